#include "shell/SavePipeline.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "shell/FileReading.h"
#include "shell/Uruchamiacz.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Program text from a UTF-8 literal.
std::string w(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

class SavePipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = TextSettings();
        TextSettings() = TTextSettings();
    }
    void TearDown() override { TextSettings() = saved_; }

    TMacroValues values(const std::string& path) const {
        return TMacroValues{path, "2004-01-02", "12:30:00"};
    }

    TTextSettings saved_;
    TempFolder tmp_;
};

TEST_F(SavePipelineTest, DeclaredCharset) {
    struct Row {
        const char* text;
        TDeclaredCharset charset;
    } rows[] = {
        {"", TDeclaredCharset::None},
        {"<meta charset=\"utf-8\">", TDeclaredCharset::Utf8},
        {"<meta charset='UTF-8'>", TDeclaredCharset::Utf8},
        {"content=\"text/html; CHARSET=Utf-8\"", TDeclaredCharset::Utf8},
        {"content=\"text/html; charset=  iso-8859-2\"", TDeclaredCharset::Iso88592},
        {"charset=windows-1250", TDeclaredCharset::Windows1250},
        {"charset=iso-8859-1", TDeclaredCharset::None},
        {"charset = utf-8", TDeclaredCharset::None},
        {"charset=\"\"utf-8", TDeclaredCharset::None}, // one quote only
        {"charset=utf-8 charset=iso-8859-2", TDeclaredCharset::Iso88592},
        {"charset=windows-1250 charset=utf-8", TDeclaredCharset::Utf8},
    };
    for (const auto& r : rows) EXPECT_EQ(DeclaredCharset(r.text), r.charset) << r.text;
}

TEST_F(SavePipelineTest, SaveCharsetFallsBackToTheDefault) {
    EXPECT_EQ(SaveCharset("x", NoConversionText), TSaveCharset::None);
    EXPECT_EQ(SaveCharset("x", IsoConversionText), TSaveCharset::Iso88592);
    EXPECT_EQ(SaveCharset("charset=windows-1250", IsoConversionText), TSaveCharset::None);
    EXPECT_EQ(SaveCharset("charset=utf-8", NoConversionText), TSaveCharset::Utf8);
    EXPECT_EQ(SaveCharset("charset=iso-8859-2", NoConversionText), TSaveCharset::Iso88592);
}

TEST_F(SavePipelineTest, IsoPagesWriteMissingCharactersByContext) {
    // „ ” – typed in a page saved as ISO-8859-2.
    TPipelineSettings settings;
    const std::string quotes = "\x84x\x94\x96";
    EXPECT_EQ(Konwersja("charset=iso-8859-2<p>" + quotes + "</p><script>'" + quotes +
                            "'</script><style>q{quotes:\"" + quotes + "\"}</style>",
                        "/w/a.txt", settings, values("/w/a.txt")),
              "charset=iso-8859-2<p>&#8222;x&#8221;&#8211;</p><script>'\\u201Ex\\u201D\\u2013'"
              "</script><style>q{quotes:\"\\201E x\\201D \\2013 \"}</style>");
}

TEST_F(SavePipelineTest, UndeclaredUtf8PageAndItsMarkAreWrittenAsRead) {
    TPipelineSettings settings; // default conversion ISO-8859-2
    TFileEncoding loaded;
    loaded.Charset = TSaveCharset::Utf8;
    EXPECT_EQ(Konwersja("<p>\xB9\xE9</p>", "/w/a.txt", settings, values("/w/a.txt"), loaded),
              "<p>\xC4\x85\xC3\xA9</p>");
    loaded.Bom = true;
    EXPECT_EQ(Konwersja("<p>\xB9</p>", "/w/a.txt", settings, values("/w/a.txt"), loaded),
              "\xEF\xBB\xBF<p>\xC4\x85</p>");
    // A declaration the user wrote wins; the mark goes only with UTF-8.
    EXPECT_EQ(
        Konwersja("charset=windows-1250\xB9", "/w/a.txt", settings, values("/w/a.txt"), loaded),
        "charset=windows-1250\xB9");
}

