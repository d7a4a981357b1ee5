#include "platform/edit/CppSyn.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/edit/PasSyn.h"
#include "platform/edit/PhpSyn.h"
#include "platform/vcl/Forms.h"
#include "tests/edit/EditTestSupport.h"

#include <gtest/gtest.h>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <set>

namespace {

struct FormDeleter {
    void operator()(TCustomForm* f) const { f->Free(); }
};
using FormPtr = std::unique_ptr<TForm, FormDeleter>;

struct Fixture {
    FormPtr form{new TForm(nullptr)};
    TmwCustomEdit* edit;
    Fixture() {
        form->SetBounds(0, 0, 500, 400);
        edit = new TmwCustomEdit(form.get());
        edit->SetParent(form.get());
        edit->SetAlign(alClient);
    }
};

void key(TmwCustomEdit* e, int qtKey, const QString& text = QString(),
         Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(e->Widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(e->Widget(), &release);
}

void type(TmwCustomEdit* e, const std::string& latin) {
    for (char c : latin) key(e, Qt::Key_unknown, QString(QChar(c)));
}

// A highlighter that counts the lines it is given.
class CountingCpp : public TDcjCppSyn {
public:
    using TDcjCppSyn::TDcjCppSyn;
    int lines = 0;
    void SetLine(const std::string& line, int n) override {
        ++lines;
        TDcjCppSyn::SetLine(line, n);
    }
};

} // namespace

TEST(Editor, PositionsCountLineEndsAsTwo) {
    Fixture f;
    auto* e = f.edit;
    e->SetText("ab\r\ncd\r\nef");
    EXPECT_EQ(e->LineCount(), 3);
    e->SetCaretXY(TPoint{2, 3});
    EXPECT_EQ(e->SelStart(), 10);
    EXPECT_EQ(e->SelEnd(), 10);
    EXPECT_EQ(e->SelLength(), 0);
    e->SetCaretXY(TPoint{1, 1});
    EXPECT_EQ(e->SelStart(), 1); // a caret at the very start
    // Selecting by index: "b" CR LF "c".
    e->SetSelStart(2);
    e->SetSelEnd(6);
    EXPECT_EQ(e->SelText(), "b\r\nc");
    EXPECT_EQ(e->SelLength(), 4);
    EXPECT_EQ(e->BlockBegin(), (TPoint{2, 1}));
    EXPECT_EQ(e->BlockEnd(), (TPoint{2, 2}));
    e->SetSelLength(1);
    EXPECT_EQ(e->SelText(), "b");
    EXPECT_EQ(e->Text(), "ab\r\ncd\r\nef\r\n");
}

TEST(Editor, SelectingTagBoundsSelectsTheTag) {
    Fixture f;
    auto* e = f.edit;
    e->SetText("<p>x <a\r\nhref=\"y\">z</a>");
    std::string text = e->Text();
    // As the tag routines compute it: Start is the 1-based index of "<",
    // End the index after ">".
    int caret = int(text.find("href")) + 1;
    int start = int(text.rfind('<', size_t(caret - 1))) + 1;
    int end = int(text.find('>', size_t(caret - 1))) + 2;
    e->SetSelStart(start);
    e->SetSelEnd(end);
    EXPECT_EQ(e->SelText(), "<a\r\nhref=\"y\">");
}

TEST(Editor, SelTextReplacesAcrossLines) {
    Fixture f;
    auto* e = f.edit;
    e->SetText("one\r\ntwo\r\nthree");
    e->SetSelStart(3);
    e->SetSelEnd(13); // "e" .. "th"
    EXPECT_EQ(e->SelText(), "e\r\ntwo\r\nth");
    e->SetSelText("X\r\nY");
    EXPECT_EQ(e->Text(), "onX\r\nYree\r\n");
    EXPECT_EQ(e->CaretXY(), (TPoint{2, 2}));
    EXPECT_FALSE(e->SelAvail());
    e->Undo();
    EXPECT_EQ(e->Text(), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(e->SelText(), "e\r\ntwo\r\nth");
    e->Redo();
    EXPECT_EQ(e->Text(), "onX\r\nYree\r\n");
    // Without a selection the text goes in at the caret.
    e->SetCaretXY(TPoint{1, 1});
    e->SetSelText("<b>");
    EXPECT_EQ(e->Lines()->Strings(0), "<b>onX");
    // The caret line's own text.
    e->SetCaretXY(TPoint{2, 2});
    EXPECT_EQ(e->LineText(), "Yree");
    e->SetLineText("new");
    EXPECT_EQ(e->Text(), "<b>onX\r\nnew\r\n");
    e->Undo();
    EXPECT_EQ(e->Text(), "<b>onX\r\nYree\r\n");
}

TEST(Editor, TypedSequenceUndoesAndRedoes) {
    Fixture f;
    auto* e = f.edit;
    e->SetText("ab");
    e->SetCaretXY(TPoint{2, 1});
    type(e, "xyz");
    EXPECT_EQ(e->Lines()->Strings(0), "axyzb");
    EXPECT_TRUE(e->Modified());
    key(e, Qt::Key_Z, QString(), Qt::ControlModifier);
    EXPECT_EQ(e->Lines()->Strings(0), "ab");
    EXPECT_EQ(e->CaretXY(), (TPoint{2, 1}));
    key(e, Qt::Key_Z, QString(), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(e->Lines()->Strings(0), "axyzb");
    EXPECT_EQ(e->CaretXY(), (TPoint{5, 1}));
    // Enter with auto-indent, Backspace joins lines again.
    e->SetText("  ab");
    e->SetCaretXY(TPoint{5, 1});
    key(e, Qt::Key_Return, "\r");
    EXPECT_EQ(e->Text(), "  ab\r\n  \r\n");
    EXPECT_EQ(e->CaretXY(), (TPoint{3, 2}));
    key(e, Qt::Key_Backspace, "\b");
    key(e, Qt::Key_Backspace, "\b");
    key(e, Qt::Key_Backspace, "\b");
    EXPECT_EQ(e->Text(), "  ab\r\n");
}

TEST(Editor, TypedSelectionReplacementUndoesInOneStep) {
    Fixture f;
    auto* e = f.edit;
    e->SetText("hello world");
    e->SetSelStart(7);
    e->SetSelEnd(12);
    type(e, "Q");
    EXPECT_EQ(e->Lines()->Strings(0), "hello Q");
    e->Undo();
    EXPECT_EQ(e->Lines()->Strings(0), "hello world");
    EXPECT_EQ(e->SelText(), "world");
}

TEST(Editor, EventsFireFromTheChangingView) {
    Fixture f;
    auto* e = f.edit;
    int changes = 0, status = 0;
    e->OnChange = [&](TObject*) { ++changes; };
    e->OnStatusChange = [&](TObject*, TmwStatusChanges) { ++status; };
    uint16_t lastKey = 0;
    char lastChar = 0;
    e->OnKeyDown = [&](TObject*, uint16_t& k, TShiftState) { lastKey = k; };
    e->OnKeyPress = [&](TObject*, char& c) {
        lastChar = c;
        if (c == '>') c = 0; // a handler may swallow the key
    };
    type(e, "a>");
    EXPECT_EQ(e->Lines()->Strings(0), "a");
    EXPECT_EQ(lastChar, '>');
    EXPECT_EQ(changes, 1);
    EXPECT_GT(status, 0);
    key(e, Qt::Key_Left);
    EXPECT_EQ(lastKey, vk::Left);
    EXPECT_EQ(e->CaretX(), 1);
}

TEST(Editor, PolishLettersFromAltGrAndInputMethod) {
    Fixture f;
    auto* e = f.edit;
    // AltGr+a as X11 reports it, and a committed input-method text.
    key(e, Qt::Key_A, QString::fromUtf8("ą"), Qt::GroupSwitchModifier);
    QInputMethodEvent im;
    im.setCommitString(QString::fromUtf8("żó"));
    QApplication::sendEvent(e->Widget(), &im);
    EXPECT_EQ(e->Lines()->Strings(0), "\xB9\xBF\xF3");
}

TEST(Editor, Bookmarks) {
    Fixture f;
    auto* e = f.edit;
    e->SetText("a\r\nb\r\nc");
    e->SetBookMark(3, 1, 2);
    int x = 0, y = 0;
    ASSERT_TRUE(e->GetBookMark(3, x, y));
    EXPECT_EQ(y, 2);
    EXPECT_FALSE(e->IsBookmarkSet(4));
    // A line inserted above moves the bookmark with its line.
    e->SetCaretXY(TPoint{1, 1});
    e->SetSelText("new\r\n");
    ASSERT_TRUE(e->GetBookMark(3, x, y));
    EXPECT_EQ(y, 3);
    e->SetCaretXY(TPoint{1, 1});
    e->GotoBookMark(3);
    EXPECT_EQ(e->CaretY(), 3);
    // Ctrl+Shift+digit toggles at the caret, Ctrl+digit goes there.
    e->SetCaretXY(TPoint{1, 1});
    key(e, Qt::Key_5, QString(), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(e->IsBookmarkSet(5));
    e->SetCaretXY(TPoint{1, 4});
    key(e, Qt::Key_5, QString(), Qt::ControlModifier);
    EXPECT_EQ(e->CaretY(), 1);
    key(e, Qt::Key_5, QString(), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(e->IsBookmarkSet(5));
    e->ClearBookMark(3);
    EXPECT_FALSE(e->IsBookmarkSet(3));
    e->SetBookMark(11, 1, 1); // no such bookmark
    EXPECT_FALSE(e->IsBookmarkSet(11));
}

TEST(Editor, GutterMarksMoveWithTheirLines) {
    Fixture f;
    auto* e = f.edit;
    e->SetText("a\r\nb\r\nc\r\nd");
    TmwMarkList* marks = e->Marks();
    EXPECT_EQ(marks->Add(2, 0), 0);
    EXPECT_EQ(marks->Add(4, 1, false), 1);
    EXPECT_EQ(marks->Add(2, 1), 2);
    EXPECT_EQ(marks->Add(0, 0), -1);
    EXPECT_EQ(marks->Add(5, 0), -1);
    ASSERT_EQ(marks->Count(), 3);
    EXPECT_FALSE(marks->Items(1).Visible);
    auto lines = [&] {
        std::vector<int> out;
        for (int i = 0; i < marks->Count(); ++i) out.push_back(marks->Items(i).Line);
        return out;
    };

    // A line inserted above moves marks with their lines, as it moves bookmarks.
    e->SetBookMark(0, 1, 2);
    e->SetCaretXY(TPoint{1, 1});
    e->SetSelText("new\r\n");
    EXPECT_EQ(lines(), (std::vector<int>{3, 5, 3}));
    int x = 0, y = 0;
    ASSERT_TRUE(e->GetBookMark(0, x, y));
    EXPECT_EQ(y, 3);
    // Lines removed above pull them back; a mark on a removed line goes to
    // the start of the removal.
    e->SetSelStart(1);
    e->SetSelEnd(1 + int(std::string("new\r\na\r\nb\r\n").size()));
    e->SetSelText("");
    EXPECT_EQ(lines(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(e->Lines()->Text(), "c\r\nd\r\n");

    // Clearing a line takes only that line's marks, never a bookmark.
    e->SetBookMark(0, 1, 1);
    EXPECT_EQ(marks->ClearLine(1), 2);
    EXPECT_EQ(lines(), std::vector<int>{2});
    EXPECT_TRUE(e->IsBookmarkSet(0));
    EXPECT_EQ(marks->ClearLine(1), 0);
    marks->Add(1, 3);
    ASSERT_EQ(marks->MarksOnLine(1).size(), 1u);
    EXPECT_EQ(marks->MarksOnLine(1)[0].ImageIndex, 3);
    marks->Delete(0);
    EXPECT_EQ(lines(), std::vector<int>{1});
    marks->Clear();
    EXPECT_EQ(marks->Count(), 0);
    EXPECT_TRUE(e->IsBookmarkSet(0));

    // Each view of a shared buffer has its own marks; all follow the text.
    auto* other = new TmwCustomEdit(f.form.get());
    other->SetParent(f.form.get());
    other->ShareBufferWith(e);
    e->Marks()->Add(2, 0);
    other->Marks()->Add(1, 0);
    other->SetCaretXY(TPoint{1, 1});
    other->SetSelText("x\r\n");
    EXPECT_EQ(e->Marks()->Items(0).Line, 3);
    EXPECT_EQ(other->Marks()->Items(0).Line, 1) << "the change began on its line";
    EXPECT_EQ(e->Marks()->Count(), 1);
    EXPECT_EQ(other->Marks()->Count(), 1);
    // A whole new text keeps the marks that still have their line.
    e->Marks()->Add(3, 1);
    e->Marks()->Add(1, 1);
    e->SetText("one\r\ntwo");
    ASSERT_EQ(e->Marks()->Count(), 1);
    EXPECT_EQ(e->Marks()->Items(0).Line, 1);
    // Another buffer starts without marks.
    other->Marks()->Add(2, 0);
    other->SetBuffer(std::make_shared<TEditBuffer>());
    EXPECT_EQ(other->Marks()->Count(), 0);
}

TEST(Editor, PaintsGutterMarks) {
    Fixture f;
    auto* e = f.edit;
    f.form->Show();
    e->SetText("first\r\nsecond\r\nthird\r\nfourth");
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(10, 10, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    e->Gutter()->SetImages({red, blue});
    e->Marks()->Add(2, 0);
    e->Marks()->Add(3, 0, false); // hidden
    e->Marks()->Add(4, 7);        // no such image
    e->SetBookMark(1, 1, 1);      // the default glyph, at the left margin
    e->Marks()->Add(1, 1);        // beside it
    QImage img = e->ClientWidget()->grab().toImage();
    const int lh = e->LineHeight();
    const int x = e->BookMarkOptions()->LeftMargin() + 5;
    auto at = [&](int line, int px) {
        return img.pixelColor(px, e->RowColumnToPixels(TPoint{1, line}).Y + lh / 2);
    };
    const QColor gutter = ColorToQColor(e->Gutter()->Color());
    EXPECT_EQ(at(2, x), QColor(Qt::red));
    EXPECT_NE(at(2, x), at(3, x));
    EXPECT_EQ(at(3, x), gutter);
    EXPECT_EQ(at(4, x), gutter);
    EXPECT_NE(at(1, x), QColor(Qt::blue)) << "the bookmark comes first";
    bool blueBeside = false;
    for (int px = x; px < e->Gutter()->Width() - 1; ++px)
        blueBeside |= at(1, px) == QColor(Qt::blue);
    EXPECT_TRUE(blueBeside);

    // Cleared marks leave the gutter plain.
    e->Marks()->Clear();
    img = e->ClientWidget()->grab().toImage();
    EXPECT_EQ(at(2, x), gutter);
    f.form->Hide();
}

TEST(Editor, RehighlightsOnlyUntilTheRangeSettles) {
    Fixture f;
    auto* e = f.edit;
    CountingCpp cpp(nullptr);
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "int x" + std::to_string(i) + " = 1; // c\r\n";
    e->SetText(text);
    e->SetHighLighter(&cpp);
    e->RangeAtLineEnd(9999);
    EXPECT_EQ(cpp.lines, 10000);
    // A change in line 1 that keeps its end state: one line is scanned.
    cpp.lines = 0;
    e->SetCaretXY(TPoint{1, 1});
    e->SetSelText("long ");
    EXPECT_EQ(e->RangeAtLineEnd(9999), 0u);
    EXPECT_EQ(cpp.lines, 1);
    // A change that opens a comment: every following line changes state.
    cpp.lines = 0;
    e->SetCaretXY(TPoint{1, 2});
    e->SetSelText("/*");
    EXPECT_EQ(e->RangeAtLineEnd(9999), uint32_t(TDcjCppSyn::rsComment));
    EXPECT_EQ(cpp.lines, 9999);
    // Lines inserted and deleted keep the others' states.
    cpp.lines = 0;
    e->Undo();
    e->RangeAtLineEnd(9999);
    EXPECT_EQ(e->RangeAtLineEnd(9999), 0u);
    cpp.lines = 0;
    e->SetCaretXY(TPoint{1, 5000});
    e->SetSelText("a\r\nb\r\n");
    e->RangeAtLineEnd(10001);
    EXPECT_LE(cpp.lines, 3);
    e->SetHighLighter(nullptr);
}

TEST(Editor, TwoViewsShareOneBuffer) {
    Fixture f;
    auto* a = f.edit;
    auto* b = new TmwCustomEdit(f.form.get());
    b->SetParent(f.form.get());
    TwmPHPSyn php(nullptr);
    TmwPasSyn pas(nullptr);
    a->SetText("begin $x end");
    a->SetHighLighter(&php);
    b->ShareBufferWith(a);
    b->SetHighLighter(&pas);
    EXPECT_EQ(b->Text(), a->Text());
    EXPECT_EQ(b->Buffer(), a->Buffer());

    int bChanges = 0;
    b->OnChange = [&](TObject*) { ++bChanges; };
    b->SetCaretXY(TPoint{3, 1});
    a->SetCaretXY(TPoint{13, 1});
    type(a, "!");
    EXPECT_EQ(b->Lines()->Strings(0), "begin $x end!");
    EXPECT_EQ(b->CaretXY(), (TPoint{3, 1})); // the other view's caret stays
    EXPECT_EQ(bChanges, 0);
    EXPECT_TRUE(b->Modified());

    // Each view colours with its own highlighter.
    auto kinds = [](TmwCustomEdit* e) {
        std::vector<std::string> names;
        e->ForEachToken(0, [&](int, int, TmwHighLightAttributes* attr) {
            names.push_back(attr ? attr->Name() : "-");
        });
        return names;
    };
    std::vector<std::string> phpNames = kinds(a), pasNames = kinds(b);
    EXPECT_EQ(phpNames[2], "Variable");
    EXPECT_EQ(pasNames[0], "Keyword");
    EXPECT_NE(phpNames, pasNames);

    // Undo through the other view takes the change back for both.
    b->Undo();
    EXPECT_EQ(a->Lines()->Strings(0), "begin $x end");
    EXPECT_EQ(bChanges, 1);
    // Line-list changes reach both views and both hear of them.
    int aChanges = 0;
    a->OnChange = [&](TObject*) { ++aChanges; };
    b->Lines()->Add("second");
    EXPECT_EQ(a->LineCount(), 2);
    EXPECT_EQ(aChanges, 1);
    EXPECT_EQ(bChanges, 2);
    // The buffer outlives the view that made it.
    a->Free();
    EXPECT_EQ(b->Lines()->Strings(1), "second");
}

TEST(Editor, HighlighterDestroyedIsDropped) {
    Fixture f;
    auto* hl = new TwmPHPSyn(nullptr);
    f.edit->SetHighLighter(hl);
    f.edit->SetText("<?php $a ?>");
    hl->Free();
    EXPECT_EQ(f.edit->HighLighter(), nullptr);
    int tokens = 0;
    f.edit->ForEachToken(0, [&](int, int, TmwHighLightAttributes* a) {
        EXPECT_EQ(a, nullptr);
        ++tokens;
    });
    EXPECT_EQ(tokens, 1);
}

TEST(Editor, CaretPastEndOfLineOnlyWithTheOption) {
    Fixture f;
    auto* e = f.edit;
    e->SetText("ab");
    e->SetOptions(e->Options() | EditorOption(eoScrollPastEol));
    e->SetCaretXY(TPoint{6, 1});
    EXPECT_EQ(e->CaretX(), 6);
    EXPECT_EQ(e->SelStart(), 3); // the character after the caret is the line end
    key(e, Qt::Key_Right);
    EXPECT_EQ(e->CaretX(), 7);
    type(e, "x");
    EXPECT_EQ(e->Lines()->Strings(0), "ab    x");
    e->SetOptions(e->Options() & ~EditorOption(eoScrollPastEol));
    e->SetCaretXY(TPoint{20, 1});
    EXPECT_EQ(e->CaretX(), 8);
    key(e, Qt::Key_Right); // at the end: to the next line, there is none
    EXPECT_EQ(e->CaretXY(), (TPoint{8, 1}));
}

TEST(Editor, PixelPositionsOfTextPositions) {
    Fixture f;
    auto* e = f.edit;
    f.form->Show();
    e->SetText("a\tb\r\nline two\r\nthree");
    e->SetTabWidth(4);
    int cw = e->CharWidth(), lh = e->LineHeight();
    TPoint p = e->RowColumnToPixels(TPoint{3, 1}); // after the tab
    TPoint q = e->RowColumnToPixels(TPoint{1, 1});
    EXPECT_EQ(p.X - q.X, 4 * cw);
    EXPECT_EQ(e->RowColumnToPixels(TPoint{1, 3}).Y, 2 * lh);
    EXPECT_EQ(e->PixelsToRowColumn(TPoint{q.X + 5 * cw + 1, lh + 1}), (TPoint{6, 2}));
    e->SetTopLine(2);
    EXPECT_EQ(e->RowColumnToPixels(TPoint{1, 3}).Y, lh);
    f.form->Hide();
}

TEST(Editor, ClipboardKeepsLines) {
    Fixture f;
    auto* e = f.edit;
    e->SetText("one\r\ntwo");
    e->SelectAll();
    e->CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QString("one\ntwo"));
    e->SetCaretXY(TPoint{4, 2});
    e->PasteFromClipboard();
    EXPECT_EQ(e->Text(), "one\r\ntwoone\r\ntwo\r\n");
    e->SetSelStart(1);
    e->SetSelEnd(4);
    e->CutToClipboard();
    EXPECT_EQ(e->Lines()->Strings(0), "");
    EXPECT_EQ(QApplication::clipboard()->text(), QString("one"));
    e->SetReadOnly(true);
    e->PasteFromClipboard();
    EXPECT_EQ(e->Lines()->Strings(0), "");
}

TEST(Editor, SearchAndReplace) {
    Fixture f;
    auto* e = f.edit;
    e->SetText("Abc abc xabc\r\nabc");
    struct Case {
        TmwSearchOptions options;
        TPoint from;
        int expectedStart; // SelStart of the hit, 0 for none
    } cases[] = {
        {0, {1, 1}, 1},
        {ssoMatchCase, {1, 1}, 5},
        {ssoWholeWord, {2, 1}, 5},
        {ssoWholeWord | ssoMatchCase, {6, 1}, 15},
        {ssoBackwards, {1, 2}, 10},
        {ssoBackwards | ssoWholeWord, {12, 1}, 5},
        {ssoMatchCase, {4, 2}, 0},
    };
    for (const auto& c : cases) {
        e->SetCaretXY(c.from);
        int n = e->SearchReplace("abc", "", c.options);
        EXPECT_EQ(n, c.expectedStart ? 1 : 0) << c.options;
        if (c.expectedStart) {
            EXPECT_EQ(e->SelStart(), c.expectedStart) << c.options;
            EXPECT_EQ(e->SelLength(), 3);
        }
    }
    // Find next from the found text goes on after it.
    e->SetCaretXY(TPoint{1, 1});
    e->SearchReplace("abc", "", 0);
    e->SearchReplace("abc", "", 0);
    EXPECT_EQ(e->SelStart(), 5);
    // Replace one, then all (one undo step).
    e->SetCaretXY(TPoint{1, 1});
    EXPECT_EQ(e->SearchReplace("abc", "Z", ssoReplace), 1);
    EXPECT_EQ(e->Lines()->Strings(0), "Z abc xabc");
    EXPECT_EQ(e->SearchReplace("abc", "[]", ssoReplaceAll), 3);
    EXPECT_EQ(e->Text(), "Z [] x[]\r\n[]\r\n");
    e->Undo();
    EXPECT_EQ(e->Text(), "Z abc xabc\r\nabc\r\n");
    // A pattern with a line end.
    e->SetCaretXY(TPoint{1, 1});
    EXPECT_EQ(e->SearchReplace("xabc\r\nab", "", 0), 1);
    EXPECT_EQ(e->SelText(), "xabc\r\nab");
}

TEST(Editor, PrintsToPdfWithHeaderAndPages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Fixture f;
    auto* e = f.edit;
    TwmPHPSyn php(nullptr);
    e->SetHighLighter(&php);
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "<?php echo $line" + std::to_string(i) + "; ?>\r\n";
    e->SetText(text);

    TmwPrintOptions o;
    o.Title = "C:/strony/index.php";
    o.Header = {{"Tytu\xB3: $title$", 2}, {"Data i czas: $time$ $date$", 0}, {"", 0}};
    o.Footer = {{"", 0}, {"Strona $pagenum$", 2}};
    std::string pdf = dir.path().toStdString() + "/out.pdf";
    auto print = [&](const TmwPrintOptions& opts) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageSize(QPageSize(QPageSize::A4));
        return e->PrintTo(printer, opts);
    };
    int pages = print(o);
    EXPECT_GE(pages, 2);
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(pdf)});
    ASSERT_TRUE(info.waitForFinished(10000));
    QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(infoText.contains(QRegularExpression("Pages:\\s+" + QString::number(pages))))
        << infoText.toStdString();
    QProcess toText;
    toText.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(toText.waitForFinished(10000));
    QString body = QString::fromUtf8(toText.readAllStandardOutput());
    EXPECT_TRUE(body.contains(QString::fromUtf8("Tytuł: C:/strony/index.php")))
        << body.left(300).toStdString();
    EXPECT_TRUE(body.contains("Data i czas: "));
    EXPECT_TRUE(body.contains("Strona 1"));
    EXPECT_TRUE(body.contains("Strona " + QString::number(pages)));
    EXPECT_TRUE(body.contains("echo $line150;"));

    // Only the selection: one page.
    e->SetSelStart(1);
    e->SetSelEnd(60);
    o.SelectedOnly = true;
    EXPECT_EQ(print(o), 1);
    QProcess sel;
    sel.start("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(sel.waitForFinished(10000));
    QString selBody = QString::fromUtf8(sel.readAllStandardOutput());
    EXPECT_TRUE(selBody.contains("echo $line1;"));
    EXPECT_FALSE(selBody.contains("$line10;"));
}

TEST(Editor, PrintsLongLinesWrapped) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Fixture f;
    auto* e = f.edit;
    TwmPHPSyn php(nullptr);
    e->SetHighLighter(&php);
    // One long line of numbered words (a tab among them), then a short one.
    std::string line = "<?php\t";
    for (int i = 0; i < 400; ++i) line += "w" + std::to_string(1000 + i) + " ";
    e->SetText(line + "?>\r\nlast");
    TmwPrintOptions o;
    o.WrapLongLines = true;
    std::string pdf = dir.path().toStdString() + "/wrap.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    EXPECT_EQ(e->PrintTo(printer, o), 1);
    QProcess toText;
    toText.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(toText.waitForFinished(10000));
    QString body = QString::fromUtf8(toText.readAllStandardOutput());
    // Every word is printed, in order, over many rows.
    QStringList rows = body.split('\n', Qt::SkipEmptyParts);
    EXPECT_GT(rows.size(), 20);
    QString joined = body.simplified().remove(' ');
    QString want;
    for (int i = 0; i < 400; ++i) want += "w" + QString::number(1000 + i);
    EXPECT_TRUE(joined.contains(want)) << joined.left(200).toStdString();
    EXPECT_TRUE(body.contains("last"));
}

TEST(Editor, ColumnSelection) {
    Fixture f;
    auto* e = f.edit;
    e->SetText("abcdef\r\nghijkl\r\nmn");
    e->SetSelectionMode(smColumn);
    e->SetBlockBegin(TPoint{2, 1});
    e->SetBlockEnd(TPoint{5, 3});
    EXPECT_EQ(e->SelText(), "bcd\r\nhij\r\nn");
    e->SetSelText("");
    EXPECT_EQ(e->Text(), "aef\r\ngkl\r\nm\r\n");
    e->Undo();
    EXPECT_EQ(e->Text(), "abcdef\r\nghijkl\r\nmn\r\n");
}

TEST(Editor, MouseSelectsAndDragsText) {
    Fixture f;
    auto* e = f.edit;
    f.form->Show();
    e->SetText("one two three");
    auto at = [&](int col) { return ColumnPixel(e, col); };
    auto send = [&](QEvent::Type t, QPoint p, Qt::MouseButtons buttons) {
        SendMouse(e, t, p, buttons);
    };
    // Press at "two", drag to its end: the word is selected.
    send(QEvent::MouseButtonPress, at(5), Qt::LeftButton);
    send(QEvent::MouseMove, at(8), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at(8), Qt::NoButton);
    EXPECT_EQ(e->SelText(), "two");
    // Dragging the selection to the end moves it there.
    send(QEvent::MouseButtonPress, at(6), Qt::LeftButton);
    send(QEvent::MouseMove, at(10), Qt::LeftButton);
    send(QEvent::MouseMove, at(14), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at(14), Qt::NoButton);
    EXPECT_EQ(e->Lines()->Strings(0), "one  threetwo");
    EXPECT_EQ(e->SelText(), "two");
    e->Undo();
    EXPECT_EQ(e->Lines()->Strings(0), "one two three");
    f.form->Hide();
}

TEST(Editor, PaintsSpecialLinesAndSelection) {
    Fixture f;
    auto* e = f.edit;
    f.form->Show();
    e->SetText("first\r\nsecond\r\nthird");
    e->OnSpecialLineColors = [](TObject*, int line, bool& special, TColor& fg, TColor& bg) {
        if (line == 2) {
            special = true;
            fg = clWhite;
            bg = clRed;
        }
    };
    e->SelectedColor()->SetBackground(clLime);
    e->SetSelStart(15); // "third" from its start
    e->SetSelEnd(18);
    QImage img = e->ClientWidget()->grab().toImage();
    int lh = e->LineHeight();
    TPoint far = e->RowColumnToPixels(TPoint{30, 2});
    EXPECT_EQ(img.pixelColor(far.X, far.Y + lh / 2), QColor(Qt::red));
    TPoint first = e->RowColumnToPixels(TPoint{30, 1});
    EXPECT_EQ(img.pixelColor(first.X, first.Y + lh / 2), ColorToQColor(clWindow));
    // The selection background, sampled at the top edge of "t", "h".
    TPoint sel = e->RowColumnToPixels(TPoint{2, 3});
    EXPECT_EQ(img.pixelColor(sel.X, sel.Y + 1), QColor(Qt::green));
    f.form->Hide();
}

TEST(Editor, LineListUpdateGivesOneChange) {
    Fixture f;
    auto* e = f.edit;
    int changes = 0;
    e->OnChange = [&](TObject*) { ++changes; };
    TStringList src;
    for (int i = 0; i < 1000; ++i) src.Add("line " + std::to_string(i));
    e->SetLines(&src);
    EXPECT_EQ(e->LineCount(), 1000);
    EXPECT_EQ(changes, 1);
    e->BeginUpdate();
    e->Lines()->Add("a");
    e->Lines()->Add("b");
    EXPECT_EQ(changes, 1);
    e->EndUpdate();
    EXPECT_EQ(changes, 2);
}

TEST(Editor, OtherViewsSelectionMovesWithTheText) {
    Fixture f;
    auto* a = f.edit;
    auto* b = new TmwCustomEdit(f.form.get());
    b->SetParent(f.form.get());
    a->SetText("l1\r\nl2\r\nhello world");
    b->ShareBufferWith(a);
    b->SetCaretXY(TPoint{12, 3});
    b->SetBlockBegin(TPoint{7, 3});
    b->SetBlockEnd(TPoint{12, 3});
    ASSERT_EQ(b->SelText(), "world");
    // Lines inserted above it in the other view.
    a->SetCaretXY(TPoint{1, 1});
    a->SetSelText("new\r\nlines\r\n");
    EXPECT_EQ(b->SelText(), "world");
    EXPECT_EQ(b->CaretXY(), (TPoint{12, 5}));
    // Text inserted before it on its own line.
    a->SetCaretXY(TPoint{1, 5});
    type(a, ">>");
    EXPECT_EQ(b->SelText(), "world");
    // Typing there replaces what it shows, nothing else.
    type(b, "X");
    EXPECT_EQ(a->Text(), "new\r\nlines\r\nl1\r\nl2\r\n>>hello X\r\n");
    // Lines removed above it, and the selected text itself removed.
    b->SetBlockBegin(TPoint{3, 5});
    b->SetBlockEnd(TPoint{8, 5});
    a->SetCaretXY(TPoint{1, 1});
    a->CommandProcessor(ecDeleteLine);
    EXPECT_EQ(b->SelText(), "hello");
    a->SetCaretXY(TPoint{1, 4});
    a->CommandProcessor(ecDeleteLine);
    EXPECT_FALSE(b->SelAvail());
    EXPECT_EQ(b->CaretXY(), (TPoint{3, 3})); // where the removed text began
}

TEST(Editor, ColoursBelowTheWindowStayRightAfterTwoEdits) {
    Fixture f;
    auto* e = f.edit;
    f.form->Show();
    TmwPasSyn pas(nullptr);
    e->SetHighLighter(&pas);
    std::string text = "program p;\r\n";
    for (int i = 1; i < 300; ++i) text += "  x" + std::to_string(i) + " := 1;\r\n";
    e->SetText(text);
    // The whole text has been looked at once.
    e->SetTopLine(290);
    e->ClientWidget()->grab();
    e->SetTopLine(1);
    e->ClientWidget()->grab();
    // A comment opens near the top, then a character is typed inside it.
    e->SetCaretXY(TPoint{3, 4});
    type(e, "{");
    e->ClientWidget()->grab();
    e->SetCaretXY(TPoint{5, 10});
    type(e, "z");
    e->ClientWidget()->grab();
    // Far below, every line is inside the comment.
    e->SetTopLine(140);
    e->ClientWidget()->grab();
    for (int line : {150, 151, 299}) {
        std::vector<TmwHighLightAttributes*> attrs;
        e->ForEachToken(line - 1, [&](int, int, TmwHighLightAttributes* a) { attrs.push_back(a); });
        ASSERT_EQ(attrs.size(), 1u) << line;
        EXPECT_EQ(attrs[0], pas.CommentAttri) << line;
        EXPECT_EQ(e->RangeAtLineEnd(line - 1), uint32_t(TmwPasSyn::rsBorComment)) << line;
    }
}

TEST(Editor, CanPasteOnlyWhenTextIsOffered) {
    Fixture f;
    auto* e = f.edit;
    QClipboard* cb = QApplication::clipboard();
    cb->setText("x");
    EXPECT_TRUE(e->CanPaste());
    // A picture alone is nothing to paste.
    auto* data = new QMimeData;
    data->setImageData(QImage(2, 2, QImage::Format_RGB32));
    cb->setMimeData(data);
    EXPECT_FALSE(e->CanPaste());
    cb->setText("y");
    e->SetReadOnly(true);
    EXPECT_FALSE(e->CanPaste());
}

TEST(Editor, LinesInvalidatedApartArePaintedApart) {
    Fixture f;
    f.form->SetBounds(0, 0, 500, 700);
    auto* e = f.edit;
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\r\n";
    e->SetText(text);
    f.form->Show();
    e->SetCaretXY({1, 25}); // the blinking caret's line stays out of the cases
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_GE(e->LinesInWindow(), 22);
    std::set<int> painted;
    e->OnPaintLine = [&](TObject* sender, int line) {
        EXPECT_EQ(sender, e);
        painted.insert(line);
    };
    std::set<int> odd, block;
    for (int i = 1; i <= 19; ++i) {
        block.insert(i);
        if (i % 2) odd.insert(i);
    }
    const struct {
        std::set<int> invalidated, painted;
    } cases[] = {
        {{3, 7}, {3, 7}},
        {{4}, {4}},
        {{3, 4, 12}, {3, 4, 12}},
        {{1, 5, 9, 13, 17, 21}, {1, 5, 9, 13, 17, 21}},
        // Many pieces are painted as one block.
        {odd, block},
    };
    for (const auto& c : cases) {
        painted.clear();
        for (int line : c.invalidated) e->InvalidateLine(line);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(painted, c.painted)
            << "first " << *c.invalidated.begin() << ", " << c.invalidated.size() << " lines";
    }
    e->OnPaintLine = nullptr;
    f.form->Hide();
}

TEST(Editor, LinesPaintedApartKeepEachOthersGutterAndText) {
    Fixture f;
    f.form->SetBounds(0, 0, 500, 700);
    auto* e = f.edit;
    e->Gutter()->SetVisible(true);
    e->Gutter()->SetShowLineNumbers(true);
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\r\n";
    e->SetText(text);
    f.form->Show();
    e->SetCaretXY({1, 25});
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    auto* area = qobject_cast<QAbstractScrollArea*>(e->Widget());
    ASSERT_TRUE(area);
    QWidget* vp = area->viewport();
    auto strip = [&](int line) {
        const int top = e->RowColumnToPixels({1, line}).Y;
        return QRect(0, top, vp->width(), e->RowColumnToPixels({1, line + 1}).Y - top);
    };
    QImage whole(vp->size(), QImage::Format_RGB32);
    whole.fill(Qt::magenta);
    vp->render(&whole);
    // Lines 3 and 7 blanked, then painted again as two pieces of one region.
    QImage pieces = whole.copy();
    {
        QPainter p(&pieces);
        p.fillRect(strip(3), Qt::magenta);
        p.fillRect(strip(7), Qt::magenta);
    }
    const QRegion region = QRegion(strip(3)) + QRegion(strip(7));
    vp->render(&pieces, region.boundingRect().topLeft(), region); // drawn where it stands
    EXPECT_TRUE(pieces == whole) << "a piece wiped the other one's gutter or text";
    f.form->Hide();
}
