// The HTML tokenizer on arbitrary bytes split into lines. The items give back the
// input: text runs as they stand and each tag as "<", its text and ">" (the last
// tag may lack its ">"), where only a "<" that moved a tag's start inside it may
// be missing. Every tag points at its "<", parameters come from the tag's text
// in order, each text run's Text follows from its Raw, and a second run appends
// the same items again.
#include "shell/HTMLPars.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Text as the tokenizer cleans it: line breaks as blanks, leading ones dropped,
// runs of blanks as one.
std::string cleaned(std::string_view raw) {
    size_t i = 0;
    while (raw.compare(i, 2, "\r\n") == 0) i += 2;
    std::string out;
    for (; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            c = ' ';
            ++i;
        }
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    return out;
}

// The tag text with every separator (CR LF as one) as a blank.
std::string blanked(std::string_view raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
        out.push_back(isSeparator(raw[i]) ? ' ' : raw[i]);
    }
    return out;
}

struct Piece {
    std::string text;
    bool tag;
};

void checkTag(const THTMLParser& parser, const THTMLTag& tag) {
    if (tag.Line < 1 || tag.Line > parser.Lines.Count()) std::abort();
    const std::string& line = parser.Lines.StringRef(tag.Line - 1);
    if (tag.Column < 0 || size_t(tag.Column) >= line.size() || line[size_t(tag.Column)] != '<')
        std::abort();
    const std::string w = blanked(tag.Raw);
    if (tag.Name == "!--" || tag.Name == "?") {
        if (!tag.Params.empty() || w.compare(0, tag.Name.size(), tag.Name) != 0) std::abort();
        return;
    }
    if (tag.EmptyEnd != (w.size() > 1 && w.back() == '/')) std::abort();
    if (tag.Name.find(' ') != std::string::npos || tag.Name.size() > w.size()) std::abort();
    // Parameters are pieces of the tag's text, in order, after the name.
    size_t at = tag.Name.size();
    for (const THTMLParam& p : tag.Params) {
        const size_t k = w.find(p.Raw, at);
        if (p.Raw.empty() || k == std::string::npos) std::abort();
        at = k + p.Raw.size();
        // Blanks end a parameter, except inside an open quote or around "=".
        if (isSeparator(p.Raw.front()) ||
            (isSeparator(p.Raw.back()) && p.Raw.find_first_of("=\"'") == std::string::npos))
            std::abort();
        if (p.Name.size() > p.Raw.size() || p.Value.size() > p.Raw.size()) std::abort();
    }
    if (tag.EmptyEnd && at > w.size() - 1) std::abort();
}

// Whether the pieces give back the input, where a "<" inside a tag piece (not
// its first) may be missing; with lastOpen the last tag has no ">".
bool givesBack(const std::string& input, const std::vector<Piece>& pieces, bool lastOpen) {
    size_t i = 0;
    for (size_t n = 0; n < pieces.size(); ++n) {
        const Piece& p = pieces[n];
        std::string want = p.tag ? "<" + p.text : p.text;
        if (p.tag && !(lastOpen && n + 1 == pieces.size())) want += '>';
        for (size_t j = 0; j < want.size();) {
            if (i < input.size() && input[i] == want[j]) {
                ++i, ++j;
            } else if (p.tag && j > 0 && i < input.size() && input[i] == '<') {
                ++i; // a "<" that moved the tag's start
            } else {
                return false;
            }
        }
    }
    return i == input.size();
}

size_t walk(const THTMLParser& parser, size_t from, const std::string& input) {
    size_t bytes = 0;
    std::vector<Piece> pieces;
    for (size_t i = from; i < parser.Parsed.size(); ++i) {
        const TObject* item = parser.Parsed[i].get();
        if (const auto* tag = dynamic_cast<const THTMLTag*>(item)) {
            checkTag(parser, *tag);
            for (const auto& p : tag->Params) bytes += p.Raw.size();
            bytes += tag->Raw.size();
            pieces.push_back({tag->Raw, true});
        } else if (const auto* text = dynamic_cast<const THTMLText*>(item)) {
            if (text->Raw.empty() || text->Text != cleaned(text->Raw)) std::abort();
            bytes += text->Raw.size();
            pieces.push_back({text->Raw, false});
        } else {
            std::abort();
        }
    }
    const bool lastTag = !pieces.empty() && pieces.back().tag;
    if (!givesBack(input, pieces, false) && !(lastTag && givesBack(input, pieces, true)))
        std::abort();
    return bytes;
}

// Every field of a tag, its parameters included.
std::string fields(const THTMLTag& tag) {
    std::string s = std::to_string(tag.Line) + ":" + std::to_string(tag.Column) + ":" +
                    std::string(tag.Name) + "\x01" + std::string(tag.Raw) + "\x01" +
                    (tag.EmptyEnd ? "/" : "-");
    for (const THTMLParam& p : tag.Params)
        s += "\x02" + std::string(p.Raw) + "\x01" + std::string(p.Name) + "\x01" + std::string(p.Value);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    THTMLParser parser;
    for (size_t b = 0; b <= input.size();) {
        size_t e = input.find('\n', b);
        if (e == std::string_view::npos) e = input.size();
        parser.Lines.Add(std::string(input.substr(b, e - b)));
        b = e + 1;
    }
    // The string list may read a line as another would; the input is what it holds.
    std::string held;
    for (int k = 0; k < parser.Lines.Count(); ++k) {
        if (k > 0) held += "\r\n";
        held += parser.Lines.StringRef(k);
    }
    parser.Execute();
    const size_t first = parser.Parsed.size();
    const size_t bytes = walk(parser, 0, held);
    parser.Execute();
    if (parser.Parsed.size() != 2 * first || walk(parser, first, held) != bytes) std::abort();

    // Tags handed out one by one from the bytes as they stand are the tags of
    // the same bytes cut into lines by the string list.
    THTMLParser byLines;
    byLines.Lines.SetText(input);
    byLines.Execute();
    std::vector<std::string> tags;
    for (const auto& item : byLines.Parsed)
        if (const auto* tag = dynamic_cast<const THTMLTag*>(item.get())) tags.push_back(fields(*tag));
    THTMLParser handing;
    size_t k = 0;
    handing.ExecuteTags(input, [&](const THTMLTag& tag) {
        if (k >= tags.size() || fields(tag) != tags[k++]) std::abort();
    });
    if (k != tags.size()) std::abort();
    return 0;
}
