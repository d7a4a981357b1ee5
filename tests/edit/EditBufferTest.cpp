#include "platform/edit/EditBuffer.h"
#include "platform/edit/EditLines.h"
#include "platform/os/Paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <QTemporaryDir>

namespace {

TEditSelection At(int line, int col) {
    TEditSelection s;
    s.caret = s.selBegin = s.selEnd = TTextPos{line, col};
    return s;
}

std::string ReadRaw(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

} // namespace

TEST(EditBuffer, CharIndexCountsLineEndsAsTwo) {
    TEditBuffer b;
    b.SetText("ab\r\ncd\r\nef");
    ASSERT_EQ(b.Count(), 3);
    struct Case {
        TTextPos pos;
        int index;
    } cases[] = {
        {{0, 0}, 1},  {{0, 2}, 3},  {{1, 0}, 5},
        {{2, 1}, 10}, {{2, 2}, 11}, {{0, 9}, 3}, // past the end of a line: its end
        {{7, 0}, 11},                            // past the last line: the end of the text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(b.CharIndex(c.pos), c.index) << c.pos.line << "," << c.pos.col;
    }
    EXPECT_EQ(b.TextLength(), 12);
    EXPECT_EQ(b.Text(), "ab\r\ncd\r\nef\r\n");
}

TEST(EditBuffer, PosOfIndexIsTheInverse) {
    TEditBuffer b;
    b.SetText("ab\r\ncd\r\nef");
    struct Case {
        int index;
        TTextPos pos;
    } cases[] = {
        {-5, {0, 0}}, {1, {0, 0}},  {3, {0, 2}},  {4, {0, 2}}, // inside CR LF: end of line
        {5, {1, 0}},  {10, {2, 1}}, {11, {2, 2}}, {12, {2, 2}}, {99, {2, 2}},
    };
    for (const auto& c : cases) {
        TTextPos p = b.PosOfIndex(c.index);
        EXPECT_EQ(p, c.pos) << c.index << " gave " << p.line << "," << p.col;
    }
}

TEST(EditBuffer, LoneCrLfAndCrLfSplitLinesAlike) {
    for (const char* text : {"a\rb\rc", "a\nb\nc", "a\r\nb\r\nc", "a\rb\nc\r\n"}) {
        TEditBuffer b;
        b.SetText(text);
        ASSERT_EQ(b.Count(), 3) << text;
        EXPECT_EQ(b.Line(0), "a");
        EXPECT_EQ(b.Line(2), "c");
    }
    TEditBuffer b;
    b.SetText("xy");
    b.Replace({0, 1}, {0, 1}, "1\r2\n3\r\n4", nullptr, At(0, 1));
    EXPECT_EQ(b.Text(), "x1\r\n2\r\n3\r\n4y\r\n");
}

// Setting a whole text again keeps the equal lines at both ends and gives the
// lines of the new text, whatever changed between them.
TEST(EditBuffer, TextSetAgainGivesItsOwnLines) {
    const std::string before = "a\r\nbb\r\nccc\r\nbb\r\na\r\n";
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nbb\r\nX\r\nccc\r\nbb\r\na\r\n", {"a", "bb", "X", "ccc", "bb", "a"}},
        {"a\r\nbb\r\nbb\r\na", {"a", "bb", "bb", "a"}},
        {"a\r\nbb\r\nccc\r\nbb\r\na\r\n", {"a", "bb", "ccc", "bb", "a"}},
        {"a\r\n", {"a"}},
        {"a\nbb\rccc\nbb\r\na\r\n\r\n", {"a", "bb", "ccc", "bb", "a", ""}},
        {"bb\r\na\r\n", {"bb", "a"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TEditBuffer b;
        b.SetText(before);
        b.SetText(c.text);
        std::vector<std::string> got;
        for (int i = 0; i < b.Count(); ++i) got.emplace_back(b.Line(i));
        EXPECT_EQ(got, c.lines) << c.text;
    }
    // A text taken from the buffer's own lines.
    TEditBuffer b;
    b.SetText("ab\r\ncd\r\nab");
    b.SetText(b.Line(1));
    ASSERT_EQ(b.Count(), 1);
    EXPECT_EQ(b.Line(0), "cd");
}

TEST(EditBuffer, ReplaceAcrossLinesAndGetText) {
    TEditBuffer b;
    b.SetText("one\r\ntwo\r\nthree");
    EXPECT_EQ(b.GetText({0, 1}, {2, 2}), "ne\r\ntwo\r\nth");
    TTextPos end = b.Replace({0, 1}, {2, 2}, "X\r\nY", nullptr, At(0, 1));
    EXPECT_EQ(end, (TTextPos{1, 1}));
    EXPECT_EQ(b.Text(), "oX\r\nYree\r\n");
    // The whole-text index arithmetic follows the change.
    EXPECT_EQ(b.CharIndex({1, 1}), 6);
}

TEST(EditBuffer, UndoAndRedoOfTypedSequence) {
    TEditBuffer b;
    b.SetText("ab");
    b.ClearUndo();
    // Typing "xyz" after "a": consecutive typing undoes as one step.
    for (int i = 0; i < 3; ++i) {
        TTextPos p{0, 1 + i};
        b.Replace(p, p, std::string(1, "xyz"[i]), nullptr, At(0, 1 + i), true);
    }
    EXPECT_EQ(b.Line(0), "axyzb");
    EXPECT_EQ(b.UndoCount(), 1);
    TEditSelection sel;
    ASSERT_TRUE(b.Undo(nullptr, sel));
    EXPECT_EQ(b.Line(0), "ab");
    EXPECT_EQ(sel.caret, (TTextPos{0, 1}));
    ASSERT_TRUE(b.Redo(nullptr, sel));
    EXPECT_EQ(b.Line(0), "axyzb");
    EXPECT_EQ(sel.caret, (TTextPos{0, 4}));
    EXPECT_FALSE(b.CanRedo());
}

TEST(EditBuffer, UndoOfReplacedSelectionRestoresIt) {
    TEditBuffer b;
    b.SetText("hello\r\nworld");
    TEditSelection before;
    before.caret = before.selEnd = TTextPos{1, 3};
    before.selBegin = TTextPos{0, 2};
    b.Replace({0, 2}, {1, 3}, "[]", nullptr, before);
    EXPECT_EQ(b.Text(), "he[]ld\r\n");
    TEditSelection sel;
    ASSERT_TRUE(b.Undo(nullptr, sel));
    EXPECT_EQ(b.Text(), "hello\r\nworld\r\n");
    EXPECT_EQ(sel.selBegin, (TTextPos{0, 2}));
    EXPECT_EQ(sel.selEnd, (TTextPos{1, 3}));
    ASSERT_TRUE(b.Redo(nullptr, sel));
    EXPECT_EQ(b.Text(), "he[]ld\r\n");
}

TEST(EditBuffer, UndoBlockAndDepth) {
    TEditBuffer b;
    b.SetText("aaaa");
    b.BeginUndoBlock();
    for (int i = 0; i < 4; ++i) b.Replace({0, i}, {0, i + 1}, "b", nullptr, At(0, i));
    b.EndUndoBlock();
    EXPECT_EQ(b.Line(0), "bbbb");
    TEditSelection sel;
    b.Undo(nullptr, sel);
    EXPECT_EQ(b.Line(0), "aaaa");
    EXPECT_FALSE(b.CanUndo());
    b.Redo(nullptr, sel);
    EXPECT_EQ(b.Line(0), "bbbb");

    b.SetMaxUndo(2);
    for (int i = 0; i < 4; ++i) b.Replace({0, 0}, {0, 0}, "c", nullptr, At(0, 0));
    EXPECT_EQ(b.UndoCount(), 2);
    while (b.Undo(nullptr, sel)) {
    }
    EXPECT_EQ(b.Line(0), "ccbbbb");
}

TEST(EditBuffer, TypingPastLineEndPadsWithBlanks) {
    TEditBuffer b;
    b.SetText("ab");
    b.Replace({0, 5}, {0, 5}, "x", nullptr, At(0, 5), true);
    EXPECT_EQ(b.Line(0), "ab   x");
    TEditSelection sel;
    b.Undo(nullptr, sel);
    EXPECT_EQ(b.Line(0), "ab");
    // An empty buffer gets its first line.
    TEditBuffer e;
    e.Replace({0, 2}, {0, 2}, "q", nullptr, At(0, 2), true);
    EXPECT_EQ(e.Text(), "  q\r\n");
}

TEST(EditBuffer, ListenersSeeEveryChange) {
    TEditBuffer b;
    b.SetText("1\r\n2\r\n3");
    std::vector<TBufferChange> seen;
    int key = 0;
    b.AddListener(
        &key, [&](const TBufferChange& c) { seen.push_back(c); }, nullptr);
    b.Replace({1, 0}, {1, 1}, "a\r\nb", &key, At(1, 0));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].firstLine, 1);
    EXPECT_EQ(seen[0].oldCount, 1);
    EXPECT_EQ(seen[0].newCount, 2);
    EXPECT_EQ(seen[0].origin, &key);
    b.DeleteLine(0);
    EXPECT_EQ(seen.back().oldCount, 1);
    EXPECT_EQ(seen.back().newCount, 0);
    b.RemoveListener(&key);
    b.Clear();
    EXPECT_EQ(seen.size(), 2u);
}

