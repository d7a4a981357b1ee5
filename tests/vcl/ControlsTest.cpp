#include "platform/vcl/Controls.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TypInfo.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QUrl>

namespace {

struct FormDeleter {
    void operator()(TCustomForm* f) const { f->Free(); }
};
using FormPtr = std::unique_ptr<TForm, FormDeleter>;

FormPtr makeForm(int w = 400, int h = 300) {
    FormPtr f(new TForm(nullptr));
    f->SetBounds(100, 100, w, h);
    return f;
}

void sendKey(QWidget* w, int qtKey, const QString& text = QString(),
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &release);
}

void mouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton b = Qt::LeftButton) {
    Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), b, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(Align, NestedPanelsFollowTheOriginalOrder) {
    auto f = makeForm(400, 300);
    auto* top = new TPanel(f.get());
    top->SetParent(f.get());
    top->SetHeight(40);
    top->SetAlign(alTop);
    auto* bottom = new TPanel(f.get());
    bottom->SetParent(f.get());
    bottom->SetHeight(20);
    bottom->SetAlign(alBottom);
    auto* left = new TPanel(f.get());
    left->SetParent(f.get());
    left->SetWidth(100);
    left->SetAlign(alLeft);
    auto* client = new TPanel(f.get());
    client->SetParent(f.get());
    client->SetBevelOuter(bvNone);
    client->SetAlign(alClient);
    // A nested panel inside the client panel, on the right.
    auto* inner = new TPanel(f.get());
    inner->SetParent(client);
    inner->SetWidth(50);
    inner->SetAlign(alRight);

    struct Row {
        TControl* c;
        TRect want;
    };
    for (Row r : {Row{top, Bounds(0, 0, 400, 40)}, Row{bottom, Bounds(0, 280, 400, 20)},
                  Row{left, Bounds(0, 40, 100, 240)}, Row{client, Bounds(100, 40, 300, 240)},
                  Row{inner, Bounds(250, 0, 50, 240)}})
        EXPECT_EQ(r.c->BoundsRect(), r.want)
            << r.c->ClassName() << " " << r.c->Left() << "," << r.c->Top() << " " << r.c->Width()
            << "x" << r.c->Height();

    // Resizing the form lays everything out again.
    f->SetBounds(100, 100, 500, 400);
    EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 380, 500, 20));
    EXPECT_EQ(client->BoundsRect(), Bounds(100, 40, 400, 340));
    EXPECT_EQ(inner->BoundsRect(), Bounds(350, 0, 50, 340));
    // A hidden aligned control gives its room to the others.
    left->SetVisible(false);
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 40, 500, 340));
}

TEST(Align, TwoTopPanelsStackByPosition) {
    auto f = makeForm(200, 200);
    auto* a = new TPanel(f.get());
    a->SetParent(f.get());
    a->SetBounds(0, 50, 10, 30);
    a->SetAlign(alTop);
    auto* b = new TPanel(f.get());
    b->SetParent(f.get());
    b->SetBounds(0, 0, 10, 20);
    b->SetAlign(alTop);
    // b was placed above a, so it comes first.
    EXPECT_EQ(b->Top(), 0);
    EXPECT_EQ(a->Top(), 20);
    EXPECT_EQ(a->Width(), 200);
}

TEST(Align, BevelsShrinkTheAlignArea) {
    auto f = makeForm(200, 200);
    auto* p = new TPanel(f.get());
    p->SetParent(f.get());
    p->SetBounds(0, 0, 100, 100);
    p->SetBorderWidth(3);
    auto* c = new TPanel(f.get());
    c->SetParent(p);
    c->SetAlign(alClient);
    // Outer raised bevel (1) and border (3).
    EXPECT_EQ(c->BoundsRect(), Bounds(4, 4, 92, 92));
}

TEST(Align, AnchorsKeepTheRightEdgeDistance) {
    auto f = makeForm(300, 200);
    auto* b = new TButton(f.get());
    b->SetParent(f.get());
    b->SetBounds(200, 150, 75, 25);
    b->SetAnchors(akRight | akBottom);
    f->SetBounds(100, 100, 400, 260);
    EXPECT_EQ(b->Left(), 300);
    EXPECT_EQ(b->Top(), 210);
}

