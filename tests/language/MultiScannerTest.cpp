#include "language/MultiScanner.h"

#include "language/ASPScanner.h"
#include "language/CSSScanner.h"
#include "language/HTMLScanner.h"
#include "language/JScriptScanner.h"
#include "platform/rtl/CodePage.h"

#include "MainSchemeScanners.h"
#include "ScannerTestSupport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <random>
#include <tuple>

namespace {

using H = THTMLScanner;
using C = TCSSScanner;
using J = TJScriptScanner;
using A = TASPScanner;
constexpr int kMarker = 0;

constexpr uint32_t Outside(uint32_t htmlRange) {
    return 1 | (htmlRange << 5);
}
constexpr uint32_t Inside(int scheme, uint32_t blockRange, uint32_t saved) {
    return uint32_t(scheme + 2) | (blockRange << 5) | (saved << 18);
}

// The main window's four schemes over the HTML scanner.
struct Multi : TMainSchemeScanners {
    Multi() { multi.SetDefault(&html); }
    // The markers of a line scanned from the initial range, as texts.
    std::vector<std::string> markers(std::string_view line) {
        multi.ResetRange();
        multi.SetLine(line, 0);
        std::vector<std::string> out;
        for (const auto& m : multi.Markers()) out.push_back(m.text);
        return out;
    }
};

TEST(MultiScanner, StyleBlockOnOneLine) {
    Multi m;
    const std::string line = "<p><style type=\"text/css\">p{color:red}</style>";
    EXPECT_EQ(ScanFresh(m.multi, line), (std::vector<Tok>{{"<", H::tkSymbol},
                                                          {"p", H::tkKey},
                                                          {">", H::tkSymbol},
                                                          {"<style type=\"text/css\">", kMarker},
                                                          {"p", C::tkIdentifier},
                                                          {"{", C::tkSymbol},
                                                          {"color:", C::tkKey},
                                                          {"red", C::tkValue},
                                                          {"}", C::tkSymbol},
                                                          {"</style>", kMarker}}));
    EXPECT_EQ(m.multi.GetRange(), Outside(H::rsText));
    EXPECT_EQ(m.multi.GetRange(), 449u);
}

TEST(MultiScanner, MarkerTokensKnowTheirScheme) {
    Multi m;
    m.multi.ResetRange();
    m.multi.SetLine("<%=x%>", 0);
    ASSERT_TRUE(m.multi.AtMarker());
    EXPECT_EQ(m.multi.CurrentMarker()->scheme, 3);
    EXPECT_TRUE(m.multi.CurrentMarker()->open);
    EXPECT_FALSE(m.multi.GetEol());
    m.multi.Next();
    EXPECT_FALSE(m.multi.AtMarker());
    EXPECT_EQ(m.multi.CurrentScheme(), 3);
    EXPECT_EQ(m.multi.Active(), &m.asp);
    EXPECT_EQ(m.multi.GetToken(), "x");
    EXPECT_EQ(m.multi.GetTokenPos(), 3);
    m.multi.Next();
    ASSERT_TRUE(m.multi.AtMarker());
    EXPECT_FALSE(m.multi.CurrentMarker()->open);
    m.multi.Next();
    EXPECT_TRUE(m.multi.GetEol());
    EXPECT_EQ(m.multi.CurrentScheme(), -1);
}

TEST(MultiScanner, BlockOverLinesResumesTheDefaultRange) {
    Multi m;
    const std::vector<std::string> lines = {"<p><style>", "p {", "}</style>x"};
    EXPECT_EQ(LineRanges(m.multi, lines),
              (std::vector<uint32_t>{Inside(0, C::rsSelector, H::rsText),
                                     Inside(0, C::rsRule, H::rsText), Outside(H::rsText)}));
    EXPECT_EQ(ScanFrom(m.multi, Inside(0, C::rsRule, H::rsText), "}</style>x"),
              (std::vector<Tok>{{"}", C::tkSymbol}, {"</style>", kMarker}, {"x", H::tkText}}));
}

// The default range when a block began travels in the range value: a line
// coloured from its stored range resumes the tag the block interrupted.
TEST(MultiScanner, SavedDefaultRangeTravelsInTheRange) {
    Multi m;
    const std::vector<std::string> lines = {"<b title=<?php", "x ?>\"v\">"};
    const std::vector<uint32_t> ranges = LineRanges(m.multi, lines);
    EXPECT_EQ(ranges[0], Inside(2, J::rsNormal, H::rsValue));
    const std::vector<Tok> full = ScanFrom(m.multi, ranges[0], lines[1]);
    // Another document in between leaves a different state behind.
    ScanFresh(m.multi, "<!-- x");
    ScanFresh(m.multi, "<style>");
    EXPECT_EQ(ScanFrom(m.multi, ranges[0], lines[1]), full);
    EXPECT_EQ(full, (std::vector<Tok>{{"x", J::tkIdentifier},
                                      {" ", J::tkSpace},
                                      {"?>", kMarker},
                                      {"\"v\"", H::tkValue},
                                      {">", H::tkSymbol}}));
}

TEST(MultiScanner, LeftmostStartMarkerOpensTheBlock) {
    Multi m;
    EXPECT_EQ(ScanFresh(m.multi, "<script>a</script><style>b</style>"),
              (std::vector<Tok>{{"<script>", kMarker},
                                {"a", J::tkIdentifier},
                                {"</script>", kMarker},
                                {"<style>", kMarker},
                                {"b", C::tkIdentifier},
                                {"</style>", kMarker}}));
    // Inside a block only its end is looked for.
    EXPECT_EQ(m.markers("<script>x<style>"), (std::vector<std::string>{"<script>"}));
    // The same place: the scheme first in the list.
    Multi twice;
    twice.add("<st", "</st>", false, &twice.js);
    EXPECT_EQ(twice.markers("<style>x"), (std::vector<std::string>{"<style>"}));
    EXPECT_EQ(twice.multi.Markers()[0].scheme, 0);
}

TEST(MultiScanner, MarkersOfTheFourSchemes) {
    struct Case {
        const char* line;
        std::vector<std::string> markers;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>", {}},
        {"<?XML x", {}},
        {"<?php echo 1; ?>", {"<?p", "?>"}},
        {"a <?", {"<?"}},
        {"<?= $x ?><?x", {"<?=", "?>"}},
        {"<%%DATA%%>", {}},
        {"<%=x%> <%", {"<%=", "%>", "<%"}},
        {"<STYLE>a</Style>", {"<STYLE>", "</Style>"}},
        {"<sCrIpT language=\"x\">", {"<sCrIpT language=\"x\">"}},
        {"<style", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Multi m;
        EXPECT_EQ(m.markers(c.line), c.markers) << c.line;
    }
}

TEST(MultiScanner, CaseInsensitiveExpressionKeepsItsClasses) {
    Multi m;
    m.multi.Schemes().clear();
    // Upper-casing the expression would turn "\s" into "\S" and "\d" into "\D".
    m.add("<x\\s+\\d>", "</x>", false, &m.js);
    EXPECT_EQ(m.markers("<X  1>a</X>"), (std::vector<std::string>{"<X  1>", "</X>"}));
    EXPECT_EQ(m.markers("<Xa1>"), (std::vector<std::string>{}));
    // Polish letters fold too.
    m.multi.Schemes().clear();
    m.add("<\xb9\xe6>", "</\xb9\xe6>", false, &m.js);
    EXPECT_EQ(m.markers("<\xa5\xc6>y</\xb9\xc6>"),
              (std::vector<std::string>{"<\xa5\xc6>", "</\xb9\xc6>"}));
    m.multi.Schemes().clear();
    m.add("<\xb9\xe6>", "</\xb9\xe6>", true, &m.js);
    EXPECT_EQ(m.markers("<\xa5\xc6>"), (std::vector<std::string>{}));
}

// A marker right after another still switches the block: the default range
// the second block saves is the one the first block's end restored.
TEST(MultiScanner, AdjacentMarkersSwitchInTurn) {
    Multi m;
    const std::vector<std::string> lines = {"<!--#x", "<?a", "?><?b", "?>y"};
    const std::vector<uint32_t> ranges = LineRanges(m.multi, lines);
    EXPECT_EQ(ranges[2], Inside(2, J::rsNormal, H::rsSSI));
    EXPECT_EQ(ranges[3], Outside(H::rsSSI));
    // The default scanner was left elsewhere by another document.
    ScanFresh(m.html, "<a href=");
    EXPECT_EQ(ScanFrom(m.multi, ranges[1], lines[2]),
              (std::vector<Tok>{{"?>", kMarker}, {"<?b", kMarker}}));
    EXPECT_EQ(m.multi.GetRange(), ranges[2]);
    EXPECT_EQ(ScanFresh(m.multi, "</style><style>a</style><script>b"),
              (std::vector<Tok>{{"<", H::tkSymbol},
                                {"/style", H::tkStyle},
                                {">", H::tkSymbol},
                                {"<style>", kMarker},
                                {"a", C::tkIdentifier},
                                {"</style>", kMarker},
                                {"<script>", kMarker},
                                {"b", J::tkIdentifier}}));
}

TEST(MultiScanner, EmptyBlockOnOneLine) {
    Multi m;
    EXPECT_EQ(ScanFresh(m.multi, "<style></style>x"),
              (std::vector<Tok>{{"<style>", kMarker}, {"</style>", kMarker}, {"x", H::tkText}}));
    EXPECT_EQ(m.multi.GetRange(), Outside(H::rsText));
    EXPECT_EQ(ScanFresh(m.multi, "<style>"), (std::vector<Tok>{{"<style>", kMarker}}));
    EXPECT_EQ(m.multi.GetRange(), Inside(0, C::rsSelector, H::rsText));
}

TEST(MultiScanner, RangeZeroKeepsTheStateAndIsNeverProduced) {
    Multi m;
    ScanFresh(m.multi, "<script>");
    const uint32_t inScript = m.multi.GetRange();
    m.multi.SetRange(0);
    EXPECT_EQ(m.multi.GetRange(), inScript);
    m.multi.ResetRange();
    for (const char* line : {"", "text", "<!-- c", "<a b=", "<?php"}) {
        ScanTokens(m.multi, line);
        EXPECT_NE(m.multi.GetRange(), 0u) << line;
    }
}

TEST(MultiScanner, ResetRangeResetsTheDefaultScannerToo) {
    Multi m;
    ScanFresh(m.multi, "<!-- open comment");
    EXPECT_EQ(m.multi.GetRange(), Outside(H::rsComment));
    m.multi.ResetRange();
    EXPECT_EQ(ScanTokens(m.multi, "text"), (std::vector<Tok>{{"text", H::tkText}}));
}

TEST(MultiScanner, ForeignRangeValuesAreReadAsTheDefaultScanners) {
    Multi m;
    m.multi.SetRange(31 | (H::rsComment << 5)); // scheme 29 does not exist
    EXPECT_EQ(m.multi.CurrentScheme(), -1);
    EXPECT_EQ(ScanTokens(m.multi, "x -->"), (std::vector<Tok>{{"x -->", H::tkComment}}));
}

TEST(MultiScanner, WithoutDefaultScannerTheLineIsOneToken) {
    TMultiScanner multi;
    multi.SetLine("<p>abc", 0);
    EXPECT_FALSE(multi.GetEol());
    EXPECT_EQ(multi.GetToken(), "<p>abc");
    EXPECT_EQ(multi.GetTokenKind(), 0);
    multi.Next();
    EXPECT_TRUE(multi.GetEol());
}

TEST(MultiScanner, MarkerHandlerMayMoveOrDropAMarker) {
    Multi m;
    // Take the "<?" without the character after it.
    m.multi.Schemes()[2].checkStart = [](int&, int& length, std::string& text) {
        if (length == 3) {
            length = 2;
            text.pop_back();
        }
    };
    // Drop every ASP end marker.
    m.multi.Schemes()[3].checkEnd = [](int&, int&, std::string& text) { text.clear(); };
    EXPECT_EQ(ScanFresh(m.multi, "<?php ?>"),
              (std::vector<Tok>{
                  {"<?", kMarker}, {"php", J::tkIdentifier}, {" ", J::tkSpace}, {"?>", kMarker}}));
    EXPECT_EQ(m.markers("<% x %>"), (std::vector<std::string>{"<% "}));
    // A handler's marker outside the line is not recorded.
    m.multi.Schemes()[0].checkStart = [](int& start, int&, std::string&) { start = 100; };
    EXPECT_EQ(m.markers("<style>"), (std::vector<std::string>{}));
}

TEST(MarkerExpr, LiteralPrefix) {
    struct Case {
        const char* expr;
        bool caseSensitive;
        const char* prefix;
    };
    const Case cases[] = {
        {"<style[^\\>]*>", false, "<STYLE"},
        {"</style>", false, "</STYLE>"},
        {"<script[^\\>]*>", true, "<script"},
        {"<[?]([^x]|$)", false, "<?"},
        {"[?]>", false, "?>"},
        {"<[%]([^%]|$)", true, "<%"},
        {"[%]>", true, "%>"},
        {"a|b", true, ""},
        {"(a|b)c", true, ""},
        {"[|]x", true, "|x"},
        {"ab?c", true, "a"},
        {"ab*", true, "a"},
        {"ab{2}", true, "a"},
        {"(?i)x", true, ""},
        {"\\d+", true, ""},
        {"\\>x", false, ">X"},
        {"^<x", true, ""},
        {".x", true, ""},
        {"<\xb9x", false, "<"},
        {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkerLiteralPrefix(c.expr, c.caseSensitive), c.prefix) << c.expr;
}

TEST(MarkerExpr, InvalidOrEmptyExpressionNeverMatches) {
    const TMarkerSubject subject("<style>");
    size_t pos = 0, length = 0;
    EXPECT_FALSE(TMarkerExpr("<st(yle", true).Valid());
    EXPECT_FALSE(TMarkerExpr("<st(yle", true).Find(subject, 0, pos, length));
    EXPECT_FALSE(TMarkerExpr("", true).Find(subject, 0, pos, length));
    EXPECT_TRUE(TMarkerExpr("yle", true).Find(subject, 2, pos, length));
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(length, 3u);
    // The rest is searched as a text of its own.
    EXPECT_TRUE(TMarkerExpr("^y", true).Find(subject, 3, pos, length));
    EXPECT_FALSE(TMarkerExpr("^y", true).Find(subject, 2, pos, length));
}

// The literal pre-filter finds exactly the markers the expressions find alone.
TEST(MarkerExpr, PrefilterFindsTheSameMarkers) {
    std::mt19937 rng(20261227);
    const std::vector<std::string> pieces = {
        "<",   ">",    "<style>", "</style>", "<STYLE a=1>", "<script", "</SCRIPT>",
        "<?",  "?>",   "<?x",     "<?X",      "<%",          "%>",      "<%%",
        "<%=", "x",    " ",       "\"",       "style",       "/",       "%",
        "?",   "\xb9", "<sty",    "le>",      "</scr",       "ipt>",    "<?php "};
    Multi with, without;
    without.multi.SetPrefilter(false);
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        const int n = int(rng() % 12);
        for (int k = 0; k < n; ++k) line += pieces[rng() % pieces.size()];
        const uint32_t start =
            (rng() % 3 == 0) ? Inside(int(rng() % 4), 0, H::rsText) : Outside(H::rsText);
        with.multi.SetRange(start);
        without.multi.SetRange(start);
        with.multi.SetLine(line, 0);
        without.multi.SetLine(line, 0);
        ASSERT_EQ(with.multi.Markers().size(), without.multi.Markers().size()) << line;
        for (size_t k = 0; k < with.multi.Markers().size(); ++k) {
            EXPECT_EQ(with.multi.Markers()[k].start, without.multi.Markers()[k].start) << line;
            EXPECT_EQ(with.multi.Markers()[k].length, without.multi.Markers()[k].length) << line;
            EXPECT_EQ(with.multi.Markers()[k].scheme, without.multi.Markers()[k].scheme) << line;
        }
    }
}

// The same for schemes unlike the main window's: starts with different first
// bytes, one-byte starts, letters first or second in either case, starts
// that share their first bytes, and starts with no literal beginning.
TEST(MarkerExpr, PrefilterFindsTheSameMarkersForOtherSchemes) {
    struct Set {
        std::vector<std::tuple<const char*, const char*, bool>> schemes;
    };
    const Set sets[] = {
        {{{"#", "#", true}, {"<s[a-z]*", ">", false}, {"@x", "@", true}}},
        {{{"a", "b", false}, {"Ab", "c", true}, {"[0-9]+", ";", true}}},
        {{{"<%", "%>", true}, {"<%=", "=>", true}, {"<", ">", false}}},
        {{{"x|y", "z", true}, {"qq", "q", false}, {"[?]>", "<", false}}},
        {{{"[{]", "[}]", true}, {"{{", "}}", true}, {"\\(", "[)]", false}}},
    };
    const std::vector<std::string> pieces = {
        "#",  "<s", "<S", "<st", ">",  "@x", "@X", "@", "a",  "A",  "ab", "Ab",
        "AB", "b",  "c",  "7",   "42", ";",  "<%", "%>", "<%=", "=>", "<", "x",
        "y",  "z",  "qq", "QQ",  "q",  "?>", "{", "}",  "{{", "}}", "\\(", ")", " ", "\xb9"};
    std::mt19937 rng(20261228);
    for (const Set& set : sets) {
        TJScriptScanner a, b, c, d;
        TLineScanner* scanners[] = {&a, &b, &c};
        TMultiScanner with, without;
        without.SetPrefilter(false);
        with.SetDefault(&d);
        without.SetDefault(&d);
        for (size_t k = 0; k < set.schemes.size(); ++k)
            for (TMultiScanner* m : {&with, &without}) {
                TMultiScanner::Scheme s;
                s.start = TMarkerExpr(std::get<0>(set.schemes[k]), std::get<2>(set.schemes[k]));
                s.end = TMarkerExpr(std::get<1>(set.schemes[k]), std::get<2>(set.schemes[k]));
                s.scanner = scanners[k];
                m->Schemes().push_back(std::move(s));
            }
        for (int i = 0; i < 2000; ++i) {
            // Now and then a scheme loses its scanner, or gets it back,
            // between lines.
            if (i % 500 == 250)
                for (TMultiScanner* m : {&with, &without}) m->Schemes()[0].scanner = nullptr;
            if (i % 500 == 400)
                for (TMultiScanner* m : {&with, &without}) m->Schemes()[0].scanner = &a;
            std::string line;
            const int n = int(rng() % 10);
            for (int k = 0; k < n; ++k) line += pieces[rng() % pieces.size()];
            with.ResetRange();
            without.ResetRange();
            with.SetLine(line, 0);
            without.SetLine(line, 0);
            ASSERT_EQ(with.Markers().size(), without.Markers().size()) << line;
            for (size_t k = 0; k < with.Markers().size(); ++k) {
                EXPECT_EQ(with.Markers()[k].start, without.Markers()[k].start) << line;
                EXPECT_EQ(with.Markers()[k].length, without.Markers()[k].length) << line;
                EXPECT_EQ(with.Markers()[k].scheme, without.Markers()[k].scheme) << line;
            }
        }
    }
}

} // namespace

namespace {

// What follows a literal start is matched on the bytes for two common tails;
// every place of every line must give what the expression gives there.
TEST(MarkerExpr, TailsMatchAsTheExpression) {
    struct Expr {
        const char* text;
        bool caseSensitive;
    };
    const Expr exprs[] = {
        {"<style[^\\>]*>", false}, {"<script[^\\>]*>", true}, {"<a[^>]*b", false},
        {"<a[^b]*>", true},        {"<[?]([^x]|$)", false},  {"<[%]([^%]|$)", true},
        {"<q([^k]|$)", false},     {"<t[^\\]]*\\]", true},   {"<[?]([^X]|$)", true},
    };
    const std::vector<std::string> pieces = {"<",  ">",  "b",  "B",    "x",     "X", "%", "?",
                                             "k",  "K",  "]",  "\xb9", "\xa5",  " ", "a", "A",
                                             "<?", "<%", "<a", "<q",   "<STYLE", "<t"};
    std::mt19937 rng(20261228);
    for (const Expr& e : exprs) {
        const TMarkerExpr expr(e.text, e.caseSensitive);
        ASSERT_TRUE(expr.Valid()) << e.text;
        QRegularExpression re(toQt(e.text), e.caseSensitive
                                                ? QRegularExpression::NoPatternOption
                                                : QRegularExpression::CaseInsensitiveOption);
        for (int i = 0; i < 2000; ++i) {
            std::string line;
            const int n = int(rng() % 10);
            for (int k = 0; k < n; ++k) line += pieces[rng() % pieces.size()];
            const TMarkerSubject subject(line);
            const size_t offset = line.empty() ? 0 : rng() % (line.size() + 1);
            const QString rest = toQt(line).mid(qsizetype(offset));
            for (size_t at = 0; at + offset <= line.size(); ++at) {
                const QRegularExpressionMatch m =
                    re.match(rest, qsizetype(at), QRegularExpression::NormalMatch,
                             QRegularExpression::AnchorAtOffsetMatchOption);
                size_t length = 0;
                const bool found = expr.MatchAt(subject, offset, at, length);
                ASSERT_EQ(found, m.hasMatch()) << e.text << " in " << line << " at " << at;
                if (found) {
                    EXPECT_EQ(length, size_t(m.capturedLength())) << e.text << " " << line;
                }
            }
        }
    }
}

} // namespace
