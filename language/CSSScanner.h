#pragma once
// The scanner of the CSS highlighter: a small state machine that knows whether
// it is among selectors, in a rule before a property name, after a property's
// colon, or in a value.
//
// Range layout (one 32-bit value, nothing else carries over a line end):
//   bits 0-2  the scanner state (TCSSScanner::Range)
//   bits 3-5  inside a "/*" comment: the state the comment began in, to which
//             its end returns (0 outside a comment)
#include "language/LineScanner.h"

class TCSSScanner final : public TTableScanner {
public:
    enum Kind : uint8_t {
        tkComment = 0,
        tkIdentifier, // selector word
        tkKey,        // property name
        tkNull,       // end of the line
        tkString,
        tkID,      // selector beginning with "#"
        tkClass,   // selector beginning with "."
        tkSymbol,  // "{", "}", "/" and "/="
        tkUnknown, // any other single character
        tkValue,
        kKindCount
    };
    enum Range : uint8_t {
        rsSelector = 0, // outside any rule; the initial range
        rsComment = 1,
        rsRule = 2,      // inside a rule, before a property name
        rsValueNext = 3, // after a property's colon
        rsValue = 4      // inside a value or after its semicolon
    };
    static constexpr int kSavedShift = 3;

    TCSSScanner();

    void Next() override;
    int Run(Token* out, int room, size_t stopEnd) override;
    uint32_t GetRange() const override;
    void SetRange(uint32_t range) override;
    void ResetRange() override;

private:
    void charProc();
    void commentBody();
    void commentProc();
    void wordProc();
    void selectorProc(uint8_t kind);

    uint8_t saved_ = rsSelector;
};
