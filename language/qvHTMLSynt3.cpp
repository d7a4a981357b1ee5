#include "language/qvHTMLSynt3.h"

#include "language/HTMLScanner3.h"

namespace {

void defineHTMLSynt3(TClassInfo& ci) {
    HighlighterFactory<TqvHTMLSynt3>(ci);
    using C = TqvHTMLSynt3;
    AttributeProp(ci, "AndAttri", &C::AndAttri);
    AttributeProp(ci, "ASPAttri", &C::ASPAttri);
    AttributeProp(ci, "ScriptAttri", &C::ScriptAttri);
    AttributeProp(ci, "TableAttri", &C::TableAttri);
    AttributeProp(ci, "ImgAttri", &C::ImgAttri);
    AttributeProp(ci, "HrefAttri", &C::HrefAttri);
    AttributeProp(ci, "XMLAttri", &C::XMLAttri);
    AttributeProp(ci, "FontAttri", &C::FontAttri);
    AttributeProp(ci, "FormAttri", &C::FormAttri);
    AttributeProp(ci, "StyleAttri", &C::StyleAttri);
    AttributeProp(ci, "CommentAttri", &C::CommentAttri);
    AttributeProp(ci, "MacroAttri", &C::MacroAttri);
    AttributeProp(ci, "SSIAttri", &C::SSIAttri);
    AttributeProp(ci, "TAGAttri", &C::TAGAttri);
    AttributeProp(ci, "PHPAttri", &C::PHPAttri);
    AttributeProp(ci, "CFAttri", &C::CFAttri);
    AttributeProp(ci, "SpaceAttri", &C::SpaceAttri);
    AttributeProp(ci, "SymbolAttri", &C::SymbolAttri);
    AttributeProp(ci, "TextAttri", &C::TextAttri);
    AttributeProp(ci, "UndefKeyAttri", &C::UndefKeyAttri);
    AttributeProp(ci, "ValueAttri", &C::ValueAttri);
}

} // namespace

K_DEFINE_CLASS_INIT(TqvHTMLSynt3, TmwCustomHighLighter, defineHTMLSynt3)

TqvHTMLSynt3::TqvHTMLSynt3(TComponent* owner)
    : TLineScannerSyn(owner, std::make_unique<THTMLScanner3>(), THTMLScanner3::kKindCount) {
    using S = THTMLScanner3;
    const TFontStyles bold = FontStyle(fsBold);
    AndAttri = Attr("Znak specjalny", {S::tkAnd}, clLime, clNone, bold);
    ASPAttri = Attr("ASP", {S::tkASP}, clBlack, clYellow);
    ScriptAttri = Attr("HTML Skrypt", {S::tkScript}, clPurple);
    TableAttri = Attr("HTML Tabela", {S::tkTable}, clPurple);
    ImgAttri = Attr("HTML Obrazek", {S::tkImg}, clPurple);
    HrefAttri = Attr("HTML Odno\x9cnik", {S::tkHref}, clPurple);
    XMLAttri = Attr("XML Znacznik", {S::tkXML}, clNavy);
    FontAttri = Attr("HTML Czcionka", {S::tkFont}, TColor(33023));
    FormAttri = Attr("HTML Formularz", {S::tkForm}, clFuchsia);
    StyleAttri = Attr("HTML Styl", {S::tkStyle}, clPurple);
    CommentAttri = Attr("Komentarz", {S::tkComment});
    MacroAttri = Attr("Korvane Macros", {S::tkMacro}, clNavy, clNone, FontStyle(fsUnderline));
    SSIAttri = Attr("ASP SSI", {S::tkSSI}, clGray, clNone, bold);
    TAGAttri = Attr("Znacznik", {S::tkTag, S::tkString}, clGray, clNone, bold);
    PHPAttri = Attr("PHP", {S::tkPHP});
    CFAttri = Attr("Cold Fusion", {S::tkCF});
    SpaceAttri = Attr("Spacje", {S::tkSpace});
    SymbolAttri = Attr("Symbol", {S::tkSymbol}, clNone, clNone, bold);
    TextAttri = Attr("Tekst", {S::tkText});
    UndefKeyAttri = Attr("HTML Nieznany", {S::tkUndefKey}, clRed);
    ValueAttri = Attr("HTML Warto\x9c\xe6", {S::tkValue}, TColor(16744448));
    SetDefaultAttributes(SpaceAttri, CommentAttri, TAGAttri);
    SetDefaultFilter("HTML Document (*.htm,*.html)|*.htm;*.html");
}