TEST(ClassTable, ChainsAndSampleProperties) {
    struct Row {
        const TClassInfo& cls;
        std::vector<std::string> chain;
        std::vector<std::string> props;
    };
    std::vector<Row> rows = {
        {TForm::StaticClassInfo(),
         {"TForm", "TCustomForm", "TScrollingWinControl", "TWinControl", "TControl", "TComponent",
          "TPersistent", "TObject"},
         {"Caption", "ClientWidth", "FormStyle", "BorderStyle", "KeyPreview", "OnCloseQuery"}},
        {TLabel::StaticClassInfo(),
         {"TLabel", "TCustomLabel", "TGraphicControl", "TControl"},
         {"Alignment", "AutoSize", "WordWrap", "FocusControl", "Caption"}},
        {TEdit::StaticClassInfo(),
         {"TEdit", "TCustomEdit", "TWinControl"},
         {"PasswordChar", "MaxLength", "OnChange"}},
        {TMemo::StaticClassInfo(),
         {"TMemo", "TCustomMemo", "TCustomEdit", "TWinControl"},
         {"Lines", "ScrollBars", "WantReturns", "SelStart"}},
        {TCheckBox::StaticClassInfo(),
         {"TCheckBox", "TCustomCheckBox", "TButtonControl", "TWinControl"},
         {"Checked", "State", "AllowGrayed"}},
        {TPanel::StaticClassInfo(),
         {"TPanel", "TCustomPanel", "TCustomControl", "TWinControl"},
         {"BevelOuter", "BevelInner", "BorderWidth", "Align", "Color"}},
        {TRadioGroup::StaticClassInfo(),
         {"TRadioGroup", "TCustomRadioGroup", "TCustomGroupBox", "TCustomControl"},
         {"Items", "ItemIndex", "Columns"}},
        {TComboBox::StaticClassInfo(),
         {"TComboBox", "TCustomComboBox", "TWinControl"},
         {"Items", "Style"}},
        {TListBox::StaticClassInfo(),
         {"TListBox", "TCustomListBox", "TWinControl"},
         {"Items", "MultiSelect"}},
        {TPageControl::StaticClassInfo(),
         {"TPageControl", "TCustomTabControl", "TWinControl"},
         {"ActivePage", "OnChange"}},
        {TScrollBox::StaticClassInfo(),
         {"TScrollBox", "TScrollingWinControl", "TWinControl"},
         {"BorderStyle"}},
    };
    for (const Row& r : rows) {
        auto chain = r.cls.Chain();
        for (size_t i = 0; i < r.chain.size(); ++i) {
            ASSERT_LT(i, chain.size()) << r.cls.ClassName();
            EXPECT_EQ(chain[i]->ClassName(), r.chain[i]) << r.cls.ClassName();
        }
        for (const auto& p : r.props)
            EXPECT_TRUE(r.cls.FindProperty(p) || r.cls.FindEvent(p))
                << r.cls.ClassName() << "." << p;
    }
}

TEST(ClassTable, PropertiesThroughVariantWithIdentifiers) {
    auto f = makeForm();
    auto* p = new TPanel(f.get());
    p->SetParent(f.get());
    SetEnumProp(*p, "Align", "alClient");
    EXPECT_EQ(p->Align(), alClient);
    EXPECT_EQ(GetEnumProp(*p, "align"), "alClient");
    SetPropValue(*p, "Color", Variant(int(clBtnFace)));
    EXPECT_EQ(p->Color(), clBtnFace);
    SetEnumProp(*p->Font(), "Style", "[fsBold,fsItalic]");
    EXPECT_EQ(p->Font()->Style(), FontStyle(fsBold) | FontStyle(fsItalic));
    EXPECT_EQ(GetEnumProp(*p->Font(), "Style"), "[fsBold,fsItalic]");
    SetPropValue(*p, "Caption", Variant("Panel"));
    EXPECT_EQ(p->Caption(), "Panel");
    EXPECT_EQ(GetPropValue(*p, "Text").AsString(), "Panel");
    SetPropValue(*p, "Cursor", Variant(int(crHourGlass)));
    EXPECT_EQ(GetPropValue(*p, "Cursor").AsInteger(), -11);
    EXPECT_THROW(SetPropValue(*p, "NoSuchThing", Variant(1)), EPropertyError);
    EXPECT_THROW(SetPropValue(*p, "ControlCount", Variant(1)), EPropertyError);
    EXPECT_EQ(StringToColor("clBtnFace"), clBtnFace);
    EXPECT_EQ(StringToColor("$00FF0000"), clBlue);
    EXPECT_EQ(ColorToString(clInfoBk), "clInfoBk");
}

