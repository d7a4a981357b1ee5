#include "mapa/MapHtml.h"

#include "MapaTestUtil.h"

#include <gtest/gtest.h>

using namespace mapa;

namespace {

const std::string kComment =
    "<!--Zuva utworzona przez \"Edytor map\" - http://www.telvora.pl/zuva/-->";

TArea area(const char* shape, const char* href, const char* alt, const char* target = "") {
    TArea a;
    a.Shape = shape;
    a.Href = href;
    a.Alt = alt;
    a.Target = target;
    return a;
}

TMapModel oneRect(const char* name = "mapa1") {
    TMapModel m;
    m.MapName = name;
    m.Add(area("r,1,2,30,40", "a.html", "A"));
    return m;
}

std::string save(std::string_view bytes, const TMapModel& m, const std::string& html,
                 const std::string& picture) {
    TMapSave s = SaveMapIntoHtml(bytes, m, html, picture);
    EXPECT_EQ(s.Status, TSaveStatus::Saved);
    return s.Bytes;
}

} // namespace

TEST(MapHtml, BuilderWritesTheFixedLayout) {
    TMapModel m = oneRect();
    EXPECT_EQ(BuildMapHtml(m, true, "img/p.gif"),
              "<map name=\"mapa1\">\r\n" + kComment +
                  "\r\n"
                  "<area shape=\"rect\" coords=\"1,2,30,40\" href=\"a.html\" alt=\"A\">\r\n"
                  "</map>\r\n"
                  "<img src=\"img/p.gif\" usemap=\"#mapa1\" border=\"0\">");

    TMapModel all;
    all.MapName = "m";
    all.Add(area("c,5,5,15,15", "", "", "_blank"));
    all.Add(area("p,1,2,3,4,5,6", "p.html", "P"));
    TArea raw = area("r,10%,2,3,4", "raw.html", "");
    raw.Raw = true;
    all.Add(raw);
    TArea other = area("", "d.html", "D");
    other.ShapeName = "default";
    other.Raw = true;
    all.Add(other);
    EXPECT_EQ(
        BuildMapHtml(all, false, "", "\n"),
        "<map name=\"m\">\n" + kComment +
            "\n"
            "<area shape=\"circle\" coords=\"10,10,5\" href=\"\" alt=\"\" target=\"_blank\">\n"
            "<area shape=\"poly\" coords=\"1,2,3,4,5,6\" href=\"p.html\" alt=\"P\">\n"
            "<area shape=\"rect\" coords=\"10%,2,3,4\" href=\"raw.html\" alt=\"\">\n"
            "<area shape=\"default\" coords=\"\" href=\"d.html\" alt=\"D\">\n"
            "</map>");

    TMapModel empty;
    EXPECT_EQ(BuildMapHtml(empty, false, ""), "<map name=\"mapa1\">\r\n" + kComment + "\r\n</map>");
}

TEST(MapHtml, ValuesAreEscaped) {
    struct Case {
        const char* value;
        const char* written;
    };
    const Case cases[] = {
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"<b>", "&lt;b&gt;"},
        {"a&b", "a&amp;b"},
        {"&oacute;", "&oacute;"},
        {"&nbsp;&pound;", "&nbsp;&pound;"},
        {"&#65;&#x41;", "&#65;&#x41;"},
        {"&amp;", "&amp;amp;"},
        {"&quot;&lt;&gt;&#34;", "&amp;quot;&amp;lt;&amp;gt;&amp;#34;"},
        {"&nbsp", "&amp;nbsp"},
        {"& ;", "&amp; ;"},
        {"&#;", "&amp;#;"},
        {"&#x;", "&amp;#x;"},
        {"&1a;", "&amp;1a;"},
        {"&", "&amp;"},
        {"it's", "it's"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeValue(c.value), c.written) << c.value;

    TMapModel m;
    m.MapName = "a\"b";
    m.Add(area("r,1,2,3,4", "x.html?a=1&b=2", "1 < 2 > 0", "_\"t\""));
    EXPECT_EQ(BuildMapHtml(m, true, "p&q.gif", "\n"),
              "<map name=\"a&quot;b\">\n" + kComment +
                  "\n<area shape=\"rect\" coords=\"1,2,3,4\" href=\"x.html?a=1&amp;b=2\" "
                  "alt=\"1 &lt; 2 &gt; 0\" target=\"_&quot;t&quot;\">\n</map>\n"
                  "<img src=\"p&amp;q.gif\" usemap=\"#a&quot;b\" border=\"0\">");
}

