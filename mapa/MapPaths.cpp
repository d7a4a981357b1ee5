#include "mapa/MapPaths.h"

#include "platform/os/Paths.h"

#include <filesystem>
#include <vector>

namespace mapa {
namespace {

std::vector<std::string> components(std::string_view path) {
    std::vector<std::string> out;
    const std::string p = ForwardSlashes(path);
    size_t i = 0;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string part = p.substr(i, j - i);
        i = j + 1;
        if (part.empty() || part == ".") continue;
        if (part == ".." && !out.empty() && out.back() != "..")
            out.pop_back();
        else if (part == ".." && IsAbsolutePath(p))
            continue; // nothing above the root
        else
            out.push_back(std::move(part));
    }
    return out;
}

} // namespace

std::string ForwardSlashes(std::string_view path) {
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

bool IsAbsolutePath(std::string_view path) {
    return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

std::string NormalisePath(std::string_view path) {
    if (path.empty()) return {};
    const auto parts = components(path);
    std::string out = IsAbsolutePath(path) ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    const char last = path.back();
    if ((last == '/' || last == '\\') && !parts.empty()) out += '/';
    if (out.empty()) out = ".";
    return out;
}

std::string FolderOf(std::string_view fileName) {
    const std::string p = ForwardSlashes(fileName);
    const size_t k = p.rfind('/');
    return k == std::string::npos ? std::string() : p.substr(0, k + 1);
}

std::string RelativePath(std::string_view fileName, std::string_view baseFolder) {
    if (!IsAbsolutePath(fileName) || !IsAbsolutePath(baseFolder)) return ForwardSlashes(fileName);
    const auto file = components(fileName);
    const auto base = components(baseFolder);
    if (file.empty()) return ForwardSlashes(fileName);
    // Only the file's folders can be shared; its own name never is.
    size_t common = 0;
    while (common < base.size() && common + 1 < file.size() && base[common] == file[common])
        ++common;
    std::string out;
    for (size_t i = common; i < base.size(); ++i) out += "../";
    for (size_t i = common; i < file.size(); ++i) {
        out += file[i];
        if (i + 1 < file.size()) out += '/';
    }
    return out;
}

std::string ResolvePictureSrc(std::string_view src, std::string_view htmlFileName) {
    const std::string s = ForwardSlashes(src);
    const std::string folder = FolderOf(NormalisePath(htmlFileName));
    if (IsAbsolutePath(s)) {
        if (FileExists(s) || folder.empty()) return NormalisePath(s);
        return NormalisePath(folder + s.substr(1));
    }
    if (folder.empty()) return NormalisePath(s);
    return NormalisePath(folder + s);
}

bool SameFile(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return false;
    if (NormalisePath(a) == NormalisePath(b)) return true;
    std::error_code ec;
    return std::filesystem::equivalent(osPath(a), osPath(b), ec) && !ec;
}

} // namespace mapa
