#pragma once
// The CSS highlighter.
#include "language/LineScannerSyn.h"

class TqvCSSSyn3 : public TLineScannerSyn {
    K_DECLARE_CLASS(TqvCSSSyn3)
public:
    explicit TqvCSSSyn3(TComponent* owner);

    std::string GetLanguageName() const override { return "CSS"; }
    // "#", "-", digits, Latin letters and "_".
    TIdentChars GetIdentChars() const override;

    // IdentifierAttri colours selectors and KeyAttri property names; both
    // display names are colour-scheme keys and stay as they are.
    TmwHighLightAttributes* CommentAttri;    // "CSS Komentarz"
    TmwHighLightAttributes* IdentifierAttri; // "CSS Parametr"
    TmwHighLightAttributes* KeyAttri;        // "CSS Selektor"
    TmwHighLightAttributes* ValueAttri;      // "CSS Wartość"
    TmwHighLightAttributes* IDAttri;         // "CSS ID"
    TmwHighLightAttributes* ClassAttri;      // "CSS Class"
    TmwHighLightAttributes* StringAttri;     // "CSS String"
    TmwHighLightAttributes* SymbolAttri;     // "CSS Symbol"
};
