#include "script/engine/Compiler.h"

#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

void noop(THalObjectRef, const std::string&, THalArgs&, Variant&) {}

// An engine with a few registrations of each kind the compiler resolves.
class CompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = engine.Routines();
        r.RegisterFunction("LENGTH", noop, {pkValue});                          // 0
        r.RegisterProcedure("PRINT", noop, {pkOpenArray});                      // 1
        r.RegisterFunction("FORMAT", noop, {pkValue, pkOpenArray});             // 2
        r.RegisterProcedure("DELETE", noop, {pkVar, pkValue, pkValue});         // 3
        r.RegisterFunction("F4", noop, {pkValue, pkValue, pkValue, pkValue});   // 4
        r.RegisterFunction("NOW", noop, {pkNone});                              // 5
        r.RegisterProperty("TFOO.CAPTION", noop, noop);                         // 6, 7
        r.RegisterIndexedProperty("TFOO.ITEMS", 1, noop, noop);                 // 8, 9
        r.RegisterProcedure("TPERSISTENT.FREE", noop);                          // 10
        r.RegisterFunction("DOCUMENT.TEXT", noop);                              // 11
        r.RegisterFunction("BAD", noop, std::vector<uint8_t>{pkValue, pkNone}); // 12
        engine.Classes().RegisterClass("TFOO", "TPERSISTENT");
        engine.Classes().RegisterClass("TPERSISTENT", "TOBJECT");
        engine.Constants().RegisterConst("PI", Variant(3.5));
        engine.Constants().RegisterConst("MROK", Variant(1));
        objects["SELF"] = {"TFORM1", 4242};
        objects["FOO1"] = {"TFOO", 77};
    }

    THalProgram compile(const std::string& source) {
        THalCompiler c(engine, halText(source.c_str()));
        c.SetObjectTable(&objects);
        c.Compile();
        return c.Program();
    }

    // The compile error's message, or "" when the source compiles.
    std::string errorOf(const std::string& source) {
        try {
            compile(source);
        } catch (const ECompilerError& e) {
            return e.Message();
        }
        return "";
    }

    THalEngine engine;
    THalObjectTable objects;
};

std::string hex(const std::string& bytes) {
    std::string out;
    char b[3];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X", c);
        out += b;
    }
    return out;
}

// "consts | labels | instructions", each instruction as "op:A,B".
std::string dump(const THalProgram& p) {
    std::string out;
    for (const THalConst& c : p.Constants) {
        switch (c.kind) {
        case THalConst::Kind::Integer:
            out += "i" + std::to_string(c.intValue);
            break;
        case THalConst::Kind::Real: {
            char b[32];
            std::snprintf(b, sizeof b, "r%g", c.realValue);
            out += b;
            break;
        }
        case THalConst::Kind::String:
            out += "'" + c.strValue + "'";
            break;
        case THalConst::Kind::Boolean:
            out += c.boolValue ? "T" : "F";
            break;
        }
        out += " ";
    }
    out += "|";
    for (int32_t l : p.Labels) out += " " + std::to_string(l);
    out += " |";
    for (const THalInstruction& i : p.Instructions)
        out +=
            " " + std::to_string(i.Opcode) + ":" + std::to_string(i.A) + "," + std::to_string(i.B);
    return out;
}

std::string syntaxError(int line, const std::string& message) {
    return halText("Błąd składni w (") + std::to_string(line) + "): \r\n" +
           halText(message.c_str()) + ".";
}

TEST_F(CompilerTest, EmptyProgramBytes) {
    std::string bytes;
    THalCompiler c(engine, "begin end.");
    c.Compile(bytes);
    EXPECT_EQ(hex(bytes), "00000000" // no constants
                          "01000000"
                          "01000000" // one label, at instruction 1
                          "02000000" // two instructions
                          "00000000"
                          "00000000"
                          "13000000" // jump to label 0
                          "00000000"
                          "00000000"
                          "1A000000"); // halt
    EXPECT_EQ(c.SlotCount(), 1001);
}

