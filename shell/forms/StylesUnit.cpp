#include "shell/forms/StylesUnit.h"

#include "platform/controls/BandCtrls.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/web/WebBrowser.h"
#include "shell/forms/FormMaking.h"
#include "shell/forms/ColorButton.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/StartupForms.h"

#include <QString>

#include <fstream>

K_DEFINE_CLASS(TformStyles, TForm)

namespace {

using formmaking::make;
using formmaking::pl;

const char* const kTags[] = {
    "A",       "APPLET", "AREA",   "BASE",     "BASEFONT", "BGSOUND", "BODY",   "BR",
    "CAPTION", "COL",    "COLGROUP", "DIV",    "EMBED",    "FONT",    "FORM",   "FRAME",
    "FRAMESET", "H",     "IFRAME", "IMG",      "INPUT",    "LINK",    "MAP",    "MARQUEE",
    "META",    "MULTICOL", "OBJECT", "OL",     "OPTION",   "P",       "PARAM",  "SCRIPT",
    "SELECT",  "SPACER", "SPAN",   "STYLE",    "TABLE",    "TD",      "TH",     "TEXTAREA",
    "TITLE",   "TR",     "TT",     "U",        "UL",       "VAR"};

const char* const kFamilies[] = {"Arial, Helvetica, sans-serif", "Times New Roman, Times, serif",
                                 "Courier New, Courier, mono",
                                 "Georgia, Times New Roman, Times, serif",
                                 "Verdana, Arial, Helvetica, sans-serif",
                                 "Geneva, Arial, Helvetica, sans-serif"};

enum class Kind { List, FixedList, Edit, Colour };
enum class Units { None, A, B };

struct FieldLayout {
    const char* component;
    const char* label;
    Kind kind;
    Units units;
    std::vector<const char*> items;
};

struct Band {
    const char* caption;
    std::vector<FieldLayout> fields;
};

const std::vector<const char*> kBorders = {"double", "solid", "dashed", "dotted", "groove",
                                           "ridge",  "inset", "outset", "none"};

std::vector<Band> bands() {
    return {
        {"Czcionka",
         {{"nazwa", "Nazwa (font-family)", Kind::List, Units::None, {}},
          {"styl", "Styl (font-style)", Kind::List, Units::None, {"italic", "normal", "oblique"}},
          {"waga", "Waga (font-weight)", Kind::List, Units::None,
           {"normal", "bold", "bolder", "lighter", "100", "200", "300", "400", "500", "600", "700",
            "800", "900"}},
          {"rozmiar", "Rozmiar (font-size)", Kind::List, Units::A,
           {"xx-large", "x-large", "large", "larger", "medium", "small", "smaller", "x-small",
            "xx-small"}},
          {"kolor", "Kolor (color)", Kind::Colour, Units::None, {}},
          {"tlo", "Tło (background)", Kind::Colour, Units::None, {}},
          {"kursor", "Kursor (cursor)", Kind::List, Units::None,
           {"auto", "crosshair", "default", "e-resize", "hand", "help", "move", "ne-resize",
            "n-resize", "nw-resize", "se-resize", "s-resize", "sw-resize", "text", "wait",
            "w-resize"}}}},
        {"Tekst",
         {{"wyrownanie", "Wyrównanie (text-align)", Kind::List, Units::None,
           {"left", "center", "right", "justify"}},
          {"wciecie", "Wcięcie (text-ident)", Kind::Edit, Units::B, {}},
          {"dekoracja", "Dekoracja (text decoration)", Kind::List, Units::None,
           {"none", "underline", "line-through"}},
          {"wysokosc", "Wysokość lini (line-height)", Kind::Edit, Units::B, {}},
          {"przeksztalcenie", "Przekształcenie (text-transform)", Kind::List, Units::None,
           {"capitalize", "uppercase", "lowercase", "none"}}}},
        {"Pozycja",
         {{"pozycja", "Pozycja", Kind::List, Units::None, {"relative", "absolute", "static"}},
          {"lewa", "Od lewej", Kind::Edit, Units::B, {}},
          {"gora", "Od góry", Kind::Edit, Units::B, {}},
          {"szer", "Szerokość", Kind::Edit, Units::B, {}},
          {"wys", "Wysokość", Kind::Edit, Units::B, {}},
          {"widocznosc", "Widoczność", Kind::List, Units::None,
           {"hide", "show", "inherit", "visible", "hidden"}}}},
        {"Marginesy",
         {{"marg_gor", "Górny", Kind::Edit, Units::B, {}},
          {"marg_dol", "Dolny", Kind::Edit, Units::B, {}},
          {"marg_lewy", "Lewy", Kind::Edit, Units::B, {}},
          {"marg_prawy", "Prawy", Kind::Edit, Units::B, {}},
          {"marg_wewn", "Wewn.", Kind::Edit, Units::B, {}}}},
        {"Obramowanie",
         {{"obr_kolor", "Kolor", Kind::List, Units::None,
           {"gray", "green", "maroon", "navy", "lime", "olive", "purple", "red", "silver", "teal",
            "white", "yellow"}},
          {"obr_gor", "Górne", Kind::List, Units::None, kBorders},
          {"obr_dol", "Dolne", Kind::List, Units::None, kBorders},
          {"obr_lew", "Lewe", Kind::List, Units::None, kBorders},
          {"obr_pra", "Prawe", Kind::List, Units::None, kBorders}}},
        {"Scrollbary",
         {{"sc_light_color", "scrollbar-3d-light-color:", Kind::Colour, Units::None, {}},
          {"sc_arrow_color", "scrollbar-arrow-color:", Kind::Colour, Units::None, {}},
          {"sc_base_color", "scrollbar-base-color:", Kind::Colour, Units::None, {}},
          {"sc_dark_shadow_color", "scrollbar-darkshadow-color:", Kind::Colour, Units::None, {}},
          {"sc_face_color", "scrollbar-face-color:", Kind::Colour, Units::None, {}},
          {"sc_highlight_color", "scrollbar-highlight-color:", Kind::Colour, Units::None, {}},
          {"sc_shadow_color", "scrollbar-shadow-color:", Kind::Colour, Units::None, {}},
          {"sc_track_color", "scrollbar-track-color:", Kind::Colour, Units::None, {}}}},
        {"Filtry",
         {{"filter", "Wybierz filtr:", Kind::FixedList, Units::None,
           {"", "alpha", "blur", "chroma", "fliph", "flipv", "glow", "gray", "inver", "mask",
            "shadow", "dropshadow", "wave", "xray"}},
          {"filter_color", "Kolor (color):", Kind::Colour, Units::None, {}},
          {"strenght", "Siła (strength):", Kind::Edit, Units::None, {}},
          {"direction", "Kierunek (directory):", Kind::Edit, Units::None, {}}}},
    };
}

const char* const kUnitsA[] = {"pt", "in", "pc", "mm", "cm", "px", "em", "ex"};

} // namespace

