// TMainForm: the window itself (menus, toolbar, page controls, status bars).
// Its methods live in one unit per group: DocumentsUnit.cpp, OpeningUnit.cpp,
// SavingUnit.cpp, StartupUnit.cpp, ValidatorUnit.cpp.
#include "shell/forms/MainUnit.h"

#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "shell/DocumentNames.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/StartUp.h"
#include "shell/Uruchamiacz.h"

TMainForm* MainForm = nullptr;
bool DocumentWasOpen = false;

K_DEFINE_CLASS(TMainForm, TForm)

using namespace mainform;

namespace {

TButton* toolButton(TMainForm* form, TPanel* bar, const char* name, const std::string& caption,
                    int& left, TNotifyEvent onClick) {
    TButton* b = new TButton(form);
    b->SetName(name);
    b->SetParent(bar);
    b->SetBounds(left, 3, 72, 24);
    b->SetCaption(caption);
    b->OnClick = std::move(onClick);
    left += 74;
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
    if (MainForm == this) MainForm = nullptr;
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
    buildMenu();

    ActionList1 = new TActionList(this);
    ActionList1->SetName("ActionList1");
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

    Glowny = new TPanel(this);
    Glowny->SetName("Glowny");
    Glowny->SetParent(this);
    Glowny->SetAlign(alTop);
    Glowny->SetHeight(30);
    Glowny->SetCaption("");
    int left = 4;
    NewButton =
        toolButton(this, Glowny, "NewButton", "Nowy", left, [this](TObject* s) { menuBlank(s); });
    OpenButton = toolButton(this, Glowny, "OpenButton", pl("Otwórz"), left,
                            [this](TObject* s) { menuOpen(s); });
    SaveButton =
        toolButton(this, Glowny, "SaveButton", "Zapisz", left, [this](TObject* s) { menuSave(s); });
    UndoButton = toolButton(this, Glowny, "UndoButton", "Cofnij", left, [this](TObject* s) {
        actUndo->Execute();
        (void)s;
    });
    RedoButton = toolButton(this, Glowny, "RedoButton", pl("Ponów"), left, [this](TObject* s) {
        actRedo->Execute();
        (void)s;
    });
    SplitButton = toolButton(this, Glowny, "SplitButton", "Podziel", left,
                             [this](TObject* s) { actSplittEditorExecute(s); });
    left += 12;
    First = toolButton(this, Glowny, "First", "|<", left, [this](TObject* s) { FirstClick(s); });
    Prev = toolButton(this, Glowny, "Prev", "<", left, [this](TObject* s) { PrevClick(s); });
    Next = toolButton(this, Glowny, "Next", ">", left, [this](TObject* s) { NextClick(s); });
    Last = toolButton(this, Glowny, "Last", ">|", left, [this](TObject* s) { LastClick(s); });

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
    sheet("PreviewSheet", pl("Podgląd"));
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

    Edytor = new TPageControl(this);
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

    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetName("OpenDialog");
    OpenDialog->SetOptions(OpenDialog->Options() | (1u << ofAllowMultiSelect) |
                           (1u << ofFileMustExist));
    OpenDialog->SetFilter(pl("Dokumenty HTML|*.htm;*.html;*.shtml;*.php;*.asp|Wszystkie pliki|*"));
    SaveDialog = new TSaveDialog(this);
    SaveDialog->SetName("SaveDialog");
    SaveDialog->SetOptions(SaveDialog->Options() | (1u << ofOverwritePrompt));
    SaveDialog->SetFilter(pl("Dokumenty HTML|*.htm;*.html|Skrypty JavaScript|*.js|Pliki tekstowe|"
                             "*.txt|Arkusze stylów|*.css|Skrypty Perl|*.pl|Wszystkie pliki|*"));

    buildValidator();
    CreateHighlighters();
    buildScripts();
}

void TMainForm::setStatus(int panel, const std::string& text) {
    StatusBar1->Panels()->Items(panel)->SetText(text);
}

void TMainForm::setWindowCaption(const std::string& caption) {
    SetCaption(caption);
    if (Application) Application->SetTitle(caption);
}
