#include "workspace/EditorCommands.h"

#include "platform/os/CommandLine.h"
#include "platform/os/FolderListing.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "shell/DownloadEstimate.h"
#include "shell/HTMLPars.h"
#include "shell/MacroMarkers.h"
#include "shell/PageCharsets.h"
#include "shell/SavePipeline.h"
#include "shell/Uruchamiacz.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace edcmds {

namespace {

constexpr size_t npos = std::string_view::npos;
using macros::FindNoCase;

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

bool isBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Just after the first ">" at or after from; the text's end when there is none.
size_t afterTagEnd(std::string_view text, size_t from) {
    const size_t gt = text.find('>', from);
    return gt == npos ? text.size() : gt + 1;
}

// Where text's trailing line end begins (its size when it has none).
size_t trailingLineEnd(std::string_view text) {
    size_t n = text.size();
    if (n && text[n - 1] == '\n') --n;
    if (n && text[n - 1] == '\r') --n;
    return n;
}

TTextEdit insertAt(size_t offset, std::string text) {
    return TTextEdit{int(offset) + 1, int(offset) + 1, std::move(text)};
}

void push(TEditPlan& plan, std::string& copy, TTextEdit edit) {
    ApplyEdits(copy, {edit});
    plan.Edits.push_back(std::move(edit));
}

} // namespace

void ApplyEdits(std::string& text, const std::vector<TTextEdit>& edits) {
    for (const TTextEdit& e : edits) {
        const size_t a = std::min(text.size(), size_t(std::max(e.Start, 1) - 1));
        const size_t b = std::min(text.size(), std::max(a, size_t(std::max(e.End, 1) - 1)));
        text.replace(a, b - a, e.Text);
    }
}

std::string LineEndOf(std::string_view text) {
    const size_t p = text.find_first_of("\r\n");
    if (p == npos) return "\r\n";
    if (text[p] == '\n') return "\n";
    return p + 1 < text.size() && text[p + 1] == '\n' ? "\r\n" : "\r";
}

// ---------------------------------------------------------------------------
// Charset declaration

std::string CharsetMetaTag(bool toWindows) {
    return TagCase("<meta http-equiv") + "=\"content-type\" " + TagCase("content") +
           "=\"text/html; charset=" + (toWindows ? "windows-1250" : "iso-8859-2") + "\">";
}

size_t FindTag(std::string_view text, std::string_view name, bool closing) {
    const std::string word = std::string(closing ? "</" : "<") + std::string(name);
    for (size_t p = FindNoCase(text, word); p != npos; p = FindNoCase(text, word, p + 1)) {
        const size_t after = p + word.size();
        if (after >= text.size() || isBlankChar(text[after]) || text[after] == '>' ||
            text[after] == '/')
            return p;
    }
    return npos;
}

std::optional<std::pair<size_t, size_t>> FindCharsetMeta(std::string_view text) {
    size_t from = 0;
    while (true) {
        const size_t rel = FindTag(text.substr(from), "meta");
        if (rel == npos) return std::nullopt;
        const size_t start = from + rel;
        const size_t gt = text.find('>', start);
        if (gt == npos) return std::nullopt;
        // "charset=" with blanks allowed before the "=" too.
        for (size_t c = FindNoCase(text.substr(0, gt), "charset", start); c != npos;
             c = FindNoCase(text.substr(0, gt), "charset", c + 1)) {
            size_t v = c + 7;
            while (v < gt && isBlankChar(text[v])) ++v;
            if (v < gt && text[v] == '=') return std::make_pair(start, gt + 1);
        }
        from = gt + 1;
    }
}

TEditPlan EnsureHtmlSection(std::string_view text) {
    TEditPlan plan;
    if (FindNoCase(text, "<html") != npos) return plan;
    std::string copy(text);
    const std::string le = LineEndOf(text);
    plan.Messages.push_back(pl("Sekcja HTML zostanie uzupełniona!"));
    push(plan, copy, insertAt(0, "<" + TagCase("html") + ">" + le));
    push(plan, copy, insertAt(trailingLineEnd(copy), le + "</" + TagCase("html") + ">"));
    return plan;
}

