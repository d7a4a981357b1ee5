#include "language/qvHTMLSynt.h"

#include "language/HTMLScanner.h"

namespace {

void defineHTMLSynt(TClassInfo& ci) {
    HighlighterFactory<TqvHTMLSynt>(ci);
    using C = TqvHTMLSynt;
    AttributeProp(ci, "AndAttri", &C::AndAttri);
    AttributeProp(ci, "ASPAttri", &C::ASPAttri);
    AttributeProp(ci, "ScriptAttri", &C::ScriptAttri);
    AttributeProp(ci, "TableAttri", &C::TableAttri);
    AttributeProp(ci, "ImgAttri", &C::ImgAttri);
    AttributeProp(ci, "HrefAttri", &C::HrefAttri);
    AttributeProp(ci, "StyleAttri", &C::StyleAttri);
    AttributeProp(ci, "CommentAttri", &C::CommentAttri);
    AttributeProp(ci, "MacroAttri", &C::MacroAttri);
    AttributeProp(ci, "SSIAttri", &C::SSIAttri);
    AttributeProp(ci, "PHPAttri", &C::PHPAttri);
    AttributeProp(ci, "CFAttri", &C::CFAttri);
    AttributeProp(ci, "IdentifierAttri", &C::IdentifierAttri);
    AttributeProp(ci, "KeyAttri", &C::KeyAttri);
    AttributeProp(ci, "SpaceAttri", &C::SpaceAttri);
    AttributeProp(ci, "SymbolAttri", &C::SymbolAttri);
    AttributeProp(ci, "TextAttri", &C::TextAttri);
    AttributeProp(ci, "UndefKeyAttri", &C::UndefKeyAttri);
    AttributeProp(ci, "ValueAttri", &C::ValueAttri);
}

} // namespace

K_DEFINE_CLASS_INIT(TqvHTMLSynt, TmwCustomHighLighter, defineHTMLSynt)

TqvHTMLSynt::TqvHTMLSynt(TComponent* owner)
    : TLineScannerSyn(owner, std::make_unique<THTMLScanner>(), THTMLScanner::kKindCount) {
    using S = THTMLScanner;
    const TFontStyles bold = FontStyle(fsBold);
    AndAttri = Attr("Znak specjalny", {S::tkAnd}, clLime, clNone, bold);
    ASPAttri = Attr("ASP", {S::tkASP}, clBlack, clYellow);
    ScriptAttri = Attr("HTML Skrypt", {S::tkScript}, clPurple);
    TableAttri = Attr("HTML Tabela", {S::tkTable}, clPurple);
    ImgAttri = Attr("HTML Obrazek", {S::tkImg}, clPurple);
    HrefAttri = Attr("HTML Odno\x9cnik", {S::tkHref}, clPurple);
    StyleAttri = Attr("HTML Styl", {S::tkStyle}, clPurple);
    CommentAttri = Attr("Komentarz", {S::tkComment});
    MacroAttri = Attr("Korvane Macros", {S::tkMacro}, clNavy, clNone, FontStyle(fsUnderline));
    SSIAttri = Attr("ASP SSI", {S::tkSSI}, clGray, clNone, bold);
    PHPAttri = Attr("PHP", {S::tkPHP});
    CFAttri = Attr("Cold Fusion", {S::tkCF});
    IdentifierAttri = Attr("HTML Parametr", {S::tkIdentifier});
    KeyAttri = Attr("HTML Znacznik", {S::tkKey}, TColor(16711808));
    SpaceAttri = Attr("Spacje", {S::tkSpace});
    SymbolAttri = Attr("Symbol", {S::tkSymbol}, clNone, clNone, bold);
    TextAttri = Attr("Tekst", {S::tkText});
    UndefKeyAttri = Attr("HTML Nieznany", {S::tkUndefKey}, clRed);
    ValueAttri = Attr("HTML Warto\x9c\xe6", {S::tkValue, S::tkString}, TColor(16744448));
    SetDefaultAttributes(SpaceAttri, CommentAttri, KeyAttri);
    SetDefaultFilter("HTML Document (*.htm,*.html)|*.htm;*.html");
}
