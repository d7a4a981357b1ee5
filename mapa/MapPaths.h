#pragma once
// Paths between the picture, the links and the HTML file. Program strings
// (Windows-1250); "\" is taken as "/" everywhere.
#include <string>
#include <string_view>

namespace mapa {

std::string ForwardSlashes(std::string_view path);
bool IsAbsolutePath(std::string_view path);
// "." and empty components dropped, ".." taken back, "\" as "/"; a trailing "/" kept.
std::string NormalisePath(std::string_view path);
// The folder part of a file name, ending in "/" ("" when it has none).
std::string FolderOf(std::string_view fileName);

// fileName as a link from baseFolder: the folders both share are dropped and
// "../" climbs once per remaining folder of the base. When either path is not
// absolute (an empty base among them) the file's own path is given, with "/".
std::string RelativePath(std::string_view fileName, std::string_view baseFolder);

// The file a picture tag's src names, for an HTML file: a relative src is taken
// from the HTML file's folder; a src beginning with "/" that names no existing
// file is taken as under the HTML file's folder.
std::string ResolvePictureSrc(std::string_view src, std::string_view htmlFileName);

// The same file: equal normalised paths, or one file reached two ways.
bool SameFile(std::string_view a, std::string_view b);

} // namespace mapa
