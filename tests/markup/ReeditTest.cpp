// The re-edit plan on parsed tags: which fields each attribute fills and the
// text kept verbatim, as a table of tags with exact results.
#include "markup/Reedit.h"
#include "shell/HTMLPars.h"
#include "shell/Uruchamiacz.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The plan shown as "field=value" items (numbers as read, "+"/"-" for ticks),
// then "| kept", then "% names".
std::string shown(const std::string& source, bool upper = false) {
    TextSettings().TagsUpperCaseOn = upper;
    THTMLParser parser;
    parser.Lines.SetText(source);
    parser.Execute();
    const auto* tag = dynamic_cast<const THTMLTag*>(parser.Parsed.at(0).get());
    const TReeditPlan plan = PlanReedit(*tag, [](std::string_view field) {
        if (field == "wyrownanie") return std::vector<std::string>{"", "left", "right", "top"};
        if (field == "wyrpoz" || field == "poziom")
            return std::vector<std::string>{"", "left", "center", "right"};
        return std::vector<std::string>{};
    });
    std::string out;
    for (const TReeditFill& f : plan.Fills) {
        out += f.Field + "=";
        switch (f.Kind) {
        case TReeditKind::Number: out += std::to_string(f.Number); break;
        case TReeditKind::Tick: out += "+"; break;
        case TReeditKind::Untick: out += "-"; break;
        default: out += f.Value;
        }
        out += " ";
    }
    out += "|" + plan.Kept;
    for (const std::string& p : plan.Percent) out += " %" + p;
    if (plan.HasRuleWidth) out += plan.RulePercent ? " r1" : " r2";
    if (plan.Tag == "IMG") out += plan.HasSize ? " sized" : " unsized";
    TextSettings() = TTextSettings{};
    return out;
}

TEST(Reedit, FieldsAndKeptAttributesPerTag) {
    const struct {
        const char* tag;
        std::string expected;
    } cases[] = {
        {R"~(<hr align="LEFT" noshade size=3 width="300" color="#FF0000" class=k>)~",
         "wyrownanie=left d3=- gru=3 dlu=300 kolor=#FF0000 class1=k | r2"},
        {R"~(<hr width="50%" align="center">)~", R"~(dlu=50 | align="center" r1)~"},
        {R"~(<a href="x.html" target=_top title='T' onclick='go("a")'>)~",
         R"~(url=x.html cel=_top title=T | onclick='go("a")')~"},
        {R"~(<a name="top">)~", R"~(| name="top")~"},
        {R"~(<img src="a.gif" width="50%" alt="" border="thin" align="texttop" ismap>)~",
         R"~(url=a.gif szerokosc=50 opis= | border="thin" align="texttop" ismap %width sized)~"},
        {R"~(<img src="a.gif" onClick="x()">)~", R"~(url=a.gif | onclick="x()" unsized)~"},
        {R"~(<img src=a.gif width=auto>)~", "url=a.gif | width=auto sized"},
        {R"~(<script language="JavaScript" src="a.js" defer charset=utf-8>)~",
         "ComboBox1=JavaScript Edit971=a.js CheckBox1=+ | charset=utf-8"},
        {R"~(<applet code="A.class" width=100 height="50px" name=n>)~",
         R"~(code=A.class szer=100 name=n | height="50px")~"},
        {R"~(<tr align=center valign="justify" bgcolor=red id=r>)~",
         R"~(poziom=center ktla1=red id=r | valign="justify")~"},
        {R"~(<td width="50%" colspan=2 border=1 nowrap bgcolor="">)~",
         R"~(szer=50 colspan=2 | border=1 nowrap bgcolor="" %width)~"},
        {R"~(<th background="b.gif" rowspan=-1>)~", "url=b.gif | rowspan=-1"},
        {R"~(<table border cellspacing="0" cellpadding=4 width=80% colspan=3 summary="s">)~",
         R"~(ods=0 marg=4 szer=80 | border colspan=3 summary="s" %width)~"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.tag), c.expected) << c.tag;
    // Only the kept names follow the tag case; values keep their letters and quotes.
    EXPECT_EQ(shown(R"~(<img src="a.gif" onClick='x("Y")'>)~", true),
              R"~(url=a.gif | ONCLICK='x("Y")' unsized)~");
}

TEST(Reedit, ServedTagsKeptNamesAndRemoteAddresses) {
    for (const char* n : {"HR", "A", "IMG", "BODY", "SCRIPT", "APPLET", "TR", "TD", "TH", "TABLE"})
        EXPECT_TRUE(IsReeditTag(n)) << n;
    for (const char* n : {"DIV", "", "/TD", "FONT"}) EXPECT_FALSE(IsReeditTag(n)) << n;
    EXPECT_EQ(KeptNames(R"~( border onclick='a b' ALT="x y" w=3 nowrap)~"),
              (std::vector<std::string>{"border", "onclick", "alt", "w", "nowrap"}));
    for (const char* a : {"http://h/a.gif", "https://h/a", "ftp://h/a", "//cdn/a.gif", "data:x"})
        EXPECT_TRUE(IsRemoteAddress(a)) << a;
    for (const char* a : {"a.gif", "img/a.gif", "c:\\a.gif", "/home/u/a.gif", "../a.gif", ""})
        EXPECT_FALSE(IsRemoteAddress(a)) << a;
}

} // namespace

namespace {

TEST(Reedit, BodyTagFieldsAndMargins) {
    EXPECT_EQ(shown(R"~(<body bgcolor="#FFFFFF" onload="init()" topmargin=5 leftmargin="auto" bgproperties=fixed background="tlo.gif">)~"),
              R"~(tlo=#FFFFFF marg=5 CheckBox10=+ CheckBox9=+ podklad=tlo.gif | onload="init()" leftmargin="auto")~");
}

TEST(Reedit, BodyTagHeadEndAndMetaRun) {
    const auto range = [](const TTextRange& r) {
        return r.Found ? std::to_string(r.Start) + ".." + std::to_string(r.End) : std::string("none");
    };
    EXPECT_EQ(range(FindBodyTag("<html><BODY text=red>x")), "7..22");
    EXPECT_EQ(range(FindBodyTag("<bodyx><body")), "8..13");
    EXPECT_FALSE(FindBodyTag("<bodyx><body").Closed);
    EXPECT_EQ(range(FindBodyTag("<p>no body</p>")), "none");
    EXPECT_EQ(HeadTagEnd("<html><header><HEAD lang=pl>\r\n"), 29);
    EXPECT_EQ(HeadTagEnd("<html><title>"), 0);
    const std::string three =
        "<head>\r\n<meta a>\r\n  <META b>\r\n<meta c><title>t</title><meta d>";
    EXPECT_EQ(range(FindMetaRun(three)), "9..39");
    EXPECT_EQ(three.substr(8, 30), "<meta a>\r\n  <META b>\r\n<meta c>");
    EXPECT_EQ(range(FindMetaRun("<head><metadata><title>")), "none");
    // A meta without its ">" is no tag to replace: the run ends before it, and
    // the text after it is never taken into the run.
    EXPECT_EQ(range(FindMetaRun("<meta a>\r\n<meta b\r\ntext")), "1..9");
    EXPECT_EQ(range(FindMetaRun("<head><meta name=x\r\ntext")), "none");
}

} // namespace
