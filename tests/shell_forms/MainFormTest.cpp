#include "ShellFormsTestSupport.h"

#include "platform/os/Paths.h"
#include "shell/DocumentNames.h"
#include "shell/StartUp.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[maybe_unused]] auto* const environment =
    ::testing::AddGlobalTestEnvironment(new ShellFormsEnvironment);

TEST_F(MainFormTest, StartsWithTheVersionInItsCaption) {
    EXPECT_EQ(form_->Caption(), "Korvane PRO 4.3");
    EXPECT_EQ(formForms->Caption(), "Korvane PRO");
    EXPECT_FALSE(form_->Edytor->Visible());
    EXPECT_EQ(form_->FindComponent("Edytor"), form_->Edytor);
}

TEST_F(MainFormTest, DocumentNamesCaptionsAndHints) {
    const std::string a = file("abcdefghij.htm", "a\r\n");  // 14 characters
    const std::string b = file("abcdefghijk.htm", "b\r\n"); // 15
    open(a);
    open(b);
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(page(0)->Name(), "TabNr0");
    EXPECT_EQ(page(0)->Caption(), "abcdefghij.htm");
    EXPECT_EQ(page(0)->Hint(), a);
    EXPECT_EQ(page(1)->Caption(), "abcdefghijk.h...");
    EXPECT_NE(form_->FindComponent("StronaNrTabNr1"), nullptr);
    EXPECT_NE(form_->FindComponent("StronaSplitTabNr1"), nullptr);
    EXPECT_NE(form_->FindComponent("SpltTabNr1"), nullptr);
    EXPECT_EQ(form_->Edytor->ActivePage(), page(1));
    EXPECT_EQ(form_->Caption(), "Korvane PRO 4.3 - [" + b + "]");
    EXPECT_EQ(form_->StatusBar1->Panels()->Items(0)->Text(), "bez zmian");
    EXPECT_EQ(form_->StatusBar1->Panels()->Items(2)->Text(), b);
    EXPECT_EQ(form_->TextEditor()->Text(), "b\r\n");
}

TEST_F(MainFormTest, OneFileIsOpenOnce) {
    const std::string a = file("a.html", "a");
    file("A.html", "A");
    open(a);
    open(tmp_ / "sub/../a.html");
    EXPECT_EQ(pages(), 1);
    EXPECT_TRUE(DocumentWasOpen);
    open(tmp_ / "A.html");
    EXPECT_EQ(pages(), 2) << "another letter case is another file";
    EXPECT_FALSE(DocumentWasOpen);
}

TEST_F(MainFormTest, PageNumbersAreNeverReused) {
    for (const char* n : {"1.html", "2.html", "3.html"}) open(file(n, n));
    form_->Edytor->SetActivePageIndex(1);
    form_->menuClose(nullptr);
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(page(0)->Name(), "TabNr0");
    EXPECT_EQ(page(1)->Name(), "TabNr2");
    form_->menuBlank(nullptr);
    EXPECT_EQ(page(2)->Name(), "TabNr3");
    EXPECT_EQ(page(2)->Caption(), UntitledName);
    // A second new document is a document of its own.
    form_->menuBlank(nullptr);
    EXPECT_EQ(pages(), 4);
}

TEST_F(MainFormTest, MissingFileIsTold) {
    answer(TDialogKind::Message, mrOk);
    form_->Otworz(tmp_ / "none.html");
    ASSERT_EQ(script_.seen.size(), 1u);
    EXPECT_EQ(script_.seen[0].caption, "Korvane PRO");
    EXPECT_EQ(script_.seen[0].text, "Wskazany plik \"" + (tmp_ / "none.html") + "\" nie istnieje!");
    EXPECT_EQ(pages(), 0);
}

TEST_F(MainFormTest, NoDocumentEndsSilently) {
    EXPECT_THROW(form_->TextEditor(), EAbort);
    EXPECT_THROW(form_->Documents(0), EAbort);
    EXPECT_THROW(form_->menuSave(nullptr), EAbort);
    form_->menuClose(nullptr);
    EXPECT_EQ(form_->StatusBar1->Panels()->Items(0)->Text(), "brak");
}

