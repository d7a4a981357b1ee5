#include "shell/SavePipeline.h"

#include "platform/os/CommandLine.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "shell/FileReading.h"
#include "shell/MacroMarkers.h"
#include "shell/PageCharsets.h"
#include "shell/Uruchamiacz.h"

using macros::FindNoCase;
using macros::MatchesAt;

const std::string NoConversionText = "bez konwersji";
const std::string IsoConversionText = "ISO-8859-2";

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '-' || c == '_' ||
           c == ':' || c == '.';
}

std::string convertTo(std::string_view text, TSaveCharset charset) {
    switch (charset) {
    case TSaveCharset::Iso88592:
        return EncodePage(text, TPageEncoding::Iso88592);
    case TSaveCharset::Utf8:
        return EncodePage(text, TPageEncoding::Utf8);
    case TSaveCharset::None:
        break;
    }
    return std::string(text);
}

// Each line followed by CR LF, whatever ended it before.
std::string crlfLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    ForEachLine(text, [&](std::string_view line) {
        out.append(line);
        out += "\r\n";
    });
    return out;
}

// MakeRelativeUrl of the document's own path, as seen from that document.
std::string selfRelativeUrl(std::string_view path) {
    std::string url = (!path.empty() && path[0] == '/') ? ExtractFileName(path) : std::string(path);
    url = BackslashToSlash(url);
    if (TextSettings().LowerCaseLinks) url = AnsiLowerCase(url);
    return url;
}

// The value of the attribute name in the tag text (from "<" through ">"); false
// when the tag has none.
bool attributeValue(std::string_view tag, std::string_view name, std::string& value) {
    size_t i = 1;
    while (i < tag.size() && isNameChar(tag[i])) ++i; // the tag's own name
    while (i < tag.size()) {
        while (i < tag.size() && (isBlank(tag[i]) || tag[i] == '/')) ++i;
        const size_t b = i;
        while (i < tag.size() && isNameChar(tag[i])) ++i;
        if (i == b) {
            ++i;
            continue;
        }
        const std::string_view attr = tag.substr(b, i - b);
        size_t j = i;
        while (j < tag.size() && isBlank(tag[j])) ++j;
        std::string v;
        if (j < tag.size() && tag[j] == '=') {
            ++j;
            while (j < tag.size() && isBlank(tag[j])) ++j;
            if (j < tag.size() && (tag[j] == '"' || tag[j] == '\'')) {
                const char q = tag[j];
                const size_t e = tag.find(q, j + 1);
                const size_t end = e == std::string_view::npos ? tag.size() : e;
                v = std::string(tag.substr(j + 1, end - j - 1));
                j = end + 1;
            } else {
                const size_t b2 = j;
                while (j < tag.size() && !isBlank(tag[j]) && tag[j] != '>') ++j;
                v = std::string(tag.substr(b2, j - b2));
            }
            i = j;
        }
        if (SameText(attr, name)) {
            value = v;
            return true;
        }
    }
    return false;
}

// The first META tag whose name attribute is "generator" (letter case ignored),
// else the first named "Authoring_tool": its "<" and ">". A META that merely
// mentions the word does not count; one walk over the META tags finds either.
bool findGeneratorMeta(std::string_view text, size_t& lt, size_t& gt) {
    bool authoring = false;
    size_t authoringLt = 0, authoringGt = 0;
    for (size_t p = FindNoCase(text, "<meta"); p != std::string_view::npos;
         p = FindNoCase(text, "<meta", p + 1)) {
        if (p + 5 < text.size() && isNameChar(text[p + 5])) continue;
        const size_t close = text.find('>', p);
        if (close == std::string_view::npos) break;
        std::string value;
        if (!attributeValue(text.substr(p, close - p + 1), "name", value)) continue;
        const std::string name = Trim(value);
        if (SameText(name, "generator")) {
            lt = p;
            gt = close;
            return true;
        }
        if (!authoring && SameText(name, "Authoring_tool")) {
            authoring = true;
            authoringLt = p;
            authoringGt = close;
        }
    }
    lt = authoringLt;
    gt = authoringGt;
    return authoring;
}

} // namespace

