// The tag menus (Wstaw1, HTML1, JavaiJavaScript1, PHP2), the quick-tag
// actions, the selection items of the editor's pop-up menu and the nine tag
// toolbars. The builders' commands are placed by their actions' names, so an
// item appears only once its action exists.
#include "markup/QuickTags.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Graphics.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"

#include <initializer_list>

using namespace mainform;

namespace {

using MainCommand = void (TMainForm::*)(TObject*);

// The wide palette captions show as a glyph of their short label.
void paintLabelGlyph(TToolbarButton97* b, const std::string& label) {
    TBitmap glyph;
    glyph.SetSize(8, 8);
    TCanvas* measure = glyph.Canvas();
    measure->Font()->SetName("Arial");
    measure->Font()->SetSize(8);
    const int width = measure->TextWidth(label) + 4, height = 16;
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    TCanvas* c = bitmap.Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(TRect{0, 0, width, height});
    c->Font()->SetName("Arial");
    c->Font()->SetSize(8);
    c->Font()->SetColor(clNavy);
    c->TextOut(2, 1, label);
    b->SetGlyph(&bitmap);
    b->SetDisplayMode(dmGlyphOnly);
}

} // namespace

void TMainForm::buildQuickTags() {
    auto action = [this](const std::string& name, const std::string& caption,
                         const std::string& hint, MainCommand handler) {
        auto* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(caption);
        a->SetHint(hint);
        a->SetHelpContext(1); // needs a document
        a->SetActionList(ActionList1);
        a->OnExecute = [this, handler](TObject* s) { (this->*handler)(s); };
        return a;
    };
    for (const TQuickTagAction& t : QuickTagActions())
        if (t.Name.rfind("act", 0) == 0)
            action(t.Name, t.Caption, t.Stored, &TMainForm::menuInsTag);
    for (const TPhpSnippet& p : PhpSnippets())
        if (!p.Name.empty()) action(p.Name, p.Caption, p.Stored, &TMainForm::menuInsPHP);
    action("actInsBR", "Nowa linia", "", &TMainForm::menuInsBR);
    action("actInsSpace", pl("Niełamliwa spacja"), "", &TMainForm::menuInsSpace);
    action("actInsDate", pl("Wstaw datę"), "", &TMainForm::menuInsDate);
    action("actInsertFile", "&Wstaw...", "", &TMainForm::menuInsert);
    action("actInsKorvaneLOGO", "Wstaw logo Korvane PRO", "", &TMainForm::menuInsLogo);
    action("actRemoveTags", pl("Usuń znaczniki"), "", &TMainForm::PopupDelHTML);
    action("actTagsLowerCase", pl("Znaczniki małymi literami"), "", &TMainForm::TagsLowerCase);
    action("actTagsUpperCase", "Znaczniki WIELKIMI LITERAMI", "", &TMainForm::TagsUpperCase);
    buildTagMenus();
}

