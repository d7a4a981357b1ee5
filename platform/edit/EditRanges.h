#pragma once
// The highlighter's state at the end of every line of one view's text, found
// lazily and kept across edits. Lines before the frontier are known to be
// right for the current text. A line after it that is still marked known was
// scanned from the state its previous line holds now, over its current text:
// it needs no rescan. A rescanned line whose end state changed unmarks the
// line after it, so a rescan stops as soon as a line ends in the state it had
// before, and nothing beyond the frontier is ever answered unchecked.
#include "platform/edit/EditBuffer.h"
#include "platform/edit/HighlighterBase.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

using TEditTokenFn = std::function<void(int pos, int len, TmwHighLightAttributes* attr)>;

// Runs hl over one line from start (line 0 starts from ResetRange) and calls
// fn for every piece of the line in order: the highlighter's tokens, and the
// gaps between them without attribute. Stops early once a piece reaches
// stopCol. Answers the state at the line's end (meaningful only when the walk
// was not stopped early). Without fn only the end state is found.
uint32_t WalkLine(TmwCustomHighLighter* hl, const std::string& s, int line, uint32_t start,
                  const TEditTokenFn& fn, int stopCol = INT_MAX);
// The same with any callable (pos, len, attr), called directly: painting
// calls it for every piece of every line.
template <class Fn>
uint32_t WalkLineWith(TmwCustomHighLighter* hl, const std::string& s, int line, uint32_t start,
                      Fn&& fn, int stopCol = INT_MAX);

namespace editranges {
void StartLine(TmwCustomHighLighter* hl, const std::string& s, int line, uint32_t start);
// The most tokens a line is read for: a highlighter that never reaches the
// end of the line is stopped.
inline int MaxTokens(const std::string& s) {
    return 2 * int(s.size()) + 17;
}
} // namespace editranges

template <class Fn>
uint32_t WalkLineWith(TmwCustomHighLighter* hl, const std::string& s, int line, uint32_t start,
                      Fn&& fn, int stopCol) {
    editranges::StartLine(hl, s, line, start);
    const int n = int(s.size());
    // The tokens come a batch at a time, not five virtual calls each; the
    // batch lives on the stack, so no line (a minified page may be one line
    // of megabytes) needs memory for all its tokens.
    constexpr int kBatch = 256;
    TEditToken batch[kBatch];
    int budget = editranges::MaxTokens(s);
    // Past the line's end no piece can reach stopCol: the walk then goes to
    // the line's end, whose state is wanted.
    const int stop = stopCol <= n ? stopCol : INT_MAX;
    int pos = 0;
    for (;;) {
        const int room = std::min(budget, kBatch);
        const int got = hl->ScanTokens(batch, room, stop);
        budget -= got;
        for (int k = 0; k < got; ++k) {
            int tp = batch[k].pos, tl = batch[k].len;
            // The usual token starts where the last one ended and lies in the
            // line: the guards below would leave it as it is, and taking it
            // apart keeps their chain of dependent steps off every token.
            if (tp == pos && tl > 0 && tl <= n - tp) {
                fn(tp, tl, batch[k].attr);
                pos = tp + tl;
                if (pos >= stopCol) return hl->GetRange();
                continue;
            }
            // Guard against a highlighter that steps back or overlaps.
            if (tp < pos) tp = pos;
            if (tp > n) tp = n;
            if (tp + tl > n) tl = n - tp;
            if (tp > pos) fn(pos, tp - pos, nullptr);
            if (tl > 0) fn(tp, tl, batch[k].attr);
            pos = std::max(pos, tp + std::max(tl, 0));
            if (pos >= stopCol) return hl->GetRange();
        }
        // A short batch ended at the line's end.
        if (got < room || budget == 0) break;
        hl->Next();
    }
    if (pos < n) fn(pos, n - pos, nullptr);
    return hl->GetRange();
}

class TEditRangeCache {
public:
    // Drops everything (a new highlighter, or the whole text replaced).
    void Reset(TmwCustomHighLighter* hl, int lineCount);
    TmwCustomHighLighter* Highlighter() const { return hl_; }
    // Follows a change of the buffer: the changed lines must be rescanned.
    void Changed(const TBufferChange& c, int lineCount);

    // Makes the states of lines 0..upto right, scanning what must be.
    // tokensOf, when given, is asked for each line as it is scanned; the
    // function it answers (if any) gets that line's pieces, so a line is
    // scanned once for both its state and its painting.
    void Ensure(const TEditBuffer& b, int upto,
                const std::function<TEditTokenFn(int line, uint32_t start)>& tokensOf = nullptr);
    // The state before a line and at its end (call Ensure first; lines out
    // of range give the reset state).
    uint32_t StartOf(int line) const;
    uint32_t EndOf(int line) const;
    // Lines 0..Frontier()-1 are right.
    int Frontier() const { return frontier_; }
    // Whether the line after line still holds with line's current end state
    // (the change did not reach further); true for the last line.
    bool Settled(int line) const;
    // Lines run through the highlighter so far (for tests and benchmarks).
    long long Scans() const { return scans_; }

private:
    uint32_t resetRange() const;
    TmwCustomHighLighter* hl_ = nullptr;
    // The state at each line's end (for a line not known, the last state
    // found, kept to tell whether a rescan changed it).
    std::vector<uint32_t> ends_;
    std::vector<bool> known_;
    int frontier_ = 0;
    long long scans_ = 0;
};
