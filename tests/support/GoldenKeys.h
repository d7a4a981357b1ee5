#pragma once
// Golden key tables of the script registry, shared by the binding tests and
// the main window's script interface tests.
#include "script/engine/Registry.h"

#include <sstream>
#include <string>
#include <vector>

// One row of a key table: the key, its kind (P procedure, F function, R
// read-only, W read/write property, X read/write indexed property) and its
// parameter kinds (v value, a bracketed list; "-" for none).
struct GoldenKey {
    std::string key, kind, params;
};

inline std::vector<GoldenKey> GoldenKeys(const char* table) {
    std::vector<GoldenKey> out;
    std::istringstream in(table);
    GoldenKey r;
    while (in >> r.key >> r.kind >> r.params) {
        if (r.params == "-") r.params.clear();
        out.push_back(r);
    }
    return out;
}

// What the registry holds under a key, as a table row.
inline GoldenKey RegisteredKey(const TFunList& list, const std::string& key) {
    GoldenKey g{key, "missing", ""};
    const TFunListItem* item = list.FindRoutine(key);
    if (!item) return g;
    if (item->IsProperty && item->ParamCount == 0) {
        g.kind = list.FindRoutine(key + "_SET") ? "W" : "R";
        return g;
    }
    g.kind = item->IsProperty    ? (list.FindRoutine(key + "_VET") ? "X" : "XR")
             : item->IsProcedure ? "P"
                                 : "F";
    for (int i = 0; i < item->ParamCount; ++i)
        g.params += item->ParamKinds[size_t(i)] == pkOpenArray ? 'a' : 'v';
    return g;
}