TEST(MapHtml, OnlyTheWritersReferencesAreDecodedInValues) {
    EXPECT_EQ(DecodeValue("&quot;&#34;&lt;&gt;&amp;"), "\"\"<>&");
    EXPECT_EQ(DecodeValue("a&amp;b &oacute; &nbsp; &pound; &#65; &QUOT; &amp;amp;"),
              "a&b &oacute; &nbsp; &pound; &#65; &QUOT; &amp;");
    // What is written reads back as it was, and writes again the same.
    for (const char* v : {"\"", "a&b", "&oacute;", "&nbsp;", "&pound;", "<x>", "&amp;lt;", "&amp;",
                          "&&lt;", "&#34;", "&quot", "&"}) {
        const std::string once = EscapeValue(v);
        EXPECT_EQ(DecodeValue(once), v) << v;
        EXPECT_EQ(EscapeValue(DecodeValue(once)), once) << v;
    }
}

TEST(MapHtml, LineEndAndCharsetOfAFile) {
    EXPECT_EQ(DetectLineEnd("a\r\nb\nc"), "\r\n");
    EXPECT_EQ(DetectLineEnd("a\nb\r\n"), "\n");
    EXPECT_EQ(DetectLineEnd("a\rb"), "\r");
    EXPECT_EQ(DetectLineEnd("ab"), "\r\n");

    struct Case {
        const char* html;
        const char* charset;
    };
    const Case cases[] = {
        {"<meta charset=\"ISO-8859-2\">\xB1", "ISO-8859-2"},
        {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=windows-1250\">",
         "windows-1250"},
        {"<meta content='text/html;charset=utf-8' http-equiv='content-type'>\xB9", "utf-8"},
        {"<?xml version=\"1.0\" encoding=\"iso-8859-2\"?><html>", "iso-8859-2"},
        {"<html>za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87</html>", "utf-8"}, // valid UTF-8
        {"<html>plain ascii</html>", "utf-8"},
        {"<html>za\xBF\xF3\xB3\xE6</html>", "windows-1250"},
        {"<meta charset=\"no-such-charset\">\xB9", "windows-1250"},
        {"<!-- <meta charset=\"iso-8859-2\"> -->\xB9", "windows-1250"},
        {"<meta charset=\"iso-8859-2\"><meta charset=\"utf-8\">", "iso-8859-2"},
    };
    for (const auto& c : cases) {
        THTMLParser p;
        p.ExecuteText(c.html);
        EXPECT_EQ(DetectCharset(p, c.html), c.charset) << c.html;
    }
}

TEST(MapHtml, SavingIntoAFileWithoutAMap) {
    const TMapModel m = oneRect();
    const std::string html = "/site/a.html", picture = "/site/img/p.gif";
    const std::string map = BuildMapHtml(m, true, "img/p.gif", "\n");

    // Before the end of the body, in the file's own line ends.
    const std::string page = "<html>\n<body>\n<p>x</p>\n</BODY>\n</html>";
    EXPECT_EQ(save(page, m, html, picture),
              "<html>\n<body>\n<p>x</p>\n" + map + "\n</BODY>\n</html>");

    const std::string crPage = "<body>\r<p>x</p>\r</body>\r";
    EXPECT_EQ(save(crPage, m, html, picture),
              "<body>\r<p>x</p>\r" + BuildMapHtml(m, true, "img/p.gif", "\r") + "\r</body>\r");

    // No end of the body: at the very start; no line end in the file: CR LF.
    EXPECT_EQ(save("<p>x</p>", m, html, picture),
              BuildMapHtml(m, true, "img/p.gif") + "\r\n<p>x</p>");
    // ... after a byte-order mark.
    EXPECT_EQ(save("\xEF\xBB\xBF<p>x</p>\n", m, html, picture),
              "\xEF\xBB\xBF" + map + "\n<p>x</p>\n");
    // A "</body>" in a comment or a script is no end of the body.
    const std::string hidden = "<!-- </body> --><script>'</body>'</script>\n</body>";
    EXPECT_EQ(save(hidden, m, html, picture),
              "<!-- </body> --><script>'</body>'</script>\n" + map + "\n</body>");
    // Without a picture no picture tag is written.
    EXPECT_EQ(save("<body></body>", m, html, ""),
              "<body>" + BuildMapHtml(m, false, "") + "\r\n</body>");
    // A picture outside the HTML file's folder.
    EXPECT_EQ(save("</body>", m, "/site/sub/a.html", picture),
              BuildMapHtml(m, true, "../img/p.gif") + "\r\n</body>");
}

