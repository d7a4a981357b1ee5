// h_sysut: conversions, formatting, dates and comparisons, through the
// run-time library and its one set of format settings.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "script/bindings/HalComp.h"
#include "script/bindings/StdLib.h"

#include <vector>

namespace {

using Args = THalArgs;

// Format's argument list holds at most this many values.
constexpr int kMaxFormatArgs = 51;

// A date argument: a string is read as a date first.
double dateOf(const Variant& v) {
    if (v.IsString()) return StrToDate(v.AsString());
    return v.AsDate();
}

// Collation weight of a Windows-1250 byte: letters by the alphabet, each
// Polish letter right after its base letter, upper and lower case equal at
// this level; other characters before the letters, by code.
int primary(unsigned char c) {
    static const struct {
        unsigned char lower, upper, base;
    } polish[] = {{0xB9, 0xA5, 'a'}, {0xE6, 0xC6, 'c'}, {0xEA, 0xCA, 'e'},
                  {0xB3, 0xA3, 'l'}, {0xF1, 0xD1, 'n'}, {0xF3, 0xD3, 'o'},
                  {0x9C, 0x8C, 's'}, {0x9F, 0x8F, 'z'}, {0xBF, 0xAF, 'z'}};
    if (c >= 'a' && c <= 'z') return 1000 + (c - 'a') * 4;
    if (c >= 'A' && c <= 'Z') return 1000 + (c - 'A') * 4;
    for (size_t i = 0; i < std::size(polish); ++i)
        if (c == polish[i].lower || c == polish[i].upper)
            return 1000 + (polish[i].base - 'a') * 4 + 1 + (i == 8 ? 1 : 0);
    // Other letters of the code page fold to one case and follow the alphabet.
    const std::string up = AnsiUpperCase(std::string(1, char(c)));
    const std::string low = AnsiLowerCase(std::string(1, char(c)));
    if (up != low) return 2000 + (unsigned char)up[0];
    return c;
}

bool isLower(unsigned char c) {
    const std::string s(1, char(c));
    return AnsiUpperCase(s) != s;
}

int compare(std::string_view a, std::string_view b, bool ignoreCase) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int d = primary((unsigned char)a[i]) - primary((unsigned char)b[i]);
        if (d) return d < 0 ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    if (ignoreCase) return 0;
    // Same letters: lower case sorts first.
    for (size_t i = 0; i < n; ++i) {
        const bool la = isLower((unsigned char)a[i]), lb = isLower((unsigned char)b[i]);
        if (la != lb) return la ? -1 : 1;
    }
    return 0;
}

} // namespace

int HalAnsiCompareStr(std::string_view a, std::string_view b) {
    return compare(a, b, false);
}

int HalAnsiCompareText(std::string_view a, std::string_view b) {
    return compare(a, b, true);
}

void RegisterHSysUt(THalEngine& engine) {
    TFunList& r = engine.Routines();
    const uint8_t V = pkValue, R = pkVar, A = pkOpenArray;

    r.RegisterFunction("IntToHex",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(IntToHex(a[0].AsInteger(), a[1].AsInteger()));
                       },
                       {V, V});
    r.RegisterFunction("IntToStr",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(IntToStr(a[0].AsInteger()));
                       },
                       {V});
    r.RegisterFunction("Format",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           std::vector<Variant> items;
                           VariantArrayToOpenArray(a[1], items);
                           if (int(items.size()) > kMaxFormatArgs)
                               throw ECompilerError(
                                   Format(halPl("Format przyjmuje najwyżej %d argumentów."),
                                          {Variant(kMaxFormatArgs)}));
                           res = Variant(Format(a[0].AsString(), items));
                       },
                       {V, A});
    r.RegisterFunction("AnsiUpperCase",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(AnsiUpperCase(a[0].AsString()));
                       },
                       {V});
    r.RegisterFunction("AnsiLowerCase",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(AnsiLowerCase(a[0].AsString()));
                       },
                       {V});
    r.RegisterFunction("FloatToStr",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(FloatToStr(a[0].AsDouble()));
                       },
                       {V});
    r.RegisterFunction(
        "AnsiCompareStr",
        [](THalObjectRef, const std::string&, Args& a, Variant& res) {
            res = Variant(HalAnsiCompareStr(a[0].AsString(), a[1].AsString()));
        },
        {V, V}, [](const std::string_view* a) { return int32_t(HalAnsiCompareStr(a[0], a[1])); });
    r.RegisterFunction(
        "AnsiCompareText",
        [](THalObjectRef, const std::string&, Args& a, Variant& res) {
            res = Variant(HalAnsiCompareText(a[0].AsString(), a[1].AsString()));
        },
        {V, V}, [](const std::string_view* a) { return int32_t(HalAnsiCompareText(a[0], a[1])); });
    r.RegisterFunction("Trim",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(Trim(a[0].AsString()));
                       },
                       {V});
    r.RegisterFunction("TrimLeft",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(TrimLeft(a[0].AsString()));
                       },
                       {V});
    r.RegisterFunction("TrimRight",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(TrimRight(a[0].AsString()));
                       },
                       {V});
    r.RegisterProcedure("Val",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            int code = 0;
                            const double value = ValReal(a[0].AsString(), code);
                            a[1] = Variant(value);
                            a[2] = Variant(code);
                        },
                        {V, R, R});
    r.RegisterFunction(
        "Date",
        [](THalObjectRef, const std::string&, Args&, Variant& res) { res = Variant::Date(Date()); },
        {pkNone});
    r.RegisterFunction(
        "Time",
        [](THalObjectRef, const std::string&, Args&, Variant& res) { res = Variant::Date(Time()); },
        {pkNone});
    r.RegisterFunction(
        "Now",
        [](THalObjectRef, const std::string&, Args&, Variant& res) { res = Variant::Date(Now()); },
        {pkNone});
    r.RegisterFunction("StrToDate",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant::Date(StrToDate(a[0].AsString()));
                       },
                       {V});
    r.RegisterFunction("DateToStr",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(DateToStr(dateOf(a[0])));
                       },
                       {V});
    r.RegisterProcedure("DecodeDate",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            int y = 0, m = 0, d = 0;
                            DecodeDate(dateOf(a[0]), y, m, d);
                            a[1] = Variant(y);
                            a[2] = Variant(m);
                            a[3] = Variant(d);
                        },
                        {V, R, R, R});
    r.RegisterFunction("EncodeDate",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant::Date(
                               EncodeDate(a[0].AsInteger(), a[1].AsInteger(), a[2].AsInteger()));
                       },
                       {V, V, V});
    r.RegisterFunction("FormatDateTime",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(FormatDateTime(a[0].AsString(), dateOf(a[1])));
                       },
                       {V, V});
    r.RegisterFunction(
        "StrToInt",
        [](THalObjectRef, const std::string&, Args& a, Variant& res) {
            res = Variant(StrToInt(a[0].AsString()));
        },
        {V}, [](const std::string_view* a) { return int32_t(StrToInt(a[0])); });
    r.RegisterFunction("StrToFloat",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(StrToFloat(a[0].AsString()));
                       },
                       {V});
    r.RegisterFunction("FormatFloat",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(FormatFloat(a[0].AsString(), a[1].AsDouble()));
                       },
                       {V, V});
}
