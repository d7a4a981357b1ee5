#pragma once
// The compiled program form: what the compiler hands to the machine, as bytes.
//
// The compiler may rely on:
// - THalOp: the opcode numbers the machine executes (and kHostVarDataOp, the
//   opcode field it writes into the data instruction after 45 and 46);
// - THalProgram: Constants, Labels and Instructions, filled in order, then
//   Write() for the bytes (constants, labels, instructions, each count first);
// - THalConst: the four constant kinds (integer, real, string, boolean);
//   FromVariant() raises "Unknown variable type during writing program" for any
//   other variant kind;
// - ECompilerError (Tokens.h) for every error of this unit.
// Layout: int32 little-endian everywhere; a constant is a tag byte and its
// value; an instruction is 12 bytes: A, B, opcode. Strings longer than 255 bytes
// get a tag of their own with a 32-bit length, so tag 3 keeps its one-byte length.
#include "script/engine/Tokens.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Variant;

// Opcodes. Every other number is invalid and raises "Invalid opcode" when run.
enum class THalOp : int32_t {
    Add = 0,
    Subtract = 1,
    Multiply = 2,
    IntDivide = 3,
    Modulo = 4,
    Divide = 5,
    ShiftLeft = 6,
    ShiftRight = 7,
    Not = 8,
    Or = 9,
    Xor = 10,
    And = 11,
    GreaterEqual = 12,
    Equal = 13,
    LessEqual = 14,
    NotEqual = 15,
    Greater = 16,
    Less = 17,
    Negate = 18,
    Jump = 19,
    JumpIfFalse = 20,
    LoadConst = 23,
    Halt = 26,
    Increment = 29,
    Decrement = 30,
    CallRoutine = 42,
    SetObject = 44,
    ReadHostVar = 45,
    WriteHostVar = 46,
    SetObjectFromSlot = 47,
    Move = 48,
    Call = 49,
    Return = 50,
    NewArray = 51,
    SetElement = 52,
};

// The opcode field of the data instruction that follows 45 and 46 (never run).
inline constexpr int32_t kHostVarDataOp = 34;
// Highest opcode number in use.
inline constexpr int32_t kLastOpcode = 52;

// True for the numbers of the table above.
bool halOpcodeValid(int32_t opcode);

struct THalInstruction {
    int32_t A = 0;
    int32_t B = 0;
    int32_t Opcode = 0;

    THalInstruction() = default;
    THalInstruction(THalOp op, int32_t a = 0, int32_t b = 0)
        : A(a), B(b), Opcode(static_cast<int32_t>(op)) {}
    // A data instruction (its opcode field is an operand, never run).
    static THalInstruction Data(int32_t opcodeField, int32_t a = 0, int32_t b = 0) {
        THalInstruction i;
        i.Opcode = opcodeField;
        i.A = a;
        i.B = b;
        return i;
    }
    bool operator==(const THalInstruction&) const = default;
};

// One entry of the constant pool.
struct THalConst {
    enum Tag : uint8_t {
        tagInteger = 1,
        tagReal = 2,
        tagString = 3,
        tagBoolean = 4,
        tagLongString = 5, // only for strings above 255 bytes
    };
    enum class Kind : uint8_t { Integer, Real, String, Boolean };

    Kind kind = Kind::Integer;
    int32_t intValue = 0;
    double realValue = 0;
    std::string strValue;
    bool boolValue = false;

    static THalConst Integer(int32_t v);
    static THalConst Real(double v);
    static THalConst String(std::string v);
    static THalConst Boolean(bool v);
    // Integer, small-integer and byte kinds to Integer, single and double to
    // Real, string to String, boolean to Boolean; anything else raises
    // "Unknown variable type during writing program".
    static THalConst FromVariant(const Variant& v);
    // The variant the machine loads: integer, double, string or boolean.
    Variant ToVariant() const;

    bool operator==(const THalConst&) const = default;
};

struct THalProgram {
    std::vector<THalConst> Constants;
    // Instruction index of each label; an unplaced label holds 0.
    std::vector<int32_t> Labels;
    std::vector<THalInstruction> Instructions;

    // Appends and answers the index.
    int32_t AddConst(THalConst c);
    int32_t AddLabel(int32_t position = 0);
    int32_t Emit(const THalInstruction& i);

    // The bytes of the form: constants, labels, instructions.
    std::string Write() const;
    void WriteTo(std::string& out) const;
    // Reads what Write wrote. A tag other than 1 to 5 raises "Unknown reader
    // type"; a stream that ends early or holds negative counts raises
    // "Program stream truncated".
    static THalProgram Read(std::string_view bytes);

    bool operator==(const THalProgram&) const = default;
};
