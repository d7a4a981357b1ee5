#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TypInfo.h"

#include <gtest/gtest.h>

TEST(ExtCtrls, RadioGroupItemsAndIndex) {
    auto* f = new TForm(nullptr);
    auto* g = new TRadioGroup(f);
    g->SetParent(f);
    g->Items()->SetCommaText("ISO-8859-2,Windows-1250,UTF-8");
    EXPECT_EQ(g->ControlCount(), 3);
    EXPECT_EQ(g->ItemIndex(), -1);
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    g->SetItemIndex(1);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_TRUE(static_cast<TRadioButton*>(g->Controls(1))->Checked());
    // A click on a button selects its item and runs the group's OnClick.
    static_cast<TRadioButton*>(g->Controls(2))->SetChecked(true);
    EXPECT_EQ(g->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    g->SetItemIndex(7);
    EXPECT_EQ(g->ItemIndex(), -1);
    g->Items()->Delete(0);
    EXPECT_EQ(g->ControlCount(), 2);
    f->Free();
}

TEST(ExtCtrls, NotebookPagesByCaption) {
    auto* f = new TForm(nullptr);
    auto* nb = new TNotebook(f);
    nb->SetParent(f);
    nb->SetBounds(0, 0, 200, 100);
    nb->Pages()->SetCommaText("Jeden,Dwa,Trzy");
    ASSERT_EQ(nb->PageCount(), 3);
    EXPECT_EQ(nb->ActivePage(), "Jeden");
    nb->SetActivePage("trzy");
    EXPECT_EQ(nb->PageIndex(), 2);
    EXPECT_TRUE(nb->PageObject(2)->Visible());
    EXPECT_FALSE(nb->PageObject(0)->Visible());
    // An unknown caption changes nothing.
    nb->SetActivePage("Cztery");
    EXPECT_EQ(nb->PageIndex(), 2);
    EXPECT_EQ(nb->PageObject(2)->BoundsRect(), Bounds(0, 0, 200, 100));
    nb->Pages()->Delete(0);
    EXPECT_EQ(nb->PageCount(), 2);
    EXPECT_EQ(nb->Pages()->Strings(0), "Dwa");
    f->Free();
}

TEST(ExtCtrls, ShapeBevelPanelAndTimerMembers) {
    auto* f = new TForm(nullptr);
    auto* s = new TShape(f);
    s->SetParent(f);
    SetEnumProp(*s, "Shape", "stCircle");
    EXPECT_EQ(s->Shape(), stCircle);
    s->Brush()->SetColor(clYellow);
    auto* b = new TBevel(f);
    b->SetParent(f);
    // Both enumerations start at 0 under different names.
    SetPropValue(*b, "Style", Variant(0));
    SetPropValue(*b, "Shape", Variant(0));
    EXPECT_EQ(GetEnumProp(*b, "Style"), "bsLowered");
    EXPECT_EQ(GetEnumProp(*b, "Shape"), "bsBox");
    auto* p = new TPanel(f);
    p->SetParent(f);
    p->SetCaption("Panel");
    EXPECT_EQ(GetPropValue(*p, "Caption").AsString(), "Panel");
    auto* t = new TTimer(f);
    SetPropValue(*t, "Enabled", Variant(false));
    EXPECT_FALSE(t->Enabled());
    f->Free();
}

TEST(ExtCtrls, HeaderSectionsAndUpDown) {
    auto* f = new TForm(nullptr);
    auto* h = new THeader(f);
    h->SetParent(f);
    h->Sections()->SetCommaText("Nazwa,Typ");
    EXPECT_EQ(h->Sections()->Count(), 2);
    h->SetSectionWidth(1, 80);
    EXPECT_EQ(h->SectionWidth(1), 80);
    auto* e = new TEdit(f);
    e->SetParent(f);
    auto* ud = new TUpDown(f);
    ud->SetParent(f);
    ud->SetMax(3);
    ud->SetAssociate(e);
    ud->ClickButton(btNext);
    ud->ClickButton(btNext);
    EXPECT_EQ(e->Text(), "2");
    ud->ClickButton(btNext);
    ud->ClickButton(btNext);
    EXPECT_EQ(ud->Position(), 3);
    e->Free();
    EXPECT_EQ(ud->Associate(), nullptr);
    f->Free();
}

TEST(ClassTable, DescendantsRedeclareAndAncestorsMerge) {
    auto props = TMemo::StaticClassInfo().Properties();
    int alignments = 0;
    bool hasName = false;
    for (auto* p : props) {
        if (p->name == "Alignment") ++alignments;
        if (p->name == "Name") hasName = true;
    }
    EXPECT_EQ(alignments, 1);
    EXPECT_TRUE(hasName);
    // The memo's own Alignment (a TAlignment) wins over nothing inherited.
    EXPECT_EQ(TMemo::StaticClassInfo().FindProperty("alignment")->enumInfo, &AlignmentIdents());
    auto events = TForm::StaticClassInfo().Events();
    bool click = false, close = false;
    for (auto* e : events) {
        click |= e->name == "OnClick";
        close |= e->name == "OnCloseQuery" && e->typeName == "TCloseQueryEvent";
    }
    EXPECT_TRUE(click);
    EXPECT_TRUE(close);
    EXPECT_EQ(TPageControl::StaticClassInfo().FindEvent("OnChanging")->typeName,
              "TTabChangingEvent");
    EXPECT_NE(TClassRegistry::GetClass("tstringgrid"), nullptr);
    EXPECT_EQ(TClassRegistry::GetClass("TCustomGroupBox")->ClassParent()->ClassName(),
              "TCustomControl");
}
