#include "ShellFormsTestSupport.h"

#include "platform/rtl/Files.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/forms/SpellChecker.h"
#include "shell/forms/SpellerDialog.h"

class SpellingTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        dict_ = osPath(ProgramDir() + "SpellingTest.dic");
        std::filesystem::remove(dict_);
        form_->SpellChecker1->SetCustomDict(programPath(dict_));
    }
    void TearDown() override {
        if (form_->SpellChecker1->CurrentRun()) {
            form_->SpellChecker1->ShowFinishMessage = false;
            form_->SpellChecker1->Finish();
        }
        for (int i = 0; i < pages(); ++i)
            if (TmwCustomEdit* e = form_->MainEditorOf(page(i))) e->SetModified(false);
        form_->menuCloseAll(nullptr);
        std::filesystem::remove(dict_);
        MainFormTest::TearDown();
    }
    TmwCustomEdit* doc(const std::string& text, const std::string& name = "doc.html") {
        open(file(name, text));
        TmwCustomEdit* e = form_->MainEditorOf(page(pages() - 1));
        e->SetSelStart(1);
        e->SetModified(false);
        return e;
    }
    TSpellerDialog2* dialog() const { return form_->SpellChecker1->Dialog(); }
    static std::string text(TmwCustomEdit* e) {
        std::string t = e->Text();
        if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
        return t;
    }
    void expectFinish() { answer(TDialogKind::Message, IDOK); }
    std::string dict_;
};

