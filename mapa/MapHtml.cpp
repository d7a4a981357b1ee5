#include "mapa/MapHtml.h"

#include "mapa/MapPaths.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace mapa {

const char* const kMakerAddress = "http://www.telvora.pl/zuva/";

namespace {

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string attr(std::string_view name, std::string_view value) {
    return std::string(name) + "=\"" + EscapeValue(value) + "\"";
}

// The charset named in a content-type value ("text/html; charset=utf-8").
std::string charsetInContent(std::string_view content) {
    const std::string upper = UpperCase(content);
    const size_t k = upper.find("CHARSET=");
    if (k == std::string::npos) return {};
    size_t b = k + 8;
    while (b < content.size() && (content[b] == ' ' || content[b] == '"' || content[b] == '\''))
        ++b;
    size_t e = b;
    while (e < content.size() &&
           (isAlpha(content[e]) || IsDigit(content[e]) ||
            std::string_view("-_.:").find(content[e]) != std::string_view::npos))
        ++e;
    return std::string(content.substr(b, e - b));
}

// The references DecodeValue reads, and what they stand for.
constexpr std::pair<std::string_view, char> kDecoded[] = {
    {"&quot;", '"'}, {"&#34;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};

bool decodedAt(std::string_view s, size_t at) {
    for (const auto& [ref, ch] : kDecoded)
        if (s.substr(at, ref.size()) == ref) return true;
    return false;
}

struct TEdit {
    size_t Start, End;
    std::string Text;
};

// Replaces a parameter's value, keeping its double quotes; a value in single
// quotes or none is written in double quotes.
TEdit valueEdit(const THTMLParam& p, std::string_view text, std::string_view charset) {
    const std::string value = WriteValue(text, charset);
    if (p.Quote == '"') return {p.ValueStart, p.ValueEnd, value};
    const size_t start = p.Quote ? p.ValueStart - 1 : p.ValueStart;
    return {start, std::max(p.End, p.ValueEnd), "\"" + value + "\""};
}

std::string valueOf(const THTMLTag& tag, std::string_view name, std::string_view charset) {
    const THTMLParam* p = tag.Param(name);
    return p && p->HasValue ? ReadValue(p->Value, charset) : std::string();
}

} // namespace

bool BeginsReference(std::string_view s, size_t at) {
    if (at >= s.size() || s[at] != '&') return false;
    size_t k = at + 1;
    size_t digits = 0;
    if (k < s.size() && s[k] == '#') {
        ++k;
        if (k < s.size() && (s[k] == 'x' || s[k] == 'X')) {
            ++k;
            while (k < s.size() && isHex(s[k])) ++k, ++digits;
        } else {
            while (k < s.size() && IsDigit(s[k])) ++k, ++digits;
        }
    } else {
        if (k >= s.size() || !isAlpha(s[k])) return false;
        while (k < s.size() && (isAlpha(s[k]) || IsDigit(s[k]))) ++k, ++digits;
    }
    return digits > 0 && k < s.size() && s[k] == ';';
}

std::string EscapeValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        switch (value[i]) {
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            // References stay as typed ("&oacute;"), except those the reader
            // decodes: a value must read back as it was.
            out += BeginsReference(value, i) && !decodedAt(value, i) ? "&" : "&amp;";
            break;
        default:
            out.push_back(value[i]);
        }
    }
    return out;
}

std::string DecodeValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size();) {
        bool done = false;
        if (value[i] == '&') {
            for (const auto& [ref, ch] : kDecoded) {
                if (value.substr(i, ref.size()) == ref) {
                    out.push_back(ch);
                    i += ref.size();
                    done = true;
                    break;
                }
            }
        }
        if (!done) out.push_back(value[i++]);
    }
    return out;
}

