// TMainForm's FTP publishing: the side panel's page "Moduł FTP" (server combo,
// folder tree, file list, buttons and menu), the keep-alive timer, the protocol
// log on the page "FTP Log", and the upload of documents that came from FTP.
//
// Every call of the client blocks; while one runs (ftpBusy_) no panel command,
// no save of an FTP document and no keep-alive reaches the client. Commands on
// the file list act in the folder whose listing it shows (ftpListedFolder_).
#include "platform/controls/DfsCtrls.h"
#include "platform/net/FtpClient.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ListView.h"
#include "shell/DocumentNames.h"
#include "shell/Uruchamiacz.h"
#include "shell/forms/DialogUnit.h"
#include "shell/forms/FTPSecrets.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/InputQueryUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/ReplaceDialog.h"
#include "shell/forms/SettingsUnit.h"
#include "workspace/FtpListing.h"
#include "workspace/MaskSearch.h"

#include <cmath>

using namespace mainform;

namespace {

const std::string WarningCaption = "Uwaga";

// Clears a flag when the scope ends, also after an error.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

// Text transfers again when the scope ends.
class BinaryScope {
public:
    explicit BinaryScope(net::TFtpClient& c) : c_(c) { c_.SetBinary(true); }
    ~BinaryScope() { c_.SetBinary(false); }
    BinaryScope(const BinaryScope&) = delete;
    BinaryScope& operator=(const BinaryScope&) = delete;

private:
    net::TFtpClient& c_;
};

void restartTimer(TTimer* t) {
    t->SetEnabled(false);
    t->SetEnabled(true);
}

std::string subItem(TListItem* row, int i) {
    TStrings* s = row->SubItems();
    return i < s->Count() ? s->Strings(i) : std::string();
}

// A name as the log may show it: control characters as "?".
std::string printable(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32) c = '?';
    return out;
}

// FTPRefresh when the scope ends, also after an error.
class RefreshAtEnd {
public:
    explicit RefreshAtEnd(TMainForm* f) : f_(f) {}
    ~RefreshAtEnd() {
        guarded(f_, [this] { f_->FTPRefresh(f_); });
    }
    RefreshAtEnd(const RefreshAtEnd&) = delete;
    RefreshAtEnd& operator=(const RefreshAtEnd&) = delete;

private:
    TMainForm* f_;
};

} // namespace

// ---------------------------------------------------------------------------
// The panel

