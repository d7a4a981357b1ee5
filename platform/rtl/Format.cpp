#include "platform/rtl/Format.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// A decimal image of a double: value = 0.Digits * 10^Exponent. Digits holds no
// trailing zeros and is empty for zero.
struct FloatRec {
    bool negative = false;
    bool inf = false;
    bool nan = false;
    int exponent = 0;
    std::string digits;
};

constexpr int kMaxPrecision = 18;
constexpr int kNoDecimalLimit = 9999;

// Rounds to at most `precision` significant digits and at most `decimals`
// digits after the point, half away from zero on the 18-digit image, as the
// original library rounds.
FloatRec FloatToDecimal(double value, int precision, int decimals) {
    FloatRec r;
    if (std::isnan(value)) {
        r.nan = true;
        return r;
    }
    r.negative = std::signbit(value);
    if (std::isinf(value)) {
        r.inf = true;
        return r;
    }
    if (value == 0) {
        r.negative = false;
        return r;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             kMaxPrecision - 1);
    std::string text(buf, res.ptr);
    size_t e = text.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    int exp10 = std::atoi(text.c_str() + e + 1);
    int exponent = exp10 + 1;

    if (precision > kMaxPrecision) precision = kMaxPrecision;
    int keep = precision;
    if (decimals < kNoDecimalLimit && exponent + decimals < keep) keep = exponent + decimals;
    if (keep < 0) {
        r.negative = false;
        return r;
    }
    if (keep < int(digits.size())) {
        bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
                if (keep == 0) digits = "1";
            } else {
                ++digits[size_t(i)];
            }
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) {
        r.negative = false;
        return r;
    }
    r.exponent = exponent;
    r.digits = std::move(digits);
    return r;
}

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

char digitAt(const FloatRec& r, int i) {
    return i >= 0 && i < int(r.digits.size()) ? r.digits[size_t(i)] : '0';
}

std::string specialText(const FloatRec& r) {
    if (r.nan) return "NAN";
    return r.negative ? "-INF" : "INF";
}

std::string exponentText(int exponent, int minDigits, bool alwaysSign) {
    std::string s;
    if (exponent < 0)
        s += '-';
    else if (alwaysSign)
        s += '+';
    std::string n = std::to_string(std::abs(exponent));
    if (int(n.size()) < minDigits) s.append(size_t(minDigits) - n.size(), '0');
    return s + n;
}

