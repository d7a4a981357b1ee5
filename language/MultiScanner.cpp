#include "language/MultiScanner.h"

#include "platform/rtl/CodePage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <QStringView>

namespace {

unsigned char asciiUpper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - 32 : c;
}
bool isAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The first place before limit where prefix stands in text.
size_t findPrefix(std::string_view text, std::string_view prefix, bool caseSensitive,
                  size_t limit) {
    if (text.size() < prefix.size()) return std::string_view::npos;
    const size_t last = std::min(text.size() - prefix.size(),
                                 limit == std::string_view::npos ? text.size() : limit - 1);
    if (limit == 0) return std::string_view::npos;
    if (caseSensitive) {
        const size_t p = text.find(prefix);
        return p <= last ? p : std::string_view::npos;
    }
    const unsigned char first = (unsigned char)prefix[0];
    const bool letter = first >= 'A' && first <= 'Z';
    for (size_t i = 0; i <= last; ++i) {
        if (!letter) {
            i = text.find(char(first), i);
            if (i == std::string_view::npos || i > last) return std::string_view::npos;
        } else if (asciiUpper((unsigned char)text[i]) != first) {
            continue;
        }
        size_t k = 1;
        while (k < prefix.size() &&
               asciiUpper((unsigned char)text[i + k]) == (unsigned char)prefix[k])
            ++k;
        if (k == prefix.size()) return i;
    }
    return std::string_view::npos;
}

// The first index from i on, before end, of byte c, or end. A line holds
// many "<" a few bytes apart: eight bytes are compared per step in place,
// without a library call per "<".
size_t findByte(const unsigned char* data, size_t i, size_t end, unsigned char c) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t ones = 0x0101010101010101ull;
        for (; i + 8 <= end; i += 8) {
            uint64_t x;
            std::memcpy(&x, data + i, 8);
            x ^= ones * c;
            // The lowest byte flagged is exact (higher ones may not be).
            if (const uint64_t m = (x - ones) & ~x & (ones * 0x80))
                return i + size_t(std::countr_zero(m) / 8);
        }
    }
    while (i < end && data[i] != c) ++i;
    return i;
}

} // namespace

const QString& TMarkerSubject::Text() const {
    if (!converted_) {
        text_ = toQt(bytes_);
        converted_ = true;
    }
    return text_;
}

namespace {

std::string markerLiteralPrefix(std::string_view e, bool caseSensitive, bool* whole,
                                size_t* end = nullptr) {
    if (whole) *whole = false;
    if (end) *end = 0;
    // An alternative at the top level leaves no common start.
    int depth = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        const char c = e[i];
        if (c == '\\') {
            ++i;
        } else if (c == '[') {
            ++i;
            if (i < e.size() && e[i] == '^') ++i;
            if (i < e.size() && e[i] == ']') ++i;
            while (i < e.size() && e[i] != ']') {
                if (e[i] == '\\') ++i;
                ++i;
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == '|' && depth <= 0) {
            return {};
        }
    }
    static constexpr std::string_view meta = "\\^$.|?*+()[]{}";
    std::string prefix;
    size_t i = 0;
    while (i < e.size()) {
        const unsigned char c = (unsigned char)e[i];
        unsigned char atom = 0;
        size_t next = 0;
        if (c == '\\') {
            // Only an escaped punctuation character is a plain literal.
            if (i + 1 >= e.size() || isAsciiAlnum((unsigned char)e[i + 1]) ||
                (unsigned char)e[i + 1] >= 128)
                break;
            atom = (unsigned char)e[i + 1];
            next = i + 2;
        } else if (c == '[') {
            // A class of one literal character, such as "[?]".
            if (i + 2 >= e.size() || e[i + 2] != ']') break;
            const char x = e[i + 1];
            if (x == '^' || x == '\\' || x == '[' || x == ']') break;
            atom = (unsigned char)x;
            next = i + 3;
        } else if (meta.find(char(c)) != std::string_view::npos) {
            break;
        } else {
            atom = c;
            next = i + 1;
        }
        // An atom that may be missing or repeated ends the known start.
        if (next < e.size() && std::string_view("?*+{").find(e[next]) != std::string_view::npos)
            break;
        if (atom >= 128) break;
        prefix += char(caseSensitive ? atom : asciiUpper(atom));
        i = next;
    }
    if (whole) *whole = i == e.size();
    if (end) *end = i;
    return prefix;
}

// One character of a tail: a plain ASCII punctuation or letter character, or
// an escaped punctuation character; 0 when it is anything else.
unsigned char tailChar(std::string_view e, size_t& i, std::string_view meta) {
    if (i >= e.size()) return 0;
    unsigned char c = (unsigned char)e[i];
    if (c == '\\') {
        if (i + 1 >= e.size()) return 0;
        c = (unsigned char)e[i + 1];
        if (c >= 128 || isAsciiAlnum(c) || c <= ' ') return 0;
        i += 2;
        return c;
    }
    if (c >= 128 || c <= ' ' || meta.find(char(c)) != std::string_view::npos) return 0;
    ++i;
    return c;
}

} // namespace

