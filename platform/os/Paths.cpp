#include "platform/os/Paths.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Written into the program folder after the first seeding, so files the user
// deletes later are not brought back.
std::string seedMarker() {
    return "." + ProgramName() + "-seeded";
}

std::string stripTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool lexists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::mutex seedMutex;
std::set<std::string> seededFolders;

} // namespace

std::string ShippedDataDir() {
    std::string var = ProgramName() + "_DATA";
    for (char& c : var) c = char(std::toupper(static_cast<unsigned char>(c)));
    const char* env = std::getenv(var.c_str());
    if (env && *env) return stripTrailingSlashes(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (exe.parent_path().parent_path() / "share" / ProgramName()).string();
}

void SeedProgramDir() {
    std::string home = ProgramDirOsPath();
    std::lock_guard<std::mutex> lock(seedMutex);
    if (seededFolders.count(home)) return;
    std::error_code ec;
    fs::create_directories(home, ec);
    fs::path marker = fs::path(home) / seedMarker();
    if (fs::exists(marker, ec)) {
        seededFolders.insert(home);
        return;
    }
    std::string shipped = ShippedDataDir();
    if (shipped.empty() || !fs::is_directory(shipped, ec)) return; // try again next start
    for (auto it = fs::recursive_directory_iterator(shipped, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        fs::path rel = fs::relative(it->path(), shipped, ec);
        if (ec) break;
        fs::path target = fs::path(home) / rel;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
        } else if (!lexists(target.string())) {
            fs::create_directories(target.parent_path(), ec);
            fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
        }
        ec.clear();
    }
    if (FILE* f = std::fopen(marker.c_str(), "w")) std::fclose(f);
    seededFolders.insert(home);
}

std::string ProgramDir() {
    SeedProgramDir();
    return programPath(ProgramDirOsPath()) + "/";
}
