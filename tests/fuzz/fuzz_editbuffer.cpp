// The editor's text buffer under random edits, undo blocks, typing runs,
// undo and redo: the whole-text index arithmetic must agree with the text at
// every step, undoing everything must give back the first text and redoing
// everything the last one. A view of a line that a step does not touch must
// still show that line after it.
#include "platform/edit/EditBuffer.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Input {
    const uint8_t* p;
    size_t n;
    bool empty() const { return n == 0; }
    uint8_t byte() {
        if (!n) return 0;
        --n;
        return *p++;
    }
};

void check(bool ok) {
    if (!ok) std::abort();
}

void checkIndexes(const TEditBuffer& b) {
    std::string text = b.Text();
    check(b.TextLength() == int(text.size()));
    // A line end counts two; a start of line sits after its CR LF.
    int index = 1;
    for (int l = 0; l < b.Count(); ++l) {
        check(b.CharIndex(TTextPos{l, 0}) == index);
        check(b.PosOfIndex(index) == (TTextPos{l, 0}));
        index += b.LineLength(l) + 2;
    }
}

// Follows one line through the changes of a step; -1 once one touches it.
struct Watched {
    int line = -1;
    void follow(const TBufferChange& c) {
        if (line < 0) return;
        if (c.wholeText || (line >= c.firstLine && line < c.firstLine + c.oldCount))
            line = -1;
        else if (line >= c.firstLine + c.oldCount)
            line += c.newCount - c.oldCount;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    static const char* pieces[] = {"",       "a",        "bc", "\r\n",           "\n", "\r",
                                   "x\r\ny", "\r\n\r\n", " ",  "long text here", "\t", "z\nq\rw"};
    TEditBuffer b;
    {
        // The first text: up to 64 bytes of the input.
        std::string first;
        for (int k = in.byte() % 64; k > 0 && !in.empty(); --k)
            first += char("ab\r\n x"[in.byte() % 6]);
        b.SetText(first);
    }
    b.SetMaxUndo(1 << 20);
    const std::string original = b.Text();
    Watched watched;
    b.AddListener(&watched, [&](const TBufferChange& c) { watched.follow(c); }, nullptr);
    int depth = 0;
    for (int op = 0; op < 400 && !in.empty(); ++op) {
        watched.line = b.Count() > 0 ? in.byte() % b.Count() : -1;
        const std::string_view view = b.Line(watched.line);
        const std::string copy(view);
        uint8_t kind = in.byte() % 8;
        switch (kind) {
        case 0:
        case 1:
        case 2: {
            int n = std::max(1, b.Count());
            TTextPos a{in.byte() % (n + 1), in.byte() % 24};
            TTextPos z{in.byte() % (n + 1), in.byte() % 24};
            std::string text = pieces[in.byte() % (sizeof pieces / sizeof *pieces)];
            TEditSelection before{a, a, z};
            bool typing = kind == 2;
            if (typing) z = a;
            TTextPos end = b.Replace(a, z, text, nullptr, before, typing);
            check(end.line >= 0 && end.line <= std::max(0, b.Count() - 1));
            break;
        }
        case 3:
            if (depth < 4) {
                b.BeginUndoBlock();
                ++depth;
            }
            break;
        case 4:
            if (depth > 0) {
                TTextPos at{in.byte() % 4, in.byte() % 8};
                if (in.byte() & 1)
                    b.EndUndoBlock(TEditSelection{at, at, at});
                else
                    b.EndUndoBlock();
                --depth;
            }
            break;
        case 5:
            if (depth == 0) {
                TEditSelection s;
                b.Undo(nullptr, s);
            }
            break;
        case 6:
            if (depth == 0) {
                TEditSelection s;
                b.Redo(nullptr, s);
            }
            break;
        default:
            b.BreakTyping();
            break;
        }
        checkIndexes(b);
        if (watched.line >= 0) {
            check(view == copy);
            check(b.Line(watched.line).data() == view.data());
        }
    }
    while (depth-- > 0) b.EndUndoBlock();
    const std::string last = b.Text();
    TEditSelection s;
    int steps = 0;
    while (b.Undo(nullptr, s)) ++steps;
    check(b.Text() == original);
    checkIndexes(b);
    // Redoing as many steps as were undone gives the last text (steps that
    // were already undone at the end may follow).
    for (int k = 0; k < steps; ++k) check(b.Redo(nullptr, s));
    check(b.Text() == last);
    checkIndexes(b);
    while (b.Redo(nullptr, s)) {
    }
    while (b.Undo(nullptr, s)) {
    }
    check(b.Text() == original);
    return 0;
}
