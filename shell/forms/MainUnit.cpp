#include "shell/forms/MainUnit.h"

#include "language/MainHighlighters.h"
#include "platform/edit/CppSyn.h"
#include "platform/edit/IniSyn.h"
#include "platform/edit/JavaSyn.h"
#include "platform/edit/PasSyn.h"
#include "platform/edit/PerlSyn.h"
#include "platform/edit/PhpSyn.h"
#include "platform/edit/SqlSyn.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/CommandLine.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "shell/DocumentNames.h"
#include "shell/controls/ImageFiles.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/HighlighterChoice.h"
#include "shell/LoadConversion.h"
#include "shell/StartUp.h"
#include "shell/Uruchamiacz.h"

#include <QString>

TMainForm* MainForm = nullptr;
bool DocumentWasOpen = false;

K_DEFINE_CLASS(TMainForm, TForm)

namespace {

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

const char* const InfoCaption = "Informacja";
const std::string ErrorCaption = pl("Błąd");
const std::string ConfirmCaption = pl("Potwierdź");

// Status panel widths as designed; panel 5 gets twice its width less 152.
constexpr int PanelWidths[] = {90, 130, 330, 40, 60, 200};

// Runs a step of the start-up or shutdown; an error ends it in the
// application's exception handler.
template <class Fn> bool guarded(TObject* sender, Fn fn) {
    try {
        fn();
        return true;
    } catch (const Exception& e) {
        Application->HandleException(sender, e);
    } catch (const std::exception& e) {
        Application->HandleException(sender, Exception(e.what()));
    }
    return false;
}

class CursorScope {
public:
    explicit CursorScope(TCursor c) : old_(Screen ? Screen->Cursor() : crDefault) {
        if (Screen) Screen->SetCursor(c);
    }
    ~CursorScope() {
        if (Screen) Screen->SetCursor(old_);
    }

private:
    TCursor old_;
};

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
    actImgList = new TImageList(this);
    actImgList->SetName("actImgList");
    FillImageListFromFolder(*actImgList, ShippedDataDir() + "/Images/actImgList");
    buildMenu();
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
    SaveButton = toolButton(this, Glowny, "SaveButton", "Zapisz", [this](TObject* s) { menuSave(s); });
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
    SaveDialog->SetFilter(pl("Pliki HTML (*.html;*.htm;*.shtml)|*.html;*.htm;*.shtml|JavaScript i "
                             "VBScript (*.js;*.vbs)|*.js;*.vbs|Pliki tekstowe (*.txt)|*.txt|Arkusze "
                             "stylów (*.css)|*.css|Skrypty CGI (*.cgi;*.pl)|*.cgi;*.pl|Wszystkie "
                             "pliki (*.*)|*.*"));
    SaveDialog->SetMaxCount(10);

    buildValidator();
    CreateHighlighters();
}

void TMainForm::setStatus(int panel, const std::string& text) {
    StatusBar1->Panels()->Items(panel)->SetText(text);
}

void TMainForm::setWindowCaption(const std::string& caption) {
    SetCaption(caption);
    if (Application) Application->SetTitle(caption);
}

// ---------------------------------------------------------------------------
// Finding documents

TmwCustomEdit* TMainForm::MainEditorOf(const TTabSheet* page) const {
    if (!page) return nullptr;
    return dynamic_cast<TmwCustomEdit*>(FindComponent("StronaNr" + page->Name()));
}

TmwCustomEdit* TMainForm::SplitEditorOf(const TTabSheet* page) const {
    if (!page) return nullptr;
    return dynamic_cast<TmwCustomEdit*>(FindComponent("StronaSplit" + page->Name()));
}

TTabSheet* TMainForm::PageOf(const TmwCustomEdit* editor) const {
    for (int i = 0; i < Edytor->PageCount(); ++i) {
        TTabSheet* p = Edytor->Pages(i);
        if (MainEditorOf(p) == editor || SplitEditorOf(p) == editor) return p;
    }
    return nullptr;
}

TmwCustomEdit* TMainForm::TextEditor() const {
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    TmwCustomEdit* split = SplitEditorOf(page);
    if (split && split->Visible() && split->Focused()) return split;
    TmwCustomEdit* main = MainEditorOf(page);
    if (!main) throw EAbort();
    return main;
}

TmwCustomEdit* TMainForm::TextEditorSplit() const {
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    TmwCustomEdit* split = SplitEditorOf(page);
    if (!split) throw EAbort();
    return split;
}

TmwCustomEdit* TMainForm::PartnerEditor() const {
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    TmwCustomEdit* split = SplitEditorOf(page);
    TmwCustomEdit* main = MainEditorOf(page);
    if (!split || !main) throw EAbort();
    return split->Focused() ? main : split;
}

