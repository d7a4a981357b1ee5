// The side panel's projects page: the project list, the project tree with its
// resource categories, the file list and its filter, and their commands.
#include "language/Validator.h"
#include "platform/controls/DfsCtrls.h"
#include "platform/controls/TB97.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ListView.h"
#include "shell/Uruchamiacz.h"
#include "shell/forms/FramesUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/controls/RFlatEdit.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/ReplaceDialog.h"
#include "workspace/Projects.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include <map>
#include <memory>
#include <utility>

using namespace mainform;

namespace {

const char* const WarningCaption = "Uwaga";

// Node images: the kind of node.
constexpr int imgFolder = 0, imgFolderOpen = 1, imgRealFolder = 2, imgRealFolderOpen = 3,
              imgResources = 4;

pugi::xml_node elementOf(const TTreeNode* n) {
    return n ? pugi::xml_node(static_cast<pugi::xml_node_struct*>(n->Data())) : pugi::xml_node();
}

void* dataOf(pugi::xml_node e) {
    return e.internal_object();
}

bool ask(const char* question) {
    return Application->MessageBox(pl(question), WarningCaption, MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

void warn(const std::string& text) {
    Application->MessageBox(text, WarningCaption, MB_OK | MB_ICONWARNING);
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

// Names left out of a project because the code page cannot hold them.
void reportSkipped(TPanel* status, const TProjectScan& scan) {
    if (scan.skipped.empty()) return;
    std::string names;
    for (const std::string& n : scan.skipped) {
        if (!names.empty()) names += ", ";
        names += fromQt(QString::fromUtf8(n.c_str()));
    }
    status->SetCaption(pl("Pominięte nazwy spoza Windows-1250: ") + names);
}

bool isPicture(const std::string& fileName) {
    const std::string ext = LowerCase(ExtractFileExt(fileName));
    return ext == ".jpeg" || ext == ".jpg" || ext == ".gif" || ext == ".png";
}

} // namespace

void mainform::iconBitmap(const QIcon& icon, TBitmap& b) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    if (!icon.isNull()) {
        QPainter p(&img);
        icon.paint(&p, QRect(0, 0, 16, 16));
    }
    b.SetImage(img);
}

void mainform::addImage(TImageList* list, const QIcon& icon) {
    TBitmap b;
    iconBitmap(icon, b);
    list->Add(&b);
}

namespace {

// A style's picture decodes every size it has when made, and the panels ask
// for the same few again and again.
const QIcon& styleIcon(QStyle::StandardPixmap sp) {
    static QPointer<QStyle> style;
    static std::map<int, QIcon> made;
    if (style != QApplication::style()) {
        made.clear();
        style = QApplication::style();
    }
    auto [it, fresh] = made.try_emplace(int(sp));
    if (fresh) it->second = style->standardIcon(sp);
    return it->second;
}

class FirstShow : public QObject {
public:
    FirstShow(QWidget* w, std::function<void()> make) : QObject(w), make_(std::move(make)) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && make_) {
            watched->removeEventFilter(this);
            SafeCall(std::exchange(make_, nullptr));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> make_;
};

} // namespace

QIcon mainform::themeOr(const char* name, QStyle::StandardPixmap fallback) {
    // The test of QIcon::fromTheme(name, fallback), without making the
    // fallback first.
    QIcon icon = QIcon::fromTheme(QString::fromUtf8(name));
    if (icon.isNull() || icon.availableSizes().isEmpty()) return styleIcon(fallback);
    return icon;
}

void mainform::WhenFirstShown(TWinControl* control, std::function<void()> make) {
    QWidget* w = control ? control->Widget() : nullptr;
    if (!w || w->isVisible())
        make();
    else
        new FirstShow(w, std::move(make));
}

void mainform::GlyphsWhenShown(TWinControl* page, std::vector<ThemeGlyph> glyphs) {
    WhenFirstShown(page, [glyphs = std::move(glyphs)] {
        for (const ThemeGlyph& g : glyphs) {
            TBitmap glyph;
            iconBitmap(themeOr(g.theme, g.fallback), glyph);
            g.button->SetGlyph(&glyph);
        }
    });
}

// ---------------------------------------------------------------------------
// The panel

void TMainForm::buildProjects() {
    ProjectParser = std::make_unique<TProjectDocument>();
    // The page is hidden at start: its glyphs are made when it first shows.
    std::vector<ThemeGlyph> glyphs;
    auto button = [this, &glyphs](TWinControl* parent, const char* name, const std::string& hint,
                                  const char* theme, QStyle::StandardPixmap fallback,
                                  void (TMainForm::*handler)(TObject*)) {
        auto* b = new TToolbarButton97(this);
        b->SetName(name);
        b->SetParent(parent);
        b->SetWidth(23);
        b->SetHeight(22);
        b->SetAlign(alLeft);
        b->SetHint(hint);
        b->SetShowHint(true);
        glyphs.push_back({b, theme, fallback});
        if (handler) b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        return b;
    };
    auto item = [this](TMenuItem* parent, const char* name, const std::string& caption,
                       void (TMainForm::*handler)(TObject*)) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        m->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        parent->Add(m);
        return m;
    };
    auto bar = [this](TWinControl* parent, const char* name) {
        auto* p = new TPanel(this);
        p->SetName(name);
        p->SetParent(parent);
        p->SetAlign(alTop);
        p->SetHeight(24);
        p->SetCaption("");
        p->SetBevelOuter(bvNone);
        return p;
    };

    ProjectsSheet = new TTabSheet(this);
    ProjectsSheet->SetName("ProjectsSheet");
    ProjectsSheet->SetPageControl(PanelPages);
    ProjectsSheet->SetCaption("Projekty");

    ProjectsCombo = new TComboBox(this);
    ProjectsCombo->SetName("ProjectsCombo");
    ProjectsCombo->SetParent(ProjectsSheet);
    ProjectsCombo->SetTop(0);
    ProjectsCombo->SetAlign(alTop);
    ProjectsCombo->SetStyle(csDropDownList);
    ProjectsCombo->OnChange = [this](TObject* s) { ProjectsComboChange(s); };

    TPanel* projectBar = bar(ProjectsSheet, "ProjectBar");
    projectBar->SetTop(ProjectsCombo->Height() + 1);
    NewProjectButton = button(projectBar, "NewProjectButton", "Nowy projekt", "document-new",
                              QStyle::SP_FileIcon, &TMainForm::NewProject);
    DelProjectButton = button(projectBar, "DelProjectButton", pl("Usuń"), "edit-delete",
                              QStyle::SP_TrashIcon, &TMainForm::DelProject);
    DelProjectButton->SetLeft(NewProjectButton->Left() + 24);
    ProjectMenu = new TPopupMenu(this);
    ProjectMenu->SetName("ProjectMenu");
    ProjectOpen1 = item(ProjectMenu->Items(), "ProjectOpen1", pl("Otwórz..."),
                        &TMainForm::menuProjectOpen);
    Rozmiarprojektu1 = item(ProjectMenu->Items(), "Rozmiarprojektu1", "Rozmiar projektu",
                            &TMainForm::Rozmiarprojektu1Click);
    ProjectChangeName1 = item(ProjectMenu->Items(), "ProjectChangeName1", pl("Zmień nazwę"),
                              &TMainForm::menuProjectChangeName);
    ProjectClose1 =
        item(ProjectMenu->Items(), "ProjectClose1", "Zamknij", &TMainForm::menuCloseProject);
    OtherProjectButton = new TToolbarButton97(this);
    OtherProjectButton->SetName("OtherProjectButton");
    OtherProjectButton->SetParent(projectBar);
    OtherProjectButton->SetAlign(alLeft);
    OtherProjectButton->SetLeft(DelProjectButton->Left() + 24);
    OtherProjectButton->SetHeight(22);
    OtherProjectButton->SetWidth(52);
    OtherProjectButton->SetCaption("Inne");
    OtherProjectButton->SetDropdownMenu(ProjectMenu);
    OtherProjectButton->SetDropdownAlways(true);
    OtherProjectButton->SetDropdownArrow(true);

    TPanel* treeBar = bar(ProjectsSheet, "TreeBar");
    treeBar->SetTop(projectBar->Top() + projectBar->Height() + 1);
    struct Button {
        TToolbarButton97** field;
        const char* name;
        const char* hint;
        const char* theme;
        QStyle::StandardPixmap fallback;
        void (TMainForm::*handler)(TObject*);
    };
    const Button buttons[] = {
        {&DelFolderButton, "DelFolderButton", "Usuń folder z projektu (Delete)", "folder-remove",
         QStyle::SP_DialogDiscardButton, &TMainForm::DelFolder},
        {&NewFolderButton, "NewFolderButton", "Nowy wirtualny folder", "folder-new",
         QStyle::SP_FileDialogNewFolder, &TMainForm::NewFolder},
        {&FindInProjectButton, "FindInProjectButton",
         "Rozszerzone wyszukiwanie i zamiana w projekcie", "edit-find-replace",
         QStyle::SP_FileDialogContentsView, &TMainForm::ReplaceFilesInProject},
        {&VerifyLinksButton, "VerifyLinksButton", "Weryfikacja odnośników w projekcie",
         "emblem-web", QStyle::SP_DialogApplyButton, &TMainForm::VerifyLinksInProject},
        {&ScanForFilesButton, "ScanForFilesButton", "Dodaj wirtualny folder do projektu",
         "folder-open", QStyle::SP_DirOpenIcon, &TMainForm::ScanForFiles},
        {&AddFilesButton, "AddFilesButton", "Dodaj pliki do projektu...", "list-add",
         QStyle::SP_FileIcon, &TMainForm::addfiles},
        {&DelFilesButton, "DelFilesButton", "Usuń pliki (Delete)", "list-remove",
         QStyle::SP_TrashIcon, &TMainForm::DelFiles},
        {&AddRealFolderButton, "AddRealFolderButton", "Dodaj folder do projektu", "folder",
         QStyle::SP_DirIcon, &TMainForm::AddRealFolder},
    };
    int left = 0;
    for (const Button& b : buttons) {
        *b.field = button(treeBar, b.name, pl(b.hint), b.theme, b.fallback, b.handler);
        (*b.field)->SetLeft(left);
        left += 24;
    }
    GlyphsWhenShown(ProjectsSheet, std::move(glyphs));

    ProjectImages = new TImageList(this);
    ProjectImages->SetName("ProjectImages");
    const std::pair<const char*, QStyle::StandardPixmap> images[] = {
        {"folder", QStyle::SP_DirClosedIcon},            // 0 virtual folder
        {"folder-open", QStyle::SP_DirOpenIcon},          // 1 selected
        {"folder-remote", QStyle::SP_DriveHDIcon},        // 2 real folder
        {"folder-remote", QStyle::SP_DriveHDIcon},        // 3 selected
        {"folder-documents", QStyle::SP_DirLinkIcon},     // 4 "Zasoby"
        {"image-x-generic", QStyle::SP_FileIcon},         // 5 pictures
        {"text-x-script", QStyle::SP_FileIcon},           // 6 scripts
        {"text-css", QStyle::SP_FileIcon},                // 7 style sheets
        {"text-html", QStyle::SP_FileIcon},               // 8 documents
        {"application-x-php", QStyle::SP_FileIcon},       // 9 server scripts
    };

    tree = new TTreeView(this);
    tree->SetName("tree");
    tree->SetParent(ProjectsSheet);
    tree->SetAlign(alTop);
    tree->SetTop(treeBar->Top() + treeBar->Height() + 1);
    tree->SetHeight(180);
    tree->SetImages(ProjectImages);
    // Like the glyphs, the node pictures wait for the page; the tree takes
    // them again then, for nodes made before.
    WhenFirstShown(ProjectsSheet, [this, images] {
        for (const auto& [theme, fallback] : images) addImage(ProjectImages, themeOr(theme, fallback));
        tree->SetImages(ProjectImages);
    });
    tree->SetHideSelection(false);
    tree->OnChange = [this](TObject* s, TTreeNode* n) { treeChange(s, n); };
    tree->OnEditing = [](TObject*, TTreeNode* n, bool& allow) {
        allow = n->Parent() && n->ImageIndex() < imgResources;
    };
    tree->OnEdited = [](TObject*, TTreeNode* n, std::string& s) {
        if (pugi::xml_node e = elementOf(n)) e.attribute("name").set_value(s.c_str());
    };
    tree->OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState) {
        if (key == vk::Delete) DelFolder(s);
    };
    auto* split = new TSplitter(this);
    split->SetName("ProjectsSplitter");
    // Its default is a vertical splitter: aligned first, then placed.
    split->SetAlign(alTop);
    split->SetCursor(crVSplit);
    split->SetBounds(0, tree->Top() + tree->Height() + 1, ProjectsSheet->Width(), 3);
    split->SetParent(ProjectsSheet);
    split->SetHeight(3);

