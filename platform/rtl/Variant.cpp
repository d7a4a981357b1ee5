#include "platform/rtl/Variant.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ObjectCore.h"
#include "platform/rtl/SysUtils.h"

#include <climits>
#include <cmath>
#include <cstring>

struct Variant::ArrayData {
    TVarType elementType = varVariant;
    // How many arrays deep the elements reach (1: no element is an array). It
    // only grows; comparing and freeing recurse this deep.
    uint32_t depth = 1;
    std::vector<std::pair<int, int>> bounds; // (low, high) per dimension
    std::vector<Variant> items;              // row-major, last dimension fastest
};

// A bound on nesting keeps comparison and destruction off the end of the stack.
constexpr uint32_t kMaxArrayNesting = 1000;

// Internal access for the free functions of this unit.
struct VariantAccess {
    using ArrayData = Variant::ArrayData;
    using Payload = Variant::Payload;
    static const Variant::Payload& payload(const Variant& v) { return v.u_; }
    static const std::string& str(const Variant& v) { return v.s_; }
    static Variant make(TVarType type, Variant::Payload p) {
        Variant v;
        v.type_ = type;
        v.u_ = p;
        return v;
    }
    static Variant makeArray(TVarType elementType, std::shared_ptr<Variant::ArrayData> data) {
        Variant v;
        v.type_ = TVarType(varArray | elementType);
        v.a_ = std::move(data);
        return v;
    }
    static Variant::ArrayData& mutableArray(Variant& v) { return v.mutableArray(); }
    static const Variant::ArrayData& array(const Variant& v) { return v.array(); }
    static bool strictEqual(const Variant& a, const Variant& b, void (*tick)(void*),
                            void* context);
};

namespace {

[[noreturn]] void castError() {
    throw EVariantTypeCastError("Invalid variant type conversion");
}
[[noreturn]] void overflowError() {
    throw EVariantOverflowError("Variant overflow");
}
[[noreturn]] void invalidOp() {
    throw EVariantInvalidOpError("Invalid variant operation");
}
[[noreturn]] void notArray() {
    throw EVariantNotArrayError("Variant is not an array");
}
[[noreturn]] void badIndex() {
    throw EVariantBadIndexError("Variant array index out of bounds");
}
[[noreturn]] void arrayCreateError() {
    throw EVariantArrayCreateError("Error creating variant array");
}

constexpr int64_t kCurrencyScale = 10000;
// Limits of the currency type: +-922337203685477.5807.
constexpr long double kCurrencyMax = 9223372036854775807.0L / kCurrencyScale;

// Round half to even, as the platform's conversions to integer do.
int32_t roundToInt(double d) {
    double r = std::nearbyint(d);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) overflowError();
    return int32_t(r);
}

int64_t toCurrencyRaw(long double d) {
    if (!(d >= -kCurrencyMax && d <= kCurrencyMax)) overflowError();
    long double r = std::nearbyint(d * kCurrencyScale);
    if (!(r >= -9223372036854775807.0L && r <= 9223372036854775807.0L)) overflowError();
    return int64_t(r);
}

int32_t currencyToInt(int64_t raw) {
    return roundToInt(double(static_cast<long double>(raw) / kCurrencyScale));
}

bool strToBool(const std::string& s, bool& value) {
    std::string t = Trim(s);
    if (SameText(t, "True")) {
        value = true;
        return true;
    }
    if (SameText(t, "False")) {
        value = false;
        return true;
    }
    return false;
}

double strToDouble(const std::string& s) {
    double d;
    if (TryStrToFloat(s, d)) return d;
    int i;
    if (TryStrToInt(s, i)) return i;
    castError();
}

int32_t strToInt(const std::string& s) {
    int i;
    if (TryStrToInt(s, i)) return i;
    double d;
    if (TryStrToFloat(s, d)) return roundToInt(d);
    castError();
}

