#pragma once
// INI highlighter: [section] lines, key=value lines (numbers as numbers), and
// comment lines starting with ";" or "#". Every line stands alone.
#include "platform/edit/StockSyn.h"

class TwmIniSyn : public TmwStockSyn {
    K_DECLARE_CLASS(TwmIniSyn)
public:
    explicit TwmIniSyn(TComponent* owner);
    void SetLine(const std::string& line, int lineNumber) override;
    void Next() override;
    std::string GetLanguageName() const override { return "INI"; }

    TmwHighLightAttributes* CommentAttri;
    TmwHighLightAttributes* KeyAttri;
    TmwHighLightAttributes* NumberAttri;
    TmwHighLightAttributes* SectionAttri;
    TmwHighLightAttributes* SpaceAttri;
    TmwHighLightAttributes* SymbolAttri;
    TmwHighLightAttributes* TextAttri;

private:
    enum Phase { phStart, phAfterSection, phValue, phDone };
    Phase phase_ = phStart;
};
