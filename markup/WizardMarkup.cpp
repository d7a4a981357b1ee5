#include "markup/WizardMarkup.h"

#include "shell/Uruchamiacz.h"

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
        meta(f.Created, equiv, "=\"Creation-date\"", c.Today);
        meta(f.Author, named, "\"generator\"", c.Generator);
        meta(f.Language, named, "\"content-language\"", f.LanguageText);
        meta(f.Author, named, "\"author\"", f.AuthorText);
        meta(f.Description, named, "\"description\"", f.DescriptionText);
        meta(f.Keywords, named, "\"keywords\"", f.KeywordsText);
        meta(f.NoCache, named, "\"pragma\"", "no-cache");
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

} // namespace wizardmarkup