TEST_F(SavePipelineTest, EachCharsetPath) {
    // ą ś ź Ą Ś Ź (differ in ISO-8859-2), ± ¶ Ľ, ó (same in both), the euro sign.
    const std::string letters = "\xB9\x9C\x9F\xA5\x8C\x8F|\xB1\xB6\xBC|\xF3|\x80";
    struct Row {
        std::string declaration, defaultConversion, written;
    } rows[] = {
        {"", NoConversionText, letters},
        // The whole ISO-8859-2 table: ± and ¶, which it lacks, and the euro sign
        // as references, never as raw control bytes; Ľ is its own letter.
        {"", IsoConversionText, "\xB1\xB6\xBC\xA1\xA6\xAC|&#177;&#182;\xA5|\xF3|&#8364;"},
        {"charset=iso-8859-2", NoConversionText,
         "\xB1\xB6\xBC\xA1\xA6\xAC|&#177;&#182;\xA5|\xF3|&#8364;"},
        {"charset=utf8", IsoConversionText,
         "\xC4\x85\xC5\x9B\xC5\xBA\xC4\x84\xC5\x9A\xC5\xB9|\xC2\xB1\xC2\xB6\xC4\xBD|\xC3\xB3|"
         "\xE2\x82\xAC"},
        {"charset=windows-1250", IsoConversionText, letters},
        {"CHARSET=Utf-8", NoConversionText,
         "\xC4\x85\xC5\x9B\xC5\xBA\xC4\x84\xC5\x9A\xC5\xB9|\xC2\xB1\xC2\xB6\xC4\xBD|\xC3\xB3|"
         "\xE2\x82\xAC"},
    };
    for (const auto& r : rows) {
        TPipelineSettings settings;
        settings.DefaultConversion = r.defaultConversion;
        const std::string text = r.declaration + "\r\n" + letters + "\r\n";
        EXPECT_EQ(Konwersja(text, "/w/a.txt", settings, values("/w/a.txt")),
                  r.declaration + "\r\n" + r.written + "\r\n")
            << r.declaration << " / " << r.defaultConversion;
    }
}

TEST_F(SavePipelineTest, EachMacro) {
    const std::string path = w("/w/Podkatalog/Strona Główna.html");
    const std::string text = "<%%DATA%%>|<%%czas%%>|<%%Plik%%>|<%%SCIEZKA%%>|<%%FOLDER%%>\r\n";
    EXPECT_EQ(ReplaceMacros(text, values(path)),
              "<!--KVMACRO:Date-B-->2004-01-02<!--KVMACRO:Date-E-->|"
              "<!--KVMACRO:Time-B-->12:30:00<!--KVMACRO:Time-E-->|"
              "<!--KVMACRO:File-B-->" +
                  path +
                  "<!--KVMACRO:File-E-->|"
                  "<!--KVMACRO:Path-B-->" +
                  w("strona główna.html") +
                  "<!--KVMACRO:Path-E-->|"
                  "<!--KVMACRO:Folder-B-->/w/Podkatalog/<!--KVMACRO:Folder-E-->\r\n");

    TextSettings().LowerCaseLinks = false;
    EXPECT_EQ(ReplaceMacros("<%%SCIEZKA%%>", values(path)),
              "<!--KVMACRO:Path-B-->" + w("Strona Główna.html") + "<!--KVMACRO:Path-E-->");
}

TEST_F(SavePipelineTest, TwoDatesGiveTwoPairsWithOneValue) {
    EXPECT_EQ(ReplaceMacros("<%%data%%> <%%DATA%%>", values("/w/a.html")),
              "<!--KVMACRO:Date-B-->2004-01-02<!--KVMACRO:Date-E--> "
              "<!--KVMACRO:Date-B-->2004-01-02<!--KVMACRO:Date-E-->");
}

TEST_F(SavePipelineTest, ValuesAreNeverExpandedAgain) {
    // A folder may be called so on Linux.
    const std::string path = "/w/<%%FOLDER%%>/<%%WSTAW(x)%%>.html";
    EXPECT_EQ(ReplaceMacros("<%%PLIK%%>", values(path)),
              "<!--KVMACRO:File-B-->" + path + "<!--KVMACRO:File-E-->");
}