std::string groupThousands(const std::string& intPart) {
    char sep = FormatSettings().ThousandSeparator;
    if (sep == 0) return intPart;
    std::string out;
    int n = int(intPart.size());
    for (int i = 0; i < n; ++i) {
        out += intPart[size_t(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += sep;
    }
    return out;
}

std::string formatGeneral(const FloatRec& r, int precision, int expDigits) {
    std::string s = r.negative ? "-" : "";
    if (r.digits.empty()) return "0";
    char dec = FormatSettings().DecimalSeparator;
    int n = int(r.digits.size());
    if (r.exponent > precision || r.exponent < -3) {
        s += r.digits[0];
        if (n > 1) {
            s += dec;
            s += r.digits.substr(1);
        }
        s += 'E';
        s += exponentText(r.exponent - 1, expDigits, false);
        return s;
    }
    if (r.exponent <= 0) {
        s += '0';
        s += dec;
        s.append(size_t(-r.exponent), '0');
        s += r.digits;
        return s;
    }
    for (int i = 0; i < r.exponent; ++i) s += digitAt(r, i);
    if (n > r.exponent) {
        s += dec;
        s += r.digits.substr(size_t(r.exponent));
    }
    return s;
}

std::string formatExponent(const FloatRec& r, int precision, int expDigits) {
    std::string s = r.negative ? "-" : "";
    s += digitAt(r, 0);
    if (precision > 1) {
        s += FormatSettings().DecimalSeparator;
        for (int i = 1; i < precision; ++i) s += digitAt(r, i);
    }
    s += 'E';
    s += exponentText(r.digits.empty() ? 0 : r.exponent - 1, expDigits, true);
    return s;
}

// Integer and fraction digits of a fixed-point image, `decimals` after the point.
std::string fixedBody(const FloatRec& r, int decimals, bool thousands) {
    std::string intPart;
    for (int i = 0; i < r.exponent; ++i) intPart += digitAt(r, i);
    if (intPart.empty()) intPart = "0";
    std::string s = thousands ? groupThousands(intPart) : intPart;
    if (decimals > 0) {
        s += FormatSettings().DecimalSeparator;
        for (int i = 0; i < decimals; ++i) s += digitAt(r, r.exponent + i);
    }
    return s;
}

// Currency layouts: "$" stands for the currency string, "n" for the number.
std::string currencyText(const std::string& body, bool negative) {
    static const char* const positive[] = {"$n", "n$", "$ n", "n $"};
    static const char* const negativeForms[] = {"($n)", "-$n",  "$-n",   "$n-",  "(n$)", "-n$",
                                                "n-$",  "n$-",  "-n $",  "-$ n", "n $-", "$ n-",
                                                "$ -n", "n- $", "($ n)", "(n $)"};
    const TFormatSettings& fs = FormatSettings();
    const char* layout = negative ? negativeForms[std::clamp(fs.NegCurrFormat, 0, 15)]
                                  : positive[std::clamp(fs.CurrencyFormat, 0, 3)];
    std::string out;
    for (const char* p = layout; *p; ++p) {
        if (*p == '$')
            out += fs.CurrencyString;
        else if (*p == 'n')
            out += body;
        else
            out += *p;
    }
    return out;
}

} // namespace

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    if (precision < 1) precision = 1;
    if (precision > kMaxPrecision) precision = kMaxPrecision;
    switch (format) {
    case ffGeneral:
    case ffExponent: {
        if (digits < 0) digits = 0;
        if (digits > 4) digits = 4;
        FloatRec r = FloatToDecimal(value, precision, kNoDecimalLimit);
        if (r.inf || r.nan) return specialText(r);
        return format == ffGeneral ? formatGeneral(r, precision, digits)
                                   : formatExponent(r, precision, digits);
    }
    case ffFixed:
    case ffNumber:
    case ffCurrency:
    default: {
        if (digits < 0) digits = 0;
        if (digits > kMaxPrecision) digits = kMaxPrecision;
        FloatRec r = FloatToDecimal(value, precision, digits);
        if (r.inf || r.nan) return specialText(r);
        if (format != ffCurrency && r.exponent > precision) return formatGeneral(r, precision, 0);
        std::string body = fixedBody(r, digits, format != ffFixed);
        if (format == ffCurrency) return currencyText(body, r.negative);
        return r.negative ? "-" + body : body;
    }
    }
}

std::string FloatToStr(double value) {
    return FloatToStrF(value, ffGeneral, 15, 0);
}

std::string CurrToStr(double value) {
    FloatRec r = FloatToDecimal(value, kMaxPrecision, 4);
    if (r.inf || r.nan) return specialText(r);
    return formatGeneral(r, kMaxPrecision, 0);
}

// ---- FormatFloat -----------------------------------------------------------

