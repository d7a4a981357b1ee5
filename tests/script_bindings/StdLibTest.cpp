#include "tests/script_bindings/ScriptTestSupport.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"
#include "script/bindings/StdLib.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

class StdLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScriptRoutines();
        ResetFormatSettings();
    }
    // The script's result, described, or the error's message.
    std::string run(const std::string& text) {
        THalComp c(nullptr);
        TStringList lines;
        lines.SetText(text);
        c.SetScript(&lines);
        std::string r;
        std::string e = errorOf([&] { r = describe(c.Execute()); });
        return e == "(no error)" ? r : e;
    }
    std::string expr(const std::string& e) { return run("begin Result := " + e + " end."); }

    TempFolder tmp_;
};

// Runs first in the binary so no other test made the INI object yet.
TEST_F(StdLibTest, AIniFileBeforeCreateIsAScriptError) {
    EXPECT_EQ(run("begin IniFile.WriteString('a', 'b', 'c') end."),
              "IniFile.Create was not called");
}

TEST_F(StdLibTest, ExpressionsAndTheirResults) {
    struct {
        std::string expression, result;
    } cases[] = {
        // Strings.
        {"Pos('b', 'abc')", "i:2"},
        {"Pos('x', 'abc')", "i:0"},
        {"Copy('abcdef', 2, 3)", "s:bcd"},
        {"Length('abc')", "i:3"},
        {"UpCase('xyz')", "s:X"},
        {"UpCase('')", "s:"},
        // Variants.
        {"VarType(VarArrayOf(5))", "i:8204"},
        {"VarArrayHighBound(VarArrayOf(5), 1)", "i:0"},
        {"VarArrayDimCount(VarArrayOf(5))", "i:1"},
        {"VarIsArray(VarArrayOf(5))", "b:True"},
        {"VarIsArray(5)", "b:False"},
        {"VarType(VarAsType('12', 3))", "i:3"},
        {"VarAsType('12', 3) + 1", "i:13"},
        {"VarIsNull(5)", "b:False"},
        {"VarIsEmpty(VarArrayRef(1))", "b:True"},
        {"VarIsEmpty(0)", "b:False"},
        {"VarToStr(3)", "s:3"},
        {"VarType(VarFromDateTime(2))", "i:7"},
        {"VarType(VarToDateTime(2))", "i:7"},
        {"VarType(VarArrayRef(2))", "i:0"},
        // Objects.
        {"Application.ClassName", "s:TApplication"},
        {"Application.ClassNameIs('tapplication')", "b:True"},
        {"Application.ClassNameIs('TScreen')", "b:False"},
        {"Screen.InstanceSize > 0", "b:True"},
        {"IOResult", "i:0"},
        {"pi", "r:3,14159265358979"},
        // Conversions and formatting, with the Polish settings.
        {"IntToHex(255, 4)", "s:00FF"},
        {"IntToStr(-42)", "s:-42"},
        {"Format('%s-%d', ['a', 5])", "s:a-5"},
        {"Format('%.2f|%5d|%x', [1.5, 42, 255])", "s:1,50|   42|FF"},
        {"FloatToStr(2.5)", "s:2,5"},
        {"StrToFloat('1,5') * 2", "r:3"},
        {"StrToInt('12') + 1", "i:13"},
        {"FormatFloat('#,##0.00', 1234.5)", "s:1 234,50"},
        {"Trim('  x  ') + TrimLeft('  y ') + TrimRight(' z  ')", "s:xy  z"},
        {"AnsiUpperCase('" + w("zażółć gęślą") + "')", "s:" + w("ZAŻÓŁĆ GĘŚLĄ")},
        {"AnsiLowerCase('" + w("ŹDŹBŁO") + "')", "s:" + w("źdźbło")},
        {"AnsiCompareStr('a', '" + w("ą") + "') < 0", "b:True"},
        {"AnsiCompareStr('" + w("ą") + "', 'b') < 0", "b:True"},
        {"AnsiCompareStr('" + w("ż") + "', '" + w("ź") + "') > 0", "b:True"},
        {"AnsiCompareStr('a', 'A') < 0", "b:True"},
        {"AnsiCompareStr('abc', 'abc')", "i:0"},
        {"AnsiCompareText('" + w("Łódź") + "', '" + w("ŁÓDŹ") + "')", "i:0"},
        {"AnsiCompareText('" + w("łza") + "', 'mama') < 0", "b:True"},
        // Dates.
        {"DateToStr(EncodeDate(2024, 3, 5))", "s:2024-03-05"},
        {"DateToStr('2024-03-05')", "s:2024-03-05"},
        {"VarType(StrToDate('2024-03-05'))", "i:7"},
        {"FormatDateTime('dddd, d mmmm yyyy', EncodeDate(2024, 3, 5))",
         "s:" + w("wtorek, 5 marzec 2024")},
        {"FormatDateTime('ddd mmm yy', '2024-10-13')", "s:" + w("N paź 24")},
        {"VarType(Now) + VarType(Date) + VarType(Time)", "i:21"},
        {"Date <= Now", "b:True"},
    };
    for (const auto& c : cases) EXPECT_EQ(expr(c.expression), c.result) << c.expression;
}