// Base kinds that decide how two operands meet.
enum class BT { Err, Nul, Emp, Int, Flt, Cur, Str, Bol, Dat };

BT baseType(const Variant& v) {
    switch (v.VType()) {
    case varEmpty:
        return v.IsObject() ? BT::Err : BT::Emp;
    case varNull:
        return BT::Nul;
    case varSmallint:
    case varInteger:
    case varByte:
        return BT::Int;
    case varSingle:
    case varDouble:
        return BT::Flt;
    case varCurrency:
        return BT::Cur;
    case varDate:
        return BT::Dat;
    case varOleStr:
    case varString:
        return BT::Str;
    case varBoolean:
        return BT::Bol;
    default:
        return BT::Err;
    }
}

// The common type of two operands (Int, Flt, Cur, Str, Bol, Dat; Err, Nul).
BT opType(BT l, BT r) {
    if (l == BT::Err || r == BT::Err) return BT::Err;
    if (l == BT::Nul || r == BT::Nul) return BT::Nul;
    if (l == BT::Emp) l = (r == BT::Str) ? BT::Str : BT::Int;
    if (r == BT::Emp) r = (l == BT::Str) ? BT::Str : BT::Int;
    static const BT table[6][6] = {
        // Int     Flt      Cur      Str      Bol      Dat
        {BT::Int, BT::Flt, BT::Cur, BT::Flt, BT::Int, BT::Dat}, // Int
        {BT::Flt, BT::Flt, BT::Cur, BT::Flt, BT::Flt, BT::Dat}, // Flt
        {BT::Cur, BT::Cur, BT::Cur, BT::Cur, BT::Cur, BT::Dat}, // Cur
        {BT::Flt, BT::Flt, BT::Cur, BT::Str, BT::Bol, BT::Dat}, // Str
        {BT::Int, BT::Flt, BT::Cur, BT::Bol, BT::Bol, BT::Dat}, // Bol
        {BT::Dat, BT::Dat, BT::Dat, BT::Dat, BT::Dat, BT::Dat}, // Dat
    };
    auto idx = [](BT t) { return int(t) - int(BT::Int); };
    return table[idx(l)][idx(r)];
}

double checkReal(double result) {
    if (std::isinf(result)) throw EOverflow("Floating point overflow");
    return result;
}

enum class Op { Add, Sub, Mul };

Variant arith(const Variant& a, const Variant& b, Op op) {
    BT t = opType(baseType(a), baseType(b));
    switch (t) {
    case BT::Err:
        invalidOp();
    case BT::Nul:
        return Variant::Null();
    case BT::Str:
        if (op == Op::Add) return Variant(a.AsString() + b.AsString());
        [[fallthrough]];
    case BT::Flt:
    case BT::Dat: {
        double x = t == BT::Dat ? a.AsDate() : a.AsDouble();
        double y = t == BT::Dat ? b.AsDate() : b.AsDouble();
        double r = op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
        r = checkReal(r);
        return t == BT::Dat ? Variant::Date(r) : Variant(r);
    }
    case BT::Cur: {
        int64_t x = a.AsCurrencyRaw(), y = b.AsCurrencyRaw(), r;
        if (op == Op::Mul) {
            long double p = static_cast<long double>(x) * y / kCurrencyScale;
            return Variant::CurrencyRaw(toCurrencyRaw(p / kCurrencyScale));
        }
        if (op == Op::Add ? __builtin_add_overflow(x, y, &r) : __builtin_sub_overflow(x, y, &r))
            overflowError();
        return Variant::CurrencyRaw(r);
    }
    case BT::Int:
    case BT::Bol:
    default: {
        int32_t x = a.AsInteger(), y = b.AsInteger();
        return Variant(op == Op::Add   ? IntOps::Add(x, y)
                       : op == Op::Sub ? IntOps::Sub(x, y)
                                       : IntOps::Mul(x, y));
    }
    }
}

