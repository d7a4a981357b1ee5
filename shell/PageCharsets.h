#pragma once
// A page's bytes in the charset it is saved in, and back, for the loading
// conversion and the save pipeline: the two agree byte for byte on a page the
// user did not touch. A character the target lacks is written so the page still
// means the same: inside script content as a JavaScript escape ("\u2192", a
// pair of them above U+FFFF), inside style content as a CSS escape ("\2192 "),
// elsewhere as a numeric character reference ("&#8594;").
#include <string>
#include <string_view>

enum class TPageEncoding { Utf8, Iso88592 };

// Bytes in encoding -> Windows-1250. A UTF-8 byte that starts no well-formed
// sequence is taken as the Windows-1250 character of that byte.
std::string DecodePage(std::string_view bytes, TPageEncoding encoding);
// The same into a block of its own, for a large page on its way to the editor.
class TFileBytes;
TFileBytes DecodePageBytes(std::string_view bytes, TPageEncoding encoding);
// The same in the block itself when its room before takes what the text
// grows by on its way, else into a new block.
void DecodePageInPlace(TFileBytes& block, TPageEncoding encoding);
// Windows-1250 -> bytes in encoding.
std::string EncodePage(std::string_view text, TPageEncoding encoding);

// True for well-formed UTF-8 that holds at least one byte above 127.
bool LooksLikeUtf8(std::string_view bytes);
// True when some byte is above 127 (the text is not plain ASCII).
bool HasNonAscii(std::string_view bytes);

// The UTF-8 byte-order mark.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
