// How the buffer keeps its lines: a loaded text is kept whole and its lines
// read in place until they are edited. A seeded run of every kind of change
// must leave the same lines, notices, indexes and undo steps as the buffer
// that kept one string per line did (the fingerprint was recorded from it).
#include "platform/edit/EditBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void bytes(std::string_view s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        add(s.size());
    }
    void add(uint64_t v) {
        for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
    }
    void pos(TTextPos p) {
        add(uint64_t(uint32_t(p.line)));
        add(uint64_t(uint32_t(p.col)));
    }
};

// Lines of a few kinds: empty, short, blank-led, long, Windows-1250 letters.
std::string randomPiece(std::mt19937& rng) {
    static const char* const words[] = {"",        "a",        "<p>",  "  x", "\t<b>",
                                        "\xB9\xE6", "zzzzzzzzzzzzzzzzzzzzzzzz", "?>"};
    static const char* const ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\r"};
    std::string s;
    const int parts = int(rng() % 6);
    for (int k = 0; k < parts; ++k) {
        s += words[rng() % 8];
        if (rng() % 3 == 0) s += ends[rng() % 5];
    }
    return s;
}

std::string randomText(std::mt19937& rng, int pieces) {
    std::string s;
    for (int k = 0; k < pieces; ++k) s += randomPiece(rng);
    return s;
}

TTextPos randomPos(std::mt19937& rng, const TEditBuffer& b) {
    const int n = std::max(1, b.Count());
    const int line = int(rng() % unsigned(n + 1)) - (rng() % 9 == 0 ? 1 : 0);
    const int len = b.LineLength(line);
    return TTextPos{line, int(rng() % unsigned(len + 3))};
}

void state(Fingerprint& f, const TEditBuffer& b) {
    f.add(uint64_t(b.Count()));
    for (int i = 0; i < b.Count(); ++i) f.bytes(b.Line(i));
    f.add(uint64_t(b.TextLength()));
    f.add(uint64_t(b.UndoCount()));
    f.add(uint64_t(b.RedoCount()));
    f.add(uint64_t(b.LastUndoRecords()));
    f.add(b.Modified());
    f.add(b.Generation());
    f.bytes(b.FileText());
}

uint64_t run(unsigned seed, int steps) {
    std::mt19937 rng(seed);
    Fingerprint f;
    TEditBuffer b;
    int notices = 0;
    b.AddListener(
        &f,
        [&](const TBufferChange& c) {
            ++notices;
            f.add(uint64_t(c.firstLine));
            f.add(uint64_t(c.oldCount));
            f.add(uint64_t(c.newCount));
            f.pos(c.start);
            f.pos(c.oldEnd);
            f.pos(c.newEnd);
            f.add(c.wholeText);
        },
        [&] { f.add(777); });
    b.SetMaxUndo(64);
    b.LoadText(randomText(rng, 40));
    int depth = 0;
    for (int step = 0; step < steps; ++step) {
        const unsigned kind = rng() % 20;
        f.add(kind);
        switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: {
            const TTextPos a = randomPos(rng, b), z = randomPos(rng, b);
            const std::string text = rng() % 3 ? randomPiece(rng) : std::string(1, 'k');
            const bool typing = kind == 4;
            f.pos(b.Replace(a, typing ? a : z, text, nullptr, TEditSelection{a, a, z}, typing));
            break;
        }
        case 5:
            if (depth < 3) {
                b.BeginUndoBlock();
                ++depth;
            }
            break;
        case 6:
            if (depth > 0) {
                b.EndUndoBlock();
                --depth;
            }
            break;
        case 7:
        case 8: {
            TEditSelection s;
            if (depth == 0) {
                f.add(kind == 7 ? b.Undo(nullptr, s) : b.Redo(nullptr, s));
                f.pos(s.caret);
            }
            break;
        }
        case 9:
            b.PutLine(int(rng() % unsigned(b.Count() + 2)) - 1, randomPiece(rng));
            break;
        case 10:
            b.InsertLine(int(rng() % unsigned(b.Count() + 3)) - 1, randomPiece(rng));
            break;
        case 11:
            b.DeleteLine(int(rng() % unsigned(b.Count() + 2)) - 1);
            break;
        case 12:
            // A text set from a line of the buffer itself.
            if (rng() % 4 == 0)
                b.SetText(b.Line(int(rng() % unsigned(b.Count() + 1))));
            else
                b.SetText(randomText(rng, 1 + int(rng() % 30)));
            break;
        case 13:
            if (rng() % 8 == 0) b.LoadText(randomText(rng, 1 + int(rng() % 30)));
            break;
        case 14: {
            const TTextPos a = randomPos(rng, b), z = randomPos(rng, b);
            f.bytes(b.GetText(a, z));
            f.add(uint64_t(b.CharIndex(a)));
            f.pos(b.PosOfIndex(int(rng() % unsigned(b.TextLength() + 5)) - 2));
            break;
        }
        case 15:
            f.bytes(b.TextWith(TLineEndStyle(rng() % 3), rng() % 2));
            break;
        case 16:
            b.SetModified(rng() % 2);
            break;
        case 17:
            if (rng() % 10 == 0) b.Clear();
            break;
        case 18:
            b.BreakTyping();
            break;
        default:
            f.add(uint64_t(b.LineLength(int(rng() % unsigned(b.Count() + 2)) - 1)));
            break;
        }
        state(f, b);
    }
    f.add(uint64_t(notices));
    return f.h;
}

} // namespace