TEST(EditBuffer, LineListEditsEmptyTheUndoList) {
    TEditBuffer b;
    b.SetText("a");
    b.Replace({0, 1}, {0, 1}, "b", nullptr, At(0, 1));
    ASSERT_TRUE(b.CanUndo());
    b.InsertLine(0, "first");
    EXPECT_FALSE(b.CanUndo());
    EXPECT_EQ(b.Text(), "first\r\nab\r\n");
    b.PutLine(1, "x\ny");
    EXPECT_EQ(b.Count(), 3);
}

TEST(EditLines, LoadKeepsTheFileLineEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string path = dir.path().toStdString() + "/unix.txt";
    {
        std::ofstream f(path, std::ios::binary);
        f << "a\nb\n";
    }
    TEditBuffer b;
    TmwEditLines lines(&b, nullptr);
    lines.LoadFromFile(programPath(path));
    EXPECT_EQ(b.LineEnd(), leLF);
    EXPECT_EQ(lines.Text(), "a\r\nb\r\n");
    lines.Add("c");
    lines.SaveToFile(programPath(path));
    EXPECT_EQ(ReadRaw(path), "a\nb\nc\n");
    // A new buffer writes CR LF.
    TEditBuffer fresh;
    TmwEditLines l2(&fresh, nullptr);
    l2.SetText("x\ny");
    std::string p2 = dir.path().toStdString() + "/new.txt";
    l2.SaveToFile(programPath(p2));
    EXPECT_EQ(ReadRaw(p2), "x\r\ny\r\n");
}

