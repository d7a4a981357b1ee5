#include "platform/rtl/Variant.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ObjectCore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// What an operation raised, so tables can name expected failures.
enum class Raised {
    Nothing,
    Cast,
    Overflow,
    InvalidOp,
    NotArray,
    BadIndex,
    ArrayCreate,
    DivByZero,
    IntOverflow,
    ZeroDivide,
    InvalidFloat,
    FloatOverflow,
    Other
};

template <class F> Raised raised(F&& f) {
    try {
        f();
        return Raised::Nothing;
    } catch (const EVariantTypeCastError&) {
        return Raised::Cast;
    } catch (const EVariantOverflowError&) {
        return Raised::Overflow;
    } catch (const EVariantInvalidOpError&) {
        return Raised::InvalidOp;
    } catch (const EVariantNotArrayError&) {
        return Raised::NotArray;
    } catch (const EVariantBadIndexError&) {
        return Raised::BadIndex;
    } catch (const EVariantArrayCreateError&) {
        return Raised::ArrayCreate;
    } catch (const EDivByZero&) {
        return Raised::DivByZero;
    } catch (const EIntOverflow&) {
        return Raised::IntOverflow;
    } catch (const EZeroDivide&) {
        return Raised::ZeroDivide;
    } catch (const EInvalidOp&) {
        return Raised::InvalidFloat;
    } catch (const EOverflow&) {
        return Raised::FloatOverflow;
    } catch (...) {
        return Raised::Other;
    }
}

std::string describe(const Variant& v) {
    std::string text;
    try {
        text = VarToStr(v);
    } catch (...) {
        text = "?";
    }
    return "type " + std::to_string(v.VType()) + " '" + text + "'";
}

class VariantTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFormatSettings(); }
    void TearDown() override { ResetFormatSettings(); }
};

Variant intArray(std::vector<int> values) {
    std::vector<Variant> v(values.begin(), values.end());
    return VarArrayOf(v);
}

} // namespace

TEST_F(VariantTest, TypeCodesAreThePlatformsOwn) {
    struct Case {
        Variant v;
        TVarType type;
    } cases[] = {
        {Variant(), 0},
        {Variant::Null(), 1},
        {Variant::Smallint(-5), 2},
        {Variant(7), 3},
        {Variant::Single(1.5f), 4},
        {Variant(1.5), 5},
        {Variant::Currency(2.5), 6},
        {Variant::Date(36526), 7},
        {Variant::OleStr("x"), 8},
        {Variant(true), 11},
        {Variant::Byte(200), 17},
        {Variant("abc"), 256},
        {Variant('c'), 256},
        {Variant::FromObject(100), 0},
        {VarArrayCreate({0, 2}, varVariant), 0x200C},
        {VarArrayCreate({0, 2}, varInteger), 0x2003},
        {VarArrayOf({Variant(1)}), 0x200C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.v));
        EXPECT_EQ(VarType(c.v), c.type);
    }
}

