#pragma once
// Window-free steps of the typing aids and editing commands: the word at the
// caret, which insight list the insight command opens, the extension-list edit
// of a highlighter reassignment and the texts some commands insert.
#include "shell/Uruchamiacz.h"

#include <string>
#include <string_view>
#include <vector>

// The word around the caret of the editor (the active document's when nullptr).
// The walk to its end stops at a blank, a double quote, "'", "[", "]", "(", ")",
// "=", ":", "<" and, withDot, "."; the walk to its start at the same characters
// with ">" in place of "<". Without colonStops a ":" belongs to the word (an
// address at the caret).
std::string WordAtCaret(bool withDot, TEditorText* editor = nullptr, bool colonStops = true);

// Which list the insight command fills for the caret's place.
enum class TInsightChoice { Style, Tag, SpecialChar, Attribute, Spelling };
struct TInsightPlace {
    TInsightChoice Choice = TInsightChoice::Spelling;
    bool InTag = false;      // the caret stands inside a tag
    bool AfterLtOrAmp = false; // the character before the caret is "<" or "&"
};
TInsightPlace ChooseInsightList(TEditorText* editor);

// True inside a script or style element, a "<?" block, or a tag named "?" or "?PHP".
bool InScriptOrStyle(TEditorText* editor);

// The extension list with the first entry equal to entry (letter case ignored)
// removed; only its text goes, the ";" around it stay.
std::string RemoveFilterEntry(std::string_view list, std::string_view entry);
// The list with entry appended, after ";" when the list is not empty.
std::string AppendFilterEntry(std::string_view list, std::string_view entry);

// "<table border="1">" CR LF "<tr>" CR LF "<td>" + text + "</td>" CR LF "</tr>"
// CR LF "</table>".
std::string OneCellTable(std::string_view text);
// The current date as "dddd, d mmmm, yyyy, " (Polish names) and the time.
std::string DateAndTimeText(double now);