TmwCustomEdit* TMainForm::Documents(int index) const {
    if (Edytor->PageCount() == 0 || index < 0 || index >= Edytor->PageCount()) throw EAbort();
    TmwCustomEdit* main = MainEditorOf(Edytor->Pages(index));
    if (!main) throw EAbort();
    return main;
}

// ---------------------------------------------------------------------------
// Documents

void TMainForm::applyEditorSettings(TmwCustomEdit* e) {
    e->Font()->SetName(EditorFontName);
    e->Font()->SetSize(EditorFontSize);
    e->SetColor(clWindow);
    e->SetTabWidth(TabWidth);
    e->SetRightEdge(0);
    e->SetBorderStyle(bsNone);
    TmwGutter* g = e->Gutter();
    g->SetShowLineNumbers(formSettings ? formSettings->CheckBox9->Checked() : true);
    g->SetVisible(formSettings ? formSettings->CheckBox10->Checked() : true);
    g->SetDigitCount(4);
    g->SetLeftOffset(2);
    g->SetRightOffset(1);
    g->SetAutoSize(false);
    g->SetWidth(formSettings ? TformSettings::Value(formSettings->Rynna, 25) : 25);
    e->SetMaxScrollWidth(formSettings ? TformSettings::Value(formSettings->RxSpinEdit2, 1024)
                                      : 1024);
    TmwEditorOptions o = EditorOption(eoAutoIndent) | EditorOption(eoDragDropEditing) |
                         EditorOption(eoHalfPageScroll) | EditorOption(eoShowScrollHint);
    if (formSettings && formSettings->CheckBox16->Checked()) o |= EditorOption(eoScrollPastEol);
    e->SetOptions(o);
    e->SetWantTabs(true);
    e->SelectedColor()->SetBackground(clHighlight);
    e->SetPopupMenu(PopupMenu1);
}

void TMainForm::wireEditor(TmwCustomEdit* e) {
    e->OnChange = [this](TObject* s) { TextChange(s); };
    e->OnStatusChange = [this](TObject*, TmwStatusChanges changes) {
        if (!(changes & (scCaretX | scCaretY | scInsertMode))) return;
        guarded(this, [this] {
            TmwCustomEdit* ed = TextEditor();
            setStatus(1, "wrs: " + IntToStr(ed->CaretY()) + " kol: " + IntToStr(ed->CaretX()));
            setStatus(3, ed->InsertMode() ? "INS" : "OVR");
        });
    };
}

TmwCustomEdit* TMainForm::newEditor(TWinControl* parent, const std::string& name,
                                    const std::string& hint) {
    TmwCustomEdit* e = new TmwCustomEdit(this);
    e->SetName(name);
    e->SetVisible(false);
    e->SetParent(parent);
    e->SetHint(hint);
    e->SetMaxUndo(200000);
    applyEditorSettings(e);
    return e;
}

void TMainForm::ChooseHighlighter(TmwCustomEdit* editor, const std::string& fileName,
                                  const std::string& current) {
    std::vector<THighlighterFilter> filters = DefaultHighlighterFilters();
    for (auto& f : filters)
        if (auto* h = dynamic_cast<TmwCustomHighLighter*>(FindComponent(f.Component)))
            if (!h->DefaultFilter().empty()) f.Filter = h->DefaultFilter();
    const THighlighterChoice choice = ::ChooseHighlighter(fileName, filters, current);
    editor->SetHighLighter(dynamic_cast<TmwCustomHighLighter*>(FindComponent(choice.Component)));
    if (choice.ExtraLineSpacing) editor->SetExtraLineSpacing(1);
}

