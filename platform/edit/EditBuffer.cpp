#include "platform/edit/EditBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

const std::string kEmpty;

// Line ends are looked for 64 bytes at a time: every opened page is split
// here, some of them many megabytes long, and most blocks of 64 bytes hold
// at most one line end.
#ifdef __SSE2__
inline uint64_t lineEndMask16(const char* p) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return uint64_t(unsigned(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(x, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))))));
}
inline uint64_t lineEndMask64(const char* p) {
    return lineEndMask16(p) | lineEndMask16(p + 16) << 16 | lineEndMask16(p + 32) << 32 |
           lineEndMask16(p + 48) << 48;
}
#endif

// Pieces of text between line ends; n line ends give n + 1 pieces.
template <class Fn> void forEachPiece(std::string_view text, Fn fn) {
    const char* const data = text.data();
    const size_t n = text.size();
    size_t start = 0;
    // p is a CR or an LF; the LF of a CR LF lies before the next start.
    const auto lineEnd = [&](size_t p) {
        if (p < start) return;
        fn(std::string_view(data + start, p - start));
        if (data[p] == '\r' && p + 1 < n && data[p + 1] == '\n') ++p;
        start = p + 1;
    };
    size_t i = 0;
#ifdef __SSE2__
    for (; i + 64 <= n; i += 64)
        for (uint64_t m = lineEndMask64(data + i); m; m &= m - 1)
            lineEnd(i + size_t(__builtin_ctzll(m)));
#endif
    for (; i < n; ++i)
        if (data[i] == '\r' || data[i] == '\n') lineEnd(i);
    fn(std::string_view(data + start, n - start));
}

// Room for the lines of text: its line feeds, or the carriage returns of a
// text without any (an LF that follows a CR adds no line of its own).
size_t roughLineCount(std::string_view text) {
    size_t lf = 0, cr = 0, i = 0;
    const size_t n = text.size();
#ifdef __SSE2__
    // Matches are summed per byte lane (a match is -1) and the lanes added
    // up before they can overflow: no bit count per block of 16.
    const __m128i vlf = _mm_set1_epi8('\n'), vcr = _mm_set1_epi8('\r'), zero = _mm_setzero_si128();
    const auto lanes = [&](__m128i sum) {
        const __m128i s = _mm_sad_epu8(sum, zero);
        return size_t(_mm_cvtsi128_si32(s)) + size_t(_mm_cvtsi128_si32(_mm_srli_si128(s, 8)));
    };
    while (i + 16 <= n) {
        __m128i sumLf = zero, sumCr = zero;
        for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            sumLf = _mm_sub_epi8(sumLf, _mm_cmpeq_epi8(x, vlf));
            sumCr = _mm_sub_epi8(sumCr, _mm_cmpeq_epi8(x, vcr));
        }
        lf += lanes(sumLf);
        cr += lanes(sumCr);
    }
#endif
    for (; i < n; ++i) {
        lf += text[i] == '\n';
        cr += text[i] == '\r';
    }
    return (lf ? lf : cr) + 1;
}

} // namespace

std::string_view LineEndText(TLineEndStyle style) {
    switch (style) {
    case leLF:
        return "\n";
    case leCR:
        return "\r";
    default:
        return "\r\n";
    }
}

TLineEndStyle DetectLineEnd(std::string_view text, TLineEndStyle fallback) {
    size_t p = text.find_first_of("\r\n");
    if (p == std::string_view::npos) return fallback;
    if (text[p] == '\n') return leLF;
    return (p + 1 < text.size() && text[p + 1] == '\n') ? leCRLF : leCR;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    // Rough count first: a 10 MB file should not grow the vector many times.
    out.reserve(roughLineCount(text));
    forEachPiece(text, [&](std::string_view piece) { out.emplace_back(piece); });
    // A final line end adds no line.
    char last = text.back();
    if ((last == '\r' || last == '\n') && !out.empty() && out.back().empty()) out.pop_back();
    return out;
}

TEditBuffer::TEditBuffer() = default;
TEditBuffer::~TEditBuffer() = default;