TDeclaredCharset DeclaredCharset(std::string_view text) {
    bool iso = false, utf8 = false, win = false;
    constexpr std::string_view key = "charset=";
    for (size_t p = FindNoCase(text, key); p != std::string_view::npos;
         p = FindNoCase(text, key, p + 1)) {
        size_t v = p + key.size();
        while (v < text.size() && isBlank(text[v])) ++v;
        if (v < text.size() && (text[v] == '"' || text[v] == '\'')) ++v;
        if (MatchesAt(text, v, "iso-8859-2"))
            iso = true;
        else if (MatchesAt(text, v, "utf-8") || MatchesAt(text, v, "utf8"))
            utf8 = true;
        else if (MatchesAt(text, v, "windows-1250"))
            win = true;
    }
    if (iso) return TDeclaredCharset::Iso88592;
    if (utf8) return TDeclaredCharset::Utf8;
    if (win) return TDeclaredCharset::Windows1250;
    return TDeclaredCharset::None;
}

TSaveCharset SaveCharset(std::string_view text, std::string_view defaultConversion,
                         const TFileEncoding& loaded) {
    return SaveCharset(DeclaredCharset(text), defaultConversion, loaded);
}

TSaveCharset SaveCharset(TDeclaredCharset declared, std::string_view defaultConversion,
                         const TFileEncoding& loaded) {
    switch (declared) {
    case TDeclaredCharset::Iso88592:
        return TSaveCharset::Iso88592;
    case TDeclaredCharset::Utf8:
        return TSaveCharset::Utf8;
    case TDeclaredCharset::Windows1250:
        return TSaveCharset::None;
    case TDeclaredCharset::None:
        break;
    }
    // A page read as UTF-8 without declaring it is written as it was read.
    if (loaded.Charset == TSaveCharset::Utf8) return TSaveCharset::Utf8;
    return SameText(defaultConversion, IsoConversionText) ? TSaveCharset::Iso88592
                                                          : TSaveCharset::None;
}

TMacroValues MacroValuesNow(std::string_view documentPath) {
    TMacroValues v;
    v.DocumentPath = std::string(documentPath);
    const TDateTime now = Now();
    v.Date = DateToStr(now);
    v.Time = TimeToStr(now);
    return v;
}

