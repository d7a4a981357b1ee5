#include "platform/vcl/DfmFile.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <QString>

namespace {

// Objects, lists and collections nest no deeper than this in either form, so
// a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 128;

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Counts one level of nesting for the parser's lifetime of the scope.
class DepthGuard {
public:
    template <class Fail> DepthGuard(int& depth, Fail fail) : depth_(depth) {
        if (++depth_ > kMaxDepth) {
            --depth_;
            fail();
        }
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

// --- text form ---

class TextParser {
public:
    TextParser(const std::string& text, const std::string& file) : t_(text), file_(file) {}

    TDfmObject object() {
        skip();
        DepthGuard guard(depth_, [this] { fail("objects nested too deeply"); });
        TDfmObject o;
        o.line = line_;
        std::string kw = ident();
        if (SameText(kw, "inherited"))
            o.inherited = true;
        else if (SameText(kw, "inline"))
            o.isInline = true;
        else if (!SameText(kw, "object"))
            fail("'object' expected but '" + kw + "' found");
        std::string first = ident();
        skip();
        if (peek() == ':') {
            ++p_;
            o.name = first;
            o.className = ident();
        } else {
            o.className = first;
        }
        skip();
        if (peek() == '[') {
            ++p_;
            TDfmValue pos = number();
            if (pos.kind != TDfmValue::Int || pos.i < 0 || pos.i > INT32_MAX)
                fail("invalid position");
            o.position = int(pos.i);
            expect(']');
        }
        while (true) {
            skip();
            size_t save = p_;
            int saveLine = line_;
            std::string word = ident();
            if (SameText(word, "end")) break;
            if (SameText(word, "object") || SameText(word, "inherited") ||
                SameText(word, "inline")) {
                p_ = save;
                line_ = saveLine;
                o.children.push_back(object());
                continue;
            }
            TDfmProp prop;
            prop.name = word;
            prop.line = saveLine;
            expect('=');
            prop.value = value();
            o.props.push_back(std::move(prop));
        }
        return o;
    }

    void end() {
        skip();
        if (p_ < t_.size()) fail("end of file expected");
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw EFormReadError((file_.empty() ? std::string("form file") : file_) + ": line " +
                             IntToStr(line_) + ": " + what);
    }

    char peek() const { return p_ < t_.size() ? t_[p_] : '\0'; }

    void skip() {
        while (p_ < t_.size()) {
            char c = t_[p_];
            if (c == '\n') ++line_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                ++p_;
            else if (c == '/' && p_ + 1 < t_.size() && t_[p_ + 1] == '/') {
                while (p_ < t_.size() && t_[p_] != '\n') ++p_;
            } else
                break;
        }
    }

    void expect(char c) {
        skip();
        if (peek() != c) fail(std::string("'") + c + "' expected");
        ++p_;
    }

    static bool identStart(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }

    std::string ident() {
        skip();
        if (!identStart(peek())) fail("identifier expected");
        size_t s = p_;
        while (p_ < t_.size() && (identStart(t_[p_]) || IsDigit(t_[p_]) || t_[p_] == '.')) ++p_;
        return t_.substr(s, p_ - s);
    }

    // Decimal or "$" hexadecimal integers (64-bit; hexadecimal wraps as the
    // original's does) and floats, read without regard to the locale.
    TDfmValue number() {
        skip();
        TDfmValue v;
        v.line = line_;
        bool neg = false;
        if (peek() == '-' || peek() == '+') neg = t_[p_++] == '-';
        if (peek() == '$') {
            ++p_;
            size_t s = p_;
            while (p_ < t_.size() && isHex(t_[p_])) ++p_;
            uint64_t u = 0;
            if (p_ > s) {
                auto r = std::from_chars(t_.data() + s, t_.data() + p_, u, 16);
                if (r.ec != std::errc()) fail("number out of range");
            }
            v.kind = TDfmValue::Int;
            // In unsigned arithmetic, so -$8000000000000000 is the lowest integer.
            v.i = int64_t(neg ? 0 - u : u);
            return v;
        }
        size_t s = p_;
        bool isFloat = false;
        while (p_ < t_.size()) {
            char c = t_[p_];
            if (IsDigit(c))
                ++p_;
            else if (c == '.' || c == 'e' || c == 'E') {
                isFloat = true;
                ++p_;
                if ((c == 'e' || c == 'E') && (peek() == '-' || peek() == '+')) ++p_;
            } else
                break;
        }
        if (p_ == s) fail("number expected");
        // The sign is parsed with the digits, so the lowest integer fits.
        std::string txt = (neg ? "-" : "") + t_.substr(s, p_ - s);
        const char* first = txt.data();
        const char* last = txt.data() + txt.size();
        std::from_chars_result r;
        if (isFloat) {
            v.kind = TDfmValue::Float;
            r = std::from_chars(first, last, v.d);
        } else {
            v.kind = TDfmValue::Int;
            r = std::from_chars(first, last, v.i);
        }
        if (r.ec == std::errc::result_out_of_range) fail("number out of range");
        if (r.ec != std::errc() || r.ptr != last) fail("invalid number '" + txt + "'");
        return v;
    }

    // 'abc'#13#10'def', joined with + across lines.
    std::string stringValue() {
        std::string r;
        skip();
        while (true) {
            if (peek() == '\'') {
                ++p_;
                while (true) {
                    if (p_ >= t_.size() || t_[p_] == '\n') fail("unterminated string");
                    if (t_[p_] == '\'') {
                        if (p_ + 1 < t_.size() && t_[p_ + 1] == '\'') {
                            r += '\'';
                            p_ += 2;
                            continue;
                        }
                        ++p_;
                        break;
                    }
                    r += t_[p_++];
                }
            } else if (peek() == '#') {
                ++p_;
                size_t s = p_;
                while (p_ < t_.size() && IsDigit(t_[p_])) ++p_;
                if (s == p_) fail("character code expected");
                uint32_t code = 0;
                auto rc = std::from_chars(t_.data() + s, t_.data() + p_, code);
                if (rc.ec != std::errc()) fail("character code out of range");
                if (code < 256)
                    r += char(code);
                else if (auto b = cp1250::fromUnicode(char32_t(code)))
                    r += char(*b);
                else
                    r += '?';
            } else {
                // A + continues the string, on this line or the next.
                size_t save = p_;
                int saveLine = line_;
                skip();
                if (peek() == '+') {
                    ++p_;
                    skip();
                    if (peek() == '\'' || peek() == '#') continue;
                }
                p_ = save;
                line_ = saveLine;
                return r;
            }
        }
    }

    TDfmValue value() {
        skip();
        DepthGuard guard(depth_, [this] { fail("values nested too deeply"); });
        TDfmValue v;
        v.line = line_;
        char c = peek();
        if (c == '\'' || c == '#') {
            v.kind = TDfmValue::String;
            v.s = stringValue();
        } else if (c == '[') {
            ++p_;
            v.kind = TDfmValue::Set;
            skip();
            while (peek() != ']') {
                v.set.push_back(ident());
                skip();
                if (peek() == ',')
                    ++p_;
                else if (peek() != ']')
                    fail("',' or ']' expected");
                skip();
            }
            ++p_;
        } else if (c == '(') {
            ++p_;
            v.kind = TDfmValue::List;
            skip();
            while (peek() != ')') {
                if (p_ >= t_.size()) fail("')' expected");
                v.list.push_back(value());
                skip();
            }
            ++p_;
        } else if (c == '<') {
            ++p_;
            v.kind = TDfmValue::Collection;
            while (true) {
                skip();
                if (peek() == '>') {
                    ++p_;
                    break;
                }
                std::string w = ident();
                if (!SameText(w, "item")) fail("'item' expected");
                TDfmValue::Item item;
                skip();
                if (peek() == '[') {
                    ++p_;
                    item.hasIndex = true;
                    TDfmValue index = number();
                    if (index.kind != TDfmValue::Int) fail("integer expected");
                    item.index = index.i;
                    expect(']');
                }
                while (true) {
                    skip();
                    int pl = line_;
                    std::string name = ident();
                    if (SameText(name, "end")) break;
                    TDfmProp prop;
                    prop.name = name;
                    prop.line = pl;
                    expect('=');
                    prop.value = value();
                    item.props.push_back(std::move(prop));
                }
                v.items.push_back(std::move(item));
            }
        } else if (c == '{') {
            ++p_;
            v.kind = TDfmValue::Binary;
            std::string hex;
            while (p_ < t_.size() && t_[p_] != '}') {
                char h = t_[p_++];
                if (h == '\n') ++line_;
                if (isHex(h))
                    hex += h;
                else if (h != ' ' && h != '\r' && h != '\n' && h != '\t')
                    fail("hexadecimal digit expected");
            }
            if (p_ >= t_.size()) fail("'}' expected");
            ++p_;
            if (hex.size() % 2) fail("odd number of hexadecimal digits");
            for (size_t i = 0; i < hex.size(); i += 2)
                v.s += char(std::stoi(hex.substr(i, 2), nullptr, 16));
        } else if (IsDigit(c) || c == '-' || c == '+' || c == '$') {
            return number();
        } else if (identStart(c)) {
            std::string id = ident();
            if (SameText(id, "True"))
                v.kind = TDfmValue::True;
            else if (SameText(id, "False"))
                v.kind = TDfmValue::False;
            else if (SameText(id, "nil"))
                v.kind = TDfmValue::Nil;
            else {
                v.kind = TDfmValue::Ident;
                v.s = id;
            }
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
        return v;
    }

    const std::string& t_;
    std::string file_;
    size_t p_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

// --- binary form ---

enum : uint8_t {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String
};

class BinaryParser {
public:
    BinaryParser(const std::string& data, size_t start, const std::string& file)
        : d_(data), p_(start), file_(file) {}

    TDfmObject object() {
        DepthGuard guard(depth_, [this] { fail("objects nested too deeply"); });
        TDfmObject o;
        o.line = int(p_);
        uint8_t b = peek();
        if ((b & 0xF0) == 0xF0) {
            ++p_;
            o.inherited = b & 1;
            o.isInline = b & 4;
            if (b & 2) {
                int64_t pos = intValue();
                if (pos < 0 || pos > INT32_MAX) fail("invalid position");
                o.position = int(pos);
            }
        }
        o.className = shortString();
        o.name = shortString();
        while (peek() != 0) {
            TDfmProp prop;
            prop.line = int(p_);
            prop.name = shortString();
            prop.value = value();
            o.props.push_back(std::move(prop));
        }
        ++p_;
        while (peek() != 0) o.children.push_back(object());
        ++p_;
        return o;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw EFormReadError((file_.empty() ? std::string("form file") : file_) + ": byte offset " +
                             IntToStr(int64_t(p_)) + ": " + what);
    }

    uint8_t peek() const {
        if (p_ >= d_.size()) fail("unexpected end of file");
        return uint8_t(d_[p_]);
    }
    uint8_t byte() {
        uint8_t b = peek();
        ++p_;
        return b;
    }
    std::string bytes(size_t n) {
        if (p_ + n > d_.size()) fail("unexpected end of file");
        std::string r = d_.substr(p_, n);
        p_ += n;
        return r;
    }
    uint64_t le(size_t n) {
        std::string b = bytes(n);
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= uint64_t(uint8_t(b[i])) << (8 * i);
        return v;
    }
    std::string shortString() { return bytes(byte()); }

    int64_t intValue() {
        uint8_t t = byte();
        switch (t) {
        case vaInt8:
            return int8_t(le(1));
        case vaInt16:
            return int16_t(le(2));
        case vaInt32:
            return int32_t(le(4));
        case vaInt64:
            return int64_t(le(8));
        default:
            fail("integer expected");
        }
    }

    // A 10-byte float; beyond the double range it becomes infinite, which no
    // property accepts.
    static double extended(const std::string& b) {
        uint64_t mant = 0;
        for (int i = 0; i < 8; ++i) mant |= uint64_t(uint8_t(b[size_t(i)])) << (8 * i);
        int exp = (uint8_t(b[8]) | (uint8_t(b[9]) << 8)) & 0x7FFF;
        bool neg = uint8_t(b[9]) & 0x80;
        if (exp == 0 && mant == 0) return neg ? -0.0 : 0.0;
        if (exp == 0x7FFF) {
            double special = (mant << 1) == 0 ? HUGE_VAL : std::nan("");
            return neg ? -special : special;
        }
        double v = std::ldexp(double(mant), exp - 16383 - 63);
        return neg ? -v : v;
    }

    TDfmValue value() {
        DepthGuard guard(depth_, [this] { fail("values nested too deeply"); });
        TDfmValue v;
        v.line = int(p_);
        uint8_t t = byte();
        switch (t) {
        case vaList:
            v.kind = TDfmValue::List;
            while (peek() != vaNull) v.list.push_back(value());
            ++p_;
            break;
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            --p_;
            v.kind = TDfmValue::Int;
            v.i = intValue();
            break;
        case vaExtended:
            v.kind = TDfmValue::Float;
            v.d = extended(bytes(10));
            break;
        case vaSingle: {
            v.kind = TDfmValue::Float;
            uint32_t u = uint32_t(le(4));
            float f;
            std::memcpy(&f, &u, 4);
            v.d = f;
            break;
        }
        case vaDate: {
            v.kind = TDfmValue::Float;
            uint64_t u = le(8);
            std::memcpy(&v.d, &u, 8);
            break;
        }
        case vaCurrency:
            v.kind = TDfmValue::Float;
            v.d = double(int64_t(le(8))) / 10000.0;
            break;
        case vaString:
            v.kind = TDfmValue::String;
            v.s = shortString();
            break;
        case vaLString:
        case vaUTF8String: {
            v.kind = TDfmValue::String;
            v.s = bytes(size_t(le(4)));
            if (t == vaUTF8String)
                v.s = fromQt(QString::fromUtf8(v.s.data(), qsizetype(v.s.size())));
            break;
        }
        case vaWString: {
            v.kind = TDfmValue::String;
            size_t n = size_t(le(4));
            std::u16string w;
            for (size_t i = 0; i < n; ++i) w += char16_t(le(2));
            v.s = fromQt(QString::fromStdU16String(w));
            break;
        }
        case vaIdent:
            v.kind = TDfmValue::Ident;
            v.s = shortString();
            break;
        case vaFalse:
            v.kind = TDfmValue::False;
            break;
        case vaTrue:
            v.kind = TDfmValue::True;
            break;
        case vaNil:
            v.kind = TDfmValue::Nil;
            break;
        case vaBinary:
            v.kind = TDfmValue::Binary;
            v.s = bytes(size_t(le(4)));
            break;
        case vaSet:
            v.kind = TDfmValue::Set;
            while (true) {
                std::string s = shortString();
                if (s.empty()) break;
                v.set.push_back(s);
            }
            break;
        case vaCollection:
            v.kind = TDfmValue::Collection;
            while (peek() != vaNull) {
                TDfmValue::Item item;
                uint8_t n = peek();
                if (n == vaInt8 || n == vaInt16 || n == vaInt32 || n == vaInt64) {
                    item.hasIndex = true;
                    item.index = intValue();
                }
                if (byte() != vaList) fail("collection item expected");
                while (peek() != 0) {
                    TDfmProp prop;
                    prop.line = int(p_);
                    prop.name = shortString();
                    prop.value = value();
                    item.props.push_back(std::move(prop));
                }
                ++p_;
                v.items.push_back(std::move(item));
            }
            ++p_;
            break;
        case vaNull:
            v.kind = TDfmValue::Null;
            break;
        default:
            fail("unknown value type " + IntToStr(t));
        }
        return v;
    }

    const std::string& d_;
    size_t p_;
    std::string file_;
    int depth_ = 0;
};

size_t binaryStart(const std::string& data) {
    if (data.compare(0, 4, "TPF0") == 0) return 4;
    // The 16-bit resource header: $FF, the type word, the name ($FF and a word,
    // or text ending in a zero), the flags word and the size; the stream
    // follows at once, and nowhere else.
    if (data.empty() || uint8_t(data[0]) != 0xFF) return std::string::npos;
    size_t p = 3;
    if (p < data.size() && uint8_t(data[p]) == 0xFF) {
        p += 3;
    } else {
        size_t zero = data.find('\0', p);
        if (zero == std::string::npos || zero > 512) return std::string::npos;
        p = zero + 1;
    }
    p += 6;
    if (p <= data.size() && data.compare(p, 4, "TPF0") == 0) return p + 4;
    return std::string::npos;
}

// --- writers ---

[[noreturn]] void unwritable(bool binary, int line, const std::string& what) {
    throw EFormReadError(std::string("form file") + (binary ? ": byte offset " : ": line ") +
                         IntToStr(line) + ": " + what);
}

// Refuses what its reader would read differently, rather than writing it.
class BinaryWriter {
public:
    explicit BinaryWriter(bool fromBinary) : fromBinary_(fromBinary) {}
    std::string out;
    void byte(uint8_t b) { out += char(b); }
    void le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) byte(uint8_t(v >> (8 * i)));
    }
    void shortString(const std::string& s, int line, const char* what) {
        if (s.size() > 255) fail(line, std::string(what) + " longer than 255 bytes");
        byte(uint8_t(s.size()));
        out += s;
    }
    // A name that ends a list when empty.
    void name(const std::string& s, int line, const char* what) {
        if (s.empty()) fail(line, std::string("empty ") + what);
        shortString(s, line, what);
    }
    void longLength(size_t n, int line) {
        if (n > UINT32_MAX) fail(line, "value longer than 4 GB");
        le(n, 4);
    }
    [[noreturn]] void fail(int line, const std::string& what) const {
        unwritable(fromBinary_, line, what + " cannot be written in the binary form");
    }
    void integer(int64_t v) {
        if (v >= -128 && v <= 127) {
            byte(vaInt8);
            le(uint64_t(v), 1);
        } else if (v >= -32768 && v <= 32767) {
            byte(vaInt16);
            le(uint64_t(v), 2);
        } else if (v >= INT32_MIN && v <= INT32_MAX) {
            byte(vaInt32);
            le(uint64_t(v), 4);
        } else {
            byte(vaInt64);
            le(uint64_t(v), 8);
        }
    }
    void extended(double d) {
        byte(vaExtended);
        if (!std::isfinite(d)) {
            le(std::isnan(d) ? 0xC000000000000000u : 0x8000000000000000u, 8);
            le(uint64_t(0x7FFF | (std::signbit(d) ? 0x8000 : 0)), 2);
            return;
        }
        if (d == 0) {
            le(0, 8);
            le(0, 2);
            return;
        }
        bool neg = d < 0;
        int e = 0;
        double m = std::frexp(std::fabs(d), &e); // m in [0.5, 1)
        uint64_t mant = uint64_t(std::ldexp(m, 64));
        int exp = e - 1 + 16383;
        le(mant, 8);
        le(uint64_t(exp | (neg ? 0x8000 : 0)), 2);
    }
    void props(const std::vector<TDfmProp>& ps) {
        for (const auto& p : ps) {
            name(p.name, p.line, "property name");
            value(p.value);
        }
        byte(0);
    }
    void value(const TDfmValue& v) {
        switch (v.kind) {
        case TDfmValue::Int:
            integer(v.i);
            break;
        case TDfmValue::Float:
            extended(v.d);
            break;
        case TDfmValue::String:
            if (v.s.size() < 256) {
                byte(vaString);
                shortString(v.s, v.line, "string");
            } else {
                byte(vaLString);
                longLength(v.s.size(), v.line);
                out += v.s;
            }
            break;
        case TDfmValue::Ident:
            byte(vaIdent);
            shortString(v.s, v.line, "identifier");
            break;
        case TDfmValue::False:
            byte(vaFalse);
            break;
        case TDfmValue::True:
            byte(vaTrue);
            break;
        case TDfmValue::Nil:
            byte(vaNil);
            break;
        case TDfmValue::Binary:
            byte(vaBinary);
            longLength(v.s.size(), v.line);
            out += v.s;
            break;
        case TDfmValue::Set:
            byte(vaSet);
            for (const auto& s : v.set) name(s, v.line, "set element");
            byte(0);
            break;
        case TDfmValue::List:
            byte(vaList);
            for (const auto& e : v.list) {
                if (e.kind == TDfmValue::Null) fail(e.line, "empty list element");
                value(e);
            }
            byte(vaNull);
            break;
        case TDfmValue::Collection:
            byte(vaCollection);
            for (const auto& item : v.items) {
                if (item.hasIndex) integer(item.index);
                byte(vaList);
                props(item.props);
            }
            byte(vaNull);
            break;
        case TDfmValue::Null:
            byte(vaNull);
            break;
        }
    }
    void object(const TDfmObject& o) {
        // A class name of 240 bytes or more, or an empty one, would read as the
        // prefix byte or as the end of the list: a prefix without flags goes first.
        bool prefix = o.inherited || o.isInline || o.position >= 0 || o.className.empty() ||
                      o.className.size() >= 0xF0;
        if (prefix) {
            byte(uint8_t(0xF0 | (o.inherited ? 1 : 0) | (o.position >= 0 ? 2 : 0) |
                         (o.isInline ? 4 : 0)));
            if (o.position >= 0) integer(o.position);
        }
        shortString(o.className, o.line, "class name");
        shortString(o.name, o.line, "component name");
        props(o.props);
        for (const auto& c : o.children) object(c);
        byte(0);
    }

private:
    bool fromBinary_;
};

std::string quoteText(const std::string& s) {
    if (s.empty()) return "''";
    std::string r;
    bool inQuote = false;
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 32 && c < 127) {
            if (!inQuote) {
                r += '\'';
                inQuote = true;
            }
            r += ch;
            if (ch == '\'') r += '\'';
        } else {
            if (inQuote) {
                r += '\'';
                inQuote = false;
            }
            r += "#" + IntToStr(c);
        }
    }
    if (inQuote) r += '\'';
    return r;
}

void writeValue(std::string& out, const TDfmValue& v, const std::string& indent);

void writeProps(std::string& out, const std::vector<TDfmProp>& ps, const std::string& indent) {
    for (const auto& p : ps) {
        out += indent + p.name + " = ";
        writeValue(out, p.value, indent);
        out += "\r\n";
    }
}

void writeValue(std::string& out, const TDfmValue& v, const std::string& indent) {
    switch (v.kind) {
    case TDfmValue::Int:
        out += IntToStr(v.i);
        break;
    case TDfmValue::Float: {
        // Shortest form that reads back exactly, whatever the locale.
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v.d);
        std::string s(buf, r.ptr);
        if (s.find_first_of(".e") == std::string::npos) s += ".0";
        out += s;
        break;
    }
    case TDfmValue::String:
        out += quoteText(v.s);
        break;
    case TDfmValue::Ident:
        out += v.s;
        break;
    case TDfmValue::False:
        out += "False";
        break;
    case TDfmValue::True:
        out += "True";
        break;
    case TDfmValue::Nil:
        out += "nil";
        break;
    case TDfmValue::Null:
        out += "nil";
        break;
    case TDfmValue::Set: {
        out += "[";
        for (size_t i = 0; i < v.set.size(); ++i) out += (i ? ", " : "") + v.set[i];
        out += "]";
        break;
    }
    case TDfmValue::List:
        out += "(";
        for (const auto& e : v.list) {
            out += "\r\n" + indent + "  ";
            writeValue(out, e, indent + "  ");
        }
        out += ")";
        break;
    case TDfmValue::Collection:
        out += "<";
        for (const auto& item : v.items) {
            out += "\r\n" + indent + "  item";
            if (item.hasIndex) out += " [" + IntToStr(item.index) + "]";
            out += "\r\n";
            writeProps(out, item.props, indent + "    ");
            out += indent + "  end";
        }
        out += ">";
        break;
    case TDfmValue::Binary: {
        out += "{";
        static const char* hex = "0123456789ABCDEF";
        for (size_t i = 0; i < v.s.size(); ++i) {
            if (i % 32 == 0) out += "\r\n" + indent + "  ";
            unsigned char c = static_cast<unsigned char>(v.s[i]);
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        out += "}";
        break;
    }
    }
}

bool textIdent(const std::string& s) {
    auto start = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (s.empty() || !start(s[0])) return false;
    for (char c : s)
        if (!start(c) && !IsDigit(c) && c != '.') return false;
    return true;
}

// What the text form cannot hold, refused before anything is written.
class TextCheck {
public:
    explicit TextCheck(bool fromBinary) : fromBinary_(fromBinary) {}

