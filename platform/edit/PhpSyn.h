#pragma once
// PHP highlighter: keywords in any letter case, $ variables, /* */ comments
// over several lines, // and # comments (up to "?>"), strings with escapes
// (continued over lines), numbers, and the "<?php", "<?" and "?>" tags.
#include "platform/edit/StockSyn.h"

class TwmPHPSyn : public TmwCodeSyn {
    K_DECLARE_CLASS(TwmPHPSyn)
public:
    explicit TwmPHPSyn(TComponent* owner);
    void Next() override;
    std::string GetLanguageName() const override { return "PHP"; }

    enum : uint8_t { rsNone = 0, rsComment = 1, rsDoubleQuoted = 2, rsSingleQuoted = 3 };

    TmwHighLightAttributes* VariableAttri;
};
