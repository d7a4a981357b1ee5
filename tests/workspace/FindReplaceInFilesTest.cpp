#include "workspace/FindReplaceInFiles.h"

#include "platform/os/FolderListing.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/TypInfo.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Hit {
    std::string file;
    int column;
    bool operator==(const Hit&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Hit& h) { return o << h.file << '@' << h.column; }

class FindInFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path().toStdString() + "/";
    }
    void write(const std::string& rel, const std::string& bytes) {
        fs::path p = root + rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string read(const std::string& rel) {
        std::ifstream in(root + rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Collects hits of find-only runs and of accepted replacements.
    void collect() {
        fr.AfterFind = [this](const std::string& f, int row, int col) {
            EXPECT_EQ(row, 1);
            hits.push_back({f.substr(root.size()), col});
        };
        fr.BeforeReplace = [this](const std::string& f, int, int col, bool& accept) {
            accept = declineAll ? false : true;
            asked.push_back({f.substr(root.size()), col});
        };
    }
    QTemporaryDir tmp;
    std::string root;
    TFindReplaceInFiles fr{nullptr};
    std::vector<Hit> hits, asked;
    bool declineAll = false;
};

} // namespace

TEST(UpperCasePolish, FoldsBothCodePagesAndNothingElse) {
    // ś ź ą ł ś ź ż ć ę ń ó of Windows-1250 and ISO-8859-2
    EXPECT_EQ(UpperCasePolish("\x9C\x9F\xB1\xB3\xB6\xB9\xBC\xBF\xE6\xEA\xF1\xF3"),
              "\x8C\x8F\xA1\xA3\xA6\xA5\xAC\xAF\xC6\xCA\xD1\xD3");
    EXPECT_EQ(UpperCasePolish("abz\xE9\xFC\xE8\x9A AZ09"), "ABZ\xE9\xFC\xE8\x9A AZ09");
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    EXPECT_EQ(UpperCasePolish(all).size(), 256u);
}

TEST(UpperCasePolish, Utf8FoldsThePolishLetters) {
    EXPECT_EQ(UpperCasePolishUtf8("zażółć gęślą jaźń"), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
    EXPECT_EQ(UpperCasePolishUtf8("é→x"), "é→X");
}

TEST(FindReplaceInFilesComponent, PublishedPropertiesInOrderWithDefaults) {
    TFindReplaceInFiles fr(nullptr);
    std::vector<std::string> names;
    for (const TPropInfo& p : TFindReplaceInFiles::StaticClassInfo().OwnProperties())
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Path", "FileMask", "FindText", "OnlyFindText",
                                               "ReplaceAll", "ReplaceText",
                                               "IncludeSubdirectories", "SearchOptions",
                                               "SearchWhere", "IntFindAttributes",
                                               "SetFindAttributes"}));
    EXPECT_EQ(fr.FileMask(), "*.*");
    EXPECT_TRUE(fr.ReplaceAll());
    EXPECT_FALSE(fr.OnlyFindText());
    EXPECT_EQ(fr.SearchWhere(), swInDirectories);
    EXPECT_EQ(fr.IntFindAttributes(), 32);
    EXPECT_EQ(fr.SetFindAttributes(), 1u << sfaArchive);
    EXPECT_EQ(GetEnumProp(fr, "SearchWhere"), "swInDirectories");
    RegisterWorkspaceClasses();
    EXPECT_NE(TClassRegistry::GetClass("TFindReplaceInFiles"), nullptr);
}

TEST(FindReplaceInFilesComponent, AttributesStayInStep) {
    TFindReplaceInFiles fr(nullptr);
    fr.SetIntFindAttributes(63);
    EXPECT_EQ(fr.SetFindAttributes(), 0x7Fu);
    fr.SetIntFindAttributes(1 + 16);
    EXPECT_EQ(fr.SetFindAttributes(), (1u << sfaReadOnly) | (1u << sfaDirectory));
    fr.SetSetFindAttributes((1u << sfaHidden) | (1u << sfaArchive));
    EXPECT_EQ(fr.IntFindAttributes(), 34);
    fr.SetSetFindAttributes(1u << sfaAnyFile);
    EXPECT_EQ(fr.IntFindAttributes(), 63);
    fr.SetPath("/a");
    EXPECT_EQ(fr.Path(), "/a/");
}

TEST_F(FindInFiles, FindOnlyResumesAfterEachMatch) {
    write("a.txt", "aaaa\r\n");
    collect();
    fr.SetFindText("aa");
    fr.SetOnlyFindText(true);
    fr.SearchDirectory(root, "*.txt");
    EXPECT_EQ(hits, (std::vector<Hit>{{"a.txt", 2}, {"a.txt", 4}}));
    EXPECT_EQ(read("a.txt"), "aaaa\r\n");
}

