#include "markup/QuickTags.h"

#include "platform/rtl/CodePage.h"
#include "shell/Uruchamiacz.h"

#include <gtest/gtest.h>

#include <QString>

#include <set>

void PrintTo(const TTagParts& p, std::ostream* os) {
    *os << '"' << p.Opening << "\" | \"" << p.Closing << '"';
}

namespace {

std::string w(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

class QuickTags : public ::testing::Test {
protected:
    void SetUp() override { TextSettings() = TTextSettings{}; }
    void TearDown() override { TextSettings() = TTextSettings{}; }
};

const TQuickTagAction& action(const std::string& name) {
    for (const TQuickTagAction& a : QuickTagActions())
        if (a.Name == name) return a;
    throw std::runtime_error(name);
}

const TPaletteButton& palette(const std::string& hint) {
    for (const TPaletteButton& b : PaletteButtons())
        if (b.Hint == hint) return b;
    throw std::runtime_error(hint);
}

} // namespace

TEST_F(QuickTags, StoredTextSplitsAtTheBarAndTakesTheEnding) {
    struct {
        const char *stored, *slash, *opening, *closing;
    } cases[] = {
        {"<b>|</b>", "", "<b>", "</b>"},
        {"<frame?>", " /", "<frame />", ""},
        {"<frame?>", "", "<frame>", ""},
        {"//", "", "//", ""},
        {"<dl><dt><dd>|</dt>", " /", "<dl><dt><dd>", "</dt>"},
        {"a|b|c", "", "a", "b|c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredTextParts(c.stored, c.slash), (TTagParts{c.opening, c.closing}))
            << c.stored;
}

TEST_F(QuickTags, PaletteCaptionsKeepQuotedValuesAndSplitByClosingLength) {
    struct {
        bool upper;
        const char* hint;
        const char* slash;
        const char *opening, *closing;
    } cases[] = {
        {false, "Pogrubienie tekstu", "", "<b>", "</b>"},
        {true, "Pogrubienie tekstu", "", "<B>", "</B>"},
        {false, "Przekreślenie tekstu", "", "<strike>", "</strike>"},
        {false, "Ramka docelowa", "", "<base target=\"", "\">"},
        {false, "Pole tekstowe", " /", "<input type=\"text\" name=\"\" value=\"\" />", ""},
        // Quoted values keep their letters in upper case.
        {true, "Przycisk \"Submit\"", "", "<INPUT TYPE=\"submit\" VALUE=\"Wyślij\">", ""},
        {true, "Komentarz", "", "<!-- ", " -->"},
        {true, "Wpisz linię...", "", "document.write(\"", "\");"},
        {true, "SSI - Wstawienie pliku", "", "<!--#include file=\"", "\"-->"},
    };
    for (const auto& c : cases) {
        TextSettings().TagsUpperCaseOn = c.upper;
        const TPaletteButton& b = palette(w(c.hint));
        EXPECT_EQ(PaletteParts(b.Caption, b.Closing, c.slash), (TTagParts{w(c.opening), c.closing}))
            << c.hint;
    }
}

TEST_F(QuickTags, EveryPaletteClosingPartIsAClosingTagOrTheEndOfAValue) {
    // Each Tag must cut its caption where the caret belongs.
    for (const TPaletteButton& b : PaletteButtons()) {
        ASSERT_LE(size_t(b.Closing), b.Caption.size()) << b.Hint;
        const std::string closing = b.Caption.substr(b.Caption.size() - b.Closing);
        const bool ok = closing.empty() || closing[0] == '<' || closing[0] == '"' ||
                        closing.rfind(" -->", 0) == 0 || closing.rfind(" %>", 0) == 0 ||
                        closing == "-->";
        EXPECT_TRUE(ok) << b.Caption << " closes with " << closing;
    }
    EXPECT_EQ(PaletteButtons().size(), 47u);
}

TEST_F(QuickTags, PhpSnippetsGainDelimitersOnlyOutsidePhp) {
    struct {
        const char* stored;
        bool inside;
        const char *opening, *closing;
    } cases[] = {
        {"echo \"|\";", false, "<?\r\necho \"", "\";\r\n?>"},
        {"echo \"|\";", true, "echo \"", "\";"},
        {"<?php | ?>", false, "<?php ", " ?>"},
        {"<? | ?>", false, "<? ", " ?>"},
        {"else", false, "<?\r\nelse", "\r\n?>"},
        {"$_GET", true, "$_GET", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhpSnippetParts(c.stored, c.inside), (TTagParts{c.opening, c.closing}))
            << c.stored;
}

TEST_F(QuickTags, WrappingKeepsTheSelectionOrPutsTheCaretBeforeTheClosing) {
    TWrapResult r = WrapInParts({"<b>", "</b>"}, "word");
    EXPECT_EQ(r.Text, "<b>word</b>");
    EXPECT_EQ(r.SelectFrom, 3);
    EXPECT_EQ(r.SelectTo, 7);
    r = WrapInParts({"<p>", "\r\n</p>"}, "");
    EXPECT_EQ(r.Text, "<p>\r\n</p>");
    EXPECT_EQ(r.SelectFrom, 3);
    EXPECT_EQ(r.SelectTo, 3);
}

TEST_F(QuickTags, DroppedFilesByExtension) {
    struct {
        const char* file;
        const char* slash;
        const char* selected;
        const char* markup;
        int back;
    } cases[] = {
        {"/www/logo.gif", "", "", "<img src=\"logo.gif\" border=\"0\" width=\"120\" height=\"60\">",
         0},
        {"/www/LOGO.JPG", " /", "",
         "<img src=\"logo.gif\" border=\"0\" width=\"120\" height=\"60\" />", 0},
        {"/www/a.jpeg", "", "x", "<img src=\"logo.gif\" border=\"0\" width=\"120\" height=\"60\">",
         0},
        {"/www/s.css", " /", "", "<link rel=\"stylesheet\" type=\"text/css\" href=\"logo.gif\" />",
         0},
        {"/www/a.js", " /", "", "<script src=\"logo.gif\"></script>", 9},
        {"/www/a.VBS", "", "", "<script src=\"logo.gif\"></script>", 9},
        {"/www/page.html", "", "Go", "<a href=\"logo.gif\">Go</a>", 4},
        {"/www.d/README", "", "", "<a href=\"logo.gif\"></a>", 4},
    };
    for (const auto& c : cases) {
        const TDropMarkup m =
            DropMarkup(DropKindOf(c.file), "logo.gif", c.slash, c.selected, 120, 60);
        EXPECT_EQ(m.Text, c.markup) << c.file;
        EXPECT_EQ(m.CaretBack, c.back) << c.file;
    }
}

TEST_F(QuickTags, SmallTexts) {
    EXPECT_EQ(ServerVariableMarkup("REMOTE_ADDR"),
              "<%= Request.ServerVariables(\"REMOTE_ADDR\") %>");
    EXPECT_EQ(EventAttribute("On&MouseOver"), "OnMouseOver=\"\"");
    EXPECT_EQ(AlertCall("alert", "Uwaga!"), "alert(\"Uwaga!\");");
    EXPECT_EQ(AlertCall("confirm", ""), "");
    EXPECT_EQ(LogoMarkup("generator.gif"),
              std::string("<a href=\"") + MakerAddress +
                  "\" target=\"_parent\"><img src=\"generator.gif\" border=\"0\"></a>");
    EXPECT_EQ(ServerVariableNames().size(), 20u);
    EXPECT_EQ(ScriptEventNames().size(), 16u);
}

TEST_F(QuickTags, StoredTextsAsListed) {
    EXPECT_EQ(QuickTagActions().size(), 45u);
    std::set<std::string> names;
    for (const TQuickTagAction& a : QuickTagActions())
        EXPECT_TRUE(names.insert(a.Name).second) << a.Name;
    EXPECT_EQ(action("actInsSubmit").Stored, w("<input type=\"submit\" value=\"Wyślij\">"));
    EXPECT_EQ(action("actInsTH").Caption, w("Nagłówek <th>"));
    int vars = 0, vars41 = 0;
    for (const TPhpSnippet& p : PhpSnippets()) {
        vars += p.Submenu == PhpVariablesMenu;
        vars41 += p.Submenu == PhpVariablesMenu41;
        if (p.Name == "actPHPMySQL") {
            EXPECT_EQ(std::count(p.Stored.begin(), p.Stored.end(), '\n'), 6) << "seven lines";
            EXPECT_NE(p.Stored.find("$sql = \"select * from |\";"), std::string::npos);
        }
    }
    EXPECT_EQ(vars, 8);
    EXPECT_EQ(vars41, 11);
    for (const TScriptVarItem& v : ScriptVarItems())
        EXPECT_LE(size_t(v.Back), v.Text.size()) << v.Caption;
}

TEST_F(QuickTags, PaletteLabels) {
    struct {
        const char *caption, *label;
    } cases[] = {
        {"<b></b>", "<b></b>"},
        {"<input type=\"submit\" value=\"x\"?>", "input submit"},
        {"<div align=\"right\"></div>", "div right"},
        {"<!--#include file=\"\"-->", "#include"},
        {"<textarea name=\"\" rows=\"\" cols=\"\"></textarea>", "<textarea>"},
        {"document.write(\"\");", "document.write()"},
    };
    for (const auto& c : cases) EXPECT_EQ(PaletteLabel(c.caption), c.label);
}
