// The FTP panel's window-free rules: listing columns, names, log lines, paths
// and the transfer status.
#include "workspace/FtpListing.h"

#include <gtest/gtest.h>

namespace {

TDateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    return EncodeDate(y, m, d) + EncodeTime(h, n, s, 0);
}

TEST(FtpListing, UnixAndMsDosLinesGiveTheirColumns) {
    const TDateTime now = at(2004, 6, 1, 12);
    struct Case {
        const char* line;
        const char *name, *date, *size, *perms;
        bool dir;
    } cases[] = {
        {"-rw-r--r--   1 user group  1234567 Mar  7 09:05 a.html", "a.html", "2004-03-07 09:05",
         "1 234 567", "rw--r---r--", false},
        // Later in the year than now: last year's.
        {"-rwxr-x---   1 user group        0 Dec 24 18:30 old.txt", "old.txt", "2003-12-24 18:30",
         "", "rwx-r-x----", false},
        {"-rw-r--r--   1 user group       12 Jan  2  2001 with year.htm", "with year.htm",
         "2001-01-02 00:00", "12", "rw--r---r--", false},
        {"drwxr-xr-x   2 user group     4096 May 31 23:59 my folder", "my folder",
         "2004-05-31 23:59", "4 096", "rwx-r-x-r-x", true},
        {"lrwxrwxrwx   1 user group       11 Jun  1 08:00 link.html -> ../x.html", "link.html",
         "2004-06-01 08:00", "11", "rwx-rwx-rwx", false},
        {"03-07-04  09:05PM       <DIR>          Stare strony", "Stare strony", "2004-03-07 21:05",
         "", "--", true},
        {"03-07-04  12:10AM                 2048 index.htm", "index.htm", "2004-03-07 00:10",
         "2 048", "--", false},
    };
    for (const auto& c : cases) {
        TFtpListItem item;
        ASSERT_TRUE(ParseFtpListItem(c.line, now, item)) << c.line;
        EXPECT_EQ(item.Name, c.name) << c.line;
        EXPECT_EQ(item.IsDir, c.dir) << c.line;
        EXPECT_EQ(FtpDateText(item.Modified), c.date) << c.line;
        EXPECT_EQ(FtpSizeText(item.Size), c.size) << c.line;
        EXPECT_EQ(FtpPermissionText(item), c.perms) << c.line;
    }
    TFtpListItem item;
    EXPECT_FALSE(ParseFtpListItem("total 12", now, item));
    EXPECT_FALSE(ParseFtpListItem("", now, item));
    // Dates no clock or calendar holds give no date, never an error.
    for (const char* odd : {"04-07-710  0:5555555555555555555050 12 x.html",
                            "03-07-04  99:99PM  12 x.html",
                            "-rw-r--r-- 1 u g 5 Feb 31 25:61 x.html",
                            "-rw-r--r-- 1 u g 99999999999999999999999 Mar 7 99999999999 x.html"}) {
        ASSERT_TRUE(ParseFtpListItem(odd, now, item)) << odd;
        EXPECT_EQ(item.Name, "x.html") << odd;
        EXPECT_FALSE(item.HasDate) << odd;
    }
}

TEST(FtpListing, NamesThatCouldLeaveAFolderAreNotAcceptable) {
    for (const char* bad : {"", ".", "..", "../x.html", "/etc/passwd", "a\\b", "a\rb", "a\nb"})
        EXPECT_FALSE(FtpNameAcceptable(bad)) << bad;
    EXPECT_FALSE(FtpNameAcceptable(std::string_view("a\0b", 3)));
    for (const char* good : {"a.html", "..a", "my page.htm", "\xb1\xea.html"})
        EXPECT_TRUE(FtpNameAcceptable(good)) << good;
}

TEST(FtpListing, DisplayPathAndRemoteName) {
    EXPECT_EQ(FtpDisplayPath("h", "/www", "a.html"), "ftp://h/www/a.html");
    EXPECT_EQ(FtpDisplayPath("h", "/", "a.html"), "ftp://h/a.html");
    EXPECT_EQ(FtpRemoteName("C:\\site\\index.html"), "index.html");
    EXPECT_EQ(FtpRemoteName("ftp://h/www/a.html"), "a.html");
    // ":" is an ordinary character of a file name here.
    EXPECT_EQ(FtpRemoteName("/home/u/note:1.html"), "note:1.html");
}

TEST(FtpListing, LogTextSplitsAtCarriageReturns) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"220 Ready\r\n331 User", {"220 Ready", "331 User"}},
        {"220 Ready\r\n", {"220 Ready"}},
        {"a\rb\r\rc", {"a", "b", "", "c"}},
        {"no break", {"no break"}},
        {"", {}},
        {"x\n", {"x\n"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitLogText(c.text), c.lines) << c.text;
    EXPECT_EQ(LogTimeStamp(at(2004, 3, 7, 9, 5, 31)), "[07-03-04 09:05:31]");
}

TEST(FtpListing, TransferStatusAndTimeLeft) {
    EXPECT_EQ(TimeLeftText(3725), "Pozosta\xb3o 01:02:05");
    EXPECT_EQ(TimeLeftText(0), "Pozosta\xb3o 00:00:00");
    EXPECT_EQ(TimeLeftText(100 * 3600), "Pozosta\xb3o 100:00:00");
    // 12.5 KB/s with 3725 s of data left; the decimal separator is the program's.
    const int64_t left = int64_t(3725 * 12.5 * 1024);
    EXPECT_EQ(TransferStatusText(12.5, left + 1000, 1000), "Szybko\x9c\xe6: 12,50 KB/s; Pozosta\xb3o 01:02:05");
    // Speed not known yet (an expected size of 0): no time left.
    EXPECT_EQ(TransferStatusText(0, 0, 0), "Szybko\x9c\xe6: 0,00 KB/s; ");
}

} // namespace