std::string TformStyles::PreviewFile() {
    return ProgramDir() + "Settings/~temp.html";
}

std::string TformStyles::TemplatesFile() {
    return ProgramDir() + "Settings/Styletemp.ini";
}

TformStyles::TformStyles(TComponent* owner) : TForm(owner) {
    SetName("formStyles");
    SetCaption("Arkusz CSS");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(780);
    SetClientHeight(560);
    for (auto& f : Fields) f = nullptr;

    Panel2 = make<TPanel>(this, this, "Panel2", 0, 0, 780, 62);
    Panel2->SetCaption("");
    make<TLabel>(this, Panel2, "", 8, 6, 120, 17)->SetCaption("Element arkusza");
    element = make<TComboBox>(this, Panel2, "element", 8, 26, 130, 22);
    for (const char* s : {"A:visited", "A:link", "A:hover", "A:active", "A"}) element->Items()->Add(s);
    for (const char* s : kTags)
        if (std::string_view(s) != "A") element->Items()->Add(s);
    element->SetText("BODY");
    element->OnChange = [this](TObject*) { ZmienKod(); };
    make<TLabel>(this, Panel2, "", 146, 6, 150, 17)->SetCaption(pl("Sposób wstawienia"));
    stylwsta = make<TComboBox>(this, Panel2, "stylwsta", 146, 26, 170, 22);
    stylwsta->SetStyle(csDropDownList);
    stylwsta->Items()->Add(pl("utwórz deklarację stylu"));
    stylwsta->Items()->Add("wstaw do znacznika");
    stylwsta->SetItemIndex(0);
    stylwsta->OnChange = [this](TObject*) {
        element->SetEnabled(stylwsta->ItemIndex() != 1);
        tagname->SetEnabled(stylwsta->ItemIndex() == 1);
        ZmienKod();
    };
    tagname = make<TComboBox>(this, Panel2, "tagname", 324, 26, 100, 22);
    for (const char* s : kTags) tagname->Items()->Add(s);
    tagname->SetText("P");
    tagname->SetEnabled(false);
    tagname->OnChange = [this](TObject*) { ZmienKod(); };

    TemplPanel = make<TPanel>(this, Panel2, "TemplPanel", 440, 2, 336, 56);
    TemplPanel->SetCaption("");
    TemplPanel->SetBevelOuter(bvNone);
    make<TLabel>(this, TemplPanel, "", 4, 4, 100, 17)->SetCaption("Szablony:");
    Templ = make<TComboBox>(this, TemplPanel, "Templ", 4, 24, 180, 22);
    Templ->SetStyle(csDropDownList);
    Templ->OnChange = [this](TObject*) {
        if (Templ->ItemIndex() >= 0) ChooseTemplate(Templ->Items()->Strings(Templ->ItemIndex()));
    };
    NewTemplButton = make<TButton>(this, TemplPanel, "NewTemplButton", 190, 23, 46, 24);
    NewTemplButton->SetCaption("Nowy");
    NewTemplButton->SetHint("Nowy szablon");
    NewTemplButton->SetShowHint(true);
    NewTemplButton->OnClick = [this](TObject*) { NewTemplate(); };
    SaveTemplButton = make<TButton>(this, TemplPanel, "SaveTemplButton", 238, 23, 46, 24);
    SaveTemplButton->SetCaption("Zapisz");
    SaveTemplButton->SetHint("Zapisz szablon");
    SaveTemplButton->SetShowHint(true);
    SaveTemplButton->OnClick = [this](TObject*) { SaveTemplate(); };
    DelTemplButton = make<TButton>(this, TemplPanel, "DelTemplButton", 286, 23, 46, 24);
    DelTemplButton->SetCaption(pl("Usuń"));
    DelTemplButton->SetHint("Zapisz edytowany dokument");
    DelTemplButton->SetShowHint(true);
    DelTemplButton->OnClick = [this](TObject*) { DeleteTemplate(); };

    // The bands hold some forty fields that only the showing dialog needs, and
    // this form exists from the program's start: they are filled on first use.
    Bands = make<TScrollBox>(this, this, "Bands", 4, 66, 392, 450);

    PageControl1 = make<TPageControl>(this, this, "PageControl1", 400, 66, 372, 450);
    CssPage = new TTabSheet(this);
    CssPage->SetName("CssPage");
    CssPage->SetPageControl(PageControl1);
    CssPage->SetCaption("CSS");
    kod = make<TMemo>(this, CssPage, "kod", 0, 0, 364, 420);
    kod->SetAlign(alClient);
    kod->Font()->SetName("Monospace");
    PreviewPage = new TTabSheet(this);
    PreviewPage->SetName("PreviewPage");
    PreviewPage->SetPageControl(PageControl1);
    PreviewPage->SetCaption(pl("Podgląd"));
    // The browser is made when the preview is first shown: the engine behind
    // it costs over 100 MB and a noticeable start, and this form exists from
    // the program's start.
    Browser = nullptr;
    PageControl1->SetActivePageIndex(0);
    PageControl1->OnChange = [this](TObject*) { ZmienKod(); };

    OKButton = make<TButton>(this, this, "OKButton", 600, 526, 80, 26);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->OnClick = [this](TObject*) {
        ZmienKod();
        SetModalResult(mrOk);
    };
    CancelButton = make<TButton>(this, this, "CancelButton", 688, 526, 80, 26);
    CancelButton->SetCaption("Anuluj");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);

    LoadTemplates();
    ZmienKod();
}

