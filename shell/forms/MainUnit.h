#pragma once
// The main window: the documents in the page control Edytor (one tab page with
// an editor pair each, found by their names), the File menu and toolbar, the
// status bars, and the start-up and shutdown of the program.
#include "platform/controls/DfsCtrls.h"
#include "platform/controls/TB97.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/DocumentNames.h"
#include "shell/controls/FavOpenDialog.h"
#include "shell/controls/PageControlEx.h"
#include "shell/controls/RFlatEdit.h"
#include "shell/FileReading.h"
#include "shell/SavePipeline.h"
#include "workspace/ResultsFile.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TStringList;
class THalComp;
class TQuery;
class TListView;
class TToolbarButton97;
class TTimer;
class TMRUManager;
class TShellTree;
struct TDesktopLayout;
class TValidator;
class TValidatorLink;
class TFindReplaceInFiles;
struct TResultHit;
namespace infiles {
class TReplaceDialog;
}
class TQVMyHint;
struct TInsightItem;

class TSpellChecker;
class TEditBuffer;
class TStringGrid;
class TWebBrowser;
namespace edcmds {
struct TEditPlan;
}
class TTreeView;
class TTreeNode;
class TProjectDocument;
class TProgressBar;
class TListBox;
class TdfsSystemImageList;
class TWebBrowser;
namespace net {
class TFtpClient;
}
namespace pugi {
class xml_node;
}

// Set by every TMainForm::Otworz when the file was already open.
extern bool DocumentWasOpen;

class TMainForm : public TForm {
    K_DECLARE_CLASS(TMainForm)
public:
    explicit TMainForm(TComponent* owner);
    ~TMainForm() override;

    // --- components ------------------------------------------------------------
    TMainMenu* MainMenu1;
    TMenuItem *Plik1, *Nowy1, *Szablon1, *Otworz1, *Przeladuj1, *Zapisz1, *ZapiszJako1,
        *ZapiszWszystko1, *ZapiszSzablon1, *Zamknij1, *ZamknijWszystko1, *Koniec1;
    TPopupMenu* PopupMenu1;
    TPopupMenu* TabsPopup; // the open documents, on the tabs
    TMenuItem* ReeditTags; // a marker sender: changes that must not mark the document
    TImageList* actImgList; // 16 x 16: the pictures of actions, menus and toolbar buttons
    TDock97* Uchwyt1;       // the top dock
    TToolbar97* Glowny;     // the main toolbar (Tag 9)
    TToolbarButton97 *NewButton, *OpenButton, *SaveButton, *UndoButton, *RedoButton, *SplitButton;
    TToolbarButton97 *First, *Prev, *Next, *Last;
    TActionList* ActionList1;
    TAction *actUndo, *actRedo, *actSplittEditor;
    TPageControl* PageControl1; // the editor page "Edytor", then the preview, tasks, scripts
    TTabSheet* EditorSheet;
    TPanel* EditorPanel;
    TPageControlEx* Edytor; // the documents; its Tag counts the pages made
    TPanel* TipsPnl;      // the insight panel
    TStatusBar* StatusBar1;
    TPanel* StatusBar2;   // the one-line status text
    TLabel* ScriptResult; // the scripts panel's result
    THalComp* HalComp1;   // runs the scripts of the main window (ScriptsUnit.cpp)
    TQuery* Query1 = nullptr; // the scripts' SQL group works on it (ScriptsUnit.cpp)
    TFavOpenDialog* OpenDialog;
    TFavSaveDialog* SaveDialog;
    // The validator (ValidatorUnit.cpp): menu "Narzędzia", the bottom panel with
    // the page control Tabsy and its splitter, the results list and its menus.
    TMenuItem *Narzedzia1, *Walidator1, *Odnosniki1, *OdswiezWalidacje1;
    TAction *actValidator, *actVerifyLinks; // Tag -1 and 0: the mode
    TToolbarButton97* ValidButton;          // "Walidacja znaczników" on the main toolbar
    TdfsSplitter* dfsSplitter3;             // the bottom panel is collapsed while hidden
    TPanel* BottomPanel;
    TPageControl* Tabsy;
    TTabSheet* ValidatorSheet; // page 0
    TPanel* ValidatorBar;
    TButton *ValTagButton, *ValHrefButton, *ValOptionsButton;
    TListView* Walidator; // its Tag: the mode of the last run
    TImageList* ValidatorImages;
    TPopupMenu* PopupMenu15; // "Opcje walidatora"
    TMenuItem *opcj1, *opcj2, *opcj3, *opcj4, *opcj5, *ClearMarks1;
    TPopupMenu* PopupMenu9; // the results list's menu
    TMenuItem* ClearRes1;

    // --- fields ----------------------------------------------------------------
    std::unique_ptr<TStringList> TempFiles;
    std::unique_ptr<TStringList> LastOpened;
    std::string DefaultTemplatePath;
    bool CloseCancelled = false;
    bool CloseQueryOn = false;
    std::string EditorFontName = "Courier New";
    int EditorFontSize = 9;
    int TabWidth = 8;
    // The command line's parameters (UTF-8, without the program) and working folder.
    std::vector<std::string> CommandLineParams;
    std::string CommandLineFolder;
    // The tag groups of the last ScanTagGroups and the tags of the last
    // ListGroupTagFiles.
    std::unique_ptr<TStringList> TagGroups;
    std::unique_ptr<TStringList> GroupTagFiles;
    // By page name: how each document's file was read (KonwersjaWindows), so the
    // save writes it the same way.
    std::map<std::string, TFileEncoding> FileEncodings;

    // --- documents -------------------------------------------------------------
    // The active document's editor (the split view when it has the focus); EAbort
    // when no document is open.
    TmwCustomEdit* TextEditor() const;
    TmwCustomEdit* TextEditorSplit() const;
    TmwCustomEdit* PartnerEditor() const;
    TmwCustomEdit* Documents(int index) const;
    // The main and split editors of a page; nullptr when it has none.
    TmwCustomEdit* MainEditorOf(const TTabSheet* page) const;
    TmwCustomEdit* SplitEditorOf(const TTabSheet* page) const;
    TTabSheet* PageOf(const TmwCustomEdit* editor) const;

    void Otworz(const std::string& fileName, bool asNew = false,
                const std::string& displayPath = "", const std::string& editorPath = "",
                bool noFolderSync = false);
    void ShowTabs();
    // The keyboard focus to the active document's editor, when one is shown.
    void FocusActiveEditor();
    void EdytorChange(bool updateTitle);
    void StronyChn(TObject* sender);
    void Pasekglowny();
    void ZmianyInterfejsu();
    void TextChange(TObject* sender);
    void actSplittEditorExecute(TObject* sender);
    void FirstClick(TObject* sender);
    void LastClick(TObject* sender);
    void PrevClick(TObject* sender);
    void NextClick(TObject* sender);
    void menuNextEdit(TObject* sender);
    void OtwartePopup(TObject* sender);
    void oClick(TObject* sender);
    void menuTab(TObject* sender);
    // "Korvane.chm" of the program folder, else the address in the sender's hint.
    void menuHelp(TObject* sender);