std::string ReplaceMacros(std::string_view text, const TMacroValues& values,
                          TSaveCharset valuesCharset) {
    const std::string& path = values.DocumentPath;
    const std::string simpleValues[] = {
        values.Date, values.Time, path, selfRelativeUrl(path), ExtractFilePath(path),
    };
    static_assert(std::size(simpleValues) == std::size(macros::Simple));
    std::string converted[std::size(simpleValues)];
    for (size_t k = 0; k < std::size(simpleValues); ++k)
        converted[k] = convertTo(simpleValues[k], valuesCharset);

    // Inclusions only in a document with a folder on this machine.
    const bool local = !path.empty() && path[0] == '/';
    const std::string folder = local ? ExtractFilePath(path) : std::string();
    const std::string self = local ? ExpandFileName(path, "/") : std::string();

    std::string out;
    out.reserve(text.size());
    size_t firstInclusion = std::string::npos;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<' && MatchesAt(text, i, "<%%")) {
            bool done = false;
            for (size_t k = 0; k < std::size(macros::Simple) && !done; ++k) {
                const std::string_view placeholder = macros::Simple[k].Placeholder;
                if (!MatchesAt(text, i, placeholder)) continue;
                out += macros::BeginMarker(macros::Simple[k].Kind) + converted[k] +
                       macros::EndMarker(macros::Simple[k].Kind);
                i += placeholder.size();
                done = true;
            }
            if (done) continue;
            if (local && MatchesAt(text, i, macros::IncludeStart)) {
                const size_t nameStart = i + macros::IncludeStart.size();
                const size_t close = text.find(macros::IncludeEnd, nameStart);
                const std::string_view name = close == std::string_view::npos
                                                  ? std::string_view()
                                                  : text.substr(nameStart, close - nameStart);
                const std::string file = folder + std::string(name);
                if (close != std::string_view::npos && !name.empty() &&
                    name.find_first_of("\r\n") == std::string_view::npos &&
                    ExpandFileName(file, "/") != self) {
                    const size_t after = close + macros::IncludeEnd.size();
                    const std::string refusal = LinkedFileRefusal(file, name, folder);
                    if (!refusal.empty()) {
                        // Stays a placeholder; the user is told why.
                        if (values.OnInclusionRefused) values.OnInclusionRefused(refusal);
                        out.append(text.substr(i, after - i));
                        i = after;
                        continue;
                    }
                    const std::string kind = macros::InsertKindOf(name);
                    const std::string included = ReadRegularFile(file, LinkedFileSizeLimit);
                    if (firstInclusion == std::string::npos) firstInclusion = out.size();
                    out +=
                        macros::BeginMarker(kind) + crlfLines(included) + macros::EndMarker(kind);
                    i = after;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    // From the first inclusion on, the text went through a line list.
    if (firstInclusion != std::string::npos)
        out =
            out.substr(0, firstInclusion) + crlfLines(std::string_view(out).substr(firstInclusion));
    return out;
}

std::string GeneratorMetaTag(int generatorType, std::string_view ending) {
    const std::string meta = TagCase("meta"), name = TagCase("name"), content = TagCase("content");
    const std::string version = ProductVersionText(), e(ending);
    switch (generatorType) {
    case 0:
        return "<" + meta + " " + name + "=\"generator\" " + content + "=\"" + version + "\"" + e +
               ">";
    case 1:
        return "<" + meta + " " + name + "='generator' " + content + "='" + version + "'" + e + ">";
    case 2:
        return "<" + meta + " " + name + "=generator " + content + "=" + ProductVersionText(true) +
               e + ">";
    default:
        return {};
    }
}

bool TakesMetaTag(std::string_view fileName) {
    const std::string ext = LowerCase(ExtractFileExt(ExtractFileName(fileName)));
    for (const char* e : {".htm", ".html", ".shtml", ".asp", ".cfml", ".php", ".php3"})
        if (ext == e) return true;
    return false;
}

std::string CompleteMetaTag(std::string_view text, std::string_view fileName, int generatorType) {
    std::string out(text);
    CompleteMetaTagInPlace(out, fileName, generatorType);
    return out;
}

void CompleteMetaTagInPlace(std::string& out, std::string_view fileName, int generatorType) {
    const TMetaTagEdit edit = MetaTagEdit(out, fileName, generatorType);
    if (edit.Any) out.replace(edit.At, edit.Length, edit.Text);
}

TMetaTagEdit MetaTagEdit(std::string_view text, std::string_view fileName, int generatorType) {
    TMetaTagEdit edit;
    if (!TakesMetaTag(fileName)) return edit;
    CheckLanguage(text);
    const std::string tag = GeneratorMetaTag(generatorType, TextSettings().EmptyElementSlash);
    size_t lt = 0, gt = 0;
    if (findGeneratorMeta(text, lt, gt)) {
        edit = {true, lt, gt - lt + 1, tag};
        return edit;
    }
    // The head tag itself, not "<header".
    for (size_t p = FindNoCase(text, "<HEAD"); p != std::string_view::npos;
         p = FindNoCase(text, "<HEAD", p + 1)) {
        if (p + 5 < text.size() && isNameChar(text[p + 5])) continue;
        const size_t close = text.find('>', p);
        if (close == std::string_view::npos) break;
        edit = {true, close + 1, 0, "\r\n" + tag};
        break;
    }
    return edit;
}

std::string Konwersja(std::string_view text, std::string_view editorHint,
                      const TPipelineSettings& settings, const TMacroValues& values,
                      const TFileEncoding& loaded) {
    const TSaveCharset charset = SaveCharset(text, settings.DefaultConversion, loaded);
    std::string scratch = convertTo(text, charset);
    scratch = ReplaceMacros(scratch, values, charset);
    scratch = CompleteMetaTag(scratch, editorHint, settings.GeneratorType);
    // The byte-order mark the file had, in front of its UTF-8.
    if (loaded.Bom && charset == TSaveCharset::Utf8) scratch.insert(0, Utf8Bom);
    return scratch;
}

std::string SaveAsFileName(std::string_view name, int filterIndex,
                           std::string_view defaultExtension) {
    std::string result(name);
    if (!ExtractFileExt(ExtractFileName(name)).empty()) return result;
    switch (filterIndex) {
    case 1:
    case 6:
        if (!defaultExtension.empty()) result += "." + std::string(defaultExtension);
        break;
    case 2:
        result += ".js";
        break;
    case 3:
        result += ".txt";
        break;
    case 4:
        result += ".css";
        break;
    case 5:
        result += ".pl";
        break;
    default:
        break;
    }
    return result;
}
