// Uploads 200 small pages (2 KB each) to a loopback pyftpdlib server through
// TFtpClient (one session: log in, change folder, 200 binary uploads, log
// out) beside `curl -T "{...}"` sending the same files over one connection, in
// the same run; the medians of 5 alternating runs.
//
//   bench_ftpupload
#include "platform/net/FtpClient.h"
#include "tests/support/FtpServer.h"
#include "tools/bench/BenchSupport.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main() {
    if (!testftp::havePyftpdlib()) {
        std::printf("python3-pyftpdlib is not installed\n");
        return 1;
    }
    const fs::path base = fs::temp_directory_path() / ("korvane-bench-ftp-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "root" / "ours");
    fs::create_directories(base / "root" / "curl");
    fs::create_directories(base / "local");
    std::vector<std::string> files;
    bench::Random r(42);
    for (int i = 0; i < 200; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "p%03d.html", i);
        const fs::path p = base / "local" / name;
        std::string page;
        while (page.size() < 2048) page += "<p>strona " + std::to_string(r.next(100000)) + "</p>\r\n";
        std::ofstream(p, std::ios::binary) << page;
        files.push_back(p.string());
    }
    int ok = 0;
    double ours = 0, theirs = 0;
    {
        testftp::Server server("ftpd.py", (base / "root").string());
        if (!server.Running()) {
            std::printf("the server did not start\n");
            return 1;
        }
        std::string list = "{";
        for (size_t i = 0; i < files.size(); ++i) list += (i ? "," : "") + files[i];
        list += "}";
        const std::string url =
            "ftp://user:secret@127.0.0.1:" + std::to_string(server.Port()) + "/curl/";
        auto runOurs = [&] {
            auto t0 = std::chrono::steady_clock::now();
            net::TFtpClient c;
            c.Host = "127.0.0.1";
            c.Port = server.Port();
            c.Username = "user";
            c.Password = "secret";
            c.Connect();
            c.ChangeDir("/ours");
            c.SetBinary(true);
            for (const auto& f : files) c.Put(f, fs::path(f).filename().string());
            c.Disconnect();
            return bench::Seconds(std::chrono::steady_clock::now() - t0);
        };
        auto runCurl = [&] {
            int code = 0;
            const double t = bench::TimeQuiet({"curl", "-s", "-T", list, url}, code);
            return code == 0 ? t : -1.0;
        };
        const bench::Pair p = bench::MedianAlternating(5, runOurs, runCurl);
        ours = p.ours;
        theirs = p.peer;
        for (const auto& f : files) {
            const fs::path name = fs::path(f).filename();
            ok += fs::file_size(base / "root" / "ours" / name) == fs::file_size(f) &&
                  fs::file_size(base / "root" / "curl" / name) == fs::file_size(f);
        }
        bench::PrintPair("200 uploads of 2 KB", "curl -T", p);
    }
    std::printf("ours %.3f s, curl -T %.3f s; %d of 200 files complete on both sides\n", ours,
                theirs, ok);
    fs::remove_all(base);
    return ok == 200 ? 0 : 1;
}
