#pragma once
// The regional settings every number and date routine reads: one place, set to
// the Polish defaults at start; tests change them. The process locale is never
// consulted.
#include <array>
#include <string>

struct TFormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = ' ';
    char DateSeparator = '-';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "yyyy-mm-dd";
    std::string LongDateFormat = "d mmmm yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    // Currency: CurrencyFormat 0 "$n", 1 "n$", 2 "$ n", 3 "n $"; NegCurrFormat
    // 0..15 as the original library numbers them.
    std::string CurrencyString = "z\xB3";
    int CurrencyFormat = 3;
    int NegCurrFormat = 8;
    int CurrencyDecimals = 2;
    // Windows-1250 names, index 0 = January / Sunday.
    std::array<std::string, 12> ShortMonthNames;
    std::array<std::string, 12> LongMonthNames;
    std::array<std::string, 7> ShortDayNames;
    std::array<std::string, 7> LongDayNames;
    // Two-digit years within this many years of the current year stay in this
    // century (0: always the current century).
    int TwoDigitYearCenturyWindow = 50;

    TFormatSettings();
};

// The settings in force (mutable: tests and the settings dialog change them).
TFormatSettings& FormatSettings();
// Back to the Polish defaults.
void ResetFormatSettings();
