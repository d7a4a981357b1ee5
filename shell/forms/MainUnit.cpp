// TMainForm: the window itself (menus, toolbar, page controls, status bars).
// Its methods live in one unit per group (DocumentsUnit.cpp, OpeningUnit.cpp,
// SavingUnit.cpp, StartupUnit.cpp, ValidatorUnit.cpp, ScriptsUnit.cpp, ...); a
// new group gets a unit of its own.
#include "shell/forms/MainUnit.h"

#include "platform/net/FtpClient.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/StartTrace.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "shell/controls/ImageFiles.h"
#include "shell/DocumentNames.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/StartUp.h"
#include "shell/Uruchamiacz.h"
#include "workspace/Projects.h"

TMainForm* MainForm = nullptr;
bool DocumentWasOpen = false;

K_DEFINE_CLASS(TMainForm, TForm)

using namespace mainform;

namespace {

TToolbarButton97* toolButton(TMainForm* form, TToolbar97* bar, const char* name,
                             const std::string& caption, TNotifyEvent onClick) {
    auto* b = new TToolbarButton97(form);
    b->SetName(name);
    b->SetParent(bar);
    b->SetBounds(0, 0, 72, 22);
    b->SetCaption(caption);
    b->OnClick = std::move(onClick);
    return b;
}

} // namespace

