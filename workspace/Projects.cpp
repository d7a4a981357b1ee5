#include "workspace/Projects.h"

#include "workspace/FileListText.h"

#include "platform/os/FolderListing.h"
#include "platform/os/Paths.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "workspace/MaskSearch.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_set>

namespace {

constexpr const char* kSection = "Projects";

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(cp1250::lower(static_cast<unsigned char>(c)));
    return out;
}

// A file-system name the code page can hold, as a program string.
bool programName(const std::string& osName, std::string& out) {
    const QString u = QString::fromUtf8(osName.data(), qsizetype(osName.size()));
    for (QChar c : u)
        if (c.isSurrogate() || !cp1250::fromUnicode(c.unicode())) return false;
    out = fromQt(u);
    return true;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string lastPart(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Folders already walked in one scan, by their real path, so a link back up
// the tree is not followed.
class Visited {
public:
    bool firstTime(const std::string& path) {
        std::error_code ec;
        const auto real = std::filesystem::canonical(osPath(path), ec);
        return seen_.insert(ec ? osPath(path) : real.string()).second;
    }

private:
    std::set<std::string> seen_;
};

// The entries of folder by the find-first rule, as program strings; names
// the code page cannot hold go to skipped (when given) and are left out.
std::vector<std::string> entries(const std::string& folder, int requested, bool foldersOnly,
                                 std::vector<std::string>* skipped) {
    std::vector<std::string> out;
    for (const TFoundEntry& e : ListFolder(osPath(folder), requested)) {
        if (e.name == "." || e.name == "..") continue;
        if (foldersOnly != ((e.attr & faDirectory) != 0)) continue;
        std::string name;
        if (!programName(e.name, name)) {
            if (skipped) skipped->push_back(e.name);
            continue;
        }
        out.push_back(joinPath(folder, name));
    }
    return out;
}

void addSubfolders(pugi::xml_node element, const std::string& path, TProjectScan& scan,
                   Visited& visited) {
    for (const std::string& sub : entries(path, faDirectory, true, &scan.skipped)) {
        if (!visited.firstTime(sub)) continue;
        addSubfolders(AddProjectRealFolderElement(element, sub), sub, scan, visited);
    }
}

pugi::xml_node scanFolder(pugi::xml_node parent, const std::string& path, TProjectScan& scan,
                          Visited& visited) {
    pugi::xml_node folder = AddProjectFolderElement(parent, lastPart(path));
    for (const std::string& sub : entries(path, faDirectory, true, &scan.skipped))
        if (visited.firstTime(sub)) scanFolder(folder, sub, scan, visited);
    for (const std::string& file : entries(path, faArchive, false, &scan.skipped))
        AddProjectFileElement(folder, file);
    return folder;
}

void writeElement(pugi::xml_node n, int depth, std::string& out) {
    const std::string indent(size_t(depth) * 2, ' ');
    out += indent;
    out += '<';
    out += n.name();
    for (pugi::xml_attribute a : n.attributes()) {
        out += ' ';
        out += a.name();
        out += "='";
        out += ProjectEscape(a.value());
        out += '\'';
    }
    bool hasChildren = false;
    for (pugi::xml_node c : n.children())
        if (c.type() == pugi::node_element) {
            if (!hasChildren) out += ">\r\n";
            hasChildren = true;
            writeElement(c, depth + 1, out);
        }
    if (!hasChildren) {
        out += "/>\r\n";
        return;
    }
    out += indent;
    out += "</";
    out += n.name();
    out += ">\r\n";
}

bool matches(const std::string& path, const std::vector<std::string>& masks) {
    return MatchMaskList(lowerAscii(path), masks);
}

void collectFileElements(pugi::xml_node n, const std::vector<std::string>& masks,
                         std::vector<std::string>& out) {
    for (pugi::xml_node c : n.children()) {
        if (c.type() != pugi::node_element) continue;
        if (IsProjectElement(c, "file")) {
            const std::string path = c.attribute("path").value();
            if (!path.empty() && matches(path, masks)) out.push_back(path);
        }
        collectFileElements(c, masks, out);
    }
}

void collectRealFolders(pugi::xml_node n, std::vector<std::string>& out) {
    for (pugi::xml_node c : n.children()) {
        if (c.type() != pugi::node_element) continue;
        if (IsProjectElement(c, "rfolder")) out.push_back(c.attribute("path").value());
        collectRealFolders(c, out);
    }
}

} // namespace

// --- the document ------------------------------------------------------------

bool IsProjectElement(pugi::xml_node n, std::string_view lowerName) {
    return n.type() == pugi::node_element && lowerAscii(n.name()) == lowerName;
}

std::string ProjectEscape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        // Read back raw, these would turn into blanks.
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string NewProjectFileText(std::string_view author, std::string_view email) {
    return "<project author='" + ProjectEscape(author) + "' email='" + ProjectEscape(email) +
           "'>\r\n</project>\r\n";
}

std::string ProjectDocumentText(const pugi::xml_document& doc) {
    std::string out;
    for (pugi::xml_node n : doc.children())
        if (n.type() == pugi::node_element) writeElement(n, 0, out);
    return out;
}

void TProjectDocument::LoadFromFile(const std::string& fileName) {
    if (!FileExists(fileName)) throw Exception("Nie ma pliku " + fileName);
    const std::string bytes = ReadFileBytes(fileName);
    Doc.reset();
    // As UTF-8 nothing is converted or checked: Windows-1250 bytes stay as they are.
    const pugi::xml_parse_result r =
        Doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r || !Doc.document_element())
        throw Exception("Niepoprawny plik projektu " + fileName + ": " + r.description());
}

