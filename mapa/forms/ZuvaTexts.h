#pragma once
// The two interface languages: one table of texts per language, the same
// index meaning the same place in both (menus, buttons, messages).
#include <string>
#include <string_view>

namespace mapa {

// Entries 0 to 34 are the window's and the messages' texts; 35 to 41 the
// messages of reading pictures and files and of the hand-over.
constexpr int kTextCount = 42;

// The tables, in program strings (Windows-1250).
const std::string& PolishText(int index);
const std::string& EnglishText(int index);
// "polski" gives the Polish table, any other value the English one.
const std::string& LanguageText(std::string_view language, int index);

} // namespace mapa
