#include "language/qvJScriptSyn.h"

#include "language/JScriptScanner.h"

namespace {

void defineJScriptSyn(TClassInfo& ci) {
    HighlighterFactory<TqvJScriptSyn>(ci);
    using C = TqvJScriptSyn;
    CodeAttributeProps<C>(ci);
    AttributeProp(ci, "ObiektAttri", &C::ObiektAttri);
    AttributeProp(ci, "KlientAttri", &C::KlientAttri);
}

} // namespace

K_DEFINE_CLASS_INIT(TqvJScriptSyn, TmwCustomHighLighter, defineJScriptSyn)

TqvJScriptSyn::TqvJScriptSyn(TComponent* owner)
    : TLineScannerSyn(owner, std::make_unique<TJScriptScanner>(), TJScriptScanner::kKindCount) {
    using S = TJScriptScanner;
    CommentAttri = Attr("JS Komentarz", {S::tkComment}, clNone, clNone, FontStyle(fsItalic));
    IdentifierAttri = Attr("JS Identyfikator", {S::tkIdentifier});
    KeyAttri = Attr("JS Zarezerwowane", {S::tkKey}, clNone, clNone, FontStyle(fsBold));
    NumberAttri = Attr("JS Numer", {S::tkNumber});
    SpaceAttri = Attr("JS Spacje", {S::tkSpace});
    StringAttri = Attr("JS String", {S::tkString, S::tkUnknown});
    SymbolAttri = Attr("JS Symbol", {S::tkSymbol});
    ObiektAttri = Attr("JS Obiekty", {S::tkObject});
    KlientAttri = Attr("JS Klient", {S::tkClient});
    SetDefaultAttributes(SpaceAttri, CommentAttri, KeyAttri);
    SetDefaultFilter("Javascript files (*.js)|*.js");
}
