#include "language/LineScannerSyn.h"

TLineScannerSyn::TLineScannerSyn(TComponent* owner, std::unique_ptr<TLineScanner> scanner,
                                 int kindCount)
    : TmwCustomHighLighter(owner), scanner_(std::move(scanner)), kinds_(size_t(kindCount)) {}

void TLineScannerSyn::SetLine(const std::string& line, int lineNumber) {
    scanner_->SetLine(line, lineNumber);
}

TmwHighLightAttributes* TLineScannerSyn::GetDefaultAttribute(int kind) const {
    return kind >= 0 && kind < 3 ? defaults_[kind] : nullptr;
}

TmwHighLightAttributes* TLineScannerSyn::Attr(const std::string& displayName,
                                              std::initializer_list<int> kinds, TColor foreground,
                                              TColor background, TFontStyles style) {
    TmwHighLightAttributes* a = AddAttribute(displayName, foreground, background, style);
    for (int k : kinds)
        if (k >= 0 && size_t(k) < kinds_.size()) kinds_[size_t(k)] = a;
    return a;
}

void TLineScannerSyn::SetDefaultAttributes(TmwHighLightAttributes* whitespace,
                                           TmwHighLightAttributes* comment,
                                           TmwHighLightAttributes* keyword) {
    defaults_[mwAttrWhitespace] = whitespace;
    defaults_[mwAttrComment] = comment;
    defaults_[mwAttrKeyword] = keyword;
}
