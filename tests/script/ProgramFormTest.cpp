#include "script/engine/ProgramForm.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(char(uint8_t(b)));
    return s;
}

std::string int32(int32_t v) {
    uint32_t u = uint32_t(v);
    return bytes({int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)});
}

std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ECompilerError& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

TEST(ProgramForm, EmptyProgramIsAJumpAndAHalt) {
    // What "begin end." compiles to: a jump to the main label and a halt.
    THalProgram p;
    int32_t main = p.AddLabel();
    p.Emit({THalOp::Jump, main});
    p.Labels[size_t(main)] = 1;
    p.Emit({THalOp::Halt});
    const std::string expected = int32(0) + int32(1) + int32(1) + int32(2) + int32(0) + int32(0) +
                                 int32(19) + int32(0) + int32(0) + int32(26);
    EXPECT_EQ(p.Write(), expected);
    EXPECT_EQ(p.Write().size(), 40u);
    EXPECT_EQ(THalProgram::Read(expected), p);
}

TEST(ProgramForm, EveryConstantKindHasItsTag) {
    THalProgram p;
    p.AddConst(THalConst::Integer(-2));
    p.AddConst(THalConst::Real(1.5));
    p.AddConst(THalConst::String("ab"));
    p.AddConst(THalConst::Boolean(true));
    p.AddConst(THalConst::Boolean(false));
    p.AddConst(THalConst::String(""));
    p.Emit({THalOp::LoadConst, 7, 2});
    const std::string expected = int32(6) +                                  // count
                                 bytes({1}) + int32(-2) +                    // integer
                                 bytes({2, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}) +  // 1.5
                                 bytes({3, 2, 'a', 'b'}) +                   // string
                                 bytes({4, 1}) + bytes({4, 0}) +             // booleans
                                 bytes({3, 0}) +                             // ""
                                 int32(0) +                                  // no labels
                                 int32(1) + int32(7) + int32(2) + int32(23); // A, B, opcode
    EXPECT_EQ(p.Write(), expected);
    EXPECT_EQ(THalProgram::Read(expected), p);
}

TEST(ProgramForm, StringLengthBoundary) {
    THalProgram p;
    p.AddConst(THalConst::String(std::string(255, 'x')));
    p.AddConst(THalConst::String(std::string(256, 'y')));
    std::string w = p.Write();
    // 255 bytes keep the one-byte length of tag 3.
    EXPECT_EQ(w.substr(4, 2), bytes({3, 255}));
    // Longer strings are kept whole under tag 5 with a 32-bit length.
    EXPECT_EQ(w.substr(4 + 2 + 255, 5), bytes({5}) + int32(256));
    THalProgram back = THalProgram::Read(w);
    ASSERT_EQ(back.Constants.size(), 2u);
    EXPECT_EQ(back.Constants[0].strValue, std::string(255, 'x'));
    EXPECT_EQ(back.Constants[1].strValue, std::string(256, 'y'));
}

TEST(ProgramForm, BooleansReadBackAsBooleans) {
    std::string w = int32(2) + bytes({4, 0, 4, 7}) + int32(0) + int32(0);
    THalProgram p = THalProgram::Read(w);
    ASSERT_EQ(p.Constants.size(), 2u);
    EXPECT_EQ(p.Constants[0], THalConst::Boolean(false));
    EXPECT_EQ(p.Constants[1], THalConst::Boolean(true)); // any non-zero byte
    Variant v = p.Constants[1].ToVariant();
    EXPECT_EQ(v.VType(), varBoolean);
    EXPECT_EQ(THalConst::Integer(3).ToVariant().VType(), varInteger);
    EXPECT_EQ(THalConst::Real(3).ToVariant().VType(), varDouble);
    EXPECT_EQ(THalConst::String("s").ToVariant().VType(), varString);
}

TEST(ProgramForm, ReaderErrors) {
    EXPECT_EQ(messageOf([] {
                  THalProgram::Read(int32(1) + bytes({7, 0}));
              }),
              "Unknown reader type");
    const char* truncated = "Program stream truncated";
    EXPECT_EQ(messageOf([] { THalProgram::Read(""); }), truncated);
    EXPECT_EQ(messageOf([] { THalProgram::Read(int32(1) + bytes({1, 0, 0})); }), truncated);
    EXPECT_EQ(messageOf([] { THalProgram::Read(int32(1) + bytes({3, 5, 'a'})); }), truncated);
    EXPECT_EQ(messageOf([] { THalProgram::Read(int32(-1)); }), truncated);
    // A count larger than the stream can hold is refused before anything is reserved.
    EXPECT_EQ(messageOf([] { THalProgram::Read(int32(0) + int32(0) + int32(0x7FFFFFFF)); }),
              truncated);
    EXPECT_EQ(messageOf([] { THalProgram::Read(int32(1) + bytes({5}) + int32(-4)); }), truncated);
}

TEST(ProgramForm, ConstantsFromVariants) {
    EXPECT_EQ(THalConst::FromVariant(Variant(5)), THalConst::Integer(5));
    EXPECT_EQ(THalConst::FromVariant(Variant::Smallint(-3)), THalConst::Integer(-3));
    EXPECT_EQ(THalConst::FromVariant(Variant::Byte(200)), THalConst::Integer(200));
    EXPECT_EQ(THalConst::FromVariant(Variant(2.5)), THalConst::Real(2.5));
    EXPECT_EQ(THalConst::FromVariant(Variant::Single(0.5f)), THalConst::Real(0.5));
    EXPECT_EQ(THalConst::FromVariant(Variant("pl")), THalConst::String("pl"));
    EXPECT_EQ(THalConst::FromVariant(Variant(false)), THalConst::Boolean(false));
    for (const Variant& v : {Variant(), Variant::Null(), Variant::Date(1.0), Variant::Currency(1.5),
                             VarArrayOf({Variant(1)})}) {
        EXPECT_EQ(messageOf([&] { THalConst::FromVariant(v); }),
                  "Unknown variable type during writing program");
    }
}

TEST(ProgramForm, OpcodeTable) {
    for (int op = -1; op <= 60; ++op) {
        bool valid = (op >= 0 && op <= 20) || op == 23 || op == 26 || op == 29 || op == 30 ||
                     op == 42 || (op >= 44 && op <= 52);
        EXPECT_EQ(halOpcodeValid(op), valid) << op;
    }
}
