#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFormatSettings(); }
    void TearDown() override { ResetFormatSettings(); }
};

int thisYear() {
    int y, m, d;
    DecodeDate(Date(), y, m, d);
    return y;
}

// 2024-03-05 (a Tuesday) 14:07:09.045
const TDateTime kSample = 45356 + (14 * 3600 + 7 * 60 + 9.045) / 86400;

} // namespace

TEST_F(DateTimeTest, EncodeDateCountsDaysFrom18991230) {
    struct Case {
        int y, m, d;
        bool valid;
        double serial;
    } cases[] = {
        {1899, 12, 30, true, 0},   {1899, 12, 31, true, 1},       {1900, 1, 1, true, 2},
        {2000, 1, 1, true, 36526}, {2024, 2, 29, true, 45351},    {2024, 3, 5, true, 45356},
        {1, 1, 1, true, -693593},  {9999, 12, 31, true, 2958465}, {2023, 2, 29, false, 0},
        {1900, 2, 29, false, 0},   {0, 1, 1, false, 0},           {2024, 13, 1, false, 0},
        {2024, 0, 1, false, 0},    {2024, 4, 31, false, 0},       {2024, 1, 0, false, 0},
        {10000, 1, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        if (c.valid) {
            EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
            int y, m, d;
            // The time of day does not change the date (before day 0 the
            // fraction counts forward too).
            DecodeDate(c.serial >= 0 ? c.serial + 0.75 : c.serial - 0.75, y, m, d);
            EXPECT_EQ(y, c.y);
            EXPECT_EQ(m, c.m);
            EXPECT_EQ(d, c.d);
        } else {
            try {
                EncodeDate(c.y, c.m, c.d);
                ADD_FAILURE() << "no error";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), "Invalid argument to date encode");
            }
        }
    }
}

TEST_F(DateTimeTest, EncodeAndDecodeTime) {
    struct Case {
        int h, n, s, ms;
        bool valid;
    } cases[] = {
        {0, 0, 0, 0, true},     {12, 30, 15, 500, true}, {23, 59, 59, 999, true},
        {24, 0, 0, 0, false},   {0, 60, 0, 0, false},    {0, 0, 60, 0, false},
        {0, 0, 0, 1000, false}, {-1, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.n));
        TDateTime t;
        EXPECT_EQ(TryEncodeTime(c.h, c.n, c.s, c.ms, t), c.valid);
        if (!c.valid) {
            EXPECT_THROW(EncodeTime(c.h, c.n, c.s, c.ms), EConvertError);
            continue;
        }
        EXPECT_DOUBLE_EQ(t, (c.h * 3600000.0 + c.n * 60000 + c.s * 1000 + c.ms) / 86400000);
        int h, n, s, ms;
        DecodeTime(45356 + t, h, n, s, ms);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(ms, c.ms);
    }
    // Before day 0 the fraction still counts forward from midnight.
    int y, m, d, h, n, s, ms;
    DecodeDate(-1.25, y, m, d);
    DecodeTime(-1.25, h, n, s, ms);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 6);
    // Out of the calendar: nothing, not a crash.
    DecodeDate(1e300, y, m, d);
    EXPECT_EQ(y, 0);
    DecodeDate(std::nan(""), y, m, d);
    EXPECT_EQ(y, 0);
}

TEST_F(DateTimeTest, DayOfWeekAndLeapYears) {
    struct Case {
        double serial;
        int day;
    } days[] = {{0, 7}, {1, 1}, {36526, 7}, {45356, 3}, {45356.99, 3}, {-1, 6}};
    for (const auto& c : days) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(DayOfWeek(c.serial), c.day);
    }
    struct Leap {
        int year;
        bool leap;
    } years[] = {{1900, false}, {2000, true}, {2024, true}, {2023, false}, {2100, false}};
    for (const auto& c : years) EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
}

