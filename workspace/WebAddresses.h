#pragma once
// The window-free parts of the preview and the web dialogs: which address the
// preview shows for a document, the version-check, subscription and news
// addresses of the maker's site, and the news file. Texts are Windows-1250.
#include <string>
#include <vector>

// One row of the preview mappings: a local folder and the address that serves it.
struct TServerMapping {
    std::string Folder, Address;
};

// The address under which a mapping serves path: the first row whose folder
// occurs in path's folder starting at a folder boundary (case ignored), then
// the row's address (a "/" added when missing) and the rest of the path after
// that folder, "/"-separated, its case kept, each byte outside the unreserved
// characters percent-encoded as UTF-8. Empty when no row applies.
std::string MapServerAddress(const std::string& path, const std::vector<TServerMapping>& rows);

// What the preview shows for the active document.
struct TPreviewTarget {
    std::string Address; // what the browser is sent to and the address box shows
    std::string Copy;    // the preview copy to write first; empty for none
    bool Mapped = false; // a server address: no file of ours behind it
};

// untitled: no path; modified: unsaved changes; mappingOn: the button
// "Mapowanie podglądu" is down.
TPreviewTarget PreviewTarget(const std::string& path, bool untitled, bool modified,
                             const std::vector<TServerMapping>& rows, bool mappingOn,
                             const std::string& programDir);

// True when the browser's location already shows target: local files compared
// as paths (the location's file:// address decoded), other addresses without
// regard to case.
bool SameLocation(const std::string& target, const std::string& location);

// Each byte of value (as UTF-8) outside A-Z, a-z, 0-9 and "-._~" as %XX.
std::string PercentEncode(const std::string& value);

// The maker's site: HKEY_CURRENT_USER "Software\Korvane\Web", string "SiteBase".
constexpr const char* SiteBaseKey = "Software\\Korvane\\Web";
constexpr const char* SiteBaseValue = "SiteBase";
constexpr const char* DefaultSiteBase = "http://localhost/korvane/";
// The setting, or the default when it is missing or empty; always ends in "/".
std::string SiteBase();

constexpr const char* ProgramVersion = "4.3";
// base + "wersja.php?Data=" + date + "&Time" + time + "&Wersja" + version, the
// values percent-encoded.
std::string VersionCheckAddress(const std::string& base, const std::string& date,
                                const std::string& time, const std::string& version);
std::string NewsAddress(const std::string& base);
std::string SubscribeAddress(const std::string& base, const std::string& email);
// Holds an "@" and a ".".
bool PlausibleEmail(const std::string& email);

// One entry of the news file: its icon and the columns "#", "Tytuł", "Data", "Opis".
struct TNewsEntry {
    int Icon = 0;
    std::vector<std::string> Columns;
};
// A line not starting with "@" starts an entry ("N,text": icon N, first column
// from the third character); each "@" line adds the next column (at most
// four). Lines that fit neither (no entry yet, no "digit," start) are skipped.
std::vector<TNewsEntry> ParseNews(const std::string& text);
