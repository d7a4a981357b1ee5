#include "shell/DocumentNames.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentNames, ComponentNamesFollowThePageNumber) {
    const TDocumentNames n = DocumentNames(7);
    EXPECT_EQ(n.Page, "TabNr7");
    EXPECT_EQ(n.MainEditor, "StronaNrTabNr7");
    EXPECT_EQ(n.Splitter, "SpltTabNr7");
    EXPECT_EQ(n.SplitEditor, "StronaSplitTabNr7");
}

TEST(DocumentNames, CounterOnlyGrows) {
    int counter = 0;
    EXPECT_EQ(NextDocumentNames(counter).Page, "TabNr0");
    EXPECT_EQ(NextDocumentNames(counter).Page, "TabNr1");
    EXPECT_EQ(NextDocumentNames(counter).Page, "TabNr2");
    // Closing page 1 does not give its number back.
    EXPECT_EQ(NextDocumentNames(counter).Page, "TabNr3");
    EXPECT_EQ(counter, 4);
}

TEST(DocumentNames, Caption) {
    struct Row {
        const char *fileName, *displayPath;
        bool asNew;
        std::string caption;
        bool whole;
    } rows[] = {
        {"/w/abcdefghij.htm", "", false, "abcdefghij.htm", true},     // 14 characters
        {"/w/abcdefghijk.htm", "", false, "abcdefghijk.h...", false}, // 15
        {"/w/a-very-long-name.html", "", false, "a-very-long-n...", false},
        {"Temp/a-very-long-name.html", "ftp://host/x/a-very-long-name.html", false,
         "a-very-long-name.html", true},
        {"/w/short.html", "", true, UntitledName, true},
        {"/w/short.html", "", false, "short.html", true},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(DocumentCaption(r.fileName, r.asNew, r.displayPath), r.caption) << r.fileName;
        EXPECT_EQ(CaptionShownWhole(r.fileName, r.displayPath), r.whole) << r.fileName;
    }
    EXPECT_EQ(UntitledName, "Bez tytu\xB3u");
}

TEST(DocumentNames, HintIsTheNormalisedAbsolutePath) {
    struct Row {
        const char *fileName, *displayPath;
        bool asNew;
        const char* hint;
    } rows[] = {
        {"a/../b.html", "", false, "/w/b.html"},
        {"/x/./y//B.HTML", "", false, "/x/y/B.HTML"},
        {"//home/u/a.html", "", false, "/home/u/a.html"},
        {"Temp/f.html", "ftp://host/dir/f.html", false, "ftp://host/dir/f.html"},
        {"/w/x.html", "", true, "Bez tytu\xB3u"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(DocumentHint(r.fileName, r.asNew, r.displayPath, "/w"), r.hint) << r.fileName;
    // Letter case is kept: two spellings are two documents.
    EXPECT_NE(DocumentHint("/w/A.html", false, "", "/"), DocumentHint("/w/a.html", false, "", "/"));
}

TEST(DocumentNames, EditorHintAndTag) {
    EXPECT_EQ(EditorHint("/w/a.html", "", "ignored"), "/w/a.html");
    EXPECT_EQ(EditorHint("ftp://h/d/a.html", "ftp://h/d/a.html", "/d"), "/d");
    EXPECT_EQ(DocumentTag(5, false, true, 2), 2);  // shown whole: the FTP server index
    EXPECT_EQ(DocumentTag(5, false, false, 2), 5); // shortened: the page number
    EXPECT_EQ(DocumentTag(5, true, true, 2), 5);   // new
}

TEST(DocumentNames, WindowCaption) {
    EXPECT_EQ(DocumentWindowCaption("/w/a.html"), "Korvane PRO 4.3 - [/w/a.html]");
    EXPECT_TRUE(IsFtpPath("ftp://h/x"));
    EXPECT_TRUE(IsFtpPath("ftp:/x"));
    EXPECT_FALSE(IsFtpPath("ftp.html"));
}

} // namespace
