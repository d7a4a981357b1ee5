#pragma once
// Java highlighter: keywords, /* */ comments and /** */ documentation over
// several lines, // comments, strings and characters with escapes, numbers.
#include "platform/edit/StockSyn.h"

class TmwJavaSyn : public TmwCodeSyn {
    K_DECLARE_CLASS(TmwJavaSyn)
public:
    explicit TmwJavaSyn(TComponent* owner);
    void Next() override;
    std::string GetLanguageName() const override { return "Java"; }

    enum : uint8_t { rsNone = 0, rsComment = 1, rsDocument = 2 };

    TmwHighLightAttributes* DocumentAttri;
    TmwHighLightAttributes* CharAttri;
};
