#pragma once
// Perl highlighter: keywords and built-in functions, # comments, $ @ % variables,
// strings in double, single and back quotes (continued over lines), numbers,
// and POD documentation from a line starting with "=" to the line "=cut".
#include "platform/edit/StockSyn.h"

class TmwPerlSyn : public TmwCodeSyn {
    K_DECLARE_CLASS(TmwPerlSyn)
public:
    explicit TmwPerlSyn(TComponent* owner);
    void Next() override;
    std::string GetLanguageName() const override { return "Perl"; }

    enum : uint8_t { rsNone = 0, rsPod = 1, rsDoubleQuoted = 2, rsSingleQuoted = 3 };

    TmwHighLightAttributes* DocumentAttri;
    TmwHighLightAttributes* VariableAttri;
};
