// The shipped rule files and insight data, checked against the HTML 4.01 DTDs
// and entity sets and against the readers that use them.
#include "language/InsightData.h"
#include "language/TagGroups.h"
#include "language/TagRules.h"
#include "language/Validator.h"

#include "HtmlDtd.h"
#include "LanguageTestSupport.h"

#include "platform/os/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <fcntl.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>

namespace {

std::set<std::string> keys(const TTagRule& rule, bool events) {
    TStringList list;
    if (events)
        rule.EventAttributes(list);
    else
        rule.TypeAttributes(list);
    std::set<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.insert(LowerCase(list[i]));
    return out;
}

std::vector<std::string> listOf(const TStrings& s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.Count(); ++i) out.push_back(s[i]);
    return out;
}

struct Dtds {
    TDtd strict, loose, frameset;
    Dtds()
        : strict(ReadHtmlDtd("strict.dtd")), loose(ReadHtmlDtd("loose.dtd")),
          frameset(ReadHtmlDtd("loose.dtd", true)) {}
};

const std::set<std::string> kNotDeprecatedOutsideStrict = {"IFRAME", "NOFRAMES", "FRAME",
                                                           "FRAMESET"};

} // namespace

class ShippedData : public ::testing::Test {
protected:
    TempHome home{true};
};

TEST_F(ShippedData, TheDtdReaderSeesHtml401) {
    if (HtmlDtdFolder().empty()) GTEST_SKIP() << "w3c-sgml-lib is not installed";
    Dtds d;
    EXPECT_EQ(d.strict.Elements.size(), 77u);
    EXPECT_EQ(d.loose.Elements.size(), 89u);
    EXPECT_EQ(d.frameset.Elements.size(), 91u);
    EXPECT_TRUE(d.strict.Empty.count("BR"));
    EXPECT_TRUE(d.strict.HasAttribute("A", "href"));
    EXPECT_FALSE(d.strict.HasAttribute("BODY", "bgcolor"));
    EXPECT_TRUE(d.loose.HasAttribute("BODY", "bgcolor"));
    EXPECT_EQ(ReadHtmlEntityNames().size(), 252u);
}

TEST_F(ShippedData, EveryHtml4ElementHasARuleFileFaithfulToTheDtds) {
    if (HtmlDtdFolder().empty()) GTEST_SKIP() << "w3c-sgml-lib is not installed";
    Dtds d;
    for (const std::string& el : d.frameset.Elements) {
        SCOPED_TRACE(el);
        ASSERT_EQ(TTagGroups::FindCIGroup(el), "HTML/");
        auto rule = TTagRule::Open("HTML/", el);
        ASSERT_TRUE(rule->Exists());
        // Empty elements and the others.
        EXPECT_EQ(rule->CloseForValidator(), !d.frameset.Empty.count(el));
        EXPECT_EQ(rule->CloseForInsertion(), d.frameset.Empty.count(el) ? 0 : 1);
        // Standing: deprecated elements are those the strict DTD dropped, save the
        // frame elements, which are standard in their own DTDs.
        bool deprecated = !d.strict.Elements.count(el) && !kNotDeprecatedOutsideStrict.count(el);
        EXPECT_EQ(rule->Standing(), deprecated ? TTagStanding::Deprecated : TTagStanding::Html4);

        std::set<std::string> type = keys(*rule, false), events = keys(*rule, true);
        for (const TDtdAttribute& a : d.frameset.Attributes[el]) {
            SCOPED_TRACE(a.Name);
            bool isEvent = a.Name.rfind("on", 0) == 0;
            EXPECT_TRUE(isEvent ? events.count(a.Name) : type.count(a.Name));
            EXPECT_FALSE(isEvent ? type.count(a.Name) : events.count(a.Name));
            TAttributeFlags f = rule->AttributeFlags(a.Name);
            // A switch such as checked=(checked) is written bare.
            EXPECT_EQ(f.Bare, a.Type == "(" + a.Name + ")");
            EXPECT_FALSE(f.IEOnly || f.NetscapeOnly);
            // Deprecated: what the strict DTD dropped from a strict element (the
            // frame target belongs to the transitional DTD without being deprecated).
            bool dep = d.strict.Elements.count(el) && !d.strict.HasAttribute(el, a.Name) &&
                       a.Name != "target";
            EXPECT_EQ(f.Deprecated, dep);
        }
        // Anything more is browser-specific and flagged so.
        for (const std::set<std::string>* s : {&type, &events})
            for (const std::string& name : *s)
                if (!d.frameset.HasAttribute(el, name)) {
                    TAttributeFlags f = rule->AttributeFlags(name);
                    EXPECT_TRUE(f.IEOnly || f.NetscapeOnly) << name;
                }
    }
}

