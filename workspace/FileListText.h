#pragma once
// Window-free texts of the file browser and the list sorting the main
// window's lists share.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The size column: bytes / 1024 rounded, at least 1, as "%8.0f KB".
std::string FileSizeText(int64_t bytes);

// "NowyDokument." + ext, or the first "NowyDokument<n>." + ext (n = 1, 2, ...)
// for which exists answers false.
std::string NextFreeDocumentName(std::string_view ext,
                                 const std::function<bool(const std::string&)>& exists);

// How a column compares: numbers and dates the program writes compare by
// value; the rest as text, folding only A to Z.
enum class TSortKind { Text, Number, Date };
TSortKind SortKindOfColumn(std::string_view caption);

// Negative, 0 or positive. Under Number and Date a text that does not read as
// one sorts after every text that does, and such texts compare as text.
// parseDate reads a date the program wrote in the system's format.
int CompareColumnTexts(std::string_view a, std::string_view b, TSortKind kind,
                       const std::function<bool(std::string_view, double&)>& parseDate = {});

// The position (from 1) of the first "|" in text, 0 when there is none.
int BarPosition(std::string_view text);
