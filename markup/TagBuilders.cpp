#include "markup/TagBuilders.h"

#include "markup/Reedit.h"

#include "platform/rtl/SysUtils.h"
#include "shell/HTMLPars.h"
#include "shell/Uruchamiacz.h"

#include <QByteArray>

#include <algorithm>

namespace {

const char* const CRLF = "\r\n";

std::string num(int v) {
    return std::to_string(v);
}

// The attribute when the text is filled.
void filled(std::string& out, std::string_view name, std::string_view value) {
    if (!value.empty()) out += TagAttribute(name, value);
}

void positive(std::string& out, std::string_view name, int value,
              const TBuilderContext& c = {}) {
    if (value > 0) out += TagAttribute(name, c.Number(name, value));
}

void styleClassId(std::string& out, std::string_view style, std::string_view cls,
                  std::string_view id) {
    filled(out, "style", style);
    filled(out, "class", cls);
    filled(out, "id", id);
}

size_t findNoCase(std::string_view text, std::string_view what) {
    const std::string t = LowerCase(text), w = LowerCase(what);
    return t.find(w);
}

} // namespace

bool TBuilderContext::Keeps(std::string_view name) const {
    if (Kept.empty()) return false;
    const std::vector<std::string> names = KeptNames(Kept);
    return std::find(names.begin(), names.end(), LowerCase(name)) != names.end();
}

std::string TBuilderContext::Number(std::string_view name, int value) const {
    const bool percent = std::find(Percent.begin(), Percent.end(), LowerCase(name)) != Percent.end();
    return num(value) + (percent ? "%" : "");
}

std::string QuotedValue(std::string_view value) {
    const bool dq = value.find('"') != std::string_view::npos;
    if (!dq) return "\"" + std::string(value) + "\"";
    if (value.find('\'') == std::string_view::npos) return "'" + std::string(value) + "'";
    std::string v;
    for (char ch : value) v += ch == '"' ? std::string("&quot;") : std::string(1, ch);
    return "\"" + v + "\"";
}

std::string RawAttribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=" + QuotedValue(value);
}

std::string TagAttribute(std::string_view name, std::string_view value) {
    return RawAttribute(TagCase(name), value);
}

std::string TagSwitch(std::string_view name) {
    return " " + TagCase(name);
}

std::string BuildImage(const TImageFields& f, const TBuilderContext& c) {
    std::string out;
    if (!f.Href.empty()) out += "<" + TagCase("a") + TagAttribute("href", f.Href) + ">";
    out += "<" + TagCase("img");
    // A re-edited image without a source stays without one.
    if (!c.Keeps("src") && !(c.Reedit && f.url.empty())) out += TagAttribute("src", f.url);
    filled(out, "alt", f.opis);
    if (!c.Keeps("border")) out += TagAttribute("border", num(f.obramowanie));
    if (c.Reedit) {
        // The sizes the tag had, each on its own.
        positive(out, "height", f.wysokosc, c);
        positive(out, "width", f.szerokosc, c);
    } else if (f.wysokosc != 0 && f.szerokosc != 0) {
        out += TagAttribute("height", num(f.wysokosc));
        out += TagAttribute("width", num(f.szerokosc));
    }
    positive(out, "hspace", f.hspace, c);
    positive(out, "vspace", f.vspace, c);
    filled(out, "align", f.wyrownanie);
    filled(out, "usemap", f.usemap);
    styleClassId(out, f.styl, f.class1, f.id);
    out += c.Kept + c.Slash + ">";
    if (!f.Href.empty()) out += TagCase("</a>");
    return out;
}