std::string MarkerLiteralPrefix(std::string_view e, bool caseSensitive) {
    return markerLiteralPrefix(e, caseSensitive, nullptr);
}

// --- TMarkerExpr ------------------------------------------------------------

TMarkerExpr::TMarkerExpr(std::string_view expression, bool caseSensitive)
    : expression_(expression), caseSensitive_(caseSensitive) {
    if (expression_.empty()) return;
    re_.setPattern(toQt(expression_));
    re_.setPatternOptions(caseSensitive ? QRegularExpression::NoPatternOption
                                        : QRegularExpression::CaseInsensitiveOption);
    valid_ = re_.isValid();
    if (!valid_) return;
    re_.optimize();
    size_t end = 0;
    prefix_ = markerLiteralPrefix(expression_, caseSensitive, &literal_, &end);
    if (!prefix_.empty() && !literal_) readTail(std::string_view(expression_).substr(end));
}

// The two tails the block expressions end with after their literal start,
// "[^C]*D" (up to a closing character) and "([^C]|$)" (any character but one,
// or the line's end), are matched on the bytes: running the expression would
// convert the line and allocate for every candidate. Anything else runs the
// expression.
void TMarkerExpr::readTail(std::string_view t) {
    static constexpr std::string_view classMeta = "\\]^-[";
    static constexpr std::string_view meta = "\\^$.|?*+()[]{}";
    size_t i = 0;
    unsigned char except = 0, last = 0;
    TTail kind = TTail::None;
    if (t.substr(0, 2) == "[^") {
        i = 2;
        except = tailChar(t, i, classMeta);
        if (!except || t.substr(i, 2) != "]*") return;
        i += 2;
        last = tailChar(t, i, meta);
        if (!last) return;
        kind = TTail::UpTo;
    } else if (t.substr(0, 3) == "([^") {
        i = 3;
        except = tailChar(t, i, classMeta);
        if (!except || t.substr(i, 4) != "]|$)") return;
        i += 4;
        kind = TTail::AnyBut;
    }
    if (kind == TTail::None || i != t.size()) return;
    if (!caseSensitive_) {
        // Letters whose Unicode case folding reaches beyond ASCII stay with the
        // expression.
        for (unsigned char c : {except, last})
            if (c == 'k' || c == 'K' || c == 's' || c == 'S') return;
        except = asciiUpper(except);
        last = asciiUpper(last);
    }
    tail_ = kind;
    tailExcept_ = except;
    tailLast_ = last;
}

