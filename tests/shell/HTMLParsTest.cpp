#include "shell/HTMLPars.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One parsed item in a short form: "<NAME>" with its parameters as
// NAME=value, or the text run's Text in quotes.
std::string describe(const TObject* item) {
    if (const auto* tag = dynamic_cast<const THTMLTag*>(item)) {
        std::string s = "<" + tag->Name;
        for (const auto& p : tag->Params) s += " " + p.Name + "=" + p.Value;
        return s + ">";
    }
    const auto* text = dynamic_cast<const THTMLText*>(item);
    return text ? "\"" + text->Text + "\"" : "?";
}

std::vector<std::string> parse(THTMLParser& parser, const std::string& source) {
    parser.Lines.SetText(source);
    parser.Execute();
    std::vector<std::string> out;
    for (const auto& item : parser.Parsed) out.push_back(describe(item.get()));
    return out;
}

std::vector<std::string> parse(const std::string& source) {
    THTMLParser parser;
    return parse(parser, source);
}

const THTMLTag& tagAt(const THTMLParser& parser, size_t i) {
    return dynamic_cast<const THTMLTag&>(*parser.Parsed.at(i));
}

const THTMLText& textAt(const THTMLParser& parser, size_t i) {
    return dynamic_cast<const THTMLText&>(*parser.Parsed.at(i));
}

using Items = std::vector<std::string>;

struct Case {
    const char* source;
    Items items;
};
void expectItems(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(parse(c.source), c.items) << c.source;
}

TEST(HTMLParser, TagsTextAndParameters) {
    const struct {
        const char* source;
        Items items;
    } cases[] = {
        {"<a href='x.html'>word</a>", {"<A HREF=x.html>", "\"word\"", "</A>"}},
        {"<TD width=50 align=\"center\" nowrap>", {"<TD WIDTH=50 ALIGN=center NOWRAP=>"}},
        {"<img alt=\"Tom's car\" title='say \"hi\"'>", {"<IMG ALT=Tom's car TITLE=say \"hi\">"}},
        {"<p x=\"a'>", {"<P X=\"a'>"}},
        {"<p  a=1   b=2 >", {"<P A=1 B=2>"}},
        {"<br/>", {"<BR>"}},
        {"<p a==b c=d=e>", {"<P A==b C=d=e>"}},
        {"a > b", {"\"a > b\""}},
        {"<>x<", {"\"<>x<\""}},
        {"", {}},
        {"<b>bold</b> <i>it</i>", {"<B>", "\"bold\"", "</B>", "\" \"", "<I>", "\"it\"", "</I>"}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.source), c.items) << c.source;
}

TEST(HTMLParser, ParameterRawNameAndValue) {
    THTMLParser parser;
    parse(parser, "<a Href=\"a b.html\" target=_blank checked x='' y=\">");
    const THTMLTag& a = tagAt(parser, 0);
    ASSERT_EQ(a.Params.size(), 5u);
    EXPECT_EQ(a.Params[0].Raw, "Href=\"a b.html\"");
    EXPECT_EQ(a.Params[0].Name, "HREF");
    EXPECT_EQ(a.Params[0].Value, "a b.html");
    EXPECT_EQ(a.Params[1].Value, "_blank");
    EXPECT_EQ(a.Params[2].Raw, "checked");
    EXPECT_EQ(a.Params[2].Value, "");
    EXPECT_EQ(a.Params[3].Value, "");   // a pair of quotes around nothing
    EXPECT_EQ(a.Params[4].Value, "\""); // one quote alone is kept
    EXPECT_EQ(a.Raw, "a Href=\"a b.html\" target=_blank checked x='' y=\"");
}

TEST(HTMLParser, CommentsAndProcessingBlocks) {
    THTMLParser parser;
    EXPECT_EQ(parse(parser, "<!-- a > b <p> -->x<? a?b ?>y<!---->"),
              (Items{"<!-->", "\"x\"", "<?>", "\"y\"", "<!-->"}));
    EXPECT_EQ(tagAt(parser, 0).Raw, "!-- a > b <p> --");
    EXPECT_TRUE(tagAt(parser, 0).Params.empty());
    EXPECT_EQ(tagAt(parser, 2).Raw, "? a?b ?");
    EXPECT_EQ(tagAt(parser, 4).Raw, "!----");

    // A comment over lines keeps its line breaks; "<?" blocks hold no parameters.
    THTMLParser lines;
    EXPECT_EQ(parse(lines, "<!--\r\n<b>\r\n-->\r\n<?php echo \"a\"; ?>"),
              (Items{"<!-->", "\"\"", "<?>"}));
    EXPECT_EQ(tagAt(lines, 0).Raw, "!--\r\n<b>\r\n--");
    EXPECT_TRUE(tagAt(lines, 2).Params.empty());
}

