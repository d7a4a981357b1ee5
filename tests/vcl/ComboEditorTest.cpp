// An editable combo box makes its line editor when first shown. Until then it
// keeps its text itself: every sequence of calls must leave it exactly as one
// whose editor was made at once.
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class Combo : public TComboBox {
public:
    using TComboBox::TComboBox;
    using TCustomComboBox::KeepEditor;
    using TCustomComboBox::MakeEditor;
    QComboBox* Qt() const { return combo(); }
};

struct Step {
    const char* name;
    std::function<void(Combo*)> run;
};

std::vector<std::string> items(TComboBox* c) {
    std::vector<std::string> v;
    for (int i = 0; i < c->Items()->Count(); ++i) v.push_back(c->Items()->Strings(i));
    return v;
}

// What a reader of the control sees, and the widget's own state.
struct Seen {
    std::string text;
    int index;
    std::vector<std::string> items;
    int qtIndex;
    bool editable;
    QString editText;
    bool operator==(const Seen&) const = default;
};

Seen seen(Combo* c) {
    return {c->Text(),          c->ItemIndex(),           items(c), c->Qt()->currentIndex(),
            c->Qt()->isEditable(), c->Qt()->isEditable() ? c->Qt()->lineEdit()->text() : QString()};
}

std::string describe(const Seen& s) {
    std::string r = "text '" + s.text + "' index " + std::to_string(s.index) + " qt " +
                    std::to_string(s.qtIndex) + (s.editable ? " editable '" : " list '") +
                    s.editText.toStdString() + "' items";
    for (const auto& i : s.items) r += " " + i;
    return r;
}

void add(Combo* c, std::initializer_list<const char*> list) {
    for (const char* s : list) c->Items()->Add(s);
}

TEST(ComboEditor, LazyEditorMatchesAnEditorMadeAtOnce) {
    const std::vector<std::vector<Step>> cases = {
        {{"text", [](Combo* c) { c->SetText("BODY"); }}},
        {{"items", [](Combo* c) { add(c, {"a", "b", "c"}); }}},
        {{"text then items", [](Combo* c) { c->SetText("x"); add(c, {"a", "b"}); }}},
        {{"items then text", [](Combo* c) { add(c, {"a", "b"}); c->SetText("b"); }}},
        {{"index", [](Combo* c) { add(c, {"a", "b", "c"}); c->SetItemIndex(2); }}},
        {{"index out", [](Combo* c) { add(c, {"a"}); c->SetItemIndex(0); c->SetItemIndex(5); }}},
        {{"index then text", [](Combo* c) { add(c, {"a", "b"}); c->SetItemIndex(1); c->SetText("z"); }}},
        {{"same index again", [](Combo* c) {
             add(c, {"a", "b"});
             c->SetItemIndex(1);
             c->SetText("typed");
             c->SetItemIndex(1);
         }}},
        {{"clear keeps text", [](Combo* c) { add(c, {"a", "b"}); c->SetText("q"); c->Items()->Clear(); }}},
        {{"clear then fill", [](Combo* c) {
             c->SetText("nazwa");
             c->Items()->Clear();
             add(c, {"Arial", "Courier"});
             c->SetText("nazwa");
         }}},
        {{"remove current", [](Combo* c) { add(c, {"a", "b", "c"}); c->SetItemIndex(1); c->Items()->Delete(1); }}},
        {{"remove last current", [](Combo* c) { add(c, {"a", "b"}); c->SetItemIndex(1); c->Items()->Delete(1); }}},
        {{"remove before current", [](Combo* c) {
             add(c, {"a", "b", "c"});
             c->SetItemIndex(2);
             c->SetText("typed");
             c->Items()->Delete(0);
         }}},
        {{"remove after current", [](Combo* c) { add(c, {"a", "b", "c"}); c->SetItemIndex(0); c->Items()->Delete(2); }}},
        {{"remove only", [](Combo* c) { add(c, {"a"}); c->SetItemIndex(0); c->Items()->Delete(0); }}},
        {{"rename current", [](Combo* c) { add(c, {"a", "b"}); c->SetItemIndex(0); c->Items()->SetStrings(0, "A"); }}},
        {{"rename other", [](Combo* c) { add(c, {"a", "b"}); c->SetItemIndex(0); c->Items()->SetStrings(1, "B"); }}},
        {{"insert before", [](Combo* c) { add(c, {"a", "b"}); c->SetItemIndex(1); c->Items()->Insert(0, "z"); }}},
        {{"list", [](Combo* c) { add(c, {"a", "b"}); c->SetStyle(csDropDownList); }}},
        {{"list with text", [](Combo* c) { add(c, {"a", "b"}); c->SetText("b"); c->SetStyle(csDropDownList); }}},
        {{"list with index", [](Combo* c) { add(c, {"a", "b"}); c->SetItemIndex(1); c->SetStyle(csDropDownList); }}},
        {{"list and back", [](Combo* c) {
             add(c, {"a", "b"});
             c->SetStyle(csDropDownList);
             c->SetItemIndex(1);
             c->SetStyle(csDropDown);
         }}},
        {{"list, back, text", [](Combo* c) {
             c->SetStyle(csDropDownList);
             add(c, {"a", "b"});
             c->SetStyle(csSimple);
             c->SetText("free");
         }}},
        {{"sorted", [](Combo* c) { c->SetSorted(true); add(c, {"c", "a", "b"}); c->SetText("b"); }}},
        {{"max length", [](Combo* c) { c->SetMaxLength(3); c->SetText("abcdef"); }}},
    };
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
    // Not the application's font: the drop-down list must take it too.
    form->Font()->SetName("Monospace");
    form->Font()->SetSize(13);
    for (const auto& steps : cases) {
        for (bool showFirst : {false, true}) {
            auto* atOnce = new Combo(form.get());
            atOnce->SetParent(form.get());
            atOnce->KeepEditor();
            auto* lazy = new Combo(form.get());
            lazy->SetParent(form.get());
            if (showFirst) form->Show();
            for (const Step& s : steps) {
                s.run(atOnce);
                s.run(lazy);
                EXPECT_EQ(lazy->Text(), atOnce->Text()) << steps[0].name;
                EXPECT_EQ(lazy->ItemIndex(), atOnce->ItemIndex()) << steps[0].name;
            }
            // Shown: the editor is made and holds what the control held.
            form->Show();
            QApplication::processEvents();
            EXPECT_EQ(describe(seen(lazy)), describe(seen(atOnce))) << steps[0].name;
            EXPECT_EQ(lazy->Qt()->lineEdit() != nullptr, lazy->Qt()->isEditable());
            EXPECT_EQ(lazy->Qt()->font(), atOnce->Qt()->font());
            EXPECT_EQ(lazy->Qt()->view()->font(), atOnce->Qt()->view()->font()) << steps[0].name;
            EXPECT_EQ(lazy->Qt()->view()->font().pointSize(), 13);
            EXPECT_EQ(lazy->Qt()->sizeHint(), atOnce->Qt()->sizeHint()) << steps[0].name;
            if (lazy->Qt()->lineEdit()) {
                EXPECT_EQ(lazy->Qt()->lineEdit()->maxLength(), atOnce->Qt()->lineEdit()->maxLength())
                    << steps[0].name;
                EXPECT_EQ(lazy->Qt()->lineEdit()->palette(), atOnce->Qt()->lineEdit()->palette())
                    << steps[0].name;
            }
            form->Hide();
            delete atOnce;
            delete lazy;
        }
    }
}