TEST_F(FindInFiles, ReplacementContainingTheSearchTextIsNotSearchedAgain) {
    write("a.txt", "aXa");
    collect();
    fr.SetFindText("a");
    fr.SetReplaceText("aa");
    fr.SearchDirectory(root, "");
    EXPECT_EQ(asked, (std::vector<Hit>{{"a.txt", 1}, {"a.txt", 4}}));
    EXPECT_EQ(read("a.txt"), "aaXaa"); // no final line end added
}

TEST_F(FindInFiles, PositionsCountTwoPerLineBreakWhateverTheLineEnd) {
    write("crlf.txt", "ab\r\ncd\r\nef");
    write("lf.txt", "ab\ncd\nef");
    write("cr.txt", "ab\rcd\ref");
    collect();
    fr.SetFindText("E");
    fr.SetOnlyFindText(true);
    fr.SearchDirectory(root, "*.txt");
    EXPECT_EQ(hits, (std::vector<Hit>{{"cr.txt", 9}, {"crlf.txt", 9}, {"lf.txt", 9}}));
}

TEST_F(FindInFiles, LfFileKeepsEveryUntouchedByte) {
    const std::string before = "one\ntwo old\r\nthree old\nno final end";
    write("mixed.html", before);
    write("untouched.html", "nothing\n");
    collect();
    fr.SetFindText("OLD\r\nthree");
    fr.SetReplaceText("new\r\n3");
    fr.SearchDirectory(root, "*.html");
    // The file's own line end is its first one, LF; the CR LF in the middle
    // is not one of those, so only a single-line search matches there.
    EXPECT_TRUE(asked.empty());
    fr.SetFindText("old");
    fr.SetReplaceText("new");
    fr.SearchDirectory(root, "*.html");
    EXPECT_EQ(read("mixed.html"), "one\ntwo new\r\nthree new\nno final end");
    EXPECT_EQ(read("untouched.html"), "nothing\n");
    // A line break in the texts stands for the file's line end.
    asked.clear();
    fr.SetFindText("one\r\ntwo");
    fr.SetReplaceText("1\r\n2");
    fr.SearchDirectory(root, "*.html");
    EXPECT_EQ(asked, (std::vector<Hit>{{"mixed.html", 8}}));
    EXPECT_EQ(read("mixed.html"), "1\n2 new\r\nthree new\nno final end");
}

TEST_F(FindInFiles, DeclinedReplacementsLeaveTheFileUnwritten) {
    write("a.txt", "x\ny\n");
    auto before = fs::last_write_time(root + "a.txt");
    collect();
    declineAll = true;
    int saves = 0;
    fr.AfterSaveClose = [&](const std::string&) { ++saves; };
    fr.SetFindText("x");
    fr.SetReplaceText("z");
    fr.SearchDirectory(root, "");
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(read("a.txt"), "x\ny\n");
    EXPECT_EQ(fs::last_write_time(root + "a.txt"), before);
}

TEST_F(FindInFiles, EmptySearchTextFindsNothing) {
    write("a.txt", "abc");
    collect();
    fr.SetOnlyFindText(true);
    fr.SearchDirectory(root, "");
    EXPECT_TRUE(hits.empty());
}

TEST_F(FindInFiles, CaseInsensitiveFoldsPolishInBothCodePages) {
    write("win.txt", "\xA3\xD3\x8F"); // ŁÓŹ in Windows-1250
    write("iso.txt", "<meta charset=ISO-8859-2>\xA3\xD3\xAC"); // ŁÓŹ in ISO-8859-2
    collect();
    fr.SetFindText("\xB3\xF3\x9F"); // łóź
    fr.SetOnlyFindText(true);
    fr.SearchDirectory(root, "");
    EXPECT_EQ(hits, (std::vector<Hit>{{"iso.txt", 28}, {"win.txt", 3}}));
    hits.clear();
    fr.SetSearchOptions(soCaseSensitive);
    fr.SearchDirectory(root, "");
    EXPECT_TRUE(hits.empty());
}

