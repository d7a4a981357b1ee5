#include "platform/edit/EditRanges.h"

#include <algorithm>

uint32_t WalkLine(TmwCustomHighLighter* hl, const std::string& s, int line, uint32_t start,
                  const TEditTokenFn& fn, int stopCol) {
    if (line == 0)
        hl->ResetRange();
    else
        hl->SetRange(start);
    hl->SetLine(s, line);
    // A highlighter that never reaches the end of the line is stopped.
    int guard = 2 * int(s.size()) + 16;
    int pos = 0, n = int(s.size());
    while (!hl->GetEol()) {
        if (fn) {
            int tp = hl->GetTokenPos();
            int tl = hl->GetTokenLen();
            // Guard against a highlighter that steps back or overlaps.
            if (tp < pos) tp = pos;
            if (tp > n) tp = n;
            if (tp + tl > n) tl = n - tp;
            if (tp > pos) fn(pos, tp - pos, nullptr);
            if (tl > 0) fn(tp, tl, hl->GetTokenAttribute());
            pos = std::max(pos, tp + std::max(tl, 0));
            if (pos >= stopCol) return hl->GetRange();
        }
        if (--guard < 0) break;
        hl->Next();
    }
    if (fn && pos < n) fn(pos, n - pos, nullptr);
    return hl->GetRange();
}

uint32_t TEditRangeCache::resetRange() const {
    if (!hl_) return 0;
    hl_->ResetRange();
    return hl_->GetRange();
}

void TEditRangeCache::Reset(TmwCustomHighLighter* hl, int lineCount) {
    hl_ = hl;
    lines_.assign(size_t(std::max(0, lineCount)), Entry{});
    frontier_ = 0;
}

void TEditRangeCache::Changed(const TBufferChange& c, int lineCount) {
    if (c.wholeText) {
        Reset(hl_, lineCount);
        return;
    }
    int first = std::clamp(c.firstLine, 0, int(lines_.size()));
    int oldCount = std::min(c.oldCount, int(lines_.size()) - first);
    auto at = lines_.begin() + first;
    // The changed lines are new: nothing is known of them.
    if (c.newCount > oldCount) {
        std::fill(at, at + oldCount, Entry{});
        lines_.insert(at + oldCount, size_t(c.newCount - oldCount), Entry{});
    } else {
        std::fill(at, at + c.newCount, Entry{});
        lines_.erase(at + c.newCount, at + oldCount);
    }
    // A list that lost step with the buffer starts over.
    if (int(lines_.size()) != lineCount) lines_.assign(size_t(std::max(0, lineCount)), Entry{});
    frontier_ = std::min(frontier_, first);
}

void TEditRangeCache::Ensure(const TEditBuffer& b, int upto,
                             const std::function<TEditTokenFn(int line, uint32_t start)>& tokensOf) {
    if (!hl_) return;
    int n = b.Count();
    if (int(lines_.size()) != n) {
        lines_.assign(size_t(n), Entry{});
        frontier_ = 0;
    }
    upto = std::min(upto, n - 1);
    for (int i = frontier_; i <= upto; ++i) {
        uint32_t start = i == 0 ? resetRange() : lines_[size_t(i - 1)].end;
        Entry& e = lines_[size_t(i)];
        if (!e.known || e.start != start) {
            e.end = WalkLine(hl_, b.Line(i), i, start, tokensOf ? tokensOf(i, start) : nullptr);
            e.start = start;
            e.known = true;
            ++scans_;
        }
        frontier_ = i + 1;
    }
}

uint32_t TEditRangeCache::StartOf(int line) const {
    if (line <= 0 || line > int(lines_.size())) return resetRange();
    return lines_[size_t(line - 1)].end;
}

uint32_t TEditRangeCache::EndOf(int line) const {
    if (line < 0 || line >= int(lines_.size())) return resetRange();
    return lines_[size_t(line)].end;
}

bool TEditRangeCache::Settled(int line) const {
    if (line + 1 >= int(lines_.size())) return true;
    if (line < 0) return false;
    const Entry& next = lines_[size_t(line + 1)];
    return next.known && next.start == lines_[size_t(line)].end;
}