TEST_F(VariantTest, ConversionToInteger) {
    struct Case {
        Variant v;
        int expected;
        Raised error;
    } cases[] = {
        {Variant("42"), 42, Raised::Nothing},
        {Variant(" 42 "), 42, Raised::Nothing},
        {Variant("$1F"), 31, Raised::Nothing},
        {Variant("-17"), -17, Raised::Nothing},
        // A real in a string is rounded, half to even.
        {Variant("2,5"), 2, Raised::Nothing},
        {Variant("3,5"), 4, Raised::Nothing},
        {Variant("1.5"), 0, Raised::Cast}, // "." is no decimal separator here
        {Variant("abc"), 0, Raised::Cast},
        {Variant(""), 0, Raised::Cast},
        {Variant(true), -1, Raised::Nothing},
        {Variant(false), 0, Raised::Nothing},
        {Variant(2.5), 2, Raised::Nothing},
        {Variant(-2.5), -2, Raised::Nothing},
        {Variant(3.5), 4, Raised::Nothing},
        {Variant(-3.7), -4, Raised::Nothing},
        {Variant(), 0, Raised::Nothing},
        {Variant::Null(), 0, Raised::Cast},
        {Variant(1e10), 0, Raised::Overflow},
        {Variant("99999999999"), 0, Raised::Overflow},
        {Variant::Currency(1.5), 2, Raised::Nothing},
        {Variant::Date(1.75), 2, Raised::Nothing},
        {Variant::Byte(255), 255, Raised::Nothing},
        {Variant::Smallint(-32768), -32768, Raised::Nothing},
        {VarArrayOf({}), 0, Raised::Cast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.v));
        int got = 0;
        EXPECT_EQ(raised([&] { got = c.v.AsInteger(); }), c.error);
        if (c.error == Raised::Nothing) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST_F(VariantTest, ConversionToString) {
    struct Case {
        Variant v;
        std::string expected;
    } cases[] = {
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(-7), "-7"},
        {Variant::Smallint(12), "12"},
        {Variant::Byte(3), "3"},
        {Variant(1.5), "1,5"},
        {Variant(0.1 + 0.2), "0,3"},
        {Variant(1e20), "1E20"},
        {Variant(0.0001), "0,0001"},
        {Variant(0.00001), "1E-5"},
        {Variant::Single(0.1f), "0,1"},
        {Variant::Currency(12.5), "12,5"},
        {Variant::CurrencyRaw(1), "0,0001"},
        {Variant::CurrencyRaw(-123456789), "-12345,6789"},
        {Variant::Date(EncodeDate(2024, 3, 5)), "2024-03-05"},
        {Variant::Date(0.5), "12:00:00"},
        {Variant::Date(36526.5), "2000-01-01 12:00:00"},
        {Variant(), ""},
        {Variant::FromObject(100), ""},
        {Variant::OleStr("ole"), "ole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.v.AsString(), c.expected);
    }
    EXPECT_EQ(raised([] { (void)Variant::Null().AsString(); }), Raised::Cast);
    EXPECT_EQ(VarToStr(Variant::Null()), "");
    EXPECT_EQ(raised([] { (void)VarArrayOf({}).AsString(); }), Raised::Cast);

    FormatSettings().DecimalSeparator = '.';
    EXPECT_EQ(Variant(1.5).AsString(), "1.5");
}

TEST_F(VariantTest, ConversionToRealBooleanAndDate) {
    struct RealCase {
        Variant v;
        double expected;
        Raised error;
    } reals[] = {
        {Variant("1,5"), 1.5, Raised::Nothing},
        {Variant("-2e3"), -2000, Raised::Nothing},
        {Variant("$10"), 16, Raised::Nothing},
        {Variant(true), -1, Raised::Nothing},
        {Variant::Currency(0.25), 0.25, Raised::Nothing},
        {Variant("x"), 0, Raised::Cast},
        {Variant::Null(), 0, Raised::Cast},
    };
    for (const RealCase& c : reals) {
        SCOPED_TRACE(describe(c.v));
        double got = 0;
        EXPECT_EQ(raised([&] { got = c.v.AsDouble(); }), c.error);
        if (c.error == Raised::Nothing) {
            EXPECT_DOUBLE_EQ(got, c.expected);
        }
    }

    struct BoolCase {
        Variant v;
        bool expected;
        Raised error;
    } bools[] = {
        {Variant("true"), true, Raised::Nothing}, {Variant("FALSE"), false, Raised::Nothing},
        {Variant("0"), false, Raised::Nothing},   {Variant("2"), true, Raised::Nothing},
        {Variant("yes"), false, Raised::Cast},    {Variant(0.0), false, Raised::Nothing},
        {Variant(-3), true, Raised::Nothing},     {Variant(), false, Raised::Nothing},
        {Variant::Null(), false, Raised::Cast},
    };
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(describe(c.v));
        bool got = false;
        EXPECT_EQ(raised([&] { got = c.v.AsBoolean(); }), c.error);
        if (c.error == Raised::Nothing) {
            EXPECT_EQ(got, c.expected);
        }
    }

    EXPECT_DOUBLE_EQ(Variant("2024-03-05").AsDate(), EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(Variant("2024-03-05 12:00").AsDate(), EncodeDate(2024, 3, 5) + 0.5);
    EXPECT_DOUBLE_EQ(Variant("36526,5").AsDate(), 36526.5);
    EXPECT_EQ(raised([] { (void)Variant("jutro").AsDate(); }), Raised::Cast);
}

TEST_F(VariantTest, VarAsType) {
    struct Case {
        Variant v;
        TVarType type;
        Variant expected;
        Raised error;
    } cases[] = {
        {Variant("12"), varInteger, Variant(12), Raised::Nothing},
        {Variant(3), varString, Variant("3"), Raised::Nothing},
        {Variant(3), varOleStr, Variant::OleStr("3"), Raised::Nothing},
        {Variant(1), varBoolean, Variant(true), Raised::Nothing},
        {Variant(1.5), varCurrency, Variant::Currency(1.5), Raised::Nothing},
        {Variant("2024-01-02"), varDate, Variant::Date(EncodeDate(2024, 1, 2)), Raised::Nothing},
        {Variant(200), varByte, Variant::Byte(200), Raised::Nothing},
        {Variant(300), varByte, Variant(), Raised::Overflow},
        {Variant(-1), varByte, Variant(), Raised::Overflow},
        {Variant(-32768), varSmallint, Variant::Smallint(-32768), Raised::Nothing},
        {Variant(70000), varSmallint, Variant(), Raised::Overflow},
        {Variant(1e39), varSingle, Variant(), Raised::Overflow},
        {Variant(7), varVariant, Variant(7), Raised::Nothing},
        {Variant(7), varNull, Variant::Null(), Raised::Nothing},
        {Variant(7), varEmpty, Variant(), Raised::Nothing},
        {Variant(7), 999, Variant(), Raised::Cast},
        {Variant::Null(), varString, Variant(), Raised::Cast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.v) + " as " + std::to_string(c.type));
        Variant got;
        EXPECT_EQ(raised([&] { got = VarAsType(c.v, c.type); }), c.error);
        if (c.error == Raised::Nothing) {
            EXPECT_TRUE(got == c.expected) << describe(got);
        }
    }
}

