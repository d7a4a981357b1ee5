#include "platform/edit/EditSearch.h"

#include "platform/rtl/CodePage.h"

#include <algorithm>
#include <vector>

namespace {

struct Matcher {
    const TEditBuffer& b;
    const TSearchQuery& query;
    std::vector<std::string> pieces; // pattern split at line ends

    bool eq(char a, char c) const {
        if (query.matchCase) return a == c;
        return cp1250::upper((unsigned char)a) == cp1250::upper((unsigned char)c);
    }
    bool same(std::string_view text, size_t at, std::string_view piece) const {
        if (at + piece.size() > text.size()) return false;
        for (size_t i = 0; i < piece.size(); ++i)
            if (!eq(text[at + i], piece[i])) return false;
        return true;
    }
    bool isWord(std::string_view line, int col) const {
        return col >= 0 && col < int(line.size()) &&
               query.wordChars.test((unsigned char)line[size_t(col)]);
    }
    // Does the pattern match with its start at (line, col)? Gives the end.
    bool matchAt(int line, int col, TTextPos& end) const {
        std::string_view first = b.Line(line);
        if (pieces.size() == 1) {
            if (!same(first, size_t(col), pieces[0])) return false;
            end = TTextPos{line, col + int(pieces[0].size())};
        } else {
            // The first piece must end its line, the middle ones be whole lines,
            // the last one begin its line.
            if (size_t(col) + pieces[0].size() != first.size() ||
                !same(first, size_t(col), pieces[0]))
                return false;
            int last = line + int(pieces.size()) - 1;
            if (last >= b.Count()) return false;
            for (size_t k = 1; k + 1 < pieces.size(); ++k) {
                std::string_view l = b.Line(line + int(k));
                if (l.size() != pieces[k].size() || !same(l, 0, pieces[k])) return false;
            }
            if (!same(b.Line(last), 0, pieces.back())) return false;
            end = TTextPos{last, int(pieces.back().size())};
        }
        if (query.wholeWord) {
            if (isWord(first, col - 1) && isWord(first, col)) return false;
            std::string_view el = b.Line(end.line);
            if (isWord(el, end.col) && isWord(el, end.col - 1)) return false;
        }
        if (TTextPos{line, col} < query.scopeBegin || query.scopeEnd < end) return false;
        return true;
    }
};

} // namespace

bool FindInBuffer(const TEditBuffer& buffer, const TSearchQuery& query, TTextPos from,
                  TTextPos& hitStart, TTextPos& hitEnd) {
    if (query.pattern.empty() || buffer.Count() == 0) return false;
    Matcher m{buffer, query, {}};
    {
        size_t p = 0, start = 0, n = query.pattern.size();
        while (p < n) {
            char c = query.pattern[p];
            if (c == '\r' || c == '\n') {
                m.pieces.emplace_back(query.pattern.substr(start, p - start));
                if (c == '\r' && p + 1 < n && query.pattern[p + 1] == '\n') ++p;
                start = ++p;
            } else {
                ++p;
            }
        }
        m.pieces.emplace_back(query.pattern.substr(start));
    }
    from = buffer.Clamp(from);
    TTextPos end;
    if (!query.backwards) {
        int firstLine = std::max(from.line, query.scopeBegin.line);
        int lastLine = std::min(buffer.Count() - 1, query.scopeEnd.line);
        for (int line = firstLine; line <= lastLine; ++line) {
            int len = buffer.LineLength(line);
            int col = line == from.line ? from.col : 0;
            for (; col <= len; ++col) {
                if (m.matchAt(line, col, end)) {
                    hitStart = TTextPos{line, col};
                    hitEnd = end;
                    return true;
                }
            }
        }
    } else {
        int firstLine = std::min(from.line, std::min(buffer.Count() - 1, query.scopeEnd.line));
        for (int line = firstLine; line >= std::max(0, query.scopeBegin.line); --line) {
            int len = buffer.LineLength(line);
            for (int col = len; col >= 0; --col) {
                if (m.matchAt(line, col, end) && end <= from) {
                    hitStart = TTextPos{line, col};
                    hitEnd = end;
                    return true;
                }
            }
        }
    }
    return false;
}
