#include "language/TagRules.h"
#include "language/TagGroups.h"

#include "LanguageTestSupport.h"

#include "platform/os/Paths.h"

TEST(TagRules, RuleFileNamesAreLettersDigitsBangAndDash) {
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {
        {"TABLE", true}, {"h1", true},    {"!DOCTYPE", true}, {"!--", true},
        {"x-tag", true}, {"", false},     {"/P", false},      {"..", false},
        {"a/b", false},  {"a\\b", false}, {"A.B", false},     {"a b", false},
        {"?", false},    {"%", false},    {"\xB9", false},    {"FOO:BAR", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsRuleFileName(c.name), c.ok) << c.name;
}

TEST(TagRules, StandingReadsNnAndNetAlike) {
    EXPECT_EQ(ParseTagStanding("dep"), TTagStanding::Deprecated);
    EXPECT_EQ(ParseTagStanding("ie"), TTagStanding::InternetExplorer);
    EXPECT_EQ(ParseTagStanding("nn"), TTagStanding::Netscape);
    EXPECT_EQ(ParseTagStanding("net"), TTagStanding::Netscape);
    EXPECT_EQ(ParseTagStanding("html4"), TTagStanding::Html4);
    EXPECT_EQ(ParseTagStanding("html3"), TTagStanding::None);
    EXPECT_EQ(ParseTagStanding(""), TTagStanding::None);
}

TEST(TagRules, FlagLettersAreTestedForPresence) {
    TAttributeFlags f = ParseAttributeFlags("di");
    EXPECT_TRUE(f.Deprecated);
    EXPECT_TRUE(f.IEOnly);
    EXPECT_FALSE(f.NetscapeOnly);
    EXPECT_FALSE(f.Bare);
    f = ParseAttributeFlags("bsn");
    EXPECT_TRUE(f.Bare && f.Style && f.NetscapeOnly);
}

TEST(TagRules, ReadsARuleFileWithTheReadersDefaults) {
    TempHome home;
    home.Write("Settings/Tags/HTML/img.tag", "[settings]\r\nstatus=html4\r\nhint=Obrazek\r\n"
                                             "complete=img src=\"|\">\r\nclose=0\r\n"
                                             "[type]\r\nsrc=image\r\nalign=imgalign\r\n"
                                             "[events]\r\nonclick=event\r\n"
                                             "[Attrs]\r\nalign=d\r\nismap=b\r\n");
    // No "close": the insertion treats it as closed, the validator as not needing it.
    home.Write("Settings/Tags/HTML/x.tag", "[Settings]\nhint=X\n[Type]\nname=\n");

    auto img = TTagRule::Open("HTML/", "IMG");
    ASSERT_TRUE(img->Exists()); // found whatever the letter case
    EXPECT_EQ(img->Standing(), TTagStanding::Html4);
    EXPECT_EQ(img->Hint(), "Obrazek");
    EXPECT_EQ(img->Complete(), "img src=\"|\">");
    EXPECT_EQ(img->CloseForInsertion(), 0);
    EXPECT_FALSE(img->CloseForValidator());
    EXPECT_TRUE(img->HasAttribute("SRC"));
    EXPECT_TRUE(img->HasAttribute("onClick"));
    EXPECT_FALSE(img->HasAttribute("ISMAP")); // flags alone do not list an attribute
    EXPECT_EQ(img->AttributeKind("ALIGN"), "imgalign");
    EXPECT_EQ(img->AttributeKind("onclick"), "event");
    EXPECT_TRUE(img->AttributeFlags("Align").Deprecated);
    EXPECT_EQ(img->AttributeFlagLetters("src"), "");
    TStringList names;
    img->TypeAttributes(names);
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names[0], "src");
    EXPECT_EQ(names[1], "align");

    auto x = TTagRule::Open("HTML/", "x");
    ASSERT_TRUE(x->Exists());
    EXPECT_EQ(x->CloseForInsertion(), 1);
    EXPECT_FALSE(x->CloseForValidator());
    EXPECT_EQ(x->Standing(), TTagStanding::None);

    auto missing = TTagRule::Open("HTML/", "nothing");
    EXPECT_FALSE(missing->Exists());
    EXPECT_FALSE(missing->HasAttribute("SRC"));
    EXPECT_EQ(missing->Complete(), "");
}

TEST(TagRules, ANameOutsideTheRulesNeverReachesTheFileSystem) {
    TempHome home;
    home.Write("Settings/secret.tag", "[Type]\nx=\n");
    EXPECT_EQ(RuleFilePath("HTML/", "../../secret"), "");
    EXPECT_FALSE(TTagRule::Open("HTML/", "../secret")->Exists());
    EXPECT_EQ(TTagGroups::FindCIGroup("../secret"), "");
}

TEST(TagGroups, GroupsAreFoldersInCaseInsensitiveOrder) {
    TempHome home;
    home.Write("Settings/Tags/Zeta/table.tag", "[Settings]\nhint=Z\n");
    home.Write("Settings/Tags/alpha/TABLE.tag", "[Settings]\nhint=a\n");
    home.Write("Settings/Tags/HTML/p.tag", "");
    home.Write("Settings/Tags/.hidden/table.tag", "");
    home.Write("Settings/Tags/notes.txt", "");

    TTagGroups groups;
    groups.ScanTagGroups();
    ASSERT_EQ(groups.TagGroups.Count(), 3);
    EXPECT_EQ(groups.TagGroups[0], "alpha");
    EXPECT_EQ(groups.TagGroups[1], "HTML");
    EXPECT_EQ(groups.TagGroups[2], "Zeta");

    // Both alpha and Zeta hold the table: the first group in that order wins,
    // and the name is found whatever its letter case.
    EXPECT_EQ(TTagGroups::FindCIGroup("table"), "alpha/");
    EXPECT_EQ(TTagGroups::FindCIGroup("TaBlE"), "alpha/");
    EXPECT_EQ(TTagGroups::FindCIGroup("P"), "HTML/");
    EXPECT_EQ(TTagGroups::FindCIGroup("nothing"), "");
    // The rule path built from the answer opens the file; without a group it is missing.
    EXPECT_EQ(TTagRule::Open(TTagGroups::FindCIGroup("Table"), "Table")->Hint(), "a");
    EXPECT_FALSE(TTagRule::Open(TTagGroups::FindCIGroup("nothing"), "nothing")->Exists());
    // FindCIGroup scans afresh and leaves the main window's list alone.
    EXPECT_EQ(groups.TagGroups.Count(), 3);
}

TEST(TagGroups, GroupFilesAreEveryEntryWithoutItsExtension) {
    TempHome home;
    home.Write("Settings/Tags/HTML/table.tag", "");
    home.Write("Settings/Tags/HTML/A.tag", "");
    home.Write("Settings/Tags/HTML/!--.tag", "");
    home.Write("Settings/Tags/HTML/README", "");
    home.Write("Settings/Tags/HTML/.keep", "");
    TTagGroups groups;
    groups.ListGroupTagFiles("HTML");
    std::vector<std::string> got;
    for (int i = 0; i < groups.GroupTagFiles.Count(); ++i) got.push_back(groups.GroupTagFiles[i]);
    EXPECT_EQ(got, (std::vector<std::string>{"!--", "A", "README", "table"}));

    groups.ListGroupTagFiles("Missing");
    EXPECT_EQ(groups.GroupTagFiles.Count(), 0);
}