    void object(const TDfmObject& o) {
        if (!textIdent(o.className)) fail(o.line, "class name '" + o.className + "'");
        if (!o.name.empty() && !textIdent(o.name)) fail(o.line, "name '" + o.name + "'");
        if (o.inherited && o.isInline) fail(o.line, "inherited inline object");
        props(o.props);
        for (const auto& c : o.children) object(c);
    }

private:
    void props(const std::vector<TDfmProp>& ps) {
        for (const auto& p : ps) {
            if (!textIdent(p.name) || SameText(p.name, "end") || SameText(p.name, "object") ||
                SameText(p.name, "inherited") || SameText(p.name, "inline"))
                fail(p.line, "property name '" + p.name + "'");
            value(p.value);
        }
    }
    void value(const TDfmValue& v) {
        switch (v.kind) {
        case TDfmValue::Float:
            if (!std::isfinite(v.d)) fail(v.line, "float out of range");
            break;
        case TDfmValue::Null:
            fail(v.line, "empty value");
        case TDfmValue::Ident:
            if (!textIdent(v.s) || SameText(v.s, "True") || SameText(v.s, "False") ||
                SameText(v.s, "nil"))
                fail(v.line, "identifier '" + v.s + "'");
            break;
        case TDfmValue::Set:
            for (const auto& e : v.set)
                if (!textIdent(e)) fail(v.line, "set element '" + e + "'");
            break;
        case TDfmValue::List:
            for (const auto& e : v.list) value(e);
            break;
        case TDfmValue::Collection:
            for (const auto& item : v.items) props(item.props);
            break;
        default:
            break;
        }
    }
    [[noreturn]] void fail(int line, const std::string& what) const {
        unwritable(fromBinary_, line, what + " cannot be written in the text form");
    }
    bool fromBinary_;
};

void writeObject(std::string& out, const TDfmObject& o, const std::string& indent) {
    out += indent + (o.inherited ? "inherited " : o.isInline ? "inline " : "object ");
    out += o.name.empty() ? o.className : o.name + ": " + o.className;
    if (o.position >= 0) out += " [" + IntToStr(o.position) + "]";
    out += "\r\n";
    writeProps(out, o.props, indent + "  ");
    for (const auto& c : o.children) writeObject(out, c, indent + "  ");
    out += indent + "end\r\n";
}

} // namespace

