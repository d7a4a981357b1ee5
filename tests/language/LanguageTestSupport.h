#pragma once
// A program folder of its own for each test: KORVANE_HOME points at a fresh
// temporary folder, either empty (marked as seeded, so nothing is copied into it)
// or seeded from the shipped data tree the build converted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

class TempHome {
public:
    // withShippedData: the program folder starts as a copy of the shipped tree.
    explicit TempHome(bool withShippedData = false) {
        std::string pattern = (fs::temp_directory_path() / "korvane-language-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        home_ = root_ / "home";
        fs::create_directories(home_);
        oldHome_ = getenvOr("KORVANE_HOME");
        oldData_ = getenvOr("KORVANE_DATA");
        setenv("KORVANE_HOME", home_.c_str(), 1);
        if (withShippedData)
            setenv("KORVANE_DATA", KORVANE_SHARE_DIR, 1);
        else
            Write(".korvane-seeded", "");
    }
    ~TempHome() {
        restore("KORVANE_HOME", oldHome_);
        restore("KORVANE_DATA", oldData_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    // The program folder and a scratch folder beside it (file-system paths).
    const fs::path& Home() const { return home_; }
    fs::path Scratch() const {
        fs::path p = root_ / "scratch";
        fs::create_directories(p);
        return p;
    }
    // Writes a file below the program folder (bytes as given).
    void Write(const std::string& rel, const std::string& text) const {
        WriteFile(home_ / rel, text);
    }
    static void WriteFile(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    static std::string getenvOr(const char* name) {
        const char* v = std::getenv(name);
        return v ? v : "\x01";
    }
    static void restore(const char* name, const std::string& value) {
        if (value == "\x01")
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
    fs::path root_, home_;
    std::string oldHome_, oldData_;
};