TEST_F(MainFormTest, Navigation) {
    for (const char* n : {"1.html", "2.html", "3.html"}) open(file(n, n));
    form_->NextClick(nullptr);
    EXPECT_EQ(form_->Edytor->ActivePageIndex(), 2) << "no wrap";
    form_->menuNextEdit(nullptr);
    EXPECT_EQ(form_->Edytor->ActivePageIndex(), 0) << "wraps";
    form_->PrevClick(nullptr);
    EXPECT_EQ(form_->Edytor->ActivePageIndex(), 0);
    form_->LastClick(nullptr);
    EXPECT_EQ(form_->Edytor->ActivePageIndex(), 2);
    EXPECT_EQ(form_->Caption(), "Korvane PRO 4.3 - [" + (tmp_ / "3.html") + "]");
    form_->FirstClick(nullptr);
    EXPECT_EQ(form_->Edytor->ActivePageIndex(), 0);
}

TEST_F(MainFormTest, SplitViewSharesTheDocumentsText) {
    open(file("a.html", "one\r\n"));
    open(file("b.html", "two\r\n"));
    form_->Edytor->SetActivePageIndex(0);
    form_->EdytorChange(true);
    form_->actSplittEditorExecute(nullptr);
    TmwCustomEdit* main = form_->MainEditorOf(page(0));
    TmwCustomEdit* split = form_->SplitEditorOf(page(0));
    ASSERT_TRUE(split->Visible());
    EXPECT_EQ(main->Buffer(), split->Buffer());
    EXPECT_FALSE(main->Modified());

    split->SetCaretXY({4, 1});
    split->SetSelText("!");
    EXPECT_EQ(main->Text(), "one!\r\n");
    EXPECT_TRUE(main->Modified());
    EXPECT_EQ(form_->StatusBar1->Panels()->Items(0)->Text(), "zmodyfikowany");

    // A change by code in a document that is not the active one marks that one.
    form_->Edytor->SetActivePageIndex(1);
    form_->EdytorChange(true);
    main->SetModified(false);
    form_->Documents(0)->SetSelText("x");
    EXPECT_TRUE(form_->Documents(0)->Modified());
    EXPECT_FALSE(form_->Documents(1)->Modified());
    EXPECT_EQ(split->Text(), main->Text());
}

TEST_F(MainFormTest, SaveKeepsTheFilesLineEnd) {
    const std::string lf = file("lf.txt", "a\nb\n");
    const std::string crlf = file("crlf.txt", "a\r\nb\r\n");
    for (const auto& f : {lf, crlf}) {
        open(f);
        TmwCustomEdit* e = form_->TextEditor();
        e->SetCaretXY({2, 2});
        e->SetSelText("c");
        form_->menuSave(nullptr);
        EXPECT_FALSE(e->Modified());
    }
    EXPECT_EQ(TempFolder::read(lf), "a\nbc\n");
    EXPECT_EQ(TempFolder::read(crlf), "a\r\nbc\r\n");
}

TEST_F(MainFormTest, SavedBytesFollowThePipeline) {
    formSettings->default_conv->SetItemIndex(0); // "bez konwersji"
    const std::string head =
        "<html><head>\r\n<meta name=\"generator\" content=\"Korvane PRO 4.3\" />\r\n";
    struct Row {
        std::string name, onDisk, added, saved;
    } rows[] = {
        {"utf8.html", head + "<meta charset=\"utf-8\">\r\n\xC5\xBC\xC3\xBC\r\n", "\xB9",
         head + "<meta charset=\"utf-8\">\r\n\xC5\xBC\xC3\xBC\xC4\x85\r\n"},
        {"iso.html", head + "<meta charset=iso-8859-2>\r\n\xB1\xB6\r\n", "\xB9",
         head + "<meta charset=iso-8859-2>\r\n\xB1\xB6\xB1\r\n"},
        {"win.html", head + "<meta charset=windows-1250>\r\n\xB1\xB6\xBC\r\n", "\xB9",
         head + "<meta charset=windows-1250>\r\n\xB1\xB6\xBC\xB9\r\n"},
        {"plain.html", head + "\xB9\x9C\r\n", "\x9F", head + "\xB9\x9C\x9F\r\n"},
    };
    for (const auto& r : rows) {
        const std::string f = file(r.name, r.onDisk);
        open(f);
        TmwCustomEdit* e = form_->TextEditor();
        e->SetCaretXY({int(e->Lines()->Strings(e->LineCount() - 1).size()) + 1, e->LineCount()});
        e->SetSelText(r.added);
        form_->menuSave(nullptr);
        EXPECT_EQ(TempFolder::read(f), r.saved) << r.name;
    }
}

