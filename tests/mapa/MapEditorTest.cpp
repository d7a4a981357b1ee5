#include "mapa/MapEditor.h"

#include "MapaTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace mapa;
using mapatest::ReadFile;
using mapatest::WriteFile;

namespace {

struct Site {
    mapatest::TempDir dir;
    std::string picture = dir / "img/p.gif";
    Site() { WriteFile(picture, "GIF89a"); }

    TMapEditor editor() const {
        TMapEditor e;
        e.ProgramFolder = mapatest::ZuvaHome();
        e.PictureFileName = picture;
        TArea a;
        a.Shape = "r,1,2,30,40";
        a.Href = "a.html";
        a.Alt = "A";
        e.Map.Add(a);
        return e;
    }
};

bool pictureExists(const std::string& file) {
    return std::filesystem::is_regular_file(file);
}

} // namespace

TEST(MapEditor, BuildMapHtmlModes) {
    TMapEditor e;
    e.PictureFileName = "/site/img/p.gif";
    e.HtmlFileName = "/site/a.html";
    auto src = [&](int mode) {
        const std::string t = e.BuildMapHtml(true, mode);
        const size_t b = t.find("<img src=\"") + 10;
        return t.substr(b, t.find('"', b) - b);
    };
    EXPECT_EQ(src(0), "img/p.gif");
    EXPECT_EQ(src(1), "/site/img/p.gif"); // started without a file: the full path
    e.BaseFolder = "/other/doc/";
    EXPECT_EQ(src(1), "../../site/img/p.gif");
    e.HtmlFileName.clear();
    EXPECT_EQ(src(0), "/site/img/p.gif");
    EXPECT_EQ(e.BuildMapHtml(false, 0).find("<img"), std::string::npos);
}

TEST(MapEditor, SaveAsMakesANewFileFromTheTemplate) {
    Site site;
    TMapEditor e = site.editor();
    EXPECT_EQ(e.Zapisz().Status, TSaveStatus::NoFile);

    TSaveResult r = e.ZapiszJako(site.dir / "strona");
    ASSERT_TRUE(r.Ok()) << r.Reason;
    EXPECT_EQ(e.HtmlFileName, site.dir / "strona.html");
    EXPECT_EQ(e.SavedMapName, "mapa1");
    const std::string written = ReadFile(site.dir / "strona.html");

    // The template in CR LF, the map with its picture tag before the body's end.
    std::string expected = ReadFile(std::string(KORVANE_SOURCE_DIR) + "/data/zuva/template.html");
    std::string crlf;
    for (char c : expected) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const size_t body = crlf.find("</body>");
    ASSERT_NE(body, std::string::npos);
    crlf.insert(body, e.BuildMapHtml(true, 0) + "\r\n");
    EXPECT_EQ(written, crlf);
    EXPECT_NE(written.find("<img src=\"img/p.gif\" usemap=\"#mapa1\" border=\"0\">"),
              std::string::npos);

    // A later save goes to the same file; with nothing changed, byte for byte.
    ASSERT_TRUE(e.Zapisz().Ok());
    EXPECT_EQ(ReadFile(site.dir / "strona.html"), written);

    // A name with an extension is kept.
    TMapEditor f = site.editor();
    ASSERT_TRUE(f.ZapiszJako(site.dir / "inna.htm").Ok());
    EXPECT_EQ(f.HtmlFileName, site.dir / "inna.htm");
}

TEST(MapEditor, SaveAsNeverReplacesAnExistingPage) {
    Site site;
    const std::string page = "<html><body>\n<p>Moja strona</p>\n</body></html>\n";
    WriteFile(site.dir / "strona.html", page);
    TMapEditor e = site.editor();
    ASSERT_TRUE(e.ZapiszJako(site.dir / "strona").Ok());
    const std::string written = ReadFile(site.dir / "strona.html");
    EXPECT_EQ(written, "<html><body>\n<p>Moja strona</p>\n" +
                           mapa::BuildMapHtml(e.Map, true, "img/p.gif", "\n") +
                           "\n</body></html>\n");
}

