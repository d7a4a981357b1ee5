// The FTP panel of the main window against a real FTP server on loopback
// (pyftpdlib) and against a hostile one; the permissions dialog; the
// InputQueryEx window.
#include "ShellFormsTestSupport.h"

#include "DialogQueue.h"
#include "platform/controls/TB97.h"
#include "platform/net/FtpClient.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Mask.h"
#include "shell/forms/DialogUnit.h"
#include "shell/forms/InputQueryUnit.h"
#include "tests/support/FtpServer.h"

#include <QTreeWidgetItem>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using testftp::readFile;
using testftp::writeFile;

// The main window with the settings and scratch forms, a server list, and a
// queue of scripted dialogs.
class FtpPanel : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testftp::havePyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
        std::error_code ec;
        fs::remove(osPath(LastOpenedFile()), ec);
        root = fs::path(tmp_.path()) / "root";
        fs::create_directories(root / "www" / "sub");
        writeFile(root / "www" / "a.html", "<p>www</p>\r\n");
        writeFile(root / "a.html", "<p>top</p>\r\n");
        writeFile(root / "top.txt", "top");
        ::chmod((root / "www" / "a.html").c_str(), 0644);
        formForms = new TformForms(Application);
        formSettings = new TformSettings(Application);
        form_ = new TMainForm(Application);
        MainForm = form_;
    }
    void TearDown() override {
        if (form_) {
            delete form_;
            MainForm = nullptr;
            delete formSettings;
            formSettings = nullptr;
            delete formForms;
            formForms = nullptr;
        }
        server.reset();
        dialogs.reset();
    }

    void startServer(const char* script = "ftpd.py", const std::string& arg = "") {
        server = std::make_unique<testftp::Server>(script, arg.empty() ? root.string() : arg);
        ASSERT_TRUE(server->Running());
    }
    TListItem* addServer(const std::string& name, const std::string& password,
                         const std::string& start = "", const std::string& user = "user") {
        TListItem* row = formSettings->FTPServers->Items()->Add();
        row->SetCaption(name);
        for (const std::string& s : {std::string("127.0.0.1"), user, password,
                                     std::to_string(server->Port()), start, std::string("1")})
            row->SubItems()->Add(s);
        form_->LoadFTPServers();
        return row;
    }
    // A command as the button runs it: an error reaches no one but the
    // application's handler.
    template <class Fn> void run(Fn fn) {
        try {
            fn();
        } catch (const Exception&) {
        }
    }
    void connect(const std::string& password = "secret") {
        addServer("Test", password);
        form_->FTPSrv->SetItemIndex(1);
        form_->btnFTPConnect->Click();
        ASSERT_TRUE(form_->IdFTP1->Connected());
    }
    TTreeNode* node(const std::string& text) const {
        TTreeNode* root = form_->FTPFolders->Items()->GetFirstNode();
        for (int i = 0; i < root->Count(); ++i)
            if (root->Item(i)->Text() == text) return root->Item(i);
        return nullptr;
    }
    void selectFolder(TTreeNode* n) { form_->FTPFolders->SetSelected(n); }
    TListItem* fileItem(const std::string& name) const {
        for (int i = 0; i < form_->FTPFiles->Items()->Count(); ++i)
            if (form_->FTPFiles->Items()->Item(i)->Caption() == name)
                return form_->FTPFiles->Items()->Item(i);
        return nullptr;
    }
    std::vector<std::string> fileNames() const {
        std::vector<std::string> out;
        for (int i = 0; i < form_->FTPFiles->Items()->Count(); ++i)
            out.push_back(form_->FTPFiles->Items()->Item(i)->Caption());
        return out;
    }
    void selectOnly(const std::string& name) {
        form_->FTPFiles->SetSelected(fileItem(name));
        ASSERT_NE(form_->FTPFiles->Selected(), nullptr) << name;
    }
    std::string log() const {
        std::string out;
        for (int i = 0; i < form_->DebugListBox->Items()->Count(); ++i)
            out += form_->DebugListBox->Items()->Strings(i) + "\n";
        return out;
    }
    TTabSheet* activePage() const { return form_->Edytor->ActivePage(); }
    // Opens www/a.html into a page.
    void openRemote() {
        selectFolder(node("www"));
        selectOnly("a.html");
        form_->FTPEdytuj1->Click();
        ASSERT_EQ(form_->Edytor->PageCount(), 1);
    }

    TempFolder tmp_;
    fs::path root;
    std::unique_ptr<testftp::Server> server;
    std::unique_ptr<DialogQueue> dialogs = std::make_unique<DialogQueue>();
    TMainForm* form_ = nullptr;
};

