#pragma once
// Pascal highlighter: keywords in any letter case, { } and (* *) comments over
// several lines, // comments, {$ } directives, strings with '' and #n, numbers
// with $ for hexadecimal, and asm blocks up to their end.
#include "platform/edit/StockSyn.h"

class TmwPasSyn : public TmwCodeSyn {
    K_DECLARE_CLASS(TmwPasSyn)
public:
    explicit TmwPasSyn(TComponent* owner);
    void Next() override;
    std::string GetLanguageName() const override { return "Pascal"; }

    // Ranges: the comment state in the low bits, 16 inside an asm block.
    enum : uint8_t { rsNone = 0, rsBorComment = 1, rsAnsiComment = 2, rsDirective = 3, rsAsm = 16 };

    TmwHighLightAttributes* DirectiveAttri;
    TmwHighLightAttributes* AsmAttri;
};
