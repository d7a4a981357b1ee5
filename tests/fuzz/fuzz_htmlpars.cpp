// The HTML tokenizer on arbitrary bytes split into lines: every item must be a
// tag or a text run, every tag must point at its "<", and a second run must
// append the same items again.
#include "shell/HTMLPars.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

size_t walk(const THTMLParser& parser, size_t from) {
    size_t bytes = 0;
    for (size_t i = from; i < parser.Parsed.size(); ++i) {
        const TObject* item = parser.Parsed[i].get();
        if (const auto* tag = dynamic_cast<const THTMLTag*>(item)) {
            if (tag->Line < 1 || tag->Line > parser.Lines.Count()) std::abort();
            const std::string& line = parser.Lines.StringRef(tag->Line - 1);
            if (tag->Column < 0 || size_t(tag->Column) >= line.size() ||
                line[size_t(tag->Column)] != '<')
                std::abort();
            if ((tag->Name == "!--" || tag->Name == "?") && !tag->Params.empty()) std::abort();
            for (const auto& p : tag->Params) {
                if (p.Raw.empty() || p.Name.size() > p.Raw.size() || p.Value.size() > p.Raw.size())
                    std::abort();
                bytes += p.Raw.size();
            }
            bytes += tag->Raw.size();
        } else if (const auto* text = dynamic_cast<const THTMLText*>(item)) {
            if (text->Raw.empty() || text->Text.size() > text->Raw.size()) std::abort();
            bytes += text->Raw.size();
        } else {
            std::abort();
        }
    }
    return bytes;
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
    parser.Execute();
    const size_t first = parser.Parsed.size();
    const size_t bytes = walk(parser, 0);
    parser.Execute();
    if (parser.Parsed.size() != 2 * first || walk(parser, first) != bytes) std::abort();
    return 0;
}