TEST_F(SpellingTest, DialogPerStatus) {
    struct Case {
        const char* text;
        const char* label;
        const char* word;
        bool change, changeAll, skipAll, add, del;
    };
    const Case cases[] = {
        {"To jest domk.", "Nie ma w słowni&ku:", "domk", true, true, true, true, false},
        {"To dom dom.", "Powtórzone słowo", "dom", false, false, false, false, true},
        {"To dom,kot.", "Brakujące odstępy", ",k", false, false, false, false, false},
        {"To dom. to kot.", "Błąd wielkości znaków zdania", "to", true, false, false, false, false},
        {"To dom   kot.", "Dodatkowe odstępy", "m   k", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        doc(c.text);
        form_->SpellerRun(nullptr);
        ASSERT_TRUE(dialog() && dialog()->Visible()) << c.text;
        EXPECT_EQ(dialog()->Caption(), "Sprawdzanie pisowni - Polski");
        EXPECT_EQ(dialog()->InfoMsg->Caption(), w(c.label)) << c.text;
        EXPECT_EQ(form_->SpellChecker1->CurrentRun()->Misspelled(), c.word) << c.text;
        EXPECT_EQ(dialog()->Misspelling->Text(), c.text);
        EXPECT_EQ(dialog()->ChangeButton->Enabled(), c.change) << c.text;
        EXPECT_EQ(dialog()->ChangeAllButton->Enabled(), c.changeAll) << c.text;
        EXPECT_EQ(dialog()->SkipAllButton->Enabled(), c.skipAll) << c.text;
        EXPECT_EQ(dialog()->AddButton->Enabled(), c.add) << c.text;
        EXPECT_EQ(dialog()->DelButton->Visible(), c.del) << c.text;
        EXPECT_TRUE(dialog()->SkipButton->Enabled());
        expectFinish();
        dialog()->CancelButton->Click();
        EXPECT_FALSE(dialog()->Visible());
        EXPECT_EQ(form_->SpellChecker1->CurrentRun(), nullptr);
        form_->menuCloseAll(nullptr);
    }
    EXPECT_EQ(dialog()->ChangeButton->Caption(), w("Z&mień"));
    EXPECT_EQ(dialog()->ChangeAllButton->Caption(), w("Zmień w&szystkie"));
    EXPECT_EQ(dialog()->SkipButton->Caption(), "Z&ignoruj");
    EXPECT_EQ(dialog()->SkipAllButton->Caption(), "Zign&oruj wszystkie");
    EXPECT_EQ(dialog()->DelButton->Caption(), w("&Usuń"));
    EXPECT_EQ(dialog()->CancelButton->Caption(), "Anuluj");
    EXPECT_EQ(dialog()->AddButton->Caption(), "&Dodaj");
    EXPECT_EQ(dialog()->Label2->Caption(), "&Propozycje");
}

TEST_F(SpellingTest, ChangeAllChangesALaterOccurrenceSilently) {
    TmwCustomEdit* e = doc("<p title=\"domk\">Ala domk i domk kot.</p>");
    form_->SpellerRun(nullptr);
    ASSERT_TRUE(dialog()->Visible());
    EXPECT_FALSE(e->Modified()); // nothing changed yet
    dialog()->ChangeTo->SetText("dom");
    expectFinish();
    dialog()->ChangeAllButton->Click();
    EXPECT_FALSE(dialog()->Visible());
    EXPECT_EQ(text(e), "<p title=\"domk\">Ala dom i dom kot.</p>");
    EXPECT_TRUE(e->Modified());
    ASSERT_EQ(script_.seen.size(), 1u);
    EXPECT_EQ(script_.seen[0].text, w("Sprawdzanie pisowni zakończone!"));
    EXPECT_EQ(script_.seen[0].caption, "Korvane PROFESSIONAL");
}

TEST_F(SpellingTest, ChangeSkipSkipAllAddAndDelete) {
    TmwCustomEdit* e = doc("Ala domk kotq psiq psiq Qwerzyk Qwerzyk ma ma.");
    form_->SpellerRun(nullptr);
    ASSERT_EQ(form_->SpellChecker1->CurrentRun()->Misspelled(), "domk");
    dialog()->ChangeTo->SetText("dom");
    dialog()->ChangeButton->Click();
    ASSERT_EQ(form_->SpellChecker1->CurrentRun()->Misspelled(), "kotq");
    dialog()->SkipButton->Click();
    ASSERT_EQ(form_->SpellChecker1->CurrentRun()->Misspelled(), "psiq");
    dialog()->SkipAllButton->Click(); // the next "psiq" passes (and is no repetition either)
    ASSERT_EQ(form_->SpellChecker1->CurrentRun()->Misspelled(), "psiq");
    EXPECT_EQ(form_->SpellChecker1->CurrentRun()->Status(), 11);
    dialog()->SkipButton->Click();
    ASSERT_EQ(form_->SpellChecker1->CurrentRun()->Misspelled(), "Qwerzyk");
    dialog()->AddButton->Click(); // checked again: passes now
    EXPECT_EQ(ReadFileBytes(programPath(dict_)), "Qwerzyk\r\n");
    ASSERT_EQ(form_->SpellChecker1->CurrentRun()->Status(), 11);
    EXPECT_EQ(form_->SpellChecker1->CurrentRun()->Misspelled(), "Qwerzyk");
    dialog()->SkipButton->Click();
    ASSERT_EQ(form_->SpellChecker1->CurrentRun()->Status(), 11);
    EXPECT_EQ(form_->SpellChecker1->CurrentRun()->Misspelled(), "ma");
    expectFinish();
    dialog()->DelButton->Click();
    EXPECT_EQ(text(e), "Ala dom kotq psiq psiq Qwerzyk Qwerzyk ma.");
}

TEST_F(SpellingTest, AddedWordKnownAfterARestart) {
    form_->SpellChecker1->AddToDictionary("Qwerzyk", 1045);
    EXPECT_EQ(ReadFileBytes(programPath(dict_)), "Qwerzyk\r\n");
    TSpellChecker fresh(nullptr);
    fresh.SetCustomDict(programPath(dict_));
    EXPECT_TRUE(fresh.CheckWord("Qwerzyk", 1045));
    EXPECT_FALSE(fresh.CheckWord("Qwerzykk", 1045));
    EXPECT_EQ(fresh.GetSpeller(1045), fresh.GetSpeller(1045)); // one per language
    EXPECT_EQ(fresh.SpellerCount(), 1);
    EXPECT_TRUE(fresh.CheckWord("\xBF\xF3\xB3w", 1045));
    EXPECT_TRUE(fresh.CheckWord("house", 1033));
    EXPECT_EQ(fresh.SpellerCount(), 2);
}

TEST_F(SpellingTest, EditBeforeTheWordThenChange) {
    TmwCustomEdit* e = doc("Ala domk kot.");
    form_->SpellerRun(nullptr);
    ASSERT_EQ(form_->SpellChecker1->CurrentRun()->Misspelled(), "domk");
    e->SetSelStart(1);
    e->SetSelText("Ola i ");
    dialog()->ChangeTo->SetText("dom");
    expectFinish();
    dialog()->ChangeButton->Click();
    EXPECT_EQ(text(e), "Ola i Ala dom kot.");
}

TEST_F(SpellingTest, ReplacementGoesToTheCheckedDocument) {
    TmwCustomEdit* first = doc("Ala domk kot.", "a.html");
    form_->SpellerRun(nullptr);
    TmwCustomEdit* second = doc("Ala domk kot.", "b.html");
    ASSERT_NE(first, second);
    dialog()->ChangeTo->SetText("dom");
    expectFinish();
    dialog()->ChangeButton->Click();
    EXPECT_EQ(text(first), "Ala dom kot.");
    EXPECT_EQ(text(second), "Ala domk kot.");
    EXPECT_FALSE(second->Modified());
}

TEST_F(SpellingTest, WordCorrectedInTheContextBox) {
    TmwCustomEdit* e = doc("Ala domk kot.");
    form_->SpellerRun(nullptr);
    dialog()->Misspelling->SetText("Ala domek kot.");
    EXPECT_EQ(dialog()->ChangeTo->Text(), "domek");
    EXPECT_TRUE(dialog()->ChangeButton->Enabled());
    EXPECT_FALSE(dialog()->ChangeAllButton->Enabled());
    EXPECT_FALSE(dialog()->AddButton->Enabled());
    // The rest of the line cannot change.
    dialog()->Misspelling->SetText("Ela domek kot.");
    EXPECT_EQ(dialog()->Misspelling->Text(), "Ala domek kot.");
    expectFinish();
    dialog()->ChangeButton->Click();
    EXPECT_EQ(text(e), "Ala domek kot.");
}

TEST_F(SpellingTest, LanguageWithoutADictionaryFinishesAtOnce) {
    form_->SpellChecker1->SetLanguage(1049);
    TmwCustomEdit* e = doc("qqq www");
    expectFinish();
    form_->SpellerRun(nullptr);
    EXPECT_EQ(form_->SpellChecker1->CurrentRun(), nullptr);
    EXPECT_EQ(script_.seen.size(), 1u);
    EXPECT_FALSE(e->Modified());
    EXPECT_TRUE(form_->SpellChecker1->CheckWord("qqq", 1049));
}

TEST_F(SpellingTest, ClosingTheDocumentEndsTheCheck) {
    doc("Ala domk kot.");
    form_->SpellerRun(nullptr);
    ASSERT_NE(form_->SpellChecker1->CurrentRun(), nullptr);
    expectFinish();
    form_->MainEditorOf(page(0))->SetModified(false);
    form_->menuCloseAll(nullptr);
    EXPECT_EQ(form_->SpellChecker1->CurrentRun(), nullptr);
}

TEST_F(SpellingTest, SuggestionsInTheInsightList) {
    TmwCustomEdit* e = doc("Ala domk kot");
    e->SetSelStart(7);
    form_->ShowSpellingTips();
    std::vector<std::string> variants;
    form_->SpellChecker1->GetVariants("domk", variants, 1045);
    ASSERT_EQ(form_->Tips->Items()->Count(), int(variants.size()));
    EXPECT_EQ(form_->Tips->Items()->Item(0)->Caption(), variants[0]);
    EXPECT_EQ(form_->Tips->Items()->Item(0)->ImageIndex(), 10);
    EXPECT_EQ(form_->Tips->Selected(), form_->Tips->Items()->Item(0));
    EXPECT_EQ(form_->Sekcje->Tag(), 7);
    EXPECT_TRUE(form_->TipsPnl->Visible());
    // Choosing a suggestion replaces the word.
    ASSERT_GE(variants.size(), 2u);
    form_->Tips->SetSelected(form_->Tips->Items()->Item(1));
    form_->PodpowiedzHTML(); // Enter in the list
    EXPECT_EQ(text(e), "Ala " + variants[1] + " kot");
    e->SetModified(false);

    const struct {
        const char* text;
        int caret;
    } none[] = {{"Ala dom kot", 6}, {"<p title=\"domk\">", 13}, {"Ala domk ", 10}};
    for (const auto& c : none) {
        form_->Tips->Items()->Clear();
        form_->TipsPnl->SetVisible(false);
        form_->menuCloseAll(nullptr);
        TmwCustomEdit* d = doc(c.text);
        ASSERT_EQ(form_->ActiveEditorOrNull(), d);
        d->SetSelStart(c.caret);
        form_->actSplChkInsight->Execute();
        EXPECT_EQ(form_->Tips->Items()->Count(), 0) << c.text;
        EXPECT_FALSE(form_->TipsPnl->Visible()) << c.text;
    }
}

TEST_F(SpellingTest, AFailedDictionaryIsNotKeptAndIsTriedAgain) {
    const auto folders = SpellerDictionaryFolders();
    const std::filesystem::path broken = osPath(ProgramDir() + "BrokenDicts");
    std::filesystem::create_directories(broken);
    TempFolder::write(programPath((broken / "pl_PL.dic").string()), "no count\n");
    TempFolder::write(programPath((broken / "pl_PL.aff").string()), "SET UTF-8\n");
    SetSpellerDictionaryFolders({broken.string()});
    TSpellChecker checker(nullptr);
    EXPECT_EQ(checker.GetSpeller(1045), nullptr);
    EXPECT_EQ(checker.SpellerCount(), 0);
    EXPECT_TRUE(checker.CheckWord("domk", 1045)); // acts as unavailable
    SetSpellerDictionaryFolders(folders);
    ASSERT_NE(checker.GetSpeller(1045), nullptr);
    EXPECT_FALSE(checker.CheckWord("domk", 1045));
    std::filesystem::remove_all(broken);
}

TEST_F(SpellingTest, CommandsInTheToolsMenu) {
    EXPECT_EQ(form_->actSpellCheck->Caption(), w("Sprawdź pisownię"));
    EXPECT_EQ(form_->actSplChkInsight->Caption(), w("Sprawdzanie pisowni w locie"));
    auto* item = dynamic_cast<TMenuItem*>(form_->FindComponent("SprawdzPisownie1"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Parent(), form_->Narzedzia1);
    EXPECT_EQ(item->Caption(), w("Sprawdź pisownię"));
    doc("Ala domk kot.");
    item->Click();
    ASSERT_NE(form_->SpellChecker1->CurrentRun(), nullptr);
    EXPECT_TRUE(dialog()->Visible());
}

TEST_F(SpellingTest, AReloadIsOneEditOfTheWholeText) {
    TmwCustomEdit* e = doc("Ala domk kot.");
    form_->SpellerRun(nullptr);
    ASSERT_EQ(form_->SpellChecker1->CurrentRun()->Misspelled(), "domk");
    e->Buffer()->SetText("Ola ma psiq i kota.");
    ASSERT_NE(form_->SpellChecker1->CurrentRun(), nullptr);
    dialog()->SkipButton->Click(); // goes on from the start of the new text
    ASSERT_NE(form_->SpellChecker1->CurrentRun(), nullptr);
    EXPECT_EQ(form_->SpellChecker1->CurrentRun()->Misspelled(), "psiq");
    dialog()->ChangeTo->SetText("psa");
    expectFinish();
    dialog()->ChangeButton->Click();
    EXPECT_EQ(text(e), "Ola ma psa i kota.");
}
