// The highlighter components: attributes, token attributes, registration, the
// main window's instances and the multi-language highlighter over the editor
// control's own highlighters.
#include "language/ASPScanner.h"
#include "language/CSSScanner.h"
#include "language/HTMLScanner.h"
#include "language/HTMLScanner3.h"
#include "language/JScriptScanner.h"
#include "language/MainHighlighters.h"
#include "language/mwCSSSyn3.h"
#include "language/qvASPSyn.h"
#include "language/qvHighlighterMulti.h"
#include "language/qvHTMLSynt.h"
#include "language/qvHTMLSynt3.h"
#include "language/qvJScriptSyn.h"
#include "platform/edit/EditRanges.h"
#include "platform/edit/PhpSyn.h"
#include "platform/rtl/Exception.h"

#include "HtmlGenerator.h"
#include "ScannerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <tuple>

namespace {

// A token as the editor paints it: text, kind and the attribute's display name.
struct Painted {
    std::string text;
    int kind;
    std::string attr; // "" for no attribute
    bool operator==(const Painted& o) const {
        return text == o.text && kind == o.kind && attr == o.attr;
    }
};
void PrintTo(const Painted& p, std::ostream* os) {
    *os << "(\"" << p.text << "\", " << p.kind << ", \"" << p.attr << "\")";
}

std::vector<Painted> Paint(TmwCustomHighLighter& h, const std::string& line) {
    std::vector<Painted> out;
    h.SetLine(line, 0);
    for (int guard = 0; !h.GetEol() && guard < 10000; ++guard) {
        TmwHighLightAttributes* a = h.GetTokenAttribute();
        EXPECT_EQ(h.GetTokenLen(), int(h.GetToken().size()));
        out.push_back({h.GetToken(), h.GetTokenKind(), a ? a->Name() : ""});
        h.Next();
    }
    return out;
}
std::vector<Painted> PaintFresh(TmwCustomHighLighter& h, const std::string& line) {
    h.ResetRange();
    return Paint(h, line);
}

// The display names, in byte order (the base keeps its own order).
std::vector<std::string> AttributeNames(const TmwCustomHighLighter& h) {
    std::vector<std::string> names;
    for (int i = 0; i < h.GetAttribCount(); ++i) names.push_back(h.GetAttribute(i)->Name());
    std::sort(names.begin(), names.end());
    return names;
}

struct Colours {
    TColor fg;
    TColor bg;
    TFontStyles style;
};
Colours Of(const TmwHighLightAttributes* a) {
    return {a->Foreground(), a->Background(), a->Style()};
}
bool operator==(const Colours& a, const Colours& b) {
    return a.fg == b.fg && a.bg == b.bg && a.style == b.style;
}
void PrintTo(const Colours& c, std::ostream* os) {
    *os << "{fg " << c.fg << ", bg " << c.bg << ", style " << c.style << "}";
}

const TFontStyles B = FontStyle(fsBold);
const TFontStyles I = FontStyle(fsItalic);
const TFontStyles U = FontStyle(fsUnderline);

// --- single-language components ---------------------------------------------------

TEST(HighlighterComponents, LanguageNamesAndAttributeDisplayNames) {
    TqvHTMLSynt html(nullptr);
    TqvHTMLSynt3 html3(nullptr);
    TqvJScriptSyn js(nullptr);
    TqvASPSyn asp(nullptr);
    TqvCSSSyn3 css(nullptr);
    EXPECT_EQ(html.GetLanguageName(), "HTML");
    EXPECT_EQ(html3.GetLanguageName(), "HTML (wersja 2)");
    EXPECT_EQ(js.GetLanguageName(), "Javascript");
    EXPECT_EQ(asp.GetLanguageName(), "ASP");
    EXPECT_EQ(css.GetLanguageName(), "CSS");
    EXPECT_EQ(AttributeNames(html),
              (std::vector<std::string>{
                  "ASP", "ASP SSI", "Cold Fusion", "HTML Nieznany", "HTML Obrazek",
                  "HTML Odno\x9cnik", "HTML Parametr", "HTML Skrypt", "HTML Styl", "HTML Tabela",
                  "HTML Warto\x9c\xe6", "HTML Znacznik", "Komentarz", "Korvane Macros", "PHP",
                  "Spacje", "Symbol", "Tekst", "Znak specjalny"}));
    EXPECT_EQ(AttributeNames(html3),
              (std::vector<std::string>{"ASP",           "ASP SSI",          "Cold Fusion",
                                        "HTML Czcionka", "HTML Formularz",   "HTML Nieznany",
                                        "HTML Obrazek",  "HTML Odno\x9cnik", "HTML Skrypt",
                                        "HTML Styl",     "HTML Tabela",      "HTML Warto\x9c\xe6",
                                        "Komentarz",     "Korvane Macros",   "PHP",
                                        "Spacje",        "Symbol",           "Tekst",
                                        "XML Znacznik",  "Znacznik",         "Znak specjalny"}));
    EXPECT_EQ(AttributeNames(js),
              (std::vector<std::string>{"JS Identyfikator", "JS Klient", "JS Komentarz", "JS Numer",
                                        "JS Obiekty", "JS Spacje", "JS String", "JS Symbol",
                                        "JS Zarezerwowane"}));
    EXPECT_EQ(
        AttributeNames(asp),
        (std::vector<std::string>{"ASP Identyfikator", "ASP Komentarz", "ASP Liczba", "ASP Spacja",
                                  "ASP String", "ASP Symbol", "ASP S\xb3owo kluczowe"}));
    EXPECT_EQ(AttributeNames(css),
              (std::vector<std::string>{"CSS Class", "CSS ID", "CSS Komentarz", "CSS Parametr",
                                        "CSS Selektor", "CSS String", "CSS Symbol",
                                        "CSS Warto\x9c\xe6"}));
}

TEST(HighlighterComponents, ClassDefaultColours) {
    TqvHTMLSynt html(nullptr);
    EXPECT_EQ(Of(html.AndAttri), (Colours{clLime, clNone, B}));
    EXPECT_EQ(Of(html.ASPAttri), (Colours{clBlack, clYellow, 0}));
    EXPECT_EQ(Of(html.MacroAttri), (Colours{clNavy, clNone, U}));
    EXPECT_EQ(Of(html.KeyAttri), (Colours{TColor(16711808), clNone, 0}));
    EXPECT_EQ(Of(html.ValueAttri), (Colours{TColor(16744448), clNone, 0}));
    EXPECT_EQ(Of(html.CommentAttri), (Colours{clNone, clNone, 0}));
    EXPECT_EQ(html.DefaultFilter(), "HTML Document (*.htm,*.html)|*.htm;*.html");
    TqvHTMLSynt3 html3(nullptr);
    EXPECT_EQ(Of(html3.FontAttri), (Colours{TColor(33023), clNone, 0}));
    EXPECT_EQ(Of(html3.TAGAttri), (Colours{clGray, clNone, B}));
    EXPECT_EQ(Of(html3.XMLAttri), (Colours{clNavy, clNone, 0}));
    TqvJScriptSyn js(nullptr);
    EXPECT_EQ(Of(js.CommentAttri), (Colours{clNone, clNone, I}));
    EXPECT_EQ(Of(js.KeyAttri), (Colours{clNone, clNone, B}));
    EXPECT_EQ(js.DefaultFilter(), "Javascript files (*.js)|*.js");
    TqvASPSyn asp(nullptr);
    EXPECT_EQ(asp.DefaultFilter(), "Visual Basic files (*.bas)|*.bas");
    TqvCSSSyn3 css(nullptr);
    for (int i = 0; i < css.GetAttribCount(); ++i)
        EXPECT_EQ(Of(css.GetAttribute(i)), (Colours{clNone, clNone, 0}));
    EXPECT_EQ(css.DefaultFilter(), "CSS Files (*.css)|*.css");
}

TEST(HighlighterComponents, TokenAttributesOfEachHighlighter) {
    TqvHTMLSynt html(nullptr);
    EXPECT_EQ(PaintFresh(html, "<td x=\"5\">&amp;a"),
              (std::vector<Painted>{{"<", THTMLScanner::tkSymbol, "Symbol"},
                                    {"td", THTMLScanner::tkTable, "HTML Tabela"},
                                    {" ", THTMLScanner::tkSpace, "Spacje"},
                                    {"x", THTMLScanner::tkIdentifier, "HTML Parametr"},
                                    {"=", THTMLScanner::tkSymbol, "Symbol"},
                                    {"\"5\"", THTMLScanner::tkValue, "HTML Warto\x9c\xe6"},
                                    {">", THTMLScanner::tkSymbol, "Symbol"},
                                    {"&amp;", THTMLScanner::tkAnd, "Znak specjalny"},
                                    {"a", THTMLScanner::tkText, "Tekst"}}));
    EXPECT_EQ(PaintFresh(html, "<b \"q\"><qq><!--#x--><%%D%%>"),
              (std::vector<Painted>{{"<", THTMLScanner::tkSymbol, "Symbol"},
                                    {"b", THTMLScanner::tkKey, "HTML Znacznik"},
                                    {" ", THTMLScanner::tkSpace, "Spacje"},
                                    {"\"q\"", THTMLScanner::tkString, "HTML Warto\x9c\xe6"},
                                    {">", THTMLScanner::tkSymbol, "Symbol"},
                                    {"<", THTMLScanner::tkSymbol, "Symbol"},
                                    {"qq", THTMLScanner::tkUndefKey, "HTML Nieznany"},
                                    {">", THTMLScanner::tkSymbol, "Symbol"},
                                    {"<!--", THTMLScanner::tkSSI, "ASP SSI"},
                                    {"#x-->", THTMLScanner::tkSSI, "ASP SSI"},
                                    {"<%%", THTMLScanner::tkMacro, "Korvane Macros"},
                                    {"D%%>", THTMLScanner::tkMacro, "Korvane Macros"}}));
    TqvHTMLSynt3 html3(nullptr);
    EXPECT_EQ(PaintFresh(html3, "<form a=\"1\" \"s\">t"),
              (std::vector<Painted>{{"<form", THTMLScanner3::tkForm, "HTML Formularz"},
                                    {" ", THTMLScanner3::tkSpace, "Spacje"},
                                    {"a", THTMLScanner3::tkForm, "HTML Formularz"},
                                    {"=", THTMLScanner3::tkForm, "HTML Formularz"},
                                    {"\"1\"", THTMLScanner3::tkValue, "HTML Warto\x9c\xe6"},
                                    {" ", THTMLScanner3::tkSpace, "Spacje"},
                                    {"\"s\"", THTMLScanner3::tkString, "Znacznik"},
                                    {">", THTMLScanner3::tkForm, "HTML Formularz"},
                                    {"t", THTMLScanner3::tkText, "Tekst"}}));
    TqvJScriptSyn js(nullptr);
    EXPECT_EQ(PaintFresh(js, "x=alert(Math);//c"),
              (std::vector<Painted>{{"x", TJScriptScanner::tkIdentifier, "JS Identyfikator"},
                                    {"=", TJScriptScanner::tkUnknown, "JS String"},
                                    {"alert", TJScriptScanner::tkClient, "JS Klient"},
                                    {"(", TJScriptScanner::tkSymbol, "JS Symbol"},
                                    {"Math", TJScriptScanner::tkObject, "JS Obiekty"},
                                    {")", TJScriptScanner::tkSymbol, "JS Symbol"},
                                    {";", TJScriptScanner::tkUnknown, "JS String"},
                                    {"//c", TJScriptScanner::tkComment, "JS Komentarz"}}));
    TqvASPSyn asp(nullptr);
    EXPECT_EQ(PaintFresh(asp, "If a!1 ' c"),
              (std::vector<Painted>{{"If", TASPScanner::tkKey, "ASP S\xb3owo kluczowe"},
                                    {" ", TASPScanner::tkSpace, "ASP Spacja"},
                                    {"a", TASPScanner::tkIdentifier, "ASP Identyfikator"},
                                    {"!", TASPScanner::tkUnknown, "ASP Identyfikator"},
                                    {"1", TASPScanner::tkNumber, "ASP Liczba"},
                                    {" ", TASPScanner::tkSpace, "ASP Spacja"},
                                    {"' c", TASPScanner::tkComment, "ASP Komentarz"}}));
    TqvCSSSyn3 css(nullptr);
    EXPECT_EQ(PaintFresh(css, "#a{b:'c';}"),
              (std::vector<Painted>{{"#a", TCSSScanner::tkID, "CSS ID"},
                                    {"{", TCSSScanner::tkSymbol, "CSS Symbol"},
                                    {"b:", TCSSScanner::tkKey, "CSS Selektor"},
                                    {"'c'", TCSSScanner::tkString, "CSS String"},
                                    {";", TCSSScanner::tkValue, "CSS Warto\x9c\xe6"},
                                    {"}", TCSSScanner::tkSymbol, "CSS Symbol"}}));
    // The null token has no attribute.
    css.SetLine("", 0);
    EXPECT_TRUE(css.GetEol());
    EXPECT_EQ(css.GetTokenAttribute(), nullptr);
}

TEST(HighlighterComponents, DefaultAttributesCapabilityAndWordCharacters) {
    TqvHTMLSynt html(nullptr);
    EXPECT_EQ(html.GetDefaultAttribute(mwAttrWhitespace), html.SpaceAttri);
    EXPECT_EQ(html.GetDefaultAttribute(mwAttrComment), html.CommentAttri);
    EXPECT_EQ(html.GetDefaultAttribute(mwAttrKeyword), html.KeyAttri);
    EXPECT_EQ(html.GetDefaultAttribute(3), nullptr);
    EXPECT_EQ(html.GetCapability(), hcRegistry | hcExportable);
    EXPECT_TRUE(html.GetIdentChars()[0xB9]); // a Polish letter
    TqvHTMLSynt3 html3(nullptr);
    EXPECT_EQ(html3.GetDefaultAttribute(mwAttrKeyword), html3.TAGAttri);
    TqvCSSSyn3 css(nullptr);
    EXPECT_EQ(css.GetDefaultAttribute(mwAttrWhitespace), nullptr);
    EXPECT_EQ(css.GetDefaultAttribute(mwAttrKeyword), css.KeyAttri);
    EXPECT_TRUE(css.GetIdentChars()['#']);
    EXPECT_TRUE(css.GetIdentChars()['-']);
    EXPECT_FALSE(css.GetIdentChars()[0xB9]);
    TqvASPSyn asp(nullptr);
    EXPECT_TRUE(asp.GetIdentChars()['_']);
    EXPECT_FALSE(asp.GetIdentChars()[0xB9]);
    TqvJScriptSyn js(nullptr);
    EXPECT_FALSE(js.GetIdentChars()['_']);
    EXPECT_TRUE(js.GetIdentChars()[0xB3]);
}

TEST(HighlighterComponents, AttributeChangeTellsTheEditors) {
    TqvJScriptSyn js(nullptr);
    int repaints = 0;
    js.HookAttrChangeEvent(&repaints, [&repaints](TObject*) { ++repaints; });
    js.KeyAttri->SetForeground(clRed);
    EXPECT_EQ(repaints, 1);
}

TEST(HighlighterComponents, RegistrationEntersTheFiveClasses) {
    RegisterProgramHighlighters();
    RegisterProgramHighlighters();
    for (const char* name :
         {"TqvHTMLSynt", "TqvHTMLSynt3", "TqvJScriptSyn", "TqvASPSyn", "TqvCSSSyn3"}) {
        const TClassInfo* ci = mwHighlighters::Find(name);
        ASSERT_NE(ci, nullptr) << name;
        EXPECT_EQ(TClassRegistry::GetClass(name), ci);
        std::unique_ptr<TObject> made(ci->factory()(nullptr));
        auto* hl = dynamic_cast<TmwCustomHighLighter*>(made.get());
        ASSERT_NE(hl, nullptr) << name;
        EXPECT_TRUE(hl->InheritsFrom(TmwCustomHighLighter::StaticClassInfo()));
        EXPECT_EQ(ci->ClassParent(), &TmwCustomHighLighter::StaticClassInfo());
    }
    EXPECT_EQ(mwHighlighters::Find("TqvMultiSyn2"), nullptr);
    int count = 0;
    for (const TClassInfo* ci : mwHighlighters::Registered())
        if (ci->ClassName().rfind("Tqv", 0) == 0) ++count;
    EXPECT_EQ(count, 5);
}

TEST(HighlighterComponents, PublishedAttributePropertiesReachTheAttributes) {
    TqvHTMLSynt html(nullptr);
    const TPropInfo* p = html.classInfo().FindProperty("ValueAttri");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, TPropKind::Object);
    EXPECT_EQ(p->object(html), html.ValueAttri);
    EXPECT_NE(TqvMultiSyn2::StaticClassInfo().FindProperty("DefaultHighlighter"), nullptr);
    EXPECT_NE(TgmScheme::StaticClassInfo().FindProperty("StartExpr"), nullptr);
}

