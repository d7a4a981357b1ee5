#pragma once
// Enters the program's own small controls (and the layers they build on) in
// the class registry; call before the first form is read.
void RegisterShellControlClasses();
