// h_infil: one INI file at a time, the keys "IniFile.*".
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Variant.h"
#include "script/bindings/HalComp.h"
#include "script/bindings/StdLib.h"

#include <memory>

namespace {

using Args = THalArgs;

std::unique_ptr<TIniFile>& current() {
    static std::unique_ptr<TIniFile> ini;
    return ini;
}

TIniFile& ini() {
    if (!current()) throw ECompilerError("IniFile.Create was not called");
    return *current();
}

TStrings& listOf(const Variant& v) {
    if (auto* s = dynamic_cast<TStrings*>(VariantToObject(v))) return *s;
    throw EConvertError("Invalid class typecast");
}

} // namespace

void RegisterHInFil(THalEngine& engine) {
    TFunList& r = engine.Routines();
    const uint8_t V = pkValue;

    // The INI class writes every change through, so replacing it loses nothing.
    r.RegisterProcedure("IniFile.CREATE",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            current() = std::make_unique<TIniFile>(a[0].AsString());
                        },
                        {V});
    r.RegisterFunction("IniFile.READSTRING",
                       [](THalObjectRef, const std::string&, Args& a, Variant& res) {
                           res = Variant(
                               ini().ReadString(a[0].AsString(), a[1].AsString(), a[2].AsString()));
                       },
                       {V, V, V});
    r.RegisterProcedure("IniFile.WRITESTRING",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            ini().WriteString(a[0].AsString(), a[1].AsString(), a[2].AsString());
                        },
                        {V, V, V});
    r.RegisterProcedure("IniFile.READSECTION",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            TIniFile& f = ini();
                            f.ReadSection(a[0].AsString(), listOf(a[1]));
                        },
                        {V, V});
    r.RegisterProcedure("IniFile.READSECTIONS",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            TIniFile& f = ini();
                            f.ReadSections(listOf(a[0]));
                        },
                        {V});
    r.RegisterProcedure("IniFile.READSECTIONVALUES",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            TIniFile& f = ini();
                            f.ReadSectionValues(a[0].AsString(), listOf(a[1]));
                        },
                        {V, V});
    r.RegisterProcedure("IniFile.ERASESECTION",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            ini().EraseSection(a[0].AsString());
                        },
                        {V});
    r.RegisterProcedure("IniFile.DELETEKEY",
                        [](THalObjectRef, const std::string&, Args& a, Variant&) {
                            ini().DeleteKey(a[0].AsString(), a[1].AsString());
                        },
                        {V, V});
    r.RegisterProcedure(
        "IniFile.UPDATEFILE",
        [](THalObjectRef, const std::string&, Args&, Variant&) { ini().UpdateFile(); }, {pkNone});
}
