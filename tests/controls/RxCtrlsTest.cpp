#include "platform/controls/RxCtrls.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/TypInfo.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <QFontDatabase>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> entries(const TStrings* s) {
    std::vector<std::string> v;
    for (int i = 0; i < s->Count(); ++i) v.push_back(s->Strings(i));
    return v;
}

} // namespace

TEST(MRUManager, AddRuleAndCapacity) {
    auto* f = new TForm(nullptr);
    auto* m = new TMRUManager(f);
    EXPECT_EQ(m->Capacity(), 10);
    int changes = 0;
    m->OnChange = [&](TObject*) { ++changes; };
    for (int i = 1; i <= 12; ++i) m->Add("plik" + std::to_string(i));
    ASSERT_EQ(m->Recent()->Count(), 10);
    EXPECT_EQ(m->Recent()->Strings(0), "plik12");
    EXPECT_EQ(m->Recent()->Strings(9), "plik3");
    // An equal entry moves first instead of appearing twice.
    m->Add("plik5");
    EXPECT_EQ(m->Recent()->Count(), 10);
    EXPECT_EQ(m->Recent()->Strings(0), "plik5");
    EXPECT_EQ(m->Recent()->IndexOf("plik5"), 0);
    EXPECT_EQ(changes, 13);
    // Letter case makes another entry.
    m->Add("PLIK5");
    EXPECT_EQ(entries(m->Recent())[1], "plik5");
    m->SetCapacity(20);
    for (int i = 0; i < 15; ++i) m->Add("x" + std::to_string(i));
    EXPECT_EQ(m->Recent()->Count(), 20);
    m->SetCapacity(3);
    EXPECT_EQ(entries(m->Recent()), (std::vector<std::string>{"x14", "x13", "x12"}));
    m->Add("");
    EXPECT_EQ(m->Recent()->Count(), 3);
    f->Free();
}

TEST(MRUManager, MenuItemsUnderTheRecentMenuAndTheirClicks) {
    auto* f = new TForm(nullptr);
    auto* menu = new TMainMenu(f);
    auto* recent = new TMenuItem(f);
    recent->SetCaption("Ostatnio otwarte");
    menu->Items()->Add(recent);
    auto* m = new TMRUManager(f);
    m->SetRecentMenu(recent);
    m->Add("/srv/www/a.html", 7);
    m->Add("/srv/www/b.html");
    ASSERT_EQ(recent->Count(), 2);
    EXPECT_EQ(recent->Items(0)->Caption(), "&1 /srv/www/b.html");
    EXPECT_EQ(recent->Items(1)->Caption(), "&2 /srv/www/a.html");
    EXPECT_EQ(recent->Items(1)->Hint(), "/srv/www/a.html");
    std::string clicked;
    int data = -1;
    m->OnClick = [&](TObject*, const std::string& name, const std::string&, int user) {
        clicked = name;
        data = user;
    };
    recent->Items(1)->Click();
    EXPECT_EQ(clicked, "/srv/www/a.html");
    EXPECT_EQ(data, 7);
    m->Clear();
    EXPECT_EQ(recent->Count(), 0);
    EXPECT_FALSE(recent->Enabled());
    m->SetShowAccelChar(false);
    m->Add("c");
    EXPECT_EQ(recent->Items(0)->Caption(), "c");
    // The menu going first leaves the list working.
    recent->Free();
    m->Add("d");
    EXPECT_EQ(m->RecentMenu(), nullptr);
    EXPECT_EQ(m->Recent()->Strings(0), "d");
    f->Free();
}

TEST(RxSpinEdit, KeepsWithinItsLimits) {
    auto* f = new TForm(nullptr);
    auto* s = new TRxSpinEdit(f);
    s->SetParent(f);
    s->SetMinValue(1);
    s->SetMaxValue(20);
    struct Case {
        double in;
        int out;
    } cases[] = {{8, 8}, {0, 1}, {-5, 1}, {21, 20}, {7.6, 8}, {20, 20}};
    for (const auto& c : cases) {
        s->SetValue(c.in);
        EXPECT_EQ(s->AsInteger(), c.out) << c.in;
    }
    SetPropValue(*s, "Value", Variant(60000.0));
    EXPECT_EQ(s->AsInteger(), 20);
    EXPECT_EQ(s->Text(), "20");
    // Both limits 0: none.
    s->SetMinValue(0);
    s->SetMaxValue(0);
    s->SetValue(60000);
    EXPECT_EQ(s->AsInteger(), 60000);
    s->SetValueType(vtFloat);
    s->SetValue(1.25);
    EXPECT_DOUBLE_EQ(s->Value(), 1.25);
    f->Free();
}

TEST(FontComboBox, FixedPitchOnly) {
    auto* f = new TForm(nullptr);
    auto* c = new TFontComboBox(f);
    c->SetParent(f);
    const int all = c->Items()->Count();
    EXPECT_GT(all, 0);
    c->SetOptions(1u << foFixedPitchOnly);
    EXPECT_LE(c->Items()->Count(), all);
    for (int i = 0; i < c->Items()->Count(); ++i)
        EXPECT_TRUE(QFontDatabase::isFixedPitch(toQt(c->Items()->Strings(i))))
            << c->Items()->Strings(i);
    if (c->Items()->Count()) {
        c->SetFontName(c->Items()->Strings(0));
        EXPECT_EQ(c->FontName(), c->Items()->Strings(0));
    }
    f->Free();
}

TEST(RxTrayIcon, KeepsItsStateWithoutANotificationArea) {
    auto* f = new TForm(nullptr);
    auto* t = new TRxTrayIcon(f);
    t->SetHint("Korvane PRO");
    t->SetActive(true);
    EXPECT_TRUE(t->Active());
    t->SetActive(false);
    EXPECT_FALSE(t->Active());
    EXPECT_FALSE(t->Shown());
    f->Free();
}

TEST(FormStorage, PlacementAndNamedPropertiesRoundTrip) {
    fs::path dir = fs::temp_directory_path() / ("korvane-fst-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string ini = (dir / "zuva.INI").string();
    {
        auto* f = new TForm(nullptr);
        f->SetName("MainForm");
        auto* img = new TLabel(f);
        img->SetName("Image1");
        img->SetHint("angielski");
        auto* st = new TFormStorage(f);
        st->SetIniFileName(ini);
        st->StoredProps()->Add("Image1.Hint");
        f->SetBounds(30, 40, 500, 300);
        st->SaveFormPlacement();
        f->Free();
    }
    TIniFile check(ini);
    EXPECT_EQ(check.ReadString("TForm", "Image1.Hint", ""), "angielski");
    EXPECT_EQ(check.ReadInteger("TForm", "Width", 0), 500);
    auto* f = new TForm(nullptr);
    f->SetName("MainForm");
    auto* img = new TLabel(f);
    img->SetName("Image1");
    img->SetHint("polski");
    auto* st = new TFormStorage(f);
    st->SetIniFileName(ini);
    st->StoredProps()->Add("Image1.Hint");
    bool restored = false;
    st->OnRestorePlacement = [&](TObject*) { restored = img->Hint() == "angielski"; };
    st->RestoreFormPlacement();
    EXPECT_TRUE(restored);
    EXPECT_EQ(f->Left(), 30);
    EXPECT_EQ(f->Top(), 40);
    EXPECT_EQ(f->Width(), 500);
    EXPECT_EQ(f->Height(), 300);
    f->Free();
    fs::remove_all(dir);
}
