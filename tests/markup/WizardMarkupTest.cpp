#include "markup/WizardMarkup.h"

#include "shell/Uruchamiacz.h"

#include <gtest/gtest.h>

using namespace wizardmarkup;

namespace {

class WizardMarkup : public ::testing::Test {
protected:
    void SetUp() override { TextSettings() = TTextSettings{}; }
    void TearDown() override { TextSettings() = TTextSettings{}; }
};

TEST_F(WizardMarkup, FormControlLinesByKind) {
    TFormControlFields q;
    q.Name = "q";
    q.Size = 20;
    TFormControlFields all;
    all.Name = "n";
    all.Value = "v";
    all.Size = 5;
    all.MaxLength = 9;
    all.Align = "left";
    all.Checked = true;
    all.Url = "a.gif";
    struct Case {
        const char* kind;
        TFormControlFields f;
        const char* slash;
        bool upper;
        const char* line;
    } cases[] = {
        {"text", q, "", false, "<input type=\"text\" name=\"q\" size=\"20\">"},
        {"text", q, " /", false, "<input type=\"text\" name=\"q\" size=\"20\" />"},
        {"password", all, "", false,
         "<input type=\"password\" name=\"n\" value=\"v\" size=\"5\" maxlength=\"9\" align=\"left\">"},
        {"hidden", all, "", false, "<input type=\"hidden\" name=\"n\" value=\"v\">"},
        {"textarea", all, " /", false,
         "<textarea name=\"n\" value=\"v\" align=\"left\"></textarea>"},
        {"radio", all, " /", false,
         "<input type=\"radio\" name=\"n\" value=\"v\" align=\"left\" checked />"},
        {"checkbox", {}, "", false, "<input type=\"checkbox\">"},
        {"select", all, " /", false, "<select name=\"n\" size=\"5\" align=\"left\"></select>"},
        // A size typed for a text field stays for a later button.
        {"submit", all, "", false,
         "<input type=\"submit\" name=\"n\" value=\"v\" size=\"5\" align=\"left\">"},
        {"image", all, "", false, "<input type=\"image\" name=\"n\" src=\"a.gif\" align=\"left\">"},
        {"reset", all, "", true,
         "<INPUT TYPE=\"reset\" NAME=\"n\" VALUE=\"v\" SIZE=\"5\" ALIGN=\"left\">"},
        {"radio", all, "", true,
         "<INPUT TYPE=\"radio\" NAME=\"n\" VALUE=\"v\" ALIGN=\"left\" CHECKED>"},
    };
    for (const Case& c : cases) {
        TextSettings().TagsUpperCaseOn = c.upper;
        EXPECT_EQ(FormControlLine(c.kind, c.f, c.slash), c.line) << c.kind;
    }
}

TEST_F(WizardMarkup, FormElement) {
    EXPECT_EQ(FormElement({}, {}), "<form>\r\n\r\n</form>");
    TFormAttributes a{"mailto:x@y.pl", "post", "_top", "text/plain", "c", "i", "color: red", "t"};
    EXPECT_EQ(FormElement(a, {"<a>", "<b>"}),
              "<form action=\"mailto:x@y.pl\" method=\"post\" target=\"_top\" enctype=\"text/plain\" "
              "class=\"c\" id=\"i\" style=\"color: red\" title=\"t\">\r\n<a>\r\n<b>\r\n\r\n</form>");
    TextSettings().TagsUpperCaseOn = true;
    EXPECT_EQ(FormElement({}, {}), "<FORM>\r\n\r\n</FORM>");
}

TEST_F(WizardMarkup, QuickTable) {
    EXPECT_EQ(QuickTable({}), "<table>\r\n<tr>\r\n     <td></td>\r\n</tr>\r\n</table>");
    TQuickTableFields f;
    f.Width = 50;
    f.Border = 1;
    f.Rows = 2;
    f.Cols = 2;
    f.BgColor = "#FF0000";
    f.Frame = "box";
    EXPECT_EQ(QuickTable(f), "<table width=\"50%\" border=\"1\" bgcolor=\"#FF0000\" frame=\"box\">\r\n"
                             "<tr>\r\n     <td></td>\r\n     <td></td>\r\n</tr>\r\n"
                             "<tr>\r\n     <td></td>\r\n     <td></td>\r\n</tr>\r\n</table>");
    TQuickTableFields all{"center", "top", 10, 20, 1, 2, 3, "navy", "t.gif", "void", "s", "c", "i", 1, 1};
    EXPECT_EQ(QuickTable(all).substr(0, QuickTable(all).find('\r')),
              "<table align=\"center\" valign=\"top\" width=\"10%\" height=\"20%\" border=\"1\" "
              "cellspacing=\"2\" cellpadding=\"3\" bgcolor=\"navy\" background=\"t.gif\" "
              "frame=\"void\" style=\"s\" class=\"c\" id=\"i\">");
    TQuickTableFields big;
    big.Rows = 15;
    big.Cols = 30;
    const std::string t = QuickTable(big);
    size_t cells = 0, rows = 0;
    for (size_t p = 0; (p = t.find("<td>", p)) != std::string::npos; ++p) ++cells;
    for (size_t p = 0; (p = t.find("<tr>", p)) != std::string::npos; ++p) ++rows;
    EXPECT_EQ(cells, 450u);
    EXPECT_EQ(rows, 15u);
}

TFastStartContext context() {
    TFastStartContext c;
    c.Today = "2026-12-27";
    c.Generator = "Korvane PRO 4.3";
    return c;
}

const char* const FirstDoctype = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">";

TEST_F(WizardMarkup, NewDocumentUntouched) {
    TFastStartFields f;
    f.Doctype = FirstDoctype;
    EXPECT_EQ(FastStart(TFastStartKind::NewDocument, f, context()),
              std::string(FirstDoctype) +
                  "\r\n<html>\r\n<head>\r\n<title></title>\r\n</head>\r\n<body>\r\n\r\n\r\n\r\n\r\n"
                  "</body>\r\n</html>");
}

TEST_F(WizardMarkup, MetaLinesInTheirOrder) {
    TFastStartFields f;
    f.Author = f.Email = f.Charset = f.Language = f.Created = f.NoCache = f.Refresh =
        f.Description = f.Keywords = true;
    f.EmailText = "a@b.pl";
    f.CharsetText = "iso-8859-2";
    f.LanguageText = "pl";
    f.RefreshUrl = "x.html";
    f.DescriptionText = "opis";
    f.KeywordsText = "k";
    f.Base = "http://b/";
    auto c = context();
    c.Slash = " /";
    EXPECT_EQ(FastStart(TFastStartKind::Meta, f, c),
              "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-2\" />\r\n"
              "<meta http-equiv=\"reply-to\" content=\"a@b.pl\" />\r\n"
              "<meta http-equiv=\"refresh\" content=\"0; URL=x.html\" />\r\n"
              "<meta http-equiv=\"Creation-date\" content=\"2026-12-27\" />\r\n"
              "<meta name=\"generator\" content=\"Korvane PRO 4.3\" />\r\n"
              "<meta name=\"content-language\" content=\"pl\" />\r\n"
              "<meta name=\"author\" content=\"\" />\r\n"
              "<meta name=\"description\" content=\"opis\" />\r\n"
              "<meta name=\"keywords\" content=\"k\" />\r\n"
              "<meta name=\"pragma\" content=\"no-cache\" />\r\n"
              "<base href=\"http://b/\" />\r\n");
    TFastStartFields r;
    r.Refresh = true;
    TextSettings().TagsUpperCaseOn = true;
    EXPECT_EQ(FastStart(TFastStartKind::Meta, r, context()),
              "<META HTTP-EQUIV=\"refresh\" CONTENT=\"0\">\r\n");
}

// The meta section read back: each case shows the boxes ticked with their
// fields, then "| " and the text kept as written.
TEST_F(WizardMarkup, MetaSectionReadBack) {
    const auto shown = [](const TMetaSection& m) {
        const TFastStartFields& f = m.Fields;
        std::string s;
        const auto box = [&](bool on, const char* name, const std::string& value) {
            if (on) s += std::string(s.empty() ? "" : " ") + name + "=" + value;
        };
        box(f.Charset, "charset", f.CharsetText);
        box(f.Email, "email", f.EmailText);
        box(f.Refresh, "refresh", std::to_string(f.RefreshSeconds) + "," + f.RefreshUrl);
        box(f.Created, "created", m.CreationDate);
        box(f.Author, "author", f.AuthorText);
        box(f.Language, "language", f.LanguageText);
        box(f.Description, "description", f.DescriptionText);
        box(f.Keywords, "keywords", f.KeywordsText);
        box(f.NoCache, "nocache", "");
        box(!m.Generator.empty(), "generator", m.Generator);
        return s + " | " + m.Kept;
    };
    struct Case {
        const char* run;
        const char* expected;
    } cases[] = {
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">\r\n"
         "<META NAME=\"keywords\" CONTENT=\"a, b\">\r\n  <meta name=author content='Jan'>",
         "charset=iso-8859-2 author=Jan keywords=a, b | "},
        // Alone, a generator ticks nothing; it is kept apart.
        {"<meta name=\"generator\" content=\"Edytor 1.0\" />",
         "generator=<meta name=\"generator\" content=\"Edytor 1.0\" /> | "},
        {"<meta http-equiv=\"refresh\" content=\"5;url=next.html\"><meta "
         "http-equiv=\"Creation-date\" "
         "content=\"1999-01-02\"><meta name=\"pragma\" content=\"No-Cache\">",
         "refresh=5,next.html created=1999-01-02 nocache= | "},
        {"<meta http-equiv=\"reply-to\" content=\"a@b.pl\"><meta name=\"content-language\" "
         "content=\"pl\"><meta name=\"description\" content=\"\">",
         "email=a@b.pl language=pl description= | "},
        // One meta per box: a second of a key is kept; words between metas stay.
        {"<meta name=\"author\" content=\"A\">\r\nsee below\r\n<meta name=\"Author\" "
         "content=\"B\">",
         "author=A | see below\r\n<meta name=\"Author\" content=\"B\">\r\n"},
        {"", " | "},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(ReadMetaSection(c.run)), c.expected) << c.run;
    // What no box writes back the same way is kept as written.
    for (const char* meta : {
             "<meta name=\"robots\" content=\"noindex\">",
             "<meta http-equiv=\"content-type\" content=\"application/xhtml+xml; charset=utf-8\">",
             "<meta http-equiv=\"content-type\" content=\"text/html\">",
             "<meta http-equiv=\"refresh\" content=\"soon\">",
             "<meta http-equiv=\"refresh\" content=\"0; URL=\">",
             "<meta http-equiv=\"pragma\" content=\"no-cache\">",
             "<meta name=\"pragma\" content=\"cache\">",
             "<meta name=\"author\" lang=\"pl\" content=\"Jan\">",
             "<meta name=\"description\" content='say \"hi\"'>",
             "<meta charset=\"utf-8\">",
             "<meta name=\"keywords\">",
             "<meta name=\"keywords\" content>",
             "<meta http-equiv=\"Creation-date\" content=\"\">",
             "<meta http-equiv=\"reply-to\" name=\"x\" content=\"a@b.pl\">",
         })
        EXPECT_EQ(shown(ReadMetaSection(meta)), std::string(" | ") + meta + "\r\n") << meta;
}

