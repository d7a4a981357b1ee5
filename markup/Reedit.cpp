#include "markup/Reedit.h"

#include "platform/rtl/SysUtils.h"
#include "shell/HTMLPars.h"
#include "shell/Uruchamiacz.h"

#include <algorithm>
#include <cctype>

namespace {

struct TFieldRow {
    const char* attribute; // lower case
    const char* field;
    TReeditKind kind;
};

using K = TReeditKind;

const std::vector<TFieldRow> HrRows = {
    {"align", "wyrownanie", K::List}, {"noshade", "d3", K::Untick}, {"color", "kolor", K::Colour},
    {"size", "gru", K::Number},       {"width", "dlu", K::Number},  {"style", "styl", K::Text},
    {"id", "id", K::Text},            {"class", "class1", K::Text},
};
const std::vector<TFieldRow> LinkRows = {
    {"href", "url", K::Text},   {"target", "cel", K::Text}, {"title", "title", K::Text},
    {"style", "styl", K::Text}, {"id", "id", K::Text},      {"class", "class1", K::Text},
};
const std::vector<TFieldRow> ImageRows = {
    {"src", "url", K::Text},           {"align", "wyrownanie", K::List},
    {"alt", "opis", K::Text},          {"width", "szerokosc", K::Number},
    {"height", "wysokosc", K::Number}, {"hspace", "hspace", K::Number},
    {"vspace", "vspace", K::Number},   {"border", "obramowanie", K::Number},
    {"usemap", "usemap", K::Text},     {"style", "styl", K::Text},
    {"id", "id", K::Text},             {"class", "class1", K::Text},
};
const std::vector<TFieldRow> ScriptRows = {
    {"src", "Edit971", K::Text},
    {"language", "ComboBox1", K::Text},
    {"type", "ComboBox2", K::Text},
    {"defer", "CheckBox1", K::Tick},
};
const std::vector<TFieldRow> AppletRows = {
    {"code", "code", K::Text},     {"codebase", "codebase", K::Text}, {"name", "name", K::Text},
    {"alt", "alt", K::Text},       {"align", "align", K::List},       {"width", "szer", K::Number},
    {"height", "wys", K::Number},  {"hspace", "mpoz", K::Number},     {"vspace", "mpion", K::Number},
    {"style", "styl", K::Text},    {"id", "id", K::Text},             {"class", "class1", K::Text},
};
const std::vector<TFieldRow> RowRows = {
    {"align", "poziom", K::List},
    {"valign", "pion", K::List},
    {"bgcolor", "ktla1", K::Colour},
    {"bordercolor", "kram1", K::Colour},
    {"bordercolorlight", "kramj1", K::Colour},
    {"bordercolordark", "kramc1", K::Colour},
    {"style", "styl", K::Text},
    {"id", "id", K::Text},
    {"class", "class1", K::Text},
};
// The cell and table dialog; the builder writes border, cellspacing and
// cellpadding only for a table and the spans only for a cell, so the other
// form keeps them verbatim.
const std::vector<TFieldRow> CellRows = {
    {"background", "url", K::Text},
    {"align", "wyrpoz", K::List},
    {"valign", "wyrpio", K::List},
    {"width", "szer", K::Number},
    {"height", "wys", K::Number},
    {"bgcolor", "ktla2", K::Colour},
    {"bordercolor", "kram2", K::Colour},
    {"bordercolorlight", "kramj2", K::Colour},
    {"bordercolordark", "kramc2", K::Colour},
    {"style", "style", K::Text},
    {"id", "id2", K::Text},
    {"class", "class2", K::Text},
};
const std::vector<TFieldRow> TableOnlyRows = {
    {"border", "obr", K::Number}, {"cellspacing", "ods", K::Number}, {"cellpadding", "marg", K::Number}};
const std::vector<TFieldRow> CellOnlyRows = {{"rowspan", "rowspan", K::Number},
                                             {"colspan", "colspan", K::Number}};

// The body section wizard; a margin read also ticks "Marginesy".
const std::vector<TFieldRow> BodyRows = {
    {"background", "podklad", K::Text},  {"style", "styl", K::Text},
    {"class", "class1", K::Text},        {"id", "id", K::Text},
    {"bgcolor", "tlo", K::Colour},       {"link", "link", K::Colour},
    {"alink", "alink", K::Colour},       {"vlink", "vlink", K::Colour},
    {"text", "text", K::Colour},         {"bgproperties", "CheckBox9", K::Tick},
    {"topmargin", "marg", K::Number},    {"leftmargin", "marl", K::Number},
    {"rightmargin", "marp", K::Number},  {"bottommargin", "mard", K::Number},
    {"marginwidth", "szer", K::Number},  {"marginheight", "wys", K::Number},
};

std::vector<TFieldRow> rowsOf(std::string_view tag) {
    if (tag == "BODY") return BodyRows;
    if (tag == "HR") return HrRows;
    if (tag == "A") return LinkRows;
    if (tag == "IMG") return ImageRows;
    if (tag == "SCRIPT") return ScriptRows;
    if (tag == "APPLET") return AppletRows;
    if (tag == "TR") return RowRows;
    if (tag == "TD" || tag == "TH" || tag == "TABLE") {
        std::vector<TFieldRow> rows = CellRows;
        const auto& more = tag == "TABLE" ? TableOnlyRows : CellOnlyRows;
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    }
    return {};
}

// The name's length in a raw attribute: up to "=" or a blank.
size_t nameLength(std::string_view raw) {
    size_t n = 0;
    while (n < raw.size() && raw[n] != '=' && static_cast<unsigned char>(raw[n]) > ' ') ++n;
    return n;
}

// A non-negative integer the spins hold, written as digits only.
bool readNumber(std::string_view text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    value = std::stoi(std::string(text));
    return true;
}

} // namespace