TEST_F(FtpPanel, WrongThenRightPasswordAndTheLog) {
    startServer();
    addServer("Test", "wrong");
    form_->FTPSrv->SetItemIndex(1);
    dialogs->on([](TDialogRequest& r) {
        EXPECT_EQ(r.caption, "Uwaga");
        EXPECT_EQ(r.text, w("Próba połączenia niepowiodła się!"));
        r.result = IDOK;
    });
    form_->btnFTPConnect->Click();
    EXPECT_FALSE(form_->IdFTP1->Connected());
    EXPECT_TRUE(form_->btnFTPConnect->Enabled());
    EXPECT_FALSE(form_->btnFTPDisconnect->Enabled());
    EXPECT_TRUE(form_->FTPSrv->Enabled());

    // No password kept: the prompt asks, masked.
    formSettings->FTPServers->Items()->Item(0)->SubItems()->SetStrings(2, "");
    dialogs->on([](TDialogRequest& r) {
        EXPECT_EQ(int(r.kind), int(TDialogKind::Input));
        EXPECT_EQ(r.caption, w("Podaj hasło"));
        EXPECT_EQ(r.text, w("Podaj hasło"));
        r.value = "secret";
        r.result = mrOk;
    });
    form_->btnFTPConnect->Click();
    ASSERT_TRUE(form_->IdFTP1->Connected());
    EXPECT_FALSE(form_->btnFTPConnect->Enabled());
    EXPECT_TRUE(form_->btnFTPDisconnect->Enabled());
    EXPECT_FALSE(form_->FTPSrv->Enabled());
    EXPECT_TRUE(form_->FTPTimer->Enabled());
    // The root lists the start folder: its folder under the root, its files in the list.
    ASSERT_NE(node("www"), nullptr);
    EXPECT_EQ(node("www")->Count(), 1); // the placeholder
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"a.html", "top.txt"}));
    TListItem* a = fileItem("a.html");
    EXPECT_EQ(a->SubItems()->Strings(1), "12");
    EXPECT_EQ(a->SubItems()->Strings(0).size(), std::string("2004-03-07 09:05").size());

    const std::string text = log();
    EXPECT_NE(text.find(">> PASS ****"), std::string::npos) << text;
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    EXPECT_NE(text.find("<< 230"), std::string::npos);
    // "[dd-mm-yy hh:nn:ss]" then the prefix.
    const std::string first = form_->DebugListBox->Items()->Strings(0);
    ASSERT_GT(first.size(), 22u);
    EXPECT_EQ(first[0], '[');
    EXPECT_EQ(first[18], ']');
    EXPECT_EQ(first.substr(19, 3), "<< ");
    EXPECT_EQ(form_->DebugListBox->ItemIndex(), form_->DebugListBox->Items()->Count() - 1);

    // Sent lines red, received blue; the selected one white on the highlight.
    TCanvas* c = form_->DebugListBox->Canvas();
    int sent = -1, received = -1;
    for (int i = 0; i < form_->DebugListBox->Items()->Count(); ++i) {
        const std::string l = form_->DebugListBox->Items()->Strings(i);
        if (l.find(">>") != std::string::npos) sent = i;
        else received = i;
    }
    ASSERT_GE(sent, 0);
    ASSERT_GE(received, 0);
    const TRect r{0, 0, 300, 16};
    form_->DebugListBoxDrawItem(form_->DebugListBox, sent, r, 0);
    EXPECT_EQ(c->Font()->Color(), TColor(0x0000FF));
    EXPECT_EQ(c->Brush()->Color(), clWindow);
    form_->DebugListBoxDrawItem(form_->DebugListBox, received, r, 0);
    EXPECT_EQ(c->Font()->Color(), TColor(0xFF0000));
    form_->DebugListBoxDrawItem(form_->DebugListBox, received, r, odSelected);
    EXPECT_EQ(c->Brush()->Color(), TColor(0x895F0A));
    EXPECT_EQ(c->Font()->Color(), clWhite);

    form_->btnFTPDisconnect->Click();
    EXPECT_FALSE(form_->IdFTP1->Connected());
    EXPECT_TRUE(form_->btnFTPConnect->Enabled());
    EXPECT_EQ(form_->FTPFolders->Items()->Count(), 1);
    EXPECT_EQ(form_->FTPFiles->Items()->Count(), 0);
    EXPECT_FALSE(form_->FTPTimer->Enabled());
}

