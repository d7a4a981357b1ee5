// The korvane program: one editor per user; a second start hands its command
// line to the running one.
#include "shell/forms/Program.h"

int main(int argc, char** argv) {
    return KorvaneMain(argc, argv);
}
