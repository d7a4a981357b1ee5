// Code insight on the document editors: filling, sizing and placing the list,
// inserting the chosen item, and the hide command.
#include "language/InsightData.h"
#include "language/InsightLists.h"
#include "platform/controls/RxCtrls.h"
#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListView.h"
#include "shell/controls/QVMyHint.h"
#include "shell/forms/EditorText.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/forms/StylesUnit.h"
#include "shell/Uruchamiacz.h"

#include <QFontDatabase>
#include <algorithm>
#include <QFontMetrics>
#include <QWidget>

using namespace mainform;

namespace {

bool checked(TCheckBox* TformSettings::*box) {
    return formSettings && formSettings->*box && (formSettings->*box)->Checked();
}

// The program's own pictures of the insight list, one colour and letter each.
void drawInsightImages(TImageList* list) {
    struct Picture {
        TColor colour;
        const char* letter;
    };
    const Picture pictures[insight_image::Count] = {
        {TColor(0x008000), "H"}, {TColor(0x808080), "D"}, {TColor(0xC07000), "E"},
        {TColor(0x0060C0), "N"}, {TColor(0x00A0C0), "P"}, {TColor(0x800080), "S"},
        {TColor(0x404040), "F"}, {TColor(0x0000C0), "K"}, {TColor(0x606000), "W"},
        {TColor(0x008080), "&"}, {TColor(0x0000FF), "E"}, {TColor(0x505050), "T"},
        {TColor(0x806000), "P"}};
    for (const Picture& p : pictures) {
        TBitmap bmp;
        bmp.SetSize(16, 16);
        TCanvas* c = bmp.Canvas();
        c->Brush()->SetColor(clWhite);
        c->FillRect(TRect{0, 0, 16, 16});
        c->Brush()->SetColor(p.colour);
        c->Pen()->SetColor(p.colour);
        c->RoundRect(1, 1, 15, 15, 4, 4);
        c->Font()->SetColor(clWhite);
        c->Font()->SetSize(7);
        c->Font()->SetStyle(TFontStyles{fsBold});
        c->TextOut(4, 1, p.letter);
        list->Add(&bmp);
    }
}

// The editor that sent an event as the text routines see it.
void deleteColumns(TmwCustomEdit* e, TColumnRange r) {
    if (r.To <= r.From) return;
    e->SetBlockBegin(TPoint{r.From, e->CaretY()});
    e->SetBlockEnd(TPoint{r.To, e->CaretY()});
    e->SetSelText("");
}

std::string lineOf(const TmwCustomEdit* e) {
    const int y = e->CaretY();
    return y >= 1 && y <= e->LineCount() ? std::string(e->Buffer()->Line(y - 1)) : std::string();
}

// One insertion (its deletions and its text) undoes in one step.
struct UndoGroup {
    explicit UndoGroup(TmwCustomEdit* e) : e_(e) { e_->Buffer()->BeginUndoBlock(); }
    ~UndoGroup() { e_->Buffer()->EndUndoBlock(); }
    TmwCustomEdit* e_;
};

const char* const kValueLeft = "'\"";
const char* const kValueRight = "'\">";

} // namespace