// The meta section rewritten: the boxes' lines, the old generator in its place
// while "Autor" stays unticked, the document's date, then what was kept.
TEST_F(WizardMarkup, MetaSectionKeepsWhatItDoesNotWrite) {
    const TMetaSection m =
        ReadMetaSection("<meta name=\"generator\" content=\"Edytor 1.0\">\r\n<meta name=\"robots\" "
                        "content=\"none\">\r\n"
                        "<meta http-equiv=\"Creation-date\" content=\"1999-01-02\">\r\n<meta "
                        "name=\"keywords\" content=\"k\">");
    auto c = context();
    c.KeptMeta = m.Kept;
    c.KeptGenerator = m.Generator;
    c.CreationDate = m.CreationDate;
    TFastStartFields f = m.Fields;
    EXPECT_EQ(FastStart(TFastStartKind::Meta, f, c),
              "<meta http-equiv=\"Creation-date\" content=\"1999-01-02\">\r\n"
              "<meta name=\"generator\" content=\"Edytor 1.0\">\r\n"
              "<meta name=\"keywords\" content=\"k\">\r\n"
              "<meta name=\"robots\" content=\"none\">\r\n");
    // "Autor" writes the program's own generator in place of the old one.
    f.Author = true;
    f.AuthorText = "Jan";
    f.Keywords = false;
    EXPECT_EQ(FastStart(TFastStartKind::Meta, f, c),
              "<meta http-equiv=\"Creation-date\" content=\"1999-01-02\">\r\n"
              "<meta name=\"generator\" content=\"Korvane PRO 4.3\">\r\n"
              "<meta name=\"author\" content=\"Jan\">\r\n"
              "<meta name=\"robots\" content=\"none\">\r\n");
    // Without a date of the document's own, the box writes today's.
    c.CreationDate.clear();
    EXPECT_NE(FastStart(TFastStartKind::Meta, f, c).find("content=\"2026-12-27\""),
              std::string::npos);
}

