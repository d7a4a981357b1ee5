#include "workspace/ResultsFile.h"

#include <gtest/gtest.h>

TEST(ResultsFile, WrittenAndReadBack) {
    std::vector<TResultHit> hits{{"/site/a.html", "12"}, {"/site/b\xB9.html", "7"}};
    std::string text = WriteResults(hits);
    EXPECT_EQ(text, "/site/a.html\r\n@12\r\n/site/b\xB9.html\r\n@7\r\n");
    EXPECT_EQ(ReadResults(text), hits);
}

TEST(ResultsFile, ReaderSkipsEmptyLinesAndGivesLoneCaptionsPositionOne) {
    EXPECT_EQ(ReadResults("a\n\n@3\n\r\nb\nc\n@9"),
              (std::vector<TResultHit>{{"a", "3"}, {"b", "1"}, {"c", "9"}}));
    EXPECT_EQ(ReadResults("last"), (std::vector<TResultHit>{{"last", "1"}}));
    EXPECT_TRUE(ReadResults("").empty());
}

TEST(ResultsFile, NameGetsExtensionOnce) {
    EXPECT_EQ(ResultsFileName("wynik"), "wynik.rsl");
    EXPECT_EQ(ResultsFileName("/tmp/x.rsl"), "/tmp/x.rsl");
    EXPECT_EQ(ResultsFileName("x.rsl.txt"), "x.rsl.txt.rsl");
}
