// The side panel's snippets page: the categories (folders under "Snippets"),
// the snippets of the chosen one with their preview, the commands that add,
// edit and delete them, their shortcut actions in ActionList2, and inserting
// or running a snippet file.
#include "platform/controls/DfsCtrls.h"
#include "platform/controls/ShellTree.h"
#include "platform/controls/TB97.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/os/Paths.h"
#include "platform/os/Shell.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menus.h"
#include "platform/web/WebBrowser.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SnippetsUnit.h"
#include "workspace/Snippets.h"

using namespace mainform;

namespace {

constexpr int ScriptImage = 0;
constexpr int PathColumn = 3; // "Ścieżka"
const char* const WarningCaption = "Uwaga";

std::string snippetsFolder() {
    return ProgramDir() + "Snippets/";
}

std::string shortcutsFile() {
    return snippetsFolder() + "shortcuts.ini";
}

std::string withSlash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string rowPath(const TListItem* item) {
    return item && item->SubItems()->Count() > 2 ? item->SubItems()->Strings(2) : std::string();
}

void warn(const std::string& text) {
    Application->MessageBox(text, WarningCaption, MB_OK | MB_ICONERROR);
}

// Why the name cannot be saved, or "" when it can.
std::string nameProblem(const std::string& name) {
    if (SnippetNameHasBadCharacter(name)) return SnippetNameMessage();
    if (!SnippetNameValid(name)) return pl("Podaj nazwę snippetu.");
    return {};
}

// Shows the dialog until it is cancelled or its snippet is saved; a refused
// name, a replace that was not wanted or a failed write returns to the dialog
// with its contents kept.
bool saveFromDialog(TMainForm& m, TformSnippets& d, const std::string& oldPath) {
    const std::string folder = m.SnippetCategory();
    while (d.ShowModal() == mrOk) {
        const std::string name = Trim(d.nazwa->Text());
        if (const std::string problem = nameProblem(name); !problem.empty()) {
            warn(problem);
            continue;
        }
        const std::string target = SnippetFileName(folder, name, d.jakoSkrypt->Checked());
        const std::string keys = d.shortcut->Text();
        if (!keys.empty() && target.find('=') != std::string::npos) {
            // The shortcuts file keys on the path, which cannot hold "=".
            warn(pl("Snippet, którego ścieżka zawiera znak \"=\", nie może mieć skrótu "
                    "klawiszowego."));
            continue;
        }
        if (SnippetReplacesAnother(target, oldPath) &&
            Application->MessageBox(pl("Snippet \"") + ExtractFileName(target) +
                                        pl("\" już istnieje. Czy chcesz go zastąpić?"),
                                    WarningCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
            continue;
        try {
            SaveSnippetFiles(target, d.poczatek->Text(), d.Koniec->Text(), oldPath);
            SetSnippetShortcut(shortcutsFile(), snippetsFolder(), target, keys, oldPath);
        } catch (const Exception& e) {
            Application->MessageBox(pl("Nie można zapisać snippetu: ") + e.Message(), ErrorCaption,
                                    MB_OK | MB_ICONERROR);
            continue;
        }
        m.SkanujSnippety();
        m.tvSnippetyChange(m.tvSnippety, m.tvSnippety->Selected());
        for (int i = 0; i < m.lvSnippety->Items()->Count(); ++i)
            if (rowPath(m.lvSnippety->Items()->Item(i)) == target)
                m.lvSnippety->SetSelected(m.lvSnippety->Items()->Item(i));
        return true;
    }
    return false;
}

// Reads the folders again and shows the chosen category's own.
void refreshCategories(TShellTree* tree) {
    tree->Refresh();
    if (TTreeNode* n = tree->Selected()) {
        tree->FillNode(n);
        n->SetExpanded(true);
    }
}

} // namespace

void TMainForm::buildSnippets() {
    ActionList2 = new TActionList(this);
    ActionList2->SetName("ActionList2");
    ForceDirectories(snippetsFolder());

    SnippetsSheet = new TTabSheet(this);
    SnippetsSheet->SetName("SnippetsSheet");
    SnippetsSheet->SetPageControl(PanelPages);
    SnippetsSheet->SetCaption("Snippety");

    UchwytSnipp = new TDock97(this);
    UchwytSnipp->SetName("UchwytSnipp");
    UchwytSnipp->SetParent(SnippetsSheet);
    UchwytSnipp->SetAlign(alTop);
    UchwytSnipp->OnRequestDock = [this](TObject* s, TCustomToolWindow97* b, bool& ok) {
        UchwytMiniRequestDock(s, b, ok);
    };
    SnippetsBar = new TToolbar97(this);
    SnippetsBar->SetName("SnippetsBar");
    SnippetsBar->SetCaption("Snippety");
    SnippetsBar->SetTag(20); // a panel toolbar: not one of the movable bars
    SnippetsBar->SetDockedTo(UchwytSnipp);
    // The page is hidden at start: its glyphs are made when it first shows.
    std::vector<ThemeGlyph> glyphs;
    auto button = [this, &glyphs](const char* name, const char* hint, const char* theme,
                                  QStyle::StandardPixmap fallback,
                                  void (TMainForm::*handler)(TObject*)) {
        auto* b = new TToolbarButton97(this);
        b->SetName(name);
        b->SetParent(SnippetsBar);
        b->SetBounds(0, 0, 23, 22);
        b->SetHint(pl(hint));
        b->SetShowHint(true);
        glyphs.push_back({b, theme, fallback});
        b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        return b;
    };
    SnippNewCatalogButton = button("SnippNewCatalogButton", "Nowa kategoria", "folder-new",
                                   QStyle::SP_FileDialogNewFolder, &TMainForm::SnippNewCatalog);
    SnippAddButton = button("SnippAddButton", "Nowy snippet", "document-new", QStyle::SP_FileIcon,
                            &TMainForm::SnippAdd);
    SnippDelButton = button("SnippDelButton", "Usuń snippet", "edit-delete", QStyle::SP_TrashIcon,
                            &TMainForm::SnippDel);
    SnippEditButton = button("SnippEditButton", "Edytuj snippet", "document-properties",
                             QStyle::SP_FileDialogDetailedView, &TMainForm::SnippEdit);
    SnippDelCatButton = button("SnippDelCatButton", "Usuń kategorię", "user-trash",
                               QStyle::SP_DialogDiscardButton, &TMainForm::SnippDelCat);
    GlyphsWhenShown(SnippetsSheet, std::move(glyphs));

    tvSnippety = new TShellTree(this);
    tvSnippety->SetName("tvSnippety");
    tvSnippety->SetParent(SnippetsSheet);
    tvSnippety->SetBounds(0, 30, 200, 140);
    tvSnippety->SetAlign(alTop);
    tvSnippety->SetHideSelection(false);
    tvSnippety->SetRoot(ProgramDir() + "Snippets");
    tvSnippety->SetRootCaption("Snippety");
    tvSnippety->OnChange = [this](TObject* s, TTreeNode* n) { tvSnippetyChange(s, n); };

    // Each control aligned to the bottom goes below the ones before it: the
    // splitter, the preview under it, the status line last.
    dfsSplitter1 = new TdfsSplitter(this);
    dfsSplitter1->SetName("dfsSplitter1");
    dfsSplitter1->SetParent(SnippetsSheet);
    // A new splitter stands at the left; its height is set once it lies.
    dfsSplitter1->SetAlign(alBottom);
    dfsSplitter1->SetHeight(6);
    dfsSplitter1->OnMaximize = [this](TObject* s) { SplitterMaximize(s); };
    dfsSplitter1->OnRestore = [this](TObject* s) { SplitterMaximize(s); };
    wbBrowse = new TWebBrowser(this);
    wbBrowse->SetName("wbBrowse");
    wbBrowse->SetParent(SnippetsSheet);
    wbBrowse->SetBounds(0, 8000, 200, 150);
    wbBrowse->SetAlign(alBottom);
    // Snippet files are the program's own Windows-1250 text.
    wbBrowse->SetDefaultTextEncoding("windows-1250");
    StatusBar4 = new TStatusBar(this);
    StatusBar4->SetName("StatusBar4");
    StatusBar4->SetParent(SnippetsSheet);
    StatusBar4->SetBounds(0, 9000, 200, 19);
    StatusBar4->SetAlign(alBottom);
    StatusBar4->SetSimplePanel(true);

    SnippetImages = new TImageList(this);
    SnippetImages->SetName("SnippetImages");
    lvSnippety = new TListView(this);
    lvSnippety->SetName("lvSnippety");
    lvSnippety->SetParent(SnippetsSheet);
    lvSnippety->SetAlign(alClient);
    lvSnippety->SetViewStyle(vsReport);
    lvSnippety->SetRowSelect(true);
    lvSnippety->SetReadOnly(true);
    lvSnippety->SetHideSelection(false);
    lvSnippety->SetDragMode(dmAutomatic);
    lvSnippety->SetSmallImages(SnippetImages);
    // The list's picture, like the glyphs, waits for the page; the list takes
    // it again then, for rows made before.
    WhenFirstShown(SnippetsSheet, [this] {
        addImage(SnippetImages, themeOr("text-x-script", QStyle::SP_FileIcon)); // ScriptImage
        lvSnippety->SetSmallImages(SnippetImages);
    });
    const std::pair<const char*, int> columns[] = {
        {"Nazwa", 145}, {"Typ", 50}, {"Data modyfikacji", 80}, {"Ścieżka", 0}};
    for (const auto& [caption, width] : columns) {
        TListColumn* c = lvSnippety->Columns()->Add();
        c->SetCaption(pl(caption));
        c->SetWidth(width);
    }
    lvSnippety->OnSelectItem = [this](TObject* s, TListItem* i, bool on) {
        lvSnippetySelectItem(s, i, on);
    };
    lvSnippety->OnDblClick = [this](TObject* s) { InsertSnipp(s); };
    lvSnippety->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) {
        lvSnippetyKeyUp(s, k, sh);
    };
    // The header click and the comparison come with the file browser's lists.

    TTreeNode* top = tvSnippety->Items()->GetFirstNode();
    tvSnippety->FillNode(top);
    top->SetExpanded(true);
    tvSnippety->SetSelected(top);
}

std::string TMainForm::SnippetCategory() const {
    const std::string folder = tvSnippety ? tvSnippety->Directory() : std::string();
    return withSlash(folder.empty() ? ProgramDir() + "Snippets" : folder);
}

void TMainForm::tvSnippetyChange(TObject*, TTreeNode*) {
    CursorScope wait(crHourGlass);
    TListItems* items = lvSnippety->Items();
    items->BeginUpdate();
    items->Clear();
    for (const std::string& path : ListSnippetFiles(SnippetCategory())) {
        TListItem* it = items->Add();
        it->SetCaption(ChangeFileExt(ExtractFileName(path), ""));
        const std::string kind = SnippetKindText(path);
        it->SubItems()->Add(kind);
        it->SubItems()->Add(FileModifiedText(path));
        it->SubItems()->Add(path);
        it->SetImageIndex(kind == "Tekst" ? -1 : ScriptImage);
    }
    items->EndUpdate();
    // By the path, whichever header was clicked last in the other lists.
    const int column = SortColumn;
    SortColumn = PathColumn;
    SortList(lvSnippety);
    SortColumn = column;
    StatusBar4->SetSimpleText("");
}

void TMainForm::lvSnippetySelectItem(TObject*, TListItem* item, bool selected) {
    if (!selected || !item) return;
    const std::string path = rowPath(item);
    StatusBar4->SetSimpleText(
        SnippetShortcutStatus(SnippetShortcutOf(shortcutsFile(), snippetsFolder(), path)));
    if (dfsSplitter1->Maximized()) return;
    const std::string preview = ProgramDir() + "Temp/~snippet.html";
    ForceDirectories(ProgramDir() + "Temp");
    AtomicWriteFile(preview, SnippetPreviewText(path));
    wbBrowse->Navigate(preview);
}

void TMainForm::lvSnippetyKeyUp(TObject* sender, uint16_t& key, TShiftState) {
    // Delete removes the snippet (after the question); it never reaches the
    // project's file list.
    if (key == vk::Delete) SnippDel(sender);
}

void TMainForm::InsertSnipp(TObject*) {
    TListItem* item = lvSnippety->Selected();
    if (!item || item->SubItems()->Count() < 3) return;
    InsSnippet(rowPath(item), item->SubItems()->Strings(0));
}

void TMainForm::SnippNewCatalog(TObject*) {
    if (!tvSnippety->Selected()) return;
    const std::string folder = SnippetCategory();
    ForceDirectories(folder + NewCategoryName(folder));
    refreshCategories(tvSnippety);
}

void TMainForm::SnippDelCat(TObject*) {
    TTreeNode* node = tvSnippety->Selected();
    if (!node || !node->Parent()) return;
    const std::string folder = tvSnippety->PathOf(node);
    const std::string root = tvSnippety->Root();
    if (folder.size() <= root.size() + 1 || folder.rfind(withSlash(root), 0) != 0) return;
    // The desktop's trash asks nothing, so the question is ours.
    if (Application->MessageBox(pl("Czy przenieść kategorię \"") + node->Text() +
                                    pl("\" z jej snippetami do kosza?"),
                                WarningCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    tvSnippety->SetSelected(tvSnippety->Items()->GetFirstNode());
    const bool failed = SendToRecycleBin(folder);
    refreshCategories(tvSnippety);
    tvSnippetyChange(tvSnippety, tvSnippety->Selected());
    if (failed)
        Application->MessageBox(pl("Nie udało się przenieść kategorii \"") +
                                    ExtractFileName(folder) + pl("\" do kosza."),
                                ErrorCaption, MB_OK | MB_ICONERROR);
}

void TMainForm::SnippAdd(TObject*) {
    TformSnippets d(this);
    d.ShowContentPage();
    saveFromDialog(*this, d, "");
}

void TMainForm::SnippEdit(TObject*) {
    TListItem* item = lvSnippety->Selected();
    const std::string path = rowPath(item);
    if (path.empty()) return;
    TformSnippets d(this);
    d.ShowContentPage();
    d.nazwa->SetText(item->Caption());
    d.jakoSkrypt->SetChecked(SnippetKindText(path) != "Tekst");
    d.jakoSkryptClick(d.jakoSkrypt);
    d.poczatek->SetText(ReadFileBytes(path));
    if (FileExists(SnippetEndFile(path))) d.Koniec->SetText(ReadFileBytes(SnippetEndFile(path)));
    d.shortcut->SetText(SnippetShortcutOf(shortcutsFile(), snippetsFolder(), path));
    saveFromDialog(*this, d, path);
}

void TMainForm::SnippDel(TObject*) {
    const std::string path = rowPath(lvSnippety->Selected());
    if (path.empty()) return;
    if (Application->MessageBox(pl("Czy napewno chcesz usunąć wybrany snippet?"), "Uwaga!",
                                MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DeleteSnippetFiles(path);
    SetSnippetShortcut(shortcutsFile(), snippetsFolder(), path, "");
    // Its shortcut goes with it now rather than at the next rebuild.
    SkanujSnippety();
    tvSnippetyChange(tvSnippety, tvSnippety->Selected());
}

void TMainForm::SkanujSnippety() {
    if (!ActionList2) return;
    while (ActionList2->ActionCount() > 0)
        ActionList2->Actions(ActionList2->ActionCount() - 1)->Free();
    for (const TSnippetShortcut& s : ReadSnippetShortcuts(shortcutsFile(), snippetsFolder())) {
        auto* a = new TAction(this);
        a->SetName(s.actionName);
        a->SetHint(s.path);
        a->SetShortCut(TextToShortCut(s.shortcut));
        a->SetActionList(ActionList2);
        a->OnExecute = [this](TObject* sender) { mySnippExecute(sender); };
    }
}

void TMainForm::mySnippExecute(TObject* sender) {
    if (auto* a = dynamic_cast<TAction*>(sender)) InsSnippet(a->Hint(), SnippetKindText(a->Hint()));
}

void TMainForm::InsSnippet(const std::string& path, const std::string& kind) {
    const std::string beginning = ReadFileBytes(path);
    const std::string endFile = SnippetEndFile(path);
    const std::string end = FileExists(endFile) ? ReadFileBytes(endFile) : std::string();
    if (kind == "Tekst") {
        TmwCustomEdit* e = TextEditor();
        const std::string selection = e->SelText();
        const TSnippetText piece = ComposeTextSnippet(beginning, selection, end);
        const int start = e->SelStart();
        e->SetSelText(piece.text);
        e->SetSelStart(start + int(piece.caret));
        e->SetSelEnd(start + int(piece.caret));
        if (e->CanFocus()) e->SetFocus();
        return;
    }
    std::string text = beginning;
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    RunScriptLines(text + end);
}