TEST_F(SavePipelineTest, ValuesFollowTheDocumentsCharset) {
    const std::string path = w("/w/żółw.html");
    EXPECT_EQ(ReplaceMacros("<%%PLIK%%>", values(path), TSaveCharset::Utf8),
              "<!--KVMACRO:File-B-->/w/\xC5\xBC\xC3\xB3\xC5\x82w.html<!--KVMACRO:File-E-->");
    TPipelineSettings settings;
    EXPECT_EQ(Konwersja("charset=utf-8 <%%PLIK%%>\r\n", "x.txt", settings, values(path)),
              "charset=utf-8 <!--KVMACRO:File-B-->/w/\xC5\xBC\xC3\xB3\xC5\x82w.html"
              "<!--KVMACRO:File-E-->\r\n");
}

TEST_F(SavePipelineTest, Inclusion) {
    TempFolder::write(tmp_ / "inc.txt", "a\nb");
    const std::string doc = tmp_ / "index.html";
    EXPECT_EQ(ReplaceMacros("x<%%WSTAW(inc.txt)%%>y\r\n", values(doc)),
              "x<!--KVMACRO:Insert(inc.txt)-B-->a\r\nb\r\n<!--KVMACRO:Insert(inc.txt)-E-->y\r\n");
    // Lower-case placeholder; the name keeps its case.
    EXPECT_EQ(ReplaceMacros("<%%wstaw(inc.txt)%%>", values(doc)),
              "<!--KVMACRO:Insert(inc.txt)-B-->a\r\nb\r\n<!--KVMACRO:Insert(inc.txt)-E-->\r\n");
}

TEST_F(SavePipelineTest, InclusionIsNeverRepeated) {
    // The included file includes itself: its text goes in once, as it is.
    TempFolder::write(tmp_ / "loop.txt", "<%%WSTAW(loop.txt)%%>");
    const std::string doc = tmp_ / "index.html";
    EXPECT_EQ(ReplaceMacros("<%%WSTAW(loop.txt)%%>\r\n", values(doc)),
              "<!--KVMACRO:Insert(loop.txt)-B--><%%WSTAW(loop.txt)%%>\r\n"
              "<!--KVMACRO:Insert(loop.txt)-E-->\r\n");
    // A document that includes its own file keeps the placeholder.
    TempFolder::write(doc, "old");
    EXPECT_EQ(ReplaceMacros("<%%WSTAW(index.html)%%>\r\n", values(doc)),
              "<%%WSTAW(index.html)%%>\r\n");
    EXPECT_EQ(ReplaceMacros("<%%WSTAW(./index.html)%%>\r\n", values(doc)),
              "<%%WSTAW(./index.html)%%>\r\n");
}

TEST_F(SavePipelineTest, InclusionPlaceholdersThatStay) {
    TempFolder::write(tmp_ / "inc.txt", "a");
    struct Row {
        const char* text;
        std::string path;
    } rows[] = {
        {"<%%WSTAW(inc.txt", tmp_ / "index.html"},         // no ")%%>"
        {"<%%WSTAW(inc.txt)x", tmp_ / "index.html"},       // no ")%%>"
        {"<%%WSTAW()%%>", tmp_ / "index.html"},            // no name
        {"<%%WSTAW(inc.txt)%%>", w("Bez tytułu")},         // untitled: no folder
        {"<%%WSTAW(inc.txt)%%>", "ftp://host/dir/a.html"}, // no local folder
    };
    for (const auto& r : rows) EXPECT_EQ(ReplaceMacros(r.text, values(r.path)), r.text) << r.text;
}

