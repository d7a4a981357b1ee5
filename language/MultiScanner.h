#pragma once
// The window-free core of the multi-language highlighter: it cuts each line
// into segments at block markers (the texts that open and close an embedded
// block, found by regular expressions) and hands every segment to another
// scanner: text outside every block to the default scanner, text inside a
// block to the scanner of that block's scheme. Each marker is one token.
//
// Range layout (one 32-bit value; nothing else carries over a line end):
//   bits 0-4    the current scheme index + 2 (1 outside every block), so the
//               value is never 0 and at most 30 schemes can hold a block
//   outside a block:
//     bits 5-31   the default scanner's range
//   inside a block:
//     bits 5-17   the block scanner's range
//     bits 18-31  the default scanner's range when the block began, to which
//                 the block's end returns
// A range that does not fit its bits is cut to them; the program's scanners
// stay far below (the widest, the second HTML scanner, needs 10 bits).
#include "language/LineScanner.h"

#include <cstddef>
#include <functional>
#include <span>
#include <QRegularExpression>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

// A line for the marker search: its bytes, and their Unicode form, made only
// when an expression has to run.
class TMarkerSubject {
public:
    explicit TMarkerSubject(std::string_view bytes) : bytes_(bytes) {}
    std::string_view Bytes() const { return bytes_; }
    const QString& Text() const;

private:
    std::string_view bytes_;
    mutable QString text_;
    mutable bool converted_ = false;
};

// One marker expression. A case-insensitive one is matched with a
// case-insensitive expression on the text converted by the code page table,
// so Polish letters fold too and classes keep their meaning.
class TMarkerExpr {
public:
    static constexpr size_t npos = std::string_view::npos;

    TMarkerExpr() = default;
    TMarkerExpr(std::string_view expression, bool caseSensitive);

    const std::string& Expression() const { return expression_; }
    bool CaseSensitive() const { return caseSensitive_; }
    bool Empty() const { return expression_.empty(); }
    // False for an empty expression or one with a syntax error: it never matches.
    bool Valid() const { return valid_; }
    // The literal text every match begins with (ASCII; upper case when the
    // expression is case-insensitive); empty when none is known.
    const std::string& Prefix() const { return prefix_; }

    // The leftmost match in the subject's text from offset on, searched as a
    // text of its own (so "^" matches at offset and nothing before it is
    // seen): its index relative to offset and its length. A match that cannot
    // begin before limit (relative to offset) is not looked for.
    bool Find(const TMarkerSubject& subject, size_t offset, size_t& pos, size_t& length,
              size_t limit = npos) const;
    // The same, always running the expression from offset (no pre-filter).
    bool FindUnfiltered(const TMarkerSubject& subject, size_t offset, size_t& pos,
                        size_t& length) const;
    // Whether a match begins exactly at offset + at (searched as Find does,
    // in the text from offset on), and its length.
    bool MatchAt(const TMarkerSubject& subject, size_t offset, size_t at, size_t& length) const;
    // An expression that is its prefix alone.
    bool Literal() const { return literal_; }

private:
    bool run(const TMarkerSubject& subject, size_t offset, size_t from, size_t& pos,
             size_t& length) const;
    void readTail(std::string_view tail);

    std::string expression_;
    bool caseSensitive_ = true;
    bool valid_ = false;
    std::string prefix_;
    // The prefix is the whole expression.
    bool literal_ = false;
    QRegularExpression re_;
    // What follows the prefix, when it is matched without the expression.
    enum class TTail : unsigned char { None, UpTo, AnyBut };
    TTail tail_ = TTail::None;
    unsigned char tailExcept_ = 0;
    unsigned char tailLast_ = 0;
};

// The literal text every match of the expression must begin with (ASCII only;
// upper-cased when !caseSensitive); empty when the expression's start is not a
// plain literal or it has an alternative at its top level.
std::string MarkerLiteralPrefix(std::string_view expression, bool caseSensitive);

