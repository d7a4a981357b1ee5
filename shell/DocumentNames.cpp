#include "shell/DocumentNames.h"

#include "platform/os/CommandLine.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Uruchamiacz.h"

const std::string UntitledName = "Bez tytu\xB3u";

namespace {

// Names of this length or longer are shortened on the tab.
constexpr size_t LongCaption = 15;
constexpr size_t ShortenedCaption = 13;

} // namespace

TDocumentNames DocumentNames(int pageNumber) {
    TDocumentNames n;
    n.Page = "TabNr" + IntToStr(pageNumber);
    n.MainEditor = "StronaNr" + n.Page;
    n.Splitter = "Splt" + n.Page;
    n.SplitEditor = "StronaSplit" + n.Page;
    return n;
}

TDocumentNames NextDocumentNames(int& counter) {
    return DocumentNames(counter++);
}

bool IsFtpPath(std::string_view path) {
    return path.substr(0, 5) == "ftp:/";
}

bool CaptionShownWhole(std::string_view fileName, std::string_view displayPath) {
    return IsFtpPath(displayPath) || ExtractFileName(fileName).size() < LongCaption;
}

std::string DocumentCaption(std::string_view fileName, bool asNew, std::string_view displayPath) {
    if (asNew) return UntitledName;
    std::string name = ExtractFileName(fileName);
    if (!CaptionShownWhole(fileName, displayPath)) name = name.substr(0, ShortenedCaption) + "...";
    return name;
}

std::string DocumentHint(std::string_view fileName, bool asNew, std::string_view displayPath,
                         std::string_view workingFolder) {
    if (!displayPath.empty()) return std::string(displayPath);
    if (asNew) return UntitledName;
    return ExpandFileName(fileName, workingFolder);
}

std::string EditorHint(std::string_view pageHint, std::string_view displayPath,
                       std::string_view editorPath) {
    return std::string(displayPath.empty() ? pageHint : editorPath);
}

int DocumentTag(int pageNumber, bool asNew, bool shownWhole, int ftpServerIndex) {
    return (!asNew && shownWhole) ? ftpServerIndex : pageNumber;
}

std::string DocumentWindowCaption(std::string_view hint) {
    return ProductVersionText() + " - [" + std::string(hint) + "]";
}