bool TMarkerExpr::run(const TMarkerSubject& subject, size_t offset, size_t from, size_t& pos,
                      size_t& length) const {
    const QStringView rest = QStringView(subject.Text()).mid(qsizetype(offset));
    const QRegularExpressionMatch m = re_.match(rest, qsizetype(from));
    if (!m.hasMatch()) return false;
    pos = size_t(m.capturedStart());
    length = size_t(m.capturedLength());
    return true;
}

bool TMarkerExpr::Find(const TMarkerSubject& subject, size_t offset, size_t& pos, size_t& length,
                       size_t limit) const {
    if (!valid_ || offset > subject.Bytes().size()) return false;
    size_t from = 0;
    if (!prefix_.empty()) {
        // No match can begin before the first place the literal start stands.
        from = findPrefix(subject.Bytes().substr(offset), prefix_, caseSensitive_, limit);
        if (from == npos) return false;
        // An expression that is all literal (most end markers) matches where
        // its text stands: no conversion of the line, no expression run.
        if (literal_) {
            pos = from;
            length = prefix_.size();
            return true;
        }
    }
    return run(subject, offset, from, pos, length);
}

bool TMarkerExpr::MatchAt(const TMarkerSubject& subject, size_t offset, size_t at,
                          size_t& length) const {
    if (!valid_ || offset > subject.Bytes().size()) return false;
    if (tail_ != TTail::None) {
        const std::string_view text = subject.Bytes().substr(offset);
        if (at > text.size() || text.size() - at < prefix_.size()) return false;
        const auto fold = [this](unsigned char c) { return caseSensitive_ ? c : asciiUpper(c); };
        for (size_t j = 0; j < prefix_.size(); ++j)
            if (fold((unsigned char)text[at + j]) != (unsigned char)prefix_[j]) return false;
        const size_t from = at + prefix_.size();
        if (tail_ == TTail::AnyBut) {
            if (from == text.size()) {
                length = prefix_.size();
                return true;
            }
            if (fold((unsigned char)text[from]) == tailExcept_) return false;
            length = prefix_.size() + 1;
            return true;
        }
        // Greedy: the run of characters other than the excluded one, backed
        // off to its last closing character.
        size_t stop = from;
        while (stop < text.size() && fold((unsigned char)text[stop]) != tailExcept_) ++stop;
        if (tailLast_ == tailExcept_) {
            if (stop == text.size()) return false;
            length = stop + 1 - at;
            return true;
        }
        for (size_t k = stop; k > from; --k) {
            if (fold((unsigned char)text[k - 1]) == tailLast_) {
                length = k - at;
                return true;
            }
        }
        return false;
    }
    const QStringView rest = QStringView(subject.Text()).mid(qsizetype(offset));
    const QRegularExpressionMatch m = re_.match(rest, qsizetype(at), QRegularExpression::NormalMatch,
                                                QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch()) return false;
    length = size_t(m.capturedLength());
    return true;
}

bool TMarkerExpr::FindUnfiltered(const TMarkerSubject& subject, size_t offset, size_t& pos,
                                 size_t& length) const {
    if (!valid_ || offset > subject.Bytes().size()) return false;
    return run(subject, offset, 0, pos, length);
}

// --- TMultiScanner ----------------------------------------------------------

bool TMultiScanner::findEnd(const TMarkerSubject& subject, int scheme, size_t offset, size_t& pos,
                            size_t& length) const {
    const TMarkerExpr& e = schemes_[size_t(scheme)].end;
    return prefilter_ ? e.Find(subject, offset, pos, length)
                      : e.FindUnfiltered(subject, offset, pos, length);
}