TEST(MapEditor, FailedSavesAreReported) {
    Site site;
    // No template.
    TMapEditor e = site.editor();
    e.ProgramFolder = site.dir / "nowhere/";
    TSaveResult r = e.ZapiszJako(site.dir / "nowa.html");
    EXPECT_EQ(r.Status, TSaveStatus::CannotReadTemplate);
    EXPECT_NE(r.Reason.find("template.html"), std::string::npos) << r.Reason;
    EXPECT_FALSE(std::filesystem::exists(site.dir / "nowa.html"));

    // A folder that does not exist.
    TMapEditor f = site.editor();
    r = f.ZapiszJako(site.dir / "no/such/folder/nowa.html");
    EXPECT_EQ(r.Status, TSaveStatus::CannotWrite);
    EXPECT_FALSE(r.Reason.empty());

    // A map without its end: nothing is written.
    const std::string broken = "<body><map name=\"mapa1\"><area coords=\"1,1,2,2\"></body>";
    WriteFile(site.dir / "zla.html", broken);
    TMapEditor g = site.editor();
    r = g.ZapiszJako(site.dir / "zla.html");
    EXPECT_EQ(r.Status, TSaveStatus::MapNotClosed);
    EXPECT_EQ(ReadFile(site.dir / "zla.html"), broken);
}

TEST(MapEditor, ASecondSaveIntoAFileWithoutAMapKeepsTheSrc) {
    Site site;
    WriteFile(site.dir / "a.html", "<body>\r\n</body>\r\n");
    TMapEditor e = site.editor();
    e.HtmlFileName = site.dir / "a.html";
    ASSERT_TRUE(e.Zapisz().Ok());
    const std::string first = ReadFile(site.dir / "a.html");
    ASSERT_TRUE(e.Zapisz().Ok());
    EXPECT_EQ(ReadFile(site.dir / "a.html"), first);
    EXPECT_EQ(first.find("src=\"\""), std::string::npos);

    // "Zmień obrazek", then a save: the picture tag takes the new picture.
    WriteFile(site.dir / "img/q.gif", "GIF89a");
    e.PictureFileName = site.dir / "img/q.gif";
    e.Map.MapName = "druga";
    ASSERT_TRUE(e.Zapisz().Ok());
    EXPECT_EQ(ReadFile(site.dir / "a.html"),
              "<body>\r\n" + e.BuildMapHtml(true, 0) + "\r\n</body>\r\n");
}

TEST(MapEditor, ASecondSaveLeavesTheBytesAsTheyWere) {
    Site site;
    TMapEditor e = site.editor();
    const char* values[] = {"\"", "a&b", "&oacute;", "&nbsp;", "&pound;", "<i>"};
    for (const char* v : values) {
        TArea a;
        a.Shape = "r,0,0,5,5";
        a.Href = v;
        a.Alt = v;
        a.Target = v;
        e.Map.Add(a);
    }
    e.Map.MapName = "m\"&amp;";
    ASSERT_TRUE(e.ZapiszJako(site.dir / "x.html").Ok());
    const std::string first = ReadFile(site.dir / "x.html");
    EXPECT_NE(first.find("href=\"&quot;\" alt=\"&quot;\" target=\"&quot;\""), std::string::npos);
    EXPECT_NE(first.find("href=\"a&amp;b\""), std::string::npos);
    EXPECT_NE(first.find("alt=\"&oacute;\""), std::string::npos);
    EXPECT_NE(first.find("alt=\"&nbsp;\""), std::string::npos);
    EXPECT_NE(first.find("alt=\"&pound;\""), std::string::npos);

    TMapEditor again;
    ASSERT_TRUE(again.LoadMapFromHtml(site.dir / "x.html", pictureExists).Ok());
    ASSERT_TRUE(again.Zapisz().Ok());
    EXPECT_EQ(ReadFile(site.dir / "x.html"), first);
}

