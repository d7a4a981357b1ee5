#pragma once
// Variant: the dynamically typed value of the original platform, with its type
// codes, conversions, operators and variant arrays. Scripts keep every value in
// one; strings are Windows-1250 bytes.
//
// Object references travel as an empty-typed variant (type code 0) whose 32-bit
// payload is an object handle (TObjectHandles). An empty variant without a
// payload is the plain Empty/Unassigned value.
#include "platform/rtl/Exception.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TObject;

using TVarType = uint16_t;

// Type codes as the original platform numbers them (VarType answers these).
enum : TVarType {
    varEmpty = 0x0000,
    varNull = 0x0001,
    varSmallint = 0x0002,
    varInteger = 0x0003,
    varSingle = 0x0004,
    varDouble = 0x0005,
    varCurrency = 0x0006,
    varDate = 0x0007,
    varOleStr = 0x0008,
    varDispatch = 0x0009,
    varError = 0x000A,
    varBoolean = 0x000B,
    varVariant = 0x000C,
    varUnknown = 0x000D,
    varByte = 0x0011,
    varString = 0x0100,
    varTypeMask = 0x0FFF,
    varArray = 0x2000,
    varByRef = 0x4000,
};

// Variant errors. Every one is an EVariantError; the class tells the failure.
KORVANE_EXCEPTION(EVariantError, Exception)
// "Invalid variant type conversion": the value cannot become the wanted type.
KORVANE_EXCEPTION(EVariantTypeCastError, EVariantError)
// "Variant overflow": the value does not fit the wanted type.
KORVANE_EXCEPTION(EVariantOverflowError, EVariantError)
// "Invalid variant operation": the operator is not defined for the operands.
KORVANE_EXCEPTION(EVariantInvalidOpError, EVariantError)
// "Variant is not an array".
KORVANE_EXCEPTION(EVariantNotArrayError, EVariantError)
// "Variant array index out of bounds".
KORVANE_EXCEPTION(EVariantBadIndexError, EVariantError)
// "Error creating variant array".
KORVANE_EXCEPTION(EVariantArrayCreateError, EVariantError)
// Arithmetic failures are the run-time library's own classes (Exception.h):
// integer div/mod by zero raise EDivByZero, the smallest integer div -1 raises
// EIntOverflow, real division by zero EZeroDivide, 0/0 EInvalidOp and a real
// result beyond the double range EOverflow.

// Result of a loose comparison (VarCompare).
enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

class Variant {
public:
    Variant() noexcept = default;
    Variant(int value) noexcept : type_(varInteger) { u_.i = value; }
    Variant(double value) noexcept : type_(varDouble) { u_.d = value; }
    Variant(bool value) noexcept : type_(varBoolean) { u_.b = value; }
    Variant(std::string value) : type_(varString), s_(std::move(value)) {}
    Variant(std::string_view value) : type_(varString), s_(value) {}
    Variant(const char* value) : type_(varString), s_(value ? value : "") {}
    // A character is a one-character string, as the original converts a Char.
    Variant(char value) : type_(varString), s_(1, value) {}
    // No pointer may turn into a boolean by accident.
    template <class T> Variant(T*) = delete;

    // The other kinds.
    static Variant Null();
    static Variant Smallint(int16_t value);
    static Variant Byte(uint8_t value);
    static Variant Single(float value);
    // Rounded to four decimals (the currency type's fixed point).
    static Variant Currency(double value);
    // A currency from its scaled value (value * 10000).
    static Variant CurrencyRaw(int64_t scaled);
    // A date-time: days since 1899-12-30, the fraction the time of day.
    static Variant Date(double value);
    static Variant OleStr(std::string value);
    // An object reference: empty type with the handle as payload (0 gives Empty).
    static Variant FromObject(uint32_t handle);

