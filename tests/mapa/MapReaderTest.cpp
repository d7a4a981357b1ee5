#include "mapa/MapReader.h"

#include "mapa/MapHtml.h"
#include "MapaTestUtil.h"

#include <gtest/gtest.h>

using namespace mapa;

namespace {

// A site folder with the picture img/p.gif.
struct Site {
    mapatest::TempDir dir;
    std::string html = dir / "strona.html";
    std::string picture = dir / "img/p.gif";
    Site() { mapatest::WriteFile(picture, "GIF89a"); }
    TMapRead read(std::string_view bytes) const { return ReadMapFromHtml(bytes, html); }
};

std::string describe(const TArea& a) {
    return a.Shape + (a.Raw ? " raw" : "") + (a.ShapeName.empty() ? "" : " " + a.ShapeName) + " |" +
           a.Href + "|" + a.Alt + "|" + a.Target;
}

std::vector<std::string> describe(const std::vector<TArea>& areas) {
    std::vector<std::string> out;
    for (const auto& a : areas) out.push_back(describe(a));
    return out;
}

} // namespace

TEST(MapReader, ReadsWhatTheWriterWrote) {
    Site site;
    TMapModel m;
    m.MapName = "Plan \"\xB3\xB9ki\"";
    TArea r, c, p;
    r.Shape = "r,1,2,30,40", r.Href = "a.html", r.Alt = "A \"B\" <c> &oacute;";
    c.Shape = "c,5,5,15,15", c.Href = "k\xF3\xB3ko.html?a=1&b=2", c.Target = "_blank";
    c.Alt = "&amp; is \"&\", &lt; is \"<\"";
    p.Shape = "p,0,0,10,0,5,8", p.Href = "tri.html?x=1&amp;y=2", p.Alt = "\"", p.Target = "ramka";
    m.Add(r), m.Add(c), m.Add(p);
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        const std::string page = std::string("<html><body>") + lineEnd +
                                 BuildMapHtml(m, true, "img/p.gif", lineEnd) + lineEnd +
                                 "</body></html>";
        TMapRead got = site.read(page);
        ASSERT_TRUE(got.Ok());
        EXPECT_EQ(got.MapName, m.MapName);
        EXPECT_EQ(describe(got.Areas), describe(m.Areas()));
        EXPECT_EQ(got.ImgSrc, "img/p.gif");
        EXPECT_EQ(got.PictureFile, site.picture);
    }
}

TEST(MapReader, AreasAsHtmlWritesThem) {
    Site site;
    const std::string page = "<map name=\"mapa1\">"
                             "<area shape=\"circle\" coords=\"10,10,5\">"
                             "<area coords=\"1,2,3,4\" href=\"x.html\">"
                             "<area coords=\"30,40,1,2\" shape=RECT>"
                             "<area shape=\"Circ\" coords=\"0, 0, -3\">"
                             "<area shape=\"polygon\" coords=\"1,1,5,1,3,4\" nohref>"
                             "<AREA SHAPE=\"rect\"\nCOORDS=\"0,0,9,9\" HREF='a b.html' ALT='a > b'>"
                             "</map><img src=\"img/p.gif\" usemap=\"#MAPA1\">";
    TMapRead got = site.read(page);
    ASSERT_TRUE(got.Ok());
    EXPECT_EQ(describe(got.Areas), (std::vector<std::string>{
                                       "c,5,5,15,15 |||",
                                       "r,1,2,3,4 |x.html||",
                                       "r,1,2,30,40 |||",
                                       "c,-3,-3,3,3 |||",
                                       "p,1,1,5,1,3,4 |||",
                                       "r,0,0,9,9 |a b.html|a > b|",
                                   }));
    EXPECT_EQ(got.Areas[0].CoordText(), "10,10,5");
}