TEST_F(FtpPanel, OpenEditAndSaveARemotePage) {
    startServer();
    connect();
    openRemote();
    TTabSheet* p = activePage();
    EXPECT_EQ(p->Hint(), "ftp://127.0.0.1/www/a.html");
    EXPECT_EQ(p->Tag(), 1);
    EXPECT_EQ(form_->MainEditorOf(p)->Hint(), "/www");
    EXPECT_TRUE(fs::is_directory(osPath(ProgramDir() + "Temp")));
    EXPECT_FALSE(fs::exists(osPath(ProgramDir() + "Temp/a.html")));
    TmwCustomEdit* e = form_->MainEditorOf(p);
    EXPECT_EQ(e->Lines()->Strings(0), "<p>www</p>");
    e->Lines()->SetStrings(0, "<p>edited</p>");
    e->SetModified(true);
    form_->menuSave(nullptr);
    EXPECT_FALSE(e->Modified());
    EXPECT_NE(readFile(root / "www" / "a.html").find("<p>edited</p>"), std::string::npos);
    EXPECT_EQ(readFile(root / "a.html"), "<p>top</p>\r\n");
    EXPECT_FALSE(fs::exists(osPath(ProgramDir() + "Temp/a.html")));
}

TEST_F(FtpPanel, CommandsActInTheListedFolderAfterASave) {
    startServer();
    connect();
    openRemote();
    TmwCustomEdit* e = form_->MainEditorOf(activePage());
    // The list shows the root again; the save goes to /www and comes back.
    selectFolder(form_->FTPFolders->Items()->GetFirstNode());
    ASSERT_NE(fileItem("a.html"), nullptr);
    e->Lines()->SetStrings(0, "<p>saved</p>");
    e->SetModified(true);
    form_->menuSave(nullptr);
    EXPECT_FALSE(e->Modified());
    selectOnly("a.html");
    dialogs->on([](TDialogRequest& r) {
        EXPECT_EQ(r.text, w("Czy napewno chesz usunąć zaznaczone pliki?"));
        EXPECT_EQ(r.caption, "Uwaga");
        r.result = IDYES;
    });
    form_->btnFTPDelFile->Click();
    EXPECT_FALSE(fs::exists(root / "a.html"));
    EXPECT_TRUE(fs::exists(root / "www" / "a.html"));
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"top.txt"}));
}

TEST_F(FtpPanel, ADocumentGoesOnlyToTheServerItCameFrom) {
    startServer();
    connect();
    addServer("Inny", "secret");
    form_->FTPSrv->SetItemIndex(1);
    openRemote();
    TmwCustomEdit* e = form_->MainEditorOf(activePage());
    e->Lines()->SetStrings(0, "<p>not sent</p>");
    e->SetModified(true);
    const std::string mismatch = w("Nie możesz zapisać pliku \"a.html\" na tym serwerze!\r\n"
                                   "Plik pochodzi z serwera \"Test\"");
    // Another server chosen.
    form_->FTPSrv->SetItemIndex(2);
    dialogs->on([&](TDialogRequest& r) {
        EXPECT_EQ(r.text, mismatch);
        EXPECT_EQ(r.caption, "Uwaga");
        r.result = IDOK;
    });
    form_->menuSave(nullptr);
    EXPECT_TRUE(e->Modified());
    // The same index, but the list changed under it in the settings.
    form_->FTPSrv->SetItemIndex(1);
    formSettings->FTPServers->Items()->Item(0)->SetCaption("Zmieniony");
    dialogs->on([&](TDialogRequest& r) {
        EXPECT_EQ(r.text, mismatch);
        r.result = IDOK;
    });
    form_->menuSave(nullptr);
    EXPECT_TRUE(e->Modified());
    EXPECT_EQ(readFile(root / "www" / "a.html"), "<p>www</p>\r\n");
}

