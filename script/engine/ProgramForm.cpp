#include "script/engine/ProgramForm.h"

#include "platform/rtl/Variant.h"

#include <cstring>

bool halOpcodeValid(int32_t opcode) {
    return (opcode >= 0 && opcode <= 20) || opcode == 23 || opcode == 26 || opcode == 29 ||
           opcode == 30 || opcode == 42 || (opcode >= 44 && opcode <= 52);
}

THalConst THalConst::Integer(int32_t v) {
    THalConst c;
    c.kind = Kind::Integer;
    c.intValue = v;
    return c;
}

THalConst THalConst::Real(double v) {
    THalConst c;
    c.kind = Kind::Real;
    c.realValue = v;
    return c;
}

THalConst THalConst::String(std::string v) {
    THalConst c;
    c.kind = Kind::String;
    c.strValue = std::move(v);
    return c;
}

THalConst THalConst::Boolean(bool v) {
    THalConst c;
    c.kind = Kind::Boolean;
    c.boolValue = v;
    return c;
}

THalConst THalConst::FromVariant(const Variant& v) {
    switch (v.VType()) {
    case varSmallint:
    case varInteger:
    case varByte:
        return Integer(v.AsInteger());
    case varSingle:
    case varDouble:
        return Real(v.AsDouble());
    case varString:
        return String(v.AsString());
    case varBoolean:
        return Boolean(v.AsBoolean());
    default:
        throw ECompilerError("Unknown variable type during writing program");
    }
}

Variant THalConst::ToVariant() const {
    switch (kind) {
    case Kind::Integer:
        return Variant(intValue);
    case Kind::Real:
        return Variant(realValue);
    case Kind::String:
        return Variant(strValue);
    case Kind::Boolean:
        return Variant(boolValue);
    }
    return Variant();
}

int32_t THalProgram::AddConst(THalConst c) {
    Constants.push_back(std::move(c));
    return static_cast<int32_t>(Constants.size() - 1);
}

int32_t THalProgram::AddLabel(int32_t position) {
    Labels.push_back(position);
    return static_cast<int32_t>(Labels.size() - 1);
}

int32_t THalProgram::Emit(const THalInstruction& i) {
    Instructions.push_back(i);
    return static_cast<int32_t>(Instructions.size() - 1);
}

namespace {

void putInt(std::string& out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    char b[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF),
                 char((u >> 24) & 0xFF)};
    out.append(b, 4);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : b_(bytes) {}

    [[noreturn]] static void truncated() { throw ECompilerError("Program stream truncated"); }

    void need(size_t n) const {
        if (b_.size() - pos_ < n) truncated();
    }
    uint8_t byte() {
        need(1);
        return static_cast<uint8_t>(b_[pos_++]);
    }
    int32_t int32() {
        need(4);
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= uint32_t(uint8_t(b_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return static_cast<int32_t>(u);
    }
    // A count of entries of at least `entrySize` bytes each; never more than
    // the rest of the stream can hold.
    size_t count(size_t entrySize) {
        int32_t n = int32();
        if (n < 0) truncated();
        need(size_t(n) * entrySize);
        return size_t(n);
    }
    double real() {
        need(8);
        uint64_t u = 0;
        for (int i = 0; i < 8; ++i) u |= uint64_t(uint8_t(b_[pos_ + i])) << (8 * i);
        pos_ += 8;
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    std::string text(size_t n) {
        need(n);
        std::string s(b_.substr(pos_, n));
        pos_ += n;
        return s;
    }

private:
    std::string_view b_;
    size_t pos_ = 0;
};

} // namespace

void THalProgram::WriteTo(std::string& out) const {
    putInt(out, static_cast<int32_t>(Constants.size()));
    for (const THalConst& c : Constants) {
        switch (c.kind) {
        case THalConst::Kind::Integer:
            out.push_back(char(THalConst::tagInteger));
            putInt(out, c.intValue);
            break;
        case THalConst::Kind::Real: {
            out.push_back(char(THalConst::tagReal));
            uint64_t u;
            std::memcpy(&u, &c.realValue, 8);
            for (int i = 0; i < 8; ++i) out.push_back(char((u >> (8 * i)) & 0xFF));
            break;
        }
        case THalConst::Kind::String:
            if (c.strValue.size() <= 255) {
                out.push_back(char(THalConst::tagString));
                out.push_back(char(uint8_t(c.strValue.size())));
            } else {
                out.push_back(char(THalConst::tagLongString));
                putInt(out, static_cast<int32_t>(c.strValue.size()));
            }
            out.append(c.strValue);
            break;
        case THalConst::Kind::Boolean:
            out.push_back(char(THalConst::tagBoolean));
            out.push_back(c.boolValue ? 1 : 0);
            break;
        }
    }
    putInt(out, static_cast<int32_t>(Labels.size()));
    for (int32_t l : Labels) putInt(out, l);
    putInt(out, static_cast<int32_t>(Instructions.size()));
    for (const THalInstruction& i : Instructions) {
        putInt(out, i.A);
        putInt(out, i.B);
        putInt(out, i.Opcode);
    }
}

std::string THalProgram::Write() const {
    std::string out;
    WriteTo(out);
    return out;
}

THalProgram THalProgram::Read(std::string_view bytes) {
    Reader r(bytes);
    THalProgram p;
    size_t n = r.count(2);
    p.Constants.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        uint8_t tag = r.byte();
        switch (tag) {
        case THalConst::tagInteger:
            p.Constants.push_back(THalConst::Integer(r.int32()));
            break;
        case THalConst::tagReal:
            p.Constants.push_back(THalConst::Real(r.real()));
            break;
        case THalConst::tagString: {
            size_t len = r.byte();
            p.Constants.push_back(THalConst::String(r.text(len)));
            break;
        }
        case THalConst::tagLongString: {
            int32_t len = r.int32();
            if (len < 0) Reader::truncated();
            p.Constants.push_back(THalConst::String(r.text(size_t(len))));
            break;
        }
        case THalConst::tagBoolean:
            p.Constants.push_back(THalConst::Boolean(r.byte() != 0));
            break;
        default:
            throw ECompilerError("Unknown reader type");
        }
    }
    n = r.count(4);
    p.Labels.resize(n);
    for (size_t k = 0; k < n; ++k) p.Labels[k] = r.int32();
    n = r.count(12);
    p.Instructions.resize(n);
    for (size_t k = 0; k < n; ++k) {
        THalInstruction& i = p.Instructions[k];
        i.A = r.int32();
        i.B = r.int32();
        i.Opcode = r.int32();
    }
    return p;
}