TEST(MapHtml, SavingReplacesOnlyTheFirstMapAndKeepsEveryOtherByte) {
    const std::string head = "<html>\n<body>\n<!-- <map name=\"m\"></map> -->\n"
                             "<script>x = '<map name=\"m\">';</script>\n"
                             "<a href=\"#m\">#m</a>\n"
                             "<img src='p.gif' usemap=\"#m1\">\n"
                             "<img\n  alt=\"Plan\" src=\"img/p.gif\" width=10 usemap=\"#M\" "
                             "style=\"border:0\">\n";
    const std::string oldMap = "<map name=\"m\">\n<area shape=rect coords=\"0,0,5,5\">\n</map>";
    const std::string tail = "\n<map name=\"second\"><area coords=\"1,1,2,2\"></map>\n"
                             "<img src=\"img/p.gif\" usemap=\"#second\">\n</body>\n</html>\n";
    const TMapModel m = oneRect("nowa");
    const std::string saved = save(head + oldMap + tail, m, "/site/a.html", "/site/img/p.gif");

    std::string expectedHead = head;
    const std::string oldUse = "usemap=\"#M\"";
    expectedHead.replace(expectedHead.find(oldUse), oldUse.size(), "usemap=\"#nowa\"");
    EXPECT_EQ(saved, expectedHead + BuildMapHtml(m, false, "", "\n") + tail);
}

TEST(MapHtml, RepointingThePictureTag) {
    const TMapModel m = oneRect("nowa");
    const std::string html = "/site/a.html";
    const std::string block = "<map name=\"stara\"></map>";
    const std::string newBlock = BuildMapHtml(m, false, "");
    struct Case {
        const char* img;
        const char* picture;
        const char* expected;
    };
    const Case cases[] = {
        // Same name and picture: nothing changes.
        {"<img src=\"img/p.gif\" usemap=\"#stara\">", "/site/img/p.gif",
         "<img src=\"img/p.gif\" usemap=\"#nowa\">"},
        // Another picture: its src too.
        {"<img src=\"img/p.gif\" usemap=\"#stara\" alt=x>", "/site/img/q.gif",
         "<img src=\"img/q.gif\" usemap=\"#nowa\" alt=x>"},
        // Quotes of other kinds become double quotes; other attributes stay.
        {"<IMG SRC='img/p.gif' USEMAP='#STARA' WIDTH=5>", "/site/x.gif",
         "<IMG SRC=\"x.gif\" USEMAP=\"#nowa\" WIDTH=5>"},
        {"<img src=img/p.gif usemap=#stara>", "/site/img/p.gif",
         "<img src=img/p.gif usemap=\"#nowa\">"},
        // No src at all: one is given.
        {"<img usemap=\"#stara\">", "/site/img/p.gif", "<img src=\"img/p.gif\" usemap=\"#nowa\">"},
        // Other names and prefixes are not this map's.
        {"<img src=\"p.gif\" usemap=\"#stara1\">", "/site/img/q.gif",
         "<img src=\"p.gif\" usemap=\"#stara1\">"},
        {"<img src=\"p.gif\" usemap=\"stara\">", "/site/img/q.gif",
         "<img src=\"p.gif\" usemap=\"stara\">"},
        {"<a href=\"#stara\">x</a>", "/site/img/q.gif", "<a href=\"#stara\">x</a>"},
    };
    for (const auto& c : cases) {
        const std::string page = std::string(c.img) + "\r\n" + block;
        EXPECT_EQ(save(page, m, html, c.picture), std::string(c.expected) + "\r\n" + newBlock)
            << c.img;
    }

    // Every picture tag of the old name follows the new one; only the first takes
    // the new picture.
    const std::string two = "<img src=\"a.gif\" usemap=\"#stara\"><img src=\"a.gif\" "
                            "usemap=\"#stara\">" +
                            block;
    EXPECT_EQ(save(two, m, html, "/site/b.gif"),
              "<img src=\"b.gif\" usemap=\"#nowa\"><img src=\"a.gif\" usemap=\"#nowa\">" +
                  newBlock);

    // A map without a name is used only by usemap="#".
    EXPECT_EQ(save("<img src=\"a.gif\" usemap=\"#\"><map></map>", m, html, "/site/a.gif"),
              "<img src=\"a.gif\" usemap=\"#nowa\">" + newBlock);
}

