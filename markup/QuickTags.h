#pragma once
// The one-click inserts of the main window, window-free: the stored texts of
// its actions, palette buttons and script menus, how a stored text splits into
// the part before and the part after the selection, and the markup of files
// dropped on an editor. Text is Windows-1250 bytes.
//
// A stored text marks the caret with "|" (opening before it, closing after it)
// and the empty-element ending with "?".
#include <string>
#include <string_view>
#include <vector>

struct TTagParts {
    std::string Opening, Closing;
    bool operator==(const TTagParts&) const = default;
};

// menuInsTag: every "?" becomes slash; the text up to the first "|" opens, the
// rest closes; without "|" it all opens.
TTagParts StoredTextParts(std::string_view stored, std::string_view slash);
// menuInsTag2: the caption in the tag case (TagCaseMarkup: names and unquoted
// values only), every "?" then slash; the last closingLength characters close.
TTagParts PaletteParts(std::string_view caption, int closingLength, std::string_view slash);
// menuInsPHP: "|" appended when missing; outside PHP code the parts gain "<?"
// and "?>" on lines of their own. A text holding "?" brings its own delimiters.
TTagParts PhpSnippetParts(std::string_view stored, bool insidePhpBlock);

// What replaces the selection for WstawZnacznik: Opening, the selected text and
// Closing; SelectFrom..SelectTo (0-based, within Text) is selected afterwards,
// the caret at SelectTo: the old selection again, or the caret before Closing.
struct TWrapResult {
    std::string Text;
    int SelectFrom = 0, SelectTo = 0;
};
TWrapResult WrapInParts(const TTagParts& parts, std::string_view selected);

// A file dropped from a file list on an editor (extension lower-cased):
// pictures, style sheets and scripts are written in place of the selection;
// any other file becomes a link around it. CaretBack: columns the caret moves
// left afterwards; SelectedKept: the old selection stands between the tags.
enum class TDropKind { Picture, StyleSheet, Script, Link };
TDropKind DropKindOf(std::string_view fileName);
struct TDropMarkup {
    std::string Text;
    int CaretBack = 0;
};
// url: the relative link; width and height: the picture's size.
TDropMarkup DropMarkup(TDropKind kind, std::string_view url, std::string_view slash,
                       std::string_view selected, int width = 0, int height = 0);

// The generator logo's link around the picture src.
constexpr const char* MakerAddress = "http://www.korvane.pl/";
constexpr const char* GeneratorPicture = "generator.gif";
std::string LogoMarkup(std::string_view src);

// ---------------------------------------------------------------------------
// The stored texts. Captions and texts are Windows-1250.

struct TQuickTagAction {
    std::string Name, Caption, Stored;
};
// The actions and menu items of menuInsTag, in their order.
const std::vector<TQuickTagAction>& QuickTagActions();

// The palette buttons of menuInsTag2 and the toolbar each stands on.
struct TPaletteButton {
    std::string Caption;
    int Closing = 0;
    std::string Hint;
    std::string Toolbar;
};
const std::vector<TPaletteButton>& PaletteButtons();

// menuInsVar: the inserted text and how far the caret steps back, by submenu
// ("" for the script menu itself).
struct TScriptVarItem {
    std::string Submenu, Caption, Text;
    int Back = 0;
};
const std::vector<TScriptVarItem>& ScriptVarItems();
// menuInsOn: the event items, and the attribute an item's caption inserts.
const std::vector<std::string>& ScriptEventNames();
std::string EventAttribute(std::string_view caption);
// InsertASP: the server variables, and the output tag of one.
const std::vector<std::string>& ServerVariableNames();
std::string ServerVariableMarkup(std::string_view caption);

// menuInsPHP: actions (Name set) and the drop-down's items (Name empty).
struct TPhpSnippet {
    std::string Name, Caption, Stored;
    std::string Submenu; // "" or one of the two predefined-variable submenus
};
const std::vector<TPhpSnippet>& PhpSnippets();
extern const char* const PhpVariablesMenu;   // "Zmienne predefiniowane"
extern const char* const PhpVariablesMenu41; // "Zmienne predefiniowane (ver. 4.1)"

// The alert and confirm calls of an answer; "" for an empty answer.
std::string AlertCall(std::string_view function, std::string_view answer);

// What a palette button shows when its caption is too long for a toolbar:
// "input submit", "div right", "#include", "<textarea>", "document.write()".
// Captions of up to 12 characters show as they are.
std::string PaletteLabel(std::string_view caption);