std::string BuildLink(const TLinkFields& f, const TBuilderContext& c) {
    std::string href = f.url;
    if (!f.kotwica.empty()) href += "#" + f.kotwica;
    std::string out = "<" + TagCase("a");
    // A re-edited anchor without an address stays an anchor.
    if (!c.Keeps("href") && !(c.Reedit && href.empty())) out += TagAttribute("href", href);
    filled(out, "target", f.cel);
    if (!f.status.empty())
        out += RawAttribute("onMouseOver", "self.status='" + f.status + "'; return true;");
    filled(out, "title", f.title);
    filled(out, "style", f.styl);
    filled(out, "class", f.class1);
    if (!f.id.empty()) out += RawAttribute("id", f.id);
    out += c.Kept + ">";
    if (!c.Reedit) out += f.Opis + TagCase("</a>");
    return out;
}

std::string BuildRule(const TRuleFields& f, const TBuilderContext& c) {
    std::string out = "<" + TagCase("hr");
    filled(out, "align", f.wyrownanie);
    positive(out, "size", f.gru);
    if (f.dlu > 0) out += TagAttribute("width", num(f.dlu) + (f.procent ? "%" : ""));
    filled(out, "color", f.kolor);
    styleClassId(out, f.styl, f.class1, f.id);
    if (!f.d3) out += TagSwitch("noshade");
    return out + c.Kept + c.Slash + ">";
}

const char* const FlashCodebase =
    "http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=5,0,0,0";
const char* const FlashPluginsPage =
    "http://www.macromedia.com/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash";

std::string BuildFlash(const TFlashFields& f, std::string_view slash) {
    const std::string w = num(f.szerokosc), h = num(f.wysokosc);
    std::string out = "<object" +
                      RawAttribute("classid", "clsid:D27CDB6E-AE6D-11cf-96B8-444553540000") +
                      RawAttribute("codebase", FlashCodebase) + RawAttribute("width", w) +
                      RawAttribute("height", h) + ">" + CRLF;
    const auto param = [&](std::string_view name, std::string_view value) {
        out += "<param" + RawAttribute("name", name) + RawAttribute("value", value) +
               std::string(slash) + ">" + CRLF;
    };
    param("movie", f.url);
    param("quality", f.quality);
    if (!f.menu) param("menu", "false");
    if (f.stop) param("play", "false");
    if (!f.loop) param("loop", "false");
    out += "<embed" + RawAttribute("src", f.url) + RawAttribute("quality", f.quality) +
           RawAttribute("type", "application/x-shockwave-flash") +
           RawAttribute("pluginspage", FlashPluginsPage) + RawAttribute("width", w) +
           RawAttribute("height", h);
    if (!f.menu) out += RawAttribute("menu", "false");
    if (f.stop) out += RawAttribute("play", "false");
    if (!f.loop) out += RawAttribute("loop", "false");
    return out + "></embed>" + CRLF + "</object>";
}

std::string BuildRow(const TRowFields& f, const TBuilderContext& c) {
    std::string out = "<" + TagCase("tr");
    filled(out, "align", f.poziom);
    filled(out, "valign", f.pion);
    filled(out, "bgcolor", f.ktla1);
    filled(out, "bordercolor", f.kram1);
    filled(out, "bordercolorlight", f.kramj1);
    filled(out, "bordercolordark", f.kramc1);
    styleClassId(out, f.styl, f.class1, f.id);
    out += c.Kept + ">";
    if (!c.Reedit) out += "<" + TagCase("/tr") + ">";
    return out;
}

std::string BuildCell(const TCellFields& f, const TBuilderContext& c) {
    const std::string name = f.table ? "table" : f.th ? "th" : "td";
    std::string out = "<" + TagCase(name);
    filled(out, "align", f.wyrpoz);
    filled(out, "valign", f.wyrpio);
    filled(out, "background", f.url);
    if (f.table) {
        if (!c.Keeps("border")) out += TagAttribute("border", c.Number("border", f.obr));
        if (f.ods != 2) out += TagAttribute("cellspacing", c.Number("cellspacing", f.ods));
        if (f.marg != 1) out += TagAttribute("cellpadding", c.Number("cellpadding", f.marg));
    }
    positive(out, "width", f.szer, c);
    positive(out, "height", f.wys, c);
    if (!f.table) {
        positive(out, "rowspan", f.rowspan, c);
        positive(out, "colspan", f.colspan, c);
    }
    filled(out, "bgcolor", f.ktla2);
    filled(out, "bordercolor", f.kram2);
    filled(out, "bordercolorlight", f.kramj2);
    filled(out, "bordercolordark", f.kramc2);
    styleClassId(out, f.style, f.class2, f.id2);
    out += c.Kept + ">";
    if (!c.Reedit) out += "<" + TagCase("/" + name) + ">";
    return out;
}