// div, mod, shl, shr: Null gives Null, else both operands as integers.
Variant intOp(const Variant& a, const Variant& b, int32_t (*op)(int32_t, int32_t)) {
    BT t = opType(baseType(a), baseType(b));
    if (t == BT::Err) invalidOp();
    if (t == BT::Nul) return Variant::Null();
    int32_t x = a.AsInteger();
    return Variant(op(x, b.AsInteger()));
}

enum class LogicOp { And, Or, Xor };

Variant logic(const Variant& a, const Variant& b, LogicOp op) {
    BT t = opType(baseType(a), baseType(b));
    if (t == BT::Err) invalidOp();
    if (t == BT::Nul) return Variant::Null();
    if (t == BT::Bol) {
        bool x = a.AsBoolean(), y = b.AsBoolean();
        return Variant(op == LogicOp::And ? (x && y) : op == LogicOp::Or ? (x || y) : (x != y));
    }
    int32_t x = a.AsInteger(), y = b.AsInteger();
    return Variant(op == LogicOp::And ? (x & y) : op == LogicOp::Or ? (x | y) : (x ^ y));
}

template <class T> TVariantRelationship rel(const T& x, const T& y) {
    return x < y ? vrLessThan : (y < x ? vrGreaterThan : vrEqual);
}

size_t flatIndex(const VariantAccess::ArrayData& d, const std::vector<int>& indices) {
    if (indices.size() != d.bounds.size()) badIndex();
    size_t flat = 0;
    for (size_t i = 0; i < indices.size(); ++i) {
        auto [lo, hi] = d.bounds[i];
        if (indices[i] < lo || indices[i] > hi) badIndex();
        flat = flat * size_t(int64_t(hi) - lo + 1) + size_t(int64_t(indices[i]) - lo);
    }
    return flat;
}

bool validElementType(TVarType t) {
    switch (t) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
    case varOleStr:
    case varBoolean:
    case varVariant:
    case varByte:
        return true;
    default:
        return false;
    }
}

Variant defaultElement(TVarType t) {
    return t == varVariant ? Variant() : VarAsType(Variant(), t);
}

// The text of a date-time variant: the date alone at midnight, the time alone
// on day 0, both otherwise.
std::string dateText(double d) {
    double day = std::trunc(d);
    if (d == day) return DateToStr(d);
    if (day == 0) return TimeToStr(d);
    return DateTimeToStr(d);
}

// Exact text of a currency: its digits, the point only when decimals remain.
std::string currencyText(int64_t raw) {
    bool negative = raw < 0;
    uint64_t mag = negative ? 0 - uint64_t(raw) : uint64_t(raw);
    std::string s = std::to_string(mag / kCurrencyScale);
    std::string frac = std::to_string(mag % kCurrencyScale);
    frac.insert(0, 4 - frac.size(), '0');
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) s += FormatSettings().DecimalSeparator + frac;
    return negative ? "-" + s : s;
}

std::string singleText(float f) {
    return FloatToStrF(f, ffGeneral, 7, 0);
}

} // namespace

// ---- construction --------------------------------------------------------

Variant Variant::Null() {
    return VariantAccess::make(varNull, {.c = 0});
}
Variant Variant::Smallint(int16_t value) {
    return VariantAccess::make(varSmallint, {.i = value});
}
Variant Variant::Byte(uint8_t value) {
    return VariantAccess::make(varByte, {.i = value});
}
Variant Variant::Single(float value) {
    return VariantAccess::make(varSingle, {.f = value});
}
Variant Variant::Currency(double value) {
    return CurrencyRaw(toCurrencyRaw(value));
}
Variant Variant::CurrencyRaw(int64_t scaled) {
    return VariantAccess::make(varCurrency, {.c = scaled});
}
Variant Variant::Date(double value) {
    return VariantAccess::make(varDate, {.d = value});
}
Variant Variant::FromObject(uint32_t handle) {
    return VariantAccess::make(varEmpty, {.h = handle});
}