const std::string& TEditBuffer::LineString(int index, std::string& scratch) const {
    if (index < 0 || index >= int(lines_.size())) return kEmpty;
    const LineRec& r = lines_[size_t(index)];
    if (r.own) return *r.own;
    scratch.assign(blockData_ + r.at, r.size);
    return scratch;
}

std::string& TEditBuffer::edit(int index) {
    LineRec& r = lines_[size_t(index)];
    if (!r.own) {
        r.own = std::make_unique<std::string>(blockData_ + r.at, r.size);
        --blockLines_;
    }
    return *r.own;
}

void TEditBuffer::dropping(int first, int last) {
    for (int i = first; i < last; ++i)
        if (!lines_[size_t(i)].own) --blockLines_;
}

void TEditBuffer::releaseBlockIfUnused() {
    if (blockLines_ != 0) return;
    if (block_.capacity() > 0) std::string().swap(block_);
    blockKeeper_.reset();
    blockData_ = nullptr;
}

std::string TEditBuffer::Text() const {
    return TextWith(leCRLF);
}

std::string TEditBuffer::TextWith(TLineEndStyle style, bool finalLineEnd) const {
    std::string_view eol = LineEndText(style);
    const int n = Count();
    size_t total = 0;
    for (int i = 0; i < n; ++i) total += Line(i).size() + eol.size();
    std::string out;
    out.reserve(total);
    for (int i = 0; i < n; ++i) {
        out += Line(i);
        out += eol;
    }
    if (!finalLineEnd && n > 0) out.resize(out.size() - eol.size());
    return out;
}

void TEditBuffer::SetText(std::string_view text, const void* origin) {
    // The copy is made first: text may lie in the lines it replaces.
    takeBlock(std::string(text), origin);
}

void TEditBuffer::SetText(std::string&& text, const void* origin) {
    // A string with much spare room is copied: the store would keep the room.
    if (text.capacity() - text.size() > text.size() / 8 + (64u << 10))
        takeBlock(std::string(text), origin);
    else
        takeBlock(std::move(text), origin);
}

void TEditBuffer::takeBlock(std::string&& text, const void* origin) {
    const std::string_view view = text;
    takeBlock(view, std::move(text), nullptr, origin);
}

void TEditBuffer::takeBlock(std::string_view text, std::string&& own,
                            std::shared_ptr<const void> keeper, const void* origin) {
    TBufferChange c;
    c.firstLine = 0;
    c.oldCount = Count();
    c.oldEnd = TTextPos{std::max(0, Count() - 1), LineLength(Count() - 1)};
    std::vector<LineRec> lines;
    size_t inBlock = 0;
    if (!text.empty()) {
        // Room for as many lines as the first 64 KB promise, and some more;
        // counting them all first would read the whole text once more.
        const size_t sample = std::min(text.size(), size_t(64) << 10);
        lines.reserve(roughLineCount(std::string_view(text).substr(0, sample)) * text.size() /
                          sample * 9 / 8 + 16);
        const char* const base = text.data();
        // Offsets are 32-bit: a text beyond that (never a document) gives
        // every line a string of its own.
        const bool pieces = text.size() <= UINT32_MAX;
        forEachPiece(text, [&](std::string_view piece) {
            if (pieces)
                lines.push_back(LineRec{nullptr, uint32_t(piece.data() - base), uint32_t(piece.size())});
            else
                lines.push_back(ownLine(piece));
        });
        // A final line end adds no line.
        const char last = text.back();
        const LineRec& tail = lines.back();
        if ((last == '\r' || last == '\n') && (tail.own ? tail.own->empty() : tail.size == 0))
            lines.pop_back();
        if (pieces) inBlock = lines.size();
    }
    lines_.swap(lines);
    block_.swap(own);
    blockKeeper_.swap(keeper);
    // A short string's bytes move with it: the offsets count from text.
    blockData_ = blockKeeper_ ? text.data() : block_.data();
    blockLines_ = inBlock;
    // The old lines and text go now, before the listeners follow.
    std::vector<LineRec>().swap(lines);
    std::string().swap(own);
    keeper.reset();
    releaseBlockIfUnused();
    c.newCount = Count();
    c.newEnd = TTextPos{std::max(0, Count() - 1), LineLength(Count() - 1)};
    c.origin = origin;
    c.wholeText = true;
    ++generation_;
    starts_.clear();
    startsValid_ = 0;
    ClearUndo();
    modified_ = true;
    notify(c);
}