// --- the main window's instances -----------------------------------------------------

struct MainWindow {
    std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
    TMainHighlighters h = CreateMainHighlighters(owner.get());
};

TEST(MainHighlighters, CreatedInOrderWithNamesTagsAndFilters) {
    MainWindow w;
    std::vector<std::string> names;
    for (int i = 0; i < w.owner->ComponentCount(); ++i)
        names.push_back(w.owner->Components(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"htm", "qvHTMLSynt21", "CSSSyn", "JScriptSyn", "PHP",
                                               "qvASPSyn", "wmHTM", "wmHTM2"}));
    EXPECT_EQ(w.h.htm->Tag(), 1);
    EXPECT_EQ(w.h.htm->DefaultFilter(), "*.brak");
    EXPECT_EQ(w.h.qvHTMLSynt21->DefaultFilter(), "*.htm;*.html;*.shtml;*.asp;*.php");
    EXPECT_EQ(w.h.CSSSyn->Tag(), 8);
    EXPECT_EQ(w.h.CSSSyn->DefaultFilter(), "*.css");
    EXPECT_EQ(w.h.JScriptSyn->Tag(), 9);
    EXPECT_EQ(w.h.JScriptSyn->DefaultFilter(), "*.js");
    EXPECT_EQ(w.h.qvASPSyn->DefaultFilter(), "*.asp");
    auto* php = dynamic_cast<TwmPHPSyn*>(w.h.PHP);
    ASSERT_NE(php, nullptr);
    EXPECT_EQ(php->DefaultFilter(), "*.php;*.php3;*.phtml;*.inc");
    EXPECT_TRUE(php->CommentAttri->Style() & I);
    EXPECT_TRUE(php->KeyAttri->Style() & B);
    EXPECT_EQ(w.owner->FindComponent("wmHTM"), w.h.wmHTM);
}

