#pragma once
// The scanner of the JavaScript highlighter: comments, reserved words and the
// names of the browser object model in three groups, numbers, strings and
// symbols. Range: the low byte, 1 normal or 3 inside a "/*" comment.
#include "language/LineScanner.h"

class TJScriptScanner final : public TTableScanner {
public:
    enum Kind : uint8_t {
        tkComment = 0,
        tkIdentifier,
        tkKey,  // reserved word
        tkNull, // end of the line
        tkNumber,
        tkSpace,
        tkString,
        tkSymbol,
        tkUnknown, // any other character
        tkObject,  // object word
        tkClient,  // client word
        kKindCount
    };
    enum Range : uint8_t { rsNormal = 1, rsComment = 3 };

    TJScriptScanner();
    void Next() override;
    int Run(Token* out, int room, size_t stopEnd) override;

    // The kind of a whole word (a keyword group, or tkIdentifier).
    static uint8_t WordKind(std::string_view word);
    static const TIdentHashTable& Keywords();

private:
    void charProc();
    void commentProc();
    void identProc();
    void slashProc();
    // One symbol, taking the next byte with it when it is one of these.
    void symbolProc(std::string_view followers);
};