TEST(HTMLParser, ScriptAndStyleContentIsOneTextRun) {
    THTMLParser parser;
    EXPECT_EQ(parse(parser, "<script>if(a<b)x=\"<p>\";</SCRIPT><p>"),
              (Items{"<SCRIPT>", "\"if(a<b)x=\"<p>\";\"", "</SCRIPT>", "<P>"}));
    EXPECT_EQ(textAt(parser, 1).Raw, "if(a<b)x=\"<p>\";");

    EXPECT_EQ(
        parse("<script type=\"text/javascript\">\r\nvar s = '</b>';\r\n</script >x</Script>"),
        (Items{"<SCRIPT TYPE=text/javascript>", "\"var s = '</b>'; </script >x\"", "</SCRIPT>"}));
    EXPECT_EQ(parse("<style>p > b { }</style><b>"),
              (Items{"<STYLE>", "\"p > b { }\"", "</STYLE>", "<B>"}));
    // Only the element's own closing tag ends its content.
    EXPECT_EQ(parse("<script>document.write('<style>b{}</style>');</script>"),
              (Items{"<SCRIPT>", "\"document.write('<style>b{}</style>');\"", "</SCRIPT>"}));
    EXPECT_EQ(parse("<style>/* </script> */</style>"),
              (Items{"<STYLE>", "\"/* </script> */\"", "</STYLE>"}));
    // A longer name beginning with SCRIPT starts raw content as well.
    EXPECT_EQ(parse("<scripts><b></script>"), (Items{"<SCRIPTS>", "\"<b>\"", "</SCRIPT>"}));
}

TEST(HTMLParser, TextRunsJoinLinesAndCollapseBlanks) {
    THTMLParser parser;
    EXPECT_EQ(parse(parser, "a  b\r\nc"), (Items{"\"a b c\""}));
    EXPECT_EQ(textAt(parser, 0).Raw, "a  b\r\nc");

    THTMLParser lead;
    EXPECT_EQ(parse(lead, "<p>\r\n\r\n  Hello  \r\n"), (Items{"<P>", "\" Hello \""}));
    EXPECT_EQ(textAt(lead, 1).Raw, "\r\n\r\n  Hello  ");
}

TEST(HTMLParser, LineAndColumnOfEachTag) {
    THTMLParser parser;
    parse(parser, "<html>\r\n  <body bgcolor=white>text <b>x</b>\r\nab <img\r\n   src=a.gif\r\n>");
    const struct {
        size_t index;
        const char* name;
        int line, column;
    } tags[] = {
        {0, "HTML", 1, 0}, {2, "BODY", 2, 2}, {4, "B", 2, 27}, {6, "/B", 2, 31}, {8, "IMG", 3, 3},
    };
    for (const auto& t : tags) {
        const THTMLTag& tag = tagAt(parser, t.index);
        EXPECT_EQ(tag.Name, t.name);
        EXPECT_EQ(tag.Line, t.line) << t.name;
        EXPECT_EQ(tag.Column, t.column) << t.name;
    }
    const THTMLTag& img = tagAt(parser, 8);
    EXPECT_EQ(img.Raw, "img\r\n   src=a.gif\r\n");
    ASSERT_EQ(img.Params.size(), 1u);
    EXPECT_EQ(img.Params[0].Value, "a.gif");
}

TEST(HTMLParser, ALessThanInsideATagMovesTheTagStart) {
    THTMLParser parser;
    EXPECT_EQ(parse(parser, "<a href=x <b>t"), (Items{"<A HREF=x B=>", "\"t\""}));
    EXPECT_EQ(tagAt(parser, 0).Raw, "a href=x b");
    EXPECT_EQ(tagAt(parser, 0).Column, 10);
}

TEST(HTMLParser, UnclosedInputIsStillAdded) {
    const struct {
        const char* source;
        Items items;
    } cases[] = {
        {"text <b", {"\"text \"", "<B>"}},
        {"<a href=\"x.html", {"<A HREF=\"x.html>"}},
        {"<!-- never closed > x", {"<!-->"}},
        {"<? x", {"<?>"}},
        {"<script>var a = 1;", {"<SCRIPT>", "\"var a = 1;\""}},
        {"<", {"\"<\""}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.source), c.items) << c.source;
}