void TformStyles::BuildBands() {
    if (bandsBuilt_) return;
    bandsBuilt_ = true;
    TScrollBox* box = Bands;
    int top = 0;
    for (const auto& band : bands()) {
        const int h = 22 + int(band.fields.size()) * 26 + 6;
        auto* panel = make<TRAExpandPanel>(this, box, "", 0, top, 368, h);
        panel->SetCaption(pl(band.caption));
        int y = 24;
        for (const auto& f : band.fields) {
            const int index = StyleFieldIndex(f.component);
            make<TLabel>(this, panel, "", 6, y + 3, 180, 17)->SetCaption(pl(f.label));
            TControl* c = nullptr;
            switch (f.kind) {
            case Kind::List:
            case Kind::FixedList: {
                auto* cb = make<TComboBox>(this, panel, f.component, 188, y, 140, 22);
                if (f.kind == Kind::FixedList) cb->SetStyle(csDropDownList);
                for (const char* item : f.items) cb->Items()->Add(item);
                if (std::string_view(f.component) == "rozmiar")
                    cb->OnExit = [this](TObject*) { ZmienKod(); };
                else
                    cb->OnChange = [this](TObject*) { ZmienKod(); };
                c = cb;
                break;
            }
            case Kind::Edit: {
                auto* e = make<TEdit>(this, panel, f.component, 188, y, 140, 22);
                e->OnChange = [this](TObject*) { ZmienKod(); };
                c = e;
                break;
            }
            case Kind::Colour: {
                auto* b = make<TColorButton>(this, panel, f.component, 188, y, 60, 22);
                b->OnClick = [this](TObject*) { ZmienKod(); };
                c = b;
                break;
            }
            }
            Fields[index] = c;
            if (f.units != Units::None) {
                auto* menu = new TPopupMenu(this);
                for (const char* u : kUnitsA) {
                    auto* item = new TMenuItem(this);
                    item->SetCaption(std::string("&") + u);
                    item->OnClick = [this, index, u](TObject*) { ChooseUnit(index, u); };
                    menu->Items()->Add(item);
                }
                if (f.units == Units::B) {
                    auto* line = new TMenuItem(this);
                    line->SetCaption("-");
                    menu->Items()->Add(line);
                    auto* pct = new TMenuItem(this);
                    pct->SetCaption("&%");
                    pct->OnClick = [this, index](TObject*) { ChooseUnit(index, "%"); };
                    menu->Items()->Add(pct);
                }
                auto* ub = make<TButton>(this, panel, "", 332, y, 28, 22);
                ub->SetCaption("...");
                ub->SetHint(StyleField(index).property);
                ub->OnClick = [menu, ub](TObject*) {
                    const QPoint p = ub->Widget()->mapToGlobal(QPoint(0, ub->Height()));
                    menu->Popup(p.x(), p.y());
                };
            }
            y += 26;
        }
        top += h;
    }
    fillFonts();
}

