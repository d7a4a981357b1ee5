#pragma once
// The desktop-wide pointer and window routines that scripts call, on an X11
// display reached through $DISPLAY. Each one answers false (or a result that
// says why) and changes nothing when there is no display.
//
// The pointer is confined with XFixes pointer barriers, never with a grab, so
// other programs keep their input; the barriers belong to this process's own
// connection and go when it closes, at exit at the latest.
#include <string>

namespace x11desktop {

// A connection to the display can be made (opened once and kept).
bool Available();

// Moves the pointer to the root window position.
bool MovePointer(int x, int y);

// Keeps the pointer inside the columns left to right - 1 and the rows top to
// bottom - 1, moving it in first when it lies outside; a later call replaces
// the confinement, and an empty rectangle only lifts it.
bool ConfinePointer(int left, int top, int right, int bottom);
void ReleasePointer();

// Swaps the first and third buttons (true) or puts them back (false); the
// other buttons keep their mapping. False while a button is held down.
bool SwapPointerButtons(bool swap);
// Whether the first and third buttons are swapped now.
bool PointerButtonsSwapped();

enum class EndResult {
    NoDisplay,
    NoWindow,     // no top-level window has exactly that title
    OtherMachine, // its WM_CLIENT_MACHINE is not this host, or is missing
    NotOurs,      // no process named, or it belongs to another user
    Failed,       // the signal could not be sent
    Ended,
};

// Sends SIGTERM to the process of the first top-level window (top of the
// stack first) whose title is exactly utf8Title, when that window says it
// runs on this host and its process (_NET_WM_PID) belongs to this user.
EndResult EndProgramOfWindow(const std::string& utf8Title);

} // namespace x11desktop