void TMainForm::Otworz(const std::string& fileName, bool asNew, const std::string& displayPath,
                       const std::string& editorPath, bool noFolderSync) {
    DocumentWasOpen = false;
    const std::string working = asNew ? UntitledName : fileName;
    // The document's identity: its absolute, normalised path ("a/../b.html" is
    // "b.html"), which is also the file read.
    const std::string hint = DocumentHint(fileName, asNew, displayPath, CurrentFolder());
    const std::string source = !displayPath.empty() ? fileName
                               : asNew              ? ExpandFileName(fileName, CurrentFolder())
                                                    : hint;
    if (!asNew && !FileExists(source)) {
        Application->MessageBox(MissingFileMessage(fileName), "Korvane PRO",
                                MB_OK | MB_ICONINFORMATION);
        Edytor->SetVisible(true);
        return;
    }
    if (PageControl1->ActivePageIndex() != 0) PageControl1->SetActivePageIndex(0);
    TipsPnl->SetVisible(false);

    // A new document is never the same as another one.
    if (!asNew)
        for (int i = 0; i < Edytor->PageCount(); ++i)
            if (Edytor->Pages(i)->Hint() == hint) {
                Edytor->SetVisible(true);
                Edytor->SetActivePage(Edytor->Pages(i));
                DocumentWasOpen = true;
                return;
            }
    const int k = Edytor->Tag();
    const TDocumentNames names = DocumentNames(k);
    TTabSheet* page = new TTabSheet(this);
    page->SetName(names.Page);
    page->SetPageControl(Edytor);
    page->SetTabVisible(false);
    page->SetTag(DocumentTag(k, asNew, CaptionShownWhole(working, displayPath), -1));
    page->SetCaption(DocumentCaption(working, asNew, displayPath));
    page->SetHint(hint);

    TPanel* panel = new TPanel(this);
    panel->SetParent(page);
    panel->SetAlign(alClient);
    panel->SetBevelOuter(bvLowered);
    panel->SetBevelInner(bvNone);
    panel->SetCaption("");

    const std::string edHint = EditorHint(hint, displayPath, editorPath);
    TmwCustomEdit* main = newEditor(panel, names.MainEditor, edHint);
    main->SetAlign(alClient);
    wireEditor(main);
    ChooseHighlighter(main, working);

    if (!fileName.empty() && FileExists(source)) main->Buffer()->LoadText(ReadFileBytes(source));
    KonwersjaWindows(main);
    PrepareMacros(main);

    main->SetCaretXY(TPoint{1, 1});
    setStatus(0, StatusUnmodified);
    main->SetModified(false);
    SaveButton->SetEnabled(false);
    actUndo->SetEnabled(false);
    actRedo->SetEnabled(false);

    auto* splitter = new TdfsSplitter(this);
    splitter->SetName(names.Splitter);
    splitter->SetParent(panel);
    splitter->SetAlign(alBottom);
    splitter->SetHeight(8);
    splitter->SetBeveled(true);
    splitter->SetShowButton(false);
    splitter->SetVisible(false);
    TmwCustomEdit* split = newEditor(panel, names.SplitEditor, main->Hint());
    split->SetAlign(alBottom);
    split->SetHeight(Edytor->Height() / 2);
    split->SetOptions(main->Options());
    split->SetHighLighter(main->HighLighter());
    split->SetExtraLineSpacing(main->ExtraLineSpacing());
    // One text, two views: nothing is ever copied between them.
    split->ShareBufferWith(main);
    Edytor->SetTag(k + 1);

    DownloadEstimate(fileName);
    if (!asNew && !noFolderSync) SyncFolderTree(fileName);
    if (!asNew) AddRecentFile(hint);
    ZmianyInterfejsu();
    wireEditor(split);
}

void TMainForm::ShowTabs() {
    for (int i = 0; i < Edytor->PageCount(); ++i) {
        TTabSheet* p = Edytor->Pages(i);
        p->SetTabVisible(true);
        p->SetVisible(true);
        if (TmwCustomEdit* e = MainEditorOf(p)) e->SetVisible(true);
    }
    if (!DocumentWasOpen && Edytor->PageCount())
        Edytor->SetActivePage(Edytor->Pages(Edytor->PageCount() - 1));
    EdytorChange(true);
}

void TMainForm::EdytorChange(bool updateTitle) {
    const bool any = Edytor->PageCount() > 0;
    Edytor->SetVisible(any);
    EditorPanel->SetBevelInner(any ? bvNone : bvLowered);
    if (any && Edytor->ActivePage()) {
        const std::string hint = Edytor->ActivePage()->Hint();
        setStatus(2, hint);
        TipsPnl->SetVisible(false);
        if (updateTitle) {
            setWindowCaption(DocumentWindowCaption(hint));
            DownloadEstimate(hint);
        }
        Pasekglowny();
    }
    ZmianyInterfejsu();
}

void TMainForm::StronyChn(TObject*) {
    EdytorChange(true);
    guarded(this, [this] {
        TmwCustomEdit* e = TextEditor();
        if (e->Showing() && e->CanFocus()) e->SetFocus();
    });
}

void TMainForm::Pasekglowny() {
    if (!Edytor->PageCount() || !Edytor->ActivePage() || PageControl1->ActivePageIndex() != 0)
        return;
    TTabSheet* page = Edytor->ActivePage();
    TmwCustomEdit* e = MainEditorOf(page);
    if (!e) return;
    const bool modified = e->Modified();
    setStatus(0, modified ? StatusModified : StatusUnmodified);
    page->SetImageIndex(modified ? 1 : 0);
    SaveButton->SetEnabled(modified);
    actUndo->SetEnabled(e->CanUndo());
    actRedo->SetEnabled(e->CanRedo());
    UndoButton->SetEnabled(e->CanUndo());
    RedoButton->SetEnabled(e->CanRedo());
}

