#pragma once
// The window-free side of the main window's editor commands: the charset meta
// tag and the html/head sections, whole-file conversion between ISO-8859-2 and
// Windows-1250, indenting and sorting lines, the special-character items, the
// quick table, document information, the link rewrite of one line, the manual
// topic and the template list. Text is Windows-1250 bytes; positions are
// 1-based indexes into the whole text, a line end counting its bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace edcmds {

// Replace [Start, End) with Text.
struct TTextEdit {
    int Start = 1;
    int End = 1;
    std::string Text;
};
// Edits to apply in order (each on the text the previous ones left), and the
// messages to show before them.
struct TEditPlan {
    std::vector<TTextEdit> Edits;
    std::vector<std::string> Messages;
    bool empty() const { return Edits.empty(); }
};
void ApplyEdits(std::string& text, const std::vector<TTextEdit>& edits);

// The line end a text uses first (CR LF when it has none).
std::string LineEndOf(std::string_view text);

// --- charset declaration ---------------------------------------------------

// <meta http-equiv="content-type" content="text/html; charset=windows-1250">
// (or iso-8859-2), the tag case applied to "<meta http-equiv" and "content".
std::string CharsetMetaTag(bool toWindows);
// 0-based offset of the first start tag of name ("<head" followed by a blank,
// ">" or "/"), letter case ignored; npos when none. closing: "</head".
size_t FindTag(std::string_view text, std::string_view name, bool closing = false);
// [start, end) 0-based of the first meta start tag holding "charset=", or
// nothing.
std::optional<std::pair<size_t, size_t>> FindCharsetMeta(std::string_view text);

// The html element and the head section added when missing, with their
// messages; the meta tag replaced or added in the head.
TEditPlan EnsureHtmlSection(std::string_view text);
TEditPlan EnsureHeadSection(std::string_view text);
TEditPlan SetCharsetDeclaration(std::string_view text, bool toWindows);

// --- file conversion -------------------------------------------------------

enum class TFileConversionResult {
    Converted,
    AlreadyTarget, // declares the target: left alone
    Lacking,       // holds a character the target lacks: left alone
};
struct TFileConversion {
    TFileConversionResult Result = TFileConversionResult::AlreadyTarget;
    std::string Bytes; // the new file (the old bytes when not converted)
};
// A file's bytes to Windows-1250 (toWindows) or ISO-8859-2, its meta tag
// rewritten. The source is what the file declares (a byte-order mark or
// undeclared well-formed UTF-8 counting as UTF-8); an undeclared file is taken
// as the other charset. Every other byte stays, line ends included.
TFileConversion ConvertFileBytes(std::string_view bytes, bool toWindows);

// --- lines -----------------------------------------------------------------

enum class TLineCommand { Indent, Unindent, Sort };
struct TLineCommandResult {
    bool Changed = false;
    TTextEdit Edit;
    // With a selection: the new selection; without: the new caret column.
    bool Selected = false;
    int SelStart = 0, SelEnd = 0;
    int CaretX = 1;
};
// On the whole lines the selection touches (a selection ending at column 1 of
// a later line leaves that line out), or the caret line without a selection
// (Sort needs a selection). The line ends between the lines stay as they are.
TLineCommandResult RunLineCommand(std::string_view text, int selStart, int selEnd, int caretX,
                                  int caretY, int tabWidth, TLineCommand command);

// --- special characters ----------------------------------------------------

struct TSpecialCharItem {
    std::string Caption; // "nbsp - &&nbsp;"
    std::string Hint;    // "&nbsp;", what the item inserts
    std::string Name;    // "ZnakSpecjalny1"
};
// The sections of the file in file order; none when it does not exist.
std::vector<TSpecialCharItem> SpecialCharItems(const std::string& iniFile);

// --- quick table -----------------------------------------------------------

// The table of cols by rows empty cells, tag names in tag case, no line end
// after the end tag.
std::string QuickTableText(int cols, int rows);

// --- document information --------------------------------------------------

struct TReferencedFile {
    std::string Path;
    int64_t Size = 0;
};
struct TDocumentInfo {
    std::string Size;     // "1.23 KB"
    std::string Graphics; // "0.00 KB"
    std::string Lines;
    std::string Charset;  // "ISO-8859-2", "Windows-1250" or "brak"
    std::string Modem[4]; // "0 sek."
    std::vector<TReferencedFile> Files;
    int64_t Total = 0;
};
// documentFolder ends in "/" ("" for an untitled document: no file is named).
TDocumentInfo DocumentInfoOf(std::string_view text, int lineCount,
                             const std::string& documentFolder);
std::string KiloBytes(int64_t bytes);

// --- links -----------------------------------------------------------------

// The text with the first occurrence of oldLink on line (1-based; CR LF, LF or
// CR end lines) replaced by newLink, letter case ignored; nothing when the
// line does not hold it.
std::optional<std::string> ReplaceLinkInLine(std::string_view text, int line,
                                             std::string_view oldLink, std::string_view newLink);

// --- context manual --------------------------------------------------------

enum class TManualContext { None, Script, PHP, HTML, StyleComment };
struct TManualChoice {
    std::string Home;     // under the program folder, "/"-separated
    std::string Compiled; // "" for none
    std::string Folder;
    std::string Topic;
};
// Nothing when the word would name a path outside the manuals ("..", "/" or
// "\" in it) or is empty.
std::optional<TManualChoice> ManualChoiceFor(TManualContext context, const std::string& tagName,
                                             const std::string& word);

// --- templates and languages ----------------------------------------------

// The file names (with extension) of the folder, case-insensitive name order.
std::vector<std::string> TemplateFiles(const std::string& folder);
// "$00000415" -> 1045; 0 when not a number.
int LanguageFromHint(const std::string& hint);

// --- new class or function -------------------------------------------------

// The script block before "</head>" of a page without a script element.
std::string NewFunctionElement(const std::string& name);
// The function alone, for a page that has a script element.
std::string NewFunctionBody(const std::string& name);
// The style element around the style editor's code.
std::string NewStyleElement(const std::string& code);

} // namespace edcmds
