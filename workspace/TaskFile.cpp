#include "workspace/TaskFile.h"

#include <charconv>

namespace {
std::string oneLine(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n') out += c;
    return out;
}
} // namespace

std::vector<TTaskRow> ParseTasks(std::string_view text) {
    std::vector<TTaskRow> tasks;
    bool inTask = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
        if (line.empty()) continue;
        if (line[0] == '@') {
            if (inTask) tasks.back().subItems.emplace_back(line.substr(1));
            continue;
        }
        const size_t comma = line.find(',');
        int state = 0;
        if (comma == std::string_view::npos || comma == 0) {
            inTask = false;
            continue;
        }
        const auto r = std::from_chars(line.data(), line.data() + comma, state);
        if (r.ec != std::errc() || r.ptr != line.data() + comma) {
            inTask = false; // its "@" lines belong to no task
            continue;
        }
        tasks.push_back({state, std::string(line.substr(comma + 1)), {}});
        inTask = true;
    }
    return tasks;
}

std::string TasksText(const std::vector<TTaskRow>& tasks) {
    std::string out;
    for (const TTaskRow& t : tasks) {
        out += std::to_string(t.state) + "," + oneLine(t.caption) + "\r\n";
        for (const std::string& s : t.subItems) out += "@" + oneLine(s) + "\r\n";
    }
    return out;
}
