#include "language/CSSScanner.h"

TCSSScanner::TCSSScanner() : TTableScanner(tkNull, rsSelector) {}

uint32_t TCSSScanner::GetRange() const {
    return uint32_t(range_ & 7) | (range_ == rsComment ? uint32_t(saved_ & 7) << kSavedShift : 0);
}

void TCSSScanner::SetRange(uint32_t range) {
    range_ = uint8_t(range & 7);
    if (range_ > rsValue) range_ = rsSelector; // no such state
    saved_ = range_ == rsComment ? uint8_t((range >> kSavedShift) & 7) : uint8_t(rsSelector);
    // A comment cannot return into a comment.
    if (saved_ == rsComment || saved_ > rsValue) saved_ = rsSelector;
}

void TCSSScanner::ResetRange() {
    TTableScanner::ResetRange();
    saved_ = rsSelector;
}

int TCSSScanner::Run(Token* out, int room, size_t stopEnd) {
    return RunOf<TCSSScanner>(out, room, stopEnd);
}

void TCSSScanner::Next() {
    tokenPos_ = run_;
    if (range_ == rsComment)
        commentProc();
    else
        charProc();
}

void TCSSScanner::charProc() {
    const unsigned char c = Cur();
    switch (c) {
    case 0:
        NullProc();
        return;
    case 10:
    case 13:
        // The editor's lines hold no line breaks; a stray one is a character
        // of its own (a CR with its LF).
        CRProc(tkUnknown);
        return;
    case '{':
        kind_ = tkSymbol;
        ++run_;
        range_ = rsRule;
        return;
    case '}':
        kind_ = tkSymbol;
        ++run_;
        range_ = rsSelector;
        return;
    case '#':
    case '.':
        if (range_ == rsSelector)
            selectorProc(c == '#' ? tkID : tkClass);
        else
            wordProc();
        return;
    case '"':
    case '\'':
        kind_ = tkString;
        if (range_ == rsValue) range_ = rsValueNext;
        QuotedProc(true);
        return;
    case '/':
        if (At(run_ + 1) == '*') {
            saved_ = range_;
            range_ = rsComment;
            kind_ = tkComment;
            run_ += 2;
            commentBody();
        } else if (At(run_ + 1) == '/') {
            kind_ = tkComment;
            RunToLineEnd();
        } else {
            kind_ = tkSymbol;
            run_ += At(run_ + 1) == '=' ? 2 : 1;
        }
        return;
    case '<':
    case '-':
        kind_ = tkUnknown;
        if (LooksAt(run_, "<!--")) {
            kind_ = tkComment;
            run_ += 4;
        } else if (LooksAt(run_, "-->")) {
            kind_ = tkComment;
            run_ += 3;
        } else {
            ++run_;
        }
        return;
    case '(':
    case ')':
    case ';':
    case '_':
        wordProc();
        return;
    default:
        break;
    }
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        wordProc();
    } else {
        kind_ = tkUnknown;
        ++run_;
    }
}

void TCSSScanner::selectorProc(uint8_t kind) {
    kind_ = kind;
    range_ = rsRule;
    ++run_;
    while (!IsLineEnd(Cur()) && Cur() != ',' && Cur() != '{') ++run_;
    if (Cur() == ',') range_ = rsSelector;
}

void TCSSScanner::wordProc() {
    switch (range_) {
    case rsValueNext:
        range_ = rsValue;
        kind_ = tkValue;
        for (;;) {
            const unsigned char c = Cur();
            if (IsLineEnd(c) || c == '"' || c == '\'' || c == '}') return;
            ++run_;
            if (c == ';') return;
        }
    case rsRule:
    case rsValue:
        kind_ = tkKey;
        for (;;) {
            const unsigned char c = Cur();
            if (IsLineEnd(c)) return;
            if (c == '}') {
                range_ = rsSelector;
                return;
            }
            ++run_;
            if (c == ':') {
                range_ = rsValueNext;
                return;
            }
        }
    default:
        kind_ = tkIdentifier;
        while (!IsLineEnd(Cur()) && Cur() != ',' && Cur() != '{') ++run_;
        return;
    }
}

// The rest of a comment: through "*/", after which the state it began in
// returns, or to the end of the line.
void TCSSScanner::commentBody() {
    if (!RunPastCommentEnd()) return;
    range_ = saved_;
    saved_ = rsSelector;
}

void TCSSScanner::commentProc() {
    if (IsLineEnd(Cur())) {
        charProc(); // the range stays
        return;
    }
    kind_ = tkComment;
    commentBody();
}
