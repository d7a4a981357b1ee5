#pragma once
// The one conversion between the program's text (Windows-1250 bytes) and Qt's
// Unicode. Each byte maps to exactly one character, so positions stay equal.
#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cp1250 {

// Unicode code point of a Windows-1250 byte. The five bytes the code page leaves
// undefined ($81, $83, $88, $90, $98) map to the C1 controls of the same value.
char16_t toUnicode(unsigned char byte);

// The Windows-1250 byte of a code point, or nothing when the code page lacks it.
std::optional<unsigned char> fromUnicode(char32_t codePoint);

// Letter case on Windows-1250 letters (used by AnsiUpperCase/AnsiLowerCase).
unsigned char upper(unsigned char byte);
unsigned char lower(unsigned char byte);
bool isLetter(unsigned char byte);

} // namespace cp1250

QString toQt(std::string_view text);
// A character outside the code page becomes "?".
std::string fromQt(const QString& text);
