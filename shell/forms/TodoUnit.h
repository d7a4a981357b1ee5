#pragma once
// The to-do list's file: one line per task ("mark,caption") and one "@" line
// per column text.
#include <string>

class TCustomListView;

// A missing or unreadable file gives an empty list.
void LoadTaskList(TCustomListView* list, const std::string& fileName);
void SaveTaskList(const TCustomListView* list, const std::string& fileName);
