#pragma once
// The control members that several classes' keys share (ALIGN, CAPTION, COLOR,
// FONT, TABORDER ...), each key under its own class prefix.
#include "script/engine/Registry.h"

#include <string>

// names: the member parts, separated by blanks.
void ControlKeys(TFunList& r, const std::string& prefix, const std::string& names);
