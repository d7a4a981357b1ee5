#pragma once
// The window-free core of the program's highlighters. Each highlighter
// component forwards its scanner operations to one of these scanners, so the
// scanning is tested (and fuzzed) without the editor control.
//
// A scanner cuts one line at a time into tokens. The caller restores the range
// stored for the previous line (or resets it for the first), hands over the
// line, reads tokens until GetEol, then stores GetRange. Everything a line's
// colouring depends on travels in that one 32-bit range: a scanner keeps no
// other state from line to line, so colouring from any stored range equals
// colouring the whole text from the start.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TLineScanner {
public:
    virtual ~TLineScanner() = default;

    // Starts a line and scans its first token. The caller keeps the text alive
    // and unchanged until the next SetLine.
    virtual void SetLine(std::string_view line, int lineNumber) = 0;
    virtual void Next() = 0;
    virtual bool GetEol() const = 0;
    virtual int GetTokenKind() const = 0;
    // 0-based, in the line given to SetLine.
    virtual int GetTokenPos() const = 0;
    virtual std::string_view GetToken() const = 0;
    virtual uint32_t GetRange() const = 0;
    virtual void SetRange(uint32_t range) = 0;
    virtual void ResetRange() = 0;
    // The table-driven frame when the scanner has one (callers reading every
    // token then skip the virtual accessors); nullptr otherwise.
    virtual const class TTableScanner* Table() const { return nullptr; }
};

// The frame of the table-driven scanners: the line, the run (next byte to
// scan), the token's start, a one-byte token kind and a one-byte range.
// Subclasses supply Next: it sets tokenPos_ to run_, scans one token, sets
// kind_ and advances run_ past the token.
class TTableScanner : public TLineScanner {
public:
    void SetLine(std::string_view line, int lineNumber) override;
    // Final: read through Table() without a virtual call.
    bool GetEol() const final { return kind_ == nullKind_; }
    int GetTokenKind() const final { return kind_; }
    int GetTokenPos() const final { return int(tokenPos_); }
    std::string_view GetToken() const final { return line_.substr(tokenPos_, run_ - tokenPos_); }
    const TTableScanner* Table() const final { return this; }
    // A token as Run stores it: position in the line, length, kind.
    struct Token {
        uint32_t pos;
        uint32_t len;
        uint8_t kind;
    };
    // Steps as Next does, up to room times, storing each token in out;
    // stops after a token that ends at or past stopEnd, or at the line's end
    // (its null token is not stored). The scanner is then at the last token
    // stored, or at the line's end. Answers the number of tokens stored. A
    // caller that reads every token makes one call per run of tokens instead
    // of one per token, and the scanners' steps are called directly.
    virtual int Run(Token* out, int room, size_t stopEnd);
    // The range is the low byte of the value (scanners with more state widen it).
    uint32_t GetRange() const override { return range_; }
    void SetRange(uint32_t range) override { range_ = uint8_t(range & 0xFF); }
    void ResetRange() override { range_ = initialRange_; }
    int LineNumber() const { return lineNumber_; }

protected:
    TTableScanner(uint8_t nullKind, uint8_t initialRange);

    // Run for a scanner of class D, whose Next is called directly.
    template <class D> int RunOf(Token* out, int room, size_t stopEnd) {
        int n = 0;
        while (n < room) {
            static_cast<D*>(this)->D::Next();
            if (kind_ == nullKind_) break;
            out[n++] = Token{uint32_t(tokenPos_), uint32_t(run_ - tokenPos_), kind_};
            if (run_ >= stopEnd) break;
        }
        return n;
    }

