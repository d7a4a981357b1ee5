#pragma once
// Conversions between the program's text (Windows-1250 bytes) and the charsets
// HTML files declare. A character the target lacks is written as a decimal
// numeric character reference ("&#8364;"), so nothing is lost on the way.
#include <string>
#include <string_view>

namespace charsets {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Windows-1250 text -> UTF-8.
std::string WinToUtf8(std::string_view text);
// UTF-8 -> Windows-1250. A byte that starts no well-formed sequence is taken as
// the Windows-1250 character of that byte.
std::string Utf8ToWin(std::string_view bytes);

// ISO-8859-2 <-> Windows-1250.
std::string IsoToWin(std::string_view bytes);
std::string WinToIso(std::string_view text);

// The same by charset name as HTML declares it ("utf-8", "ISO-8859-2",
// "windows-1250", or any other name Qt's codecs know), letter case ignored.
// Another single-byte charset converts through byte tables made once from its
// codec; a multi-byte one (UTF-16) has every character, references included,
// in its own units.
bool IsKnownCharset(std::string_view name);
// An unknown name converts nothing: the bytes are taken as Windows-1250.
std::string ToWin(std::string_view bytes, std::string_view charset);
std::string FromWin(std::string_view text, std::string_view charset);

} // namespace charsets
