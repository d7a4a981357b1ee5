#include "platform/edit/EditRanges.h"

#include <algorithm>

namespace editranges {

void StartLine(TmwCustomHighLighter* hl, const std::string& s, int line, uint32_t start) {
    if (line == 0)
        hl->ResetRange();
    else
        hl->SetRange(start);
    hl->SetLine(s, line);
}

} // namespace editranges

uint32_t WalkLine(TmwCustomHighLighter* hl, const std::string& s, int line, uint32_t start,
                  const TEditTokenFn& fn, int stopCol) {
    if (fn) return WalkLineWith(hl, s, line, start, fn, stopCol);
    editranges::StartLine(hl, s, line, start);
    hl->ScanTokens(nullptr, editranges::MaxTokens(s), INT_MAX);
    return hl->GetRange();
}

uint32_t TEditRangeCache::resetRange() const {
    if (!hl_) return 0;
    hl_->ResetRange();
    return hl_->GetRange();
}

void TEditRangeCache::Reset(TmwCustomHighLighter* hl, int lineCount) {
    hl_ = hl;
    ends_.assign(size_t(std::max(0, lineCount)), 0u);
    known_.assign(size_t(std::max(0, lineCount)), false);
    frontier_ = 0;
}

void TEditRangeCache::Changed(const TBufferChange& c, int lineCount) {
    int size = int(ends_.size());
    if (c.wholeText || c.firstLine < 0 || c.firstLine > size) {
        Reset(hl_, lineCount);
        return;
    }
    int first = c.firstLine;
    int oldCount = std::min(c.oldCount, size - first);
    // The line after the change was scanned from the old last line's end:
    // the new last line keeps that state, so a rescan that ends it the same
    // way leaves the line after alone.
    uint32_t oldLastEnd = oldCount > 0 ? ends_[size_t(first + oldCount - 1)] : 0u;
    if (c.newCount > oldCount) {
        ends_.insert(ends_.begin() + first + oldCount, size_t(c.newCount - oldCount), 0u);
        known_.insert(known_.begin() + first + oldCount, size_t(c.newCount - oldCount), false);
    } else if (c.newCount < oldCount) {
        ends_.erase(ends_.begin() + first + c.newCount, ends_.begin() + first + oldCount);
        known_.erase(known_.begin() + first + c.newCount, known_.begin() + first + oldCount);
    }
    for (int i = first; i < first + c.newCount; ++i) known_[size_t(i)] = false;
    if (c.newCount > 0 && oldCount > 0) {
        ends_[size_t(first + c.newCount - 1)] = oldLastEnd;
    } else if (first + c.newCount < int(known_.size())) {
        // Lines only removed or only added: the line after now follows
        // another line, whose end may differ.
        uint32_t before = first > 0 ? ends_[size_t(first - 1)] : resetRange();
        if (c.newCount > 0 || oldCount == 0 || before != oldLastEnd)
            known_[size_t(first + c.newCount)] = false;
    }
    // A list that lost step with the buffer starts over.
    if (int(ends_.size()) != lineCount) Reset(hl_, lineCount);
    frontier_ = std::min(frontier_, first);
}

void TEditRangeCache::Ensure(
    const TEditBuffer& b, int upto,
    const std::function<TEditTokenFn(int line, uint32_t start)>& tokensOf) {
    if (!hl_) return;
    int n = b.Count();
    if (int(ends_.size()) != n) Reset(hl_, n);
    upto = std::min(upto, n - 1);
    // Lines not yet edited are copied here to be scanned zero-terminated.
    std::string scratch;
    for (int i = frontier_; i <= upto; ++i) {
        if (!known_[size_t(i)]) {
            uint32_t start = i == 0 ? resetRange() : ends_[size_t(i - 1)];
            uint32_t end = WalkLine(hl_, b.LineString(i, scratch), i, start,
                                    tokensOf ? tokensOf(i, start) : nullptr);
            // The next line was scanned from the old end: it must be again.
            if (end != ends_[size_t(i)] && i + 1 < n) known_[size_t(i + 1)] = false;
            ends_[size_t(i)] = end;
            known_[size_t(i)] = true;
            ++scans_;
        }
        frontier_ = i + 1;
    }
}

uint32_t TEditRangeCache::StartOf(int line) const {
    if (line <= 0 || line > int(ends_.size())) return resetRange();
    return ends_[size_t(line - 1)];
}

uint32_t TEditRangeCache::EndOf(int line) const {
    if (line < 0 || line >= int(ends_.size())) return resetRange();
    return ends_[size_t(line)];
}

bool TEditRangeCache::Settled(int line) const {
    if (line + 1 >= int(ends_.size())) return true;
    if (line < 0) return false;
    return known_[size_t(line + 1)];
}
