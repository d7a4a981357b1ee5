// The mask edit, in-place editing of list view captions, and a user's
// expansion of a tree node asking OnExpanding first.
#include "platform/vcl/Mask.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/TypInfo.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>

TEST(MaskEdit, OptionalDigitsShowBlanksAsTheBlankCharacter) {
    auto* f = new TForm(nullptr);
    auto* e = new TMaskEdit(f);
    e->SetParent(f);
    e->SetEditMask("!999;1;_");
    e->SetText("666");
    EXPECT_EQ(e->Text(), "666");
    e->SetText("7");
    EXPECT_EQ(e->Text(), "7__");
    // Only digits are taken.
    e->SetText("a5b");
    EXPECT_EQ(e->Text().substr(0, 1), "5");
    e->SetEditMask("");
    e->SetText("free text");
    EXPECT_EQ(e->Text(), "free text");
    RegisterVclClasses();
    EXPECT_NE(TClassRegistry::GetClass("TMaskEdit"), nullptr);
    f->Free();
}

TEST(ListViewEditing, CaptionsEditedInPlaceRunOnEdited) {
    auto* f = new TForm(nullptr);
    auto* lv = new TListView(f);
    lv->SetParent(f);
    lv->SetViewStyle(vsReport);
    lv->Columns()->Add()->SetCaption("Nazwa");
    std::vector<std::string> seen;
    lv->OnEdited = [&](TObject*, TListItem* item, std::string& s) {
        seen.push_back(item->Caption() + ">" + s);
        if (s == "refused") s = item->Caption();
    };
    TListItem* a = lv->Items()->Add();
    a->SetCaption("a.html");
    EXPECT_TRUE(a->QtItem()->flags() & Qt::ItemIsEditable);
    // What the in-place editor commits.
    a->QtItem()->setText(0, "b.html");
    EXPECT_EQ(a->Caption(), "b.html");
    a->QtItem()->setText(0, "refused");
    EXPECT_EQ(a->Caption(), "b.html");
    EXPECT_EQ(a->QtItem()->text(0).toStdString(), "b.html");
    // Setting the caption in code is no edit.
    a->SetCaption("c.html");
    EXPECT_EQ(seen, (std::vector<std::string>{"a.html>b.html", "b.html>refused"}));
    // A read-only list has no editable items.
    auto* ro = new TListView(f);
    ro->SetParent(f);
    ro->SetReadOnly(true);
    ro->OnEdited = lv->OnEdited;
    EXPECT_FALSE(ro->Items()->Add()->QtItem()->flags() & Qt::ItemIsEditable);
    f->Free();
}

TEST(TreeViewExpanding, AUsersExpansionAsksOnExpanding) {
    auto* f = new TForm(nullptr);
    auto* tv = new TTreeView(f);
    tv->SetParent(f);
    TTreeNode* n = tv->Items()->Add(nullptr, "www");
    tv->Items()->AddChild(n, "");
    int asked = 0;
    bool allow = false;
    tv->OnExpanding = [&](TObject*, TTreeNode* node, bool& a) {
        EXPECT_EQ(node, n);
        ++asked;
        a = allow;
    };
    n->QtItem()->setExpanded(true); // as a click on the button does
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(n->Expanded());
    allow = true;
    n->QtItem()->setExpanded(true);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(n->Expanded());
    f->Free();
}
