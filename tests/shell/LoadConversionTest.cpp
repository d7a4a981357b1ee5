#include "shell/LoadConversion.h"

#include "shell/FileReading.h"
#include "shell/MacroMarkers.h"
#include "shell/PageCharsets.h"
#include "shell/Uruchamiacz.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class LoadConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = TextSettings();
        TextSettings() = TTextSettings();
    }
    void TearDown() override { TextSettings() = saved_; }

    static TPipelineSettings settings(const std::string& defaultConversion) {
        TPipelineSettings s;
        s.DefaultConversion = defaultConversion;
        return s;
    }

    TTextSettings saved_;
    TempFolder tmp_;
};

TEST_F(LoadConversionTest, TabsBecomeSevenBlanks) {
    EXPECT_EQ(TabsToBlanks("a\tb\t\t"), "a       b              ");
    EXPECT_EQ(KonwersjaWindows("\tx\r\n", "/w/a.txt", settings(NoConversionText)), "       x\r\n");
}

TEST_F(LoadConversionTest, CharsetIsReadAsTheSaveWritesIt) {
    struct Row {
        std::string declaration, defaultConversion, onDisk, inEditor;
    } rows[] = {
        // ISO-8859-2 ą ś ź Ą Ś Ź to Windows-1250.
        {"charset=iso-8859-2", NoConversionText, "\xB1\xB6\xBC\xA1\xA6\xAC",
         "\xB9\x9C\x9F\xA5\x8C\x8F"},
        {"", IsoConversionText, "\xB1\xB6\xBC\xA1\xA6\xAC", "\xB9\x9C\x9F\xA5\x8C\x8F"},
        // Pages kept in Windows-1250 keep their ± ¶ Ľ.
        {"charset=windows-1250", IsoConversionText, "\xB1\xB6\xBC", "\xB1\xB6\xBC"},
        {"", NoConversionText, "\xB1\xB6\xBC", "\xB1\xB6\xBC"},
        // UTF-8 pages: every character of Windows-1250, the rest as references.
        {"<meta charset=\"utf-8\">", NoConversionText,
         "\xC5\xBC\xC3\xBC\xC2\xB1\xE2\x82\xAC\xE4\xB8\xAD", "\xBF\xFC\xB1\x80&#20013;"},
        {"CHARSET=UTF-8", IsoConversionText, "\xC4\x85", "\xB9"},
        // Undeclared but well-formed UTF-8: read as UTF-8, é as well as ą.
        {"", NoConversionText, "\xC4\x85\xC3\xA9\xE2\x80\x94", "\xB9\xE9\x97"},
        {"", IsoConversionText, "\xC4\x85\xC3\xA9", "\xB9\xE9"},
        // "utf8" without the hyphen, any case, is UTF-8 too.
        {"charset=UTF8", IsoConversionText, "\xC4\x85\xC3\xA9", "\xB9\xE9"},
        // Not UTF-8 (a lone \xE9): the 18 Polish letters only.
        {"", NoConversionText, "\xC4\x85\xE9", "\xB9\xE9"},
        // ISO-8859-2 through its whole table: š Ľ ť are not ą Ą ś.
        {"charset=iso-8859-2", NoConversionText, "\xB9\xA5\xBB\xB1", "\x9A\xBC\x9D\xB9"},
        // ˘ ˙ are in both; a control byte Windows-1250 lacks becomes a reference.
        {"charset=iso-8859-2", NoConversionText, "\xA2\xFF\x85", "\xA2\xFF&#133;"},
    };
    for (const auto& r : rows) {
        const std::string text = r.declaration + "|" + r.onDisk + "\r\n";
        EXPECT_EQ(KonwersjaWindows(text, "/w/a.txt", settings(r.defaultConversion)),
                  r.declaration + "|" + r.inEditor + "\r\n")
            << r.declaration << " / " << r.defaultConversion;
    }
}

TEST_F(LoadConversionTest, ByteOrderMarkIsKeptOffTheText) {
    TFileEncoding found;
    EXPECT_EQ(KonwersjaWindows("\xEF\xBB\xBF<!DOCTYPE html>\xC4\x85\r\n", "/w/a.txt",
                               settings(IsoConversionText), &found),
              "<!DOCTYPE html>\xB9\r\n");
    EXPECT_TRUE(found.Bom);
    EXPECT_EQ(found.Charset, TSaveCharset::Utf8);
    // With a declaration as well.
    EXPECT_EQ(KonwersjaWindows("\xEF\xBB\xBF<meta charset=utf-8>", "/w/a.txt",
                               settings(IsoConversionText), &found),
              "<meta charset=utf-8>");
    EXPECT_TRUE(found.Bom);
    // A page read in Windows-1250 keeps the three bytes as its text.
    EXPECT_EQ(KonwersjaWindows("\xEF\xBB\xBF"
                               "charset=windows-1250",
                               "/w/a.txt", settings(IsoConversionText), &found),
              "\xEF\xBB\xBF"
              "charset=windows-1250");
    EXPECT_FALSE(found.Bom);
}