TEST_F(FtpPanel, DownloadUploadRenameChmodAndNewFolder) {
    startServer();
    connect();
    selectFolder(node("www"));
    // "Pobierz plik" into a chosen folder.
    const fs::path chosen = fs::path(tmp_.path()) / "chosen";
    fs::create_directories(chosen);
    selectOnly("a.html");
    dialogs->on([&](TDialogRequest& r) {
        EXPECT_EQ(int(r.kind), int(TDialogKind::Folder));
        r.value = chosen.string();
        r.result = 1;
    });
    form_->btnFTPGetFile->Click();
    EXPECT_EQ(readFile(chosen / "a.html"), "<p>www</p>\r\n");

    // "Wyślij plik": three files, names lower-cased, the filter restored.
    const std::string filter = form_->OpenDialog->Filter();
    std::vector<std::string> local;
    for (const char* n : {"UP.HTML", "Style.Css", "notes.txt"}) {
        writeFile(chosen / n, n);
        local.push_back((chosen / n).string());
    }
    dialogs->on([&](TDialogRequest& r) {
        auto* d = dynamic_cast<TOpenDialog*>(r.dialog);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Filter(), "Wszystkie pliki|*.*");
        for (const auto& f : local) d->Files()->Add(f);
        r.result = 1;
    });
    form_->btnFTPSendFile->Click();
    EXPECT_EQ(form_->OpenDialog->Filter(), filter);
    EXPECT_EQ(readFile(root / "www" / "up.html"), "UP.HTML");
    EXPECT_EQ(readFile(root / "www" / "style.css"), "Style.Css");
    EXPECT_TRUE(fs::exists(root / "www" / "notes.txt"));
    EXPECT_NE(fileItem("up.html"), nullptr); // refreshed
    // Cancelled: the filter is restored too.
    dialogs->on([](TDialogRequest& r) { r.result = 0; });
    form_->btnFTPSendFile->Click();
    EXPECT_EQ(form_->OpenDialog->Filter(), filter);

    // Renaming in place.
    TListItem* up = fileItem("up.html");
    up->QtItem()->setText(0, "renamed.html");
    EXPECT_EQ(up->Caption(), "renamed.html");
    EXPECT_TRUE(fs::exists(root / "www" / "renamed.html"));
    EXPECT_FALSE(fs::exists(root / "www" / "up.html"));

    // Permissions: the dialog shows the listing's 644; a tick sends 645.
    selectOnly("a.html");
    EXPECT_EQ(fileItem("a.html")->SubItems()->Strings(2), "rw--r---r--");
    dialogs->on([](TDialogRequest& r) {
        auto* d = dynamic_cast<TformDialog*>(r.dialog);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->attr->Text(), "644");
        d->CheckBox7->SetChecked(true);
        r.result = mrOk;
    });
    form_->btnFTPChangeProps->Click();
    struct stat st;
    ASSERT_EQ(::stat((root / "www" / "a.html").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0645u);
    EXPECT_NE(log().find(">> SITE CHMOD 645 a.html"), std::string::npos);
    EXPECT_EQ(fileItem("a.html")->SubItems()->Strings(2), "rw--r---r-x");

    // A new folder in the listed folder, under the selected node.
    dialogs->on([](TDialogRequest& r) {
        EXPECT_EQ(r.caption, w("Utwórz katalog"));
        EXPECT_EQ(r.text, w("Podaj nazwę nowego katalogu"));
        r.value = "nowy";
        r.result = mrOk;
    });
    form_->btnFTPNewDir->Click();
    EXPECT_TRUE(fs::is_directory(root / "www" / "nowy"));
    TTreeNode* www = node("www");
    bool added = false;
    for (int i = 0; i < www->Count(); ++i) added |= www->Item(i)->Text() == "nowy";
    EXPECT_TRUE(added);
}