TEST_F(MainFormTest, UneditedPagesAreSavedByteForByte) {
    formSettings->default_conv->SetItemIndex(0);
    const std::string head =
        "<html><head>\r\n<meta name=\"generator\" content=\"Korvane PRO 4.3\" />\r\n";
    const std::string pages_[] = {
        head + "<meta charset=\"utf-8\">\r\n\xC5\xBC\xC3\xBC\xE2\x80\x9E\r\n",
        head + "<meta charset=iso-8859-2>\r\n\xB1\xB6\xBC\r\n",
        head + "<meta charset=windows-1250>\r\n\xB1\xB6\xBC\r\n",
        head + "\xB9\x9C\x9F\r\n",
    };
    int i = 0;
    for (const auto& bytes : pages_) {
        const std::string f = file("p" + std::to_string(i++) + ".html", bytes);
        open(f);
        form_->TextEditor()->SetModified(true);
        form_->menuSave(nullptr);
        EXPECT_EQ(TempFolder::read(f), bytes);
    }
}

TEST_F(MainFormTest, SaveKeepsAMissingFinalLineEndAndLoneCr) {
    formSettings->default_conv->SetItemIndex(0);
    const std::string head =
        "<html><head>\r\n<meta name=\"generator\" content=\"Korvane PRO 4.3\" />\r\n";
    const std::string page = head + "<meta charset=windows-1250>\r\n\xB1\xB6\xBC";
    // The file; saved after "c" is typed at the end; then after Enter there.
    struct Row {
        std::string name, onDisk, typed, entered;
    } rows[] = {
        {"crlf.txt", "a\r\nb", "a\r\nbc", "a\r\nbc\r\n"},
        {"lf.txt", "a\nb", "a\nbc", "a\nbc\n"},
        {"cr.txt", "a\rb", "a\rbc", "a\rbc\r"},
        {"cr-end.txt", "a\rb\r", "a\rbc\r", "a\rbc\r\r"},
        {"one.txt", "b", "bc", "bc\r\n"},
        {"page.html", page, page + "c", page + "c\r\n"},
    };
    for (const auto& r : rows) {
        const std::string f = file(r.name, r.onDisk);
        open(f);
        TmwCustomEdit* e = form_->TextEditor();
        e->SetModified(true);
        form_->menuSave(nullptr);
        EXPECT_EQ(TempFolder::read(f), r.onDisk) << r.name;
        const auto atEnd = [e] {
            e->SetCaretXY(
                {int(e->Lines()->Strings(e->LineCount() - 1).size()) + 1, e->LineCount()});
        };
        atEnd();
        e->SetSelText("c");
        form_->menuSave(nullptr);
        EXPECT_EQ(TempFolder::read(f), r.typed) << r.name;
        atEnd();
        e->SetSelText("\r\n");
        form_->menuSave(nullptr);
        EXPECT_EQ(TempFolder::read(f), r.entered) << r.name;
    }
}

TEST_F(MainFormTest, CloseQuestionCancelKeepsTheDocument) {
    const std::string f = file("a.html", "a\r\n");
    open(f);
    form_->TextEditor()->SetSelText("x");
    answer(TDialogKind::Message, mrCancel);
    form_->menuClose(nullptr);
    ASSERT_EQ(script_.seen.size(), 1u);
    EXPECT_EQ(script_.seen[0].caption, "Informacja");
    EXPECT_EQ(script_.seen[0].text, SaveQuestion(f));
    EXPECT_EQ(pages(), 1);
    EXPECT_TRUE(form_->CloseCancelled);
    EXPECT_EQ(TempFolder::read(f), "a\r\n");
}