TEditPlan EnsureHeadSection(std::string_view text) {
    TEditPlan plan = EnsureHtmlSection(text);
    std::string copy(text);
    ApplyEdits(copy, plan.Edits);
    if (FindTag(copy, "head") != npos) return plan;
    const std::string le = LineEndOf(copy);
    plan.Messages.push_back(pl("Sekcja HEAD zostanie uzupełniona!"));
    const size_t html = FindNoCase(copy, "<html");
    push(plan, copy,
         insertAt(afterTagEnd(copy, html + 2),
                  le + "<" + TagCase("head") + ">" + le + "</" + TagCase("head") + ">" + le));
    return plan;
}

TEditPlan SetCharsetDeclaration(std::string_view text, bool toWindows) {
    const std::string meta = CharsetMetaTag(toWindows);
    if (auto found = FindCharsetMeta(text)) {
        TEditPlan plan;
        plan.Edits.push_back({int(found->first) + 1, int(found->second) + 1, meta});
        return plan;
    }
    TEditPlan plan = EnsureHeadSection(text);
    std::string copy(text);
    ApplyEdits(copy, plan.Edits);
    const size_t head = FindTag(copy, "head");
    push(plan, copy, insertAt(afterTagEnd(copy, head + 2), LineEndOf(copy) + meta));
    return plan;
}

// ---------------------------------------------------------------------------
// File conversion

TFileConversion ConvertFileBytes(std::string_view bytes, bool toWindows) {
    enum class Source { Windows, Iso, Utf8 } source;
    std::string_view body = bytes;
    if (body.substr(0, Utf8Bom.size()) == Utf8Bom) {
        source = Source::Utf8;
        body.remove_prefix(Utf8Bom.size());
    } else {
        switch (DeclaredCharset(bytes)) {
        case TDeclaredCharset::Iso88592:
            source = Source::Iso;
            break;
        case TDeclaredCharset::Windows1250:
            source = Source::Windows;
            break;
        case TDeclaredCharset::Utf8:
            source = Source::Utf8;
            break;
        default:
            source =
                LooksLikeUtf8(bytes) ? Source::Utf8 : (toWindows ? Source::Iso : Source::Windows);
        }
    }
    TFileConversion out;
    out.Bytes = std::string(bytes);
    if ((source == Source::Windows && toWindows) || (source == Source::Iso && !toWindows))
        return out;
    out.Result = TFileConversionResult::Lacking;

    std::string text;
    if (source == Source::Windows) {
        text = std::string(body);
    } else {
        const TPageEncoding from =
            source == Source::Iso ? TPageEncoding::Iso88592 : TPageEncoding::Utf8;
        text = DecodePage(body, from);
        // A character without a place in Windows-1250 came out as a reference.
        if (EncodePage(text, from) != body) return out;
    }
    std::string converted = text;
    ApplyEdits(converted, SetCharsetDeclaration(text, toWindows).Edits);
    if (!toWindows) {
        std::string iso = EncodePage(converted, TPageEncoding::Iso88592);
        if (DecodePage(iso, TPageEncoding::Iso88592) != converted) return out;
        converted = std::move(iso);
    }
    out.Result = TFileConversionResult::Converted;
    out.Bytes = std::move(converted);
    return out;
}

// ---------------------------------------------------------------------------
// Lines

namespace {

struct LineMap {
    std::vector<size_t> start, end; // content [start, end), then its line end
    explicit LineMap(std::string_view t) {
        size_t p = 0;
        while (true) {
            start.push_back(p);
            const size_t e = t.find_first_of("\r\n", p);
            if (e == npos) {
                end.push_back(t.size());
                break;
            }
            end.push_back(e);
            p = e + (t[e] == '\r' && e + 1 < t.size() && t[e + 1] == '\n' ? 2 : 1);
            if (p >= t.size()) break; // the final line end closes the last line
        }
    }
    // The line (0-based) that holds 0-based offset o.
    size_t lineOf(size_t o) const {
        auto it = std::upper_bound(start.begin(), start.end(), o);
        return it == start.begin() ? 0 : size_t(it - start.begin() - 1);
    }
};

std::string indentLine(const std::string& s, int width) {
    return std::string(size_t(std::max(width, 0)), ' ') + s;
}

// How many leading blanks Unindent takes: the first k from width down that the
// line begins with.
int unindentCount(std::string_view s, int width) {
    for (int k = width; k >= 1; --k)
        if (s.size() >= size_t(k) && s.substr(0, size_t(k)).find_first_not_of(' ') == npos)
            return k;
    return 0;
}

void sortLines(std::vector<std::string>& lines) {
    QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
        return collator.compare(toQt(a), toQt(b)) < 0;
    });
}

} // namespace