TEST(HTMLParser, TheEmptyElementEndingBelongsToNoNameOrValue) {
    expectItems({
        {"<br/>", {"<BR>"}},
        {"<hr />", {"<HR>"}},
        {"<img alt=\"x\" src=\"a.png\"/>", {"<IMG ALT=x SRC=a.png>"}},
        {"<link href=a.css/>", {"<LINK HREF=a.css>"}},
        {"<a href=\"x/\">", {"<A HREF=x/>"}},
        {"<a href=x/ title=y>", {"<A HREF=x/ TITLE=y>"}},
        {"</>", {"</>"}},
    });
    THTMLParser parser;
    parse(parser, "<br/><br>");
    EXPECT_TRUE(tagAt(parser, 0).EmptyEnd);
    EXPECT_EQ(tagAt(parser, 0).Raw, "br/");
    EXPECT_FALSE(tagAt(parser, 1).EmptyEnd);
}

TEST(HTMLParser, BlanksMayStandAroundTheEqualsSign) {
    expectItems({
        {"<a href= \"x.html\">", {"<A HREF=x.html>"}},
        {"<a href =\"x.html\" title = 'a b'>", {"<A HREF=x.html TITLE=a b>"}},
        {"<input checked value  =  1 disabled>", {"<INPUT CHECKED= VALUE=1 DISABLED=>"}},
        {"<a href= >", {"<A HREF=>"}},
        {"<p a = b=c d>", {"<P A=b=c D=>"}},
    });
    THTMLParser parser;
    parse(parser, "<a  href = 'x' >");
    ASSERT_EQ(tagAt(parser, 0).Params.size(), 1u);
    EXPECT_EQ(tagAt(parser, 0).Params[0].Raw, "href = 'x'");
}

TEST(HTMLParser, ALessThanThatStartsNoTagIsText) {
    expectItems({
        {"a < b", {"\"a < b\""}},
        {"if a<=b or 1<2 <b>c</b>", {"\"if a<=b or 1<2 \"", "<B>", "\"c\"", "</B>"}},
        {"x <\r\np>", {"\"x < p>\""}},
        {"<a title=1<2>t", {"<A TITLE=1<2>", "\"t\""}},
        {"<!x><?y?><%= z %></b>", {"<!X>", "<?>", "<%= Z= %=>", "</B>"}},
    });
}

TEST(HTMLParser, TabsAndLineEndsSeparateLikeBlanks) {
    expectItems({
        {"<a\thref=\"x.html\">", {"<A HREF=x.html>"}},
        {"<img\tsrc=a.gif\t\talt=b\t>", {"<IMG SRC=a.gif ALT=b>"}},
        {"<img\r\nsrc=a.gif\r\n alt=b>", {"<IMG SRC=a.gif ALT=b>"}},
        {"<td\f\vnowrap>", {"<TD NOWRAP=>"}},
    });
}

TEST(HTMLParser, ExecuteAppendsAndStartsFresh) {
    THTMLParser parser;
    parse(parser, "<script>x");
    EXPECT_EQ(parse(parser, "<script>x"), (Items{"<SCRIPT>", "\"x\"", "<SCRIPT>", "\"x\""}));
    parser.Lines.SetText("<b>");
    parser.Execute();
    EXPECT_EQ(parser.Parsed.size(), 5u);
    EXPECT_EQ(describe(parser.Parsed.back().get()), "<B>");
    EXPECT_EQ(parser.Parsed.back()->ClassName(), "THTMLTag");
    EXPECT_EQ(parser.Parsed[1]->ClassName(), "THTMLText");
}

