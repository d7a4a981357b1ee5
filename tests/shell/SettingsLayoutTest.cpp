#include "shell/SettingsLayout.h"

#include "platform/os/Registry.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

TEST(SettingsLayout, ValueNamesAreUniquePerKeyAndTargetsNamed) {
    for (auto table :
         {settings::InterfaceValues(), settings::FilterValues(), settings::ValidatorValues()}) {
        std::set<std::string> names;
        for (const settings::Entry& e : table) {
            EXPECT_TRUE(names.insert(e.name).second) << e.name;
            ASSERT_NE(e.target, nullptr) << e.name;
            EXPECT_FALSE(e.design && e.writeOnly) << e.name;
        }
    }
    EXPECT_EQ(settings::InterfaceValues().size(), 39u);
    EXPECT_EQ(settings::RecentLists().size(), 6u);
    // The favourites hold twenty folders.
    EXPECT_EQ(settings::RecentLists()[1].capacity, 20);
}

TEST(SettingsLayout, WrongTypeTakesTheDefaultAndIsReported) {
    TempFolder t;
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(settings::InterfaceKey, true));
    reg.WriteString("Font_size", "12");
    reg.WriteInteger("Font_name", 3);
    reg.WriteInteger("Tab_width", 4);
    reg.WriteString("Folder", "/srv/www/");
    reg.WriteInteger("Status", 0);
    reg.WriteInteger("CloseQuery", 7);

    struct Case {
        const char* name;
        int number;
        const char* text;
        bool reported;
    };
    const Case cases[] = {
        {"Font_size", 9, "", true},      {"Font_name", 0, "Courier New", true},
        {"Tab_width", 4, "", false},     {"Folder", 0, "/srv/www/", false},
        {"Status", 0, "", false},        {"CloseQuery", 1, "", false},
        {"Gutter_width", 25, "", false}, {"CurrentScheme", 0, settings::DefaultScheme, false},
    };
    for (const Case& c : cases) {
        const settings::Entry* entry = nullptr;
        for (const settings::Entry& e : settings::InterfaceValues())
            if (std::string_view(e.name) == c.name) entry = &e;
        ASSERT_NE(entry, nullptr) << c.name;
        testing::internal::CaptureStderr();
        settings::Value v = settings::Read(reg, *entry);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(v.number, c.number) << c.name;
        EXPECT_EQ(v.text, c.text) << c.name;
        EXPECT_EQ(err.find(c.name) != std::string::npos, c.reported) << c.name << ": " << err;
        if (c.reported) {
            EXPECT_NE(err.find("Interface"), std::string::npos) << err;
        }
    }
}

TEST(SettingsLayout, DefaultsOfTheFirstStart) {
    TempFolder t;
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "/";
    ::setenv("HOME", t.path().c_str(), 1);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(settings::InterfaceKey, true));
    for (const settings::Entry& e : settings::InterfaceValues()) {
        testing::internal::CaptureStderr();
        settings::Value v = settings::Read(reg, e);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << e.name;
        if (std::string_view(e.name) == "Folder") {
            EXPECT_EQ(v.text, t.path() + "/");
        }
        if (std::string_view(e.name) == "TI_Delay") {
            EXPECT_EQ(v.number, 2500);
        }
        if (std::string_view(e.name) == "File_mask") {
            EXPECT_EQ(v.text, "filter2");
        }
    }
    ::setenv("HOME", oldHome.c_str(), 1);
}

TEST(SettingsLayout, FTPValues) {
    EXPECT_EQ(settings::FTPBaseFolder(""), "/");
    EXPECT_EQ(settings::FTPBaseFolder("/www"), "/www");
    EXPECT_EQ(settings::KeepAliveInterval(30), 30000);
}

TEST(SettingsLayout, ShellVerbCommandLine) {
    EXPECT_EQ(settings::ShellCommandLine("/usr/bin/korvane"), "\"/usr/bin/korvane\" \"%1\"");
    EXPECT_EQ(settings::ShellFileClasses().size(), 8u);
}

TEST(SettingsLayout, BrowsersAreTheCommandsFoundInThePath) {
    TempFolder t;
    auto tool = [&](const std::string& dir, const std::string& name, bool exec) {
        TempFolder::write(t / (dir + "/" + name), "#!/bin/sh\n");
        std::filesystem::permissions(t / (dir + "/" + name),
                                     exec ? std::filesystem::perms::owner_all
                                          : std::filesystem::perms::owner_read);
    };
    tool("a", "chromium", true);
    tool("a", "firefox", false);
    tool("b", "firefox", true);
    tool("b", "xdg-open", true);
    auto found = settings::FindBrowsers("relative:" + t / "a" + ":" + t / "b");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, "Firefox");
    EXPECT_EQ(found[0].path, t / "b/firefox");
    EXPECT_EQ(found[1].path, t / "a/chromium");
    EXPECT_EQ(found[2].path, t / "b/xdg-open");
    EXPECT_TRUE(settings::FindBrowsers("").empty());
}

TEST(SettingsLayout, SchemeNamesStayInTheSchemeFolder) {
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"Moje", "/p/Settings/HighLighter/Moje.ini"},
        {"Domy\x9Clne", "/p/Settings/HighLighter/Domy\x9Clne.ini"},
        {"a.b c", "/p/Settings/HighLighter/a.b c.ini"},
        {"", ""},
        {"..", ""},
        {"../../etc/passwd", ""},
        {"a/b", ""},
        {"a\\b", ""},
        {"x..y", ""},
        {"tab\there", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(settings::SchemeFile("/p/", c.name), c.file) << c.name;
}

TEST(ShortcutCapture, PrefixAndKeyName) {
    struct Case {
        unsigned key;
        bool shift, alt, ctrl;
        const char* text;
    };
    const Case cases[] = {
        {'S', false, false, true, "Ctrl+S"},
        {'S', true, false, false, "Shift+S"},
        {'S', false, true, false, "Alt+S"},
        {'A', true, true, false, "Shift+Alt+A"},
        {'A', true, true, true, "Shift+Alt+Ctrl+A"},
        {'A', false, true, true, "Alt+Ctrl+A"},
        {'A', true, false, true, "Shift+Ctrl+A"},
        {112, false, false, false, "F1"},
        {123, false, false, true, "Ctrl+F12"},
        {13, false, false, false, "Enter"},
        {32, false, false, true, "Ctrl+Space"},
        {45, false, false, false, "INS"},
        {46, true, false, false, "Shift+DEL"},
        {8, false, false, false, "BKSP"},
        {27, false, false, false, "Esc"},
        {37, false, false, false, "Left"},
        {38, false, false, false, "Up"},
        {39, false, false, false, "Right"},
        {40, false, false, false, "Down"},
        {9, false, false, false, "Tab"},
        {44, false, false, false, ","},
        {'0', false, false, true, "Ctrl+0"},
        {59, false, false, false, ";"},
        {93, false, false, false, "]"},
        {17, false, false, true, "Ctrl+"},
        {16, true, false, false, "Shift+"},
        {36, false, false, false, ""},
        {200, false, false, true, "Ctrl+"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortcutCaptureText(c.key, c.shift, c.alt, c.ctrl), c.text) << c.key;
}

} // namespace
