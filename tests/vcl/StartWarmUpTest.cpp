// The start's warm-up leaves a program in the state it would reach without it.
#include "tests/support/Processes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Under a session bus of its own; the helper's messages too, not the bus's.
std::string startAs(const std::string& how, const std::string& env = "") {
    return testproc::output("dbus-run-session -- /bin/sh -c \"" + env + " '" KORVANE_WARMUP
                            "' " + how + " 2>&1\" 2>/dev/null");
}

} // namespace

TEST(StartWarmUp, SameStateAsWithout) {
    const std::string warm = startAs(""), plain = startAs("plain");
    EXPECT_NE(warm.find("main thread: yes\n"), std::string::npos) << warm;
    EXPECT_NE(warm.find("bus: connected qt_default_session_bus\n"), std::string::npos) << warm;
    EXPECT_NE(warm.find("font configuration: loaded\n"), std::string::npos) << warm;
    EXPECT_NE(warm.find("event loop: ran\n"), std::string::npos) << warm;
    EXPECT_EQ(warm.find("WARNING"), std::string::npos) << warm;
    EXPECT_EQ(warm, plain);
}

TEST(StartWarmUp, SameWithoutABusOrWithAStartupId) {
    // With no bus to reach; and with a launcher's startup id, when it waits.
    const std::string none =
        testproc::output("env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY '" KORVANE_WARMUP "' 2>&1");
    EXPECT_NE(none.find("bus: not connected"), std::string::npos) << none;
    EXPECT_NE(none.find("main thread: yes\n"), std::string::npos) << none;
    EXPECT_EQ(startAs("", "DESKTOP_STARTUP_ID=x"), startAs("plain"));
}