    // --- opening ---------------------------------------------------------------
    void menuOpen(TObject* sender);
    void menuBlank(TObject* sender);
    void menuTemplate(TObject* sender);
    void menuReload(TObject* sender);
    void DropFilesHandler(TObject* sender, const std::vector<std::string>& files);
    void KonwersjaWindows(TmwCustomEdit* editor);
    void PrepareMacros(TmwCustomEdit* editor);
    // Gives the editor the highlighter for fileName (starting from current).
    void ChooseHighlighter(TmwCustomEdit* editor, const std::string& fileName,
                           const std::string& current = "wmHTM");

    // --- saving and closing ----------------------------------------------------
    // The save pipeline on the editor's text; the result is the scratch editor's.
    // documentPath is the document whose macros are expanded (its page Hint).
    void Konwersja(TmwCustomEdit* editor, const std::string& documentPath);
    void Konwersja(TmwCustomEdit* editor);
    // The scratch editor gets the editor's text in ISO-8859-2.
    void KonwersjaISO(TmwCustomEdit* editor);
    void menuSave(TObject* sender);
    void menuSaveAs(TObject* sender);
    void menuSaveAll(TObject* sender);
    void menuSaveAsTemp(TObject* sender);
    // Uploads a document that came from an FTP server; false when it was not.
    bool SaveFTPFile(const std::string& fileName, const std::string& remoteFolder, int serverIndex);
    void Zamknij();
    void menuClose(TObject* sender);
    void menuCloseAll(TObject* sender);
    void menuEnd(TObject* sender);

    // --- start-up and shutdown -------------------------------------------------
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    void ShowHint(TObject* sender);
    // Runs a script on HalComp1; the result as text (ScriptsUnit.cpp).
    std::string RunScript(const std::string& script);
    void buildScripts();

    // --- the scripts panel (ScriptsPanelUnit.cpp) and the macros menu (MacrosUnit.cpp)
    TAction* actExecuteSc = nullptr;
    TPopupMenu *PopupMenu24 = nullptr, *PopupMenu25 = nullptr; // scripts; macros
    TDock97* ScriptDock = nullptr;
    TToolbar97* ScriptBar = nullptr;
    TToolbarButton97 *RunScriptButton = nullptr, *OpenScriptButton = nullptr;
    void buildScriptsPanel();
    // Runs text on HalComp1 with StatusBar2 cleared; the result or the error's
    // message goes into ScriptResult and is answered.
    std::string RunScriptLines(const std::string& text);
    void actExecuteScExecute(TObject* sender);
    void ExecuteScript(const std::string& fileName);
    void ExecuteScriptFL(TObject* sender);
    void loadScriptFile(const std::string& fileName);
    void openScript(TObject* sender);
    void OpenScriptFL(TObject* sender);
    void SaveScript(TObject* sender);
    void NewForm(TObject* sender);
    void PopupMenu24Popup(TObject* sender);
    void PopupMenu25Popup(TObject* sender);
    void RunForm(TObject* sender);
    void ScriptKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void ScriptKeyPress(TObject* sender, char& key);
    void ScriptStatusChange(TObject* sender, TmwStatusChanges changes);
    void ScriptMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void AddMacro(TObject* sender);
    void OpenFormFL(TObject* sender);
    // --- snippets (SnippetsPanelUnit.cpp)
    TActionList* ActionList2 = nullptr; // one action per snippet shortcut
    TTabSheet* SnippetsSheet = nullptr; // the side panel's page
    TDock97* UchwytSnipp = nullptr;     // holds the panel's toolbar only
    TToolbar97* SnippetsBar = nullptr;
    TToolbarButton97 *SnippNewCatalogButton = nullptr, *SnippAddButton = nullptr,
                     *SnippDelButton = nullptr, *SnippEditButton = nullptr,
                     *SnippDelCatButton = nullptr;
    TShellTree* tvSnippety = nullptr; // the categories, rooted at "Snippets"
    TListView* lvSnippety = nullptr;  // Nazwa, Typ, Data modyfikacji, Ścieżka (hidden)
    TImageList* SnippetImages = nullptr;
    TStatusBar* StatusBar4 = nullptr;     // the selected snippet's shortcut
    TdfsSplitter* dfsSplitter1 = nullptr; // collapses the preview
    TWebBrowser* wbBrowse = nullptr;      // the preview of the selected snippet
    void buildSnippets();
    void mySnippExecute(TObject* sender);
    void InsSnippet(const std::string& path, const std::string& kind);
    void tvSnippetyChange(TObject* sender, TTreeNode* node);
    void lvSnippetySelectItem(TObject* sender, TListItem* item, bool selected);
    void lvSnippetyKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
    void InsertSnipp(TObject* sender);
    void SnippNewCatalog(TObject* sender);
    void SnippDelCat(TObject* sender);
    void SnippAdd(TObject* sender);
    void SnippEdit(TObject* sender);
    void SnippDel(TObject* sender);
    // The chosen category's folder, ending in "/" (the root when none is chosen).
    std::string SnippetCategory() const;

    // Steps that other parts of the program fill.
    void CreateHighlighters();
    void LoadDesktop();
    void ProjectsLoad();
    void LoadTasks();
    void LoadPlugIns();
    void MakraLoad();
    void SkanujSnippety();
    void PrepareHighsList();
    void LoadSettings();
    void SetUserDictionary(const std::string& fileName);
    void SaveProject();
    void SaveTasks();
    void SaveDesktop();
    void SaveSettings();
    void FreePlugIns();
    // The download estimate of path (CzasPobrania), from the active editor's text when fromEditor.
    void DownloadEstimate(const std::string& path, bool fromEditor = false);
    void SyncFolderTree(const std::string& fileName);
    void AddRecentFile(const std::string& fileName);
    void RefreshFileList();
    void DeleteLastPreview();
    // The page-change handler for the page PageControl1 shows now.
    void PageControl1Changing();
    // Opens the files selected in the file list Pliki (the file browser fills it).
    void filesopen(TObject* sender);

    // --- settings (SettingsIO.cpp) --------------------------------------------
    // Controls and fields of other parts that the settings reach, made here with
    // their design values until those parts build them.
    TToolbarButton97 *ToolbarButton9759, *ToolbarButton9764, *ToolbarButton9765, *ToolbarButton9781,
        *ToolbarButton97116;
    TTimer *Timer1, *Timer4, *FTPTimer;
    TComboBox* FTPSrv;
    TShellTree* Katalogi; // the file browser's folder tree
    TPopupMenu* PopupMenu2;
    TMenuItem *filter1, *filter2, *filter3, *filter4, *filter5, *filter6, *filter7;
    TListView* Pliki; // its Tag: the active filter
    TSplitter* Splitter1;
    TComboBox *cbFilters, *prFilters;
    TPopupMenu* PopupMenu3; // the preview button's browsers
    TImageList* ImageList5; // the insight's colour swatches
    TPanel* Panel8;
    TMenuItem* Ustawienia1; // "Ustawienia..."
    // The recent lists, newest first.
    TMRUManager *MRUManager1, *MRUManager3, *HistoriaIMG, *HistoriaHREF, *HistoriaFind,
        *HistoriaReplace;
    std::string CurrentSchemeName;
    bool TagsUpperCaseOn = false;
    int SidePanelPage = 0;
    // The recent list of that component name, nullptr when none.
    TMRUManager* RecentList(const std::string& component) const;
    void LoadFTPServers();
    // The dialog's Apply ("&Zastosuj").
    void ApplySettings();
    void SetHighsScheme(const std::string& name);
    void SaveHighsScheme(const std::string& name);
    void PrepareFilters();
    void PopupMask(TObject* sender);
    void cbFiltersChange(TObject* sender);
    void menuToggleRight(TObject* sender);
    void menuToggleLeft(TObject* sender);
    void menuSettings(TObject* sender);
    void menuBrowseBrow(TObject* sender);