TEST(MapEditor, ARealPageKeepsEveryByteAroundTheMap) {
    Site site;
    const std::string page = mapatest::Fixture("page-with-map.html");
    WriteFile(site.dir / "strona.html", page);
    TMapEditor e;
    ASSERT_TRUE(e.LoadMapFromHtml(site.dir / "strona.html", pictureExists).Ok());
    EXPECT_EQ(e.PictureFileName, site.picture);
    EXPECT_EQ(e.OpenedImgSrc, "img/p.gif");
    e.Map.MapName = "plan";
    ASSERT_TRUE(e.Zapisz().Ok());

    const std::string start = "<map name=\"mapa1\">\n  <area";
    const std::string end = "</map>\n<map name=\"druga\">";
    const size_t b = page.find(start), f = page.find(end) + 6;
    std::string expected =
        page.substr(0, b) +
        "<map name=\"plan\">\n"
        "<!--Zuva utworzona przez \"Edytor map\" - http://www.telvora.pl/zuva/-->\n"
        "<area shape=\"rect\" coords=\"1,2,30,40\" href=\"a.html\" alt=\"A\">\n"
        "<area shape=\"circle\" coords=\"10,10,5\" href=\"b c.html\" "
        "alt=\"Ko\xC5\x82o &quot;du\xC5\xBC"
        "e&quot;\" target=\"_blank\">\n"
        "<area shape=\"poly\" coords=\"0,0,10,0,5,8\" href=\"tri.html\" "
        "alt=\"a &gt; b\">\n"
        "<area shape=\"rect\" coords=\"10%,20%,30%,40%\" href=\"proc.html\" "
        "alt=\"\">\n"
        "<area shape=\"default\" coords=\"\" href=\"reszta.html\" alt=\"Reszta\">\n"
        "</map>" +
        page.substr(f);
    const std::string oldUse = "usemap=\"#MAPA1\"";
    expected.replace(expected.find(oldUse), oldUse.size(), "usemap=\"#plan\"");
    EXPECT_EQ(ReadFile(site.dir / "strona.html"), expected);

    // Read back, then saved again: nothing moves.
    TMapEditor again;
    ASSERT_TRUE(again.LoadMapFromHtml(site.dir / "strona.html", pictureExists).Ok());
    EXPECT_EQ(again.Map.MapName, "plan");
    ASSERT_TRUE(again.Zapisz().Ok());
    EXPECT_EQ(ReadFile(site.dir / "strona.html"), expected);
}

TEST(MapEditor, SavingKeepsWhatTheFileHeldBeyondTheModel) {
    Site site;
    const std::string kZuva =
        "<!--Zuva utworzona przez \"Edytor map\" - http://www.telvora.pl/zuva/-->\r\n";
    const std::string before = "<p><img src=\"img/p.gif\" usemap=\"#GORA\" alt=\"Plan\" /></p>\r\n";
    WriteFile(site.dir / "x.html",
              before + "<map name=\"gora\" id=\"gora\">\r\n"
                       "<area shape=\"rect\" coords=\"1,2,30,40\" href=\"a.html\" alt=\"A\" "
                       "title=\"Tytu\xC5\x82 A\" id=\"a1\" />\r\n"
                       "<area shape=\"circle\" nohref=\"nohref\" coords=\"10,10,5\" alt=\"B\" "
                       "class='x' />\r\n"
                       "<area coords=\"0,0,5,5\" NOHREF alt=\"C\" target=\"\" target=\"_top\"/>\r\n"
                       "</map>\r\n");
    TMapEditor e;
    ASSERT_TRUE(e.LoadMapFromHtml(site.dir / "x.html", pictureExists).Ok());
    ASSERT_TRUE(e.Zapisz().Ok());
    // The map's id, the areas' other attributes in their order, nohref, the
    // XHTML ending and the picture's usemap all stay.
    const std::string areas =
        "<area shape=\"rect\" coords=\"1,2,30,40\" href=\"a.html\" alt=\"A\" "
        "title=\"Tytu\xC5\x82 A\" id=\"a1\" />\r\n"
        "<area shape=\"circle\" coords=\"10,10,5\" alt=\"B\" nohref=\"nohref\" class='x' />\r\n";
    EXPECT_EQ(ReadFile(site.dir / "x.html"),
              before + "<map name=\"gora\" id=\"gora\">\r\n" + kZuva + areas +
                  "<area shape=\"rect\" coords=\"0,0,5,5\" alt=\"C\" NOHREF />\r\n"
                  "</map>\r\n");

    // A renamed map takes the usemap along; a link given to a nohref area
    // replaces its nohref.
    e.Map.MapName = "dol";
    ASSERT_TRUE(e.Map.Edit(2, 0, "0,0,5,5", "c.html", "C", ""));
    ASSERT_TRUE(e.Zapisz().Ok());
    EXPECT_EQ(ReadFile(site.dir / "x.html"),
              "<p><img src=\"img/p.gif\" usemap=\"#dol\" alt=\"Plan\" /></p>\r\n"
              "<map name=\"dol\" id=\"gora\">\r\n" +
                  kZuva + areas +
                  "<area shape=\"rect\" coords=\"0,0,5,5\" href=\"c.html\" alt=\"C\" />\r\n"
                  "</map>\r\n");
}