TEST(MapHtml, TheUsemapChangesOnlyWithTheMapsName) {
    const std::string html = "/site/a.html";
    const std::string page = "<img src=\"p.gif\" usemap=\"#GORA\">\r\n<map name=\"gora\"></map>";
    const struct {
        const char* name;
        const char* img;
    } cases[] = {
        {"gora", "<img src=\"p.gif\" usemap=\"#GORA\">"},
        {"Gora", "<img src=\"p.gif\" usemap=\"#Gora\">"},
        {"dol", "<img src=\"p.gif\" usemap=\"#dol\">"},
    };
    for (const auto& c : cases) {
        const TMapModel m = oneRect(c.name);
        EXPECT_EQ(save(page, m, html, "/site/p.gif"),
                  std::string(c.img) + "\r\n" + BuildMapHtml(m, false, ""))
            << c.name;
    }
}

TEST(MapHtml, AMapWithoutItsEndIsNotSaved) {
    const TMapModel m = oneRect();
    for (const char* page : {"<map name=\"mapa1\"><area coords=\"1,2,3,4\">",
                             "</map><map name=\"mapa1\">", "<map><!-- </map> -->"}) {
        TMapSave s = SaveMapIntoHtml(page, m, "/site/a.html", "/site/p.gif");
        EXPECT_EQ(s.Status, TSaveStatus::MapNotClosed) << page;
    }
}

TEST(MapHtml, ValuesAreWrittenInTheFilesCharset) {
    TMapModel m;
    m.MapName = "mapa\xB9";                                           // "mapaą" in Windows-1250
    m.Add(area("r,1,2,3,4", "\xBF\xF3\xB3w.html", "\x80 \x84z\x94")); // "żółw", "€ „z”"
    const std::string html = "/site/a.html", picture = "/site/p.gif";
    auto areaLine = [&](std::string_view saved) {
        const size_t b = saved.find("<area"), e = saved.find('>', b);
        return std::string(saved.substr(b, e - b + 1));
    };

    // Valid UTF-8 without a declaration: UTF-8.
    const std::string utf8 = save("<p>\xC5\xBC</p></body>", m, html, picture);
    EXPECT_EQ(areaLine(utf8), "<area shape=\"rect\" coords=\"1,2,3,4\" "
                              "href=\"\xC5\xBC\xC3\xB3\xC5\x82w.html\" "
                              "alt=\"\xE2\x82\xAC \xE2\x80\x9Ez\xE2\x80\x9D\">");
    EXPECT_NE(utf8.find("<map name=\"mapa\xC4\x85\">"), std::string::npos);
    EXPECT_EQ(utf8.substr(0, 9), "<p>\xC5\xBC</p>");

    // ISO-8859-2 as declared; the characters it lacks as numeric references.
    const std::string isoPage = mapatest::Fixture("iso-8859-2.html");
    const std::string iso = save(isoPage, m, html, picture);
    EXPECT_EQ(areaLine(iso), "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"\xBF\xF3\xB3w.html\" "
                             "alt=\"&#8364; &#8222;z&#8221;\">");
    EXPECT_NE(iso.find("<map name=\"mapa\xB1\">"), std::string::npos);
    // Every byte of the page around the map is untouched.
    const size_t at = isoPage.find("</body>");
    EXPECT_EQ(iso.substr(0, at), isoPage.substr(0, at));
    EXPECT_EQ(iso.substr(iso.size() - (isoPage.size() - at)), isoPage.substr(at));

    // Neither declared nor valid UTF-8: Windows-1250, the program's own.
    const std::string win = save("<p>\xB9</p></body>", m, html, picture);
    EXPECT_EQ(areaLine(win), "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"\xBF\xF3\xB3w.html\" "
                             "alt=\"\x80 \x84z\x94\">");

    // A usemap rewritten in place is written in the charset too.
    const std::string repointed =
        save("<img src=\"p.gif\" usemap=\"#x\"><map name=\"x\"></map>", m, html, picture);
    EXPECT_EQ(repointed.substr(0, repointed.find('>') + 1),
              "<img src=\"p.gif\" usemap=\"#mapa\xC4\x85\">");
}
