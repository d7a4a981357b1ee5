#pragma once
// How a document's page and editors are named and titled. A document is one tab
// page of Edytor; it is found by the names of its components, and its page Hint
// (the absolute, normalised path) is its identity.
#include <string>
#include <string_view>

// "Bez tytułu": the Caption, Hint and status text of an untitled document.
extern const std::string UntitledName;

// The component names of page number k: "TabNr" + k, "StronaNr" + page,
// "Splt" + page, "StronaSplit" + page.
struct TDocumentNames {
    std::string Page, MainEditor, Splitter, SplitEditor;
};
TDocumentNames DocumentNames(int pageNumber);
// The names of the next page: counter is the Tag of Edytor, read and then
// increased, never decreased, so a name is never used twice in one run.
TDocumentNames NextDocumentNames(int& counter);

// True when a display path begins with "ftp:/" (a document from an FTP server).
bool IsFtpPath(std::string_view path);

// The page Caption: "Bez tytułu" for a new document; otherwise the file name
// without its folder, a name of 15 or more characters cut to its first 13 and
// "...", unless the display path is an FTP path (shown whole).
std::string DocumentCaption(std::string_view fileName, bool asNew, std::string_view displayPath);
// Whether the Caption shows the whole name (short, or from FTP).
bool CaptionShownWhole(std::string_view fileName, std::string_view displayPath);

// The page Hint: the display path when given; else "Bez tytułu" for a new
// document, or the file's absolute, normalised path (relative names against
// workingFolder), so one file has one identity however it was named.
std::string DocumentHint(std::string_view fileName, bool asNew, std::string_view displayPath,
                         std::string_view workingFolder);
// The main editor's Hint: the editor path when a display path is given, else the
// page Hint.
std::string EditorHint(std::string_view pageHint, std::string_view displayPath,
                       std::string_view editorPath);
// The page Tag: the page number; for a document that is not new and whose name
// is shown whole, the index of the FTP server chosen when the page was made.
int DocumentTag(int pageNumber, bool asNew, bool shownWhole, int ftpServerIndex);

// The main window's caption for an active document: ProductVersionText +
// " - [" + hint + "]".
std::string DocumentWindowCaption(std::string_view hint);
