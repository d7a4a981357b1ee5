// The real program under Xvfb, driven as a user would: started once, started a
// second time with a file, typed into through the command window, saved with
// Ctrl+S.
#include "platform/os/CommandChannel.h"
#include "tests/os/TempFolder.h"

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

bool haveTool(const char* name) {
    const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Output of a command run through the shell (the test's own fixed commands).
std::string output(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        ::pclose(p);
    }
    return out;
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveTool("xvfb-run") || !haveTool("xwininfo") || !haveTool("xdotool"))
            GTEST_SKIP() << "needs xvfb-run, xwininfo and xdotool";
        for (const char* d : {"home", "korvane/Temp", "run", "work/some", "systmp"})
            std::filesystem::create_directories(tmp_ / d);
        ::chmod((tmp_ / "run").c_str(), 0700);
        env_ = {"HOME=" + (tmp_ / "home"),
                "KORVANE_HOME=" + (tmp_ / "korvane"),
                "KORVANE_DATA=" KORVANE_SHARE_DIR,
                "KORVANE_REGISTRY=" + (tmp_ / "registry.ini"),
                "XDG_RUNTIME_DIR=" + (tmp_ / "run"),
                "QT_QPA_PLATFORM=xcb",
                "TMPDIR=" + (tmp_ / "systmp"),
                "PATH=/usr/bin:/bin",
                "LANG=C.UTF-8"};
        ::setenv("XDG_RUNTIME_DIR", (tmp_ / "run").c_str(), 1);
    }
    void TearDown() override {
        if (first_ > 0) {
            ::kill(-first_, SIGTERM);
            int status;
            if (!waitFor([&] { return ::waitpid(first_, &status, WNOHANG) != 0; }, 5s)) {
                ::kill(-first_, SIGKILL);
                ::waitpid(first_, &status, 0);
            }
        }
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("XAUTHORITY");
    }

    // Starts argv in the work folder with the test's environment, in a process
    // group of its own.
    pid_t spawn(const std::vector<std::string>& argv) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setpgid(0, 0);
            if (::chdir((tmp_ / "work").c_str()) != 0) ::_exit(127);
            std::vector<char*> args, envp;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            for (const auto& e : env_) envp.push_back(const_cast<char*>(e.c_str()));
            envp.push_back(nullptr);
            ::execve(argv[0].c_str(), args.data(), envp.data());
            ::_exit(127);
        }
        return pid;
    }

    // Runs the program a second time and answers its exit code.
    int secondStart(const std::vector<std::string>& params) {
        std::vector<std::string> argv = {KORVANE_EXE};
        argv.insert(argv.end(), params.begin(), params.end());
        const pid_t pid = spawn(argv);
        int status = 0;
        if (!waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 20s)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string windows() const {
        return output("xwininfo -root -tree -display " + display_ + " 2>/dev/null");
    }
    bool hasWindow(const std::string& title) const {
        return windows().find("\"" + title + "\"") != std::string::npos;
    }
    void key(const std::string& keys) {
        const std::string id =
            output("DISPLAY=" + display_ + " xdotool search --name '^Korvane PRO 4.3' | head -1");
        ASSERT_FALSE(id.empty());
        output("DISPLAY=" + display_ + " xdotool windowfocus --sync " +
               id.substr(0, id.find('\n')));
        output("DISPLAY=" + display_ + " xdotool key --clearmodifiers " + keys);
    }

    // Starts the first instance under its own X server and waits for its window.
    void startFirst() {
        const std::string dispFile = tmp_ / "display";
        first_ =
            spawn({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "/bin/sh", "-c",
                   "echo \"$DISPLAY $XAUTHORITY\" > '" + dispFile + "'; exec '" KORVANE_EXE "'"});
        ASSERT_TRUE(waitFor([] { return CommandWindowExists("Korvane PRO"); }, 30s))
            << "the first instance never listened";
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(dispFile); }, 5s));
        // The display and the authority file the clients of this test need.
        std::string line = TempFolder::read(dispFile);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        display_ = line.substr(0, line.find(' '));
        if (line.find(' ') != std::string::npos)
            ::setenv("XAUTHORITY", line.substr(line.find(' ') + 1).c_str(), 1);
        ASSERT_TRUE(waitFor([&] { return hasWindow("Korvane PRO 4.3"); }, 20s)) << windows();
    }

    TempFolder tmp_;
    std::vector<std::string> env_;
    pid_t first_ = -1;
    std::string display_;
};

