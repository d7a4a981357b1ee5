#include "workspace/FileListText.h"

#include <gtest/gtest.h>

#include <set>

TEST(FileListText, SizeInKilobytes) {
    struct Case {
        int64_t bytes;
        const char* text;
    } cases[] = {{0, "       1 KB"},    {100, "       1 KB"},  {1024, "       1 KB"},
                 {1536, "       2 KB"}, {2560, "       3 KB"}, {123456789, "  120563 KB"},
                 {int64_t(1) << 40, "1073741824 KB"}};
    for (const Case& c : cases) EXPECT_EQ(FileSizeText(c.bytes), c.text) << c.bytes;
}

TEST(FileListText, NextFreeDocumentName) {
    std::set<std::string> files;
    auto exists = [&](const std::string& n) { return files.count(n) > 0; };
    EXPECT_EQ(NextFreeDocumentName("html", exists), "NowyDokument.html");
    files = {"NowyDokument.html", "NowyDokument1.html", "NowyDokument3.html"};
    EXPECT_EQ(NextFreeDocumentName("html", exists), "NowyDokument2.html");
    EXPECT_EQ(NextFreeDocumentName("htm", exists), "NowyDokument.htm");
}

TEST(FileListText, ColumnKinds) {
    EXPECT_EQ(SortKindOfColumn("Rozmiar"), TSortKind::Number);
    EXPECT_EQ(SortKindOfColumn("Wielko\x9C\xE6"), TSortKind::Number);
    EXPECT_EQ(SortKindOfColumn("Linia"), TSortKind::Number);
    EXPECT_EQ(SortKindOfColumn("Znak"), TSortKind::Number);
    EXPECT_EQ(SortKindOfColumn("Data"), TSortKind::Date);
    EXPECT_EQ(SortKindOfColumn("Data modyfikacji"), TSortKind::Date);
    EXPECT_EQ(SortKindOfColumn("Nazwa pliku"), TSortKind::Text);
    EXPECT_EQ(SortKindOfColumn("Typ"), TSortKind::Text);
}

TEST(FileListText, Comparisons) {
    auto parse = [](std::string_view s, double& v) {
        // "dd.mm.yyyy" as a stand-in system format
        int d, m, y;
        if (std::sscanf(std::string(s).c_str(), "%2d.%2d.%4d", &d, &m, &y) != 3) return false;
        v = y * 10000 + m * 100 + d;
        return true;
    };
    struct Case {
        const char* a;
        const char* b;
        TSortKind kind;
        int sign;
    } cases[] = {
        {"       9 KB", "      10 KB", TSortKind::Number, -1},
        {"      10 KB", "       9 KB", TSortKind::Text, 1}, // as text, blanks first
        {"1 234 567", "99 999", TSortKind::Number, 1},
        {"12", "12", TSortKind::Number, 0},
        {"abc", "5", TSortKind::Number, 1}, // unparsed after parsed
        {"abc", "ABD", TSortKind::Number, -1},
        {"2004-03-07 09:05", "2004-03-07 10:00", TSortKind::Date, -1},
        {"2003-12-31 23:59", "2004-01-01 00:00", TSortKind::Date, -1},
        {"07.03.2004", "01.01.2005", TSortKind::Date, -1},
        {"bad", "01.01.2005", TSortKind::Date, 1},
        {"index.HTML", "INDEX.html", TSortKind::Text, 0},
        {"a", "B", TSortKind::Text, -1},
    };
    for (const Case& c : cases) {
        const int r = CompareColumnTexts(c.a, c.b, c.kind, parse);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(FileListText, BarPosition) {
    EXPECT_EQ(BarPosition("<?php | ?>"), 7);
    EXPECT_EQ(BarPosition("|"), 1);
    EXPECT_EQ(BarPosition("none"), 0);
    EXPECT_EQ(BarPosition(""), 0);
}