TEST(LineStore, SeededChangesMatchTheFingerprint) {
    struct Case {
        unsigned seed;
        int steps;
        uint64_t fingerprint;
    } cases[] = {
        {1, 3000, 9270536946338085508ull},
        {2, 3000, 7634703266834898643ull},
        {77, 3000, 3044179435118251524ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.seed, c.steps), c.fingerprint) << "seed " << c.seed;
}

namespace {

// Lines as a plain byte-by-byte split finds them: pieces between LF, CR LF
// and lone CR.
std::vector<std::string> referencePieces(std::string_view text) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back() += text[i];
        }
    }
    return out;
}

std::vector<std::string> referenceLines(std::string_view text) {
    if (text.empty()) return {};
    std::vector<std::string> out = referencePieces(text);
    if ((text.back() == '\r' || text.back() == '\n') && out.back().empty()) out.pop_back();
    return out;
}

std::vector<std::string> linesOf(const TEditBuffer& b) {
    std::vector<std::string> out;
    for (int i = 0; i < b.Count(); ++i) out.emplace_back(b.Line(i));
    return out;
}

} // namespace

TEST(LineStore, LineEndsAreFoundWhereverTheyFall) {
    // Line ends on both sides of the 16- and 64-byte blocks the search reads,
    // a CR LF split across them, lone CRs and LFs at the very end.
    std::vector<std::string> texts = {"", "\r", "\n", "\r\n", "\n\r", "a", "a\r", "\r\r\n\n"};
    for (size_t at : {15u, 16u, 31u, 63u, 64u, 65u, 127u, 128u, 200u})
        for (const char* end : {"\r\n", "\r", "\n", "\n\r", "\r\r"}) {
            std::string t(at, 'x');
            t += end;
            texts.push_back(t);
            texts.push_back(t + "y");
            texts.push_back(t + std::string(70, 'z') + end);
        }
    std::mt19937 rng(5);
    for (int k = 0; k < 400; ++k) {
        std::string t(size_t(rng() % 300), 'a');
        for (char& c : t) c = "ab\r\n\xB9"[rng() % (k % 2 ? 5 : 3)];
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const std::vector<std::string> want = referenceLines(t);
        EXPECT_EQ(SplitLines(t), want);
        TEditBuffer a, b;
        a.SetText(t);
        EXPECT_EQ(linesOf(a), want);
        b.LoadText(std::string(t));
        EXPECT_EQ(linesOf(b), want);
        // A line set with line ends in it becomes their pieces, a final
        // line end giving an empty line.
        TEditBuffer c;
        c.SetText("first\r\nlast");
        c.PutLine(0, t);
        std::vector<std::string> put = referencePieces(t);
        put.push_back("last");
        EXPECT_EQ(linesOf(c), put);
    }
}

