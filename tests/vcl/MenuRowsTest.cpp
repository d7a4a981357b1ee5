// The Qt rows of actions follow the menu items through every kind of change:
// items put in anywhere, taken out, freed, moved between menus, submenus
// emptied and refilled; the form's menu bar holds the top row and grows when
// a top item's caption does.
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <random>
#include <string>
#include <vector>

namespace {

// Every submenu's row is exactly its items' actions, in order, at every depth.
void expectRows(TMenuItem* item, const std::string& path) {
    if (item->Count() == 0) {
        EXPECT_EQ(item->QtAction()->menu(), nullptr) << path;
        return;
    }
    const QList<QAction*> row = item->QtMenu()->actions();
    ASSERT_EQ(row.size(), item->Count()) << path;
    for (int i = 0; i < item->Count(); ++i) {
        EXPECT_EQ(row[i], item->Items(i)->QtAction()) << path << "/" << i;
        EXPECT_EQ(row[i]->text().toStdString(),
                  item->Items(i)->IsLine() ? std::string() : item->Items(i)->Caption())
            << path << "/" << i;
        expectRows(item->Items(i), path + "/" + item->Items(i)->Caption());
    }
}

void collect(TMenuItem* item, std::vector<TMenuItem*>& all) {
    all.push_back(item);
    for (int i = 0; i < item->Count(); ++i) collect(item->Items(i), all);
}

bool inside(TMenuItem* item, TMenuItem* maybeParent) {
    for (TMenuItem* p = maybeParent; p; p = p->Parent())
        if (p == item) return true;
    return false;
}

} // namespace

TEST(MenuRows, FollowTheItemsThroughRandomChanges) {
    auto* f = new TForm(nullptr);
    auto* menu = new TMainMenu(f);
    f->SetMenu(menu);
    std::mt19937 rng(1234);
    int made = 0;
    auto pick = [&rng](const std::vector<TMenuItem*>& v) {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
    };
    for (int step = 0; step < 1500; ++step) {
        std::vector<TMenuItem*> all;
        collect(menu->Items(), all);
        std::vector<TMenuItem*> items(all.begin() + 1, all.end());
        const int op = std::uniform_int_distribution<int>(0, 9)(rng);
        std::string what;
        if (op <= 3 || items.empty()) {
            // in anywhere: first, last or between
            TMenuItem* parent = pick(all);
            auto* m = new TMenuItem(f);
            m->SetCaption(made % 7 == 0 ? "-" : "Pozycja " + std::to_string(made));
            ++made;
            const int at = std::uniform_int_distribution<int>(0, parent->Count())(rng);
            parent->Insert(at, m);
            what = "insert";
        } else if (op == 4) {
            TMenuItem* m = pick(items);
            m->Parent()->Remove(m);
            m->Free();
            what = "remove";
        } else if (op == 5) {
            TMenuItem* m = pick(items);
            m->Parent()->Delete(m->MenuIndex());
            what = "delete";
        } else if (op == 6) {
            TMenuItem* m = pick(items);
            m->SetMenuIndex(std::uniform_int_distribution<int>(0, m->Parent()->Count())(rng));
            what = "move within";
        } else if (op == 7) {
            TMenuItem* m = pick(items);
            TMenuItem* to = pick(all);
            if (inside(m, to)) continue;
            m->Parent()->Remove(m);
            to->Insert(std::uniform_int_distribution<int>(0, to->Count())(rng), m);
            what = "move across";
        } else if (op == 8) {
            TMenuItem* m = pick(items);
            if (m->Count() && std::uniform_int_distribution<int>(0, 3)(rng) == 0) m->Clear();
            else m->SetCaption(m->Caption() + "+");
            what = "clear or rename";
        } else {
            // a row rebuilt from nothing: every child out, some back in reverse
            TMenuItem* m = pick(all);
            std::vector<TMenuItem*> kids;
            while (m->Count()) {
                kids.push_back(m->Items(0));
                m->Remove(m->Items(0));
            }
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) m->Add(*it);
            what = "reverse";
        }
        SCOPED_TRACE("step " + std::to_string(step) + " " + what);
        expectRows(menu->Items(), "");
        ASSERT_NE(f->MenuBar(), nullptr);
        const QList<QAction*> bar = f->MenuBar()->actions();
        ASSERT_EQ(bar.size(), menu->Items()->Count());
        for (int i = 0; i < menu->Items()->Count(); ++i)
            EXPECT_EQ(bar[i], menu->Items()->Items(i)->QtAction());
        if (HasFailure()) break;
    }
    f->Free();
}

TEST(MenuRows, MenuBarGrowsWithATopItemAndKeepsTheClientArea) {
    auto* f = new TForm(nullptr);
    f->SetClientHeight(200);
    auto* menu = new TMainMenu(f);
    auto* top = new TMenuItem(f);
    top->SetCaption("&Plik");
    menu->Items()->Add(top);
    f->SetMenu(menu);
    // Items below the top row, however many, leave the bar and the client area alone.
    TMenuItem* parent = top;
    for (int depth = 0; depth < 4; ++depth) {
        for (int i = 0; i < 10; ++i) {
            auto* m = new TMenuItem(f);
            m->SetCaption("Pozycja " + std::to_string(depth) + "." + std::to_string(i));
            parent->Add(m);
        }
        parent = parent->Items(3);
    }
    EXPECT_EQ(f->ClientHeight(), 200);
    EXPECT_EQ(f->MenuBar()->actions().size(), 1);
    EXPECT_EQ(f->MenuBar()->actions()[0], top->QtAction());
    EXPECT_EQ(f->MenuBar()->actions()[0]->menu(), top->QtMenu());
    // A new top item and a renamed one reach the bar.
    auto* edit = new TMenuItem(f);
    edit->SetCaption("&Edycja");
    menu->Items()->Add(edit);
    edit->SetCaption("&Edycja tekstu");
    ASSERT_EQ(f->MenuBar()->actions().size(), 2);
    EXPECT_EQ(f->MenuBar()->actions()[1]->text(), QString("&Edycja tekstu"));
    // Its first child turns its action into a submenu's.
    auto* copy = new TMenuItem(f);
    copy->SetCaption("Kopiuj");
    edit->Add(copy);
    EXPECT_EQ(f->MenuBar()->actions()[1], edit->QtMenu()->menuAction());
    EXPECT_EQ(f->MenuBar()->actions()[1]->text(), QString("&Edycja tekstu"));
    edit->Remove(copy);
    copy->Free();
    EXPECT_EQ(f->MenuBar()->actions()[1], edit->QtAction());
    EXPECT_EQ(f->ClientHeight(), 200);
    f->Free();
}