void TMainForm::ZmianyInterfejsu() {
    const bool active =
        Edytor->PageCount() > 0 && Edytor->ActivePage() && PageControl1->ActivePageIndex() == 0;
    for (TMenuItem* m : {Przeladuj1, Zapisz1, ZapiszJako1, ZapiszWszystko1, ZapiszSzablon1,
                         Zamknij1, ZamknijWszystko1})
        m->SetEnabled(active);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* a = dynamic_cast<TCustomAction*>(Components(i)))
            if (a->HelpContext() == 1) a->SetEnabled(active);
    for (TToolbarButton97* b : {First, Prev, Next, Last, SplitButton}) b->SetEnabled(active);
    if (active) {
        TTabSheet* page = Edytor->ActivePage();
        TmwCustomEdit* split = SplitEditorOf(page);
        actSplittEditor->SetChecked(split && split->Visible());
        for (TmwCustomEdit* e : {MainEditorOf(page), split})
            if (e) applyEditorSettings(e);
        Pasekglowny();
    } else if (Edytor->PageCount() == 0) {
        setWindowCaption(ProductVersionText());
        setStatus(2, "");
        setStatus(0, StatusNoDocument);
        SaveButton->SetEnabled(false);
    }
}

void TMainForm::TextChange(TObject* sender) {
    // The split view shares its document's buffer: there is nothing to copy.
    if (sender != ReeditTags) {
        TmwCustomEdit* e = dynamic_cast<TmwCustomEdit*>(sender);
        if (!e) {
            try {
                e = TextEditor();
            } catch (const EAbort&) {
                return;
            }
        }
        // The document that changed, which need not be the active one.
        e->SetModified(true);
        Pasekglowny();
    }
    guarded(this, [this] {
        TmwCustomEdit* ed = TextEditor();
        setStatus(1, "wrs: " + IntToStr(ed->CaretY()) + " kol: " + IntToStr(ed->CaretX()));
    });
}

void TMainForm::actSplittEditorExecute(TObject*) {
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    TmwCustomEdit* split = SplitEditorOf(page);
    if (!split) throw EAbort();
    const bool on = !split->Visible();
    actSplittEditor->SetChecked(on);
    auto* splitter = dynamic_cast<TControl*>(FindComponent("Splt" + page->Name()));
    split->SetHeight(Edytor->Height() / 2);
    if (on) {
        // The editor at the very bottom, its splitter right above it.
        split->SetTop(100000);
        if (splitter) splitter->SetTop(99999);
    }
    split->SetVisible(on);
    if (splitter) splitter->SetVisible(on);
    if (!on) {
        TmwCustomEdit* main = MainEditorOf(page);
        if (main && main->CanFocus()) main->SetFocus();
    }
    TextChange(ReeditTags);
}

void TMainForm::FirstClick(TObject*) {
    if (!Edytor->PageCount()) throw EAbort();
    Edytor->SetActivePageIndex(0);
    EdytorChange(true);
}

void TMainForm::LastClick(TObject*) {
    if (!Edytor->PageCount()) throw EAbort();
    Edytor->SetActivePageIndex(Edytor->PageCount() - 1);
    EdytorChange(true);
}

void TMainForm::PrevClick(TObject*) {
    if (!Edytor->PageCount()) throw EAbort();
    if (Edytor->ActivePageIndex() > 0) Edytor->SetActivePageIndex(Edytor->ActivePageIndex() - 1);
    EdytorChange(true);
}

void TMainForm::NextClick(TObject*) {
    if (!Edytor->PageCount()) throw EAbort();
    if (Edytor->ActivePageIndex() < Edytor->PageCount() - 1)
        Edytor->SetActivePageIndex(Edytor->ActivePageIndex() + 1);
    EdytorChange(true);
}

void TMainForm::menuNextEdit(TObject*) {
    if (Edytor->PageCount() <= 1) return;
    Edytor->SetActivePageIndex((Edytor->ActivePageIndex() + 1) % Edytor->PageCount());
    EdytorChange(true);
}

void TMainForm::OtwartePopup(TObject*) {
    TMenuItem* root = TabsPopup->Items();
    while (root->Count()) {
        TMenuItem* m = root->Items(root->Count() - 1);
        root->Remove(m);
        delete m;
    }
    for (int i = 0; i < Edytor->PageCount(); ++i) {
        TMenuItem* m = new TMenuItem(this);
        m->SetName("Opened" + IntToStr(i));
        m->SetCaption(Edytor->Pages(i)->Hint());
        m->SetTag(i);
        m->SetRadioItem(true);
        m->SetGroupIndex(1);
        m->SetChecked(i == Edytor->ActivePageIndex());
        m->OnClick = [this](TObject* s) { oClick(s); };
        root->Add(m);
    }
}