    prFilters->SetParent(ProjectsSheet);
    prFilters->SetAlign(alTop);
    prFilters->SetTop(split->Top() + split->Height() + 1);
    prFilters->OnChange = [this](TObject* s) { treeChange(s, tree->Selected()); };

    prfiles = new TListView(this);
    prfiles->SetName("prfiles");
    prfiles->SetParent(ProjectsSheet);
    prfiles->SetAlign(alClient);
    prfiles->SetViewStyle(vsReport);
    prfiles->SetMultiSelect(true);
    prfiles->SetRowSelect(true);
    prfiles->SetReadOnly(true);
    prfiles->SetHideSelection(false);
    const std::pair<const char*, int> columns[] = {{"Nazwa pliku", 120}, {"Ścieżka", 160},
                                                   {"Rozmiar", 70},      {"Data modyfikacji", 120},
                                                   {"Typ", 120},         {"Index", 0}};
    for (const auto& [caption, width] : columns) {
        TListColumn* c = prfiles->Columns()->Add();
        c->SetCaption(pl(caption));
        c->SetWidth(width);
    }
    prfiles->Columns()->Items(2)->SetAlignment(taRightJustify);
    prfilesIcons = new TdfsSystemImageList(this);
    prfilesIcons->SetName("prfilesIcons");
    prfiles->SetSmallImages(prfilesIcons);
    prfiles->OnDblClick = [this](TObject* s) { OpenFilesFromPr(s); };
    prfiles->OnKeyUp = [this](TObject* s, uint16_t& key, TShiftState sh) { prfilesKeyUp(s, key, sh); };
    PrFilesMenu = new TPopupMenu(this);
    PrFilesMenu->SetName("PrFilesMenu");
    PrEdit1 = item(PrFilesMenu->Items(), "PrEdit1", "Edytuj", &TMainForm::OpenFilesFromPr);
    PrDel1 = item(PrFilesMenu->Items(), "PrDel1", pl("Usuń"), &TMainForm::DelFiles);
    PrBrowse1 = item(PrFilesMenu->Items(), "PrBrowse1", pl("Podgląd"), &TMainForm::ProjBrowse);
    PrFastBrowse1 =
        item(PrFilesMenu->Items(), "PrFastBrowse1", pl("Szybki podgląd"), &TMainForm::ProjFastBrowse);
    PrFilesMenu->OnPopup = [this](TObject*) {
        const bool any = prfiles->Selected() != nullptr;
        for (TMenuItem* m : {PrEdit1, PrDel1, PrBrowse1, PrFastBrowse1}) m->SetEnabled(any);
    };
    prfiles->SetPopupMenu(PrFilesMenu);
    treeChange(nullptr, nullptr);
}

