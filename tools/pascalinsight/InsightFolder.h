#pragma once
// The Pascal insight folder from the script registry: index.doc with the
// global routines, and one "<name>.tag" per group of keys ("Document", "SQL",
// ...) and per class of the engine's class table, with its ancestors' members.
#include "script/engine/Engine.h"

#include <map>
#include <string>

// names: the text of names.txt ("KEY=Name(Params)" lines). Answers file name
// to contents.
std::map<std::string, std::string> PascalInsightFiles(const THalEngine& engine,
                                                      const std::string& names);
