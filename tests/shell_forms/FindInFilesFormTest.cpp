#include "ShellFormsTestSupport.h"

#include "platform/vcl/ListView.h"
#include "shell/forms/ReplaceDialog.h"
#include "workspace/FindReplaceInFiles.h"

#include <fstream>
#include <sstream>

namespace {

// Each dialog answered by the next handler in order.
class FindInFilesFormTest : public MainFormTest {
protected:
    using Handler = std::function<void(TDialogRequest&)>;
    void SetUp() override {
        MainFormTest::SetUp();
        SetDialogHook([this](TDialogRequest& r) {
            seen.push_back(r.caption + ": " + r.text);
            if (handlers.empty()) {
                ADD_FAILURE() << "unexpected dialog: " << r.caption << ": " << r.text;
                r.result = r.cancelResult;
                return true;
            }
            Handler h = std::move(handlers.front());
            handlers.pop_front();
            h(r);
            return true;
        });
        root = tmp_ / "site/";
    }
    void TearDown() override {
        EXPECT_TRUE(handlers.empty()) << "dialogs that never came";
        handlers.clear();
        MainFormTest::TearDown();
    }
    // The find-in-files dialog: filled, then closed with result.
    void dialog(std::function<void(infiles::TReplaceDialog&)> fill, int result = mrOk) {
        handlers.push_back([fill, result](TDialogRequest& r) {
            auto* d = dynamic_cast<infiles::TReplaceDialog*>(r.dialog);
            ASSERT_NE(d, nullptr) << r.caption;
            EXPECT_EQ(d->Caption(), "Rozszerzone wyszukiwanie i zamiana");
            fill(*d);
            r.result = result;
        });
    }
    void message(int result = IDOK) {
        handlers.push_back([result](TDialogRequest& r) { r.result = result; });
    }
    static void text(TMemo* m, const std::string& t) {
        m->Lines()->Clear();
        m->Lines()->Add(t);
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (const TResultHit& h : form_->ResultHits()) out.push_back(h.caption + "@" + h.position);
        return out;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::deque<Handler> handlers;
    std::vector<std::string> seen;
    std::string root;
};

} // namespace

TEST_F(FindInFilesFormTest, FolderModeFindOnlyShowsHitsStatusAndMessage) {
    TempFolder::write(root + "a.html", "aaaa\r\n");
    TempFolder::write(root + "sub/b.html", "xaa\n");
    TempFolder::write(root + "c.txt", "aa");
    dialog([&](infiles::TReplaceDialog& d) {
        text(d.cbTextToFind, "aa");
        d.cbOnlyFindText->SetChecked(true);
        d.cbFilePath->SetText(root);
        d.cbIncludeSubdirectories->SetChecked(true);
        EXPECT_EQ(d.cbFileMask->Text(), "*.html;*.htm");
    });
    message();
    form_->menuExtReplace(nullptr);
    EXPECT_EQ(rows(), (std::vector<std::string>{root + "a.html@2", root + "a.html@4",
                                                root + "sub/b.html@3"}));
    EXPECT_EQ(form_->StatusBar2->Caption(), "Znaleziono / Zamieniono 3 razy.");
    EXPECT_EQ(seen.back(), w("Informacja: Wyszukiwanie zakończone!"));
    EXPECT_EQ(form_->Tabsy->ActivePageIndex(), 1);
    EXPECT_TRUE(form_->BottomPanel->Visible());
    EXPECT_EQ(form_->Wynik->Items()->Item(0)->ImageIndex(), 8);
    EXPECT_EQ(read(root + "a.html"), "aaaa\r\n");
}

TEST_F(FindInFilesFormTest, PromptOnReplaceAsksForEachHit) {
    TempFolder::write(root + "p.html", "a-a\n");
    dialog([&](infiles::TReplaceDialog& d) {
        text(d.cbTextToFind, "a");
        text(d.cbReplaceWith, "b");
        d.cbFilePath->SetText(root);
        d.cbPromptOnReplace->SetChecked(true);
    });
    message(IDNO);
    message(IDYES);
    message();
    form_->menuExtReplace(nullptr);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], w("Potwierdź: Czy chcesz zamienić \"a\" na \"b\" w pliku:\r") + root +
                           "p.html");
    EXPECT_EQ(read(root + "p.html"), "a-b\n");
    EXPECT_EQ(rows(), std::vector<std::string>{root + "p.html@3"});
    EXPECT_EQ(form_->StatusBar2->Caption(), "Znaleziono / Zamieniono 1 razy.");
}

