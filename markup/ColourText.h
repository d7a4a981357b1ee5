#pragma once
// The colour dialog's window-free side: palette files, the screen picker's
// colour text, the favourites file and the check of a typed colour text.
#include "shell/Uruchamiacz.h"

#include <string>
#include <string_view>
#include <vector>

// The palette cells: 18 a row, at most 12 rows.
constexpr int PaletteColumns = 18;
constexpr int PaletteCells = 216;

struct PaletteEntry {
    TColor color = 0;
    std::string line; // the file's line as written, without its line end
};

// A palette file's text (three header lines, then "R G B" a line): lines 4 to
// 219 are read, each value modulo 256; lines that are not three decimal numbers
// separated by single blanks are skipped.
std::vector<PaletteEntry> ParsePalette(std::string_view text);
// The same from a file; a missing or unreadable file gives no colours.
std::vector<PaletteEntry> ReadPaletteFile(std::string_view fileName);
// A cell's hint: the colour text with keywords, " - " and the line.
std::string PaletteCellHint(const PaletteEntry& entry);
// The rows the cells of that many colours need.
int PaletteRows(int colorCount);

// The picker's text: one of the sixteen basic names ("Black", "Navy"...), or
// "#RRGGBB" in upper case.
std::string PickerColorText(int red, int green, int blue);

// Whether HtmlColorToColor reads the text without a complaint.
bool IsHtmlColorText(std::string_view text);

// The favourite colour texts of "Favorites.ini", section "Favorites", keys
// "Item_0" (the newest) onwards, at most FavoriteCapacity.
constexpr int FavoriteCapacity = 20;
std::vector<std::string> ReadFavorites(std::string_view fileName);
// Replaces the section with the texts in order; false when it cannot be written.
bool WriteFavorites(std::string_view fileName, const std::vector<std::string>& texts);