TEST(MainHighlighters, PHPOfTheOwnerIsUsedWhenItHasOne) {
    TComponent owner(nullptr);
    auto* php = new TwmPHPSyn(&owner);
    php->SetName("PHP");
    TMainHighlighters h = CreateMainHighlighters(&owner);
    EXPECT_EQ(h.PHP, php);
    EXPECT_EQ(h.wmHTM->Schemes()->GetItem(2)->Highlighter(), php);
    EXPECT_EQ(owner.ComponentCount(), 8);
}

TEST(MainHighlighters, InstanceColours) {
    MainWindow w;
    const TqvHTMLSynt& htm = *w.h.htm;
    EXPECT_EQ(Of(htm.AndAttri), (Colours{clGreen, clWindow, I}));
    EXPECT_EQ(Of(htm.ASPAttri), (Colours{TColor(8404992), clYellow, 0}));
    for (auto* a : {htm.ScriptAttri, htm.TableAttri, htm.ImgAttri, htm.HrefAttri, htm.StyleAttri})
        EXPECT_EQ(Of(a), (Colours{clPurple, clNone, 0})) << a->Name();
    EXPECT_EQ(Of(htm.CommentAttri), (Colours{clGray, clWindow, I}));
    EXPECT_EQ(Of(htm.MacroAttri), (Colours{clNavy, clNone, U}));
    EXPECT_EQ(Of(htm.SSIAttri), (Colours{clGray, clNone, B}));
    EXPECT_EQ(Of(htm.PHPAttri), (Colours{clNone, clNone, 0}));
    EXPECT_EQ(Of(htm.CFAttri), (Colours{clNone, clNone, 0}));
    EXPECT_EQ(Of(htm.IdentifierAttri), (Colours{TColor(10485760), clWindow, 0}));
    EXPECT_EQ(Of(htm.KeyAttri), (Colours{TColor(10485760), clWindow, 0}));
    EXPECT_EQ(Of(htm.SpaceAttri), (Colours{clWindowText, clWindow, 0}));
    EXPECT_EQ(Of(htm.SymbolAttri), (Colours{clWindowText, clWindow, B}));
    EXPECT_EQ(Of(htm.TextAttri), (Colours{clWindowText, clWindow, 0}));
    EXPECT_EQ(Of(htm.UndefKeyAttri), (Colours{TColor(10485760), clWindow, 0}));
    EXPECT_EQ(Of(htm.ValueAttri), (Colours{clBlue, clWindow, 0}));

    const TqvHTMLSynt3& h2 = *w.h.qvHTMLSynt21;
    EXPECT_EQ(Of(h2.AndAttri), (Colours{clLime, clNone, B}));
    EXPECT_EQ(Of(h2.ASPAttri), (Colours{clBlack, clYellow, 0}));
    EXPECT_EQ(Of(h2.FormAttri), (Colours{clFuchsia, clNone, 0}));
    EXPECT_EQ(Of(h2.FontAttri), (Colours{TColor(33023), clNone, 0}));
    EXPECT_EQ(Of(h2.TAGAttri), (Colours{clGray, clNone, B}));
    EXPECT_EQ(Of(h2.SymbolAttri), (Colours{clNone, clNone, B}));
    EXPECT_EQ(Of(h2.UndefKeyAttri), (Colours{clRed, clNone, 0}));
    EXPECT_EQ(Of(h2.ValueAttri), (Colours{clBlue, clNone, 0}));

    const TqvJScriptSyn& js = *w.h.JScriptSyn;
    EXPECT_EQ(Of(js.CommentAttri), (Colours{clBlue, clWindow, I}));
    EXPECT_EQ(Of(js.IdentifierAttri), (Colours{clNone, clNone, 0}));
    EXPECT_EQ(Of(js.KeyAttri), (Colours{TColor(8404992), clNone, B}));
    EXPECT_EQ(Of(js.NumberAttri), (Colours{clFuchsia, clWindow, 0}));
    EXPECT_EQ(Of(js.SpaceAttri), (Colours{clWindow, clWindow, 0}));
    EXPECT_EQ(Of(js.StringAttri), (Colours{clBlack, clWindow, I}));
    EXPECT_EQ(Of(js.SymbolAttri), (Colours{clBlue, clNone, B}));

    const TqvASPSyn& asp = *w.h.qvASPSyn;
    EXPECT_EQ(Of(asp.CommentAttri), (Colours{clGray, clNone, I}));
    EXPECT_EQ(Of(asp.IdentifierAttri), (Colours{clBlue, clNone, 0}));
    EXPECT_EQ(Of(asp.KeyAttri), (Colours{clGreen, clNone, B}));
    EXPECT_EQ(Of(asp.NumberAttri), (Colours{clFuchsia, clNone, 0}));
    EXPECT_EQ(Of(asp.SpaceAttri), (Colours{clNone, clNone, 0}));
    EXPECT_EQ(Of(asp.StringAttri), (Colours{clPurple, clNone, 0}));
    EXPECT_EQ(Of(asp.SymbolAttri), (Colours{clRed, clNone, 0}));

    const TqvCSSSyn3& css = *w.h.CSSSyn;
    EXPECT_EQ(Of(css.CommentAttri), (Colours{clGray, clNone, I}));
    EXPECT_EQ(Of(css.IdentifierAttri), (Colours{clBlue, clNone, 0}));
    EXPECT_EQ(Of(css.KeyAttri), (Colours{clGreen, clNone, 0}));
    EXPECT_EQ(Of(css.ValueAttri), (Colours{clNavy, clNone, 0}));
    EXPECT_EQ(Of(css.IDAttri), (Colours{clPurple, clNone, 0}));
    EXPECT_EQ(Of(css.ClassAttri), (Colours{clPurple, clNone, 0}));
    EXPECT_EQ(Of(css.StringAttri), (Colours{clRed, clNone, B}));
    EXPECT_EQ(Of(css.SymbolAttri), (Colours{clNavy, clNone, B}));
}