TEST_F(ShippedData, EveryRuleFileIsComplete) {
    TStringList tags;
    ListGroupTagFiles("HTML", tags);
    EXPECT_GE(tags.Count(), 100);
    std::set<std::string> standings;
    for (const std::string& tag : listOf(tags)) {
        SCOPED_TRACE(tag);
        EXPECT_TRUE(IsRuleFileName(tag));
        auto rule = TTagRule::Open("HTML/", tag);
        EXPECT_FALSE(rule->Hint().empty());
        std::string complete = rule->Complete();
        ASSERT_FALSE(complete.empty());
        EXPECT_NE(complete[0], '<'); // the typed "<" stays
        EXPECT_LE(std::count(complete.begin(), complete.end(), '|'), 1);
        standings.insert(rule->Status());
        // Every value kind has its value list, except those filled otherwise.
        for (bool events : {false, true})
            for (const std::string& a : keys(*rule, events)) {
                std::string kind = rule->AttributeKind(a);
                if (kind.empty() || kind == "font" || kind == "style" || kind == "id") continue;
                EXPECT_TRUE(FileExists(ValueListPath(kind))) << a << "=" << kind;
            }
    }
    // The shipped files spell the Netscape standing one way only.
    EXPECT_EQ(standings, (std::set<std::string>{"", "dep", "html4", "ie", "nn"}));
    EXPECT_EQ(TTagRule::Open("HTML/", "MARQUEE")->Standing(), TTagStanding::InternetExplorer);
    EXPECT_EQ(TTagRule::Open("HTML/", "BLINK")->Standing(), TTagStanding::Netscape);
}

TEST_F(ShippedData, OnlyElementsWithAnEndTagClose) {
    // Typing ">" after any other would insert an end tag that does not exist.
    const std::set<std::string> empty = {"!--",     "!doctype", "area",  "base",    "basefont",
                                         "bgsound", "br",       "col",   "embed",   "frame",
                                         "hr",      "img",      "input", "isindex", "keygen",
                                         "link",    "meta",     "param", "spacer",  "wbr"};
    TStringList tags;
    ListGroupTagFiles("HTML", tags);
    ASSERT_GE(tags.Count(), 100);
    std::set<std::string> seen;
    for (const std::string& tag : listOf(tags)) {
        SCOPED_TRACE(tag);
        auto rule = TTagRule::Open("HTML/", tag);
        const bool isEmpty = empty.count(LowerCase(tag)) > 0;
        if (isEmpty) seen.insert(LowerCase(tag));
        EXPECT_EQ(rule->CloseForInsertion(), isEmpty ? 0 : 1);
        EXPECT_EQ(rule->CloseForValidator(), !isEmpty);
        EXPECT_EQ(rule->Ini().ReadString("Settings", "close", ""), isEmpty ? "0" : "1");
    }
    EXPECT_EQ(seen, empty);
}

TEST_F(ShippedData, SpecialCharactersAreTheHtml4Entities) {
    std::vector<TSpecialChar> chars = ReadSpecialChars();
    std::set<std::string> captions, completes;
    for (const TSpecialChar& c : chars) {
        EXPECT_TRUE(captions.insert(c.Caption).second) << c.Caption;
        EXPECT_TRUE(completes.insert(c.Complete).second) << c.Complete;
    }
    EXPECT_EQ(chars.front().Complete, "nbsp;");
    if (HtmlDtdFolder().empty()) GTEST_SKIP() << "w3c-sgml-lib is not installed";
    std::set<std::string> expected;
    for (const std::string& n : ReadHtmlEntityNames()) expected.insert(n + ";");
    EXPECT_EQ(completes, expected);
}

TEST_F(ShippedData, ValueListsAndCss) {
    TStringList colors;
    ReadColorNames(colors);
    ASSERT_EQ(colors.Count(), 17);
    EXPECT_EQ(colors[0], kCmdPickColor);
    EXPECT_EQ(colors[1], "black");
    EXPECT_EQ(ColorImageIndex(1), 14);
    TStringList href;
    ReadValueList("href", href);
    EXPECT_EQ(href[0], kCmdPickFile);
    TStringList none;
    ReadValueList("../color", none);
    EXPECT_EQ(none.Count(), 0);

    TStringList props;
    ReadCssProperties(props);
    EXPECT_GE(props.Count(), 115);
    EXPECT_GE(props.IndexOf("color:"), 0);
    EXPECT_GE(props.IndexOf("z-index:"), 0);
    TStringList values;
    ReadCssValues("color:", values);
    EXPECT_TRUE(IsColorPlaceholder(values[0]));
    ReadCssValues("font-family:", values);
    EXPECT_TRUE(IsFontPlaceholder(values[0]));
    ReadCssValues("background-image:", values);
    EXPECT_EQ(values[0], kCmdPickPicture);
    EXPECT_EQ(CssFontFamilyLists().size(), 6u);
}