    // The full type word, array flag included.
    TVarType VType() const noexcept { return type_; }
    // An object reference shares the empty type code but is not empty.
    bool IsEmpty() const noexcept { return type_ == varEmpty && u_.h == 0; }
    bool IsNull() const noexcept { return type_ == varNull; }
    bool IsArray() const noexcept { return (type_ & varArray) != 0; }
    bool IsString() const noexcept { return type_ == varString || type_ == varOleStr; }
    // Smallint, integer or byte.
    bool IsInteger() const noexcept {
        return type_ == varInteger || type_ == varSmallint || type_ == varByte;
    }
    // Integer kinds, single, double, currency and date.
    bool IsNumeric() const noexcept;
    // An empty-typed variant with a non-zero payload.
    bool IsObject() const noexcept { return type_ == varEmpty && u_.h != 0; }
    // The 32-bit payload read as a reference, whatever the type: the handle of
    // an object reference, the value of an integer kind, 0 for anything else.
    uint32_t ObjectHandle() const noexcept;

    // Conversions with the original platform's rules; EVariantError subclasses
    // on failure. Null converts to nothing (VarToStr gives "" for it).
    int32_t AsInteger() const;
    double AsDouble() const;
    std::string AsString() const;
    bool AsBoolean() const;
    double AsDate() const;
    double AsCurrency() const;
    int64_t AsCurrencyRaw() const;

    // Direct access to a string variant's bytes (nullptr for other kinds).
    const std::string* StringPtr() const noexcept { return IsString() ? &s_ : nullptr; }

    // Variant arrays. Indices are checked (EVariantBadIndexError); a non-array
    // raises EVariantNotArrayError. Setting an element of a typed array converts
    // the value to the element type.
    int DimCount() const;
    int LowBound(int dim = 1) const;
    int HighBound(int dim = 1) const;
    Variant GetElement(int index) const;
    void SetElement(int index, const Variant& value);
    Variant GetElement(const std::vector<int>& indices) const;
    void SetElement(const std::vector<int>& indices, const Variant& value);
    // The element type of an array (varVariant for arrays of variants).
    TVarType ElementType() const noexcept { return TVarType(type_ & varTypeMask); }

    // Operators as the platform defines them; see the free functions below.
    Variant& operator+=(const Variant& r);
    Variant& operator-=(const Variant& r);
    Variant& operator*=(const Variant& r);

    // Strict equality as the script language uses it: different type words are
    // never equal; equal type words compare the values (object references by
    // handle, arrays element by element).
    friend bool operator==(const Variant& a, const Variant& b);
    // As ==, calling tick(context) before each pair of array elements it
    // compares (tick may throw to stop a comparison that runs too long).
    friend bool VarStrictEqual(const Variant& a, const Variant& b, void (*tick)(void*),
                               void* context);

private:
    friend struct VariantAccess;
    struct ArrayData;

    TVarType type_ = varEmpty;
    union Payload {
        int32_t i;
        uint32_t h;
        float f;
        double d;
        int64_t c;
        bool b;
    } u_{.c = 0};
    std::string s_;
    std::shared_ptr<ArrayData> a_; // shared until written (copy on write)

    void detach();
    const ArrayData& array() const;
    ArrayData& mutableArray();
};

bool VarStrictEqual(const Variant& a, const Variant& b, void (*tick)(void*), void* context);

Variant operator+(const Variant& a, const Variant& b);
Variant operator-(const Variant& a, const Variant& b);
Variant operator*(const Variant& a, const Variant& b);
// Always a real division.
Variant operator/(const Variant& a, const Variant& b);
Variant operator-(const Variant& a);