    // --- validator (ValidatorUnit.cpp) -------------------------------------------
    // The request (ValidatorMode, ValidateActiveDocument, ValidatorDocument,
    // ValidatorFiles) and the run. A caller that checks a file list asks
    // Validator().RefuseWhileBusy() before it clears Walidator or fills the list.
    TValidator& Validator() const;
    void menuValidate(TObject* sender);
    void menuValTag(TObject* sender);
    void validHTML(TObject* sender);
    void validLinks(TObject* sender);
    void menuValHref(TObject* sender);
    // Validates the active document again in the mode of the last run.
    void menuRefresh(TObject* sender);
    // False when refused because a run goes on. The flag has no effect.
    bool TagValidate(int mode, const std::string& document, bool flag = false);
    void WalidatorFind(TObject* sender);
    // Removes the error marks of the active document.
    void ClearMarks(TObject* sender = nullptr);
    void ClearRes(TObject* sender);
    void UnCheck(TObject* sender);
    // Un-collapses the bottom panel (dfsSplitter3).
    void ShowBottomPanel();
    void LoadValidatorOptions();
    void SaveValidatorOptions();
    void ScanTagGroups();
    void ListGroupTagFiles(const std::string& group);
    static std::string FindCIGroup(const std::string& tag);

    // --- find and replace (FindUnit.cpp) -----------------------------------------
    TMenuItem *Szukaj1, *ZnajdzZamien1, *ZnajdzNastepny1, *RozszerzoneWyszukiwanie1,
        *WynikiMenu1, *PopupReplaceItem;
    TAction *actFind, *actFindNext;
    TFindReplaceInFiles *FR, *FR2;
    // How many times the find commands beeped (a beep leaves no other trace).
    int FindBeeps = 0;
    void actFindExecute(TObject* sender);
    void menuFindNext(TObject* sender);
    void DoFindText();
    void DoReplaceText();
    void PopupReplace(TObject* sender);
    // Find and replace in files, in the project, in the open documents.
    TTabSheet* ResultsSheet; // page 1 "Wyniki" of Tabsy
    TPanel* ResultsBar;
    TButton *OpenResultsButton, *SaveResultsButton;
    TListView* Wynik; // the hits: caption the file, first sub-item the position
    void menuExtReplace(TObject* sender);
    // The run on a dialog made by the caller (the project panel's button).
    void menuExtReplaceOn(infiles::TReplaceDialog* dialog);
    void ReplaceFilesInProject(TObject* sender);
    void AfterReplace(const std::string& fileName, int row, int column, bool& accept);
    void AfterFind(const std::string& fileName, int row, int column);
    void openIt(TObject* sender);
    void OpenResults(TObject* sender);
    void SaveResults(TObject* sender);
    void menuDisplayResult(TObject* sender);
    // The project's files; nothing until projects are wired to the window.
    std::vector<std::string> CollectProjectFiles(const std::string& mask);
    // The folder the folder tree shows (the working folder until it exists).
    std::string CurrentFolder() const;
    // The hit list as the results file holds it.
    std::vector<TResultHit> ResultHits() const;
    bool FindRunning() const { return findRunning_; }
    // While a search in files runs: says so in StatusBar2 and answers true.
    bool RefuseWhileFinding();

    // --- projects (ProjectsUnit.cpp) ---------------------------------------------
    TTabSheet* ProjectsSheet; // the side panel's page
    TComboBox* ProjectsCombo;
    TToolbarButton97 *NewProjectButton, *DelProjectButton, *OtherProjectButton;
    TPopupMenu* ProjectMenu; // "Inne"
    TMenuItem *ProjectOpen1, *Rozmiarprojektu1, *ProjectChangeName1, *ProjectClose1;
    TToolbarButton97 *DelFolderButton, *NewFolderButton, *FindInProjectButton,
        *VerifyLinksButton, *ScanForFilesButton, *AddFilesButton, *DelFilesButton,
        *AddRealFolderButton;
    TTreeView* tree; // node images tell the kind; data: the node's element
    TImageList* ProjectImages;
    TListView* prfiles;
    TdfsSystemImageList* prfilesIcons;
    TPopupMenu* PrFilesMenu;
    TMenuItem *PrEdit1, *PrDel1, *PrBrowse1, *PrFastBrowse1;
    std::unique_ptr<TProjectDocument> ProjectParser; // the open project
    std::string CurrentProjectFile;                  // empty: none is open
    void OpenProjectFile(const std::string& fileName);
    void ProjectsComboChange(TObject* sender);
    void SaveAndCloseProject();
    // Files have no node: they show in the file list.
    void AddProjectFileNode(const std::string& path, pugi::xml_node parentElement);
    TTreeNode* AddProjectFolderNode(const std::string& name, pugi::xml_node parentElement,
                                    TTreeNode* parentNode, bool select);
    TTreeNode* AddProjectRealFolderNode(const std::string& path, pugi::xml_node parentElement,
                                        TTreeNode* parentNode, bool select);
    void NewProject(TObject* sender);
    void DelProject(TObject* sender);
    void menuProjectOpen(TObject* sender);
    void Rozmiarprojektu1Click(TObject* sender);
    void menuProjectChangeName(TObject* sender);
    void menuCloseProject(TObject* sender);
    void treeChange(TObject* sender, TTreeNode* node);
    void DelFolder(TObject* sender);
    void NewFolder(TObject* sender);
    void VerifyLinksInProject(TObject* sender);
    void ScanForFiles(TObject* sender);
    void addfiles(TObject* sender);
    void DelFiles(TObject* sender);
    void AddRealFolder(TObject* sender);
    void OpenFilesFromPr(TObject* sender);
    void ProjBrowse(TObject* sender);
    void ProjFastBrowse(TObject* sender);
    void prfilesKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
    // A picture file into the document: the image command in its re-edit form
    // on a dialog that holds the picture, its link and its size.
    void InsertPictureFile(const std::string& fileName);
    // The hint of the filter menu item "Filter" + n; "*.n" without one.
    std::string FilterMask(int n) const;