bool TMainForm::projectShown() const {
    return ProjectsCombo->ItemIndex() >= 0 && !ProjectsCombo->Text().empty();
}

std::string TMainForm::FilterMask(int n) const {
    // Names compare without regard to case, as the items are found by name.
    if (auto* m = dynamic_cast<TMenuItem*>(FindComponent("Filter" + std::to_string(n))))
        return m->Hint();
    return "*.n";
}

// ---------------------------------------------------------------------------
// The project list and the open project

void TMainForm::ProjectsLoad() {
    ProjectsCombo->Items()->Clear();
    for (const std::string& name : TProjectList().Names()) ProjectsCombo->Items()->Add(name);
}

void TMainForm::SaveProject() {
    SaveAndCloseProject();
}

void TMainForm::addProjectNodes(pugi::xml_node element, TTreeNode* node) {
    for (pugi::xml_node c : element.children()) {
        const bool real = IsProjectElement(c, "rfolder");
        if (!real && !IsProjectElement(c, "folder")) continue;
        TTreeNode* n = tree->Items()->AddChildObject(node, c.attribute("name").value(), dataOf(c));
        n->SetImageIndex(real ? imgRealFolder : imgFolder);
        n->SetSelectedIndex(real ? imgRealFolderOpen : imgFolderOpen);
        addProjectNodes(c, n);
    }
}

