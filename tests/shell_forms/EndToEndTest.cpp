// The real program under Xvfb, driven as a user would: started once, started a
// second time with a file, typed into through the command window, saved with
// Ctrl+S.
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
#include <map>
#include <sstream>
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
        stopGroup(first_);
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
        const std::string dispFile = tmp_ / "display", pidFile = tmp_ / "pid";
        // The shell's own id is the program's after the exec.
        first_ = spawn({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "/bin/sh", "-c",
                        "echo \"$DISPLAY $XAUTHORITY\" > '" + dispFile + "'; echo $$ > '" +
                            pidFile + "'; exec '" KORVANE_EXE "'"});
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
        program_ = std::stoi(TempFolder::read(pidFile));
    }

    // Starts the first instance and hands it doc through a second start.
    void openInFirst(const std::string& doc) {
        startFirst();
        ASSERT_EQ(secondStart({doc}), 0);
        ASSERT_TRUE(waitFor([&] { return hasWindow("Korvane PRO 4.3 - [" + doc + "]"); }, 10s))
            << windows();
    }

    TempFolder tmp_;
    std::vector<std::string> env_;
    pid_t first_ = -1;
    pid_t program_ = -1; // the program itself, below xvfb-run
    std::string display_;
};

// Processor time (user + system, in clock ticks) of a process.
long cpuTicks(pid_t pid) {
    const std::string stat = TempFolder::read("/proc/" + std::to_string(pid) + "/stat");
    const size_t paren = stat.rfind(')');
    if (paren == std::string::npos) return -1;
    std::istringstream in(stat.substr(paren + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

TEST_F(EndToEndTest, HandOverOpeningIdleAndRoundTrips) {
    startFirst();
    if (HasFatalFailure()) return;

    // Idle: a few seconds cost almost no processor time.
    std::this_thread::sleep_for(1s);
    const long before = cpuTicks(program_);
    std::this_thread::sleep_for(3s);
    const long idle = cpuTicks(program_) - before;
    const long ticks = ::sysconf(_SC_CLK_TCK);
    std::printf("idle CPU over 3 s: %.1f%% of one core\n", 100.0 * double(idle) / (3.0 * ticks));
    EXPECT_LT(idle, 3 * ticks / 20) << "more than 5% of a core while idle";

    // A missing absolute path opens nothing and changes no file: "/tmp/x.html"
    // once reached the receiver as "/t" + "mp/x.html" and deleted that file.
    TempFolder::write(tmp_ / "work/mp/korvane-missing.html", "keep");
    TempFolder::write(tmp_ / "work/ome/nothere.html", "keep");
    EXPECT_EQ(secondStart({"/tmp/korvane-missing.html"}), 0);
    EXPECT_EQ(secondStart({"/home/nothere.html"}), 0);
    EXPECT_EQ(TempFolder::read(tmp_ / "work/mp/korvane-missing.html"), "keep");
    EXPECT_EQ(TempFolder::read(tmp_ / "work/ome/nothere.html"), "keep");
    EXPECT_TRUE(hasWindow("Korvane PRO 4.3")) << windows();
    EXPECT_FALSE(windows().find("Korvane PRO 4.3 - [") != std::string::npos) << windows();

    // A named pipe: a clear message, the window and the channel stay alive.
    ASSERT_EQ(::mkfifo((tmp_ / "work/pipe.html").c_str(), 0600), 0);
    const pid_t fifoStart = spawn({KORVANE_EXE, "pipe.html"});
    std::this_thread::sleep_for(2s);
    output("DISPLAY=" + display_ + " xdotool key --clearmodifiers Return");
    int status = 0;
    EXPECT_TRUE(waitFor([&] { return ::waitpid(fifoStart, &status, WNOHANG) == fifoStart; }, 20s));
    // An unreadable file, then a normal open: no page was left half made. The
    // failure is told in a box once the second start has its answer.
    if (std::filesystem::exists("/proc/sys/vm/compact_memory")) {
        EXPECT_EQ(secondStart({"/proc/sys/vm/compact_memory"}), 0);
        EXPECT_TRUE(waitFor([&] { return hasWindow("B\xC5\x82\xC4\x85" "d"); }, 10s)) << windows();
        output("DISPLAY=" + display_ + " xdotool key --clearmodifiers Return");
        EXPECT_TRUE(waitFor([&] { return !hasWindow("B\xC5\x82\xC4\x85" "d"); }, 10s)) << windows();
    }
    EXPECT_FALSE(windows().find("Korvane PRO 4.3 - [") != std::string::npos) << windows();

    // Open, type one character and delete it, save: byte for byte as on disk.
    struct Page {
        std::string name, bytes;
    } pages[] = {
        {"undeclared.html", "<p>\xC5\xBC\xC3\xB3\xC5\x82w \xE2\x80\x94 caf\xC3\xA9</p>\r\n"},
        {"utf8.html", "<meta charset=\"UTF8\">\r\n<p>\xC5\xBC\xC3\xB3\xC5\x82w \xC3\xA9</p>\r\n"},
        {"iso.html", "<meta charset=iso-8859-2>\r\n<p>\xB9 \xA5 \xBB \xBF\xF3\xB3w</p>\r\n"},
        {"bom.html", "\xEF\xBB\xBF<!DOCTYPE html>\r\n<p>\xC5\xBC\xC3\xB3\xC5\x82w</p>\r\n"},
        {"script.html", "<meta charset=\"utf-8\">\r\n<script>var s = \"\\u2192\";</script>\r\n"},
    };
    for (const auto& p : pages) {
        const std::string path = tmp_ / ("work/" + p.name);
        TempFolder::write(path, p.bytes);
        EXPECT_EQ(secondStart({p.name}), 0) << p.name;
        ASSERT_TRUE(waitFor([&] { return hasWindow("Korvane PRO 4.3 - [" + path + "]"); }, 10s))
            << windows();
        // The editor has the focus at once: the keys go into the page.
        key("y ctrl+s");
        EXPECT_TRUE(
            waitFor([&] { return TempFolder::read(path).find('y') != std::string::npos; }, 5s))
            << p.name << ": the typed key did not reach the page";
        key("BackSpace ctrl+s");
        EXPECT_TRUE(waitFor([&] { return TempFolder::read(path) == p.bytes; }, 5s))
            << p.name << ": " << TempFolder::read(path);
    }
    // A page with a raw arrow in a script string comes back with its escape.
    const std::string arrowPage = tmp_ / "work/arrow.html";
    TempFolder::write(arrowPage,
                      "<meta charset=\"utf-8\">\r\n<script>var s = \"\xE2\x86\x92\";</script>\r\n");
    EXPECT_EQ(secondStart({"arrow.html"}), 0);
    ASSERT_TRUE(waitFor([&] { return hasWindow("Korvane PRO 4.3 - [" + arrowPage + "]"); }, 10s));
    key("x BackSpace ctrl+s");
    EXPECT_TRUE(waitFor(
        [&] {
            return TempFolder::read(arrowPage) ==
                   "<meta charset=\"utf-8\">\r\n<script>var s = \"\\u2192\";</script>\r\n";
        },
        5s))
        << TempFolder::read(arrowPage);

    // A command that comes while a message box is open (the pipe's, shown inside
    // another command) waits for it to close and then runs.
    const pid_t boxStart = spawn({KORVANE_EXE, "pipe.html"});
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(SendCommandMessage("Korvane PRO", MakeCommandMessage("/hQ"), 5000),
              TSendResult::Delivered)
        << "a waiting command is answered at once";
    output("DISPLAY=" + display_ + " xdotool key --clearmodifiers Return");
    EXPECT_TRUE(waitFor([&] { return ::waitpid(boxStart, &status, WNOHANG) == boxStart; }, 20s));
    std::this_thread::sleep_for(500ms);
    key("ctrl+s");
    EXPECT_TRUE(
        waitFor([&] { return TempFolder::read(arrowPage).find('Q') != std::string::npos; }, 5s))
        << TempFolder::read(arrowPage);
    key("ctrl+q");
    EXPECT_TRUE(waitFor([&] { return ::waitpid(first_, &status, WNOHANG) == first_; }, 15s));
    first_ = -1;
}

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

// The desktop's browser (a script on the program's PATH) is handed a temporary
// copy holding the edited, unsaved text; the document's own file stays.
TEST_F(EndToEndTest, PreviewHandsTheBrowserATemporaryCopy) {
    const std::string log = tmp_ / "browser.log";
    TempFolder::write(tmp_ / "bin/xdg-open",
                      "#!/bin/sh\n{ printf '%s\\n' \"$#\" \"$1\"; cat \"$1\"; } > '" + log +
                          ".part' && mv '" + log + ".part' '" + log + "'\n");
    std::filesystem::permissions(tmp_ / "bin/xdg-open", std::filesystem::perms::owner_all);
    for (auto& e : env_)
        if (e.rfind("PATH=", 0) == 0) e = "PATH=" + (tmp_ / "bin") + ":/usr/bin:/bin";
    const std::string doc = tmp_ / "work/strona.html";
    TempFolder::write(doc, "<p>stary</p>\r\n");
    ASSERT_NO_FATAL_FAILURE(openInFirst(doc));
    key("x");
    std::this_thread::sleep_for(300ms);
    // "Podgląd w przeglądarce", the fourth item of the menu "Widok".
    key("alt+w");
    std::this_thread::sleep_for(500ms);
    output("DISPLAY=" + display_ + " xdotool key --clearmodifiers Down Down Down Return");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(log); }, 10s)) << windows();
    const std::string copy = tmp_ / "work/kv~temp.html";
    EXPECT_EQ(TempFolder::read(log), "1\n" + copy + "\nx<p>stary</p>\r\n");
    EXPECT_EQ(TempFolder::read(doc), "<p>stary</p>\r\n") << "the document's own file";
}