TEST_F(FtpPanel, SendingTheEditedDocument) {
    startServer();
    connect();
    selectFolder(node("www"));
    const fs::path site = fs::path(tmp_.path()) / "site";
    fs::create_directories(site);
    writeFile(site / "Index.html", "<p>local</p>\r\n");
    form_->Otworz((site / "Index.html").string());
    form_->ShowTabs();
    form_->btnFTPSaveCurrent->Click();
    EXPECT_NE(readFile(root / "www" / "Index.html").find("<p>local</p>"), std::string::npos);
    EXPECT_NE(fileItem("Index.html"), nullptr);
    EXPECT_GE(form_->TempFiles->IndexOf(ProgramDir() + "Settings/~Temp.html"), 0);

    // An untitled document: the name is asked for, "nowy.html" proposed.
    form_->menuBlank(nullptr);
    dialogs->on([](TDialogRequest& r) {
        EXPECT_EQ(r.caption, "Nazwa pliku");
        EXPECT_EQ(r.text, w("Podaj nazwę pliku"));
        EXPECT_EQ(r.value, "nowy.html");
        r.result = mrOk;
    });
    form_->btnFTPSaveCurrent->Click();
    EXPECT_TRUE(fs::exists(root / "www" / "nowy.html"));
}

TEST_F(FtpPanel, KeepAliveAndADroppedConnection) {
    startServer();
    connect();
    formSettings->CheckBox26->SetChecked(true);
    formSettings->ftpcommand->SetText("SYST");
    form_->FTPTimerTimer(form_->FTPTimer);
    EXPECT_NE(log().find(">> SYST"), std::string::npos);
    formSettings->CheckBox26->SetChecked(false);
    const int lines = form_->DebugListBox->Items()->Count();
    form_->FTPTimerTimer(form_->FTPTimer);
    EXPECT_EQ(form_->DebugListBox->Items()->Count(), lines);

    // The server drops the session: the next listing asks; No disconnects.
    server->DropSessions();
    ASSERT_TRUE(testproc::waitFor([&] { return !form_->IdFTP1->Connected(); },
                                  std::chrono::seconds(5)));
    const std::string question = w("Połącczenie utracone. Czy chcesz połączyć się ponownie?");
    dialogs->on([&](TDialogRequest& r) {
        EXPECT_EQ(r.text, question);
        EXPECT_EQ(r.caption, "Uwaga");
        r.result = IDNO;
    });
    form_->btnFTPRefresh->Click();
    EXPECT_TRUE(form_->btnFTPConnect->Enabled());
    EXPECT_FALSE(form_->btnFTPDisconnect->Enabled());

    // Yes connects again.
    form_->btnFTPConnect->Click();
    ASSERT_TRUE(form_->IdFTP1->Connected());
    server->DropSessions();
    ASSERT_TRUE(testproc::waitFor([&] { return !form_->IdFTP1->Connected(); },
                                  std::chrono::seconds(5)));
    dialogs->on([&](TDialogRequest& r) {
        EXPECT_EQ(r.text, question);
        r.result = IDYES;
    });
    form_->btnFTPRefresh->Click();
    EXPECT_TRUE(form_->IdFTP1->Connected());
    EXPECT_FALSE(form_->btnFTPConnect->Enabled());
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"a.html", "top.txt"}));
}