TEST_F(ShippedData, ScriptPhpAndMacroLists) {
    TStringList entries;
    ReadInsightIndex(ScriptInsightFolder(), entries);
    EXPECT_GE(entries.IndexOf("alert()"), 0);
    EXPECT_GE(entries.IndexOf("frames/\\"), 0);
    EXPECT_EQ(RestoreBrackets("frames/\\"), "frames[]");
    EXPECT_EQ(StripBracketContents("forms[0]"), "forms[]");
    EXPECT_EQ(StripBracketContents("forms"), "forms");
    TStringList members;
    ReadMemberList(ScriptInsightFolder(), StripBracketContents("forms[0]"), members);
    EXPECT_GE(members.IndexOf("submit()"), 0);
    ReadMemberList(ScriptInsightFolder(), "DOCUMENT", members);
    EXPECT_GE(members.IndexOf("getElementById()"), 0);
    ReadMemberList(ScriptInsightFolder(), "../index", members);
    EXPECT_EQ(members.Count(), 0);

    ReadInsightIndex(PhpInsightFolder(), entries);
    EXPECT_GE(entries.Count(), 250);
    TPhpFunction fn;
    ASSERT_TRUE(FindPhpFunction("substr", fn));
    EXPECT_EQ(fn.Entry, "substr()"); // not substr_count()
    EXPECT_EQ(fn.Type, "string str, int start, [int length]");
    EXPECT_FALSE(fn.Hint.empty());
    EXPECT_FALSE(FindPhpFunction("SUBSTR", fn)); // compared with case
    EXPECT_GE(entries.IndexOf("$_SERVER/'PHP_SELF'\\"), 0);

    TPascalLists index = ReadPascalIndex();
    EXPECT_FALSE(index.Functions.empty());
    EXPECT_FALSE(index.Procedures.empty());
    EXPECT_NE(std::find(index.Properties.begin(), index.Properties.end(), "IniFile"),
              index.Properties.end());
    EXPECT_TRUE(HasPascalMembers("IniFile"));
    EXPECT_FALSE(HasPascalMembers("Length(S)"));
    TPascalLists ini = ReadPascalMembers("IniFile");
    EXPECT_FALSE(ini.Functions.empty());
    EXPECT_TRUE(ReadPascalMembers("Nothing").Empty());
}

// ------------------------------------------------------------ the test pages

namespace {

struct Quiet : TValidatorSource, TValidatorHook {
    std::string text;
    std::vector<TValidatorRow> rows;
    std::string ActiveDocumentText() override { return text; }
    void ShowStatus(const std::string&) override {}
    void RowAdded(const TValidatorRow& row) override { rows.push_back(row); }
    bool ActivateDocument(const std::string&) override { return true; }
    void OpenDocument(const std::string&) override {}
    void PlaceCaret(int, int) override {}
};

const char* const kPages[] = {"strict.html", "tables.html", "loose.html", "frames.html",
                              "endings.html"};

std::string page(const char* name) {
    return std::string(KORVANE_FIXTURES) + "/language/pages/" + name;
}

// tidy's exit code for `tidy -e -q file`, or -1 without tidy.
int runTidy(const std::string& file) {
    if (access("/usr/bin/tidy", X_OK) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl("/usr/bin/tidy", "tidy", "-e", "-q", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

} // namespace

TEST_F(ShippedData, TheTestPagesPassTidy) {
    if (runTidy(page(kPages[0])) == -1) GTEST_SKIP() << "tidy is not installed";
    for (const char* p : kPages) EXPECT_EQ(runTidy(page(p)), 0) << p;
}

TEST_F(ShippedData, ValidHtml4PagesGiveNoErrorRows) {
    for (const char* p : kPages) {
        SCOPED_TRACE(p);
        Quiet q;
        q.text = ReadFileBytes(page(p));
        TValidator v(q, q);
        ASSERT_TRUE(v.TagValidate(kValidateTags, programPath(page(p))));
        for (const TValidatorRow& r : q.rows)
            EXPECT_NE(r.ImageIndex, kValidatorImageError) << r.Comment;
        EXPECT_EQ(v.Errors(), 0);
        // Transitional pages use deprecated markup and get warnings for it.
        if (std::string(p) == "loose.html") {
            EXPECT_GT(v.Warnings(), 0);
        } else if (std::string(p) == "strict.html") {
            EXPECT_EQ(v.Warnings(), 0);
        }
    }
}