TEST(MainHighlighters, MultiLanguageInstancesAndTheirSchemes) {
    MainWindow w;
    EXPECT_EQ(w.h.wmHTM->DefaultHighlighter(), w.h.htm);
    EXPECT_EQ(w.h.wmHTM2->DefaultHighlighter(), w.h.qvHTMLSynt21);
    struct Expected {
        bool caseSensitive;
        const char* start;
        const char* end;
        TmwCustomHighLighter* hl;
        Colours marker;
    };
    const Expected expected[] = {
        {false, "<style[^\\>]*>", "</style>", w.h.CSSSyn, {clPurple, clNone, 0}},
        {false, "<script[^\\>]*>", "</script>", w.h.JScriptSyn, {clOlive, clNone, 0}},
        {false, "<[?]([^x]|$)", "[?]>", w.h.PHP, {clRed, clNone, B}},
        {true, "<[%]([^%]|$)", "[%]>", w.h.qvASPSyn, {clNone, clNone, 0}},
    };
    for (TqvMultiSyn2* m : {w.h.wmHTM, w.h.wmHTM2}) {
        ASSERT_EQ(m->Schemes()->Count(), 4);
        for (int i = 0; i < 4; ++i) {
            const TgmScheme* s = m->Schemes()->GetItem(i);
            EXPECT_EQ(s->CaseSensitive(), expected[i].caseSensitive);
            EXPECT_EQ(s->StartExpr(), expected[i].start);
            EXPECT_EQ(s->EndExpr(), expected[i].end);
            EXPECT_EQ(s->Highlighter(), expected[i].hl);
            EXPECT_EQ(s->MarkerAttri()->Name(), "Marker");
            EXPECT_EQ(Of(s->MarkerAttri()), expected[i].marker);
        }
        EXPECT_EQ(m->GetAttribCount(), 4);
        EXPECT_EQ(m->GetAttribute(3), m->Schemes()->GetItem(3)->MarkerAttri());
        EXPECT_EQ(m->GetLanguageName(), "General Multi-Highlighter");
    }
}