TEST_F(WizardMarkup, BodySection) {
    TFastStartFields f;
    f.Background = "t.gif";
    f.BgColor = "#FFFFFF";
    f.Text = "black";
    f.Link = "blue";
    f.ALink = "red";
    f.VLink = "purple";
    f.Style = "s";
    f.Class = "c";
    f.Id = "i";
    f.Watermark = true;
    f.Margins = true;
    auto c = context();
    c.KeptAttributes = " onload=\"go()\"";
    c.BodyFound = true;
    const std::string tag =
        "<body background=\"t.gif\" bgcolor=\"#FFFFFF\" text=\"black\" link=\"blue\" alink=\"red\" "
        "vlink=\"purple\" style=\"s\" class=\"c\" id=\"i\" bgproperties=\"fixed\" topmargin=\"0\" "
        "leftmargin=\"0\" rightmargin=\"0\" bottommargin=\"0\" marginwidth=\"0\" marginheight=\"0\" "
        "onload=\"go()\">";
    EXPECT_EQ(FastStart(TFastStartKind::Body, f, c), tag);
    c.BodyFound = false;
    EXPECT_EQ(FastStart(TFastStartKind::Body, f, c), tag + "\r\n\r\n\r\n\r\n\r\n</body>\r\n");
}

TEST_F(WizardMarkup, FontParts) {
    struct Case {
        TFontFields f;
        bool upper;
        const char* opening;
        const char* closing;
    } cases[] = {
        {{"Arial", 0, "", "", "", "", true}, false, "<span style=\"font-family: Arial;\">", "</span>"},
        {{"Arial", 3, "navy", "margin: 0", "c", "i", true}, false,
         "<span style=\"font-family: Arial; font-size: 3pt; color: navy; margin: 0;\" class=\"c\" "
         "id=\"i\">",
         "</span>"},
        {{"Arial", 3, "#FF0000", "", "c", "", false}, false,
         "<font face=\"Arial\" size=\"3\" color=\"#FF0000\" class=\"c\">", "</font>"},
        {{"Arial", 0, "", "", "", "", false}, true, "<FONT FACE=\"Arial\">", "</FONT>"},
        // No font chosen: no family and no face.
        {{"", 2, "", "", "", "", true}, false, "<span style=\"font-size: 2pt;\">", "</span>"},
        {{"", 0, "", "", "", "", true}, false, "<span>", "</span>"},
        {{"", 0, "red", "", "", "", false}, false, "<font color=\"red\">", "</font>"},
    };
    for (const Case& c : cases) {
        TextSettings().TagsUpperCaseOn = c.upper;
        const TTagParts p = FontParts(c.f);
        EXPECT_EQ(p.Opening, c.opening);
        EXPECT_EQ(p.Closing, c.closing);
    }
}

