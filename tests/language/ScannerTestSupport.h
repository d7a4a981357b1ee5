#pragma once
// Walks a line scanner the way the editor does and records its tokens.
#include "language/LineScanner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct Tok {
    std::string text;
    int kind = 0;
    bool operator==(const Tok& o) const { return text == o.text && kind == o.kind; }
};

inline void PrintTo(const Tok& t, std::ostream* os) {
    *os << "(\"" << t.text << "\", " << t.kind << ")";
}

// The tokens of one line (with their positions checked to tile the line).
inline std::vector<Tok> ScanTokens(TLineScanner& s, std::string_view line, int lineNumber = 0) {
    std::vector<Tok> out;
    s.SetLine(line, lineNumber);
    size_t expected = 0;
    for (int guard = 0; !s.GetEol(); ++guard) {
        if (guard > 100000) {
            ADD_FAILURE() << "scanner does not end the line";
            break;
        }
        const std::string_view tok = s.GetToken();
        EXPECT_EQ(size_t(s.GetTokenPos()), expected)
            << "token \"" << tok << "\" in \"" << line << "\"";
        expected = size_t(s.GetTokenPos()) + tok.size();
        out.push_back({std::string(tok), s.GetTokenKind()});
        s.Next();
    }
    return out;
}

// Tokens of a line scanned from the given range.
inline std::vector<Tok> ScanFrom(TLineScanner& s, uint32_t range, std::string_view line) {
    s.SetRange(range);
    return ScanTokens(s, line);
}

// Tokens of a line scanned from the initial range.
inline std::vector<Tok> ScanFresh(TLineScanner& s, std::string_view line) {
    s.ResetRange();
    return ScanTokens(s, line);
}

// The range at the end of each line when the text is scanned from the start.
inline std::vector<uint32_t> LineRanges(TLineScanner& s, const std::vector<std::string>& lines) {
    std::vector<uint32_t> out;
    s.ResetRange();
    for (size_t i = 0; i < lines.size(); ++i) {
        ScanTokens(s, lines[i], int(i));
        out.push_back(s.GetRange());
    }
    return out;
}

// An editor's view of a document: the lines, and the range stored at the end
// of each line. After an edit it colours again from the first changed line and
// stops, past the changed lines, at the first line whose range comes out as
// stored; lines below keep their stored ranges.
class TRangeStore {
public:
    explicit TRangeStore(TLineScanner& s) : s_(s) {}

    void Load(std::vector<std::string> lines) {
        lines_ = std::move(lines);
        ranges_.assign(lines_.size(), 0);
        recolour(0, lines_.size());
    }
    // Replaces the lines [first, first + count) with the given ones.
    void Replace(size_t first, size_t count, const std::vector<std::string>& with) {
        lines_.erase(lines_.begin() + long(first), lines_.begin() + long(first + count));
        lines_.insert(lines_.begin() + long(first), with.begin(), with.end());
        ranges_.erase(ranges_.begin() + long(first), ranges_.begin() + long(first + count));
        ranges_.insert(ranges_.begin() + long(first), with.size(), 0);
        recolour(first, first + with.size());
    }
    // Takes the new text's lines as an editor does: only the lines between the
    // common start and the common end count as replaced.
    void ReplaceChanged(const std::vector<std::string>& lines) {
        size_t head = 0;
        while (head < lines_.size() && head < lines.size() && lines_[head] == lines[head]) ++head;
        size_t tail = 0;
        while (tail < lines_.size() - head && tail < lines.size() - head &&
               lines_[lines_.size() - 1 - tail] == lines[lines.size() - 1 - tail])
            ++tail;
        Replace(head, lines_.size() - head - tail,
                std::vector<std::string>(lines.begin() + long(head), lines.end() - long(tail)));
    }
    // The tokens of line i, coloured from the range stored above it.
    std::vector<Tok> LineTokens(size_t i) {
        if (i == 0)
            s_.ResetRange();
        else
            s_.SetRange(ranges_[i - 1]);
        return ScanTokens(s_, lines_[i], int(i));
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<uint32_t>& Ranges() const { return ranges_; }

private:
    void recolour(size_t first, size_t changedEnd) {
        for (size_t i = first; i < lines_.size(); ++i) {
            LineTokens(i);
            const uint32_t r = s_.GetRange();
            if (i >= changedEnd && r == ranges_[i]) return;
            ranges_[i] = r;
        }
    }
    TLineScanner& s_;
    std::vector<std::string> lines_;
    std::vector<uint32_t> ranges_;
};
