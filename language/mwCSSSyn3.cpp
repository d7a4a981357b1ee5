#include "language/mwCSSSyn3.h"

#include "language/CSSScanner.h"

namespace {

void defineCSSSyn3(TClassInfo& ci) {
    HighlighterFactory<TqvCSSSyn3>(ci);
    using C = TqvCSSSyn3;
    AttributeProp(ci, "CommentAttri", &C::CommentAttri);
    AttributeProp(ci, "IdentifierAttri", &C::IdentifierAttri);
    AttributeProp(ci, "KeyAttri", &C::KeyAttri);
    AttributeProp(ci, "ValueAttri", &C::ValueAttri);
    AttributeProp(ci, "IDAttri", &C::IDAttri);
    AttributeProp(ci, "ClassAttri", &C::ClassAttri);
    AttributeProp(ci, "StringAttri", &C::StringAttri);
    AttributeProp(ci, "SymbolAttri", &C::SymbolAttri);
}

} // namespace

K_DEFINE_CLASS_INIT(TqvCSSSyn3, TmwCustomHighLighter, defineCSSSyn3)

TqvCSSSyn3::TqvCSSSyn3(TComponent* owner)
    : TLineScannerSyn(owner, std::make_unique<TCSSScanner>(), TCSSScanner::kKindCount) {
    using S = TCSSScanner;
    CommentAttri = Attr("CSS Komentarz", {S::tkComment});
    IdentifierAttri = Attr("CSS Parametr", {S::tkIdentifier, S::tkUnknown});
    KeyAttri = Attr("CSS Selektor", {S::tkKey});
    ValueAttri = Attr("CSS Warto\x9c\xe6", {S::tkValue});
    IDAttri = Attr("CSS ID", {S::tkID});
    ClassAttri = Attr("CSS Class", {S::tkClass});
    StringAttri = Attr("CSS String", {S::tkString});
    SymbolAttri = Attr("CSS Symbol", {S::tkSymbol});
    SetDefaultAttributes(nullptr, CommentAttri, KeyAttri);
    SetDefaultFilter("CSS Files (*.css)|*.css");
}

TIdentChars TqvCSSSyn3::GetIdentChars() const {
    static const TIdentChars chars = [] {
        TIdentChars c = DefaultIdentChars();
        c.set('#');
        c.set('-');
        return c;
    }();
    return chars;
}