namespace {

using BinOp = Variant (*)(const Variant&, const Variant&);

struct ArithCase {
    const char* name;
    Variant a;
    BinOp op;
    Variant b;
    Variant expected; // compared with the strict equality (type word and value)
    Raised error;
};

} // namespace

TEST_F(VariantTest, ArithmeticPromotesAsThePlatform) {
    const Variant obj = Variant::FromObject(100);
    const ArithCase cases[] = {
        {"int + int", Variant(2), VarAdd, Variant(3), Variant(5), Raised::Nothing},
        {"add wraps", Variant(INT_MAX), VarAdd, Variant(1), Variant(INT_MIN), Raised::Nothing},
        {"sub wraps", Variant(INT_MIN), VarSub, Variant(1), Variant(INT_MAX), Raised::Nothing},
        {"mul wraps", Variant(65536), VarMul, Variant(65536), Variant(0), Raised::Nothing},
        {"concat", Variant("ab"), VarAdd, Variant("cd"), Variant("abcd"), Raised::Nothing},
        {"string + int is real", Variant("1"), VarAdd, Variant(2), Variant(3.0), Raised::Nothing},
        {"string * int", Variant("1,5"), VarMul, Variant(2), Variant(3.0), Raised::Nothing},
        {"string - string", Variant("5"), VarSub, Variant("2"), Variant(3.0), Raised::Nothing},
        {"bad string", Variant("x"), VarAdd, Variant(1), Variant(), Raised::Cast},
        {"bool is -1", Variant(true), VarAdd, Variant(1), Variant(0), Raised::Nothing},
        {"bool + bool", Variant(true), VarAdd, Variant(true), Variant(-2), Raised::Nothing},
        {"int + real", Variant(1), VarAdd, Variant(1.5), Variant(2.5), Raised::Nothing},
        {"small kinds give integer", Variant::Smallint(2), VarAdd, Variant::Byte(3), Variant(5),
         Raised::Nothing},
        {"single gives double", Variant::Single(0.5f), VarAdd, Variant(1), Variant(1.5),
         Raised::Nothing},
        {"date + int", Variant::Date(1), VarAdd, Variant(1), Variant::Date(2), Raised::Nothing},
        {"date - date", Variant::Date(5), VarSub, Variant::Date(2), Variant::Date(3),
         Raised::Nothing},
        {"currency + int", Variant::Currency(1.5), VarAdd, Variant(1), Variant::Currency(2.5),
         Raised::Nothing},
        {"currency * currency", Variant::Currency(1.5), VarMul, Variant::Currency(2),
         Variant::Currency(3), Raised::Nothing},
        {"currency * real", Variant::Currency(0.0001), VarMul, Variant(0.5),
         Variant::CurrencyRaw(0), Raised::Nothing},
        {"null", Variant::Null(), VarAdd, Variant(1), Variant::Null(), Raised::Nothing},
        {"empty is 0", Variant(), VarAdd, Variant(1), Variant(1), Raised::Nothing},
        {"empty is ''", Variant(), VarAdd, Variant("a"), Variant("a"), Raised::Nothing},
        {"object", obj, VarAdd, Variant(1), Variant(), Raised::InvalidOp},
        {"array", VarArrayOf({Variant(1)}), VarAdd, Variant(1), Variant(), Raised::InvalidOp},
        {"real overflow", Variant(1e308), VarMul, Variant(10), Variant(), Raised::FloatOverflow},
        {"/ is real", Variant(7), VarDivide, Variant(2), Variant(3.5), Raised::Nothing},
        {"/ exact", Variant(6), VarDivide, Variant(3), Variant(2.0), Raised::Nothing},
        {"/ by zero", Variant(1), VarDivide, Variant(0), Variant(), Raised::ZeroDivide},
        {"0 / 0", Variant(0), VarDivide, Variant(0.0), Variant(), Raised::InvalidFloat},
        {"/ null", Variant(1), VarDivide, Variant::Null(), Variant::Null(), Raised::Nothing},
        {"div", Variant(7), VarIntDiv, Variant(2), Variant(3), Raised::Nothing},
        {"div truncates", Variant(-7), VarIntDiv, Variant(2), Variant(-3), Raised::Nothing},
        {"mod sign", Variant(7), VarMod, Variant(-2), Variant(1), Raised::Nothing},
        {"mod sign 2", Variant(-7), VarMod, Variant(2), Variant(-1), Raised::Nothing},
        {"div by zero", Variant(7), VarIntDiv, Variant(0), Variant(), Raised::DivByZero},
        {"mod by zero", Variant(7), VarMod, Variant(0), Variant(), Raised::DivByZero},
        {"min div -1", Variant(INT_MIN), VarIntDiv, Variant(-1), Variant(), Raised::IntOverflow},
        {"min mod -1", Variant(INT_MIN), VarMod, Variant(-1), Variant(0), Raised::Nothing},
        {"div rounds reals", Variant(7.6), VarIntDiv, Variant(2), Variant(4), Raised::Nothing},
        {"div string", Variant("7"), VarIntDiv, Variant(2), Variant(3), Raised::Nothing},
        {"and bool", Variant(true), VarAnd, Variant(false), Variant(false), Raised::Nothing},
        {"or bool", Variant(true), VarOr, Variant(false), Variant(true), Raised::Nothing},
        {"xor bool", Variant(true), VarXor, Variant(true), Variant(false), Raised::Nothing},
        {"and int", Variant(12), VarAnd, Variant(10), Variant(8), Raised::Nothing},
        {"or int", Variant(12), VarOr, Variant(3), Variant(15), Raised::Nothing},
        {"xor int", Variant(12), VarXor, Variant(10), Variant(6), Raised::Nothing},
        {"bool and int", Variant(true), VarAnd, Variant(1), Variant(1), Raised::Nothing},
        {"bool string", Variant("True"), VarAnd, Variant(true), Variant(true), Raised::Nothing},
        {"null and", Variant::Null(), VarAnd, Variant(true), Variant::Null(), Raised::Nothing},
        {"shl", Variant(1), VarShl, Variant(4), Variant(16), Raised::Nothing},
        {"shl mod 32", Variant(1), VarShl, Variant(33), Variant(2), Raised::Nothing},
        {"shl to sign", Variant(1), VarShl, Variant(31), Variant(INT_MIN), Raised::Nothing},
        {"shr logical", Variant(-1), VarShr, Variant(28), Variant(15), Raised::Nothing},
        {"shr mod 32", Variant(8), VarShr, Variant(35), Variant(1), Raised::Nothing},
        {"shr negative count", Variant(8), VarShr, Variant(-29), Variant(1), Raised::Nothing},
    };
    for (const ArithCase& c : cases) {
        SCOPED_TRACE(c.name);
        Variant got;
        EXPECT_EQ(raised([&] { got = c.op(c.a, c.b); }), c.error);
        if (c.error == Raised::Nothing) {
            EXPECT_TRUE(got == c.expected) << describe(got) << " expected " << describe(c.expected);
        }
    }
}

