#pragma once
// The scanner of the HTML highlighter, version 2: the whole of a tag, from its
// "<" and name through its attributes to its ">", takes the colour of the group
// its name belongs to (anchors, images, fonts, forms, scripts, styles, tables,
// XML and XSL, or the general tag colour). Quoted values, entities, text,
// comments and the embedded server blocks have colours of their own.
//
// Range layout (one 32-bit value, nothing else carries over a line end):
//   bits 0-4  the scanner state (THTMLScanner3::Range)
//   bits 5-9  the kind of the last tag opening, which every token inside a tag
//             takes, so a tag continued on the next line keeps its group
// The entity list is the HTML highlighter's (kHTMLEntities).
#include "language/HTMLScannerBase.h"

class THTMLScanner3 final : public THTMLScannerBase {
public:
    void Next() override;
    int Run(Token* out, int room, size_t stopEnd) override;
    enum Kind : uint8_t {
        tkAnd = 0,  // character entity
        tkTag,      // part of a tag of the general group
        tkASP,      // ASP block
        tkSSI,      // server-side include
        tkMacro,    // document macro
        tkStyle,    // part of a style tag
        tkScript,   // part of a script tag
        tkTable,    // part of a table tag
        tkHref,     // part of an anchor tag
        tkXML,      // part of an XML or XSL tag
        tkForm,     // part of a form tag
        tkFont,     // part of a font tag
        tkPHP,      // PHP block
        tkCF,       // ColdFusion tag
        tkImg,      // part of an image tag
        tkComment,  // comment
        tkNull,     // end of the line
        tkSpace,    // whitespace
        tkString,   // quoted string outside a value position
        tkSymbol,   // never produced (its attribute keeps a scheme value)
        tkText,     // text
        tkUndefKey, // never produced
        tkValue,    // quoted attribute value
        kKindCount
    };
    enum Range : uint8_t {
        rsEntity = 0,
        rsASP = 1,
        rsScript = 2,
        rsTable = 3,
        rsImg = 4,
        rsAnchor = 5,
        rsXML = 6,
        rsForm = 7,
        rsFont = 8,
        rsStyle = 9,
        rsComment = 10,
        rsSSI = 11,
        rsTag = 12, // in a tag of the general group
        rsMacro = 13,
        rsPHP = 14,
        rsCF = 15,
        rsText = 16, // the initial range
        rsValue = 18 // after "="
    };
    static constexpr int kTagKindShift = 5;
    static constexpr uint8_t kInitialTagKind = tkText;

    THTMLScanner3();

    uint32_t GetRange() const override;
    void SetRange(uint32_t range) override;
    void ResetRange() override;

    uint8_t LastTagKind() const { return lastTagKind_; }

protected:
    void CharProc() override;

private:
    void tagOpenProc();
    void wordProc();

    uint8_t lastTagKind_ = kInitialTagKind;
};
