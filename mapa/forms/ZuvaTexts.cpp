#include "mapa/forms/ZuvaTexts.h"

#include "platform/rtl/CodePage.h"

#include <QString>
#include <array>

namespace mapa {
namespace {

// UTF-8 here, converted once to program strings.
constexpr std::array<const char*, kTextCount> polishUtf8 = {
    "Plik", "Nowa mapa", "Zmień obrazek", "Otwórz", "Zapisz", "Zapisz jako...", "Koniec",
    "Kształt", "Prostokąt", "Koło", "Wielokąt", "Brak", "Powiększenie", "Języki", "Polski",
    "Angielski", "Pomoc", "O Programie", "Uwaga!",
    "Nie można utworzyć obszaru o takich współrzędnych",
    "W tym pliku nie odnaleziono mapy odsyłaczy!", "Nie mogę odnaleźć obrazka!",
    "Nie można zapisać pliku", "Do schowka", "Usuń", "Nazwa mapy", "Odnośnik", "Współrzędne",
    "Telvora Edytor Map",
    "To darmowy edytor map odsyłaczy, pozwalający \rbudować skomplikowane obszary.\r"
    "Współpracuje on z edytorem stron WWW - Korvane PRO 4.",
    "Program: zespół Korvane", "Rysunki: zespół Korvane", "Ustawienia obszaru",
    "Ramka docelowa", "Opis", "Nie można wczytać obrazka!", "Nie można odczytać pliku",
    "Plik nie istnieje:", "Ścieżka pliku jest za długa, by przekazać mapę",
    "Korvane nie jest uruchomiony", "Korvane nie odpowiada; mapa została w pliku:",
    "Korvane nie przyjął mapy (brak otwartego dokumentu)"};

constexpr std::array<const char*, kTextCount> englishUtf8 = {
    "File", "New map", "Change image", "Open", "Save", "Save as...", "Exit", "Shape", "Rect",
    "Circle", "Poly", "None", "Zoom", "Languages", "Polish", "English", "Help", "About",
    "Warning!", "Cannot create shape with that coordinates!",
    "Cannot find image map in this file!", "Cannot find image!", "Cannot save the file!",
    "To clipboard", "Delete", "Map name", "URL", "Coordinates", "Telvora Map editor",
    "It is freeware image map editor, \rthat allow to create and edit shapes. \r"
    "It works with Korvane PRO 4",
    "Program: the Korvane team", "Pictures: the Korvane team", "Area settings", "Frame target",
    "Alt", "Cannot load the image!", "Cannot read the file!", "The file does not exist:",
    "The file path is too long to hand over the map", "Korvane is not running",
    "Korvane does not answer; the map is left in the file:",
    "Korvane did not take the map (no document is open)"};

using Table = std::array<std::string, kTextCount>;

Table convert(const std::array<const char*, kTextCount>& utf8) {
    Table t;
    for (int i = 0; i < kTextCount; ++i) t[size_t(i)] = fromQt(QString::fromUtf8(utf8[size_t(i)]));
    return t;
}

const std::string& at(const Table& t, int index) {
    static const std::string empty;
    return index >= 0 && index < kTextCount ? t[size_t(index)] : empty;
}

} // namespace

const std::string& PolishText(int index) {
    static const Table t = convert(polishUtf8);
    return at(t, index);
}

const std::string& EnglishText(int index) {
    static const Table t = convert(englishUtf8);
    return at(t, index);
}

const std::string& LanguageText(std::string_view language, int index) {
    return language == "polski" ? PolishText(index) : EnglishText(index);
}

} // namespace mapa