TEST_F(VariantTest, UnaryOperators) {
    struct Case {
        const char* name;
        Variant a;
        Variant (*op)(const Variant&);
        Variant expected;
        Raised error;
    } cases[] = {
        {"not true", Variant(true), VarNot, Variant(false), Raised::Nothing},
        {"not 0", Variant(0), VarNot, Variant(-1), Raised::Nothing},
        {"not 5", Variant(5), VarNot, Variant(-6), Raised::Nothing},
        {"not null", Variant::Null(), VarNot, Variant::Null(), Raised::Nothing},
        {"not 'False'", Variant("False"), VarNot, Variant(true), Raised::Nothing},
        {"not '3'", Variant("3"), VarNot, Variant(-4), Raised::Nothing},
        {"not object", Variant::FromObject(9), VarNot, Variant(), Raised::InvalidOp},
        {"neg int", Variant(5), VarNeg, Variant(-5), Raised::Nothing},
        {"neg wraps", Variant(INT_MIN), VarNeg, Variant(INT_MIN), Raised::Nothing},
        {"neg smallint", Variant::Smallint(3), VarNeg, Variant(-3), Raised::Nothing},
        {"neg real", Variant(1.5), VarNeg, Variant(-1.5), Raised::Nothing},
        {"neg currency", Variant::Currency(2), VarNeg, Variant::Currency(-2), Raised::Nothing},
        {"neg date", Variant::Date(2), VarNeg, Variant::Date(-2), Raised::Nothing},
        {"neg string", Variant("2"), VarNeg, Variant(-2.0), Raised::Nothing},
        {"neg bool", Variant(true), VarNeg, Variant(1), Raised::Nothing},
        {"neg null", Variant::Null(), VarNeg, Variant::Null(), Raised::Nothing},
        {"neg object", Variant::FromObject(9), VarNeg, Variant(), Raised::InvalidOp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Variant got;
        EXPECT_EQ(raised([&] { got = c.op(c.a); }), c.error);
        if (c.error == Raised::Nothing) {
            EXPECT_TRUE(got == c.expected) << describe(got) << " expected " << describe(c.expected);
        }
    }
}

TEST_F(VariantTest, OperatorsAndCompoundAssignment) {
    Variant s("a");
    for (int i = 0; i < 3; ++i) s += Variant("b");
    EXPECT_TRUE(s == Variant("abbb"));
    Variant n(1);
    n += Variant(2.5);
    EXPECT_TRUE(n == Variant(3.5));
    EXPECT_TRUE(Variant(6) / Variant(4) == Variant(1.5));
    EXPECT_TRUE(-Variant(2) * Variant(3) - Variant(1) == Variant(-7));
}

TEST_F(VariantTest, EqualityComparesTypeWordsFirst) {
    const Variant a = Variant::FromObject(100);
    struct Case {
        const char* name;
        Variant a, b;
        bool strict;
        TVariantRelationship loose;
    } cases[] = {
        {"1 and 1.0", Variant(1), Variant(1.0), false, vrEqual},
        {"1 and '1'", Variant(1), Variant("1"), false, vrEqual},
        {"same ints", Variant(3), Variant(3), true, vrEqual},
        {"strings by bytes", Variant("B"), Variant("a"), false, vrLessThan},
        {"strings", Variant("abc"), Variant("abd"), false, vrLessThan},
        {"same strings", Variant("\xB9"), Variant("\xB9"), true, vrEqual},
        {"same object", a, Variant::FromObject(100), true, vrEqual},
        {"other object", a, Variant::FromObject(101), false, vrNotEqual},
        {"object and Nil", a, Variant(0), false, vrNotEqual},
        {"object and empty", a, Variant(), false, vrNotEqual},
        {"empties", Variant(), Variant(), true, vrEqual},
        {"empty and 0", Variant(), Variant(0), false, vrEqual},
        {"empty and ''", Variant(), Variant(""), false, vrEqual},
        {"nulls", Variant::Null(), Variant::Null(), true, vrEqual},
        {"null below", Variant::Null(), Variant(1), false, vrLessThan},
        {"true is -1", Variant(true), Variant(-1), false, vrEqual},
        {"true above false", Variant(true), Variant(false), false, vrGreaterThan},
        {"bool string", Variant("True"), Variant(true), false, vrEqual},
        {"date and int", Variant::Date(2), Variant(2), false, vrEqual},
        {"date and date text", Variant::Date(EncodeDate(2024, 1, 1)), Variant("2024-01-02"), false,
         vrLessThan},
        {"currency and real", Variant::Currency(1.5), Variant(1.5), false, vrEqual},
        {"smallint and int", Variant::Smallint(1), Variant(1), false, vrEqual},
        {"same arrays", intArray({1, 2}), intArray({1, 2}), true, vrNotEqual},
        {"other arrays", intArray({1, 2}), intArray({1, 3}), false, vrNotEqual},
        {"real order", Variant(2.5), Variant(10), false, vrLessThan},
        {"numeric string order", Variant("10"), Variant(9), false, vrGreaterThan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.strict);
        EXPECT_EQ(VarCompare(c.a, c.b), c.loose);
    }
    EXPECT_EQ(raised([] { VarCompare(Variant("abc"), Variant(1)); }), Raised::Cast);
}

TEST_F(VariantTest, OrderingPredicates) {
    struct Case {
        Variant a, b;
        bool lt, le, gt, ge, eq;
    } cases[] = {
        {Variant(1), Variant(2), true, true, false, false, false},
        {Variant(2), Variant(2.0), false, true, false, true, true},
        {Variant("b"), Variant("a"), false, false, true, true, false},
        {Variant::FromObject(9), Variant(1), false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.a) + " vs " + describe(c.b));
        EXPECT_EQ(VarLess(c.a, c.b), c.lt);
        EXPECT_EQ(VarLessEqual(c.a, c.b), c.le);
        EXPECT_EQ(VarGreater(c.a, c.b), c.gt);
        EXPECT_EQ(VarGreaterEqual(c.a, c.b), c.ge);
        EXPECT_EQ(VarLooseEqual(c.a, c.b), c.eq);
    }
}