namespace {

// Splits a FormatFloat format into its sections at ";" outside quotes.
std::vector<std::string> floatSections(std::string_view format) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

struct SectionInfo {
    int intPlaces = 0;  // placeholders before the point
    int intZeros = 0;   // placeholders from the first "0" before the point on
    int fracPlaces = 0; // placeholders after the point
    int fracZeros = 0;  // position of the last "0" after the point
    bool thousands = false;
    bool scientific = false;
    bool expAlwaysSign = false;
    int expDigits = 0;
};

SectionInfo analyse(const std::string& s) {
    SectionInfo info;
    bool afterPoint = false, seenZero = false;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (info.scientific) continue;
        switch (c) {
        case '"':
        case '\'':
            quote = c;
            break;
        case '0':
        case '#':
            if (afterPoint) {
                ++info.fracPlaces;
                if (c == '0') info.fracZeros = info.fracPlaces;
            } else {
                ++info.intPlaces;
                if (c == '0') seenZero = true;
                if (seenZero) ++info.intZeros;
            }
            break;
        case '.':
            afterPoint = true;
            break;
        case ',':
            if (!afterPoint) info.thousands = true;
            break;
        case 'E':
        case 'e':
            if (i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
                info.scientific = true;
                info.expAlwaysSign = s[i + 1] == '+';
                size_t j = i + 2;
                while (j < s.size() && s[j] == '0') ++j, ++info.expDigits;
            }
            break;
        default:
            break;
        }
    }
    return info;
}

// Writes one section for a non-negative value (negative only adds the sign).
std::string applySection(const std::string& s, const SectionInfo& info, double value,
                         bool withSign) {
    std::string intDigits, fracDigits, expText;
    bool negative = false;
    if (info.scientific) {
        int places = info.intPlaces + info.fracPlaces;
        if (places < 1) places = 1;
        FloatRec r = FloatToDecimal(value, std::min(places, 15), kNoDecimalLimit);
        negative = r.negative;
        int intCount = std::max(info.intPlaces, r.digits.empty() ? 0 : 1);
        int exp = r.digits.empty() ? 0 : r.exponent - intCount;
        for (int i = 0; i < intCount; ++i) intDigits += digitAt(r, i);
        for (int i = 0; i < info.fracPlaces; ++i) fracDigits += digitAt(r, intCount + i);
        expText = exponentText(exp, info.expDigits, info.expAlwaysSign);
    } else {
        FloatRec r = FloatToDecimal(value, 15, info.fracPlaces);
        negative = r.negative;
        for (int i = 0; i < r.exponent; ++i) intDigits += digitAt(r, i);
        for (int i = 0; i < info.fracPlaces; ++i) fracDigits += digitAt(r, r.exponent + i);
    }
    // Leading zeros only as far as "0" placeholders ask; trailing fraction zeros
    // only down to the last "0" placeholder.
    size_t lead = intDigits.find_first_not_of('0');
    intDigits = lead == std::string::npos ? std::string() : intDigits.substr(lead);
    if (int(intDigits.size()) < info.intZeros)
        intDigits.insert(0, size_t(info.intZeros) - intDigits.size(), '0');
    while (int(fracDigits.size()) > info.fracZeros && fracDigits.back() == '0')
        fracDigits.pop_back();

    const TFormatSettings& fs = FormatSettings();
    std::string out;
    if (negative && withSign) out += '-';
    int intLeft = int(intDigits.size()); // integer digits still to write
    int intPlacesLeft = info.intPlaces;
    size_t fracNext = 0;
    bool afterPoint = false, expDone = false;
    auto writeInt = [&](int count) {
        for (int k = 0; k < count && intLeft > 0; ++k) {
            out += intDigits[intDigits.size() - size_t(intLeft)];
            --intLeft;
            if (info.thousands && fs.ThousandSeparator && intLeft > 0 && intLeft % 3 == 0)
                out += fs.ThousandSeparator;
        }
    };
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            size_t end = s.find(c, i + 1);
            if (end == std::string::npos) end = s.size();
            out.append(s, i + 1, end - i - 1);
            i = end;
            continue;
        }
        if (expDone) {
            out += c;
            continue;
        }
        switch (c) {
        case '0':
        case '#':
            if (afterPoint) {
                if (fracNext < fracDigits.size()) out += fracDigits[fracNext++];
            } else {
                // The first placeholder takes the digits the placeholders lack.
                int extra = intLeft - intPlacesLeft;
                if (extra > 0) writeInt(extra);
                if (intLeft >= intPlacesLeft) writeInt(1);
                --intPlacesLeft;
            }
            break;
        case '.':
            if (!afterPoint) {
                writeInt(intLeft);
                afterPoint = true;
                if (!fracDigits.empty()) out += fs.DecimalSeparator;
            } else {
                out += c;
            }
            break;
        case ',':
            break;
        case 'E':
        case 'e':
            if (info.scientific && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
                writeInt(intLeft);
                out += c;
                out += expText;
                ++i;
                while (i + 1 < s.size() && s[i + 1] == '0') ++i;
                expDone = true;
            } else {
                out += c;
            }
            break;
        default:
            out += c;
            break;
        }
    }
    writeInt(intLeft);
    return out;
}

} // namespace