Variant Variant::OleStr(std::string value) {
    Variant v(std::move(value));
    v.type_ = varOleStr;
    return v;
}

bool Variant::IsNumeric() const noexcept {
    switch (type_) {
    case varSmallint:
    case varInteger:
    case varByte:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
        return true;
    default:
        return false;
    }
}

uint32_t Variant::ObjectHandle() const noexcept {
    if (type_ == varEmpty || IsInteger()) return u_.h;
    return 0;
}

// ---- conversions ---------------------------------------------------------

int32_t Variant::AsInteger() const {
    switch (type_) {
    case varEmpty:
        return 0;
    case varSmallint:
    case varInteger:
    case varByte:
        return u_.i;
    case varBoolean:
        return u_.b ? -1 : 0;
    case varSingle:
        return roundToInt(u_.f);
    case varDouble:
    case varDate:
        return roundToInt(u_.d);
    case varCurrency:
        return currencyToInt(u_.c);
    case varString:
    case varOleStr:
        return strToInt(s_);
    default:
        castError();
    }
}

double Variant::AsDouble() const {
    switch (type_) {
    case varEmpty:
        return 0;
    case varSmallint:
    case varInteger:
    case varByte:
        return u_.i;
    case varBoolean:
        return u_.b ? -1 : 0;
    case varSingle:
        return u_.f;
    case varDouble:
    case varDate:
        return u_.d;
    case varCurrency:
        return double(static_cast<long double>(u_.c) / kCurrencyScale);
    case varString:
    case varOleStr:
        return strToDouble(s_);
    default:
        castError();
    }
}

std::string Variant::AsString() const {
    switch (type_) {
    case varEmpty:
        return std::string();
    case varSmallint:
    case varInteger:
    case varByte:
        return IntToStr(u_.i);
    case varBoolean:
        return u_.b ? "True" : "False";
    case varSingle:
        return singleText(u_.f);
    case varDouble:
        return FloatToStr(u_.d);
    case varDate:
        return dateText(u_.d);
    case varCurrency:
        return currencyText(u_.c);
    case varString:
    case varOleStr:
        return s_;
    default:
        castError();
    }
}

bool Variant::AsBoolean() const {
    switch (type_) {
    case varEmpty:
        return false;
    case varSmallint:
    case varInteger:
    case varByte:
        return u_.i != 0;
    case varBoolean:
        return u_.b;
    case varSingle:
        return u_.f != 0;
    case varDouble:
    case varDate:
        return u_.d != 0;
    case varCurrency:
        return u_.c != 0;
    case varString:
    case varOleStr: {
        bool b;
        if (strToBool(s_, b)) return b;
        return strToDouble(s_) != 0;
    }
    default:
        castError();
    }
}

double Variant::AsDate() const {
    if (IsString()) {
        TDateTime d;
        if (TryStrToDateTime(s_, d) || TryStrToFloat(s_, d)) return d;
        castError();
    }
    return AsDouble();
}

double Variant::AsCurrency() const {
    return double(static_cast<long double>(AsCurrencyRaw()) / kCurrencyScale);
}

int64_t Variant::AsCurrencyRaw() const {
    switch (type_) {
    case varCurrency:
        return u_.c;
    case varSmallint:
    case varInteger:
    case varByte:
        return int64_t(u_.i) * kCurrencyScale;
    case varBoolean:
        return u_.b ? -kCurrencyScale : 0;
    case varEmpty:
        return 0;
    default:
        return toCurrencyRaw(AsDouble());
    }
}

// ---- arrays --------------------------------------------------------------

const Variant::ArrayData& Variant::array() const {
    if (!IsArray() || !a_) notArray();
    return *a_;
}

Variant::ArrayData& Variant::mutableArray() {
    if (!IsArray() || !a_) notArray();
    detach();
    return *a_;
}

