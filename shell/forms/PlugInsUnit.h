#pragma once
// The plug-in host: libraries under "Dll/" whose names contain ".plg", each
// adding one command to the plug-in menus. The C interface of a plug-in:
//   void Init(void* module);         // the program's dlopen(nullptr) handle
//   const char* GetName(void);       // the command's caption (Windows-1250)
//   void Execute(const char* text, const char* path, const int32_t* selection);
// text: the document after the save pipeline; path: the document's file in the
// file system's UTF-8; selection: start and end as the editor reports them.
// A plug-in changes the document only through the exports below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TAction;
class TMenuItem;

using TPlugInInit = void (*)(void*);
using TPlugInGetName = const char* (*)();
using TPlugInExecute = void (*)(const char*, const char*, const int32_t*);

struct TTestPlugIn {
    std::string Name;
    void* Handle = nullptr;
    TPlugInExecute Execute = nullptr;
    std::string FileName;
    // The command and its two menu items, freed with the library.
    TAction* Action = nullptr;
    TMenuItem* PopupItem = nullptr;
    TMenuItem* MenuItem = nullptr;
};

// Index i is the plug-in found i-th; nullptr while none are loaded.
extern std::unique_ptr<std::vector<TTestPlugIn>> PlugInList;

extern "C" {
// Replaces the active editor's selection (or inserts at the caret); no conversion.
void SelText(const char* text);
// Replaces the whole text of the active editor with the text after IsoToWin, as one undo step.
void SetText(const char* text);
// Runs the text as a script on the main window's HalComp1; result or error into ScriptResult.
void RunScript(const char* text);
}
