// The interface languages, kept across starts with the window placement.
#include "ZuvaTestSupport.h"

#include "mapa/forms/ZuvaTexts.h"

namespace {

TEST(ZuvaTexts, BothTablesHaveEveryEntry) {
    for (int i = 0; i < mapa::kTextCount; ++i) {
        EXPECT_FALSE(mapa::PolishText(i).empty()) << i;
        EXPECT_FALSE(mapa::EnglishText(i).empty()) << i;
    }
    EXPECT_EQ(mapa::LanguageText("polski", 41),
              w("Korvane nie przyjął mapy (brak otwartego dokumentu)"));
    EXPECT_EQ(mapa::LanguageText("angielski", 35), "Cannot load the image!");
    EXPECT_EQ(mapa::LanguageText("cokolwiek", 0), "File");
}

struct Place {
    const char* what;
    std::function<std::string(mapa::TMainForm*)> get;
    const char* polish;
    const char* english;
};

TEST_F(ZuvaTest, SwitchingLanguageChangesEveryPlaceOfTheTableAndARestartKeepsIt) {
    open();
    const std::vector<Place> places = {
        {"Plik", [](auto f) { return f->Plik1->Caption(); }, "Plik", "File"},
        {"Nowa mapa", [](auto f) { return f->NowaMapaBtn->Caption(); }, "Nowa mapa", "New map"},
        {"Zmień", [](auto f) { return f->ZmienObrazek1->Caption(); }, "Zmień obrazek", "Change image"},
        {"Otwórz", [](auto f) { return f->OtworzBtn->Caption(); }, "Otwórz", "Open"},
        {"Zapisz jako", [](auto f) { return f->ZapiszJako1->Caption(); }, "Zapisz jako...", "Save as..."},
        {"Koniec", [](auto f) { return f->Koniec1->Caption(); }, "Koniec", "Exit"},
        {"Kształt", [](auto f) { return f->Ksztalt1->Caption(); }, "Kształt", "Shape"},
        {"t1", [](auto f) { return f->t1->Hint(); }, "Prostokąt", "Rect"},
        {"k2", [](auto f) { return f->k2->Caption(); }, "Koło", "Circle"},
        {"t3", [](auto f) { return f->t3->Hint(); }, "Wielokąt", "Poly"},
        {"k4", [](auto f) { return f->k4->Caption(); }, "Brak", "None"},
        {"Zoom", [](auto f) { return f->Powiekszenie1->Caption(); }, "Powiększenie", "Zoom"},
        {"Języki", [](auto f) { return f->Jezyk1->Caption(); }, "Języki", "Languages"},
        {"Polski", [](auto f) { return f->Polski1->Caption(); }, "Polski", "Polish"},
        {"Angielski", [](auto f) { return f->Angielski1->Caption(); }, "Angielski", "English"},
        {"Pomoc", [](auto f) { return f->Pomoc1->Caption(); }, "Pomoc", "Help"},
        {"O Programie", [](auto f) { return f->OProgramie1->Caption(); }, "O Programie", "About"},
        {"Do schowka", [](auto f) { return f->DoSchowkaBtn->Caption(); }, "Do schowka", "To clipboard"},
        {"Usuń", [](auto f) { return f->UsunBtn->Caption(); }, "Usuń", "Delete"},
        {"Nazwa", [](auto f) { return f->NazwaLabel->Caption(); }, " Nazwa mapy: ", " Map name: "},
        {"Odnośnik", [](auto f) { return f->Memo1->Columns()->Items(0)->Caption(); }, "Odnośnik", "URL"},
        {"Współrzędne", [](auto f) { return f->Memo1->Columns()->Items(1)->Caption(); }, "Współrzędne", "Coordinates"},
        {"caption", [](auto f) { return f->Caption(); }, "Telvora Edytor Map", "Telvora Map editor"},
        {"dialog", [](auto f) { return f->frmSettings->gradientPanel1->Caption(); }, "Ustawienia obszaru", "Area settings"},
        {"target", [](auto f) { return f->frmSettings->TargetLabel->Caption(); }, "Ramka docelowa:", "Frame target:"},
        {"alt", [](auto f) { return f->frmSettings->AltLabel->Caption(); }, "Opis:", "Alt:"},
    };
    for (const Place& p : places) EXPECT_EQ(p.get(form), w(p.polish)) << p.what;
    form->Angielski1->Click();
    EXPECT_EQ(form->Image1->Hint(), "angielski");
    for (const Place& p : places) EXPECT_EQ(p.get(form), w(p.english)) << p.what;
    form->Message(form->Text(19), MB_ICONINFORMATION);
    EXPECT_EQ(captions.back(), "Warning!");
    form->Close();
    delete form;
    form = nullptr;
    open();
    EXPECT_EQ(form->Image1->Hint(), "angielski");
    for (const Place& p : places) EXPECT_EQ(p.get(form), w(p.english)) << p.what;
    form->Polski1->Click();
    EXPECT_EQ(form->Plik1->Caption(), "Plik");
}

TEST_F(ZuvaTest, TheBaseFolderIsTheFolderOfTheJoinedParameters) {
    open({"strona", "moja.html"});
    EXPECT_EQ(form->Editor.BaseFolder, programPath(tmp.path()) + "/");
    delete form;
    open({"/x/y/dok.html"});
    EXPECT_EQ(form->Editor.BaseFolder, "/x/y/");
    delete form;
    open();
    EXPECT_EQ(form->Editor.BaseFolder, "");
    EXPECT_EQ(form->Editor.ProgramFolder, programPath(tmp / "zuvahome") + "/");
    EXPECT_TRUE(FileExists(form->Editor.TemplateFileName()));
}

} // namespace
