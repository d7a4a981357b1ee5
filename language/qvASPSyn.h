#pragma once
// The ASP highlighter (VBScript code of ASP pages).
#include "language/LineScannerSyn.h"

class TqvASPSyn : public TLineScannerSyn {
    K_DECLARE_CLASS(TqvASPSyn)
public:
    explicit TqvASPSyn(TComponent* owner);

    std::string GetLanguageName() const override { return "ASP"; }
    // Digits, Latin letters and "_" (no Polish letters).
    TIdentChars GetIdentChars() const override { return DefaultIdentChars(); }

    TmwHighLightAttributes* CommentAttri;    // "ASP Komentarz"
    TmwHighLightAttributes* IdentifierAttri; // "ASP Identyfikator"
    TmwHighLightAttributes* KeyAttri;        // "ASP Słowo kluczowe"
    TmwHighLightAttributes* NumberAttri;     // "ASP Liczba"
    TmwHighLightAttributes* SpaceAttri;      // "ASP Spacja"
    TmwHighLightAttributes* StringAttri;     // "ASP String"
    TmwHighLightAttributes* SymbolAttri;     // "ASP Symbol"
};