    // --- typing aids (EditorEventsUnit.cpp) -------------------------------------
    TListView* Tips;       // the insight list in TipsPnl
    TComboBox* Sekcje;     // hidden: InsightKind in its Tag, the tag name in its Hint
    TTimer *Timer2, *Timer3; // the tag hint (1000 ms) and the tag list (1 ms)
    TPanel* HintX;         // the hint box (Tag 200) holding HintX2
    TQVMyHint* HintX2;
    TPanel* pnltable;      // the quick-table panel
    TAction* actCodeInsight;
    bool HintShown = false;
    bool InsightInPHP = false;
    TSpellChecker* SpellChecker1;
    TAction *actSpellCheck, *actSplChkInsight;
    void SpellerRun(TObject* sender);
    void SpellChange(TObject* sender, int bufPos, int len, const std::string& newWord);
    void actSplChkInsightExecute(TObject* sender);
    // The document the running check is bound to (none when no check runs).
    TmwCustomEdit* SpellDocument() const { return spellDocument_; }
    // The stand-ins below report their name here until code insight, the
    // speller and the editor commands provide them.
    std::function<void(const std::string& step)> StepTrace;
    void TextKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void TextKeyPress(TObject* sender, char& key);
    void TextKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
    void TextMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void TextMouseMove(TObject* sender, TShiftState shift, int x, int y);
    void TextClick(TObject* sender);
    void TextDragOver(TObject* sender, TObject* source, int x, int y, TDragState state,
                      bool& accept);
    void validate(char& key);
    void menuFastTag(TObject* sender);
    void menuKolorowanie(TObject* sender);
    void PlaceInsightList(bool horizontal);
    void PodpowiedzHTML();
    void TagInsight();
    void AttributeInsight();
    void SpecialCharInsight();
    void StyleInsight();
    void ShowPHPHint();
    void ShowPHPHint2();
    void ShowSpellingTips();
    void Indent(TObject* sender);
    void Timer1Timer(TObject* sender);
    void Timer2Timer(TObject* sender);
    void Timer3Timer(TObject* sender);
    void Timer4Timer(TObject* sender);
    // The active document's editor, nullptr when no document is open.
    TmwCustomEdit* ActiveEditorOrNull() const;

    // --- code insight (InsightUnit.cpp) -----------------------------------------
    TAction *actHideInsight, *actShowHint;
    void ShowTagHint(TObject* sender = nullptr);
    // The scripts panel's list on the editor Script.
    void PascalInsight();
    void PopupCodeInsight(TObject* sender);
    void Timer5Timer(TObject* sender);
    void aCodeInsightDblClick(TObject* sender);
    TOpenDialog* OpenPictureDialog1;
    // The rule or value-list file behind the attribute or value list last filled.
    std::string InsightSourceFile;
    // The CSS or script list was filled for a style or event attribute's value.
    bool InsightInAttribute = false;
    // The scripts panel's list and its panel, placed by the scripts panel.
    TListView* aCodeInsight = nullptr;
    TPanel* aCodeInsightPnl = nullptr;
    TTimer* Timer5 = nullptr;
    // Wired by the parts that own them; unset means nothing there (no new
    // class or function asked for, no find dialog or manual window to close).
    std::function<void(bool styleClass)> NewClassOrFunction;
    std::function<void()> hideFindDialog, hideManual;
    void StyleInsight(bool fromAttribute, bool scriptMode);
    void SizeInsightList(TListView* list);
    void PlaceInsightList(TListView* list, TmwCustomEdit* editor, bool horizontal);
    void menuOffFocus(TObject* sender);
    void TipsKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void TipsKeyPress(TObject* sender, char& key);
    std::string PickFileUrl();
    std::string PickStyleSheetUrl();
    std::string PickPictureUrl();

    // --- editing commands (EditCommandsUnit.cpp) ---------------------------------
    TMenuItem *Edycja1, *Cofnij1, *Ponow1, *Wytnij1, *Kopiuj1, *Wklej1, *ZaznaczWszystko1,
        *PrzejdzDoLinii1, *Zakladki1, *DodajZakladke1, *UsunZakladki1, *MaleLitery1,
        *WielkieLitery1, *InsHour1, *InsDateHour1, *InsElse1;
    TPopupMenu* PopupMenu11; // the bookmarks: "uu", "ust", "usn" + k
    TMenuItem *Pisownia, *Zaznaczonytekst1, *Otwrzplikwpozycjikursora1;
    TmwCustomEdit* Script = nullptr; // the scripts panel's editor
    void menuUndo(TObject* sender);
    void menuRedo(TObject* sender);
    void menuCut(TObject* sender);
    void menuCopy(TObject* sender);
    void menuPaste(TObject* sender);
    void menuSelAll(TObject* sender);
    void menuBOokmark(TObject* sender);
    void menuAddBook(TObject* sender);
    void menuGotoBook(TObject* sender);
    void menuDelBook(TObject* sender);
    void menuDelAllBooks(TObject* sender);
    void PopupMenu11Popup(TObject* sender);
    void menuGotoLine(TObject* sender);
    void PopupLowerC(TObject* sender);
    void PopupUpperC(TObject* sender);
    void menuLowerCase(TObject* sender);
    void menuUpperCase(TObject* sender);
    void PopupSelToComm(TObject* sender);
    void PopupSelToTable(TObject* sender);
    void menuInsHour(TObject* sender);
    void menuInsDateHour(TObject* sender);
    void menuInselse(TObject* sender);
    void PopupInsAsLink(TObject* sender);
    void menuSSheetNew(TObject* sender);
    void PopupMenu1Popup(TObject* sender);
    void AddWordToDictionary(TObject* sender);
    void InsertCompletionItem(TObject* sender);
    // The word around the caret of the active editor.
    std::string WordAtCaret(bool withDot) const;

    // --- quick tags and selection transforms (QuickTagsUnit.cpp) ---------------
    // The tag menus and the nine tag toolbars (QuickTagsMenus.cpp).
    TMenuItem *Wstaw1 = nullptr, *HTML1 = nullptr, *JavaiJavaScript1 = nullptr, *PHP2 = nullptr;
    TToolbar97 *Toolbar974 = nullptr, *tlbStandardowe = nullptr, *tlbTekst = nullptr,
               *tlbListy = nullptr, *tlbTabele = nullptr, *tlbRamki = nullptr,
               *tlbFormularze = nullptr, *tlbSkrypty = nullptr, *tlbInne = nullptr;
    // Opening before and Closing after the selection of editor (the active one
    // when nullptr); the old selection stays selected, else the caret stands
    // before Closing.
    void WstawZnacznik(const std::string& opening, const std::string& closing,
                       TmwCustomEdit* editor = nullptr);
    void menuInsTag(TObject* sender);
    void menuInsTag2(TObject* sender);
    void menuInsTagHead(TObject* sender);
    void menuInsVar(TObject* sender);
    void menuInsOn(TObject* sender);
    void menuInsFunc(TObject* sender);
    void menuInsIf(TObject* sender);
    void menuInsFor(TObject* sender);
    void menuInsScript(TObject* sender);
    void meniInsAlert(TObject* sender);
    void menuInsConfirm(TObject* sender);
    void InsertASP(TObject* sender);
    void menuInsPHP(TObject* sender);
    void menuInsBR(TObject* sender);
    void menuInsSpace(TObject* sender);
    void menuInsDate(TObject* sender);
    void menuInsert(TObject* sender);
    void menuInsLogo(TObject* sender);
    void TextDragDrop(TObject* sender, TObject* source, int x, int y);
    void WrapSelectedLines(const std::string& prefix, const std::string& suffix);
    void menuLinie(TObject* sender);
    void PopupAkapit(TObject* sender);
    void PopupSeperator(TObject* sender);
    void PopupPrint(TObject* sender);
    void PopupPrint2(TObject* sender);
    void PopupBlackRamka(TObject* sender);
    void PopupTable(TObject* sender);
    void PopupDelHTML(TObject* sender);
    void TagsLowerCase(TObject* sender);
    void TagsUpperCase(TObject* sender);

private:
    void buildQuickTags();
    void buildTagMenus();
    void convertTagCase(bool upper);
    void addHit(const std::string& caption, int64_t position, bool editorPosition);
    void replaceInOpenDocuments(const std::string& find, const std::string& replacement,
                                bool onlyFind, bool caseSensitive);
    bool findRunning_ = false;
    // Per item of Wynik: its position is the editor's already (open documents).
    std::vector<bool> hitIsEditorPosition_;
    void buildFind();
    void buildResults();
    void findBeep();
    void findNotFound(const std::string& text);
    void placeFindDialog(TmwCustomEdit* editor);
    void buildTyping();
    void buildInsight();
    void fillTips(const std::vector<TInsightItem>& items, TListView* view = nullptr);
    void selectPrefix(TListView* list, const std::string& word);
    void showTips(bool selectFirst, const std::string& prefixDelimiters, bool prefix);
    bool insertChosen(TmwCustomEdit* e, const std::string& caption);
    void insertCode(TmwCustomEdit* e, const std::string& caption, int kind);
    void showHintBox(const std::string& rows, TPoint at);
    void buildEditCommands();
    void wireTyping(TmwCustomEdit* editor);
    void trace(const std::string& step) {
        if (StepTrace) StepTrace(step);
    }
    bool phpParenTyped_ = false;

public:
    // --- colour schemes (SchemesUnit.cpp) ---------------------------------------
    TPopupMenu* PopupMenu28; // the highlighters: "high" + component index
    void PopupMenu28Popup(TObject* sender);
    void TextEditorSpecialLineColors(TObject* sender, int line, bool& special, TColor& fg,
                                     TColor& bg);
    void SetLineTag();