void TMainForm::buildInsight() {
    // The program's pictures come first, so the colour swatches land at 13 + i.
    ImageList5->Clear();
    drawInsightImages(ImageList5);
    Tips->SetSmallImages(ImageList5);
    Tips->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { TipsKeyDown(s, k, sh); };
    Tips->OnKeyPress = [this](TObject* s, char& k) { TipsKeyPress(s, k); };
    Tips->OnDblClick = [this](TObject*) { PodpowiedzHTML(); };
    TipsPnl->SetBorderWidth(2);
    TipsPnl->SetVisible(false);

    actHideInsight = new TAction(this);
    actHideInsight->SetName("actHideInsight");
    actHideInsight->SetCaption(pl("Ukryj listę znaczników"));
    actHideInsight->SetShortCut(ShortCut(vk::Escape, TShiftState{}));
    actHideInsight->OnExecute = [this](TObject* s) { menuOffFocus(s); };

    actShowHint = new TAction(this);
    actShowHint->SetName("actShowHint");
    actShowHint->SetCaption(pl("Pokaż podpowiedź"));
    actShowHint->SetHint(pl("Pokaż podpowiedź do znacznika"));
    actShowHint->SetHelpContext(1);
    actShowHint->OnExecute = [this](TObject* s) { ShowTagHint(s); };

    // The scripts panel's list; that panel places it next to its editor.
    aCodeInsightPnl = new TPanel(this);
    aCodeInsightPnl->SetName("aCodeInsightPnl");
    aCodeInsightPnl->SetParent(this);
    aCodeInsightPnl->SetBorderWidth(2);
    aCodeInsightPnl->SetVisible(false);
    aCodeInsight = new TListView(this);
    aCodeInsight->SetName("aCodeInsight");
    aCodeInsight->SetParent(aCodeInsightPnl);
    aCodeInsight->SetAlign(alClient);
    aCodeInsight->SetViewStyle(vsReport);
    aCodeInsight->Columns()->Add()->SetWidth(180);
    aCodeInsight->SetShowColumnHeaders(false);
    aCodeInsight->SetReadOnly(true);
    aCodeInsight->SetRowSelect(true);
    aCodeInsight->SetHideSelection(false);
    aCodeInsight->SetSmallImages(ImageList5);
    aCodeInsight->OnDblClick = [this](TObject* s) { aCodeInsightDblClick(s); };
    Timer5 = new TTimer(this);
    Timer5->SetName("Timer5");
    Timer5->SetEnabled(false);
    Timer5->SetInterval(1000);
    Timer5->OnTimer = [this](TObject* s) { Timer5Timer(s); };

    OpenPictureDialog1 = new TOpenDialog(this);
    OpenPictureDialog1->SetName("OpenPictureDialog1");
    OpenPictureDialog1->SetFilter(
        pl("Obrazki (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp|"
           "Wszystkie pliki (*.*)|*.*"));
}

// ---------------------------------------------------------------------------
// Showing the list

void TMainForm::fillTips(const TInsightItems& items, TListView* view) {
    TListItems* list = (view ? view : Tips)->Items();
    list->BeginUpdate();
    list->Clear();
    for (const TInsightItem& item : items) {
        TListItem* it = list->Add();
        it->SetCaption(item.Caption);
        it->SetImageIndex(item.Image);
    }
    list->EndUpdate();
}

void TMainForm::selectPrefix(TListView* list, const std::string& word) {
    if (word.empty()) return;
    const std::string upper = AnsiUpperCase(word);
    for (int i = 0; i < list->Items()->Count(); ++i) {
        TListItem* it = list->Items()->Item(i);
        if (AnsiUpperCase(it->Caption()).rfind(upper, 0) == 0) {
            list->SetSelected(it);
            it->MakeVisible(false);
            return;
        }
    }
}

void TMainForm::showTips(bool selectFirst, const std::string& prefixDelimiters, bool prefix) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e || Tips->Items()->Count() == 0) {
        TipsPnl->SetVisible(false);
        return;
    }
    TListItem* first = Tips->Items()->Item(0);
    if (selectFirst) {
        Tips->SetSelected(first);
    } else {
        Tips->SetSelected(nullptr);
        Tips->SetItemFocused(first);
    }
    first->MakeVisible(false);
    if (prefix) {
        TEditorTextOf text(e);
        selectPrefix(Tips, prefixDelimiters.empty()
                               ? GetWordBeforeCaret(&text, false)
                               : GetWordBeforeCaret(&text, false, prefixDelimiters));
    }
    SizeInsightList(Tips);
    PlaceInsightList(Tips, e, true);
    TipsPnl->SetVisible(true);
    TipsPnl->BringToFront();
}