TEST_F(MainFormTest, CloseQuestionNoClosesWithoutSaving) {
    const std::string f = file("a.html", "a\r\n");
    open(f);
    form_->TextEditor()->SetSelText("x");
    answer(TDialogKind::Message, mrNo);
    form_->menuClose(nullptr);
    EXPECT_EQ(pages(), 0);
    EXPECT_EQ(TempFolder::read(f), "a\r\n");
    EXPECT_EQ(form_->Caption(), "Korvane PRO 4.3");
}

TEST_F(MainFormTest, CloseQuestionYesSaves) {
    const std::string f = file("a.txt", "a\r\n");
    open(f);
    form_->TextEditor()->SetSelText("x");
    answer(TDialogKind::Message, mrYes);
    form_->menuClose(nullptr);
    EXPECT_EQ(pages(), 0);
    EXPECT_EQ(TempFolder::read(f), "xa\r\n");
}

TEST_F(MainFormTest, YesThenCancelledSaveAsKeepsTheDocument) {
    form_->menuBlank(nullptr);
    form_->TextEditor()->SetSelText("new");
    answer(TDialogKind::Message, mrYes);
    answer(TDialogKind::Save, 0);
    form_->menuClose(nullptr);
    EXPECT_EQ(pages(), 1);
    EXPECT_TRUE(form_->CloseCancelled);
    EXPECT_TRUE(form_->TextEditor()->Modified());
}

TEST_F(MainFormTest, FailedSaveIsToldAndTheDocumentStaysModified) {
    const std::string f = file("dir/a.txt", "a\r\n");
    open(f);
    form_->TextEditor()->SetSelText("x");
    std::filesystem::remove_all(tmp_ / "dir");
    answer(TDialogKind::Message, mrOk);
    form_->menuSave(nullptr);
    ASSERT_EQ(script_.seen.size(), 1u);
    EXPECT_EQ(script_.seen[0].text, SaveErrorMessage);
    EXPECT_TRUE(form_->TextEditor()->Modified());
}

TEST_F(MainFormTest, SaveAsAddsTheExtensionAndRenames) {
    form_->menuBlank(nullptr);
    form_->TextEditor()->SetSelText("x = 1;");
    answer(TDialogKind::Save, 1, tmp_ / "skrypt", 2);
    form_->menuSave(nullptr);
    const std::string name = tmp_ / "skrypt.js";
    EXPECT_EQ(TempFolder::read(name), "x = 1;\r\n");
    EXPECT_EQ(page(0)->Hint(), name);
    EXPECT_EQ(page(0)->Caption(), "skrypt.js");
    EXPECT_EQ(form_->Caption(), "Korvane PRO 4.3 - [" + name + "]");
    EXPECT_FALSE(form_->TextEditor()->Modified());
}

TEST_F(MainFormTest, SaveAllAsksOnlyForTheUntitledOne) {
    const std::string a = file("a.txt", "a\r\n"), b = file("b.txt", "b\r\n");
    open(a);
    form_->TextEditor()->SetSelText("1");
    form_->menuBlank(nullptr);
    form_->TextEditor()->SetSelText("new");
    open(b);
    form_->TextEditor()->SetSelText("2");
    answer(TDialogKind::Save, 1, tmp_ / "new.txt", 3);
    form_->menuSaveAll(nullptr);
    EXPECT_EQ(TempFolder::read(a), "1a\r\n");
    EXPECT_EQ(TempFolder::read(b), "2b\r\n");
    EXPECT_EQ(TempFolder::read(tmp_ / "new.txt"), "new\r\n");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(form_->Documents(i)->Modified());
}

TEST_F(MainFormTest, SaveAllExpandsEachDocumentsOwnMacros) {
    const std::string a = file("one/a.txt", "<%%PLIK%%>\r\n");
    const std::string b = file("two/b.txt", "<%%PLIK%%>\r\n");
    open(a);
    form_->TextEditor()->SetModified(true);
    open(b);
    form_->TextEditor()->SetModified(true);
    form_->menuSaveAll(nullptr);
    EXPECT_EQ(TempFolder::read(a), "<!--KVMACRO:File-B-->" + a + "<!--KVMACRO:File-E-->\r\n");
    EXPECT_EQ(TempFolder::read(b), "<!--KVMACRO:File-B-->" + b + "<!--KVMACRO:File-E-->\r\n");
    // Opened again, the placeholders come back.
    form_->menuCloseAll(nullptr);
    open(a);
    EXPECT_EQ(form_->TextEditor()->Text(), "<%%PLIK%%>\r\n");
}