void TMainForm::buildFTP() {
    IdFTP1 = std::make_unique<net::TFtpClient>();
    IdFTP1->OnDisconnected = [this] { IdFTP1Disconnected(); };
    IdFTP1->OnWorkBegin = [this](net::TWorkMode m, int64_t size) { IdFTP1WorkBegin(int(m), size); };
    IdFTP1->OnWork = [this](net::TWorkMode m, int64_t bytes) { IdFTP1Work(int(m), bytes); };
    IdFTP1->OnWorkEnd = [this](net::TWorkMode m) { IdFTP1WorkEnd(int(m)); };
    IdFTP1->OnReceived = [this](const std::string& t) { PutToDebugLog("<< ", t); };
    IdFTP1->OnSent = [this](const std::string& t) { PutToDebugLog(">> ", t); };

    FTPSheet = new TTabSheet(this);
    FTPSheet->SetName("FTPSheet");
    FTPSheet->SetPageControl(PanelPages);
    FTPSheet->SetCaption("FTP");

    FTPTitle = new TPanel(this);
    FTPTitle->SetName("FTPTitle");
    FTPTitle->SetParent(FTPSheet);
    // Stacked from the top in the order of their Top.
    FTPTitle->SetBounds(0, 0, 200, 18);
    FTPTitle->SetAlign(alTop);
    FTPTitle->SetCaption(pl("Moduł FTP"));
    FTPTitle->SetBevelOuter(bvNone);

    FTPSrv->SetParent(FTPSheet);
    FTPSrv->SetBounds(0, 18, 200, 22);
    FTPSrv->SetAlign(alTop);
    FTPSrv->SetHint(pl("Wybierz ustawienia pulpitu"));
    FTPSrv->OnChange = [this](TObject* s) { FTPSrvChange(s); };
    // FTPSrvDrawItem (the file browser's owner-drawn combos) draws its items later.

    FTPBar = new TPanel(this);
    FTPBar->SetName("FTPBar");
    FTPBar->SetParent(FTPSheet);
    FTPBar->SetBounds(0, 40, 200, 26);
    FTPBar->SetAlign(alTop);
    FTPBar->SetCaption("");
    FTPBar->SetBevelOuter(bvNone);
    auto button = [this](const char* name, const std::string& hint,
                         void (TMainForm::*handler)(TObject*)) {
        auto* b = new TToolbarButton97(this);
        b->SetName(name);
        b->SetParent(FTPBar);
        b->SetHint(hint);
        b->SetShowHint(true);
        b->SetImages(actImgList);
        b->OnClick = [this, handler](TObject* s) { ftpCommand(s, handler); };
        return b;
    };
    btnFTPConnect = button("btnFTPConnect", pl("Podłącz"), &TMainForm::FTPConnect);
    btnFTPDisconnect = button("btnFTPDisconnect", pl("Rozłącz"), &TMainForm::FTPDisconnect);
    btnFTPDisconnect->SetEnabled(false);
    btnFTPGetFile = button("btnFTPGetFile", "Pobierz plik", &TMainForm::FTPGetFile);
    btnFTPSendFile = button("btnFTPSendFile", pl("Wyślij plik"), &TMainForm::FTPSendFile);
    btnFTPNewDir = button("btnFTPNewDir", pl("Utwórz katalog"), &TMainForm::FTPNewDir);
    btnSendCommand = button("btnSendCommand", "Wykonaj polecenie", &TMainForm::btnSendCommandClick);
    btnFTPRefresh = button("btnFTPRefresh", pl("Odśwież"), &TMainForm::FTPRefresh);
    btnFTPDelFile = button("btnFTPDelFile", pl("Usuń plik"), &TMainForm::FTPDelFile);
    btnFTPSaveCurrent =
        button("btnFTPSaveCurrent", pl("Wyślij edytowany plik"), &TMainForm::FTPSaveCurrent);
    btnFTPChangeProps =
        button("btnFTPChangeProps", pl("Zmień atrybuty pliku"), &TMainForm::FTPChangeProps);
    tbHiddenFiles = button("tbHiddenFiles", pl("Wyświetlaj ukryte pliki"),
                           &TMainForm::tbHiddenFilesClick);
    tbHiddenFiles->SetGroupIndex(36);
    tbHiddenFiles->SetAllowAllUp(true);
    // Short captions (the hints say the whole), in rows as wide as the panel.
    const char* captions[] = {"Połącz",  "Rozłącz", "Pobierz", "Wyślij",   "Katalog", "Polecenie",
                              "Odśwież", "Usuń",    "Wyślij edytowany", "Atrybuty", "Ukryte"};
    TToolbarButton97* all[] = {btnFTPConnect, btnFTPDisconnect, btnFTPGetFile, btnFTPSendFile,
                               btnFTPNewDir,  btnSendCommand,   btnFTPRefresh, btnFTPDelFile,
                               btnFTPSaveCurrent, btnFTPChangeProps, tbHiddenFiles};
    int x = 0, y = 1;
    for (size_t i = 0; i < std::size(all); ++i) {
        const std::string caption = pl(captions[i]);
        const int width = 12 + 6 * int(caption.size());
        if (x > 0 && x + width > 200) {
            x = 0;
            y += 22;
        }
        all[i]->SetCaption(caption);
        all[i]->SetBounds(x, y, width, 22);
        x += width;
    }
    FTPBar->SetHeight(y + 23);

    ProgressBar2 = new TProgressBar(this);
    ProgressBar2->SetName("ProgressBar2");
    ProgressBar2->SetParent(FTPSheet);
    ProgressBar2->SetBounds(0, 8000, 200, 10);
    ProgressBar2->SetAlign(alBottom);
    ProgressBar2->SetMax(100);

    StatusBar3 = new TStatusBar(this);
    StatusBar3->SetName("StatusBar3");
    StatusBar3->SetParent(FTPSheet);
    StatusBar3->SetBounds(0, 9000, 200, 19);
    StatusBar3->SetAlign(alBottom);
    StatusBar3->SetSimplePanel(true);
    imgFTPFolders = new TImageList(this);
    imgFTPFolders->SetName("imgFTPFolders");
    dfsSystemImageList1 = new TdfsSystemImageList(this);
    dfsSystemImageList1->SetName("dfsSystemImageList1");

    Panel19 = new TPanel(this);
    Panel19->SetName("Panel19");
    Panel19->SetParent(FTPSheet);
    Panel19->SetBounds(0, FTPBar->Top() + FTPBar->Height(), 200, 150);
    Panel19->SetAlign(alTop);
    Panel19->SetCaption("");
    Panel19->SetBevelOuter(bvNone);
    FTPFolders = new TTreeView(this);
    FTPFolders->SetName("FTPFolders");
    FTPFolders->SetParent(Panel19);
    FTPFolders->SetAlign(alClient);
    FTPFolders->SetReadOnly(true);
    FTPFolders->SetImages(imgFTPFolders);
    FTPFolders->OnChange = [this](TObject* s, TTreeNode* n) {
        if (ftpBusy_) return;
        FlagScope busy(ftpBusy_);
        FTPFoldersChange(s, n);
    };
    FTPFolders->OnExpanding = [this](TObject* s, TTreeNode* n, bool& allow) {
        if (ftpBusy_) return;
        FlagScope busy(ftpBusy_);
        FTPFoldersExpanding(s, n, allow);
    };
    TTreeNode* root = FTPFolders->Items()->Add(nullptr, "FTP");
    root->SetImageIndex(2);
    root->SetSelectedIndex(2);

    Splitter1->SetParent(FTPSheet);
    Splitter1->SetAlign(alTop);
    Splitter1->SetBounds(0, Panel19->Top() + Panel19->Height(), 200, 3);

    FTP_PopupMenu = new TPopupMenu(this);
    FTP_PopupMenu->SetName("FTP_PopupMenu");
    auto item = [this](TMenuItem* parent, const char* name, const std::string& caption,
                       void (TMainForm::*handler)(TObject*)) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        if (handler) m->OnClick = [this, handler](TObject* s) { ftpCommand(s, handler); };
        parent->Add(m);
        return m;
    };
    TMenuItem* items = FTP_PopupMenu->Items();
    FTPEdytuj1 = item(items, "FTPEdytuj1", "Edytuj", &TMainForm::FTPOpenFile);
    FTPUsun1 = item(items, "FTPUsun1", pl("Usuń"), &TMainForm::FTPDelFile);
    FTPPobierz1 = item(items, "FTPPobierz1", "Pobierz plik", &TMainForm::FTPGetFile);
    item(items, "FTPSep1", "-", nullptr);
    FTPUtworz1 = item(items, "FTPUtworz1", pl("Utwórz katalog"), &TMainForm::FTPNewDir);
    FTPWyslij1 = item(items, "FTPWyslij1", pl("Wyślij plik"), &TMainForm::FTPSendFile);
    FTPFiltry1 = item(items, "FTPFiltry1", pl("Filtry plików"), nullptr);
    FTPOdswiez1 = item(items, "FTPOdswiez1", pl("Odśwież"), &TMainForm::FTPRefresh);
    struct Filter {
        const char *name, *caption, *mask;
    } filters[] = {{"FTPFilter1", "Pliki HTML", "*.htm*"},
                   {"FTPFilter2", "Pliki WEB", "*.htm*;*.asp;*.js;*.php;*.vbs;*.css"},
                   {"FTPFilter3", "Pliki graficzne", "*.gif;*.jpeg;*.jpg;*.png;*.bmp"},
                   {"FTPFilter4", "Wszystkie pliki", "*.*"}};
    for (const Filter& f : filters) {
        TMenuItem* m = item(FTPFiltry1, f.name, f.caption, &TMainForm::FTPChangeFilter);
        m->SetHint(f.mask);
    }

    FTPFiles = new TListView(this);
    FTPFiles->SetName("FTPFiles");
    FTPFiles->SetParent(FTPSheet);
    FTPFiles->SetAlign(alClient);
    FTPFiles->SetViewStyle(vsReport);
    FTPFiles->SetMultiSelect(true);
    FTPFiles->SetReadOnly(false);
    FTPFiles->SetSmallImages(dfsSystemImageList1);
    FTPFiles->SetLargeImages(dfsSystemImageList1);
    FTPFiles->SetPopupMenu(FTP_PopupMenu);
    struct Column {
        const char* caption;
        int width;
        TAlignment align;
    } columns[] = {{"Nazwa", 140, taLeftJustify},
                   {"Data", 120, taLeftJustify},
                   {"Wielkość", 60, taRightJustify},
                   {"Atryb.", 100, taLeftJustify}};
    for (const Column& c : columns) {
        TListColumn* col = FTPFiles->Columns()->Add();
        col->SetCaption(pl(c.caption));
        col->SetWidth(c.width);
        col->SetAlignment(c.align);
    }
    FTPFiles->OnDblClick = [this](TObject* s) { ftpCommand(s, &TMainForm::FTPOpenFile); };
    FTPFiles->OnEdited = [this](TObject* s, TListItem* it, std::string& name) {
        if (ftpBusy_) {
            name = it->Caption();
            return;
        }
        FlagScope busy(ftpBusy_);
        FTPFilesEdited(s, it, name);
    };
    // The sorting of FTPFiles by column comes with the file browser's sorting.

    FTPTimer->OnTimer = [this](TObject* s) { FTPTimerTimer(s); };

    FTPLogSheet = new TTabSheet(this);
    FTPLogSheet->SetName("FTPLogSheet");
    FTPLogSheet->SetPageControl(Tabsy);
    FTPLogSheet->SetCaption("FTP Log");
    DebugListBox = new TListBox(this);
    DebugListBox->SetName("DebugListBox");
    DebugListBox->SetParent(FTPLogSheet);
    DebugListBox->SetAlign(alClient);
    DebugListBox->SetStyle(lbOwnerDrawFixed);
    DebugListBox->SetItemHeight(16);
    DebugListBox->Font()->SetName("Courier New");
    DebugListBox->OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState st) {
        DebugListBoxDrawItem(c, i, r, st);
    };

    TextHooks().InputQuery = [](const TInputQueryRequest& r, std::string& value) {
        return InputQueryExWindow(r, value);
    };
}