std::string FormatFloat(std::string_view format, double value) {
    if (std::isnan(value) || std::isinf(value)) return FloatToStr(value);
    std::vector<std::string> sections = floatSections(format);
    if (format.empty()) return FloatToStr(value);
    const std::string& positive = sections[0];
    SectionInfo posInfo = analyse(positive);
    // Zero after rounding to the positive section's decimals picks the zero section.
    FloatRec rounded =
        FloatToDecimal(value, 15, posInfo.scientific ? kNoDecimalLimit : posInfo.fracPlaces);
    if (rounded.digits.empty() && sections.size() >= 3 && !sections[2].empty())
        return applySection(sections[2], analyse(sections[2]), 0, false);
    if (value < 0 && sections.size() >= 2 && !sections[1].empty())
        return applySection(sections[1], analyse(sections[1]), -value, false);
    return applySection(positive, posInfo, value, true);
}

// ---- parsing -------------------------------------------------------------

namespace {

// The power of ten of a C-form number's leading digit plus one (positive for
// values of 1 and above); only its sign matters.
int64_t decimalMagnitude(const std::string& text) {
    size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    int64_t exp = e == std::string::npos ? 0 : std::strtoll(text.c_str() + e + 1, nullptr, 10);
    exp = std::clamp<int64_t>(exp, -1000000000, 1000000000);
    int64_t intDigits = 0, leadingFracZeros = 0;
    bool nonzero = false, point = false;
    for (char c : mantissa) {
        if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0') nonzero = true;
            if (!point && nonzero) ++intDigits;
            if (point && !nonzero) ++leadingFracZeros;
        }
    }
    if (!nonzero) return -1;
    return (intDigits > 0 ? intDigits : -leadingFracZeros) + exp;
}

} // namespace

bool TryStrToFloat(std::string_view s, double& value) {
    size_t i = 0, n = s.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < n && blank(s[i])) ++i;
    while (n > i && blank(s[n - 1])) --n;
    std::string text; // rebuilt in the C form for from_chars
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') text += '-';
        ++i;
    }
    char dec = FormatSettings().DecimalSeparator;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            text += c;
            digits = true;
        } else if (c == dec && !point) {
            text += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        text += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) text += s[i++];
        bool expDigits = false;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
            text += s[i];
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    if (i != n) return false;
    double d = 0;
    const char* first = text.data();
    if (*first == '-') ++first; // from_chars reads the sign but not "+"; keep it uniform
    auto res = std::from_chars(first, text.data() + text.size(), d);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no valid number.
        if (decimalMagnitude(text) > 0) return false;
        d = 0;
    } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return false;
    }
    value = text[0] == '-' ? -d : d;
    return true;
}

double StrToFloat(std::string_view s) {
    double d;
    if (!TryStrToFloat(s, d))
        throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
    return d;
}

double StrToFloatDef(std::string_view s, double def) {
    double d;
    return TryStrToFloat(s, d) ? d : def;
}

// ---- Format --------------------------------------------------------------

namespace {

class Formatter {
public:
    Formatter(std::string_view fmt, const std::vector<Variant>& args) : fmt_(fmt), args_(args) {}