TEST(MainHighlighters, MarkerColoursFollowTheDefaultHighlighter) {
    MainWindow w;
    w.h.htm->StyleAttri->SetAll(clTeal, clWhite, B);
    w.h.htm->ScriptAttri->SetAll(clMaroon, clNone, I);
    w.h.htm->PHPAttri->SetAll(clAqua, clNone, 0);
    w.h.qvHTMLSynt21->StyleAttri->SetAll(clLime, clNone, 0);
    CopyMarkerAttributes(*w.h.wmHTM);
    CopyMarkerAttributes(*w.h.wmHTM2);
    const TgmSchemes& s1 = *w.h.wmHTM->Schemes();
    EXPECT_EQ(Of(s1.GetItem(0)->MarkerAttri()), (Colours{clTeal, clWhite, B}));
    EXPECT_EQ(Of(s1.GetItem(1)->MarkerAttri()), (Colours{clMaroon, clNone, I}));
    EXPECT_EQ(Of(s1.GetItem(2)->MarkerAttri()), (Colours{clAqua, clNone, 0}));
    EXPECT_EQ(Of(s1.GetItem(3)->MarkerAttri()), (Colours{clNone, clNone, 0}));
    EXPECT_EQ(Of(w.h.wmHTM2->Schemes()->GetItem(0)->MarkerAttri()), (Colours{clLime, clNone, 0}));
}

// --- the multi-language highlighter -------------------------------------------------------

