#include "workspace/Macros.h"

#include "platform/os/FolderListing.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

std::vector<std::string> ListFilesWithExt(const std::string& folder, const std::string& ext) {
    std::vector<std::string> names;
    for (const TFoundEntry& e :
         ListFolder(osPath(folder), faReadOnly | faHidden | faSysFile | faArchive)) {
        if (e.attr & faDirectory) continue;
        const std::string name = programPath(e.name);
        if (CompareText(ExtractFileExt(name), ext) == 0) names.push_back(name);
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return AnsiCompareText(a, b) < 0;
    });
    return names;
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

std::string ScriptBesideForm(const std::string& formFile) {
    const std::string folder = ExtractFilePath(formFile);
    const std::string stem = ChangeFileExt(ExtractFileName(formFile), "");
    if (FileExists(folder + stem + ".pas")) return folder + stem + ".pas";
    for (const std::string& n : ListFilesWithExt(folder, ".pas"))
        if (ChangeFileExt(n, "") == stem) return folder + n;
    return {};
}

namespace {

bool copyKept(const std::string& from, const std::string& to) {
    if (FileExists(to)) return false;
    try {
        AtomicWriteFile(to, ReadFileBytes(from));
        return true;
    } catch (const Exception&) {
        return false; // copy failures are ignored
    }
}

} // namespace

bool AddScriptForm(const std::string& formFile, const std::string& formsFolder,
                   const std::string& name) {
    if (!IsPlainName(name)) return false;
    if (!copyKept(formFile, formsFolder + name + ".dfm")) return false;
    if (const std::string pas = ScriptBesideForm(formFile); !pas.empty())
        copyKept(pas, formsFolder + name + ".pas");
    return true;
}
