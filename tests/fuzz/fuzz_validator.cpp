// The validator on arbitrary pages, with the shipped rule files, in both modes:
// the counters count every error and warning whether or not rows are shown,
// every row points at the "<" of a tag of the page, a link row names a value of
// that tag, the page checked from a file gives the rows it gives from the
// editor, and the gutter marks follow the error rows.
#include "language/Validator.h"
#include "platform/os/Paths.h"
#include "shell/HTMLPars.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string scratch;

struct Window : TValidatorSource, TValidatorHook, TValidatorGutter {
    std::string text;
    std::vector<TValidatorRow> rows;
    std::vector<int> marked;
    std::string ActiveDocumentText() override { return text; }
    TValidatorGutter* ActiveDocumentGutter() override { return this; }
    void ShowStatus(const std::string&) override {}
    void RowAdded(const TValidatorRow& row) override { rows.push_back(row); }
    void RemoveMarks(int) override {}
    void AddErrorMark(int line) override { marked.push_back(line); }
    bool ActivateDocument(const std::string&) override { return true; }
    void OpenDocument(const std::string&) override {}
    void PlaceCaret(int, int) override {}
};

void setUp() {
    if (!scratch.empty()) return;
    char pattern[] = "/tmp/fuzz-validator-XXXXXX";
    scratch = ::mkdtemp(pattern);
    std::atexit([] { std::filesystem::remove_all(scratch); });
    ::setenv("KORVANE_HOME", (scratch + "/home").c_str(), 1);
    // The shipped tree next to the fuzz programs, unless one is named.
    if (!std::getenv("KORVANE_DATA")) {
        char exe[4096] = {};
        const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        std::string dir(exe, n > 0 ? size_t(n) : 0);
        dir = dir.substr(0, dir.rfind('/'));
        ::setenv("KORVANE_DATA", (dir + "/../share/korvane").c_str(), 1);
    }
    ProgramDir();
    // A site with a few files for the links to find.
    std::ofstream(scratch + "/a.html") << "x";
    std::ofstream(scratch + "/p.gif") << "x";
}

struct Result {
    std::vector<TValidatorRow> rows;
    std::vector<int> marked;
    int errors = 0, warnings = 0;
};

Result run(const std::string& page, int mode, bool show, bool fromFile) {
    Window w;
    w.text = page;
    TValidator v(w, w);
    v.Options.ShowErrors = v.Options.ShowWarnings = v.Options.ShowCorrectLinks =
        v.Options.ShowBrokenLinks = show;
    const std::string path = scratch + "/page.html";
    if (fromFile) {
        v.ValidateActiveDocument = false;
        v.ValidatorFiles.Add(path);
    }
    if (!v.TagValidate(mode, path)) std::abort();
    return {w.rows, w.marked, v.Errors(), v.Warnings()};
}

bool sameRows(const std::vector<TValidatorRow>& a, const std::vector<TValidatorRow>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].ImageIndex != b[i].ImageIndex || a[i].Tag != b[i].Tag ||
            a[i].Comment != b[i].Comment || a[i].Line != b[i].Line || a[i].Column != b[i].Column)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    setUp();
    const std::string page(reinterpret_cast<const char*>(data), size);
    std::ofstream(scratch + "/page.html", std::ios::binary) << page;

    // The page's tags by where they start, as the tokenizer reads it.
    THTMLParser parser;
    parser.Lines.SetText(page);
    parser.Execute();
    std::map<std::pair<int, int>, std::set<std::string>> starts; // values of the tags there
    for (const auto& item : parser.Parsed)
        if (const auto* tag = dynamic_cast<const THTMLTag*>(item.get())) {
            auto& values = starts[{tag->Line, tag->Column + 1}];
            for (const THTMLParam& p : tag->Params) values.insert(p.Value);
        }

    for (int mode : {kValidateTags, kVerifyLinks}) {
        const Result shown = run(page, mode, true, false);
        int errors = 0, warnings = 0;
        std::vector<int> errorLines;
        for (const TValidatorRow& r : shown.rows) {
            const auto at = starts.find({r.LineNumber, r.ColumnNumber});
            if (at == starts.end()) std::abort();
            if (mode == kVerifyLinks && !at->second.count(r.Tag)) std::abort();
            if (r.Line != std::to_string(r.LineNumber) ||
                r.Column != std::to_string(r.ColumnNumber))
                std::abort();
            switch (r.ImageIndex) {
            case kValidatorImageError:
                ++errors;
                errorLines.push_back(r.LineNumber);
                break;
            case kValidatorImageBrokenLink:
                ++errors;
                break;
            case kValidatorImageDeprecated:
            case kValidatorImageIEOnly:
            case kValidatorImageNetscapeOnly:
                if (mode == kValidateTags) ++warnings;
                break;
            case kValidatorImageCorrectLink:
                break;
            default:
                std::abort();
            }
            if (mode == kVerifyLinks && r.ImageIndex != kValidatorImageDeprecated &&
                r.ImageIndex != kValidatorImageCorrectLink &&
                r.ImageIndex != kValidatorImageBrokenLink)
                std::abort();
            if (mode == kValidateTags && (r.ImageIndex == kValidatorImageCorrectLink ||
                                          r.ImageIndex == kValidatorImageBrokenLink))
                std::abort();
        }
        if (errors != shown.errors || warnings != shown.warnings) std::abort();
        if (shown.marked != errorLines) std::abort();
        if (mode == kValidateTags) {
            // Hidden rows are counted all the same.
            const Result hidden = run(page, mode, false, false);
            if (!hidden.rows.empty() || hidden.errors != shown.errors ||
                hidden.warnings != shown.warnings)
                std::abort();
        } else {
            // From the file: the same rows, and no gutter marks.
            const Result file = run(page, mode, true, true);
            if (!sameRows(file.rows, shown.rows) || !file.marked.empty()) std::abort();
        }
    }
    return 0;
}
