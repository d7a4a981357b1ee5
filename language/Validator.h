#pragma once
// The validator and link checker: checks HTML documents against the tag rule
// files of the group "HTML" (mode -1) or checks their links to local files
// (mode 0), and reports result rows for the main window's list "Walidator".
//
// The validator itself needs no window. What it needs from the main window comes
// through two small interfaces: TValidatorSource gives the active document's text
// and loads the files of a list; TValidatorHook takes the status text, the rows,
// the gutter marks of the validated editor, pending-message dispatch, and the
// jump to a result.
#include "platform/rtl/Classes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Image indexes of the result rows (the main window's image list).
enum : int {
    kValidatorImageError = 10,
    kValidatorImageCorrectLink = 12,
    kValidatorImageDeprecated = 13,
    kValidatorImageIEOnly = 14,
    kValidatorImageNetscapeOnly = 15,
    kValidatorImageBrokenLink = 19,
};

// The two modes (the Tag of the actions actValidator and actVerifyLinks).
enum : int { kValidateTags = -1, kVerifyLinks = 0 };

// The columns of "Walidator": caption and width in pixels.
struct TValidatorColumn {
    const char* Caption;
    int Width;
};
extern const TValidatorColumn kValidatorColumns[5];

// One result row: the image and the texts of the five columns, plus the numbers
// behind "Linia" and "Znak" for the jump.
struct TValidatorRow {
    int ImageIndex = 0;
    std::string Tag;     // "Znacznik": tag name, or the link as written
    std::string Comment; // "Komentarz"
    std::string Line;    // "Linia": the tag's 1-based line
    std::string Column;  // "Znak": the tokenizer's 0-based column plus 1
    std::string File;    // "Plik": the document's path
    int LineNumber = 0;
    int ColumnNumber = 0;
};

// opcj1 .. opcj5 of the validator's options menu; all on by default.
struct TValidatorOptions {
    bool ShowErrors = true;       // opcj1 "Błędy"
    bool ShowWarnings = true;     // opcj2 "Ostrzeżenia"
    bool ShowCorrectLinks = true; // opcj3 "Poprawne odnośniki"
    bool ShowBrokenLinks = true;  // opcj4 "Błędne odnośniki"
    bool MarkErrorLines = true;   // opcj5 "Oznacz błedne linie"
};

// The gutter of the editor whose document is validated.
class TValidatorGutter {
public:
    virtual ~TValidatorGutter() = default;
    // Removes every mark on the line that is not a bookmark.
    virtual void RemoveMarks(int line) = 0;
    // Adds the error mark: image 10, column 1, not a bookmark, visible.
    virtual void AddErrorMark(int line) = 0;
};

class TValidatorSource {
public:
    virtual ~TValidatorSource() = default;
    // The active editor's text (lines joined by CR LF).
    virtual std::string ActiveDocumentText() = 0;
    // The gutter of the active editor, taken when a run starts; null for none.
    virtual TValidatorGutter* ActiveDocumentGutter() { return nullptr; }
    // A file of the list, as bytes; raises the platform's file error.
    virtual std::string LoadFile(const std::string& path);
};

class TValidatorHook {
public:
    virtual ~TValidatorHook() = default;
    // StatusBar2's text.
    virtual void ShowStatus(const std::string& text) = 0;
    // Dispatches pending user-interface messages (before each row, and before
    // every 64th tag: a few microseconds apart).
    virtual void ProcessMessages() {}
    // A row was added to the results (add it to "Walidator").
    virtual void RowAdded(const TValidatorRow& row) = 0;
    // The jump to a result: activates the document page whose full path is
    // `path` (false when none is open), opens the file (TMainForm.Otworz and
    // ShowTabs), and puts the active editor's caret on a line and column and
    // gives it the focus.
    virtual bool ActivateDocument(const std::string& path) = 0;
    virtual void OpenDocument(const std::string& path) = 0;
    virtual void PlaceCaret(int line, int column) = 0;
};

// Messages.
extern const char* const kValidatorRunningText;
extern const char* const kValidatorBusyText;
std::string ValidatorFinishedText(int errors, int warnings);

// Whether a link of an attribute is accepted without a file behind it:
// "http://" and "https://" everywhere; "mailto:", "ftp://", "#" and
// "javascript:" in HREF only. `lowerValue` is the value in lower case.
bool IsAcceptedLinkPrefix(std::string_view attribute, std::string_view lowerValue);
// The part of a link value naming a file: the value up to its first "?", then
// without a "#fragment" that follows a file name, then with "%xx" escapes decoded
// (UTF-8 escapes read as UTF-8).
std::string LinkFilePart(std::string_view value);

class TValidator {
public:
    TValidator(TValidatorSource& source, TValidatorHook& hook);
    ~TValidator();
    TValidator(const TValidator&) = delete;
    TValidator& operator=(const TValidator&) = delete;

    // The request, as the main window's fields hold it.
    int ValidatorMode = kValidateTags;  // TMainForm.ValidatorMode
    bool ValidateActiveDocument = true; // TMainForm.ValidateActiveDocument
    std::string ValidatorDocument;      // TMainForm.ValidatorDocument
    TStringList ValidatorFiles;         // TMainForm.ValidatorFiles (full paths)
    TValidatorOptions Options;

    // True while a run goes on.
    bool Busy() const { return busy_; }
    // When a run goes on: shows kValidatorBusyText in StatusBar2 and answers
    // true. Callers ask this before they touch the results or the request.
    bool RefuseWhileBusy();

    // The rows of the results list and the counters of the last run.
    const std::vector<TValidatorRow>& Rows() const { return rows_; }
    void ClearRows() { rows_.clear(); }
    int Errors() const { return errors_; }
    int Warnings() const { return warnings_; }
    // Walidator's Tag: the mode of the last run (the refresh command reuses it).
    int LastMode() const { return lastMode_; }

    // TMainForm.TagValidate: stores the mode and the document and runs; false
    // (nothing done) when a run goes on. The flag has no effect.
    bool TagValidate(int mode, const std::string& document, bool flag = false);
    // RunValidator / ValidateDocuments with the request as it stands; false when
    // refused. A file that cannot be read ends the run with its exception.
    bool RunValidator();

    // TMainForm.WalidatorFind for a row: the row's document is activated or
    // opened, and the caret goes to "Linia" and "Znak" + 1.
    void GoToResult(const TValidatorRow& row);

private:
    class Run;
    class RuleCache;
    TValidatorSource& source_;
    TValidatorHook& hook_;
    bool busy_ = false;
    int lastMode_ = kValidateTags;
    int errors_ = 0;
    int warnings_ = 0;
    std::vector<TValidatorRow> rows_;
    // The rule files read so far; kept from run to run while none of them changes.
    std::unique_ptr<RuleCache> rules_;
};
