#include "language/InsightLists.h"

#include "language/InsightData.h"
#include "language/TagGroups.h"
#include "language/TagRules.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Uruchamiacz.h"

#include <algorithm>

namespace {

// The caret line's character at a 1-based column; past the end a blank.
char at(std::string_view line, int column) {
    return column >= 1 && column <= int(line.size()) ? line[size_t(column - 1)] : ' ';
}

bool maskMatches(std::string_view mask, std::string_view name) {
    if (mask == "*.*" || mask == "*") return true;
    const std::string m = AnsiLowerCase(mask), n = AnsiLowerCase(name);
    // Greedy wildcard match with "*" and "?".
    size_t mi = 0, ni = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        if (mi < m.size() && (m[mi] == '?' || m[mi] == n[ni])) {
            ++mi;
            ++ni;
        } else if (mi < m.size() && m[mi] == '*') {
            star = mi++;
            mark = ni;
        } else if (star != std::string::npos) {
            mi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (mi < m.size() && m[mi] == '*') ++mi;
    return mi == m.size();
}

void addMatching(TInsightItems& items, const std::string& folder, std::string_view mask,
                 std::string_view prefix) {
    TStringList names;
    ListFolderEntries(folder, false, names);
    for (int i = 0; i < names.Count(); ++i)
        if (!names[i].empty() && names[i][0] != '.' && maskMatches(mask, names[i]))
            items.push_back({std::string(prefix) + names[i], insight_image::FileName});
}

bool isIdentifierChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '$' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
        (c >= 'a' && c <= 'z'))
        return true;
    // The Polish letters with diacritics of Windows-1250.
    static const unsigned char polish[] = {0xA5, 0xB9, 0xC6, 0xE6, 0xCA, 0xEA, 0xA3, 0xB3, 0xD1,
                                           0xF1, 0xD3, 0xF3, 0x8C, 0x9C, 0x8F, 0x9F, 0xAF, 0xBF};
    return std::find(std::begin(polish), std::end(polish), u) != std::end(polish);
}

void addDeclared(TInsightItems& items, const std::string& source, char delimiter, bool script,
                 std::string_view prefix) {
    TStringList lines, names;
    lines.SetText(source);
    CollectDeclaredNames(delimiter, lines, names, script);
    for (int i = 0; i < names.Count(); ++i)
        items.push_back({std::string(prefix) + names[i], insight_image::Other});
}

} // namespace

bool CharInText(char c, std::string_view text) {
    return text.find(c) != std::string_view::npos;
}

bool FindAttributeValueStart(TEditorText* editor, int& start) {
    if (!editor) return false;
    const std::string line = editor->Line(editor->CaretY());
    for (int p = editor->CaretX() - 1; p >= 1; --p) {
        const char c = at(line, p);
        if (c == '<' || c == '>') return false;
        const bool quote = c == '"' || c == '\'';
        if (line.size() >= 2) {
            if ((quote && at(line, p - 1) == '=') || c == '=') {
                start = p;
                return true;
            }
        }
        if (quote) return false;
    }
    return false;
}

int FindPrefixItem(const TInsightItems& items, std::string_view word) {
    if (word.empty()) return -1;
    const std::string upper = AnsiUpperCase(word);
    for (size_t i = 0; i < items.size(); ++i)
        if (AnsiUpperCase(items[i].Caption).rfind(upper, 0) == 0) return int(i);
    return -1;
}

TInsightItems TagListItems(const std::vector<std::string>& groups) {
    TInsightItems items;
    for (const std::string& group : groups) {
        TStringList tags;
        ListGroupTagFiles(group, tags);
        for (int i = 0; i < tags.Count(); ++i) {
            auto rule = TTagRule::Open(group + "/", tags[i]);
            int image = insight_image::Other;
            switch (rule->Standing()) {
            case TTagStanding::Deprecated: image = insight_image::Deprecated; break;
            case TTagStanding::InternetExplorer: image = insight_image::IEOnly; break;
            case TTagStanding::Netscape: image = insight_image::NetscapeOnly; break;
            case TTagStanding::Html4: image = insight_image::Html4; break;
            case TTagStanding::None: break;
            }
            items.push_back({AnsiUpperCase(tags[i]), image});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const TInsightItem& a, const TInsightItem& b) {
        return AnsiCompareText(a.Caption, b.Caption) < 0;
    });
    return items;
}

