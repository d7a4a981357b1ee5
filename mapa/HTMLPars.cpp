#include "mapa/HTMLPars.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

#include <cstring>

namespace mapa {

const TEntity EntityTable[100] = {
    {"&quot;", "&#34;"},    {"&amp;", "&#38;"},     {"&lt;", "&#60;"},      {"&gt;", "&#62;"},
    {"&nbsp;", "&#160;"},   {"&iexcl;", "&#161;"},  {"&cent;", "&#162;"},   {"&pound;", "&#163;"},
    {"&curren;", "&#164;"}, {"&yen;", "&#165;"},    {"&brvbar;", "&#166;"}, {"&sect;", "&#167;"},
    {"&uml;", "&#168;"},    {"&copy;", "&#169;"},   {"&ordf;", "&#170;"},   {"&laquo;", "&#171;"},
    {"&not;", "&#172;"},    {"&shy;", "&#173;"},    {"&reg;", "&#174;"},    {"&macr;", "&#175;"},
    {"&deg;", "&#176;"},    {"&plusmn;", "&#177;"}, {"&sup2;", "&#178;"},   {"&sup3;", "&#179;"},
    {"&acute;", "&#180;"},  {"&micro;", "&#181;"},  {"&para;", "&#182;"},   {"&middot;", "&#183;"},
    {"&cedil;", "&#184;"},  {"&sup1;", "&#185;"},   {"&ordm;", "&#186;"},   {"&raquo;", "&#187;"},
    {"&frac14;", "&#188;"}, {"&frac12;", "&#189;"}, {"&frac34;", "&#190;"}, {"&iquest;", "&#191;"},
    {"&Agrave;", "&#192;"}, {"&Aacute;", "&#193;"}, {"&Acirc;", "&#194;"},  {"&Atilde;", "&#195;"},
    {"&Auml;", "&#196;"},   {"&Aring;", "&#197;"},  {"&AElig;", "&#198;"},  {"&Ccedil;", "&#199;"},
    {"&Egrave;", "&#200;"}, {"&Eacute;", "&#201;"}, {"&Ecirc;", "&#202;"},  {"&Euml;", "&#203;"},
    {"&Igrave;", "&#204;"}, {"&Iacute;", "&#205;"}, {"&Icirc;", "&#206;"},  {"&Iuml;", "&#207;"},
    {"&ETH;", "&#208;"},    {"&Ntilde;", "&#209;"}, {"&Ograve;", "&#210;"}, {"&Oacute;", "&#211;"},
    {"&Ocirc;", "&#212;"},  {"&Otilde;", "&#213;"}, {"&Ouml;", "&#214;"},   {"&times;", "&#215;"},
    {"&Oslash;", "&#216;"}, {"&Ugrave;", "&#217;"}, {"&Uacute;", "&#218;"}, {"&Ucirc;", "&#219;"},
    {"&Uuml;", "&#220;"},   {"&Yacute;", "&#221;"}, {"&THORN;", "&#222;"},  {"&szlig;", "&#223;"},
    {"&agrave;", "&#224;"}, {"&aacute;", "&#225;"}, {"&acirc;", "&#226;"},  {"&atilde;", "&#227;"},
    {"&auml;", "&#228;"},   {"&aring;", "&#229;"},  {"&aelig;", "&#230;"},  {"&ccedil;", "&#231;"},
    {"&egrave;", "&#232;"}, {"&eacute;", "&#233;"}, {"&ecirc;", "&#234;"},  {"&euml;", "&#235;"},
    {"&igrave;", "&#236;"}, {"&iacute;", "&#237;"}, {"&icirc;", "&#238;"},  {"&iuml;", "&#239;"},
    {"&eth;", "&#240;"},    {"&ntilde;", "&#241;"}, {"&ograve;", "&#242;"}, {"&oacute;", "&#243;"},
    {"&ocirc;", "&#244;"},  {"&otilde;", "&#245;"}, {"&ouml;", "&#246;"},   {"&divide;", "&#247;"},
    {"&oslash;", "&#248;"}, {"&ugrave;", "&#249;"}, {"&uacute;", "&#250;"}, {"&ucirc;", "&#251;"},
    {"&uuml;", "&#252;"},   {"&yacute;", "&#253;"}, {"&thorn;", "&#254;"},  {"&yuml;", "&#255;"},
};

const std::array<int, 256>& ReferenceCharTable() {
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        for (int code = 0; code < 256; ++code) {
            if (code < 32 || code == 160) {
                t[size_t(code)] = ' ';
            } else {
                // Through Unicode, so "&#185;" is a superscript one, not the
                // letter that byte is in Windows-1250.
                auto b = cp1250::fromUnicode(char32_t(code));
                t[size_t(code)] = b ? int(*b) : -1;
            }
        }
        return t;
    }();
    return table;
}

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Scans a tag's text from `from` (just after its "<") and returns the offset of
// the ">" that ends it, or s.size() when none does. With tag set, fills its name
// and parameters, offsets shifted by base.
size_t scanTag(std::string_view s, size_t from, THTMLTag* tag, size_t base) {
    const size_t n = s.size();
    size_t k = from;
    const size_t nameStart = k;
    while (k < n && !isSpace(s[k]) && s[k] != '>' && !(s[k] == '/' && k > nameStart)) ++k;
    if (tag) tag->Name = UpperCase(s.substr(nameStart, k - nameStart));
    for (;;) {
        while (k < n && (isSpace(s[k]) || s[k] == '/')) ++k;
        if (k >= n || s[k] == '>') return k;
        const size_t pieceStart = k;
        if (s[k] == '=') ++k; // "=" first belongs to the name
        while (k < n && !isSpace(s[k]) && s[k] != '/' && s[k] != '>' && s[k] != '=') ++k;
        const size_t nameEnd = k;
        THTMLParam p;
        p.Name = UpperCase(s.substr(pieceStart, nameEnd - pieceStart));
        size_t m = k;
        while (m < n && isSpace(s[m])) ++m;
        size_t pieceEnd = nameEnd;
        if (m < n && s[m] == '=') {
            ++m;
            while (m < n && isSpace(s[m])) ++m;
            p.HasValue = true;
            if (m < n && (s[m] == '"' || s[m] == '\'')) {
                p.Quote = s[m];
                p.ValueStart = m + 1;
                const size_t close = s.find(p.Quote, m + 1);
                p.ValueEnd = close == std::string_view::npos ? n : close;
                pieceEnd = close == std::string_view::npos ? n : close + 1;
            } else {
                p.ValueStart = m;
                size_t e = m;
                while (e < n && !isSpace(s[e]) && s[e] != '>') ++e;
                p.ValueEnd = e;
                pieceEnd = e;
            }
            p.Value = std::string(s.substr(p.ValueStart, p.ValueEnd - p.ValueStart));
        }
        k = pieceEnd;
        if (tag) {
            p.Raw = std::string(s.substr(pieceStart, pieceEnd - pieceStart));
            p.Start = base + pieceStart;
            p.End = base + pieceEnd;
            p.ValueStart += base;
            p.ValueEnd += base;
            if (!p.HasValue) p.ValueStart = p.ValueEnd = p.End;
            tag->Params.push_back(std::move(p));
        }
    }
}