void TMainForm::ftpCommand(TObject* sender, void (TMainForm::*handler)(TObject*)) {
    if (ftpBusy_) return;
    FlagScope busy(ftpBusy_);
    (this->*handler)(sender);
}

TListItem* TMainForm::ftpServerRow(int comboIndex) const {
    if (!formSettings || comboIndex < 1) return nullptr;
    TListItems* rows = formSettings->FTPServers->Items();
    return comboIndex - 1 < rows->Count() ? rows->Item(comboIndex - 1) : nullptr;
}

std::string TMainForm::ftpNodePath(TTreeNode* node) const {
    std::string path;
    for (TTreeNode* n = node; n && n->Parent(); n = n->Parent())
        path = path.empty() ? n->Text() : n->Text() + "/" + path;
    return path;
}

void TMainForm::ftpChangeToNode(TTreeNode* node) {
    IdFTP1->ChangeDir("/");
    if (!ftpStartFolder_.empty()) IdFTP1->ChangeDir(ftpStartFolder_);
    if (node && node->Parent()) IdFTP1->ChangeDir(ftpNodePath(node));
}

void TMainForm::ftpBackToListedFolder() {
    if (!ftpListedFolder_.empty() && IdFTP1->CurrentDir() != ftpListedFolder_)
        IdFTP1->ChangeDir(ftpListedFolder_);
}