void AddFileNameCompletions(TInsightItems& items, const std::string& folder,
                            std::string_view mask, std::string_view typedWord) {
    if (folder.empty()) return;
    addMatching(items, folder, mask, {});
    if (typedWord.empty()) return;
    const std::string below = folder + std::string(typedWord);
    // A typed name that climbs out of the folder is not a folder below it.
    if (std::string(typedWord).find("..") != std::string::npos) return;
    if (DirectoryExists(below)) addMatching(items, IncludeTrailingBackslash(below), mask, typedWord);
}

TAttributeFill FillAttributeList(TEditorText* editor, const std::string& tag,
                                 const TAttributeContext& context) {
    TAttributeFill fill;
    if (!editor || GetTagNameAtCaret(0, editor) == "!--") return fill;
    if (editor->SelStart() != editor->SelEnd()) return fill;
    auto rule = TTagRule::Open(TTagGroups::FindCIGroup(tag), tag);
    if (!rule->Exists()) return fill;

    int start = 0;
    if (FindAttributeValueStart(editor, start)) {
        const std::string attribute = GetAttributeNameAtCaret(start, editor);
        if (LowerCase(attribute) == "style") {
            fill.Then = TAttributeFill::Next::CssForAttribute;
            return fill;
        }
        fill.Kind = insight_kind::Value;
        fill.ClearsList = true;
        if (attribute.empty() || !rule->HasAttribute(attribute)) return fill;
        const std::string kind = LowerCase(rule->AttributeKind(attribute));
        if (kind.empty()) return fill;
        if (kind == "font") {
            for (const std::string& f : context.Fonts) fill.Items.push_back({f, insight_image::Font});
        } else {
            TStringList values;
            ReadValueList(kind, values);
            for (int i = 0; i < values.Count(); ++i)
                fill.Items.push_back({values[i], kind == "color" ? ColorImageIndex(i)
                                                                 : insight_image::ListValue});
            fill.SourceFile = ValueListPath(kind);
            const std::string folder =
                context.DocumentPath.empty() ? std::string() : ExtractFilePath(context.DocumentPath);
            const std::string word = GetWordBeforeCaret(editor, false);
            const std::string text = editor->Text();
            if (kind == "href") {
                addDeclared(fill.Items, GetBlockAndLinkedSource(text, "script", "script", "src"),
                            ' ', true, "javascript:");
                AddFileNameCompletions(fill.Items, folder, "*.*", word);
            } else if (kind == "class" || kind == "id") {
                addDeclared(fill.Items, GetBlockAndLinkedSource(text, "style", "link", "HREF"),
                            kind == "class" ? '.' : '#', false, {});
            } else if (kind == "event") {
                fill.Then = TAttributeFill::Next::ScriptForAttribute;
                return fill;
            } else if (kind == "image") {
                for (const char* mask : {"*.jpg", "*.jpeg", "*.gif"})
                    AddFileNameCompletions(fill.Items, folder, mask, word);
            } else if (kind == "linkhref") {
                AddFileNameCompletions(fill.Items, folder, "*.css", word);
            } else if (kind == "file") {
                AddFileNameCompletions(fill.Items, folder, "*.*", word);
            }
        }
        if (!fill.Items.empty()) {
            const std::string& first = fill.Items[0].Caption;
            if (first == kCmdPickColor) fill.Items[0].Image = insight_image::PickColor;
            else if (first == kCmdPickFile || first == kCmdPickStyleSheet || first == kCmdPickPicture)
                fill.Items[0].Image = insight_image::PickCommand;
            else if (first == kCmdStyleEditor) fill.Items[0].Image = insight_image::Style;
        }
        fill.Then = TAttributeFill::Next::Show;
        return fill;
    }

    fill.Kind = insight_kind::Attribute;
    fill.ClearsList = true;
    fill.SelectFirst = true;
    fill.SourceFile = rule->FileName();
    TStringList names;
    rule->TypeAttributes(names);
    for (int i = 0; i < names.Count(); ++i) {
        const TAttributeFlags f = rule->AttributeFlags(names[i]);
        int image = insight_image::Html4;
        if (f.Deprecated) image = insight_image::Deprecated;
        if (f.IEOnly) image = insight_image::IEOnly;
        if (f.NetscapeOnly) image = insight_image::NetscapeOnly;
        if (f.Style) image = insight_image::Style;
        fill.Items.push_back({f.Bare ? names[i] : names[i] + "=\"\"", image});
    }
    names.Clear();
    rule->EventAttributes(names);
    for (int i = 0; i < names.Count(); ++i)
        fill.Items.push_back({names[i] + "=\"\"", insight_image::Event});
    fill.Then = fill.Items.empty() ? TAttributeFill::Next::Nothing : TAttributeFill::Next::Show;
    return fill;
}