TEST_F(FindInFilesFormTest, CancelledDialogSearchesNothingButKeepsItsValues) {
    TempFolder::write(root + "a.html", "a");
    dialog(
        [&](infiles::TReplaceDialog& d) {
            text(d.cbTextToFind, "a");
            text(d.cbReplaceWith, "z");
            d.cbFilePath->SetText(root);
            d.cbCaseSensitive->SetChecked(true);
        },
        mrCancel);
    form_->menuExtReplace(nullptr);
    EXPECT_EQ(read(root + "a.html"), "a");
    EXPECT_EQ(form_->FR->FindText(), "a");
    EXPECT_EQ(form_->FR->ReplaceText(), "z");
    EXPECT_EQ(form_->FR->SearchOptions(), soCaseSensitive);
    EXPECT_EQ(form_->FR->Path(), root);
    EXPECT_TRUE(rows().empty());
}

TEST_F(FindInFilesFormTest, OpenDocumentsReplacedInOnePassWithoutQuestions) {
    open(file("one.html", "a\r\nxa\r\n"));
    open(file("two.html", "A b\r\n"));
    dialog([&](infiles::TReplaceDialog& d) {
        EXPECT_TRUE(d.rbSearchAllOpenFiles->Enabled());
        text(d.cbTextToFind, "a");
        text(d.cbReplaceWith, "ab");
        d.cbPromptOnReplace->SetChecked(true);
        d.rbSearchAllOpenFiles->SetChecked(true);
    });
    message();
    form_->menuExtReplace(nullptr);
    TmwCustomEdit* one = form_->MainEditorOf(page(0));
    TmwCustomEdit* two = form_->MainEditorOf(page(1));
    EXPECT_EQ(one->Text(), "ab\r\nxab\r\n");
    EXPECT_EQ(two->Text(), "ab b\r\n");
    EXPECT_EQ(page(0)->ImageIndex(), 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{page(0)->Hint() + "@1", page(0)->Hint() + "@6",
                                                page(1)->Hint() + "@1"}));
    EXPECT_EQ(form_->StatusBar2->Caption(), "Znaleziono / Zamieniono 3 razy.");
}

TEST_F(FindInFilesFormTest, OpenDocumentsModeDisabledWithoutDocuments) {
    dialog([&](infiles::TReplaceDialog& d) { EXPECT_FALSE(d.rbSearchAllOpenFiles->Enabled()); },
           mrCancel);
    form_->menuExtReplace(nullptr);
}

TEST_F(FindInFilesFormTest, ResultsSavedAndReadBack) {
    TempFolder::write(root + "a.html", "xyz");
    dialog([&](infiles::TReplaceDialog& d) {
        text(d.cbTextToFind, "y");
        d.cbOnlyFindText->SetChecked(true);
        d.cbFilePath->SetText(root);
    });
    message();
    form_->menuExtReplace(nullptr);
    const std::string saved = tmp_ / "found";
    handlers.push_back([&](TDialogRequest& r) {
        auto* d = dynamic_cast<TOpenDialog*>(r.dialog);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Filter(), w("Plik wyników (*.rsl)|*.rsl"));
        EXPECT_EQ(d->FileName(), "wynik");
        d->SetFileName(saved);
        r.result = 1;
    });
    form_->SaveResults(nullptr);
    EXPECT_EQ(read(saved + ".rsl"), root + "a.html\r\n@2\r\n");
    handlers.push_back([&](TDialogRequest& r) {
        auto* d = dynamic_cast<TOpenDialog*>(r.dialog);
        ASSERT_NE(d, nullptr);
        d->Files()->Clear();
        d->SetFileName(saved + ".rsl");
        r.result = 1;
    });
    form_->OpenResults(nullptr);
    EXPECT_EQ(rows(), (std::vector<std::string>{root + "a.html@2", root + "a.html@2"}));
}

