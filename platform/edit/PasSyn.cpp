#include "platform/edit/PasSyn.h"

static void definePas(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TmwPasSyn(dynamic_cast<TComponent*>(o)); });
}
K_DEFINE_CLASS_INIT(TmwPasSyn, TmwStockSyn, definePas)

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

TmwPasSyn::TmwPasSyn(TComponent* owner) : TmwStockSyn(owner, rsNone) {
    CommentAttri = Attr(tkComment, "Comment", clNavy, clNone, FontStyle(fsItalic));
    DirectiveAttri = Attr(tkDirective, "Directive", clTeal);
    IdentifierAttri = Attr(tkIdentifier, "Identifier");
    KeyAttri = Attr(tkKey, "Keyword", clNone, clNone, FontStyle(fsBold));
    NumberAttri = Attr(tkNumber, "Number", clBlue);
    SpaceAttri = Attr(tkSpace, "Space");
    StringAttri = Attr(tkString, "String", clMaroon);
    SymbolAttri = Attr(tkSymbol, "Symbol");
    AsmAttri = Attr(tkAsm, "Assembler", clGreen);
    Share(tkUnknown, tkSymbol);
    SetDefaultFilter("Pascal Files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc");
}

static bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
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
    if (c == '/' && At(Run + 1) == '/') {
        Run = fLineLen;
        fTokenID = tkComment;
        return;
    }
    if (c == '\'' || c == '#') {
        // 'it''s', #13#10 and 'a'#9'b' are one string.
        fTokenID = tkString;
        for (;;) {
            if (At(Run) == '\'') {
                ScanQuoted('\'', false);
            } else if (At(Run) == '#') {
                ++Run;
                if (At(Run) == '$') ++Run;
                while (isDigit(At(Run)) || (At(Run) >= 'A' && At(Run) <= 'F') ||
                       (At(Run) >= 'a' && At(Run) <= 'f'))
                    ++Run;
            } else {
                break;
            }
        }
        return;
    }
    if (c == '$') {
        ++Run;
        while (isDigit(At(Run)) || (At(Run) >= 'A' && At(Run) <= 'F') ||
               (At(Run) >= 'a' && At(Run) <= 'f'))
            ++Run;
        fTokenID = asmFlag ? tkAsm : tkNumber;
        return;
    }
    if (isDigit(c)) {
        while (isDigit(At(Run))) ++Run;
        if (At(Run) == '.' && isDigit(At(Run + 1))) {
            ++Run;
            while (isDigit(At(Run))) ++Run;
        }
        if ((At(Run) == 'e' || At(Run) == 'E') &&
            (isDigit(At(Run + 1)) ||
             ((At(Run + 1) == '-' || At(Run + 1) == '+') && isDigit(At(Run + 2))))) {
            Run += 2;
            while (isDigit(At(Run))) ++Run;
        }
        fTokenID = asmFlag ? tkAsm : tkNumber;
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
