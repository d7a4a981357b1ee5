#pragma once
// The window of InputQueryEx: a prompt, an edit (at most 255 characters,
// masked on request) and OK and Cancel, in "Tahoma", laid out in units of the
// font's average character size. The dialog hook answers it first (kind
// Input), as every input box.
#include "shell/Uruchamiacz.h"

#include <string>

bool InputQueryExWindow(const TInputQueryRequest& request, std::string& value);
