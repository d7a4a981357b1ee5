#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

TEST(SysUtils, PosAndCopyAreOneBasedAndClamp) {
    EXPECT_EQ(Pos("b", "abcb"), 2);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(PosEx("b", "abcb", 3), 4);
    EXPECT_EQ(PosEx("b", "abcb", 9), 0);
    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Copy("abcdef", 0, 2), "ab"); // index below 1 counts as 1
    EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
    EXPECT_EQ(Copy("abcdef", 7, 1), "");
    EXPECT_EQ(Copy("abcdef", 2, -1), "");
}

TEST(SysUtils, DeleteAndInsert) {
    std::string s = "abcdef";
    Delete(s, 2, 2);
    EXPECT_EQ(s, "adef");
    Delete(s, 0, 2); // out of range: nothing
    EXPECT_EQ(s, "adef");
    Delete(s, 3, 99);
    EXPECT_EQ(s, "ad");
    Insert("XY", s, 2);
    EXPECT_EQ(s, "aXYd");
    Insert("!", s, 99); // past the end appends
    EXPECT_EQ(s, "aXYd!");
    Insert("<", s, -3);
    EXPECT_EQ(s, "<aXYd!");
}

TEST(SysUtils, TrimRemovesBlanksAndControls) {
    EXPECT_EQ(Trim(" \t\r\nab c \x01"), "ab c");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a \r\n"), "  a");
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0"); // no-break space is not trimmed
}

TEST(SysUtils, Comparisons) {
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_LT(CompareText("abc", "abd"), 0);
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
    EXPECT_NE(CompareStr("abc", "ABC"), 0);
    EXPECT_TRUE(SameText("Shortcuts.ini", "SHORTCUTS.INI"));
    EXPECT_FALSE(SameText("\xB9", "\xA5")); // ą vs Ą: CompareText ignores A-Z only
    EXPECT_TRUE(AnsiSameText("\xB9", "\xA5"));
}

TEST(SysUtils, IntegerTexts) {
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"12", true, 12},           {"  -7", true, -7},     {"+3", true, 3},
        {"$FF", true, 255},         {"0x10", true, 16},     {"$FFFFFFFF", true, -1},
        {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},   {"12 ", false, 0},      {"", false, 0},
        {"-", false, 0},            {"1e3", false, 0},      {"$", false, 0},
    };
    for (const auto& c : cases) {
        int v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << c.text;
    }
    try {
        StrToInt("x1");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'x1' is not a valid integer value");
    }
}

TEST(SysUtils, StringReplaceFlags) {
    EXPECT_EQ(StringReplace("aXbxc", "x", "-", 0), "aXb-c");
    EXPECT_EQ(StringReplace("aXbxc", "x", "-", rfIgnoreCase), "a-bxc");
    EXPECT_EQ(StringReplace("aXbxc", "x", "-", rfReplaceAll | rfIgnoreCase), "a-b-c");
    EXPECT_EQ(StringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa"); // no re-scan
    EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
    // Ignoring case covers Polish letters and keeps the original bytes elsewhere.
    EXPECT_EQ(StringReplace("\xA5la \xB9la", "\xB9LA", "x", rfReplaceAll | rfIgnoreCase), "x x");
}

TEST(SysUtils, QuotedStrDoublesQuotes) {
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(AnsiQuotedStr("a\"b", '"'), "\"a\"\"b\"");
}

TEST(SysUtils, FileNamePartsSplitAtBothSeparators) {
    struct Case {
        const char* name;
        const char* path;
        const char* dir;
        const char* file;
        const char* ext;
    } cases[] = {
        {"/home/u/a.html", "/home/u/", "/home/u", "a.html", ".html"},
        {"C:\\www\\img\\Foto.JPG", "C:\\www\\img\\", "C:\\www\\img", "Foto.JPG", ".JPG"},
        {"Settings\\Tags/a.tag", "Settings\\Tags/", "Settings\\Tags", "a.tag", ".tag"},
        {"/a.b/noext", "/a.b/", "/a.b", "noext", ""},
        {"/", "/", "/", "", ""},
        {"C:\\", "C:\\", "C:\\", "", ""},
        {"plain", "", "", "plain", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
        EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
        EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
        EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
    }
    EXPECT_EQ(ChangeFileExt("/x/a.htm", ".html"), "/x/a.html");
    EXPECT_EQ(ChangeFileExt("/x.d/a", ".txt"), "/x.d/a.txt");
}
