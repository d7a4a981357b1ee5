#include "workspace/CompresUnit.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

const std::string fixtures = KORVANE_FIXTURES "/workspace/";
const std::string scriptText = "var i: integer;\r\nbegin\r\n  Result := 6 * 7;\r\nend;\r\n";

// The decimal separator the texts below are written with; restored after.
struct PointSeparator {
    char saved = FormatSettings().DecimalSeparator;
    PointSeparator() { FormatSettings().DecimalSeparator = '.'; }
    ~PointSeparator() { FormatSettings().DecimalSeparator = saved; }
};

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

TEST(CompresUnit, SizeTextAndRatio) {
    PointSeparator point;
    struct Case {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {{0, "0.00 KB"},          {2048, "2.00 KB"},    {1048576, "1024.00 KB"},
                 {1048577, "1024.00 KB"}, {1053000, "1.00 MB"}, {2000000, "1.91 MB"},
                 {5242880, "5.00 MB"}};
    for (const Case& c : cases) EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(RatioMessage(2048, 1024),
              "Plik spakowany (z 2.00 KB na 1.00 KB) - kompresja: 50.00%");
    EXPECT_EQ(RatioMessage(0, 50), "Plik spakowany (z 0.00 KB na 0.05 KB)")
        << "an empty source shows no ratio";
    FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(SizeText(2048), "2,00 KB");
}

TEST(CompresUnit, ReadsAFileOfTheBzip2ToolAndRefusesBadOnes) {
    EXPECT_EQ(ReadPackedScript(fixtures + "answer.kvc"), scriptText);
    // 65 MiB of zeros in 90 bytes: refused before it fills the memory.
    EXPECT_EQ(errorOf([] { ReadPackedScript(fixtures + "bomb.kvc"); }),
              fromQt(QString::fromUtf8("Spakowany plik jest za duży (ponad 64 MB)")));
    EXPECT_EQ(errorOf([] { ReadPackedScript(fixtures + "noheader.kvc"); }),
              "Nieznany format spakowanego pliku");
    const std::string good = ReadFileBytes(fixtures + "answer.kvc");
    EXPECT_EQ(errorOf([&] { UnpackScript(good.substr(0, good.size() - 10)); }),
              "Spakowany plik jest uszkodzony")
        << "a stream that ends early";
    std::string flipped = good;
    flipped[20] ^= 0x55;
    EXPECT_EQ(errorOf([&] { UnpackScript(flipped); }), "Spakowany plik jest uszkodzony");
    EXPECT_EQ(errorOf([&] { UnpackScript("BZIP0001"); }), "Spakowany plik jest uszkodzony");
}

TEST(CompresUnit, PackedFileReadsBackAndTheToolUnpacksIt) {
    PointSeparator point;
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString() + "/";
    { std::ofstream(base + "plain.txt", std::ios::binary) << std::string(4096, 'a'); }
    const std::string message = CompressFile(base + "plain.txt", base + "p.kvc", true);
    const std::string packed = ReadFileBytes(base + "p.kvc");
    EXPECT_EQ(packed.substr(0, 8), "BZIP0001");
    EXPECT_EQ(packed.substr(8, 4), "BZh9") << "block size 9";
    EXPECT_EQ(message.rfind("Plik spakowany (z 4.00 KB na 0.", 0), 0u) << message;
    EXPECT_EQ(CompressFile(base + "plain.txt", base + "q.kvc", false), "");
    DecompressFile(base + "p.kvc", base + "back.txt");
    EXPECT_EQ(ReadFileBytes(base + "back.txt"), std::string(4096, 'a'));
    EXPECT_FALSE(FileExists(base + "p.kvc~")) << "no work copy";

    // The standard tool reads what is written, once the header is taken off.
    WritePackedScript(base + "s.kvc", scriptText);
    const std::string cmd = "tail -c +9 '" + base + "s.kvc' | bzip2 -dc > '" + base + "s.txt'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(base + "s.txt"), scriptText);
    EXPECT_EQ(UnpackScript(PackScript("")), "");
}

TEST(CompresUnit, ScriptListAndSaveName) {
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString() + "/";
    for (const char* n : {"b.kvc", "A.KVC", "c.txt", "a2.kvc"}) std::ofstream(base + n) << "x";
    ForceDirectories(base + "d.kvc");
    EXPECT_EQ(ListPackedScripts(base), (std::vector<std::string>{"A.KVC", "a2.kvc", "b.kvc"}));
    EXPECT_TRUE(ListPackedScripts(base + "none/").empty());
    struct Case {
        const char* chosen;
        const char* saved;
    } cases[] = {
        {"/s/abc", "/s/abc.kvc"}, {"/s/abc.txt", "/s/abc.txt"}, {"/s/abc.kvc", "/s/abc.kvc"}};
    for (const Case& c : cases) EXPECT_EQ(PackedScriptSaveName(c.chosen), c.saved);
}
