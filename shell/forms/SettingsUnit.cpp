#include "shell/forms/SettingsUnit.h"

#include "platform/controls/DfsCtrls.h"
#include "platform/controls/RxCtrls.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "shell/controls/Gradpanl.h"
#include "shell/forms/FTPSecrets.h"
#include "shell/forms/MainUnit.h"
#include "shell/SettingsLayout.h"
#include "shell/Uruchamiacz.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QString>

#include <algorithm>

TformSettings* formSettings = nullptr;

K_DEFINE_CLASS(TformSettings, TForm)

namespace {

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

template <class C>
C* make(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width,
        int height = 21) {
    C* c = new C(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

TCheckBox* check(TComponent* owner, TWinControl* parent, const char* name, const char* caption,
                 bool on, int top, int left = 16) {
    TCheckBox* c = make<TCheckBox>(owner, parent, name, left, top, 380);
    c->SetCaption(pl(caption));
    c->SetChecked(on);
    return c;
}

TLabel* label(TComponent* owner, TWinControl* parent, const char* caption, int left, int top,
              int width = 200) {
    TLabel* l = make<TLabel>(owner, parent, "", left, top + 3, width, 17);
    l->SetCaption(pl(caption));
    return l;
}

// Without limits when both are 0.
TRxSpinEdit* number(TComponent* owner, TWinControl* parent, const char* name, int value, int left,
                    int top, int lo = 0, int hi = 0) {
    auto* e = make<TRxSpinEdit>(owner, parent, name, left, top, 70);
    e->SetMinValue(lo);
    e->SetMaxValue(hi);
    e->SetAsInteger(value);
    return e;
}

TButton* button(TComponent* owner, TWinControl* parent, const char* name, const char* caption,
                int left, int top, int width = 80) {
    TButton* b = make<TButton>(owner, parent, name, left, top, width, 25);
    b->SetCaption(pl(caption));
    return b;
}

TListView* list(TComponent* owner, TWinControl* parent, const char* name, int top, int height,
                std::initializer_list<std::pair<const char*, int>> columns) {
    TListView* l = make<TListView>(owner, parent, name, 16, top, 380, height);
    l->SetViewStyle(vsReport);
    l->SetRowSelect(true);
    l->SetReadOnly(true);
    for (auto [caption, width] : columns) {
        TListColumn* c = l->Columns()->Add();
        c->SetCaption(pl(caption));
        c->SetWidth(width);
    }
    return l;
}

struct PageInfo {
    const char* node;
    const char* parent; // nullptr: a top node
    const char* title;
};

// Tree nodes in the tree's order; the page is the node's state index - 1.
const PageInfo kPages[10] = {
    {"Paski narzędzi", "Ustawienia ogólne", "Ustawienia - Paski narzędzi"},
    {"Filtry plików", "Ustawienia ogólne", "Ustawienia - Filtry plików"},
    {"Inne", "Ustawienia ogólne", "Ustawienia - Inne"},
    {"Ustawienia ogólne", "Ustawienia edytora", "Ustawienia edytora"},
    {"Kolorowanie składni", nullptr, "Ustawienia edytora - kolorowanie składni"},
    {"Narzędzia", nullptr, "Ustawienia - narzędzia"},
    {"Skróty", nullptr, "Ustawienia - skróty"},
    {"Ułatwienia edycji", "Ustawienia edytora", "Ustawienia edytora - ułatwienia edycji"},
    {"FTP", nullptr, "Ustawienia - FTP"},
    {"Mapowanie podglądu", nullptr, "Mapowanie podglądu"},
};

} // namespace

TformSettings::TformSettings(TComponent* owner) : TForm(owner) {
    SetName("formSettings");
    SetCaption("Ustawienia programu");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(620);
    SetClientHeight(520);
    SetKeyPreview(true);

    BottomPanel = make<TPanel>(this, this, "BottomPanel", 0, 480, 620, 40);
    BottomPanel->SetAlign(alBottom);
    BottomPanel->SetCaption("");
    Button1 = button(this, BottomPanel, "Button1", "&OK", 344, 8);
    Button2 = button(this, BottomPanel, "Button2", "Anuluj", 432, 8);
    Button2->SetCancel(true);
    MMWsTBB972 = button(this, BottomPanel, "MMWsTBB972", "&Zastosuj", 520, 8, 90);
    Button1->OnClick = [this](TObject* s) { OkClick(s); };
    Button2->OnClick = [this](TObject* s) { CancelClick(s); };
    MMWsTBB972->OnClick = [this](TObject* s) { zastosuj(s); };

    TreeView1 = make<TTreeView>(this, this, "TreeView1", 0, 0, 180, 480);
    TreeView1->SetAlign(alLeft);
    TreeView1->SetReadOnly(true);
    TreeView1->SetShowLines(false);
    TreeView1->SetHotTrack(true);
    PageControl1 = make<TPageControl>(this, this, "PageControl1", 180, 0, 440, 480);
    PageControl1->SetAlign(alClient);

    TTreeNode* general = TreeView1->Items()->Add(nullptr, pl("Ustawienia ogólne"));
    TTreeNode* editor = TreeView1->Items()->Add(nullptr, pl("Ustawienia edytora"));
    general->SetStateIndex(0);
    editor->SetStateIndex(0);
    TTabSheet* pages[10];
    for (int i = 0; i < 10; ++i) {
        const PageInfo& p = kPages[i];
        TTreeNode* parent = !p.parent                                           ? nullptr
                            : std::string_view(p.parent) == "Ustawienia ogólne" ? general
                                                                                : editor;
        TTreeNode* node = parent ? TreeView1->Items()->AddChild(parent, pl(p.node))
                                 : TreeView1->Items()->Add(nullptr, pl(p.node));
        node->SetStateIndex(i + 1);
        pages[i] = new TTabSheet(this);
        pages[i]->SetName(("TabSheet" + std::to_string(i + 1)).c_str());
        pages[i]->SetPageControl(PageControl1);
        pages[i]->SetTabVisible(false);
        Titles[i] = make<TgradientPanel>(this, pages[i], "", 0, 0, 440, 30);
        Titles[i]->SetAlign(alTop);
        Titles[i]->SetAlignment(taLeftJustify);
        Titles[i]->SetBeginColor(clNavy);
        Titles[i]->SetEndColor(clBtnFace);
        Titles[i]->Font()->SetColor(clWhite);
        Titles[i]->Font()->SetStyle(TFontStyles(1u << fsBold));
        Titles[i]->SetCaption(pl(p.title));
    }
    TreeView1->OnClick = [this](TObject* s) { TreeView1Click(s); };
    TreeView1->FullExpand();

    // Page 0
    TTabSheet* p = pages[0];
    CheckBox1 = check(this, p, "CheckBox1", "Pasek główny", true, 44);
    CheckBox2 = check(this, p, "CheckBox2", "Edycja", true, 68);
    CheckBox3 = check(this, p, "CheckBox3", "Narzędzia", true, 92);
    CheckBox4 = check(this, p, "CheckBox4", "Paleta HTML", true, 116);
    CheckBox7 = check(this, p, "CheckBox7", "Pasek statusu", true, 140);
    CheckBox14 = check(this, p, "CheckBox14", "Uchwyt pasków podwójny", false, 176);
    CheckBox11 = check(this, p, "CheckBox11", "Menu plików po prawej stronie", false, 200);

    // Page 1
    p = pages[1];
    label(this, p, "Dokumenty HTML:", 16, 44);
    f1 = make<TEdit>(this, p, "f1", 16, 64, 380);
    label(this, p, "Pliki WEB:", 16, 92);
    f2 = make<TEdit>(this, p, "f2", 16, 112, 380);
    label(this, p, "Pliki graficzne:", 16, 140);
    f4 = make<TEdit>(this, p, "f4", 16, 160, 380);
    for (const settings::Entry& e : settings::FilterValues()) {
        TEdit* edit = std::string_view(e.name) == "filter1"   ? f1
                      : std::string_view(e.name) == "filter2" ? f2
                      : std::string_view(e.name) == "filter4" ? f4
                                                              : nullptr;
        if (edit) edit->SetText(e.text);
    }
    label(this, p, "Domyślne rozszerzenie przy zapisie:", 16, 196, 260);
    deff = make<TComboBox>(this, p, "deff", 280, 196, 116);
    for (const char* e : {"htm", "shtml", "shtm", "php", "asp", "jsp"}) deff->Items()->Add(e);
    deff->SetText("html");

    // Page 2
    p = pages[2];
    CheckBox13 = check(this, p, "CheckBox13", "Menu", true, 44);
    CheckBox12 = check(this, p, "CheckBox12", "Tryb pełnoekranowy", false, 68);
    CheckBox5 = check(this, p, "CheckBox5", "Pytaj przed wyjściem z programu", false, 104);
    CheckBox6 = check(this, p, "CheckBox6", "Przy starcie otwieraj poprzednio edytowane dokumenty",
                      true, 128);
    CheckBox23 = check(this, p, "CheckBox23", "Przesuń ikonę do paska zadań, gdy zminimalizowany",
                       true, 152);

    // Page 3
    p = pages[3];
    label(this, p, "Czcionka:", 16, 44);
    font = make<TFontComboBox>(this, p, "font", 200, 44, 196);
    font->SetOptions(1u << foFixedPitchOnly);
    font->SetText("Courier New");
    font->OnChange = [this](TObject*) { text1->Font()->SetName(font->Text()); };
    label(this, p, "Rozmiar czcionki:", 16, 70);
    rozmiar = number(this, p, "rozmiar", 9, 200, 70);
    rozmiar->OnChange = [this](TObject*) {
        if (Value(rozmiar, 0) > 0) text1->Font()->SetSize(Value(rozmiar, 9));
    };
    label(this, p, "Szerokość rynny:", 16, 96);
    Rynna = number(this, p, "Rynna", 25, 200, 96);
    label(this, p, "Szerokość tabulacji:", 16, 122);
    RxSpinEdit1 = number(this, p, "RxSpinEdit1", 8, 200, 122, 1, 20);
    label(this, p, "Maksymalna ilość znaków w linii:", 16, 148, 184);
    RxSpinEdit2 = number(this, p, "RxSpinEdit2", 1024, 200, 148, 1, 60000);
    label(this, p, "Domyślne kodowanie polskich znaków:", 16, 174, 184);
    default_conv = make<TComboBox>(this, p, "default_conv", 200, 174, 196);
    default_conv->SetStyle(csDropDownList);
    default_conv->Items()->Add(NoConversionText);
    default_conv->Items()->Add(IsoConversionText);
    // Until the settings are read: the stored default, ISO-8859-2.
    default_conv->SetItemIndex(1);
    CheckBox8 = check(this, p, "CheckBox8", "Kolorowanie składni", true, 204);
    CheckBox9 = check(this, p, "CheckBox9", "Numeracja linii", true, 226);
    CheckBox10 = check(this, p, "CheckBox10", "Rynna", true, 248);
    CheckBox15 = check(this, p, "CheckBox15", "Wstawiaj znaczniki i parametry wielkimi literami",
                       false, 270);
    CheckBox16 = check(this, p, "CheckBox16", "Kursor poza koniec linii", false, 292);
    RadioGroup1 = make<TRadioGroup>(this, p, "RadioGroup1", 16, 320, 380, 90);
    RadioGroup1->SetCaption(pl(" Sposób wstawiania informacji o programie "));
    RadioGroup1->Items()->Add(pl("Wartości w cudzysłowach"));
    RadioGroup1->Items()->Add(pl("Wartości w apostrofach"));
    RadioGroup1->Items()->Add(pl("Wartości bez cudzysłowów"));
    RadioGroup1->SetItemIndex(0);

    // Page 4
    p = pages[4];
    label(this, p, "Język:", 16, 40, 80);
    Language = make<TComboBox>(this, p, "Language", 110, 40, 286);
    Language->SetStyle(csDropDownList);
    Language->OnChange = [this](TObject* s) { changeLang(s); };
    TLabel* mine = label(this, p, "Moje ustawienia:", 16, 66, 94);
    mine->OnClick = [this](TObject* s) { DelScheme(s); };
    hg_schemes = make<TComboBox>(this, p, "hg_schemes", 110, 66, 120);
    hg_schemes->SetStyle(csDropDownList);
    hg_schemes->OnChange = [this](TObject* s) { hg_schemesChange(s); };
    NewSchemeButton = button(this, p, "NewSchemeButton", "Nowy szablon", 236, 64, 80);
    DelSchemeButton = button(this, p, "DelSchemeButton", "Usuń szablon", 318, 64, 80);
    NewSchemeButton->OnClick = [this](TObject* s) { NewScheme(s); };
    DelSchemeButton->OnClick = [this](TObject* s) { DelScheme(s); };
    label(this, p, "Elementy:", 16, 92, 80);
    cbxAttrSelect = make<TListBox>(this, p, "cbxAttrSelect", 16, 112, 160, 130);
    cbxAttrSelect->OnClick = [this](TObject* s) { cbxAttrSelectClick(s); };
    auto colour = [&](const char* name, const char* caption, int top, TColor c) {
        label(this, p, caption, 186, top, 100);
        auto* f = make<TdfsColorButton>(this, p, name, 290, top, 60, 21);
        f->SetValue(c);
        f->OnChange = [this](TObject* s) { fontClick(s); };
        return f;
    };
    Kolor = colour("Kolor", "Kolor tekstu:", 112, clBlack);
    Kolor2 = colour("Kolor2", "Kolor tła:", 138, clNone);
    Kolor2Clear = button(this, p, "Kolor2Clear", "X", 354, 136, 24);
    Kolor2Clear->OnClick = [this](TObject*) {
        Kolor2->SetValue(clNone);
        fontClick();
    };
    b = check(this, p, "b", "&Pogrubienie", false, 164, 186);
    u = check(this, p, "u", "Podkreślenie", false, 184, 186);
    i = check(this, p, "i", "P&ochylenie", false, 204, 186);
    for (TCheckBox* c : {b, u, i}) {
        c->SetWidth(200);
        c->OnClick = [this](TObject* s) { fontClick(s); };
    }
    Kolor3 = colour("Kolor3", "Tło edytora:", 248, clWindow);
    Kolor3->OnChange = [this](TObject*) { text1->SetColor(Kolor3->Value()); };
    Kolor3Clear = button(this, p, "Kolor3Clear", "X", 354, 246, 24);
    Kolor3Clear->OnClick = [this](TObject*) {
        Kolor3->SetValue(clWindow);
        if (text1) text1->SetColor(clWindow);
    };
    CurrLineColor = colour("CurrLineColor", "Tło bież. linii:", 274, TColor(15790320));
    CurrLineColor->OnChange = nullptr;
    CurrLineClear = button(this, p, "CurrLineClear", "X", 354, 272, 24);
    CurrLineClear->OnClick = [this](TObject*) { CurrLineColor->SetValue(clNone); };
    label(this, p, "Rozszerzenia:", 16, 250, 80);
    exts = make<TEdit>(this, p, "exts", 16, 272, 160);
    exts->OnChange = [this](TObject* s) { zmienfilter(s); };
    text1 = new TmwCustomEdit(this);
    text1->SetName("text1");
    text1->SetParent(p);
    text1->SetBounds(16, 304, 380, 130);
    text1->OnClick = [this](TObject* s) { text1Click(s); };
    OnShow = [this](TObject* s) { LoadHighLighters(s); };

    // Page 5
    p = pages[5];
    BrowserList = list(this, p, "BrowserList", 44, 300, {{"Nazwa", 140}, {"Lokalizacja", 160}});
    AddBrowserButton = button(this, p, "AddBrowserButton", "Dodaj", 16, 352);
    SeparatorButton = button(this, p, "SeparatorButton", "Seperator", 104, 352);
    DelBrowserButton = button(this, p, "DelBrowserButton", "Usuń", 192, 352);
    AddBrowserButton->OnClick = [this](TObject* s) { AddBrowser(s); };
    SeparatorButton->OnClick = [this](TObject* s) { AddSeparator(s); };
    DelBrowserButton->OnClick = [this](TObject* s) { DelBrowser(s); };

    // Page 6
    p = pages[6];
    Lista = list(this, p, "Lista", 44, 320,
                 {{"Polecenie", 200}, {"Skrót klawiszowy", 100}, {"Nazwa", 0}});
    Lista->OnClick = [this](TObject* s) { ListaClick(s); };
    Lista->OnChange = [this](TObject* s) { ListaClick(s); };
    shortcut = make<TEdit>(this, p, "shortcut", 16, 372, 200);
    shortcut->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { Skrot(s, k, sh); };
    shortcut->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { SkrotUp(s, k, sh); };
    shortcut->OnKeyPress = [](TObject*, char& key) { key = 0; };
    SetShortcutButton = button(this, p, "SetShortcutButton", "Ustaw", 224, 370);
    DelShortcutButton = button(this, p, "DelShortcutButton", "Usuń", 312, 370);
    SetShortcutButton->OnClick = [this](TObject* s) { SetShortCut(s); };
    DelShortcutButton->OnClick = [this](TObject* s) { DelShortcut(s); };

    // Page 7
    p = pages[7];
    label(this, p, "Wyświetl po upływie... (możesz także użyć skrótu Ctrl+Spacja)", 16, 40, 380);
    Czas = make<TTrackBar>(this, p, "Czas", 16, 60, 380, 30);
    Czas->SetMin(1);
    Czas->SetMax(5000);
    Czas->SetPosition(2500);
    label(this, p, "0.1sek", 16, 88, 60);
    label(this, p, "2.5sek", 186, 88, 60);
    label(this, p, "5.0sek", 350, 88, 60);
    chkTg1 = check(this, p, "chkTg1", "Pokazuj dymki", false, 110);
    chkTg2 = check(this, p, "chkTg2", "Wyświetlaj listę parametrów i wartości", true, 130);
    CheckBox17 = check(this, p, "CheckBox17", "Autozamykanie znaczników", true, 150);
    CheckBox18 = check(this, p, "CheckBox18", "Zamieniaj \" na \"\"", true, 170);
    CheckBox19 = check(this, p, "CheckBox19", "Zamieniaj <% na <% %> i <? na <? ?>", false, 190);
    CheckBox20 = check(this, p, "CheckBox20", "Zamieniaj <!-- na <!-- -->", false, 210);
    label(this, p, "Pokaż listę znaczników z zakresu:", 16, 232, 380);
    CITagGroups = make<TCheckListBox>(this, p, "CITagGroups", 16, 252, 180, 100);
    ctg2 = check(this, p, "ctg2", "Funkcje PHP", false, 252, 210);
    ctg2->SetWidth(180);
    CheckBox24 = check(this, p, "CheckBox24", "Automatycznie wykrywaj język XML", false, 360);
    CheckBox21 = check(this, p, "CheckBox21", "Wstawiaj odnośniki małymi literami", true, 380);
    CheckBox22 = check(this, p, "CheckBox22",
                       "Zawsze zamykaj znaczniki (... />), które tego nie wymagają", true, 400);

    // Page 8
    p = pages[8];
    CheckBox26 = check(this, p, "CheckBox26", "Wyślij komendę by utrzymać połączenie:", true, 40);
    label(this, p, "Komenda:", 32, 64, 70);
    ftpcommand = make<TComboBox>(this, p, "ftpcommand", 100, 64, 90);
    for (const char* c : {"NOOP", "PWD", "SYST"}) ftpcommand->Items()->Add(c);
    ftpcommand->SetText("NOOP");
    label(this, p, "Wyślij po:", 200, 64, 70);
    ftpsendafter = number(this, p, "ftpsendafter", 90, 270, 64);
    label(this, p, "sek.", 346, 64, 40);
    TGroupBox* servers = make<TGroupBox>(this, p, "GroupBox1", 8, 94, 400, 330);
    servers->SetCaption(pl(" Serwery FTP "));
    FTPServers = list(this, servers, "FTPServers", 20, 260,
                      {{"Nazwa", 135}, {"Host", 160}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}});
    FTPServers->SetLeft(8);
    FTPServers->OnDblClick = [this](TObject* s) { FTPEdit(s); };
    FTPAddButton = button(this, servers, "FTPAddButton", "&Dodaj", 8, 290);
    FTPDelButton = button(this, servers, "FTPDelButton", "&Usuń", 96, 290);
    FTPAddButton->OnClick = [this](TObject* s) { FTPAdd(s); };
    FTPDelButton->OnClick = [this](TObject* s) { FTPDel(s); };
    FTPPanel = make<TPanel>(this, p, "FTPPanel", 8, 94, 400, 330);
    FTPPanel->SetCaption("");
    FTPPanel->SetVisible(false);
    int y = 10;
    auto field = [&](const char* name, const char* caption) {
        label(this, FTPPanel, caption, 10, y, 120);
        TEdit* e = make<TEdit>(this, FTPPanel, name, 140, y, 240);
        y += 28;
        return e;
    };
    FTPName = field("FTPName", "Nazwa:");
    FTPHost = field("FTPHost", "Host:");
    FTPUser = field("FTPUser", "Użytkownik:");
    FTPPass = field("FTPPass", "Hasło:");
    FTPPass->SetPasswordChar('*');
    FTPPort = field("FTPPort", "Port:");
    FTPBase = field("FTPBase", "Katalog bazowy:");
    FTPPassive = check(this, FTPPanel, "FTPPassive", "Używaj połączenia pasywnego", false, y, 10);
    FTPOkButton = button(this, FTPPanel, "FTPOkButton", "OK", 210, y + 34);
    FTPCancelButton = button(this, FTPPanel, "FTPCancelButton", "Anuluj", 300, y + 34);
    FTPOkButton->OnClick = [this](TObject* s) { FTPAddOk(s); };
    FTPCancelButton->OnClick = [this](TObject* s) { FTPCancel(s); };

    // Page 9
    p = pages[9];
    TLabel* note = label(this, p,
                         "Opcja mapowanie podglądu jest przydatna, gdy na Twoim komputerze "
                         "zainstalowany jest serwer WWW (np. IIS lub Apache).",
                         16, 40, 380);
    note->SetAutoSize(false);
    note->SetWordWrap(true);
    note->SetBounds(16, 40, 380, 40);
    MapServers = list(this, p, "MapServers", 90, 280, {{"Ścieżka", 135}, {"Serwer", 160}});
    MapServers->OnDblClick = [this](TObject* s) { MapEdit(s); };
    MapAddButton = button(this, p, "MapAddButton", "&Dodaj", 16, 380);
    MapDelButton = button(this, p, "MapDelButton", "&Usuń", 104, 380);
    MapAddButton->OnClick = [this](TObject* s) { MapAdd(s); };
    MapDelButton->OnClick = [this](TObject* s) { MapDel(s); };
    MapPanel = make<TPanel>(this, p, "MapPanel", 8, 90, 400, 160);
    MapPanel->SetCaption("");
    MapPanel->SetVisible(false);
    label(this, MapPanel, "Folder:", 10, 10, 80);
    MapFolder = make<TEdit>(this, MapPanel, "MapFolder", 90, 10, 260);
    MapFolderButton = button(this, MapPanel, "MapFolderButton", "...", 356, 8, 30);
    MapFolderButton->OnClick = [this](TObject* s) { MapFolderClick(s); };
    label(this, MapPanel, "Serwer:", 10, 40, 80);
    MapServer = make<TEdit>(this, MapPanel, "MapServer", 90, 40, 296);
    MapServer->SetText(LocalWebServer);
    MapOkButton = button(this, MapPanel, "MapOkButton", "OK", 210, 80);
    MapCancelButton = button(this, MapPanel, "MapCancelButton", "Anuluj", 300, 80);
    MapOkButton->OnClick = [this](TObject* s) { MapAddOk(s); };
    MapCancelButton->OnClick = [this](TObject* s) { MapCancel(s); };

    OnActivate = [this](TObject* s) { FormActivate(s); };
    PageControl1->SetActivePageIndex(0);
}

int TformSettings::Value(const TRxSpinEdit* edit, int def) {
    return edit ? edit->AsInteger() : def;
}

TPipelineSettings TformSettings::PipelineSettings() const {
    TPipelineSettings s;
    s.DefaultConversion = default_conv->Text();
    s.GeneratorType = RadioGroup1->ItemIndex();
    return s;
}

void TformSettings::ApplyTextSettings() const {
    TTextSettings& t = TextSettings();
    t.TagsUpperCaseOn = CheckBox15->Checked();
    t.LowerCaseLinks = CheckBox21->Checked();
    t.AlwaysCloseEmptyTags = CheckBox22->Checked();
    t.DetectXmlLanguage = CheckBox24->Checked();
}

void TformSettings::ShowPage(int index) {
    if (index < 0 || index >= PageControl1->PageCount()) return;
    PageControl1->SetActivePageIndex(index);
    for (int i = 0; i < TreeView1->Items()->Count(); ++i) {
        TTreeNode* n = TreeView1->Items()->Item(i);
        if (n->StateIndex() == index + 1) {
            TreeView1->SetSelected(n);
            break;
        }
    }
}

void TformSettings::TreeView1Click(TObject*) {
    TTreeNode* n = TreeView1->Selected();
    if (n && n->StateIndex() != 0) PageControl1->SetActivePageIndex(n->StateIndex() - 1);
}

void TformSettings::FormActivate(TObject*) {
    if (MainForm) {
        text1->Font()->SetName(MainForm->EditorFontName);
        text1->Font()->SetSize(MainForm->EditorFontSize);
    }
    shortcut->SetText("");
    shortcutRow_ = false;
    shortcut->SetHint("");
    Lista->SetSelected(nullptr);
}

void TformSettings::zastosuj(TObject*) {
    if (MainForm) MainForm->ApplySettings();
}

void TformSettings::OkClick(TObject* s) {
    zastosuj(s);
    SetModalResult(mrOk);
    if (!Modal()) Close();
}

void TformSettings::CancelClick(TObject*) {
    if (MainForm) MainForm->SetHighsScheme(MainForm->CurrentSchemeName);
    SetModalResult(mrCancel);
    if (!Modal()) Close();
}

// --- colouring -----------------------------------------------------------------

TmwCustomHighLighter* TformSettings::SampleHighlighter() const {
    const int at = Language->ItemIndex();
    if (at < 0 || at >= Language->Items()->Count()) return nullptr;
    return dynamic_cast<TmwCustomHighLighter*>(Language->Items()->Objects(at));
}

void TformSettings::LoadHighLighters(TObject*) {
    Language->Items()->BeginUpdate();
    Language->Items()->Clear();
    if (MainForm)
        for (int k = 0; k < MainForm->ComponentCount(); ++k)
            if (auto* h = dynamic_cast<TmwCustomHighLighter*>(MainForm->Components(k)))
                if (h->ClassName() != "TqvMultiSyn2")
                    Language->Items()->AddObject(h->GetLanguageName(), h);
    Language->Items()->EndUpdate();
    Language->SetItemIndex(Language->Items()->Count() ? 0 : -1);
    changeLang();
}

void TformSettings::changeLang(TObject*) {
    TmwCustomHighLighter* h = SampleHighlighter();
    text1->SetHighLighter(h);
    cbxAttrSelect->Items()->Clear();
    text1->Lines()->Clear();
    if (!h) return;
    const std::string sample =
        ProgramDir() + "Settings/HighLighter/" + h->GetLanguageName() + ".txt";
    if (FileExists(sample)) text1->Lines()->LoadFromFile(sample);
    showingAttr_ = true;
    exts->SetText(h->DefaultFilter());
    showingAttr_ = false;
    for (int k = 0; k < h->GetAttribCount(); ++k)
        cbxAttrSelect->Items()->Add(h->GetAttribute(k)->Name());
    cbxAttrSelect->SetItemIndex(cbxAttrSelect->Items()->Count() ? 0 : -1);
    cbxAttrSelectClick();
}

void TformSettings::cbxAttrSelectClick(TObject*) {
    TmwCustomHighLighter* h = SampleHighlighter();
    const int at = cbxAttrSelect->ItemIndex();
    Kolor3->SetValue(text1->Color());
    if (!h || at < 0 || at >= h->GetAttribCount()) return;
    const TmwHighLightAttributes* a = h->GetAttribute(at);
    showingAttr_ = true;
    Kolor->SetValue(a->Foreground());
    Kolor2->SetValue(a->Background());
    b->SetChecked(a->Style() & FontStyle(fsBold));
    i->SetChecked(a->Style() & FontStyle(fsItalic));
    u->SetChecked(a->Style() & FontStyle(fsUnderline));
    showingAttr_ = false;
}

void TformSettings::fontClick(TObject*) {
    if (showingAttr_) return;
    TmwCustomHighLighter* h = SampleHighlighter();
    const int at = cbxAttrSelect->ItemIndex();
    if (!h || at < 0 || at >= h->GetAttribCount()) return;
    TFontStyles style = 0;
    if (b->Checked()) style |= FontStyle(fsBold);
    if (i->Checked()) style |= FontStyle(fsItalic);
    if (u->Checked()) style |= FontStyle(fsUnderline);
    h->GetAttribute(at)->SetAll(Kolor->Value(), Kolor2->Value(), style);
    h->SetDefaultFilter(exts->Text());
    text1->Invalidate();
}

void TformSettings::zmienfilter(TObject*) {
    if (showingAttr_) return;
    if (TmwCustomHighLighter* h = SampleHighlighter()) h->SetDefaultFilter(exts->Text());
}

void TformSettings::text1Click(TObject*) {
    TmwCustomHighLighter* h = SampleHighlighter();
    if (!h) return;
    const int column = text1->CaretX();
    TmwHighLightAttributes* found = nullptr;
    text1->ForEachToken(text1->CaretY() - 1, [&](int start, int length, TmwHighLightAttributes* a) {
        if (column >= start && column < start + length) found = a;
    });
    if (!found) return;
    for (int k = 0; k < h->GetAttribCount(); ++k)
        if (h->GetAttribute(k) == found) {
            cbxAttrSelect->SetItemIndex(k);
            cbxAttrSelectClick();
        }
}

void TformSettings::hg_schemesChange(TObject*) {
    if (!MainForm || hg_schemes->ItemIndex() < 0) return;
    MainForm->SaveHighsScheme(MainForm->CurrentSchemeName);
    MainForm->CurrentSchemeName = (*hg_schemes->Items())[hg_schemes->ItemIndex()];
    MainForm->SetHighsScheme(MainForm->CurrentSchemeName);
}

void TformSettings::NewScheme(TObject*) {
    if (!MainForm) return;
    std::string name;
    if (!InputQuery("Nazwa", pl("Podaj nazwę schematu:"), name) || name.empty()) return;
    // The name becomes a file name: it must stay a name in the scheme folder.
    if (settings::SchemeFile(ProgramDir(), name).empty()) {
        Application->MessageBox(pl("Nazwa schematu nie może zawierać znaków / \\ ani .."), "Uwaga",
                                MB_OK | MB_ICONWARNING);
        return;
    }
    MainForm->SaveHighsScheme(name);
    MainForm->CurrentSchemeName = name;
    MainForm->SetHighsScheme(name);
    if (hg_schemes->Items()->IndexOf(name) < 0) hg_schemes->Items()->Add(name);
    hg_schemes->SetItemIndex(hg_schemes->Items()->IndexOf(name));
}

void TformSettings::DelScheme(TObject*) {
    if (!MainForm || hg_schemes->ItemIndex() < 0) return;
    if (Application->MessageBox(pl("Czy napewno chcesz usunąć wybrane ustawienia?"), "Uwaga",
                                MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const std::string name = (*hg_schemes->Items())[hg_schemes->ItemIndex()];
    if (name == settings::DefaultScheme) return;
    const std::string file = settings::SchemeFile(ProgramDir(), name);
    if (!file.empty()) DeleteFile(file);
    hg_schemes->Items()->Delete(hg_schemes->ItemIndex());
    if (hg_schemes->Items()->Count()) {
        hg_schemes->SetItemIndex(0);
        MainForm->CurrentSchemeName = (*hg_schemes->Items())[0];
        MainForm->SetHighsScheme(MainForm->CurrentSchemeName);
    }
}

// --- tools ---------------------------------------------------------------------

namespace {

// The open dialog of the tools page: programs are the executable files.
class TProgramDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;

protected:
    void DialogCreated(QFileDialog& d) override {
        d.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    }
};

} // namespace

void TformSettings::AddBrowser(TObject*) {
    TProgramDialog d(this);
    d.SetFilter("Programy|*");
    d.SetOptions(d.Options() | (1u << ofFileMustExist));
    if (!d.Execute()) return;
    TListItem* item = BrowserList->Items()->Add();
    item->SetCaption(ChangeFileExt(ExtractFileName(d.FileName()), ""));
    item->SubItems()->Add(d.FileName());
}

void TformSettings::AddSeparator(TObject*) {
    TListItem* item = BrowserList->Items()->Add();
    item->SetCaption("-");
    item->SubItems()->Add("-");
}

void TformSettings::DelBrowser(TObject*) {
    if (TListItem* item = BrowserList->Selected()) item->Delete();
}

// --- shortcuts -----------------------------------------------------------------

void TformSettings::FillShortcuts() {
    Lista->Items()->BeginUpdate();
    Lista->Items()->Clear();
    if (MainForm) {
        for (int i = 0; i < MainForm->ComponentCount(); ++i) {
            auto* a = dynamic_cast<TCustomAction*>(MainForm->Components(i));
            if (!a) continue;
            TListItem* item = Lista->Items()->Add();
            item->SetCaption(StripHotkey(a->Caption()));
            item->SubItems()->Add(ShortCutToText(a->ShortCut()));
            item->SubItems()->Add(a->Name());
        }
    }
    Lista->Items()->EndUpdate();
}

void TformSettings::ListaClick(TObject*) {
    TListItem* item = Lista->Selected();
    if (!item) return;
    shortcut->SetText(item->SubItems()->Count() ? (*item->SubItems())[0] : std::string());
    shortcutRow_ = true;
    shortcut->SetHint("Ustaw skr\xF3t");
}

void TformSettings::Skrot(TObject*, uint16_t& key, TShiftState shift) {
    // A modifier's own key-down may not carry its own bit.
    const bool shiftHeld = (shift & ssShift) || key == vk::Shift;
    const bool altHeld = (shift & ssAlt) || key == vk::Menu;
    const bool ctrlHeld = (shift & ssCtrl) || key == vk::Control;
    shortcut->SetText(ShortcutCaptureText(key, shiftHeld, altHeld, ctrlHeld));
    key = 0;
}

void TformSettings::SkrotUp(TObject*, uint16_t& key, TShiftState) {
    // A modifier alone names no shortcut.
    if (ShortcutKeyName(key).empty() && !shortcut->Text().empty() && shortcut->Text().back() == '+')
        shortcut->SetText("");
}

void TformSettings::SetShortCut(TObject*) {
    TListItem* row = Lista->Selected();
    if (!row || !MainForm) return;
    const std::string text = shortcut->Text();
    if (!text.empty()) {
        for (int i = 0; i < Lista->Items()->Count(); ++i) {
            TListItem* other = Lista->Items()->Item(i);
            if (other == row || !other->SubItems()->Count()) continue;
            if ((*other->SubItems())[0] == text) {
                Application->MessageBox(pl("Taki skrót posiada już polecenie:") + "\r\"" +
                                            other->Caption() + "\"",
                                        "Uwaga", MB_OK | MB_ICONERROR);
                shortcut->SetText("");
                return;
            }
        }
    }
    if (row->SubItems()->Count() < 2) return;
    if (auto* a = dynamic_cast<TCustomAction*>(MainForm->FindComponent((*row->SubItems())[1])))
        a->SetShortCut(TextToShortCut(text));
    row->SubItems()->SetStrings(0, text);
}

void TformSettings::DelShortcut(TObject*) {
    TListItem* row = Lista->Selected();
    if (!row || !MainForm || row->SubItems()->Count() < 2) return;
    if (auto* a = dynamic_cast<TCustomAction*>(MainForm->FindComponent((*row->SubItems())[1])))
        a->SetShortCut(0);
    row->SubItems()->SetStrings(0, "");
}

// --- FTP servers ---------------------------------------------------------------

void TformSettings::FTPAdd(TObject*) {
    ftpEdit_ = false;
    FTPName->SetText("");
    FTPHost->SetText("");
    FTPUser->SetText("");
    FTPPass->SetText("");
    FTPPort->SetText("21");
    FTPBase->SetText("/");
    FTPPassive->SetChecked(false);
    FTPPanel->SetVisible(true);
    FTPPanel->BringToFront();
}

void TformSettings::FTPEdit(TObject*) {
    TListItem* row = FTPServers->Selected();
    if (!row) return;
    const TStrings& s = *row->SubItems();
    auto sub = [&](int i) { return i < s.Count() ? s[i] : std::string(); };
    FTPName->SetText(row->Caption());
    FTPHost->SetText(sub(0));
    FTPUser->SetText(sub(1));
    // Read only now, for this server.
    std::optional<std::string> pass = ftpsecrets::Load(row->Caption());
    FTPPass->SetText(pass ? *pass : sub(2));
    // A port that is not a number shows the usual one.
    FTPPort->SetText(IntToStr(StrToIntDef(Trim(sub(3)), 21)));
    FTPBase->SetText(sub(4));
    FTPPassive->SetChecked(sub(5) == "1");
    ftpEdit_ = true;
    FTPPanel->SetVisible(true);
    FTPPanel->BringToFront();
}

void TformSettings::FTPAddOk(TObject*) {
    if (Trim(FTPBase->Text()).empty()) FTPBase->SetText("/");
    TListItem* row = ftpEdit_ ? FTPServers->Selected() : nullptr;
    const std::string oldName = row ? row->Caption() : std::string();
    if (!row) row = FTPServers->Items()->Add();
    const std::string name = FTPName->Text();
    row->SetCaption(name);
    TStrings& s = *row->SubItems();
    s.Clear();
    s.Add(FTPHost->Text());
    s.Add(FTPUser->Text());
    // The password is kept in the secret store; the list holds it only when
    // no store answered, for this run.
    if (!oldName.empty() && oldName != name) ftpsecrets::Rename(oldName, name);
    bool stored = FTPPass->Text().empty() ? ftpsecrets::Remove(name)
                                          : ftpsecrets::Store(name, FTPPass->Text());
    s.Add(stored ? std::string() : FTPPass->Text());
    s.Add(IntToStr(StrToIntDef(Trim(FTPPort->Text()), 21)));
    s.Add(FTPBase->Text());
    s.Add(FTPPassive->Checked() ? "1" : "0");
    FTPPass->SetText("");
    FTPPanel->SetVisible(false);
    ftpEdit_ = false;
}

void TformSettings::FTPCancel(TObject*) {
    FTPPass->SetText("");
    FTPPanel->SetVisible(false);
    ftpEdit_ = false;
}

void TformSettings::FTPDel(TObject*) {
    TListItem* row = FTPServers->Selected();
    if (!row) return;
    ftpsecrets::Remove(row->Caption());
    row->Delete();
}

// --- preview mappings ----------------------------------------------------------

void TformSettings::MapAdd(TObject*) {
    mapEdit_ = false;
    MapFolder->SetText("");
    MapServer->SetText(LocalWebServer);
    MapPanel->SetVisible(true);
    MapPanel->BringToFront();
}

void TformSettings::MapEdit(TObject*) {
    TListItem* row = MapServers->Selected();
    if (!row) return;
    MapFolder->SetText(row->Caption());
    MapServer->SetText(row->SubItems()->Count() ? (*row->SubItems())[0] : std::string());
    mapEdit_ = true;
    MapPanel->SetVisible(true);
    MapPanel->BringToFront();
}

void TformSettings::MapFolderClick(TObject*) {
    std::string folder = MapFolder->Text();
    if (SelectDirectory(pl("Wybierz folder"), "", folder)) MapFolder->SetText(folder);
}

void TformSettings::MapAddOk(TObject*) {
    TListItem* row = mapEdit_ ? MapServers->Selected() : nullptr;
    if (!row) row = MapServers->Items()->Add();
    row->SetCaption(MapFolder->Text());
    row->SubItems()->Clear();
    row->SubItems()->Add(MapServer->Text());
    MapPanel->SetVisible(false);
    mapEdit_ = false;
}

void TformSettings::MapCancel(TObject*) {
    MapPanel->SetVisible(false);
    mapEdit_ = false;
}

void TformSettings::MapDel(TObject*) {
    if (TListItem* row = MapServers->Selected()) row->Delete();
}