TLineCommandResult RunLineCommand(std::string_view text, int selStart, int selEnd, int caretX,
                                  int caretY, int tabWidth, TLineCommand command) {
    TLineCommandResult r;
    r.CaretX = std::max(caretX, 1);
    const LineMap map(text);
    if (selStart == selEnd) {
        if (command == TLineCommand::Sort || caretY < 1 || size_t(caretY) > map.start.size() ||
            text.empty())
            return r;
        const size_t line = size_t(caretY - 1);
        const size_t s = map.start[line];
        if (command == TLineCommand::Indent) {
            if (tabWidth < 1) return r;
            r.Edit = insertAt(s, std::string(size_t(tabWidth), ' '));
            r.CaretX = r.CaretX + tabWidth;
        } else {
            const int k = unindentCount(text.substr(s, map.end[line] - s), tabWidth);
            if (!k) return r;
            r.Edit = {int(s) + 1, int(s) + k + 1, ""};
            r.CaretX = std::max(1, r.CaretX - k);
        }
        r.Changed = true;
        return r;
    }
    const size_t a = size_t(std::max(std::min(selStart, selEnd), 1) - 1);
    const size_t b = std::min(text.size(), size_t(std::max(selStart, selEnd) - 1));
    const size_t first = map.lineOf(a);
    size_t last = map.lineOf(b);
    if (last > first && b == map.start[last]) --last;
    if (b >= text.size() && last > first && map.start[last] >= text.size()) --last;

    std::vector<std::string> lines;
    for (size_t k = first; k <= last; ++k)
        lines.emplace_back(text.substr(map.start[k], map.end[k] - map.start[k]));
    switch (command) {
    case TLineCommand::Indent:
        for (auto& s : lines) s = indentLine(s, tabWidth);
        break;
    case TLineCommand::Unindent:
        for (auto& s : lines) s.erase(0, size_t(unindentCount(s, tabWidth)));
        break;
    case TLineCommand::Sort:
        sortLines(lines);
        break;
    }
    const size_t from = map.start[first], to = map.end[last];
    std::string block;
    for (size_t k = first; k <= last; ++k) {
        block += lines[k - first];
        if (k < last) block.append(text.substr(map.end[k], map.start[k + 1] - map.end[k]));
    }
    r.Changed = block != text.substr(from, to - from);
    r.Edit = {int(from) + 1, int(to) + 1, block};
    r.Selected = true;
    r.SelStart = int(from) + 1;
    // A selection that took the last line's end keeps it.
    const size_t tail = b > to ? b - to : 0;
    r.SelEnd = r.SelStart + int(block.size() + tail);
    return r;
}

// ---------------------------------------------------------------------------
// Special characters

std::vector<TSpecialCharItem> SpecialCharItems(const std::string& iniFile) {
    std::vector<TSpecialCharItem> items;
    if (!FileExists(iniFile)) return items;
    TMemIniFile ini(iniFile);
    TStringList sections;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string s = sections[i];
        const std::string value = ini.ReadString(s, "complete", "");
        items.push_back({s + " - &&" + value, "&" + value, "ZnakSpecjalny" + IntToStr(i)});
    }
    return items;
}

// ---------------------------------------------------------------------------
// Quick table

std::string QuickTableText(int cols, int rows) {
    auto open = [](const char* n) { return "<" + TagCase(n) + ">"; };
    auto close = [](const char* n) { return "</" + TagCase(n) + ">"; };
    std::string s = open("table") + "\r\n";
    for (int r = 0; r < rows; ++r) {
        s += open("tr") + "\r\n";
        for (int c = 0; c < cols; ++c) s += "     " + open("td") + close("td") + "\r\n";
        s += close("tr") + "\r\n";
    }
    return s + close("table");
}

// ---------------------------------------------------------------------------
// Document information

std::string KiloBytes(int64_t bytes) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f KB", double(bytes) / 1024.0);
    return buf;
}