// The block whose start marker comes first wins; at the same place, the
// scheme that comes first in the list.
bool TMultiScanner::findStart(const TMarkerSubject& subject, size_t offset, int& scheme,
                              size_t& pos, size_t& length) const {
    scheme = -1;
    size_t best = TMarkerExpr::npos;
    const int count = std::min(int(schemes_.size()), kMaxBlockSchemes);
    if (!prefilter_) {
        for (int i = 0; i < count; ++i) {
            const Scheme& s = schemes_[size_t(i)];
            if (s.start.Empty() || s.end.Empty() || !s.scanner) continue;
            size_t p = 0, n = 0;
            if (s.start.FindUnfiltered(subject, offset, p, n) && p < best) {
                best = pos = p;
                length = n;
                scheme = i;
            }
        }
        return scheme >= 0;
    }
    if (offset > subject.Bytes().size()) return false;
    if (startersOf_ != schemes_.data()) gatherStarters();
    for (int k = 0; k < plainCount_; ++k) {
        const int i = plain_[k];
        size_t p = 0, n = 0;
        if (schemes_[size_t(i)].start.Find(subject, offset, p, n, best) && p < best) {
            best = pos = p;
            length = n;
            scheme = i;
        }
    }
    if (starterCount_ == 0) return scheme >= 0;
    const std::string_view text = subject.Bytes().substr(offset);
    // Places up to best: there a scheme before the one found still wins.
    const size_t end = best == TMarkerExpr::npos ? text.size() : std::min(text.size(), best + 1);
    const unsigned char* const data = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < end; ++i) {
        if (distinct_ == 1) {
            i = findByte(data, i, end, firsts_[0]);
            if (i == end) break;
        } else if (!first_[data[i]]) {
            continue;
        }
        const size_t left = text.size() - i;
        // Most places (tags) are told apart by their first two bytes alone.
        uint32_t candidates = first_[data[i]] & (left >= 2 ? second_[data[i + 1]] : shortOnly_);
        while (candidates) {
            const int k = std::countr_zero(candidates);
            candidates &= candidates - 1;
            const Starter& st = starters_[size_t(k)];
            if (i == best && st.index > scheme) break;
            if (left < st.size) continue;
            bool same = true;
            if (st.caseSensitive) {
                for (size_t j = 2; j < st.size && same; ++j)
                    same = data[i + j] == (unsigned char)st.prefix[j];
            } else {
                for (size_t j = 2; j < st.size && same; ++j)
                    same = asciiUpper(data[i + j]) == (unsigned char)st.prefix[j];
            }
            if (!same) continue;
            size_t n = st.size;
            if (!st.literal && !st.expr->MatchAt(subject, offset, i, n)) continue;
            pos = i;
            length = n;
            scheme = st.index;
            return true;
        }
    }
    return scheme >= 0;
}

// Most lines lie outside every block and hold many "<": the schemes whose
// matches begin with a known literal (all four of the main window's) are
// looked for together in one pass over the line, stopping only at their first
// bytes, instead of one pass per scheme. Others ("plain") run their own
// expression first and bound the pass. Gathered side by side when the
// schemes change, so the pass does not reach into the schemes at every
// candidate.
void TMultiScanner::gatherStarters() const {
    startersOf_ = schemes_.data();
    starterCount_ = plainCount_ = distinct_ = 0;
    std::memset(first_, 0, sizeof first_);
    std::memset(second_, 0, sizeof second_);
    shortOnly_ = 0;
    auto addFirst = [this](unsigned char c) {
        if (std::find(firsts_, firsts_ + distinct_, c) == firsts_ + distinct_)
            firsts_[distinct_++] = c;
    };
    const int count = std::min(int(schemes_.size()), kMaxBlockSchemes);
    for (int i = 0; i < count; ++i) {
        const Scheme& s = schemes_[size_t(i)];
        if (s.start.Empty() || s.end.Empty() || !s.scanner || !s.start.Valid()) continue;
        const std::string& prefix = s.start.Prefix();
        if (prefix.empty()) {
            plain_[plainCount_++] = i;
            continue;
        }
        const int k = starterCount_++;
        Starter& st = starters_[size_t(k)];
        st.expr = &s.start;
        st.prefix = prefix.data();
        st.size = prefix.size();
        st.caseSensitive = s.start.CaseSensitive();
        st.literal = s.start.Literal();
        st.index = i;
        const uint32_t bit = 1u << k;
        // A case-insensitive prefix is upper case: its letters stand for both.
        auto bytesOf = [&st](unsigned char c, auto&& add) {
            add(c);
            if (!st.caseSensitive && c >= 'A' && c <= 'Z') add((unsigned char)(c + 32));
        };
        bytesOf((unsigned char)prefix[0], [&](unsigned char c) {
            addFirst(c);
            first_[c] |= bit;
        });
        if (prefix.size() == 1) {
            shortOnly_ |= bit;
            for (uint32_t& m : second_) m |= bit;
        } else {
            bytesOf((unsigned char)prefix[1], [&](unsigned char c) { second_[c] |= bit; });
        }
    }
}