TEST(LineStore, ViewsOfOtherLinesOutliveEdits) {
    std::mt19937 rng(11);
    TEditBuffer b;
    std::optional<TBufferChange> change;
    b.AddListener(&rng, [&](const TBufferChange& c) { change = c; }, nullptr);
    b.LoadText(randomText(rng, 60));
    int checked = 0;
    for (int step = 0; step < 4000; ++step) {
        if (b.Count() < 5) b.LoadText(randomText(rng, 60));
        const int line = int(rng() % unsigned(b.Count()));
        const std::string_view view = b.Line(line);
        const std::string copy(view);
        change.reset();
        const TTextPos a = randomPos(rng, b), z = randomPos(rng, b);
        switch (rng() % 6) {
        case 0:
        case 1:
            b.Replace(a, z, randomPiece(rng), nullptr, TEditSelection{a, a, z}, rng() % 2);
            break;
        case 2:
            b.InsertLine(int(rng() % unsigned(b.Count() + 1)), randomPiece(rng));
            break;
        case 3:
            b.DeleteLine(int(rng() % unsigned(b.Count())));
            break;
        case 4: {
            TEditSelection s;
            b.Undo(nullptr, s);
            break;
        }
        default:
            b.PutLine(int(rng() % unsigned(b.Count())), randomPiece(rng));
            break;
        }
        if (!change || change->wholeText) continue;
        const TBufferChange& c = *change;
        // Lines before the change and after it were not touched: their
        // views still hold their text.
        int now = line;
        if (line >= c.firstLine + c.oldCount)
            now = line + c.newCount - c.oldCount;
        else if (line >= c.firstLine)
            continue;
        ASSERT_EQ(view, copy) << "step " << step;
        ASSERT_EQ(b.Line(now), copy) << "step " << step;
        ASSERT_EQ(b.Line(now).data(), view.data()) << "step " << step;
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

TEST(LineStore, ALoadedTextIsKeptRatherThanCopied) {
    std::string page;
    for (int i = 0; i < 2000; ++i) page += "<p>wiersz " + std::to_string(i) + "</p>\r\n";
    struct Case {
        const char* what;
        size_t spare;
        bool kept;
    } cases[] = {
        {"exact", 0, true},
        {"a little room", 4096, true},
        {"twice the room it needs", 4 * page.size() + (1u << 20), false},
    };
    for (const Case& c : cases) {
        std::string text = page;
        text.reserve(page.size() + c.spare);
        const char* const bytes = text.data();
        TEditBuffer b;
        b.LoadText(std::move(text));
        EXPECT_EQ(b.Count(), 2000) << c.what;
        EXPECT_EQ(b.Line(1999), "<p>wiersz 1999</p>") << c.what;
        EXPECT_EQ(b.Line(0).data() == bytes, c.kept) << c.what;
        EXPECT_EQ(b.FileText(), page) << c.what;
    }
}

// A block someone else owns holds the lines as long as one is a piece of it,
// and not a moment longer.
TEST(LineStore, AKeptBlockLastsWhileALineIsInIt) {
    const std::string page = "jeden\r\ndwa\r\ntrzy";
    struct Case {
        const char* what;
        std::function<void(TEditBuffer&)> change;
        bool blockGone;
        const char* text;
    } cases[] = {
        {"nothing", [](TEditBuffer&) {}, false, "jeden\r\ndwa\r\ntrzy"},
        {"one line typed in",
         [](TEditBuffer& b) { b.Replace({1, 3}, {1, 3}, "!", nullptr, {}, true); }, false,
         "jeden\r\ndwa!\r\ntrzy"},
        {"every line replaced", [](TEditBuffer& b) { b.SetText(std::string_view("x\r\ny")); },
         true, "x\r\ny"},
        {"every line deleted",
         [](TEditBuffer& b) {
             while (b.Count()) b.DeleteLine(0);
         },
         true, ""},
        {"every line edited",
         [](TEditBuffer& b) {
             for (int i = 0; i < b.Count(); ++i) b.PutLine(i, std::string(b.Line(i)) + "+");
         },
         true, "jeden+\r\ndwa+\r\ntrzy+"},
    };
    for (const Case& c : cases) {
        auto owner = std::make_shared<std::string>(page);
        const std::weak_ptr<std::string> watch = owner;
        const std::string_view text = *owner;
        TEditBuffer b;
        b.LoadText(text, std::move(owner));
        EXPECT_FALSE(b.FinalLineEnd()) << c.what;
        ASSERT_EQ(b.Count(), 3) << c.what;
        EXPECT_EQ(b.Line(2).data(), text.data() + 12) << c.what;
        c.change(b);
        EXPECT_EQ(watch.expired(), c.blockGone) << c.what;
        EXPECT_EQ(b.FileText(), c.text) << c.what;
    }
}

TEST(LineStore, LineStringIsZeroTerminated) {
    TEditBuffer b;
    b.LoadText(std::string("alpha\r\nbeta\r\ngamma"));
    b.Replace(TTextPos{1, 4}, TTextPos{1, 4}, "!", nullptr, TEditSelection{});
    struct Case {
        int line;
        const char* text;
    } cases[] = {{0, "alpha"}, {1, "beta!"}, {2, "gamma"}, {3, ""}, {-1, ""}};
    for (const Case& c : cases) {
        std::string scratch;
        const std::string& s = b.LineString(c.line, scratch);
        EXPECT_EQ(s, c.text) << c.line;
        EXPECT_EQ(s.c_str()[s.size()], '\0') << c.line;
        EXPECT_EQ(std::string_view(s), b.Line(c.line)) << c.line;
    }
}