    // The byte at i (0 at and past the end, as in a zero-terminated line).
    unsigned char At(size_t i) const { return i < line_.size() ? (unsigned char)line_[i] : 0; }
    unsigned char Cur() const { return At(run_); }
    static bool IsLineEnd(unsigned char c) { return c == 0 || c == 10 || c == 13; }
    // Moves the run to the next 0, 10 or 13.
    void RunToLineEnd() {
        while (!IsLineEnd(Cur())) ++run_;
    }
    // Moves the run past the next "*/" (true) or to the end of the line (false).
    bool RunPastCommentEnd();
    // Eight bytes at a time. The long runs of text, words and blocks are
    // crossed eight bytes per step: mask(x) of eight bytes loaded from the
    // line sets the high bit of each byte of the stop set (the lowest such
    // byte must be exact), stops tells the same set byte by byte (for the last
    // few bytes). Answers the first index from i on whose byte stops, or the
    // line's size.
    static constexpr uint64_t kOnes = 0x0101010101010101ull;
    // Bytes below n (n at most 128); bytes at and above 128 never count.
    static constexpr uint64_t BytesBelow(uint64_t x, unsigned n) {
        return (x - kOnes * n) & ~x & (kOnes * 0x80);
    }
    static constexpr uint64_t BytesEqual(uint64_t x, unsigned char c) {
        return BytesBelow(x ^ (kOnes * c), 1);
    }
    template <class Mask, class Stop> size_t ScanTo(size_t i, Stop stops, Mask mask) const {
        const char* text = line_.data();
        const size_t size = line_.size();
        if constexpr (std::endian::native == std::endian::little) {
            for (; i + 8 <= size; i += 8) {
                uint64_t x;
                std::memcpy(&x, text + i, 8);
                if (const uint64_t m = mask(x)) return i + size_t(std::countr_zero(m) / 8);
            }
        }
        while (i < size && !stops((unsigned char)text[i])) ++i;
        return i;
    }
    template <class Mask>
    size_t ScanTo(size_t i, const std::array<bool, 256>& stop, Mask mask) const {
        return ScanTo(i, [&stop](unsigned char c) { return stop[c]; }, mask);
    }
    // Whether text appears at i.
    bool LooksAt(size_t i, std::string_view text) const {
        return line_.size() >= i + text.size() && line_.compare(i, text.size(), text) == 0;
    }
    // The same with ASCII letters in either case (text given in upper case).
    bool LooksAtNoCase(size_t i, std::string_view text) const;

    // Shared character procedures. The null token leaves the run where it is.
    void NullProc() { kind_ = nullKind_; }
    void LFProc(uint8_t kind) {
        kind_ = kind;
        ++run_;
    }
    void CRProc(uint8_t kind) {
        kind_ = kind;
        ++run_;
        if (Cur() == 10) ++run_;
    }
    // A blank run: the first byte, then every following byte in 1..32 except
    // 10 and 13; withTabs false also stops at a tab.
    void SpaceProc(uint8_t kind, bool withTabs);
    // A quoted string from the quote at the run through the next same quote,
    // or to the end of the line. With tripleQuotes, a quote followed by two
    // more starts scanning after the first two.
    void QuotedProc(bool tripleQuotes);

    std::string_view line_;
    size_t run_ = 0;
    size_t tokenPos_ = 0;
    int lineNumber_ = 0;
    uint8_t kind_;
    uint8_t range_;

private:
    uint8_t nullKind_;
    uint8_t initialRange_;
};

// The identifier hash of the keyword tables: every byte of the identifier
// alphabet has a value, an identifier hashes to the sum of its values, and a
// keyword lives at the index of its own hash. An identifier whose hash reaches
// the table size is no keyword without any comparison.
class TIdentHashTable {
public:
    static constexpr int16_t kNone = -1; // outside the alphabet
    enum class Compare {
        ByValue,    // equal values at each place (both cases of a letter are equal)
        ByUpperCase // ASCII letters in either case, every other byte exactly
    };

    TIdentHashTable(const std::array<int16_t, 256>& values, int size, uint8_t identKind,
                    Compare compare = Compare::ByValue);

    // Enters a keyword; its hash must lie below the table size.
    void Add(std::string_view word, uint8_t kind);

    int16_t Value(unsigned char c) const { return values_[c]; }
    bool InAlphabet(unsigned char c) const { return values_[c] != kNone; }
    int Size() const { return int(buckets_.size()); }
    uint8_t IdentKind() const { return identKind_; }

    // The hash of the identifier that starts at from; length receives its size.
    int Hash(std::string_view text, size_t from, size_t& length) const;
    int HashOf(std::string_view word) const;
    // The kind of the identifier with that hash.
    uint8_t Kind(std::string_view ident, int hash) const;
    // The kind of the identifier that starts at from; length receives its size.
    uint8_t KindAt(std::string_view text, size_t from, size_t& length) const {
        const int h = Hash(text, from, length);
        return Kind(text.substr(from, length), h);
    }
    // The kind of a whole word: the identifier kind when the word has bytes
    // outside the alphabet.
    uint8_t WordKind(std::string_view word) const;

private:
    bool equal(std::string_view a, std::string_view b) const;

    std::array<int16_t, 256> values_;
    std::vector<std::vector<std::pair<std::string, uint8_t>>> buckets_;
    uint8_t identKind_;
    Compare compare_;
};

// The values A-Z and a-z 1..26, every other byte outside the alphabet.
std::array<int16_t, 256> LetterValues();

// The 18 Polish letters of Windows-1250.
inline constexpr std::array<unsigned char, 18> kPolishLetters = {
    140, 143, 156, 159, 163, 165, 175, 179, 185, 191, 198, 202, 209, 211, 230, 234, 241, 243};
bool IsPolishLetter(unsigned char c);