std::string BuildApplet(const TAppletFields& f, const TBuilderContext& c) {
    std::string out = "<" + TagCase("applet");
    filled(out, "code", f.code);
    filled(out, "codebase", f.codebase);
    positive(out, "height", f.wys, c);
    positive(out, "width", f.szer, c);
    positive(out, "hspace", f.mpoz, c);
    positive(out, "vspace", f.mpion, c);
    filled(out, "name", f.name);
    filled(out, "alt", f.alt);
    filled(out, "align", f.align);
    styleClassId(out, f.styl, f.class1, f.id);
    out += c.Kept + ">";
    // Re-edited, the tag stays on its line unless parameters come with it.
    if (c.Reedit) return f.Params.empty() ? out : out + CRLF + f.Params;
    return out + CRLF + f.Params + "</" + TagCase("applet") + ">";
}

std::string BuildAppletParam(const TAppletParamFields& f, std::string_view slash) {
    std::string out =
        "<" + TagCase("param") + TagAttribute("name", f.param) + TagAttribute("value", f.value);
    filled(out, "valuetype", f.Typ);
    if (f.mimeEnabled) filled(out, "type", f.MIME);
    return out + std::string(slash) + ">";
}

std::string BuildScript(const TScriptFields& f, const TBuilderContext& c) {
    std::string out = "<" + TagCase("script");
    filled(out, "language", f.language);
    filled(out, "type", f.type);
    filled(out, "src", f.src);
    if (f.defer) out += TagSwitch("defer");
    out += c.Kept + ">";
    if (c.Reedit) return out; // the code that follows stays as it is
    out += CRLF;
    if (f.comment) out += std::string("<!--") + CRLF;
    out += f.code;
    if (f.comment) out += std::string("//-->") + CRLF;
    return out + "</" + TagCase("script") + ">";
}

std::string BuildStyleBlock(std::string_view kod, bool tagMode) {
    if (tagMode) return std::string(kod);
    return "<" + TagCase("style type=") + "\"text/css\">\r<!--\r" + std::string(kod) +
           "\r//-->\r</" + TagCase("style") + ">";
}

std::string BuildStyleSheetLink(std::string_view href, std::string_view slash) {
    return "<link rel=\"stylesheet\" type=\"text/css\" href=" + QuotedValue(href) +
           std::string(slash) + ">";
}

std::string FrameShares(int count) {
    std::string value;
    if (count > 1)
        for (int i = 0; i < count - 1; ++i) value += num(100 / count) + "%,";
    return value + "*";
}

std::string BuildFrameset(const TFramesetFields& f) {
    std::string out =
        "<" + TagCase("frameset") + TagAttribute(f.rows ? "rows" : "cols", FrameShares(f.ilosc));
    styleClassId(out, f.style, f.class1, f.id);
    return out + "></" + TagCase("frameset") + ">";
}

std::string BuildFrame(const TFrameFields& f, std::string_view slash) {
    std::string out = "<" + TagCase(f.inlineFrame ? "iframe" : "frame");
    filled(out, "name", f.name);
    filled(out, "src", f.url);
    out += TagAttribute("marginwidth", num(f.wys));
    out += TagAttribute("marginheight", num(f.szer));
    out += TagAttribute("scrolling", f.scroll);
    out += TagAttribute("frameborder", f.border ? "1" : "0");
    if (f.inlineFrame) {
        out += TagAttribute("width", num(f.width));
        out += TagAttribute("height", num(f.height));
    }
    if (f.noresize) out += TagSwitch("noresize");
    styleClassId(out, f.style2, f.class2, f.id2);
    out += std::string(slash) + ">";
    if (f.inlineFrame) out += "</" + TagCase("iframe") + ">";
    return out;
}