class TMultiScanner final : public TLineScanner {
public:
    // A marker of the current line: start 1-based in the line.
    struct Marker {
        int scheme = 0;
        int start = 0;
        int length = 0;
        std::string text;
        bool open = false;
    };
    // Offered each marker before it is recorded; may change its start, length
    // and text. A marker with an empty text or a length below 1 is dropped.
    using CheckMarker = std::function<void(int& start, int& length, std::string& text)>;
    struct Scheme {
        TMarkerExpr start;
        TMarkerExpr end;
        TLineScanner* scanner = nullptr;
        CheckMarker checkStart;
        CheckMarker checkEnd;
    };

    static constexpr int kMaxBlockSchemes = 30;
    static constexpr uint32_t kSchemeMask = 31;
    static constexpr int kActiveShift = 5;
    static constexpr uint32_t kBlockRangeMask = (1u << 13) - 1;
    static constexpr int kSavedShift = 18;
    static constexpr uint32_t kSavedMask = (1u << 14) - 1;

    void SetDefault(TLineScanner* scanner) { default_ = scanner; }
    TLineScanner* Default() const { return default_; }
    // Changes to the schemes are made through this reference right away: the
    // starters gathered from them (see gatherStarters) are made again after
    // each call.
    std::vector<Scheme>& Schemes() {
        startersOf_ = nullptr;
        return schemes_;
    }
    const std::vector<Scheme>& Schemes() const { return schemes_; }
    // Off: every expression runs from the start of the rest (tests compare).
    void SetPrefilter(bool on) { prefilter_ = on; }

    void SetLine(std::string_view line, int lineNumber) override;
    // Inline for the common step inside a segment (the line walk takes it for
    // nearly every token); markers, segment starts and scanners that are not
    // the program's own take the full step.
    void Next() override {
        if (tableStep()) {
            active_->Next();
            if (readTable()) return;
        }
        nextStep();
    }
    // For a caller that reads every token (the editor's line walk): steps on
    // while each next token comes from the active table scanner within its
    // segment, up to room tokens, storing each (positions in the line), and
    // stops after a token that ends at or past stopCol; the scanner is then
    // at the last token stored (fresh false). Any other step (a marker, the
    // next segment, the line's end, a scanner that is not the program's own)
    // is made as Next makes it and ends the run with its token not stored
    // (fresh true). The tokens of a segment come from its scanner a run at a
    // time (TTableScanner::Run), and all take one scheme's kinds.
    int TableTokens(TTableScanner::Token* out, int room, size_t stopCol, bool& fresh);
    // Inline, and answered from what Next kept: asked for every token.
    bool GetEol() const override {
        if (!default_) return run_ > line_.size() + 2;
        if (current_ >= 0) return false;
        return started_ ? eol_ : Active()->GetEol();
    }
    int GetTokenKind() const override {
        if (current_ >= 0 || !default_) return 0;
        return started_ ? kind_ : Active()->GetTokenKind();
    }
    int GetTokenPos() const override { return int(tokenPos_); }
    std::string_view GetToken() const override {
        if (!default_) return line_;
        if (tokenPos_ >= line_.size() || run_ < tokenPos_ + 1) return {};
        return line_.substr(tokenPos_, run_ - 1 - tokenPos_);
    }
    uint32_t GetRange() const override;
    void SetRange(uint32_t range) override;
    void ResetRange() override;