TEST_F(LoadConversionTest, ScriptAndStyleGetTheirOwnEscapes) {
    // → (U+2192) and 😀 (U+1F600), which Windows-1250 lacks.
    const std::string arrow = "\xE2\x86\x92", smile = "\xF0\x9F\x98\x80";
    struct Row {
        std::string onDisk, inEditor;
    } rows[] = {
        {"<p>" + arrow + "</p>", "<p>&#8594;</p>"},
        {"<p title=\"" + arrow + "\">", "<p title=\"&#8594;\">"},
        {"<script>var s = \"" + arrow + smile + "\";</script>" + arrow,
         "<script>var s = \"\\u2192\\uD83D\\uDE00\";</script>&#8594;"},
        {"<SCRIPT type=\"text/javascript\">'" + arrow + "'</SCRIPT >",
         "<SCRIPT type=\"text/javascript\">'\\u2192'</SCRIPT >"},
        {"<style>p:before{content:\"" + arrow + "\"}</style>",
         "<style>p:before{content:\"\\2192 \"}</style>"},
        // "<scripts>" is no script element; a comment hides a tag.
        {"<scripts>" + arrow, "<scripts>&#8594;"},
        {"<!-- <script> -->" + arrow, "<!-- <script> -->&#8594;"},
        {"<?php echo '" + arrow + "'; ?>", "<?php echo '&#8594;'; ?>"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(KonwersjaWindows("<meta charset=utf-8>" + r.onDisk, "/w/a.txt",
                                   settings(NoConversionText)),
                  "<meta charset=utf-8>" + r.inEditor)
            << r.onDisk;
}

TEST_F(LoadConversionTest, MetaTagIsCompletedOnLoading) {
    TextSettings().AlwaysCloseEmptyTags = false;
    EXPECT_EQ(KonwersjaWindows("<head>\r\n</head>\r\n", "/w/a.html", settings(NoConversionText)),
              "<head>\r\n<meta name=\"generator\" content=\"Korvane PRO 4.3\">\r\n</head>\r\n");
}

TEST_F(LoadConversionTest, PrepareMacrosFolds) {
    struct Row {
        std::string onDisk, inEditor;
    } rows[] = {
        {"x<!--KVMACRO:Date-B-->1.2.2004<!--kvmacro:date-e-->y", "x<%%DATA%%>y"},
        {"<!--KVMACRO:Time-B-->12:00<!--KVMACRO:Time-E-->", "<%%CZAS%%>"},
        {"<!--KVMACRO:File-B-->/w/a.html<!--KVMACRO:File-E-->", "<%%PLIK%%>"},
        {"<!--KVMACRO:Path-B-->a.html<!--KVMACRO:Path-E-->", "<%%SCIEZKA%%>"},
        {"<!--KVMACRO:Folder-B-->/w/<!--KVMACRO:Folder-E-->", "<%%FOLDER%%>"},
        {"<!--KVMACRO:Insert(a.txt)-B-->a\r\nb\r\n<!--KVMACRO:Insert(a.txt)-E-->",
         "<%%WSTAW(a.txt)%%>"},
        {"<!--kvmacro:insert(A.txt)-b-->x<!--KVMACRO:INSERT(A.TXT)-E-->", "<%%WSTAW(A.txt)%%>"},
        // An Insert pair ends at the end marker of its own name.
        {"<!--KVMACRO:Insert(a)-B--><!--KVMACRO:Insert(b)-E--><!--KVMACRO:Insert(a)-E-->z",
         "<%%WSTAW(a)%%>z"},
        {"<!--KVMACRO:Date-B-->d<!--KVMACRO:Date-E--> <!--KVMACRO:Date-B-->d<!--KVMACRO:Date-E-->",
         "<%%DATA%%> <%%DATA%%>"},
        // A begin marker without its end marker stays.
        {"<!--KVMACRO:Date-B-->1.2.2004", "<!--KVMACRO:Date-B-->1.2.2004"},
        {"<!--KVMACRO:Insert(a)-B-->x<!--KVMACRO:Insert(b)-E-->",
         "<!--KVMACRO:Insert(a)-B-->x<!--KVMACRO:Insert(b)-E-->"},
        {"<!--KVMACRO:Insert(a", "<!--KVMACRO:Insert(a"},
        {"<!--KVMACRO:Other-B-->x<!--KVMACRO:Other-E-->",
         "<!--KVMACRO:Other-B-->x<!--KVMACRO:Other-E-->"},
    };
    for (const auto& r : rows) EXPECT_EQ(PrepareMacros(r.onDisk), r.inEditor) << r.onDisk;
}

// A page saved unedited comes back as it was, and saved again gives its bytes.
TEST_F(LoadConversionTest, SaveAndLoadAgree) {
    TempFolder::write(tmp_ / "inc.txt", "wstawka\r\n");
    const std::string doc = tmp_ / "strona.html";
    const std::string head = "<html><head>\r\n<meta name=\"generator\" content=\"Korvane PRO 4.3\" "
                             "/>\r\n";
    struct Row {
        std::string page; // as on disk
        std::string defaultConversion;
    } rows[] = {
        {head + "<meta charset=\"utf-8\">\r\n\xC5\xBC\xC3\xBC\xC4\x85 \xE2\x80\x9E\r\n",
         NoConversionText},
        {head + "<meta charset=iso-8859-2>\r\n\xB1\xB6\xBC\r\n", NoConversionText},
        {head + "<meta charset=windows-1250>\r\n\xB9\xB1\xB6\xBC\x84\r\n", IsoConversionText},
        {head + "\xB9\x9C\x9F\xB1\r\n", NoConversionText},
        {head + "\xB1\xB6\xBC\r\n", IsoConversionText},
    };
    for (const auto& r : rows) {
        const TPipelineSettings s = settings(r.defaultConversion);
        const std::string inEditor = PrepareMacros(KonwersjaWindows(r.page, doc, s));
        EXPECT_EQ(Konwersja(inEditor, doc, s, TMacroValues{doc, "d", "t"}), r.page) << r.page;

        // With macros: they fold back to what the editor held.
        const std::string withMacros = inEditor + "<%%DATA%%><%%WSTAW(inc.txt)%%>\r\n";
        const std::string saved = Konwersja(withMacros, doc, s, TMacroValues{doc, "d", "t"});
        EXPECT_EQ(PrepareMacros(KonwersjaWindows(saved, doc, s)), withMacros) << r.page;
    }
}

// The skipping search finds what a search at every place finds.
TEST(FindNoCaseTest, AgreesWithASearchAtEveryPlace) {
    const auto naive = [](std::string_view text, std::string_view word, size_t from) {
        for (size_t i = from; i + word.size() <= text.size(); ++i)
            if (macros::MatchesAt(text, i, word)) return i;
        return std::string_view::npos;
    };
    const std::string_view texts[] = {
        "",
        "a",
        "<meta name=\"Generator\" content=x>",
        "aaaaAAAAab",
        "xCHARSET=charset=ChArSeT=",
        "<head><HEAD><Head >\xB9\xEA<head",
        "abcabcabd_ABD",
    };
    const std::string_view words[] = {"a", "ab", "abd", "AAB", "charset=", "<HEAD",
                                      "generator", "\xB9\xEA", "_abd", "x"};
    for (std::string_view text : texts)
        for (std::string_view word : words)
            for (size_t from = 0; from <= text.size() + 1; ++from)
                EXPECT_EQ(macros::FindNoCase(text, word, from), naive(text, word, from))
                    << "\"" << text << "\" / \"" << word << "\" from " << from;
    // Texts longer than the sixteen places looked at together: words at every
    // offset, across block edges, at the very end, and near misses.
    std::string filler;
    for (int i = 0; i < 5; ++i) filler += "<mEtA charse CHARSET <HEA <headX \xB9x ";
    const std::string_view longWords[] = {"<meta ", "charset=", "<HEAD>", "\xB9\xEA", "x!", "<?XML"};
    for (std::string_view word : longWords)
        for (size_t at = 0; at + word.size() <= filler.size() + 20; ++at) {
            std::string text = filler.substr(0, std::min(at, filler.size()));
            text += word;
            text += filler.substr(0, at % 23);
            for (size_t from : {size_t(0), at / 2, at, at + 1})
                EXPECT_EQ(macros::FindNoCase(text, word, from), naive(text, word, from))
                    << "\"" << text << "\" / \"" << word << "\" from " << from;
            std::string upper = text;
            for (char& c : upper) c = UpCase(c);
            EXPECT_EQ(macros::FindNoCase(upper, word), naive(upper, word, 0)) << upper;
        }
    EXPECT_EQ(macros::FindNoCase("abc", "", 1), 1u);
    EXPECT_EQ(macros::FindNoCase("abc", "", 4), std::string_view::npos);
}

} // namespace

// The three ways of decoding: into a string, into a block of its own, and in
// place in the block the bytes are in, with room enough before them or not.
void expectDecodes(const std::string& in, TPageEncoding e, const std::string& want) {
    ASSERT_EQ(DecodePage(in, e), want);
    ASSERT_EQ(DecodePageBytes(in, e).View(), want);
    for (const size_t room : {size_t(0), size_t(70), in.size() / 8 + 100, 6 * in.size() + 100}) {
        TFileBytes block = TFileBytes::Of(in, room);
        DecodePageInPlace(block, e);
        ASSERT_EQ(block.View(), want) << room;
    }
}

// Decoding crosses ASCII in blocks and writes into windows it hands on, or
// in place just behind what it reads: every letter and escape must come out
// as it does on its own, whatever its offset in a block, next to whatever
// ASCII, through however many windows, and when escapes outgrow the room the
// output started with.
TEST(PageDecodingTest, LongTextsDecodeAsTheirLettersDoAlone) {
    struct Context {
        const char *open, *close;
    } contexts[] = {{"", ""},
                    {"<script>", "</script>"},
                    {"<STYLE type=x>", "</style>"},
                    {"<!-- <script> ", " -->"}};
    std::vector<std::string> isoPieces, utf8Pieces = {
        "\xC4\x85", "\xC5\x9B", "\xC3\xA9", "\xE2\x80\x94", "\xE2\x86\x92", "\xE4\xB8\xAD",
        "\xF0\x9F\x98\x80", "\x80", "\xBF", "\xFF", "\xC0", "\xF5"};
    for (int b = 0x80; b < 0x100; ++b) isoPieces.push_back(std::string(1, char(b)));
    // The decoding of one piece inside one context, on its own.
    auto alone = [](TPageEncoding e, const Context& c, const std::string& piece) {
        const std::string open = c.open, close = c.close;
        const std::string whole = DecodePage(open + piece + close, e);
        return whole.substr(open.size(), whole.size() - open.size() - close.size());
    };
    uint64_t state = 15;
    auto next = [&](unsigned bound) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return unsigned((state >> 33) % bound);
    };
    for (const TPageEncoding e : {TPageEncoding::Iso88592, TPageEncoding::Utf8}) {
        const auto& pieces = e == TPageEncoding::Iso88592 ? isoPieces : utf8Pieces;
        // Every piece at every offset of a block, in every context.
        for (const Context& c : contexts)
            for (const std::string& piece : pieces)
                for (size_t k = 0; k < 48; ++k) {
                    const std::string before(k, 'a'), after(k % 19, 'z');
                    const std::string in = std::string(c.open) + before + piece + after + c.close;
                    const std::string want = std::string(c.open) + before + alone(e, c, piece) +
                                             after + c.close;
                    expectDecodes(in, e, want);
                }
        // A long page of sections in every context, runs of ASCII of every
        // length between the letters: many windows' worth.
        std::string in, want;
        while (in.size() < 300000) {
            const Context& c = contexts[next(4)];
            in += c.open;
            want += c.open;
            for (unsigned n = next(30); n; --n) {
                const std::string run(next(40), char('a' + next(26)));
                const std::string& piece = pieces[next(unsigned(pieces.size()))];
                in += run + piece;
                want += run + alone(e, c, piece);
            }
            in += c.close;
            want += c.close;
        }
        expectDecodes(in, e, want);
    }
    // Escapes six times as long as what they stand for, far beyond the room
    // the output starts with.
    const std::string controls(200000, '\x9C');
    std::string want;
    for (size_t i = 0; i < controls.size(); ++i) want += "&#156;";
    expectDecodes(controls, TPageEncoding::Iso88592, want);
    std::string script;
    for (size_t i = 0; i < controls.size(); ++i) script += "\\u009C";
    expectDecodes("<script>" + controls, TPageEncoding::Iso88592, "<script>" + script);
    // Shorter first (UTF-8 letters), then longer (escapes): the room needed
    // is the most the text grows at any point, not its growth at the end.
    std::string letters, escapes;
    for (int i = 0; i < 50000; ++i) letters += "\xC4\x85", escapes += "\xE4\xB8\xAD";
    std::string shrunk(50000, '\xB9'), grown;
    for (int i = 0; i < 50000; ++i) grown += "&#20013;";
    expectDecodes(letters + escapes, TPageEncoding::Utf8, shrunk + grown);
    expectDecodes(escapes + letters, TPageEncoding::Utf8, grown + shrunk);
}