TEST_F(VariantTest, FalseTestOfConditions) {
    struct Case {
        Variant v;
        bool isFalse;
        Raised error;
    } cases[] = {
        {Variant(false), true, Raised::Nothing},   {Variant(true), false, Raised::Nothing},
        {Variant(0), true, Raised::Nothing},       {Variant(1), false, Raised::Nothing},
        {Variant(0.0), true, Raised::Nothing},     {Variant(), true, Raised::Nothing},
        {Variant::Null(), false, Raised::Nothing}, {Variant::FromObject(9), false, Raised::Nothing},
        {Variant("False"), true, Raised::Nothing}, {Variant("0"), true, Raised::Nothing},
        {Variant("tak"), false, Raised::Cast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.v));
        bool got = false;
        EXPECT_EQ(raised([&] { got = VarIsFalse(c.v); }), c.error);
        if (c.error == Raised::Nothing) {
            EXPECT_EQ(got, c.isFalse);
        }
    }
}

TEST_F(VariantTest, ArraysWithBounds) {
    Variant a = VarArrayCreate({0, 3}, varVariant);
    EXPECT_TRUE(VarIsArray(a));
    EXPECT_EQ(VarArrayDimCount(a), 1);
    EXPECT_EQ(VarArrayLowBound(a, 1), 0);
    EXPECT_EQ(VarArrayHighBound(a, 1), 3);
    EXPECT_TRUE(a.GetElement(2).IsEmpty());
    // Element 0 holds the count in the script's array constructors.
    a.SetElement(0, Variant(3));
    a.SetElement(3, Variant("z"));
    EXPECT_TRUE(a.GetElement(0) == Variant(3));
    EXPECT_TRUE(a.GetElement(3) == Variant("z"));

    struct Bad {
        const char* name;
        std::function<void()> f;
        Raised error;
    } bad[] = {
        {"above", [&] { a.GetElement(4); }, Raised::BadIndex},
        {"below", [&] { a.SetElement(-1, Variant(1)); }, Raised::BadIndex},
        {"two indices on one dimension",
         [&] {
             a.GetElement({1, 1});
         },
         Raised::BadIndex},
        {"dimension 2", [&] { VarArrayHighBound(a, 2); }, Raised::BadIndex},
        {"not an array", [] { Variant(5).GetElement(0); }, Raised::NotArray},
        {"bounds of a non-array", [] { VarArrayLowBound(Variant("x"), 1); }, Raised::NotArray},
        {"odd bounds", [] { VarArrayCreate({0}, varVariant); }, Raised::ArrayCreate},
        {"high below low",
         [] {
             VarArrayCreate({5, 3}, varVariant);
         },
         Raised::ArrayCreate},
        {"string elements",
         [] {
             VarArrayCreate({0, 1}, varString);
         },
         Raised::ArrayCreate},
        {"too large",
         [] {
             VarArrayCreate({0, INT_MAX}, varVariant);
         },
         Raised::ArrayCreate},
        {"too large 2D",
         [] {
             VarArrayCreate({0, 100000, 0, 100000}, varByte);
         },
         Raised::ArrayCreate},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(raised(b.f), b.error);
    }
    EXPECT_EQ(VarArrayDimCount(Variant(5)), 0);
    EXPECT_EQ(VarArrayHighBound(VarArrayCreate({1, 0}, varVariant), 1), 0);
}