TEST_F(FtpPanel, ExpandingAndTheMaskAndHiddenFiles) {
    startServer();
    writeFile(root / "www" / ".hidden.html", "h");
    writeFile(root / "www" / "pic.png", "p");
    connect();
    TTreeNode* www = node("www");
    www->Expand(false);
    ASSERT_EQ(www->Count(), 1);
    EXPECT_EQ(www->Item(0)->Text(), "sub");
    // The list shows the expanded folder without a second listing.
    EXPECT_NE(fileItem("pic.png"), nullptr);
    TTreeNode* sub = www->Item(0);
    sub->Expand(false);
    EXPECT_EQ(sub->Count(), 0);
    EXPECT_EQ(form_->FTPFolders->Tag(), 0);

    selectFolder(www);
    form_->FTPFiltry1->Items(0)->Click(); // "Pliki HTML"
    EXPECT_EQ(form_->Splitter1->Hint(), "*.htm*");
    // The server lists dot files itself.
    EXPECT_EQ(fileNames(), (std::vector<std::string>{".hidden.html", "a.html"}));
    form_->FTPFiltry1->Items(3)->Click();
    EXPECT_NE(fileItem("pic.png"), nullptr);
    // Hidden files: the listing asks with "-la" while the button is down.
    form_->tbHiddenFiles->Click();
    ASSERT_TRUE(form_->tbHiddenFiles->Down());
    EXPECT_EQ(form_->FtpListOptions, "-la");
    EXPECT_NE(log().rfind(">> LIST -la"), std::string::npos);
    form_->tbHiddenFiles->Click();
    EXPECT_EQ(form_->FtpListOptions, "");
    // While disconnected the button changes nothing in the options.
    form_->btnFTPDisconnect->Click();
    form_->tbHiddenFiles->Click();
    EXPECT_EQ(form_->FtpListOptions, "");
}

TEST_F(FtpPanel, AHostileServerWritesNothingOutsideAndKeepsTheDocumentModified) {
    startServer("hostile_ftpd.py", "names");
    addServer("Zly", "p", "", "u");
    form_->FTPSrv->SetItemIndex(1);
    form_->btnFTPConnect->Click();
    ASSERT_TRUE(form_->IdFTP1->Connected());
    // Only names that stay in their folder are listed; the rest is noted.
    // The list keeps itself sorted by the shared comparison.
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"good.html", "link.html"}));
    const std::string text = log();
    EXPECT_NE(text.find(w("!! Pominięto nazwę z listy serwera: ../escape.html")), std::string::npos)
        << text;
    EXPECT_NE(text.find("/etc/evil.html"), std::string::npos);
    EXPECT_NE(text.find("nul?.html"), std::string::npos);

    const fs::path chosen = fs::path(tmp_.path()) / "chosen";
    fs::create_directories(chosen);
    selectOnly("good.html");
    dialogs->on([&](TDialogRequest& r) {
        r.value = chosen.string();
        r.result = 1;
    });
    form_->btnFTPGetFile->Click();
    EXPECT_TRUE(fs::exists(chosen / "good.html"));
    EXPECT_EQ(std::distance(fs::directory_iterator(chosen), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(fs::path(tmp_.path()) / "escape.html"));

    // The upload is refused: the error is shown and the document stays modified.
    selectOnly("good.html");
    form_->FTPEdytuj1->Click();
    ASSERT_EQ(form_->Edytor->PageCount(), 1);
    TmwCustomEdit* e = form_->MainEditorOf(activePage());
    e->Lines()->SetStrings(0, "<p>changed</p>");
    e->SetModified(true);
    dialogs->on([](TDialogRequest& r) {
        EXPECT_EQ(r.caption, w("Błąd"));
        r.result = IDOK;
    });
    form_->menuSave(nullptr);
    EXPECT_TRUE(e->Modified());
    const fs::path temp = osPath(ProgramDir() + "Temp");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp), fs::directory_iterator()), 0);
}

TEST_F(FtpPanel, AnEndlessListingEndsTheCommandOnly) {
    startServer("hostile_ftpd.py", "endless");
    addServer("Zly", "p", "", "u");
    form_->IdFTP1->MaxListingBytes = 1 << 20;
    form_->FTPSrv->SetItemIndex(1);
    dialogs->on([](TDialogRequest& r) {
        EXPECT_EQ(r.text, w("Próba połączenia niepowiodła się!"));
        r.result = IDOK;
    });
    form_->btnFTPConnect->Click();
    EXPECT_FALSE(form_->IdFTP1->Connected());
    EXPECT_TRUE(form_->btnFTPConnect->Enabled());
}