void TProjectDocument::SaveToFile(const std::string& fileName) const {
    AtomicWriteFile(fileName, ProjectDocumentText(Doc));
}

pugi::xml_node AddProjectFileElement(pugi::xml_node parent, const std::string& path) {
    pugi::xml_node n = parent.append_child("file");
    n.append_attribute("path").set_value(path.c_str());
    return n;
}

pugi::xml_node AddProjectFolderElement(pugi::xml_node parent, const std::string& name) {
    pugi::xml_node n = parent.append_child("folder");
    n.append_attribute("name").set_value(name.c_str());
    return n;
}

pugi::xml_node AddProjectRealFolderElement(pugi::xml_node parent, const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    pugi::xml_node n = parent.append_child("rfolder");
    n.append_attribute("name").set_value(lastPart(p).c_str());
    n.append_attribute("path").set_value(p.c_str());
    return n;
}

void AddProjectSubfolders(pugi::xml_node element, const std::string& path, TProjectScan& scan) {
    Visited visited;
    visited.firstTime(path);
    addSubfolders(element, path, scan, visited);
}

pugi::xml_node AddProjectScannedFolder(pugi::xml_node parent, const std::string& path,
                                       TProjectScan& scan) {
    Visited visited;
    visited.firstTime(path);
    return scanFolder(parent, path, scan, visited);
}

// --- files ---------------------------------------------------------------------

std::vector<std::string> CollectProjectFiles(const TProjectDocument& project,
                                             std::string_view masks) {
    const std::vector<std::string> list = SplitMaskList(masks);
    std::vector<std::string> all;
    collectFileElements(project.Doc, list, all);
    std::vector<std::string> folders;
    collectRealFolders(project.Doc, folders);
    for (const std::string& folder : folders)
        for (const std::string& file : entries(folder, faArchive, false, nullptr))
            if (matches(file, list)) all.push_back(file);
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (std::string& p : all)
        if (seen.insert(p).second) out.push_back(std::move(p));
    return out;
}