TEST_F(MainFormTest, CloseAllStopsAtACancelledQuestion) {
    for (const char* n : {"1.txt", "2.txt", "3.txt"}) {
        open(file(n, n));
        form_->TextEditor()->SetSelText("x");
    }
    open(file("4.txt", "clean"));
    answer(TDialogKind::Message, mrNo);
    answer(TDialogKind::Message, mrCancel);
    form_->menuCloseAll(nullptr);
    EXPECT_TRUE(form_->CloseCancelled);
    ASSERT_EQ(pages(), 3);
    EXPECT_EQ(page(0)->Hint(), tmp_ / "2.txt");
    EXPECT_EQ(page(1)->Hint(), tmp_ / "3.txt");
}

TEST_F(MainFormTest, ReloadAsksAndFoldsMacros) {
    const std::string f = file("a.html", "x\r\n");
    open(f);
    TempFolder::write(f, "<!--KVMACRO:Date-B-->1.2.2004<!--KVMACRO:Date-E-->\r\n");
    answer(TDialogKind::Message, mrNo);
    form_->menuReload(form_->Przeladuj1);
    EXPECT_EQ(form_->TextEditor()->Text(), "x\r\n");
    answer(TDialogKind::Message, mrYes);
    form_->menuReload(form_->Przeladuj1);
    EXPECT_EQ(script_.seen.back().caption, w("Potwierdź"));
    EXPECT_EQ(form_->TextEditor()->Text(), "<%%DATA%%>\r\n");
}

TEST_F(MainFormTest, CloseQueryWritesTheOpenDocumentsFirst) {
    const std::string a = file("a.txt", "a"), b = file("b.txt", "b");
    open(a);
    form_->menuBlank(nullptr);
    open(b);
    form_->TextEditor()->SetSelText("x");
    answer(TDialogKind::Message, mrCancel);
    bool canClose = true;
    form_->FormCloseQuery(form_, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(TempFolder::read(osPath(LastOpenedFile())), a + "\r\n" + b + "\r\n");
    EXPECT_EQ(pages(), 1) << "unmodified pages closed, the cancelled one stays";
}

TEST_F(MainFormTest, CommandsReachTheMainWindow) {
    const std::string f = file("a.html", "a\r\n");
    TCommandHost& host = MainWindowCommandHost();
    ExecuteCommand(host, "/" + f);
    ASSERT_EQ(pages(), 1);
    EXPECT_EQ(form_->Caption(), "Korvane PRO 4.3 - [" + f + "]");
    ExecuteCommand(host, "/hXY");
    EXPECT_EQ(form_->TextEditor()->Text(), "XYa\r\n");
    ExecuteCommand(host, "/s" + file("x.kvs", "begin Result := 'ok' end."));
    EXPECT_EQ(form_->StatusBar2->Caption(), "ok");
    const std::string t = file("~t.html", "temp\r\n");
    ExecuteCommand(host, "/t" + t);
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(page(1)->Caption(), UntitledName);
    EXPECT_EQ(form_->TextEditor()->Text(), "temp\r\n");
    EXPECT_FALSE(std::filesystem::exists(t));
}

} // namespace