TEST(MapReader, CoordinatesThatDoNotParseAreKeptAsTheyWere) {
    Site site;
    const std::string page = "<map name=\"m\">"
                             "<area shape=\"rect\" coords=\"10%,20%,30%,40%\" href=\"p.html\">"
                             "<area shape=\"circle\" coords=\"1,2,3,4\">"
                             "<area shape=\"poly\" coords=\"1,2,3\">"
                             "<area shape=\"rect\" coords=\"1,2,3,2147483646\">"
                             "<area shape=\"default\" href=\"rest.html\" alt=\"R\">"
                             "<area shape=\"oval\" coords=\"1,2\">"
                             "</map><img src=\"img/p.gif\" usemap=\"#m\">";
    TMapRead got = site.read(page);
    ASSERT_TRUE(got.Ok());
    EXPECT_EQ(describe(got.Areas), (std::vector<std::string>{
                                       "r,10%,20%,30%,40% raw |p.html||",
                                       "c,1,2,3,4 raw |||",
                                       "p,1,2,3 raw |||",
                                       "r,1,2,3,2147483646 raw |||",
                                       " raw default |rest.html|R|",
                                       "1,2 raw oval |||",
                                   }));
    // Written back, each keeps its shape and coordinates.
    TMapModel m;
    m.MapName = got.MapName;
    m.Assign(got.Areas);
    const std::string written = BuildMapHtml(m, false, "", "\n");
    for (const char* piece :
         {"<area shape=\"rect\" coords=\"10%,20%,30%,40%\" href=\"p.html\" alt=\"\">",
          "<area shape=\"circle\" coords=\"1,2,3,4\" href=\"\" alt=\"\">",
          "<area shape=\"poly\" coords=\"1,2,3\" href=\"\" alt=\"\">",
          "<area shape=\"rect\" coords=\"1,2,3,2147483646\" href=\"\" alt=\"\">",
          "<area shape=\"default\" coords=\"\" href=\"rest.html\" alt=\"R\">",
          "<area shape=\"oval\" coords=\"1,2\" href=\"\" alt=\"\">"})
        EXPECT_NE(written.find(piece), std::string::npos) << piece;
    // And read again, the same areas come back.
    TMapRead again = site.read(written + "<img src=\"img/p.gif\" usemap=\"#m\">");
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(describe(again.Areas), describe(got.Areas));
}

TEST(MapReader, TheFirstMapIsTheMap) {
    Site site;
    const std::string page = "<!-- <map name=\"old\"><area coords=\"9,9,9,9\"></map> -->"
                             "<script>document.write('<map name=\"js\">');</script>"
                             "<map name=\"first\"><area coords=\"1,1,2,2\" href=\"1.html\"></map>"
                             "<map name=\"second\"><area coords=\"3,3,4,4\" href=\"2.html\"></map>"
                             "<img src=\"other.gif\" usemap=\"#second\">"
                             "<img src=\"img/p.gif\" usemap=\"#first\">";
    mapatest::WriteFile(site.dir / "other.gif", "GIF89a");
    TMapRead got = site.read(page);
    ASSERT_TRUE(got.Ok());
    EXPECT_EQ(got.MapName, "first");
    EXPECT_EQ(describe(got.Areas), (std::vector<std::string>{"r,1,1,2,2 |1.html||"}));
    EXPECT_EQ(got.ImgSrc, "img/p.gif");

    // A map whose end is missing ends at the next map.
    TMapRead open = site.read("<map name=\"a\"><area coords=\"1,1,2,2\"><map name=\"b\">"
                              "<area coords=\"3,3,4,4\"></map><img src=\"img/p.gif\">");
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(open.Areas.size(), 1u);
}