void TMainForm::ftpEachSelected(const std::function<void(const std::string& name)>& fn) {
    RefreshAtEnd refresh(this);
    ftpBackToListedFolder();
    for (int i = 0; i < FTPFiles->Items()->Count(); ++i) {
        TListItem* it = FTPFiles->Items()->Item(i);
        if (it->Selected()) fn(it->Caption());
    }
}

std::string TMainForm::ftpWorkingFolder() {
    const std::string folder = ProgramDir() + "Temp/";
    ForceDirectories(folder);
    return folder;
}

void TMainForm::ftpAddFolderNodes(TTreeNode* parent) {
    const TDateTime now = Now();
    for (int i = 0; i < FtpListing->Count(); ++i) {
        TFtpListItem entry;
        if (!ParseFtpListItem((*FtpListing)[i], now, entry) || !entry.IsDir) continue;
        if (entry.Name == "." || entry.Name == "..") continue;
        if (!FtpNameAcceptable(entry.Name)) continue;
        TTreeNode* n = FTPFolders->Items()->AddChild(parent, entry.Name);
        n->SetImageIndex(0);
        n->SetSelectedIndex(1);
        FTPFolders->Items()->AddChild(n, "");
    }
}

// ---------------------------------------------------------------------------
// Connecting

void TMainForm::FTPConnect(TObject*) {
    CursorScope hourglass(crHourGlass);
    DebugListBox->Items()->Clear();
    TListItem* row = ftpServerRow(FTPSrv->ItemIndex());
    if (!row) return;
    IdFTP1->Username = subItem(row, 1);
    // The list holds a password only when no secret store answered.
    std::string password = subItem(row, 2);
    if (password.empty())
        if (auto stored = ftpsecrets::Load(row->Caption())) password = *stored;
    if (password.empty()) InputQueryEx(pl("Podaj hasło"), pl("Podaj hasło"), "", true, password);
    IdFTP1->Password = password;
    IdFTP1->Host = subItem(row, 0);
    int port = 0;
    if (!TryStrToInt(Trim(subItem(row, 3)), port)) return;
    IdFTP1->Port = port;
    IdFTP1->Passive = subItem(row, 5) == "1";
    ftpStartFolder_ = subItem(row, 4);
    ftpServerName_ = row->Caption();
    if (Application) Application->ProcessMessages();
    try {
        IdFTP1->Connect();
        IdFTP1Connected();
    } catch (const Exception&) {
        // The panel stays disconnected.
        if (IdFTP1->Connected() || btnFTPDisconnect->Enabled()) FTPDisconnect(this);
        Application->MessageBox(pl("Próba połączenia niepowiodła się!"), WarningCaption,
                                MB_OK | MB_ICONWARNING);
    }
}

