// How many real pages come back byte for byte after an unedited open and save:
// each file named (or found under a folder named) on the command line goes
// through the loading conversion, the macro folding and the save pipeline with
// the program's default settings, the same buffer and line-end handling as the
// main window. Prints the totals, and with -v the name of every changed page.
#include "platform/edit/EditBuffer.h"
#include "platform/os/Paths.h"
#include "shell/FileReading.h"
#include "shell/LoadConversion.h"
#include "shell/SavePipeline.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One open and save; the result as the file would hold it.
std::string openAndSave(const std::string& bytes, const std::string& name, bool metaTag) {
    const std::string hint = metaTag ? name : name + ".txt";
    TPipelineSettings settings;
    TEditBuffer document;
    document.LoadText(bytes);
    TFileEncoding found;
    std::string text = KonwersjaWindows(document.Text(), hint, settings, &found);
    text = PrepareMacros(text);
    if (text != document.Text()) document.SetText(text);
    TEditBuffer scratch;
    scratch.SetText(Konwersja(document.Text(), hint, settings, MacroValuesNow(name), found));
    return scratch.TextWith(document.LineEnd(), document.FinalLineEnd());
}

bool isPage(const std::filesystem::path& p) {
    const std::string e = p.extension().string();
    return e == ".html" || e == ".htm" || e == ".HTML" || e == ".HTM";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool verbose = false;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0) {
            verbose = true;
            continue;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(argv[i], ec)) {
            for (auto it = std::filesystem::recursive_directory_iterator(argv[i], ec);
                 it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
                if (it->is_regular_file(ec) && !it->is_symlink(ec) && isPage(it->path()))
                    files.push_back(it->path());
        } else {
            files.emplace_back(argv[i]);
        }
    }
    int total = 0, same = 0, sameWithoutMeta = 0, unreadable = 0, tabs = 0;
    for (const auto& f : files) {
        const std::string name = programPath(f.string());
        std::string bytes;
        try {
            bytes = ReadRegularFile(name, DocumentSizeLimit);
        } catch (const std::exception&) {
            ++unreadable;
            continue;
        }
        ++total;
        const bool identical = openAndSave(bytes, name, true) == bytes;
        const bool identicalWithoutMeta = openAndSave(bytes, name, false) == bytes;
        same += identical;
        sameWithoutMeta += identicalWithoutMeta;
        // Tabs become seven blanks on opening, by design.
        const bool hasTab = bytes.find('\t') != std::string::npos;
        if (!identicalWithoutMeta && hasTab) ++tabs;
        if (verbose && !identical)
            std::printf("%s %s\n",
                        identicalWithoutMeta ? "meta"
                        : hasTab             ? "tabs"
                                             : "diff",
                        f.c_str());
    }
    std::printf("pages: %d, byte-identical after open and save: %d (%.1f%%)\n", total, same,
                total ? 100.0 * same / total : 0.0);
    std::printf("byte-identical apart from the generator meta tag: %d (%.1f%%)\n", sameWithoutMeta,
                total ? 100.0 * sameWithoutMeta / total : 0.0);
    std::printf("changed pages that hold tabs (opened as seven blanks): %d\n", tabs);
    if (unreadable) std::printf("not read: %d\n", unreadable);
    return 0;
}