void TMainForm::SizeInsightList(TListView* list) {
    const int count = list->Items()->Count();
    if (count == 0) return;
    std::string longest;
    for (int i = 0; i < count; ++i)
        if (list->Items()->Item(i)->Caption().size() > longest.size())
            longest = list->Items()->Item(i)->Caption();
    const QFontMetrics metrics(Font()->ToQFont());
    const int w = metrics.horizontalAdvance(toQt(longest));
    const int h = metrics.height();
    const TInsightSize size = SizeInsight(w, h, count);
    auto* panel = dynamic_cast<TWinControl*>(list->Parent());
    if (panel) {
        panel->SetWidth(size.PanelWidth);
        panel->SetHeight(size.PanelHeight);
    }
    TListColumn* column = list->Columns()->Count() ? list->Columns()->Items(0) : nullptr;
    if (!column) return;
    column->SetAutoSize(false);
    column->SetWidth(InsightColumnWidth(w, count <= list->VisibleRowCount()));
}

void TMainForm::PlaceInsightList(bool horizontal) {
    if (TmwCustomEdit* e = ActiveEditorOrNull()) PlaceInsightList(Tips, e, horizontal);
    trace(horizontal ? "PlaceInsightList(true)" : "PlaceInsightList(false)");
}

void TMainForm::PlaceInsightList(TListView* list, TmwCustomEdit* editor, bool horizontal) {
    auto* panel = dynamic_cast<TControl*>(list ? list->Parent() : nullptr);
    auto* parent = panel ? panel->Parent() : nullptr;
    if (!editor || !parent) return;
    const TPoint caret = editor->RowColumnToPixels(editor->CaretXY());
    // The editor's top and left in the panel's parent.
    const TPoint origin = parent->ScreenToClient(editor->ClientToScreen(TPoint{0, 0}));
    const TInsightPanelPos pos =
        PlaceInsight(caret.X + origin.X, caret.Y, origin.Y, editor->ClientWidth() + origin.X,
                     editor->ClientHeight(), panel->Width(), panel->Height(), horizontal,
                     panel->Left());
    panel->SetBounds(pos.Left, pos.Top, panel->Width(), panel->Height());
}

// ---------------------------------------------------------------------------
// The fillers

void TMainForm::TagInsight() {
    trace("TagInsight");
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    TEditorTextOf text(e);
    if (GetTagNameAtCaret(0, &text) == "!--") return;
    std::vector<std::string> groups;
    if (formSettings && formSettings->CITagGroups) {
        TCheckListBox* box = formSettings->CITagGroups;
        for (int i = 0; i < box->Items()->Count(); ++i)
            if (box->Checked(i)) groups.push_back(box->Items()->Strings(i));
    }
    fillTips(TagListItems(groups));
    Sekcje->SetHint("");
    Sekcje->SetTag(insight_kind::Tag);
    showTips(false, {}, true);
}

void TMainForm::AttributeInsight() {
    trace("AttributeInsight");
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    TEditorTextOf text(e);
    const std::string tag = GetTagNameAtCaret(0, &text);
    TAttributeContext context;
    if (formSettings && formSettings->font)
        for (int i = 0; i < formSettings->font->Items()->Count(); ++i)
            context.Fonts.push_back(formSettings->font->Items()->Strings(i));
    context.DocumentPath = TextHooks().ActiveDocumentPath ? TextHooks().ActiveDocumentPath() : "";
    TAttributeFill fill = FillAttributeList(&text, tag, context);
    switch (fill.Then) {
    case TAttributeFill::Next::Nothing:
        if (fill.ClearsList) {
            Tips->Items()->Clear();
            TipsPnl->SetVisible(false);
            if (fill.Kind == insight_kind::Value) {
                Sekcje->SetHint(tag);
                Sekcje->SetTag(insight_kind::Value);
            }
        }
        return;
    case TAttributeFill::Next::CssForAttribute:
        StyleInsight(true, false);
        InsightInAttribute = true;
        return;
    case TAttributeFill::Next::ScriptForAttribute:
        fillTips(fill.Items);
        InsightSourceFile = fill.SourceFile;
        StyleInsight(true, true);
        InsightInAttribute = true;
        return;
    case TAttributeFill::Next::Show: break;
    }
    fillTips(fill.Items);
    InsightSourceFile = fill.SourceFile;
    Sekcje->SetTag(fill.Kind);
    showTips(fill.SelectFirst, {}, true);
    Sekcje->SetHint(tag);
}