void TMultiScanner::record(int scheme, bool open, size_t start0, size_t length) {
    if (markerCount_ == markers_.size()) markers_.emplace_back();
    Marker& m = markers_[markerCount_];
    m.scheme = scheme;
    m.open = open;
    m.start = int(start0 + 1);
    m.length = int(length);
    m.text.assign(line_.substr(start0, length));
    const Scheme& s = schemes_[size_t(scheme)];
    const CheckMarker& check = open ? s.checkStart : s.checkEnd;
    if (check) check(m.start, m.length, m.text);
    if (m.text.empty() || m.length < 1) return;
    // A handler's marker must lie in the line, after the marker before it.
    const int after = markerCount_ == 0 ? 1
                                        : markers_[markerCount_ - 1].start +
                                              markers_[markerCount_ - 1].length;
    if (m.start < after || size_t(m.start - 1) + size_t(m.length) > line_.size()) return;
    ++markerCount_;
}

void TMultiScanner::findMarkers() {
    markerCount_ = 0;
    if (schemes_.empty()) return;
    const TMarkerSubject subject(line_);
    int searched = scheme_ >= 0 && scheme_ < int(schemes_.size()) ? scheme_ : -1;
    size_t offset = 0;
    while (offset < line_.size()) {
        size_t pos = 0, length = 0;
        int scheme = searched;
        const bool open = searched < 0;
        if (open ? !findStart(subject, offset, scheme, pos, length)
                 : !findEnd(subject, searched, offset, pos, length))
            break;
        record(scheme, open, offset + pos, length);
        // An empty match still moves the search on.
        offset += std::max<size_t>(1, pos + length);
        searched = open ? scheme : -1;
    }
}

void TMultiScanner::SetLine(std::string_view line, int lineNumber) {
    line_ = line;
    lineNumber_ = lineNumber;
    findMarkers();
    current_ = -1;
    next_ = 0;
    run_ = 1;
    tokenPos_ = 0;
    base_ = 0;
    started_ = false;
    Next();
}

std::string_view TMultiScanner::segmentFrom(size_t run) const {
    const size_t from = std::min(run - 1, line_.size());
    const size_t to = next_ < markerCount_ ? size_t(markers_[next_].start - 1) : line_.size();
    return line_.substr(from, to > from ? to - from : 0);
}