TEST_F(FtpPanel, NothingReachesTheClientWhileACallRuns) {
    startServer();
    connect();
    openRemote();
    TmwCustomEdit* e = form_->MainEditorOf(activePage());
    e->Lines()->SetStrings(0, "<p>later</p>");
    e->SetModified(true);
    formSettings->CheckBox26->SetChecked(true);
    selectOnly("a.html");
    int lines = 0;
    // Inside "Usuń", while its question is open: a refresh, a keep-alive and
    // the save of the FTP document all find the client held.
    dialogs->on([&](TDialogRequest& r) {
        EXPECT_TRUE(form_->FTPBusy());
        lines = form_->DebugListBox->Items()->Count();
        form_->btnFTPRefresh->Click();
        form_->FTPTimerTimer(form_->FTPTimer);
        form_->menuSave(nullptr);
        EXPECT_EQ(form_->DebugListBox->Items()->Count(), lines);
        r.result = IDNO;
    });
    form_->btnFTPDelFile->Click();
    EXPECT_FALSE(form_->FTPBusy());
    EXPECT_TRUE(e->Modified());
    EXPECT_EQ(readFile(root / "www" / "a.html"), "<p>www</p>\r\n");
}

TEST_F(FtpPanel, AddingAServerFromTheCombo) {
    startServer();
    addServer("Pierwszy", "secret");
    addServer("Drugi", "secret");
    form_->FTPSrv->SetItemIndex(0);
    dialogs->on([](TDialogRequest& r) {
        EXPECT_EQ(r.dialog, formSettings);
        EXPECT_EQ(formSettings->PageControl1->ActivePageIndex(), 8);
        formSettings->FTPServers->SetSelected(formSettings->FTPServers->Items()->Item(1));
        r.result = mrOk;
    });
    form_->FTPSrvChange(form_->FTPSrv);
    EXPECT_EQ(form_->FTPSrv->ItemIndex(), 2);
    // "Dodaj..." chosen: connecting empties the log and does nothing else.
    form_->DebugListBox->Items()->Add("old");
    form_->FTPSrv->SetItemIndex(0);
    form_->btnFTPConnect->Click();
    EXPECT_EQ(form_->DebugListBox->Items()->Count(), 0);
    EXPECT_FALSE(form_->IdFTP1->Connected());
    // A port that is no number ends it before any attempt, silently.
    formSettings->FTPServers->Items()->Item(0)->SubItems()->SetStrings(3, "21a");
    form_->FTPSrv->SetItemIndex(1);
    form_->btnFTPConnect->Click();
    EXPECT_FALSE(form_->IdFTP1->Connected());
    EXPECT_TRUE(form_->btnFTPConnect->Enabled());
}

// ---------------------------------------------------------------------------
// The permissions dialog

class PermissionsDialog : public ::testing::Test {
protected:
    std::unique_ptr<TformDialog> d = std::make_unique<TformDialog>(Application);
    std::string boxes() const {
        std::string s;
        for (TCheckBox* b : {d->CheckBox1, d->CheckBox2, d->CheckBox3, d->CheckBox6, d->CheckBox5,
                             d->CheckBox4, d->CheckBox9, d->CheckBox8, d->CheckBox7})
            s += b->Checked() ? '1' : '0';
        return s;
    }
};

TEST_F(PermissionsDialog, DesignAndLetterGroups) {
    EXPECT_EQ(d->Caption(), w("Zmień atrybuty"));
    EXPECT_EQ(d->ClientWidth(), 390);
    EXPECT_EQ(d->ClientHeight(), 167);
    EXPECT_EQ(d->attr->Text(), "666");
    EXPECT_EQ(boxes(), "000000000");
    EXPECT_EQ(d->CheckBox6->Caption(), "Czytaj");
    EXPECT_EQ(d->CheckBox4->Caption(), "Wykonaj");
    EXPECT_EQ(d->CheckBox7->TabOrder(), 8);
    d->UstawAtrybuty2("rwx", "r-x", "r--");
    EXPECT_EQ(boxes(), "111101100");
    EXPECT_EQ(d->attr->Text(), "754");
    EXPECT_EQ(d->PobierzAtrybuty(), "754");
}