// A field asked for by name is about to be used: its band must exist.
TComboBox* TformStyles::ListField(const char* component) const {
    const_cast<TformStyles*>(this)->BuildBands();
    return dynamic_cast<TComboBox*>(Fields[StyleFieldIndex(component)]);
}
TEdit* TformStyles::EditField(const char* component) const {
    const_cast<TformStyles*>(this)->BuildBands();
    return dynamic_cast<TEdit*>(Fields[StyleFieldIndex(component)]);
}
TColorButton* TformStyles::ColorField(const char* component) const {
    const_cast<TformStyles*>(this)->BuildBands();
    return dynamic_cast<TColorButton*>(Fields[StyleFieldIndex(component)]);
}

std::string TformStyles::FieldText(int index) const {
    // Fields not made yet are empty, as freshly made ones are.
    TControl* c = Fields[index];
    if (auto* b = dynamic_cast<TColorButton*>(c)) return b->ColorText();
    return c ? c->Text() : std::string();
}

void TformStyles::SetFieldText(int index, const std::string& text) {
    BuildBands();
    TControl* c = Fields[index];
    if (auto* b = dynamic_cast<TColorButton*>(c))
        b->SetColorText(text);
    else if (auto* cb = dynamic_cast<TComboBox*>(c); cb && cb->Style() == csDropDownList)
        cb->SetItemIndex(cb->Items()->IndexOf(text));
    else if (c)
        c->SetText(text);
}