TEST(MapEditor, AMapInsertedIntoAnXhtmlPageEndsItsTagsAsThePageDoes) {
    Site site;
    WriteFile(site.dir / "x.html", "<html><body><p>a<br />b</p></body></html>");
    TMapEditor e = site.editor();
    e.HtmlFileName = site.dir / "x.html";
    ASSERT_TRUE(e.Zapisz().Ok());
    const std::string saved = ReadFile(site.dir / "x.html");
    EXPECT_NE(saved.find("alt=\"A\" />\r\n</map>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("border=\"0\" />\r\n</body>"), std::string::npos) << saved;
}

TEST(MapEditor, AnUnquotedValueEndingInASlashIsNoEmptyElementEnding) {
    Site site;
    WriteFile(site.dir / "x.html", "<img src=\"img/p.gif\" usemap=\"#m\">"
                                   "<map name=\"m\"><area coords=\"1,1,9,9\" alt=x "
                                   "title=a/ target=_top></map>");
    TMapEditor e;
    ASSERT_TRUE(e.LoadMapFromHtml(site.dir / "x.html", pictureExists).Ok());
    ASSERT_TRUE(e.Zapisz().Ok());
    const std::string first = ReadFile(site.dir / "x.html");
    EXPECT_NE(first.find("target=\"_top\" title=a/>"), std::string::npos) << first;
    // The slash now stands right before ">", and is still the title's.
    TMapEditor again;
    ASSERT_TRUE(again.LoadMapFromHtml(site.dir / "x.html", pictureExists).Ok());
    ASSERT_TRUE(again.Zapisz().Ok());
    EXPECT_EQ(ReadFile(site.dir / "x.html"), first);
}

TEST(MapEditor, AFailedReadChangesNothing) {
    Site site;
    TMapEditor e = site.editor();
    e.Map.MapName = "moja";
    e.Map.SetSelectedArea(0);
    e.HtmlFileName = site.dir / "stary.html";
    e.SavedMapName = "moja";
    e.OpenedImgSrc = "stary.gif";
    const std::string good = "<map name=\"nowa\"><area coords=\"1,1,9,9\"></map>"
                             "<img src=\"img/p.gif\" usemap=\"#nowa\">";
    WriteFile(site.dir / "nomap.html", "<html><img src=\"img/p.gif\"></html>");
    WriteFile(site.dir / "nopic.html", "<map name=\"nowa\"></map><img src=\"brak.gif\">");
    WriteFile(site.dir / "good.html", good);

    auto unchanged = [&](const char* what) {
        EXPECT_EQ(e.Map.MapName, "moja") << what;
        EXPECT_EQ(e.Map.Count(), 1) << what;
        EXPECT_EQ(e.Map.SelectedArea(), 0) << what;
        EXPECT_EQ(e.PictureFileName, site.picture) << what;
        EXPECT_EQ(e.HtmlFileName, site.dir / "stary.html") << what;
        EXPECT_EQ(e.SavedMapName, "moja") << what;
        EXPECT_EQ(e.OpenedImgSrc, "stary.gif") << what;
    };
    TMapRead r = e.LoadMapFromHtml(site.dir / "missing.html");
    EXPECT_EQ(r.Status, TReadStatus::CannotRead);
    EXPECT_FALSE(r.Reason.empty());
    unchanged("missing");
    EXPECT_EQ(e.LoadMapFromHtml(site.dir / "nomap.html").Status, TReadStatus::NoMap);
    unchanged("no map");
    EXPECT_EQ(e.LoadMapFromHtml(site.dir / "nopic.html").Status, TReadStatus::NoPicture);
    unchanged("no picture");
    auto undecodable = [](const std::string&) { return false; };
    EXPECT_EQ(e.LoadMapFromHtml(site.dir / "good.html", undecodable).Status,
              TReadStatus::PictureNotLoaded);
    unchanged("picture not loaded");

    std::string loaded;
    auto load = [&](const std::string& f) {
        loaded = f;
        return true;
    };
    ASSERT_TRUE(e.LoadMapFromHtml(site.dir / "good.html", load).Ok());
    EXPECT_EQ(loaded, site.picture);
    EXPECT_EQ(e.Map.MapName, "nowa");
    EXPECT_EQ(e.SavedMapName, "nowa");
    EXPECT_EQ(e.Map.Count(), 1);
    EXPECT_EQ(e.Map.SelectedArea(), -1);
    EXPECT_EQ(e.HtmlFileName, site.dir / "good.html");
    EXPECT_EQ(e.OpenedImgSrc, "img/p.gif");
}