TInsightItems SpecialCharItems(std::vector<std::string>* completes) {
    TInsightItems items;
    for (const TSpecialChar& c : ReadSpecialChars()) {
        items.push_back({c.Caption, insight_image::SpecialChar});
        if (completes) completes->push_back(c.Complete);
    }
    return items;
}

TInsightSize SizeInsight(int textWidth, int textHeight, int count) {
    TInsightSize s;
    s.PanelWidth = textWidth + 65;
    s.ColumnWidth = textWidth + 40;
    s.PanelHeight = count < 6 ? textHeight * count + 3 * count + 15 : 122;
    return s;
}

int InsightColumnWidth(int textWidth, bool noScrollBar) {
    return textWidth + 40 + (noScrollBar ? 16 : 0);
}

TInsightPanelPos PlaceInsight(int caretX, int caretY, int editorTop, int editorWidth,
                              int editorHeight, int panelWidth, int panelHeight, bool horizontal,
                              int currentLeft) {
    TInsightPanelPos p;
    p.Top = caretY > editorHeight - panelHeight + 8 ? caretY + editorTop - panelHeight - 6
                                                    : caretY + editorTop + 20;
    p.Left = currentLeft;
    if (horizontal)
        p.Left = caretX < editorWidth - panelWidth - 15 ? caretX : editorWidth - panelWidth;
    return p;
}

int InsightStepIndex(int selected, int step, int count) {
    if (count <= 0) return -1;
    if (selected < 0) return 0;
    return std::max(0, std::min(selected + step, count - 1));
}

std::string RemoveCaretMarker(std::string_view text) {
    std::string s(text);
    if (size_t bar = s.find('|'); bar != std::string::npos) s.erase(bar, 1);
    return s;
}

int CaretMarkerOffset(std::string_view text) {
    const size_t bar = text.find('|');
    return bar == std::string_view::npos ? 0 : int(text.size() - bar - 1);
}

TColumnRange TokenRangeAtCaret(std::string_view line, int caretX, std::string_view left,
                               std::string_view right, std::string_view right2) {
    TColumnRange r;
    const int end = int(line.size()) + 1;
    r.From = 1;
    for (int p = caretX - 1; p >= 1; --p)
        if (CharInText(at(line, p), left)) {
            r.From = p + 1;
            break;
        }
    int q = caretX;
    while (q < end && !CharInText(at(line, q), right) && !CharInText(at(line, q), right2)) ++q;
    r.From = std::min(r.From, end);
    r.To = std::max(r.From, std::min(q, end));
    return r;
}

TColumnRange IdentifierRangeAtCaret(std::string_view line, int caretX) {
    static constexpr std::string_view stops = " +-*/\\.'=;:)\"";
    TColumnRange r;
    const int end = int(line.size()) + 1;
    int p = std::min(caretX, end);
    while (p > 1 && isIdentifierChar(at(line, p - 1))) --p;
    r.From = p;
    int q = std::min(caretX, end);
    while (q < end && !CharInText(at(line, q), stops)) ++q;
    r.To = std::max(r.From, q);
    return r;
}

std::string TagInsertionText(const std::string& tag, std::string_view documentText,
                             const TTagInsertOptions& options) {
    auto rule = TTagRule::Open(TTagGroups::FindCIGroup(tag), tag);
    if (!rule->Exists()) return {};
    std::string complete = rule->Complete();
    if (complete.empty()) return {};
    // The text continues a "<" already typed, so it is cased as the inside of a tag.
    const bool insideTag = complete[0] != '<';
    std::string text = TagCaseMarkup(insideTag ? "<" + complete : complete);
    if (insideTag && !text.empty()) text.erase(0, 1);
    const bool xml = options.DetectXml && documentText.find("<?xml") != std::string_view::npos;
    if (rule->CloseForInsertion() == 0 && (xml || options.AlwaysSlash)) {
        std::string slashed;
        for (char c : text) slashed += c == '>' ? std::string(" />") : std::string(1, c);
        text = slashed;
    }
    return text;
}

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The object named left of the "." at column dot: back to a blank, a control
// character or one of ".<>'()=" and the double quote.
std::string objectBefore(std::string_view line, int dot,
                         std::string_view stops = ".<>'()=\"") {
    int p = dot - 1;
    while (p >= 1) {
        const char c = at(line, p);
        if (static_cast<unsigned char>(c) <= ' ' || CharInText(c, stops)) break;
        --p;
    }
    return StripBracketContents(line.substr(size_t(p), size_t(dot - 1 - p)));
}

