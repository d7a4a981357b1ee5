#pragma once
// The pieces of the main window's start-up and shutdown that need no window:
// the start-up script's text, the list of documents open at exit, the temporary
// files, the hint panel, and the texts of the shell's messages.
#include <string>
#include <string_view>
#include <vector>

class TStrings;

// "Settings/LastO.txt" and "Settings/Start.kvc" under the program folder.
std::string LastOpenedFile();
std::string StartupScriptFile();

// The start-up script as HalComp1 runs it: "var i: integer;" CR LF "begin" CR LF,
// the file's lines each ending in CR LF, then CR LF "end;".
std::string StartupScriptText(std::string_view fileLines);

// The page Hints to remember at exit: every titled one, in tab order.
std::vector<std::string> LastOpenedHints(const std::vector<std::string>& pageHints);
// Writes them to LastOpenedFile(), one a line; raises on a write error.
void WriteLastOpened(const std::vector<std::string>& pageHints);
// The paths read from LastOpenedFile() that still name a file; none when the
// file is missing.
std::vector<std::string> ReadLastOpened();

// Deletes every listed file that still exists and empties the list.
void ClearTempList(TStrings& files);

// TMainForm.ShowHint: the panel text for an application hint, " " + hint when it
// is shorter than 30 characters; otherwise the panel keeps current.
std::string HintPanelText(std::string_view hint, std::string_view current);

// Message texts.
std::string MissingFileMessage(std::string_view fileName); // "Wskazany plik "X" nie istnieje!"
std::string SaveQuestion(std::string_view path);           // "Podany dokument zmienił się: ..."
std::string FtpOtherServerMessage(std::string_view fileName, std::string_view serverName);
extern const std::string QuitQuestion; // "Czy napewno chesz zakończyć" CR LF "pracę z Korvanem?"
extern const std::string ReloadQuestion;     // "Wszystkie zmiany zostaną stracone! ..."
extern const std::string SaveErrorMessage;   // "Wystąpił błąd podczas zapisywania dokumentu!"
extern const std::string TemplatePrompt;     // "Podaj nazwę szablonu:"
extern const std::string TemplateCaption;    // "Zapisz szablon..."
// Status panel 0.
extern const std::string StatusModified;   // "zmodyfikowany"
extern const std::string StatusUnmodified; // "bez zmian"
extern const std::string StatusNoDocument; // "brak"

// A template name typed by the user that makes a file inside "Templates/": not
// empty, no folder separator, not "." or "..".
bool IsSafeTemplateName(std::string_view name);
