// Opening a generated 10 MB mixed page (.php: HTML with CSS, JavaScript and
// PHP) in a new instance of the program, until its window is shown with the
// page's name in its title, against a new instance of geany on the same file
// in the same run. The resident memory of both programs is read from /proc
// once their window is up and has had a second to settle, with the page and
// without one, so what the file adds is measured on the real program.
//
//   bench_open [--html=FILE] [--runs=N]
//
// Needs an X display (run it under xvfb-run -a). The page is written to FILE
// (default: korvane-bench-open.php in the temporary folder) and kept there.
#include "tools/bench/BenchSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kTargetSize = 10 * 1024 * 1024;
// The main window's title without a document (the splash has another).
const char* const kEmptyTitle = "Korvane PRO 4.3";

struct Launch {
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> env;
};

pid_t start(const Launch& l) {
    std::vector<char*> args;
    for (const std::string& a : l.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (const auto& [k, v] : l.env) ::setenv(k.c_str(), v.c_str(), 1);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
    }
    ::execvp(args[0], args.data());
    ::_exit(127);
}

void stop(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Windows come and go while they are looked at: such errors are expected.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

class Windows {
public:
    Windows() : d_(XOpenDisplay(nullptr)) {
        if (!d_) return;
        XSetErrorHandler(ignoreXError);
        pidAtom_ = XInternAtom(d_, "_NET_WM_PID", False);
        nameAtom_ = XInternAtom(d_, "_NET_WM_NAME", False);
        utf8_ = XInternAtom(d_, "UTF8_STRING", False);
    }
    ~Windows() {
        if (d_) XCloseDisplay(d_);
    }
    bool Ok() const { return d_ != nullptr; }

    // A viewable top-level window of pid whose title holds needle (is
    // needle, when exact).
    bool Shown(pid_t pid, const std::string& needle, bool exact) {
        Window root = DefaultRootWindow(d_), parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d_, root, &root, &parent, &children, &count)) return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) found = matches(children[i], pid, needle, exact);
        if (children) XFree(children);
        return found;
    }

private:
    bool matches(Window w, pid_t pid, const std::string& needle, bool exact) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d_, w, &a) || a.map_state != IsViewable) return false;
        if (property(w, pidAtom_, XA_CARDINAL) != std::to_string(pid)) return false;
        const std::string title = property(w, nameAtom_, utf8_);
        return exact ? title == needle : title.find(needle) != std::string::npos;
    }

    // A string property as text, a cardinal one as its decimal value.
    std::string property(Window w, Atom name, Atom type) {
        Atom actual = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d_, w, name, 0, 4096, False, type, &actual, &format, &n, &after,
                               &data) != Success ||
            !data)
            return {};
        std::string out;
        if (type == XA_CARDINAL && format == 32 && n > 0)
            out = std::to_string(*reinterpret_cast<unsigned long*>(data));
        else if (format == 8)
            out.assign(reinterpret_cast<char*>(data), n);
        XFree(data);
        return out;
    }

    Display* d_;
    Atom pidAtom_ = 0, nameAtom_ = 0, utf8_ = 0;
};

long residentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

struct Opened {
    double seconds = -1;
    long kib = -1;
};

