// The highlighters on arbitrary bytes split into lines: the window-free
// scanners, the seven stock highlighters of the editor control, and the
// program's highlighter components as the main window makes them. The tokens of
// every line must tile it and end, the multi-language range is never 0, and a
// line coloured again from its stored range gives the same tokens and range.
// Each single-language component colours as its scanner does, and the
// multi-language scanner gives the same with its marker pre-filter and
// without. The first byte picks the range the document starts in.
#include "language/ASPScanner.h"
#include "language/CSSScanner.h"
#include "language/HTMLScanner.h"
#include "language/HTMLScanner3.h"
#include "language/JScriptScanner.h"
#include "language/MainHighlighters.h"
#include "language/MultiScanner.h"
#include "language/mwCSSSyn3.h"
#include "language/qvASPSyn.h"
#include "language/qvHighlighterMulti.h"
#include "language/qvHTMLSynt.h"
#include "language/qvHTMLSynt3.h"
#include "language/qvJScriptSyn.h"
#include "platform/edit/CppSyn.h"
#include "platform/edit/IniSyn.h"
#include "platform/edit/JavaSyn.h"
#include "platform/edit/PasSyn.h"
#include "platform/edit/PerlSyn.h"
#include "platform/edit/PhpSyn.h"
#include "platform/edit/SqlSyn.h"
#include "tests/language/MainSchemeScanners.h"

#include <QApplication>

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

struct Coloured {
    std::vector<std::vector<uint64_t>> tokens;
    std::vector<uint32_t> ranges;
    bool operator==(const Coloured&) const = default;
};

// The same through the editor control's highlighter interface.
std::vector<uint64_t> walk(TmwCustomHighLighter& h, std::string_view line) {
    std::vector<uint64_t> out;
    const std::string text(line);
    h.SetLine(text, 0);
    size_t expected = 0;
    for (size_t guard = 0; !h.GetEol(); ++guard) {
        if (guard > 4 * line.size() + 8) std::abort();
        const size_t len = size_t(h.GetTokenLen());
        if (size_t(h.GetTokenPos()) != expected || expected + len > line.size() ||
            h.GetToken() != text.substr(expected, len) || !h.GetTokenAttribute())
            std::abort();
        expected += len;
        out.push_back(uint64_t(expected) << 32 | uint64_t(len) << 8 |
                      uint64_t(h.GetTokenKind() & 0xFF));
        h.Next();
    }
    return out;
}

template <class S>
Coloured colour(S& s, const std::vector<std::string_view>& lines, uint32_t start) {
    Coloured c;
    s.ResetRange();
    s.SetRange(start);
    for (std::string_view line : lines) {
        c.tokens.push_back(walk(s, line));
        c.ranges.push_back(s.GetRange());
    }
    return c;
}

// Each line again from the range stored above it, backwards.
template <class S>
void replay(S& s, const std::vector<std::string_view>& lines, const Coloured& c) {
    for (size_t i = lines.size(); i-- > 1;) {
        s.SetRange(c.ranges[i - 1]);
        if (walk(s, lines[i]) != c.tokens[i] || s.GetRange() != c.ranges[i]) std::abort();
    }
}

template <class S>
Coloured checkHighlighter(S& s, const std::vector<std::string_view>& lines, uint32_t start) {
    const Coloured c = colour(s, lines, start);
    replay(s, lines, c);
    return c;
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
    static TMainSchemeScanners m, unfiltered;
    unfiltered.multi.SetPrefilter(false);
    m.multi.SetDefault(&m.html);
    check(m.multi, lines, start, true);
    unfiltered.multi.SetDefault(&unfiltered.html);
    if (colour(unfiltered.multi, lines, start) != colour(m.multi, lines, start)) std::abort();
    m.multi.SetDefault(&m.html3);
    check(m.multi, lines, start, true);
    unfiltered.multi.SetDefault(&unfiltered.html3);
    if (colour(unfiltered.multi, lines, start) != colour(m.multi, lines, start)) std::abort();

    // The editor control's stock highlighters.
    static int argc = 1;
    static char name[] = "fuzz_highlighters";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    (void)app;
    static TComponent* owner = new TComponent(nullptr);
    static TmwCustomHighLighter* stock[] = {
        new TmwPasSyn(owner), new TDcjCppSyn(owner), new TmwPerlSyn(owner), new TmwJavaSyn(owner),
        new TwmPHPSyn(owner), new TwmSQLSyn(owner),  new TwmIniSyn(owner)};
    for (TmwCustomHighLighter* h : stock) checkHighlighter(*h, lines, start);

    // The program's components: each colours as its scanner does.
    static TMainHighlighters program = CreateMainHighlighters(owner);
    const std::pair<TmwCustomHighLighter*, TLineScanner*> single[] = {
        {program.htm, &html},
        {program.qvHTMLSynt21, &html3},
        {program.CSSSyn, &css},
        {program.JScriptSyn, &js},
        {program.qvASPSyn, &asp}};
    for (const auto& [component, scanner] : single) {
        const Coloured c = checkHighlighter(*component, lines, start & 0xFF);
        if (c != colour(*scanner, lines, start & 0xFF)) std::abort();
    }
    checkHighlighter(*program.PHP, lines, start);
    for (TqvMultiSyn2* multi : {program.wmHTM, program.wmHTM2}) {
        const Coloured c = checkHighlighter(*multi, lines, start);
        for (uint32_t r : c.ranges)
            if (r == 0) std::abort();
    }
    return 0;
}
