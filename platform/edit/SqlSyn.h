#pragma once
// SQL highlighter: keywords in any letter case, -- and /* */ comments (the
// latter over several lines), strings in single quotes with '' (continued over
// lines), quoted identifiers, numbers.
#include "platform/edit/StockSyn.h"

class TwmSQLSyn : public TmwCodeSyn {
    K_DECLARE_CLASS(TwmSQLSyn)
public:
    explicit TwmSQLSyn(TComponent* owner);
    void Next() override;
    std::string GetLanguageName() const override { return "SQL"; }

    enum : uint8_t { rsNone = 0, rsComment = 1, rsString = 2 };

private:
    void scanString();
};
