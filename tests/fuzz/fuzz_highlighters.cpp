// The highlighters' scanners on arbitrary bytes split into lines: the tokens of
// every line must tile it and end, the multi-language range is never 0, and a
// line coloured again from its stored range gives the same tokens and range.
// The first byte picks the range the document starts in.
#include "language/ASPScanner.h"
#include "language/CSSScanner.h"
#include "language/HTMLScanner.h"
#include "language/HTMLScanner3.h"
#include "language/JScriptScanner.h"
#include "language/MultiScanner.h"
#include "tests/language/MainSchemeScanners.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The tokens of a line as (position, length, kind); aborts on a broken tiling.
std::vector<uint64_t> walk(TLineScanner& s, std::string_view line) {
    std::vector<uint64_t> out;
    s.SetLine(line, 0);
    size_t expected = 0;
    for (size_t guard = 0; !s.GetEol(); ++guard) {
        if (guard > 4 * line.size() + 8) std::abort(); // does not end
        const std::string_view tok = s.GetToken();
        if (size_t(s.GetTokenPos()) != expected || expected + tok.size() > line.size())
            std::abort();
        if (tok.data() != line.data() + expected) std::abort();
        expected += tok.size();
        out.push_back(uint64_t(expected) << 32 | uint64_t(tok.size()) << 8 |
                      uint64_t(s.GetTokenKind() & 0xFF));
        s.Next();
    }
    return out;
}

void check(TLineScanner& s, const std::vector<std::string_view>& lines, uint32_t start,
           bool multi) {
    std::vector<uint32_t> ranges;
    std::vector<std::vector<uint64_t>> tokens;
    s.ResetRange();
    s.SetRange(start);
    for (std::string_view line : lines) {
        tokens.push_back(walk(s, line));
        ranges.push_back(s.GetRange());
        if (multi && ranges.back() == 0) std::abort();
    }
    // Backwards, each line from the range stored above it.
    for (size_t i = lines.size(); i-- > 1;) {
        s.SetRange(ranges[i - 1]);
        if (walk(s, lines[i]) != tokens[i] || s.GetRange() != ranges[i]) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 20000) return 0;
    const uint32_t start = data[0] | uint32_t(data[0]) << 13 | uint32_t(data[0]) << 24;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string_view> lines;
    size_t from = 0;
    for (;;) {
        const size_t nl = text.find('\n', from);
        lines.push_back(text.substr(from, nl == std::string_view::npos ? nl : nl - from));
        if (nl == std::string_view::npos) break;
        from = nl + 1;
    }

    THTMLScanner html;
    THTMLScanner3 html3;
    TJScriptScanner js;
    TASPScanner asp;
    TCSSScanner css;
    for (TLineScanner* s : std::initializer_list<TLineScanner*>{&html, &html3, &js, &asp, &css})
        check(*s, lines, start, false);
    static TMainSchemeScanners m;
    m.multi.SetDefault(&m.html);
    check(m.multi, lines, start, true);
    m.multi.SetDefault(&m.html3);
    check(m.multi, lines, start, true);
    return 0;
}
