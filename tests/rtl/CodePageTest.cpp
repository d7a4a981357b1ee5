#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>
#include <iconv.h>

// The table must agree with the C library's own Windows-1250 converter for every
// byte the code page defines.
TEST(CodePage, AgreesWithIconvForEveryDefinedByte) {
    iconv_t cd = iconv_open("UTF-32LE", "CP1250");
    ASSERT_NE(cd, (iconv_t)-1);
    int checked = 0;
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        char32_t out = 0;
        char* ip = &in;
        char* op = reinterpret_cast<char*>(&out);
        size_t il = 1, ol = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1)) {
            // Undefined in the code page: kept as the C1 control of the same value.
            EXPECT_EQ(cp1250::toUnicode(uint8_t(b)), char16_t(b)) << b;
            continue;
        }
        EXPECT_EQ(char32_t(cp1250::toUnicode(uint8_t(b))), out) << "byte " << b;
        ++checked;
    }
    iconv_close(cd);
    EXPECT_EQ(checked, 251);
}

TEST(CodePage, RoundTripKeepsPositions) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(char(b));
    QString q = toQt(all);
    EXPECT_EQ(q.size(), qsizetype(all.size()));
    EXPECT_EQ(fromQt(q), all);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(fromQt(QString::fromUtf8("a\u2192b\u65e5")), "a?b?");
    EXPECT_EQ(fromQt(QString::fromUtf8("\U0001F600x")), "?x"); // one mark for a surrogate pair
    EXPECT_EQ(fromQt(QString::fromUtf8("zażółć")), "za\xBF\xF3\xB3\xE6");
}

TEST(CodePage, PolishLetterCase) {
    EXPECT_EQ(AnsiUpperCase(fromQt(QString::fromUtf8("zażółć gęślą jaźń"))),
              fromQt(QString::fromUtf8("ZAŻÓŁĆ GĘŚLĄ JAŹŃ")));
    EXPECT_EQ(AnsiLowerCase(fromQt(QString::fromUtf8("ŻÓŁW"))), fromQt(QString::fromUtf8("żółw")));
    // Letters whose other case the code page lacks stay as they are.
    EXPECT_EQ(AnsiUpperCase("\xDF\xB5"), "\xDF\xB5"); // sharp s, micro sign
    EXPECT_EQ(UpperCase("\xB9z"), "\xB9Z");           // plain UpperCase touches A-Z only
}
