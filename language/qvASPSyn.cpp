#include "language/qvASPSyn.h"

#include "language/ASPScanner.h"

namespace {

void defineASPSyn(TClassInfo& ci) {
    HighlighterFactory<TqvASPSyn>(ci);
    using C = TqvASPSyn;
    CodeAttributeProps<C>(ci);
}

} // namespace

K_DEFINE_CLASS_INIT(TqvASPSyn, TmwCustomHighLighter, defineASPSyn)

TqvASPSyn::TqvASPSyn(TComponent* owner)
    : TLineScannerSyn(owner, std::make_unique<TASPScanner>(), TASPScanner::kKindCount) {
    using S = TASPScanner;
    CommentAttri = Attr("ASP Komentarz", {S::tkComment}, clNone, clNone, FontStyle(fsItalic));
    IdentifierAttri = Attr("ASP Identyfikator", {S::tkIdentifier, S::tkUnknown});
    KeyAttri = Attr("ASP S\xb3owo kluczowe", {S::tkKey}, clNone, clNone, FontStyle(fsBold));
    NumberAttri = Attr("ASP Liczba", {S::tkNumber});
    SpaceAttri = Attr("ASP Spacja", {S::tkSpace});
    StringAttri = Attr("ASP String", {S::tkString});
    SymbolAttri = Attr("ASP Symbol", {S::tkSymbol});
    SetDefaultAttributes(SpaceAttri, CommentAttri, KeyAttri);
    SetDefaultFilter("Visual Basic files (*.bas)|*.bas");
}