TEST_F(VariantTest, TypedArraysConvertOnStore) {
    Variant a = VarArrayCreate({1, 2}, varInteger);
    EXPECT_TRUE(a.GetElement(1) == Variant(0));
    a.SetElement(1, Variant("12"));
    EXPECT_TRUE(a.GetElement(1) == Variant(12));
    EXPECT_EQ(raised([&] { a.SetElement(2, Variant("x")); }), Raised::Cast);
    EXPECT_TRUE(a.GetElement(2) == Variant(0));

    Variant b = VarArrayCreate({0, 0}, varBoolean);
    EXPECT_TRUE(b.GetElement(0) == Variant(false));
    Variant s = VarArrayCreate({0, 0}, varOleStr);
    EXPECT_TRUE(s.GetElement(0) == Variant::OleStr(""));
}

TEST_F(VariantTest, ArraysCopyAsValues) {
    Variant a = intArray({1, 2, 3});
    Variant b = a;
    b.SetElement(1, Variant(20));
    EXPECT_TRUE(a.GetElement(1) == Variant(2));
    EXPECT_TRUE(b.GetElement(1) == Variant(20));
    // An array stored in itself keeps the old value, not a cycle.
    a.SetElement(0, a);
    Variant inner = a.GetElement(0);
    EXPECT_TRUE(inner == intArray({1, 2, 3}));
}

