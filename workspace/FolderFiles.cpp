#include "workspace/FolderFiles.h"

#include "platform/os/FolderListing.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "workspace/MaskSearch.h"

#include <QString>

std::vector<std::string> FolderFilesByMask(std::string_view pathWithMask) {
    size_t cut = pathWithMask.size();
    while (cut > 0 && pathWithMask[cut - 1] != '/' && pathWithMask[cut - 1] != '\\') --cut;
    const std::string folder(pathWithMask.substr(0, cut));
    const std::vector<std::string> mask{AnsiLowerCase(pathWithMask.substr(cut))};
    const std::string osFolder = osPath(folder.empty() ? std::string("./") : folder);
    std::vector<std::string> out;
    for (const TFoundEntry& e : ListFolder(osFolder, faAnyFile)) {
        std::string name = fromQt(QString::fromUtf8(e.name.c_str()));
        if (mask[0].empty() || MatchMaskList(name, mask)) out.push_back(std::move(name));
    }
    return out;
}
