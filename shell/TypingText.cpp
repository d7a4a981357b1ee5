#include "shell/TypingText.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <cstring>

namespace {

bool isStop(char ch, bool withDot, bool colonStops = true) {
    if (ch == ':' && !colonStops) return false;
    return (ch != '\0' && std::strchr(" \"'[]()=:", ch)) || (withDot && ch == '.');
}

TEditorText* resolveEditor(TEditorText* editor) {
    if (editor) return editor;
    return TextHooks().ActiveEditor ? TextHooks().ActiveEditor() : nullptr;
}

} // namespace

std::string WordAtCaret(bool withDot, TEditorText* editor, bool colonStops) {
    editor = resolveEditor(editor);
    if (!editor) return {};
    const std::string line = editor->Line(editor->CaretY());
    if (line.empty()) return {};
    const int len = int(line.size());
    const int c = editor->CaretX();
    auto at = [&line](int col) { return line[size_t(col - 1)]; };
    // The end: from the character before the caret to just past the line.
    int e = c - 1 < 1 ? 1 : c - 1;
    if (e > len + 1) e = len + 1;
    while (e <= len && !(isStop(at(e), withDot, colonStops) || at(e) == '<')) ++e;
    // The start: from the character at the caret back to the line start.
    int s = 1;
    for (int i = c > len ? len : c; i >= 1; --i)
        if (isStop(at(i), withDot, colonStops) || at(i) == '>') {
            s = i + 1;
            break;
        }
    if (e <= s) return {};
    return line.substr(size_t(s - 1), size_t(e - s));
}

bool InScriptOrStyle(TEditorText* editor) {
    editor = resolveEditor(editor);
    if (!editor) return false;
    const std::string text = editor->Text();
    const int pos = editor->SelStart();
    if (IsInsideBlock("<script", "</script>", text, pos) || IsInsideBlock("<?", "?>", text, pos) ||
        IsInsideBlock("<style", "</style>", text, pos))
        return true;
    const std::string tag = GetTagNameAtCaret(0, editor);
    return tag == "?" || SameText(tag, "?PHP");
}

TInsightPlace ChooseInsightList(TEditorText* editor) {
    TInsightPlace r;
    editor = resolveEditor(editor);
    if (!editor) return r;
    // The character right before the caret, also at the line's end.
    const std::string caretLine = editor->Line(editor->CaretY());
    const int before = editor->CaretX() - 1;
    const char prev =
        before >= 1 && before <= int(caretLine.size()) ? caretLine[size_t(before - 1)] : ' ';
    r.AfterLtOrAmp = prev == '<' || prev == '&';
    r.InTag = !GetTagInfoAt(editor, 2, 0).empty();
    if (InScriptOrStyle(editor)) {
        r.Choice = TInsightChoice::Style;
        return r;
    }
    if (prev == '<') {
        r.Choice = TInsightChoice::Tag;
    } else if (prev == '&') {
        r.Choice = TInsightChoice::SpecialChar;
    } else if (r.InTag) {
        // On the tag's name: no blank between its "<" and the caret on this line.
        const std::string line = editor->Line(editor->CaretY());
        int col = editor->CaretX() - 1;
        if (col > int(line.size())) col = int(line.size());
        bool onName = false;
        for (int i = col; i >= 1; --i) {
            const char ch = line[size_t(i - 1)];
            if (ch == '<') {
                onName = true;
                break;
            }
            if (ch == ' ' || ch == '\t') break;
        }
        r.Choice = onName ? TInsightChoice::Tag : TInsightChoice::Attribute;
    } else {
        r.Choice = TInsightChoice::Spelling;
    }
    return r;
}

std::string RemoveFilterEntry(std::string_view list, std::string_view entry) {
    size_t b = 0;
    while (b <= list.size()) {
        size_t e = list.find(';', b);
        if (e == std::string_view::npos) e = list.size();
        if (SameText(list.substr(b, e - b), entry)) {
            std::string r(list.substr(0, b));
            r += list.substr(e);
            return r;
        }
        b = e + 1;
    }
    return std::string(list);
}

std::string AppendFilterEntry(std::string_view list, std::string_view entry) {
    std::string r(list);
    if (!r.empty()) r += ';';
    r += entry;
    return r;
}

std::string OneCellTable(std::string_view text) {
    std::string r = "<table border=\"1\">\r\n<tr>\r\n<td>";
    r += text;
    r += "</td>\r\n</tr>\r\n</table>";
    return r;
}

std::string DateAndTimeText(double now) {
    return FormatDateTime("dddd, d mmmm, yyyy, ", now) +
           FormatDateTime(FormatSettings().LongTimeFormat, now);
}