    // --- desktop layout (LayoutUnit.cpp) ------------------------------------------
    TPanel* Panel7 = nullptr; // the toolbar panel: Panel8 (with Uchwyt1) and Dock973
    TDock97 *Dock973 = nullptr, *Uchwyt5 = nullptr, *Dock974 = nullptr;
    TDock97 *Dock975 = nullptr, *UchwytMini = nullptr; // docks that take no toolbar
    TdfsSplitter* Splitter6;
    TToolbar97 *Edycja, *Narzedzia;
    TToolWindow97 *palette = nullptr, *tbManual = nullptr;
    TPageControl* Zakladki = nullptr; // the palette's sheets T1..T11, each with a dock U1..U11
    std::vector<TToolbar97*> TagToolbars; // tlbStandardowe .. tlbInne (Tags 1-8)
    TDock97* LastDock = nullptr;
    TAction *actPaletteHTML, *actTogglePalette;
    TMenuItem *menuToggleLf, *menuToggleRg, *Paleta11, *P4, *Paskinarzedzi1;
    TMenuItem *PasekGlowny1, *PasekEdycja1, *PasekNarzedzia1; // the main menu's toolbar items
    TMenuItem* PasekStatusu1;
    TPopupMenu *PopupMenu14, *TrayMenu;
    TMenuItem *pmGlowny, *pmEdycja, *pmNarzedzia, *pmPaleta, *mnuRestore;
    class TRxTrayIcon* RxTrayIcon1;
    void PanelDragOver(TObject* sender, TObject* source, int x, int y, TDragState state,
                       bool& accept);
    void PopupMenu14Popup(TObject* sender);
    void menuToolbars2(TObject* sender);
    void actTogglePaletteExecute(TObject* sender);
    void Dock973RequestDock(TObject* sender, TCustomToolWindow97* bar, bool& accept);
    void ChangeDock(TObject* sender);
    void ApplicationEvents1Minimize(TObject* sender);
    void Wysun(TObject* sender);
    void actPaletteHTMLExecute(TObject* sender);
    void SplitterMaximize(TObject* sender);
    // The View menu's toolbar items: the clicked one flips, the bars follow.
    void menuToolbars(TObject* sender);
    void Uchwyt1Resize(TObject* sender);
    void paletteResize(TObject* sender);
    // A movable toolbar changed its dock: into its own palette sheet or out of the palette.
    void tlbStandardoweDockChanged(TObject* sender);
    // True while the palette sits under the main toolbars because the row is too narrow.
    bool PaletteBelowToolbars() const { return paletteBelow_; }
    // The View menu's toolbar items follow the toolbars' visibility.
    void menuPopupToolBars();
    // Whether minimizing went to the tray (false: a normal minimize).
    bool MinimizedToTray = false;

    // --- to-do list (TodoUnit.cpp) ------------------------------------------------
    TListView* Zadania;
    TImageList* ImageList9;
    TPopupMenu* PopupMenu29; // the priorities, Tag = mark
    void mNoweZadanie(TObject* sender);
    void mUsunZad(TObject* sender);
    void SetPrior(TObject* sender);
    void ToolbarButton97158Click(TObject* sender);
    void ZadaniaDblClick(TObject* sender);
    void ZadaniaDragOver(TObject* sender, TObject* source, int x, int y, TDragState state,
                         bool& accept);
    void ZadaniaDragDrop(TObject* sender, TObject* source, int x, int y);
    void ZadaniaKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
    // The short date text of new tasks (the system's, or a test's).
    std::function<std::string()> TodayText;