// Values longer than one sixteen-byte search, a closing quote on either side
// of the search's edge, in tags read in place, from a blanked copy (a tab or a
// line break) and from a spliced copy (a "<" that moved the start).
TEST(HTMLParser, LongQuotedValuesEndAtTheirOwnQuote) {
    const std::string v15(15, 'v'), v16(16, 'w'), v17(17, 'x'), v40(40, 'y');
    const struct {
        std::string source;
        Items items;
    } cases[] = {
        {"<a t=\"" + v15 + "\" u='" + v16 + "'>", {"<A T=" + v15 + " U=" + v16 + ">"}},
        {"<a t=\"" + v17 + " '" + v40 + "\" u=1>", {"<A T=" + v17 + " '" + v40 + " U=1>"}},
        {"<a\tt='" + v40 + "\"'\tu=\"" + v16 + "\">", {"<A T=" + v40 + "\" U=" + v16 + ">"}},
        {"<a t=\"" + v17 + "\r\n" + v16 + "\" u=2>",
         {"<A T=" + v17 + " " + v16 + " U=2>"}},
        {"<a x=1 <b t='" + v40 + "' u=" + v16 + ">",
         {"<A X=1 B= T=" + v40 + " U=" + v16 + ">"}},
        {"<a t=\"" + v40, {"<A T=\"" + v40 + ">"}},
        {"<a t='" + v16 + "'", {"<A T=" + v16 + ">"}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.source), c.items) << c.source;
}

// An item a script holds by handle leaves the handle table with the parser;
// items without handles leave nothing behind.
TEST(HTMLParser, ItemsWithHandlesAreReleasedWithTheParser) {
    const size_t before = TObjectHandles::LiveCount();
    uint32_t tagHandle = 0, textHandle = 0;
    {
        THTMLParser parser;
        parse(parser, "<p class=x>tekst</p>");
        tagHandle = parser.Parsed.at(0)->Handle();
        textHandle = parser.Parsed.at(1)->Handle();
        EXPECT_EQ(TObjectHandles::Resolve(tagHandle), parser.Parsed.at(0).get());
        EXPECT_EQ(TObjectHandles::LiveCount(), before + 2);
    }
    EXPECT_EQ(TObjectHandles::LiveCount(), before);
    EXPECT_EQ(TObjectHandles::StateOf(tagHandle), TObjectHandles::State::Dead);
    EXPECT_EQ(TObjectHandles::StateOf(textHandle), TObjectHandles::State::Dead);
    {
        THTMLParser parser;
        parse(parser, "<p class=x>tekst</p>");
    }
    EXPECT_EQ(TObjectHandles::LiveCount(), before);
}

// A page of about size bytes mixing every case the tokenizer tells apart:
// attributes quoted and bare, blanks around "=", tags across lines and tabs,
// comments and "<?" blocks holding ">", script and style content holding "<",
// a "<" that moves a tag's start, runs of blanks, lone CR and LF in lines.
std::vector<std::string> mixedLines(size_t size) {
    static const char* const pieces[] = {
        "<a href='x.html' Title=\"T\">odno\x9Cnik</a>",
        "<TD width=50 align=\"center\" nowrap>",
        "<img\tsrc=a.gif\t\talt=b\t/>",
        "<img",
        "   src = \"b c.png\"  >",
        "<!-- a > b <p> -- x -->",
        "<!--",
        "--> po",
        "<?php if ($a > 1) echo '?'; ?>",
        "<script type=\"text/javascript\">if (a<b) x=\"<p>\";",
        "</ScRiPt>",
        "<style>p > b { color: red }</StYlE>",
        "<a href=x <b>t",
        "tekst  z   blankami  ",
        "a < b i 1<2",
        "",
        "<br/><hr /><p a = b=c d>",
        "<input checked value  =  1 disabled>",
        "<scripted>x</scripted>",
        "<%= z %>",
        "zwyk\xB3y tekst \xB9\xE6\xEA",
        "<p class=c1>kropka.</p>",
        "linia\rz CR",
        "<b\r>x",
        "<!x><?y?></b>",
        "<a title=1<2>t",
        "\t\twci\xEA" "cie",
    };
    std::vector<std::string> lines;
    uint64_t state = 0x2545F4914F6CDD1Dull;
    size_t total = 0;
    std::string line;
    while (total < size) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const unsigned r = unsigned(state >> 33);
        const std::string_view piece = pieces[r % (sizeof pieces / sizeof *pieces)];
        line += piece;
        total += piece.size() + 1;
        if ((r >> 8) % 3 == 0) {
            lines.push_back(line);
            line.clear();
        } else if ((r >> 12) % 2) {
            line += ' ';
        }
    }
    lines.push_back(line + "<a href=\"never closed");
    return lines;
}

// FNV-1a over every item: kind, texts, names, values, positions.
struct Digest {
    uint64_t h = 0xcbf29ce484222325ull;
    void add(std::string_view s) {
        for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
        h = (h ^ 0xFF) * 0x100000001b3ull;
    }
    void add(long n) { add(std::to_string(n)); }
};