TEST_F(SavePipelineTest, InclusionReadsOnlyVisibleRegularFilesOfLimitedSize) {
    const std::string doc = tmp_ / "site/index.html";
    TempFolder::write(tmp_ / "site/inc.txt", "ok");
    TempFolder::write(tmp_ / "site/.hidden.txt", "secret");
    TempFolder::write(tmp_ / "site/.git/config", "secret");
    TempFolder::write(tmp_ / "private/.ssh/id", "secret");
    ::symlink((tmp_ / "private/.ssh/id").c_str(), (tmp_ / "site/link.txt").c_str());
    ::mkfifo((tmp_ / "site/pipe.txt").c_str(), 0600);
    {
        std::FILE* f = std::fopen((tmp_ / "site/big.txt").c_str(), "wb");
        std::fseek(f, long(LinkedFileSizeLimit), SEEK_SET);
        std::fputc('x', f);
        std::fclose(f);
    }
    for (const char* name : {"../../../../../../../../dev/zero", ".hidden.txt", ".git/config",
                             "../private/.ssh/id", "link.txt", "pipe.txt", "big.txt"}) {
        std::vector<std::string> told;
        TMacroValues v = values(doc);
        v.OnInclusionRefused = [&](const std::string& reason) { told.push_back(reason); };
        const std::string placeholder = std::string("<%%WSTAW(") + name + ")%%>";
        EXPECT_EQ(ReplaceMacros("a" + placeholder + "b", v), "a" + placeholder + "b") << name;
        ASSERT_EQ(told.size(), 1u) << name;
        EXPECT_NE(told[0].find(name), std::string::npos) << told[0];
    }
    EXPECT_EQ(ReplaceMacros("<%%WSTAW(inc.txt)%%>", values(doc)),
              "<!--KVMACRO:Insert(inc.txt)-B-->ok\r\n<!--KVMACRO:Insert(inc.txt)-E-->\r\n");
    // A document kept inside a hidden folder still includes its neighbours.
    TempFolder::write(tmp_ / ".local/site/inc.txt", "ok");
    EXPECT_EQ(ReplaceMacros("<%%WSTAW(inc.txt)%%>", values(tmp_ / ".local/site/index.html")),
              "<!--KVMACRO:Insert(inc.txt)-B-->ok\r\n<!--KVMACRO:Insert(inc.txt)-E-->\r\n");
}

