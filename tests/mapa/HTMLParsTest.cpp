#include "mapa/HTMLPars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mapa;

namespace {

// Items as short texts: "TAG NAME[PARAM=value|PARAM]" and "TEXT[text]".
std::vector<std::string> itemsOf(std::string_view html) {
    THTMLParser p;
    p.ExecuteText(html);
    std::vector<std::string> out;
    for (const auto& item : p.Parsed) {
        if (auto t = dynamic_cast<const THTMLTag*>(item.get())) {
            std::string s = "TAG " + t->Name + "[";
            for (size_t i = 0; i < t->Params.size(); ++i) {
                const auto& prm = t->Params[i];
                s += (i ? "|" : "") + prm.Name + (prm.HasValue ? "=" + prm.Value : "");
            }
            out.push_back(s + "]");
        } else {
            out.push_back("TEXT[" + static_cast<const THTMLText&>(*item).Text + "]");
        }
    }
    return out;
}

using Items = std::vector<std::string>;

} // namespace

TEST(HTMLPars, Tags) {
    struct Case {
        const char* html;
        Items items;
    };
    const Case cases[] = {
        {"<area shape=\"rect\" coords=\"1,2,3,4\">", {"TAG AREA[SHAPE=rect|COORDS=1,2,3,4]"}},
        {"", {}},
        // A ">" inside a quoted value does not end the tag.
        {"<img alt=\"a > b\" src=\"p.gif\">", {"TAG IMG[ALT=a > b|SRC=p.gif]"}},
        {"<img alt='a > b' src='p.gif'>", {"TAG IMG[ALT=a > b|SRC=p.gif]"}},
        {"<a title='it is \"so\"' x=\"it's\">", {"TAG A[TITLE=it is \"so\"|X=it's]"}},
        // Blanks around "=", tabs and line ends between parameters.
        {"<area shape = rect\tcoords =\r\n'1, 2,3,4'>", {"TAG AREA[SHAPE=rect|COORDS=1, 2,3,4]"}},
        {"<area shape=\"rect\"\r\ncoords=\"1,2,3,4\">", {"TAG AREA[SHAPE=rect|COORDS=1,2,3,4]"}},
        {"<AREA NOHREF Alt=x>", {"TAG AREA[NOHREF|ALT=x]"}},
        {"<a href=x/y.html>", {"TAG A[HREF=x/y.html]"}},
        {"<br/><br />", {"TAG BR[]", "TAG BR[]"}},
        {"</map >", {"TAG /MAP[]"}},
        {"<a =b>", {"TAG A[=B]"}},
        {"<img src=>", {"TAG IMG[SRC=]"}},
        // A "<" that opens no tag is text, and so is a ">" outside a tag.
        {"a < b > c", {"TEXT[a < b > c]"}},
        {"x<1", {"TEXT[x<1]"}},
        // An unclosed quote runs to the end.
        {"<img alt=\"oops><map>", {"TAG IMG[ALT=oops><map>]"}},
        {"<p", {"TAG P[]"}},
        // Comments and processing blocks.
        {"<!-- <map name=\"x\"> -->", {"TAG !--[]"}},
        {"<!---->x", {"TAG !--[]", "TEXT[x]"}},
        {"<!-->x", {"TAG !--[]", "TEXT[x]"}},
        {"<!-- open <map>", {"TAG !--[]"}},
        {"<!DOCTYPE html>", {"TAG !DOCTYPE[HTML]"}},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", {"TAG ?XML[VERSION=1.0|ENCODING=utf-8|?]"}},
        // Script and style contents are one run, as they stand.
        {"<script>if (a<b) x='<map>';</script><map>",
         {"TAG SCRIPT[]", "TEXT[if (a<b) x='<map>';]", "TAG /SCRIPT[]", "TAG MAP[]"}},
        {"<STYLE>p>a{}</style >", {"TAG STYLE[]", "TEXT[p>a{}]", "TAG /STYLE[]"}},
        {"<script>a</scripts></script>", {"TAG SCRIPT[]", "TEXT[a</scripts>]", "TAG /SCRIPT[]"}},
        {"<script src=\"a.js\"/><map>", {"TAG SCRIPT[SRC=a.js]", "TAG MAP[]"}},
        {"<script>never closed <map>", {"TAG SCRIPT[]", "TEXT[never closed <map>]"}},
    };
    for (const auto& c : cases) EXPECT_EQ(itemsOf(c.html), c.items) << c.html;
}

