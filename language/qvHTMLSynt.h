#pragma once
// The HTML highlighter: tags by name, attribute names and values, entities,
// text, comments and the server blocks written inside a page.
#include "language/LineScannerSyn.h"

class TqvHTMLSynt : public TLineScannerSyn {
    K_DECLARE_CLASS(TqvHTMLSynt)
public:
    explicit TqvHTMLSynt(TComponent* owner);

    std::string GetLanguageName() const override { return "HTML"; }
    TIdentChars GetIdentChars() const override { return PolishIdentChars(); }

    // Display names are the colour schemes' keys.
    TmwHighLightAttributes* AndAttri;        // "Znak specjalny"
    TmwHighLightAttributes* ASPAttri;        // "ASP"
    TmwHighLightAttributes* ScriptAttri;     // "HTML Skrypt"
    TmwHighLightAttributes* TableAttri;      // "HTML Tabela"
    TmwHighLightAttributes* ImgAttri;        // "HTML Obrazek"
    TmwHighLightAttributes* HrefAttri;       // "HTML Odnośnik"
    TmwHighLightAttributes* StyleAttri;      // "HTML Styl"
    TmwHighLightAttributes* CommentAttri;    // "Komentarz"
    TmwHighLightAttributes* MacroAttri;      // "Korvane Macros"
    TmwHighLightAttributes* SSIAttri;        // "ASP SSI"
    TmwHighLightAttributes* PHPAttri;        // "PHP"
    TmwHighLightAttributes* CFAttri;         // "Cold Fusion"
    TmwHighLightAttributes* IdentifierAttri; // "HTML Parametr"
    TmwHighLightAttributes* KeyAttri;        // "HTML Znacznik"
    TmwHighLightAttributes* SpaceAttri;      // "Spacje"
    TmwHighLightAttributes* SymbolAttri;     // "Symbol"
    TmwHighLightAttributes* TextAttri;       // "Tekst"
    TmwHighLightAttributes* UndefKeyAttri;   // "HTML Nieznany"
    TmwHighLightAttributes* ValueAttri;      // "HTML Wartość"
};