bool IsReeditTag(std::string_view n) {
    return !rowsOf(n).empty();
}

std::string KeptAttribute(std::string_view raw) {
    const size_t n = nameLength(raw);
    return " " + TagCase(raw.substr(0, n)) + std::string(raw.substr(n));
}

std::vector<std::string> KeptNames(std::string_view kept) {
    std::vector<std::string> names;
    size_t i = 0;
    while (i < kept.size()) {
        while (i < kept.size() && static_cast<unsigned char>(kept[i]) <= ' ') ++i;
        const size_t from = i;
        while (i < kept.size() && kept[i] != '=' && static_cast<unsigned char>(kept[i]) > ' ') ++i;
        if (i > from) names.push_back(LowerCase(kept.substr(from, i - from)));
        while (i < kept.size() && static_cast<unsigned char>(kept[i]) <= ' ') ++i;
        if (i >= kept.size() || kept[i] != '=') continue;
        ++i; // the value: quoted or up to a blank
        while (i < kept.size() && static_cast<unsigned char>(kept[i]) <= ' ') ++i;
        if (i < kept.size() && (kept[i] == '"' || kept[i] == '\'')) {
            const size_t close = kept.find(kept[i], i + 1);
            i = close == std::string_view::npos ? kept.size() : close + 1;
        } else {
            while (i < kept.size() && static_cast<unsigned char>(kept[i]) > ' ') ++i;
        }
    }
    return names;
}

bool IsRemoteAddress(std::string_view a) {
    if (a.substr(0, 2) == "//") return true;
    // A scheme: a letter, then letters, digits, "+", "-" or ".", then ":";
    // one letter before ":" is a drive.
    size_t i = 0;
    while (i < a.size() && (std::isalnum(static_cast<unsigned char>(a[i])) || a[i] == '+' ||
                            a[i] == '-' || a[i] == '.'))
        ++i;
    return i >= 2 && i < a.size() && a[i] == ':' && std::isalpha(static_cast<unsigned char>(a[0]));
}

