#pragma once
// Ctrl+C (SIGINT), SIGTERM (kill), SIGHUP (the terminal closed) and every other signal that
// would end the process by default and can be waited for (StopSignals) as a request to stop
// cleanly: a process ended by any of them would leave its temporary files behind.
//
// A signal the kernel sends to one thread for what that thread did (SIGPIPE for a write to a
// closed pipe) stays pending in that thread while blocked, and the write fails with EPIPE
// instead; the code that writes decides what that means (the tool ends quietly). A SIGPIPE
// sent to the process (kill -PIPE) is a stop request like SIGTERM.
//
// The embedded database engine installs handlers of its own for both signals that shut the
// engine down and leave the process running. Instead of racing the engine for the handlers,
// the signals are blocked in every thread of the process and taken by one receiving thread
// of ours (sigwait), whatever handlers are installed: the block is set in main() before any
// other thread exists, and threads started later (the engine's, Qt's) inherit it.
//
// What a stop means is up to the process: the command-line tool checks Received() between
// units of work (and polls WakeDescriptor() while it waits for input), the window program
// closes its windows. A second signal while the first is being handled ends the process at
// once (exit code 128 + signal), for a user who insists; a process that has not ended
// GraceTime after the first one (its main thread stuck in a call that does not return) is
// ended then the same way, so the first signal always ends it.

#include "MvExceptions.h"

#include <chrono>
#include <functional>
#include <vector>

namespace DysStopSignals {

inline constexpr std::chrono::seconds GraceTime{5};

// The signals taken as a stop request: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM,
// SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM.
const std::vector<int> &StopSignals();

// Blocks the stop signals in the calling thread and starts the receiving thread. Call first
// in main(), before anything starts a thread. Later calls do nothing.
void Install();
bool Installed();

// Runs on the receiving thread for the first signal (at once when one came before it was
// set). It must only hand the request over to the main thread (a queued call, a flag).
void SetHandler(std::function<void(int ASignal)> AHandler);

// The first stop signal received, 0 while none was.
int Received();

// Readable from the first signal on; -1 when Install was not called.
int WakeDescriptor();

// Raises EStopRequested when a signal was received.
void Check();

// The exit code a shell reports for a process ended by ASignal: 128 + ASignal.
int ExitCode(int ASignal);

// Pretends ASignal was received (tests of the code that reacts to a stop).
void SimulateForTest(int ASignal);

} // namespace DysStopSignals

// A stop was asked for by a stop signal; the message says which, in Polish.
class EStopRequested : public Exception {
public:
    explicit EStopRequested(int ASignal);
    QString ClassName() const override { return QStringLiteral("EStopRequested"); }
    int Signal() const { return FSignal; }

private:
    int FSignal;
};
