#include "shell/DownloadEstimate.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "shell/HTMLPars.h"

#include <algorithm>
#include <filesystem>

namespace {

std::int64_t fileSize(const std::string& name) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(osPath(name), ec);
    return ec ? 0 : std::int64_t(n);
}

bool isRegularFile(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(osPath(name), ec);
}

} // namespace

int SpeedThroughput(const std::string& modemName) {
    static const std::pair<const char*, int> speeds[] = {
        {"14.4", 1800}, {"28.8", 3600}, {"33.3", 4200}, {"56.6", 7075}, {"256", 32000}};
    for (const auto& [name, bps] : speeds)
        if (modemName == name) return bps;
    return 7075;
}

void ForEachTagValue(const THTMLParser& parser, std::initializer_list<std::string_view> tags,
                     std::initializer_list<std::string_view> attributes,
                     const std::function<void(const std::string& value)>& fn) {
    auto among = [](std::initializer_list<std::string_view> names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const auto& item : parser.Parsed) {
        const auto* tag = dynamic_cast<const THTMLTag*>(item.get());
        if (!tag || !among(tags, tag->Name)) continue;
        for (const THTMLParam& p : tag->Params)
            if (!p.Value.empty() && among(attributes, p.Name)) fn(p.Value);
    }
}

std::vector<std::string> PageFiles(const std::string& fileName, const THTMLParser& parser) {
    const std::string folder = ExtractFileDir(fileName);
    std::vector<std::string> files;
    auto listed = [&](const std::string& f) {
        return std::find(files.begin(), files.end(), f) != files.end();
    };
    ForEachTagValue(parser, {"BODY", "IMG", "SCRIPT", "TABLE", "TH", "TD", "EMBED"},
                    {"BACKGROUND", "SRC"}, [&](const std::string& value) {
                        const std::string beside = folder + "/" + value;
                        if (isRegularFile(beside)) {
                            if (!listed(beside)) files.push_back(beside);
                        } else if (isRegularFile(value) && !listed(value)) {
                            files.push_back(value);
                        }
                    });
    return files;
}

std::int64_t DownloadTotal(const std::string& fileName, const std::vector<std::string>& files) {
    std::int64_t total = fileSize(fileName);
    for (const std::string& f : files) total += fileSize(f);
    return total;
}

std::string DownloadEstimateText(std::int64_t total, int throughput, const std::string& modemName) {
    return std::to_string(total / std::max(throughput, 1)) + " sek. przy " + modemName + "KB";
}
