#pragma once
// The scanner of the ASP highlighter (VBScript code): comments, keywords and
// built-in functions, numbers, strings, date literals and symbols. Every line
// is scanned alike; nothing carries over a line end (the range stays 0).
#include "language/LineScanner.h"

class TASPScanner : public TTableScanner {
public:
    enum Kind : uint8_t {
        tkComment = 0,
        tkIdentifier,
        tkKey,
        tkNull, // end of the line
        tkNumber,
        tkSpace,
        tkString, // string or date literal
        tkSymbol,
        tkUnknown, // any other character
        kKindCount
    };

    TASPScanner();
    void Next() override;

    static uint8_t WordKind(std::string_view word);
    static const TIdentHashTable& Keywords();

private:
    void identProc();
};