TEST_F(FindInFiles, Utf8PageIsSearchedAndChangedInUtf8) {
    write("u.html", "<meta charset=\"utf-8\">\nZAŻÓŁĆ gęślą\n");
    collect();
    fr.SetFindText("\xBF\xF3\xB3\xE6"); // żółć in Windows-1250
    fr.SetReplaceText("\xB9\x9C"); // ąś
    fr.SearchDirectory(root, "*.html");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(read("u.html"), "<meta charset=\"utf-8\">\nZAąś gęślą\n");
    // The hit maps to the editor's text, where each letter is one character.
    std::string bytes = "<meta charset=\"utf-8\">\nZAŻÓŁĆ gęślą\n";
    EXPECT_EQ(EditorPositionOfFileHit(bytes, asked[0].column), 24 + 6);
}

TEST_F(FindInFiles, IsoPageGetsIsoBytesForPolishReplacements) {
    write("iso.html", "<meta charset=iso-8859-2>x");
    collect();
    fr.SetFindText("x");
    fr.SetReplaceText("\xB9\x9C\x9F"); // ąśź in Windows-1250
    fr.SearchDirectory(root, "");
    EXPECT_EQ(read("iso.html"), "<meta charset=iso-8859-2>\xB1\xB6\xBC");
}

TEST_F(FindInFiles, EditorPositionCountsTabsAsSevenBlanks) {
    EXPECT_EQ(EditorPositionOfFileHit("\tab\r\nx", 3), 9);
    EXPECT_EQ(EditorPositionOfFileHit("ab\nx", 5), 5);
}

TEST_F(FindInFiles, DefaultAttributesSkipHiddenFilesAndFolders) {
    write("a.txt", "hit");
    write(".hidden.txt", "hit");
    write("sub/b.txt", "hit");
    write(".git/c.txt", "hit");
    collect();
    fr.SetFindText("hit");
    fr.SetOnlyFindText(true);
    fr.SearchDirectory(root, "");
    EXPECT_EQ(hits, (std::vector<Hit>{{"a.txt", 3}}));
    hits.clear();
    fr.SetIncludeSubdirectories(true);
    fr.SearchDirectory(root, "");
    EXPECT_EQ(hits, (std::vector<Hit>{{"a.txt", 3}, {"sub/b.txt", 3}}));
    hits.clear();
    fr.SetIntFindAttributes(faArchive | faHidden);
    fr.SearchDirectory(root, "");
    // Hidden files are searched now, but hidden folders are still not entered.
    EXPECT_EQ(hits, (std::vector<Hit>{{".hidden.txt", 3}, {"a.txt", 3}, {"sub/b.txt", 3}}));
}

TEST_F(FindInFiles, SubfoldersAfterFilesAndLinkLoopsVisitedOnce) {
    write("z.txt", "hit");
    write("a/x.txt", "hit");
    write("a/b/y.txt", "hit");
    fs::create_directory_symlink(root + "a", root + "a/b/up");
    fs::create_directory_symlink(root + "a", root + "link");
    collect();
    fr.SetFindText("hit");
    fr.SetOnlyFindText(true);
    fr.SetIncludeSubdirectories(true);
    fr.SearchDirectory(root, "*.txt");
    EXPECT_EQ(hits, (std::vector<Hit>{{"z.txt", 3}, {"a/x.txt", 3}, {"a/b/y.txt", 3}}));
}

TEST_F(FindInFiles, NameOutsideTheCodePageReachesOnlyItsOwnFile) {
    write("\xE2\x86\x92.txt", "abc");  // "→.txt"
    write("\x3F.txt", "abc");         // "?.txt", what the other name shows as
    collect();
    fr.SetFindText("b");
    fr.SetReplaceText("X");
    fr.SearchDirectory(root, "");
    EXPECT_EQ(asked, (std::vector<Hit>{{"?.txt", 2}, {"?.txt", 2}}));
    EXPECT_EQ(read("\xE2\x86\x92.txt"), "aXc");
    EXPECT_EQ(read("?.txt"), "aXc");
}

TEST_F(FindInFiles, ExecuteSplitsAtTheLastSeparatorOnly) {
    write("we:ird/a.htm", "hit");
    write("we:ird/a.html", "hit");
    collect();
    fr.SetFindText("hit");
    fr.SetOnlyFindText(true);
    fr.Execute(std::vector<std::string>{root + "we:ird/a.htm"});
    EXPECT_EQ(hits, (std::vector<Hit>{{"we:ird/a.htm", 3}}));
    EXPECT_EQ(SplitFolderEntry("c:\\x\\*.htm"), std::make_pair(std::string("c:\\x\\"), std::string("*.htm")));
}

