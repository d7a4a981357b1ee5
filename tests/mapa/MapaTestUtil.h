#pragma once
// Temporary folders and files for the map editor's tests. Every test binary run
// gets its own KORVANE_HOME and ZUVA_HOME, never the real ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace mapatest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mapa-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        if (!made) throw std::runtime_error("mkdtemp failed");
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // With a trailing "/".
    std::string Dir() const { return path_ + "/"; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline std::string Fixture(const std::string& name) {
    return ReadFile(std::string(KORVANE_FIXTURES) + "/mapa/" + name);
}

// KORVANE_HOME and ZUVA_HOME in temporary folders; ZUVA_HOME holds the shipped template.
class Homes : public ::testing::Environment {
public:
    void SetUp() override {
        korvane_ = std::make_unique<TempDir>();
        zuva_ = std::make_unique<TempDir>();
        ::setenv("KORVANE_HOME", korvane_->Dir().c_str(), 1);
        ::setenv("ZUVA_HOME", zuva_->Dir().c_str(), 1);
        std::filesystem::copy_file(std::string(KORVANE_SOURCE_DIR) + "/data/zuva/template.html",
                                   *zuva_ / "template.html");
    }
    void TearDown() override {
        korvane_.reset();
        zuva_.reset();
    }

private:
    std::unique_ptr<TempDir> korvane_, zuva_;
};

// The Zuva program folder of the tests, ending in "/".
inline std::string ZuvaHome() {
    const char* z = std::getenv("ZUVA_HOME");
    return z ? std::string(z) : std::string();
}

} // namespace mapatest