TEST_F(DateTimeTest, FormatDateTimeSpecifiers) {
    struct Case {
        const char* fmt;
        TDateTime v;
        std::string expected;
    } cases[] = {
        {"yyyy-mm-dd", kSample, "2024-03-05"},
        {"d/m/yy", kSample, "5-3-24"},
        {"dd.mm.yyyy", kSample, "05.03.2024"},
        {"ddd", kSample, "Wt"},
        {"dddd", kSample, "wtorek"},
        {"mmm", kSample, "mar"},
        {"mmmm", kSample, "marzec"},
        {"ddddd", kSample, "2024-03-05"},
        {"dddddd", kSample, "5 marzec 2024"},
        {"yy", kSample, "24"},
        {"yyy", kSample, "2024"},
        {"m/d", kSample, "3-5"},
        {"h:n:s", kSample, "14:7:9"},
        {"hh:nn:ss.zzz", kSample, "14:07:09.045"},
        {"z", kSample, "45"},
        // "m" after an hour is the minute.
        {"hh:mm", kSample, "14:07"},
        {"h mm", kSample, "14 07"},
        {"hh:mm:ss", kSample, "14:07:09"},
        {"mm hh", kSample, "03 14"},
        {"h am/pm", kSample, "2 pm"},
        {"h AM/PM", kSample, "2 PM"},
        {"hh a/p", kSample, "02 p"},
        {"h ampm", kSample, "2 PM"},
        {"h:nn am/pm", 45356 + 0.5 / 24, "12:30 am"},
        {"h:nn a/p", 45356.5, "12:00 p"},
        {"c", kSample, "2024-03-05 14:07:09"},
        {"c", 45356, "2024-03-05"},
        {"", kSample, "2024-03-05 14:07:09"},
        {"t", kSample, "14:07"},
        {"tt", kSample, "14:07:09"},
        {"'Dzie\xF1' d", kSample, "Dzie\xF1 5"},
        {"\"yyyy\" yyyy", kSample, "yyyy 2024"},
        {"DD-MM-YYYY HH:NN", kSample, "05-03-2024 14:07"},
        {"dd mmmm yyyy, dddd", 44941, "15 stycze\xF1 2023, niedziela"},
        {"[yyyy]", kSample, "[2024]"},
        {"x", kSample, "x"},
        {"yyyy", 1e300, "0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(FormatDateTime(c.fmt, c.v), c.expected);
    }
}

TEST_F(DateTimeTest, PolishNamesInWindows1250) {
    const char* months[] = {
        "stycze\xF1", "luty",        "marzec",      "kwiecie\xF1",       "maj",      "czerwiec",
        "lipiec",     "sierpie\xF1", "wrzesie\xF1", "pa\x9F\x64ziernik", "listopad", "grudzie\xF1"};
    const char* shortMonths[] = {"sty", "lut", "mar", "kwi",    "maj", "cze",
                                 "lip", "sie", "wrz", "pa\x9F", "lis", "gru"};
    for (int m = 1; m <= 12; ++m) {
        TDateTime d = EncodeDate(2023, m, 1);
        EXPECT_EQ(FormatDateTime("mmmm", d), months[m - 1]);
        EXPECT_EQ(FormatDateTime("mmm", d), shortMonths[m - 1]);
    }
    // 2023-01-01 was a Sunday.
    const char* days[] = {"niedziela", "poniedzia\xB3\x65k", "wtorek", "\x9Croda",
                          "czwartek",  "pi\xB9tek",          "sobota"};
    const char* shortDays[] = {"N", "Pn", "Wt", "\x8Cr", "Cz", "Pt", "So"};
    for (int i = 0; i < 7; ++i) {
        TDateTime d = EncodeDate(2023, 1, 1 + i);
        EXPECT_EQ(FormatDateTime("dddd", d), days[i]);
        EXPECT_EQ(FormatDateTime("ddd", d), shortDays[i]);
    }
}

TEST_F(DateTimeTest, SettingsDecideTheTexts) {
    EXPECT_EQ(DateToStr(kSample), "2024-03-05");
    EXPECT_EQ(TimeToStr(kSample), "14:07:09");
    EXPECT_EQ(DateTimeToStr(kSample), "2024-03-05 14:07:09");
    EXPECT_EQ(DateTimeToStr(45356), "2024-03-05");

    TFormatSettings& fs = FormatSettings();
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.DateSeparator = '.';
    fs.LongTimeFormat = "hh:nn:ss ampm";
    fs.TimeSeparator = '.';
    fs.TimePMString = "po";
    EXPECT_EQ(DateToStr(kSample), "05.03.2024");
    EXPECT_EQ(TimeToStr(kSample), "02.07.09 po");
    // A format that names itself does not recurse for ever.
    fs.ShortDateFormat = "c";
    EXPECT_NO_THROW(DateToStr(kSample));
}

TEST_F(DateTimeTest, StrToDateFollowsTheShortDateFormat) {
    const int year = thisYear();
    struct Case {
        const char* s;
        bool valid;
        TDateTime expected;
    } cases[] = {
        {"2024-03-05", true, 45356},
        {" 2024 - 3 - 5 ", true, 45356},
        {"2024-03-05-", true, 45356},
        {"24-03-05", true, 45356},
        {"03-05", true, EncodeDate(year, 3, 5)},
        {"2024-02-30", false, 0},
        {"2024/03/05", false, 0},
        {"2024-03-05x", false, 0},
        {"2024-03-05 12:00", false, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"2024", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        TDateTime v = -1;
        EXPECT_EQ(TryStrToDate(c.s, v), c.valid);
        if (c.valid) {
            EXPECT_EQ(v, c.expected);
        }
    }
    try {
        StrToDate("abc");
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid date");
    }

    FormatSettings().ShortDateFormat = "dd.mm.yyyy";
    FormatSettings().DateSeparator = '.';
    EXPECT_EQ(StrToDate("5.3.2024"), 45356);
    EXPECT_EQ(StrToDate("5.3"), EncodeDate(year, 3, 5));
    FormatSettings().ShortDateFormat = "m/d/yy";
    FormatSettings().DateSeparator = '/';
    EXPECT_EQ(StrToDate("3/5/2024"), 45356);
}

TEST_F(DateTimeTest, StrToTimeAndDateTime) {
    auto t = [](int h, int n, int s, int ms) { return EncodeTime(h, n, s, ms); };
    struct Case {
        const char* s;
        bool valid;
        TDateTime expected;
    } times[] = {
        {"14:07:09", true, t(14, 7, 9, 0)},
        {"14:07", true, t(14, 7, 0, 0)},
        {"14", true, t(14, 0, 0, 0)},
        {"14:07:09,250", true, t(14, 7, 9, 250)},
        {"2:30 PM", true, t(14, 30, 0, 0)},
        {"12:00 am", true, t(0, 0, 0, 0)},
        {"PM 1:15", true, t(13, 15, 0, 0)},
        {"13 PM", false, 0},
        {"25:00", false, 0},
        {"14:60", false, 0},
        {"14:", false, 0},
        {"", false, 0},
    };
    for (const auto& c : times) {
        SCOPED_TRACE(c.s);
        TDateTime v = -1;
        EXPECT_EQ(TryStrToTime(c.s, v), c.valid);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(v, c.expected);
        }
    }
    const Case dateTimes[] = {
        {"2024-03-05 14:07", true, 45356 + t(14, 7, 0, 0)},
        {"2024-03-05", true, 45356},
        {"14:07", true, t(14, 7, 0, 0)},
        {"2024-03-05 25:00", false, 0},
        {"jutro", false, 0},
    };
    for (const auto& c : dateTimes) {
        SCOPED_TRACE(c.s);
        TDateTime v = -1;
        EXPECT_EQ(TryStrToDateTime(c.s, v), c.valid);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(v, c.expected);
        }
    }
    EXPECT_THROW(StrToTime("x"), EConvertError);
    EXPECT_THROW(StrToDateTime("x"), EConvertError);
    // What is written can be read back.
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(45356.5)), 45356.5);
}

TEST_F(DateTimeTest, ClockIsConsistent) {
    TDateTime before = Now();
    TDateTime d = Date(), tm = Time();
    TDateTime after = Now();
    EXPECT_EQ(d, std::trunc(d));
    EXPECT_TRUE(d == std::trunc(before) || d == std::trunc(after));
    EXPECT_GE(tm, 0);
    EXPECT_LT(tm, 1);
    EXPECT_LE(before, after);
    EXPECT_GT(before, EncodeDate(2020, 1, 1));
}
