#pragma once
// The second start's side of the single instance: the command line goes to the
// running editor's command window and this process ends without a window.
#include "platform/os/CommandChannel.h"

#include <string>
#include <vector>

// The name of the single-instance lock.
extern const char* const InstanceLockName; // "Korvane PRO 4"

// HandOverCommandLine: sends the text the parameters make (see HandOverText) and
// waits for the receiver, at most timeoutMs. A refused path, a receiver that
// does not answer or a broken channel is told on standard error; no receiver
// means nothing is sent. Answers the process's exit code: 0 when the command was
// handled or nobody listens, 1 otherwise.
int HandOverCommandLine(const std::vector<std::string>& osParams,
                        const std::string& osWorkingFolder, int timeoutMs = 60000);
