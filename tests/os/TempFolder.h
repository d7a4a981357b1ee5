#pragma once
// A fresh folder per test, removed afterwards; KORVANE_HOME, KORVANE_DATA and
// KORVANE_REGISTRY point into it so no test touches the real home.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "korvane-os-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
        ::setenv("KORVANE_HOME", (path_ + "/home").c_str(), 1);
        ::setenv("KORVANE_DATA", (path_ + "/shipped").c_str(), 1);
        ::setenv("KORVANE_REGISTRY", (path_ + "/config/registry.ini").c_str(), 1);
    }
    ~TempFolder() {
        std::error_code ec;
        for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    static void write(const std::string& file, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream f(file, std::ios::binary);
        f << bytes;
    }
    static std::string read(const std::string& file) {
        std::ifstream f(file, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

private:
    std::string path_;
};