// Whether the process has a library whose file name holds name mapped.
bool mapsLibrary(pid_t pid, const std::string& name) {
    return TempFolder::read("/proc/" + std::to_string(pid) + "/maps").find(name) !=
           std::string::npos;
}

// A process two levels below pid whose command line holds what: the engine
// forks its pages' processes from a process of its own, started by the
// program, and they keep that one's command line.
bool hasGrandchild(pid_t pid, const std::string& what) {
    std::map<long, long> parents;
    std::map<long, std::string> commands;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        const std::string name = e.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = TempFolder::read(e.path() / "stat");
        const size_t paren = stat.rfind(')');
        if (paren == std::string::npos) continue;
        std::istringstream in(stat.substr(paren + 2));
        std::string state;
        long parent = 0;
        in >> state >> parent;
        std::string cmd = TempFolder::read(e.path() / "cmdline");
        for (char& c : cmd)
            if (c == '\0') c = ' ';
        parents[std::stol(name)] = parent;
        commands[std::stol(name)] = cmd;
    }
    for (const auto& [p, cmd] : commands) {
        if (cmd.find(what) == std::string::npos) continue;
        const long up = parents[p];
        if (up != pid && parents[up] == pid) return true;
    }
    return false;
}

// The web engine is not loaded until the preview is first shown; then it is,
// and the page is rendered by the engine's own process.
TEST_F(EndToEndTest, WebEngineWaitsForThePreview) {
    const std::string doc = tmp_ / "work/strona.html";
    TempFolder::write(doc, "<html><body><p>Tekst</p></body></html>\r\n");
    ASSERT_NO_FATAL_FAILURE(openInFirst(doc));
    EXPECT_FALSE(mapsLibrary(program_, "libQt6WebEngineCore"));
    // Nor is the transfer library before a transfer.
    EXPECT_FALSE(mapsLibrary(program_, "libcurl"));
    // The tab "Podgląd" beside "Edytor", above the document's tabs.
    std::string id =
        output("DISPLAY=" + display_ + " xdotool search --name '^Korvane PRO 4.3' | head -1");
    ASSERT_FALSE(id.empty());
    id = id.substr(0, id.find('\n'));
    output("DISPLAY=" + display_ + " xdotool mousemove --window " + id +
           " 296 169 click 1");
    EXPECT_TRUE(waitFor([&] { return mapsLibrary(program_, "libQt6WebEngineCore"); }, 10s));
    EXPECT_TRUE(waitFor([&] { return hasGrandchild(program_, "QtWebEngineProcess"); }, 20s))
        << "no page rendered";
}

} // namespace