TReeditPlan PlanReedit(const THTMLTag& tag, const TReeditListItems& listItems) {
    TReeditPlan plan;
    plan.Tag = tag.Name;
    const std::vector<TFieldRow> rows = rowsOf(plan.Tag);
    for (const THTMLParam& p : tag.Params) {
        const std::string name = LowerCase(p.Name);
        const bool bare = p.Raw.find('=') == std::string::npos;
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const TFieldRow& r) { return name == r.attribute; });
        bool taken = row != rows.end();
        TReeditFill fill{taken ? row->field : "", taken ? row->kind : K::Text, p.Value, 0};
        if (taken) switch (fill.Kind) {
            case K::Number: {
                std::string_view v = p.Value;
                const bool percent = !v.empty() && v.back() == '%';
                if (percent) v.remove_suffix(1);
                taken = !bare && readNumber(v, fill.Number);
                if (!taken) break;
                if (plan.Tag == "HR" && name == "width") {
                    plan.HasRuleWidth = true;
                    plan.RulePercent = percent;
                } else if (percent) {
                    plan.Percent.push_back(name);
                }
                break;
            }
            case K::List: {
                taken = false;
                for (const std::string& item : listItems ? listItems(fill.Field)
                                                         : std::vector<std::string>{})
                    if (!item.empty() && SameText(item, p.Value)) {
                        fill.Value = item;
                        taken = true;
                        break;
                    }
                break;
            }
            case K::Colour:
                taken = !bare && !p.Value.empty();
                break;
            default:
                break;
            }
        if (!taken) {
            plan.Kept += KeptAttribute(p.Raw);
            continue;
        }
        if (plan.Tag == "IMG" && name == "src") {
            plan.HasSrc = true;
            plan.Src = p.Value;
        }
        if (plan.Tag == "IMG" && (name == "width" || name == "height")) plan.HasSize = true;
        plan.Fills.push_back(fill);
        if (plan.Tag == "BODY" && fill.Kind == K::Number)
            plan.Fills.push_back({"CheckBox10", K::Tick, "", 0});
    }
    // A kept size counts as given too: the picture's own size never replaces it.
    if (plan.Tag == "IMG")
        for (const std::string& n : KeptNames(plan.Kept))
            if (n == "width" || n == "height") plan.HasSize = true;
    return plan;
}

namespace {

bool nameCharAt(std::string_view text, size_t i) {
    return i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '-' ||
                               text[i] == ':' || text[i] == '_');
}

// The first "<" + name (letter case ignored) that the name ends; npos when none.
size_t findTagStart(std::string_view text, std::string_view name, size_t from = 0) {
    const std::string lower = LowerCase(text), what = "<" + LowerCase(name);
    for (size_t at = lower.find(what, from); at != std::string::npos;
         at = lower.find(what, at + 1))
        if (!nameCharAt(text, at + what.size())) return at;
    return std::string::npos;
}

} // namespace

TTextRange FindBodyTag(std::string_view text) {
    TTextRange r;
    const size_t lt = findTagStart(text, "body");
    if (lt == std::string::npos) return r;
    r.Start = int(lt) + 1;
    const size_t gt = text.find('>', lt + 5);
    r.End = gt == std::string::npos ? int(lt) + 6 : int(gt) + 2;
    r.Found = true;
    r.Closed = gt != std::string::npos;
    return r;
}

int HeadTagEnd(std::string_view text) {
    const size_t lt = findTagStart(text, "head");
    if (lt == std::string::npos) return 0;
    const size_t gt = text.find('>', lt);
    return gt == std::string::npos ? 0 : int(gt) + 2;
}

TTextRange FindMetaRun(std::string_view text) {
    TTextRange r;
    size_t lt = findTagStart(text, "meta");
    if (lt == std::string::npos) return r;
    for (;;) {
        // A meta without its ">" ends the run before it: what follows is no tag
        // to replace.
        const size_t gt = text.find('>', lt);
        if (gt == std::string::npos) return r;
        if (!r.Found) r.Start = int(lt) + 1;
        r.End = int(gt) + 2;
        r.Found = r.Closed = true;
        // Text between metas keeps the run going; any other tag ends it.
        const size_t next = text.find('<', gt);
        if (next == std::string::npos || findTagStart(text, "meta", next) != next) return r;
        lt = next;
    }
}