TEST_F(VariantTest, MultiDimensionalArraysAndRedim) {
    Variant m = VarArrayCreate({1, 2, 0, 2}, varInteger);
    EXPECT_EQ(VarArrayDimCount(m), 2);
    EXPECT_EQ(VarArrayLowBound(m, 2), 0);
    EXPECT_EQ(VarArrayHighBound(m, 2), 2);
    for (int i = 1; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) m.SetElement({i, j}, Variant(i * 10 + j));
    EXPECT_TRUE(m.GetElement({2, 1}) == Variant(21));
    VarArrayRedim(m, 3);
    EXPECT_EQ(VarArrayHighBound(m, 2), 3);
    EXPECT_TRUE(m.GetElement({1, 2}) == Variant(12));
    EXPECT_TRUE(m.GetElement({2, 2}) == Variant(22));
    EXPECT_TRUE(m.GetElement({2, 3}) == Variant(0));
    VarArrayRedim(m, 0);
    EXPECT_TRUE(m.GetElement({2, 0}) == Variant(20));
    EXPECT_EQ(raised([&] { m.GetElement({2, 1}); }), Raised::BadIndex);

    Variant v = VarArrayOf({Variant(1), Variant("a")});
    EXPECT_EQ(VarArrayHighBound(v, 1), 1);
    EXPECT_TRUE(v.GetElement(1) == Variant("a"));
}