bool IsBinaryDfm(const std::string& data) {
    return binaryStart(data) != std::string::npos;
}

TDfmObject ParseDfmText(const std::string& text, const std::string& fileName) {
    TextParser p(text, fileName);
    TDfmObject o = p.object();
    p.end();
    return o;
}

TDfmObject ParseDfmBinary(const std::string& data, const std::string& fileName) {
    size_t start = binaryStart(data);
    if (start == std::string::npos)
        throw EFormReadError((fileName.empty() ? std::string("form file") : fileName) +
                             ": byte offset 0: not a binary form file");
    BinaryParser p(data, start, fileName);
    TDfmObject o = p.object();
    o.binary = true;
    return o;
}

TDfmObject ParseDfm(const std::string& data, const std::string& fileName) {
    return IsBinaryDfm(data) ? ParseDfmBinary(data, fileName) : ParseDfmText(data, fileName);
}

std::string WriteDfmBinary(const TDfmObject& root, bool resourceHeader) {
    BinaryWriter w(root.binary);
    w.out = "TPF0";
    w.object(root);
    if (!resourceHeader) return w.out;
    // The header's name ends at a zero, and $FF first would make it a number.
    std::string name;
    for (char c : UpperCase(root.className))
        if (c != '\0') name += c;
    while (!name.empty() && uint8_t(name[0]) == 0xFF) name.erase(0, 1);
    std::string h;
    h += char(0xFF);
    h += char(10);
    h += char(0);
    h += name;
    h += char(0);
    h += char(0x30);
    h += char(0x10);
    uint32_t size = uint32_t(w.out.size());
    for (int i = 0; i < 4; ++i) h += char((size >> (8 * i)) & 255);
    return h + w.out;
}

std::string WriteDfmText(const TDfmObject& root) {
    TextCheck(root.binary).object(root);
    std::string out;
    writeObject(out, root, "");
    return out;
}

std::string ObjectTextToBinary(const std::string& text) {
    return WriteDfmBinary(ParseDfmText(text));
}

std::string ObjectBinaryToText(const std::string& data) {
    return WriteDfmText(ParseDfmBinary(data));
}