TEST(MultiHighlighter, PaintsMarkersBlocksAndTheDefaultLanguage) {
    MainWindow w;
    EXPECT_EQ(PaintFresh(*w.h.wmHTM, "<p><style>p{}</style><?php $a ?>"),
              (std::vector<Painted>{{"<", THTMLScanner::tkSymbol, "Symbol"},
                                    {"p", THTMLScanner::tkKey, "HTML Znacznik"},
                                    {">", THTMLScanner::tkSymbol, "Symbol"},
                                    {"<style>", 0, "Marker"},
                                    {"p", TCSSScanner::tkIdentifier, "CSS Parametr"},
                                    {"{", TCSSScanner::tkSymbol, "CSS Symbol"},
                                    {"}", TCSSScanner::tkSymbol, "CSS Symbol"},
                                    {"</style>", 0, "Marker"},
                                    {"<?p", 0, "Marker"},
                                    {"hp", tkIdentifier, "Identifier"},
                                    {" ", tkSpace, "Space"},
                                    {"$a", tkVariable, "Variable"},
                                    {" ", tkSpace, "Space"},
                                    {"?>", 0, "Marker"}}));
    // The marker token's attribute is its own scheme's.
    w.h.wmHTM->ResetRange();
    w.h.wmHTM->SetLine("<%x%>", 0);
    EXPECT_EQ(w.h.wmHTM->GetTokenAttribute(), w.h.wmHTM->Schemes()->GetItem(3)->MarkerAttri());
    const std::vector<TgmMarker> markers = w.h.wmHTM->Markers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].fScheme, 3);
    EXPECT_EQ(markers[0].fStartPos, 1);
    EXPECT_EQ(markers[0].fMarkerLen, 3);
    EXPECT_EQ(markers[0].fMarkerText, "<%x");
    EXPECT_TRUE(markers[0].fIsOpenSymbol);
    EXPECT_FALSE(markers[1].fIsOpenSymbol);
}

TEST(MultiHighlighter, PHPBlockOverLinesInThePackedRange) {
    MainWindow w;
    TqvMultiSyn2& m = *w.h.wmHTM2;
    m.ResetRange();
    Paint(m, "<b title=<?php /* c");
    const uint32_t stored = m.GetRange();
    EXPECT_EQ(stored & 31, 4u); // the third scheme
    EXPECT_EQ((stored >> 5) & 0x1FFF, uint32_t(TwmPHPSyn::rsComment));
    // The default range when the block began: a value expected in a general tag.
    EXPECT_EQ(stored >> 18, uint32_t(THTMLScanner3::rsValue |
                                     (THTMLScanner3::tkTag << THTMLScanner3::kTagKindShift)));
    // Other documents meanwhile.
    PaintFresh(m, "<script>");
    PaintFresh(*w.h.PHP, "/* x");
    m.SetRange(stored);
    EXPECT_EQ(Paint(m, "*/ ?>'v'>"),
              (std::vector<Painted>{{"*/", tkComment, "Comment"},
                                    {" ", tkSpace, "Space"},
                                    {"?>", 0, "Marker"},
                                    {"'v'", THTMLScanner3::tkValue, "HTML Warto\x9c\xe6"},
                                    {">", THTMLScanner3::tkTag, "Znacznik"}}));
}

TEST(MultiHighlighter, MarkerHandlersGetTheHighlighterAsSender) {
    MainWindow w;
    TObject* sender = nullptr;
    w.h.wmHTM->Schemes()->GetItem(3)->OnCheckStartMarker = [&sender](TObject* s, int&, int& length,
                                                                     std::string& text) {
        sender = s;
        length = 2; // the opening without the character after it
        text = "<%";
    };
    EXPECT_EQ(PaintFresh(*w.h.wmHTM, "<%x%>"),
              (std::vector<Painted>{{"<%", 0, "Marker"},
                                    {"x", TASPScanner::tkIdentifier, "ASP Identyfikator"},
                                    {"%>", 0, "Marker"}}));
    EXPECT_EQ(sender, w.h.wmHTM);
}

TEST(MultiHighlighter, SelfAsDefaultIsRefused) {
    MainWindow w;
    try {
        w.h.wmHTM->SetDefaultHighlighter(w.h.wmHTM);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "It is not good to set the DefaultHighlighter of a mwMultimw to the "
                               "mwMultimw itself. Please do not try this again");
    }
    EXPECT_EQ(w.h.wmHTM->DefaultHighlighter(), w.h.htm);
}

TEST(MultiHighlighter, SelfAsBlockHighlighterColoursNothing) {
    MainWindow w;
    TgmScheme* s = w.h.wmHTM->Schemes()->Add();
    s->SetStartExpr("<x>");
    s->SetEndExpr("</x>");
    s->SetHighlighter(w.h.wmHTM);
    EXPECT_EQ(s->Highlighter(), w.h.wmHTM);
    EXPECT_EQ(PaintFresh(*w.h.wmHTM, "<x>"),
              (std::vector<Painted>{{"<", THTMLScanner::tkSymbol, "Symbol"},
                                    {"x", THTMLScanner::tkUndefKey, "HTML Nieznany"},
                                    {">", THTMLScanner::tkSymbol, "Symbol"}}));
}

TEST(MultiHighlighter, DestroyedHighlightersAreForgotten) {
    TComponent owner(nullptr);
    TMainHighlighters h = CreateMainHighlighters(&owner);
    h.CSSSyn->Free();
    EXPECT_EQ(h.wmHTM->Schemes()->GetItem(0)->Highlighter(), nullptr);
    EXPECT_EQ(h.wmHTM2->Schemes()->GetItem(0)->Highlighter(), nullptr);
    // A style block now opens nothing: the scheme has no highlighter.
    EXPECT_EQ(PaintFresh(*h.wmHTM, "<style>")[0].text, "<");
    h.htm->Free();
    EXPECT_EQ(h.wmHTM->DefaultHighlighter(), nullptr);
    EXPECT_EQ(PaintFresh(*h.wmHTM, "<p>x"), (std::vector<Painted>{{"<p>x", 0, ""}}));
}