void TMainForm::SpecialCharInsight() {
    trace("SpecialCharInsight");
    if (!ActiveEditorOrNull()) return;
    if (!FileExists(SpecialCharsPath())) return;
    fillTips(SpecialCharItems());
    Timer1->SetEnabled(true);
    Sekcje->SetHint("");
    Sekcje->SetTag(insight_kind::SpecialChar);
    showTips(false, {}, false);
}

void TMainForm::StyleInsight() {
    StyleInsight(false, false);
}

void TMainForm::StyleInsight(bool fromAttribute, bool scriptMode) {
    trace("StyleInsight");
    InsightInAttribute = false;
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    TEditorTextOf text(e);
    TStyleContext context;
    if (e->HighLighter()) context.Highlighter = e->HighLighter()->Name();
    TStyleFill fill = FillStyleList(&text, fromAttribute, scriptMode, context);
    if (!fill.Script && fill.Show) {
        // Installed fonts are asked for only when a value list wants them.
        const bool wantsFonts = std::any_of(fill.Items.begin(), fill.Items.end(),
                                            [](const TInsightItem& i) {
                                                return i.Caption == CssFontFamilyLists().front();
                                            });
        if (wantsFonts) {
            for (const QString& f : QFontDatabase::families())
                context.InstalledFonts.push_back(fromQt(f));
            fill = FillStyleList(&text, fromAttribute, scriptMode, context);
        }
    }
    if (fill.Script) InsightInPHP = fill.Php;
    if (!fill.Show) return;
    if (fill.Replace) {
        fillTips(fill.Items);
    } else {
        for (const TInsightItem& item : fill.Items) {
            TListItem* it = Tips->Items()->Add();
            it->SetCaption(item.Caption);
            it->SetImageIndex(item.Image);
        }
    }
    Sekcje->SetTag(fill.Script ? insight_kind::Script : insight_kind::Css);
    showTips(true, fill.Script ? ";.-" : "", true);
}

// ---------------------------------------------------------------------------
// Timers, keys of the list, hiding

void TMainForm::Timer1Timer(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (e && ToolbarButton9759->Down()) {
        PlaceInsightList(Tips, e, false);
        TEditorTextOf text(e);
        if (GetTagNameAtCaret(0, &text) == "!--")
            StyleInsight(false, false);
        else
            AttributeInsight();
    }
    Timer1->SetEnabled(false);
}

void TMainForm::Timer3Timer(TObject*) {
    Timer3->SetEnabled(false);
    if (!Edytor->PageCount()) return;
    try {
        TagInsight();
    } catch (const std::exception&) {
        // A failed fill leaves the typing alone.
    }
}

void TMainForm::Timer4Timer(TObject*) {
    Timer4->SetEnabled(false);
    if (Edytor->PageCount()) SpecialCharInsight();
}

void TMainForm::menuOffFocus(TObject*) {
    trace("menuOffFocus");
    if (hideFindDialog) hideFindDialog();
    TipsPnl->SetVisible(false);
    HintX->SetVisible(false);
    if (aCodeInsightPnl) aCodeInsightPnl->SetVisible(false);
    pnltable->SetVisible(false);
    if (hideManual) hideManual();
    Tips->Items()->Clear();
    Timer1->SetEnabled(false);
    Sekcje->SetTag(insight_kind::Attribute);
    if (TmwCustomEdit* e = ActiveEditorOrNull())
        if (e->CanFocus()) e->SetFocus();
}

void TMainForm::TipsKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    if (key == vk::F1 + 11 && shift == TShiftState{ssCtrl} && !InsightSourceFile.empty()) {
        key = 0;
        const std::string file = InsightSourceFile;
        menuOffFocus(nullptr);
        Otworz(file);
        ShowTabs();
    }
}

