#pragma once
// The rewrites of the selected text (the editor's "Zaznaczony tekst na..."
// commands and the tag menu), window-free: each gives the text that replaces
// the selection. Text is Windows-1250 bytes; a line break is CR LF unless a
// routine says otherwise.
#include <string>
#include <string_view>
#include <vector>

// The lines of a text split at CR, LF or CR LF; a break at the very end adds
// no empty line, and an empty text has none.
std::vector<std::string> SplitSelectedLines(std::string_view text);
// Every line as prefix + line + suffix, each followed by CR LF; "" for an
// empty text.
std::string WrapSelectedLines(std::string_view text, std::string_view prefix,
                              std::string_view suffix);

// The prefixes and suffixes of the line commands.
std::string PrintPrefix(char quote); // seven blanks, "print ", the quote
std::string PrintSuffix();           // \n";
std::string Print2Suffix();          // ';, CR, seven blanks, print "\n";

// The selection inside two nested tables drawing a black frame (CR breaks).
std::string BlackFrame(std::string_view selected);
// Every line as a table row in one table (CR breaks inside, CR LF after rows).
std::string TableRows(std::string_view selected);
// The text without anything from "<" through ">"; a stray ">" is dropped too.
std::string RemoveTags(std::string_view text);
// Tag names, attribute names and unquoted values in upper or lower case (A-Z);
// quoted values, text, and tags starting "<!" or with "-" two or three places
// on are copied unchanged.
std::string ConvertTagCase(std::string_view text, bool upper);