TEST_F(PermissionsDialog, TheFieldAndTheBoxes) {
    struct Case {
        const char *text, *boxes;
    } cases[] = {{"5__", "101000000"}, {"3__", "011000000"}, {"7_0", "111000000"},
                 {"644", "110100100"}, {"789", "111000000"}, {"", "000000000"}};
    for (const auto& c : cases) {
        d->UstawAtrybuty("777");
        d->UstawAtrybuty(c.text);
        EXPECT_EQ(boxes(), c.boxes) << c.text;
    }
    // Typed text changes the boxes only when the field is left.
    d->UstawAtrybuty("000");
    d->attr->SetText("5");
    EXPECT_EQ(boxes(), "000000000");
    EXPECT_EQ(d->attr->Text(), "5__");
    d->attrExit(d->attr);
    EXPECT_EQ(boxes(), "101000000");
    // A click writes the field at once.
    d->UstawAtrybuty("000");
    d->CheckBox9->SetChecked(true);
    EXPECT_EQ(d->attr->Text(), "004");
}

// ---------------------------------------------------------------------------
// The InputQueryEx window

TEST(InputQueryExWindowTest, LayoutMaskAndAnswers) {
    SetDialogHook([](TDialogRequest& r) {
        if (r.kind == TDialogKind::Input) return false; // the window itself shows
        auto* f = dynamic_cast<TForm*>(r.dialog);
        EXPECT_NE(f, nullptr);
        if (!f) return false;
        EXPECT_EQ(f->Font()->Name(), "Tahoma");
        EXPECT_EQ(f->Caption(), w("Podaj hasło"));
        auto* e = dynamic_cast<TEdit*>(f->FindComponent("Edit"));
        EXPECT_NE(e, nullptr);
        if (!e) return false;
        EXPECT_EQ(e->PasswordChar(), '*');
        EXPECT_EQ(e->MaxLength(), 255);
        EXPECT_GT(f->ClientWidth(), e->Left() + e->Width());
        EXPECT_GT(f->ClientHeight(), e->Top() + e->Height());
        e->SetText(std::string(300, 'x'));
        r.result = mrOk;
        return true;
    });
    std::string value;
    EXPECT_TRUE(InputQueryExWindow({w("Podaj hasło"), w("Podaj hasło"), "", true}, value));
    EXPECT_EQ(value, std::string(255, 'x'));
    SetDialogHook([](TDialogRequest& r) {
        r.result = mrCancel;
        return true;
    });
    EXPECT_FALSE(InputQueryExWindow({"Nazwa pliku", "Podaj", "nowy.html", false}, value));
    EXPECT_EQ(value, "");
    SetDialogHook(nullptr);
}

} // namespace
// The page stacks title, combo, buttons, tree and splitter at the top, the
// progress and status bars at the bottom, and the file list fills the rest.
TEST(FtpPanelLayout, TheFileListFillsThePage) {
    TempFolder tmp;
    formForms = new TformForms(Application);
    formSettings = new TformSettings(Application);
    auto* f = new TMainForm(Application);
    MainForm = f;
    f->SetBounds(0, 0, 1000, 1000);
    f->Show();
    std::vector<TControl*> top = {f->FTPTitle, f->FTPSrv, f->FTPBar, f->Panel19, f->Splitter1,
                                  f->FTPFiles, f->ProgressBar2, f->StatusBar3};
    for (size_t i = 1; i < top.size(); ++i)
        EXPECT_EQ(top[i]->Top(), top[i - 1]->Top() + top[i - 1]->Height()) << top[i]->Name();
    EXPECT_GT(f->FTPFiles->Height(), 50);
    EXPECT_EQ(f->StatusBar3->Top() + f->StatusBar3->Height(), f->FTPSheet->ClientHeight());
    EXPECT_EQ(f->FTPLogSheet->PageControl(), f->Tabsy);
    EXPECT_EQ(f->FTPTitle->Caption(), w("Moduł FTP"));
    delete f;
    MainForm = nullptr;
    delete formSettings;
    formSettings = nullptr;
    delete formForms;
    formForms = nullptr;
}