    std::string run() {
        std::string out;
        size_t i = 0;
        while (i < fmt_.size()) {
            char c = fmt_[i++];
            if (c != '%') {
                out += c;
                continue;
            }
            if (i < fmt_.size() && fmt_[i] == '%') {
                out += '%';
                ++i;
                continue;
            }
            out += directive(i);
        }
        return out;
    }

private:
    std::string_view fmt_;
    const std::vector<Variant>& args_;
    size_t next_ = 0;

    // Widths and precisions beyond this are a bad directive, not a request for
    // gigabytes of blanks.
    static constexpr int kMaxWidth = 1 << 20;

    [[noreturn]] void fail() const {
        throw EConvertError("Format '" + std::string(fmt_) +
                            "' invalid or incompatible with argument");
    }

    const Variant& nextArg() {
        if (next_ >= args_.size()) fail();
        return args_[next_++];
    }

    int intArg(const Variant& v) const {
        try {
            return v.AsInteger();
        } catch (const EVariantError&) {
            fail();
        }
    }

    double realArg(const Variant& v) const {
        try {
            return v.AsDouble();
        } catch (const EVariantError&) {
            fail();
        }
    }

    // A number or "*"; -1 when neither is there.
    int number(size_t& i) {
        if (i < fmt_.size() && fmt_[i] == '*') {
            ++i;
            return intArg(nextArg());
        }
        if (i >= fmt_.size() || fmt_[i] < '0' || fmt_[i] > '9') return -1;
        int64_t n = 0;
        while (i < fmt_.size() && fmt_[i] >= '0' && fmt_[i] <= '9') {
            n = n * 10 + (fmt_[i++] - '0');
            if (n > kMaxWidth) fail();
        }
        return int(n);
    }

    std::string directive(size_t& i) {
        int n = number(i);
        if (i < fmt_.size() && fmt_[i] == ':') {
            ++i;
            if (n < 0) n = 0;
            next_ = size_t(n);
            n = -1;
        }
        bool left = false;
        if (n < 0 && i < fmt_.size() && fmt_[i] == '-') {
            left = true;
            ++i;
        }
        int width = n >= 0 ? n : number(i);
        int prec = -1;
        if (i < fmt_.size() && fmt_[i] == '.') {
            ++i;
            prec = number(i);
            if (prec < 0) prec = 0;
        }
        if (width > kMaxWidth || prec > kMaxWidth) fail();
        if (i >= fmt_.size()) fail();
        char type = fmt_[i++];
        std::string text = convert(type, prec);
        if (width > int(text.size())) {
            std::string pad(size_t(width) - text.size(), ' ');
            text = left ? text + pad : pad + text;
        }
        return text;
    }

    std::string convert(char type, int prec) {
        switch (type) {
        case 'd':
        case 'D':
        case 'u':
        case 'U': {
            const Variant& v = nextArg();
            int32_t x = intArg(v);
            bool isUnsigned = type == 'u' || type == 'U';
            int64_t value = isUnsigned ? int64_t(uint32_t(x)) : int64_t(x);
            std::string digits = std::to_string(value < 0 ? -value : value);
            if (prec > int(digits.size())) digits.insert(0, size_t(prec) - digits.size(), '0');
            return value < 0 ? "-" + digits : digits;
        }
        case 'x':
        case 'X': {
            uint32_t x = uint32_t(intArg(nextArg()));
            std::string digits = hex(x);
            if (prec > int(digits.size())) digits.insert(0, size_t(prec) - digits.size(), '0');
            return digits;
        }
        case 'p':
        case 'P': {
            std::string digits = hex(uint32_t(intArg(nextArg())));
            return std::string(8 - digits.size(), '0') + digits;
        }
        case 'e':
        case 'E':
            return FloatToStrF(realArg(nextArg()), ffExponent, prec < 0 ? 15 : prec, 3);
        case 'f':
        case 'F':
            return FloatToStrF(realArg(nextArg()), ffFixed, kMaxPrecision, prec < 0 ? 2 : prec);
        case 'g':
        case 'G':
            return FloatToStrF(realArg(nextArg()), ffGeneral, prec < 0 ? 15 : prec, 3);
        case 'n':
        case 'N':
            return FloatToStrF(realArg(nextArg()), ffNumber, kMaxPrecision, prec < 0 ? 2 : prec);
        case 'm':
        case 'M':
            return FloatToStrF(realArg(nextArg()), ffCurrency, kMaxPrecision,
                               prec < 0 ? FormatSettings().CurrencyDecimals : prec);
        case 's':
        case 'S': {
            const Variant& v = nextArg();
            std::string s;
            try {
                s = VarToStr(v);
            } catch (const EVariantError&) {
                fail();
            }
            if (prec >= 0 && prec < int(s.size())) s.resize(size_t(prec));
            return s;
        }
        default:
            fail();
        }
    }