std::vector<TProjectListedFile> ListProjectFileElements(pugi::xml_node element,
                                                        std::string_view masks) {
    const std::vector<std::string> list = SplitMaskList(masks);
    std::vector<TProjectListedFile> out;
    int index = -1;
    for (pugi::xml_node c : element.children()) {
        if (c.type() != pugi::node_element) continue;
        ++index;
        if (!IsProjectElement(c, "file")) continue;
        const std::string path = c.attribute("path").value();
        if (path.empty() || !FileExists(path) || !matches(path, list)) continue;
        out.push_back({path, index, c});
    }
    return out;
}

std::vector<TProjectListedFile> ListProjectRealFolder(const std::string& path,
                                                      std::string_view masks) {
    const std::vector<std::string> list = SplitMaskList(masks);
    std::vector<TProjectListedFile> out;
    for (const std::string& file : entries(path, faArchive, false, nullptr))
        if (matches(file, list)) out.push_back({file, -1, {}});
    return out;
}

std::string ProjectCategoryMasks(int imageIndex) {
    switch (imageIndex) {
    case 5: return "*.jpg;*.jpeg;*.gif;*.png";
    case 6: return "*.js;*.vbs";
    case 7: return "*.css";
    case 8: return "*.html;*.htm;*.shtml";
    case 9: return "*.php;*.php3;*.asp;*.pl;*.cgi";
    default: return {};
    }
}

std::string ProjectFileSizeText(int64_t size) {
    return FileSizeText(size);
}

std::string ProjectSizeText(int64_t bytes) {
    const double b = double(bytes);
    if (b > 1048576.0) return Format("%.2f MB", {b / 1024.0 / 1024.0});
    if (b > 1024.0) return Format("%.2f KB", {b / 1024.0});
    return Format("%.2f", {b}) + pl(" bajtów");
}

int64_t ProjectFileSize(const std::string& fileName) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(osPath(fileName), ec);
    return ec ? -1 : int64_t(size);
}

std::string ProjectSizeMessage(size_t fileCount, int64_t totalBytes) {
    return pl("Ilość plików: ") + std::to_string(fileCount) + "\r\n\r\nRozmiar projektu: " +
           ProjectSizeText(totalBytes);
}

// --- the project list -----------------------------------------------------------

std::string ProjectsIniName() {
    return ProgramDir() + "Settings/Projects.ini";
}

TProjectList::TProjectList(std::string iniFileName) : iniFileName_(std::move(iniFileName)) {}

std::vector<std::string> TProjectList::Names() const {
    TIniFile ini(iniFileName_);
    TStringList keys;
    ini.ReadSection(kSection, keys);
    std::vector<std::string> out;
    for (int i = 0; i < keys.Count(); ++i) out.push_back(keys.Strings(i));
    return out;
}

std::string TProjectList::FileOf(const std::string& name) const {
    return TIniFile(iniFileName_).ReadString(kSection, name, "");
}

bool TProjectList::Contains(const std::string& name) const {
    return TIniFile(iniFileName_).ValueExists(kSection, name);
}

void TProjectList::Register(const std::string& name, const std::string& file) {
    // The list's folder may be missing in a fresh program folder.
    ForceDirectories(ExtractFileDir(iniFileName_));
    TIniFile(iniFileName_).WriteString(kSection, name, file);
}

void TProjectList::Remove(const std::string& name) {
    TIniFile(iniFileName_).DeleteKey(kSection, name);
}

std::string ProjectNameRefusal(const TProjectList& list, const std::string& name,
                               const std::string& file) {
    if (Trim(name).empty()) return pl("Podaj nazwę projektu!");
    if (name.find_first_of("/\\=") != std::string::npos)
        return pl("Nazwa projektu nie może zawierać znaków /, \\ ani =!");
    if (list.Contains(name)) return pl("Projekt o nazwie \"") + name +
                                    pl("\" już istnieje!");
    if (FileExists(file))
        return pl("Plik projektu już istnieje:\r\n") + file;
    return {};
}

std::string ProjectFileName(std::string folder, const std::string& name) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + name + ".kvp";
}
