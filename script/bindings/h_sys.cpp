// h_sys: script files and forms, strings, variants, the object basics and the
// run time.
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "script/bindings/HalComp.h"
#include "script/bindings/StdLib.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

TObject* HalObject(THalObjectRef ref) {
    if (TObject* obj = TObjectHandles::Resolve(ref)) return obj;
    throw ECompilerError(halPl("Odwołanie do nieistniejącego obiektu."));
}

namespace {

using Args = THalArgs;

std::string fromUtf8(const std::string& s) {
    return fromQt(QString::fromUtf8(s.data(), int(s.size())));
}

// The program's own command line, program first.
std::vector<std::string> commandLine() {
    std::vector<std::string> out;
    if (QCoreApplication::instance()) {
        const QStringList args = QCoreApplication::arguments();
        for (const QString& a : args) out.push_back(fromQt(a));
        if (!out.empty()) out[0] = fromQt(QCoreApplication::applicationFilePath());
        return out;
    }
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == '\0') {
            out.push_back(fromUtf8(all.substr(start, i - start)));
            start = i + 1;
        }
    std::string exe(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
    if (n > 0 && !out.empty()) out[0] = fromUtf8(exe.substr(0, size_t(n)));
    return out;
}

[[noreturn]] void unavailable(const std::string& key) {
    throw ECompilerError(Format(halPl("%s nie jest dostępne w skryptach."), {Variant(key)}));
}

} // namespace