void scriptEntries(TEditorText* editor, const std::string& folder, bool php,
                   const TStyleContext& context, TInsightItems& items) {
    const std::string line = editor->Line(editor->CaretY());
    const int x = editor->CaretX();
    TStringList entries;
    bool general = true;
    if (!line.empty()) {
        for (int p = x - 1; p >= 1; --p) {
            const char c = at(line, p);
            if (isLetter(c) || CharInText(c, "()[]")) continue;
            if (c == '.') {
                ReadMemberList(folder, objectBefore(line, p), entries);
                general = false;
            }
            break;
        }
    }
    if (general) ReadInsightIndex(folder, entries);
    if (entries.Count() == 0) return;
    if (general && !php) {
        const std::string text = editor->Text();
        TStringList lines, names;
        lines.SetText(context.Highlighter == "JScriptSyn"
                          ? "<!--\r\n" + text + "\r\n-->"
                          : GetBlockAndLinkedSource(text, "script", "script", "src"));
        CollectDeclaredNames(' ', lines, names, true);
        for (int i = 0; i < names.Count(); ++i) items.push_back({names[i], insight_image::Other});
    }
    for (int i = 0; i < entries.Count(); ++i) {
        const std::string entry = RestoreBrackets(entries[i]);
        items.push_back({entry, !entry.empty() && entry[0] == '$' ? insight_image::Other
                                                                  : insight_image::ScriptEntry});
    }
}

void cssEntries(TEditorText* editor, const TStyleContext& context, TInsightItems& items) {
    const std::string line = editor->Line(editor->CaretY());
    int colon = 0;
    for (int p = editor->CaretX() - 1; p >= 1; --p) {
        const char c = at(line, p);
        if (c == ';') break;
        if (c == ':') {
            colon = p;
            break;
        }
    }
    if (!colon) {
        TStringList properties;
        ReadCssProperties(properties);
        for (int i = 0; i < properties.Count(); ++i)
            items.push_back({properties[i], insight_image::Style});
        return;
    }
    int from = colon - 1;
    while (from >= 1 && !CharInText(at(line, from), "; \"'")) --from;
    const std::string property = line.substr(size_t(from), size_t(colon - from));
    TStringList keys;
    ReadCssValues(property, keys);
    std::vector<std::string> values;
    for (int i = 0; i < keys.Count(); ++i) values.push_back(keys[i]);
    bool colours = false;
    for (int i = int(values.size()) - 1; i >= 0; --i) {
        if (IsFontPlaceholder(values[size_t(i)])) {
            values.erase(values.begin() + i);
            for (const std::string& f : CssFontFamilyLists()) values.push_back(f);
            for (const std::string& f : context.InstalledFonts) values.push_back(f);
        } else if (IsColorPlaceholder(values[size_t(i)])) {
            values.erase(values.begin() + i);
            colours = true;
        }
    }
    for (const std::string& v : values)
        items.push_back({v, !v.empty() && v.back() == '.' ? insight_image::Style
                                                          : insight_image::Other});
    if (colours) {
        TStringList names;
        ReadColorNames(names);
        for (int i = 0; i < names.Count(); ++i) items.push_back({names[i], ColorImageIndex(i)});
    }
}

} // namespace

