#include "platform/vcl/FormReader.h"

#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <QString>

namespace {

// --- text form ---

class TextParser {
public:
    TextParser(const std::string& text, const std::string& file) : t_(text), file_(file) {}

    TDfmObject object() {
        skip();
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
            o.position = int(number().i);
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

    TDfmValue number() {
        skip();
        TDfmValue v;
        v.line = line_;
        size_t s = p_;
        if (peek() == '-' || peek() == '+') ++p_;
        if (peek() == '$') {
            ++p_;
            while (p_ < t_.size() && isxdigit(static_cast<unsigned char>(t_[p_]))) ++p_;
            v.kind = TDfmValue::Int;
            std::string txt = t_.substr(s, p_ - s);
            bool neg = txt[0] == '-';
            std::string hex = txt.substr(txt.find('$') + 1);
            v.i = int64_t(std::stoull(hex.empty() ? "0" : hex, nullptr, 16));
            if (neg) v.i = -v.i;
            return v;
        }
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
        std::string txt = t_.substr(s, p_ - s);
        if (txt.empty() || txt == "-" || txt == "+") fail("number expected");
        if (isFloat) {
            v.kind = TDfmValue::Float;
            v.d = std::stod(txt);
        } else {
            v.kind = TDfmValue::Int;
            v.i = std::stoll(txt);
        }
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
                long code = std::stol(t_.substr(s, p_ - s));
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
                    item.index = number().i;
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
                if (isxdigit(static_cast<unsigned char>(h)))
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
        TDfmObject o;
        o.line = int(p_);
        uint8_t b = peek();
        if ((b & 0xF0) == 0xF0) {
            ++p_;
            o.inherited = b & 1;
            o.isInline = b & 4;
            if (b & 2) o.position = int(intValue());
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

    static double extended(const std::string& b) {
        uint64_t mant = 0;
        for (int i = 0; i < 8; ++i) mant |= uint64_t(uint8_t(b[size_t(i)])) << (8 * i);
        int exp = (uint8_t(b[8]) | (uint8_t(b[9]) << 8)) & 0x7FFF;
        bool neg = uint8_t(b[9]) & 0x80;
        if (exp == 0 && mant == 0) return neg ? -0.0 : 0.0;
        double v = std::ldexp(double(mant), exp - 16383 - 63);
        return neg ? -v : v;
    }

    TDfmValue value() {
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
                if (n == vaInt8 || n == vaInt16 || n == vaInt32) {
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
};

size_t binaryStart(const std::string& data) {
    if (data.compare(0, 4, "TPF0") == 0) return 4;
    // The 16-bit resource header: $FF, the type word, the name, flags and size.
    if (!data.empty() && uint8_t(data[0]) == 0xFF) {
        size_t pos = data.find("TPF0");
        if (pos != std::string::npos && pos < 512) return pos + 4;
    }
    return std::string::npos;
}

// --- writers ---

class BinaryWriter {
public:
    std::string out;
    void byte(uint8_t b) { out += char(b); }
    void le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) byte(uint8_t(v >> (8 * i)));
    }
    void shortString(const std::string& s) {
        byte(uint8_t(std::min<size_t>(s.size(), 255)));
        out += s.substr(0, 255);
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
            shortString(p.name);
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
                shortString(v.s);
            } else {
                byte(vaLString);
                le(v.s.size(), 4);
                out += v.s;
            }
            break;
        case TDfmValue::Ident:
            byte(vaIdent);
            shortString(v.s);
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
            le(v.s.size(), 4);
            out += v.s;
            break;
        case TDfmValue::Set:
            byte(vaSet);
            for (const auto& s : v.set) shortString(s);
            byte(0);
            break;
        case TDfmValue::List:
            byte(vaList);
            for (const auto& e : v.list) value(e);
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
        if (o.inherited || o.isInline || o.position >= 0) {
            byte(uint8_t(0xF0 | (o.inherited ? 1 : 0) | (o.position >= 0 ? 2 : 0) |
                         (o.isInline ? 4 : 0)));
            if (o.position >= 0) integer(o.position);
        }
        shortString(o.className);
        shortString(o.name);
        props(o.props);
        for (const auto& c : o.children) object(c);
        byte(0);
    }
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
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v.d);
        std::string s = buf;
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

void writeObject(std::string& out, const TDfmObject& o, const std::string& indent) {
    out += indent + (o.inherited ? "inherited " : o.isInline ? "inline " : "object ");
    out += o.name.empty() ? o.className : o.name + ": " + o.className;
    if (o.position >= 0) out += " [" + IntToStr(o.position) + "]";
    out += "\r\n";
    writeProps(out, o.props, indent + "  ");
    for (const auto& c : o.children) writeObject(out, c, indent + "  ");
    out += indent + "end\r\n";
}

// --- applying a parsed file to components ---

class Loader {
public:
    Loader(TComponent* root, const TFormReadOptions& opt) : root_(root), opt_(opt) {}

    void run(const TDfmObject& dfm) {
        binary_ = dfm.binary;
        auto* rootForm = dynamic_cast<TCustomForm*>(root_);
        if (!dfm.name.empty() && dfm.name != root_->Name())
            root_->SetName(uniqueRootName(dfm.name));
        root_->BeginLoading();
        loaded_.push_back(root_);
        props(root_, dfm.props, true);
        for (const auto& c : dfm.children) child(c, root_);
        fixups();
        for (TComponent* c : loaded_)
            if (TObjectHandles::StateOf(c->Handle()) == TObjectHandles::State::Alive) c->Loaded();
        applyTabOrders();
        if (rootForm && showRoot_) rootForm->Show();
    }

private:
    std::string where(int line) const {
        return (opt_.fileName.empty() ? std::string("form file") : opt_.fileName) +
               (binary_ ? ": byte offset " : ": line ") + IntToStr(line);
    }

    // A second copy of a form is named Form1_1, Form1_2 ...
    std::string uniqueRootName(const std::string& name) const {
        TComponent* owner = root_->Owner();
        if (!owner) return name;
        TComponent* other = owner->FindComponent(name);
        if (!other || other == root_) return name;
        for (int k = 1;; ++k) {
            std::string n = name + "_" + IntToStr(k);
            TComponent* o = owner->FindComponent(n);
            if (!o || o == root_) return n;
        }
    }

    void child(const TDfmObject& o, TComponent* parent) {
        TComponent* c = o.name.empty() ? nullptr : root_->FindComponent(o.name);
        if (!c) {
            const TClassInfo* ci = TClassRegistry::GetClass(o.className);
            if (!ci || !ci->factory())
                throw EFormReadError(where(o.line) + ": Class " + o.className + " not found");
            TObject* made = ci->factory()(root_);
            c = dynamic_cast<TComponent*>(made);
            if (!c) {
                delete made;
                throw EFormReadError(where(o.line) + ": " + o.className + " is not a component");
            }
            try {
                if (!o.name.empty()) c->SetName(o.name);
            } catch (const Exception& e) {
                c->Free();
                throw EFormReadError(where(o.line) + ": " + e.Message());
            }
        }
        c->SetParentComponent(parent);
        c->BeginLoading();
        loaded_.push_back(c);
        props(c, o.props, false);
        for (const auto& k : o.children) child(k, c);
    }

    void props(TObject* obj, const std::vector<TDfmProp>& ps, bool isRoot) {
        for (const auto& p : ps) {
            try {
                prop(obj, p, isRoot);
            } catch (const EFormReadError&) {
                throw;
            } catch (const Exception& e) {
                throw EFormReadError(where(p.line) + ": " + p.name + ": " + e.Message());
            }
        }
    }

    void skipped(const TObject* obj, const TDfmProp& p) {
        if (opt_.reportSkipped)
            std::cerr << toQt(where(p.line) + ": property " + obj->ClassName() + "." + p.name +
                              " skipped")
                             .toUtf8()
                             .constData()
                      << std::endl;
    }

    void prop(TObject* obj, const TDfmProp& p, bool isRoot) {
        // Walk "Font.Style", "Lines.Strings", "Picture.Data" to the last part.
        std::string path = p.name;
        TObject* target = obj;
        size_t dot;
        while ((dot = path.find('.')) != std::string::npos) {
            std::string head = path.substr(0, dot);
            const TPropInfo* pi = target->classInfo().FindProperty(head);
            TObject* sub = pi && pi->object ? pi->object(*target) : nullptr;
            if (!sub) {
                skipped(obj, p);
                return;
            }
            target = sub;
            path = path.substr(dot + 1);
        }
        if (auto* strings = dynamic_cast<TStrings*>(target); strings && SameText(path, "Strings")) {
            if (p.value.kind != TDfmValue::List)
                throw EFormReadError(where(p.line) + ": list expected");
            strings->BeginUpdate();
            strings->Clear();
            for (const auto& e : p.value.list) strings->Add(scalarText(e));
            strings->EndUpdate();
            return;
        }
        if (const TEventInfo* ev = target->classInfo().FindEvent(path)) {
            event(target, *ev, p);
            return;
        }
        const TPropInfo* pi = target->classInfo().FindProperty(path);
        if (!pi) {
            skipped(obj, p);
            return;
        }
        if (isRoot && target == obj && SameText(path, "Visible") &&
            dynamic_cast<TCustomForm*>(obj)) {
            showRoot_ = p.value.kind == TDfmValue::True;
            return;
        }
        if (SameText(path, "TabOrder") && dynamic_cast<TWinControl*>(target) &&
            p.value.kind == TDfmValue::Int) {
            tabOrders_.emplace_back(static_cast<TWinControl*>(target), int(p.value.i));
            return;
        }
        assign(target, *pi, p);
    }

    static std::string scalarText(const TDfmValue& v) {
        switch (v.kind) {
        case TDfmValue::String:
        case TDfmValue::Ident:
            return v.s;
        case TDfmValue::Int:
            return IntToStr(v.i);
        case TDfmValue::True:
            return "True";
        case TDfmValue::False:
            return "False";
        default:
            return {};
        }
    }

    void event(TObject* target, const TEventInfo& ev, const TDfmProp& p) {
        if (p.value.kind == TDfmValue::Nil) return;
        if (p.value.kind != TDfmValue::Ident)
            throw EFormReadError(where(p.line) + ": handler name expected");
        auto* comp = dynamic_cast<TComponent*>(target);
        std::any h;
        if (opt_.findMethod) {
            h = opt_.findMethod(comp, ev, p.value.s);
            if (!h.has_value()) return;
        } else {
            h = root_->MethodAddress(p.value.s);
            if (!h.has_value())
                throw EFormReadError(where(p.line) + ": Method " + p.value.s + " not found");
        }
        try {
            ev.set(*target, h);
        } catch (const Exception& e) {
            throw EFormReadError(where(p.line) + ": " + p.value.s + ": " + e.Message());
        }
    }

    void assign(TObject* target, const TPropInfo& pi, const TDfmProp& p) {
        const TDfmValue& v = p.value;
        auto bad = [&] {
            throw EFormReadError(where(p.line) + ": Invalid property value for " + pi.name);
        };
        switch (pi.kind) {
        case TPropKind::Object: {
            TObject* sub = pi.object ? pi.object(*target) : nullptr;
            if (v.kind == TDfmValue::Collection) {
                auto* coll = dynamic_cast<TCollection*>(sub);
                if (!coll) bad();
                coll->BeginUpdate();
                coll->Clear();
                for (const auto& item : v.items) {
                    TCollectionItem* it = coll->Add();
                    props(it, item.props, false);
                }
                coll->EndUpdate();
                return;
            }
            if (v.kind == TDfmValue::Nil) return;
            bad();
            return;
        }
        case TPropKind::Reference:
            if (v.kind == TDfmValue::Nil) {
                if (pi.setObject) pi.setObject(*target, nullptr);
                return;
            }
            if (v.kind != TDfmValue::Ident) bad();
            fixups_.push_back({target, &pi, v.s, p.line});
            return;
        case TPropKind::Binary:
            if (v.kind != TDfmValue::Binary) bad();
            pi.set(*target, Variant(v.s));
            return;
        default:
            break;
        }
        if (!pi.set) {
            skipped(target, p);
            return;
        }
        Variant value;
        switch (v.kind) {
        case TDfmValue::Int:
            value = Variant(int(int32_t(v.i)));
            break;
        case TDfmValue::Float:
            value = pi.kind == TPropKind::Float ? Variant(v.d) : Variant(int(std::lround(v.d)));
            break;
        case TDfmValue::String:
            value = Variant(v.s);
            break;
        case TDfmValue::True:
            value = Variant(true);
            break;
        case TDfmValue::False:
            value = Variant(false);
            break;
        case TDfmValue::Ident: {
            int n = 0;
            if (pi.kind == TPropKind::Color) {
                TColor c;
                if (!IdentToColor(v.s, c)) bad();
                n = c;
            } else if (pi.kind == TPropKind::Cursor) {
                auto c = CursorIdents().ValueOf(v.s);
                if (!c) bad();
                n = *c;
            } else if (pi.enumInfo) {
                auto e = pi.enumInfo->ValueOf(v.s);
                if (!e) bad();
                n = *e;
            } else if (pi.kind == TPropKind::ShortCut) {
                n = TextToShortCut(v.s);
            } else if (pi.kind == TPropKind::String) {
                value = Variant(v.s);
                break;
            } else
                bad();
            value = Variant(n);
            break;
        }
        case TDfmValue::Set: {
            if (!pi.enumInfo) bad();
            unsigned bits = 0;
            for (const auto& s : v.set) {
                auto e = pi.enumInfo->ValueOf(s);
                if (!e) bad();
                bits |= 1u << *e;
            }
            value = Variant(int(bits));
            break;
        }
        default:
            bad();
        }
        if (pi.kind == TPropKind::Boolean &&
            !(v.kind == TDfmValue::True || v.kind == TDfmValue::False))
            bad();
        pi.set(*target, value);
    }

    struct Fixup {
        TObject* target;
        const TPropInfo* prop;
        std::string name;
        int line;
    };

    void fixups() {
        for (const auto& f : fixups_) {
            TComponent* ref =
                SameText(f.name, root_->Name()) ? root_ : root_->FindComponent(f.name);
            if (!ref) {
                // "Form2.Button1": a component of another form on the screen.
                size_t dot = f.name.find('.');
                if (dot != std::string::npos && Screen)
                    for (int i = 0; i < Screen->FormCount() && !ref; ++i)
                        if (SameText(Screen->Forms(i)->Name(), f.name.substr(0, dot)))
                            ref = Screen->Forms(i)->FindComponent(f.name.substr(dot + 1));
            }
            if (!ref) throw EFormReadError(where(f.line) + ": Component " + f.name + " not found");
            try {
                if (f.prop->setObject) f.prop->setObject(*f.target, ref);
            } catch (const Exception& e) {
                throw EFormReadError(where(f.line) + ": " + f.prop->name + ": " + e.Message());
            }
        }
    }

    void applyTabOrders() {
        std::stable_sort(tabOrders_.begin(), tabOrders_.end(),
                         [](auto& a, auto& b) { return a.second < b.second; });
        for (auto& [c, order] : tabOrders_)
            if (TObjectHandles::StateOf(c->Handle()) == TObjectHandles::State::Alive)
                c->SetTabOrder(order);
    }

    TComponent* root_;
    const TFormReadOptions& opt_;
    std::vector<TComponent*> loaded_;
    std::vector<Fixup> fixups_;
    std::vector<std::pair<TWinControl*, int>> tabOrders_;
    bool showRoot_ = false;
    bool binary_ = false;
};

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
    BinaryWriter w;
    w.out = "TPF0";
    w.object(root);
    if (!resourceHeader) return w.out;
    std::string name = UpperCase(root.className);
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

void ReadComponentFromDfm(const TDfmObject& dfm, TComponent* root,
                          const TFormReadOptions& options) {
    Loader(root, options).run(dfm);
}

void ReadComponentFromString(const std::string& data, TComponent* root,
                             const TFormReadOptions& options) {
    ReadComponentFromDfm(ParseDfm(data, options.fileName), root, options);
}

void ReadComponentFromFile(const std::string& fileName, TComponent* root,
                           TFormReadOptions options) {
    if (options.fileName.empty()) options.fileName = fileName;
    ReadComponentFromString(ReadFileBytes(fileName), root, options);
}

TComponent* CreateComponentFromFile(const std::string& fileName, TComponent* owner,
                                    TFormReadOptions options) {
    if (options.fileName.empty()) options.fileName = fileName;
    TDfmObject dfm = ParseDfm(ReadFileBytes(fileName), options.fileName);
    const TClassInfo* ci = TClassRegistry::GetClass(dfm.className);
    if (!ci || !ci->factory())
        throw EFormReadError(options.fileName + ": line " + IntToStr(dfm.line) + ": Class " +
                             dfm.className + " not found");
    auto* root = dynamic_cast<TComponent*>(ci->factory()(owner));
    if (!root)
        throw EFormReadError(options.fileName + ": " + dfm.className + " is not a component");
    try {
        ReadComponentFromDfm(dfm, root, options);
    } catch (...) {
        root->Free();
        throw;
    }
    return root;
}