TEST_F(CompilerTest, ConstantBytesAndTheLongStringTag) {
    std::string bytes;
    const std::string longText(300, 'x');
    THalCompiler c(engine, "var s: string; begin s := 7; s := 2.5; s := 'ab'; s := true; s := '" +
                               longText + "' end.");
    c.Compile(bytes);
    const std::string pool = "05000000"
                             "01"
                             "07000000"
                             "02"
                             "0000000000000440"
                             "03"
                             "02"
                             "6162"
                             "04"
                             "01"
                             "05"
                             "2C010000" +
                             hex(longText);
    EXPECT_EQ(hex(bytes).substr(0, pool.size()), pool);
    EXPECT_EQ(THalProgram::Read(bytes), c.Program());
}

struct Golden {
    const char* name;
    const char* source;
    const char* expected;
};

// Slot numbers: declared variables first, then temporaries from the next slot.
TEST_F(CompilerTest, GoldenPrograms) {
    const Golden cases[] = {
        {"assignment", "var x: integer; begin x := 5 end.", "i5 | 1 | 19:0,0 23:1,0 48:0,1 26:0,0"},
        {"variable copied into a temporary", "var x, y: integer; begin x := y end.",
         "| 1 | 19:0,0 48:2,1 48:0,2 26:0,0"},
        {"precedence", "begin Result := 2 + 3 * 4 end.",
         "i2 i3 i4 | 1 | 19:0,0 23:0,0 23:1,1 23:2,2 2:1,2 0:0,1 46:0,0 34:0,0 26:0,0"},
        {"relational operators as two tokens", "begin Result := 1 < = 2; Result := 1 <> 2 end.",
         "i1 i2 i1 i2 | 1 | 19:0,0 23:0,0 23:1,1 14:0,1 46:0,0 34:0,0 23:0,2 23:1,3 15:0,1 "
         "46:0,0 34:0,0 26:0,0"},
        {"and binds tighter than <", "var a, b, c: integer; begin Result := a < b and c end.",
         "| 1 | 19:0,0 48:3,0 48:4,1 48:5,2 11:4,5 17:3,4 46:0,0 34:3,0 26:0,0"},
        {"unary operators", "var a: integer; begin a := -a; a := not a; a := +a end.",
         "| 1 | 19:0,0 48:1,0 18:1,0 48:0,1 48:1,0 8:1,0 48:0,1 48:1,0 48:0,1 26:0,0"},
        {"if then", "var a: integer; begin if a then a := 1 end.",
         "i1 | 1 5 | 19:0,0 48:1,0 20:1,1 23:1,0 48:0,1 26:0,0"},
        {"if then else", "var a: integer; begin if a then a := 1 else a := 2 end.",
         "i1 i2 | 1 6 8 | 19:0,0 48:1,0 20:1,1 23:1,0 48:0,1 19:2,0 23:1,1 48:0,1 26:0,0"},
        {"while", "var a: integer; begin while a do a := 0 end.",
         "i0 | 1 1 6 | 19:0,0 48:1,0 20:1,2 23:1,0 48:0,1 19:1,0 26:0,0"},
        {"repeat", "var a: integer; begin repeat a := 0 until a end.",
         "i0 | 1 1 | 19:0,0 23:1,0 48:0,1 48:1,0 20:1,1 26:0,0"},
        {"for to", "var i: integer; begin for i := 1 to 3 do begin end end.",
         // the loop leaves before stepping past the last integer
         "i1 i3 i2147483647 | 1 3 13 | 19:0,0 23:1,0 48:0,1 23:1,1 48:2,0 14:2,1 20:2,2 "
         "48:1,0 23:2,2 15:1,2 20:1,2 29:0,0 19:1,0 26:0,0"},
        {"for downto", "var i: integer; begin for i := 3 downto 1 do begin end end.",
         "i3 i1 i-2147483648 | 1 3 13 | 19:0,0 23:1,0 48:0,1 23:1,1 48:2,0 12:2,1 20:2,2 "
         "48:1,0 23:2,2 15:1,2 20:1,2 30:0,0 19:1,0 26:0,0"},
        {"goto and label", "label L; begin L: goto L end.", "| 1 1 | 19:0,0 19:1,0 26:0,0"},
        {"array constructor", "var x: integer; begin x := [1, 2] end.",
         "i1 i2 i2 | 1 | 19:0,0 23:2,0 23:3,1 51:1,2 23:4,2 52:0,4 0:1,0 52:1,2 0:1,0 52:2,3 "
         "0:1,0 48:0,1 26:0,0"},
        {"empty array", "var x: integer; begin x := [] end.",
         "i0 | 1 | 19:0,0 51:1,0 23:2,0 52:0,2 0:1,0 48:0,1 26:0,0"},
        {"strings joined with codes", "var s: string; begin s := 'a'#13#10'b' + #65 end.",
         "'a\r\nb' 'A' | 1 | 19:0,0 23:1,0 23:2,1 0:1,2 48:0,1 26:0,0"},
        {"numbers", "var x: integer; begin x := 3.05; x := $0FF; x := 0x1f; x := $0FFFFFFFF end.",
         "r3.05 i255 i31 i-1 | 1 | 19:0,0 23:1,0 48:0,1 23:1,1 48:0,1 23:1,2 48:0,1 23:1,3 "
         "48:0,1 26:0,0"},
        {"boolean, nil and resident constants",
         "var x: integer; begin x := true; x := nil; x := pi end.",
         "T i0 r3.5 | 1 | 19:0,0 23:1,0 48:0,1 23:1,1 48:0,1 23:1,2 48:0,1 26:0,0"},
        {"host variable read", "var x: integer; begin x := Result end.",
         "| 1 | 19:0,0 45:0,0 34:1,0 48:0,1 26:0,0"},
        {"named object as a constant", "var x: integer; begin x := Self end.",
         "i4242 | 1 | 19:0,0 23:1,0 48:0,1 26:0,0"},
        {"registered function", "var x: integer; begin x := Length('ab') end.",
         "'ab' | 1 | 19:0,0 23:1,0 42:1,0 1:0,0 48:0,1 26:0,0"},
        {"four arguments take two data records", "var x: integer; begin x := F4(x, 1, 2, 3) end.",
         "i1 i2 i3 | 1 | 19:0,0 48:1,0 23:2,0 23:3,1 23:4,2 42:1,4 1:2,3 4:0,0 48:0,1 26:0,0"},
        {"var argument passes its own slot", "var s: string; begin Delete(s, 1, 2) end.",
         "i1 i2 | 1 | 19:0,0 23:1,0 23:2,1 42:1,3 0:1,2 26:0,0"},
        {"open array without brackets", "begin Print(1, 2) end.",
         "i1 i2 i2 | 1 | 19:0,0 23:1,0 23:2,1 51:0,2 23:3,2 52:0,3 0:0,0 52:1,1 0:0,0 52:2,2 "
         "0:0,0 42:0,1 0:0,0 26:0,0"},
        {"open array with brackets", "begin Print([1, 2]) end.",
         "i1 i2 i2 | 1 | 19:0,0 23:1,0 23:2,1 51:0,2 23:3,2 52:0,3 0:0,0 52:1,1 0:0,0 52:2,2 "
         "0:0,0 42:0,1 0:0,0 26:0,0"},
        {"member of a named object", "var x: integer; begin x := Foo1.Caption end.",
         "| 1 | 19:0,0 44:77,0 42:1,6 48:0,1 26:0,0"},
        {"setter", "begin Foo1.Caption := 'x' end.",
         "'x' | 1 | 19:0,0 23:0,0 44:77,0 42:1,7 0:0,0 26:0,0"},
        {"indexed setter", "begin Foo1.Items[1] := 2 end.",
         "i1 i2 | 1 | 19:0,0 23:0,0 23:1,1 44:77,0 42:0,9 0:1,0 26:0,0"},
        {"member through a typed variable and an ancestor", "var f: TFoo; begin f.Free end.",
         "| 1 | 19:0,0 47:0,0 42:1,10 26:0,0"},
        {"unresolved dotted name as written", "var x: integer; begin x := Document.Text end.",
         "| 1 | 19:0,0 42:1,11 48:0,1 26:0,0"},
        {"script procedure with a var parameter",
         "var g: integer; procedure P(var a: integer; b: integer); begin a := b end; "
         "begin P(g, 5) end.",
         // every argument is evaluated before the parameter slots are written
         "i5 | 4 1 | 19:0,0 48:4,2 48:1,4 50:0,0 23:5,0 48:1,0 48:2,5 49:1,0 48:0,1 26:0,0"},
        {"script function result",
         "function F(a: integer): integer; begin Result := a end; begin Result := F(1) + 1 end.",
         "i1 i1 | 4 1 | 19:0,0 48:2,0 48:1,2 50:0,0 23:3,0 48:0,3 49:1,0 48:3,1 23:4,1 0:3,4 "
         "46:0,0 34:3,0 26:0,0"},
        {"forward declaration", "procedure P; forward; procedure P; begin end; begin P end.",
         "| 2 1 | 19:0,0 50:0,0 49:1,0 26:0,0"},
        {"the script's own class through Self",
         "type TForm1 = class x: integer; end; begin Self.x := 2; Result := Self.x end.",
         "i2 | 1 | 19:0,0 23:1,0 48:0,1 48:1,0 46:0,0 34:1,0 26:0,0"},
        {"class method with a field",
         "type TForm1 = class(TForm) x: integer; procedure Go; end; "
         "procedure TForm1.Go; begin x := 1 end; begin end.",
         "i1 | 4 1 | 19:0,0 23:2,0 48:0,2 50:0,0 26:0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dump(compile(c.source)), halText(c.expected));
    }
}

TEST_F(CompilerTest, SameBytesForTheSameProgram) {
    EXPECT_EQ(compile("begin Print(1, 2) end."), compile("begin Print([1, 2]) end."));
    EXPECT_EQ(compile("BEGIN RESULT := 1 END."), compile("begin result:=1 end."));
}

struct ErrorCase {
    const char* source;
    int line;
    const char* message;
};

TEST_F(CompilerTest, ErrorsWithTheirMessagesAndLines) {
    const ErrorCase cases[] = {
        {"program ; begin end.", 1, "Program name expected"},
        {"begin x := 1 end.", 1, "Variable <X> not defined"},
        {"begin\r\n x := 1;\r\n y := 2\r\nend.", 2, "Variable <X> not defined"},
        {"label 1; begin end.", 1, "Label name expected"},
        {"label a, a; begin end.", 1, "Label <A> already defined"},
        {"label a b; begin end.", 1, "Comma or delimeter expected"},
        {"begin goto a end.", 1, "Label <A> not defined"},
        {"begin a: end.", 1, "Label <A> not defined"},
        {"const a = 1; begin end.", 1, "Error in declaration block"},
        {"constructor X; begin end.", 1, "Error in declaration block"},
        {"initialization", 1, "Error in declaration block"},
        {"", 1, "Error in declaration block"},
        {"type T class end; begin end.", 1, "T declaration  error"},
        {"type T = integer; begin end.", 1, "Only class declarations allowed"},
        {"type T = class(1) end; begin end.", 1, "Parent name expected"},
        {"type T = class(A; begin end.", 1, ") Expected"},
        {"type T = class property X: integer; end; begin end.", 1, "Properties not implemented"},
        {"type T = class constructor Create; end; begin end.", 1, "Error in declaration block"},
        {"type T = class x: integer;", 1, "Error in declaration block"},
        {"var 1: integer; begin end.", 1, "Variable name expected"},
        {"var a: integer; a: integer; begin end.", 1, "Variable <A> already defined"},
        {"var a: integer; procedure P; var a: integer; begin end; begin end.", 1,
         "Variable <A> already defined"},
        {"var a; begin end.", 1, "Error in variable declaration block"},
        {"var mrOk: integer; begin end.", 1, "Variable name expected"},
        {"procedure P(1); begin end; begin end.", 1, "Method parameters declaration error"},
        {"procedure P(a; b); begin end; begin end.", 1, "Method declaration error"},
        {"procedure P(var 1: integer); begin end; begin end.", 1, "Identifier expected"},
        {"x", 1, "Error in declaration block"},
        {"begin Result := 1;", 1, "END spodziewany"},
        {"begin if 1 do end.", 1, "THEN spodziewany"},
        {"var a, b, c: integer; begin repeat if a then b := 1 until c end.", 1, "ELSE spodziewany"},
        {"var a: integer; begin while a a := 1 end.", 1, "DO expected"},
        {"var a: integer; begin repeat a := 1; end.", 1, "UNTIL Expected"},
        {"var i: integer; begin for i := 1 until 3 do end.", 1, "TO or DOWNTO expected"},
        {"var i: integer; begin for i := 1 to 3 end.", 1, "DO expected"},
        {"var i: integer; begin for i = 1 to 3 do end.", 1, "Colon expected"},
        {"var i: integer; begin for i : 1 to 3 do end.", 1, "= expected"},
        {"begin for 1 := 1 to 3 do end.", 1, "Variable name expected"},
        {"begin for i := 1 to 3 do end.", 1, "Variable <I> not defined"},
        {"begin Result := Length end.", 1, "( spodziewany"},
        {"begin Result := Length(1 end.", 1, ") spodziewany"},
        {"begin Result := (1 end.", 1, ") spodziewany"},
        {"begin Result := F4(1 2) end.", 1, "Spodziewany przecinek"},
        {"begin Result := Format('%d', 5) end.", 1, "[ expected but 5 found"},
        {"begin Result := [1, 2 end.", 1, "] expected but END found"},
        {"begin ; end.", 1, "Nieznany identyfikator: ;"},
        {"begin Result := 1;; end.", 1, "Nieznany identyfikator: ;"},
        {"begin Result := @ end.", 1, "Nieznany identyfikator: @"},
        {"begin Result := then end.", 1, "Nieznany identyfikator: THEN"},
        {"begin Result := Nothing(1) end.", 1, "Nieznany identyfikator: NOTHING"},
        {"begin Nothing end.", 1, "Nieznany identyfikator: NOTHING"},
        {"procedure TForm1.B(Sender: TObject); begin Sender.Free end; begin end.", 1,
         "Nieznany identyfikator: SENDER.FREE"},
        {"begin Result := Print(1) end.", 1, "Invalid procedure usage"},
        {"procedure P; begin end; begin Result := P end.", 1, "Invalid procedure usage"},
        {"begin Result := Bad(1, 2) end.", 1, "Unsupported parameter type"},
        {"var x: integer; begin Result := x(1) end.", 1, "Variable Result not found for X"},
        {"begin Result := 3. end.", 1, "Real constant declaration error"},
        {"begin Result := 'a'#'b' end.", 1, "String constant declaration error"},
        {"begin Result := #x end.", 1, "String constant declaration error"},
        {"begin Result := $ff end.", 1, "Hex constant declaration error"},
        {"begin Result := 0xZZ end.", 1, "Hex constant declaration error"},
        {"begin Result := 2147483648 end.", 1, "Zły identyfikator <2147483648>"},
        {"begin Result := $100000000 end.", 1, "Zły identyfikator <100000000>"},
        {"begin\r\n\r\ngoto a\r\nend.", 3, "Label <A> not defined"},
        {"label a; begin goto a end.", 1, "Link Error"},
        {"label a; begin a: end.", 1, "Link Error"},
        {"procedure P; forward; begin P end.", 1, "Link Error"},
        {"type T = class procedure M; end; begin end.", 1, "Link Error"},
        {"procedure P; begin end; begin P(); end.", 1, "Spodziewano się średnika"},
        {"begin Result := 1 Result := 2 end.", 1, "Spodziewano się średnika"},
        {"var s: string; begin Delete(1, 1, 1) end.", 1, "Variable name expected"},
        {"begin Delete(Result, 1, 1) end.", 1, "Variable <RESULT> not defined"},
        {"begin Foo1.Nothing := 1 end.", 1, "Variable <TFOO.NOTHING> not defined"},
        {"begin Foo1.Items[1] 2 end.", 1, "Colon expected"},
        {"begin Foo1.Items[1] : 2 end.", 1, "= expected"},
        {"var x: integer; begin x := 1 < 2 < 3 end.", 1, "Spodziewano się średnika"},
        {"begin (* x", 1, "Unexpected EOF in comment block"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(errorOf(c.source), syntaxError(c.line, c.message));
    }
}

TEST_F(CompilerTest, TheLanguageAcceptsItsQuirks) {
    const char* ok[] = {
        "program p; uses a, b; begin end.",
        "unit u; interface implementation begin end.",
        "end.",      // a lone END is an empty program
        "begin end", // the final token may be missing
        "begin end. anything (* is never read",
        "var a, b, c: integer; begin repeat if a then b := 1; until c end.",
        "var a: integer; begin if a then a := 1; end.",
        "label l; begin goto l; l: end.",
        "label l; begin l: goto l end.",
        "procedure P(Sender: TFoo); begin Sender.Free end; begin end.",
        "procedure P(const a, b: integer; var c: string); virtual; stdcall; begin end; begin end.",
        "function F: integer; begin Result := 1; Result := Result + 1 end; begin end.",
        "procedure A; procedure B; begin end; begin B end; begin A end.",
        "type T = class; TR = record end; begin end.",
        "type T = class private a: integer; public procedure M(x: integer); published end; "
        "procedure T.M(x: integer); begin a := x end; begin end.",
        "var Self: integer; begin end.", // a named object is not declared again
        "begin Print() end.",
        "begin Print([]) end.",
        "begin Result := Now end.",
        "begin Result := 'it''s' end.",
        "begin Result := Format('%d', [5]) end.",
    };
    for (const char* source : ok) {
        SCOPED_TRACE(source);
        EXPECT_EQ(errorOf(source), "");
    }
}

TEST_F(CompilerTest, ResultInsideAFunctionWritesItsOwnResultButReadsTheScriptResult) {
    // Result := Result + 1: the read is the host variable (45), the write the
    // function's slot (48).
    THalProgram p = compile("function F: integer; begin Result := Result + 1 end; begin end.");
    EXPECT_EQ(dump(p), "i1 | 7 1 | 19:0,0 45:0,0 34:1,0 23:2,0 0:1,2 48:0,1 50:0,0 26:0,0");
}

TEST_F(CompilerTest, DeepNestingIsASyntaxError) {
    const std::string deep =
        "begin Result := " + std::string(5000, '(') + "1" + std::string(5000, ')') + " end.";
    EXPECT_EQ(errorOf(deep), syntaxError(1, "Nesting too deep"));
    std::string statements = "var a: integer; begin ";
    for (int i = 0; i < 5000; ++i) statements += "if a then ";
    statements += "a := 1 end.";
    EXPECT_EQ(errorOf(statements), syntaxError(1, "Nesting too deep"));
    std::string negations;
    for (int i = 0; i < 5000; ++i) negations += "- ";
    EXPECT_EQ(errorOf("begin Result := " + negations + "1 end."),
              syntaxError(1, "Nesting too deep"));
    EXPECT_EQ(
        errorOf("begin Result := " + std::string(50, '(') + "1" + std::string(50, ')') + " end."),
        "");
}

TEST_F(CompilerTest, ManyCallStatementsGrowTheSlotFile) {
    std::string source = "var s: string; begin\r\n";
    for (int i = 0; i < 2000; ++i) source += "Print(s);\r\n";
    source += "end.";
    THalCompiler c(engine, source);
    c.Compile();
    EXPECT_GT(c.SlotCount(), 2000);
}

TEST_F(CompilerTest, IdentifiersAndParentClassAreKept) {
    THalCompiler c(engine, halText("type TForm1 = class(TForm) procedure Click(Sender: TFoo); end; "
                                   "procedure TForm1.Click(Sender: TFoo); begin end; begin end."));
    c.Compile();
    EXPECT_EQ(c.ParentClassName(), "TFORM");
    const auto& ids = c.Identifiers();
    ASSERT_TRUE(ids.count("TFORM1.CLICK"));
    const THalIdentItem& m = ids.at("TFORM1.CLICK");
    EXPECT_TRUE(m.IsRoutine);
    EXPECT_EQ(m.ParamCount, 1);
    EXPECT_EQ(m.ParamNames, std::vector<std::string>{"SENDER"});
    EXPECT_EQ(c.Program().Labels[size_t(m.Value)], 1);
    EXPECT_EQ(ids.at("TFORM1.CLICK.SENDER").TypeName, "TFOO");
    EXPECT_TRUE(ids.count("TFORM1.CLICK.RESULT"));
}

TEST_F(CompilerTest, LocalHostVariablesAreSeenOnlyByTheirOwner) {
    int owner = 0;
    engine.Providers().RegisterHostVarProvider(
        "local", &owner, [](const std::string& n) { return n == "COUNTER" ? 3 : -1; },
        [](int32_t, Variant&) {}, [](int32_t, const Variant&) {});
    THalCompiler mine(engine, "begin Counter := 1 end.");
    mine.SetOwner(&owner);
    mine.Compile();
    EXPECT_EQ(dump(mine.Program()), "i1 | 1 | 19:0,0 23:0,0 46:3,1 34:0,0 26:0,0");

    THalCompiler other(engine, "begin Counter := 1 end.");
    EXPECT_THROW(other.Compile(), ECompilerError);
}

TEST_F(CompilerTest, MessagesAreDispatchedThroughTheEngineHook) {
    int calls = 0;
    engine.SetMessageInterval(std::chrono::milliseconds(0));
    engine.SetMessageHook([&] { ++calls; });
    std::string source = "var a: integer; begin\r\n";
    for (int i = 0; i < 2000; ++i) source += "a := a + 1;\r\n";
    source += "end.";
    THalCompiler c(engine, source);
    c.Compile();
    EXPECT_GT(calls, 0);
}

} // namespace

// An error found by looking at the next token is reported at that token's line.
TEST_F(CompilerTest, ErrorsAfterALookAheadNameTheLineOfTheTokenSeen) {
    struct {
        const char* source;
        int line;
        const char* message;
    } cases[] = {
        {"var a: integer;\r\n\r\nconst x = 1;\r\nbegin end.", 3, "Error in declaration block"},
        {"type T = class\r\n  a: integer;\r\n  property P: integer;\r\nend;\r\nbegin end.", 3,
         "Properties not implemented"},
        {"type T = class\r\n\r\n  constructor Create;\r\nend;\r\nbegin end.", 3,
         "Error in declaration block"},
        {"var a: integer;\r\nbegin\r\n  a := 1\r\n  a := 2\r\nend.", 4,
         "Spodziewano się średnika"},
        {"var a: integer;\r\nbegin\r\n  if a then a := 1\r\n  a := 2\r\nend.", 4,
         "ELSE spodziewany"},
        // a token on the line that is read and not only looked at
        {"begin\r\n\r\ngoto a\r\nend.", 3, "Label <A> not defined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(errorOf(c.source), syntaxError(c.line, c.message));
    }
}

// 200 levels of nesting of any kind, or of kinds mixed, compile; 201 do not.
TEST_F(CompilerTest, OneNestingLimitForEveryKind) {
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    const std::function<std::string(int)> kinds[] = {
        [&](int n) { return "begin Result := " + repeat("(", n) + "1" + repeat(")", n) + " end."; },
        [&](int n) { return "begin Result := " + repeat("[", n) + "1" + repeat("]", n) + " end."; },
        [&](int n) {
            return "begin Result := " + repeat("Length(", n) + "'x'" + repeat(")", n) + " end.";
        },
        [&](int n) {
            return "function F(a: integer): integer; begin Result := a end; begin Result := " +
                   repeat("F(", n) + "1" + repeat(")", n) + " end.";
        },
        [&](int n) { return "begin Result := " + repeat("- ", n) + "1 end."; },
        [&](int n) { return "begin Result := " + repeat("not ", n) + "1 end."; },
        [&](int n) { return "var a: integer; begin " + repeat("if a then ", n) + "a := 1 end."; },
        [&](int n) { return "var a: integer; begin " + repeat("while a do ", n) + "a := 1 end."; },
        [&](int n) { return "begin " + repeat("begin ", n) + repeat("end ", n) + "end."; },
        [&](int n) {
            return "var a: integer; begin " + repeat("repeat ", n) + "a := 1" +
                   repeat(" until a", n) + " end.";
        },
        [&](int n) {
            return "var a, i: integer; begin " + repeat("for i := 1 to 2 do ", n) + "a := 1 end.";
        },
        [&](int n) {
            return "var a: integer; begin " + repeat("if a then ", n / 2) + "a := " +
                   repeat("(", n - n / 2) + "1" + repeat(")", n - n / 2) + " end.";
        },
        [&](int n) {
            return "var a: integer; begin " + repeat("begin ", n / 2) + "a := " +
                   repeat("Length(", n - n / 2) + "'x'" + repeat(")", n - n / 2) + " " +
                   repeat("end ", n / 2) + "end.";
        },
    };
    for (const auto& make : kinds) {
        SCOPED_TRACE(make(2));
        EXPECT_EQ(errorOf(make(200)), "");
        EXPECT_EQ(errorOf(make(201)), syntaxError(1, "Nesting too deep"));
    }
}