    // --- file browser (FileBrowserUnit.cpp) ---------------------------------------
    TTabSheet* FilesSheet;
    TPanel* FilesBar;
    TToolbarButton97 *ToolbarButton97137, *ToolbarButton97139;
    TToolbarButton97* FolderBarButton = nullptr; // drops FolderBarPopup: every listed file
    TPopupMenu *PopupMenu12, *PopupMenu13, *PopupMenu5;
    TMenuItem *Ulubionefoldery1, *Ostatniootwarte1;
    TBitmap* ComboItemBitmap = nullptr;
    int SortColumn = 0;
    // Whether the running fill of Pliki was overtaken by a newer one.
    int FillGeneration = 0;
    // While held (loading the settings sets the folder and the mask one
    // after another), a fill of Pliki is only noted and done once at release.
    int FileListHeld = 0;
    bool FileListPending = false;
    void KatalogiChange(TObject* sender);
    void cbFiltersDrawItem(TWinControl* control, int index, const TRect& rect,
                           TOwnerDrawState state);
    void FTPSrvDrawItem(TWinControl* control, int index, const TRect& rect,
                        TOwnerDrawState state);
    // false when the file system refused; the item keeps its old caption then.
    bool PlikiEdited(TListItem* item, std::string& s);
    void PropItemClick(TObject* sender);
    void menuRefreshFileList(TObject* sender);
    void menuNewDoc(TObject* sender);
    void menuShell(TObject* sender);
    void PlikiKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
    void PopupMenu12Popup(TObject* sender);
    void PopupMenu13Popup(TObject* sender);
    void PopupMenu5Popup(TObject* sender);
    void OpenFolder(const std::string& folder);
    void OpenFile(const std::string& fileName);
    void MRUManager3Change(TObject* sender);
    void OpenDialogClose(TObject* sender);
    void SaveDialogClose(TObject* sender);
    void PlikiColumnClick(TObject* sender, TListColumn* column);
    void Wynik2ColumnClick(TObject* sender, TListColumn* column);
    int Wynik2Compare(TListItem* item1, TListItem* item2);
    // Sorts list by SortColumn with Wynik2Compare.
    void SortList(TListView* list);
    // Binds the header handler and the comparison to a list that sorts.
    void BindSortedList(TListView* list, bool flipping);

private:
    void buildSchemes();
    void buildLayout();
    void buildTodo();
    void buildFileBrowser();
    // The tag toolbars into the palette's docks and Toolbar974 into Dock974.
    void placeTagToolbars();
    void arrangeTopPanel();
    // The movable toolbars (not the panel toolbars, Tag 20) and the layout now.
    std::vector<TCustomToolWindow97*> movableBars() const;
    TDesktopLayout currentLayout() const;
    int narrowTopPanel() const;
    // Panel8's width beside the palette; kept while the palette is below.
    void setTopPanelWidth(int width);
    int paletteNeededWidth() const;
    void scheduleTopPanel();
    // The three main bars and the palette shown or hidden, the palette's action in step.
    void showToolbars(bool glowny, bool edycja, bool narzedzia, bool pal);
    void fitPalette(int width);
    std::map<const TDock97*, size_t> dockCounts_; // bars per dock at the last change
    bool paletteBelow_ = false, arrangingTop_ = false, topPanelPending_ = false;
    int topPanelWidth_ = 0; // Panel8's width beside the palette

public:
    // --- tag builders (BuildersUnit.cpp) -----------------------------------------
    // The attributes of a re-edited tag that its dialog has no field for; the
    // builders append it, only the re-edit and body commands set and empty it.
    std::string KeptAttributes;
    // The re-edited tag's numeric attributes written with "%" (lower case).
    std::vector<std::string> KeptPercent;
    TAction *actGImg, *actGHref, *actGHr, *actFlash, *actGTR, *actGTD, *actGTable, *actGApplet,
        *actGParam, *actGScript, *actGStyle, *actGFRAMESET, *actGFRAME, *actGIFRAME,
        *actGAnimButton;
    // The menu items that run their command with themselves as the sender.
    TMenuItem *Tabela2, *frame1, *IFRAME;
    // The sender ReeditTags runs a builder in its re-edit form on the prepared
    // dialog; menuTD's table form is told by actGTable, Tabela2 or, re-editing,
    // the main window; menuFRAME's inline form by actGIFRAME or IFRAME.
    void menuImG(TObject* sender);
    void menuHref(TObject* sender);
    void menuHrLine(TObject* sender);
    void actFlashExecute(TObject* sender);
    void menuTR(TObject* sender);
    void menuTD(TObject* sender);
    void menuApplet(TObject* sender);
    void menuParams(TObject* sender);
    void menuSkrypt(TObject* sender);
    void menuSSheet(TObject* sender);
    void menuStyle(TObject* sender);
    void menuFRAMESET(TObject* sender);
    void menuFRAME(TObject* sender);
    void menuAnimButton(TObject* sender);

private:
    void buildBuilders();

public:

public:
    // --- script interface (ScriptInterface.cpp) --------------------------------
    // The scripts panel fills these: a script file by name, a script form by
    // name, and the tag of a palette button.
    void RunMenuScript(TObject* sender);
    void OpenButtonMacro(TObject* sender);
    void AddButtonInsTag(TObject* sender);

    // --- re-editing the tag at the caret (ReeditUnit.cpp) ------------------------
    TAction* actReedit; // "Edytuj bieżący znacznik"; ReeditTags is bound to it
    TAction* actColorPalette; // "Paleta kolorów"
    // The page sections and the wizard launchers.
    TAction *actGBody, *actGMeta, *actFastStart, *actGForm, *actGFastTable, *actGFont, *actGList,
        *actTemplates;
    TMenuItem *WlasciwosciStrony1, *Liste1; // "Właściwości strony", "Listę"
    void menuReedit(TObject* sender);
    void menuBODY(TObject* sender);
    // The meta section: the wizard reads the run of meta tags it replaces; only
    // its OK changes the document (a head section, the metas).
    void menuMETA(TObject* sender);
    void menuStart(TObject* sender);
    void menuForm(TObject* sender);
    void menuFastTable(TObject* sender);
    void menuFont(TObject* sender);
    void menuList(TObject* sender);
    void menuTempsShow(TObject* sender);
    // The palette's colour text in place of the selection; Cancel ends in EAbort.
    void menuPallet(TObject* sender);

private:
    void buildReedit();

public:
    // --- plug-ins (PlugInsUnit.cpp) ----------------------------------------------
    TPopupMenu* Wtyczki;  // the plug-ins' popup menu
    TMenuItem* Wtyczki1;  // the plug-ins' submenu of the main menu
    // Runs the plug-in whose index is the sender's Tag.
    void WtyczkaClick(TObject* sender);
    // The libraries the last LoadPlugIns skipped, one message; into StatusBar2 after start-up.
    std::string SkippedPlugIns;

    // --- window commands (WindowCommandsUnit.cpp) ---------------------------------
    std::string ModemName;      // the chosen speed ("56.6"); empty: no estimate
    int ModemThroughput = 7075; // its bytes per second
    // The tokenized page of the last estimate.
    std::shared_ptr<class THTMLParser> HTMLParser;
    TPanel* Panel;             // the side panel, with its page control PanelPages
    TPageControl* PanelPages;
    TdfsSplitter* Splitter;    // collapses the side panel
    TAction *actMenu, *actFullScreenMode;
    TMenuItem *Widok1, *Menu1, *PelnyEkran1, *UkryjWyniki1, *Import1, *Podglad1, *Skroty1,
        *OProgramie1, *UstawieniaDruku1;
    void CzasPobrania(const std::string& fileName, bool fromEditor);
    void menuBrowse(TObject* sender);
    void PopupBrows(TObject* sender);
    void BrowsEdit(TObject* sender);
    void WebBrowser1StatusTextChange(const std::string& text);
    // url: the preview's current address, shown readable in the address box urls.
    void WebBrowser1TitleChange(const std::string& text, const std::string& url);
    void DynamicPStatusTextChange(const std::string& text);
    void menuImport(TObject* sender);
    void PopupIcons(TObject* sender);
    void SkanujSkroty();
    void menuShortcuts(TObject* sender);
    void menuFromWeb(TObject* sender);
    void menuCheckForNew(TObject* sender);
    void menuGotoKorvane(TObject* sender);
    void menuAbout(TObject* sender);
    void menuPrintSet(TObject* sender);
    void mnuFTP(TObject* sender);
    void menuMenu(TObject* sender);
    void menuFullScreen(TObject* sender);
    void menuHideMe(TObject* sender);
    void EdytorDragOver(TObject* sender, TObject* source, int x, int y, TDragState state,
                        bool& accept);
    void EdytorDragDrop(TObject* sender, TObject* source, int x, int y);

