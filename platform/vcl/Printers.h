#pragma once
// The one printer of the program, as the class library's global printer: the
// print dialogs set it up and every printout goes to it.
#include <QPrinter>

// The shared printer (the system's default printer on first use).
QPrinter& Printer();
// True when the system has a printer at all.
bool PrinterInstalled();