void TMainForm::TipsKeyPress(TObject*, char& key) {
    if (key == '\r') {
        key = 0;
        PodpowiedzHTML();
    }
}

// ---------------------------------------------------------------------------
// Pickers

std::string TMainForm::PickFileUrl() {
    if (!OpenDialog->Execute()) Abort();
    return MakeRelativeUrl(OpenDialog->FileName());
}

std::string TMainForm::PickStyleSheetUrl() {
    return PickFileUrl();
}

std::string TMainForm::PickPictureUrl() {
    if (!OpenPictureDialog1->Execute()) Abort();
    return MakeRelativeUrl(OpenPictureDialog1->FileName());
}

// ---------------------------------------------------------------------------
// Insertion

void TMainForm::PodpowiedzHTML() {
    trace("PodpowiedzHTML");
    TmwCustomEdit* e = ActiveEditorOrNull();
    TipsPnl->SetVisible(false);
    if (!e) return;
    TListItem* chosen = Tips->Selected();
    if (chosen) {
        try {
            if (!insertChosen(e, chosen->Caption())) return;
        } catch (const EAbort&) {
            return; // a cancelled dialog: what was deleted stays deleted
        }
    }
    if (e->CanFocus()) e->SetFocus();
    Tips->Items()->Clear();
    Sekcje->SetTag(insight_kind::Attribute);
    Timer1->SetEnabled(true);
}

bool TMainForm::insertChosen(TmwCustomEdit* e, const std::string& c) {
    TEditorTextOf text(e);
    const int kind = Sekcje->Tag();
    auto deleteToken = [&](std::string_view l, std::string_view r, std::string_view r2 = {}) {
        deleteColumns(e, TokenRangeAtCaret(lineOf(e), e->CaretX(), l, r, r2));
    };
    UndoGroup group(e);
    if (kind != insight_kind::Css) {
        if (c == kCmdPickFile) {
            // Pick first: a cancelled dialog leaves the typed value alone.
            const std::string url = PickFileUrl();
            deleteToken(kValueLeft, kValueRight);
            e->SetSelText(url);
            return false;
        }
        std::function<std::string()> pick;
        if (c == kCmdPickPicture) pick = [this] { return PickPictureUrl(); };
        else if (c == kCmdPickColor) pick = [] { return PickPaletteColor(); };
        else if (c == kCmdPickStyleSheet) pick = [this] { return PickStyleSheetUrl(); };
        else if (c == kCmdStyleEditor) pick = [] { return PickStyleText(); };
        if (pick) {
            const std::string value = pick();
            deleteToken(kValueLeft, kValueRight);
            e->SetSelText(value);
            return true;
        }
        if (c == kCmdNewFunction || c == kCmdNewClass) {
            if (c == kCmdNewFunction)
                deleteColumns(e, IdentifierRangeAtCaret(lineOf(e), e->CaretX()));
            else
                deleteToken(kValueLeft, kValueRight);
            if (NewClassOrFunction) NewClassOrFunction(c == kCmdNewClass);
            return true;
        }
    }
    switch (kind) {
    case insight_kind::Value: {
        if (GetPrevChar(&text) != '=') deleteToken(kValueLeft, kValueRight);
        e->SetSelText(c);
        e->SetCaretX(e->CaretX() + 1);
        return true;
    }
    case insight_kind::Tag: {
        const char prev = GetPrevChar(&text);
        if (prev != ' ' && prev != '<') e->CommandProcessor(ecDeleteLastWord);
        if (GetNextChar(&text) == '>') {
            e->SetBlockBegin(e->CaretXY());
            e->SetBlockEnd(TPoint{e->CaretX() + 1, e->CaretY()});
            e->SetSelText("");
        }
        TTagInsertOptions options;
        options.DetectXml = checked(&TformSettings::CheckBox24);
        options.AlwaysSlash = checked(&TformSettings::CheckBox22);
        const std::string t = TagInsertionText(c, e->Text(), options);
        if (t.empty()) return true;
        const int back = CaretMarkerOffset(t);
        e->SetSelText(RemoveCaretMarker(t));
        e->SetCaretX(e->CaretX() - back);
        return true;
    }
    case insight_kind::SpecialChar: {
        std::vector<std::string> completes;
        const TInsightItems items = SpecialCharItems(&completes);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].Caption == c) {
                e->SetSelText(completes[i]);
                break;
            }
        return true;
    }
    case insight_kind::Script:
    case insight_kind::Css:
        insertCode(e, c, kind);
        return true;
    case insight_kind::Spelling:
        InsertCompletionItem(Tips->Selected());
        return true;
    default: {
        const char prev = GetPrevChar(&text);
        if (prev != ' ' && prev != '"') deleteToken("\"' ", " >");
        if (GetPrevChar(&text) != ' ') e->SetSelText(" ");
        const std::string cased = TagCase(c);
        e->SetSelText(cased);
        if (cased.size() >= 2 && cased[cased.size() - 2] == '"') e->SetCaretX(e->CaretX() - 1);
        return true;
    }
    }
}

