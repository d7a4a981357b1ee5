#pragma once
// The JavaScript highlighter.
#include "language/LineScannerSyn.h"

class TqvJScriptSyn : public TLineScannerSyn {
    K_DECLARE_CLASS(TqvJScriptSyn)
public:
    explicit TqvJScriptSyn(TComponent* owner);

    std::string GetLanguageName() const override { return "Javascript"; }
    // The scanner takes "_" into words too; the word characters do not.
    TIdentChars GetIdentChars() const override { return PolishIdentChars(); }

    TmwHighLightAttributes* CommentAttri;    // "JS Komentarz"
    TmwHighLightAttributes* IdentifierAttri; // "JS Identyfikator"
    TmwHighLightAttributes* KeyAttri;        // "JS Zarezerwowane"
    TmwHighLightAttributes* NumberAttri;     // "JS Numer"
    TmwHighLightAttributes* SpaceAttri;      // "JS Spacje"
    TmwHighLightAttributes* StringAttri;     // "JS String"
    TmwHighLightAttributes* SymbolAttri;     // "JS Symbol"
    TmwHighLightAttributes* ObiektAttri;     // "JS Obiekty"
    TmwHighLightAttributes* KlientAttri;     // "JS Klient"
};
