#include "shell/HTMLPars.h"

#include "platform/rtl/SysUtils.h"

#include <cstring>
#include <new>

K_DEFINE_CLASS(THTMLTag, TObject)
K_DEFINE_CLASS(THTMLText, TObject)
K_DEFINE_CLASS(THTMLParser, TObject)

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool equalsUpper(std::string_view s, std::string_view upper) {
    if (s.size() != upper.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (UpCase(s[i]) != upper[i]) return false;
    return true;
}

// "</SCRIPT>" or "</STYLE>" at i, letter case ignored.
bool closesBlockAt(std::string_view line, size_t i, std::string_view closing) {
    return i + closing.size() <= line.size() &&
           equalsUpper(line.substr(i, closing.size()), closing);
}

// Tabs and line ends separate names and parameters as blanks do.
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A "<" opens a tag only when a letter, "/", "!" or "?" follows it ("%" for
// server code, whose blocks the validator skips by name); any other "<" is text,
// as in "a < b".
bool opensTag(const char* s, size_t n, size_t i) {
    if (i + 1 >= n) return false;
    const char c = s[i + 1];
    return isAsciiLetter(c) || c == '/' || c == '!' || c == '?' || c == '%';
}

} // namespace

// ---------------------------------------------------------------------------
// Items

void THTMLParam::SetRaw(std::string_view raw) {
    Raw.assign(raw);
    const size_t eq = raw.find('=');
    // Blanks may stand around "=".
    std::string_view name = raw.substr(0, eq);
    while (!name.empty() && isSeparator(name.back())) name.remove_suffix(1);
    while (!name.empty() && isSeparator(name.front())) name.remove_prefix(1);
    Name = UpperCase(name);
    if (eq == std::string_view::npos) {
        Value.clear();
        return;
    }
    std::string_view value = raw.substr(eq + 1);
    while (!value.empty() && isSeparator(value.front())) value.remove_prefix(1);
    if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    Value.assign(value);
}

void THTMLTag::SetRaw(std::string_view raw) {
    Raw.assign(raw);
    Params.clear();
    EmptyEnd = false;
    // The name and parameters read line breaks and tabs as blanks. Most tags
    // have none, and are read in place rather than from a joined copy.
    std::string joined;
    std::string_view w = raw;
    for (char c : raw)
        if (c != ' ' && isSeparator(c)) {
            joined.reserve(raw.size());
            for (size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
                joined.push_back(isSeparator(raw[i]) ? ' ' : raw[i]);
            }
            w = joined;
            break;
        }
    if (startsWith(w, "!--")) {
        Name = "!--";
        return;
    }
    if (startsWith(w, "?")) {
        Name = "?";
        return;
    }
    // A "/" right before ">" ends an empty element (<br/>, <img src="a.png"/>);
    // it belongs to neither the name nor the last value.
    if (w.size() > 1 && w.back() == '/') {
        EmptyEnd = true;
        w.remove_suffix(1);
    }
    const size_t blank = w.find(' ');
    Name = UpperCase(w.substr(0, blank));
    if (blank == std::string_view::npos) return;
    // Parameters end at a blank outside quotes. A quote closes only a value opened
    // by the same kind, so an apostrophe in "Tom's car" stays in its value.
    auto pieceEnd = [&](size_t i) {
        char quote = 0;
        while (i < w.size() && (quote || w[i] != ' ')) {
            if (w[i] == quote)
                quote = 0;
            else if (!quote && (w[i] == '"' || w[i] == '\''))
                quote = w[i];
            ++i;
        }
        return i;
    };
    auto skipBlanks = [&](size_t i) {
        while (i < w.size() && w[i] == ' ') ++i;
        return i;
    };
    // The pieces are found first, so that Params is allocated once.
    constexpr size_t kKept = 16;
    std::pair<size_t, size_t> kept[kKept];
    std::vector<std::pair<size_t, size_t>> more;
    size_t count = 0;
    size_t i = skipBlanks(blank + 1);
    while (i < w.size()) {
        const size_t b = i;
        i = pieceEnd(i);
        // "name = value": blanks around the first "=" stay inside the parameter.
        const std::string_view piece = w.substr(b, i - b);
        const size_t eq = piece.find('=');
        const size_t next = skipBlanks(i);
        if (next < w.size()) {
            if (eq == std::string_view::npos && w[next] == '=') {
                i = pieceEnd(next);
                if (i == next + 1) i = pieceEnd(skipBlanks(i));
            } else if (eq == piece.size() - 1) {
                i = pieceEnd(next);
            }
        }
        if (count < kKept)
            kept[count] = {b, i - b};
        else
            more.emplace_back(b, i - b);
        ++count;
        i = skipBlanks(i);
    }
    Params.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        const auto [b, n] = k < kKept ? kept[k] : more[k - kKept];
        Params.emplace_back(w.substr(b, n));
    }
}

void THTMLText::SetRaw(std::string_view raw) {
    Raw.assign(raw);
    size_t i = 0;
    while (raw.compare(i, 2, "\r\n") == 0) i += 2;
    const std::string_view rest = raw.substr(i);
    if (rest.find('\r') == std::string_view::npos && rest.find("  ") == std::string_view::npos) {
        Text.assign(rest);
        return;
    }
    Text.resize(rest.size());
    char* out = Text.data();
    bool blank = false;
    for (size_t k = 0; k < rest.size(); ++k) {
        char c = rest[k];
        if (c == '\r' && k + 1 < rest.size() && rest[k + 1] == '\n') {
            c = ' ';
            ++k;
        }
        if (c == ' ') {
            if (blank) continue;
            blank = true;
        } else {
            blank = false;
        }
        *out++ = c;
    }
    Text.resize(size_t(out - Text.data()));
}