void TMultiScanner::nextStep() {
    if (!default_) {
        // The whole line is one token.
        run_ = started_ ? run_ + 1 : line_.size() + 2;
        started_ = true;
        return;
    }
    for (;;) {
        // The marker just shown switches the block first, even when another
        // marker follows right after it.
        const bool afterMarker = current_ >= 0;
        if (afterMarker) {
            const Marker& m = markers_[size_t(current_)];
            if (m.open) {
                saved_ = default_->GetRange();
                scheme_ = m.scheme;
                if (TLineScanner* block = schemes_[size_t(m.scheme)].scanner) block->ResetRange();
            } else if (scheme_ >= 0) {
                scheme_ = -1;
                default_->SetRange(saved_);
                saved_ = 0;
            }
            current_ = -1;
        }
        if (next_ < markerCount_ && size_t(markers_[next_].start) <= run_) {
            const Marker& m = markers_[next_];
            current_ = int(next_);
            started_ = true;
            tokenPos_ = run_ - 1;
            run_ += size_t(m.length);
            base_ = size_t(m.start + m.length - 1);
            ++next_;
            return;
        }
        // The scheme changes only at a marker: the active scanner is found there.
        if (!started_ || afterMarker) active_ = Active();
        TLineScanner* active = active_;
        if (!started_) {
            started_ = true;
            base_ = 0;
            table_ = active->Table();
            active->SetLine(segmentFrom(1), lineNumber_);
        } else if (afterMarker) {
            table_ = active->Table();
            active->SetLine(segmentFrom(run_), lineNumber_);
        } else {
            active->Next();
        }
        // The program's own scanners are read through their table frame: these
        // accessors run for every token, and the calls inline there.
        if (table_) {
            if (readTable()) return;
            continue;
        }
        kind_ = active->GetTokenKind();
        if (takeToken(active->GetEol(), size_t(active->GetTokenPos()), active->GetToken().size()))
            return;
    }
}

int TMultiScanner::TableTokens(TTableScanner::Token* out, int room, size_t stopCol, bool& fresh) {
    int n = 0;
    fresh = false;
    while (n < room && tableStep()) {
        // table_ is the active scanner itself.
        TTableScanner* table = static_cast<TTableScanner*>(active_);
        // The segment's end, when a marker follows: the token that reaches it
        // is the segment's last, and the marker's step comes next.
        const size_t segmentEnd =
            next_ < markerCount_ ? size_t(markers_[next_].start) - 1 - base_ : TMarkerExpr::npos;
        const size_t stop = stopCol > base_ ? stopCol - base_ : 0;
        const int got = table->Run(out + n, room - n, std::min(segmentEnd, stop));
        for (int k = n; k < n + got; ++k) out[k].pos += uint32_t(base_);
        n += got;
        if (got > 0) {
            const TTableScanner::Token& last = out[n - 1];
            tokenPos_ = last.pos;
            run_ = tokenPos_ + 1 + last.len;
            kind_ = last.kind;
            eol_ = false;
            const size_t end = size_t(last.pos) + last.len;
            if (n == room || end >= stopCol) return n;
            if (end - base_ >= segmentEnd) break; // the marker is next
        }
        // The scanner is at its line's end: the segment's, or the line's.
        if (readTable()) {
            fresh = true;
            return n;
        }
        break;
    }
    if (n == room) return n;
    nextStep();
    fresh = true;
    return n;
}

uint32_t TMultiScanner::GetRange() const {
    uint32_t value = uint32_t(scheme_ + 2) & kSchemeMask;
    const TLineScanner* active = Active();
    const uint32_t range = active ? active->GetRange() : 0;
    if (scheme_ < 0) return value | (range << kActiveShift);
    return value | ((range & kBlockRangeMask) << kActiveShift) |
           ((saved_ & kSavedMask) << kSavedShift);
}

void TMultiScanner::SetRange(uint32_t range) {
    if (range == 0) return; // never produced: the state stays
    int scheme = int(range & kSchemeMask) - 2;
    // A value from another layout (or a scheme since removed) is read as the
    // default scanner's.
    if (scheme < -1 || scheme >= std::min(int(schemes_.size()), kMaxBlockSchemes)) scheme = -1;
    scheme_ = scheme;
    if (scheme < 0) {
        saved_ = 0;
        if (default_) default_->SetRange(range >> kActiveShift);
        return;
    }
    saved_ = (range >> kSavedShift) & kSavedMask;
    if (TLineScanner* block = schemes_[size_t(scheme)].scanner)
        block->SetRange((range >> kActiveShift) & kBlockRangeMask);
}

void TMultiScanner::ResetRange() {
    scheme_ = -1;
    saved_ = 0;
    // The default scanner starts the document in its own initial state too.
    if (default_) default_->ResetRange();
}