void TMainForm::insertCode(TmwCustomEdit* e, const std::string& c, int kind) {
    TEditorTextOf text(e);
    if (kind == insight_kind::Script) {
        e->BeginUpdate();
        if (!lineOf(e).empty()) deleteColumns(e, IdentifierRangeAtCaret(lineOf(e), e->CaretX()));
        e->SetSelText(c);
        if (!c.empty() && c.back() == ')') {
            const size_t paren = c.find('(');
            if (paren != std::string::npos) e->SetCaretX(e->CaretX() - int(c.size() - paren - 1));
        }
        e->EndUpdate();
        if (InsightInPHP && checked(&TformSettings::ctg2)) ShowPHPHint();
        return;
    }
    const bool attr = InsightInAttribute;
    const std::string l = attr ? "\"' ;:" : " ;:";
    const std::string r = attr ? " \"'" : " ";
    auto deleteToken = [&] { deleteColumns(e, TokenRangeAtCaret(lineOf(e), e->CaretX(), l, r, ";")); };
    if (c == kCmdPickPicture) {
        const std::string url = PickPictureUrl();
        deleteToken();
        e->SetSelText("url('" + url + "')");
        return;
    }
    if (c == kCmdPickColor) {
        const std::string colour = PickPaletteColor();
        deleteToken();
        e->SetSelText(colour);
        return;
    }
    const char prev = GetPrevChar(&text);
    if ((prev >= '1' && prev <= '9') || (prev >= 'A' && prev <= 'Z') || (prev >= 'a' && prev <= 'z'))
        deleteToken();
    e->BeginUpdate();
    const char before = GetPrevChar(&text);
    if (before != ' ' && before != '"' && before != '\'') e->SetSelText(" ");
    e->SetSelText(c);
    e->EndUpdate();
}

// ---------------------------------------------------------------------------
// Hints

void TMainForm::showHintBox(const std::string& rows, TPoint at) {
    TStringList lines;
    lines.SetText(rows);
    HintX2->SetHintRows(&lines);
    const QFontMetrics metrics(HintX2->Font()->ToQFont());
    int width = 0;
    for (int i = 0; i < lines.Count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(toQt(lines[i])));
    HintX->SetWidth(width + 24);
    HintX->SetHeight(metrics.height() * std::max(1, lines.Count()) + 10);
    // Inside the document pages.
    auto* parent = HintX->Parent();
    const TPoint pagesOrigin = parent->ScreenToClient(Edytor->ClientToScreen(TPoint{0, 0}));
    const int maxLeft = pagesOrigin.X + Edytor->Width() - HintX->Width();
    const int maxTop = pagesOrigin.Y + Edytor->Height() - HintX->Height();
    at.X = std::max(pagesOrigin.X, std::min(at.X, maxLeft));
    at.Y = std::max(pagesOrigin.Y, std::min(at.Y, maxTop));
    HintX->SetBounds(at.X, at.Y, HintX->Width(), HintX->Height());
    HintX->BringToFront();
    HintX->SetVisible(true);
}