void TEditBuffer::LoadText(std::string_view text) {
    lineEnd_ = DetectLineEnd(text, leCRLF);
    finalLineEnd_ = text.empty() || text.back() == '\r' || text.back() == '\n';
    SetText(text, nullptr);
}

void TEditBuffer::LoadText(std::string_view text, std::shared_ptr<const void> keeper) {
    lineEnd_ = DetectLineEnd(text, leCRLF);
    finalLineEnd_ = text.empty() || text.back() == '\r' || text.back() == '\n';
    takeBlock(text, std::string(), std::move(keeper), nullptr);
}

void TEditBuffer::LoadText(std::string&& text) {
    lineEnd_ = DetectLineEnd(text, leCRLF);
    finalLineEnd_ = text.empty() || text.back() == '\r' || text.back() == '\n';
    SetText(std::move(text), nullptr);
}

void TEditBuffer::lineEdit(const TBufferChange& c) {
    invalidateFrom(c.firstLine);
    ClearUndo();
    modified_ = true;
    ++generation_;
    releaseBlockIfUnused();
    notify(c);
}

void TEditBuffer::PutLine(int index, std::string_view s, const void* origin) {
    if (index < 0 || index >= Count()) return;
    TBufferChange c;
    c.firstLine = index;
    c.oldCount = c.newCount = 1;
    c.start = TTextPos{index, 0};
    c.oldEnd = TTextPos{index, LineLength(index)};
    // A line holds no line end: a string with one becomes several lines.
    std::vector<LineRec> pieces;
    forEachPiece(s, [&](std::string_view p) { pieces.push_back(ownLine(p)); });
    dropping(index, index + 1);
    lines_[size_t(index)] = std::move(pieces[0]);
    if (pieces.size() > 1)
        lines_.insert(lines_.begin() + index + 1, std::make_move_iterator(pieces.begin() + 1),
                      std::make_move_iterator(pieces.end()));
    c.newCount = int(pieces.size());
    c.newEnd = TTextPos{index + c.newCount - 1, LineLength(index + c.newCount - 1)};
    c.origin = origin;
    lineEdit(c);
}

void TEditBuffer::InsertLine(int index, std::string_view s, const void* origin) {
    index = std::clamp(index, 0, Count());
    std::vector<LineRec> pieces;
    forEachPiece(s, [&](std::string_view p) { pieces.push_back(ownLine(p)); });
    lines_.insert(lines_.begin() + index, std::make_move_iterator(pieces.begin()),
                  std::make_move_iterator(pieces.end()));
    TBufferChange c;
    c.firstLine = index;
    c.oldCount = 0;
    c.newCount = int(pieces.size());
    c.start = c.oldEnd = TTextPos{index, 0};
    c.newEnd = TTextPos{index + c.newCount, 0};
    c.origin = origin;
    lineEdit(c);
}

void TEditBuffer::DeleteLine(int index, const void* origin) {
    if (index < 0 || index >= Count()) return;
    dropping(index, index + 1);
    lines_.erase(lines_.begin() + index);
    TBufferChange c;
    c.firstLine = index;
    c.oldCount = 1;
    c.newCount = 0;
    c.start = c.newEnd = TTextPos{index, 0};
    c.oldEnd = TTextPos{index + 1, 0};
    c.origin = origin;
    lineEdit(c);
}

// --- positions ---------------------------------------------------------------

TTextPos TEditBuffer::Clamp(TTextPos p) const {
    if (lines_.empty()) return TTextPos{0, 0};
    if (p.line < 0) return TTextPos{0, 0};
    if (p.line >= Count()) return TTextPos{Count() - 1, LineLength(Count() - 1)};
    p.col = std::clamp(p.col, 0, LineLength(p.line));
    return p;
}

