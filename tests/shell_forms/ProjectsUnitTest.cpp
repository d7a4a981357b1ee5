// The projects panel on the real main window: a new project through the frames
// dialog, the list across a restart, renaming and its refusals, editing in the
// tree, the file list's rules, removing files and the size of a project.
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListView.h"
#include "language/Validator.h"
#include "shell/forms/FramesUnit.h"
#include "shell/forms/ReplaceDialog.h"
#include "shell/forms/ImageUnit.h"
#include "tests/shell_forms/DialogQueue.h"
#include "tests/shell_forms/ShellFormsTestSupport.h"
#include "tests/support/Processes.h"
#include "workspace/Projects.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <filesystem>
#include <thread>

namespace {

class ProjectsPanelTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        std::filesystem::remove(osPath(ProjectsIniName()));
        dialogs_ = std::make_unique<DialogQueue>();
        form_->FormShow(form_);
        root_ = tmp_ / "site";
        for (const char* f : {"index.html", "style.css", "logo.png", "sub/a.html", "sub/deep/b.htm"})
            TempFolder::write(root_ + "/" + f, std::string(700, 'x'));
    }
    void TearDown() override {
        dialogs_.reset();
        MainFormTest::TearDown();
    }
    // Answers the frames dialog's new-project page (queued only).
    void answerNewProject(const std::string& name, const std::string& folder, bool subfolders,
                    int result = mrOk) {
        dialogs_->on([=](TDialogRequest& r) {
            ASSERT_EQ(int(r.kind), int(TDialogKind::Form));
            auto* d = dynamic_cast<TformFrames*>(r.dialog);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Caption(), "Nowy projekt");
            EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet4);
            d->prname->SetText(name);
            d->prpath->SetText(folder);
            d->prsubf->SetChecked(subfolders);
            d->prautor->SetText(w("Jan O'Brien"));
            d->prmail->SetText("jan@example.pl");
            r.result = result;
        });
    }
    void newProject(const std::string& name, const std::string& folder, bool subfolders) {
        answerNewProject(name, folder, subfolders);
        form_->NewProject(nullptr);
    }
    void expectMessage(const std::string& text, int answer = IDOK) {
        dialogs_->on([=](TDialogRequest& r) {
            EXPECT_EQ(int(r.kind), int(TDialogKind::Message));
            EXPECT_EQ(r.caption, "Uwaga");
            EXPECT_EQ(r.text, text);
            r.result = answer;
        });
    }
    TTreeNode* node(const std::string& text) const {
        for (TTreeNode* n = form_->tree->Items()->GetFirstNode(); n; n = n->GetNext())
            if (n->Text() == text) return n;
        return nullptr;
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (int i = 0; i < form_->prfiles->Items()->Count(); ++i)
            out.push_back(form_->prfiles->Items()->Item(i)->Caption());
        return out;
    }
    void select(const std::string& text) {
        TTreeNode* n = node(text);
        ASSERT_NE(n, nullptr) << text;
        form_->tree->SetSelected(n);
        form_->treeChange(nullptr, n);
    }

    std::unique_ptr<DialogQueue> dialogs_;
    std::string root_;
};