std::string BuildMapHtml(const TMapModel& map, bool withImg, std::string_view imgSrc,
                         std::string_view lineEnd, std::string_view tagEnd) {
    std::string out = "<map " + attr("name", map.MapName);
    for (const std::string& a : map.MapAttributes) out += " " + a;
    out += ">";
    out += lineEnd;
    out += "<!--Zuva utworzona przez \"Edytor map\" - ";
    out += kMakerAddress;
    out += "-->";
    for (const TArea& a : map.Areas()) {
        out += lineEnd;
        out += "<area ";
        switch (a.Letter()) {
        case 'r':
            out += "shape=\"rect\" ";
            break;
        case 'p':
            out += "shape=\"poly\" ";
            break;
        case 'c':
            out += "shape=\"circle\" ";
            break;
        default:
            if (!a.ShapeName.empty()) out += attr("shape", a.ShapeName) + " ";
        }
        // A nohref area keeps its nohref; a link given later replaces it.
        const bool noHref = a.Href.empty() && a.HasNoHref();
        out += attr("coords", a.CoordText());
        if (!noHref) out += " " + attr("href", a.Href);
        out += " " + attr("alt", a.Alt);
        if (!a.Target.empty()) out += " " + attr("target", a.Target);
        for (const std::string& other : a.OtherAttributes) {
            if (!noHref && IsNoHrefAttribute(other)) continue;
            out += " " + other;
        }
        out += tagEnd;
    }
    out += lineEnd;
    out += "</map>";
    if (withImg) {
        out += lineEnd;
        out += "<img " + attr("src", imgSrc) + " " + attr("usemap", "#" + map.MapName) +
               " border=\"0\"";
        out += tagEnd;
    }
    return out;
}

std::string DetectEmptyEnding(const THTMLParser& parsed) {
    static constexpr std::string_view kEmpty[] = {"AREA", "IMG",   "BR",   "HR",  "META",
                                                  "LINK", "INPUT", "BASE", "COL", "PARAM"};
    const auto tags = parsed.Tags();
    auto ending = [](const THTMLTag& t) {
        std::string_view raw = t.Raw;
        while (!raw.empty() &&
               std::string_view(" \t\r\n\f").find(raw.back()) != std::string_view::npos)
            raw.remove_suffix(1);
        if (raw.empty() || raw.back() != '/') return std::string(">");
        // The "/" of an unquoted value (href=a/>) ends nothing.
        if (!t.Params.empty()) {
            const THTMLParam& last = t.Params.back();
            if (last.HasValue && !last.Quote && last.End == t.StartPos + 1 + raw.size())
                return std::string(">");
        }
        return std::string(" />");
    };
    bool inMap = false;
    for (const THTMLTag* t : tags) {
        if (t->Name == "MAP") inMap = true;
        if (t->Name == "/MAP") break;
        if (inMap && t->Name == "AREA") return ending(*t);
    }
    for (const THTMLTag* t : tags)
        for (std::string_view e : kEmpty)
            if (t->Name == e) return ending(*t);
    return ">";
}

std::string DetectLineEnd(std::string_view bytes) {
    const size_t k = bytes.find_first_of("\r\n");
    if (k == std::string_view::npos) return "\r\n";
    if (bytes[k] == '\n') return "\n";
    return (k + 1 < bytes.size() && bytes[k + 1] == '\n') ? "\r\n" : "\r";
}

std::string DetectCharset(const THTMLParser& parsed, std::string_view bytes) {
    std::string declared;
    for (const THTMLTag* tag : parsed.Tags()) {
        if (tag->Name == "META") {
            if (const THTMLParam* c = tag->Param("CHARSET"); c && c->HasValue)
                declared = c->Value;
            else if (const THTMLParam* ct = tag->Param("CONTENT"); ct && ct->HasValue)
                declared = charsetInContent(ct->Value);
        } else if (tag->Name == "?XML") {
            if (const THTMLParam* e = tag->Param("ENCODING"); e && e->HasValue) declared = e->Value;
        }
        if (!declared.empty()) break;
    }
    declared = Trim(declared);
    if (!declared.empty() && charsets::IsKnownCharset(declared)) return declared;
    return charsets::IsValidUtf8(bytes) ? "utf-8" : "windows-1250";
}

