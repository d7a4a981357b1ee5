// The preview's address decision and the web dialogs' addresses and news file.
#include "workspace/WebAddresses.h"
#include "platform/os/Registry.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

TEST(WebAddresses, MappingAppliesAtAFolderBoundaryKeepingCaseAndEncoding) {
    const std::vector<TServerMapping> rows = {{"/srv/other", "http://o/"},
                                              {"www", "http://localhost:8000"},
                                              {"/home/u/site/", "http://s/base/"}};
    struct Case {
        const char* path;
        const char* address;
    } cases[] = {
        {"/home/u/site/Dir/Page.HTML", "http://s/base/Dir/Page.HTML"},
        {"/HOME/U/SITE/a.html", "http://s/base/a.html"},               // case of the folder ignored
        {"/old/www/sub/a b.html", "http://localhost:8000/sub/a%20b.html"}, // inside the path
        {"/old/www/www/x.html", "http://localhost:8000/www/x.html"},   // the first occurrence
        {"/old/awww/x.html", ""},                                      // no folder boundary
        {"/home/u/site2/x.html", ""},
        {"/srv/other/\xb9.html", "http://o/%C4%85.html"},              // UTF-8 of the 1250 letter
    };
    for (const Case& c : cases) EXPECT_EQ(MapServerAddress(c.path, rows), c.address) << c.path;
}

TEST(WebAddresses, PreviewTargetChoosesCopyDocumentOrServer) {
    const std::vector<TServerMapping> rows = {{"/www", "http://s/"}};
    auto t = PreviewTarget("/www/Dir/Page.HTML", false, true, rows, true, "/p/");
    EXPECT_EQ(t.Address, "http://s/Dir/Page.HTML");
    EXPECT_TRUE(t.Mapped);
    EXPECT_TRUE(t.Copy.empty());
    t = PreviewTarget("/www/Dir/Page.HTML", false, true, rows, false, "/p/");
    EXPECT_EQ(t.Address, "/www/Dir/kv~temp.HTML");
    EXPECT_EQ(t.Copy, t.Address);
    EXPECT_FALSE(t.Mapped);
    t = PreviewTarget("/www/Dir/Page.HTML", false, false, rows, false, "/p/");
    EXPECT_EQ(t.Address, "/www/Dir/Page.HTML");
    EXPECT_TRUE(t.Copy.empty());
    t = PreviewTarget("/a/README", false, true, {}, true, "/p/");
    EXPECT_EQ(t.Address, "/a/kv~temp");
    t = PreviewTarget("Bez tytu\xb3u", true, true, rows, true, "/p/");
    EXPECT_EQ(t.Address, "/p/Settings/kv~temp.html");
    EXPECT_EQ(t.Copy, t.Address);
}

TEST(WebAddresses, SameLocationComparesFilesAsPaths) {
    EXPECT_TRUE(SameLocation("/a/b c.html", "file:///a/b%20c.html"));
    EXPECT_FALSE(SameLocation("/a/B.html", "file:///a/b.html"));
    EXPECT_TRUE(SameLocation("http://S/x", "http://s/x"));
    EXPECT_FALSE(SameLocation("/a/b.html", ""));
    EXPECT_FALSE(SameLocation("/a/b.html", "http://a/b.html"));
}

TEST(WebAddresses, SiteAddressesEncodeTheirValues) {
    EXPECT_EQ(VersionCheckAddress("http://h/k/", "2026-12-27", "22:40:01", "4.3"),
              "http://h/k/wersja.php?Data=2026-12-27&Time22%3A40%3A01&Wersja4.3");
    EXPECT_EQ(SubscribeAddress("http://h/", "x@y.z&tryb=wypisz"),
              "http://h/?id=subscribe&email=x%40y.z%26tryb%3Dwypisz&tryb=zapisz");
    EXPECT_EQ(NewsAddress("http://h/"), "http://h/info.txt");
    EXPECT_FALSE(PlausibleEmail("a@b"));
    EXPECT_FALSE(PlausibleEmail("a.b"));
    EXPECT_TRUE(PlausibleEmail("a@b.pl"));

    TempFolder tmp;
    EXPECT_EQ(SiteBase(), DefaultSiteBase);
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(SiteBaseKey, true));
    reg.WriteString(SiteBaseValue, "http://127.0.0.1:9/k");
    EXPECT_EQ(SiteBase(), "http://127.0.0.1:9/k/");
}

TEST(WebAddresses, NewsFileEntriesAndMalformedLines) {
    const std::string text = "@orphan\r\n"
                             "2,Pierwsza\r\n@Tytu\xb3\r\n@2004-03-07\r\n@Opis 1\r\n@too many\r\n"
                             "bad line\r\n@lost\r\n"
                             "\r\n"
                             "5,Druga\n@T2\n@D2\n@O2";
    const auto news = ParseNews(text);
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[0].Icon, 2);
    EXPECT_EQ(news[0].Columns,
              (std::vector<std::string>{"Pierwsza", "Tytu\xb3", "2004-03-07", "Opis 1"}));
    EXPECT_EQ(news[1].Icon, 5);
    EXPECT_EQ(news[1].Columns, (std::vector<std::string>{"Druga", "T2", "D2", "O2"}));
}
