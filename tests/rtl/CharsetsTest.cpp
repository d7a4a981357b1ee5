#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <string>

using namespace charsets;

namespace {

// Every Polish letter in Windows-1250: "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ".
const std::string kPolishWin =
    "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
const std::string kPolishUtf8 = "\xC4\x85\xC4\x87\xC4\x99\xC5\x82\xC5\x84\xC3\xB3\xC5\x9B\xC5\xBA"
                                "\xC5\xBC\xC4\x84\xC4\x86\xC4\x98\xC5\x81\xC5\x83\xC3\x93\xC5\x9A"
                                "\xC5\xB9\xC5\xBB";
const std::string kPolishIso = "\xB1\xE6\xEA\xB3\xF1\xF3\xB6\xBC\xBF\xA1\xC6\xCA\xA3\xD1\xD3\xA6"
                               "\xAC\xAF";

} // namespace

TEST(Charsets, Utf8Validity) {
    struct Case {
        const char* bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xC4\x85", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xC4", false},             // cut short
        {"\xC0\xAF", false},         // overlong
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\xB9", false},
        {"\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Charsets, PolishLettersBothWays) {
    EXPECT_EQ(WinToUtf8(kPolishWin), kPolishUtf8);
    EXPECT_EQ(Utf8ToWin(kPolishUtf8), kPolishWin);
    EXPECT_EQ(WinToIso(kPolishWin), kPolishIso);
    EXPECT_EQ(IsoToWin(kPolishIso), kPolishWin);
    // Every byte of the code page survives UTF-8.
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(char(b));
    EXPECT_EQ(Utf8ToWin(WinToUtf8(all)), all);
}

TEST(Charsets, MissingCharactersBecomeReferences) {
    EXPECT_EQ(Utf8ToWin("\xE6\x97\xA5 \xF0\x9F\x98\x80"), "&#26085; &#128512;");
    EXPECT_EQ(Utf8ToWin("a\xB9z"), "a\xB9z"); // a stray byte is taken as Windows-1250
    // "€ „…” ©" lacks in ISO-8859-2.
    EXPECT_EQ(WinToIso("\x80 \x84\x85\x94 \xA9"), "&#8364; &#8222;&#8230;&#8221; &#169;");
    // ISO-8859-2's C1 controls mostly lack in Windows-1250.
    EXPECT_EQ(IsoToWin("\x80\x81"), "&#128;\x81");
}

TEST(Charsets, ByName) {
    EXPECT_TRUE(IsKnownCharset("UTF-8"));
    EXPECT_TRUE(IsKnownCharset(" iso-8859-2 "));
    EXPECT_TRUE(IsKnownCharset("Windows-1250"));
    EXPECT_TRUE(IsKnownCharset("latin2"));
    EXPECT_TRUE(IsKnownCharset("iso-8859-1"));
    EXPECT_FALSE(IsKnownCharset("no-such-charset"));
    EXPECT_FALSE(IsKnownCharset(""));

    EXPECT_EQ(ToWin(kPolishUtf8, "utf8"), kPolishWin);
    EXPECT_EQ(FromWin(kPolishWin, "ISO-8859-2"), kPolishIso);
    EXPECT_EQ(ToWin(kPolishWin, "cp1250"), kPolishWin);
    EXPECT_EQ(FromWin(kPolishWin, "no-such-charset"), kPolishWin);
    // Other charsets through Qt's codecs: "é" is in Latin-1, "ą" is not.
    EXPECT_EQ(FromWin("\xE9\xB9", "iso-8859-1"), "\xE9&#261;");
    EXPECT_EQ(ToWin("\xE9\xB9", "ISO-8859-1"), "\xE9&#185;");
}

TEST(Charsets, Utf16IsTwoBytesForEveryCharacter) {
    // "aą€" and a line end: every character is one 16-bit unit, none a single byte.
    const std::string win = "a\xB9\x80\r\n";
    const std::string le = FromWin(win, "utf-16le");
    EXPECT_EQ(le, std::string("a\0\x05\x01\xAC\x20\r\0\n\0", 10));
    EXPECT_EQ(ToWin(le, "UTF-16LE"), win);
    const std::string be = FromWin(win, "utf-16be");
    EXPECT_EQ(be, std::string("\0a\x01\x05\x20\xAC\0\r\0\n", 10));
    EXPECT_EQ(ToWin(be, "utf-16be"), win);
    const std::string plain = FromWin(win, "utf-16");
    EXPECT_EQ(plain.size() % 2, 0u);
    EXPECT_EQ(ToWin(plain, "utf-16"), win);
}

TEST(Charsets, SingleByteCharsetsThroughTablesAgreeWithTheCodec) {
    // Every byte both ways for charsets the program has no table of its own for.
    for (const char* name : {"iso-8859-1", "windows-1252", "koi8-r", "iso-8859-5", "ibm852"}) {
        if (!IsKnownCharset(name)) continue;
        std::string all;
        for (int b = 0; b < 256; ++b) all += char(b);
        const std::string win = ToWin(all, name);
        QStringDecoder decoder(name);
        const QString expected = decoder.decode(QByteArrayView(all.data(), 256));
        std::string want;
        for (QChar ch : expected) {
            if (auto b = cp1250::fromUnicode(ch.unicode()))
                want += char(*b);
            else
                want += "&#" + std::to_string(ch.unicode()) + ";";
        }
        EXPECT_EQ(win, want) << name;
        // What came in as characters of the code page goes back as the same bytes.
        std::string representable;
        for (int b = 0; b < 256; ++b) {
            QChar ch = expected[b];
            if (ch.unicode() != 0xFFFD && cp1250::fromUnicode(ch.unicode()))
                representable += char(b);
        }
        EXPECT_EQ(FromWin(ToWin(representable, name), name), representable) << name;
    }
}