TEST(ComboEditor, EditorIsMadeForSelectionAndTyping) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* c = new Combo(form.get());
    c->SetParent(form.get());
    c->SetText("abcdef");
    EXPECT_EQ(c->Qt()->lineEdit(), nullptr);
    EXPECT_FALSE(c->Qt()->isEditable());
    // The selection needs the editor: it is made with the text, caret at the end.
    EXPECT_EQ(c->SelStart(), 6);
    ASSERT_NE(c->Qt()->lineEdit(), nullptr);
    c->SetSelStart(1);
    c->SetSelLength(2);
    EXPECT_EQ(c->SelText(), "bc");
    c->SetSelText("X");
    EXPECT_EQ(c->Text(), "aXdef");

    // Typing into a shown one reaches OnChange, as before.
    auto* typed = new Combo(form.get());
    typed->SetParent(form.get());
    int changes = 0;
    typed->OnChange = [&](TObject*) { ++changes; };
    form->Show();
    QApplication::processEvents();
    ASSERT_NE(typed->Qt()->lineEdit(), nullptr);
    typed->Qt()->lineEdit()->setFocus();
    QApplication::processEvents();
    typed->Qt()->lineEdit()->insert("k");
    EXPECT_EQ(typed->Text(), "k");
    EXPECT_GE(changes, 1);
}

TEST(ComboEditor, ListsNeverMakeAnEditor) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* c = new Combo(form.get());
    c->SetParent(form.get());
    c->SetStyle(csDropDownList);
    add(c, {"a", "b"});
    c->SetItemIndex(1);
    form->Show();
    QApplication::processEvents();
    EXPECT_EQ(c->Qt()->lineEdit(), nullptr);
    EXPECT_EQ(c->Text(), "b");
}

TEST(ComboEditor, KeptEditorStaysThroughStyleChanges) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* c = new Combo(form.get());
    c->SetParent(form.get());
    c->KeepEditor();
    ASSERT_NE(c->Qt()->lineEdit(), nullptr);
    c->SetStyle(csDropDownList);
    EXPECT_EQ(c->Qt()->lineEdit(), nullptr);
    c->SetStyle(csDropDown);
    EXPECT_NE(c->Qt()->lineEdit(), nullptr);
}

} // namespace