TEST_F(EndToEndTest, SecondStartHandsItsFileToTheFirstWindow) {
    startFirst();
    if (HasFatalFailure()) return;

    // Pages in the four charsets, each with Polish letters; none needs a generator tag.
    struct Page {
        std::string name, bytes, saved;
    } pages[] = {
        {"utf8.html", "<meta charset=\"utf-8\">\r\n<p>\xC5\xBC\xC3\xB3\xC5\x82w \xC3\xBC</p>\r\n",
         "\xC4\x85<meta charset=\"utf-8\">\r\n<p>\xC5\xBC\xC3\xB3\xC5\x82w \xC3\xBC</p>\r\n"},
        {"iso.html", "<meta charset=iso-8859-2>\r\n<p>\xBF\xF3\xB3w \xB1</p>\r\n",
         "\xB1<meta charset=iso-8859-2>\r\n<p>\xBF\xF3\xB3w \xB1</p>\r\n"},
        {"win.html", "<meta charset=windows-1250>\r\n<p>\xBF\xF3\xB3w \xB1\xB6\xBC</p>\r\n",
         "\xB9<meta charset=windows-1250>\r\n<p>\xBF\xF3\xB3w \xB1\xB6\xBC</p>\r\n"},
        // Undeclared: the default conversion, ISO-8859-2.
        {"plain.html", "<p>\xBF\xF3\xB3w \xB1</p>\n", "\xB1<p>\xBF\xF3\xB3w \xB1</p>\n"},
        // No line end after the last line: none is added.
        {"bare.html", "<meta charset=windows-1250>\r\n<p>\xBF\xF3\xB3w</p>",
         "\xB9<meta charset=windows-1250>\r\n<p>\xBF\xF3\xB3w</p>"},
    };
    for (const auto& p : pages) {
        const std::string path = tmp_ / ("work/some/" + p.name);
        TempFolder::write(path, p.bytes);
        EXPECT_EQ(secondStart({"some/" + p.name}), 0) << p.name;
        const std::string title = "Korvane PRO 4.3 - [" + path + "]";
        ASSERT_TRUE(waitFor([&] { return hasWindow(title); }, 10s)) << windows();
        // Typed at the caret (the start of the page), then saved with Ctrl+S.
        ASSERT_EQ(SendCommandMessage("Korvane PRO", MakeCommandMessage("/h\xB9"), 10000),
                  TSendResult::Delivered);
        key("ctrl+s");
        EXPECT_TRUE(waitFor([&] { return TempFolder::read(path) == p.saved; }, 10s))
            << p.name << ": " << TempFolder::read(path);
    }
    // The second starts made no window of their own: one main window.
    const std::string all = windows();
    size_t mains = 0;
    for (size_t at = all.find("\"Korvane PRO 4.3"); at != std::string::npos;
         at = all.find("\"Korvane PRO 4.3", at + 1))
        ++mains;
    EXPECT_EQ(mains, 1u) << all;

    if (const char* shot = std::getenv("KORVANE_SCREENSHOT"))
        output("import -display " + display_ + " -window root '" + std::string(shot) + "'");

    // Ctrl+Q ends the program; the documents open at exit are remembered.
    key("ctrl+q");
    int status = 0;
    EXPECT_TRUE(waitFor([&] { return ::waitpid(first_, &status, WNOHANG) == first_; }, 15s));
    first_ = -1;
    std::string lastOpened;
    for (const auto& p : pages) lastOpened += (tmp_ / ("work/some/" + p.name)) + "\r\n";
    EXPECT_EQ(TempFolder::read(tmp_ / "korvane/Settings/LastO.txt"), lastOpened);
}