TEST_F(FindInFilesFormTest, JumpToAHitLandsOnItInTheEditor) {
    TempFolder::write(root + "t.html", "\tab\ncd\n");
    dialog([&](infiles::TReplaceDialog& d) {
        text(d.cbTextToFind, "d");
        d.cbOnlyFindText->SetChecked(true);
        d.cbFilePath->SetText(root);
    });
    message();
    form_->menuExtReplace(nullptr);
    ASSERT_EQ(rows(), std::vector<std::string>{root + "t.html@7"});
    form_->Wynik->Items()->Item(0)->SetSelected(true);
    form_->openIt(nullptr);
    ASSERT_EQ(pages(), 1);
    TmwCustomEdit* ed = form_->TextEditor();
    // The tab became seven blanks: the hit's "d" is character 13 of the
    // editor, and the caret stands right after it.
    EXPECT_EQ(ed->Text().substr(12, 1), "d");
    EXPECT_EQ(ed->SelStart(), 14);
    EXPECT_EQ(ed->SelLength(), 0);
}

TEST_F(FindInFilesFormTest, SecondRunAndClosingAreRefusedWhileOneGoesOn) {
    TempFolder::write(root + "p.html", "a");
    open(file("doc.html", "x\r\n"));
    dialog([&](infiles::TReplaceDialog& d) {
        text(d.cbTextToFind, "a");
        text(d.cbReplaceWith, "b");
        d.cbFilePath->SetText(root);
        d.cbPromptOnReplace->SetChecked(true);
    });
    // While the question is open, another run is asked for.
    handlers.push_back([this](TDialogRequest& r) {
        EXPECT_TRUE(form_->FindRunning());
        form_->menuExtReplace(nullptr);
        EXPECT_EQ(form_->StatusBar2->Caption(), w("Trwa już wyszukiwanie - poczekaj na jego zakończenie."));
        form_->StatusBar2->SetCaption("");
        form_->menuClose(nullptr);
        form_->menuCloseAll(nullptr);
        EXPECT_EQ(pages(), 1);
        EXPECT_EQ(form_->StatusBar2->Caption(), w("Trwa już wyszukiwanie - poczekaj na jego zakończenie."));
        r.result = IDYES;
    });
    message();
    form_->menuExtReplace(nullptr);
    EXPECT_EQ(read(root + "p.html"), "b");
    EXPECT_FALSE(form_->FindRunning());
    form_->menuClose(nullptr);
    EXPECT_EQ(pages(), 0);
}

TEST_F(FindInFilesFormTest, BrowseButtonFillsTheFolderField) {
    infiles::TReplaceDialog d(form_);
    handlers.push_back([](TDialogRequest& r) {
        EXPECT_EQ(int(r.kind), int(TDialogKind::Folder));
        r.value = "/srv/www";
        r.result = 1;
    });
    d.BrowseClick();
    EXPECT_EQ(seen.back(), w("Wybierz folder, w którym będą przeszukiwane pliki:: "));
    EXPECT_EQ(d.cbFilePath->Text(), "/srv/www/");
    // Cancelled: the field stays.
    handlers.push_back([](TDialogRequest& r) { r.result = 0; });
    d.BrowseClick();
    EXPECT_EQ(d.cbFilePath->Text(), "/srv/www/");
}

TEST_F(FindInFilesFormTest, ModesEnableTheirFields) {
    infiles::TReplaceDialog d(form_);
    EXPECT_TRUE(d.rbSearchInDirectories->Checked());
    EXPECT_FALSE(d.Proj->Enabled());
    EXPECT_TRUE(d.cbFileMask->Enabled());
    d.rbSearchAllFilesInProject->SetChecked(true);
    EXPECT_TRUE(d.Proj->Enabled());
    EXPECT_FALSE(d.cbFilePath->Enabled());
    EXPECT_FALSE(d.cbIncludeSubdirectories->Enabled());
    d.cbOnlyFindText->SetChecked(true);
    EXPECT_FALSE(d.cbReplaceWith->Enabled());
    EXPECT_EQ(d.cbFileMask->Items()->Count(), 9);
}