TDocumentInfo DocumentInfoOf(std::string_view text, int lineCount,
                             const std::string& documentFolder) {
    TDocumentInfo info;
    info.Size = KiloBytes(int64_t(text.size()));
    info.Lines = IntToStr(lineCount);
    switch (DeclaredCharset(text)) {
    case TDeclaredCharset::Iso88592:
        info.Charset = "ISO-8859-2";
        break;
    case TDeclaredCharset::Windows1250:
        info.Charset = "Windows-1250";
        break;
    default:
        info.Charset = "brak";
    }
    if (!documentFolder.empty()) {
        THTMLParser parser;
        parser.Lines.SetText(text);
        parser.Execute();
        ForEachTagValue(
            parser, {"BODY", "IMG", "LINK", "SCRIPT", "TABLE", "TH", "TD", "EMBED"},
            {"HREF", "BACKGROUND", "SRC"}, [&](const std::string& written) {
                const std::string value = BackslashToSlash(written);
                // Only the document's folder, never the working folder.
                const std::string candidate =
                    ExpandFileName(value[0] == '/' ? value : documentFolder + value, "/");
                std::error_code ec;
                if (!std::filesystem::is_regular_file(osPath(candidate), ec)) return;
                if (std::any_of(info.Files.begin(), info.Files.end(),
                                [&](const TReferencedFile& f) { return f.Path == candidate; }))
                    return;
                const auto size = std::filesystem::file_size(osPath(candidate), ec);
                info.Files.push_back({candidate, ec ? 0 : int64_t(size)});
            });
    }
    for (const auto& f : info.Files) info.Total += f.Size;
    info.Graphics = KiloBytes(info.Total);
    const int64_t speeds[] = {1800, 3600, 4200, 7075};
    for (int k = 0; k < 4; ++k) info.Modem[k] = IntToStr(info.Total / speeds[k]) + " sek.";
    return info;
}

// ---------------------------------------------------------------------------
// Links

std::optional<std::string> ReplaceLinkInLine(std::string_view text, int line,
                                             std::string_view oldLink, std::string_view newLink) {
    if (line < 1 || oldLink.empty()) return std::nullopt;
    const LineMap map(text);
    if (size_t(line) > map.start.size()) return std::nullopt;
    const size_t s = map.start[size_t(line - 1)], e = map.end[size_t(line - 1)];
    const size_t at = FindNoCase(text.substr(0, e), oldLink, s);
    if (at == npos) return std::nullopt;
    std::string out(text);
    out.replace(at, oldLink.size(), newLink);
    return out;
}

// ---------------------------------------------------------------------------
// Context manual

std::optional<TManualChoice> ManualChoiceFor(TManualContext context, const std::string& tagName,
                                             const std::string& word) {
    const std::string& key = context == TManualContext::HTML ? tagName : word;
    if (key.empty() || key.find("..") != npos || key.find_first_of("/\\") != npos)
        return std::nullopt;
    TManualChoice c;
    switch (context) {
    case TManualContext::None:
        return std::nullopt;
    case TManualContext::Script:
        c = {"Manuals/js/index.htm", "", "Manuals/js/", key + ".htm"};
        break;
    case TManualContext::PHP: {
        std::string name = key;
        std::replace(name.begin(), name.end(), '_', '-');
        c = {"Manuals/php/fancy/index.html", "Manuals/php.chm", "Manuals/php/",
             "fancy/function." + name + ".html"};
        break;
    }
    case TManualContext::HTML:
        c = {"Manuals/html/html/index.htm", "Manuals/html.chm", "Manuals/html/",
             "html/e/" + key + ".htm"};
        break;
    case TManualContext::StyleComment:
        c = {"Manuals/html/html/index.htm", "Manuals/html.chm", "Manuals/html/",
             "html/s/" + key + ".htm"};
        break;
    }
    return c;
}

// ---------------------------------------------------------------------------
// Templates and languages

std::vector<std::string> TemplateFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const TFoundEntry& e :
         ListFolder(osPath(folder), faReadOnly | faHidden | faSysFile | faArchive)) {
        if (e.attr & faDirectory) continue;
        names.push_back(ExtractFileName(programPath(e.name)));
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return AnsiCompareText(a, b) < 0;
    });
    return names;
}

int LanguageFromHint(const std::string& hint) {
    return StrToIntDef(hint, 0);
}

// ---------------------------------------------------------------------------
// New class or function

std::string NewFunctionElement(const std::string& name) {
    return "\r\n" + TagCase("<script language") + "=\"JavaScript\">\r\n<!--\r\nfunction " + name +
           "() {\r\n\r\n}\r\n//-->\r\n</" + TagCase("script") + ">";
}

std::string NewFunctionBody(const std::string& name) {
    return "function " + name + "() {\r\n\r\n}\r\n";
}

std::string NewStyleElement(const std::string& code) {
    return "\r\n<" + TagCase("style type=") + "\"text/css\">\r\n<!--\r\n" + code +
           "\r\n//-->\r\n</" + TagCase("style") + ">";
}

} // namespace edcmds