TEST(ClassTable, BaseClassObjectAnswersDerivedMembers) {
    // A panel made by the base class's factory still has the panel's members.
    auto* made = TCustomPanel::StaticClassInfo().factory()(nullptr);
    auto* panel = dynamic_cast<TCustomPanel*>(made);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ClassName(), "TCustomPanel");
    SetEnumProp(*panel, "BevelOuter", "bvLowered");
    EXPECT_EQ(panel->BevelOuter(), bvLowered);
    delete panel;
}

TEST(Controls, CaptionAndTextAreOneValue) {
    auto f = makeForm();
    auto* e = new TEdit(f.get());
    e->SetParent(f.get());
    e->SetCaption("abc");
    EXPECT_EQ(e->Text(), "abc");
    auto* b = new TButton(f.get());
    b->SetParent(f.get());
    b->SetText("&OK");
    EXPECT_EQ(b->Caption(), "&OK");
    f->SetCaption("Tytuł");
    EXPECT_EQ(f->Text(), "Tytuł");
}

TEST(Controls, MemoLinesAndCrLfPositions) {
    auto f = makeForm();
    auto* m = new TMemo(f.get());
    m->SetParent(f.get());
    m->Lines()->Add("ab");
    m->Lines()->Add("cd");
    EXPECT_EQ(m->Lines()->Count(), 2);
    EXPECT_EQ(m->Text(), "ab\r\ncd\r\n");
    m->SetSelStart(4);
    m->SetSelLength(2);
    EXPECT_EQ(m->SelText(), "cd");
    m->SetSelStart(2);
    m->SetSelLength(4);
    EXPECT_EQ(m->SelText(), "\r\ncd");
    m->Lines()->Insert(1, "xy");
    m->Lines()->Delete(0);
    EXPECT_EQ(m->Lines()->Text(), "xy\r\ncd\r\n");
    m->Lines()->SetStrings(1, "CD");
    EXPECT_EQ(m->Lines()->Strings(1), "CD");
    // Assigning copies the list: later changes to it do not reach the memo.
    TStringList src;
    src.Add("one");
    src.Add("two");
    m->SetLines(&src);
    src.Add("three");
    EXPECT_EQ(m->Lines()->Count(), 2);
    m->SetText("a\nb\r\nc");
    EXPECT_EQ(m->Lines()->Count(), 3);
    EXPECT_EQ(m->Lines()->Strings(2), "c");
}

TEST(Controls, ListAndComboItemsAreLiveViews) {
    auto f = makeForm();
    auto* l = new TListBox(f.get());
    l->SetParent(f.get());
    l->Items()->Add("b");
    l->Items()->Add("a");
    EXPECT_EQ(static_cast<QListWidget*>(l->Widget())->count(), 2);
    l->SetSorted(true);
    EXPECT_EQ(l->Items()->Strings(0), "a");
    l->Items()->Add("Ą");
    l->Items()->Add("c");
    EXPECT_EQ(l->Items()->IndexOf("A"), 0);
    l->SetItemIndex(1);
    EXPECT_EQ(l->ItemIndex(), 1);
    EXPECT_THROW(l->Items()->Strings(9), EStringListError);
    auto* c = new TComboBox(f.get());
    c->SetParent(f.get());
    c->Items()->SetCommaText("x,y,z");
    c->SetItemIndex(2);
    EXPECT_EQ(c->Text(), "z");
    c->SetStyle(csDropDownList);
    c->SetItemIndex(0);
    EXPECT_EQ(c->Text(), "x");
}

