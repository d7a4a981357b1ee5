#include "shell/StartUp.h"

#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "shell/DocumentNames.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(StartUp, StartupScriptText) {
    EXPECT_EQ(StartupScriptText("i := 1;\r\nx;\r\n"),
              "var i: integer;\r\nbegin\r\ni := 1;\r\nx;\r\n\r\nend;");
    EXPECT_EQ(StartupScriptText(""), "var i: integer;\r\nbegin\r\n\r\nend;");
}

TEST(StartUp, LastOpenedKeepsTitledPagesInOrder) {
    TempFolder tmp;
    TempFolder::write(tmp / "a.html", "a");
    TempFolder::write(tmp / "b.html", "b");
    const std::vector<std::string> hints = {tmp / "b.html", UntitledName, "ftp://host/x.html",
                                            tmp / "a.html"};
    WriteLastOpened(hints);
    EXPECT_EQ(TempFolder::read(tmp / "home/Settings/LastO.txt"),
              tmp / "b.html" + "\r\nftp://host/x.html\r\n" + tmp / "a.html" + "\r\n");
    // The FTP page names no file here: skipped at the next start.
    EXPECT_EQ(ReadLastOpened(), (std::vector<std::string>{tmp / "b.html", tmp / "a.html"}));

    std::filesystem::remove(tmp / "home/Settings/LastO.txt");
    EXPECT_TRUE(ReadLastOpened().empty());
}

TEST(StartUp, ClearTempListDeletesWhatStillExists) {
    TempFolder tmp;
    TempFolder::write(tmp / "kv~temp.html", "x");
    TStringList files;
    files.Add(tmp / "kv~temp.html");
    files.Add(tmp / "gone.html");
    ClearTempList(files);
    EXPECT_EQ(files.Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(tmp / "kv~temp.html"));
}

TEST(StartUp, HintPanelText) {
    EXPECT_EQ(HintPanelText(std::string(29, 'h'), "old"), " " + std::string(29, 'h'));
    EXPECT_EQ(HintPanelText(std::string(30, 'h'), "old"), "old");
    EXPECT_EQ(HintPanelText("", "old"), " ");
}

TEST(StartUp, Messages) {
    EXPECT_EQ(MissingFileMessage("/w/a.html"), "Wskazany plik \"/w/a.html\" nie istnieje!");
    EXPECT_EQ(SaveQuestion("/w/a.html"),
              "Podany dokument zmieni\xB3 si\xEA:\r\"/w/a.html\"\rCzy chcesz zapisa\xE6 zmiany?");
    EXPECT_EQ(QuitQuestion, "Czy napewno chesz zako\xF1"
                            "czy\xE6\r\nprac\xEA z Korvanem?");
    EXPECT_EQ(FtpOtherServerMessage("a.html", "srv"),
              "Nie mo\xBF"
              "esz zapisa\xE6 pliku \"a.html\" na tym serwerze!\r\n"
              "Plik pochodzi z serwera \"srv\"");
}

TEST(StartUp, TemplateNames) {
    EXPECT_TRUE(IsSafeTemplateName("Mój szablon"));
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"})
        EXPECT_FALSE(IsSafeTemplateName(bad)) << bad;
}

} // namespace