std::string BuildRolloverButton(const TRolloverFields& f, std::string_view slash) {
    const std::string target = "'document." + f.imgname + "'";
    std::string out = "<" + TagCase("a") + TagAttribute("href", f.href) +
                      RawAttribute("OnMouseOut", "Przywroc()") +
                      RawAttribute(f.onClick ? "OnClick" : "OnMouseOver",
                                   "Zamien(" + target + "," + target + ",'" + f.highimgsrc + "')") +
                      ">";
    out += "<" + TagCase("img") + TagAttribute("src", f.imgsrc) + TagAttribute("name", f.imgname) +
           TagAttribute("alt", f.alt) + TagAttribute("border", "0") + std::string(slash) + "></" +
           TagCase("a>");
    return out;
}

TRolloverPlan PlanRollover(std::string_view text, int selStart, int scriptLength) {
    TRolloverPlan plan;
    plan.buttonAt = selStart;
    if (findNoCase(text, "function Zamien()") != std::string::npos) return plan;
    plan.insertScript = true;
    const size_t head = findNoCase(text, "</head");
    plan.scriptAt = head == std::string::npos ? selStart : int(head) + 1;
    if (plan.buttonAt >= plan.scriptAt) plan.buttonAt += scriptLength;
    return plan;
}

std::vector<std::string> DocumentAnchors(std::string_view text) {
    THTMLParser parser;
    parser.Lines.SetText(std::string(text));
    parser.Execute();
    std::vector<std::string> names;
    for (const auto& item : parser.Parsed) {
        const auto* tag = dynamic_cast<const THTMLTag*>(item.get());
        if (!tag || tag->Name != "A") continue;
        for (const THTMLParam& p : tag->Params)
            if (p.Name == "NAME" && !p.Value.empty() &&
                std::find(names.begin(), names.end(), p.Value) == names.end())
                names.push_back(p.Value);
    }
    return names;
}

namespace {

// The frame-size rectangle at the start of rect: 5 bits Nbits, then Xmin, Xmax,
// Ymin and Ymax of Nbits bits each, most significant bit first, in twips.
std::optional<TSwfSize> readRect(std::string_view rect) {
    if (rect.empty()) return std::nullopt;
    const auto bit = [&](size_t i) { return (uint8_t(rect[i / 8]) >> (7 - i % 8)) & 1u; };
    const auto field = [&](size_t from, int count) {
        uint64_t v = 0;
        for (int k = 0; k < count; ++k) v = (v << 1) | bit(from + size_t(k));
        return v;
    };
    const int nbits = int(field(0, 5));
    if (rect.size() < (5 + 4 * size_t(nbits) + 7) / 8) return std::nullopt;
    TSwfSize size;
    size.width = int(field(5 + size_t(nbits), nbits) / 20);
    size.height = int(field(5 + 3 * size_t(nbits), nbits) / 20);
    return size;
}

} // namespace

std::optional<TSwfSize> ReadSwfSize(std::string_view bytes) {
    if (bytes.size() < 9) return std::nullopt;
    const std::string_view signature = bytes.substr(0, 3);
    if (signature == "FWS") return readRect(bytes.substr(8));
    if (signature != "CWS") return std::nullopt;
    // After the eight-byte header the rest of the file is one zlib stream.
    uint32_t length = 0;
    for (int i = 7; i >= 4; --i) length = (length << 8) | uint8_t(bytes[size_t(i)]);
    if (length <= 8 || length > SwfMaxLength) return std::nullopt;
    QByteArray packed;
    const uint32_t body = length - 8;
    for (int shift = 24; shift >= 0; shift -= 8) packed.append(char((body >> shift) & 0xFF));
    packed.append(bytes.data() + 8, qsizetype(bytes.size() - 8));
    const QByteArray movie = qUncompress(packed);
    return readRect(std::string_view(movie.constData(), size_t(movie.size())));
}
