#include "platform/vcl/Component.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <random>
#include <string>
#include <vector>

namespace {

// Follows one other component and forgets it when it goes.
class TFollower : public TComponent {
public:
    explicit TFollower(TComponent* owner) : TComponent(owner) { TrackRef(target); }
    void Follow(TComponent* c) { SetRef(target, c); }
    TComponent* target = nullptr;
    int removals = 0;

protected:
    void Notification(TComponent* c, TOperation op) override {
        if (op == opRemove) ++removals;
        TComponent::Notification(c, op);
    }
};

} // namespace

TEST(Component, OwnerFreesOwnedAndHandlesDie) {
    auto* owner = new TComponent(nullptr);
    auto* a = new TComponent(owner);
    auto* b = new TComponent(a);
    uint32_t ha = a->Handle(), hb = b->Handle();
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(a->Owner(), owner);
    EXPECT_EQ(TObjectHandles::StateOf(hb), TObjectHandles::State::Alive);
    owner->Free();
    EXPECT_EQ(TObjectHandles::StateOf(ha), TObjectHandles::State::Dead);
    EXPECT_EQ(TObjectHandles::StateOf(hb), TObjectHandles::State::Dead);
    EXPECT_EQ(TObjectHandles::Resolve(ha), nullptr);
}

TEST(Component, FreeingOneRemovesItFromItsOwner) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("A");
    b->SetName("B");
    EXPECT_EQ(b->ComponentIndex(), 1);
    a->Free();
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    EXPECT_EQ(owner.FindComponent("a"), nullptr);
    EXPECT_THROW(owner.Components(1), EListError);
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("TabNr1");
    EXPECT_EQ(owner.FindComponent("TABNR1"), a);
    EXPECT_THROW(b->SetName("tabnr1"), EComponentError);
    EXPECT_EQ(b->Name(), "");
    struct Case {
        const char* name;
        bool ok;
    };
    for (Case c : {Case{"_x1", true}, Case{"Strona_Nr2", true}, Case{"1abc", false},
                   Case{"a b", false}, Case{"a-b", false}, Case{"", true}}) {
        TComponent probe(nullptr);
        if (c.ok)
            EXPECT_NO_THROW(probe.SetName(c.name)) << c.name;
        else
            EXPECT_THROW(probe.SetName(c.name), EComponentError) << c.name;
    }
    // Renaming to the same name with another case is allowed.
    EXPECT_NO_THROW(a->SetName("TABNR1"));
}

