// The FTP panel's rules on server text: a LIST line into its columns and the
// protocol log's line split. Invariants: a name the panel accepts can never
// name another folder, and the log's lines hold no CR and give back the text.
#include "workspace/FtpListing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TFtpListItem item;
    if (ParseFtpListItem(text, 38000.5, item) && FtpNameAcceptable(item.Name)) {
        if (item.Name.find_first_of(std::string("/\\\0\r\n", 5)) != std::string::npos ||
            item.Name == "." || item.Name == "..")
            std::abort();
        (void)FtpDateText(item.Modified);
        (void)FtpSizeText(item.Size);
        (void)FtpPermissionText(item);
    }
    size_t total = 0;
    for (const std::string& line : SplitLogText(text)) {
        if (line.find('\r') != std::string::npos) std::abort();
        total += line.size();
    }
    if (total > text.size()) std::abort();
    return 0;
}