    // --- FTP publishing (FTPUnit.cpp) ----------------------------------------------
    // The side panel's page "Moduł FTP" and the bottom panel's page "FTP Log".
    // FTPSrv, FTPTimer and Splitter1 (made with the settings) are placed here.
    TTabSheet* FTPSheet;
    TPanel *FTPTitle, *FTPBar, *Panel19;
    TToolbarButton97 *btnFTPConnect, *btnFTPDisconnect, *btnFTPGetFile, *btnFTPSendFile,
        *btnFTPNewDir, *btnSendCommand, *btnFTPRefresh, *btnFTPDelFile, *btnFTPSaveCurrent,
        *btnFTPChangeProps, *tbHiddenFiles;
    TTreeView* FTPFolders; // its Tag: 1 while a folder is being expanded
    TListView* FTPFiles;
    TPopupMenu* FTP_PopupMenu;
    TMenuItem *FTPEdytuj1, *FTPUsun1, *FTPPobierz1, *FTPUtworz1, *FTPWyslij1, *FTPFiltry1,
        *FTPOdswiez1;
    TStatusBar* StatusBar3;
    TProgressBar* ProgressBar2;
    TImageList* imgFTPFolders;
    TdfsSystemImageList* dfsSystemImageList1;
    TTabSheet* FTPLogSheet; // page "FTP Log" of Tabsy
    TListBox* DebugListBox;
    std::unique_ptr<net::TFtpClient> IdFTP1;
    std::unique_ptr<TStringList> FtpListing; // the raw lines of the last LIST
    std::string FtpListOptions;              // "" or "-la"
    double TransferStart = 0;                // TDateTime
    double TransferSpeed = 0;                // KB/s
    // By page name: the server a document from FTP came from.
    std::map<std::string, std::string> FtpPageServers;
    void FTPConnect(TObject* sender);
    void IdFTP1Connected();
    void FTPDisconnect(TObject* sender);
    void IdFTP1Disconnected();
    void FTPFoldersClick(TObject* sender);
    void FTPRefresh(TObject* sender);
    void FTPFoldersChange(TObject* sender, TTreeNode* node);
    void FTPFoldersExpanding(TObject* sender, TTreeNode* node, bool& allowExpansion);
    void FTPOpenFile(TObject* sender);
    void FTPFilesEdited(TObject* sender, TListItem* item, std::string& newName);
    void FTPGetFile(TObject* sender);
    void FTPSendFile(TObject* sender);
    void FTPNewDir(TObject* sender);
    void btnSendCommandClick(TObject* sender);
    void FTPDelFile(TObject* sender);
    void FTPSaveCurrent(TObject* sender);
    void FTPChangeProps(TObject* sender);
    void tbHiddenFilesClick(TObject* sender);
    void FTPChangeFilter(TObject* sender);
    void FTPSrvChange(TObject* sender);
    void FTPTimerTimer(TObject* sender);
    void IdFTP1WorkBegin(int mode, int64_t expected);
    void IdFTP1Work(int mode, int64_t bytes);
    void IdFTP1WorkEnd(int mode);
    void PutToDebugLog(const std::string& prefix, const std::string& text);
    void DebugListBoxDrawItem(TWinControl* control, int index, const TRect& rect,
                              TOwnerDrawState state);
    // True while a call of the FTP client runs (no other reaches it then).
    bool FTPBusy() const { return ftpBusy_; }

private:
    void buildFTP();
    // Runs a panel command unless another one holds the client.
    void ftpCommand(TObject* sender, void (TMainForm::*handler)(TObject*));
    // The remote path of a folder node, below the start folder.
    std::string ftpNodePath(TTreeNode* node) const;
    // "/", the start folder, then the node's path.
    void ftpChangeToNode(TTreeNode* node);
    // The client back in the folder the file list shows.
    void ftpBackToListedFolder();
    // The chosen server's row of FTPServers; nullptr for "Dodaj...".
    TListItem* ftpServerRow(int comboIndex) const;
    void ftpAddFolderNodes(TTreeNode* parent);
    // fn on each selected file's name, in list order, in the listed folder;
    // then FTPRefresh, also after an error.
    void ftpEachSelected(const std::function<void(const std::string& name)>& fn);
    std::string ftpWorkingFolder();
    bool ftpBusy_ = false;
    std::string ftpListedFolder_; // the folder whose listing FTPFiles shows
    std::string ftpStartFolder_;
    std::string ftpServerName_; // the server of the open session
    TTabSheet* ftpSavePage_ = nullptr;

public:
    // --- preview (PreviewUnit.cpp) ------------------------------------------------
    TTabSheet* PreviewSheet;
    TDock97* UchwytBrowse;   // holds the preview toolbar
    TToolbar97* BrowseBar;
    TToolbarButton97 *BrowsBackButton, *BrowsNextButton, *BrowsRefreshButton, *BrowsStopButton,
        *BrowsOpenButton, *BrowserSizeButton;
    TRFlatComboBox* urls;           // its Hint: the address last prepared
    TToolbarButton97* btnMapowanie; // down: mapped documents from their server
    TProgressBar* ProgressBar1;
    TWebBrowser* WebBrowser1;
    TTimer* ToggleTimer;
    TAction *actTutorialHTML, *actTutorialJava;
    void PageControl1Changing(TObject* sender, int newIndex, bool& allowChange);
    void ToggleTimerTimer(TObject* sender);
    void TogglePageCtrl(TWebBrowser* browser);
    void ClearTempList();
    void WebBrowser1ProgressChange(int progress, int progressMax);
    void BrowsBack(TObject* sender);
    void BrowsNext(TObject* sender);
    void BrowsRefresh(TObject* sender);
    void BrowsStop(TObject* sender);
    void BrowsOpen(TObject* sender);
    void urlClick(TObject* sender, uint16_t& key, TShiftState shift);
    void menuKursHTML(TObject* sender);
    void menuKursJavaScript(TObject* sender);
    void UchwytMiniRequestDock(TObject* sender, TCustomToolWindow97* bar, bool& accept);
    // The external tools (PreviewCommandsUnit.cpp): the drop-down of "Narzędzia".
    TPopupMenu* PopupMenu8;
    void PopupMenu8Popup(TObject* sender);
    // Runs the tool whose program is the sender's hint on the active document.
    void ToolClick(TObject* sender);
    void AddToolClick(TObject* sender);
    TToolbarButton97* ToolsButton; // "Narzędzia": drops PopupMenu8 down
    // The file list's own commands (PreviewCommandsUnit.cpp).
    TMenuItem *PlikiEdytuj1, *PlikiPodglad1, *PlikiSzybkiPodglad1, *PlikiLink1, *UsunPlik1,
        *Prop1, *PlikiZmienNazwe1, *PlikiUlubione1, *DodajUlubiony1;
    void PopupFastBrow(TObject* sender);
    void PopupMenu2Popup(TObject* sender);
    void menuRenameFile(TObject* sender);
    void addfavourite(TObject* sender);
    // Printing of the active editor ("&Drukuj").
    TAction* actPrint;
    TMenuItem* Drukuj1;
    void menuPrint(TObject* sender);
    // The application's exception event: an error no command handled itself.
    void Exceptia(TObject* sender, const Exception& e);

private:
    void buildPreview();
    void buildPreviewCommands();
    // An error message is waiting or open: further errors go to the log only.
    // The address box's text opened as by Enter.
    void openAddress(const std::string& address);

private:
    void buildWindowCommands();
    // Writes the converted text of the active document to its preview copy
    // (recorded in TempFiles); the copy's name.
    std::string writePreviewCopy();
    bool statusShownBeforeFullScreen_ = true;
    void buildPlugIns();
    void unloadPlugIns();
    // Inside a plug-in's Execute an unload or reload waits until it returns.
    int plugInDepth_ = 0;
    enum class PendingPlugIns { None, Free, Load } pendingPlugIns_ = PendingPlugIns::None;