TEST_F(EndToEndTest, SecondStartRunsAScriptFile) {
    startFirst();
    if (HasFatalFailure()) return;
    const std::string ini = tmp_ / "out.ini";
    auto script = [&](const std::string& value) {
        return "begin\r\n  IniFile.Create('" + ini + "');\r\n  IniFile.WriteString('run', '" +
               value + "', 'yes');\r\n  Result := 'wynik " + value + "'\r\nend.\r\n";
    };
    // Handed over in the program folder's Temp folder: run, then deleted.
    const std::string handed = tmp_ / "korvane/Temp/run.kvs";
    TempFolder::write(handed, script("handed"));
    EXPECT_EQ(secondStart({"/s" + handed}), 0);
    EXPECT_TRUE(waitFor([&] { return !std::filesystem::exists(handed); }, 10s));
    EXPECT_EQ(TempFolder::read(ini), "[run]\r\nhanded=yes\r\n");
    if (const char* shot = std::getenv("KORVANE_SCREENSHOT"))
        output("import -display " + display_ + " -window root '" + std::string(shot) + "'");
    // Named from anywhere else: run and kept.
    const std::string kept = tmp_ / "work/keep.kvs";
    TempFolder::write(kept, script("kept"));
    EXPECT_EQ(secondStart({"/s" + kept}), 0);
    EXPECT_TRUE(
        waitFor([&] { return TempFolder::read(ini).find("kept=yes") != std::string::npos; }, 10s))
        << TempFolder::read(ini);
    EXPECT_TRUE(std::filesystem::exists(kept));
}

// A form file and its script written by hand in Plugins/Forms, opened by a
// script, shown in a real window and clicked.
TEST_F(EndToEndTest, HandWrittenScriptFormInARealWindow) {
    startFirst();
    if (HasFatalFailure()) return;
    const std::string forms = tmp_ / "korvane/Plugins/Forms/";
    const std::string ini = tmp_ / "clicks.ini";
    TempFolder::write(forms + "Hello.dfm", "object Hello: TForm\r\n"
                                           "  Left = 200\r\n"
                                           "  Top = 150\r\n"
                                           "  Width = 320\r\n"
                                           "  Height = 160\r\n"
                                           "  Caption = 'Formularz z pliku'\r\n"
                                           "  object Label1: TLabel\r\n"
                                           "    Left = 16\r\n"
                                           "    Top = 64\r\n"
                                           "    Caption = 'Kliknij przycisk'\r\n"
                                           "  end\r\n"
                                           "  object Button1: TButton\r\n"
                                           "    Left = 16\r\n"
                                           "    Top = 16\r\n"
                                           "    Width = 120\r\n"
                                           "    Height = 30\r\n"
                                           "    Caption = 'Zapisz'\r\n"
                                           "    OnClick = Button1Click\r\n"
                                           "  end\r\n"
                                           "end\r\n");
    TempFolder::write(forms + "Hello.PAS",
                      "procedure THello.Button1Click(Sender: TObject);\r\n"
                      "begin\r\n"
                      "  IniFile.Create('" +
                          ini +
                          "');\r\n"
                          "  IniFile.WriteString('form', 'clicked', Sender.ClassName);\r\n"
                          "end;\r\n"
                          "\r\n"
                          "begin\r\n"
                          "end.\r\n");
    const std::string run = tmp_ / "korvane/Temp/open.kvs";
    TempFolder::write(run, "begin RunForm('" + forms + "Hello.dfm') end.");
    EXPECT_EQ(secondStart({"/s" + run}), 0);
    ASSERT_TRUE(waitFor([&] { return hasWindow("Formularz z pliku"); }, 10s)) << windows();
    const std::string id =
        output("DISPLAY=" + display_ + " xdotool search --name '^Formularz z pliku$' | head -1");
    ASSERT_FALSE(id.empty());
    // The receiver fronts the main window after every command; a user would
    // click the form's window, which raises it.
    output("DISPLAY=" + display_ + " xdotool windowraise " + id.substr(0, id.find('\n')));
    std::this_thread::sleep_for(300ms);
    if (const char* shot = std::getenv("KORVANE_SCREENSHOT_FORM"))
        output("import -display " + display_ + " -window root '" + std::string(shot) + "'");
    output("DISPLAY=" + display_ + " xdotool mousemove --window " + id.substr(0, id.find('\n')) +
           " 70 30 click 1");
    EXPECT_TRUE(
        waitFor([&] { return TempFolder::read(ini) == "[form]\r\nclicked=TButton\r\n"; }, 10s))
        << TempFolder::read(ini);
}

} // namespace