void Variant::detach() {
    if (a_ && a_.use_count() > 1) a_ = std::make_shared<ArrayData>(*a_);
}

int Variant::DimCount() const {
    return int(array().bounds.size());
}

int Variant::LowBound(int dim) const {
    const ArrayData& d = array();
    if (dim < 1 || dim > int(d.bounds.size())) badIndex();
    return d.bounds[size_t(dim - 1)].first;
}

int Variant::HighBound(int dim) const {
    const ArrayData& d = array();
    if (dim < 1 || dim > int(d.bounds.size())) badIndex();
    return d.bounds[size_t(dim - 1)].second;
}

Variant Variant::GetElement(int index) const {
    return GetElement(std::vector<int>{index});
}

void Variant::SetElement(int index, const Variant& value) {
    SetElement(std::vector<int>{index}, value);
}

Variant Variant::GetElement(const std::vector<int>& indices) const {
    const ArrayData& d = array();
    return d.items[flatIndex(d, indices)];
}

void Variant::SetElement(const std::vector<int>& indices, const Variant& value) {
    const ArrayData& probe = array();
    size_t at = flatIndex(probe, indices);
    // Convert first: the value may be this array itself, or fail to convert.
    Variant stored = probe.elementType == varVariant ? value : VarAsType(value, probe.elementType);
    uint32_t depth = probe.depth;
    if (stored.IsArray() && stored.a_) {
        if (stored.a_->depth >= kMaxArrayNesting) arrayCreateError();
        depth = std::max(depth, stored.a_->depth + 1);
    }
    ArrayData& d = mutableArray();
    d.items[at] = std::move(stored);
    d.depth = depth;
}

// ---- operators -----------------------------------------------------------

Variant& Variant::operator+=(const Variant& r) {
    if (type_ == varInteger && r.type_ == varInteger) {
        u_.i = IntOps::Add(u_.i, r.u_.i);
        return *this;
    }
    if (type_ == varString && r.type_ == varString) {
        s_ += r.s_;
        return *this;
    }
    *this = VarAdd(*this, r);
    return *this;
}

Variant& Variant::operator-=(const Variant& r) {
    *this = VarSub(*this, r);
    return *this;
}

Variant& Variant::operator*=(const Variant& r) {
    *this = VarMul(*this, r);
    return *this;
}

namespace {
// One pair of array elements compared: the counter of a bounded comparison.
void noTick(void*) {}
} // namespace

bool operator==(const Variant& a, const Variant& b) {
    return VariantAccess::strictEqual(a, b, noTick, nullptr);
}

bool VarStrictEqual(const Variant& a, const Variant& b, void (*tick)(void*), void* context) {
    return VariantAccess::strictEqual(a, b, tick ? tick : noTick, context);
}

bool VariantAccess::strictEqual(const Variant& a, const Variant& b, void (*tick)(void*),
                                void* context) {
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
    case varEmpty:
        return a.u_.h == b.u_.h;
    case varNull:
        return true;
    case varString:
    case varOleStr:
        return a.s_ == b.s_;
    default:
        break;
    }
    if (a.IsArray()) {
        // Arrays are shared until written, so nested copies of one array make
        // trees far larger than their storage; one array is equal to itself.
        if (a.a_ && a.a_ == b.a_) return true;
        const Variant::ArrayData& x = a.array();
        const Variant::ArrayData& y = b.array();
        if (x.bounds != y.bounds || x.items.size() != y.items.size()) return false;
        for (size_t i = 0; i < x.items.size(); ++i) {
            tick(context);
            if (!strictEqual(x.items[i], y.items[i], tick, context)) return false;
        }
        return true;
    }
    return VarCompare(a, b) == vrEqual;
}

Variant operator+(const Variant& a, const Variant& b) {
    return VarAdd(a, b);
}
Variant operator-(const Variant& a, const Variant& b) {
    return VarSub(a, b);
}
Variant operator*(const Variant& a, const Variant& b) {
    return VarMul(a, b);
}
Variant operator/(const Variant& a, const Variant& b) {
    return VarDivide(a, b);
}
Variant operator-(const Variant& a) {
    return VarNeg(a);
}

