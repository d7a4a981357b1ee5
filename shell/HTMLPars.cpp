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

} // namespace

// ---------------------------------------------------------------------------
// Items

void THTMLParam::SetRaw(std::string_view raw) {
    Raw.assign(raw);
    const size_t eq = raw.find('=');
    if (eq == std::string_view::npos) {
        Name = UpperCase(raw);
        Value.clear();
        return;
    }
    Name = UpperCase(raw.substr(0, eq));
    std::string_view value = raw.substr(eq + 1);
    if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    Value.assign(value);
}

void THTMLTag::SetRaw(std::string_view raw) {
    Raw.assign(raw);
    Params.clear();
    // The name and parameters read line breaks as blanks.
    std::string joined;
    std::string_view w = raw;
    if (raw.find("\r\n") != std::string_view::npos) {
        joined.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
                joined.push_back(' ');
                ++i;
            } else {
                joined.push_back(raw[i]);
            }
        }
        w = joined;
    }
    if (startsWith(w, "!--")) {
        Name = "!--";
        return;
    }
    if (startsWith(w, "?")) {
        Name = "?";
        return;
    }
    const size_t blank = w.find(' ');
    Name = UpperCase(w.substr(0, blank));
    if (blank == std::string_view::npos) return;
    // Parameters end at a blank outside quotes. A quote closes only a value opened
    // by the same kind, so an apostrophe in "Tom's car" stays in its value.
    size_t i = blank + 1;
    while (i < w.size()) {
        const size_t b = i;
        char quote = 0;
        while (i < w.size() && (quote || w[i] != ' ')) {
            if (w[i] == quote)
                quote = 0;
            else if (!quote && (w[i] == '"' || w[i] == '\''))
                quote = w[i];
            ++i;
        }
        if (i > b) Params.emplace_back(w.substr(b, i - b));
        if (i < w.size()) ++i;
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
        blocks_.push_back(std::make_unique<std::byte[]>(kBlock));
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
                } else if (c == '<' && !inScript_ && !inStyle_) {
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
                    while (e < n && s[e] != '>' && (s[e] != '<' || !ltStarts)) ++e;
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
            const void* lt = std::memchr(s + i, '<', n - i);
            const size_t stop = lt ? size_t(static_cast<const char*>(lt) - s) : n;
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
