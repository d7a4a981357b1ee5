#pragma once
// The status bar's download-time estimate: the page's file and the distinct
// pictures, scripts and backgrounds it names, over the chosen speed.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class THTMLParser;

// Bytes per second of a speed name ("14.4", "28.8", "33.3", "56.6", "256");
// 7075 for any other.
int SpeedThroughput(const std::string& modemName);

// Each non-empty value of the attributes (upper-case names) of the tags, in
// page order.
void ForEachTagValue(const THTMLParser& parser, std::initializer_list<std::string_view> tags,
                     std::initializer_list<std::string_view> attributes,
                     const std::function<void(const std::string& value)>& fn);

// The existing files named by BACKGROUND or SRC of BODY, IMG, SCRIPT, TABLE, TH,
// TD and EMBED tags: the page's folder + "/" + value when that exists, else the
// value itself when it names a file; each listed once, in page order.
std::vector<std::string> PageFiles(const std::string& fileName, const THTMLParser& parser);

// The file's size plus the sizes of the listed files, in bytes.
std::int64_t DownloadTotal(const std::string& fileName, const std::vector<std::string>& files);

// "(total div throughput) sek. przy " + modemName + "KB".
std::string DownloadEstimateText(std::int64_t total, int throughput, const std::string& modemName);