void TMainForm::IdFTP1Connected() {
    btnFTPConnect->SetEnabled(false);
    btnFTPDisconnect->SetEnabled(true);
    FTPSrv->SetEnabled(false);
    FTPTimer->SetEnabled(true);
    FtpListing = std::make_unique<TStringList>();
    if (!ftpStartFolder_.empty()) IdFTP1->ChangeDir(ftpStartFolder_);
    for (const std::string& line : IdFTP1->List(FtpListOptions)) FtpListing->Add(line);
    TTreeNode* root = FTPFolders->Items()->GetFirstNode();
    ftpAddFolderNodes(root);
    FTPFolders->SetSelected(root);
    FTPFoldersClick(this);
    root->Expand(false);
}

void TMainForm::FTPDisconnect(TObject*) {
    IdFTP1Disconnected();
    FTPTimer->SetEnabled(false);
    // The client's own event runs the same steps again; they change nothing more.
    IdFTP1->Disconnect();
    FtpListing.reset();
    ftpListedFolder_.clear();
}

void TMainForm::IdFTP1Disconnected() {
    FTPSrv->SetEnabled(true);
    FTPFolders->Items()->BeginUpdate();
    FTPFolders->Items()->Clear();
    TTreeNode* root = FTPFolders->Items()->Add(nullptr, "FTP");
    root->SetImageIndex(2);
    root->SetSelectedIndex(2);
    FTPFolders->Items()->EndUpdate();
    FTPFiles->Items()->Clear();
    btnFTPConnect->SetEnabled(true);
    btnFTPDisconnect->SetEnabled(false);
}

// ---------------------------------------------------------------------------
// Listing folders

void TMainForm::FTPFoldersClick(TObject* sender) {
    restartTimer(FTPTimer);
    if (!IdFTP1->Connected()) {
        if (btnFTPConnect->Enabled()) return;
        const int answer = Application->MessageBox(
            pl("Połącczenie utracone. Czy chcesz połączyć się ponownie?"), WarningCaption,
            MB_YESNO | MB_ICONQUESTION);
        FTPDisconnect(this);
        if (answer != IDYES) return;
        FTPConnect(this);
        if (!IdFTP1->Connected()) return;
    }
    TTreeNode* node = FTPFolders->Selected();
    if (!node) return;
    if (sender != ReeditTags) {
        ftpChangeToNode(node);
        FtpListing->Clear();
        for (const std::string& line : IdFTP1->List(FtpListOptions)) FtpListing->Add(line);
    }
    ftpListedFolder_ = IdFTP1->CurrentDir();
    const std::vector<std::string> masks = SplitMaskList(Splitter1->Hint());
    const TDateTime now = Now();
    FTPFiles->Items()->BeginUpdate();
    try {
        FTPFiles->Items()->Clear();
        for (int i = 0; i < FtpListing->Count(); ++i) {
            TFtpListItem entry;
            if (!ParseFtpListItem((*FtpListing)[i], now, entry) || entry.IsDir) continue;
            if (!FtpNameAcceptable(entry.Name)) {
                PutToDebugLog("!! ", pl("Pominięto nazwę z listy serwera: ") + printable(entry.Name));
                continue;
            }
            if (!MatchMaskList(LowerCase(entry.Name), masks)) continue;
            TListItem* it = FTPFiles->Items()->Add();
            it->SetCaption(entry.Name);
            it->SubItems()->Add(entry.HasDate ? FtpDateText(entry.Modified) : std::string());
            it->SubItems()->Add(FtpSizeText(entry.Size));
            it->SubItems()->Add(FtpPermissionText(entry));
            it->SetImageIndex(dfsSystemImageList1->GetImageIndex(entry.Name));
        }
    } catch (...) {
        FTPFiles->Items()->EndUpdate();
        throw;
    }
    FTPFiles->Items()->EndUpdate();
}

