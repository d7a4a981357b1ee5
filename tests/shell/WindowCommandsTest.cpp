#include "shell/WindowCommands.h"

#include "platform/rtl/CodePage.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(WindowCommandsTest, ImportAsHtmlEscapesAmpersandFirst) {
    const struct {
        const char* text;
        const char* ending;
        const char* html;
    } cases[] = {
        {"a<b>c", "", "a&lt;b&gt;c<br>\r\n"},
        {"a<b>c", " /", "a&lt;b&gt;c<br />\r\n"},
        {"&lt;", "", "&amp;lt;<br>\r\n"},
        {"x\r\ny\nz\r", "", "x<br>\r\ny<br>\r\nz<br>\r\n"},
        {"\r\n", "", "<br>\r\n"},
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ImportAsHtml(c.text, c.ending), c.html) << c.text;
}

TEST(WindowCommandsTest, PreviewCopyName) {
    EXPECT_EQ(PreviewCopyName("Bez", true, "/p/"), "/p/Settings/kv~temp.html");
    EXPECT_EQ(PreviewCopyName("/d/strona.HTM", false, "/p/"), "/d/kv~temp.HTM");
    EXPECT_EQ(PreviewCopyName("/d/skrypt.php", false, "/p/"), "/d/kv~temp.php");
}

TEST(WindowCommandsTest, ReadableAddress) {
    const std::string aOgonek = fromQt(QString::fromUtf8("ą"));
    const std::pair<std::string, std::string> cases[] = {
        {"file:///home/u/a%20b.html", "/home/u/a b.html"},
        {"file:///home/u/%C4%85%2Fx%25.html", "/home/u/" + aOgonek + "/x%.html"},
        {"FILE:///tmp/x.html", "/tmp/x.html"},
        {"file://localhost/tmp/x.html", "/tmp/x.html"},
        {"file:///tmp/bad%zz%4", "/tmp/bad%zz%4"},
        {"http://example.org/a%20b%41", "http://example.org/a b%41"},
        {"", ""},
    };
    for (const auto& [url, shown] : cases) EXPECT_EQ(ReadableAddress(url), shown) << url;
}

TEST(WindowCommandsTest, ShortcutGroupPrefix) {
    EXPECT_EQ(ShortcutGroupPrefix(5), "Tekst: ");
    EXPECT_EQ(ShortcutGroupPrefix(7), "Tabele: ");
    EXPECT_EQ(ShortcutGroupPrefix(10), fromQt(QString::fromUtf8("Wyrównanie: ")));
    EXPECT_EQ(ShortcutGroupPrefix(11), fromQt(QString::fromUtf8("Nagłówek: ")));
    EXPECT_EQ(ShortcutGroupPrefix(13), "PHP: ");
    EXPECT_EQ(ShortcutGroupPrefix(4), "");
    EXPECT_EQ(ShortcutGroupPrefix(14), "");
    EXPECT_EQ(ShortcutGroupPrefix(0), "");
}

} // namespace