    static std::string hex(uint32_t x) {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, x, 16);
        std::string s(buf, r.ptr);
        for (char& c : s)
            if (c >= 'a' && c <= 'f') c = char(c - 32);
        return s;
    }
};

} // namespace

std::string Format(std::string_view fmt, const std::vector<Variant>& args) {
    return Formatter(fmt, args).run();
}

// ---- Str and Val ---------------------------------------------------------

std::string StrReal(double value, int width, int decimals) {
    std::string s;
    FloatRec r = FloatToDecimal(value, decimals >= 0 ? kMaxPrecision : 15,
                                decimals >= 0 ? std::min(decimals, 64) : kNoDecimalLimit);
    if (r.nan) {
        s = "Nan";
    } else if (r.inf) {
        s = r.negative ? "-Inf" : "+Inf";
    } else if (decimals >= 0) {
        if (r.negative) s += '-';
        for (int i = 0; i < r.exponent; ++i) s += digitAt(r, i);
        if (r.exponent <= 0) s += '0';
        if (decimals > 0) {
            s += '.';
            for (int i = 0; i < std::min(decimals, 64); ++i) s += digitAt(r, r.exponent + i);
        }
    } else {
        s += r.negative ? '-' : ' ';
        s += digitAt(r, 0);
        s += '.';
        for (int i = 1; i < 15; ++i) s += digitAt(r, i);
        s += 'E';
        s += exponentText(r.digits.empty() ? 0 : r.exponent - 1, 4, true);
    }
    if (width > int(s.size())) s.insert(0, size_t(std::min(width, 4096)) - s.size(), ' ');
    return s;
}

double ValReal(std::string_view s, int& code) {
    size_t i = 0, n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::string text;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') text += '-';
        ++i;
    }
    bool digits = false;
    while (i < n && IsDigitChar(s[i])) text += s[i++], digits = true;
    if (i < n && s[i] == '.') {
        text += s[i++];
        while (i < n && IsDigitChar(s[i])) text += s[i++], digits = true;
    }
    if (digits && i < n && (s[i] == 'e' || s[i] == 'E')) {
        text += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) text += s[i++];
        bool expDigits = false;
        while (i < n && IsDigitChar(s[i])) text += s[i++], expDigits = true;
        if (!expDigits) digits = false;
    }
    if (!digits || i != n) {
        code = int(std::min<size_t>(i, INT32_MAX - 1)) + 1;
        return 0;
    }
    const char* first = text.data() + (text[0] == '-' ? 1 : 0);
    double d = 0;
    auto res = std::from_chars(first, text.data() + text.size(), d);
    if (res.ec == std::errc::result_out_of_range) {
        if (decimalMagnitude(text) > 0) {
            code = int(std::min<size_t>(n, INT32_MAX - 1)) + 1;
            return 0;
        }
        d = 0;
    }
    code = 0;
    return text[0] == '-' ? -d : d;
}