namespace {

class SettingsEndToEndTest : public EndToEndTest {
protected:
    // Starts the program under a new Xvfb and answers its process id.
    pid_t start() {
        const std::string dispFile = tmp_ / "display", pidFile = tmp_ / "pid";
        std::error_code ec;
        std::filesystem::remove(dispFile, ec);
        std::filesystem::remove(pidFile, ec);
        first_ = spawn({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "/bin/sh", "-c",
                        "echo \"$DISPLAY $XAUTHORITY\" > '" + dispFile + "'; echo $$ > '" +
                            pidFile + "'; exec '" KORVANE_EXE "'"});
        EXPECT_TRUE(waitFor([] { return CommandWindowExists("Korvane PRO"); }, 30s));
        EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(dispFile); }, 5s));
        std::string line = TempFolder::read(dispFile);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        display_ = line.substr(0, line.find(' '));
        if (line.find(' ') != std::string::npos)
            ::setenv("XAUTHORITY", line.substr(line.find(' ') + 1).c_str(), 1);
        EXPECT_TRUE(waitFor([&] { return hasWindow("Korvane PRO 4.3"); }, 20s)) << windows();
        return std::stoi(TempFolder::read(pidFile));
    }
    bool ended() {
        int status = 0;
        if (!waitFor([&] { return ::waitpid(first_, &status, WNOHANG) == first_; }, 15s))
            return false;
        first_ = -1;
        return true;
    }
    std::string xdo(const std::string& args) {
        return output("DISPLAY=" + display_ + " xdotool " + args);
    }
    // Clicks at a point of the client area of the window with that name.
    void click(const std::string& title, int x, int y) {
        std::string id = xdo("search --name '^" + title + "$' | head -1");
        ASSERT_FALSE(id.empty()) << title;
        id = id.substr(0, id.find('\n'));
        xdo("mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y) +
            " click 1");
        std::this_thread::sleep_for(300ms);
    }
    bool dialogShown() {
        return !xdo("search --onlyvisible --name '^Ustawienia programu$'").empty();
    }
    std::string interfaceValue(const std::string& name) {
        std::string text = TempFolder::read(tmp_ / "registry.ini");
        // Key names keep the spelling of their first writer.
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        const size_t key = text.find("[software\\korvane\\interface]");
        if (key == std::string::npos) return {};
        std::string lower = name;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        const size_t at = text.find("\"" + lower + "\"=", key);
        if (at == std::string::npos) return {};
        const size_t end = text.find('\n', at);
        return text.substr(at + name.size() + 3, end - at - name.size() - 3);
    }
};