Variant VarAdd(const Variant& a, const Variant& b) {
    if (a.VType() == varInteger && b.VType() == varInteger)
        return Variant(IntOps::Add(VariantAccess::payload(a).i, VariantAccess::payload(b).i));
    return arith(a, b, Op::Add);
}

Variant VarSub(const Variant& a, const Variant& b) {
    if (a.VType() == varInteger && b.VType() == varInteger)
        return Variant(IntOps::Sub(VariantAccess::payload(a).i, VariantAccess::payload(b).i));
    return arith(a, b, Op::Sub);
}

Variant VarMul(const Variant& a, const Variant& b) {
    if (a.VType() == varInteger && b.VType() == varInteger)
        return Variant(IntOps::Mul(VariantAccess::payload(a).i, VariantAccess::payload(b).i));
    return arith(a, b, Op::Mul);
}

Variant VarDivide(const Variant& a, const Variant& b) {
    BT t = opType(baseType(a), baseType(b));
    if (t == BT::Err) invalidOp();
    if (t == BT::Nul) return Variant::Null();
    double x = a.AsDouble(), y = b.AsDouble();
    if (y == 0) {
        if (x == 0 || std::isnan(x)) throw EInvalidOp("Invalid floating point operation");
        throw EZeroDivide("Floating point division by zero");
    }
    return Variant(checkReal(x / y));
}

Variant VarIntDiv(const Variant& a, const Variant& b) {
    return intOp(a, b, IntOps::Div);
}
Variant VarMod(const Variant& a, const Variant& b) {
    return intOp(a, b, IntOps::Mod);
}
Variant VarShl(const Variant& a, const Variant& b) {
    return intOp(a, b, IntOps::Shl);
}
Variant VarShr(const Variant& a, const Variant& b) {
    return intOp(a, b, IntOps::Shr);
}

Variant VarAnd(const Variant& a, const Variant& b) {
    return logic(a, b, LogicOp::And);
}
Variant VarOr(const Variant& a, const Variant& b) {
    return logic(a, b, LogicOp::Or);
}
Variant VarXor(const Variant& a, const Variant& b) {
    return logic(a, b, LogicOp::Xor);
}

Variant VarNot(const Variant& a) {
    switch (baseType(a)) {
    case BT::Err:
        invalidOp();
    case BT::Nul:
        return Variant::Null();
    case BT::Bol:
        return Variant(!a.AsBoolean());
    case BT::Str: {
        bool b;
        if (strToBool(a.AsString(), b)) return Variant(!b);
        return Variant(~a.AsInteger());
    }
    default:
        return Variant(~a.AsInteger());
    }
}

Variant VarNeg(const Variant& a) {
    const VariantAccess::Payload& p = VariantAccess::payload(a);
    switch (a.VType()) {
    case varSmallint:
    case varInteger:
    case varByte:
        return Variant(IntOps::Neg(p.i));
    case varBoolean:
    case varEmpty:
        if (a.IsObject()) invalidOp();
        return Variant(IntOps::Neg(a.AsInteger()));
    case varNull:
        return a;
    case varSingle:
        return Variant::Single(-p.f);
    case varDouble:
        return Variant(-p.d);
    case varDate:
        return Variant::Date(-p.d);
    case varCurrency:
        if (p.c == INT64_MIN) overflowError();
        return Variant::CurrencyRaw(-p.c);
    case varString:
    case varOleStr:
        return Variant(-a.AsDouble());
    default:
        invalidOp();
    }
}

// ---- comparison ----------------------------------------------------------