void TMainForm::OpenProjectFile(const std::string& fileName) {
    if (!CurrentProjectFile.empty()) ProjectParser->SaveToFile(CurrentProjectFile);
    auto loaded = std::make_unique<TProjectDocument>();
    loaded->LoadFromFile(fileName);
    prfiles->Items()->Clear();
    tree->Items()->Clear();
    ProjectParser = std::move(loaded);
    pugi::xml_node root = ProjectParser->Root();
    TTreeNode* top =
        tree->Items()->AddObject(nullptr, ChangeFileExt(ExtractFileName(fileName), ""), dataOf(root));
    top->SetImageIndex(imgFolder);
    top->SetSelectedIndex(imgFolderOpen);
    addProjectNodes(root, top);
    TTreeNode* resources = tree->Items()->Add(nullptr, "Zasoby");
    resources->SetImageIndex(imgResources);
    resources->SetSelectedIndex(imgResources);
    const std::pair<const char*, int> categories[] = {{"Dokumenty HTML", 8},
                                                      {"Skrypty PHP/Perl/ASP", 9},
                                                      {"Grafika", 5},
                                                      {"Skrypty Java", 6},
                                                      {"Style CSS", 7}};
    for (const auto& [caption, image] : categories) {
        TTreeNode* c = tree->Items()->AddChild(resources, caption);
        c->SetImageIndex(image);
        c->SetSelectedIndex(image);
    }
    top->SetExpanded(true);
    CurrentProjectFile = fileName;
    treeChange(nullptr, tree->Selected());
}

