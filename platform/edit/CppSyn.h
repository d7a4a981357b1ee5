#pragma once
// C++ highlighter: keywords, /* */ comments over several lines, // comments,
// preprocessor lines (continued by a final backslash), strings and character
// literals with backslash escapes, numbers.
#include "platform/edit/StockSyn.h"

class TDcjCppSyn : public TmwCodeSyn {
    K_DECLARE_CLASS(TDcjCppSyn)
public:
    explicit TDcjCppSyn(TComponent* owner);
    void Next() override;
    std::string GetLanguageName() const override { return "C++"; }

    enum : uint8_t { rsNone = 0, rsComment = 1, rsPreprocessor = 2 };

    TmwHighLightAttributes* PreprocessorAttri;
    TmwHighLightAttributes* CharAttri;
};
