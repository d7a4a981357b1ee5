#pragma once
// The editor's own script keys: documents, the active editor, tags, markup,
// toolbars and menus, files, find and replace, the database query, HTTP, the
// speller, message boxes and the constants, registered once after the
// class-library bindings.
#include "script/engine/Engine.h"

void RegisterEditorScriptInterface(THalEngine& engine);
// Once for the program's engine (further calls do nothing).
void RegisterEditorScriptInterface();
