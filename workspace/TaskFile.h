#pragma once
// "Settings/Tasks.def": per task a line with the mark number, "," and the
// caption, then one "@" line per column text (date, document, line).
// Windows-1250 bytes, CR LF.
#include <string>
#include <string_view>
#include <vector>

struct TTaskRow {
    int state = -1;
    std::string caption;
    std::vector<std::string> subItems;
    bool operator==(const TTaskRow&) const = default;
};

// Lines that start no task (empty, without a number before the first ",")
// and "@" lines before the first task are skipped.
std::vector<TTaskRow> ParseTasks(std::string_view text);
// Captions and column texts lose their CR and LF, which would break the lines.
std::string TasksText(const std::vector<TTaskRow>& tasks);
