// Opening a file converts its bytes once, in place, and loads the result into
// the editor's buffer: it must give the lines, line-end style and charset that
// loading the bytes, converting the editor's whole text and folding its macros
// one after another give.
#include "platform/edit/EditBuffer.h"
#include "shell/LoadConversion.h"
#include "shell/Uruchamiacz.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Pages of the kinds the conversions treat differently, mixed at random: line
// ends of every kind, tabs, charset declarations, generator meta tags, script
// and style content, comments, saved macro pairs, Windows-1250, ISO-8859-2 and
// UTF-8 letters, malformed UTF-8 and characters Windows-1250 lacks.
std::vector<std::string> pages() {
    static const char* const pieces[] = {
        "<html>", "<head>", "<HEAD >", "<header>", "</head>", "<body>", "<p class=\"a\">",
        "<meta name=\"generator\" content=\"x\">", "<META NAME=Authoring_tool content=y>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">",
        "<meta charset=\"utf-8\">", "charset= windows-1250", "CHARSET='UTF8'",
        "<script>var s = '", "';</script>", "<style>p:before{content:'", "'}</style>",
        "<!-- ", " -->", "<!--KVMACRO:Date-B-->1.2.2004<!--KVMACRO:Date-E-->",
        "<!--kvmacro:time-b-->12:00<!--KVMACRO:TIME-E-->",
        "<!--KVMACRO:Insert(a.txt)-B-->x\r\ny<!--KVMACRO:Insert(a.txt)-E-->",
        "<!--KVMACRO:Path-B-->no end", "\t", "\t\t", " ", "tekst", "&amp;", "<", ">",
        "\xB9\x9C\x9F\xA5\x8C\x8F", "\xB1\xB6\xBC\xA1\xA6\xAC", "\x81\x83\x88\x90\x98",
        "\xC4\x85\xC5\x9B\xC5\xBA", "\xC3\xA9\xE2\x80\x94\xE2\x82\xAC", "\xE4\xB8\xAD",
        "\xF0\x9F\x98\x80", "\xC4", "\xE2\x82", "\xFF\xFE", "\r\n", "\r\n", "\n", "\r",
        "\r\r\n", "\n\r",
    };
    constexpr size_t kinds = sizeof pieces / sizeof pieces[0];
    std::mt19937 random(15);
    std::vector<std::string> out = {"", "\r\n", "a", "\xEF\xBB\xBF", "\xEF\xBB\xBFx\r\n",
                                    "<head>", "<head>\r\n", "<head>\n<p>", "\t\n\t"};
    for (int n = 0; n < 400; ++n) {
        std::string page;
        // Some pages keep to one line end, as most files do.
        const uint32_t style = random() % 4;
        if (random() % 8 == 0) page += "\xEF\xBB\xBF";
        const uint32_t count = random() % 60;
        for (uint32_t k = 0; k < count; ++k) {
            std::string piece = pieces[random() % kinds];
            if (style != 3 && (piece == "\r\n" || piece == "\n" || piece == "\r" ||
                               piece == "\r\r\n" || piece == "\n\r"))
                piece = style == 0 ? "\r\n" : style == 1 ? "\n" : "\r";
            page += piece;
        }
        out.push_back(page);
    }
    return out;
}

struct Opened {
    std::vector<std::string> lines;
    TLineEndStyle lineEnd = leCRLF;
    bool finalLineEnd = true;
    TFileEncoding found;
};

// The editor's path before: the bytes loaded, then its whole text converted,
// then the macros folded, each set back when it changed something.
Opened stepByStep(const std::string& bytes, const std::string& hint, const TPipelineSettings& s) {
    TEditBuffer b;
    if (!bytes.empty()) b.LoadText(bytes);
    Opened o;
    std::string text = KonwersjaWindows(b.Text(), hint, s, &o.found);
    if (text != b.Text()) b.SetText(text);
    text = PrepareMacros(b.Text());
    if (text != b.Text()) b.SetText(text);
    for (int i = 0; i < b.Count(); ++i) o.lines.emplace_back(b.Line(i));
    o.lineEnd = b.LineEnd();
    o.finalLineEnd = b.FinalLineEnd();
    return o;
}

// The opening path now: the bytes converted at once, loaded once, the file's
// line ends kept.
Opened atOnce(const std::string& bytes, const std::string& hint, const TPipelineSettings& s) {
    Opened o;
    const std::string text = OpenedText(bytes, hint, s, &o.found);
    TEditBuffer b;
    if (!bytes.empty() || !text.empty()) b.LoadText(text);
    if (!bytes.empty()) {
        b.SetLineEnd(DetectLineEnd(bytes));
        b.SetFinalLineEnd(bytes.back() == '\r' || bytes.back() == '\n');
    }
    for (int i = 0; i < b.Count(); ++i) o.lines.emplace_back(b.Line(i));
    o.lineEnd = b.LineEnd();
    o.finalLineEnd = b.FinalLineEnd();
    return o;
}

uint64_t fnv(uint64_t h, std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return (h ^ 0xFF) * 1099511628211ull;
}

class OpenedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = TextSettings();
        TextSettings() = TTextSettings();
    }
    void TearDown() override { TextSettings() = saved_; }
    TTextSettings saved_;
};

// Recorded from the step-by-step path before the conversions were reworked.
TEST_F(OpenedTextTest, ConversionsKeepTheirFingerprint) {
    uint64_t h = 14695981039346656037ull;
    for (const std::string& page : pages())
        for (const char* hint : {"/w/a.html", "/w/a.txt"})
            for (const std::string& conversion : {IsoConversionText, NoConversionText}) {
                TPipelineSettings s;
                s.DefaultConversion = conversion;
                s.GeneratorType = int(page.size() % 3);
                const Opened o = stepByStep(page, hint, s);
                for (const std::string& l : o.lines) h = fnv(h, l);
                h = fnv(h, std::to_string(o.lineEnd * 4 + o.finalLineEnd * 2 + o.found.Bom) +
                               std::to_string(int(o.found.Charset)));
            }
    EXPECT_EQ(h, 8164985990829328997ull);
}

TEST_F(OpenedTextTest, OpeningAtOnceGivesWhatTheStepsGive) {
    for (const std::string& page : pages())
        for (const char* hint : {"/w/a.html", "/w/a.txt"})
            for (const std::string& conversion : {IsoConversionText, NoConversionText}) {
                TPipelineSettings s;
                s.DefaultConversion = conversion;
                const Opened a = stepByStep(page, hint, s), b = atOnce(page, hint, s);
                EXPECT_EQ(a.lines, b.lines) << page;
                EXPECT_EQ(a.lineEnd, b.lineEnd) << page;
                EXPECT_EQ(a.finalLineEnd, b.finalLineEnd) << page;
                EXPECT_EQ(a.found.Bom, b.found.Bom) << page;
                EXPECT_EQ(a.found.Charset, b.found.Charset) << page;
            }
}

} // namespace