TEST_F(ProjectsPanelTest, NewProjectWritesItsFileRegistersItAndShowsItsFolder) {
    newProject("Strona", root_ + "/", true);
    const std::string file = root_ + "/Strona.kvp";
    EXPECT_EQ(TempFolder::read(file),
              w("<project author='Jan O&apos;Brien' email='jan@example.pl'>\r\n</project>\r\n"));
    EXPECT_EQ(TProjectList().FileOf("Strona"), file);
    EXPECT_EQ(form_->ProjectsCombo->Text(), "Strona");
    EXPECT_EQ(form_->CurrentProjectFile, file);
    TTreeNode* top = form_->tree->Items()->GetFirstNode();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Text(), "Strona");
    ASSERT_EQ(top->Count(), 1);
    TTreeNode* site = top->Item(0);
    EXPECT_EQ(site->Text(), "site");
    EXPECT_EQ(site->ImageIndex(), 2);
    EXPECT_EQ(form_->tree->Selected(), site);
    ASSERT_EQ(site->Count(), 1);
    EXPECT_EQ(site->Item(0)->Text(), "sub");
    ASSERT_EQ(site->Item(0)->Count(), 1);
    EXPECT_EQ(site->Item(0)->Item(0)->Text(), "deep");
    // "Zasoby" and its five categories follow the root.
    TTreeNode* res = top->GetNextSibling();
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->Text(), "Zasoby");
    EXPECT_EQ(res->Count(), 5);
    // The first filter lists the folder's documents.
    form_->prFilters->SetItemIndex(0);
    form_->treeChange(nullptr, site);
    EXPECT_EQ(listed(), std::vector<std::string>{"index.html"});
    // Closing saves the project to its own file.
    form_->menuCloseProject(nullptr);
    EXPECT_EQ(form_->ProjectsCombo->ItemIndex(), -1);
    EXPECT_TRUE(form_->CurrentProjectFile.empty());
    const std::string p = root_;
    EXPECT_EQ(TempFolder::read(file),
              w("<project author='Jan O&apos;Brien' email='jan@example.pl'>\r\n") +
                  "  <rfolder name='site' path='" + p + "'>\r\n" +
                  "    <rfolder name='sub' path='" + p + "/sub'>\r\n" +
                  "      <rfolder name='deep' path='" + p + "/sub/deep'/>\r\n" +
                  "    </rfolder>\r\n" + "  </rfolder>\r\n" + "</project>\r\n");
}

TEST_F(ProjectsPanelTest, NewProjectRefusals) {
    newProject("Strona", root_, false);
    ASSERT_EQ(form_->ProjectsCombo->Items()->Count(), 1);
    TempFolder::write(root_ + "/Stary.kvp", "<project/>");
    struct Case {
        std::string name, folder, message;
    } cases[] = {
        {"Strona", tmp_.path(), w("Projekt o nazwie \"Strona\" już istnieje!")},
        {"Stary", root_, w("Plik projektu już istnieje:\r\n") + root_ + "/Stary.kvp"},
        {"a/b", root_, w("Nazwa projektu nie może zawierać znaków /, \\ ani =!")},
        {"a=b", root_, w("Nazwa projektu nie może zawierać znaków /, \\ ani =!")},
        {"", root_, w("Podaj nazwę projektu!")},
        {"Nowy", tmp_ / "nie-ma", w("Nie ma katalogu: ") + tmp_ / "nie-ma"},
    };
    for (const Case& c : cases) {
        answerNewProject(c.name, c.folder, false);
        expectMessage(c.message);
        form_->NewProject(nullptr);
        EXPECT_EQ(form_->ProjectsCombo->Items()->Count(), 1) << c.name;
    }
    EXPECT_EQ(TempFolder::read(root_ + "/Stary.kvp"), "<project/>");
    EXPECT_EQ(TProjectList().Names(), std::vector<std::string>{"Strona"});
    // Cancelled: nothing.
    answerNewProject("Inny", root_, false, mrCancel);
    form_->NewProject(nullptr);
    EXPECT_FALSE(FileExists(root_ + "/Inny.kvp"));
}

