#pragma once
// The main window's close path (documents, project, desktop, settings) also
// runs when the program is asked to end from outside: SIGTERM, or the end of
// the desktop session.
void CloseOnSessionEnd();
