#include "shell/Uruchamiacz.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Program text from a UTF-8 literal.
std::string w(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

// A text with a caret as the editor reports it: lines joined by CR LF, "|" in
// the marked text is the caret.
class TextWithCaret : public TEditorText {
public:
    explicit TextWithCaret(std::string_view marked) {
        size_t b = 0;
        while (true) {
            const size_t e = marked.find("\r\n", b);
            lines_.emplace_back(marked.substr(b, e == std::string_view::npos ? e : e - b));
            if (e == std::string_view::npos) break;
            b = e + 2;
        }
        for (size_t y = 0; y < lines_.size(); ++y)
            if (size_t x = lines_[y].find('|'); x != std::string::npos) {
                lines_[y].erase(x, 1);
                x_ = int(x) + 1;
                y_ = int(y) + 1;
            }
    }
    TextWithCaret(std::vector<std::string> lines, int x, int y)
        : lines_(std::move(lines)), x_(x), y_(y) {}

    void Select(int start, int end) {
        selStart_ = start;
        selEnd_ = end;
    }

    std::string Text() const override {
        std::string t;
        for (const auto& l : lines_) t += l + "\r\n";
        return t;
    }
    std::string Line(int y) const override {
        return y >= 1 && y <= int(lines_.size()) ? lines_[size_t(y - 1)] : std::string();
    }
    int CaretX() const override { return x_; }
    int CaretY() const override { return y_; }
    int SelStart() const override { return selStart_ ? selStart_ : caretIndex(); }
    int SelEnd() const override { return selEnd_ ? selEnd_ : caretIndex(); }

private:
    int caretIndex() const {
        int index = 0;
        for (int y = 1; y < y_; ++y) index += int(lines_[size_t(y - 1)].size()) + 2;
        return index + std::min(x_, int(lines_[size_t(y_ - 1)].size()) + 1);
    }
    std::vector<std::string> lines_;
    int x_ = 1, y_ = 1;
    int selStart_ = 0, selEnd_ = 0;
};

struct TempDir {
    TempDir() {
        char pattern[] = "/tmp/korvane-text-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TextRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("KORVANE_HOME", home_.file("home").c_str(), 1);
        TextSettings() = TTextSettings{};
        TextHooks() = TTextHooks{};
        TextHooks().ShowError = [this](const std::string& text, const std::string& caption) {
            messages_.push_back(caption + ": " + text);
        };
    }
    void TearDown() override {
        TextHooks() = TTextHooks{};
        TextSettings() = TTextSettings{};
    }
    void activeDocument(TEditorText* editor, std::string path) {
        TextHooks().ActiveEditor = [editor] { return editor; };
        TextHooks().ActiveDocumentPath = [path] { return path; };
    }

    TempDir home_;
    std::vector<std::string> messages_;
};

// ---------------------------------------------------------------------------

TEST_F(TextRoutines, PositionsCountALineEndAsTwo) {
    TextWithCaret e({"ab", "cd", "ef"}, 2, 3);
    EXPECT_EQ(e.SelStart(), 10);
    EXPECT_EQ(e.Text().substr(size_t(e.SelStart() - 1), 1), "f");
}

TEST_F(TextRoutines, ProductVersionText) {
    EXPECT_EQ(ProductVersionText(), "Korvane PRO 4.3");
    EXPECT_EQ(ProductVersionText(true), "KorvanePRO4.3");
}

TEST_F(TextRoutines, TagCaseChangesOnlyAToZ) {
    const std::string name = w("Tąble");
    EXPECT_EQ(TagCase(name), w("tąble"));
    TextSettings().TagsUpperCaseOn = true;
    EXPECT_EQ(TagCase(name), w("TąBLE"));
}

TEST_F(TextRoutines, TagCaseMarkupLeavesQuotedValuesReferencesAndText) {
    const struct {
        bool upper;
        const char* in;
        const char* out;
    } cases[] = {
        {true, "<input type=\"submit\" value=\"Wyślij\">",
         "<INPUT TYPE=\"submit\" VALUE=\"Wyślij\">"},
        {false, "<INPUT TYPE='Submit' VALUE='Wyślij'>", "<input type='Submit' value='Wyślij'>"},
        {true, "<td align=center nowrap>", "<TD ALIGN=CENTER NOWRAP>"},
        {true, "<a title=&Agrave;b>Tekst &Agrave;</a>", "<A TITLE=&Agrave;B>Tekst &Agrave;</A>"},
        {true, "&nbsp;", "&nbsp;"},
        {true, "table border=1>|</table>", "TABLE BORDER=1>|</TABLE>"},
        {true, "<br?>", "<BR?>"},
        {true, "<!-- uwaga <b> -->x<b>", "<!-- uwaga <b> -->x<B>"},
        {true, "<?php echo $a; ?><p>", "<?php echo $a; ?><P>"},
        {false, "<IMG SRC=\"A.GIF\" ALT=\"Tom's car\">", "<img src=\"A.GIF\" alt=\"Tom's car\">"},
        {true, "<a href=\"x", "<A HREF=\"x"},
    };
    for (const auto& c : cases) {
        TextSettings().TagsUpperCaseOn = c.upper;
        EXPECT_EQ(TagCaseMarkup(w(c.in)), w(c.out)) << c.in;
    }
}

TEST_F(TextRoutines, CheckLanguageAndAddXMLSlash) {
    const struct {
        bool detect, always;
        const char* text;
        const char* slash;
    } cases[] = {
        {false, true, "<html>", " /"},         {false, false, "<html>", ""},
        {true, false, "<?XML version>", " /"}, {true, false, "<html>", ""},
        {false, false, "<?xml version>", ""},
    };
    for (const auto& c : cases) {
        TextSettings().DetectXmlLanguage = c.detect;
        TextSettings().AlwaysCloseEmptyTags = c.always;
        TextWithCaret editor(c.text);
        activeDocument(&editor, "/s/a.html");
        EXPECT_EQ(AddXMLSlash(), c.slash) << c.text;
        EXPECT_EQ(TextSettings().EmptyElementSlash, c.slash);
    }
}

TEST_F(TextRoutines, MakeRelativeUrlOnLinuxPaths) {
    const struct {
        const char* document;
        const char* file;
        bool lower;
        const char* link;
    } cases[] = {
        {"/s/index.html", "/s/img/Foto.JPG", true, "img/foto.jpg"},
        {"/s/index.html", "/s/img/Foto.JPG", false, "img/Foto.JPG"},
        {"/s/index.html", "/s/Logo.png", false, "Logo.png"},
        {"/s/a/index.html", "/s/b/c/d.png", false, "../b/c/d.png"},
        {"/s/a/b/index.html", "/s/x.css", false, "../../x.css"},
        {"/index.html", "/img/a.gif", false, "img/a.gif"},
        {"/home/u/site/index.html", "/home/u/sitex/a.gif", false, "../sitex/a.gif"},
        {"", "/s/img/Foto.JPG", true, "/s/img/foto.jpg"},  // untitled
        {"", "/s/img/Foto.JPG", false, "/s/img/Foto.JPG"}, // untitled
        {"ftp://host/dir/a.html", "/s/b.gif", false, "/s/b.gif"},
        {"/s/index.html", "obrazki\\Foto.gif", false, "obrazki/Foto.gif"},
        {"/s/index.html", "/s/Żółw.GIF", true, "żółw.gif"},
        {"/s:x/index.html", "/s:x/a:b.gif", false, "a:b.gif"},
    };
    for (const auto& c : cases) {
        TextSettings().LowerCaseLinks = c.lower;
        const std::string document = w(c.document);
        TextHooks().ActiveDocumentPath = [document] { return document; };
        EXPECT_EQ(MakeRelativeUrl(w(c.file)), w(c.link)) << c.document << " " << c.file;
    }
}

TEST_F(TextRoutines, SlashConversions) {
    EXPECT_EQ(SlashToBackslash("a/b\\c/"), "a\\b\\c\\");
    EXPECT_EQ(BackslashToSlash("a\\b/c\\"), "a/b/c/");
}

// ---------------------------------------------------------------------------
// Charsets

TEST_F(TextRoutines, IsoAndWinSixLetters) {
    const std::string win = "\xA5\xB9\x8C\x9C\x8F\x9F";
    const std::string iso = "\xA1\xB1\xA6\xB6\xAC\xBC";
    EXPECT_EQ(WinToIso(win), iso);
    EXPECT_EQ(IsoToWin(iso), win);
    EXPECT_EQ(WinToIso("abc\xEA\xF3"), "abc\xEA\xF3"); // ę ó are equal in both
    // Not inverse: a Windows-1250 byte $A1 (caron) comes back as Ą.
    EXPECT_EQ(WinToIso("\xB9"), "\xB1");
    EXPECT_EQ(WinToIso("\xA1"), "\xA1");
    EXPECT_EQ(IsoToWin(WinToIso("\xA1")), "\xA5");
}

TEST_F(TextRoutines, EighteenLetterUtf8Pairs) {
    const std::string letters = w("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");
    ASSERT_EQ(letters.size(), 18u);
    const std::string utf8 = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż"; // the source is UTF-8
    EXPECT_EQ(WinToUtf8(letters), utf8);
    EXPECT_EQ(Utf8ToWin(utf8), letters);
    // One pass: the pair of ó (C3 B3) is not read again as "Ă" + "ł".
    EXPECT_EQ(WinToUtf8(w("ó")), "\xC3\xB3");
    EXPECT_EQ(Utf8ToWin("\xC3\xB3"), w("ó"));
    // Other sequences and bytes stay as they are.
    EXPECT_EQ(Utf8ToWin("caf\xC3\xA9 \xE2\x86\x92"), "caf\xC3\xA9 \xE2\x86\x92");
    EXPECT_EQ(WinToUtf8(w("„x”…")), w("„x”…"));
    EXPECT_EQ(Utf8ToWin("\xC5"), "\xC5");
}

TEST_F(TextRoutines, FullUtf8ConversionKeepsEveryCharacter) {
    // Windows-1250 letters typed into a UTF-8 document become valid UTF-8.
    EXPECT_EQ(WinToUtf8Full(w("PROSZĘ…")), "PROSZĘ…");
    EXPECT_EQ(WinToUtf8Full(w("robić…”")), "robić…”");
    // Characters outside Windows-1250 become references; the rest round-trips.
    const std::string page = "<p>Ę… → 日本</p>";
    const std::string loaded = Utf8ToWinFull(page);
    EXPECT_EQ(loaded, w("<p>Ę… &#8594; &#26085;&#26412;</p>"));
    EXPECT_EQ(WinToUtf8Full(loaded), "<p>Ę… &#8594; &#26085;&#26412;</p>");
    const std::string polish = "Zażółć gęślą jaźń „cytat” – é ü Ăł";
    EXPECT_EQ(WinToUtf8Full(Utf8ToWinFull(polish)), polish);
    // "Ăł" is two letters, not the pair of "ó".
    EXPECT_EQ(Utf8ToWinFull("Ăł"), w("Ăł"));
    EXPECT_EQ(Utf8ToWinFull("Ăł"), "\xC3\xB3");
    EXPECT_EQ(WinToUtf8Full("\xC3\xB3"), "Ăł");
    // Malformed bytes stay as they are.
    EXPECT_EQ(Utf8ToWinFull("a\xC4"), "a\xC4");
    EXPECT_EQ(Utf8ToWinFull("\xFF\xC0\xAF\xED\xA0\x80"), "\xFF\xC0\xAF\xED\xA0\x80");
    // The five bytes the code page leaves free go there and back too.
    EXPECT_EQ(Utf8ToWinFull(WinToUtf8Full("\x81\x83\x88\x90\x98")), "\x81\x83\x88\x90\x98");
}

// ---------------------------------------------------------------------------
// Colours

TEST_F(TextRoutines, HtmlColorToColor) {
    const struct {
        const char* text;
        TColor color;
    } cases[] = {
        {"#FF0000", 0x0000FF},     {"#00ff00", 0x00FF00}, {"#0000FF", 0xFF0000},
        {"#102030", 0x302010},     {"Navy", 0x800000},    {"aqua", 0xFFFF00},
        {"#FF00001234", 0x0000FF}, {"#12", 0x000012},     {"#", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlColorToColor(c.text), c.color) << c.text;
    EXPECT_TRUE(messages_.empty());
}

TEST_F(TextRoutines, HtmlColorToColorReportsAnInvalidText) {
    for (const char* bad : {"#GGHHII", "#12 456", "reddish", "#-10000"}) {
        messages_.clear();
        EXPECT_EQ(HtmlColorToColor(bad), 0) << bad;
        ASSERT_EQ(messages_.size(), 1u) << bad;
        EXPECT_EQ(messages_[0],
                  "Korvane PRO: " + w("Podany kolor \"") + bad + w("\" nie jest prawidłowy!"));
    }
}

TEST_F(TextRoutines, ColorToHtmlColor) {
    const struct {
        TColor color;
        bool asName;
        const char* text;
    } cases[] = {
        {0x0000FF, false, "#FF0000"},
        {0x0000FF, true, "red"},
        {0x000000, true, "black"},
        {0x000000, false, "#000000"},
        {0x0F0A05, false, "#050A0F"},
        {0x0F0A05, true, "#050A0F"},
        {0xFFBF00, true, "deepskyblue"},
        {0xFFBF00, false, "#00BFFF"},
        {0xD3D3D3, true, "lightgrey"},
        {0xC0C0C0, true, "silver"},
        {0x800000, true, "navy"},
        {TColor(0x8000000F), true, "BtnFace"},
        {TColor(0x8000000F), false, "BtnFace"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToHtmlColor(c.color, c.asName), c.text) << std::hex << c.color;
}

TEST_F(TextRoutines, PickPaletteColor) {
    EXPECT_THROW(PickPaletteColor(), EAbort);
    TextHooks().PickPalette = [](std::string& text) {
        text = "#123456";
        return true;
    };
    EXPECT_EQ(PickPaletteColor(), "#123456");
    TextHooks().PickPalette = [](std::string&) { return false; };
    EXPECT_THROW(PickPaletteColor(), EAbort);
}

// ---------------------------------------------------------------------------
// Around the caret

TEST_F(TextRoutines, GetPrevCharAndGetNextChar) {
    const struct {
        const char* line;
        int x;
        char prev, next;
    } cases[] = {
        {"abc", 4, 'c', ' '}, // directly after a final letter
        {"ab0", 4, ' ', ' '}, // after a final 0
        {"a(b)", 5, ' ', ' '}, {"a\"", 3, '"', ' '},
        {"a9", 3, '9', ' '},   {"abc", 7, ' ', ' '}, // three columns past the end
        {"a)b", 3, ')', 'b'},  {"abc", 2, 'a', 'b'},
        {"abc", 1, ' ', 'a'},  {"", 1, ' ', ' '},
    };
    for (const auto& c : cases) {
        TextWithCaret editor({"first", c.line, "last"}, c.x, 2);
        EXPECT_EQ(GetPrevChar(&editor), c.prev) << c.line << " x=" << c.x;
        EXPECT_EQ(GetNextChar(&editor), c.next) << c.line << " x=" << c.x;
    }
    EXPECT_EQ(GetPrevChar(), ' '); // no document
}

TEST_F(TextRoutines, GetPrevCharInScriptRestrictsFromTheLastCharacter) {
    TextWithCaret script({"a)b"}, 3, 1); // the caret on the last character
    TextHooks().ScriptEditor = [&script] { return &script; };
    EXPECT_EQ(GetPrevCharInScript(), ' ');
    EXPECT_EQ(GetPrevChar(&script), ')');
    TextWithCaret dot({"x.y"}, 3, 1);
    TextHooks().ScriptEditor = [&dot] { return &dot; };
    EXPECT_EQ(GetPrevCharInScript(), '.');
}

TEST_F(TextRoutines, WordAndMemberBeforeCaret) {
    EXPECT_EQ(GetWordBeforeCaret(nullptr, true), "");
    const struct {
        const char* marked;
        const char* word;
    } words[] = {
        {"<a href=doc.wri|", "wri"},
        {"<a-b|", "b"},
        {"x (abc|", "abc"},
        {"\"abc|", "abc"},
        {"|abc", ""},
        {"ab|c", "ab"},
        {"<td|", "td"},
        {"x[ab|", "ab"},
    };
    for (const auto& c : words) {
        TextWithCaret e(c.marked);
        EXPECT_EQ(GetWordBeforeCaret(&e, true), c.word) << c.marked;
    }
    TextWithCaret css("color:re|");
    EXPECT_EQ(GetWordBeforeCaret(&css, false, ":;."), "re");
    EXPECT_EQ(GetWordBeforeCaret(&css, true), "color:re");
    TextWithCaret past({"abc"}, 6, 1);
    EXPECT_EQ(GetWordBeforeCaret(&past, true), "");

    const struct {
        const char* marked;
        const char* member;
    } members[] = {
        {"<!-|", "<!-"},
        {"document.for|", "for"},
        {"x[ab|", "ab"},
        {"a b(c|", "b(c"},
    };
    for (const auto& c : members) {
        TextWithCaret e(c.marked);
        EXPECT_EQ(GetMemberBeforeCaret(&e), c.member) << c.marked;
    }
}

TEST_F(TextRoutines, GetTagNameAtCaret) {
    const struct {
        const char* marked;
        int mode;
        const char* name;
    } cases[] = {
        {"<table>\r\n<tr><td class=\"a\">x</td>\r\n<td cl|ass=\"a\">", 0, "td"},
        {"<p>x</t|d>", 0, ""},  // closing tag
        {"<img sr|", 1, "img"}, // the tag being typed
        {"<img sr|c=\"a\">", 0, "img"},
        {"<b>x|</b>", 0, ""}, // between tags
        {"x|<b>", 0, ""},     // before "<"
        {"<|b>", 0, "b"},
        {"<b|>", 0, "b"},
        {"<b>|", 0, ""},
        {"ab\r\n<p align=left>\r\n<b|r>", 0, "br"},
        {"<font\r\nsize=2|>", 0, "font"},
        {"none|", 0, ""},
    };
    for (const auto& c : cases) {
        TextWithCaret e(c.marked);
        EXPECT_EQ(GetTagNameAtCaret(c.mode, &e), c.name) << c.marked;
    }
    // A selection that begins at "<" counts that "<".
    TextWithCaret e("ab\r\n<td>x");
    e.Select(5, 9);
    EXPECT_EQ(GetTagNameAtCaret(0, &e), "td");
    // The active document is used when no editor is passed; none: nothing.
    EXPECT_EQ(GetTagNameAtCaret(), "");
    TextWithCaret active("<h1 |id=x>");
    activeDocument(&active, "");
    EXPECT_EQ(GetTagNameAtCaret(), "h1");
}

TEST_F(TextRoutines, GetTagInfoAt) {
    // "ab" CR LF "<td x=1>": "<" at 5, ">" at 12.
    TextWithCaret e("ab\r\n<td x|=1>\r\nz");
    EXPECT_EQ(GetTagInfoAt(&e, 1, 0), "td");
    EXPECT_EQ(GetTagInfoAt(&e, 2, 0), "5");
    EXPECT_EQ(GetTagInfoAt(&e, 3, 0), "14");
    EXPECT_EQ(GetTagInfoAt(&e, 2, 12), "5");
    EXPECT_EQ(GetTagInfoAt(&e, 2, 13), ""); // after ">"
    EXPECT_EQ(GetTagInfoAt(&e, 2, 2), "");  // before "<"
    TextWithCaret closing("</td|>");
    EXPECT_EQ(GetTagInfoAt(&closing, 1, 0), "");
    EXPECT_EQ(GetTagInfoAt(&closing, 2, 0), "1");
    EXPECT_EQ(GetTagInfoAt(nullptr, 1, 3), "");
}

TEST_F(TextRoutines, GetTagBoundsSelectsExactlyTheTag) {
    // "ab" CR LF "cd" CR LF "<b class=x>y</b>"
    TextWithCaret e("ab\r\ncd\r\n<b class=x>y</b>");
    const std::string text = e.Text();
    for (int position : {9, 10, 15, 19}) {
        const TTagBounds b = GetTagBounds(&e, position);
        EXPECT_EQ(b.Start, 9) << position;
        EXPECT_EQ(b.End, 20) << position;
        EXPECT_EQ(text.substr(size_t(b.Start - 1), size_t(b.End - b.Start)), "<b class=x>");
    }
    const TTagBounds closing = GetTagBounds(&e, 22);
    EXPECT_EQ(text.substr(size_t(closing.Start - 1), size_t(closing.End - closing.Start)), "</b>");
    TextWithCaret none("plain > text");
    EXPECT_EQ(GetTagBounds(&none, 3).Start, 0);
    TextWithCaret open("x <b");
    EXPECT_EQ(GetTagBounds(&open, 4).Start, 3);
    EXPECT_EQ(GetTagBounds(&open, 4).End, 1);
}

TEST_F(TextRoutines, PrevAndNextTagNames) {
    TextWithCaret e("<p>a<td x>b</td>\r\n<Img\r\nsrc=a>");
    EXPECT_EQ(GetPrevTagName(&e, 7), "TD");
    EXPECT_EQ(GetPrevTagName(&e, 5), "TD");
    EXPECT_EQ(GetPrevTagName(&e, 4), "P");
    EXPECT_EQ(GetNextTagName(&e, 4), "TD");
    EXPECT_EQ(GetNextTagName(&e, 6), "/TD");
    EXPECT_EQ(GetNextTagName(&e, 14), "IMG");
    EXPECT_EQ(GetNextTagName(&e, 21), "");
    TextWithCaret plain("abc");
    EXPECT_EQ(GetPrevTagName(&plain, 3), "");
}

TEST_F(TextRoutines, GetAttributeNameAtCaret) {
    // The value start found on the line: the quote after "=", or "=" itself.
    TextWithCaret quoted("<img src=\"a|.gif\" alt=x>");
    EXPECT_EQ(GetAttributeNameAtCaret(10, &quoted), "src");
    TextWithCaret bare("<img src=\"a.gif\" alt=x|>");
    EXPECT_EQ(GetAttributeNameAtCaret(21, &bare), "alt");
    TextWithCaret outside("<b>x=|y");
    EXPECT_EQ(GetAttributeNameAtCaret(5, &outside), "");
    EXPECT_EQ(GetAttributeNameAtCaret(40, &quoted), "");
}

TEST_F(TextRoutines, IsInsideBlock) {
    const std::string text = "<p>a</p>\r\n<SCRIPT>var a;</script>\r\n<?php echo 1; ?>b";
    const struct {
        const char* open;
        const char* close;
        int position;
        bool inside;
    } cases[] = {
        {"<script", "</script>", 3, false}, // before any block
        {"<script", "</script>", 19, true},
        {"<script", "</script>", 25, true},  // just before "</script>"
        {"<script", "</script>", 36, false}, // after it
        {"<?", "?>", 40, true},
        {"<?", "?>", 51, true}, // between "?" and ">"
        {"<?", "?>", 52, false},
        {"<style", "</style>", 20, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInsideBlock(c.open, c.close, text, c.position), c.inside)
            << c.open << " " << c.position;
    EXPECT_TRUE(IsInsideBlock("<script", "</script>", "<script>x", 10));
}

// ---------------------------------------------------------------------------
// Collections

TEST_F(TextRoutines, CollectDeclaredNames) {
    TStringList script, names;
    script.SetText("function foo(a) {\r\n  Sub Bar (x)\r\nvar x;\r\n// function words\r\n"
                   "  FUNCTION   Baz()\r\n");
    CollectDeclaredNames('.', script, names, true);
    EXPECT_EQ(names.Text(), "foo()\r\nBar ()\r\nBaz()\r\n");

    TStringList style, classes, ids;
    style.SetText(".klasa {\r\np.intro, div.x{ color: red }\r\n#id {\r\nbody\r\n.a.b  {\r\n");
    CollectDeclaredNames('.', style, classes, false);
    EXPECT_EQ(classes.Text(), "klasa\r\nx\r\nb\r\n");
    CollectDeclaredNames('#', style, ids, false);
    EXPECT_EQ(ids.Text(), "id\r\n");
}

TEST_F(TextRoutines, GetBlockAndLinkedSource) {
    TempDir dir;
    fs::create_directories(dir.file("js"));
    writeFile(dir.file("js/Skrypt.js"), "function linked() {}");
    writeFile(dir.file("style.css"), ".linked {}");
    TextHooks().ActiveDocumentPath = [&dir] { return dir.file("index.html"); };

    // A block at the very start of the text is taken too.
    const std::string page = "<script src=\"js/Skrypt.js\">function own(){}</SCRIPT>";
    EXPECT_EQ(GetBlockAndLinkedSource(page, "script", "script", "src"),
              "function own(){}\r\nfunction linked() {}");

    const std::string styled = "<html><head><link rel=stylesheet HREF='style.css'>\r\n"
                               "<style>\r\n.own {}\r\n</style>";
    EXPECT_EQ(GetBlockAndLinkedSource(styled, "style", "link", "HREF"),
              "\r\n.own {}\r\n\r\n.linked {}");

    const std::string missing = "<html><script src=\"none.js\">x</script>";
    EXPECT_EQ(GetBlockAndLinkedSource(missing, "script", "script", "src"), "x");
    EXPECT_EQ(GetBlockAndLinkedSource("<p>", "script", "script", "src"), "");

    // Untitled: only an absolute name is read.
    TextHooks().ActiveDocumentPath = nullptr;
    EXPECT_EQ(GetBlockAndLinkedSource(page, "script", "script", "src"), "function own(){}");
    const std::string absolute = "<script src=\"" + dir.file("style.css") + "\"></script>";
    EXPECT_EQ(GetBlockAndLinkedSource(absolute, "script", "script", "src"), "\r\n.linked {}");

    // The limits of every linked file: a pipe would block, "/dev/zero" never
    // ends, a hidden file stays private.
    TextHooks().ActiveDocumentPath = [&dir] { return dir.file("index.html"); };
    ::mkfifo(dir.file("pipe.js").c_str(), 0600);
    writeFile(dir.file(".secret.js"), "secret");
    for (const char* src : {"pipe.js", "/dev/zero", "../../../../../../dev/zero", ".secret.js"})
        EXPECT_EQ(GetBlockAndLinkedSource(std::string("<script src=\"") + src + "\">x</script>",
                                          "script", "script", "src"),
                  "x")
            << src;
}

// ---------------------------------------------------------------------------
// Dialogs and system

TEST_F(TextRoutines, InputQueryEx) {
    std::string value = "old";
    EXPECT_FALSE(InputQueryEx(w("Podaj hasło"), w("Podaj hasło"), "", true, value));
    EXPECT_EQ(value, "");

    TInputQueryRequest seen;
    TextHooks().InputQuery = [&seen](const TInputQueryRequest& r, std::string& v) {
        seen = r;
        v = std::string(300, 'x');
        return true;
    };
    EXPECT_TRUE(InputQueryEx("Nazwa pliku", w("Podaj nazwę pliku"), "nowy.html", false, value));
    EXPECT_EQ(value, std::string(255, 'x'));
    EXPECT_EQ(seen.Caption, "Nazwa pliku");
    EXPECT_EQ(seen.Prompt, w("Podaj nazwę pliku"));
    EXPECT_EQ(seen.Default, "nowy.html");
    EXPECT_FALSE(seen.Mask);

    TextHooks().InputQuery = [](const TInputQueryRequest&, std::string& v) {
        v = "typed";
        return false;
    };
    EXPECT_FALSE(InputQueryEx("a", "b", "c", false, value));
    EXPECT_EQ(value, "");
}

TEST_F(TextRoutines, ParseFtpListLine) {
    const struct {
        const char* line;
        bool dir;
        const char* name;
    } cases[] = {
        {"drwxr-xr-x   2 user group  4096 Jan  1 12:00 My Dir", true, "My Dir"},
        {"-rw-r--r--   1 user group   123 Jan  1 12:00 a b.txt", false, "a b.txt"},
        {"-rw-r--r--   1 1000 1000    123 Jan  1  2004 index.html", false, "index.html"},
        {"drwxr-xr-x   2 1000 1000   4096 Jan  1  2004 pub", true, "pub"},
        {"-rw-r--r--+  1 user group   123 Jan  1 12:00 acl.txt", false, "acl.txt"},
        {"01-01-04  12:00PM       <DIR>          pub", true, "pub"},
        {"01-01-04  12:00PM       <DIR>          My Folder", true, "My Folder"},
        {"01-01-04  12:00PM                 1234 a.txt", false, "a.txt"},
        {"total 12", false, ""},
    };
    for (const auto& c : cases) {
        const TFtpListEntry e = ParseFtpListLine(c.line);
        EXPECT_EQ(e.IsDir, c.dir) << c.line;
        EXPECT_EQ(e.Name, c.name) << c.line;
    }
}

TEST_F(TextRoutines, ShellOpenRunsAProgramWithItsParametersAndNoShell) {
    TempDir dir;
    const std::string out = dir.file("args.txt");
    const std::string tool = dir.file("tool.sh");
    writeFile(tool, "#!/bin/sh\n{ for a in \"$@\"; do echo \"[$a]\"; done; pwd; } > '" + out +
                        ".tmp'\nmv '" + out + ".tmp' '" + out + "'\n");
    ::chmod(tool.c_str(), 0755);
    fs::create_directories(dir.file("work"));

    ASSERT_TRUE(ShellOpen(tool, "\"/s/a b.html\" $(touch " + dir.file("pwned") + ") x;y",
                          dir.file("work"), SW_SHOWNORMAL));
    for (int i = 0; i < 100 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readFile(out), "[/s/a b.html]\n[$(touch]\n[" + dir.file("pwned)") + "]\n[x;y]\n" +
                                 dir.file("work") + "\n");
    EXPECT_FALSE(fs::exists(dir.file("pwned")));

    // A file that is no program is not run; nothing at all is not opened.
    writeFile(dir.file("page.html"), "<p>");
    EXPECT_FALSE(ShellOpen(dir.file("page.html"), "\"x\""));
    EXPECT_FALSE(ShellOpen(dir.file("missing"), "\"x\""));
    EXPECT_FALSE(ShellOpen(""));
}

} // namespace