uint64_t digestOf(const THTMLParser& parser) {
    Digest d;
    for (const auto& item : parser.Parsed) {
        if (const auto* tag = dynamic_cast<const THTMLTag*>(item.get())) {
            d.add("tag");
            d.add(tag->Name);
            d.add(tag->Raw);
            d.add(long(tag->Line));
            d.add(long(tag->Column));
            d.add(long(tag->EmptyEnd));
            d.add(long(tag->Params.size()));
            for (const THTMLParam& p : tag->Params) {
                d.add(p.Raw);
                d.add(p.Name);
                d.add(p.Value);
            }
        } else if (const auto* text = dynamic_cast<const THTMLText*>(item.get())) {
            d.add("text");
            d.add(text->Raw);
            d.add(text->Text);
        } else {
            d.add("?");
        }
    }
    return d.h;
}

// The items of a generated page of every kind, checked against the digest the
// tokenizer gave when each item still held copies of its texts.
TEST(HTMLParser, AGeneratedPageGivesTheSameItemsAsBefore) {
    THTMLParser parser;
    for (const std::string& line : mixedLines(1 << 20)) parser.Lines.Add(line);
    parser.Execute();
    EXPECT_EQ(parser.Lines.Count(), 17704);
    EXPECT_EQ(parser.Parsed.size(), 27301u);
    EXPECT_EQ(digestOf(parser), 0x90dd72f9e84ff540ull);
}

// Every field of a tag in one line, parameters included.
std::string tagFields(const THTMLTag& tag) {
    std::string s = std::to_string(tag.Line) + ":" + std::to_string(tag.Column) + " [" +
                    tag.Name + "] [" + tag.Raw + "] " + (tag.EmptyEnd ? "/" : "-");
    for (const THTMLParam& p : tag.Params) s += " {" + p.Raw + "|" + p.Name + "|" + p.Value + "}";
    return s;
}

std::vector<std::string> tagsByLines(const std::string& text) {
    THTMLParser parser;
    parser.Lines.SetText(text);
    parser.Execute();
    std::vector<std::string> out;
    for (const auto& item : parser.Parsed)
        if (const auto* tag = dynamic_cast<const THTMLTag*>(item.get())) out.push_back(tagFields(*tag));
    return out;
}

// Tags handed out one by one are read while the parser lives; the names
// stay valid after the call, as the validator keeps the previous one.
std::vector<std::string> tagsHandedOut(const std::string& text) {
    THTMLParser parser;
    std::vector<std::string> out;
    std::vector<std::string_view> names;
    parser.ExecuteTags(text, [&](const THTMLTag& tag) {
        out.push_back(tagFields(tag));
        names.push_back(tag.Name);
    });
    EXPECT_TRUE(parser.Parsed.empty());
    EXPECT_EQ(parser.Lines.Count(), 0);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(out[i].substr(out[i].find('[') + 1, names[i].size() + 1), std::string(names[i]) + "]");
    return out;
}

// Handing tags out one by one gives the tags the lines give, whatever the
// line breaks: CR LF, lone CR or LF, LF CR, breaks at the end, none at all.
TEST(HTMLParser, TagsHandedOutAreTheTagsOfTheLines) {
    const std::string cases[] = {
        "",
        "\r\n",
        "\r\n\r\n",
        "<p>",
        "<p>\r\n",
        "<p>\r\n\r\n",
        "<p>\n",
        "<p>\r",
        "\n\r<p>\n\r",
        "<a\r\nhref=x\ttitle='a\rb'\n>t</a>",
        "<a href=\"x\"\r\n<b>t",
        "<!-- a\r\n> -- b -->\r\n<?x\n?>\r<p>",
        "<script>\r\nif (a<b) x='</p>';\r\n</ScRiPt\r\n>",
        "<style>p > b {}\n</style><p>",
        "<br/><img src=a.gif />\r\n<input a b c d e f g h i j k l m n o p q r s t u v>",
        "<p\r\n",
        "a < b\r\n<",
        "<a href='never closed\r\n\r\n",
        "<td\t\fnowrap\v width = 5>",
        // Breaks on both sides of a 16-byte edge.
        "<p>012345678901\r",
        "<p>012345678901\r\n<b>",
        "<p>0123456789012\n<b>",
        "<p>012345678901234567890123456\r<b>",
    };
    for (const std::string& text : cases) EXPECT_EQ(tagsHandedOut(text), tagsByLines(text)) << text;

    // The generated page, its lines joined by every kind of break.
    const std::vector<std::string> lines = mixedLines(1 << 18);
    const char* const breaks[] = {"\r\n", "\n", "\r", "\r\n", "\r\n", "\n\r"};
    std::string page;
    for (size_t k = 0; k < lines.size(); ++k) page += lines[k] + breaks[k % 6];
    const std::vector<std::string> tags = tagsByLines(page);
    EXPECT_GT(tags.size(), 3000u);
    EXPECT_EQ(tagsHandedOut(page), tags);
    // Only CR LF, as an editor's text has, with and without the last break.
    std::string crlf;
    for (const std::string& line : lines) {
        std::string clean = line;
        for (char& c : clean)
            if (c == '\r') c = ' ';
        crlf += clean + "\r\n";
    }
    EXPECT_EQ(tagsHandedOut(crlf), tagsByLines(crlf));
    crlf.resize(crlf.size() - 2);
    EXPECT_EQ(tagsHandedOut(crlf), tagsByLines(crlf));
}