void TMainForm::oClick(TObject* sender) {
    auto* m = dynamic_cast<TComponent*>(sender);
    if (!m || m->Tag() < 0 || m->Tag() >= Edytor->PageCount()) return;
    Edytor->SetActivePageIndex(m->Tag());
    EdytorChange(true);
}

void TMainForm::menuTab(TObject* sender) {
    auto* c = dynamic_cast<TComponent*>(sender);
    if (!c || c->Tag() < 0 || c->Tag() >= PageControl1->PageCount()) return;
    PageControl1->SetActivePageIndex(c->Tag());
    PageControl1Changing();
    if (c->Tag() == 0 && Edytor->PageCount()) {
        TmwCustomEdit* e = TextEditor();
        if (e->Showing() && e->CanFocus()) e->SetFocus();
    }
}

// ---------------------------------------------------------------------------
// Opening

void TMainForm::menuOpen(TObject*) {
    OpenDialog->SetInitialDir(CurrentFolder());
    if (!OpenDialog->Execute()) return;
    setWindowCaption(ProductVersionText() + " - []");
    for (int i = 0; i < OpenDialog->Files()->Count(); ++i) Otworz((*OpenDialog->Files())[i]);
    ShowTabs();
}

void TMainForm::menuBlank(TObject*) {
    Otworz("", true);
    ShowTabs();
}

void TMainForm::menuTemplate(TObject*) {
    Otworz(DefaultTemplatePath, true);
    ShowTabs();
}