TEST_F(VariantTest, ObjectReferencesTravelAsHandles) {
    auto* obj = new TObject;
    Variant v = ObjectToVariant(obj);
    EXPECT_EQ(VarType(v), varEmpty);
    EXPECT_TRUE(v.IsObject());
    EXPECT_FALSE(VarIsEmpty(v));
    EXPECT_EQ(v.ObjectHandle(), obj->Handle());
    EXPECT_EQ(VariantToObject(v), obj);
    // An integer holding a reference reads as one too; 0 is no object.
    EXPECT_EQ(VariantToObject(Variant(int(obj->Handle()))), obj);
    EXPECT_EQ(VariantToObject(Variant(0)), nullptr);
    EXPECT_EQ(VariantToObject(Variant("x")), nullptr);
    EXPECT_TRUE(ObjectToVariant(nullptr).IsEmpty());
    delete obj;
    EXPECT_EQ(VariantToObject(v), nullptr);
}

TEST(IntOpsTest, DefinedResults) {
    struct Case {
        const char* name;
        std::function<int32_t()> f;
        int32_t expected;
        Raised error;
    } cases[] = {
        {"add", [] { return IntOps::Add(INT_MAX, 1); }, INT_MIN, Raised::Nothing},
        {"sub", [] { return IntOps::Sub(INT_MIN, 1); }, INT_MAX, Raised::Nothing},
        {"mul", [] { return IntOps::Mul(INT_MIN, -1); }, INT_MIN, Raised::Nothing},
        {"mul 2", [] { return IntOps::Mul(100000, 100000); }, 1410065408, Raised::Nothing},
        {"neg", [] { return IntOps::Neg(INT_MIN); }, INT_MIN, Raised::Nothing},
        {"shl 32", [] { return IntOps::Shl(5, 32); }, 5, Raised::Nothing},
        {"shl -1", [] { return IntOps::Shl(1, -1); }, INT_MIN, Raised::Nothing},
        {"shl negative value", [] { return IntOps::Shl(-1, 4); }, -16, Raised::Nothing},
        {"shr sign bit", [] { return IntOps::Shr(INT_MIN, 31); }, 1, Raised::Nothing},
        {"div", [] { return IntOps::Div(-9, 4); }, -2, Raised::Nothing},
        {"mod", [] { return IntOps::Mod(-9, 4); }, -1, Raised::Nothing},
        {"div 0", [] { return IntOps::Div(1, 0); }, 0, Raised::DivByZero},
        {"mod 0", [] { return IntOps::Mod(1, 0); }, 0, Raised::DivByZero},
        {"min div -1", [] { return IntOps::Div(INT_MIN, -1); }, 0, Raised::IntOverflow},
        {"min mod -1", [] { return IntOps::Mod(INT_MIN, -1); }, 0, Raised::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t got = 0;
        EXPECT_EQ(raised([&] { got = c.f(); }), c.error);
        if (c.error == Raised::Nothing) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST(VariantErrorsTest, MessagesOfTheOriginal) {
    auto message = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return "";
    };
    EXPECT_EQ(message([] { (void)Variant("x").AsInteger(); }), "Invalid variant type conversion");
    EXPECT_EQ(message([] { VarAdd(Variant::FromObject(9), Variant(1)); }),
              "Invalid variant operation");
    EXPECT_EQ(message([] { Variant(1).GetElement(0); }), "Variant is not an array");
    EXPECT_EQ(message([] { VarArrayOf({}).GetElement(0); }), "Variant array index out of bounds");
    EXPECT_EQ(message([] {
                  VarArrayCreate({1, 0, 2}, varVariant);
              }),
              "Error creating variant array");
    EXPECT_EQ(message([] { VarIntDiv(Variant(1), Variant(0)); }), "Division by zero");
    // Every variant failure can be caught as one class.
    EXPECT_THROW((void)Variant(1e12).AsInteger(), EVariantError);
}
