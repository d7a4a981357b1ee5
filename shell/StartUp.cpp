#include "shell/StartUp.h"

#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/CodePage.h"
#include "shell/DocumentNames.h"

#include <QString>

namespace {

// Program text from UTF-8 source text.
std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

constexpr size_t LongHint = 30;

} // namespace

const std::string QuitQuestion = pl("Czy napewno chesz zakończyć\r\npracę z Korvanem?");
const std::string ReloadQuestion = pl("Wszystkie zmiany zostaną stracone! Czy chcesz przeładować?");
const std::string SaveErrorMessage = pl("Wystąpił błąd podczas zapisywania dokumentu!");
const std::string TemplatePrompt = pl("Podaj nazwę szablonu:");
const std::string TemplateCaption = "Zapisz szablon...";
const std::string StatusModified = "zmodyfikowany";
const std::string StatusUnmodified = "bez zmian";
const std::string StatusNoDocument = "brak";

std::string LastOpenedFile() {
    return ProgramDir() + "Settings/LastO.txt";
}
std::string StartupScriptFile() {
    return ProgramDir() + "Settings/Start.kvc";
}

std::string StartupScriptText(std::string_view fileLines) {
    return "var i: integer;\r\nbegin\r\n" + std::string(fileLines) + "\r\nend;";
}

std::vector<std::string> LastOpenedHints(const std::vector<std::string>& pageHints) {
    std::vector<std::string> hints;
    for (const auto& h : pageHints)
        if (h != UntitledName) hints.push_back(h);
    return hints;
}

void WriteLastOpened(const std::vector<std::string>& pageHints) {
    TStringList list;
    for (const auto& h : LastOpenedHints(pageHints)) list.Add(h);
    ForceDirectories(ProgramDir() + "Settings");
    list.SaveToFile(LastOpenedFile());
}

std::vector<std::string> ReadLastOpened() {
    std::vector<std::string> paths;
    if (!FileExists(LastOpenedFile())) return paths;
    TStringList list;
    list.LoadFromFile(LastOpenedFile());
    for (int i = 0; i < list.Count(); ++i)
        if (FileExists(list[i])) paths.push_back(list[i]);
    return paths;
}

void ClearTempList(TStrings& files) {
    for (int i = 0; i < files.Count(); ++i)
        if (FileExists(files[i])) DeleteFile(files[i]);
    files.Clear();
}

std::string HintPanelText(std::string_view hint, std::string_view current) {
    return hint.size() < LongHint ? " " + std::string(hint) : std::string(current);
}

std::string MissingFileMessage(std::string_view fileName) {
    return "Wskazany plik \"" + std::string(fileName) + "\" nie istnieje!";
}

std::string SaveQuestion(std::string_view path) {
    return pl("Podany dokument zmienił się:") + "\r\"" + std::string(path) + "\"\r" +
           pl("Czy chcesz zapisać zmiany?");
}

std::string FtpOtherServerMessage(std::string_view fileName, std::string_view serverName) {
    return pl("Nie możesz zapisać pliku ") + "\"" + std::string(fileName) + "\"" +
           " na tym serwerze!\r\nPlik pochodzi z serwera \"" + std::string(serverName) + "\"";
}

bool IsSafeTemplateName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}
