#pragma once
// The standard library's binding units: h_sys (script files and forms,
// strings, variants, objects and the run time), h_sysut (conversions,
// formatting, dates, comparisons) and h_infil (one INI file at a time).
#include "script/engine/Engine.h"

#include <string>
#include <string_view>

class TObject;

void RegisterHSys(THalEngine& engine);
void RegisterHSysUt(THalEngine& engine);
void RegisterHInFil(THalEngine& engine);

// The object behind a script's reference; a script error for a reference to
// no living object.
TObject* HalObject(THalObjectRef ref);
// Locale-aware comparisons on Windows-1250 text: Polish letters sort after
// their base letter; the second ignores letter case.
int HalAnsiCompareStr(std::string_view a, std::string_view b);
int HalAnsiCompareText(std::string_view a, std::string_view b);
