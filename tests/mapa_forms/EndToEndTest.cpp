// Both programs under Xvfb, driven as a user would: Zuva opens a picture, three
// areas are drawn, the map is saved into a new file and read back, and handed
// to Korvane's document.
#include "platform/os/CommandChannel.h"
#include "tests/os/TempFolder.h"
#include "tests/support/Processes.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

using testproc::haveTool;
using testproc::output;
using testproc::stopGroup;
using testproc::waitFor;

class ZuvaEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveTool("xvfb-run") || !haveTool("xwininfo") || !haveTool("xdotool"))
            GTEST_SKIP() << "needs xvfb-run, xwininfo and xdotool";
        for (const char* d : {"home", "korvane/Temp", "run", "work/some/img", "systmp"})
            std::filesystem::create_directories(tmp_ / d);
        ::chmod((tmp_ / "run").c_str(), 0700);
        std::filesystem::copy_file(KORVANE_FIXTURES "/mapa/p.gif", tmp_ / "work/some/img/p.gif");
        TempFolder::write(tmp_ / "work/some/doc.html", "<html>\r\n<body>\r\n</body>\r\n</html>\r\n");
        env_ = {"HOME=" + (tmp_ / "home"),
                "KORVANE_HOME=" + (tmp_ / "korvane"),
                "KORVANE_DATA=" KORVANE_SHARE_DIR,
                "KORVANE_REGISTRY=" + (tmp_ / "registry.ini"),
                "ZUVA_HOME=" + (tmp_ / "zuva"),
                "ZUVA_DATA=" ZUVA_SHARE_DIR,
                "XDG_CONFIG_HOME=" + (tmp_ / "config"),
                "XDG_RUNTIME_DIR=" + (tmp_ / "run"),
                "QT_QPA_PLATFORM=xcb",
                "TMPDIR=" + (tmp_ / "systmp"),
                "PATH=/usr/bin:/bin",
                "LANG=C.UTF-8"};
        ::setenv("XDG_RUNTIME_DIR", (tmp_ / "run").c_str(), 1);
    }
    void TearDown() override {
        for (pid_t p : {zuva_, first_}) stopGroup(p);
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("XAUTHORITY");
    }

    pid_t spawn(const std::vector<std::string>& argv, std::vector<std::string> extraEnv = {}) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setpgid(0, 0);
            if (::chdir((tmp_ / "work").c_str()) != 0) ::_exit(127);
            std::vector<char*> args, envp;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            std::vector<std::string> all = env_;
            all.insert(all.end(), extraEnv.begin(), extraEnv.end());
            for (const auto& e : all) envp.push_back(const_cast<char*>(e.c_str()));
            envp.push_back(nullptr);
            ::execve(argv[0].c_str(), args.data(), envp.data());
            ::_exit(127);
        }
        return pid;
    }

    std::string windows() const {
        return output("xwininfo -root -tree -display " + display_ + " 2>/dev/null");
    }
    bool hasWindow(const std::string& title) const {
        return windows().find("\"" + title + "\"") != std::string::npos;
    }
    std::string windowId(const std::string& namePattern) const {
        std::string id =
            output("DISPLAY=" + display_ + " xdotool search --name '" + namePattern + "' | head -1");
        return id.substr(0, id.find('\n'));
    }
    void xdo(const std::string& args) {
        output("DISPLAY=" + display_ + " xdotool " + args);
        std::this_thread::sleep_for(300ms);
    }
    // Without a window manager the window last raised gets the pointer: Zuva
    // is raised before it is typed into or clicked.
    void raiseZuva() { xdo("windowraise " + zuvaWin_); }
    void zuvaKeys(const std::string& keys) {
        raiseZuva();
        xdo("windowfocus --sync " + zuvaWin_);
        xdo("key --clearmodifiers " + keys);
    }
    void zuvaType(const std::string& text) {
        xdo("type --delay 20 '" + text + "'");
        xdo("key Return");
        std::this_thread::sleep_for(500ms);
    }
    // Paint-box pixels to window pixels: the paint box lies below the two
    // rows of the top dock.
    std::string at(int x, int y) const {
        return "mousemove --window " + zuvaWin_ + " " + std::to_string(x) + " " +
               std::to_string(y + 52);
    }
    void dragOnView(int x0, int y0, int x1, int y1) {
        raiseZuva();
        xdo(at(x0, y0) + " mousedown 1 " + at((x0 + x1) / 2, (y0 + y1) / 2) + " " + at(x1, y1) +
            " mouseup 1");
        std::this_thread::sleep_for(500ms);
        xdo("key Return"); // the area dialog's OK
    }

    void startKorvane(const std::vector<std::string>& params) {
        const std::string dispFile = tmp_ / "display";
        std::string cmd = "echo \"$DISPLAY $XAUTHORITY\" > '" + dispFile + "'; exec '" KORVANE_EXE "'";
        for (const auto& p : params) cmd += " '" + p + "'";
        first_ = spawn({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "/bin/sh", "-c", cmd});
        ASSERT_TRUE(waitFor([] { return CommandWindowExists("Korvane PRO"); }, 30s));
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(dispFile); }, 5s));
        std::string line = TempFolder::read(dispFile);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        display_ = line.substr(0, line.find(' '));
        xauth_ = line.find(' ') != std::string::npos ? line.substr(line.find(' ') + 1) : "";
        if (!xauth_.empty()) ::setenv("XAUTHORITY", xauth_.c_str(), 1);
        ASSERT_TRUE(waitFor([&] { return windows().find("\"Korvane PRO 4.3") != std::string::npos; }, 20s));
    }
    void startZuva(const std::vector<std::string>& params) {
        std::vector<std::string> argv = {ZUVA_EXE};
        argv.insert(argv.end(), params.begin(), params.end());
        zuva_ = spawn(argv, {"DISPLAY=" + display_, "XAUTHORITY=" + xauth_});
        ASSERT_TRUE(waitFor([&] { return hasWindow("Telvora Edytor Map"); }, 20s)) << windows();
        zuvaWin_ = windowId("^Telvora Edytor Map$");
        ASSERT_FALSE(zuvaWin_.empty());
    }
    void openPicture() {
        zuvaKeys("ctrl+n");
        zuvaType(tmp_ / "work/some/img/p.gif");
    }
    void clickDoKorvane() {
        raiseZuva();
        xdo(std::string("mousemove --window ") + zuvaWin_ + " 251 38 click 1");
    }
    bool zuvaEnded() {
        int status = 0;
        if (::waitpid(zuva_, &status, WNOHANG) == zuva_) {
            zuva_ = -1;
            return true;
        }
        return false;
    }
    size_t handOverFiles() const {
        size_t n = 0;
        for (auto& e : std::filesystem::directory_iterator(tmp_ / "run"))
            if (e.path().filename().string().rfind("zuva-map-", 0) == 0) ++n;
        return n;
    }
    void screenshot(const char* name) {
        if (const char* dir = std::getenv("ZUVA_SCREENSHOTS"))
            output("import -display " + display_ + " -window root '" + std::string(dir) + "/" + name + ".png'");
    }

    TempFolder tmp_;
    std::vector<std::string> env_;
    pid_t first_ = -1, zuva_ = -1;
    std::string display_, xauth_, zuvaWin_;
};