void TMainForm::ProjectsComboChange(TObject*) {
    if (!projectShown()) return;
    const std::string file = TProjectList().FileOf(ProjectsCombo->Text());
    if (!file.empty() && FileExists(file)) OpenProjectFile(file);
}

void TMainForm::SaveAndCloseProject() {
    if (CurrentProjectFile.empty()) return;
    // Always into its own file: the list may show another name by now.
    ProjectParser->SaveToFile(CurrentProjectFile);
    tree->Items()->Clear();
    prfiles->Items()->Clear();
    CurrentProjectFile.clear();
    ProjectParser->Clear();
    treeChange(nullptr, nullptr);
}

std::vector<std::string> TMainForm::CollectProjectFiles(const std::string& mask) {
    return ::CollectProjectFiles(*ProjectParser, mask.empty() ? FilterMask(1) : mask);
}

// ---------------------------------------------------------------------------
// Nodes

void TMainForm::AddProjectFileNode(const std::string& path, pugi::xml_node parentElement) {
    AddProjectFileElement(parentElement, path);
}

TTreeNode* TMainForm::AddProjectFolderNode(const std::string& name, pugi::xml_node parentElement,
                                           TTreeNode* parentNode, bool select) {
    pugi::xml_node e = AddProjectFolderElement(parentElement, name);
    TTreeNode* n = tree->Items()->AddChildObject(parentNode, name, dataOf(e));
    n->SetImageIndex(imgFolder);
    n->SetSelectedIndex(imgFolderOpen);
    if (select) tree->SetSelected(n);
    return n;
}

TTreeNode* TMainForm::AddProjectRealFolderNode(const std::string& path,
                                               pugi::xml_node parentElement, TTreeNode* parentNode,
                                               bool select) {
    pugi::xml_node e = AddProjectRealFolderElement(parentElement, withoutTrailingSlash(path));
    TTreeNode* n = tree->Items()->AddChildObject(parentNode, e.attribute("name").value(), dataOf(e));
    n->SetImageIndex(imgRealFolder);
    n->SetSelectedIndex(imgRealFolderOpen);
    if (select) tree->SetSelected(n);
    return n;
}

// ---------------------------------------------------------------------------
// Project commands

void TMainForm::NewProject(TObject*) {
    auto dialog = std::make_unique<TformFrames>(this);
    dialog->SetCaption("Nowy projekt");
    dialog->ShowPage(dialog->TabSheet4);
    dialog->SetActiveControl(dialog->prname);
    if (dialog->ShowModal() != mrOk) return;
    const std::string name = dialog->prname->Text();
    const std::string folder = withoutTrailingSlash(dialog->prpath->Text());
    const std::string file = ProjectFileName(folder, name);
    TProjectList list;
    std::string refusal = ProjectNameRefusal(list, name, file);
    if (refusal.empty() && (folder.empty() || !DirectoryExists(folder)))
        refusal = pl("Nie ma katalogu: ") + folder;
    if (!refusal.empty()) {
        warn(refusal);
        return;
    }
    // The file first: a failed write registers nothing.
    AtomicWriteFile(file, NewProjectFileText(dialog->prautor->Text(), dialog->prmail->Text()));
    list.Register(name, file);
    ProjectsCombo->Items()->Add(name);
    ProjectsCombo->SetItemIndex(ProjectsCombo->Items()->Count() - 1);
    OpenProjectFile(file);
    TTreeNode* root = tree->Items()->GetFirstNode();
    tree->SetSelected(root);
    addRealFolder(folder, ProjectParser->Root(), root, dialog->prsubf->Checked());
}

