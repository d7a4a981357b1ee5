#pragma once
// What the two HTML scanners share: the character entities, the blocks of
// server code and comments that run to their closing ">", and the text with
// the entities found in it.
#include "language/LineScanner.h"

#include <array>
#include <string_view>

// The 151 character entities both HTML highlighters colour, compared
// case-sensitively, in the order they are tried.
extern const std::array<std::string_view, 151> kHTMLEntities;
// The index of the entity that begins at pos, or -1.
int FindHTMLEntity(std::string_view line, size_t pos);

class THTMLScannerBase : public TTableScanner {
public:
    void SetLine(std::string_view line, int lineNumber) override;
    void Next() override;

    // A range inside a block: the block's token kind, and what must stand
    // right before the ">" that closes it (empty: any ">" closes).
    struct Block {
        uint8_t range;
        uint8_t kind;
        std::string_view closer;
    };
    struct Layout {
        uint8_t nullKind;
        uint8_t textRange; // also the initial range
        uint8_t textKind;
        uint8_t entityRange; // the next token is the entity the text scanner found
        uint8_t entityKind;
        uint8_t spaceKind;
        uint8_t tagRange;   // inside a tag
        uint8_t valueRange; // after "="
        uint8_t valueKind;  // a quoted string in the value position
        uint8_t stringKind; // any other quoted string
        // In the order of BlockIndex.
        std::array<Block, 6> blocks;
    };
    enum BlockIndex { bASP, bComment, bSSI, bMacro, bPHP, bCF };

    // The layout of a scanner whose kinds and ranges carry the shared names.
    template <class S> static constexpr Layout LayoutOf() {
        return {S::tkNull,
                S::rsText,
                S::tkText,
                S::rsEntity,
                S::tkAnd,
                S::tkSpace,
                S::rsTag,
                S::rsValue,
                S::tkValue,
                S::tkString,
                {{{S::rsASP, S::tkASP, "%"},
                  {S::rsComment, S::tkComment, "--"},
                  {S::rsSSI, S::tkSSI, "--"},
                  {S::rsMacro, S::tkMacro, "%%"},
                  {S::rsPHP, S::tkPHP, "?"},
                  {S::rsCF, S::tkCF, ""}}}}; // any ">" closes a ColdFusion tag
    }

protected:
    // The layout must outlive the scanner.
    explicit THTMLScannerBase(const Layout& layout);

    // The token that begins with the character at the run, outside blocks and text.
    virtual void CharProc() = 0;
    // Next with the subclass's CharProc called directly (by its own Next and
    // Run) where the range leads to it: a tag opening in text, and every
    // token inside a tag.
    template <class CharProcFn> void NextWith(CharProcFn&& charProc) {
        tokenPos_ = run_;
        const uint8_t proc = rangeProc_[range_];
        if (proc < kTextProc) {
            blockProc(layout_.blocks[proc]);
        } else if (proc == kTextProc) {
            const unsigned char c = Cur();
            if (c < 32 || c == '<')
                charProc();
            else
                textProc();
        } else {
            charProc();
        }
    }
    // The "&" procedure: the entity found by the text scanner, else text.
    void EntityProc();
    // Line ends, blanks and "&"; false, with nothing scanned, for any other byte.
    bool SharedCharProc();
    // A quoted string: a value right after "=" (which ends the value
    // position), else a string.
    void QuotedValueProc();
    // Right after "<": opens the server block or comment that begins here and
    // answers true, else scans nothing and answers false.
    bool BlockOpenProc();

private:
    void blockProc(const Block& block);
    void textProc();

    const Layout& layout_;
    // What Next does in each range: a block index, or one of these. Every
    // token passes here, so the range is looked up once instead of compared
    // with each block's.
    enum : uint8_t { kTextProc = 6, kCharProc = 7 };
    std::array<uint8_t, 256> rangeProc_;
    // The entity the text scanner found; it is always the next token of the
    // same line, so it never outlives a line.
    int pendingEntity_ = -1;
};
