#include "platform/vcl/ActnList.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TypInfo.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QIcon>
#include <QMenu>

namespace {

TImageList* twoPictures(TComponent* owner) {
    auto* l = new TImageList(owner);
    TBitmap b;
    QImage img(32, 16, QImage::Format_RGB32);
    img.fill(Qt::red);
    b.SetImage(img);
    l->Add(&b);
    return l;
}

} // namespace

TEST(MenuImages, ItemsDrawTheirImageIndexFromTheMenuOrTheActionList) {
    auto* f = new TForm(nullptr);
    auto* list = twoPictures(f);
    ASSERT_EQ(list->Count(), 2);
    auto* menu = new TPopupMenu(f);
    auto* a = new TMenuItem(f);
    a->SetCaption("Jeden");
    a->SetImageIndex(1);
    menu->Items()->Add(a);
    auto* b = new TMenuItem(f);
    b->SetCaption("Dwa");
    b->SetImageIndex(7); // past the list: no picture
    menu->Items()->Add(b);
    EXPECT_TRUE(a->QtAction()->icon().isNull());
    SetPropValue(*menu, "Images", ObjectToVariant(list));
    EXPECT_EQ(menu->Images(), list);
    EXPECT_FALSE(a->QtAction()->icon().isNull());
    EXPECT_TRUE(b->QtAction()->icon().isNull());

    // An item bound to an action of a list with pictures takes the action's.
    auto* actions = new TActionList(f);
    auto* act = new TAction(f);
    act->SetActionList(actions);
    act->SetCaption("Akcja");
    act->SetImageIndex(0);
    auto* plain = new TPopupMenu(f);
    auto* c = new TMenuItem(f);
    plain->Items()->Add(c);
    c->SetAction(act);
    EXPECT_EQ(c->ImageIndex(), 0);
    EXPECT_TRUE(c->QtAction()->icon().isNull());
    actions->SetImages(list);
    EXPECT_FALSE(c->QtAction()->icon().isNull());
    // The list going away takes the pictures with it.
    list->Free();
    EXPECT_EQ(menu->Images(), nullptr);
    EXPECT_EQ(actions->Images(), nullptr);
    f->Free();
}