    void buildWindow();
    void buildValidator();
    void buildProjects();
    // The tree nodes of element's folder children under node, recursively.
    void addProjectNodes(pugi::xml_node element, TTreeNode* node);
    // A real folder under parentNode (selected), and its subfolders when asked.
    void addRealFolder(const std::string& path, pugi::xml_node parentElement,
                       TTreeNode* parentNode, bool subfolders);
    // True while ProjectsCombo shows a project's name.
    bool projectShown() const;
    // Counts the listings of prfiles: one started while another dispatches
    // messages ends the older one.
    unsigned prfilesListing_ = 0;
    void buildSpelling();
    void unbindSpellDocument();
    TmwCustomEdit* spellDocument_ = nullptr;
    std::weak_ptr<TEditBuffer> spellBuffer_; // outlives a closing editor's notification
    bool spellApplying_ = false;
    void buildSettingsTargets();
    TValidatorLink* validatorLink_ = nullptr;
    void buildMenu();
    TmwCustomEdit* newEditor(TWinControl* parent, const std::string& name, const std::string& hint);
    void applyEditorSettings(TmwCustomEdit* editor);
    void wireEditor(TmwCustomEdit* editor);
    void setStatus(int panel, const std::string& text);
    void setWindowCaption(const std::string& caption);
    // Writes the scratch text to fileName with the line end of editor's file.
    void writeScratch(const std::string& fileName, const TmwCustomEdit* editor);
    // Saves one page (not untitled); false when an FTP upload did not happen.
    bool savePage(TTabSheet* page);
    void freePage(TTabSheet* page);
    // A file's bytes converted for the editor and loaded into it.
    void loadConverted(TmwCustomEdit* editor, TTabSheet* page, TFileBytes& bytes);
    // Otworz's page with its panel, editors and splitter, the text loaded
    // (bytes are taken).
    void buildPage(TTabSheet* page, const TDocumentNames& names, int k, bool asNew,
                   const std::string& displayPath, const std::string& editorPath,
                   const std::string& hint, const std::string& working, TFileBytes& bytes);
    // Save and Save As of the active document: true when it was written.
    bool saveActive();
    bool saveAsActive();
    bool shownOnce_ = false;

public:
    // --- editor-side commands: charsets (CharsetUnit.cpp) -------------------------
    TMenuItem *Konwersja1, *KonwersjaPliki1, *Weryfikacja1, *Walidacja1;
    // The folder bar's drop-down, made here until the folder bar exists.
    TPopupMenu* FolderBarPopup;
    // Edits of a plan in one undo step; its messages first when showMessages.
    void ApplyEditPlan(TmwCustomEdit* editor, const edcmds::TEditPlan& plan,
                       bool showMessages);
    // The editor's whole text (as Text() gives it) replaced in one undo step.
    static void ReplaceWholeText(TmwCustomEdit* editor, const std::string& text);
    void Konwertuj(TmwCustomEdit* editor, bool toWindows, bool showMessages);
    void menuKonwertuj(TObject* sender);
    void KonwFile(TObject* sender);
    void EnsureHtmlSection(TmwCustomEdit* editor, bool showMessage);
    void EnsureHeadSection(TmwCustomEdit* editor, bool showMessage);
    void menuVeryfiLinks(TObject* sender);
    // The full paths of Pliki's selected items, or of all with all.
    std::vector<std::string> ChosenFiles(bool all) const;

    // --- text commands (TextCommandsUnit.cpp) -------------------------------------
    TAction *actIndent, *actUnindent;
    TMenuItem* PopupSort1;
    TPopupMenu* PopupMenu17; // "Znaki specjalne"
    TdfsColorButton* dfsColorButton1; // "Kolor tła"
    TToolbarButton97* SpecialCharsButton = nullptr; // on tlbTekst, drops PopupMenu17
    TToolbarButton97* QuickTableButton = nullptr;   // on tlbTabele, runs menuDrawTable
    void Unident(TObject* sender);
    void PopupSort(TObject* sender);
    void PopupMenu17Popup(TObject* sender);
    void SelBg(TObject* sender);
    void newClassOrFunction(bool isClass);

    // --- quick table (TableGridUnit.cpp) ------------------------------------------
    TStringGrid* Tabela;
    TLabel* lblRozmiar;
    TButton* TableCloseButton;
    void menuDrawTable(TObject* sender);
    void TabelaMouseMove(TObject* sender, TShiftState shift, int x, int y);
    void malujtable(TObject* sender);
    void HideMe(TObject* sender);

    // --- links (LinksUnit.cpp) ------------------------------------------------------
    TMenuItem *EdytujOdnosnik1, *SendToFtp1;
    void menuOpenAtCursor(TObject* sender);
    void EditHyperlink(TObject* sender);
    void PopupMenu9Popup(TObject* sender);
    void GutterClick(TObject* sender);
    void SendToFtp(TObject* sender);

    // --- context manual (ManualUnit.cpp) --------------------------------------------
    TAction* actRunManual;
    // The manual window tbManual (made by the desktop layout, or here when it
    // does not exist) gets its buttons and browser on first use.
    TToolWindow97* ManualWindow();
    TWebBrowser* wbManual = nullptr;
    TToolbarButton97 *ManualBack = nullptr, *ManualForward = nullptr, *ManualHome = nullptr;
    void actRunManualExecute(TObject* sender);
    void WbManualBack(TObject* sender);
    void WbManualForward(TObject* sender);
    void WbManualGoHome(TObject* sender);

    // --- document information (DocumentInfoUnit.cpp) -------------------------------
    TAction* actDocumentInfo;
    TPopupMenu* PopupMenu21;
    TMenuItem *mdm1, *mdm2, *mdm3, *mdm4, *mdm5, *Wylacz1;
    void menuDocumentInfo(TObject* sender);
    void StatusPanels5Click(TObject* sender);
    void ZmienModem(TObject* sender);
    void Wylacz(TObject* sender);

    // --- documents, templates, preview (DocumentCommandsUnit.cpp) -------------------
    TPopupMenu *Templates, *PopupMenu19, *PopupMenu20;
    TMenuItem *Dopasujdookna1, *N640x4801, *N800x6001, *N10241, *AngielskiStanyZjednoczone1,
        *Polski1;
    TAction *actPrevDocument, *actSelectTag, *actRepairLinks;
    // On the toolbar "Narzedzia" (the desktop layout's, or made here).
    TToolbarButton97* ToolbarButton9738;
    // WebBrowser1 and urls: the preview page's (PreviewUnit.cpp).
    int SpellerLanguage = 1045;
    void NewDoc(TObject* sender);
    void TemplatesPopup(TObject* sender);
    void OpenTemplateName(TObject* sender);
    void menuPrevDocument(TObject* sender);
    void actSelectTagExecute(TObject* sender);
    void actRepairLinksExecute(TObject* sender);
    void BrowsFitToWindow(TObject* sender);
    void BrowsResChange(TObject* sender);
    void urlsClick(TObject* sender);
    void ChangeLanguage(TObject* sender);
    void menuEdit(TObject* sender);

private:
    void buildCharsetCommands();
    void buildTextCommands();
    void buildTableGrid();
    void buildLinks();
    void buildManual();
    void buildDocumentInfo();
    void buildDocumentCommands();
};

extern TMainForm* MainForm;