void TMainForm::addRealFolder(const std::string& path, pugi::xml_node parentElement,
                              TTreeNode* parentNode, bool subfolders) {
    TTreeNode* node = AddProjectRealFolderNode(path, parentElement, parentNode, true);
    if (subfolders) {
        TProjectScan scan;
        AddProjectSubfolders(elementOf(node), path, scan);
        addProjectNodes(elementOf(node), node);
        reportSkipped(StatusBar2, scan);
    }
    treeChange(nullptr, tree->Selected());
}

void TMainForm::DelProject(TObject*) {
    if (!projectShown()) return;
    if (!ask("Czy napewno chcesz usunąć ten projekt?")) return;
    const std::string name = ProjectsCombo->Text();
    TProjectList list;
    const std::string file = list.FileOf(name);
    SaveAndCloseProject();
    if (!file.empty()) DeleteFile(file);
    list.Remove(name);
    const int at = ProjectsCombo->Items()->IndexOf(name);
    if (at >= 0) ProjectsCombo->Items()->Delete(at);
    ProjectsCombo->SetItemIndex(-1);
}

void TMainForm::menuProjectOpen(TObject*) {
    const std::string oldFilter = OpenDialog->Filter();
    const std::string oldDir = OpenDialog->InitialDir();
    const int oldIndex = OpenDialog->FilterIndex();
    const TOpenOptions oldOptions = OpenDialog->Options();
    OpenDialog->SetFilter("Projekty (*.kvp)|*.kvp");
    OpenDialog->SetFilterIndex(1);
    OpenDialog->SetOptions(oldOptions & ~(1u << ofAllowMultiSelect));
    const bool chosen = OpenDialog->Execute();
    OpenDialog->SetFilter(oldFilter);
    OpenDialog->SetInitialDir(oldDir);
    OpenDialog->SetFilterIndex(oldIndex);
    OpenDialog->SetOptions(oldOptions);
    if (!chosen) return;
    const std::string file = OpenDialog->FileName();
    const std::string name = ChangeFileExt(ExtractFileName(file), "");
    if (name.find('=') != std::string::npos) {
        warn(pl("Nazwa projektu nie może zawierać znaków /, \\ ani =!"));
        return;
    }
    int at = ProjectsCombo->Items()->IndexOf(name);
    if (at < 0) at = ProjectsCombo->Items()->Add(name);
    ProjectsCombo->SetItemIndex(at);
    TProjectList().Register(name, file);
    OpenProjectFile(file);
}

void TMainForm::Rozmiarprojektu1Click(TObject*) {
    std::vector<std::string> files;
    int64_t total = 0;
    {
        CursorScope hourglass(crHourGlass);
        files = CollectProjectFiles("*.*");
        for (const std::string& f : files) {
            total += std::max<int64_t>(0, ProjectFileSize(f));
            Application->ProcessMessages();
        }
    }
    Application->MessageBox(ProjectSizeMessage(files.size(), total), "Korvane PRO",
                            MB_OK | MB_ICONINFORMATION);
}

void TMainForm::menuProjectChangeName(TObject*) {
    if (!projectShown()) return;
    const std::string oldName = ProjectsCombo->Text();
    std::string newName = oldName;
    if (!InputQuery(pl("Zmień nazwę"), pl("Zmień nazwę projektu:"), newName)) return;
    if (newName.empty() || newName == oldName) return;
    TProjectList list;
    const std::string oldFile = list.FileOf(oldName);
    const std::string newFile = ExtractFilePath(oldFile) + newName + ".kvp";
    if (const std::string refusal = ProjectNameRefusal(list, newName, newFile); !refusal.empty()) {
        warn(refusal);
        return;
    }
    // The new file is written before the old one goes, so a failed save loses nothing.
    const bool open = !CurrentProjectFile.empty() && CurrentProjectFile == oldFile;
    if (open)
        ProjectParser->SaveToFile(newFile);
    else if (FileExists(oldFile))
        AtomicWriteFile(newFile, ReadFileBytes(oldFile));
    list.Remove(oldName);
    list.Register(newName, newFile);
    const int at = ProjectsCombo->Items()->IndexOf(oldName);
    if (at >= 0) ProjectsCombo->Items()->SetStrings(at, newName);
    ProjectsCombo->SetItemIndex(at);
    if (FileExists(oldFile)) DeleteFile(oldFile);
    if (open) {
        CurrentProjectFile.clear();
        OpenProjectFile(newFile);
    }
}