namespace {

TEST_F(MainFormTest, FirstStartOpensTheCommandLinesFile) {
    const std::string f = file("Some Dir/Strona.HTML", "<p>x</p>\r\n");
    form_->CommandLineParams = {"Some", "Dir/Strona.HTML"};
    form_->CommandLineFolder = tmp_.path();
    form_->FormShow(form_);
    ASSERT_EQ(pages(), 1);
    EXPECT_EQ(page(0)->Hint(), f) << "letter case kept";
    EXPECT_FALSE(form_->TextEditor()->Modified());
    EXPECT_EQ(form_->Caption(), "Korvane PRO 4.3 - [" + f + "]");
    // Without a start-up script the error is in the scripts panel's label.
    EXPECT_FALSE(form_->ScriptResult->Caption().empty());
}

TEST_F(MainFormTest, FirstStartWithoutParametersReopensTheLastDocuments) {
    const std::string a = file("a.txt", "a"), b = file("b.txt", "b");
    WriteLastOpened({a, tmp_ / "gone.txt", b});
    form_->FormShow(form_);
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(page(0)->Hint(), a);
    EXPECT_EQ(page(1)->Hint(), b);
}

TEST_F(MainFormTest, ParameterNamingNoFileOpensNothing) {
    WriteLastOpened({file("a.txt", "a")});
    form_->CommandLineParams = {"missing.html"};
    form_->CommandLineFolder = tmp_.path();
    form_->FormShow(form_);
    EXPECT_EQ(pages(), 0);
}

TEST_F(MainFormTest, SettingsDesignValues) {
    EXPECT_EQ(formSettings->default_conv->Text(), "ISO-8859-2");
    EXPECT_EQ(formSettings->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(formSettings->deff->Text(), "html");
    EXPECT_TRUE(formSettings->CheckBox22->Checked());
    EXPECT_FALSE(formSettings->CheckBox24->Checked());
    EXPECT_FALSE(formSettings->CheckBox16->Checked());
    EXPECT_EQ(TformSettings::Value(formSettings->Rynna, 0), 25);
    EXPECT_EQ(formSettings->FindComponent("default_conv"), formSettings->default_conv);
}

TEST_F(MainFormTest, ShortHintsGoToTheStatusBar) {
    form_->FormShow(form_);
    Application->SetHint("Zapisz dokument");
    EXPECT_EQ(form_->StatusBar1->Panels()->Items(5)->Text(), " Zapisz dokument");
    Application->SetHint(std::string(30, 'h'));
    EXPECT_EQ(form_->StatusBar1->Panels()->Items(5)->Text(), " Zapisz dokument");
    Application->OnHint = nullptr;
}

} // namespace

namespace {

TEST_F(MainFormTest, HighlighterByExtension) {
    struct Row {
        const char *file, *highlighter;
        int spacing;
    } rows[] = {
        {"a.PHP", "wmHTM2", 1}, {"b.inc", "PHP", 0}, {"c.xyz", "wmHTM", 0}, {"d.sql", "SQLSyn", 0}};
    for (const auto& r : rows) {
        open(file(r.file, "x\r\n"));
        TmwCustomEdit* e = form_->TextEditor();
        ASSERT_NE(e->HighLighter(), nullptr) << r.file;
        EXPECT_EQ(e->HighLighter(), form_->FindComponent(r.highlighter)) << r.file;
        EXPECT_EQ(e->ExtraLineSpacing(), r.spacing) << r.file;
        EXPECT_EQ(form_->TextEditorSplit()->HighLighter(), e->HighLighter());
    }
    // Saved under another extension, the document changes its highlighter.
    answer(TDialogKind::Save, 1, tmp_ / "e.css", 1);
    form_->menuSaveAs(nullptr);
    EXPECT_EQ(form_->TextEditor()->HighLighter(), form_->FindComponent("CSSSyn"));
}

} // namespace

namespace {

TEST_F(MainFormTest, OpenDocumentsMenu) {
    for (const char* n : {"1.html", "2.html"}) open(file(n, n));
    form_->OtwartePopup(nullptr);
    form_->OtwartePopup(nullptr); // rebuilt, not doubled
    TMenuItem* root = form_->TabsPopup->Items();
    ASSERT_EQ(root->Count(), 2);
    EXPECT_EQ(root->Items(0)->Name(), "Opened0");
    EXPECT_EQ(root->Items(0)->Caption(), tmp_ / "1.html");
    EXPECT_FALSE(root->Items(0)->Checked());
    EXPECT_TRUE(root->Items(1)->Checked());
    root->Items(0)->Click();
    EXPECT_EQ(form_->Edytor->ActivePageIndex(), 0);
    EXPECT_EQ(form_->Caption(), "Korvane PRO 4.3 - [" + (tmp_ / "1.html") + "]");
}

TEST_F(MainFormTest, SaveAsTemplate) {
    open(file("a.txt", "<p>\xB1</p>\r\n")); // ą read in the default charset, ISO-8859-2
    script_.answers.push_back({TDialogKind::Input, mrOk, {}, 1, w("Mój")});
    form_->menuSaveAsTemp(nullptr);
    EXPECT_EQ(script_.seen.back().text, TemplatePrompt);
    EXPECT_EQ(script_.seen.back().caption, "Zapisz szablon...");
    EXPECT_EQ(TempFolder::read(osPath(ProgramDir() + "Templates/" + w("Mój") + ".html")),
              "<p>\xB1</p>\r\n"); // the default conversion: ISO-8859-2
    // A name that would leave the folder is refused.
    script_.answers.push_back({TDialogKind::Input, mrOk, {}, 1, "../x"});
    answer(TDialogKind::Message, mrOk);
    form_->menuSaveAsTemp(nullptr);
    EXPECT_FALSE(std::filesystem::exists(osPath(ProgramDir() + "x.html")));
}

TEST_F(MainFormTest, SaveAllWithACancelledNameKeepsThatDocumentModified) {
    const std::string a = file("a.txt", "a\r\n");
    form_->menuBlank(nullptr);
    form_->TextEditor()->SetSelText("new");
    open(a);
    form_->TextEditor()->SetSelText("1");
    answer(TDialogKind::Save, 0);
    form_->menuSaveAll(nullptr);
    EXPECT_TRUE(form_->Documents(0)->Modified());
    EXPECT_FALSE(form_->Documents(1)->Modified());
    EXPECT_EQ(TempFolder::read(a), "1a\r\n");
}

} // namespace

namespace {

TEST_F(MainFormTest, AFileThatCannotBeReadLeavesNoPageBehind) {
    // Unreadable: the open fails, and the next open and a new page still work.
    const std::string locked = file("locked.html", "x");
    ::chmod(locked.c_str(), 0);
    const bool unreadable = ::access(locked.c_str(), R_OK) != 0; // not as root
    const std::string target = unreadable ? locked : "/proc/sys/vm/compact_memory";
    if (std::filesystem::exists(target)) {
        answer(TDialogKind::Message, mrOk);
        EXPECT_NO_THROW(form_->Otworz(target));
        EXPECT_EQ(pages(), 0);
        EXPECT_TRUE(script_.seen.empty()) << "told once the command has returned";
        QApplication::processEvents();
        ASSERT_EQ(script_.seen.size(), 1u);
        EXPECT_EQ(script_.seen[0].caption, w("Błąd"));
        EXPECT_NE(script_.seen[0].text.find(target), std::string::npos) << script_.seen[0].text;
    }
    // A named pipe and a device are refused at once with a message.
    ASSERT_EQ(::mkfifo((tmp_ / "pipe.html").c_str(), 0600), 0);
    for (const std::string& name : {tmp_ / "pipe.html", std::string("/dev/zero")}) {
        answer(TDialogKind::Message, mrOk);
        form_->Otworz(name);
        EXPECT_NE(script_.seen.back().text.find(name), std::string::npos) << name;
        EXPECT_EQ(pages(), 0);
    }
    open(file("ok.html", "<p>"));
    form_->menuBlank(nullptr);
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(page(0)->Name(), "TabNr0");
    EXPECT_EQ(form_->Documents(0)->Text(), "<p>\r\n");
}

TEST_F(MainFormTest, NewFromTheShippedTemplate) {
    // A program folder seeded from the shipped tree, as on a first start.
    ::setenv("KORVANE_DATA", KORVANE_SHARE_DIR, 1);
    ::setenv("KORVANE_HOME", (tmp_ / "fresh").c_str(), 1);
    form_->DefaultTemplatePath = ProgramDir() + "Templates/" + w("Domyślny.html");
    form_->menuTemplate(nullptr);
    ASSERT_EQ(pages(), 1);
    EXPECT_EQ(page(0)->Caption(), UntitledName);
    EXPECT_NE(form_->TextEditor()->Text().find("<body>"), std::string::npos);
}

TEST_F(MainFormTest, UndeclaredUtf8AndMarkedPagesAreSavedAsRead) {
    formSettings->default_conv->SetItemIndex(1); // ISO-8859-2 for undeclared pages
    const std::string pages_[] = {
        "<p>\xC5\xBC\xC3\xB3\xC5\x82w \xE2\x80\x94 caf\xC3\xA9</p>\r\n",
        "\xEF\xBB\xBF<!DOCTYPE html>\r\n<p>\xC5\xBC</p>\r\n",
        "<meta charset=utf8>\r\n<p>\xC3\xA9</p>\r\n",
    };
    int i = 0;
    for (const auto& bytes : pages_) {
        const std::string f = file("u" + std::to_string(i++) + ".txt", bytes);
        open(f);
        form_->TextEditor()->SetModified(true);
        form_->menuSave(nullptr);
        EXPECT_EQ(TempFolder::read(f), bytes);
    }
}

} // namespace

namespace {

TEST_F(MainFormTest, ARefusedInclusionStaysAndTheStatusLineSaysWhy) {
    file(".private.txt", "secret");
    const std::string f = file("inc.txt", "<%%WSTAW(.private.txt)%%>\r\n");
    open(f);
    form_->TextEditor()->SetModified(true);
    form_->menuSave(nullptr);
    EXPECT_EQ(TempFolder::read(f), "<%%WSTAW(.private.txt)%%>\r\n");
    EXPECT_NE(form_->StatusBar2->Caption().find(".private.txt"), std::string::npos)
        << form_->StatusBar2->Caption();
}

} // namespace

TEST_F(MainFormTest, ToolbarPagesDialogsAndSplittersAreTheControlLayers) {
    EXPECT_EQ(form_->Edytor->ClassName(), "TPageControlEx");
    EXPECT_EQ(form_->Glowny->Tag(), 9);
    EXPECT_EQ(form_->Glowny->DockedTo(), form_->Uchwyt1);
    EXPECT_EQ(form_->NewButton->Parent(), form_->Glowny);
    EXPECT_EQ(form_->ValidButton->ClassName(), "TToolbarButton97");
    EXPECT_GT(form_->Uchwyt1->Height(), 0);
    EXPECT_EQ(form_->SaveDialog->FileName(), "index.html");
    EXPECT_EQ(form_->OpenDialog->MaxCount(), 10);
    EXPECT_EQ(form_->SaveDialog->MaxCount(), 10);
    EXPECT_TRUE(form_->OpenDialog->HasOption(ofAllowMultiSelect));
    EXPECT_TRUE(form_->OpenDialog->HasOption(ofFileMustExist));
    EXPECT_FALSE(form_->SaveDialog->HasOption(ofFileMustExist));
    EXPECT_EQ(form_->OpenDialog->QtFilters().size(), 4u);
    EXPECT_EQ(form_->SaveDialog->QtFilters().size(), 6u);
    EXPECT_EQ(form_->dfsSplitter3->ClassName(), "TdfsSplitter");
    open(file("a.html", "a"));
    auto* splitter = dynamic_cast<TdfsSplitter*>(form_->FindComponent("SpltTabNr0"));
    ASSERT_NE(splitter, nullptr);
    EXPECT_FALSE(splitter->ShowButton());
    EXPECT_FALSE(splitter->Visible());
}

TEST_F(MainFormTest, ActionPicturesComeFromTheShippedFiles) {
    // A window made on the shipped tree the build writes.
    delete form_;
    MainForm = nullptr;
    ::setenv("KORVANE_DATA", KORVANE_SHARE_DIR, 1);
    form_ = new TMainForm(Application);
    MainForm = form_;
    TImageList* list = form_->actImgList;
    ASSERT_GE(list->Count(), 101);
    EXPECT_EQ(list->Width(), 16);
    EXPECT_EQ(form_->MainMenu1->Images(), list);
    EXPECT_EQ(form_->ActionList1->Images(), list);
    EXPECT_EQ(form_->Glowny->Images(), list);
    auto opaque = [&](int i) {
        const QImage& img = list->Image(i);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 0;
        return n;
    };
    // The pictures the forms name; an index without a file is empty.
    for (int i : {68, 69, 88, 100}) EXPECT_GT(opaque(i), 10) << i;
    EXPECT_EQ(opaque(50), 0);
}
