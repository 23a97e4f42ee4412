// A stop signal always ends the process: one whose main thread is stuck in a call that never
// returns (an engine waiting on itself) is ended after the grace time with the signal's exit
// code and message, and a second signal ends it at once.

#include "DysStopSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

TEST(DysStopSignalsDeathTest, FirstSignalEndsAProcessThatDoesNotLook)
{
    // A forked child holds only this thread, so the signal finds no thread that has not
    // blocked it.
    GTEST_FLAG_SET(death_test_style, "fast");
    const struct {
        int Signal;
        int ExitCode;
        const char *Said;
    } cases[] = {
        {SIGINT, 130, "Ctrl\\+C"},
        {SIGTERM, 143, "SIGTERM"},
        {SIGHUP, 129, "SIGHUP"},
        {SIGPIPE, 141, "SIGPIPE"},
        {SIGQUIT, 131, "SIGQUIT"},
        {SIGUSR1, 138, "SIGUSR1"},
        {SIGALRM, 142, "SIGALRM"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Signal);
        EXPECT_EXIT(
            {
                DysStopSignals::Install();
                ::kill(::getpid(), c.Signal);
                std::this_thread::sleep_for(std::chrono::minutes(1)); // never looks at the request
            },
            ::testing::ExitedWithCode(c.ExitCode), c.Said);
    }
}