TEST(Controls, PasswordCharAndCheckBoxState) {
    auto f = makeForm();
    auto* e = new TEdit(f.get());
    e->SetParent(f.get());
    EXPECT_EQ(e->PasswordChar(), '\0');
    e->SetPasswordChar('*');
    EXPECT_EQ(e->PasswordChar(), '*');
    auto* c = new TCheckBox(f.get());
    c->SetParent(f.get());
    int clicks = 0;
    c->OnClick = [&](TObject*) { ++clicks; };
    c->SetChecked(true);
    EXPECT_EQ(c->State(), cbChecked);
    EXPECT_EQ(clicks, 1);
}

TEST(Keys, VclCodesAndShiftStates) {
    auto f = makeForm();
    auto* e = new TEdit(f.get());
    e->SetParent(f.get());
    std::vector<std::pair<uint16_t, TShiftState>> downs;
    std::string pressed;
    e->OnKeyDown = [&](TObject*, uint16_t& k, TShiftState s) { downs.emplace_back(k, s); };
    e->OnKeyPress = [&](TObject*, char& k) { pressed += k; };
    sendKey(e->Widget(), Qt::Key_F5);
    sendKey(e->Widget(), Qt::Key_A, "a");
    sendKey(e->Widget(), Qt::Key_S, "\x13", Qt::ControlModifier);
    sendKey(e->Widget(), Qt::Key_Delete);
    sendKey(e->Widget(), Qt::Key_Return, "\r");
    ASSERT_EQ(downs.size(), 5u);
    EXPECT_EQ(downs[0], std::make_pair(uint16_t(116), TShiftState(0)));
    EXPECT_EQ(downs[1], std::make_pair(uint16_t('A'), TShiftState(0)));
    EXPECT_EQ(downs[2], std::make_pair(uint16_t('S'), ssCtrl));
    EXPECT_EQ(downs[3].first, vk::Delete);
    EXPECT_EQ(downs[4].first, vk::Return);
    EXPECT_EQ(pressed, "a\r");
}

TEST(Keys, KeyPressCanReplaceOrSwallowTheCharacter) {
    auto f = makeForm();
    auto* e = new TEdit(f.get());
    e->SetParent(f.get());
    e->OnKeyPress = [](TObject*, char& k) {
        if (k == 'x')
            k = 0;
        else if (k == 'b')
            k = 'A';
    };
    sendKey(e->Widget(), Qt::Key_B, "b");
    sendKey(e->Widget(), Qt::Key_X, "x");
    sendKey(e->Widget(), Qt::Key_C, "c");
    EXPECT_EQ(e->Text(), "Ac");
}

TEST(Keys, KeyPreviewGoesToTheFormFirst) {
    auto f = makeForm();
    auto* e = new TEdit(f.get());
    e->SetParent(f.get());
    std::vector<std::string> order;
    f->SetKeyPreview(true);
    f->OnKeyDown = [&](TObject* s, uint16_t& k, TShiftState) {
        order.push_back(s == f.get() ? "form" : "?");
        if (k == vk::F1 + 1) k = 0;
    };
    e->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { order.push_back("edit"); };
    sendKey(e->Widget(), Qt::Key_F1);
    sendKey(e->Widget(), Qt::Key_F2);
    EXPECT_EQ(order, (std::vector<std::string>{"form", "edit", "form"}));
}