void TMainForm::menuCloseProject(TObject*) {
    SaveAndCloseProject();
    ProjectsCombo->SetItemIndex(-1);
}

// ---------------------------------------------------------------------------
// The file list

void TMainForm::treeChange(TObject*, TTreeNode* node) {
    const int image = node ? node->ImageIndex() : -1;
    const bool open = !CurrentProjectFile.empty();
    AddFilesButton->SetEnabled(open && image == imgFolder);
    for (TToolbarButton97* b :
         {ScanForFilesButton, AddRealFolderButton, NewFolderButton, DelFolderButton})
        b->SetEnabled(open && image >= 0 && image < imgResources);
    for (TToolbarButton97* b : {FindInProjectButton, VerifyLinksButton, DelFilesButton})
        b->SetEnabled(open);
    const unsigned listing = ++prfilesListing_;
    const int chosen = prFilters->ItemIndex();
    const std::string masks = chosen >= 0 ? FilterMask(chosen + 1) : "*.n";
    prfiles->Items()->Clear();
    if (!node || !open) return;
    CursorScope hourglass(crHourGlass);
    std::vector<TProjectListedFile> listed;
    if (image >= 5 && image <= 9) {
        for (std::string& f : CollectProjectFiles(ProjectCategoryMasks(image)))
            listed.push_back({std::move(f), -1, {}});
    } else if (image == imgFolder) {
        listed = ListProjectFileElements(elementOf(node), masks);
    } else if (image == imgRealFolder) {
        listed = ListProjectRealFolder(elementOf(node).attribute("path").value(), masks);
    }
    prfiles->Items()->BeginUpdate();
    for (const TProjectListedFile& f : listed) {
        TListItem* it = prfiles->Items()->Add();
        it->SetCaption(ExtractFileName(f.path));
        it->SubItems()->Add(f.path);
        it->SubItems()->Add(ProjectFileSizeText(ProjectFileSize(f.path)));
        it->SubItems()->Add(FileModifiedText(f.path));
        it->SubItems()->Add(FileTypeName(f.path));
        it->SubItems()->Add(f.index >= 0 ? std::to_string(f.index) : "");
        it->SetImageIndex(prfilesIcons->GetImageIndex(f.path));
        it->SetData(dataOf(f.element));
        Application->ProcessMessages();
        if (listing != prfilesListing_) break;
    }
    prfiles->Items()->EndUpdate();
    if (listing != prfilesListing_) return;
    SortColumn = 4; // "Typ"
    SortList(prfiles);
}

// ---------------------------------------------------------------------------
// Adding and removing

void TMainForm::addfiles(TObject*) {
    TTreeNode* node = tree->Selected();
    if (!projectShown() || !node || node->ImageIndex() != imgFolder) return;
    const TOpenOptions old = OpenDialog->Options();
    OpenDialog->SetOptions(old | (1u << ofAllowMultiSelect));
    const bool chosen = OpenDialog->Execute();
    OpenDialog->SetOptions(old);
    if (!chosen) return;
    pugi::xml_node e = elementOf(node);
    TStringList* files = OpenDialog->Files();
    if (files->Count() == 0 && !OpenDialog->FileName().empty())
        AddProjectFileNode(OpenDialog->FileName(), e);
    for (int i = 0; i < files->Count(); ++i) AddProjectFileNode(files->Strings(i), e);
    treeChange(nullptr, node);
}

void TMainForm::NewFolder(TObject*) {
    TTreeNode* node = tree->Selected();
    if (!projectShown() || !node || node->ImageIndex() >= imgResources) return;
    TTreeNode* n = AddProjectFolderNode("Nowy folder", elementOf(node), node, true);
    n->EditText();
}

void TMainForm::ScanForFiles(TObject*) {
    TTreeNode* node = tree->Selected();
    if (!projectShown() || !node || node->ImageIndex() >= imgResources) return;
    TBrowseForFolderDialog d;
    if (!d.Execute()) return;
    TProjectScan scan;
    const std::string path = withoutTrailingSlash(d.Path);
    // A folder whose name the code page cannot hold comes back with "?" in it.
    if (!DirectoryExists(path)) return;
    pugi::xml_node e = AddProjectScannedFolder(elementOf(node), path, scan);
    TTreeNode* n = tree->Items()->AddChildObject(node, e.attribute("name").value(), dataOf(e));
    n->SetImageIndex(imgFolder);
    n->SetSelectedIndex(imgFolderOpen);
    addProjectNodes(e, n);
    tree->SetSelected(n);
    reportSkipped(StatusBar2, scan);
    treeChange(nullptr, n);
}

