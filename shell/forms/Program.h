#pragma once
// The program's entry block: the single-instance test, then either the hand-over
// of the command line to the running editor or the start-up forms and the
// message loop.

// Answers the process's exit code.
int KorvaneMain(int argc, char** argv);