// ---------------------------------------------------------------------------
// Parser

THTMLParser::~THTMLParser() = default;

template <class T> T* THTMLParser::newItem() {
    constexpr size_t kBlock = 64 * 1024;
    constexpr size_t kSize = (sizeof(T) + alignof(std::max_align_t) - 1) /
                             alignof(std::max_align_t) * alignof(std::max_align_t);
    static_assert(kSize <= kBlock);
    if (blocks_.empty() || blockUsed_ + kSize > kBlock) {
        // Not zeroed: every item is constructed in place.
        blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[kBlock]));
        blockUsed_ = 0;
    }
    T* item = new (blocks_.back().get() + blockUsed_) T();
    blockUsed_ += kSize;
    Parsed.emplace_back(item);
    return item;
}

void THTMLParser::flushText() {
    if (inTag_ || pendingText_.empty()) return;
    newItem<THTMLText>()->SetRaw(pendingText_);
    pendingText_.clear();
}

void THTMLParser::flushTag() {
    inTag_ = inComment_ = inProcessing_ = false;
    THTMLTag* tag = newItem<THTMLTag>();
    tag->SetRaw(pendingTag_);
    tag->Line = tagLine_;
    tag->Column = tagColumn_;
    pendingTag_.clear();
}

// A "<" inside a tag keeps the text so far; only the position moves.
void THTMLParser::startTag(int line, int column) {
    flushText();
    inTag_ = true;
    tagLine_ = line;
    tagColumn_ = column;
}

// The tag text so far decides what follows: a comment, a "<?" block, or the raw
// content of a script or style element (which a longer name beginning with
// SCRIPT or STYLE starts as well).
void THTMLParser::afterTagChar() {
    const std::string_view t = pendingTag_;
    switch (t.size()) {
    case 1:
        if (t[0] == '?') inProcessing_ = true;
        break;
    case 3:
        if (t == "!--") inComment_ = true;
        break;
    case 5:
        if (equalsUpper(t, "STYLE")) inStyle_ = true;
        break;
    case 6:
        if (equalsUpper(t, "SCRIPT"))
            inScript_ = true;
        else if (equalsUpper(t, "/STYLE"))
            inStyle_ = false;
        break;
    case 7:
        if (equalsUpper(t, "/SCRIPT")) inScript_ = false;
        break;
    default:
        break;
    }
}

void THTMLParser::Execute() {
    pendingText_.clear();
    pendingTag_.clear();
    inTag_ = inComment_ = inProcessing_ = inScript_ = inStyle_ = false;
    tagLine_ = tagColumn_ = 0;

    const int count = Lines.Count();
    for (int k = 0; k < count; ++k) {
        const std::string_view line = Lines.StringRef(k);
        const int lineNo = k + 1;
        if (k > 0) (inTag_ ? pendingTag_ : pendingText_) += "\r\n";
        const char* const s = line.data();
        const size_t n = line.size();
        size_t i = 0;
        while (i < n) {
            if (inTag_) {
                if (inComment_ || inProcessing_) {
                    // Only a ">" after "--" (or "?") ends these.
                    const void* gt = std::memchr(s + i, '>', n - i);
                    const size_t stop = gt ? size_t(static_cast<const char*>(gt) - s) : n;
                    pendingTag_.append(s + i, stop - i);
                    i = stop;
                    if (i == n) break;
                    const std::string_view t = pendingTag_;
                    const bool ends = t.size() > 1 && (inComment_ ? t.substr(t.size() - 2) == "--"
                                                                  : t.back() == '?');
                    if (ends)
                        flushTag();
                    else
                        pendingTag_.push_back('>');
                    ++i;
                    continue;
                }
                const char c = s[i];
                if (c == '>') {
                    flushTag();
                    ++i;
                } else if (c == '<' && !inScript_ && !inStyle_ && opensTag(s, n, i)) {
                    startTag(lineNo, int(i));
                    ++i;
                } else if (pendingTag_.size() < 7) {
                    // Short tag texts are looked at character by character.
                    pendingTag_.push_back(c);
                    ++i;
                    afterTagChar();
                } else {
                    // No name test can match any more: copy up to the next "<" or ">".
                    const bool ltStarts = !inScript_ && !inStyle_;
                    size_t e = i;
                    while (e < n && s[e] != '>' && (s[e] != '<' || !ltStarts || !opensTag(s, n, e)))
                        ++e;
                    pendingTag_.append(s + i, e - i);
                    i = e;
                }
                continue;
            }
            if (inScript_ || inStyle_) {
                // Raw content: only the element's own closing tag starts a tag.
                const std::string_view closing = inScript_ ? "</SCRIPT>" : "</STYLE>";
                size_t e = i;
                while (true) {
                    const void* lt = std::memchr(s + e, '<', n - e);
                    if (!lt) {
                        e = n;
                        break;
                    }
                    e = size_t(static_cast<const char*>(lt) - s);
                    if (closesBlockAt(line, e, closing)) break;
                    ++e;
                }
                pendingText_.append(s + i, e - i);
                i = e;
                if (i < n) {
                    startTag(lineNo, int(i));
                    ++i;
                }
                continue;
            }
            size_t stop = i;
            while (true) {
                const void* lt = std::memchr(s + stop, '<', n - stop);
                stop = lt ? size_t(static_cast<const char*>(lt) - s) : n;
                if (stop == n || opensTag(s, n, stop)) break;
                ++stop;
            }
            pendingText_.append(s + i, stop - i);
            i = stop;
            if (i < n) {
                startTag(lineNo, int(i));
                ++i;
            }
        }
    }
    if (inTag_)
        flushTag();
    else
        flushText();
}
