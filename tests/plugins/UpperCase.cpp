// The sample plug-in: upper-cases the selection through the program's SelText.
// Documents beginning with a command line ask it for more, so the tests can
// drive the other exports and the host from inside Execute:
//   "#settext:" rest  -> SetText(rest)        "#script:" rest -> RunScript(rest)
//   "#hook:" word     -> the host test's KorvaneTestHook(word)
// It keeps the arguments of its last call for the tests (LastText, LastPath, LastSelection).
#include <dlfcn.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" {
void SelText(const char* text);
void SetText(const char* text);
void RunScript(const char* text);
}

namespace {
void* program = nullptr;
std::string lastText, lastPath;
int32_t lastSelection[2] = {-1, -1};

bool startsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}
} // namespace

extern "C" {

__attribute__((visibility("default"))) void Init(void* module) {
    program = module;
}

__attribute__((visibility("default"))) const char* GetName(void) {
    return "Wielkie litery";
}

__attribute__((visibility("default"))) void Execute(const char* text, const char* path,
                                                    const int32_t* selection) {
    lastText = text;
    lastPath = path;
    lastSelection[0] = selection[0];
    lastSelection[1] = selection[1];
    const std::string t = text;
    if (startsWith(t, "#settext:")) {
        SetText(t.c_str() + 9);
        return;
    }
    if (startsWith(t, "#script:")) {
        RunScript(t.c_str() + 8);
        return;
    }
    if (startsWith(t, "#hook:")) {
        using Hook = void (*)(const char*);
        if (auto hook = reinterpret_cast<Hook>(dlsym(program, "KorvaneTestHook")))
            hook(t.c_str() + 6);
        return;
    }
    // Positions are 1-based; the end is the index after the last selected character.
    const int start = selection[0], end = selection[1];
    if (start < 1 || end <= start || end - 1 > int(t.size())) return;
    std::string part = t.substr(start - 1, end - start);
    for (char& c : part) c = char(std::toupper(static_cast<unsigned char>(c)));
    SelText(part.c_str());
}

__attribute__((visibility("default"))) const char* LastText(void) {
    return lastText.c_str();
}
__attribute__((visibility("default"))) const char* LastPath(void) {
    return lastPath.c_str();
}
__attribute__((visibility("default"))) const int32_t* LastSelection(void) {
    return lastSelection;
}
}
