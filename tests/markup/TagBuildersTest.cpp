// The tag builders: tables of field values and the exact markup, in both tag
// cases; "$" in an expected text stands for the empty-element ending, each case
// runs with " /" and with none.
#include "markup/TagBuilders.h"
#include "shell/Uruchamiacz.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>
#include <string>

namespace {

struct Case {
    const char* what;
    std::function<std::string(const TBuilderContext&)> build;
    std::string lower, upper;
};

std::string withSlash(std::string s, const std::string& slash) {
    for (size_t p = 0; (p = s.find('$', p)) != std::string::npos; p += slash.size())
        s.replace(p, 1, slash);
    return s;
}

class TagBuildersTest : public ::testing::Test {
protected:
    void TearDown() override { TextSettings() = TTextSettings{}; }
    void run(const std::vector<Case>& cases, const std::string& kept = "", bool reedit = false) {
        for (const Case& c : cases)
            for (bool upper : {false, true})
                for (const std::string slash : {"", " /"}) {
                    TextSettings().TagsUpperCaseOn = upper;
                    const TBuilderContext ctx{slash, kept, reedit};
                    EXPECT_EQ(c.build(ctx), withSlash(upper ? c.upper : c.lower, slash))
                        << c.what << (upper ? " upper" : " lower") << " slash '" << slash << "'";
                }
    }
};

TEST_F(TagBuildersTest, Image) {
    const auto img = [](TImageFields f) {
        return [f](const TBuilderContext& c) { return BuildImage(f, c); };
    };
    TImageFields full;
    full.url = "a.gif";
    full.opis = "Logo";
    full.szerokosc = 40;
    full.wysokosc = 20;
    full.obramowanie = 2;
    full.hspace = 3;
    full.vspace = 4;
    full.wyrownanie = "left";
    full.usemap = "#m";
    full.styl = "color: red;";
    full.class1 = "k";
    full.id = "i";
    TImageFields heightOnly;
    heightOnly.url = "a.gif";
    heightOnly.wysokosc = 20;
    TImageFields linked;
    linked.url = "small.gif";
    linked.Href = "big.html";
    TImageFields quoted;
    quoted.url = "a.gif";
    quoted.opis = "say \"hi\"";
    run({
        {"address only", img({.url = "a.gif"}), R"~(<img src="a.gif" border="0"$>)~",
         R"~(<IMG SRC="a.gif" BORDER="0"$>)~"},
        {"no address: src written empty", img({}), R"~(<img src="" border="0"$>)~",
         R"~(<IMG SRC="" BORDER="0"$>)~"},
        {"every field", img(full),
         R"~(<img src="a.gif" alt="Logo" border="2" height="20" width="40" hspace="3" vspace="4" align="left" usemap="#m" style="color: red;" class="k" id="i"$>)~",
         R"~(<IMG SRC="a.gif" ALT="Logo" BORDER="2" HEIGHT="20" WIDTH="40" HSPACE="3" VSPACE="4" ALIGN="left" USEMAP="#m" STYLE="color: red;" CLASS="k" ID="i"$>)~"},
        {"a height without a width: no size", img(heightOnly), R"~(<img src="a.gif" border="0"$>)~",
         R"~(<IMG SRC="a.gif" BORDER="0"$>)~"},
        {"wrapped in its link", img(linked),
         R"~(<a href="big.html"><img src="small.gif" border="0"$></a>)~",
         R"~(<A HREF="big.html"><IMG SRC="small.gif" BORDER="0"$></A>)~"},
        {"a double quote in a value", img(quoted),
         R"~(<img src="a.gif" alt='say "hi"' border="0"$>)~",
         R"~(<IMG SRC="a.gif" ALT='say "hi"' BORDER="0"$>)~"},
    });
}

TEST_F(TagBuildersTest, KeptAttributesGoBeforeTheEnding) {
    run({{"image", [](const TBuilderContext& c) { return BuildImage({.url = "a.gif"}, c); },
          R"~(<img src="a.gif" border="0" onclick="x()"$>)~",
          R"~(<IMG SRC="a.gif" BORDER="0" onclick="x()"$>)~"},
         {"rule", [](const TBuilderContext& c) { return BuildRule({}, c); },
          R"~(<hr onclick="x()"$>)~", R"~(<HR onclick="x()"$>)~"},
         {"row", [](const TBuilderContext& c) { return BuildRow({}, c); },
          R"~(<tr onclick="x()"></tr>)~", R"~(<TR onclick="x()"></TR>)~"}},
        R"~( onclick="x()")~");
}

TEST_F(TagBuildersTest, Link) {
    const auto link = [](TLinkFields f) {
        return [f](const TBuilderContext& c) { return BuildLink(f, c); };
    };
    TLinkFields home{.url = "index.html", .Opis = "Home"};
    TLinkFields full{.url = "index.html",
                     .kotwica = "top",
                     .cel = "_blank",
                     .status = "Hi",
                     .title = "T",
                     .styl = "s",
                     .class1 = "k",
                     .id = "i",
                     .Opis = "Home"};
    TLinkFields quote{.url = "a.html", .title = "the \"best\"", .Opis = "x"};
    run({
        {"around its text", link(home), R"~(<a href="index.html">Home</a>)~",
         R"~(<A HREF="index.html">Home</A>)~"},
        {"every field; onMouseOver and id keep their case", link(full),
         R"~(<a href="index.html#top" target="_blank" onMouseOver="self.status='Hi'; return true;" title="T" style="s" class="k" id="i">Home</a>)~",
         R"~(<A HREF="index.html#top" TARGET="_blank" onMouseOver="self.status='Hi'; return true;" TITLE="T" STYLE="s" CLASS="k" id="i">Home</A>)~"},
        {"a double quote", link(quote), R"~(<a href="a.html" title='the "best"'>x</a>)~",
         R"~(<A HREF="a.html" TITLE='the "best"'>x</A>)~"},
    });
    run({{"re-edit: the opening tag only", link(home), R"~(<a href="index.html" k="v">)~",
          R"~(<A HREF="index.html" k="v">)~"}},
        R"~( k="v")~", true);
}

TEST_F(TagBuildersTest, BothQuotesInAValue) {
    EXPECT_EQ(TagAttribute("title", "it's \"x\""), R"~( title="it's &quot;x&quot;")~");
    TextSettings().TagsUpperCaseOn = true;
    EXPECT_EQ(TagSwitch("noshade"), " NOSHADE");
}

TEST_F(TagBuildersTest, Rule) {
    const auto hr = [](TRuleFields f) {
        return [f](const TBuilderContext& c) { return BuildRule(f, c); };
    };
    TRuleFields full{.wyrownanie = "center",
                     .kolor = "#FF0000",
                     .styl = "s",
                     .class1 = "k",
                     .id = "i",
                     .gru = 3,
                     .dlu = 50,
                     .procent = true,
                     .d3 = false};
    run({
        {"defaults", hr({}), "<hr$>", "<HR$>"},
        {"50 percent", hr({.dlu = 50}), R"~(<hr width="50%"$>)~", R"~(<HR WIDTH="50%"$>)~"},
        {"50 points", hr({.dlu = 50, .procent = false}), R"~(<hr width="50"$>)~",
         R"~(<HR WIDTH="50"$>)~"},
        {"every field, no shadow", hr(full),
         R"~(<hr align="center" size="3" width="50%" color="#FF0000" style="s" class="k" id="i" noshade$>)~",
         R"~(<HR ALIGN="center" SIZE="3" WIDTH="50%" COLOR="#FF0000" STYLE="s" CLASS="k" ID="i" NOSHADE$>)~"},
    });
}

TEST_F(TagBuildersTest, Flash) {
    const std::string head =
        std::string("<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
                    "codebase=\"") +
        FlashCodebase + "\" width=\"100\" height=\"100\">\r\n";
    const std::string embed = std::string("<embed src=\"m.swf\" quality=\"High\" "
                                          "type=\"application/x-shockwave-flash\" pluginspage=\"") +
                              FlashPluginsPage + "\" width=\"100\" height=\"100\"";
    const std::string defaults = head + "<param name=\"movie\" value=\"m.swf\"$>\r\n" +
                                 "<param name=\"quality\" value=\"High\"$>\r\n" + embed +
                                 "></embed>\r\n</object>";
    const std::string reversed =
        head + "<param name=\"movie\" value=\"m.swf\"$>\r\n" +
        "<param name=\"quality\" value=\"High\"$>\r\n" +
        "<param name=\"menu\" value=\"false\"$>\r\n" +
        "<param name=\"play\" value=\"false\"$>\r\n" +
        "<param name=\"loop\" value=\"false\"$>\r\n" + embed +
        " menu=\"false\" play=\"false\" loop=\"false\"></embed>\r\n</object>";
    const TFlashFields d{.url = "m.swf", .quality = "High"};
    TFlashFields r = d;
    r.menu = false;
    r.stop = true;
    r.loop = false;
    // Never through the tag case.
    run({{"defaults", [d](const TBuilderContext& c) { return BuildFlash(d, c.Slash); }, defaults,
          defaults},
         {"every box turned", [r](const TBuilderContext& c) { return BuildFlash(r, c.Slash); },
          reversed, reversed}});
    EXPECT_EQ(
        std::string(FlashCodebase).find("/pub/shockwave/cabs/flash/swflash.cab#version=5,0,0,0"),
        std::string(FlashCodebase).find("/pub"));
}

TEST_F(TagBuildersTest, RowsCellsAndTables) {
    const auto row = [](TRowFields f) {
        return [f](const TBuilderContext& c) { return BuildRow(f, c); };
    };
    const auto cell = [](TCellFields f) {
        return [f](const TBuilderContext& c) { return BuildCell(f, c); };
    };
    TRowFields fullRow{"center", "top", "#FFFFFF", "red", "#EEEEEE", "#111111", "s", "k", "i"};
    TCellFields fullCell{.th = false,
                         .wyrpoz = "left",
                         .wyrpio = "middle",
                         .url = "bg.gif",
                         .ktla2 = "#FFFFFF",
                         .kram2 = "red",
                         .kramj2 = "#EEEEEE",
                         .kramc2 = "#111111",
                         .style = "s",
                         .class2 = "k",
                         .id2 = "i",
                         .szer = 50,
                         .wys = 10,
                         .rowspan = 2,
                         .colspan = 3};
    run({
        {"empty row", row({}), "<tr></tr>", "<TR></TR>"},
        {"full row", row(fullRow),
         R"~(<tr align="center" valign="top" bgcolor="#FFFFFF" bordercolor="red" bordercolorlight="#EEEEEE" bordercolordark="#111111" style="s" class="k" id="i"></tr>)~",
         R"~(<TR ALIGN="center" VALIGN="top" BGCOLOR="#FFFFFF" BORDERCOLOR="red" BORDERCOLORLIGHT="#EEEEEE" BORDERCOLORDARK="#111111" STYLE="s" CLASS="k" ID="i"></TR>)~"},
        {"table defaults", cell({.table = true}), R"~(<table border="0"></table>)~",
         R"~(<TABLE BORDER="0"></TABLE>)~"},
        {"table spacing 0, padding 4, width",
         cell({.table = true, .ods = 0, .marg = 4, .szer = 80}),
         R"~(<table border="0" cellspacing="0" cellpadding="4" width="80"></table>)~",
         R"~(<TABLE BORDER="0" CELLSPACING="0" CELLPADDING="4" WIDTH="80"></TABLE>)~"},
        {"table ignores the spans", cell({.table = true, .rowspan = 2}),
         R"~(<table border="0"></table>)~", R"~(<TABLE BORDER="0"></TABLE>)~"},
        {"header cell, colspan 2", cell({.th = true, .colspan = 2}), R"~(<th colspan="2"></th>)~",
         R"~(<TH COLSPAN="2"></TH>)~"},
        {"full cell", cell(fullCell),
         R"~(<td align="left" valign="middle" background="bg.gif" width="50" height="10" rowspan="2" colspan="3" bgcolor="#FFFFFF" bordercolor="red" bordercolorlight="#EEEEEE" bordercolordark="#111111" style="s" class="k" id="i"></td>)~",
         R"~(<TD ALIGN="left" VALIGN="middle" BACKGROUND="bg.gif" WIDTH="50" HEIGHT="10" ROWSPAN="2" COLSPAN="3" BGCOLOR="#FFFFFF" BORDERCOLOR="red" BORDERCOLORLIGHT="#EEEEEE" BORDERCOLORDARK="#111111" STYLE="s" CLASS="k" ID="i"></TD>)~"},
    });
    run({{"re-edited table", cell({.table = true}), R"~(<table border="0" x="1">)~",
          R"~(<TABLE BORDER="0" x="1">)~"},
         {"re-edited row", row({}), R"~(<tr x="1">)~", R"~(<TR x="1">)~"}},
        R"~( x="1")~", true);
}

TEST_F(TagBuildersTest, AppletsAndParameters) {
    const auto applet = [](TAppletFields f) {
        return [f](const TBuilderContext& c) { return BuildApplet(f, c); };
    };
    TAppletFields full{.code = "A.class",
                       .codebase = "cls/",
                       .name = "n",
                       .alt = "x",
                       .align = "top",
                       .styl = "s",
                       .class1 = "k",
                       .id = "i",
                       .szer = 200,
                       .wys = 100,
                       .mpoz = 5,
                       .mpion = 10,
                       .Params = "<param name=\"p\" value=\"v\">\r\n"};
    run({
        {"empty", applet({}), "<applet>\r\n</applet>", "<APPLET>\r\n</APPLET>"},
        {"every field", applet(full),
         "<applet code=\"A.class\" codebase=\"cls/\" height=\"100\" width=\"200\" hspace=\"5\" "
         "vspace=\"10\" name=\"n\" alt=\"x\" align=\"top\" style=\"s\" class=\"k\" id=\"i\">\r\n"
         "<param name=\"p\" value=\"v\">\r\n</applet>",
         "<APPLET CODE=\"A.class\" CODEBASE=\"cls/\" HEIGHT=\"100\" WIDTH=\"200\" HSPACE=\"5\" "
         "VSPACE=\"10\" NAME=\"n\" ALT=\"x\" ALIGN=\"top\" STYLE=\"s\" CLASS=\"k\" ID=\"i\">\r\n"
         "<param name=\"p\" value=\"v\">\r\n</APPLET>"},
    });
    run({{"re-edit: the opening tag, a line break and new parameters", applet({.Params = "P\r\n"}),
          "<applet>\r\nP\r\n", "<APPLET>\r\nP\r\n"},
         {"re-edit without parameters: no line break", applet({}), "<applet>", "<APPLET>"}},
        "", true);
    const auto param = [](TAppletParamFields f) {
        return [f](const TBuilderContext& c) { return BuildAppletParam(f, c.Slash); };
    };
    run({
        {"a name only", param({.param = "p"}), R"~(<param name="p" value=""$>)~",
         R"~(<PARAM NAME="p" VALUE=""$>)~"},
        {"ref with its type", param({"p", "v", "ref", "image/gif", true}),
         R"~(<param name="p" value="v" valuetype="ref" type="image/gif"$>)~",
         R"~(<PARAM NAME="p" VALUE="v" VALUETYPE="ref" TYPE="image/gif"$>)~"},
        {"a type left from ref is not written", param({"p", "v", "data", "image/gif", false}),
         R"~(<param name="p" value="v" valuetype="data"$>)~",
         R"~(<PARAM NAME="p" VALUE="v" VALUETYPE="data"$>)~"},
    });
}

TEST_F(TagBuildersTest, Scripts) {
    const auto script = [](TScriptFields f) {
        return [f](const TBuilderContext& c) { return BuildScript(f, c); };
    };
    run({
        {"empty code with the comment", script({}), "<script>\r\n<!--\r\n//-->\r\n</script>",
         "<SCRIPT>\r\n<!--\r\n//-->\r\n</SCRIPT>"},
        {"every field", script({"JavaScript", "text/javascript", "a.js", true, false, "x();\r\n"}),
         "<script language=\"JavaScript\" type=\"text/javascript\" src=\"a.js\" defer>\r\nx();\r\n"
         "</script>",
         "<SCRIPT LANGUAGE=\"JavaScript\" TYPE=\"text/javascript\" SRC=\"a.js\" DEFER>\r\nx();\r\n"
         "</SCRIPT>"},
    });
    // Re-edited, the tag is followed by the code it had, with no line break added.
    run({{"re-edit: the opening tag alone", script({.language = "PHP", .code = "lost"}),
          "<script language=\"PHP\">", "<SCRIPT LANGUAGE=\"PHP\">"}},
        "", true);
}

TEST_F(TagBuildersTest, StylesAndStyleSheets) {
    run({
        {"style block", [](const TBuilderContext&) { return BuildStyleBlock("p {}", false); },
         "<style type=\"text/css\">\r<!--\rp {}\r//-->\r</style>",
         "<STYLE TYPE=\"text/css\">\r<!--\rp {}\r//-->\r</STYLE>"},
        {"tag mode: as the editor gives it",
         [](const TBuilderContext&) { return BuildStyleBlock("<p style=\"x\"></p>", true); },
         "<p style=\"x\"></p>", "<p style=\"x\"></p>"},
        {"style-sheet link, never through the tag case",
         [](const TBuilderContext& c) { return BuildStyleSheetLink("style.css", c.Slash); },
         R"~(<link rel="stylesheet" type="text/css" href="style.css"$>)~",
         R"~(<link rel="stylesheet" type="text/css" href="style.css"$>)~"},
    });
}

TEST_F(TagBuildersTest, FramesetShares) {
    const struct {
        int count;
        const char* value;
    } shares[] = {{1, "*"},
                  {3, "33%,33%,*"},
                  {4, "25%,25%,25%,*"},
                  {7, "14%,14%,14%,14%,14%,14%,*"},
                  {0, "*"}};
    for (const auto& s : shares) EXPECT_EQ(FrameShares(s.count), s.value) << s.count;
}

TEST_F(TagBuildersTest, Frames) {
    const auto frameset = [](TFramesetFields f) {
        return [f](const TBuilderContext&) { return BuildFrameset(f); };
    };
    const auto frame = [](TFrameFields f) {
        return [f](const TBuilderContext& c) { return BuildFrame(f, c.Slash); };
    };
    TFrameFields full{.name = "main",
                      .url = "a.html",
                      .scroll = "no",
                      .style2 = "s",
                      .class2 = "k",
                      .id2 = "i",
                      .wys = 5,
                      .szer = 6,
                      .border = false,
                      .noresize = true};
    // Frames never take kept attributes.
    run(
        {
            {"4 columns", frameset({.ilosc = 4}), R"~(<frameset cols="25%,25%,25%,*"></frameset>)~",
             R"~(<FRAMESET COLS="25%,25%,25%,*"></FRAMESET>)~"},
            {"2 rows, style", frameset({true, 2, "s", "k", "i"}),
             R"~(<frameset rows="50%,*" style="s" class="k" id="i"></frameset>)~",
             R"~(<FRAMESET ROWS="50%,*" STYLE="s" CLASS="k" ID="i"></FRAMESET>)~"},
            {"frame defaults", frame({}),
             R"~(<frame marginwidth="0" marginheight="0" scrolling="auto" frameborder="1"$>)~",
             R"~(<FRAME MARGINWIDTH="0" MARGINHEIGHT="0" SCROLLING="auto" FRAMEBORDER="1"$>)~"},
            {"every frame field", frame(full),
             R"~(<frame name="main" src="a.html" marginwidth="5" marginheight="6" scrolling="no" frameborder="0" noresize style="s" class="k" id="i"$>)~",
             R"~(<FRAME NAME="main" SRC="a.html" MARGINWIDTH="5" MARGINHEIGHT="6" SCROLLING="no" FRAMEBORDER="0" NORESIZE STYLE="s" CLASS="k" ID="i"$>)~"},
            {"inline frame", frame({.inlineFrame = true}),
             R"~(<iframe marginwidth="0" marginheight="0" scrolling="auto" frameborder="1" width="100" height="100"$></iframe>)~",
             R"~(<IFRAME MARGINWIDTH="0" MARGINHEIGHT="0" SCROLLING="auto" FRAMEBORDER="1" WIDTH="100" HEIGHT="100"$></IFRAME>)~"},
        },
        R"~( lost="1")~");
}

TEST_F(TagBuildersTest, RolloverButton) {
    const auto button = [](TRolloverFields f) {
        return [f](const TBuilderContext& c) { return BuildRolloverButton(f, c.Slash); };
    };
    run({
        {"on pointer", button({"img1", "n.gif", "h.gif", "a.html", "x", false}),
         R"~(<a href="a.html" OnMouseOut="Przywroc()" OnMouseOver="Zamien('document.img1','document.img1','h.gif')"><img src="n.gif" name="img1" alt="x" border="0"$></a>)~",
         R"~(<A HREF="a.html" OnMouseOut="Przywroc()" OnMouseOver="Zamien('document.img1','document.img1','h.gif')"><IMG SRC="n.gif" NAME="img1" ALT="x" BORDER="0"$></A>)~"},
        {"on click, empty fields written", button({.onClick = true}),
         R"~(<a href="" OnMouseOut="Przywroc()" OnClick="Zamien('document.','document.','')"><img src="" name="" alt="" border="0"$></a>)~",
         R"~(<A HREF="" OnMouseOut="Przywroc()" OnClick="Zamien('document.','document.','')"><IMG SRC="" NAME="" ALT="" BORDER="0"$></A>)~"},
    });
}

TEST_F(TagBuildersTest, RolloverPlan) {
    const struct {
        const char* text;
        int selStart;
        bool script;
        int scriptAt, buttonAt;
    } cases[] = {
        // "</head" at 7; a caret after it moves by the script's 10 characters.
        {"<head></head><body>x</body>", 20, true, 7, 30},
        {"<HEAD></HEAD>", 7, true, 7, 17}, // at the insertion point: moves too
        {"<head></head>", 3, true, 7, 3},  // before it: stays
        {"no head here", 4, true, 4, 14},  // at the selection start, the button after
        {"<script>FUNCTION ZAMIEN() {}</script>", 5, false, 0, 5},
    };
    for (const auto& c : cases) {
        const TRolloverPlan p = PlanRollover(c.text, c.selStart, 10);
        EXPECT_EQ(p.insertScript, c.script) << c.text;
        EXPECT_EQ(p.scriptAt, c.scriptAt) << c.text;
        EXPECT_EQ(p.buttonAt, c.buttonAt) << c.text;
    }
}

TEST_F(TagBuildersTest, Anchors) {
    EXPECT_EQ(
        DocumentAnchors("<a name=\"top\"></a><A NAME=end>x</A><p name=\"no\">"
                        "<a href=\"#top\" name='top'></a><a name=\"\"></a>\r\n<a\r\nname=\"two\">"),
        (std::vector<std::string>{"top", "end", "two"}));
    EXPECT_TRUE(DocumentAnchors("").empty());
}

std::string swf(int nbits, const std::vector<uint32_t>& fields, const char* sig = "FWS") {
    std::string bits;
    for (int k = 4; k >= 0; --k) bits += char('0' + ((nbits >> k) & 1));
    for (uint32_t f : fields)
        for (int k = nbits - 1; k >= 0; --k) bits += char('0' + ((f >> k) & 1));
    while (bits.size() % 8) bits += '0';
    std::string out = std::string(sig) + std::string(1, '\x05') + std::string(4, '\0');
    for (size_t i = 0; i < bits.size(); i += 8)
        out += char(std::stoi(bits.substr(i, 8), nullptr, 2));
    return out;
}

TEST_F(TagBuildersTest, FlashMovieSize) {
    const auto size = ReadSwfSize(swf(15, {0, 11000, 0, 8000}));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 550);
    EXPECT_EQ(size->height, 400);
    const auto wide = ReadSwfSize(swf(31, {0, 2000000000u, 0, 20}));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 100000000);
    EXPECT_EQ(wide->height, 1);
    // Compressed: the rest of the file after the header is one zlib stream.
    const std::string plain = swf(15, {0, 11000, 0, 8000}) + std::string(100, 'x');
    const QByteArray packed = qCompress(QByteArray(plain.data() + 8, qsizetype(plain.size() - 8)));
    std::string cws = "CWS\x05";
    const uint32_t length = uint32_t(plain.size());
    for (int i = 0; i < 4; ++i) cws += char((length >> (8 * i)) & 0xFF);
    cws.append(packed.constData() + 4, size_t(packed.size() - 4)); // without Qt's length
    const auto compressed = ReadSwfSize(cws);
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->width, 550);
    EXPECT_EQ(compressed->height, 400);
    EXPECT_FALSE(ReadSwfSize(cws.substr(0, 12)));                   // cut short
    EXPECT_FALSE(ReadSwfSize(swf(15, {0, 11000, 0, 8000}, "XWS"))); // not a movie
    EXPECT_FALSE(ReadSwfSize(swf(15, {0, 11000, 0, 8000}).substr(0, 12)));
    EXPECT_FALSE(ReadSwfSize("FWS"));
}

} // namespace

namespace {

// Re-edited tags: a kept attribute stands in for the builder's own of that
// name, percentages come back, an empty address writes none, each size alone.
TEST_F(TagBuildersTest, ReeditKeptNamesPercentAndEmptyAddresses) {
    TBuilderContext c{"", " border", true, {"width"}};
    TCellFields table{.table = true, .szer = 80};
    EXPECT_EQ(BuildCell(table, c), R"~(<table width="80%" border>)~");
    TImageFields img{.szerokosc = 50};
    c.Kept = R"~( border="thin")~";
    EXPECT_EQ(BuildImage(img, c), R"~(<img width="50%" border="thin">)~");
    TLinkFields anchor;
    EXPECT_EQ(BuildLink(anchor, {"", R"~( name="top")~", true}), R"~(<a name="top">)~");
    // Outside re-editing nothing changes: src and href always, sizes in pairs.
    EXPECT_EQ(BuildImage(img, {}), R"~(<img src="" border="0">)~");
    EXPECT_EQ(BuildLink(anchor, {}), R"~(<a href=""></a>)~");
}

} // namespace
