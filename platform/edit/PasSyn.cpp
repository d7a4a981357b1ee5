#include "platform/edit/PasSyn.h"

K_DEFINE_CLASS_INIT(TmwPasSyn, TmwCodeSyn, StockSynClassInit<TmwPasSyn>)

static const TKeywordTable& pasKeywords() {
    static const TKeywordTable t({"and",
                                  "array",
                                  "as",
                                  "asm",
                                  "begin",
                                  "case",
                                  "class",
                                  "const",
                                  "constructor",
                                  "destructor",
                                  "dispinterface",
                                  "div",
                                  "do",
                                  "downto",
                                  "else",
                                  "end",
                                  "except",
                                  "exports",
                                  "file",
                                  "finalization",
                                  "finally",
                                  "for",
                                  "function",
                                  "goto",
                                  "if",
                                  "implementation",
                                  "in",
                                  "inherited",
                                  "initialization",
                                  "inline",
                                  "interface",
                                  "is",
                                  "label",
                                  "library",
                                  "mod",
                                  "nil",
                                  "not",
                                  "object",
                                  "of",
                                  "or",
                                  "out",
                                  "packed",
                                  "procedure",
                                  "program",
                                  "property",
                                  "raise",
                                  "record",
                                  "repeat",
                                  "resourcestring",
                                  "set",
                                  "shl",
                                  "shr",
                                  "string",
                                  "then",
                                  "threadvar",
                                  "to",
                                  "try",
                                  "type",
                                  "unit",
                                  "until",
                                  "uses",
                                  "var",
                                  "while",
                                  "with",
                                  "xor",
                                  "private",
                                  "protected",
                                  "public",
                                  "published",
                                  "virtual",
                                  "override",
                                  "overload",
                                  "abstract",
                                  "forward",
                                  "external"},
                                 false);
    return t;
}

TmwPasSyn::TmwPasSyn(TComponent* owner) : TmwCodeSyn(owner, clNavy, clNone) {
    DirectiveAttri = Attr(tkDirective, "Directive", clTeal);
    AsmAttri = Attr(tkAsm, "Assembler", clGreen);
    SetDefaultFilter("Pascal Files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc");
}

void TmwPasSyn::Next() {
    fTokenPos = Run;
    if (AtEnd()) return ScanEnd();
    uint8_t asmFlag = fRange & rsAsm;
    switch (fRange & 15) {
    case rsBorComment:
        if (ScanUntil("}", tkComment)) fRange = asmFlag;
        return;
    case rsAnsiComment:
        if (ScanUntil("*)", tkComment)) fRange = asmFlag;
        return;
    case rsDirective:
        if (ScanUntil("}", tkDirective)) fRange = asmFlag;
        return;
    default:
        break;
    }
    unsigned char c = At(Run);
    if (c <= 32) return ScanSpace();
    if (c == '{') {
        bool directive = At(Run + 1) == '$';
        ++Run;
        if (!ScanUntil("}", directive ? tkDirective : tkComment))
            fRange = uint8_t(asmFlag | (directive ? rsDirective : rsBorComment));
        return;
    }
    if (c == '(' && At(Run + 1) == '*') {
        Run += 2;
        if (!ScanUntil("*)", tkComment)) fRange = uint8_t(asmFlag | rsAnsiComment);
        return;
    }
    if (c == '/' && At(Run + 1) == '/') return ScanToLineEnd(tkComment);
    if (c == '\'' || c == '#') {
        // 'it''s', #13#10 and 'a'#9'b' are one string.
        fTokenID = tkString;
        for (;;) {
            if (At(Run) == '\'') {
                ScanQuoted('\'', false);
            } else if (At(Run) == '#') {
                ++Run;
                if (At(Run) == '$') ++Run;
                SkipHexDigits();
            } else {
                break;
            }
        }
        return;
    }
    if (c == '$') {
        ++Run;
        SkipHexDigits();
        fTokenID = asmFlag ? tkAsm : tkNumber;
        return;
    }
    if (IsDigit(c)) {
        ScanDecimal();
        if (asmFlag) fTokenID = tkAsm;
        return;
    }
    if (DefaultIdentChars().test(c)) {
        int start = Run;
        ScanWord(DefaultIdentChars(), &pasKeywords());
        int len = Run - start;
        auto is = [&](const char* w) { return SameWord(start, len, w); };
        if (asmFlag) {
            if (fTokenID == tkKey && is("end")) {
                fRange = uint8_t(fRange & ~rsAsm);
            } else {
                fTokenID = tkAsm;
            }
        } else if (fTokenID == tkKey && is("asm")) {
            fRange = uint8_t(fRange | rsAsm);
        }
        return;
    }
    ++Run;
    fTokenID = asmFlag ? tkAsm : (c < 128 ? tkSymbol : tkUnknown);
}
