#pragma once
// The HTML highlighter, version 2: every part of a tag in the colour of the
// group its name belongs to; values, entities, text, comments and the server
// blocks in colours of their own.
#include "language/LineScannerSyn.h"

class TqvHTMLSynt3 : public TLineScannerSyn {
    K_DECLARE_CLASS(TqvHTMLSynt3)
public:
    explicit TqvHTMLSynt3(TComponent* owner);

    std::string GetLanguageName() const override { return "HTML (wersja 2)"; }
    TIdentChars GetIdentChars() const override { return PolishIdentChars(); }

    // Display names are the colour schemes' keys. No token takes SymbolAttri
    // or UndefKeyAttri: they keep a value for the schemes.
    TmwHighLightAttributes* AndAttri;      // "Znak specjalny"
    TmwHighLightAttributes* ASPAttri;      // "ASP"
    TmwHighLightAttributes* ScriptAttri;   // "HTML Skrypt"
    TmwHighLightAttributes* TableAttri;    // "HTML Tabela"
    TmwHighLightAttributes* ImgAttri;      // "HTML Obrazek"
    TmwHighLightAttributes* HrefAttri;     // "HTML Odnośnik"
    TmwHighLightAttributes* XMLAttri;      // "XML Znacznik"
    TmwHighLightAttributes* FontAttri;     // "HTML Czcionka"
    TmwHighLightAttributes* FormAttri;     // "HTML Formularz"
    TmwHighLightAttributes* StyleAttri;    // "HTML Styl"
    TmwHighLightAttributes* CommentAttri;  // "Komentarz"
    TmwHighLightAttributes* MacroAttri;    // "Korvane Macros"
    TmwHighLightAttributes* SSIAttri;      // "ASP SSI"
    TmwHighLightAttributes* TAGAttri;      // "Znacznik"
    TmwHighLightAttributes* PHPAttri;      // "PHP"
    TmwHighLightAttributes* CFAttri;       // "Cold Fusion"
    TmwHighLightAttributes* SpaceAttri;    // "Spacje"
    TmwHighLightAttributes* SymbolAttri;   // "Symbol"
    TmwHighLightAttributes* TextAttri;     // "Tekst"
    TmwHighLightAttributes* UndefKeyAttri; // "HTML Nieznany"
    TmwHighLightAttributes* ValueAttri;    // "HTML Wartość"
};