void TEditBuffer::ensureStarts(int upto) const {
    int n = Count();
    if (int(starts_.size()) != n + 1) {
        starts_.resize(size_t(n) + 1);
        if (startsValid_ > n) startsValid_ = 0;
    }
    if (startsValid_ == 0) {
        starts_[0] = 0;
        startsValid_ = 1;
    }
    upto = std::min(upto, n);
    for (int i = startsValid_; i <= upto; ++i)
        starts_[size_t(i)] = starts_[size_t(i - 1)] + int(Line(i - 1).size()) + 2;
    if (upto + 1 > startsValid_) startsValid_ = upto + 1;
}

int TEditBuffer::CharIndex(TTextPos p) const {
    if (lines_.empty()) return 1;
    TTextPos c = Clamp(p);
    ensureStarts(c.line);
    return starts_[size_t(c.line)] + c.col + 1;
}

int TEditBuffer::TextLength() const {
    ensureStarts(Count());
    return starts_[size_t(Count())];
}

TTextPos TEditBuffer::PosOfIndex(int index) const {
    if (lines_.empty() || index <= 1) return TTextPos{0, 0};
    int offset = index - 1;
    int total = TextLength();
    if (offset >= total) return TTextPos{Count() - 1, LineLength(Count() - 1)};
    // Binary search among the line starts.
    auto first = starts_.begin(), last = starts_.begin() + Count();
    auto it = std::upper_bound(first, last, offset);
    int line = int(it - first) - 1;
    int col = offset - starts_[size_t(line)];
    return TTextPos{line, std::min(col, LineLength(line))};
}

std::string TEditBuffer::GetText(TTextPos a, TTextPos b) const {
    if (b < a) std::swap(a, b);
    a = Clamp(a);
    b = Clamp(b);
    if (lines_.empty()) return std::string();
    if (a.line == b.line) return std::string(Line(a.line).substr(size_t(a.col), size_t(b.col - a.col)));
    std::string out(Line(a.line).substr(size_t(a.col)));
    for (int i = a.line + 1; i < b.line; ++i) {
        out += "\r\n";
        out += Line(i);
    }
    out += "\r\n";
    out += Line(b.line).substr(0, size_t(b.col));
    return out;
}

TTextPos TEditBuffer::EndOfInsert(TTextPos p, std::string_view text) {
    int extraLines = 0;
    size_t lastPieceStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++extraLines;
            lastPieceStart = i + 1;
        }
    }
    if (extraLines == 0) return TTextPos{p.line, p.col + int(text.size())};
    return TTextPos{p.line + extraLines, int(text.size() - lastPieceStart)};
}

// --- editing -----------------------------------------------------------------

