#include "language/HTMLScannerBase.h"

const std::array<std::string_view, 151> kHTMLEntities = {
    "&amp;",    "&lt;",     "&gt;",     "&quot;",   "&trade;",  "&nbsp;",   "&copy;",   "&reg;",
    "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",
    "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "&Oslash;",
    "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",  "&agrave;",
    "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;", "&egrave;",
    "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",   "&eth;",
    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",   "&oslash;", "&ugrave;",
    "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;", "&thorn;",  "&yuml;",   "&iexcl;",  "&cent;",
    "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",   "&uml;",    "&ordf;",   "&laquo;",
    "&shy;",    "&macr;",   "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",   "&acute;",  "&micro;",
    "&middot;", "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", "&frac12;", "&frac34;",
    "&iquest;", "&times;",  "&divide",  "&euro;",   "&#9;",     "&#127;",   "&#128;",   "&#129;",
    "&#130;",   "&#131;",   "&#132;",   "&ldots;",  "&#134;",   "&#135;",   "&#136;",   "&#137;",
    "&#138;",   "&#139;",   "&#140;",   "&#141;",   "&#142;",   "&#143;",   "&#144;",   "&#152;",
    "&#153;",   "&#154;",   "&#155;",   "&#156;",   "&#157;",   "&#158;",   "&#159;",   "&#161;",
    "&#162;",   "&#163;",   "&#164;",   "&#165;",   "&#166;",   "&#167;",   "&#168;",   "&#170;",
    "&#175;",   "&#176;",   "&#177;",   "&#178;",   "&#180;",   "&#181;",   "&#183;",   "&#184;",
    "&#185;",   "&#186;",   "&#188;",   "&#189;",   "&#190;",   "&#191;",   "&#215;",
};

int FindHTMLEntity(std::string_view line, size_t pos) {
    if (pos >= line.size() || line[pos] != '&') return -1;
    std::string_view rest = line.substr(pos);
    for (size_t i = 0; i < kHTMLEntities.size(); ++i)
        if (rest.substr(0, kHTMLEntities[i].size()) == kHTMLEntities[i]) return int(i);
    return -1;
}

THTMLScannerBase::THTMLScannerBase(const Layout& layout)
    : TTableScanner(layout.nullKind, layout.textRange), layout_(layout) {}

void THTMLScannerBase::SetLine(std::string_view line, int lineNumber) {
    pendingEntity_ = -1;
    TTableScanner::SetLine(line, lineNumber);
}

void THTMLScannerBase::Next() {
    tokenPos_ = run_;
    for (const Block& b : layout_.blocks) {
        if (b.range == range_) {
            blockProc(b);
            return;
        }
    }
    if (range_ == layout_.textRange)
        textProc();
    else
        CharProc();
}

void THTMLScannerBase::blockProc(const Block& block) {
    if (IsLineEnd(Cur())) {
        CharProc(); // the range stays
        return;
    }
    kind_ = block.kind;
    const std::string_view closer = block.closer;
    while (!IsLineEnd(Cur())) {
        if (Cur() == '>' && run_ >= closer.size() &&
            line_.substr(run_ - closer.size(), closer.size()) == closer) {
            ++run_;
            range_ = layout_.textRange;
            return;
        }
        ++run_;
    }
}

void THTMLScannerBase::textProc() {
    unsigned char c = Cur();
    if (c < 32 || c == '<') {
        CharProc();
        return;
    }
    if (c == '&') {
        const int e = FindHTMLEntity(line_, run_);
        if (e >= 0) {
            kind_ = layout_.entityKind;
            run_ += kHTMLEntities[size_t(e)].size();
            return;
        }
    }
    kind_ = layout_.textKind;
    ++run_;
    for (;;) {
        c = Cur();
        if (c < 32 || c == '<') return;
        if (c == '&') {
            const int e = FindHTMLEntity(line_, run_);
            if (e >= 0) {
                pendingEntity_ = e;
                range_ = layout_.entityRange;
                return;
            }
        }
        ++run_;
    }
}

void THTMLScannerBase::EntityProc() {
    range_ = layout_.textRange;
    if (pendingEntity_ >= 0 && LooksAt(run_, kHTMLEntities[size_t(pendingEntity_)])) {
        kind_ = layout_.entityKind;
        run_ += kHTMLEntities[size_t(pendingEntity_)].size();
        pendingEntity_ = -1;
        return;
    }
    pendingEntity_ = -1;
    textProc(); // no entity found here before: the text goes on from the "&"
}

bool THTMLScannerBase::SharedCharProc() {
    const unsigned char c = Cur();
    if (c == 0)
        NullProc();
    else if (c == 10)
        LFProc(layout_.spaceKind);
    else if (c == 13)
        CRProc(layout_.spaceKind);
    else if (c <= 32)
        SpaceProc(layout_.spaceKind, false);
    else if (c == '&')
        EntityProc();
    else
        return false;
    return true;
}

void THTMLScannerBase::QuotedValueProc() {
    const bool value = range_ == layout_.valueRange;
    kind_ = value ? layout_.valueKind : layout_.stringKind;
    if (value) range_ = layout_.tagRange;
    QuotedProc(false);
}

bool THTMLScannerBase::BlockOpenProc() {
    auto open = [this](size_t length, BlockIndex b) {
        run_ += length;
        kind_ = layout_.blocks[b].kind;
        range_ = layout_.blocks[b].range;
        return true;
    };
    // Longer openers before their prefixes ("!--#" before "!--", "%%" before "%").
    if (LooksAt(run_, "!--#")) return open(3, bSSI); // the "#" belongs to the block
    if (LooksAt(run_, "%%")) return open(2, bMacro);
    if (LooksAt(run_, "?")) return open(1, bPHP);
    if (LooksAtNoCase(run_, "CF")) return open(2, bCF);
    if (LooksAtNoCase(run_, "/CF")) return open(3, bCF);
    if (LooksAt(run_, "!--")) return open(3, bComment);
    if (LooksAt(run_, "%")) return open(1, bASP);
    return false;
}