// Arithmetic. Numeric promotion: integer kinds and booleans give integers,
// any real gives a double, currency gives currency, a date gives a date; a
// string meets a number as a double and a boolean as a boolean; string + string
// concatenates; Null in an operation gives Null; Empty acts as 0 (or "" beside
// a string); an object reference or an array raises EVariantInvalidOpError.
// Integer results wrap in 32-bit two's complement.
Variant VarAdd(const Variant& a, const Variant& b);
Variant VarSub(const Variant& a, const Variant& b);
Variant VarMul(const Variant& a, const Variant& b);
Variant VarDivide(const Variant& a, const Variant& b); // "/"
Variant VarIntDiv(const Variant& a, const Variant& b); // "div"
Variant VarMod(const Variant& a, const Variant& b);    // "mod"
// Logical on two booleans (or a boolean and a boolean string), bitwise on
// integers otherwise.
Variant VarAnd(const Variant& a, const Variant& b);
Variant VarOr(const Variant& a, const Variant& b);
Variant VarXor(const Variant& a, const Variant& b);
Variant VarNot(const Variant& a);
// Integer shifts; the count is taken modulo 32; shr is a logical shift.
Variant VarShl(const Variant& a, const Variant& b);
Variant VarShr(const Variant& a, const Variant& b);
Variant VarNeg(const Variant& a);

// Loose comparison: mixed operands convert to a common type as for arithmetic
// (a string beside a number converts to a number, else EVariantTypeCastError).
// Null equals only Null and orders below everything else. Arrays, or an object
// reference beside a non-reference, give vrNotEqual.
TVariantRelationship VarCompare(const Variant& a, const Variant& b);
bool VarLooseEqual(const Variant& a, const Variant& b);
bool VarLess(const Variant& a, const Variant& b);
bool VarLessEqual(const Variant& a, const Variant& b);
bool VarGreater(const Variant& a, const Variant& b);
bool VarGreaterEqual(const Variant& a, const Variant& b);
// True when the value compares loosely equal to the boolean False.
bool VarIsFalse(const Variant& v);

// Helpers of the original library.
inline TVarType VarType(const Variant& v) {
    return v.VType();
}
inline bool VarIsNull(const Variant& v) {
    return v.IsNull();
}
inline bool VarIsEmpty(const Variant& v) {
    return v.IsEmpty();
}
inline bool VarIsArray(const Variant& v) {
    return v.IsArray();
}
// As AsString, but Null gives "".
std::string VarToStr(const Variant& v);
// The value converted to the type code (varTypeMask part); EVariantTypeCastError
// for an unknown code.
Variant VarAsType(const Variant& v, TVarType type);
Variant VarNull();
Variant Unassigned();

// Arrays: bounds are (low, high) pairs, one per dimension.
Variant VarArrayCreate(const std::vector<int>& bounds, TVarType elementType);
// A variant array with indices 0..n-1 holding the values.
Variant VarArrayOf(const std::vector<Variant>& values);
int VarArrayDimCount(const Variant& v);
int VarArrayLowBound(const Variant& v, int dim);
int VarArrayHighBound(const Variant& v, int dim);
// Changes the high bound of the last dimension, keeping the elements that remain.
void VarArrayRedim(Variant& v, int highBound);

// Object references through the handle table.
Variant ObjectToVariant(const TObject* obj);
// nullptr for a payload of 0, an unknown or a dead handle.
TObject* VariantToObject(const Variant& v);

// 32-bit integer operations with defined results, as the script machine needs:
// wrap in two's complement; shifts count modulo 32; Div raises EDivByZero for
// a zero divisor and EIntOverflow for INT32_MIN div -1; Mod raises EDivByZero
// (INT32_MIN mod -1 is 0).
namespace IntOps {
inline int32_t Add(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) + uint32_t(b));
}
inline int32_t Sub(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) - uint32_t(b));
}
inline int32_t Mul(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) * uint32_t(b));
}
inline int32_t Neg(int32_t a) {
    return int32_t(0u - uint32_t(a));
}
inline int32_t Shl(int32_t a, int32_t count) {
    return int32_t(uint32_t(a) << (count & 31));
}
inline int32_t Shr(int32_t a, int32_t count) {
    return int32_t(uint32_t(a) >> (count & 31));
}
int32_t Div(int32_t a, int32_t b);
int32_t Mod(int32_t a, int32_t b);
} // namespace IntOps