TEST_F(ProjectsPanelTest, TheListSurvivesARestartAndChoosingOpensTheTree) {
    newProject("Strona", root_, false);
    newProject(w("Żółw"), tmp_.path(), false);
    EXPECT_EQ(form_->ProjectsCombo->Text(), w("Żółw"));
    // A virtual folder added under the first project is saved when it closes.
    form_->ProjectsCombo->SetItemIndex(0);
    form_->ProjectsComboChange(nullptr);
    EXPECT_EQ(form_->CurrentProjectFile, root_ + "/Strona.kvp");
    select("Strona");
    form_->AddProjectFolderNode("v", form_->ProjectParser->Root(), node("Strona"), true);
    form_->FormClose(form_, *std::make_unique<TCloseAction>(caFree));
    delete form_;
    form_ = new TMainForm(Application);
    MainForm = form_;
    form_->FormShow(form_);
    ASSERT_EQ(form_->ProjectsCombo->Items()->Count(), 2);
    EXPECT_EQ(form_->ProjectsCombo->Items()->Strings(0), "Strona");
    EXPECT_EQ(form_->ProjectsCombo->Items()->Strings(1), w("Żółw"));
    EXPECT_EQ(form_->tree->Items()->Count(), 0);
    form_->ProjectsCombo->SetItemIndex(0);
    form_->ProjectsComboChange(nullptr);
    TTreeNode* top = form_->tree->Items()->GetFirstNode();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Text(), "Strona");
    ASSERT_EQ(top->Count(), 2);
    EXPECT_EQ(top->Item(0)->Text(), "site");
    EXPECT_EQ(top->Item(1)->Text(), "v");
    EXPECT_EQ(top->Item(1)->ImageIndex(), 0);
    // A registered project whose file is gone is not opened, and the open one
    // is still saved to its own file.
    TProjectList().Register("Zgubiony", tmp_ / "zgubiony.kvp");
    form_->ProjectsCombo->Items()->Add("Zgubiony");
    form_->ProjectsCombo->SetItemIndex(2);
    form_->ProjectsComboChange(nullptr);
    EXPECT_EQ(form_->CurrentProjectFile, root_ + "/Strona.kvp");
    form_->SaveProject();
    EXPECT_FALSE(FileExists(tmp_ / "zgubiony.kvp"));
    EXPECT_NE(TempFolder::read(root_ + "/Strona.kvp").find("<folder name='v'/>"), std::string::npos);
}

TEST_F(ProjectsPanelTest, RenameMovesTheFileAndRefusesTakenNames) {
    newProject("Strona", root_, false);
    newProject("Druga", root_, false);
    form_->ProjectsCombo->SetItemIndex(0);
    form_->ProjectsComboChange(nullptr);
    // Taken: refused, nothing moves.
    dialogs_->on([](TDialogRequest& r) {
        EXPECT_EQ(int(r.kind), int(TDialogKind::Input));
        EXPECT_EQ(r.caption, w("Zmień nazwę"));
        EXPECT_EQ(r.text, w("Zmień nazwę projektu:"));
        EXPECT_EQ(r.value, "Strona");
        r.value = "Druga";
        r.result = 1;
    });
    expectMessage(w("Projekt o nazwie \"Druga\" już istnieje!"));
    form_->menuProjectChangeName(nullptr);
    EXPECT_TRUE(FileExists(root_ + "/Strona.kvp"));
    EXPECT_EQ(form_->ProjectsCombo->Text(), "Strona");
    // A free name: the new file holds the open document, the old one is gone.
    dialogs_->on([](TDialogRequest& r) {
        r.value = w("Nowa nazwa");
        r.result = 1;
    });
    form_->menuProjectChangeName(nullptr);
    const std::string moved = root_ + w("/Nowa nazwa.kvp");
    EXPECT_FALSE(FileExists(root_ + "/Strona.kvp"));
    EXPECT_TRUE(FileExists(moved));
    EXPECT_NE(TempFolder::read(osPath(moved)).find("<rfolder name='site'"), std::string::npos);
    EXPECT_EQ(TProjectList().Names(), (std::vector<std::string>{"Druga", w("Nowa nazwa")}));
    EXPECT_EQ(TProjectList().FileOf(w("Nowa nazwa")), moved);
    EXPECT_EQ(form_->ProjectsCombo->Text(), w("Nowa nazwa"));
    EXPECT_EQ(form_->CurrentProjectFile, moved);
    EXPECT_EQ(form_->tree->Items()->GetFirstNode()->Text(), w("Nowa nazwa"));
}

