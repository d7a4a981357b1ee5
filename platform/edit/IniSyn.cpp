#include "platform/edit/IniSyn.h"

K_DEFINE_CLASS_INIT(TwmIniSyn, TmwStockSyn, StockSynClassInit<TwmIniSyn>)

TwmIniSyn::TwmIniSyn(TComponent* owner) : TmwStockSyn(owner, 0) {
    CommentAttri = Attr(tkComment, "Comment", clGreen, clNone, FontStyle(fsItalic));
    KeyAttri = Attr(tkKeyName, "Key", clNavy);
    NumberAttri = Attr(tkNumber, "Number", clBlue);
    SectionAttri = Attr(tkSection, "Section", clMaroon, clNone, FontStyle(fsBold));
    SpaceAttri = Attr(tkSpace, "Space");
    SymbolAttri = Attr(tkSymbol, "Symbol");
    TextAttri = Attr(tkText, "Text");
    Share(tkKey, tkKeyName);
    Share(tkUnknown, tkText);
    SetDefaultFilter("INI Files (*.ini,*.tag)|*.ini;*.tag");
}

void TwmIniSyn::SetLine(const std::string& line, int lineNumber) {
    phase_ = phStart;
    TmwStockSyn::SetLine(line, lineNumber);
}

void TwmIniSyn::Next() {
    fTokenPos = Run;
    if (AtEnd()) return ScanEnd();
    unsigned char c = At(Run);
    if (c <= 32) return ScanSpace();
    switch (phase_) {
    case phStart:
        if (c == ';' || c == '#') {
            ScanToLineEnd(tkComment);
            phase_ = phDone;
            return;
        }
        if (c == '[') {
            while (Run < fLineLen && fLine[Run] != ']') ++Run;
            if (Run < fLineLen) ++Run;
            fTokenID = tkSection;
            phase_ = phAfterSection;
            return;
        }
        if (c == '=') {
            phase_ = phValue;
            return Token(tkSymbol, 1);
        }
        while (Run < fLineLen && fLine[Run] != '=') ++Run;
        // Blanks before "=" belong to the key only when more text follows.
        fTokenID = tkKeyName;
        return;
    case phValue: {
        bool number = true;
        int start = Run;
        Run = fLineLen;
        int i = start;
        if (At(i) == '-' || At(i) == '+') ++i;
        if (i >= fLineLen) number = false;
        for (; i < fLineLen; ++i)
            if (fLine[i] < '0' || fLine[i] > '9') number = false;
        fTokenID = number ? tkNumber : tkText;
        phase_ = phDone;
        return;
    }
    default:
        return ScanToLineEnd(tkText);
    }
}
