#pragma once
// TDateTime: days since 1899-12-30, the fraction the time of day, with the
// original library's routines. Names and formats come from FormatSettings().
#include <cstdint>
#include <string>
#include <string_view>

using TDateTime = double;

// Raise EConvertError "Invalid argument to date encode" / "... time encode".
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);

// Local clock.
TDateTime Date();
TDateTime Time();
TDateTime Now();

// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Specifiers c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss
// z zzz t tt am/pm a/p ampm / : and "..." or '...' literals; any letter case.
std::string FormatDateTime(std::string_view format, TDateTime value);
// ShortDateFormat; LongTimeFormat; the date, then the time when not midnight.
std::string DateToStr(TDateTime value);
std::string TimeToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value);

// Read with the order of ShortDateFormat and the separators of the settings;
// raise EConvertError "'X' is not a valid date" / "time" / "date and time".
TDateTime StrToDate(std::string_view s);
TDateTime StrToTime(std::string_view s);
TDateTime StrToDateTime(std::string_view s);
bool TryStrToDate(std::string_view s, TDateTime& value);
bool TryStrToTime(std::string_view s, TDateTime& value);
bool TryStrToDateTime(std::string_view s, TDateTime& value);