TEST(Component, InsertComponentChecksTheNameAndMovesOwnership) {
    TComponent first(nullptr), second(nullptr);
    auto* a = new TComponent(&first);
    a->SetName("X");
    auto* clash = new TComponent(&second);
    clash->SetName("x");
    EXPECT_THROW(second.InsertComponent(a), EComponentError);
    EXPECT_EQ(a->Owner(), &first);
    clash->SetName("Y");
    second.InsertComponent(a);
    EXPECT_EQ(a->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    second.RemoveComponent(a);
    EXPECT_EQ(a->Owner(), nullptr);
    delete a;
}

TEST(Component, FreeNotificationClearsReferences) {
    TComponent owner(nullptr);
    auto* target = new TComponent(nullptr);
    auto* f = new TFollower(&owner);
    f->Follow(target);
    target->Free();
    EXPECT_EQ(f->target, nullptr);
    EXPECT_EQ(f->removals, 1);
    // A sibling under the same owner is told too, through the owner.
    auto* sibling = new TComponent(&owner);
    f->Follow(sibling);
    sibling->Free();
    EXPECT_EQ(f->target, nullptr);
}

TEST(Component, ControlReferencesClearWhenTheTargetGoes) {
    auto* form = new TForm(nullptr);
    auto* popup = new TPopupMenu(form);
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    auto* label = new TLabel(form);
    label->SetParent(form);
    edit->SetPopupMenu(popup);
    label->SetFocusControl(edit);
    popup->Free();
    EXPECT_EQ(edit->PopupMenu(), nullptr);
    edit->Free();
    EXPECT_EQ(label->FocusControl(), nullptr);
    form->Free();
}

TEST(Component, ParentFreesChildControlsOwnedElsewhere) {
    TComponent owner(nullptr);
    auto* form = new TForm(nullptr);
    auto* panel = new TPanel(&owner);
    panel->SetParent(form);
    auto* button = new TButton(&owner);
    button->SetParent(panel);
    uint32_t hb = button->Handle();
    EXPECT_EQ(owner.ComponentCount(), 2);
    form->Free();
    EXPECT_EQ(TObjectHandles::StateOf(hb), TObjectHandles::State::Dead);
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Component, FindComponentIgnoresCase) {
    TComponent owner(nullptr);
    for (int k = 1; k <= 3; ++k) (new TComponent(&owner))->SetName("TabNr" + std::to_string(k));
    ASSERT_NE(owner.FindComponent("tabnr2"), nullptr);
    EXPECT_EQ(owner.FindComponent("tabnr2")->Name(), "TabNr2");
    EXPECT_EQ(owner.FindComponent("TabNr4"), nullptr);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
}

TEST(Collection, ItemsAddDeleteAndAssign) {
    TStatusBar bar(nullptr);
    TStatusPanels* panels = bar.Panels();
    panels->Add()->SetText("a");
    panels->Add()->SetText("b");
    panels->Add()->SetWidth(70);
    EXPECT_EQ(panels->Count(), 3);
    panels->Delete(0);
    EXPECT_EQ(panels->Count(), 2);
    EXPECT_EQ(panels->Items(0)->Text(), "b");
    EXPECT_EQ(panels->Items(1)->Index(), 1);
    TStatusBar other(nullptr);
    other.Panels()->Assign(panels);
    EXPECT_EQ(other.Panels()->Count(), 2);
    EXPECT_EQ(other.Panels()->Items(1)->Width(), 70);
    EXPECT_THROW(panels->Items(5), EListError);
}

TEST(Timer, TicksWhileEnabled) {
    TTimer t(nullptr);
    int ticks = 0;
    t.SetInterval(5);
    t.SetOnTimer([&](TObject*) { ++ticks; });
    QElapsedTimer clock;
    clock.start();
    while (ticks < 2 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(ticks, 2);
    t.SetEnabled(false);
    int before = ticks;
    clock.restart();
    while (clock.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ticks, before);
}

TEST(DataModule, ScreenListsDataModules) {
    int before = Screen->DataModuleCount();
    auto* dm = new TDataModule(nullptr);
    EXPECT_EQ(Screen->DataModuleCount(), before + 1);
    bool destroyed = false;
    dm->OnDestroy = [&](TObject*) { destroyed = true; };
    dm->Free();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Screen->DataModuleCount(), before);
}

TEST(Component, ManyComponentsKeepOrderNamesAndIndexesThroughFrees) {
    TComponent owner(nullptr);
    std::vector<TComponent*> expected;
    for (int i = 0; i < 3000; ++i) {
        auto* c = new TComponent(&owner);
        if (i % 3) c->SetName("C" + std::to_string(i));
        expected.push_back(c);
    }
    // A shared target many components follow, as an image list or a menu is.
    auto* shared = new TComponent(&owner);
    std::vector<TFollower*> followers;
    for (int i = 0; i < 500; ++i) {
        followers.push_back(new TFollower(&owner));
        followers.back()->Follow(shared);
    }
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        size_t k = rng() % expected.size();
        std::string name = expected[k]->Name();
        expected[k]->Free();
        expected.erase(expected.begin() + long(k));
        if (!name.empty()) {
            EXPECT_EQ(owner.FindComponent(name), nullptr);
        }
        if (round % 250 == 0) {
            ASSERT_EQ(owner.ComponentCount(), int(expected.size() + 1 + followers.size()));
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(owner.Components(int(i)), expected[i]);
                ASSERT_EQ(expected[i]->ComponentIndex(), int(i));
                if (!expected[i]->Name().empty()) {
                    ASSERT_EQ(owner.FindComponent(expected[i]->Name()), expected[i]);
                }
            }
        }
    }
    expected.back()->SetComponentIndex(0);
    EXPECT_EQ(owner.Components(0), expected.back());
    EXPECT_EQ(expected.front()->ComponentIndex(), 1);
    // A renamed component is found by its new name only.
    TComponent* named = nullptr;
    for (TComponent* c : expected)
        if (!c->Name().empty()) named = c;
    ASSERT_NE(named, nullptr);
    std::string old = named->Name();
    named->SetName("Renamed");
    EXPECT_EQ(owner.FindComponent(old), nullptr);
    EXPECT_EQ(owner.FindComponent("RENAMED"), named);
    shared->Free();
    for (TFollower* f : followers) {
        EXPECT_EQ(f->target, nullptr);
        EXPECT_EQ(f->removals, 1);
    }
}