TEST(MultiHighlighter, ChangesRepaintTheEditors) {
    MainWindow w;
    int repaints = 0;
    w.h.wmHTM->HookAttrChangeEvent(&repaints, [&repaints](TObject*) { ++repaints; });
    w.h.CSSSyn->KeyAttri->SetForeground(clRed); // an embedded highlighter's colour
    EXPECT_EQ(repaints, 1);
    w.h.htm->TextAttri->SetForeground(clRed); // the default highlighter's
    EXPECT_EQ(repaints, 2);
    TgmScheme* s = w.h.wmHTM->Schemes()->GetItem(0);
    s->MarkerAttri()->SetForeground(clBlue);
    EXPECT_EQ(repaints, 3);
    s->SetStartExpr("<STYLE[^\\>]*>"); // the same expression when case does not count
    EXPECT_EQ(repaints, 3);
    s->SetCaseSensitive(true);
    EXPECT_EQ(repaints, 4);
    s->SetStartExpr("<style[^\\>]*>");
    EXPECT_EQ(repaints, 5);
    // The expression now counts case.
    EXPECT_EQ(PaintFresh(*w.h.wmHTM, "<STYLE>")[0].text, "<");
    EXPECT_EQ(PaintFresh(*w.h.wmHTM, "<style>")[0].text, "<style>");
    // A highlighter no longer used tells nothing.
    s->SetHighlighter(w.h.JScriptSyn);
    const int before = repaints;
    TqvCSSSyn3* css = w.h.CSSSyn;
    w.h.wmHTM2->Schemes()->GetItem(0)->SetHighlighter(nullptr);
    css->KeyAttri->SetForeground(clGreen);
    EXPECT_EQ(repaints, before);
}

TEST(MultiHighlighter, AssigningSchemesCopiesThem) {
    MainWindow w;
    TqvMultiSyn2 copy(nullptr);
    copy.SetDefaultHighlighter(w.h.htm);
    copy.SetSchemes(w.h.wmHTM->Schemes());
    ASSERT_EQ(copy.Schemes()->Count(), 4);
    EXPECT_EQ(copy.Schemes()->GetItem(2)->Highlighter(), w.h.PHP);
    EXPECT_EQ(Of(copy.Schemes()->GetItem(2)->MarkerAttri()), (Colours{clRed, clNone, B}));
    copy.Schemes()->GetItem(0)->SetSchemeName("Style");
    EXPECT_EQ(copy.Schemes()->GetItem(0)->DisplayName(), "Style");
    EXPECT_EQ(copy.Schemes()->GetItem(1)->DisplayName(), "TgmScheme");
    EXPECT_EQ(PaintFresh(copy, "<style>").size(), 1u);
}

// --- colouring after edits, through the components --------------------------------------

// The component interface as a line scanner, for the range store.
class ComponentScanner : public TLineScanner {
public:
    explicit ComponentScanner(TmwCustomHighLighter& h) : h_(h) {}
    void SetLine(std::string_view line, int lineNumber) override {
        line_.assign(line);
        h_.SetLine(line_, lineNumber);
    }
    void Next() override { h_.Next(); }
    bool GetEol() const override { return h_.GetEol(); }
    // The attribute's identity stands in the kind, so colours are compared.
    int GetTokenKind() const override {
        return h_.GetTokenKind() * 1000 +
               (h_.GetTokenAttribute()
                    ? int(reinterpret_cast<uintptr_t>(h_.GetTokenAttribute()) % 997)
                    : 999);
    }
    int GetTokenPos() const override { return h_.GetTokenPos(); }
    std::string_view GetToken() const override {
        return std::string_view(line_).substr(size_t(h_.GetTokenPos()), size_t(h_.GetTokenLen()));
    }
    uint32_t GetRange() const override { return h_.GetRange(); }
    void SetRange(uint32_t r) override { h_.SetRange(r); }
    void ResetRange() override { h_.ResetRange(); }

private:
    TmwCustomHighLighter& h_;
    std::string line_;
};

TEST(MultiHighlighter, ColouringAfterRandomEditsEqualsColouringFromTheStart) {
    MainWindow w;
    for (TqvMultiSyn2* m : {w.h.wmHTM, w.h.wmHTM2}) {
        ComponentScanner s(*m);
        THtmlGenerator gen(m == w.h.wmHTM ? 77 : 78);
        std::string text = gen.Page(40);
        TRangeStore store(s);
        store.Load(THtmlGenerator::Lines(text));
        for (int step = 0; step < 120; ++step) {
            gen.Edit(text);
            const std::vector<std::string> lines = THtmlGenerator::Lines(text);
            store.ReplaceChanged(lines);
            // The embedded highlighters colour other editors meanwhile.
            for (TmwCustomHighLighter* other :
                 {static_cast<TmwCustomHighLighter*>(w.h.PHP),
                  static_cast<TmwCustomHighLighter*>(w.h.CSSSyn),
                  static_cast<TmwCustomHighLighter*>(w.h.htm),
                  static_cast<TmwCustomHighLighter*>(w.h.qvHTMLSynt21),
                  static_cast<TmwCustomHighLighter*>(m == w.h.wmHTM ? w.h.wmHTM2 : w.h.wmHTM)})
                Paint(*other, "/* \"<!-- <a href=<?php <style>");
            const std::vector<uint32_t> full = LineRanges(s, lines);
            ASSERT_EQ(store.Ranges(), full) << "step " << step;
            std::vector<std::vector<Tok>> fullTokens;
            s.ResetRange();
            for (const std::string& line : lines) fullTokens.push_back(ScanTokens(s, line));
            for (size_t i = lines.size(); i-- > 0;)
                ASSERT_EQ(store.LineTokens(i), fullTokens[i]) << "step " << step << " line " << i;
        }
    }
}

} // namespace