void TMainForm::AddRealFolder(TObject*) {
    TTreeNode* node = tree->Selected();
    if (!projectShown() || !node || node->ImageIndex() >= imgResources) return;
    TBrowseForFolderDialog d;
    if (!d.Execute()) return;
    const std::string path = withoutTrailingSlash(d.Path);
    if (!DirectoryExists(path)) return;
    addRealFolder(path, elementOf(node), node, ask("Czy chcesz dodać podkatalogi?"));
}

void TMainForm::DelFolder(TObject*) {
    TTreeNode* node = tree->Selected();
    // Only nodes with an element: "Zasoby" and its categories stay.
    if (!projectShown() || !node || !node->Parent() || !elementOf(node)) return;
    if (!ask("Czy napewno chcesz usunąć ten folder?")) return;
    pugi::xml_node e = elementOf(node);
    TTreeNode* parent = node->Parent();
    e.parent().remove_child(e);
    node->Delete();
    tree->SetSelected(parent);
    treeChange(nullptr, tree->Selected());
}

void TMainForm::DelFiles(TObject*) {
    TTreeNode* node = tree->Selected();
    if (!projectShown() || !node || !prfiles->Selected()) return;
    const bool fromProject = node->ImageIndex() == imgFolder;
    if (!ask(fromProject ? "Czy napewno chcesz usunąć te pliki z projektu?"
                         : "Czy napewno chcesz usunąć te pliki z dysku?"))
        return;
    for (int i = 0; i < prfiles->Items()->Count(); ++i) {
        TListItem* it = prfiles->Items()->Item(i);
        if (!it->Selected()) continue;
        if (fromProject) {
            pugi::xml_node e(static_cast<pugi::xml_node_struct*>(it->Data()));
            if (e) e.parent().remove_child(e);
        } else {
            DeleteFile(it->SubItems()->Strings(0));
        }
    }
    treeChange(nullptr, node);
}

// ---------------------------------------------------------------------------
// Using files

void TMainForm::OpenFilesFromPr(TObject*) {
    if (!prfiles->Focused()) return;
    std::vector<std::string> chosen;
    for (int i = 0; i < prfiles->Items()->Count(); ++i)
        if (TListItem* it = prfiles->Items()->Item(i); it->Selected())
            chosen.push_back(it->SubItems()->Strings(0));
    bool any = false;
    for (const std::string& f : chosen) {
        if (!FileExists(f)) continue;
        any = true;
        if (isPicture(f))
            InsertPictureFile(f);
        else
            Otworz(f, false, "", "", true);
    }
    if (any) ShowTabs();
}

void TMainForm::ProjBrowse(TObject*) {
    if (TListItem* it = prfiles->Selected())
        ShellOpen(it->SubItems()->Strings(0), {}, {}, SW_SHOWMAXIMIZED);
}

void TMainForm::ProjFastBrowse(TObject*) {
    TListItem* it = prfiles->Selected();
    if (!it) return;
    urls->SetText(it->SubItems()->Strings(0));
    // As if Enter were pressed in the address box.
    if (urls->OnKeyDown) {
        uint16_t enter = vk::Return;
        urls->OnKeyDown(urls, enter, TShiftState{});
    }
    Pasekglowny();
}

void TMainForm::prfilesKeyUp(TObject* sender, uint16_t& key, TShiftState) {
    if (key == vk::Return)
        OpenFilesFromPr(sender);
    else if (key == vk::Delete)
        DelFiles(sender);
}

// ---------------------------------------------------------------------------
// Checking links

void TMainForm::VerifyLinksInProject(TObject* sender) {
    if (CurrentProjectFile.empty()) return;
    TValidator& v = Validator();
    if (v.RefuseWhileBusy()) return;
    const std::vector<std::string> files = CollectProjectFiles(FilterMask(1));
    ClearRes(sender);
    Tabsy->SetActivePageIndex(0);
    ShowBottomPanel();
    v.ValidateActiveDocument = false;
    v.ValidatorFiles.Clear();
    for (const std::string& f : files) v.ValidatorFiles.Add(f);
    try {
        TagValidate(0, "");
    } catch (const Exception&) {
        Application->MessageBox(pl("Błąd podczas weryfikacji!"), InfoCaption,
                                MB_OK | MB_ICONERROR);
    }
}