TEST(Drag, ListItemDroppedOnMemo) {
    auto f = makeForm(400, 300);
    auto* list = new TListBox(f.get());
    list->SetParent(f.get());
    list->SetBounds(0, 0, 150, 200);
    list->Items()->SetCommaText("pierwszy,drugi");
    list->SetDragMode(dmAutomatic);
    auto* memo = new TMemo(f.get());
    memo->SetParent(f.get());
    memo->SetBounds(200, 0, 150, 200);
    f->Show();
    QApplication::processEvents();

    std::vector<TDragState> states;
    TObject* overSource = nullptr;
    memo->OnDragOver = [&](TObject*, TObject* source, int, int, TDragState st, bool& accept) {
        states.push_back(st);
        overSource = source;
        accept = source == list;
    };
    TObject* dropSource = nullptr;
    memo->OnDragDrop = [&](TObject*, TObject* source, int x, int y) {
        dropSource = source;
        auto* l = static_cast<TListBox*>(source);
        memo->Lines()->Add(l->Items()->Strings(l->ItemIndex()));
        EXPECT_GT(x, 0);
        EXPECT_GT(y, 0);
    };
    TObject* endTarget = nullptr;
    list->OnEndDrag = [&](TObject*, TObject* target, int, int) { endTarget = target; };

    QWidget* vp = static_cast<QListWidget*>(list->Widget())->viewport();
    QRect itemRect = static_cast<QListWidget*>(list->Widget())
                         ->visualItemRect(static_cast<QListWidget*>(list->Widget())->item(1));
    mouse(vp, QEvent::MouseButtonPress, itemRect.center());
    EXPECT_TRUE(list->Dragging());
    EXPECT_EQ(list->ItemIndex(), 1);
    // Over the memo, moving, then released there.
    QPoint overMemo = vp->mapFromGlobal(memo->Widget()->mapToGlobal(QPoint(20, 30)));
    mouse(vp, QEvent::MouseMove, overMemo);
    mouse(vp, QEvent::MouseMove, overMemo + QPoint(5, 5));
    mouse(vp, QEvent::MouseButtonRelease, overMemo + QPoint(5, 5));
    EXPECT_FALSE(list->Dragging());
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0], dsDragEnter);
    EXPECT_EQ(states.back(), dsDragMove);
    EXPECT_EQ(overSource, list);
    EXPECT_EQ(dropSource, list);
    EXPECT_EQ(endTarget, memo);
    EXPECT_EQ(memo->Lines()->Strings(0), "drugi");
}

TEST(Drag, DroppedFilesFromTheDesktop) {
    auto f = makeForm();
    f->SetAcceptFiles(true);
    std::vector<std::string> got;
    f->OnDropFiles = [&](TObject*, const std::vector<std::string>& files) { got = files; };
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.html"), QUrl::fromLocalFile("/tmp/b c.txt")});
    QWidget* target = f->ClientWidget();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(got, (std::vector<std::string>{"/tmp/a.html", "/tmp/b c.txt"}));
}

TEST(Controls, ClickOnAPanelAndExceptionsEndInTheApplication) {
    auto f = makeForm();
    auto* p = new TPanel(f.get());
    p->SetParent(f.get());
    p->SetBounds(0, 0, 100, 100);
    f->Show();
    int clicks = 0;
    p->OnClick = [&](TObject*) {
        ++clicks;
        throw Exception("boom");
    };
    std::string caught;
    Application->OnException = [&](TObject*, const Exception& e) { caught = e.Message(); };
    mouse(p->Widget(), QEvent::MouseButtonPress, QPoint(10, 10));
    mouse(p->Widget(), QEvent::MouseButtonRelease, QPoint(10, 10));
    Application->OnException = nullptr;
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(caught, "boom");
}

TEST(Controls, PageControlSheetsAndStatusBar) {
    auto f = makeForm(400, 300);
    auto* pc = new TPageControl(f.get());
    pc->SetParent(f.get());
    pc->SetAlign(alClient);
    auto* s1 = new TTabSheet(f.get());
    s1->SetPageControl(pc);
    s1->SetCaption("Pierwsza");
    auto* s2 = new TTabSheet(f.get());
    s2->SetPageControl(pc);
    s2->SetCaption("Druga");
    auto* sb = new TStatusBar(f.get());
    sb->SetParent(f.get());
    sb->Panels()->Add()->SetWidth(80);
    sb->Panels()->Add()->SetText("gotowe");
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_EQ(pc->ActivePage(), s1);
    int changes = 0;
    pc->OnChange = [&](TObject*) { ++changes; };
    pc->SetActivePageIndex(1);
    EXPECT_EQ(pc->ActivePage(), s2);
    EXPECT_EQ(s2->PageIndex(), 1);
    s1->SetTabVisible(false);
    EXPECT_EQ(s2->TabIndex(), 0);
    EXPECT_EQ(sb->Top() + sb->Height(), 300);
    EXPECT_EQ(pc->Height(), 300 - sb->Height());
    s2->Free();
    EXPECT_EQ(pc->PageCount(), 1);
    EXPECT_EQ(pc->ActivePage(), nullptr);
}
