#pragma once
// Text routines every part of the program uses: tag case, relative links, the
// charset conversions of Polish letters, colour texts, the tag, attribute or word
// at the caret, declared CSS and script names, the version text, the input query,
// FTP listing lines and the shell's open action. Text is Windows-1250 bytes.
// Positions are 1-based: into an editor's whole text (a line end counts two) or
// into one line.
#include "platform/os/Paths.h" // ProgramDir: the program folder, ending in "/"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TStrings;

using TColor = int32_t;

// ---------------------------------------------------------------------------
// What the routines need from outside: an editor's text with its caret, the
// main window's settings, and the dialogs and editors of the main window.

// An editor as the caret routines read it. The editor control implements it;
// so can any text with a caret.
class TEditorText {
public:
    virtual ~TEditorText() = default;
    // The whole text, every line followed by CR LF.
    virtual std::string Text() const = 0;
    // Line y (1-based) without its line end; "" outside the text.
    virtual std::string Line(int y) const = 0;
    // Caret column and line, 1-based; the column may lie past the line's end.
    virtual int CaretX() const = 0;
    virtual int CaretY() const = 0;
    // Indexes into Text(): the first selected character (the character after the
    // caret when nothing is selected) and the index after the last one; equal when
    // nothing is selected.
    virtual int SelStart() const = 0;
    virtual int SelEnd() const = 0;
};

// The main window's fields and settings boxes these routines follow; the main
// window keeps them current when it loads or applies its settings.
struct TTextSettings {
    // TMainForm.TagsUpperCaseOn: tag and attribute names in upper case.
    bool TagsUpperCaseOn = false;
    // TMainForm.EmptyElementSlash: " /" or "", set by CheckLanguage.
    std::string EmptyElementSlash;
    // "Automatycznie wykrywaj język XML"
    bool DetectXmlLanguage = false;
    // "Zawsze zamykaj znaczniki (... />), które tego nie wymagają"
    bool AlwaysCloseEmptyTags = true;
    // "Wstawiaj odnośniki małymi literami"
    bool LowerCaseLinks = true;
};
TTextSettings& TextSettings();

// The main window's side of these routines, set when it is created. An unset
// hook behaves as "nothing there": no editor, an untitled document, a cancelled
// dialog, a message written to standard error.
struct TInputQueryRequest {
    std::string Caption, Prompt, Default;
    bool Mask = false; // the edit shows "*" for each character
};
struct TTextHooks {
    // The active document's editor, nullptr when no document is open.
    std::function<TEditorText*()> ActiveEditor;
    // The editor of the scripts panel.
    std::function<TEditorText*()> ScriptEditor;
    // The active document's file path; "" when it is untitled or none is open.
    std::function<std::string()> ActiveDocumentPath;
    // An error message box (error icon, OK button).
    std::function<void(const std::string& text, const std::string& caption)> ShowError;
    // The palette dialog, modal: true with the chosen colour text on OK.
    std::function<bool(std::string& colorText)> PickPalette;
    // The input query dialog: true with the edited text on OK.
    std::function<bool(const TInputQueryRequest& request, std::string& value)> InputQuery;
};
TTextHooks& TextHooks();

// ---------------------------------------------------------------------------
// Text and names

// "Korvane PRO 4.3", or "KorvanePRO4.3" when runTogether.
std::string ProductVersionText(bool runTogether = false);

// A tag or attribute name in the tag case of the settings (A-Z only).
std::string TagCase(std::string_view name);
// The tag case applied to a whole piece of markup: only tag names, attribute names
// and unquoted values change; quoted values, character references, comments,
// "<?" blocks and text between tags stay as written. A text whose first ">" comes
// before its first "<" starts inside a tag (a tag typed after its "<").
std::string TagCaseMarkup(std::string_view markup);

// TMainForm.CheckLanguage: sets EmptyElementSlash from the settings and the text.
void CheckLanguage(std::string_view text);
// TMainForm.AddXMLSlash: CheckLanguage on the active editor's text, then the slash.
std::string AddXMLSlash();

// A link to fileName from the active document: relative to the document's folder
// when both paths are absolute, else fileName as given; "\" becomes "/", and the
// result is lower-cased when the links setting says so.
std::string MakeRelativeUrl(std::string_view fileName);
// The same from documentPath's folder, letter case kept.
std::string RelativeUrlFrom(std::string_view documentPath, std::string_view fileName);
std::string SlashToBackslash(std::string_view s);
std::string BackslashToSlash(std::string_view s);

// ---------------------------------------------------------------------------
// Charsets

// The six Polish letters whose ISO-8859-2 codes differ from Windows-1250, byte
// by byte; the two are not inverse for every byte.
std::string IsoToWin(std::string_view s);
std::string WinToIso(std::string_view s);
// The 18 Polish letters only: each Windows-1250 letter to its UTF-8 pair, and
// back. Every other byte stays as it is. For text that declares no utf-8.
std::string WinToUtf8(std::string_view s);
std::string Utf8ToWin(std::string_view s);
// Whole conversions for documents that declare utf-8. Utf8ToWinFull decodes every
// well-formed sequence: a character of Windows-1250 becomes its byte, any other the
// reference "&#N;"; malformed bytes stay. WinToUtf8Full encodes every byte.
std::string Utf8ToWinFull(std::string_view s);
std::string WinToUtf8Full(std::string_view s);