// Offset of the "</name" that closes a script or style element, or s.size().
size_t findClosing(std::string_view s, size_t from, std::string_view upperName) {
    for (size_t k = s.find("</", from); k != std::string_view::npos; k = s.find("</", k + 2)) {
        const size_t e = k + 2 + upperName.size();
        if (e > s.size()) break;
        if (UpperCase(s.substr(k + 2, upperName.size())) != upperName) continue;
        if (e == s.size() || isSpace(s[e]) || s[e] == '/' || s[e] == '>') return k;
    }
    return s.size();
}

// Decoded numeric reference number part ("65", "x41"), or -1.
int referenceNumber(std::string_view num) {
    if (num.empty() || num.size() > 3) return -1;
    int base = 10;
    size_t i = 0;
    bool negative = false;
    if (num[0] == 'x' || num[0] == 'X')
        base = 16, i = 1;
    else if (num[0] == '+' || num[0] == '-')
        negative = num[0] == '-', i = 1;
    if (i == num.size()) return -1;
    int v = 0;
    for (; i < num.size(); ++i) {
        const char c = num[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return -1;
        v = v * base + d;
    }
    return negative ? -v : v;
}

int referenceCharOf(int code) {
    if (code < 0 || code > 255) return -1;
    return ReferenceCharTable()[size_t(code)];
}

} // namespace

void THTMLParam::SetRaw(std::string_view s) {
    Raw = std::string(s);
    Value.clear();
    HasValue = false;
    Quote = 0;
    Start = 0;
    End = s.size();
    const size_t eq = s.find('=');
    size_t nameEnd = eq == std::string_view::npos ? s.size() : eq;
    size_t nameStart = 0;
    while (nameStart < nameEnd && isSpace(s[nameStart])) ++nameStart;
    while (nameEnd > nameStart && isSpace(s[nameEnd - 1])) --nameEnd;
    Name = UpperCase(s.substr(nameStart, nameEnd - nameStart));
    ValueStart = ValueEnd = s.size();
    if (eq == std::string_view::npos) return;
    HasValue = true;
    size_t b = eq + 1, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    if (e - b > 1 && (s[b] == '"' || s[b] == '\'') && s[e - 1] == s[b]) {
        Quote = s[b];
        ++b;
        --e;
    }
    ValueStart = b;
    ValueEnd = e;
    Value = std::string(s.substr(b, e - b));
}

void THTMLTag::SetRaw(std::string_view s, size_t base) {
    Raw = std::string(s);
    Params.clear();
    Name.clear();
    if (Raw.compare(0, 3, "!--") == 0) {
        Name = "!--";
        return;
    }
    scanTag(s, 0, this, base);
}

const THTMLParam* THTMLTag::Param(std::string_view name) const {
    for (const auto& p : Params)
        if (p.Name == name) return &p;
    return nullptr;
}

