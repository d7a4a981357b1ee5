#include "shell/HandOver.h"

#include "platform/os/CommandChannel.h"
#include "platform/os/CommandLine.h"

#include <cstdio>

const char* const InstanceLockName = "Korvane PRO 4";

int HandOverCommandLine(const std::vector<std::string>& osParams,
                        const std::string& osWorkingFolder, int timeoutMs) {
    const THandOverText text = HandOverText(osParams, osWorkingFolder);
    if (text.Refused) {
        std::fprintf(stderr, "korvane: %s; nothing was sent.\n", text.Error.c_str());
        return 1;
    }
    switch (SendCommandMessage(CommandWindowTitle, MakeCommandMessage(text.Command), timeoutMs)) {
    case TSendResult::Delivered:
    case TSendResult::NoReceiver:
        return 0;
    case TSendResult::TimedOut:
        std::fprintf(stderr, "korvane: the running editor did not answer in time.\n");
        return 1;
    case TSendResult::Failed:
        break;
    }
    std::fprintf(stderr, "korvane: the command could not be handed to the running editor.\n");
    return 1;
}