void TMainForm::menuReload(TObject* sender) {
    EdytorChange(true);
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    if (!page || page->Hint() == UntitledName) return;
    if (sender == Przeladuj1 &&
        Application->MessageBox(ReloadQuestion, ConfirmCaption, MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    TmwCustomEdit* e = TextEditor();
    e->Buffer()->LoadText(ReadFileBytes(page->Hint()));
    KonwersjaWindows(e);
    // Saved macros fold back, as on opening.
    PrepareMacros(e);
}

void TMainForm::DropFilesHandler(TObject*, const std::vector<std::string>& files) {
    for (const auto& f : files) Otworz(f);
    ShowTabs();
}

void TMainForm::KonwersjaWindows(TmwCustomEdit* editor) {
    TPipelineSettings settings;
    if (formSettings) {
        settings = formSettings->PipelineSettings();
        formSettings->ApplyTextSettings();
    }
    const std::string before = editor->Text();
    const std::string after = ::KonwersjaWindows(before, editor->Hint(), settings);
    if (formForms) formForms->Form->SetText(after);
    if (after != before) editor->SetText(after);
}

void TMainForm::PrepareMacros(TmwCustomEdit* editor) {
    const std::string before = editor->Text();
    const std::string after = ::PrepareMacros(before);
    if (after != before) editor->SetText(after);
}

// ---------------------------------------------------------------------------
// Saving and closing

void TMainForm::Konwersja(TmwCustomEdit* editor, const std::string& documentPath) {
    TPipelineSettings settings;
    if (formSettings) {
        settings = formSettings->PipelineSettings();
        formSettings->ApplyTextSettings();
    }
    const std::string text =
        ::Konwersja(editor->Text(), editor->Hint(), settings, MacroValuesNow(documentPath));
    formForms->Form->SetText(text);
}

void TMainForm::Konwersja(TmwCustomEdit* editor) {
    TTabSheet* page = PageOf(editor);
    Konwersja(editor, page ? page->Hint() : editor->Hint());
}

void TMainForm::KonwersjaISO(TmwCustomEdit* editor) {
    formForms->Form->SetText(WinToIso(editor->Text()));
}

void TMainForm::writeScratch(const std::string& fileName, const TmwCustomEdit* editor) {
    // The document's own line end, and none after the last line when its file had none.
    const TEditBuffer* doc = editor->Buffer();
    AtomicWriteFile(fileName,
                    formForms->Form->Buffer()->TextWith(doc->LineEnd(), doc->FinalLineEnd()));
}

bool TMainForm::savePage(TTabSheet* page) {
    TmwCustomEdit* e = MainEditorOf(page);
    Konwersja(e, page->Hint());
    if (IsFtpPath(page->Hint())) return SaveFTPFile(page->Caption(), e->Hint(), page->Tag());
    writeScratch(page->Hint(), e);
    return true;
}

bool TMainForm::SaveFTPFile(const std::string&, const std::string&, int) {
    // No FTP client is connected: the document stays modified.
    StatusBar2->SetCaption(pl("Brak połączenia z serwerem FTP: dokument nie został wysłany."));
    return false;
}

bool TMainForm::saveAsActive() {
    TMainForm* f = this;
    TTabSheet* page = f->Edytor->PageCount() ? f->Edytor->ActivePage() : nullptr;
    if (!page) throw EAbort();
    TmwCustomEdit* e = f->TextEditor();
    f->SaveDialog->SetInitialDir(CurrentFolder());
    f->SaveDialog->SetFileName(page->Hint() == UntitledName ? "index.html"
                                                            : ExtractFileName(page->Hint()));
    if (!f->SaveDialog->Execute()) return false;
    try {
        f->Konwersja(e, page->Hint());
        std::string name = SaveAsFileName(f->SaveDialog->FileName(), f->SaveDialog->FilterIndex(),
                                          Trim(formSettings ? formSettings->deff->Text() : "html"));
        name = ExpandFileName(name, CurrentFolder());
        f->writeScratch(name, e);
        f->StatusBar1->Panels()->Items(2)->SetText(name);
        page->SetHint(name);
        TmwCustomEdit* main = f->MainEditorOf(page);
        TmwCustomEdit* split = f->SplitEditorOf(page);
        for (TmwCustomEdit* ed : {main, split}) ed->SetHint(name);
        page->SetCaption(ExtractFileName(name));
        f->SetCaption(DocumentWindowCaption(name));
        if (Application) Application->SetTitle(DocumentWindowCaption(name));
        f->AddRecentFile(name);
        const std::string current = main->HighLighter() ? main->HighLighter()->Name() : "wmHTM";
        f->ChooseHighlighter(main, name, current.empty() ? "wmHTM" : current);
        split->SetHighLighter(main->HighLighter());
        split->SetExtraLineSpacing(main->ExtraLineSpacing());
        main->SetModified(false);
        f->SaveButton->SetEnabled(false);
        f->actUndo->SetEnabled(false);
        f->actRedo->SetEnabled(false);
        f->SyncFolderTree(name);
        f->RefreshFileList();
        page->SetImageIndex(0);
        f->StatusBar1->Panels()->Items(0)->SetText(StatusUnmodified);
        return true;
    } catch (const Exception& ex) {
        Application->ShowException(ex);
        Application->MessageBox(SaveErrorMessage, ErrorCaption, MB_OK | MB_ICONERROR);
        return false;
    }
}

bool TMainForm::saveActive() {
    TMainForm* f = this;
    TTabSheet* page = f->Edytor->PageCount() ? f->Edytor->ActivePage() : nullptr;
    if (!page) throw EAbort();
    TmwCustomEdit* e = f->TextEditor();
    if (page->Hint() == UntitledName) return saveAsActive();
    CursorScope hourglass(crHourGlass);
    try {
        if (!f->savePage(page)) return false;
    } catch (const Exception& ex) {
        // Reported; the document stays modified.
        Application->ShowException(ex);
        Application->MessageBox(SaveErrorMessage, ErrorCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    f->RefreshFileList();
    f->DownloadEstimate(page->Hint());
    f->StatusBar1->Panels()->Items(0)->SetText(StatusUnmodified);
    e->SetModified(false);
    f->Pasekglowny();
    page->SetImageIndex(0);
    return true;
}

void TMainForm::menuSave(TObject*) {
    saveActive();
}

void TMainForm::menuSaveAs(TObject*) {
    saveAsActive();
}

void TMainForm::menuSaveAll(TObject*) {
    for (int i = 0; i < Edytor->PageCount(); ++i) {
        TTabSheet* page = Edytor->Pages(i);
        TmwCustomEdit* e = MainEditorOf(page);
        if (!e || !e->Modified()) continue;
        EdytorChange(true);
        if (page->Hint() == UntitledName) {
            Edytor->SetActivePage(page);
            EdytorChange(true);
            // A cancelled dialog leaves it modified.
            saveAsActive();
            continue;
        }
        try {
            // Each document's macros with its own path.
            if (!savePage(page)) continue;
        } catch (const Exception& ex) {
            Application->ShowException(ex);
            Application->MessageBox(SaveErrorMessage, ErrorCaption, MB_OK | MB_ICONERROR);
            continue;
        }
        e->SetModified(false);
        page->SetImageIndex(0);
    }
    EdytorChange(true);
}

void TMainForm::menuSaveAsTemp(TObject*) {
    TmwCustomEdit* e = TextEditor();
    std::string name;
    if (!InputQuery(TemplateCaption, TemplatePrompt, name) || name.empty()) return;
    if (!IsSafeTemplateName(name)) {
        Application->MessageBox(SaveErrorMessage, ErrorCaption, MB_OK | MB_ICONERROR);
        return;
    }
    Konwersja(e);
    ForceDirectories(ProgramDir() + "Templates");
    AtomicWriteFile(ProgramDir() + "Templates/" + name + ".html",
                    formForms->Form->Buffer()->TextWith(leCRLF));
}

void TMainForm::freePage(TTabSheet* page) {
    if (TmwCustomEdit* split = SplitEditorOf(page)) delete split;
    if (TmwCustomEdit* main = MainEditorOf(page)) delete main;
    delete page;
}

void TMainForm::Zamknij() {
    CloseCancelled = false;
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    if (page) {
        const std::string preview = page->Hint() == UntitledName
                                        ? ProgramDir() + "Settings/kv~temp.html"
                                        : ExtractFilePath(page->Hint()) + "kv~temp.html";
        if (!IsFtpPath(preview)) DeleteFile(preview);
    }
    TipsPnl->SetVisible(false);
    if (!page) return;
    TmwCustomEdit* e = TextEditor();
    if (e->Modified()) {
        const int answer = Application->MessageBox(SaveQuestion(page->Hint()), InfoCaption,
                                                   MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL || answer == 0) {
            CloseCancelled = true;
            return;
        }
        // A save that did not happen (dialog cancelled, write failed) keeps it.
        if (answer == IDYES && !saveActive()) {
            CloseCancelled = true;
            return;
        }
        e->ClearUndo();
        actUndo->SetEnabled(false);
        actRedo->SetEnabled(false);
    }
    freePage(page);
}

void TMainForm::menuClose(TObject*) {
    const int i = Edytor->ActivePageIndex();
    Zamknij();
    if (CloseCancelled) return;
    const bool any = Edytor->PageCount() > 0;
    Edytor->SetVisible(any);
    EditorPanel->SetBevelInner(any ? bvNone : bvLowered);
    if (i > 0 && any) {
        Edytor->SetActivePageIndex(std::min(i - 1, Edytor->PageCount() - 1));
        EdytorChange(false);
    }
    if (any) EdytorChange(true);
    Pasekglowny();
    ZmianyInterfejsu();
    DeleteLastPreview();
}

void TMainForm::menuCloseAll(TObject*) {
    CloseCancelled = false;
    Edytor->SetVisible(false);
    CursorScope hourglass(crHourGlass);
    setWindowCaption(ProductVersionText() + " - []");
    int i = 0;
    while (i < Edytor->PageCount()) {
        TTabSheet* page = Edytor->Pages(i);
        TmwCustomEdit* e = MainEditorOf(page);
        if (!e || !e->Modified()) {
            freePage(page);
            continue;
        }
        Edytor->SetActivePage(page);
        EdytorChange(true);
        Zamknij();
        if (CloseCancelled) break;
    }
    DeleteLastPreview();
    Pasekglowny();
    ZmianyInterfejsu();
    const bool any = Edytor->PageCount() > 0;
    if (any)
        EdytorChange(true);
    else {
        Edytor->SetVisible(false);
        EditorPanel->SetBevelInner(bvLowered);
    }
}

void TMainForm::menuEnd(TObject*) {
    Close();
}

// ---------------------------------------------------------------------------
// Start-up and shutdown

void TMainForm::FormCreate(TObject*) {
    setWindowCaption(ProductVersionText());
    TempFiles = std::make_unique<TStringList>();
    LastOpened = std::make_unique<TStringList>();
    DefaultTemplatePath = ProgramDir() + "Templates/" + pl("Domyślny.html");
    StatusBar1->Panels()->Items(5)->SetWidth(2 * PanelWidths[5] - 152);
    SetAcceptFiles(true);
    OnDropFiles = [this](TObject* s, const std::vector<std::string>& files) {
        DropFilesHandler(s, files);
    };
}

void TMainForm::FormShow(TObject*) {
    if (shownOnce_) return;
    shownOnce_ = true;
    Application->OnHint = [this](TObject* s) { ShowHint(s); };
    const bool settled = guarded(this, [this] {
        LoadDesktop();
        ProjectsLoad();
        LoadTasks();
        LoadPlugIns();
        MakraLoad();
        SkanujSnippety();
        TipsPnl->SetVisible(false);
        PrepareHighsList();
        LoadSettings();
    });
    if (!settled) return;

    guarded(this, [this] {
        if (!CommandLineParams.empty() && !CommandLineParams[0].empty()) {
            // The case of the command line is kept: file names are case-sensitive.
            const std::string file = CommandLineFile(CommandLineParams, CommandLineFolder);
            if (!file.empty()) {
                Otworz(file);
                ShowTabs();
                TextEditor()->SetModified(false);
                Pasekglowny();
            }
        } else {
            LastOpened->Clear();
            for (const auto& p : ReadLastOpened()) LastOpened->Add(p);
            if (formSettings && formSettings->CheckBox6->Checked() && LastOpened->Count()) {
                for (int i = 0; i < LastOpened->Count(); ++i) {
                    CursorScope hourglass(crHourGlass);
                    if (FileExists((*LastOpened)[i])) Otworz((*LastOpened)[i]);
                }
                ShowTabs();
                LastOpened->Clear();
            }
        }
    });
    SetUserDictionary(ProgramDir() + "Custom.dic");
    StatusBar2->SetCaption("");
    try {
        TStringList lines;
        lines.LoadFromFile(StartupScriptFile());
        ScriptResult->SetCaption(RunScript(StartupScriptText(lines.Text())));
    } catch (const Exception& e) {
        ScriptResult->SetCaption(e.Message());
    }
}

void TMainForm::ShowHint(TObject*) {
    TStatusPanel* panel = StatusBar1->Panels()->Items(5);
    panel->SetText(HintPanelText(Application->Hint(), panel->Text()));
}

void TMainForm::FormCloseQuery(TObject*, bool& canClose) {
    std::vector<std::string> hints;
    for (int i = 0; i < Edytor->PageCount(); ++i) hints.push_back(Edytor->Pages(i)->Hint());
    LastOpened->Clear();
    for (const auto& h : LastOpenedHints(hints)) LastOpened->Add(h);
    guarded(this, [&] { WriteLastOpened(hints); });
    CloseQueryOn = formSettings && formSettings->CheckBox5->Checked();
    if (CloseQueryOn &&
        Application->MessageBox(QuitQuestion, InfoCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        canClose = false;
        return;
    }
    menuCloseAll(nullptr);
    if (CloseCancelled) canClose = false;
}

void TMainForm::FormClose(TObject*, TCloseAction&) {
    guarded(this, [this] { SaveProject(); });
    guarded(this, [this] { SaveTasks(); });
    guarded(this, [this] { SaveDesktop(); });
    guarded(this, [this] { SaveSettings(); });
    guarded(this, [this] { FreePlugIns(); });
    ClearTempList(*TempFiles);
}

std::string TMainForm::RunScript(const std::string&) {
    throw Exception(ScriptsUnavailable);
}

void TMainForm::CreateHighlighters() {
    // The stock highlighters with their extension lists, then the program's own.
    auto stock = [this](TmwCustomHighLighter* h, const char* name, const char* filter) {
        h->SetName(name);
        h->SetDefaultFilter(filter);
    };
    stock(new TmwPerlSyn(this), "PerlSyn", "*.pl;*.pm;*.cgi");
    stock(new TmwJavaSyn(this), "JavaSyn", "*.java");
    stock(new TwmPHPSyn(this), "PHP", "*.php;*.php3;*.phtml;*.inc");
    stock(new TmwPasSyn(this), "mwPasSyn1", "*.pas;*.dpr;*.dpk;*.inc");
    stock(new TwmIniSyn(this), "INI", "*.ini;*.tag");
    stock(new TDcjCppSyn(this), "DcjCppSyn1", "*.cpp;*.h;*.hpp");
    stock(new TwmSQLSyn(this), "SQL", "*.sql");
    CreateMainHighlighters(this);
}
// Steps that other parts of the program fill; empty until then.
void TMainForm::LoadDesktop() {}
void TMainForm::ProjectsLoad() {}
void TMainForm::LoadTasks() {}
void TMainForm::LoadPlugIns() {}
void TMainForm::MakraLoad() {}
void TMainForm::SkanujSnippety() {}
void TMainForm::PrepareHighsList() {}
void TMainForm::LoadSettings() {
    if (formSettings) formSettings->ApplyTextSettings();
    ScanTagGroups();
    LoadValidatorOptions();
}
void TMainForm::SetUserDictionary(const std::string&) {}
void TMainForm::SaveProject() {}
void TMainForm::SaveTasks() {}
void TMainForm::SaveDesktop() {}
void TMainForm::SaveSettings() {
    SaveValidatorOptions();
}
void TMainForm::FreePlugIns() {}
void TMainForm::DownloadEstimate(const std::string&) {}
void TMainForm::SyncFolderTree(const std::string&) {}
void TMainForm::AddRecentFile(const std::string&) {}
void TMainForm::RefreshFileList() {}
void TMainForm::DeleteLastPreview() {}
void TMainForm::PageControl1Changing() {}