TEST_F(ProjectsPanelTest, EditingInTheTree) {
    newProject("Strona", root_, false);
    TTreeNode* v = form_->AddProjectFolderNode("v", form_->ProjectParser->Root(),
                                               node("Strona"), true);
    // Refused for the root, "Zasoby" and the categories.
    for (const char* text : {"Strona", "Zasoby", "Grafika", "Style CSS"})
        EXPECT_FALSE(node(text)->EditText()) << text;
    for (TTreeNode* n : {v, node("site")}) {
        ASSERT_TRUE(n->EditText());
        auto* line = form_->tree->Widget()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->setText(QString::fromUtf8("Zdjęcia & O'Neil"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(line, &enter);
        QApplication::processEvents();
    }
    form_->SaveAndCloseProject();
    const std::string saved = TempFolder::read(root_ + "/Strona.kvp");
    EXPECT_NE(saved.find(w("<rfolder name='Zdjęcia &amp; O&apos;Neil' path='") + root_ + "'/>"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find(w("<folder name='Zdjęcia &amp; O&apos;Neil'/>")), std::string::npos);
}

TEST_F(ProjectsPanelTest, ListingRulesAndTheToolbar) {
    newProject("Strona", root_, false);
    TTreeNode* v = form_->AddProjectFolderNode("v", form_->ProjectParser->Root(),
                                               node("Strona"), true);
    pugi::xml_node e = form_->ProjectParser->Root().last_child();
    for (const char* f : {"index.html", "style.css", "logo.png", "gone.html"})
        form_->AddProjectFileNode(root_ + "/" + f, e);
    // A virtual folder: existing files matching the filter.
    form_->prFilters->SetItemIndex(0);
    select("v");
    EXPECT_EQ(listed(), std::vector<std::string>{"index.html"});
    TListItem* it = form_->prfiles->Items()->Item(0);
    EXPECT_EQ(it->SubItems()->Strings(0), root_ + "/index.html");
    EXPECT_EQ(it->SubItems()->Strings(1), "       1 KB");
    EXPECT_EQ(it->SubItems()->Strings(4), "0");
    EXPECT_TRUE(form_->AddFilesButton->Enabled());
    EXPECT_TRUE(form_->NewFolderButton->Enabled());
    form_->prFilters->SetItemIndex(6); // "*.*"
    form_->prFilters->OnChange(form_->prFilters);
    EXPECT_EQ(listed().size(), 3u);
    form_->prFilters->SetItemIndex(0);
    // No filter chosen: nothing matches.
    form_->prFilters->SetItemIndex(-1);
    form_->treeChange(nullptr, v);
    EXPECT_TRUE(listed().empty());
    // A category ignores the filter and lists every project file once, a
    // missing one too.
    select("Dokumenty HTML");
    EXPECT_EQ(listed(), (std::vector<std::string>{"index.html", "gone.html"}));
    EXPECT_FALSE(form_->AddFilesButton->Enabled());
    EXPECT_FALSE(form_->NewFolderButton->Enabled());
    select("Grafika");
    EXPECT_EQ(listed(), std::vector<std::string>{"logo.png"});
    // A real folder: files only, no folders, no hidden files.
    TempFolder::write(root_ + "/.ukryty.html", "x");
    form_->prFilters->SetItemIndex(6);
    select("site");
    EXPECT_EQ(listed().size(), 4u); // with the project's own file
    for (const std::string& n : listed()) EXPECT_NE(n, ".ukryty.html");
    EXPECT_FALSE(form_->AddFilesButton->Enabled());
    EXPECT_TRUE(form_->AddRealFolderButton->Enabled());
    // Sorted by type name without regard to case.
    std::vector<std::string> types;
    for (int i = 0; i < form_->prfiles->Items()->Count(); ++i)
        types.push_back(form_->prfiles->Items()->Item(i)->SubItems()->Strings(3));
    EXPECT_TRUE(std::is_sorted(types.begin(), types.end(), [](const auto& a, const auto& b) {
        return AnsiCompareText(a, b) < 0;
    }));
    // Delete on a category removes nothing and asks nothing.
    select("Grafika");
    form_->DelFolder(nullptr);
    EXPECT_NE(node("Grafika"), nullptr);
}

TEST_F(ProjectsPanelTest, ANodeChosenWhileListingEndsTheOlderListing) {
    newProject("Strona", root_, false);
    form_->prFilters->SetItemIndex(6);
    // While the folder's files are listed, the user picks a category.
    QTimer::singleShot(0, [this] {
        TTreeNode* css = node("Style CSS");
        form_->tree->SetSelected(css);
        form_->treeChange(nullptr, css);
    });
    form_->treeChange(nullptr, node("site"));
    EXPECT_EQ(listed(), std::vector<std::string>{"style.css"});
}

TEST_F(ProjectsPanelTest, DelFilesAsksWhichKindOfRemoval) {
    newProject("Strona", root_, false);
    form_->AddProjectFolderNode("v", form_->ProjectParser->Root(), node("Strona"), true);
    pugi::xml_node e = form_->ProjectParser->Root().last_child();
    form_->AddProjectFileNode(root_ + "/index.html", e);
    form_->prFilters->SetItemIndex(6);
    // From a virtual folder: out of the project, the file stays.
    select("v");
    ASSERT_EQ(form_->prfiles->Items()->Count(), 1);
    form_->prfiles->Items()->Item(0)->SetSelected(true);
    expectMessage(w("Czy napewno chcesz usunąć te pliki z projektu?"), IDNO);
    form_->DelFiles(nullptr);
    EXPECT_EQ(form_->prfiles->Items()->Count(), 1);
    form_->prfiles->Items()->Item(0)->SetSelected(true);
    expectMessage(w("Czy napewno chcesz usunąć te pliki z projektu?"), IDYES);
    form_->DelFiles(nullptr);
    EXPECT_EQ(form_->prfiles->Items()->Count(), 0);
    EXPECT_FALSE(e.first_child());
    EXPECT_TRUE(FileExists(root_ + "/index.html"));
    // From a real folder: off the disk.
    select("site");
    for (int i = 0; i < form_->prfiles->Items()->Count(); ++i)
        if (form_->prfiles->Items()->Item(i)->Caption() == "style.css")
            form_->prfiles->Items()->Item(i)->SetSelected(true);
    expectMessage(w("Czy napewno chcesz usunąć te pliki z dysku?"), IDYES);
    uint16_t del = vk::Delete;
    form_->prfilesKeyUp(form_->prfiles, del, TShiftState{});
    EXPECT_FALSE(FileExists(root_ + "/style.css"));
    EXPECT_TRUE(FileExists(root_ + "/index.html"));
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(ProjectsPanelTest, SizeCountsAMissingFile) {
    newProject("Strona", root_, false);
    pugi::xml_node root = form_->ProjectParser->Root();
    form_->AddProjectFileNode(root_ + "/index.html", root); // also in the real folder
    form_->AddProjectFileNode(tmp_ / "gone.html", root);
    // index, gone, then the folder's logo, style and the project file: five
    // paths, one of them missing.
    const int64_t total = 3 * 700 + int64_t(TempFolder::read(root_ + "/Strona.kvp").size());
    dialogs_->on([=](TDialogRequest& r) {
        EXPECT_EQ(r.caption, "Korvane PRO");
        EXPECT_EQ(r.text, w("Ilość plików: 5\r\n\r\nRozmiar projektu: ") + ProjectSizeText(total));
        r.result = IDOK;
    });
    form_->Rozmiarprojektu1Click(nullptr);
    EXPECT_EQ(form_->CollectProjectFiles(""),
              (std::vector<std::string>{root_ + "/index.html", tmp_ / "gone.html"}));
}

TEST_F(ProjectsPanelTest, DeletingAProject) {
    newProject("Strona", root_, false);
    expectMessage(w("Czy napewno chcesz usunąć ten projekt?"), IDNO);
    form_->DelProject(nullptr);
    EXPECT_TRUE(FileExists(root_ + "/Strona.kvp"));
    expectMessage(w("Czy napewno chcesz usunąć ten projekt?"), IDYES);
    form_->DelProject(nullptr);
    EXPECT_FALSE(FileExists(root_ + "/Strona.kvp"));
    EXPECT_TRUE(TProjectList().Names().empty());
    EXPECT_EQ(form_->ProjectsCombo->Items()->Count(), 0);
    EXPECT_EQ(form_->tree->Items()->Count(), 0);
    // Nothing shown: the commands do nothing.
    form_->DelProject(nullptr);
    form_->NewFolder(nullptr);
}

TEST_F(ProjectsPanelTest, OpeningFilesAndTheQuickPreview) {
    newProject("Strona", root_, false);
    form_->AddProjectFolderNode("v", form_->ProjectParser->Root(), node("Strona"), true);
    pugi::xml_node e = form_->ProjectParser->Root().last_child();
    for (const char* f : {"index.html", "logo.png", "style.css"})
        form_->AddProjectFileNode(root_ + "/" + f, e);
    form_->prFilters->SetItemIndex(6);
    select("v");
    ASSERT_EQ(form_->prfiles->Items()->Count(), 3);
    for (int i = 0; i < 3; ++i) form_->prfiles->Items()->Item(i)->SetSelected(true);
    // Only while the file list has the focus.
    form_->OpenFilesFromPr(nullptr);
    EXPECT_EQ(pages(), 0);
    form_->Show();
    form_->PanelPages->SetActivePage(form_->ProjectsSheet);
    form_->prfiles->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(form_->prfiles->Focused());
    uint16_t enter = vk::Return;
    // The picture goes to the image dialog, prepared with it.
    dialogs_->on([](TDialogRequest& r) {
        ASSERT_EQ(int(r.kind), int(TDialogKind::Form));
        EXPECT_EQ(r.caption, "Obrazek");
        auto* d = dynamic_cast<TformIMG*>(r.dialog);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->url->Text(), "logo.png");
        r.result = mrCancel;
    });
    form_->prfilesKeyUp(form_->prfiles, enter, TShiftState{});
    // The documents open.
    ASSERT_EQ(pages(), 2);
    std::vector<std::string> hints = {page(0)->Hint(), page(1)->Hint()};
    std::sort(hints.begin(), hints.end());
    EXPECT_EQ(hints, (std::vector<std::string>{root_ + "/index.html", root_ + "/style.css"}));
    // The quick preview: the address box gets the file and Enter.
    TWinControl* urls = form_->urls;
    std::vector<uint16_t> keys;
    urls->OnKeyDown = [&](TObject*, uint16_t& k, TShiftState) { keys.push_back(k); };
    form_->prfiles->SetSelected(form_->prfiles->Items()->Item(0));
    form_->ProjFastBrowse(nullptr);
    EXPECT_EQ(urls->Text(), form_->prfiles->Items()->Item(0)->SubItems()->Strings(0));
    EXPECT_EQ(keys, std::vector<uint16_t>{vk::Return});
    // The list's menu is enabled only with a selection.
    form_->PrFilesMenu->OnPopup(form_->PrFilesMenu);
    EXPECT_TRUE(form_->PrFastBrowse1->Enabled());
    form_->prfiles->SetSelected(nullptr);
    form_->PrFilesMenu->OnPopup(form_->PrFilesMenu);
    EXPECT_FALSE(form_->PrEdit1->Enabled());
}

TEST_F(ProjectsPanelTest, FoldersFromDisk) {
    newProject("Strona", root_ + "/sub", false);
    TempFolder::write(tmp_ / "other/x.html", "x");
    TempFolder::write(tmp_ / "other/in/y.css", "y");
    // A virtual folder of a folder's files, subfolders first.
    select("Strona");
    dialogs_->on([&](TDialogRequest& r) {
        EXPECT_EQ(int(r.kind), int(TDialogKind::Folder));
        r.value = tmp_ / "other";
        r.result = 1;
    });
    form_->ScanForFiles(nullptr);
    TTreeNode* other = node("other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->ImageIndex(), 0);
    EXPECT_EQ(form_->tree->Selected(), other);
    ASSERT_EQ(other->Count(), 1);
    EXPECT_EQ(other->Item(0)->Text(), "in");
    form_->prFilters->SetItemIndex(6);
    form_->treeChange(nullptr, other);
    EXPECT_EQ(listed(), std::vector<std::string>{"x.html"});
    // A real folder, with its subfolders on Yes.
    std::filesystem::create_directories(tmp_ / "other/a\xe4\xb8\xad");
    select("Strona");
    dialogs_->on([&](TDialogRequest& r) {
        r.value = tmp_ / "other/";
        r.result = 1;
    });
    expectMessage(w("Czy chcesz dodać podkatalogi?"), IDYES);
    form_->AddRealFolder(nullptr);
    TTreeNode* real = form_->tree->Selected();
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->Text(), "other");
    EXPECT_EQ(real->ImageIndex(), 2);
    ASSERT_EQ(real->Count(), 1);
    EXPECT_EQ(real->Item(0)->ImageIndex(), 2);
    // A subfolder the code page cannot name is left out and named in the status line.
    EXPECT_EQ(form_->StatusBar2->Caption(), w("Pominięte nazwy spoza Windows-1250: a?"));
    // Removing a folder asks first.
    expectMessage(w("Czy napewno chcesz usunąć ten folder?"), IDYES);
    uint16_t del = vk::Delete;
    form_->tree->OnKeyDown(form_->tree, del, TShiftState{});
    EXPECT_EQ(form_->tree->Selected(), node("Strona"));
    form_->SaveAndCloseProject();
    const std::string saved = TempFolder::read(root_ + "/sub/Strona.kvp");
    EXPECT_EQ(saved.find("<rfolder name='other'"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<file path='" + tmp_ / "other/in/y.css" + "'/>"), std::string::npos)
        << saved;
}

TEST_F(ProjectsPanelTest, OpeningAProjectFile) {
    TempFolder::write(tmp_ / "old/Stara.kvp",
                      "<project author=\"A\" email=\"\">\n <folder name=\"f\"/>\n</project>\n");
    form_->OpenDialog->SetFilter("Wszystko|*.*");
    form_->OpenDialog->SetInitialDir("/srv");
    dialogs_->on([&](TDialogRequest& r) {
        auto* d = dynamic_cast<TOpenDialog*>(r.dialog);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Filter(), "Projekty (*.kvp)|*.kvp");
        d->SetFileName(tmp_ / "old/Stara.kvp");
        r.result = 1;
    });
    form_->menuProjectOpen(nullptr);
    EXPECT_EQ(form_->OpenDialog->Filter(), "Wszystko|*.*");
    EXPECT_EQ(form_->OpenDialog->InitialDir(), "/srv");
    EXPECT_EQ(form_->ProjectsCombo->Text(), "Stara");
    EXPECT_EQ(TProjectList().FileOf("Stara"), tmp_ / "old/Stara.kvp");
    ASSERT_NE(node("f"), nullptr);
    form_->SaveAndCloseProject();
    EXPECT_EQ(TempFolder::read(tmp_ / "old/Stara.kvp"),
              "<project author='A' email=''>\r\n  <folder name='f'/>\r\n</project>\r\n");
}

TEST_F(ProjectsPanelTest, LinkCheckAndFindTakeTheProjectsFiles) {
    // No project: the find button does nothing.
    form_->ReplaceFilesInProject(nullptr);
    newProject("Strona", root_, false);
    newProject("Druga", root_ + "/sub", false);
    form_->VerifyLinksInProject(nullptr);
    TValidator& v = form_->Validator();
    EXPECT_FALSE(v.ValidateActiveDocument);
    std::vector<std::string> files;
    for (int i = 0; i < v.ValidatorFiles.Count(); ++i) files.push_back(v.ValidatorFiles[i]);
    EXPECT_EQ(files, std::vector<std::string>{root_ + "/sub/a.html"});
    EXPECT_EQ(form_->Tabsy->ActivePageIndex(), 0);
    // The panel's find: the project mode, the projects listed, the open one chosen.
    dialogs_->on([&](TDialogRequest& r) {
        auto* d = dynamic_cast<infiles::TReplaceDialog*>(r.dialog);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->rbSearchAllFilesInProject->Checked());
        EXPECT_TRUE(d->Proj->Enabled());
        ASSERT_EQ(d->Proj->Items()->Count(), 2);
        EXPECT_EQ(d->Proj->Text(), "Druga");
        d->Proj->SetItemIndex(0);
        d->cbTextToFind->SetText("xxx");
        d->cbOnlyFindText->SetChecked(true);
        r.result = mrOk;
    });
    dialogs_->on([](TDialogRequest& r) {
        EXPECT_EQ(r.text, w("Wyszukiwanie zakończone!"));
        r.result = IDOK;
    });
    form_->ReplaceFilesInProject(nullptr);
    // The project chosen there became the open one and its files were searched.
    EXPECT_EQ(form_->CurrentProjectFile, root_ + "/Strona.kvp");
    EXPECT_EQ(form_->ProjectsCombo->Text(), "Strona");
    EXPECT_GT(form_->Wynik->Items()->Count(), 0);
    for (int i = 0; i < form_->Wynik->Items()->Count(); ++i)
        EXPECT_EQ(form_->Wynik->Items()->Item(i)->Caption().rfind(root_ + "/", 0), 0u);
}

} // namespace

namespace {

// Run by the X11 test under Xvfb, driven with xdotool; skipped on the
// offscreen platform. The frames dialog is answered through the dialog hook.
class ProjectsOnX11 : public ProjectsPanelTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X11 display";
        ProjectsPanelTest::SetUp();
    }
    // Runs xdotool while the window keeps handling events.
    void xdo(const std::string& args) {
        std::atomic<bool> done{false};
        std::thread t([&] {
            testproc::output("xdotool " + args + " 2>&1");
            done = true;
        });
        while (!done) QApplication::processEvents(QEventLoop::AllEvents, 20);
        t.join();
        pump(300);
    }
    static void pump(int ms) {
        QElapsedTimer e;
        e.start();
        while (e.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void clickOn(TControl* c) {
        const QPoint p = c->Widget()->mapToGlobal(c->Widget()->rect().center());
        xdo("mousemove --sync " + std::to_string(p.x()) + " " + std::to_string(p.y()) +
            " click 1");
    }
    void showWindow() {
        form_->SetBounds(0, 0, 1000, 700);
        form_->Show();
        QElapsedTimer e;
        e.start();
        while (e.elapsed() < 5000 && !form_->Widget()->isActiveWindow()) pump(50);
        form_->PanelPages->SetActivePage(form_->ProjectsSheet);
        pump(300);
    }
    void screenshot(const char* name) {
        if (const char* dir = std::getenv("KORVANE_SCREENSHOTS"))
            testproc::output("import -window root '" + std::string(dir) + "/" + name + "'");
    }
};

TEST_F(ProjectsOnX11, NewProjectByTheButtonThenChosenAfterARestart) {
    showWindow();
    answerNewProject("Witryna", root_, true);
    clickOn(form_->NewProjectButton);
    ASSERT_TRUE(dialogs_->handlers.empty()) << "the button did not ask for a project";
    const std::string file = root_ + "/Witryna.kvp";
    EXPECT_EQ(TempFolder::read(file),
              w("<project author='Jan O&apos;Brien' email='jan@example.pl'>\r\n</project>\r\n"));
    TTreeNode* top = form_->tree->Items()->GetFirstNode();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->Count(), 1);
    EXPECT_EQ(top->Item(0)->Text(), "site");
    EXPECT_TRUE(top->Item(0)->QtItem()->treeWidget()->isVisible());
    screenshot("projects-new.png");

    // The restart: the window closes (saving the project) and a new one starts.
    TCloseAction action = caFree;
    form_->FormClose(form_, action);
    delete form_;
    form_ = new TMainForm(Application);
    MainForm = form_;
    form_->FormShow(form_);
    showWindow();
    ASSERT_EQ(form_->ProjectsCombo->Items()->Count(), 1);
    EXPECT_EQ(form_->ProjectsCombo->Items()->Strings(0), "Witryna");
    EXPECT_EQ(form_->tree->Items()->Count(), 0);
    // Chosen with the mouse and the keyboard in the list.
    clickOn(form_->ProjectsCombo);
    xdo("key --clearmodifiers Down Return");
    if (form_->ProjectsCombo->ItemIndex() < 0) xdo("key --clearmodifiers Return");
    EXPECT_EQ(form_->ProjectsCombo->Text(), "Witryna");
    top = form_->tree->Items()->GetFirstNode();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Text(), "Witryna");
    ASSERT_EQ(top->Count(), 1);
    EXPECT_EQ(top->Item(0)->Text(), "site");
    ASSERT_EQ(top->Item(0)->Count(), 1);
    EXPECT_EQ(top->Item(0)->Item(0)->Text(), "sub");
    top->Item(0)->SetExpanded(true);
    top->Item(0)->Item(0)->SetExpanded(true);
    form_->tree->SetSelected(top->Item(0));
    pump(300);
    screenshot("projects-chosen.png");
}

} // namespace