// ---------------------------------------------------------------------------
// Colours

// "#RRGGBB" or a colour keyword -> TColor ($00BBGGRR). A text that is not read as
// hexadecimal shows "Podany kolor "X" nie jest prawidłowy!" and gives black.
TColor HtmlColorToColor(std::string_view text);
// A colour's text: its symbolic name without "cl" (Black, BtnFace), or
// "#RRGGBB". With asName the keyword of the value when it has one, without it
// keywords become their "#" value.
std::string ColorToHtmlColor(TColor color, bool asName);
// The palette dialog's colour text; a cancelled dialog ends the action (EAbort).
std::string PickPaletteColor();

// ---------------------------------------------------------------------------
// Around the caret: each routine takes the given editor, or the active document's
// editor when editor is nullptr.

// The character before the caret on its line; a blank at the line start. Right
// after the line's end only a quote, apostrophe, "-", ".", "/", 1-9 or a letter
// A-Z counts; further past the end a blank.
char GetPrevChar(TEditorText* editor = nullptr);
// The same on the scripts panel's editor; there the restriction applies from the
// line's last character on.
char GetPrevCharInScript();
// The character at the caret; a blank past the end of the line.
char GetNextChar(TEditorText* editor = nullptr);
// The characters before the caret back to a control character, blank, "()[]<>'=",
// double quote or a delimiter: ";.-" with useDefaultDelimiters, else
// extraDelimiters. Empty in the first column and past the line's end.
std::string GetWordBeforeCaret(TEditorText* editor, bool useDefaultDelimiters,
                               std::string_view extraDelimiters = {});
// The characters before the caret back to a control character, blank, "[", "]",
// ".", apostrophe or double quote.
std::string GetMemberBeforeCaret(TEditorText* editor = nullptr);
// The name of the tag around the selection start ("" in a closing tag or outside
// tags). Mode 1: the tag being typed, which ends at the selection start.
std::string GetTagNameAtCaret(int mode = 0, TEditorText* editor = nullptr);
// About the tag enclosing position (the selection start when position < 1): mode 1
// its name ("" for a closing tag), 2 the position of "<", 3 the position of ">"
// plus two, as decimal text; "" when no tag encloses the position.
std::string GetTagInfoAt(TEditorText* editor, int mode, int position);
// Start: the nearest "<" at or before position (0 when none); End: the first ">"
// at or after position, plus one (1 when none). Start..End selects "<...>".
struct TTagBounds {
    int Start = 0;
    int End = 1;
};
TTagBounds GetTagBounds(TEditorText* editor, int position);
// The upper-case name of the tag whose "<" is nearest at or before (at or after)
// position; "" when there is none.
std::string GetPrevTagName(TEditorText* editor, int position);
std::string GetNextTagName(TEditorText* editor, int position);
// With the caret inside a tag: the word on the caret line that ends before the
// attribute value starting at column position (the "=" of an unquoted value or
// the quote after "="); "" outside a tag or past the line's end.
std::string GetAttributeNameAtCaret(int position, TEditorText* editor = nullptr);
// True when the nearest openMarker before position (letter case ignored) is not
// closed by a closeMarker before position.
bool IsInsideBlock(std::string_view openMarker, std::string_view closeMarker, std::string_view text,
                   int position);

// ---------------------------------------------------------------------------
// Collections

// Adds the names declared in lines to target. Script mode: the name after
// "function " (or "sub ") up to "(", with "()" appended. Style mode: on lines
// holding "{", the text before "{" after the last delimiter character.
void CollectDeclaredNames(char delimiter, const TStrings& lines, TStrings& target, bool scriptMode);
// The content of the first blockTag element of text, then, after a line end, the
// text of the file named by the attribute of the first linkTag tag (as written, or
// relative to the active document's folder) when that file exists.
std::string GetBlockAndLinkedSource(std::string_view text, std::string_view blockTag,
                                    std::string_view linkTag, std::string_view attribute);

// ---------------------------------------------------------------------------
// Dialogs and system

// The input query with a label, an edit (at most 255 characters) and OK and
// Cancel: true and the edit's text on OK, false and "" on Cancel.
bool InputQueryEx(std::string_view caption, std::string_view prompt, std::string_view def,
                  bool mask, std::string& value);
// One line of an FTP listing, Unix or MS-DOS form.
struct TFtpListEntry {
    bool IsDir = false;
    std::string Name;
};
TFtpListEntry ParseFtpListLine(std::string_view line);
// The desktop's default action for a file or URL, or, with parameters, the file
// run as a program with them (split at blanks outside double quotes) in folder.
// No shell reads any of the texts. False when nothing could be started.
enum TShowCommand { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3 };
bool ShellOpen(std::string_view fileOrUrl, std::string_view parameters = {},
               std::string_view folder = {}, int showCommand = SW_SHOWNORMAL);

// Starts args[0] (a program string: a path, or a name looked up on PATH) with
// the other items as its arguments, detached and without a shell. False when
// nothing started.
bool StartProgram(const std::vector<std::string>& args);