TEST_F(WizardMarkup, Lists) {
    EXPECT_EQ(ListMarkup({}), "<ol>\r\n</ol>");
    EXPECT_EQ(ListMarkup({true, "i", "", "", "", {"a", "b"}}),
              "<ol type=\"i\">\r\n        <li>a\r\n        <li>b\r\n</ol>");
    EXPECT_EQ(ListMarkup({false, "disc", "s", "c", "i", {"", "x"}}),
              "<ul type=\"disc\" style=\"s\" class=\"c\" id=\"i\">\r\n        <li>\r\n        <li>x\r\n</ul>");
    TextSettings().TagsUpperCaseOn = true;
    EXPECT_EQ(ListMarkup({false, "", "", "", "", {"a"}}), "<UL>\r\n        <LI>a\r\n</UL>");
}

TEST_F(WizardMarkup, AppletParamLines) {
    EXPECT_EQ(AppletParamLine("n", "", "", "", false, ""), "<param name=\"n\" value=\"\">");
    EXPECT_EQ(AppletParamLine("n", "v", "ref", "image/gif", true, " /"),
              "<param name=\"n\" value=\"v\" valuetype=\"ref\" type=\"image/gif\" />");
    // A MIME type typed while "ref" was chosen is dropped once the type changes.
    EXPECT_EQ(AppletParamLine("n", "v", "data", "image/gif", false, ""),
              "<param name=\"n\" value=\"v\" valuetype=\"data\">");
}

} // namespace
