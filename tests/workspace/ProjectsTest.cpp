// Project files byte for byte, the project list, the refusals of new names,
// the collection of a project's files and the file list's rules, on real files.
#include "workspace/Projects.h"

#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>

namespace {

std::string w(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

class ProjectsTest : public ::testing::Test {
protected:
    // A file under the temporary folder, named by a program string.
    std::string file(const std::string& rel, const std::string& bytes = "x") {
        const std::string name = tmp_.path() + "/" + rel;
        TempFolder::write(osPath(name), bytes);
        return name;
    }
    std::string folder(const std::string& rel) {
        const std::string name = tmp_.path() + "/" + rel;
        std::filesystem::create_directories(osPath(name));
        return name;
    }
    TProjectDocument load(const std::string& text) {
        const std::string name = file("p.kvp", text);
        TProjectDocument d;
        d.LoadFromFile(name);
        return d;
    }
    TempFolder tmp_;
};

TEST_F(ProjectsTest, NewFileIsItsTwoLinesWithValuesEscaped) {
    EXPECT_EQ(NewProjectFileText("", ""), "<project author='' email=''>\r\n</project>\r\n");
    EXPECT_EQ(NewProjectFileText(w("Jan O'Brien & Żona"), "a\"b<c@d.pl"),
              w("<project author='Jan O&apos;Brien &amp; Żona' email='a&quot;b&lt;c@d.pl'>\r\n"
                "</project>\r\n"));
    // The new file reads as the project it names.
    TProjectDocument d = load(NewProjectFileText(w("Jan O'Brien & Żona"), "m@x.pl"));
    EXPECT_EQ(std::string(d.Root().name()), "project");
    EXPECT_EQ(d.Root().attribute("author").value(), w("Jan O'Brien & Żona"));
    EXPECT_FALSE(d.Root().first_child());
}

TEST_F(ProjectsTest, SavedNestedProjectByteForByte) {
    // An older file: LF, double quotes, odd case, a bare "&", Windows-1250
    // bytes (\xb9 is "ą", \x9c "ś"), some blanks and a declaration-free start.
    const std::string old =
        "<project author=\"Ala\" email=\"a@b.pl\">\n"
        " <FOLDER name=\"Strony & r\xb9\x9c\">\n"
        "   <file path=\"/www/index.html\"/>\n"
        "   <folder name=\"pusty\"></folder>\n"
        " </FOLDER>\n"
        " <rfolder name=\"img\" path=\"/www/img\">\n"
        "  <rfolder name=\"male\" path=\"/www/img/male\" />\n"
        " </rfolder>\n"
        " <file path='/www/O&apos;Hara.css'/>\n"
        "</project>\n";
    TProjectDocument d = load(old);
    const std::string expected =
        "<project author='Ala' email='a@b.pl'>\r\n"
        "  <FOLDER name='Strony &amp; r\xb9\x9c'>\r\n"
        "    <file path='/www/index.html'/>\r\n"
        "    <folder name='pusty'/>\r\n"
        "  </FOLDER>\r\n"
        "  <rfolder name='img' path='/www/img'>\r\n"
        "    <rfolder name='male' path='/www/img/male'/>\r\n"
        "  </rfolder>\r\n"
        "  <file path='/www/O&apos;Hara.css'/>\r\n"
        "</project>\r\n";
    EXPECT_EQ(ProjectDocumentText(d.Doc), expected);
    const std::string saved = tmp_ / "saved.kvp";
    d.SaveToFile(saved);
    EXPECT_EQ(TempFolder::read(saved), expected);
    // Read back, the same bytes again.
    TProjectDocument again;
    again.LoadFromFile(saved);
    EXPECT_EQ(ProjectDocumentText(again.Doc), expected);
}

TEST_F(ProjectsTest, EveryKindOfEntrySurvivesWritingAndReading) {
    const std::string names[] = {w("O'Reilly & syn"), w("Zażółć gęślą jaźń"), "a<b>\"c\"", "&amp;",
                                 "tab\there\r\nline"};
    for (const std::string& name : names) {
        TProjectDocument d = load(NewProjectFileText(name, name));
        pugi::xml_node f = AddProjectFolderElement(d.Root(), name);
        AddProjectFileElement(f, "/www/" + name + ".html");
        AddProjectRealFolderElement(f, "/www/" + name + "/");
        AddProjectFileElement(d.Root(), "/" + name);
        const std::string saved = tmp_ / "kinds.kvp";
        d.SaveToFile(saved);
        TProjectDocument r;
        r.LoadFromFile(saved);
        pugi::xml_node root = r.Root();
        EXPECT_EQ(root.attribute("author").value(), name);
        EXPECT_EQ(root.attribute("email").value(), name);
        pugi::xml_node folderEl = root.first_child();
        EXPECT_EQ(std::string(folderEl.name()), "folder");
        EXPECT_EQ(folderEl.attribute("name").value(), name);
        EXPECT_EQ(folderEl.first_child().attribute("path").value(), "/www/" + name + ".html");
        pugi::xml_node real = folderEl.first_child().next_sibling();
        EXPECT_EQ(std::string(real.name()), "rfolder");
        EXPECT_EQ(real.attribute("name").value(), name);
        EXPECT_EQ(real.attribute("path").value(), "/www/" + name);
        EXPECT_EQ(folderEl.next_sibling().attribute("path").value(), "/" + name);
    }
}

TEST_F(ProjectsTest, UnreadableFileThrows) {
    TProjectDocument d;
    EXPECT_THROW(d.LoadFromFile(tmp_ / "none.kvp"), Exception);
    EXPECT_THROW(load("<project><folder></project>"), Exception);
    EXPECT_THROW(load(""), Exception);
}

TEST_F(ProjectsTest, ProjectListKeepsOrderAndNames) {
    folder("home/Settings");
    TProjectList list(tmp_ / "home/Settings/Projects.ini");
    EXPECT_TRUE(list.Names().empty());
    list.Register("Strona", "/www/Strona.kvp");
    list.Register(w("Żółw"), w("/www/Żółw.kvp"));
    list.Register("Alfa", "/a/Alfa.kvp");
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Strona", w("Żółw"), "Alfa"}));
    EXPECT_EQ(list.FileOf(w("Żółw")), w("/www/Żółw.kvp"));
    EXPECT_TRUE(list.Contains("strona"));
    list.Remove("Strona");
    EXPECT_EQ(list.Names(), (std::vector<std::string>{w("Żółw"), "Alfa"}));
    EXPECT_EQ(list.FileOf("Strona"), "");
    EXPECT_EQ(TempFolder::read(tmp_ / "home/Settings/Projects.ini"),
              w("[Projects]\r\nŻółw=/www/Żółw.kvp\r\nAlfa=/a/Alfa.kvp\r\n"));
    // The default list is the program folder's.
    EXPECT_EQ(ProjectsIniName(), ProgramDir() + "Settings/Projects.ini");
}

TEST_F(ProjectsTest, NewNamesAreRefused) {
    TProjectList list(tmp_ / "Projects.ini");
    list.Register("Stary", tmp_ / "Stary.kvp");
    const std::string taken = file("Zajety.kvp", "<project/>");
    struct Case {
        std::string name, file;
        bool refused;
    } cases[] = {
        {"Nowy", tmp_ / "Nowy.kvp", false},
        {w("Żółć"), tmp_ / "x.kvp", false},
        {"", tmp_ / ".kvp", true},
        {"  ", tmp_ / "  .kvp", true},
        {"a/b", tmp_ / "a/b.kvp", true},
        {"a\\b", tmp_ / "a\\b.kvp", true},
        {"a=b", tmp_ / "a=b.kvp", true},
        {"Stary", tmp_ / "inny.kvp", true},
        {"stary", tmp_ / "inny.kvp", true},
        {"Zajety", taken, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!ProjectNameRefusal(list, c.name, c.file).empty(), c.refused) << c.name;
    EXPECT_EQ(ProjectNameRefusal(list, "Stary", "x"), w("Projekt o nazwie \"Stary\" już istnieje!"));
    EXPECT_EQ(ProjectFileName("/www", "S"), "/www/S.kvp");
    EXPECT_EQ(ProjectFileName("/www/", "S"), "/www/S.kvp");
}

TEST_F(ProjectsTest, CollectionGivesEachFileOnceInTheOrderFirstSeen) {
    const std::string a = file("site/a.html");
    const std::string b = file("site/b.css");
    const std::string c = file("site/sub/c.html");
    file("site/.hidden.html");
    folder("site/dir.html");
    const std::string missing = tmp_ / "gone.html";
    TProjectDocument d = load(NewProjectFileText("", ""));
    pugi::xml_node v = AddProjectFolderElement(d.Root(), "v");
    AddProjectFileElement(v, b);
    AddProjectFileElement(v, missing);
    AddProjectFileElement(d.Root(), b);
    AddProjectFileElement(d.Root(), "");
    pugi::xml_node r = AddProjectRealFolderElement(v, tmp_ / "site");
    AddProjectRealFolderElement(r, tmp_ / "site/sub");
    AddProjectRealFolderElement(d.Root(), tmp_ / "site/");
    EXPECT_EQ(CollectProjectFiles(d, "*.*"), (std::vector<std::string>{b, missing, a, c}));
    EXPECT_EQ(CollectProjectFiles(d, "*.html"), (std::vector<std::string>{missing, a, c}));
    EXPECT_EQ(CollectProjectFiles(d, "*.CSS;*.js"), (std::vector<std::string>{b}));
    // The size message counts the missing file but sums only those that exist.
    int64_t total = 0;
    const auto all = CollectProjectFiles(d, "*.*");
    for (const std::string& f : all) total += std::max<int64_t>(0, ProjectFileSize(f));
    EXPECT_EQ(ProjectFileSize(missing), -1);
    EXPECT_EQ(ProjectSizeMessage(all.size(), total),
              w("Ilość plików: 4\r\n\r\nRozmiar projektu: 3,00 bajtów"));
}

TEST_F(ProjectsTest, ListingRules) {
    const std::string a = file("site/a.html", std::string(1500, 'a'));
    const std::string b = file("site/b.css");
    file("site/.ukryty.html");
    folder("site/katalog.html");
    TProjectDocument d = load(NewProjectFileText("", ""));
    pugi::xml_node v = d.Root();
    AddProjectFolderElement(v, "f");
    AddProjectFileElement(v, tmp_ / "gone.html");
    AddProjectFileElement(v, b);
    AddProjectFileElement(v, a);
    AddProjectFileElement(v, "");
    // A virtual folder: only existing files that match, with their positions.
    auto listed = ListProjectFileElements(v, "*.html;*.htm");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].path, a);
    EXPECT_EQ(listed[0].index, 3);
    EXPECT_EQ(std::string(listed[0].element.attribute("path").value()), a);
    EXPECT_EQ(ListProjectFileElements(v, "*.*").size(), 2u);
    // A real folder: no folders and no hidden files.
    auto real = ListProjectRealFolder(tmp_ / "site", "*.*");
    ASSERT_EQ(real.size(), 2u);
    EXPECT_EQ(real[0].path, a);
    EXPECT_EQ(real[1].path, b);
    EXPECT_FALSE(real[0].element);
    EXPECT_EQ(ListProjectRealFolder(tmp_ / "site", "*.n").size(), 0u);
    // The categories' masks.
    EXPECT_EQ(ProjectCategoryMasks(5), "*.jpg;*.jpeg;*.gif;*.png");
    EXPECT_EQ(ProjectCategoryMasks(9), "*.php;*.php3;*.asp;*.pl;*.cgi");
    EXPECT_EQ(ProjectCategoryMasks(4), "");
}

TEST_F(ProjectsTest, SizeTexts) {
    struct Case {
        int64_t bytes;
        const char* column;
        const char* total;
    } cases[] = {
        {-1, "       1 KB", nullptr},
        {0, "       1 KB", "0,00 bajtów"},
        {500, "       1 KB", "500,00 bajtów"},
        {1024, "       1 KB", "1024,00 bajtów"},
        {1600, "       2 KB", "1,56 KB"},
        {2048, "       2 KB", "2,00 KB"},
        {2097152, "    2048 KB", "2,00 MB"},
        {123456789012, "120563271 KB", "117737,57 MB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectFileSizeText(c.bytes), c.column) << c.bytes;
        if (c.total) {
            EXPECT_EQ(ProjectSizeText(c.bytes), w(c.total)) << c.bytes;
        }
    }
}

TEST_F(ProjectsTest, SubfoldersFollowNoLinkBackAndSkipNamesTheCodePageCannotHold) {
    folder("www/a/b");
    folder("www/c");
    std::filesystem::create_directory_symlink(tmp_ / "www", tmp_ / "www/a/b/up");
    std::filesystem::create_directories(tmp_ / "www/\xe4\xb8\xad");  // a CJK name
    folder(w("www/źródła"));
    TProjectDocument d = load(NewProjectFileText("", ""));
    pugi::xml_node top = AddProjectRealFolderElement(d.Root(), tmp_ / "www");
    TProjectScan scan;
    AddProjectSubfolders(top, tmp_ / "www", scan);
    const std::string p = tmp_.path();
    EXPECT_EQ(ProjectDocumentText(d.Doc),
              "<project author='' email=''>\r\n"
              "  <rfolder name='www' path='" + p + "/www'>\r\n"
              "    <rfolder name='a' path='" + p + "/www/a'>\r\n"
              "      <rfolder name='b' path='" + p + "/www/a/b'/>\r\n"
              "    </rfolder>\r\n"
              "    <rfolder name='c' path='" + p + "/www/c'/>\r\n"
              "    <rfolder name='" + w("źródła") + "' path='" + p + w("/www/źródła") + "'/>\r\n"
              "  </rfolder>\r\n"
              "</project>\r\n");
    EXPECT_EQ(scan.skipped, std::vector<std::string>{"\xe4\xb8\xad"});
}

TEST_F(ProjectsTest, ScannedFolderHasSubfoldersFirstThenFiles) {
    const std::string a = file("www/a.html");
    const std::string s = file("www/sub/s.css");
    file("www/.git/config");
    std::filesystem::create_directory_symlink(tmp_ / "www", tmp_ / "www/sub/loop");
    TProjectDocument d = load(NewProjectFileText("", ""));
    TProjectScan scan;
    pugi::xml_node f = AddProjectScannedFolder(d.Root(), tmp_ / "www", scan);
    EXPECT_EQ(std::string(f.attribute("name").value()), "www");
    EXPECT_EQ(ProjectDocumentText(d.Doc),
              "<project author='' email=''>\r\n"
              "  <folder name='www'>\r\n"
              "    <folder name='sub'>\r\n"
              "      <file path='" + s + "'/>\r\n"
              "    </folder>\r\n"
              "    <file path='" + a + "'/>\r\n"
              "  </folder>\r\n"
              "</project>\r\n");
    EXPECT_TRUE(scan.skipped.empty());
}

} // namespace