void TMainForm::FTPRefresh(TObject*) { FTPFoldersClick(this); }

void TMainForm::FTPFoldersChange(TObject*, TTreeNode*) {
    CursorScope hourglass(crHourGlass);
    if (Application) Application->ProcessMessages();
    FTPFoldersClick(FTPFolders);
}

void TMainForm::FTPFoldersExpanding(TObject*, TTreeNode* node, bool& allowExpansion) {
    allowExpansion = true;
    if (!node || !node->Parent() || FTPFolders->Tag() == 1 || !IdFTP1->Connected()) return;
    FTPFolders->SetTag(1);
    struct TagBack {
        TTreeView* t;
        ~TagBack() { t->SetTag(0); }
    } back{FTPFolders};
    ftpChangeToNode(node);
    FTPFolders->Items()->BeginUpdate();
    node->DeleteChildren();
    FTPFolders->Items()->EndUpdate();
    FtpListing->Clear();
    for (const std::string& line : IdFTP1->List(FtpListOptions)) FtpListing->Add(line);
    ftpAddFolderNodes(node);
    FTPFoldersClick(ReeditTags);
}

// ---------------------------------------------------------------------------
// Remote documents

void TMainForm::FTPOpenFile(TObject*) {
    if (!IdFTP1->Connected() || !FTPFiles->Selected()) return;
    CursorScope hourglass(crHourGlass);
    struct End {
        TMainForm* f;
        ~End() {
            f->IdFTP1->SetBinary(false);
            restartTimer(f->FTPTimer);
            guarded(f, [this] { f->ShowTabs(); });
        }
    } end{this};
    IdFTP1->SetBinary(true);
    ftpBackToListedFolder();
    const std::string folder = ftpWorkingFolder();
    for (int i = 0; i < FTPFiles->Items()->Count(); ++i) {
        TListItem* it = FTPFiles->Items()->Item(i);
        if (!it->Selected()) continue;
        const std::string name = it->Caption();
        if (!FtpNameAcceptable(name)) continue;
        const std::string local = folder + name;
        IdFTP1->Get(name, osPath(local), true);
        const std::string remote = IdFTP1->RetrieveCurrentDir();
        const std::string display = FtpDisplayPath(IdFTP1->Host, remote, name);
        try {
            Otworz(local, false, display, remote, true);
        } catch (...) {
            DeleteFile(local);
            throw;
        }
        DeleteFile(local);
        for (int p = 0; p < Edytor->PageCount(); ++p)
            if (Edytor->Pages(p)->Hint() == display)
                FtpPageServers[Edytor->Pages(p)->Name()] = ftpServerName_;
        // The client is where the list is: the file list's folder.
        ftpBackToListedFolder();
    }
}

