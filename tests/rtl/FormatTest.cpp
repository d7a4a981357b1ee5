#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class FormatTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFormatSettings(); }
    void TearDown() override { ResetFormatSettings(); }
};

struct FormatCase {
    const char* fmt;
    std::vector<Variant> args;
    std::string expected;
};

} // namespace

TEST_F(FormatTest, Directives) {
    const FormatCase cases[] = {
        {"%d", {42}, "42"},
        {"%d", {-42}, "-42"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%.5d", {-12}, "-00012"},
        {"%3d", {12345}, "12345"},
        {"%u", {-1}, "4294967295"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%p", {255}, "000000FF"},
        {"%s", {"abc"}, "abc"},
        {"%5s", {"abc"}, "  abc"},
        {"%-5s|", {"abc"}, "abc  |"},
        {"%.2s", {"abc"}, "ab"},
        {"%s", {12}, "12"},
        {"%s", {1.5}, "1,5"},
        {"%s", {true}, "True"},
        {"%s", {Variant::Null()}, ""},
        {"%s", {"za\xBF\xF3\xB3\xE6"}, "za\xBF\xF3\xB3\xE6"},
        {"%f", {1.5}, "1,50"},
        {"%f", {3}, "3,00"},
        {"%.3f", {-2.5}, "-2,500"},
        // Halves round away from zero on the decimal image of the value.
        {"%.2f", {0.125}, "0,13"},
        {"%.0f", {2.5}, "3"},
        {"%.2f", {-0.001}, "0,00"},
        {"%e", {1234.5}, "1,23450000000000E+003"},
        {"%.3e", {-1234.5}, "-1,23E+003"},
        {"%e", {0.0}, "0,00000000000000E+000"},
        {"%g", {1234.5}, "1234,5"},
        {"%.3g", {1234.5}, "1,23E003"},
        {"%g", {0.5}, "0,5"},
        {"%n", {1234567.891}, "1 234 567,89"},
        {"%.0n", {1234.5}, "1 235"},
        {"%n", {-1234.0}, "-1 234,00"},
        {"%m", {1234.5}, "1 234,50 z\xB3"},
        {"%m", {-5}, "-5,00 z\xB3"},
        {"%.0m", {7}, "7 z\xB3"},
        {"%0:s %1:s %0:s", {"a", "b"}, "a b a"},
        {"%1:s %s", {"a", "b", "c"}, "b c"},
        {"%*d|", {5, 42}, "   42|"},
        {"%-*d|", {5, 42}, "42   |"},
        {"%.*f", {1, 2.25}, "2,3"},
        {"%*.*f", {8, 3, 3.14159}, "   3,142"},
        {"%*:s", {2, "a", "b"}, "b"},
        {"%%", {}, "%"},
        {"100%% %s", {"x"}, "100% x"},
        {"%D %S %F", {1, "s", 2}, "1 s 2,00"},
        // Arguments convert as variants do.
        {"%d", {2.5}, "2"},
        {"%d", {"12"}, "12"},
        {"%d", {true}, "-1"},
        {"%s-%s", {Variant(), 0}, "-0"},
        {"", {1}, ""},
        {"plain", {}, "plain"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(Format(c.fmt, c.args), c.expected);
    }
}

TEST_F(FormatTest, InvalidDirectivesRaiseConvertError) {
    const FormatCase cases[] = {
        {"%d", {"abc"}, ""},
        {"%d", {}, ""},
        {"%s %s", {"a"}, ""},
        {"%q", {1}, ""},
        {"abc%", {}, ""},
        {"%5", {1}, ""},
        {"%s", {VarArrayOf({Variant(1)})}, ""},
        {"%f", {"x"}, ""},
        {"%3:s", {"a"}, ""},
        {"%*d", {"w", 1}, ""},
        {"%999999999d", {1}, ""},
        {"%*d", {100000000, 1}, ""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.fmt);
        try {
            Format(c.fmt, c.args);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(),
                      "Format '" + std::string(c.fmt) + "' invalid or incompatible with argument");
        }
    }
}

TEST_F(FormatTest, FloatToStr) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        std::string expected;
    } cases[] = {
        {1.5, "1,5"},
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {-3.25, "-3,25"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {1.23456789012345678e-10, "1,23456789012346E-10"},
        {0.1 + 0.2, "0,3"},
        {inf, "INF"},
        {-inf, "-INF"},
        {std::nan(""), "NAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FloatToStr(c.v), c.expected);
    }
}

TEST_F(FormatTest, FloatToStrF) {
    struct Case {
        double v;
        TFloatFormat f;
        int precision, digits;
        std::string expected;
    } cases[] = {
        {1234.5678, ffFixed, 15, 2, "1234,57"},
        {1234.5678, ffNumber, 15, 2, "1 234,57"},
        {1234.5678, ffExponent, 4, 2, "1,235E+03"},
        {0.001234, ffExponent, 3, 0, "1,23E-3"},
        {1234.5678, ffCurrency, 15, 2, "1 234,57 z\xB3"},
        {-1234.5678, ffCurrency, 15, 2, "-1 234,57 z\xB3"},
        {1e20, ffFixed, 15, 2, "1E20"},
        {0.5, ffGeneral, 1, 0, "0,5"},
        {123456, ffGeneral, 3, 0, "1,23E5"},
        {123456, ffGeneral, 3, 2, "1,23E05"},
        // 0.95 is stored a little below the half.
        {0.95, ffFixed, 15, 1, "0,9"},
        {9.96, ffFixed, 15, 1, "10,0"},
        {999.9996, ffNumber, 15, 3, "1 000,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FloatToStrF(c.v, c.f, c.precision, c.digits), c.expected);
    }
}

TEST_F(FormatTest, CurrencyLayouts) {
    struct Case {
        int format, negFormat;
        double v;
        std::string expected;
    } cases[] = {
        {0, 0, 1, "$1,00"},      {1, 0, 1, "1,00$"},    {2, 0, 1, "$ 1,00"},
        {3, 0, 1, "1,00 $"},     {0, 0, -1, "($1,00)"}, {0, 1, -1, "-$1,00"},
        {0, 5, -1, "-1,00$"},    {0, 8, -1, "-1,00 $"}, {0, 12, -1, "$ -1,00"},
        {0, 15, -1, "(1,00 $)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        FormatSettings().CurrencyString = "$";
        FormatSettings().CurrencyFormat = c.format;
        FormatSettings().NegCurrFormat = c.negFormat;
        EXPECT_EQ(FloatToStrF(c.v, ffCurrency, 15, 2), c.expected);
    }
}

TEST_F(FormatTest, FormatFloat) {
    struct Case {
        const char* fmt;
        double v;
        std::string expected;
    } cases[] = {
        {"0.00", 3.14159, "3,14"},
        {"#,##0.00", 1234567.891, "1 234 567,89"},
        {"#,##0.00", 12.5, "12,50"},
        {"#.##", 0.5, ",5"},
        {"#.##", 2, "2"},
        {"0.###", 1.5, "1,5"},
        {"00000", 123, "00123"},
        {"0", 1234, "1234"},
        {"0", -2.5, "-3"},
        {"0", -0.4, "0"},
        {"#", 0, ""},
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.0E-0", 0.00012, "1,2E-4"},
        {"0.0E-0", 12000, "1,2E4"},
        {"0.00E+00", 0, "0,00E+00"},
        {"#,##0;(#,##0)", -1234, "(1 234)"},
        {"#,##0;(#,##0)", 1234, "1 234"},
        {"0.00;;\"zero\"", 0, "zero"},
        {"0.00;-0.00;\"zero\"", 0.001, "zero"},
        {"0.00;", -2, "-2,00"},
        {"\"Razem: \"0.00 z\xB3", 5, "Razem: 5,00 z\xB3"},
        {"'#'0", 7, "#7"},
        {"", 1.5, "1,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(FormatFloat(c.fmt, c.v), c.expected);
    }
}

TEST_F(FormatTest, StrToFloatReadsTheDecimalSeparatorOfTheSettings) {
    struct Case {
        const char* s;
        bool valid;
        double expected;
    } cases[] = {
        {"1,5", true, 1.5},  {" -2,5 ", true, -2.5}, {"1e3", true, 1000}, {"1,5E-2", true, 0.015},
        {",5", true, 0.5},   {"5,", true, 5},        {"+3", true, 3},     {"1e-400", true, 0},
        {"1.5", false, 0},   {"", false, 0},         {"abc", false, 0},   {"1e", false, 0},
        {"1,5,6", false, 0}, {"1e400", false, 0},    {"1 000", false, 0}, {"-", false, 0},
        {",", false, 0},     {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        double v = -99;
        EXPECT_EQ(TryStrToFloat(c.s, v), c.valid);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(v, c.expected);
            EXPECT_DOUBLE_EQ(StrToFloat(c.s), c.expected);
        } else {
            EXPECT_DOUBLE_EQ(StrToFloatDef(c.s, 7), 7);
        }
    }
    try {
        StrToFloat("abc");
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid floating point value");
    }

    FormatSettings().DecimalSeparator = '.';
    EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
    double unused = 0;
    EXPECT_FALSE(TryStrToFloat("1,5", unused));
    EXPECT_EQ(Format("%.1f", {2.25}), "2.3");
    EXPECT_EQ(FloatToStr(0.5), "0.5");
}

TEST_F(FormatTest, CurrToStr) {
    struct Case {
        double v;
        std::string expected;
    } cases[] = {
        {12.5, "12,5"},
        {0.1, "0,1"},
        {1234.56789, "1234,5679"},
        {-0.00004, "0"},
        {922337203685477.0, "922337203685477"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(CurrToStr(c.v), c.expected);
    }
}

TEST_F(FormatTest, StrAndValOfTheRunTimeIgnoreTheSettings) {
    struct StrCase {
        double v;
        int width, decimals;
        std::string expected;
    } strs[] = {
        {1.5, 0, -1, " 1.50000000000000E+0000"},
        {-1234.5, 0, -1, "-1.23450000000000E+0003"},
        {0, 0, -1, " 0.00000000000000E+0000"},
        {1e-300, 0, -1, " 1.00000000000000E-0300"},
        {2.0 / 3, 0, 2, "0.67"},
        {-2.5, 8, 1, "    -2.5"},
        {3.7, 0, 0, "4"},
        {0.25, 0, 3, "0.250"},
    };
    for (const auto& c : strs) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(StrReal(c.v, c.width, c.decimals), c.expected);
    }

    struct ValCase {
        const char* s;
        double value;
        int code;
    } vals[] = {
        {"12", 12, 0},  {" -1.5", -1.5, 0}, {"2.5e3", 2500, 0}, {"+.5", 0.5, 0},
        {"1,5", 0, 2},  {"12a", 0, 3},      {"", 0, 1},         {"1e", 0, 3},
        {"1.5 ", 0, 4}, {"abc", 0, 1},      {"1e999", 0, 6},
    };
    for (const auto& c : vals) {
        SCOPED_TRACE(c.s);
        int code = -1;
        double v = ValReal(c.s, code);
        EXPECT_EQ(code, c.code);
        EXPECT_DOUBLE_EQ(v, c.value);
    }
}
