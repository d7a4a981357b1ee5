// Undo and redo of the editor's actions made of several edits: each is done,
// undone, redone and undone again, and text, caret and selection are compared
// with what they must be each time.
#include "platform/edit/mwCustomEdit.h"
#include "platform/vcl/Forms.h"
#include "tests/edit/EditTestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>
#include <memory>

namespace {

struct FormDeleter {
    void operator()(TCustomForm* f) const { f->Free(); }
};

struct State {
    std::string text;
    TPoint caret, selBegin, selEnd; // 1-based (column, line)
};

State stateOf(TmwCustomEdit* e) {
    return State{e->Text(), e->CaretXY(), e->BlockBegin(), e->BlockEnd()};
}

std::string show(const TPoint& p) {
    return std::to_string(p.X) + "," + std::to_string(p.Y);
}

void expectState(TmwCustomEdit* e, const State& want, const std::string& when) {
    State got = stateOf(e);
    EXPECT_EQ(got.text, want.text) << when;
    EXPECT_EQ(show(got.caret), show(want.caret)) << when << ": caret";
    EXPECT_EQ(show(got.selBegin), show(want.selBegin)) << when << ": selection start";
    EXPECT_EQ(show(got.selEnd), show(want.selEnd)) << when << ": selection end";
}

void key(TmwCustomEdit* e, int qtKey, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(e->Widget(), &press);
}

void drag(TmwCustomEdit* e, int fromCol, int toCol) {
    SendMouse(e, QEvent::MouseButtonPress, ColumnPixel(e, fromCol), Qt::LeftButton);
    SendMouse(e, QEvent::MouseMove, ColumnPixel(e, (fromCol + toCol) / 2), Qt::LeftButton);
    SendMouse(e, QEvent::MouseMove, ColumnPixel(e, toCol), Qt::LeftButton);
    SendMouse(e, QEvent::MouseButtonRelease, ColumnPixel(e, toCol), Qt::NoButton);
}

void select(TmwCustomEdit* e, TPoint a, TPoint b) {
    e->SetCaretXY(b);
    e->SetBlockBegin(a);
    e->SetBlockEnd(b);
}

struct Case {
    const char* name;
    std::string text;
    std::function<void(TmwCustomEdit*)> prepare; // caret and selection before
    std::function<void(TmwCustomEdit*)> action;
    State after;
};

} // namespace

TEST(UndoRedo, MultiRecordActionsReplayInOrder) {
    const Case cases[] = {
        {"typing over a selection",
         "hello world",
         [](TmwCustomEdit* e) {
             select(e, {7, 1}, {12, 1});
         },
         [](TmwCustomEdit* e) { key(e, Qt::Key_Q, "Q"); },
         {"hello Q\r\n", {8, 1}, {8, 1}, {8, 1}}},
        {"Enter over a selection",
         "  abc def\r\nnext",
         [](TmwCustomEdit* e) {
             select(e, {5, 1}, {8, 1});
         },
         [](TmwCustomEdit* e) { key(e, Qt::Key_Return); },
         {"  ab\r\n  ef\r\nnext\r\n", {3, 2}, {3, 2}, {3, 2}}},
        {"Enter over a selection of several lines",
         "one\r\ntwo\r\nthree",
         [](TmwCustomEdit* e) {
             select(e, {2, 1}, {3, 3});
         },
         [](TmwCustomEdit* e) { key(e, Qt::Key_Return); },
         {"o\r\nree\r\n", {1, 2}, {1, 2}, {1, 2}}},
        {"drag-moving text",
         "one two three",
         [](TmwCustomEdit* e) {
             select(e, {5, 1}, {8, 1});
         },
         [](TmwCustomEdit* e) { drag(e, 6, 14); },
         {"one  threetwo\r\n", {14, 1}, {11, 1}, {14, 1}}},
        {"deleting a column block",
         "abcdef\r\nghijkl\r\nmn",
         [](TmwCustomEdit* e) {
             e->SetSelectionMode(smColumn);
             e->SetBlockBegin(TPoint{2, 1});
             e->SetBlockEnd(TPoint{5, 3});
         },
         [](TmwCustomEdit* e) { e->CommandProcessor(ecDeleteChar); },
         {"aef\r\ngkl\r\nm\r\n", {2, 1}, {2, 1}, {2, 1}}},
        {"typing over a column block",
         "abcdef\r\nghijkl",
         [](TmwCustomEdit* e) {
             e->SetSelectionMode(smColumn);
             e->SetBlockBegin(TPoint{2, 1});
             e->SetBlockEnd(TPoint{4, 2});
         },
         [](TmwCustomEdit* e) { e->SetSelText("Z"); },
         {"aZdef\r\ngjkl\r\n", {3, 1}, {3, 1}, {3, 1}}},
        {"Replace All",
         "ab ab ab",
         [](TmwCustomEdit* e) {
             e->SetCaretXY(TPoint{1, 1});
         },
         [](TmwCustomEdit* e) { EXPECT_EQ(e->SearchReplace("ab", "xyz", ssoReplaceAll), 3); },
         {"xyz xyz xyz\r\n", {12, 1}, {12, 1}, {12, 1}}},
        {"Replace All over several lines",
         "ab\r\nx ab\r\nab ab",
         [](TmwCustomEdit* e) {
             e->SetCaretXY(TPoint{2, 2});
         },
         [](TmwCustomEdit* e) { EXPECT_EQ(e->SearchReplace("ab", "", ssoReplaceAll), 4); },
         {"\r\nx \r\n \r\n", {2, 3}, {2, 3}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TForm, FormDeleter> form(new TForm(nullptr));
        form->SetBounds(0, 0, 500, 300);
        auto* e = new TmwCustomEdit(form.get());
        e->SetParent(form.get());
        e->SetAlign(alClient);
        form->Show();
        e->SetText(c.text);
        e->ClearUndo();
        c.prepare(e);
        const State before = stateOf(e);
        c.action(e);
        expectState(e, c.after, "done");
        ASSERT_TRUE(e->CanUndo());
        e->Undo();
        expectState(e, before, "undone");
        EXPECT_FALSE(e->CanUndo());
        ASSERT_TRUE(e->CanRedo());
        e->Redo();
        expectState(e, c.after, "redone");
        EXPECT_FALSE(e->CanRedo());
        e->Undo();
        expectState(e, before, "undone again");
        form->Hide();
    }
}

TEST(UndoRedo, ReplaceAllIsOneRecordAndOneChange) {
    std::unique_ptr<TForm, FormDeleter> form(new TForm(nullptr));
    auto* e = new TmwCustomEdit(form.get());
    e->SetParent(form.get());
    std::string line;
    for (int i = 0; i < 1500; ++i) line += "ab ";
    e->SetText(line + "\r\nend ab");
    e->SetMaxUndo(100);
    int changes = 0;
    e->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(e->SearchReplace("ab", "c", ssoReplaceAll), 1501);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e->Buffer()->UndoCount(), 1);
    EXPECT_EQ(e->Buffer()->LastUndoRecords(), 1);
    e->Undo();
    EXPECT_EQ(e->Text(), line + "\r\nend ab\r\n");
    // Only inside the selection, when asked.
    select(e, {4, 1}, {9, 1});
    EXPECT_EQ(e->SearchReplace("ab", "Q", ssoReplaceAll | ssoSelectedOnly), 2);
    EXPECT_EQ(e->Lines()->Strings(0).substr(0, 12), "ab Q Q ab ab");
}