void TMainForm::ShowTagHint(TObject*) {
    trace("ShowTagHint");
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e || !e->Focused()) return;
    TEditorTextOf text(e);
    const std::string tag = GetTagNameAtCaret(0, &text);
    const std::string upper = UpperCase(tag);
    if (IsInsideBlock("<?", "?>", text.Text(), text.SelStart()) || upper == "?" || upper == "?PHP") {
        ShowPHPHint();
        HintShown = true;
        return;
    }
    const std::string rows = TagHintText(tag);
    if (rows.empty()) return;
    auto* parent = HintX->Parent();
    const TPoint caret = e->RowColumnToPixels(e->CaretXY());
    const TPoint at = parent->ScreenToClient(e->ClientToScreen(caret));
    showHintBox(rows, TPoint{at.X - 10, at.Y - 20});
    HintShown = false;
}

void TMainForm::ShowPHPHint() {
    trace("ShowPHPHint");
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    const TPhpHint hint = PhpHintAt(lineOf(e), e->CaretX());
    if (hint.Action == TPhpHint::Then::Leave) return;
    if (hint.Action == TPhpHint::Then::Hide) {
        HintX->SetVisible(false);
        return;
    }
    TStringList now;
    now.SetText(hint.Text);
    const bool same = HintX2->HintRows()->Text() == now.Text() && HintX->Tag() == hint.Argument;
    HintX->SetTag(hint.Argument);
    if (HintX->Visible()) {
        // A shown box stays where it is while the arguments are typed.
        if (!same) showHintBox(hint.Text, TPoint{HintX->Left(), HintX->Top()});
        return;
    }
    auto* parent = HintX->Parent();
    const TPoint caret = e->RowColumnToPixels(e->CaretXY());
    const TPoint at = parent->ScreenToClient(e->ClientToScreen(caret));
    showHintBox(hint.Text, TPoint{at.X, at.Y - 30});
}

void TMainForm::ShowPHPHint2() {
    trace("ShowPHPHint2");
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e || !e->Focused()) return;
    TEditorTextOf text(e);
    if (!IsInsideBlock("<?", "?>", text.Text(), text.SelStart())) return;
    ShowPHPHint();
    HintShown = true;
}

void TMainForm::Timer2Timer(TObject*) {
    Timer2->SetEnabled(false);
    ShowTagHint(nullptr);
}

// ---------------------------------------------------------------------------
// The scripts panel's list

void TMainForm::PascalInsight() {
    trace("PascalInsight");
    if (!Script) return;
    TEditorTextOf text(Script);
    const TInsightItems items = PascalListItems(&text);
    if (items.empty()) return;
    fillTips(items, aCodeInsight);
    aCodeInsight->SetSelected(nullptr);
    selectPrefix(aCodeInsight, GetWordBeforeCaret(&text, false));
    SizeInsightList(aCodeInsight);
    PlaceInsightList(aCodeInsight, Script, true);
    aCodeInsightPnl->SetVisible(true);
    aCodeInsightPnl->BringToFront();
}

void TMainForm::PopupCodeInsight(TObject*) {
    PascalInsight();
}

void TMainForm::Timer5Timer(TObject*) {
    PascalInsight();
    Timer5->SetEnabled(false);
}

void TMainForm::aCodeInsightDblClick(TObject*) {
    aCodeInsightPnl->SetVisible(false);
    if (!Script) return;
    if (TListItem* chosen = aCodeInsight->Selected()) {
        const std::string c = chosen->Caption();
        UndoGroup group(Script);
        if (GetPrevCharInScript() != '.') Script->CommandProcessor(ecDeleteLastWord);
        Script->SetSelText(c);
        if (!c.empty() && c.back() == ')') {
            const size_t paren = c.find('(');
            if (paren != std::string::npos)
                Script->SetCaretX(Script->CaretX() - int(c.size() - paren - 1));
        }
    }
    if (Script->CanFocus()) Script->SetFocus();
    aCodeInsight->Items()->Clear();
    Timer5->SetEnabled(true);
}
