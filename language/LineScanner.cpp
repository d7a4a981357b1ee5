#include "language/LineScanner.h"

#include <algorithm>
#include <stdexcept>

bool IsPolishLetter(unsigned char c) {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (unsigned char p : kPolishLetters) t[p] = true;
        return t;
    }();
    return table[c];
}

std::array<int16_t, 256> LetterValues() {
    std::array<int16_t, 256> v;
    v.fill(TIdentHashTable::kNone);
    for (int c = 'A'; c <= 'Z'; ++c) {
        v[c] = int16_t(c - 'A' + 1);
        v[c + 32] = int16_t(c - 'A' + 1);
    }
    return v;
}

// --- TTableScanner ----------------------------------------------------------

TTableScanner::TTableScanner(uint8_t nullKind, uint8_t initialRange)
    : kind_(nullKind), range_(initialRange), nullKind_(nullKind), initialRange_(initialRange) {}

void TTableScanner::SetLine(std::string_view line, int lineNumber) {
    line_ = line;
    run_ = 0;
    tokenPos_ = 0;
    lineNumber_ = lineNumber;
    // Nothing of the previous line's last token carries over.
    kind_ = nullKind_;
    Next();
}

int TTableScanner::Run(Token* out, int room, size_t stopEnd) {
    int n = 0;
    while (n < room) {
        Next();
        if (kind_ == nullKind_) break;
        out[n++] = Token{uint32_t(tokenPos_), uint32_t(run_ - tokenPos_), kind_};
        if (run_ >= stopEnd) break;
    }
    return n;
}

bool TTableScanner::LooksAtNoCase(size_t i, std::string_view text) const {
    if (line_.size() < i + text.size()) return false;
    for (size_t k = 0; k < text.size(); ++k) {
        char c = line_[i + k];
        if (c >= 'a' && c <= 'z') c = char(c - 32);
        if (c != text[k]) return false;
    }
    return true;
}

void TTableScanner::SpaceProc(uint8_t kind, bool withTabs) {
    kind_ = kind;
    ++run_;
    for (;;) {
        unsigned char c = Cur();
        if (c == 0 || c > 32 || c == 10 || c == 13 || (c == 9 && !withTabs)) break;
        ++run_;
    }
}

void TTableScanner::QuotedProc(bool tripleQuotes) {
    const unsigned char quote = Cur();
    if (tripleQuotes && At(run_ + 1) == quote && At(run_ + 2) == quote) run_ += 2;
    // Values and strings can be long: crossed eight bytes at a time.
    run_ = ScanTo(
        run_ + 1, [quote](unsigned char c) { return c == quote || IsLineEnd(c); },
        [quote](uint64_t x) {
            return BytesEqual(x, quote) | BytesEqual(x, 0) | BytesEqual(x, 10) | BytesEqual(x, 13);
        });
    if (Cur() == quote) ++run_;
}

bool TTableScanner::RunPastCommentEnd() {
    while (!IsLineEnd(Cur())) {
        if (Cur() == '*' && At(run_ + 1) == '/') {
            run_ += 2;
            return true;
        }
        ++run_;
    }
    return false;
}

// --- TIdentHashTable ----------------------------------------------------------

TIdentHashTable::TIdentHashTable(const std::array<int16_t, 256>& values, int size,
                                 uint8_t identKind, Compare compare)
    : values_(values), buckets_(size_t(size)), identKind_(identKind), compare_(compare) {}

int TIdentHashTable::HashOf(std::string_view word) const {
    int h = 0;
    for (unsigned char c : word) h += std::max<int16_t>(values_[c], 0);
    return h;
}

void TIdentHashTable::Add(std::string_view word, uint8_t kind) {
    const int h = HashOf(word);
    if (h < 0 || h >= Size()) throw std::logic_error("keyword hash outside its table");
    buckets_[size_t(h)].emplace_back(std::string(word), kind);
}

int TIdentHashTable::Hash(std::string_view text, size_t from, size_t& length) const {
    int h = 0;
    size_t i = from;
    while (i < text.size() && values_[(unsigned char)text[i]] != kNone) {
        h += values_[(unsigned char)text[i]];
        ++i;
    }
    length = i - from;
    return h;
}

bool TIdentHashTable::equal(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    // The mode is chosen once per word, not once per byte.
    if (compare_ == Compare::ByValue) {
        for (size_t i = 0; i < a.size(); ++i)
            if (values_[(unsigned char)a[i]] != values_[(unsigned char)b[i]]) return false;
        return true;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'a' && x <= 'z') x = (unsigned char)(x - 32);
        if (y >= 'a' && y <= 'z') y = (unsigned char)(y - 32);
        if (x != y) return false;
    }
    return true;
}

uint8_t TIdentHashTable::Kind(std::string_view ident, int hash) const {
    if (hash < 0 || hash >= Size()) return identKind_;
    for (const auto& [word, kind] : buckets_[size_t(hash)])
        if (equal(ident, word)) return kind;
    return identKind_;
}

uint8_t TIdentHashTable::WordKind(std::string_view word) const {
    size_t length = 0;
    const int h = Hash(word, 0, length);
    if (length != word.size()) return identKind_;
    return Kind(word, h);
}