TEST_F(StdLibTest, VarParametersAreWrittenBack) {
    struct {
        std::string script, result;
    } cases[] = {
        {"var n: real; c: integer; begin Val('12x', n, c); Result := c end.", "i:3"},
        {"var n: real; c: integer; begin Val('1.5', n, c); Result := FloatToStr(n) + '/' + "
         "IntToStr(c) end.",
         "s:1,5/0"},
        {"var s: string; begin Str(1.5, s); Result := s end.", "s: 1.50000000000000E+0000"},
        {"var s: string; begin s := 'abc'; Insert('XY', s, 2); Result := s end.", "s:aXYbc"},
        {"var s: string; begin s := 'abcdef'; Delete(s, 2, 3); Result := s end.", "s:aef"},
        {"var s: string; begin s := 'abcdef'; SetLength(s, 2); Result := s end.", "s:ab"},
        {"var s: string; begin s := 'x'; UniqueString(s); Result := s end.", "s:x"},
        {"var y, m, d: integer; begin DecodeDate('2024-03-05', y, m, d); Result := y * 10000 + "
         "m * 100 + d end.",
         "i:20240305"},
        {"var v: integer; begin v := 5; VarClear(v); Result := VarIsEmpty(v) end.", "b:True"},
        {"var v: integer; begin VarCopy(v, 'copied'); Result := v end.", "s:copied"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.script), c.result) << c.script;
}

TEST_F(StdLibTest, ConversionErrorsEndTheScript) {
    EXPECT_EQ(expr("StrToInt('12x')"), "'12x' is not a valid integer value");
    EXPECT_NE(expr("Format('%d', ['a'])").find("Format '%d' invalid"), std::string::npos);
    EXPECT_NE(expr("StrToDate('not a date')"), "(no error)");
}

TEST_F(StdLibTest, FormatTakesAtMostFiftyOneArguments) {
    auto call = [](int n) {
        std::string args, fmt;
        for (int i = 0; i < n; ++i) {
            args += (i ? ", " : "") + std::to_string(i % 10);
            fmt += "%d";
        }
        return "Format('" + fmt + "', [" + args + "])";
    };
    EXPECT_EQ(expr(call(51)).size(), 2u + 51u);
    EXPECT_EQ(expr(call(52)), w("Format przyjmuje najwyżej 51 argumentów."));
}

