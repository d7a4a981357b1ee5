#pragma once
// The window-free rules of the FTP panel: a LIST line into the columns of the
// file list, the names a listing may show, the protocol log's lines, the
// display path of a remote document and the transfer's status text. Texts are
// Windows-1250 bytes, as the server sent them.
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry of a listing.
struct TFtpListItem {
    std::string Name;
    bool IsDir = false;
    bool IsLink = false;
    bool HasDate = false;
    TDateTime Modified = 0;
    int64_t Size = 0;
    // The three-letter permission groups of a Unix listing ("rw-"); empty for
    // the MS-DOS form.
    std::string Owner, Group, Others;
};

// Parses a Unix or MS-DOS LIST line; false for lines that hold no entry
// ("total 12", blank lines). A date without a year is taken in the twelve
// months up to now. A link's " -> target" is cut off the name.
bool ParseFtpListItem(std::string_view line, TDateTime now, TFtpListItem& item);

// A listed name the panel may show and use as a local or remote name: not
// empty, not "." or "..", and holding no "/", "\", NUL, CR or LF.
bool FtpNameAcceptable(std::string_view name);

// The columns of the file list: "2004-03-07 09:05", "1 234 567", "rw--r---r--".
std::string FtpDateText(TDateTime value);
std::string FtpSizeText(int64_t size);
std::string FtpPermissionText(const TFtpListItem& item);

// "ftp://" + host + the folder and name joined by "/", every "//" made "/".
std::string FtpDisplayPath(std::string_view host, std::string_view folder, std::string_view name);
// The last element of a local or display path: the text after its last "/"
// or "\".
std::string FtpRemoteName(std::string_view path);

// The protocol log: the text cut into lines at CR (an LF after it dropped)
// and the time stamp "[07-03-04 09:05:31]".
std::vector<std::string> SplitLogText(std::string_view text);
std::string LogTimeStamp(TDateTime value);

// The transfer status: "Szybkość: 12.50 KB/s; Pozostało 01:02:05"; the time
// left only while the speed is known.
std::string TransferStatusText(double speedKBs, int64_t maximum, int64_t bytes);
// "Pozostało hh:mm:ss" for whole seconds left.
std::string TimeLeftText(int64_t seconds);