StyleFields TformStyles::Values() const {
    StyleFields f;
    for (int i = 0; i < StyleFieldCount; ++i) f.value[size_t(i)] = FieldText(i);
    return f;
}

StyleMode TformStyles::Mode() const {
    if (Tag() == 11) return StyleMode::Rule;
    if (!stylwsta->Enabled()) return StyleMode::Inline;
    return stylwsta->ItemIndex() == 1 ? StyleMode::Tag : StyleMode::Rule;
}

void TformStyles::ZmienKod() {
    if (building_) return;
    building_ = true;
    StyleFields f = Values();
    if (ApplyFilterWidth(f)) SetFieldText(StyleFieldIndex("szer"), f["szer"]);
    const int tab = MainForm ? MainForm->TabWidth : 8;
    const StyleCode code = BuildStyleCode(Mode(), f, element->Text(), tagname->Text(), tab);
    kod->SetText(code.kod);
    // Straight to the file: the shared scratch editor may hold another page.
    ForceDirectories(ProgramDir() + "Settings");
    {
        std::ofstream out(osPath(PreviewFile()), std::ios::binary | std::ios::trunc);
        out << code.preview;
    }
    if (PageControl1->ActivePage() == PreviewPage) PreviewBrowser()->Navigate(PreviewFile());
    building_ = false;
}

TWebBrowser* TformStyles::PreviewBrowser() {
    if (!Browser) {
        Browser = make<TWebBrowser>(this, PreviewPage, "Browser", 0, 0, 364, 420);
        Browser->SetAlign(alClient);
    }
    return Browser;
}

void TformStyles::ChooseUnit(int index, const std::string& unit) {
    SetFieldText(index, ApplyUnit(FieldText(index), unit));
    ZmienKod();
}

void TformStyles::fillFonts() {
    if (!bandsBuilt_) return;
    TComboBox* nazwa = ListField("nazwa");
    const std::string text = nazwa->Text();
    nazwa->Items()->Clear();
    for (const char* s : kFamilies) nazwa->Items()->Add(s);
    if (Screen)
        if (TStringList* fonts = Screen->Fonts())
            for (int i = 0; i < fonts->Count(); ++i) nazwa->Items()->Add(fonts->Strings(i));
    nazwa->SetText(text);
}

void TformStyles::LoadTemplates() {
    Templ->Items()->Clear();
    if (!FileExists(TemplatesFile())) return;
    TMemIniFile ini(TemplatesFile());
    TStringList names;
    ini.ReadSections(names);
    for (int i = 0; i < names.Count(); ++i) Templ->Items()->Add(names.Strings(i));
}

void TformStyles::ChooseTemplate(const std::string& name) {
    TMemIniFile ini(TemplatesFile());
    StyleFields f;
    if (!ReadStyleTemplate(ini, name, f)) return;
    building_ = true;
    for (int i = 0; i < StyleFieldCount; ++i) SetFieldText(i, f.value[size_t(i)]);
    building_ = false;
    ZmienKod();
}