void RegisterHSys(THalEngine& engine) {
    TFunList& r = engine.Routines();
    const uint8_t V = pkValue, R = pkVar, A = pkOpenArray;

    // Script files and forms.
    r.RegisterFunction("RunMacro",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = RunMacro(a[0].AsString());
                       },
                       {V});
    r.RegisterProcedure(
        "RunForm",
        [](THalObjectRef, const std::string&, Args& a, Variant&) { RunForm(a[0].AsString()); },
        {V});
    r.RegisterFunction("RunFormModal",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = RunFormModal(a[0].AsString());
                       },
                       {V});
    // No output place for script messages exists; the text is still made, so
    // values that cannot join fail as they would.
    auto print = [](THalObjectRef, const std::string&, Args& a, Variant&) {
        std::vector<Variant> items;
        VariantArrayToOpenArray(a[0], items);
        Variant text("");
        for (const Variant& v : items) text = VarAdd(text, v);
    };
    r.RegisterProcedure("Print", print, {A});
    r.RegisterProcedure("PrintError", print, {A});

    // Strings.
    r.RegisterFunction(
        "Length",
        [](THalObjectRef, const std::string&, Args& a, Variant& res) {
            res = Variant(int(a[0].AsString().size()));
        },
        {V}, [](const std::string_view* a) { return int32_t(a[0].size()); });
    r.RegisterProcedure("SetLength",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            std::string s = a[0].AsString();
                            s.resize(size_t(std::max(0, a[1].AsInteger())), ' ');
                            a[0] = Variant(s);
                        },
                        {R, V});
    r.RegisterFunction(
        "Pos",
        [](THalObjectRef, const std::string&, Args& a, Variant& res) {
            res = Variant(Pos(a[0].AsString(), a[1].AsString()));
        },
        {V, V}, [](const std::string_view* a) { return int32_t(Pos(a[0], a[1])); });
    r.RegisterFunction("Copy",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(Copy(a[0].AsString(), a[1].AsInteger(), a[2].AsInteger()));
                       },
                       {V, V, V});
    r.RegisterProcedure("Insert",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            std::string s = a[1].AsString();
                            Insert(a[0].AsString(), s, a[2].AsInteger());
                            a[1] = Variant(s);
                        },
                        {V, R, V});
    r.RegisterProcedure("Delete",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            std::string s = a[0].AsString();
                            Delete(s, a[1].AsInteger(), a[2].AsInteger());
                            a[0] = Variant(s);
                        },
                        {R, V, V});
    r.RegisterProcedure("Str",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            a[1] = Variant(StrReal(a[0].AsDouble()));
                        },
                        {V, R});
    r.RegisterFunction("UPCASE",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           const std::string s = a[0].AsString();
                           res = Variant(s.empty() ? std::string() : std::string(1, UpCase(s[0])));
                       },
                       {V});
    r.RegisterProcedure("UNIQUESTRING", [](THalObjectRef, const std::string&, Args&, Variant&) {},
                        {R});

    // Variants.
    r.RegisterProcedure(
        "VARCLEAR", [](THalObjectRef, const std::string&, Args& a, Variant&) { a[0] = Variant(); },
        {R});
    r.RegisterProcedure("VARCOPY",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) { a[0] = a[1]; },
                        {R, V});
    r.RegisterFunction("VARTYPE",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(int(VarType(a[0])));
                       },
                       {V});
    r.RegisterFunction("VARASTYPE",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = VarAsType(a[0], TVarType(a[1].AsInteger()));
                       },
                       {V, V});
    // Object references share the empty type code, so they count as empty.
    r.RegisterFunction("VARISEMPTY",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(a[0].VType() == varEmpty);
                       },
                       {V});
    r.RegisterFunction("VARISNULL",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(a[0].IsNull());
                       },
                       {V});
    r.RegisterFunction("VARTOSTR",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(a[0].VType() == varEmpty ? std::string() : VarToStr(a[0]));
                       },
                       {V});
    r.RegisterFunction("VARFROMDATETIME",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant::Date(a[0].AsDouble());
                       },
                       {V});
    r.RegisterFunction("VARTODATETIME",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant::Date(a[0].AsDate());
                       },
                       {V});
    r.RegisterFunction(
        "VARARRAYOF",
        [](THalObjectRef, const std::string&, Args& a, Variant& res) { res = VarArrayOf({a[0]}); },
        {V});
    r.RegisterFunction("VARARRAYDIMCOUNT",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(VarArrayDimCount(a[0]));
                       },
                       {V});
    r.RegisterFunction("VARARRAYLOWBOUND",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(VarArrayLowBound(a[0], a[1].AsInteger()));
                       },
                       {V, V});
    r.RegisterFunction("VARARRAYHIGHBOUND",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(VarArrayHighBound(a[0], a[1].AsInteger()));
                       },
                       {V, V});
    r.RegisterFunction("VARISARRAY",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(a[0].IsArray());
                       },
                       {V});
    r.RegisterFunction(
        "VARARRAYREF",
        [](THalObjectRef, const std::string&, Args&, Variant& res) { res = Variant(); }, {V});

    // Objects and the run time.
    r.RegisterProcedure("TOBJECT.FREE",
                        [](THalObjectRef self, const std::string&, Args&, Variant&) {
                            ScriptFreeObject(HalObject(self));
                        },
                        {pkNone});
    // These would hand script values to raw memory.
    r.RegisterProcedure("TOBJECT.CLEANUPINSTANCE",
                        [](THalObjectRef, const std::string&, Args&, Variant&) {
                            unavailable("TOBJECT.CLEANUPINSTANCE");
                        },
                        {pkNone});
    r.RegisterProcedure(
        "TOBJECT.DISPATCH",
        [](THalObjectRef, const std::string&, Args&, Variant&) { unavailable("TOBJECT.DISPATCH"); },
        {R});
    r.RegisterProcedure("TOBJECT.DEFAULTHANDLER",
                        [](THalObjectRef, const std::string&, Args&, Variant&) {
                            unavailable("TOBJECT.DEFAULTHANDLER");
                        },
                        {R});
    r.RegisterProcedure(
        "MOVE", [](THalObjectRef, const std::string&, Args&, Variant&) { unavailable("MOVE"); },
        {V, R, V});
    r.RegisterFunction("TOBJECT.CLASSNAME",
                       [](THalObjectRef self, const std::string&, Args&, Variant& res) {
                           res = Variant(HalObject(self)->ClassName());
                       },
                       {pkNone});
    r.RegisterFunction("TOBJECT.CLASSNAMEIS",
                       [](THalObjectRef self, const std::string&, Args& a, Variant& res) {
                           res =
                               Variant(AnsiSameText(HalObject(self)->ClassName(), a[0].AsString()));
                       },
                       {V});
    r.RegisterFunction("TOBJECT.INSTANCESIZE",
                       [](THalObjectRef self, const std::string&, Args&, Variant& res) {
                           res = Variant(int(HalObject(self)->InstanceSize()));
                       },
                       {pkNone});
    // Scripts do no file input or output of their own.
    r.RegisterFunction(
        "IORESULT",
        [](THalObjectRef, const std::string&, Args&, Variant& res) { res = Variant(0); }, {pkNone});
    r.RegisterFunction("PARAMCOUNT",
                       [](THalObjectRef, const std::string&, Args&, Variant& res) {
                           res = Variant(std::max(0, int(commandLine().size()) - 1));
                       },
                       {pkNone});
    r.RegisterFunction("PARAMSTR",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           const auto line = commandLine();
                           const int i = a[0].AsInteger();
                           res = Variant(i >= 0 && size_t(i) < line.size() ? line[size_t(i)]
                                                                           : std::string());
                       },
                       {V});
    r.RegisterProcedure(
        "RANDOMIZE",
        [](THalObjectRef, const std::string&, Args&, Variant&) {
            std::srand(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
        },
        {pkNone});
    r.RegisterProcedure("FPOWER10", [](THalObjectRef, const std::string&, Args&, Variant&) {},
                        {pkNone});
    r.RegisterProcedure("TEXTSTART", [](THalObjectRef, const std::string&, Args&, Variant&) {},
                        {pkNone});

    engine.Constants().RegisterConst("pi", Variant(3.141592653589793));

    // TObject, whose members this unit binds, so a variable declared TObject
    // (an event's Sender) reaches them; and the classes scripts reach as
    // "Screen", "Application" and forms, so the members reach them by ancestor.
    engine.Classes().RegisterClass("TObject", "");
    engine.Classes().RegisterClassChain(TScreen::StaticClassInfo());
    engine.Classes().RegisterClassChain(TApplication::StaticClassInfo());
    engine.Classes().RegisterClassChain(TForm::StaticClassInfo());
}