TVariantRelationship VarCompare(const Variant& a, const Variant& b) {
    if (a.IsArray() || b.IsArray()) return vrNotEqual;
    if (a.VType() == varEmpty && b.VType() == varEmpty) {
        return a.ObjectHandle() == b.ObjectHandle() ? vrEqual : vrNotEqual;
    }
    if (a.IsObject() || b.IsObject()) return vrNotEqual;
    if (a.IsNull() || b.IsNull()) {
        if (a.IsNull() && b.IsNull()) return vrEqual;
        return a.IsNull() ? vrLessThan : vrGreaterThan;
    }
    if (a.VType() == varInteger && b.VType() == varInteger)
        return rel(VariantAccess::payload(a).i, VariantAccess::payload(b).i);
    switch (opType(baseType(a), baseType(b))) {
    case BT::Int:
        return rel(a.AsInteger(), b.AsInteger());
    case BT::Flt: {
        double x = a.AsDouble(), y = b.AsDouble();
        if (std::isnan(x) || std::isnan(y)) return vrNotEqual;
        return rel(x, y);
    }
    case BT::Dat: {
        double x = a.AsDate(), y = b.AsDate();
        if (std::isnan(x) || std::isnan(y)) return vrNotEqual;
        return rel(x, y);
    }
    case BT::Cur:
        return rel(a.AsCurrencyRaw(), b.AsCurrencyRaw());
    case BT::Str: {
        int c = CompareStr(a.AsString(), b.AsString());
        return c < 0 ? vrLessThan : c > 0 ? vrGreaterThan : vrEqual;
    }
    case BT::Bol:
        return rel(a.AsBoolean(), b.AsBoolean());
    default:
        return vrNotEqual;
    }
}

bool VarLooseEqual(const Variant& a, const Variant& b) {
    return VarCompare(a, b) == vrEqual;
}
bool VarLess(const Variant& a, const Variant& b) {
    return VarCompare(a, b) == vrLessThan;
}
bool VarGreater(const Variant& a, const Variant& b) {
    return VarCompare(a, b) == vrGreaterThan;
}

bool VarLessEqual(const Variant& a, const Variant& b) {
    TVariantRelationship r = VarCompare(a, b);
    return r == vrLessThan || r == vrEqual;
}

bool VarGreaterEqual(const Variant& a, const Variant& b) {
    TVariantRelationship r = VarCompare(a, b);
    return r == vrGreaterThan || r == vrEqual;
}

bool VarIsFalse(const Variant& v) {
    if (v.VType() == varBoolean) return !VariantAccess::payload(v).b;
    return VarCompare(v, Variant(false)) == vrEqual;
}

// ---- helpers -------------------------------------------------------------

std::string VarToStr(const Variant& v) {
    return v.IsNull() ? std::string() : v.AsString();
}

Variant VarNull() {
    return Variant::Null();
}
Variant Unassigned() {
    return Variant();
}

Variant VarAsType(const Variant& v, TVarType type) {
    if (type == varVariant) return v;
    if (v.IsArray()) {
        if (type == v.VType()) return v;
        castError();
    }
    switch (type) {
    case varEmpty:
        return Variant();
    case varNull:
        return Variant::Null();
    case varSmallint: {
        int32_t i = v.AsInteger();
        if (i < INT16_MIN || i > INT16_MAX) overflowError();
        return Variant::Smallint(int16_t(i));
    }
    case varInteger:
        return Variant(v.AsInteger());
    case varByte: {
        int32_t i = v.AsInteger();
        if (i < 0 || i > 255) overflowError();
        return Variant::Byte(uint8_t(i));
    }
    case varSingle: {
        double d = v.AsDouble();
        if (std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38) overflowError();
        return Variant::Single(float(d));
    }
    case varDouble:
        return Variant(v.AsDouble());
    case varCurrency:
        return Variant::CurrencyRaw(v.AsCurrencyRaw());
    case varDate:
        return Variant::Date(v.AsDate());
    case varOleStr:
        return Variant::OleStr(v.AsString());
    case varString:
        return Variant(v.AsString());
    case varBoolean:
        return Variant(v.AsBoolean());
    default:
        castError();
    }
}