TTextPos TEditBuffer::doReplace(TTextPos a, TTextPos b, std::string_view text, const void* origin,
                                bool leaveEmpty) {
    TBufferChange c;
    c.origin = origin;
    if (lines_.empty()) {
        lines_.push_back(ownLine({}));
        c.oldCount = 0;
    } else {
        c.oldCount = b.line - a.line + 1;
    }
    c.firstLine = a.line;
    c.start = a;
    c.oldEnd = b;

    std::string suffix(Line(b.line).substr(size_t(b.col)));
    std::string& first = edit(a.line);
    std::vector<std::string> pieces;
    bool single = true;
    for (char ch : text)
        if (ch == '\r' || ch == '\n') {
            single = false;
            break;
        }
    TTextPos end;
    if (single) {
        first.resize(size_t(a.col));
        first.append(text);
        first += suffix;
        end = TTextPos{a.line, a.col + int(text.size())};
        if (b.line > a.line) {
            dropping(a.line + 1, b.line + 1);
            lines_.erase(lines_.begin() + a.line + 1, lines_.begin() + b.line + 1);
        }
        c.newCount = 1;
    } else {
        forEachPiece(text, [&](std::string_view p) { pieces.emplace_back(p); });
        first.resize(size_t(a.col));
        first += pieces[0];
        end = TTextPos{a.line + int(pieces.size()) - 1, int(pieces.back().size())};
        pieces.back() += suffix;
        // Lines a.line+1 .. b.line are replaced by pieces[1..].
        int oldRest = b.line - a.line;
        int newRest = int(pieces.size()) - 1;
        int common = std::min(oldRest, newRest);
        dropping(a.line + 1, a.line + 1 + common);
        for (int i = 0; i < common; ++i)
            lines_[size_t(a.line + 1 + i)] =
                LineRec{std::make_unique<std::string>(std::move(pieces[size_t(1 + i)])), 0, 0};
        if (newRest > oldRest) {
            std::vector<LineRec> added;
            added.reserve(size_t(newRest - common));
            for (size_t i = size_t(1 + common); i < pieces.size(); ++i)
                added.push_back(LineRec{std::make_unique<std::string>(std::move(pieces[i])), 0, 0});
            lines_.insert(lines_.begin() + a.line + 1 + common,
                          std::make_move_iterator(added.begin()),
                          std::make_move_iterator(added.end()));
        } else if (oldRest > newRest) {
            dropping(a.line + 1 + common, b.line + 1);
            lines_.erase(lines_.begin() + a.line + 1 + common, lines_.begin() + b.line + 1);
        }
        c.newCount = newRest + 1;
    }
    // A text emptied by an edit has no line at all, as an empty file has:
    // it saves as 0 bytes.
    if (leaveEmpty && lines_.size() == 1 && Line(0).empty()) {
        dropping(0, 1);
        lines_.clear();
        c.newCount = 0;
    }
    releaseBlockIfUnused();
    c.newEnd = end;
    invalidateFrom(a.line + 1);
    if (c.oldCount != c.newCount) starts_.resize(size_t(Count()) + 1);
    modified_ = true;
    ++generation_;
    notify(c);
    return end;
}

TTextPos TEditBuffer::Replace(TTextPos a, TTextPos b, std::string_view text, const void* origin,
                              const TEditSelection& before, bool typing) {
    if (b < a) std::swap(a, b);
    // Normalise: lines within the text (an empty buffer has one empty line to
    // edit), a start past its line end padded with blanks.
    int last = std::max(Count(), 1) - 1;
    if (a.line < 0) a = TTextPos{0, 0};
    if (a.line > last) a = TTextPos{last, LineLength(last)};
    if (b.line > last) b = TTextPos{last, LineLength(last)};
    b.col = std::clamp(b.col, 0, LineLength(b.line));
    std::string padded;
    int len = LineLength(a.line);
    if (a.col > len) {
        if (!text.empty()) padded.assign(size_t(a.col - len), ' ');
        a.col = len;
    }
    if (a.col < 0) a.col = 0;
    if (b < a) b = a;
    if (!padded.empty()) {
        padded.append(text);
        text = padded;
    }
    std::string removed = GetText(a, b);
    if (removed.empty() && text.empty()) return a;

    Record r;
    r.start = a;
    r.removed = std::move(removed);
    r.inserted = std::string(text);
    bool typed =
        typing && r.removed.empty() && r.inserted.find_first_of("\r\n") == std::string::npos;

    r.emptyBefore = lines_.empty();
    TTextPos end = doReplace(a, b, text, origin, true);
    r.emptyAfter = lines_.empty();
    TEditSelection after{end, end, end};
    redo_.clear();
    if (maxUndo_ > 0) {
        if (blockDepth_ > 0 && blockOpen_ && !undo_.empty()) {
            // A later edit of the open block's action.
            Group& g = undo_.back();
            g.records.push_back(std::move(r));
            g.after = after;
        } else if (typed && !breakTyping_ && blockDepth_ == 0 && !undo_.empty() &&
                   undo_.back().typing && undo_.back().records.size() == 1 &&
                   EndOfInsert(undo_.back().records[0].start, undo_.back().records[0].inserted) ==
                       r.start) {
            // Typing that continues the previous typed text undoes with it.
            Group& g = undo_.back();
            g.records[0].inserted += r.inserted;
            g.after = after;
        } else {
            Group g;
            g.records.push_back(std::move(r));
            g.before = before;
            g.after = after;
            g.typing = typed && blockDepth_ == 0;
            undo_.push_back(std::move(g));
            if (blockDepth_ > 0) blockOpen_ = true;
            trimUndo();
        }
    }
    breakTyping_ = !typing;
    return end;
}

