#pragma once
// The contents of the insight lists and the text steps of inserting a chosen
// item, worked out on an editor's text without any window. The main window
// shows what these give.
#include <string>
#include <string_view>
#include <vector>

class TEditorText;
class TStrings;

// Picture indexes of the insight images.
namespace insight_image {
constexpr int Html4 = 0, Deprecated = 1, IEOnly = 2, NetscapeOnly = 3, PickCommand = 4,
              Style = 5, Font = 6, PickColor = 7, ListValue = 8, SpecialChar = 9, Event = 10,
              Other = 11, FileName = 12, ScriptEntry = 13;
constexpr int Count = 13; // the pictures drawn by the program; colours follow
} // namespace insight_image

// What InsightKind holds.
namespace insight_kind {
constexpr int Attribute = 0, Value = 1, Tag = 2, SpecialChar = 3, Script = 4, Css = 5,
              Spelling = 7;
}

struct TInsightItem {
    std::string Caption;
    int Image = 0;
};
using TInsightItems = std::vector<TInsightItem>;

bool CharInText(char c, std::string_view text);

// On the caret line, walking left from the character before the caret: true with
// the column where the attribute value starts (the quote after "=", or the "=" of
// an unquoted value). A closed value, a "<" or ">" or the line start first: false.
// Past the line's end the walk reads blanks.
bool FindAttributeValueStart(TEditorText* editor, int& start);

// The first item whose caption begins with word, compared in upper case; -1 for
// an empty word or no match.
int FindPrefixItem(const TInsightItems& items, std::string_view word);

// The tag names of the groups, upper case, sorted, with the image of their standing.
TInsightItems TagListItems(const std::vector<std::string>& groups);

// Entries of folder matching mask (letter case ignored; "*.*" is every entry) whose
// names do not begin with "."; then, when typedWord names a folder below folder,
// that folder's entries prefixed with typedWord.
void AddFileNameCompletions(TInsightItems& items, const std::string& folder,
                            std::string_view mask, std::string_view typedWord);

// The attribute or value list of the tag at the caret.
struct TAttributeFill {
    enum class Next { Show, Nothing, CssForAttribute, ScriptForAttribute };
    Next Then = Next::Nothing;
    int Kind = insight_kind::Attribute;
    TInsightItems Items;
    std::string SourceFile; // the rule or value-list file behind the list
    bool SelectFirst = false; // attribute names select item 0, values only focus it
    bool ClearsList = false;  // the list is emptied even when nothing follows
};
struct TAttributeContext {
    std::vector<std::string> Fonts; // the settings dialog's font list
    std::string DocumentPath;       // "" for an untitled document
};
TAttributeFill FillAttributeList(TEditorText* editor, const std::string& tag,
                                 const TAttributeContext& context);

// The special characters, their "complete" texts in the same order.
TInsightItems SpecialCharItems(std::vector<std::string>* completes = nullptr);

// --------------------------------------------------------------- sizing
struct TInsightSize {
    int PanelWidth = 0, PanelHeight = 0, ColumnWidth = 0;
};
// From the longest caption's width and height and the item count; noScrollBar when
// every item fits the rows shown at once.
TInsightSize SizeInsight(int textWidth, int textHeight, int count);
int InsightColumnWidth(int textWidth, bool noScrollBar);

// The panel's top, and its left when asked, from the caret's pixel position in
// the editor's client area and the editor's place and size.
struct TInsightPanelPos {
    int Left = 0, Top = 0;
};
TInsightPanelPos PlaceInsight(int caretX, int caretY, int editorTop, int editorWidth,
                           int editorHeight, int panelWidth, int panelHeight, bool horizontal,
                           int currentLeft);

// The index Up, Down, Page Up or Page Down gives (step -1, 1, rows or -rows).
int InsightStepIndex(int selected, int step, int count);

// ------------------------------------------------------------ insertion
std::string RemoveCaretMarker(std::string_view text);
int CaretMarkerOffset(std::string_view text);

// Columns [From, To) of the caret line to delete, 1-based, never past the line's end.
struct TColumnRange {
    int From = 1, To = 1;
};
TColumnRange TokenRangeAtCaret(std::string_view line, int caretX, std::string_view left,
                               std::string_view right, std::string_view right2 = {});
TColumnRange IdentifierRangeAtCaret(std::string_view line, int caretX);

// The text a chosen tag inserts, its "complete" value cased as markup, with " />"
// for tags that do not close when asked; "" when the tag has none.
struct TTagInsertOptions {
    bool DetectXml = false;    // "Automatycznie wykrywaj język XML"
    bool AlwaysSlash = false;  // "Zawsze zamykaj znaczniki (... />), które tego nie wymagają"
};
std::string TagInsertionText(const std::string& tag, std::string_view documentText,
                             const TTagInsertOptions& options);

// ------------------------------------------------------ CSS, script, PHP
struct TStyleContext {
    std::string Highlighter;                // the editor's highlighter name
    std::vector<std::string> InstalledFonts; // the machine's font families
};
struct TStyleFill {
    bool Show = false;     // false: nothing happens
    bool Script = false;   // kind 4, else kind 5
    bool Php = false;      // the script list is for PHP code
    bool Replace = true;   // false: the items follow those already listed
    TInsightItems Items;
};
TStyleFill FillStyleList(TEditorText* editor, bool fromAttribute, bool scriptMode,
                         const TStyleContext& context);

// ------------------------------------------------------------------ hints
// "*" + the tag in upper case + "* - " + its rule's hint; "" without a rule file.
std::string TagHintText(const std::string& tag);
// The PHP call whose argument list the caret is in.
struct TPhpHint {
    enum class Then { Leave, Hide, Show };
    Then Action = Then::Leave;
    std::string Text; // ">name> - hint" CR LF parameters, the current one in "*"
    int Argument = 0;  // commas between the "(" and the caret
};
TPhpHint PhpHintAt(std::string_view line, int caretX);

// ------------------------------------------------------ the macro language
// The script editor's list for its caret: an object's members after "name.",
// else the general lists; functions, procedures and properties in that order.
TInsightItems PascalListItems(TEditorText* editor);
