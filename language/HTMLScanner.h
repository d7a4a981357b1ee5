#pragma once
// The scanner of the HTML highlighter: tags coloured by name (anchors, tables,
// images, style and script tags, other listed tags, unlisted tags), attribute
// names and values, character entities, text, comments, and the blocks of
// server code written inside a page (ASP, server-side includes, document
// macros, PHP, ColdFusion).
//
// Range: the low byte is the scanner state (THTMLScanner::Range).
#include "language/HTMLScannerBase.h"

class THTMLScanner final : public THTMLScannerBase {
public:
    void Next() override;
    int Run(Token* out, int room, size_t stopEnd) override;
    enum Kind : uint8_t {
        tkAnd = 0,    // character entity
        tkASP,        // ASP block
        tkSSI,        // server-side include
        tkMacro,      // document macro
        tkStyle,      // style tag name
        tkScript,     // script tag name
        tkTable,      // table tag name
        tkHref,       // anchor tag name
        tkPHP,        // PHP block
        tkCF,         // ColdFusion tag
        tkImg,        // image tag name
        tkComment,    // comment
        tkIdentifier, // attribute name, or a tag name too long for the table
        tkKey,        // listed tag name
        tkNull,       // end of the line
        tkSpace,      // whitespace
        tkString,     // quoted string outside a value position
        tkSymbol,     // "<", ">" or "="
        tkText,       // text
        tkUndefKey,   // unlisted tag name
        tkValue,      // attribute value
        kKindCount
    };
    enum Range : uint8_t {
        rsEntity = 0, // the next token is the entity the text scanner found
        rsASP = 1,
        rsComment = 7,
        rsSSI = 8,
        rsMacro = 9,
        rsPHP = 10,
        rsCF = 11,
        rsTagName = 12, // right after "<"
        rsTag = 13,     // inside a tag
        rsText = 14,    // the initial range
        rsValue = 16    // after "="
    };

    THTMLScanner();

    // The kind of a tag name (as the scanner colours it after "<").
    static uint8_t TagKind(std::string_view name);

protected:
    void CharProc() override;

private:
    void tagOpenProc();
    void wordProc();
};