TEST(HTMLPars, TextRuns) {
    struct Case {
        const char* text;
        const char* decoded;
    };
    const Case cases[] = {
        {"x &amp; y", "x & y"}, {"&#65; &#x42;", "A B"},
        {"&#65 b", "Ab"},       {"&#1234;", "&#1234;"},
        {"&AMP;", "&AMP;"},     {"&#160;|&nbsp;", " | "},
        {"a\r\nb", "a b"},      {"a   \t b", "a \t b"},
        {"&oacute;w", "\xF3w"}, {"&#999;", "&#999;"}, // outside 0-255: stays
        {"&#-1;", "&#-1;"},     {"&#x;", "&#x;"},
        {"&#;", "&#;"},         {"&#7;", " "},    // control codes become blanks
        {"&sup1;", "&sup1;"},                     // no such character in the code page
        {"&#185;", "&#185;"},   {"&amp", "&amp"}, // a reference needs its end
        {"&a&amp;", "&a&"},     {"x&unknown;", "x&unknown;"},
    };
    for (const auto& c : cases) {
        auto items = itemsOf(c.text);
        ASSERT_EQ(items.size(), 1u) << c.text;
        EXPECT_EQ(items[0], std::string("TEXT[") + c.decoded + "]") << c.text;
    }
}

TEST(HTMLPars, LinesOffsetsAndRuns) {
    THTMLParser p;
    p.Lines = {"<html>", "  text", "<area", "  shape=rect>"};
    p.Execute();
    ASSERT_EQ(p.Parsed.size(), 3u);
    auto* html = dynamic_cast<THTMLTag*>(p.Parsed[0].get());
    auto* text = dynamic_cast<THTMLText*>(p.Parsed[1].get());
    auto* area = dynamic_cast<THTMLTag*>(p.Parsed[2].get());
    ASSERT_TRUE(html && text && area);
    EXPECT_EQ(html->Line, 1);
    EXPECT_EQ(area->Line, 3);
    EXPECT_EQ(text->Raw, "  text\n");
    EXPECT_EQ(area->Raw, "area\r\n  shape=rect");
    ASSERT_EQ(area->Params.size(), 1u);
    EXPECT_EQ(area->Params[0].Raw, "shape=rect");

    // A second run appends.
    p.Lines = {"<b>"};
    p.Execute();
    EXPECT_EQ(p.Parsed.size(), 4u);

    // Offsets point into the text given.
    const std::string src = "ab\n<img alt='x' src=\"p.gif\" >cd";
    THTMLParser q;
    q.ExecuteText(src);
    auto tags = q.Tags();
    ASSERT_EQ(tags.size(), 1u);
    const THTMLTag& img = *tags[0];
    EXPECT_EQ(img.Line, 2);
    EXPECT_EQ(src.substr(img.StartPos, img.EndPos - img.StartPos), "<img alt='x' src=\"p.gif\" >");
    const THTMLParam* alt = img.Param("ALT");
    const THTMLParam* s = img.Param("SRC");
    ASSERT_TRUE(alt && s);
    EXPECT_EQ(alt->Quote, '\'');
    EXPECT_EQ(src.substr(s->ValueStart, s->ValueEnd - s->ValueStart), "p.gif");
    EXPECT_EQ(src.substr(s->Start, s->End - s->Start), "src=\"p.gif\"");
    EXPECT_EQ(q.Parsed.back()->StartPos, src.size() - 2);
}

TEST(HTMLPars, LineCountsAcceptEveryLineEnd) {
    THTMLParser p;
    p.ExecuteText("<a>\r\n<b>\n<c>\r<d>\r\n\r\n<e>");
    auto tags = p.Tags();
    std::vector<int> lines;
    for (auto t : tags) lines.push_back(t->Line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 6}));
}

TEST(HTMLPars, ParamSetRaw) {
    struct Case {
        const char* raw;
        const char* name;
        bool hasValue;
        const char* value;
    };
    const Case cases[] = {
        {"shape=\"rect\"", "SHAPE", true, "rect"},
        {"alt='a b'", "ALT", true, "a b"},
        {"coords = \"1,2\"", "COORDS", true, "1,2"},
        {"nohref", "NOHREF", false, ""},
        {"x=\"", "X", true, "\""},
        {"x=\"a'", "X", true, "\"a'"},
    };
    for (const auto& c : cases) {
        THTMLParam p;
        p.SetRaw(c.raw);
        EXPECT_EQ(p.Raw, c.raw);
        EXPECT_EQ(p.Name, c.name) << c.raw;
        EXPECT_EQ(p.HasValue, c.hasValue) << c.raw;
        EXPECT_EQ(p.Value, c.value) << c.raw;
    }
}

TEST(HTMLPars, Tables) {
    EXPECT_STREQ(EntityTable[0].Name, "&quot;");
    EXPECT_STREQ(EntityTable[4].Name, "&nbsp;");
    EXPECT_STREQ(EntityTable[99].Name, "&yuml;");
    EXPECT_STREQ(EntityTable[99].Numeric, "&#255;");
    const auto& t = ReferenceCharTable();
    EXPECT_EQ(t[0], ' ');
    EXPECT_EQ(t[31], ' ');
    EXPECT_EQ(t[160], ' ');
    EXPECT_EQ(t['A'], 'A');
    EXPECT_EQ(t[0xF3], 0xF3); // ó is in both
    EXPECT_EQ(t[0xB9], -1);   // superscript one is not in Windows-1250
}