std::string ReadValue(std::string_view value, std::string_view charset) {
    return DecodeValue(charsets::ToWin(value, charset));
}

std::string WriteValue(std::string_view text, std::string_view charset) {
    return charsets::FromWin(EscapeValue(text), charset);
}

TMapSave SaveMapIntoHtml(std::string_view fileBytes, const TMapModel& map,
                         std::string_view htmlFileName, std::string_view pictureFileName) {
    THTMLParser parser;
    parser.ExecuteText(fileBytes);
    const auto tags = parser.Tags();
    const std::string charset = DetectCharset(parser, fileBytes);
    const std::string lineEnd = DetectLineEnd(fileBytes);
    const std::string tagEnd = DetectEmptyEnding(parser);
    const std::string src = RelativePath(pictureFileName, FolderOf(htmlFileName));
    const bool hasPicture = !pictureFileName.empty();

    std::vector<TEdit> edits;
    auto mapIt = std::find_if(tags.begin(), tags.end(), [](auto t) { return t->Name == "MAP"; });
    if (mapIt == tags.end()) {
        size_t at = fileBytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        for (const THTMLTag* t : tags) {
            if (t->Name == "/BODY") {
                at = t->StartPos;
                break;
            }
        }
        const std::string text = BuildMapHtml(map, hasPicture, src, lineEnd, tagEnd) + lineEnd;
        edits.push_back({at, at, charsets::FromWin(text, charset)});
    } else {
        const THTMLTag& mapTag = **mapIt;
        auto closeIt = std::find_if(mapIt, tags.end(), [](auto t) { return t->Name == "/MAP"; });
        if (closeIt == tags.end()) return {TSaveStatus::MapNotClosed, {}};
        const size_t blockStart = mapTag.StartPos, blockEnd = (*closeIt)->EndPos;
        const std::string oldName = valueOf(mapTag, "NAME", charset);
        edits.push_back(
            {blockStart, blockEnd,
             charsets::FromWin(BuildMapHtml(map, false, {}, lineEnd, tagEnd), charset)});

        const std::string newUse = "#" + map.MapName;
        bool first = true;
        for (const THTMLTag* t : tags) {
            if (t->Name != "IMG" || (t->EndPos > blockStart && t->StartPos < blockEnd)) continue;
            const THTMLParam* use = t->Param("USEMAP");
            if (!use || !use->HasValue) continue;
            const std::string used = ReadValue(use->Value, charset);
            if (!SameText(used, "#" + oldName)) continue;
            // The usemap follows a renamed map only; as the file writes it otherwise.
            if (oldName != map.MapName && used != newUse)
                edits.push_back(valueEdit(*use, newUse, charset));
            if (first && hasPicture) {
                const THTMLParam* s = t->Param("SRC");
                if (!s) {
                    const size_t at = t->StartPos + 1 + t->Name.size();
                    edits.push_back({at, at, " src=\"" + WriteValue(src, charset) + "\""});
                } else if (!s->HasValue) {
                    edits.push_back({s->Start, s->End, "src=\"" + WriteValue(src, charset) + "\""});
                } else if (!SameFile(ResolvePictureSrc(ReadValue(s->Value, charset), htmlFileName),
                                     pictureFileName)) {
                    edits.push_back(valueEdit(*s, src, charset));
                }
            }
            first = false;
        }
    }

    std::sort(edits.begin(), edits.end(),
              [](const TEdit& a, const TEdit& b) { return a.Start > b.Start; });
    std::string out(fileBytes);
    for (const TEdit& e : edits) out.replace(e.Start, e.End - e.Start, e.Text);
    return {TSaveStatus::Saved, std::move(out)};
}

} // namespace mapa