void TformStyles::clearFields() {
    if (!bandsBuilt_) return;
    building_ = true;
    for (int i = 0; i < StyleFieldCount; ++i) SetFieldText(i, "");
    building_ = false;
}

void TformStyles::NewTemplate() {
    std::string name = "nowy_szablon";
    if (!InputQuery("Nowy szablon", pl("Podaj nazwę nowego szablonu:"), name) || name.empty()) return;
    if (Templ->Items()->IndexOf(name) >= 0) {
        MessageBoxDialog(pl("Szablon o tej nazwie już istnieje!"), pl("Błąd!"), 0x30);
        return;
    }
    // Such a name cannot be a section name of the file.
    if (name.find_first_of("[]\r\n") != std::string::npos || name[0] == ';') {
        MessageBoxDialog(pl("Nieprawidłowa nazwa szablonu!"), pl("Błąd!"), 0x30);
        return;
    }
    Templ->Items()->Add(name);
    Templ->SetItemIndex(Templ->Items()->IndexOf(name));
    clearFields();
    SaveTemplate();
    ZmienKod();
}

void TformStyles::SaveTemplate() {
    if (Templ->ItemIndex() < 0) return;
    TMemIniFile ini(TemplatesFile());
    WriteStyleTemplate(ini, Templ->Items()->Strings(Templ->ItemIndex()), Values());
    try {
        ForceDirectories(ProgramDir() + "Settings");
        ini.UpdateFile();
    } catch (const Exception& e) {
        MessageBoxDialog(e.what(), pl("Błąd!"), 0x10);
    }
}

void TformStyles::DeleteTemplate() {
    if (Templ->ItemIndex() < 0) return;
    const std::string name = Templ->Items()->Strings(Templ->ItemIndex());
    TMemIniFile ini(TemplatesFile());
    if (!ini.SectionExists(name)) return;
    ini.EraseSection(name);
    try {
        ini.UpdateFile();
    } catch (const Exception& e) {
        MessageBoxDialog(e.what(), pl("Błąd!"), 0x10);
        return;
    }
    LoadTemplates();
    if (Templ->Items()->Count() > 0) {
        Templ->SetItemIndex(0);
        ChooseTemplate(Templ->Items()->Strings(0));
    }
}

void TformStyles::setSelectorEnabled(bool on) {
    element->SetEnabled(on && stylwsta->ItemIndex() != 1);
    stylwsta->SetEnabled(on);
    tagname->SetEnabled(on && stylwsta->ItemIndex() == 1);
}

int TformStyles::ShowModal() {
    // Templates stay usable whatever the caller disabled.
    TemplPanel->SetEnabled(true);
    Templ->SetEnabled(true);
    BuildBands();
    fillFonts();
    LoadTemplates();
    ZmienKod();
    return TForm::ShowModal();
}

bool TformStyles::EditInline(std::string& declarations) {
    SetTag(0);
    setSelectorEnabled(false);
    const bool ok = ShowModal() == mrOk;
    setSelectorEnabled(true);
    if (!ok) return false;
    const int line = kod->CaretPos().Y;
    declarations = line >= 0 && line < kod->Lines()->Count() ? kod->Lines()->Strings(line)
                                                               : kod->Text();
    return true;
}

bool TformStyles::EditRule(const std::string& selector, std::string& code) {
    const int oldTag = Tag();
    SetTag(11);
    stylwsta->SetEnabled(false);
    if (!selector.empty()) element->SetText(selector);
    const bool ok = ShowModal() == mrOk;
    if (ok) code = kod->Text();
    SetTag(oldTag);
    stylwsta->SetEnabled(true);
    ZmienKod();
    return ok;
}

std::string PickStyleText() {
    std::string text;
    if (!formStyles || !formStyles->EditInline(text)) Abort();
    return text;
}
