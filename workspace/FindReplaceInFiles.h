#pragma once
// Find and replace over files on disk: walks folders, searches every file whose
// name matches the masks, reports each hit or replaces it through the events,
// and writes a changed file back atomically. Names given and reported are
// program strings; each file is read and written under its own file-system
// name, so a name Windows-1250 cannot hold still reaches only that file.
//
// Positions: a hit's Column is the 1-based position of the match's last
// character in the file's text, counting two for every line break whatever the
// file's line end (earlier replacements in the same file counted in). A page
// that declares UTF-8 or ISO-8859-2 is searched in that charset; its positions
// count its bytes. EditorPositionOfFileHit maps them to the editor's text.
#include "platform/vcl/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Polish upper-casing of Windows-1250 and ISO-8859-2 at once: a-z and twelve
// lower-case letters of the two code pages; every other byte stays.
std::string UpperCasePolish(std::string_view text);
// The same on UTF-8: ASCII letters and the nine Polish letters, length kept.
std::string UpperCasePolishUtf8(std::string_view text);

using TSearchOptions = unsigned;
constexpr TSearchOptions soCaseSensitive = 1, soWholeWordsOnly = 2, soRegularExpressions = 4,
                         soPromptOnReplace = 8;
enum TSearchWhere { swAllFilesInProject, swAllOpenFiles, swInDirectories };
// Set of TSetFindAttribute as bit i for element i.
enum TSetFindAttribute {
    sfaReadOnly,
    sfaHidden,
    sfaSysFile,
    sfaVolumeID,
    sfaDirectory,
    sfaArchive,
    sfaAnyFile
};
using TSetFindAttributes = unsigned;

using TBeforeFileEvent = std::function<void(const std::string& fileName, bool& accept)>;
using TAfterFileEvent = std::function<void(const std::string& fileName)>;
using TBeforeReplaceEvent =
    std::function<void(const std::string& fileName, int row, int column, bool& accept)>;
using TAfterFindEvent = std::function<void(const std::string& fileName, int row, int column)>;

struct TPreparedNeedles;

class TFindReplaceInFiles : public TComponent {
    K_DECLARE_CLASS(TFindReplaceInFiles)
public:
    explicit TFindReplaceInFiles(TComponent* owner);
    ~TFindReplaceInFiles() override;

    const std::string& Path() const { return path_; }
    // Stored with a trailing folder separator.
    void SetPath(const std::string& v);
    const std::string& FileMask() const { return fileMask_; }
    void SetFileMask(const std::string& v) { fileMask_ = v; }
    const std::string& FindText() const { return findText_; }
    void SetFindText(const std::string& v) { findText_ = v; }
    bool OnlyFindText() const { return onlyFind_; }
    void SetOnlyFindText(bool v) { onlyFind_ = v; }
    bool ReplaceAll() const { return replaceAll_; }
    void SetReplaceAll(bool v) { replaceAll_ = v; }
    const std::string& ReplaceText() const { return replaceText_; }
    void SetReplaceText(const std::string& v) { replaceText_ = v; }
    bool IncludeSubdirectories() const { return subdirs_; }
    void SetIncludeSubdirectories(bool v) { subdirs_ = v; }
    TSearchOptions SearchOptions() const { return options_; }
    void SetSearchOptions(TSearchOptions v) { options_ = v; }
    TSearchWhere SearchWhere() const { return where_; }
    void SetSearchWhere(TSearchWhere v) { where_ = v; }
    int IntFindAttributes() const { return intAttr_; }
    void SetIntFindAttributes(int v);
    TSetFindAttributes SetFindAttributes() const { return setAttr_; }
    void SetSetFindAttributes(TSetFindAttributes v);

    TBeforeFileEvent BeforeOpenRead;
    TAfterFileEvent AfterOpenRead;
    TBeforeFileEvent BeforeSaveClose;
    TAfterFileEvent AfterSaveClose;
    TBeforeReplaceEvent BeforeReplace;
    TAfterFindEvent AfterFind;

    // Entries of folder + separator + masks; each goes to SearchDirectory.
    void Execute(const TStrings& list);
    void Execute(const std::vector<std::string>& list);
    // Folder with a trailing separator; its subfolders too when asked, each
    // folder once however links lead to it.
    void SearchDirectory(const std::string& folder, const std::string& masks);
    // One file (program string). Raises EFOpenError when it cannot be read and
    // the errors of the atomic save when it cannot be written.
    void ProcessFile(const std::string& fileName);
    // The same on a file-system name; fileName is what the events are given.
    void ProcessOsFile(const std::string& osName, const std::string& fileName);
    // Exactly these files, each once, in order (the project's files).
    void ProcessFiles(const std::vector<std::string>& fileNames);

    // The text of the file being processed, as read (for handlers).
    const std::string& WorkingText() const { return working_; }

protected:
    virtual void DoBeforeOpenRead(const std::string& fileName, bool& accept);
    virtual void DoAfterOpenRead(const std::string& fileName);
    virtual void DoBeforeSaveClose(const std::string& fileName, bool& accept);
    virtual void DoAfterSaveClose(const std::string& fileName);
    virtual void DoBeforeReplace(const std::string& fileName, int row, int column, bool& accept);
    virtual void DoAfterFind(const std::string& fileName, int row, int column);

private:
    // listedRegular: the folder listing showed a regular file.
    void processOsFile(const std::string& osName, const std::string& fileName, bool listedRegular);

    std::string path_;
    std::string fileMask_ = "*.*";
    std::string findText_;
    bool onlyFind_ = false;
    bool replaceAll_ = true;
    std::string replaceText_;
    bool subdirs_ = false;
    TSearchOptions options_ = 0;
    TSearchWhere where_ = swInDirectories;
    int intAttr_ = 32;
    TSetFindAttributes setAttr_ = 1u << sfaArchive;
    std::string working_;
    // The folder SearchDirectory is in, open, so that its files are opened
    // by their names alone (-1 outside it).
    int dirFd_ = -1;
    const std::string* dirName_ = nullptr;
    // The search text made ready for each file kind met, kept between files.
    std::unique_ptr<TPreparedNeedles> needles_;
    std::vector<char> readScratch_;
};

// Registers TFindReplaceInFiles with the class registry.
void RegisterWorkspaceClasses();

// The editor's 1-based position of a hit at filePosition (counted as above) in a
// file holding fileBytes, after the loading conversion: tabs as seven blanks,
// a UTF-8 or ISO-8859-2 page decoded, line ends as CR LF.
int64_t EditorPositionOfFileHit(std::string_view fileBytes, int64_t filePosition);

// Folder and masks of an Execute entry: split at the last "/" or "\".
std::pair<std::string, std::string> SplitFolderEntry(std::string_view entry);
