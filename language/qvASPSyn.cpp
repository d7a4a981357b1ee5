#include "language/qvASPSyn.h"

#include "language/ASPScanner.h"

namespace {

void defineASPSyn(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TqvASPSyn(dynamic_cast<TComponent*>(o)); });
    using C = TqvASPSyn;
    AttributeProp(ci, "CommentAttri", &C::CommentAttri);
    AttributeProp(ci, "IdentifierAttri", &C::IdentifierAttri);
    AttributeProp(ci, "KeyAttri", &C::KeyAttri);
    AttributeProp(ci, "NumberAttri", &C::NumberAttri);
    AttributeProp(ci, "SpaceAttri", &C::SpaceAttri);
    AttributeProp(ci, "StringAttri", &C::StringAttri);
    AttributeProp(ci, "SymbolAttri", &C::SymbolAttri);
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