void THTMLText::SetRaw(std::string_view s) {
    Raw = std::string(s);
    std::string t;
    t.reserve(s.size());
    for (char c : s) {
        if (c == '\n') c = ' ';
        if (c == ' ' && !t.empty() && t.back() == ' ') continue;
        t.push_back(c);
    }
    std::string out;
    out.reserve(t.size());
    size_t i = 0;
    while (i < t.size()) {
        if (t[i] != '&') {
            out.push_back(t[i++]);
            continue;
        }
        // The reference runs to the next ";" or blank, which belongs to it; a
        // later "&" starts one afresh.
        size_t j = i + 1;
        while (j < t.size() && t[j] != ';' && t[j] != ' ' && t[j] != '&') ++j;
        if (j >= t.size() || t[j] == '&') {
            out.push_back(t[i++]);
            continue;
        }
        const std::string_view ref(t.data() + i, j - i + 1);
        if (ref.size() > 2 && ref[1] == '#') {
            const int ch = referenceCharOf(referenceNumber(ref.substr(2, ref.size() - 3)));
            if (ch >= 0)
                out.push_back(char(ch));
            else
                out.append(ref);
            i = j + 1;
            continue;
        }
        int ch = -1;
        for (const auto& e : EntityTable) {
            if (ref == e.Name) {
                ch = referenceCharOf(referenceNumber(
                    std::string_view(e.Numeric + 2).substr(0, std::strlen(e.Numeric) - 3)));
                break;
            }
        }
        if (ch >= 0) {
            out.push_back(char(ch));
            i = j + 1;
        } else {
            out.push_back(t[i++]);
        }
    }
    Text = std::move(out);
}

void THTMLParser::Execute() {
    std::string text;
    for (const auto& line : Lines) {
        text += line;
        text += "\r\n";
    }
    ExecuteText(text);
}

void THTMLParser::AddText(std::string_view text, size_t start, size_t end) {
    std::string raw;
    for (size_t k = start; k < end; ++k) {
        const char c = text[k];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && k + 1 < end && text[k + 1] == '\n') ++k;
            if (!raw.empty()) raw.push_back('\n');
            continue;
        }
        raw.push_back(c);
    }
    if (raw.empty()) return;
    auto item = std::make_unique<THTMLText>();
    item->SetRaw(raw);
    item->StartPos = start;
    item->EndPos = end;
    Parsed.push_back(std::move(item));
}

void THTMLParser::AddTag(std::string_view text, size_t start, size_t rawEnd, size_t end, int line) {
    auto tag = std::make_unique<THTMLTag>();
    tag->SetRaw(text.substr(start + 1, rawEnd - start - 1), start + 1);
    tag->StartPos = start;
    tag->EndPos = end;
    tag->Line = line;
    Parsed.push_back(std::move(tag));
}

void THTMLParser::ExecuteText(std::string_view text) {
    const size_t n = text.size();
    int line = 1;
    size_t counted = 0; // line ends are counted up to here
    auto lineAt = [&](size_t pos) {
        for (; counted < pos; ++counted) {
            const char c = text[counted];
            if (c == '\n' || (c == '\r' && (counted + 1 >= n || text[counted + 1] != '\n'))) ++line;
        }
        return line;
    };
    size_t textStart = 0;
    size_t i = 0;
    while (i < n) {
        if (text[i] != '<' || i + 1 >= n ||
            !(isLetter(text[i + 1]) || text[i + 1] == '/' || text[i + 1] == '!' ||
              text[i + 1] == '?')) {
            ++i;
            continue;
        }
        AddText(text, textStart, i);
        // The tag's text ends at rawEnd, before its ">" (or at the end of the text).
        size_t rawEnd;
        if (text.compare(i, 4, "<!--") == 0) {
            // "<!-->" and "<!--->" close at once, as browsers read them.
            const size_t close = text.find("-->", i + 2);
            rawEnd = close == std::string_view::npos ? n : close + 2;
        } else {
            rawEnd = scanTag(text, i + 1, nullptr, 0);
        }
        const bool closed = rawEnd < n;
        const size_t end = closed ? rawEnd + 1 : n;
        AddTag(text, i, rawEnd, end, lineAt(i));
        i = textStart = end;
        const auto& tag = static_cast<const THTMLTag&>(*Parsed.back());
        if ((tag.Name == "SCRIPT" || tag.Name == "STYLE") && closed &&
            !(tag.Raw.size() > 0 && tag.Raw.back() == '/')) {
            const size_t close = findClosing(text, end, tag.Name);
            if (close > end) {
                auto item = std::make_unique<THTMLText>();
                item->Raw = item->Text = std::string(text.substr(end, close - end));
                item->StartPos = end;
                item->EndPos = close;
                Parsed.push_back(std::move(item));
            }
            i = textStart = close;
        }
    }
    AddText(text, textStart, n);
}

std::vector<const THTMLTag*> THTMLParser::Tags() const {
    std::vector<const THTMLTag*> out;
    for (const auto& item : Parsed)
        if (auto tag = dynamic_cast<const THTMLTag*>(item.get())) out.push_back(tag);
    return out;
}

} // namespace mapa
