#include "markup/WizardMarkup.h"

#include "platform/rtl/SysUtils.h"
#include "shell/HTMLPars.h"
#include "shell/Uruchamiacz.h"

#include <cctype>

namespace wizardmarkup {

namespace {

const char* const CRLF = "\r\n";

std::string open(std::string_view name) {
    return "<" + TagCase(name);
}
std::string close(std::string_view name) {
    return "</" + TagCase(name) + ">";
}
std::string inputType(std::string_view kind) {
    return "<" + TagCase("input type=") + "\"" + std::string(kind) + "\"";
}

} // namespace

std::string Attr(std::string_view name, std::string_view value) {
    if (value.empty()) return {};
    return " " + TagCase(name) + "=\"" + std::string(value) + "\"";
}

std::string Attr(std::string_view name, int value, std::string_view suffix) {
    if (value <= 0) return {};
    return " " + TagCase(name) + "=\"" + std::to_string(value) + std::string(suffix) + "\"";
}

std::string FormControlLine(std::string_view kind, const TFormControlFields& f,
                            std::string_view slash) {
    const std::string end = std::string(slash) + ">";
    if (kind == "text" || kind == "password")
        return inputType(kind) + Attr("name", f.Name) + Attr("value", f.Value) +
               Attr("size", f.Size) + Attr("maxlength", f.MaxLength) + Attr("align", f.Align) + end;
    if (kind == "hidden") return inputType(kind) + Attr("name", f.Name) + Attr("value", f.Value) + end;
    if (kind == "textarea")
        return open("textarea") + Attr("name", f.Name) + Attr("value", f.Value) +
               Attr("align", f.Align) + ">" + close("textarea");
    if (kind == "radio" || kind == "checkbox")
        return inputType(kind) + Attr("name", f.Name) + Attr("value", f.Value) +
               Attr("align", f.Align) + (f.Checked ? " " + TagCase("checked") : "") + end;
    if (kind == "select")
        return open("select") + Attr("name", f.Name) + Attr("size", f.Size) +
               Attr("align", f.Align) + ">" + close("select");
    if (kind == "button" || kind == "submit" || kind == "reset")
        return inputType(kind) + Attr("name", f.Name) + Attr("value", f.Value) +
               Attr("size", f.Size) + Attr("align", f.Align) + end;
    if (kind == "image")
        return inputType(kind) + Attr("name", f.Name) + Attr("src", f.Url) + Attr("align", f.Align) +
               end;
    return {};
}

std::string FormElement(const TFormAttributes& a, const std::vector<std::string>& lines) {
    std::string s = open("form") + Attr("action", a.Action) + Attr("method", a.Method) +
                    Attr("target", a.Target) + Attr("enctype", a.Enctype) +
                    Attr("class", a.Class) + Attr("id", a.Id) + Attr("style", a.Style) +
                    Attr("title", a.Title) + ">" + CRLF;
    for (const auto& l : lines) s += l + CRLF;
    return s + CRLF + close("form");
}

std::string QuickTable(const TQuickTableFields& f) {
    std::string s = open("table") + Attr("align", f.Align) + Attr("valign", f.VAlign) +
                    Attr("width", f.Width, "%") + Attr("height", f.Height, "%") +
                    Attr("border", f.Border) + Attr("cellspacing", f.Spacing) +
                    Attr("cellpadding", f.Padding) + Attr("bgcolor", f.BgColor) +
                    Attr("background", f.Background) + Attr("frame", f.Frame) +
                    Attr("style", f.Style) + Attr("class", f.Class) + Attr("id", f.Id) + ">" +
                    CRLF;
    const std::string cell = "     <" + TagCase("td") + ">" + close("td") + CRLF;
    for (int r = 0; r < f.Rows; ++r) {
        s += "<" + TagCase("tr") + ">" + CRLF;
        for (int c = 0; c < f.Cols; ++c) s += cell;
        s += close("tr") + CRLF;
    }
    return s + close("table");
}

std::string FastStart(TFastStartKind kind, const TFastStartFields& f, const TFastStartContext& c) {
    const bool whole = kind == TFastStartKind::NewDocument;
    std::string s;
    if (whole)
        s += f.Doctype + CRLF + "<" + TagCase("html") + ">" + CRLF + "<" + TagCase("head") + ">" +
             CRLF;
    if (kind != TFastStartKind::Body) {
        auto meta = [&](bool on, const char* opening, const std::string& key,
                        const std::string& content) {
            if (!on) return;
            s += TagCase(opening) + key + " " + TagCase("content") + "=\"" + content + "\"" +
                 c.Slash + ">" + CRLF;
        };
        const char* equiv = "<meta http-equiv";
        const char* named = "<meta name=";
        meta(f.Charset, equiv, "=\"content-type\"", "text/html; charset=" + f.CharsetText);
        meta(f.Email, equiv, "=\"reply-to\"", f.EmailText);
        meta(f.Refresh, equiv, "=\"refresh\"",
             std::to_string(f.RefreshSeconds) +
                 (f.RefreshUrl.empty() ? std::string() : "; URL=" + f.RefreshUrl));
        meta(f.Created, equiv, "=\"Creation-date\"",
             c.CreationDate.empty() ? c.Today : c.CreationDate);
        meta(f.Author, named, "\"generator\"", c.Generator);
        if (!f.Author && !c.KeptGenerator.empty()) s += c.KeptGenerator + CRLF;
        meta(f.Language, named, "\"content-language\"", f.LanguageText);
        meta(f.Author, named, "\"author\"", f.AuthorText);
        meta(f.Description, named, "\"description\"", f.DescriptionText);
        meta(f.Keywords, named, "\"keywords\"", f.KeywordsText);
        meta(f.NoCache, named, "\"pragma\"", "no-cache");
        s += c.KeptMeta;
        if (!f.Base.empty()) s += TagCase("<base href=") + "\"" + f.Base + "\"" + c.Slash + ">" + CRLF;
    }
    if (whole)
        s += TagCase("<title>") + f.Title + TagCase("</title>") + CRLF + close("head") + CRLF;
    if (kind != TFastStartKind::Meta) {
        s += open("body") + Attr("background", f.Background) + Attr("bgcolor", f.BgColor) +
             Attr("text", f.Text) + Attr("link", f.Link) + Attr("alink", f.ALink) +
             Attr("vlink", f.VLink) + Attr("style", f.Style) + Attr("class", f.Class) +
             Attr("id", f.Id);
        if (f.Watermark) s += " " + TagCase("bgproperties") + "=\"fixed\"";
        if (f.Margins)
            s += " " + TagCase("topmargin") + "=\"" + std::to_string(f.Top) + "\" leftmargin=\"" +
                 std::to_string(f.Left) + "\" rightmargin=\"" + std::to_string(f.Right) +
                 "\" bottommargin=\"" + std::to_string(f.Bottom) + "\" marginwidth=\"" +
                 std::to_string(f.MarginWidth) + "\" marginheight=\"" +
                 std::to_string(f.MarginHeight) + "\"";
        s += c.KeptAttributes + ">";
        if (whole || !c.BodyFound) s += std::string(CRLF) + CRLF + CRLF + CRLF + CRLF + close("body") + CRLF;
    }
    if (whole) s += close("html");
    return s;
}

TTagParts FontParts(const TFontFields& f) {
    TTagParts p;
    if (f.Xhtml) {
        std::vector<std::string> decl;
        if (!f.Face.empty()) decl.push_back("font-family: " + f.Face + ";");
        if (f.Size != 0) decl.push_back("font-size: " + std::to_string(f.Size) + "pt;");
        if (!f.Color.empty()) decl.push_back("color: " + f.Color + ";");
        if (!f.Style.empty()) decl.push_back(f.Style + ";");
        std::string style;
        for (const auto& d : decl) style += (style.empty() ? "" : " ") + d;
        // An empty style attribute says nothing, so none is written.
        p.Opening = open("span") + (style.empty() ? "" : " style=\"" + style + "\"") +
                    Attr("class", f.Class) + Attr("id", f.Id) + ">";
        p.Closing = close("span");
    } else {
        p.Opening = (f.Face.empty() ? open("font") : "<" + TagCase("font face=") + "\"" + f.Face + "\"") +
                    (f.Size != 0 ? " " + TagCase("size") + "=\"" + std::to_string(f.Size) + "\"" : "") +
                    Attr("color", f.Color) + Attr("style", f.Style) + Attr("class", f.Class) +
                    Attr("id", f.Id) + ">";
        p.Closing = close("font");
    }
    return p;
}

std::string ListMarkup(const TListFields& f) {
    const char* name = f.Ordered ? "ol" : "ul";
    std::string s = open(name) + Attr("type", f.Type) + Attr("style", f.Style) +
                    Attr("class", f.Class) + Attr("id", f.Id) + ">" + CRLF;
    for (const auto& item : f.Items) s += "        <" + TagCase("li") + ">" + item + CRLF;
    return s + close(name);
}

std::string AppletParamLine(std::string_view name, std::string_view value,
                            std::string_view valueType, std::string_view mime, bool mimeEnabled,
                            std::string_view slash) {
    return open("param") + " " + TagCase("name") + "=\"" + std::string(name) + "\" " +
           TagCase("value") + "=\"" + std::string(value) + "\"" + Attr("valuetype", valueType) +
           (mimeEnabled ? Attr("type", mime) : std::string()) + std::string(slash) + ">";
}

namespace {

// "text/html; charset=X" (letter case and the blanks after ";" free): X, or ""
// for any other content.
std::string charsetOf(std::string_view content) {
    const std::string lower = LowerCase(content);
    const std::string_view head = "text/html;", key = "charset=";
    if (lower.compare(0, head.size(), head) != 0) return {};
    size_t i = head.size();
    while (i < lower.size() && lower[i] == ' ') ++i;
    if (lower.compare(i, key.size(), key) != 0) return {};
    const std::string value(content.substr(i + key.size()));
    return value.find_first_of(" ;") == std::string::npos ? value : std::string();
}

// "N" or "N; URL=u" with N a plain number; false for anything else.
bool readRefresh(std::string_view content, int& seconds, std::string& url) {
    size_t i = 0;
    while (i < content.size() && std::isdigit(static_cast<unsigned char>(content[i]))) ++i;
    if (i == 0 || i > 9) return false;
    seconds = std::stoi(std::string(content.substr(0, i)));
    url.clear();
    if (i == content.size()) return true;
    if (content[i] != ';') return false;
    ++i;
    while (i < content.size() && content[i] == ' ') ++i;
    if (LowerCase(content.substr(i, 4)) != "url=") return false;
    url = std::string(content.substr(i + 4));
    return !url.empty();
}

// Takes one meta tag into the section's fields when a box writes it back the
// same way; false when it must be kept as written.
bool takeMeta(const THTMLTag& tag, TMetaSection& m, std::vector<std::string>& taken) {
    if (tag.Name != "META") return false;
    bool equiv = false, named = false, hasContent = false;
    std::string key, content;
    for (const THTMLParam& p : tag.Params) {
        // A bare word, or a value the wizard's double quotes cannot hold.
        if (p.Raw.find('=') == std::string::npos || p.Value.find('"') != std::string::npos)
            return false;
        if ((p.Name == "NAME" || p.Name == "HTTP-EQUIV") && !equiv && !named) {
            (p.Name == "NAME" ? named : equiv) = true;
            key = LowerCase(p.Value);
        } else if (p.Name == "CONTENT" && !hasContent) {
            hasContent = true;
            content = p.Value;
        } else {
            return false;
        }
    }
    if (!hasContent || (!equiv && !named)) return false;
    const std::string id = (equiv ? "http-equiv=" : "name=") + key;
    for (const std::string& t : taken)
        if (t == id) return false; // one meta per box
    TFastStartFields& f = m.Fields;
    // The boxes whose one field takes the content as it is.
    using F = TFastStartFields;
    static const struct {
        bool equiv;
        const char* key;
        bool F::*box;
        std::string F::*field;
    } plain[] = {{true, "reply-to", &F::Email, &F::EmailText},
                 {false, "content-language", &F::Language, &F::LanguageText},
                 {false, "author", &F::Author, &F::AuthorText},
                 {false, "description", &F::Description, &F::DescriptionText},
                 {false, "keywords", &F::Keywords, &F::KeywordsText}};
    for (const auto& p : plain)
        if (p.equiv == equiv && key == p.key) {
            f.*p.box = true;
            f.*p.field = content;
            taken.push_back(id);
            return true;
        }
    if (equiv && key == "content-type") {
        const std::string charset = charsetOf(content);
        if (charset.empty()) return false;
        f.Charset = true;
        f.CharsetText = charset;
    } else if (equiv && key == "refresh") {
        int seconds = 0;
        std::string url;
        if (!readRefresh(content, seconds, url)) return false;
        f.Refresh = true;
        f.RefreshSeconds = seconds;
        f.RefreshUrl = url;
    } else if (equiv && key == "creation-date" && !content.empty()) {
        f.Created = true;
        m.CreationDate = content;
    } else if (!equiv && key == "generator") {
        m.Generator = "<" + tag.Raw + ">";
    } else if (!equiv && key == "pragma" && LowerCase(content) == "no-cache") {
        f.NoCache = true;
    } else {
        return false;
    }
    taken.push_back(id);
    return true;
}

} // namespace

TMetaSection ReadMetaSection(std::string_view run) {
    TMetaSection m;
    THTMLParser parser;
    parser.Lines.SetText(std::string(run));
    parser.Execute();
    std::vector<std::string> taken;
    for (const auto& item : parser.Parsed) {
        if (const auto* text = dynamic_cast<const THTMLText*>(item.get())) {
            // Line breaks between the metas go; words among them stay.
            const std::string words = Trim(text->Raw);
            if (!words.empty()) m.Kept += words + CRLF;
        } else if (const auto* tag = dynamic_cast<const THTMLTag*>(item.get())) {
            if (!takeMeta(*tag, m, taken)) m.Kept += "<" + tag->Raw + ">" + CRLF;
        }
    }
    return m;
}

} // namespace wizardmarkup