TEST(EditBuffer, LoadRemembersAMissingFinalLineEnd) {
    struct Case {
        const char* file;
        bool finalLineEnd;
    } cases[] = {
        {"a\r\nb", false}, {"a\nb", false},  {"a\rb", false}, {"abc", false}, {"a\r\nb\r\n", true},
        {"a\nb\n", true},  {"a\rb\r", true}, {"a\n\n", true}, {"", true},
    };
    for (const auto& c : cases) {
        TEditBuffer b;
        b.LoadText(c.file);
        EXPECT_EQ(b.FinalLineEnd(), c.finalLineEnd) << c.file;
        // Written back unchanged, byte for byte.
        EXPECT_EQ(b.FileText(), c.file);
    }
    // The editor's text still ends every line with CR LF.
    TEditBuffer b;
    b.LoadText("a\r\nb");
    EXPECT_EQ(b.Count(), 2);
    EXPECT_EQ(b.Text(), "a\r\nb\r\n");
    EXPECT_EQ(b.TextLength(), 6);
    EXPECT_EQ(b.TextWith(leLF, false), "a\nb");
}

TEST(EditBuffer, TypingAtTheEndOfAFileWithoutFinalLineEnd) {
    TEditBuffer b;
    b.LoadText("a\nb");
    b.Replace({1, 1}, {1, 1}, "c", nullptr, At(1, 1));
    EXPECT_EQ(b.FileText(), "a\nbc");
    // A line end the user types is kept.
    b.Replace({1, 2}, {1, 2}, "\r\n", nullptr, At(1, 2));
    EXPECT_EQ(b.FileText(), "a\nbc\n");
    // Replacing the whole text (as the loading conversion does) keeps what the
    // file had; only loading changes it.
    b.SetText("x\r\ny\r\n");
    EXPECT_EQ(b.FileText(), "x\ny");
    b.LoadText("z\n");
    EXPECT_EQ(b.FileText(), "z\n");
    // A new buffer ends its text with a line end.
    TEditBuffer fresh;
    EXPECT_TRUE(fresh.FinalLineEnd());
    fresh.SetText("p");
    EXPECT_EQ(fresh.FileText(), "p\r\n");
}

TEST(EditLines, SaveWritesBackAFileWithoutFinalLineEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const std::string bytes : {"a\r\nb", "a\rb\r", "a\rb", "a\nb"}) {
        const std::string path = dir.path().toStdString() + "/page.txt";
        {
            std::ofstream f(path, std::ios::binary | std::ios::trunc);
            f << bytes;
        }
        TEditBuffer b;
        TmwEditLines lines(&b, nullptr);
        lines.LoadFromFile(programPath(path));
        lines.SaveToFile(programPath(path));
        EXPECT_EQ(ReadRaw(path), bytes);
    }
}

TEST(EditBuffer, RedoReplaysTheRecordsOfAStepInOrder) {
    // Typing "Q" over "world": the selection is removed, then "Q" inserted.
    TEditBuffer b;
    b.SetText("hello world");
    TEditSelection sel;
    sel.selBegin = TTextPos{0, 6};
    sel.caret = sel.selEnd = TTextPos{0, 11};
    b.BeginUndoBlock();
    b.Replace({0, 6}, {0, 11}, "", nullptr, sel);
    b.Replace({0, 6}, {0, 6}, "Q", nullptr, At(0, 6));
    b.EndUndoBlock();
    EXPECT_EQ(b.UndoCount(), 1);
    EXPECT_EQ(b.LastUndoRecords(), 2);
    TEditSelection got;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(b.Undo(nullptr, got));
        EXPECT_EQ(b.Line(0), "hello world");
        EXPECT_EQ(got.selBegin, (TTextPos{0, 6}));
        EXPECT_EQ(got.selEnd, (TTextPos{0, 11}));
        ASSERT_TRUE(b.Redo(nullptr, got));
        EXPECT_EQ(b.Line(0), "hello Q");
        EXPECT_EQ(got.caret, (TTextPos{0, 7}));
    }
}