TEST_F(StdLibTest, ProgramCommandLine) {
    const QStringList args = QCoreApplication::arguments();
    EXPECT_EQ(expr("ParamCount"), "i:" + std::to_string(args.size() - 1));
    EXPECT_EQ(expr("ParamStr(0)"), "s:" + fromQt(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(expr("ParamStr(99)"), "s:");
}

TEST_F(StdLibTest, PrintJoinsItsElementsAndShowsNothing) {
    EXPECT_EQ(run("begin Print(['a', 'b']); PrintError(['b']); Result := 'done' end."), "s:done");
    // The variant "+" of a text and a number converts the text to a number.
    EXPECT_EQ(run("begin Print(['a', 1]) end."), "Invalid variant type conversion");
}

TEST_F(StdLibTest, IniFileOnARealFileWithListsFromAHostVariable) {
    TStringList list;
    const std::string ini = tmp_ / "test.ini";
    TempFolder::write(ini, "[old]\r\nx=1\r\n");
    THalComp c(nullptr);
    c.VarNameTOID = [](const std::string& n) { return n == "LIST" ? 0 : -1; };
    c.GetVar = [&](int32_t, Variant& v) { v = ObjectToVariant(&list); };
    c.SetVar = [](int32_t, const Variant&) {};
    TStringList lines;
    // The list's own members come with the class-library bindings; here the
    // routines fill the list the host handed in.
    lines.SetText("begin\n"
                  "  IniFile.Create('" +
                  ini +
                  "');\n"
                  "  IniFile.WriteString('Main', 'Name', 'Korvane');\n"
                  "  IniFile.WriteString('Main', 'Size', '9');\n"
                  "  IniFile.ReadSectionValues('Main', List);\n"
                  "  Result := IniFile.ReadString('Main', 'Name', '?') + "
                  "IniFile.ReadString('Main', 'None', 'def');\n"
                  "  IniFile.DeleteKey('Main', 'Size');\n"
                  "  IniFile.EraseSection('old');\n"
                  "  IniFile.UpdateFile\n"
                  "end.");
    c.SetScript(&lines);
    EXPECT_EQ(describe(c.Execute()), "s:Korvanedef");
    EXPECT_EQ(list.Text(), "Name=Korvane\r\nSize=9\r\n");
    EXPECT_EQ(TempFolder::read(ini), "[Main]\r\nName=Korvane\r\n");

    lines.SetText("begin IniFile.ReadSections(List); IniFile.ReadSection('Main', List) end.");
    c.SetScript(&lines);
    c.Execute();
    EXPECT_EQ(list.Text(), "Name\r\n");
    lines.SetText("begin IniFile.ReadSections(Application) end.");
    c.SetScript(&lines);
    EXPECT_EQ(errorOf([&] { c.Execute(); }), "Invalid class typecast");

    // A second Create replaces the file; the first one's changes are on disk.
    const std::string other = tmp_ / "other.ini";
    lines.SetText("begin IniFile.Create('" + other +
                  "'); IniFile.WriteString('s', 'k', 'v'); Result := IniFile.ReadString('Main', "
                  "'Name', 'gone') end.");
    c.SetScript(&lines);
    EXPECT_EQ(describe(c.Execute()), "s:gone");
    EXPECT_EQ(TempFolder::read(other), "[s]\r\nk=v\r\n");
}

TEST(HalCollationTest, PolishLettersFollowTheirBaseLetter) {
    const char* order[] = {"a", "ą", "b", "c", "ć", "d", "e", "ę", "l", "ł", "m",
                           "n", "ń", "o", "ó", "p", "s", "ś", "t", "z", "ź", "ż"};
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        EXPECT_LT(HalAnsiCompareStr(w(order[i]), w(order[i + 1])), 0) << order[i];
        EXPECT_GT(HalAnsiCompareText(w(order[i + 1]), w(order[i])), 0) << order[i];
    }
    EXPECT_EQ(HalAnsiCompareText(w("ĄĆĘ"), w("ąćę")), 0);
    EXPECT_LT(HalAnsiCompareStr(w("ąćę"), w("ĄĆĘ")), 0);
    EXPECT_LT(HalAnsiCompareStr("ab", "abc"), 0);
}

} // namespace
