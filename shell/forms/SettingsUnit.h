#pragma once
// The settings dialog "Ustawienia programu", created at start-up and never
// freed: many settings live only in its controls, which the rest of the program
// reads directly. A navigation tree on the left shows one of ten pages; the
// lists (tools, shortcuts, FTP servers, preview mappings) keep their changes
// here until the program ends.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/SavePipeline.h"

class TgradientPanel;
class TmwCustomEdit;
class TmwCustomHighLighter;
class TRxSpinEdit;
class TFontComboBox;
class TdfsColorButton;

class TformSettings : public TForm {
    K_DECLARE_CLASS(TformSettings)
public:
    explicit TformSettings(TComponent* owner);

    TTreeView* TreeView1;
    TPageControl* PageControl1;
    TPanel* BottomPanel;
    TButton *Button1, *Button2, *MMWsTBB972; // "&OK", "Anuluj", "&Zastosuj"
    // The pages' titles, one per page.
    TgradientPanel* Titles[10];

    // Page 0: toolbars
    TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox7, *CheckBox14, *CheckBox11;
    // Page 1: file filters
    TEdit *f1, *f2, *f4;
    TComboBox* deff;
    // Page 2: other
    TCheckBox *CheckBox13, *CheckBox12;
    TCheckBox* CheckBox5; // "Pytaj przed wyjściem z programu"
    TCheckBox* CheckBox6; // "Przy starcie otwieraj poprzednio edytowane dokumenty"
    TCheckBox* CheckBox23;
    // Page 3: editor
    TFontComboBox* font; // fixed-pitch fonts
    TRxSpinEdit* rozmiar;
    TRxSpinEdit* Rynna;
    TRxSpinEdit* RxSpinEdit1; // tab width, 1 to 20
    TRxSpinEdit* RxSpinEdit2; // longest line, 1 to 60000
    TComboBox* default_conv;
    TCheckBox* CheckBox8;  // "Kolorowanie składni"
    TCheckBox* CheckBox9;  // "Numeracja linii"
    TCheckBox* CheckBox10; // "Rynna"
    TCheckBox* CheckBox15; // upper-case tags
    TCheckBox* CheckBox16; // "Kursor poza koniec linii"
    TRadioGroup* RadioGroup1;
    // Page 4: colouring
    TComboBox *Language, *hg_schemes;
    TButton *NewSchemeButton, *DelSchemeButton;
    TListBox* cbxAttrSelect;
    TdfsColorButton *Kolor, *Kolor2, *Kolor3, *CurrLineColor;
    TButton *Kolor2Clear, *Kolor3Clear, *CurrLineClear;
    TCheckBox *b, *u, *i;
    TEdit* exts;
    TmwCustomEdit* text1;
    // Page 5: tools
    TListView* BrowserList;
    TButton *AddBrowserButton, *SeparatorButton, *DelBrowserButton;
    // Page 6: shortcuts
    TListView* Lista;
    TEdit* shortcut;
    TButton *SetShortcutButton, *DelShortcutButton;
    // Page 7: editing aids
    TTrackBar* Czas;
    TCheckBox *chkTg1, *chkTg2, *CheckBox17, *CheckBox18, *CheckBox19, *CheckBox20;
    TCheckListBox* CITagGroups;
    TCheckBox* CheckBox24; // "Automatycznie wykrywaj język XML"
    TCheckBox* CheckBox21; // "Wstawiaj odnośniki małymi literami"
    TCheckBox* CheckBox22; // empty-element ending " /"
    TCheckBox* ctg2;
    // Page 8: FTP
    TCheckBox* CheckBox26;
    TComboBox* ftpcommand;
    TRxSpinEdit* ftpsendafter;
    TListView* FTPServers;
    TButton *FTPAddButton, *FTPDelButton;
    TPanel* FTPPanel;
    TEdit *FTPName, *FTPHost, *FTPUser, *FTPPass, *FTPPort, *FTPBase;
    TCheckBox* FTPPassive;
    TButton *FTPOkButton, *FTPCancelButton;
    // Page 9: preview mapping
    TListView* MapServers;
    TButton *MapAddButton, *MapDelButton;
    TPanel* MapPanel;
    TEdit *MapFolder, *MapServer;
    TButton *MapFolderButton, *MapOkButton, *MapCancelButton;

    // The number of a spin field; def without one.
    static int Value(const TRxSpinEdit* edit, int def);

    // What the save pipeline reads from here.
    TPipelineSettings PipelineSettings() const;
    // Copies the tag-case and link settings into TextSettings().
    void ApplyTextSettings() const;

    // Shows the page (0 to 9) and selects its tree node.
    void ShowPage(int index);
    void TreeView1Click(TObject* sender);
    void FormActivate(TObject* sender);
    void zastosuj(TObject* sender);
    void OkClick(TObject* sender);
    void CancelClick(TObject* sender);

    // Colouring
    void LoadHighLighters(TObject* sender = nullptr);
    void changeLang(TObject* sender = nullptr);
    void cbxAttrSelectClick(TObject* sender = nullptr);
    void fontClick(TObject* sender = nullptr);
    void zmienfilter(TObject* sender = nullptr);
    void text1Click(TObject* sender = nullptr);
    void hg_schemesChange(TObject* sender = nullptr);
    void NewScheme(TObject* sender = nullptr);
    void DelScheme(TObject* sender = nullptr);
    // The highlighter the colouring page shows, nullptr when none.
    TmwCustomHighLighter* SampleHighlighter() const;

    // Tools
    void AddBrowser(TObject* sender);
    void AddSeparator(TObject* sender);
    void DelBrowser(TObject* sender);
    // Shortcuts: Lista filled from the main window's actions.
    void FillShortcuts();
    void ListaClick(TObject* sender);
    void Skrot(TObject* sender, uint16_t& key, TShiftState shift);
    void SkrotUp(TObject* sender, uint16_t& key, TShiftState shift);
    void SetShortCut(TObject* sender);
    void DelShortcut(TObject* sender);
    // FTP servers; the password goes to the secret store, never to the list.
    void FTPAdd(TObject* sender);
    void FTPEdit(TObject* sender);
    void FTPAddOk(TObject* sender);
    void FTPCancel(TObject* sender);
    void FTPDel(TObject* sender);
    bool FTPEditing() const { return ftpEdit_; }
    // Preview mappings
    void MapAdd(TObject* sender);
    void MapEdit(TObject* sender);
    void MapFolderClick(TObject* sender);
    void MapAddOk(TObject* sender);
    void MapCancel(TObject* sender);
    void MapDel(TObject* sender);

private:
    bool ftpEdit_ = false, mapEdit_ = false;
    bool showingAttr_ = false;
    bool shortcutRow_ = false;
};

extern TformSettings* formSettings;

// The address the mapping panel's server edit starts with.
inline constexpr const char* LocalWebServer = "http://localhost/";