TEST_F(FindInFiles, ProjectFilesEachOnceAndNoSameNamedFilesBelow) {
    write("site/index.html", "a");
    write("site/old/index.html", "a");
    collect();
    fr.SetFindText("a");
    fr.SetReplaceText("ab");
    fr.SetIncludeSubdirectories(true);
    fr.ProcessFiles({root + "site/index.html", root + "site/./index.html", root + "missing.html"});
    EXPECT_EQ(read("site/index.html"), "ab");
    EXPECT_EQ(read("site/old/index.html"), "a");
}

TEST_F(FindInFiles, UnreadableFileEndsTheRunWithAnError) {
    collect();
    fr.SetFindText("a");
    EXPECT_THROW(fr.ProcessFile(root + "none.txt"), EFOpenError);
}

TEST_F(FindInFiles, BeforeOpenReadCanRefuseAFile) {
    write("a.txt", "a");
    collect();
    std::vector<std::string> events;
    fr.BeforeOpenRead = [&](const std::string&, bool& accept) {
        events.push_back("before");
        accept = false;
    };
    fr.AfterOpenRead = [&](const std::string&) { events.push_back("after"); };
    fr.SetFindText("a");
    fr.SetOnlyFindText(true);
    fr.SearchDirectory(root, "");
    EXPECT_EQ(events, std::vector<std::string>{"before"});
    EXPECT_TRUE(hits.empty());
}

// Hits at every offset across the blocks the search takes at a time, among
// near misses and mixed line ends, both letter cases.
TEST_F(FindInFiles, EveryOffsetAmongNearMissesAndMixedLineEnds) {
    const std::string filler = "ab\rcd\nef\r\nKORVANx xORVANE k\n\r";
    auto positionOf = [](const std::string& page, size_t last) {
        int64_t pos = int64_t(last) + 1;
        for (size_t i = 0; i <= last; ++i) {
            const bool loneLf = page[i] == '\n' && (i == 0 || page[i - 1] != '\r');
            const bool loneCr = page[i] == '\r' && (i + 1 == page.size() || page[i + 1] != '\n');
            pos += loneLf || loneCr;
        }
        return int(pos);
    };
    collect();
    fr.SetFindText("korvane");
    fr.SetOnlyFindText(true);
    for (bool caseSensitive : {false, true}) {
        fr.SetSearchOptions(caseSensitive ? soCaseSensitive : 0);
        for (size_t offset = 0; offset < 100; ++offset) {
            std::string page;
            while (page.size() < offset) page += filler;
            page.resize(offset);
            const size_t first = page.size();
            page += "KoRvAnE";
            page += filler.substr(0, offset % filler.size());
            const size_t second = page.size();
            page += "korvane";
            page += filler.substr(0, (offset * 7) % filler.size());
            write("p.txt", page);
            hits.clear();
            fr.ProcessFile(root + "p.txt");
            std::vector<Hit> expected;
            if (!caseSensitive) expected.push_back({"p.txt", positionOf(page, first + 6)});
            expected.push_back({"p.txt", positionOf(page, second + 6)});
            EXPECT_EQ(hits, expected) << "offset " << offset << (caseSensitive ? " exact" : "");
        }
    }
}

// A case-insensitive ASCII text in a UTF-8 page finds what a search of the
// page's UTF-8 folding finds, which leaves the byte after a lead byte as it is.
TEST_F(FindInFiles, AsciiTextInUtf8PageFindsWhatTheUtf8FoldingFinds) {
    const std::string head = "<meta charset=utf-8>";
    const std::vector<std::string> bodies = {"\xC4korvane",
                                             "\xC4\xC4korvane",
                                             "\xC4\xC4\xC4korvane",
                                             "\xC4Korvane",
                                             "ą korvane ękorvane",
                                             "x\xC5kORVANE\xC3",
                                             "\xC3\xB3korvane\xF0korvane",
                                             "korvane\xC4korvanekorvane"};
    collect();
    fr.SetFindText("Korvane");
    fr.SetOnlyFindText(true);
    for (const std::string& body : bodies) {
        for (const std::string& page : {head + body, body}) {
            write("p.txt", page);
            hits.clear();
            fr.ProcessFile(root + "p.txt");
            const std::string hay =
                page == body ? UpperCasePolish(page) : UpperCasePolishUtf8(page);
            std::vector<Hit> expected;
            for (size_t p = hay.find("KORVANE"); p != std::string::npos;
                 p = hay.find("KORVANE", p + 7))
                expected.push_back({"p.txt", int(p + 7)});
            EXPECT_EQ(hits, expected) << page;
        }
    }
    write("p.txt", head + "\xC4korvane");
    hits.clear();
    fr.ProcessFile(root + "p.txt");
    EXPECT_TRUE(hits.empty());
}