TMainForm::TMainForm(TComponent* owner) : TForm(owner) {
    SetName("MainForm");
    if (!MainForm) MainForm = this;
    buildWindow();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnCloseQuery = [this](TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    FormCreate(this);
}

TMainForm::~TMainForm() {
    // No library may outlive the commands that call into it.
    unloadPlugIns();
    delete ComboItemBitmap;
    // The session ends while the log it writes to still stands.
    IdFTP1.reset();
    if (MainForm == this) MainForm = nullptr;
    // Errors after the window is gone have no one to tell.
    if (Application) Application->OnException = nullptr;
}

// ---------------------------------------------------------------------------
// The window

void TMainForm::buildMenu() {
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    auto item = [this](TMenuItem* parent, const char* name, const std::string& caption,
                       TShortCut sc, void (TMainForm::*handler)(TObject*)) {
        TMenuItem* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        if (sc) m->SetShortCut(sc);
        if (handler) m->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        parent->Add(m);
        return m;
    };
    auto line = [this](TMenuItem* parent) {
        TMenuItem* m = new TMenuItem(this);
        m->SetCaption("-");
        parent->Add(m);
    };
    Plik1 = item(MainMenu1->Items(), "Plik1", "&Plik", 0, nullptr);
    Nowy1 = item(Plik1, "Nowy1", "&Nowy", ShortCut('N', ssCtrl), &TMainForm::menuBlank);
    Szablon1 = item(Plik1, "Szablon1", "Nowy z &szablonu", 0, &TMainForm::menuTemplate);
    Otworz1 = item(Plik1, "Otworz1", pl("&Otwórz..."), ShortCut('O', ssCtrl), &TMainForm::menuOpen);
    Przeladuj1 = item(Plik1, "Przeladuj1", pl("Przeładuj"), 0, &TMainForm::menuReload);
    line(Plik1);
    Zapisz1 = item(Plik1, "Zapisz1", "&Zapisz", ShortCut('S', ssCtrl), &TMainForm::menuSave);
    ZapiszJako1 = item(Plik1, "ZapiszJako1", "Zapisz &jako...", 0, &TMainForm::menuSaveAs);
    ZapiszWszystko1 = item(Plik1, "ZapiszWszystko1", "Zapisz &wszystko",
                           ShortCut('S', ssCtrl | ssShift), &TMainForm::menuSaveAll);
    ZapiszSzablon1 =
        item(Plik1, "ZapiszSzablon1", "Zapisz jako sz&ablon...", 0, &TMainForm::menuSaveAsTemp);
    line(Plik1);
    Zamknij1 =
        item(Plik1, "Zamknij1", "Zam&knij", ShortCut(vk::F1 + 3, ssCtrl), &TMainForm::menuClose);
    ZamknijWszystko1 =
        item(Plik1, "ZamknijWszystko1", "Zamknij wszystk&o", 0, &TMainForm::menuCloseAll);
    line(Plik1);
    Koniec1 = item(Plik1, "Koniec1", "Koni&ec", ShortCut('Q', ssCtrl), &TMainForm::menuEnd);
    SetMenu(MainMenu1);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    ReeditTags = item(PopupMenu1->Items(), "ReeditTags", pl("Edytuj znacznik..."), 0, nullptr);

    TabsPopup = new TPopupMenu(this);
    TabsPopup->SetName("TabsPopup");
    TabsPopup->OnPopup = [this](TObject* s) { OtwartePopup(s); };
}

void TMainForm::buildWindow() {
    SetCaption(ProductVersionText());
    SetPosition(poScreenCenter);
    SetClientWidth(900);
    SetClientHeight(620);
    actImgList = new TImageList(this);
    actImgList->SetName("actImgList");
    FillImageListFromFolder(*actImgList, ShippedDataDir() + "/Images/actImgList");
    buildMenu();
    StartTrace("  menus and image list");
    MainMenu1->SetImages(actImgList);

    ActionList1 = new TActionList(this);
    ActionList1->SetName("ActionList1");
    ActionList1->SetImages(actImgList);
    auto action = [this](const char* name, const std::string& caption, TNotifyEvent onExecute) {
        TAction* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(caption);
        a->SetHelpContext(1); // needs a document
        a->OnExecute = std::move(onExecute);
        return a;
    };
    actUndo = action("actUndo", "Cofnij", [this](TObject*) {
        TmwCustomEdit* e = TextEditor();
        e->Undo();
        Pasekglowny();
    });
    actRedo = action("actRedo", pl("Ponów"), [this](TObject*) {
        TmwCustomEdit* e = TextEditor();
        e->Redo();
        Pasekglowny();
    });
    actSplittEditor = action("actSplittEditor", "Podziel okno edytora",
                             [this](TObject* s) { actSplittEditorExecute(s); });

    Uchwyt1 = new TDock97(this);
    Uchwyt1->SetName("Uchwyt1");
    Uchwyt1->SetParent(this);
    Glowny = new TToolbar97(this);
    Glowny->SetName("Glowny");
    Glowny->SetTag(9);
    Glowny->SetCaption(pl("Główny"));
    Glowny->SetDockedTo(Uchwyt1);
    Glowny->SetImages(actImgList);
    NewButton = toolButton(this, Glowny, "NewButton", "Nowy", [this](TObject* s) { menuBlank(s); });
    OpenButton =
        toolButton(this, Glowny, "OpenButton", pl("Otwórz"), [this](TObject* s) { menuOpen(s); });
    SaveButton =
        toolButton(this, Glowny, "SaveButton", "Zapisz", [this](TObject* s) { menuSave(s); });
    UndoButton = toolButton(this, Glowny, "UndoButton", "Cofnij", [this](TObject* s) {
        actUndo->Execute();
        (void)s;
    });
    RedoButton = toolButton(this, Glowny, "RedoButton", pl("Ponów"), [this](TObject* s) {
        actRedo->Execute();
        (void)s;
    });
    SplitButton = toolButton(this, Glowny, "SplitButton", "Podziel",
                             [this](TObject* s) { actSplittEditorExecute(s); });
    auto* sep = new TToolbarSep97(this);
    sep->SetParent(Glowny);
    First = toolButton(this, Glowny, "First", "|<", [this](TObject* s) { FirstClick(s); });
    Prev = toolButton(this, Glowny, "Prev", "<", [this](TObject* s) { PrevClick(s); });
    Next = toolButton(this, Glowny, "Next", ">", [this](TObject* s) { NextClick(s); });
    Last = toolButton(this, Glowny, "Last", ">|", [this](TObject* s) { LastClick(s); });
    for (TToolbarButton97* b : {First, Prev, Next, Last}) b->SetWidth(30);

    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(alBottom);
    StatusBar1->SetHeight(20);
    for (int w : PanelWidths) StatusBar1->Panels()->Add()->SetWidth(w);

    StatusBar2 = new TPanel(this);
    StatusBar2->SetName("StatusBar2");
    StatusBar2->SetParent(this);
    StatusBar2->SetAlign(alBottom);
    StatusBar2->SetHeight(20);
    StatusBar2->SetAlignment(taLeftJustify);
    StatusBar2->SetBevelOuter(bvLowered);
    StatusBar2->SetCaption("");

    PageControl1 = new TPageControl(this);
    PageControl1->SetName("PageControl1");
    PageControl1->SetParent(this);
    PageControl1->SetAlign(alClient);
    auto sheet = [this](const char* name, const std::string& caption) {
        TTabSheet* s = new TTabSheet(this);
        s->SetName(name);
        s->SetPageControl(PageControl1);
        s->SetCaption(caption);
        return s;
    };
    EditorSheet = sheet("EditorSheet", "Edytor");
    PreviewSheet = sheet("PreviewSheet", pl("Podgląd"));
    sheet("TasksSheet", "Zadania");
    TTabSheet* scripts = sheet("ScriptsSheet", "Skrypty");
    ScriptResult = new TLabel(this);
    ScriptResult->SetName("ScriptResult");
    ScriptResult->SetParent(scripts);
    ScriptResult->SetAlign(alBottom);
    ScriptResult->SetCaption("");
    PageControl1->SetActivePageIndex(0);

    EditorPanel = new TPanel(this);
    EditorPanel->SetName("EditorPanel");
    EditorPanel->SetParent(EditorSheet);
    EditorPanel->SetAlign(alClient);
    EditorPanel->SetCaption("");
    EditorPanel->SetBevelOuter(bvNone);
    EditorPanel->SetBevelInner(bvLowered);

    Edytor = new TPageControlEx(this);
    Edytor->SetName("Edytor");
    Edytor->SetParent(EditorPanel);
    Edytor->SetAlign(alClient);
    Edytor->SetTag(0);
    Edytor->SetVisible(false);
    Edytor->OnChange = [this](TObject* s) { StronyChn(s); };
    Edytor->SetPopupMenu(TabsPopup);

    TipsPnl = new TPanel(this);
    TipsPnl->SetName("TipsPnl");
    TipsPnl->SetParent(EditorPanel);
    TipsPnl->SetBounds(40, 40, 200, 150);
    TipsPnl->SetVisible(false);

    OpenDialog = new TFavOpenDialog(this);
    OpenDialog->SetName("OpenDialog");
    OpenDialog->SetOptions((1u << ofReadOnly) | (1u << ofOverwritePrompt) | (1u << ofHideReadOnly) |
                           (1u << ofAllowMultiSelect) | (1u << ofPathMustExist) |
                           (1u << ofFileMustExist) | (1u << ofEnableSizing));
    OpenDialog->SetFilter("Pliki HTML|*.html;*.htm;*.shtml|Pliki WEB|*.htm;*.html;*.shtml;*.js;"
                          "*.vbs;*.cgi;*.pl;*.css;*.class;*.tag;*.dpr;*.pas|Pliki tekstowe "
                          "(*.txt)|*.txt|Wszystkie pliki (*.*)|*.*");
    OpenDialog->SetMaxCount(10);
    SaveDialog = new TFavSaveDialog(this);
    SaveDialog->SetName("SaveDialog");
    SaveDialog->SetFileName("index.html");
    SaveDialog->SetOptions((1u << ofOverwritePrompt) | (1u << ofHideReadOnly) |
                           (1u << ofPathMustExist) | (1u << ofEnableSizing));
    SaveDialog->SetFilter(
        pl("Pliki HTML (*.html;*.htm;*.shtml)|*.html;*.htm;*.shtml|JavaScript i "
           "VBScript (*.js;*.vbs)|*.js;*.vbs|Pliki tekstowe (*.txt)|*.txt|Arkusze "
           "stylów (*.css)|*.css|Skrypty CGI (*.cgi;*.pl)|*.cgi;*.pl|Wszystkie "
           "pliki (*.*)|*.*"));
    SaveDialog->SetMaxCount(10);

    StartTrace("  window parts");
    buildValidator();
    buildSpelling();
    buildSettingsTargets();
    StartTrace("  validator and settings targets");
    buildTyping();
    buildInsight();
    buildEditCommands();
    buildPlugIns();
    buildWindowCommands();
    buildPreview();
    buildFind();
    buildBuilders();
    buildReedit();
    buildProjects();
    // The side panel's pages: the file browser's, projects, then FTP.
    buildFTP();
    CreateHighlighters();
    buildScripts();
    buildScriptsPanel();
    buildSnippets();
    StartTrace("  commands and side panel");
    buildCharsetCommands();
    buildTextCommands();
    buildTableGrid();
    buildLinks();
    buildManual();
    buildDocumentInfo();
    buildDocumentCommands();
    buildSchemes();
    buildLayout();
    buildFileBrowser();
    buildTodo();
    buildPreviewCommands();
    StartTrace("  other commands");
    // Last: the tag menus place the other units' actions by name.
    buildQuickTags();
    placeTagToolbars();
    StartTrace("  tag menus and toolbars");
}

void TMainForm::setStatus(int panel, const std::string& text) {
    StatusBar1->Panels()->Items(panel)->SetText(text);
}

void TMainForm::setWindowCaption(const std::string& caption) {
    SetCaption(caption);
    if (Application) Application->SetTitle(caption);
}