// Every token of a generated mixed page through both multi-language
// highlighters, coloured line by line as the editor does (each line from the
// range the line before ended with), folded into one number. The figures were
// taken from the straightforward token walk; a faster walk must give the same
// stream of positions, lengths, kinds, attributes and ranges.
namespace {
uint64_t TokenStreamFingerprint(TmwCustomHighLighter& hl, const std::string& page) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    uint32_t range = 0;
    int line = 0;
    size_t from = 0;
    while (from <= page.size()) {
        size_t end = page.find('\n', from);
        if (end == std::string::npos) end = page.size();
        const std::string s = page.substr(from, end - from);
        range = WalkLine(&hl, s, line, range, [&](int pos, int len, TmwHighLightAttributes* a) {
            mix(uint64_t(pos));
            mix(uint64_t(len));
            for (char c : a ? a->Name() : std::string("-")) mix(uint64_t((unsigned char)c));
        });
        mix(range);
        // The component's own token interface on the same line.
        hl.SetRange(range);
        hl.SetLine(s, line);
        for (int guard = 0; !hl.GetEol() && guard < 4 * int(s.size()) + 16; ++guard) {
            mix(uint64_t(hl.GetTokenKind()));
            mix(uint64_t(hl.GetTokenPos()));
            for (char c : hl.GetToken()) mix(uint64_t((unsigned char)c));
            hl.Next();
        }
        ++line;
        from = end + 1;
    }
    return h;
}
} // namespace

TEST(MultiHighlighter, TokenStreamOfAMixedPageStaysTheSame) {
    TComponent owner(nullptr);
    TMainHighlighters h = CreateMainHighlighters(&owner);
    const std::string page = THtmlGenerator(20261228).Page(3000);
    EXPECT_EQ(TokenStreamFingerprint(*h.wmHTM, page), 7038841755673600976ull);
    EXPECT_EQ(TokenStreamFingerprint(*h.wmHTM2, page), 9149680966252306491ull);
}

// The multi-language highlighters read a line's tokens in batches of their
// own (runs of one scanner's tokens within a segment); what they hand out
// must equal the base class's one-token-at-a-time loop for every batch size
// and stop column, batch after batch as the line walk asks for them, and
// leave the same state behind.
namespace {
struct Batched {
    std::vector<std::tuple<int, int, const void*>> tokens;
    std::vector<int> counts; // what each call answered
    std::vector<uint32_t> ranges;
    std::vector<int> ends; // token position and end of line after each line
};
Batched WalkBatches(TqvMultiSyn2& m, const std::vector<std::string>& lines,
                    const std::vector<uint32_t>& starts, int room, int stopCol, bool base,
                    bool withOut) {
    Batched r;
    std::vector<TEditToken> batch(size_t(room) + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 0)
            m.ResetRange();
        else
            m.SetRange(starts[i]);
        m.SetLine(lines[i], int(i));
        for (int guard = 0; guard < 4 * int(lines[i].size()) + 16; ++guard) {
            TEditToken* out = withOut ? batch.data() : nullptr;
            const int got = base ? m.TmwCustomHighLighter::ScanTokens(out, room, stopCol)
                                 : m.ScanTokens(out, room, stopCol);
            r.counts.push_back(got);
            bool stopped = false;
            for (int k = 0; withOut && k < got; ++k) {
                const TEditToken& t = batch[size_t(k)];
                r.tokens.emplace_back(t.pos, t.len, t.attr);
                stopped = batch[size_t(k)].pos + batch[size_t(k)].len >= stopCol;
            }
            if (got < room || stopped) break;
            m.Next();
        }
        r.ranges.push_back(m.GetRange());
        r.ends.push_back(m.GetTokenPos());
        r.ends.push_back(m.GetEol() ? 1 : 0);
    }
    return r;
}
} // namespace

TEST(MultiHighlighter, TokenBatchesEqualTheOneByOneLoop) {
    TComponent owner(nullptr);
    TMainHighlighters h = CreateMainHighlighters(&owner);
    std::string page = THtmlGenerator(4242).Page(300);
    // Blocks opened and closed on one line, markers back to back, a block
    // left open at the line's end, and an empty line.
    page += "\r\n<p>a<?php $x ?><%b%><style>p{}</style><script>f()</script>x\r\n"
            "<?php echo 1; ?><?php ?><style a=1>\r\n\r\nq { } </style><%\r\n%>&amp;\r\n";
    const std::vector<std::string> lines = THtmlGenerator::Lines(page);
    for (TqvMultiSyn2* m : {h.wmHTM, h.wmHTM2}) {
        // Each line starts from the range the full walk gives the line before.
        std::vector<uint32_t> starts(lines.size(), 0);
        m->ResetRange();
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            if (i > 0) m->SetRange(starts[i]);
            m->SetLine(lines[i], int(i));
            while (!m->GetEol()) m->Next();
            starts[i + 1] = m->GetRange();
        }
        for (int room : {1, 2, 3, 5, 17, 256})
            for (int stopCol : {INT_MAX, 0, 1, 4, 9, 30, 75})
                for (bool withOut : {true, false}) {
                    const Batched want = WalkBatches(*m, lines, starts, room, stopCol, true, withOut);
                    const Batched got = WalkBatches(*m, lines, starts, room, stopCol, false, withOut);
                    ASSERT_EQ(got.counts, want.counts) << room << " " << stopCol << " " << withOut;
                    ASSERT_EQ(got.tokens, want.tokens) << room << " " << stopCol;
                    ASSERT_EQ(got.ranges, want.ranges) << room << " " << stopCol;
                    ASSERT_EQ(got.ends, want.ends) << room << " " << stopCol;
                }
    }
}