Variant VarArrayCreate(const std::vector<int>& bounds, TVarType elementType) {
    if (bounds.empty() || bounds.size() % 2 != 0 || !validElementType(elementType))
        arrayCreateError();
    auto data = std::make_shared<VariantAccess::ArrayData>();
    data->elementType = elementType;
    // A bound on the total keeps a script from asking for all memory at once.
    constexpr int64_t kMaxElements = int64_t(1) << 26;
    int64_t total = 1;
    for (size_t i = 0; i < bounds.size(); i += 2) {
        int64_t count = int64_t(bounds[i + 1]) - bounds[i] + 1;
        if (count < 0) arrayCreateError();
        total *= count;
        if (total > kMaxElements) arrayCreateError();
        data->bounds.emplace_back(bounds[i], bounds[i + 1]);
    }
    data->items.assign(size_t(total), defaultElement(elementType));
    return VariantAccess::makeArray(elementType, std::move(data));
}

Variant VarArrayOf(const std::vector<Variant>& values) {
    auto data = std::make_shared<VariantAccess::ArrayData>();
    data->bounds.emplace_back(0, int(values.size()) - 1);
    for (const Variant& v : values)
        if (v.IsArray()) {
            if (VariantAccess::array(v).depth >= kMaxArrayNesting) arrayCreateError();
            data->depth = std::max(data->depth, VariantAccess::array(v).depth + 1);
        }
    data->items = values;
    return VariantAccess::makeArray(varVariant, std::move(data));
}

int VarArrayDimCount(const Variant& v) {
    return v.IsArray() ? v.DimCount() : 0;
}
int VarArrayLowBound(const Variant& v, int dim) {
    return v.LowBound(dim);
}
int VarArrayHighBound(const Variant& v, int dim) {
    return v.HighBound(dim);
}

void VarArrayRedim(Variant& v, int highBound) {
    VariantAccess::ArrayData& d = VariantAccess::mutableArray(v);
    auto& last = d.bounds.back();
    int64_t newCount = int64_t(highBound) - last.first + 1;
    if (newCount < 0 || newCount > (int64_t(1) << 26)) arrayCreateError();
    int64_t oldCount = int64_t(last.second) - last.first + 1;
    int64_t rows = oldCount == 0 ? 0 : int64_t(d.items.size()) / oldCount;
    if (oldCount == 0) {
        rows = 1;
        for (size_t i = 0; i + 1 < d.bounds.size(); ++i)
            rows *= int64_t(d.bounds[i].second) - d.bounds[i].first + 1;
    }
    if (rows * newCount > (int64_t(1) << 26)) arrayCreateError();
    std::vector<Variant> items(size_t(rows * newCount), defaultElement(d.elementType));
    int64_t keep = std::min(oldCount, newCount);
    for (int64_t r = 0; r < rows; ++r)
        for (int64_t c = 0; c < keep; ++c)
            items[size_t(r * newCount + c)] = std::move(d.items[size_t(r * oldCount + c)]);
    d.items = std::move(items);
    last.second = highBound;
}

Variant ObjectToVariant(const TObject* obj) {
    return Variant::FromObject(TObjectHandles::HandleOf(obj));
}

TObject* VariantToObject(const Variant& v) {
    uint32_t h = v.ObjectHandle();
    return h == 0 ? nullptr : TObjectHandles::Resolve(h);
}

// ---- integer operations --------------------------------------------------

int32_t IntOps::Div(int32_t a, int32_t b) {
    if (b == 0) throw EDivByZero("Division by zero");
    if (a == INT32_MIN && b == -1) throw EIntOverflow("Integer overflow");
    return a / b;
}

int32_t IntOps::Mod(int32_t a, int32_t b) {
    if (b == 0) throw EDivByZero("Division by zero");
    if (b == -1) return 0;
    return a % b;
}