// Starts the program, waits for its window with needle in the title, then
// (when settle) a second more for the resident memory.
Opened openIn(Windows& screen, const Launch& l, const std::string& needle, bool exact,
            bool settle) {
    Opened o;
    const auto begin = Clock::now();
    const pid_t pid = start(l);
    if (pid < 0) return o;
    for (;;) {
        if (screen.Shown(pid, needle, exact)) break;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return o; // it ended first
        if (Clock::now() - begin > std::chrono::seconds(60)) {
            stop(pid);
            return o;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    o.seconds = bench::Seconds(Clock::now() - begin);
    if (settle) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        o.kib = residentKiB(pid);
    }
    stop(pid);
    return o;
}

bool programExists(const char* name) {
    return bench::RunQuiet({"sh", "-c", std::string("command -v ") + name}) == 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    std::string file = bench::HtmlFileOption(argc, argv, "korvane-bench-open.php", args);
    int runs = 5;
    for (char* a : args)
        if (std::strncmp(a, "--runs=", 7) == 0) runs = std::max(1, std::atoi(a + 7));
    Windows screen;
    if (!screen.Ok()) {
        std::fprintf(stderr, "bench_open: no X display (run it under xvfb-run -a)\n");
        return 1;
    }
    const std::string text = bench::MixedPage(kTargetSize);
    if (!bench::WritePage(file, text)) return 1;
    file = fs::absolute(file).string();
    const std::string name = fs::path(file).filename().string();
    std::printf("page: %s, %.1f MB\n", file.c_str(), bench::Megabytes(text.size()));

    // Fresh folders of its own, so the program starts as a new instance.
    char pattern[] = "/tmp/korvane-bench-open-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    fs::create_directories(folder / "home");
    fs::create_directories(folder / "run");
    fs::permissions(folder / "run", fs::perms::owner_all, fs::perm_options::replace);
    const std::vector<std::pair<std::string, std::string>> env = {
        {"KORVANE_HOME", (folder / "home").string()},
        {"KORVANE_REGISTRY", (folder / "registry.ini").string()},
        {"XDG_RUNTIME_DIR", (folder / "run").string()},
        {"QT_QPA_PLATFORM", "xcb"},
    };
    const Launch ours{{KORVANE_PROGRAM, file}, env};
    const Launch oursEmpty{{KORVANE_PROGRAM}, env};
    const std::string geanyConfig = (folder / "geany").string();
    const Launch geany{{"geany", "-i", "-s", "-c", geanyConfig, file}, {}};
    const Launch geanyEmpty{{"geany", "-i", "-s", "-c", geanyConfig}, {}};
    const bool haveGeany = programExists("geany");
    if (!haveGeany) std::printf("geany: not run (is geany installed?)\n");

    // The first starts seed the program folder and geany's settings.
    openIn(screen, oursEmpty, kEmptyTitle, true, false);
    if (haveGeany) openIn(screen, geanyEmpty, "Geany", false, false);

    std::vector<double> ourTimes, peerTimes, ourEmptyTimes, peerEmptyTimes;
    std::vector<double> ourWith, ourWithout, peerWith, peerWithout;
    for (int i = 0; i < runs; ++i) {
        // Half the rounds start with the peer.
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == (i % 2 == 0)) {
                const Opened o = openIn(screen, ours, name, false, true);
                const Opened e = openIn(screen, oursEmpty, kEmptyTitle, true, true);
                if (o.seconds < 0 || e.seconds < 0) {
                    std::fprintf(stderr, "bench_open: the program did not show the page\n");
                    return 1;
                }
                ourTimes.push_back(o.seconds);
                ourEmptyTimes.push_back(e.seconds);
                ourWith.push_back(double(o.kib) / 1024);
                ourWithout.push_back(double(e.kib) / 1024);
            } else if (haveGeany) {
                const Opened o = openIn(screen, geany, name, false, true);
                const Opened e = openIn(screen, geanyEmpty, "Geany", false, true);
                if (o.seconds < 0 || e.seconds < 0) continue;
                peerTimes.push_back(o.seconds);
                peerEmptyTimes.push_back(e.seconds);
                peerWith.push_back(double(o.kib) / 1024);
                peerWithout.push_back(double(e.kib) / 1024);
            }
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);

    const double mb = bench::Megabytes(text.size());
    const double with = bench::Median(ourWith), without = bench::Median(ourWithout);
    std::printf("Korvane resident: empty %.1f MB, with the page %.1f MB, added %.1f MB = "
                "%.2f times the page\n",
                without, with, with - without, (with - without) / mb);
    if (!peerWith.empty()) {
        const double pw = bench::Median(peerWith), pwo = bench::Median(peerWithout);
        std::printf("geany resident:   empty %.1f MB, with the page %.1f MB, added %.1f MB = "
                    "%.2f times the page\n",
                    pwo, pw, pw - pwo, (pw - pwo) / mb);
    }
    bench::Pair empty;
    empty.ours = bench::Median(ourEmptyTimes);
    empty.peer = peerEmptyTimes.empty() ? -1 : bench::Median(peerEmptyTimes);
    bench::PrintPair("start without a page", "geany", empty);
    bench::Pair p;
    p.ours = bench::Median(ourTimes);
    p.peer = peerTimes.empty() ? -1 : bench::Median(peerTimes);
    bench::PrintPair("open until the window shows it", "geany", p);
    return 0;
}
