// Registry files on arbitrary bytes. The input up to its first NUL is the
// file; the rest are writes (key, value name, type and data, split at NULs),
// one at a time and then as one batch. After each, the file read afresh gives
// every value read before that was not written, and every value written.
#include "platform/os/Registry.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Value {
    std::string key, name; // the spelling to ask for
    TRegDataType type;
    std::string data;
};
using Model = std::map<std::string, Value>; // folded key + NUL + folded name

const std::string& file() {
    static const std::string path = [] {
        // In memory where it can be: every write is flushed to disk.
        char shm[] = "/dev/shm/korvane-fuzz-registry-XXXXXX";
        char tmp[] = "/tmp/korvane-fuzz-registry-XXXXXX";
        const char* made = ::mkdtemp(shm);
        if (!made) made = ::mkdtemp(tmp);
        std::string d = made ? made : "/tmp";
        std::string f = d + "/registry.ini";
        ::setenv("KORVANE_REGISTRY", f.c_str(), 1);
        return f;
    }();
    return path;
}

std::string id(const std::string& key, const std::string& name) {
    return AnsiUpperCase(key) + '\0' + AnsiUpperCase(name);
}

std::string read(TRegistry& reg, const std::string& name, TRegDataType type) {
    switch (type) {
    case rdString:
    case rdExpandString:
        return reg.ReadString(name);
    case rdInteger:
        return std::to_string(reg.ReadInteger(name));
    case rdBinary:
        return reg.ReadBinary(name);
    default:
        return {};
    }
}

// Every value of every key, walked without recursion.
Model snapshot() {
    Model m;
    TRegistry reg;
    std::vector<std::string> todo{""};
    TStringList names;
    while (!todo.empty() && m.size() < 2000) {
        std::string key = todo.back();
        todo.pop_back();
        if (!reg.OpenKey("\\" + key, false)) continue;
        reg.GetValueNames(names);
        for (int i = 0; i < names.Count(); ++i) {
            TRegDataType t = reg.GetDataType(names[i]);
            if (t == rdUnknown) continue;
            m.emplace(id(key, names[i]), Value{key, names[i], t, read(reg, names[i], t)});
        }
        reg.GetKeyNames(names);
        for (int i = 0; i < names.Count() && todo.size() < 2000; ++i)
            todo.push_back(key.empty() ? names[i] : key + "\\" + names[i]);
    }
    return m;
}

void check(const Model& model) {
    TRegistry reg;
    for (const auto& [k, v] : model) {
        if (!reg.OpenKey("\\" + v.key, false)) std::abort();
        if (reg.GetDataType(v.name) != v.type || read(reg, v.name, v.type) != v.data) std::abort();
    }
}

bool write(TRegistry& reg, const std::string& key, const std::string& name, uint8_t kind,
           const std::string& data, Model& model) {
    if (!reg.OpenKey("\\" + key, true)) return false;
    std::string stored = reg.CurrentPath();
    Value v{stored, name, rdString, data};
    switch (kind % 4) {
    case 0:
        reg.WriteString(name, data);
        break;
    case 1:
        reg.WriteExpandString(name, data);
        v.type = rdExpandString;
        break;
    case 2: {
        int n = int(StrToIntDef(data, int(data.size())));
        reg.WriteInteger(name, n);
        v.type = rdInteger;
        v.data = std::to_string(n);
        break;
    }
    default:
        reg.WriteBinaryData(name, data.data(), int(data.size()));
        v.type = rdBinary;
        break;
    }
    model[id(stored, name)] = v;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    size_t nul = input.find('\0');
    std::string text = input.substr(0, nul);
    std::vector<std::string> parts;
    if (nul != std::string::npos) {
        size_t p = nul + 1;
        while (p <= input.size() && parts.size() < 64) {
            size_t q = input.find('\0', p);
            if (q == std::string::npos) q = input.size();
            parts.push_back(input.substr(p, q - p));
            p = q + 1;
        }
    }
    for (bool batch : {false, true}) {
        if (FILE* f = std::fopen(file().c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
        Model model = snapshot();
        // What was read once reads the same again.
        check(model);
        {
            TRegistry reg;
            if (batch) reg.BeginUpdate();
            for (size_t i = 0; i + 2 < parts.size(); i += 3) {
                uint8_t kind = parts[i + 1].empty() ? 0 : uint8_t(parts[i + 1][0]);
                std::string name = parts[i + 1].empty() ? "" : parts[i + 1].substr(1);
                if (write(reg, parts[i], name, kind, parts[i + 2], model) && !batch) check(model);
            }
            if (batch) reg.EndUpdate();
        }
        check(model);
    }
    return 0;
}