TEST_F(ZuvaEndToEnd, DrawSaveReadBackAndHandOverToKorvanesDocument) {
    const std::string doc = tmp_ / "work/some/doc.html";
    startKorvane({"some/doc.html"});
    if (HasFatalFailure()) return;
    startZuva({doc});
    if (HasFatalFailure()) return;
    openPicture();
    zuvaKeys("ctrl+p");
    dragOnView(2, 3, 20, 15);
    zuvaKeys("ctrl+k");
    dragOnView(25, 5, 35, 9);
    zuvaKeys("ctrl+l");
    raiseZuva();
    xdo(at(4, 20) + " click 1");
    xdo(at(30, 20) + " click 1");
    xdo(at(17, 28) + " click --repeat 2 --delay 80 1");
    std::this_thread::sleep_for(500ms);
    xdo("key Return");
    screenshot("zuva-drawn");
    zuvaKeys("ctrl+s");
    zuvaType(tmp_ / "work/some/mapa");
    const std::string saved = tmp_ / "work/some/mapa.html";
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(saved); }, 5s));
    const std::string html = TempFolder::read(saved);
    const std::string areas =
        "<area shape=\"rect\" coords=\"2,3,20,15\" href=\"\" alt=\"\">\r\n"
        "<area shape=\"circle\" coords=\"30,10,5\" href=\"\" alt=\"\">\r\n"
        "<area shape=\"poly\" coords=\"4,20,30,20,17,28\" href=\"\" alt=\"\">\r\n</map>\r\n"
        "<img src=\"img/p.gif\" usemap=\"#mapa1\" border=\"0\">";
    EXPECT_NE(html.find(areas), std::string::npos) << html;
    EXPECT_NE(html.find("<!DOCTYPE HTML"), std::string::npos);

    // Read back into a fresh map.
    zuvaKeys("ctrl+n");
    zuvaType(tmp_ / "work/some/img/p.gif");
    zuvaKeys("ctrl+o");
    zuvaType(saved);
    screenshot("zuva-read");

    clickDoKorvane();
    ASSERT_TRUE(waitFor([&] { return zuvaEnded(); }, 10s)) << "Zuva is still open";
    EXPECT_EQ(handOverFiles(), 0u);
    // Korvane saves the document with the map at its caret.
    const std::string kwin = windowId("^Korvane PRO 4.3");
    xdo("windowfocus --sync " + kwin);
    xdo("key --clearmodifiers ctrl+s");
    ASSERT_TRUE(waitFor([&] { return TempFolder::read(doc).find("<map") != std::string::npos; }, 10s));
    const std::string text = TempFolder::read(doc);
    EXPECT_EQ(text.rfind("<map name=\"mapa1\">", 0), 0u) << text;
    EXPECT_NE(text.find(areas), std::string::npos) << text;
    EXPECT_NE(text.find("</map>\r\n<img src=\"img/p.gif\" usemap=\"#mapa1\" border=\"0\">\r\n<html>"),
              std::string::npos)
        << text;
}

TEST_F(ZuvaEndToEnd, WithNoDocumentOpenZuvaStaysWithMessage41AndLeavesNoFile) {
    startKorvane({});
    if (HasFatalFailure()) return;
    startZuva({});
    if (HasFatalFailure()) return;
    openPicture();
    zuvaKeys("ctrl+p");
    dragOnView(2, 3, 20, 15);
    clickDoKorvane();
    const bool boxShown = waitFor([&] { return hasWindow("Uwaga!"); }, 10s);
    screenshot("zuva-not-taken");
    ASSERT_TRUE(boxShown) << windows();
    EXPECT_FALSE(zuvaEnded());
    EXPECT_EQ(handOverFiles(), 0u);
    const std::string box = windowId("^Uwaga!$");
    xdo("windowfocus --sync " + box);
    xdo("key Return");
    EXPECT_TRUE(waitFor([&] { return !hasWindow("Uwaga!"); }, 5s));
    EXPECT_FALSE(zuvaEnded());
}

} // namespace