TEST_F(SavePipelineTest, OnlyAMetaNamedGeneratorIsReplaced) {
    TextSettings().AlwaysCloseEmptyTags = false;
    const std::string tag = GeneratorMetaTag(0, "");
    struct Row {
        std::string page, completed;
    } rows[] = {
        {"<head><meta name=\"description\" content=\"Free password generator\"></head>",
         "<head>\r\n" + tag +
             "<meta name=\"description\" content=\"Free password generator\"></head>"},
        {"<head><META NAME=Generator CONTENT=\"Old 1.0\"></head>", "<head>" + tag + "</head>"},
        {"<head><meta content='x' name = 'GENERATOR'></head>", "<head>" + tag + "</head>"},
        {"<head><meta name=\"generator-x\"></head>",
         "<head>\r\n" + tag + "<meta name=\"generator-x\"></head>"},
        {"<head><meta name=\"Authoring_tool\" content=\"y\"></head>", "<head>" + tag + "</head>"},
        {"<p>generator</p>", "<p>generator</p>"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CompleteMetaTag(r.page, "a.html", 0), r.completed) << r.page;
}

TEST_F(SavePipelineTest, UnreadableInclusionFailsTheSave) {
    EXPECT_THROW(ReplaceMacros("<%%WSTAW(missing.txt)%%>", values(tmp_ / "index.html")),
                 EFOpenError);
}

TEST_F(SavePipelineTest, IncludedTextIsWrittenAsItIs) {
    // The included file is already in the page's charset.
    TempFolder::write(tmp_ / "inc.txt", "\xC4\x85");
    TPipelineSettings settings;
    EXPECT_EQ(Konwersja("charset=utf-8 \xB9<%%WSTAW(inc.txt)%%>\r\n", "x.txt", settings,
                        values(tmp_ / "index.html")),
              "charset=utf-8 \xC4\x85<!--KVMACRO:Insert(inc.txt)-B-->\xC4\x85\r\n"
              "<!--KVMACRO:Insert(inc.txt)-E-->\r\n");
}

TEST_F(SavePipelineTest, GeneratorMetaTagForms) {
    TextSettings().TagsUpperCaseOn = false;
    EXPECT_EQ(GeneratorMetaTag(0, ""), "<meta name=\"generator\" content=\"Korvane PRO 4.3\">");
    EXPECT_EQ(GeneratorMetaTag(1, ""), "<meta name='generator' content='Korvane PRO 4.3'>");
    EXPECT_EQ(GeneratorMetaTag(2, ""), "<meta name=generator content=KorvanePRO4.3>");
    EXPECT_EQ(GeneratorMetaTag(3, " /"), "");
    TextSettings().TagsUpperCaseOn = true;
    EXPECT_EQ(GeneratorMetaTag(2, " /"), "<META NAME=generator CONTENT=KorvanePRO4.3 />");
    EXPECT_EQ(GeneratorMetaTag(0, " /"), "<META NAME=\"generator\" CONTENT=\"Korvane PRO 4.3\" />");
}

TEST_F(SavePipelineTest, CompleteMetaTag) {
    TextSettings().AlwaysCloseEmptyTags = false;
    const std::string tag = "<meta name=\"generator\" content=\"Korvane PRO 4.3\">";
    struct Row {
        std::string text, file, result;
    } rows[] = {
        {"<html><HEAD>\r\n<title>t</title>", "/w/a.html",
         "<html><HEAD>\r\n" + tag + "\r\n<title>t</title>"},
        {"<head lang=pl><META NAME=\"Generator\" content=\"X 1.0\"></head>", "/w/a.htm",
         "<head lang=pl>" + tag + "</head>"},
        {"<head><meta name=\"Authoring_tool\" content=\"Y\"></head>", "/w/a.php3",
         "<head>" + tag + "</head>"},
        {"<p>no head</p>", "/w/a.html", "<p>no head</p>"},
        {"<head></head>", "/w/a.txt", "<head></head>"},
        {"<head></head>", w("Bez tytułu"), "<head></head>"},
        {"<head></head>", "/w/A.SHTML", "<head>\r\n" + tag + "</head>"},
        // "generator" outside a META tag is not the tag.
        {"<!-- generator: hand --><head></head>", "/w/a.asp",
         "<!-- generator: hand --><head>\r\n" + tag + "</head>"},
        {"<!-- generator --><head><meta name=generator content=x></head>", "/w/a.cfml",
         "<!-- generator --><head>" + tag + "</head>"},
        // <header> is no head.
        {"<body><header>x</header>", "/w/a.html", "<body><header>x</header>"},
    };
    for (const auto& r : rows) {
        const std::string once = CompleteMetaTag(r.text, r.file, 0);
        EXPECT_EQ(once, r.result) << r.text;
        EXPECT_EQ(CompleteMetaTag(once, r.file, 0), once) << "twice: " << r.text;
    }
}

TEST_F(SavePipelineTest, MetaTagEndingFollowsTheText) {
    TextSettings().AlwaysCloseEmptyTags = false;
    TextSettings().DetectXmlLanguage = true;
    EXPECT_EQ(CompleteMetaTag("<?xml version=\"1.0\"?><head></head>", "a.html", 1),
              "<?xml version=\"1.0\"?><head>\r\n<meta name='generator' "
              "content='Korvane PRO 4.3' /></head>");
    EXPECT_EQ(CompleteMetaTag("<head></head>", "a.html", 1),
              "<head>\r\n<meta name='generator' content='Korvane PRO 4.3'></head>");
}

TEST_F(SavePipelineTest, MetaTagFollowsTheEditorHint) {
    TPipelineSettings settings;
    settings.DefaultConversion = NoConversionText;
    // An untitled document gets none on its first save.
    EXPECT_EQ(Konwersja("<head></head>\r\n", w("Bez tytułu"), settings, values(w("Bez tytułu"))),
              "<head></head>\r\n");
    EXPECT_EQ(Konwersja("<head></head>\r\n", "/w/a.html", settings, values("/w/a.html")),
              "<head>\r\n<meta name=\"generator\" content=\"Korvane PRO 4.3\" /></head>\r\n");
}

TEST_F(SavePipelineTest, SaveAsExtensionRule) {
    struct Row {
        const char* name;
        int filter;
        const char* result;
    } rows[] = {
        {"/w/a", 1, "/w/a.html"},    {"/w/a", 6, "/w/a.html"}, {"/w/a", 2, "/w/a.js"},
        {"/w/a", 3, "/w/a.txt"},     {"/w/a", 4, "/w/a.css"},  {"/w/a", 5, "/w/a.pl"},
        {"/w/a", 7, "/w/a"},         {"/w/a", 0, "/w/a"},      {"/w/a.htm", 2, "/w/a.htm"},
        {"/w.d/a", 3, "/w.d/a.txt"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(SaveAsFileName(r.name, r.filter, "html"), r.result) << r.name << " " << r.filter;
    EXPECT_EQ(SaveAsFileName("/w/a", 1, "php"), "/w/a.php");
}

} // namespace