TEST(MapReader, ThePicture) {
    Site site;
    mapatest::WriteFile(site.dir / "last.gif", "GIF89a");
    // The tag that uses the map, its src wherever it stands; names ignore case.
    TMapRead a = site.read("<img src=\"last.gif\"><map name=\"mapa1\"></map>"
                           "<img usemap=\"#MAPA1\" src=\"img/p.gif\"><img src=\"last.gif\">");
    ASSERT_TRUE(a.Ok());
    EXPECT_EQ(a.ImgSrc, "img/p.gif");
    // None uses it: the last picture tag of the file.
    TMapRead b =
        site.read("<img src=\"img/p.gif\"><map name=\"mapa1\"></map><img src=\"last.gif\">");
    ASSERT_TRUE(b.Ok());
    EXPECT_EQ(b.PictureFile, site.dir / "last.gif");
    // A map without a name: only usemap="#" is its picture.
    TMapRead c = site.read("<map></map><img src=\"last.gif\" usemap=\"#\"><img src=\"img/p.gif\">");
    ASSERT_TRUE(c.Ok());
    EXPECT_EQ(c.MapName, "");
    EXPECT_EQ(c.ImgSrc, "last.gif");
    // Windows folder separators and a src from the site's root.
    TMapRead d = site.read("<map name=m></map><img src=\"img\\p.gif\" usemap=\"#m\">");
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(d.PictureFile, site.picture);
    TMapRead e = site.read("<map name=m></map><img src=\"/img/p.gif\" usemap=\"#m\">");
    ASSERT_TRUE(e.Ok());
    EXPECT_EQ(e.PictureFile, site.picture);
}

TEST(MapReader, FailuresAreToldApart) {
    Site site;
    EXPECT_EQ(site.read("<html><img src=\"img/p.gif\"></html>").Status, TReadStatus::NoMap);
    EXPECT_EQ(site.read("<!-- <map name=x></map> --><img src=\"img/p.gif\">").Status,
              TReadStatus::NoMap);
    EXPECT_EQ(site.read("").Status, TReadStatus::NoMap);
    EXPECT_EQ(site.read("<map name=m></map><img src=\"missing.gif\" usemap=\"#m\">").Status,
              TReadStatus::NoPicture);
    EXPECT_EQ(site.read("<map name=m></map>").Status, TReadStatus::NoPicture);
    EXPECT_EQ(site.read("<map name=m></map><img src=\"img\" usemap=\"#m\">").Status,
              TReadStatus::NoPicture); // a folder is no picture
}

TEST(MapReader, ValuesAreReadInTheFilesCharset) {
    Site site;
    // "Koło", "żółw" in UTF-8 and in ISO-8859-2 become Windows-1250.
    TMapRead u = site.read("<map name=\"Ko\xC5\x82o\"><area coords=\"1,1,2,2\" "
                           "alt=\"\xC5\xBC\xC3\xB3\xC5\x82w \xE6\x97\xA5\"></map>"
                           "<img src=\"img/p.gif\" usemap=\"#Ko\xC5\x82o\">");
    ASSERT_TRUE(u.Ok());
    EXPECT_EQ(u.MapName, "Ko\xB3o");
    EXPECT_EQ(u.Areas[0].Alt, "\xBF\xF3\xB3w &#26085;");
    TMapRead i = site.read("<meta charset=\"iso-8859-2\"><map name=\"Ko\xB3o\">"
                           "<area coords=\"1,1,2,2\" alt=\"\xBF\xF3\xB3w \xB1\"></map>"
                           "<img src=\"img/p.gif\" usemap=\"#Ko\xB3o\">");
    ASSERT_TRUE(i.Ok());
    EXPECT_EQ(i.MapName, "Ko\xB3o");
    EXPECT_EQ(i.Areas[0].Alt, "\xBF\xF3\xB3w \xB9");
}

TEST(MapReader, ARealPage) {
    Site site;
    TMapRead got = site.read(mapatest::Fixture("page-with-map.html"));
    ASSERT_TRUE(got.Ok());
    EXPECT_EQ(got.MapName, "mapa1");
    EXPECT_EQ(got.ImgSrc, "img/p.gif");
    EXPECT_EQ(describe(got.Areas), (std::vector<std::string>{
                                       "r,1,2,30,40 |a.html|A|",
                                       "c,5,5,15,15 |b c.html|Ko\xB3o \"du\xBF"
                                       "e\"|_blank",
                                       "p,0,0,10,0,5,8 |tri.html|a > b|",
                                       "r,10%,20%,30%,40% raw |proc.html||",
                                       " raw default |reszta.html|Reszta|",
                                   }));
}