void TMainForm::buildTagMenus() {
    auto item = [this](TMenuItem* parent, const std::string& caption, MainCommand handler,
                       const std::string& hint = {}, int tag = 0) {
        auto* m = new TMenuItem(this);
        m->SetCaption(caption);
        m->SetHint(hint);
        m->SetTag(tag);
        if (handler) m->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        parent->Add(m);
        return m;
    };
    auto line = [this](TMenuItem* parent) {
        if (!parent->Count() || parent->Items(parent->Count() - 1)->IsLine()) return;
        auto* m = new TMenuItem(this);
        m->SetCaption("-");
        parent->Add(m);
    };
    auto actionNamed = [this](const std::string& name) {
        return dynamic_cast<TCustomAction*>(FindComponent(name));
    };
    // An item for each action that exists; an item of the given name made
    // elsewhere (the builders' senders) takes the action's place.
    auto actions = [this, &actionNamed](TMenuItem* parent,
                                        std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::string n = name, itemName;
            if (const size_t bar = n.find('|'); bar != std::string::npos) {
                itemName = n.substr(bar + 1);
                n.resize(bar);
            }
            auto* own =
                itemName.empty() ? nullptr : dynamic_cast<TMenuItem*>(FindComponent(itemName));
            if (own && !own->Parent()) {
                parent->Add(own);
                continue;
            }
            if (TCustomAction* a = actionNamed(n)) {
                auto* m = new TMenuItem(this);
                m->SetAction(a);
                parent->Add(m);
            }
        }
    };
    auto menu = [this](TMenuItem* parent, const char* name, const std::string& caption) {
        auto* m = new TMenuItem(this);
        if (*name) m->SetName(name);
        m->SetCaption(caption);
        parent->Add(m);
        return m;
    };
    // Before "Narzędzia" (or at the end), in this order.
    TMenuItem* bar = MainMenu1->Items();
    int at = Narzedzia1 && Narzedzia1->Parent() == bar ? bar->IndexOf(Narzedzia1) : bar->Count();
    auto topMenu = [&](const char* name, const std::string& caption) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        m->SetEnabled(false);
        bar->Insert(at++, m);
        return m;
    };
    Wstaw1 = topMenu("Wstaw1", "W&staw");
    HTML1 = topMenu("HTML1", "&HTML");
    JavaiJavaScript1 = topMenu("JavaiJavaScript1", "&JavaScript");
    PHP2 = topMenu("PHP2", "PHP");

    // Wstaw1: the builders, then the small inserts.
    actions(Wstaw1, {"actGImg", "actGHref", "actGHr", "actFlash"});
    line(Wstaw1);
    actions(Wstaw1, {"actGTable|Tabela2", "actGTR", "actGTD", "actGFastTable"});
    line(Wstaw1);
    actions(Wstaw1, {"actGFRAMESET", "actGFRAME|frame1", "actGIFRAME|IFRAME", "actGAnimButton"});
    line(Wstaw1);
    actions(Wstaw1, {"actGForm", "actGList", "actGFont", "actGScript", "actGApplet", "actGParam",
                     "actGStyle", "actColorPalette"});
    line(Wstaw1);
    actions(Wstaw1, {"actGBody", "actGMeta", "actFastStart", "actTemplates"});
    line(Wstaw1);
    actions(Wstaw1,
            {"actInsBR", "actInsSpace", "actInsDate", "actInsertFile", "actInsKorvaneLOGO"});

    // HTML1: the quick tags by kind, then the rewrites of the tags.
    actions(menu(HTML1, "", "Tekst"),
            {"actInsBold", "actInsItalic", "actInsUnderline", "actInsStrike", "actInsBlink",
             "actInsSup", "actInsSub", "actInsBlockquote", "actAkapit", "actInsFont"});
    actions(menu(HTML1, "", pl("Nagłówki")),
            {"actInsH1", "actInsH2", "actInsH3", "actInsH4", "actInsH5", "actInsH6"});
    actions(menu(HTML1, "", pl("Wyrównanie")),
            {"actInsALLeft", "actInsALCenter", "actInsALRight", "actInsALJustify"});
    actions(menu(HTML1, "", "Listy"),
            {"actInsLi", "actInsUl", "actInsOl", "actInsMenu", "actInsDl"});
    actions(menu(HTML1, "", "Tabele"), {"actInsTable", "actInsTR", "actInsTH", "actInsTD"});
    actions(menu(HTML1, "", "Formularze"),
            {"actInsText", "actInsHidden", "actInsRadio", "actInsCheckbox", "actInsSelect",
             "actInsTextArea", "actInsSubmit", "actInsReset"});
    actions(menu(HTML1, "", "Ramki"), {"actInsFRAMESET", "actInsFRAME", "actInsNoframes"});
    actions(menu(HTML1, "", "Inne"), {"actInsImg", "actInsHref", "actInsHR", "actInsActiveX"});
    line(HTML1);
    actions(HTML1, {"actRemoveTags", "actTagsLowerCase", "actTagsUpperCase"});

    // JavaiJavaScript1: the skeletons, the variables and their submenus, the events.
    item(JavaiJavaScript1, "Skrypt - <script>...</script>", &TMainForm::menuInsScript);
    item(JavaiJavaScript1, "Funkcja - function", &TMainForm::menuInsFunc, "Nazwa");
    item(JavaiJavaScript1, "Warunek - if", &TMainForm::menuInsIf);
    item(JavaiJavaScript1, pl("Pętla - for"), &TMainForm::menuInsFor);
    for (const TQuickTagAction& t : QuickTagActions())
        if (t.Name == "Komentarz1") {
            TMenuItem* m = item(JavaiJavaScript1, t.Caption, &TMainForm::menuInsTag, t.Stored);
            m->SetName(t.Name);
        }
    line(JavaiJavaScript1);
    std::string submenuName;
    TMenuItem* submenu = nullptr;
    for (const TScriptVarItem& v : ScriptVarItems()) {
        TMenuItem* parent = JavaiJavaScript1;
        if (!v.Submenu.empty()) {
            if (v.Submenu != submenuName) {
                submenu = menu(JavaiJavaScript1, "", v.Submenu);
                submenuName = v.Submenu;
            }
            parent = submenu;
        }
        item(parent, v.Caption, &TMainForm::menuInsVar, v.Text, v.Back);
    }
    TMenuItem* events = menu(JavaiJavaScript1, "", "Zdarzenia");
    for (const std::string& name : ScriptEventNames()) item(events, name, &TMainForm::menuInsOn);
    line(JavaiJavaScript1);
    actions(JavaiJavaScript1, {"actGScript", "actGApplet", "actGParam"});
    line(JavaiJavaScript1);

    // PHP2 and the PHP button's drop-down: the same snippets.
    auto phpVariables = [&](TMenuItem* parent) {
        TMenuItem* old = menu(parent, "", PhpVariablesMenu);
        TMenuItem* v41 = menu(parent, "", PhpVariablesMenu41);
        for (const TPhpSnippet& p : PhpSnippets())
            if (!p.Submenu.empty())
                item(p.Submenu == PhpVariablesMenu ? old : v41, p.Caption, &TMainForm::menuInsPHP,
                     p.Stored);
    };
    actions(PHP2, {"actPHPDeclaration1", "actPHPDeclaration2"});
    line(PHP2);
    phpVariables(PHP2);
    line(PHP2);
    actions(PHP2, {"actPHPIf", "actPHPElse", "actPHPElseIf", "actPHPWhile", "actPHPFor",
                   "actPHPSwitch", "actPHPInclude", "actPHPRequire", "actPHPEcho", "actPHPHeader",
                   "actPHPFunction", "actPHPMail", "actPHPRedirect", "actPHPMySQL"});

    auto* phpDrop = new TPopupMenu(this);
    phpDrop->SetName("PhpSnippetsMenu");
    phpVariables(phpDrop->Items());
    line(phpDrop->Items());
    for (const TPhpSnippet& p : PhpSnippets()) {
        static const char* const twins[] = {
            "actPHPDeclaration1", "actPHPDeclaration2", "actPHPIf",      "actPHPElse",
            "actPHPElseIf",       "actPHPWhile",        "actPHPSwitch",  "actPHPInclude",
            "actPHPRequire",      "actPHPEcho",         "actPHPFunction"};
        bool twin = p.Name.empty() && p.Submenu.empty();
        for (const char* t : twins) twin = twin || p.Name == t;
        if (twin) item(phpDrop->Items(), p.Caption, &TMainForm::menuInsPHP, p.Stored);
    }
    auto* aspDrop = new TPopupMenu(this);
    aspDrop->SetName("ServerVariablesMenu");
    for (const std::string& name : ServerVariableNames())
        item(aspDrop->Items(), name, &TMainForm::InsertASP);
    auto* headDrop = new TPopupMenu(this);
    headDrop->SetName("HeadingsMenu");
    for (int k = 1; k <= 6; ++k)
        item(headDrop->Items(), pl("Nagłówek H&") + IntToStr(k), &TMainForm::menuInsTagHead,
             "<h" + IntToStr(k) + "></h" + IntToStr(k) + ">");

    // The rewrites on the editor's pop-up submenu.
    if (auto* selected = dynamic_cast<TMenuItem*>(FindComponent("Zaznaczonytekst1"))) {
        line(selected);
        item(selected, "Nowe linie <BR>", &TMainForm::menuLinie);
        item(selected, "Akapity <P>", &TMainForm::PopupAkapit);
        item(selected, "Obramowany wybranym seperatorem", &TMainForm::PopupSeperator);
        item(selected, "Linie obramowane PRINT \"\"", &TMainForm::PopupPrint);
        item(selected, "Linie obramowane PRINT ''", &TMainForm::PopupPrint2);
        item(selected, pl("Obramowany czarną ramką"), &TMainForm::PopupBlackRamka);
        item(selected, pl("Linie obramowane tabelą"), &TMainForm::PopupTable);
        item(selected, pl("Usuń znaczniki "), &TMainForm::PopupDelHTML);
        actions(selected, {"actTagsLowerCase", "actTagsUpperCase"});
    }

    // The nine tag toolbars, in the top dock until the palette takes them.
    auto toolbar = [this](const char* name, const std::string& caption, int tag, int row) {
        auto* t = new TToolbar97(this);
        t->SetName(name);
        t->SetCaption(caption);
        t->SetTag(tag);
        t->SetDockRow(row);
        t->SetDockedTo(Uchwyt1);
        return t;
    };
    Toolbar974 = toolbar("Toolbar974", "Znaczniki", 20, 1);
    Toolbar974->SetDragHandleStyle(dhNone); // its dock refuses every change
    tlbStandardowe = toolbar("tlbStandardowe", "Standardowe", 1, 2);
    tlbTekst = toolbar("tlbTekst", "Tekst", 2, 3);
    tlbListy = toolbar("tlbListy", "Listy", 3, 2);
    tlbTabele = toolbar("tlbTabele", "Tabele", 4, 6);
    tlbRamki = toolbar("tlbRamki", "Ramki", 5, 3);
    tlbFormularze = toolbar("tlbFormularze", "Formularze", 6, 4);
    tlbSkrypty = toolbar("tlbSkrypty", "Skrypty", 7, 5);
    tlbInne = toolbar("tlbInne", "Inne", 8, 6);

    // sized: by its caption; a button that shows a glyph is sized by that.
    auto button = [this](TToolbar97* bar, const std::string& caption, const std::string& hint,
                         TNotifyEvent onClick, bool sized = true) {
        auto* b = new TToolbarButton97(this);
        b->SetParent(bar);
        b->SetCaption(caption);
        b->SetHint(hint);
        b->SetShowHint(true);
        b->SetEnabled(false); // until a document is open
        b->OnClick = std::move(onClick);
        if (sized) {
            const TPoint size = b->PreferredSize();
            b->SetBounds(0, 0, std::max(23, size.X), 22);
        }
        return b;
    };
    auto handlerButton = [this, &button](TToolbar97* bar, const std::string& caption,
                                         const std::string& hint, MainCommand handler) {
        return button(bar, caption, hint, [this, handler](TObject* s) { (this->*handler)(s); });
    };
    // A separator before the first of them when the bar has buttons already.
    auto actionButtons = [this, &button, &actionNamed](TToolbar97* bar,
                                                       std::initializer_list<const char*> names) {
        bool first = true;
        for (const char* name : names)
            if (TCustomAction* a = actionNamed(name)) {
                if (first && bar->ControlCount()) (new TToolbarSep97(this))->SetParent(bar);
                first = false;
                const std::string caption = StripHotkey(a->Caption());
                button(bar, caption, caption, [a](TObject*) { a->Execute(); });
            }
    };
    auto dropButton = [&button](TToolbar97* bar, const std::string& caption,
                                const std::string& hint, TPopupMenu* menu) {
        TToolbarButton97* b = button(bar, caption, hint, nullptr);
        b->SetDropdownMenu(menu);
        b->SetDropdownAlways(true);
        b->SetWidth(b->Width() + 12);
        return b;
    };
    auto separator = [this](TToolbar97* bar) {
        auto* s = new TToolbarSep97(this);
        s->SetParent(bar);
    };

    actionButtons(Toolbar974,
                  {"actInsBR", "actInsSpace", "actInsDate", "actInsertFile", "actInsKorvaneLOGO",
                   "actRemoveTags", "actTagsLowerCase", "actTagsUpperCase"});
    // The palette buttons, then each toolbar's builders.
    for (const TPaletteButton& p : PaletteButtons()) {
        auto* bar = dynamic_cast<TToolbar97*>(FindComponent(p.Toolbar));
        if (!bar) continue;
        TToolbarButton97* b = button(
            bar, p.Caption, p.Hint, [this](TObject* s) { menuInsTag2(s); }, false);
        b->SetTag(p.Closing);
        paintLabelGlyph(b, PaletteLabel(p.Caption));
        b->SetBounds(0, 0, b->PreferredSize().X + 2, 22);
    }
    dropButton(tlbStandardowe, "H1..H6", pl("Nagłówki"), headDrop);
    actionButtons(tlbStandardowe,
                  {"actGImg", "actGHref", "actGHr", "actFlash", "actGBody", "actGMeta"});
    actionButtons(tlbTekst, {"actGFont"});
    // The special characters and the selection's background colour sit with the text tags.
    separator(tlbTekst);
    SpecialCharsButton = dropButton(tlbTekst, "&&", "Znaki specjalne", PopupMenu17);
    SpecialCharsButton->SetName("SpecialCharsButton");
    dfsColorButton1->SetParent(tlbTekst);
    dfsColorButton1->SetBounds(0, 0, 36, 22);
    dfsColorButton1->SetShowHint(true);
    dfsColorButton1->SetEnabled(false); // until a document is open
    actionButtons(tlbListy, {"actGList"});
    actionButtons(tlbTabele, {"actGTable", "actGTR", "actGTD", "actGFastTable"});
    separator(tlbTabele);
    QuickTableButton = handlerButton(tlbTabele, pl("Błyskawiczna"), pl("Błyskawiczna tabela"),
                                     &TMainForm::menuDrawTable);
    QuickTableButton->SetName("QuickTableButton");
    actionButtons(tlbRamki, {"actGFRAMESET", "actGFRAME", "actGIFRAME"});
    actionButtons(tlbFormularze, {"actGForm"});
    separator(tlbSkrypty);
    handlerButton(tlbSkrypty, "Funkcja", "Funkcja - function", &TMainForm::menuInsFunc);
    handlerButton(tlbSkrypty, "if", "Warunek - if", &TMainForm::menuInsIf);
    handlerButton(tlbSkrypty, "for", pl("Pętla - for"), &TMainForm::menuInsFor);
    handlerButton(tlbSkrypty, "Alert", pl("Ostrzeżenie \"Alert\""), &TMainForm::meniInsAlert);
    handlerButton(tlbSkrypty, "Confirm", "Pytanie \"Confirm\"", &TMainForm::menuInsConfirm);
    dropButton(tlbSkrypty, "ASP", "ASP - Server Variables", aspDrop);
    dropButton(tlbSkrypty, "PHP", "PHP", phpDrop);
    actionButtons(tlbSkrypty, {"actGScript", "actGApplet", "actGAnimButton"});
    actionButtons(tlbInne, {"actGStyle", "actColorPalette"});
    // A toolbar whose buttons have not come yet takes no room.
    for (TToolbar97* t : {Toolbar974, tlbStandardowe, tlbTekst, tlbListy, tlbTabele, tlbRamki,
                          tlbFormularze, tlbSkrypty, tlbInne}) {
        bool buttons = false;
        for (int i = 0; i < t->ControlCount(); ++i)
            buttons = buttons || dynamic_cast<TToolbarButton97*>(t->Controls(i));
        if (!buttons) t->SetVisible(false);
    }
    Uchwyt1->ArrangeToolbars();
}
