#include "language/MainHighlighters.h"

#include "language/mwCSSSyn3.h"
#include "language/qvASPSyn.h"
#include "language/qvHighlighterMulti.h"
#include "language/qvHTMLSynt.h"
#include "language/qvHTMLSynt3.h"
#include "language/qvJScriptSyn.h"
#include "platform/edit/PhpSyn.h"

void RegisterProgramHighlighters() {
    static const bool registered = [] {
        RegisterHighlighter(TqvHTMLSynt::StaticClassInfo());
        RegisterHighlighter(TqvHTMLSynt3::StaticClassInfo());
        RegisterHighlighter(TqvJScriptSyn::StaticClassInfo());
        RegisterHighlighter(TqvASPSyn::StaticClassInfo());
        RegisterHighlighter(TqvCSSSyn3::StaticClassInfo());
        return true;
    }();
    (void)registered;
}

namespace {

const TFontStyles kBold = FontStyle(fsBold);
const TFontStyles kItalic = FontStyle(fsItalic);
// red 0, green 64, blue 128
constexpr TColor kDarkBlue = TColor(8404992);
// red 0, green 0, blue 160
constexpr TColor kTagBlue = TColor(10485760);

template <class T> T* make(TComponent* owner, const char* name) {
    T* c = new T(owner);
    c->SetName(name);
    return c;
}

TqvHTMLSynt* makeHtm(TComponent* owner) {
    auto* h = make<TqvHTMLSynt>(owner, "htm");
    h->SetTag(1);
    h->SetDefaultFilter("*.brak");
    h->BeginUpdate();
    SetAttr(h->AndAttri, clGreen, clWindow, kItalic);
    SetAttr(h->ASPAttri, kDarkBlue, clYellow);
    SetAttr(h->CommentAttri, clGray, clWindow, kItalic);
    SetAttr(h->IdentifierAttri, kTagBlue, clWindow);
    SetAttr(h->KeyAttri, kTagBlue, clWindow);
    SetAttr(h->SpaceAttri, clWindowText, clWindow);
    SetAttr(h->SymbolAttri, clWindowText, clWindow, kBold);
    SetAttr(h->TextAttri, clWindowText, clWindow);
    SetAttr(h->UndefKeyAttri, kTagBlue, clWindow);
    SetAttr(h->ValueAttri, clBlue, clWindow);
    h->EndUpdate();
    return h;
}

TqvHTMLSynt3* makeHtm2(TComponent* owner) {
    auto* h = make<TqvHTMLSynt3>(owner, "qvHTMLSynt21");
    h->SetDefaultFilter("*.htm;*.html;*.shtml;*.asp;*.php");
    SetAttr(h->ValueAttri, clBlue);
    return h;
}

TqvCSSSyn3* makeCss(TComponent* owner) {
    auto* h = make<TqvCSSSyn3>(owner, "CSSSyn");
    h->SetTag(8);
    h->SetDefaultFilter("*.css");
    h->BeginUpdate();
    SetAttr(h->CommentAttri, clGray, clNone, kItalic);
    SetAttr(h->IdentifierAttri, clBlue);
    SetAttr(h->KeyAttri, clGreen);
    SetAttr(h->ValueAttri, clNavy);
    SetAttr(h->IDAttri, clPurple);
    SetAttr(h->ClassAttri, clPurple);
    SetAttr(h->StringAttri, clRed, clNone, kBold);
    SetAttr(h->SymbolAttri, clNavy, clNone, kBold);
    h->EndUpdate();
    return h;
}

TqvJScriptSyn* makeJs(TComponent* owner) {
    auto* h = make<TqvJScriptSyn>(owner, "JScriptSyn");
    h->SetTag(9);
    h->SetDefaultFilter("*.js");
    h->BeginUpdate();
    SetAttr(h->CommentAttri, clBlue, clWindow, kItalic);
    SetAttr(h->KeyAttri, kDarkBlue, clNone, kBold);
    SetAttr(h->NumberAttri, clFuchsia, clWindow);
    SetAttr(h->SpaceAttri, clWindow, clWindow);
    SetAttr(h->StringAttri, clBlack, clWindow, kItalic);
    SetAttr(h->SymbolAttri, clBlue, clNone, kBold);
    h->EndUpdate();
    return h;
}

TmwCustomHighLighter* findOrMakePhp(TComponent* owner) {
    if (auto* php = dynamic_cast<TmwCustomHighLighter*>(owner->FindComponent("PHP"))) return php;
    auto* h = make<TwmPHPSyn>(owner, "PHP");
    h->SetDefaultFilter("*.php;*.php3;*.phtml;*.inc");
    h->CommentAttri->SetStyle(kItalic);
    h->KeyAttri->SetStyle(kBold);
    return h;
}

TqvASPSyn* makeAsp(TComponent* owner) {
    auto* h = make<TqvASPSyn>(owner, "qvASPSyn");
    h->SetDefaultFilter("*.asp");
    h->BeginUpdate();
    SetAttr(h->CommentAttri, clGray, clNone, kItalic);
    SetAttr(h->IdentifierAttri, clBlue);
    SetAttr(h->KeyAttri, clGreen, clNone, kBold);
    SetAttr(h->NumberAttri, clFuchsia);
    SetAttr(h->StringAttri, clPurple);
    SetAttr(h->SymbolAttri, clRed);
    h->EndUpdate();
    return h;
}

void addScheme(TqvMultiSyn2* multi, bool caseSensitive, const char* start, const char* end,
               TmwCustomHighLighter* hl, TColor marker, TFontStyles style = 0) {
    TgmScheme* s = multi->Schemes()->Add();
    s->SetCaseSensitive(caseSensitive);
    s->SetStartExpr(start);
    s->SetEndExpr(end);
    s->SetHighlighter(hl);
    s->MarkerAttri()->SetAll(marker, clNone, style);
}

TqvMultiSyn2* makeMulti(TComponent* owner, const char* name, TmwCustomHighLighter* def,
                        const TMainHighlighters& h) {
    auto* m = make<TqvMultiSyn2>(owner, name);
    m->SetDefaultHighlighter(def);
    addScheme(m, false, "<style[^\\>]*>", "</style>", h.CSSSyn, clPurple);
    addScheme(m, false, "<script[^\\>]*>", "</script>", h.JScriptSyn, clOlive);
    addScheme(m, false, "<[?]([^x]|$)", "[?]>", h.PHP, clRed, kBold);
    addScheme(m, true, "<[%]([^%]|$)", "[%]>", h.qvASPSyn, clNone);
    return m;
}

} // namespace

TMainHighlighters CreateMainHighlighters(TComponent* owner) {
    TMainHighlighters h;
    h.htm = makeHtm(owner);
    h.qvHTMLSynt21 = makeHtm2(owner);
    h.CSSSyn = makeCss(owner);
    h.JScriptSyn = makeJs(owner);
    h.PHP = findOrMakePhp(owner);
    h.qvASPSyn = makeAsp(owner);
    h.wmHTM = makeMulti(owner, "wmHTM", h.htm, h);
    h.wmHTM2 = makeMulti(owner, "wmHTM2", h.qvHTMLSynt21, h);
    return h;
}

void CopyMarkerAttributes(TqvMultiSyn2& multi) {
    TmwCustomHighLighter* def = multi.DefaultHighlighter();
    if (!def) return;
    const char* const sources[] = {"HTML Styl", "HTML Skrypt", "PHP"};
    for (int i = 0; i < 3 && i < multi.Schemes()->Count(); ++i)
        if (TmwHighLightAttributes* a = def->AttributeByName(sources[i]))
            multi.Schemes()->GetItem(i)->MarkerAttri()->Assign(a);
}