TStyleFill FillStyleList(TEditorText* editor, bool fromAttribute, bool scriptMode,
                         const TStyleContext& context) {
    TStyleFill fill;
    if (!editor) return fill;
    const std::string text = editor->Text();
    const int pos = editor->SelStart();
    const bool php = IsInsideBlock("<?", "?>", text, pos);
    const bool script = !php && IsInsideBlock("<script", "</script>", text, pos);
    const bool style = IsInsideBlock("<style", "</style>", text, pos);
    const std::string tag = UpperCase(GetTagNameAtCaret(0, editor));
    const bool phpTag = tag == "?" || tag == "?PHP";
    int start = 0;
    const bool inValue = FindAttributeValueStart(editor, start);
    const bool styleValue = inValue && LowerCase(GetAttributeNameAtCaret(start, editor)) == "style";
    if (!php && !script && !style && tag != "!--" && !phpTag && !inValue) return fill;

    const TTagBounds bounds = GetTagBounds(editor, pos);
    const bool afterScriptTag =
        bounds.Start > 1 && GetPrevTagName(editor, bounds.Start - 1) == "SCRIPT";
    if (scriptMode || php || script || afterScriptTag || context.Highlighter == "JScriptSyn" ||
        phpTag) {
        fill.Script = true;
        fill.Php = php || phpTag;
        fill.Replace = !scriptMode;
        const std::string folder =
            fill.Php && !scriptMode ? PhpInsightFolder() : ScriptInsightFolder();
        scriptEntries(editor, folder, fill.Php, context, fill.Items);
        fill.Show = !fill.Items.empty();
        return fill;
    }

    if (!style && context.Highlighter != "CSSSyn" && !styleValue) return fill;
    if (!fromAttribute) {
        bool open = false;
        for (int i = std::min(pos, int(text.size()) + 1) - 1; i >= 1; --i) {
            const char c = text[size_t(i - 1)];
            if (c == '}') return fill;
            if (c == '{') {
                open = true;
                break;
            }
        }
        if (!open) return fill;
    }
    cssEntries(editor, context, fill.Items);
    fill.Show = !fill.Items.empty();
    return fill;
}

std::string TagHintText(const std::string& tag) {
    auto rule = TTagRule::Open(TTagGroups::FindCIGroup(tag), tag);
    if (tag.empty() || !rule->Exists()) return {};
    return "*" + AnsiUpperCase(tag) + "* - " + rule->Hint();
}

TPhpHint PhpHintAt(std::string_view line, int caretX) {
    TPhpHint hint;
    if (Trim(line).empty()) return hint;
    int commas = 0, paren = 0;
    for (int p = caretX - 1; p >= 1; --p) {
        const char c = at(line, p);
        if (c == ')') break;
        if (c == '(') {
            paren = p;
            break;
        }
        if (c == ',') ++commas;
    }
    std::string name;
    if (paren) {
        int q = paren - 1;
        while (q >= 1 && !CharInText(at(line, q), " !()*+,-./;[]")) --q;
        name = Trim(line.substr(size_t(q), size_t(paren - 1 - q)));
    }
    if (name.empty()) {
        hint.Action = TPhpHint::Then::Hide;
        return hint;
    }
    const std::string file = PhpInsightFolder() + "index.doc";
    if (!FileExists(file)) return hint;
    TMemIniFile ini(file);
    TStringList sections;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string& s = sections.StringRef(i);
        // The whole name: "substr" is not "substr_count()".
        if (s.compare(0, name.size(), name) != 0) continue;
        if (s.size() > name.size() && s[name.size()] != '(' && s[name.size()] != ' ') continue;
        std::string params;
        TStringList parts;
        const std::string type = ini.ReadString(s, "type", "");
        size_t start = 0;
        for (int n = 0;; ++n) {
            const size_t comma = type.find(',', start);
            std::string part = Trim(type.substr(start, comma == std::string::npos ? std::string::npos
                                                                                  : comma - start));
            if (n == commas) part = "*" + part + "*";
            params += (n ? "," : "") + part;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        hint.Action = TPhpHint::Then::Show;
        hint.Argument = commas;
        hint.Text = ">" + name + "> - " + ini.ReadString(s, "hint", "") + "\r\n" + params;
        return hint;
    }
    return hint;
}

TInsightItems PascalListItems(TEditorText* editor) {
    TInsightItems items;
    if (!editor) return items;
    const std::string line = editor->Line(editor->CaretY());
    TPascalLists lists;
    bool general = true;
    for (int p = editor->CaretX() - 1; p >= 1; --p) {
        const char c = at(line, p);
        if (isLetter(c) || CharInText(c, "()[]")) continue;
        if (c == '.') {
            lists = ReadPascalMembers(objectBefore(line, p, ".<>'()\""));
            general = false;
        }
        break;
    }
    if (general) lists = ReadPascalIndex();
    auto add = [&](const std::vector<std::string>& names, int image) {
        for (const std::string& n : names)
            items.push_back({n, HasPascalMembers(n) ? insight_image::Style : image});
    };
    add(lists.Functions, insight_image::Other);
    add(lists.Procedures, insight_image::Event);
    add(lists.Properties, insight_image::ScriptEntry);
    return items;
}