bool TMainForm::SaveFTPFile(const std::string& fileName, const std::string& remoteFolder,
                            int serverIndex) {
    TTabSheet* page = ftpSavePage_;
    ftpSavePage_ = nullptr;
    const int chosen = FTPSrv->ItemIndex();
    TListItem* chosenRow = ftpServerRow(chosen);
    std::string from;
    if (page)
        if (auto it = FtpPageServers.find(page->Name()); it != FtpPageServers.end())
            from = it->second;
    if (from.empty())
        if (TListItem* r = ftpServerRow(serverIndex)) from = r->Caption();
    if (serverIndex != chosen || !chosenRow || chosenRow->Caption() != from) {
        Application->MessageBox(pl("Nie możesz zapisać pliku \"") + fileName +
                                    pl("\" na tym serwerze!\r\nPlik pochodzi z serwera \"") +
                                    from + "\"",
                                WarningCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    if (ftpBusy_ || !IdFTP1->Connected() || ftpServerName_ != from) {
        StatusBar2->SetCaption(
            pl("Brak połączenia z serwerem FTP: dokument nie został wysłany."));
        return false;
    }
    if (!FtpNameAcceptable(fileName)) throw Exception(pl("Niedozwolona nazwa pliku: ") + fileName);
    FlagScope busy(ftpBusy_);
    const std::string local = ftpWorkingFolder() + fileName;
    struct End {
        TMainForm* f;
        std::string local;
        ~End() {
            DeleteFile(local);
            // Back where the file list is, so its commands act there.
            guarded(f, [this] {
                if (f->IdFTP1->Connected()) f->ftpBackToListedFolder();
            });
        }
    } end{this, local};
    IdFTP1->ChangeDir("/");
    IdFTP1->ChangeDir(remoteFolder);
    TmwCustomEdit* editor = page ? MainEditorOf(page) : TextEditor();
    writeScratch(local, editor);
    BinaryScope binary(*IdFTP1);
    IdFTP1->Put(osPath(local), fileName);
    return true;
}

void TMainForm::FTPSaveCurrent(TObject*) {
    if (!IdFTP1->Connected() || !FTPFolders->Selected()) return;
    RefreshAtEnd refresh(this);
    TmwCustomEdit* editor = TextEditor();
    Konwersja(editor);
    ForceDirectories(ProgramDir() + "Settings");
    const std::string copy = ProgramDir() + "Settings/~Temp.html";
    writeScratch(copy, editor);
    const std::string path = StatusBar1->Panels()->Items(2)->Text();
    std::string name;
    if (path == UntitledName)
        InputQueryEx("Nazwa pliku", pl("Podaj nazwę pliku"), "nowy.html", false, name);
    else
        name = FtpRemoteName(path);
    ftpBackToListedFolder();
    {
        BinaryScope binary(*IdFTP1);
        IdFTP1->Put(osPath(copy), name);
    }
    TempFiles->Add(copy);
}

// ---------------------------------------------------------------------------
// Files

void TMainForm::FTPGetFile(TObject*) {
    if (!IdFTP1->Connected() || !FTPFolders->Selected()) return;
    TBrowseForFolderDialog dialog;
    if (!dialog.Execute()) return;
    std::string folder = dialog.Path;
    if (folder.empty() || folder.back() != '/') folder += '/';
    ftpBackToListedFolder();
    BinaryScope binary(*IdFTP1);
    for (int i = 0; i < FTPFiles->Items()->Count(); ++i) {
        TListItem* it = FTPFiles->Items()->Item(i);
        // Only names that stay inside the chosen folder.
        if (!it->Selected() || !FtpNameAcceptable(it->Caption())) continue;
        IdFTP1->Get(it->Caption(), osPath(folder + it->Caption()), true);
    }
}

void TMainForm::FTPSendFile(TObject*) {
    if (!IdFTP1->Connected() || !FTPFolders->Selected()) return;
    // Destroyed in reverse: the filter comes back, then the list is refreshed.
    RefreshAtEnd refresh(this);
    struct FilterBack {
        TOpenDialog* d;
        std::string filter;
        ~FilterBack() { d->SetFilter(filter); }
    } filterBack{OpenDialog, OpenDialog->Filter()};
    OpenDialog->SetFilter("Wszystkie pliki|*.*");
    if (!OpenDialog->Execute()) return;
    ftpBackToListedFolder();
    BinaryScope binary(*IdFTP1);
    TStrings* files = OpenDialog->Files();
    for (int i = 0; i < files->Count(); ++i) {
        const std::string file = files->Strings(i);
        IdFTP1->Put(osPath(file), LowerCase(ExtractFileName(file)));
    }
}

void TMainForm::FTPDelFile(TObject*) {
    if (!IdFTP1->Connected() || !FTPFiles->Selected()) return;
    if (Application->MessageBox(pl("Czy napewno chesz usunąć zaznaczone pliki?"), WarningCaption,
                                MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ftpEachSelected([this](const std::string& name) { IdFTP1->Delete(name); });
}

void TMainForm::FTPNewDir(TObject*) {
    TTreeNode* node = FTPFolders->Selected();
    if (!IdFTP1->Connected() || !node) return;
    std::string name;
    if (!InputQuery(pl("Utwórz katalog"), pl("Podaj nazwę nowego katalogu"), name) || name.empty())
        return;
    try {
        ftpBackToListedFolder();
        IdFTP1->MakeDir(name);
    } catch (const Exception&) {
        Application->MessageBox(pl("Nie można utworzyć katalogu!"), ErrorCaption,
                                MB_OK | MB_ICONERROR);
        return;
    }
    TTreeNode* n = FTPFolders->Items()->AddChild(node, name);
    n->SetImageIndex(0);
    n->SetSelectedIndex(1);
}

void TMainForm::FTPFilesEdited(TObject*, TListItem* item, std::string& newName) {
    restartTimer(FTPTimer);
    if (!IdFTP1->Connected()) {
        newName = item->Caption();
        return;
    }
    try {
        ftpBackToListedFolder();
        IdFTP1->Rename(item->Caption(), newName);
    } catch (...) {
        // The list keeps the name the server keeps.
        newName = item->Caption();
        throw;
    }
}

void TMainForm::FTPChangeProps(TObject*) {
    TListItem* selected = FTPFiles->Selected();
    if (!IdFTP1->Connected() || !selected) return;
    auto dialog = std::make_unique<TformDialog>(Application);
    const std::string perms = subItem(selected, 2);
    auto part = [&perms](size_t from) {
        return from < perms.size() ? perms.substr(from, 3) : std::string();
    };
    dialog->UstawAtrybuty2(part(0), part(4), part(8));
    if (dialog->ShowModal() == mrOk) {
        const std::string octal = dialog->PobierzAtrybuty();
        ftpEachSelected([this, &octal](const std::string& name) {
            IdFTP1->SendCmd("SITE CHMOD " + octal + " " + name);
        });
    }
}

void TMainForm::btnSendCommandClick(TObject*) {
    if (!IdFTP1->Connected()) return;
    std::string command;
    if (!InputQuery("Podaj polecenie", "Podaj polecenie:", command)) return;
    ftpBackToListedFolder();
    IdFTP1->SendCmd(command);
    FTPFoldersClick(this);
}

void TMainForm::FTPChangeFilter(TObject* sender) {
    if (auto* m = dynamic_cast<TMenuItem*>(sender)) Splitter1->SetHint(m->Hint());
    FTPFoldersClick(this);
}

void TMainForm::tbHiddenFilesClick(TObject*) {
    if (!IdFTP1->Connected()) return;
    FtpListOptions = tbHiddenFiles->Down() ? "-la" : "";
    FTPFoldersClick(this);
}

void TMainForm::FTPSrvChange(TObject*) {
    if (FTPSrv->ItemIndex() != 0 || !formSettings) return;
    SkanujSkroty();
    formSettings->ShowPage(8);
    formSettings->TreeView1->FullExpand();
    formSettings->ShowModal();
    if (TListItem* row = formSettings->FTPServers->Selected())
        FTPSrv->SetItemIndex(row->Index() + 1);
}

void TMainForm::FTPTimerTimer(TObject*) {
    if (ftpBusy_ || !formSettings || !formSettings->CheckBox26->Checked()) return;
    if (!IdFTP1->Connected()) return;
    FlagScope busy(ftpBusy_);
    IdFTP1->SendCmd(formSettings->ftpcommand->Text());
}

// ---------------------------------------------------------------------------
// Transfer progress

void TMainForm::IdFTP1WorkBegin(int, int64_t expected) {
    TransferStart = Now();
    ProgressBar2->SetMax(expected >= 1 ? int(std::min<int64_t>(expected, INT32_MAX)) : 0);
    TransferSpeed = 0;
}

void TMainForm::IdFTP1Work(int, int64_t bytes) {
    int h, n, s, ms;
    DecodeTime(Now() - TransferStart, h, n, s, ms);
    const double elapsed = h * 3600 + n * 60 + s + ms / 1000.0;
    if (elapsed > 0) TransferSpeed = double(bytes) / 1024 / elapsed;
    StatusBar3->SetSimpleText(TransferStatusText(TransferSpeed, ProgressBar2->Max(), bytes));
    ProgressBar2->SetPosition(int(std::min<int64_t>(bytes, INT32_MAX)));
}

void TMainForm::IdFTP1WorkEnd(int) {
    StatusBar3->SetSimpleText(pl("Transfer zakończony"));
    ProgressBar2->SetPosition(0);
    TransferSpeed = 0;
}

// ---------------------------------------------------------------------------
// The protocol log

void TMainForm::PutToDebugLog(const std::string& prefix, const std::string& text) {
    // A line longer than any reply needs is cut, so a hostile server cannot
    // fill the list with megabytes.
    constexpr size_t MaxLine = 4096;
    for (std::string line : SplitLogText(text)) {
        if (line.size() > MaxLine) line = line.substr(0, MaxLine) + "...";
        DebugListBox->Items()->Add(LogTimeStamp(Now()) + prefix + line);
        DebugListBox->SetItemIndex(DebugListBox->Items()->Count() - 1);
    }
}

void TMainForm::DebugListBoxDrawItem(TWinControl*, int index, const TRect& rect,
                                     TOwnerDrawState state) {
    TCanvas* c = DebugListBox->Canvas();
    const std::string line = DebugListBox->Items()->Strings(index);
    c->Font()->SetColor(line.find(">>") != std::string::npos ? TColor(0x0000FF) : TColor(0xFF0000));
    if (state & odSelected) {
        c->Brush()->SetColor(TColor(0x895F0A));
        c->Font()->SetColor(clWhite);
    } else {
        c->Brush()->SetColor(clWindow);
    }
    c->FillRect(rect);
    c->TextOut(rect.Left, rect.Top, line);
}