TEST_F(SettingsEndToEndTest, ADialogChangeSurvivesSigtermAndARestart) {
    const pid_t program = start();
    // "Ustawienia..." is the last item of the menu "Narzędzia".
    // The menu bar may take a moment to take keys after the window shows.
    bool shown = false;
    for (int i = 0; i < 5 && !shown; ++i) {
        std::this_thread::sleep_for(500ms);
        key("alt+n Up Return");
        shown = waitFor([&] { return dialogShown(); }, 2s);
        if (!shown) key("Escape Escape");
    }
    ASSERT_TRUE(shown) << windows();
    // Page 0: "Pasek statusu" off, then OK.
    click("Ustawienia programu", 210, 156);
    if (const char* shot = std::getenv("KORVANE_SCREENSHOT"))
        output("import -display " + display_ + " -window root '" + std::string(shot) + "'");
    click("Ustawienia programu", 384, 500);
    ASSERT_TRUE(waitFor([&] { return !dialogShown(); }, 10s));
    ASSERT_EQ(::kill(program, SIGTERM), 0);
    ASSERT_TRUE(ended()) << "SIGTERM did not end the program";
    EXPECT_EQ(interfaceValue("Status"), "dword:00000000");

    // Read at the next start and written again at its exit.
    start();
    // The window may not take the focus yet right after it shows, so the key is sent again.
    int status = 0;
    bool quit = false;
    for (int i = 0; i < 5 && !quit; ++i) {
        std::this_thread::sleep_for(500ms);
        key("ctrl+q");
        quit = waitFor([&] { return ::waitpid(first_, &status, WNOHANG) == first_; }, 3s);
    }
    ASSERT_TRUE(quit);
    first_ = -1;
    EXPECT_EQ(interfaceValue("Status"), "dword:00000000");
    EXPECT_EQ(interfaceValue("Tab_width"), "dword:00000008");
}

} // namespace