TEST(EditBuffer, AStepIsKeptOrDroppedWhole) {
    TEditBuffer b;
    std::string line(3000, 'a');
    b.SetText(line);
    b.SetMaxUndo(1024);
    // One step of 1,500 records, more than the depth.
    b.BeginUndoBlock();
    for (int i = 0; i < 1500; ++i) b.Replace({0, 2 * i}, {0, 2 * i + 1}, "b", nullptr, At(0, 0));
    b.EndUndoBlock();
    EXPECT_EQ(b.UndoCount(), 1);
    EXPECT_EQ(b.LastUndoRecords(), 1500);
    TEditSelection sel;
    ASSERT_TRUE(b.Undo(nullptr, sel));
    EXPECT_EQ(b.Line(0), line);
    EXPECT_FALSE(b.CanUndo());
    ASSERT_TRUE(b.Redo(nullptr, sel));
    EXPECT_EQ(b.Line(0).substr(0, 6), "bababa");

    // The depth counts steps: the oldest go whole as new ones come.
    b.SetMaxUndo(3);
    EXPECT_EQ(b.UndoCount(), 1);
    for (char c : std::string("wxyz")) {
        b.BeginUndoBlock();
        b.Replace({0, 0}, {0, 0}, std::string(1, c), nullptr, At(0, 0));
        b.Replace({0, 0}, {0, 0}, std::string(1, c), nullptr, At(0, 0));
        b.EndUndoBlock();
    }
    EXPECT_EQ(b.UndoCount(), 3);
    int steps = 0;
    while (b.Undo(nullptr, sel)) ++steps;
    EXPECT_EQ(steps, 3);
    // What is left is the text before the oldest kept step, never half of one.
    EXPECT_EQ(b.Line(0).substr(0, 4), "wwba");
    // Lowering the depth drops the oldest steps.
    while (b.Redo(nullptr, sel)) {
    }
    b.SetMaxUndo(1);
    EXPECT_EQ(b.UndoCount(), 1);
    ASSERT_TRUE(b.Undo(nullptr, sel));
    EXPECT_EQ(b.Line(0).substr(0, 6), "yyxxww");
    EXPECT_FALSE(b.CanUndo());
}

TEST(EditBuffer, AnEmptiedDocumentSavesAsAnEmptyFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString() + "/empty.htm";
    struct Case {
        const char* loaded;
        std::function<void(TEditBuffer&)> edit;
    } cases[] = {
        // An edit and its undo.
        {"",
         [](TEditBuffer& b) {
             TEditSelection s;
             b.Replace({0, 0}, {0, 0}, "x", nullptr, At(0, 0), true);
             b.Undo(nullptr, s);
         }},
        // A line end typed and removed.
        {"",
         [](TEditBuffer& b) {
             b.Replace({0, 0}, {0, 0}, "\r\n", nullptr, At(0, 0));
             b.Replace({0, 0}, {1, 0}, "", nullptr, At(1, 0));
         }},
        // All the text of a page deleted.
        {"<p>a</p>\r\n<p>b</p>\r\n",
         [](TEditBuffer& b) {
             b.Replace({0, 0}, {1, 8}, "", nullptr, At(1, 8));
         }},
    };
    for (const auto& c : cases) {
        TEditBuffer b;
        TmwEditLines lines(&b, nullptr);
        b.LoadText(c.loaded);
        c.edit(b);
        EXPECT_EQ(b.Text(), "") << c.loaded;
        lines.SaveToFile(programPath(path));
        EXPECT_EQ(ReadRaw(path), "") << c.loaded;
    }
    // A file holding only a line end is written back as it was, also after
    // an edit and its undo.
    TEditBuffer b;
    b.LoadText("\r\n");
    EXPECT_EQ(b.FileText(), "\r\n");
    TEditSelection s;
    b.Replace({0, 0}, {0, 0}, "x", nullptr, At(0, 0), true);
    b.Undo(nullptr, s);
    EXPECT_EQ(b.FileText(), "\r\n");
    b.Redo(nullptr, s);
    b.Replace({0, 0}, {0, 1}, "", nullptr, At(0, 1));
    EXPECT_EQ(b.FileText(), "");
    b.Undo(nullptr, s);
    EXPECT_EQ(b.FileText(), "x\r\n");
}
