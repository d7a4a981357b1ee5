#pragma once
// Format and the number routines of the original library, reading the decimal
// and thousand separators and the currency settings from FormatSettings().
#include "platform/rtl/Variant.h"

#include <string>
#include <string_view>
#include <vector>

// Format with the original syntax: "%" [index ":"] ["-"] [width] ["." prec]
// type, where index, width and precision may be "*" (taken from the next
// argument) and type is one of d u e f g n m p s x (any letter case); "%%" is
// "%". A missing argument, a wrong type or a bad directive raises EConvertError
// "Format 'fmt' invalid or incompatible with argument". Arguments convert as
// variants do: %d takes anything that converts to an integer, %f to a real.
std::string Format(std::string_view fmt, const std::vector<Variant>& args);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// FloatToStrF(v, ffGeneral, 15, 0).
std::string FloatToStr(double value);
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);
// Format strings of the original: "0", "#", ".", ",", "E+", "E-", "e+", "e-",
// quoted literals and up to three ";"-separated sections (positive, negative,
// zero).
std::string FormatFloat(std::string_view format, double value);
// Currency (four decimals) as the shortest text: FloatToStrF(v, ffGeneral, 19, 0).
std::string CurrToStr(double value);

// Blanks around the number are allowed; the decimal separator is the setting's.
// StrToFloat raises EConvertError "'X' is not a valid floating point value".
double StrToFloat(std::string_view s);
double StrToFloatDef(std::string_view s, double def);
bool TryStrToFloat(std::string_view s, double& value);

// The run time's Str and Val for reals, which ignore the settings and always
// write and read "." as the decimal point. StrReal without decimals writes the
// scientific form " 1.50000000000000E+0000" (a blank or "-", 15 digits, a
// four-digit exponent); with decimals (>= 0) the fixed form; the text is padded
// on the left to the width.
std::string StrReal(double value, int width = 0, int decimals = -1);
// code: 0 on success, else the 1-based position of the first character that
// does not belong to a number (one past the end when the text stops early);
// the value is 0 then. Leading blanks are skipped, nothing may follow.
double ValReal(std::string_view s, int& code);