void TEditBuffer::BeginUndoBlock() {
    if (blockDepth_++ == 0) blockOpen_ = false;
    breakTyping_ = true;
}

void TEditBuffer::EndUndoBlock() {
    if (blockDepth_ > 0 && --blockDepth_ == 0) blockOpen_ = false;
    breakTyping_ = true;
}

void TEditBuffer::EndUndoBlock(const TEditSelection& after) {
    if (blockDepth_ == 1 && blockOpen_ && !undo_.empty()) undo_.back().after = after;
    EndUndoBlock();
}

bool TEditBuffer::Undo(const void* origin, TEditSelection& restored) {
    if (undo_.empty()) return false;
    Group g = std::move(undo_.back());
    undo_.pop_back();
    // Later records were made on the text the earlier ones left: take them
    // back newest first.
    for (auto it = g.records.rbegin(); it != g.records.rend(); ++it)
        doReplace(it->start, EndOfInsert(it->start, it->inserted), it->removed, origin,
                  it->emptyBefore);
    restored = g.before;
    redo_.push_back(std::move(g));
    blockOpen_ = false;
    breakTyping_ = true;
    return true;
}

bool TEditBuffer::Redo(const void* origin, TEditSelection& restored) {
    if (redo_.empty()) return false;
    Group g = std::move(redo_.back());
    redo_.pop_back();
    for (const Record& r : g.records)
        doReplace(r.start, EndOfInsert(r.start, r.removed), r.inserted, origin, r.emptyAfter);
    restored = g.after;
    // A redone typing step is closed: typing after it starts a new one.
    g.typing = false;
    undo_.push_back(std::move(g));
    trimUndo();
    blockOpen_ = false;
    breakTyping_ = true;
    return true;
}

void TEditBuffer::ClearUndo() {
    undo_.clear();
    redo_.clear();
    blockOpen_ = false;
    breakTyping_ = true;
}

void TEditBuffer::SetMaxUndo(int n) {
    maxUndo_ = std::max(0, n);
    trimUndo();
}

void TEditBuffer::trimUndo() {
    // Whole steps go, oldest first.
    while (int(undo_.size()) > maxUndo_) {
        // With no step kept, an open block has no step left to add to.
        if (undo_.size() == 1) blockOpen_ = false;
        undo_.pop_front();
    }
}

void TEditBuffer::SetModified(bool on) {
    if (modified_ == on) return;
    modified_ = on;
    auto copy = listeners_;
    for (auto& l : copy)
        if (l.onModified) l.onModified();
}

// --- listeners -----------------------------------------------------------------

void TEditBuffer::AddListener(const void* key, ChangeHandler onChange,
                              std::function<void()> onModified, std::function<void()> onUpdateEnd) {
    for (auto& l : listeners_)
        if (l.key == key) {
            l.onChange = std::move(onChange);
            l.onModified = std::move(onModified);
            l.onUpdateEnd = std::move(onUpdateEnd);
            return;
        }
    listeners_.push_back(
        Listener{key, std::move(onChange), std::move(onModified), std::move(onUpdateEnd)});
}

void TEditBuffer::RemoveListener(const void* key) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [key](const Listener& l) { return l.key == key; }),
                     listeners_.end());
}

void TEditBuffer::notify(const TBufferChange& c) {
    // A listener may remove itself while we walk.
    auto copy = listeners_;
    for (auto& l : copy)
        if (l.onChange) l.onChange(c);
}

void TEditBuffer::BeginUpdate() {
    ++updateCount_;
}

void TEditBuffer::EndUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ > 0) return;
    auto copy = listeners_;
    for (auto& l : copy)
        if (l.onUpdateEnd) l.onUpdateEnd();
}
