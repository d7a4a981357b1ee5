#pragma once
// Projects: the ".kvp" project document, its reader and writer, the project
// list "Settings/Projects.ini", the collection of a project's files and the
// rules of the projects panel's file list. No windows here.
//
// A project file is XML in Windows-1250 without a declaration: `project`
// (author, email) holding `folder` (name; virtual), `rfolder` (name, path;
// a real folder listed from disk) and `file` (path) elements. Element names
// compare without regard to case. Paths are the program's strings.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TCustomIniFile;

// --- the document ------------------------------------------------------------

// The open project's document; nodes of the panel's tree point at its elements.
class TProjectDocument {
public:
    pugi::xml_document Doc;
    pugi::xml_node Root() const { return Doc.document_element(); }
    // Reads fileName as it stands (bytes kept, a bare "&" of older files kept);
    // throws Exception when it cannot be read or parsed.
    void LoadFromFile(const std::string& fileName);
    // Writes the document atomically in the project format.
    void SaveToFile(const std::string& fileName) const;
    void Clear() { Doc.reset(); }
};

// The element's name, lower-cased, equals lowerName.
bool IsProjectElement(pugi::xml_node n, std::string_view lowerName);

// Escapes & ' < " for a value between apostrophes, and tab, LF and CR,
// which a reader would turn into blanks.
std::string ProjectEscape(std::string_view value);
// The text of a new project file: its two lines.
std::string NewProjectFileText(std::string_view author, std::string_view email);
// The document as the project format writes it: two blanks per level,
// name='value' in document order, "/>" for an element without child elements,
// "</name>" on a line of its own, CR LF after every line, no declaration.
std::string ProjectDocumentText(const pugi::xml_document& doc);

// Appends elements; their attributes set in the project format's order.
pugi::xml_node AddProjectFileElement(pugi::xml_node parent, const std::string& path);
pugi::xml_node AddProjectFolderElement(pugi::xml_node parent, const std::string& name);
// path without a trailing separator; name is its last part.
pugi::xml_node AddProjectRealFolderElement(pugi::xml_node parent, const std::string& path);

// --- adding from disk ----------------------------------------------------------

// Names that Windows-1250 cannot hold are not added; they are reported here.
struct TProjectScan {
    std::vector<std::string> skipped; // file-system names (UTF-8)
};

// Under element: the real folder path's subfolders as nested `rfolder`
// elements, recursively; a folder reached twice (through a link) is not
// followed again.
void AddProjectSubfolders(pugi::xml_node element, const std::string& path, TProjectScan& scan);
// A virtual folder named after path's last part under parent, holding a
// virtual folder per subfolder (first) and a `file` element per file (archive
// rule), recursively and with the same link rule. The new folder element.
pugi::xml_node AddProjectScannedFolder(pugi::xml_node parent, const std::string& path,
                                       TProjectScan& scan);

// --- files ---------------------------------------------------------------------

// The paths of all `file` elements that match masks, then the entries of every
// `rfolder` (one level, archive rule) that match; each path once, in the order
// first seen. masks: ";"-separated, full paths compared in lower case.
std::vector<std::string> CollectProjectFiles(const TProjectDocument& project,
                                             std::string_view masks);

// One row of the file list before it gets its size, date, type and icon.
struct TProjectListedFile {
    std::string path;
    int index = -1;               // position of the `file` element among its parent's children
    pugi::xml_node element;       // the `file` element; empty for a real folder's entry
};

// A virtual folder or the root: its child `file` elements with a path that
// is not empty, exists and matches masks, in document order.
std::vector<TProjectListedFile> ListProjectFileElements(pugi::xml_node element,
                                                        std::string_view masks);
// A real folder: its entries by the archive rule (no folders, no hidden
// files) whose full paths match masks.
std::vector<TProjectListedFile> ListProjectRealFolder(const std::string& path,
                                                      std::string_view masks);

// The image index of a category node (5 to 9) and its masks; empty for others.
std::string ProjectCategoryMasks(int imageIndex);

// "%8.0f KB" of size / 1024, at least 1 (also for an unreadable size, -1).
std::string ProjectFileSizeText(int64_t size);
// The size with two decimals and " bajtów", " KB" above 1024 bytes, " MB" above 1 MB.
std::string ProjectSizeText(int64_t bytes);
// The size of a file, -1 when it cannot be read.
int64_t ProjectFileSize(const std::string& fileName);
// The project size message: the count of collected paths (missing files
// included) and the summed size of those that exist.
std::string ProjectSizeMessage(size_t fileCount, int64_t totalBytes);

// --- the project list -----------------------------------------------------------

// [Projects] of "Settings/Projects.ini": name = the full path of its file, in
// the order of the list.
std::string ProjectsIniName();
class TProjectList {
public:
    explicit TProjectList(std::string iniFileName = ProjectsIniName());
    std::vector<std::string> Names() const;
    // Empty when the name is not registered.
    std::string FileOf(const std::string& name) const;
    bool Contains(const std::string& name) const;
    void Register(const std::string& name, const std::string& file);
    void Remove(const std::string& name);

private:
    std::string iniFileName_;
};

// Why a new project or a new name is refused; empty when it is not.
// A name may not hold "/", "\" or "=", may not be registered already, and its
// file may not exist.
std::string ProjectNameRefusal(const TProjectList& list, const std::string& name,
                               const std::string& file);
// folder + name + ".kvp", folder given a trailing "/".
std::string ProjectFileName(std::string folder, const std::string& name);