    bool AtMarker() const { return current_ >= 0; }
    const Marker* CurrentMarker() const {
        return current_ >= 0 ? &markers_[size_t(current_)] : nullptr;
    }
    // -1 while the default scanner is active.
    int CurrentScheme() const { return scheme_; }
    // The scanner of the current scheme (the default one outside a block, or
    // when the scheme has none); nullptr without a default scanner.
    TLineScanner* Active() const {
        // Inline: asked several times for every token of every line.
        if (scheme_ >= 0 && size_t(scheme_) < schemes_.size() && schemes_[size_t(scheme_)].scanner)
            return schemes_[size_t(scheme_)].scanner;
        return default_;
    }
    std::span<const Marker> Markers() const { return {markers_.data(), markerCount_}; }

private:
    void findMarkers();
    bool findEnd(const TMarkerSubject& subject, int scheme, size_t offset, size_t& pos,
                 size_t& length) const;
    bool findStart(const TMarkerSubject& subject, size_t offset, int& scheme, size_t& pos,
                   size_t& length) const;
    void gatherStarters() const;
    void record(int scheme, bool open, size_t start0, size_t length);
    // The line from the 1-based position up to the next marker (or its end).
    std::string_view segmentFrom(size_t run) const;
    void nextStep();
    // Whether the next step is the active table scanner's, inside its segment.
    bool tableStep() const {
        return current_ < 0 && table_ && started_ && default_ &&
               !(next_ < markerCount_ && size_t(markers_[next_].start) <= run_);
    }
    // Takes the active table scanner's token after one of its steps; false
    // when its segment is used up and the marker after it is next (run_ is
    // then at the marker).
    bool readTable() {
        const bool eol = table_->GetEol();
        const size_t pos = size_t(table_->GetTokenPos());
        const size_t length = table_->GetToken().size();
        kind_ = table_->GetTokenKind();
        return takeToken(eol, pos, length);
    }
    bool takeToken(bool eol, size_t pos, size_t length) {
        eol_ = eol;
        if (eol && next_ < markerCount_ && base_ + pos + 1 >= size_t(markers_[next_].start)) {
            // The segment is used up: the marker is next. (A scanner that stops
            // at a zero byte ends the line there, as everywhere.)
            run_ = size_t(markers_[next_].start);
            return false;
        }
        tokenPos_ = pos + base_;
        run_ = tokenPos_ + 1 + length;
        return true;
    }

    TLineScanner* default_ = nullptr;
    std::vector<Scheme> schemes_;
    bool prefilter_ = true;

    // The start literals of the schemes, gathered when the schemes were last
    // changed (see gatherStarters); left uninitialised until then.
    struct Starter {
        const TMarkerExpr* expr;
        const char* prefix;
        size_t size;
        bool caseSensitive;
        bool literal;
        int index;
    };
    // The schemes' storage the starters were gathered from (nullptr: gather).
    mutable const Scheme* startersOf_ = nullptr;
    mutable Starter starters_[kMaxBlockSchemes];
    mutable int starterCount_ = 0;
    mutable int plain_[kMaxBlockSchemes];
    mutable int plainCount_ = 0;
    mutable unsigned char firsts_[2 * kMaxBlockSchemes];
    mutable int distinct_ = 0;
    // Bit k: starter k may begin with this byte, and (of a prefix of two or
    // more bytes) have it second; prefixes of one byte are in every entry of
    // second_ and in shortOnly_.
    mutable uint32_t first_[256];
    mutable uint32_t second_[256];
    mutable uint32_t shortOnly_ = 0;

    std::string_view line_;
    int lineNumber_ = 0;
    // The line's markers are the first markerCount_ slots; the slots are
    // kept from line to line so that their texts need no new allocation.
    std::vector<Marker> markers_;
    size_t markerCount_ = 0;
    int current_ = -1;    // the marker that is the current token
    size_t next_ = 0;     // the next marker not yet reached
    int scheme_ = -1;     // the current scheme
    uint32_t saved_ = 0;  // the default range when the current block began
    size_t tokenPos_ = 0; // 0-based
    size_t run_ = 1;      // 1-based: the first character after the token
    size_t base_ = 0;     // where the active scanner's segment begins in the line
    bool started_ = false;
    // The active scanner's table frame (read without virtual calls), or nullptr.
    const TTableScanner* table_ = nullptr;
    TLineScanner* active_ = nullptr;
    // The active scanner's end of line and token kind after the last step.
    bool eol_ = true;
    int kind_ = 0;
};