// Names are upper-cased in ASCII only, whatever their length and bytes, and
// whether they stand in the text or in a copy made for line breaks.
TEST(HTMLParser, NamesAreUpperCasedInAsciiOnly) {
    const std::string bytes = "aZz`{@[\x80\xB3\xE6\xFF-_9ab\xA5q";
    auto upperOf = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = char(c - 32);
        return s;
    };
    for (size_t n = 1; n <= 40; ++n) {
        std::string name;
        for (size_t k = 0; k < n; ++k) name += bytes[(k * 7 + n) % bytes.size()];
        // A tag opens with a letter.
        if (!std::isalpha(static_cast<unsigned char>(name[0]))) name[0] = 'x';
        for (const std::string& source :
             {"<" + name + " " + name + "=v " + name + ">", "<" + name + "\r\n" + name + "=v>"}) {
            THTMLParser parser;
            parser.Lines.SetText(source);
            parser.Execute();
            const THTMLTag& tag = tagAt(parser, 0);
            EXPECT_EQ(std::string(tag.Name), upperOf(name)) << n;
            ASSERT_GE(tag.Params.size(), 1u);
            for (const THTMLParam& p : tag.Params) EXPECT_EQ(std::string(p.Name), upperOf(name)) << n;
        }
    }
}

// A caller that stops the walk by an exception leaves a parser that parses on.
TEST(HTMLParser, AnExceptionFromTheTagReaderLeavesTheParserWhole) {
    THTMLParser parser;
    int seen = 0;
    EXPECT_THROW(parser.ExecuteTags("<a><b x=1 y=2><c>", [&](const THTMLTag& tag) {
        ++seen;
        if (tag.Name == "B") throw std::runtime_error("stop");
    }), std::runtime_error);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(parse(parser, "<p a=1 b=2>x</p>"), (Items{"<P A=1 B=2>", "\"x\"", "</P>"}));
    std::vector<std::string> again;
    parser.ExecuteTags("<i q=1>", [&](const THTMLTag& tag) { again.push_back(tagFields(tag)); });
    EXPECT_EQ(again, (std::vector<std::string>{"1:0 [I] [i q=1] - {q=1|Q|1}"}));
    EXPECT_EQ(tagFields(tagAt(parser, 0)), "1:0 [P] [p a=1 b=2] - {a=1|A|1} {b=2|B|2}");
}

// The items keep their texts when the lines change or go: they view the
// parser's own copy.
TEST(HTMLParser, ItemsOutliveChangesOfTheLines) {
    THTMLParser parser;
    parser.Lines.SetText("<a href='x.html'>word\r\n  and  more</a>");
    parser.Execute();
    parser.Lines.SetText(std::string(100000, 'x'));
    parser.Execute();
    parser.Lines.Clear();
    ASSERT_EQ(parser.Parsed.size(), 4u);
    EXPECT_EQ(tagAt(parser, 0).Raw, "a href='x.html'");
    EXPECT_EQ(tagAt(parser, 0).Params.at(0).Value, "x.html");
    EXPECT_EQ(textAt(parser, 1).Raw, "word\r\n  and  more");
    EXPECT_EQ(textAt(parser, 1).Text, "word and more");
    EXPECT_EQ(textAt(parser, 3).Raw.size(), 100000u);
    // Copies of the texts are plain strings.
    const std::string name = tagAt(parser, 0).Name;
    EXPECT_EQ("<" + tagAt(parser, 0).Name + ">", "<A>");
    EXPECT_EQ(name, "A");
}

} // namespace
