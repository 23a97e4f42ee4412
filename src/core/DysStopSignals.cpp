#include "DysStopSignals.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace DysStopSignals {

namespace {

std::atomic<int> GReceived{0};
std::atomic<bool> GInstalled{false};
int GWakePipe[2] = {-1, -1};
std::mutex GHandlerMutex;
std::function<void(int)> GHandler;

sigset_t StopSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

void Deliver(int ASignal)
{
    int expected = 0;
    if (!GReceived.compare_exchange_strong(expected, ASignal)) {
        // The first request is being handled and the user asks again: stop now.
        ::_exit(ExitCode(ASignal));
    }
    if (GWakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(GWakePipe[1], &byte, 1);
    }
    std::function<void(int)> handler;
    {
        const std::lock_guard<std::mutex> lock(GHandlerMutex);
        handler = GHandler;
    }
    if (handler)
        handler(ASignal);
}

void Receive()
{
    const sigset_t set = StopSet();
    for (;;) {
        int signal = 0;
        if (::sigwait(&set, &signal) == 0)
            Deliver(signal);
    }
}

} // namespace

void Install()
{
    if (GInstalled.exchange(true))
        return;
    const sigset_t set = StopSet();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
    if (::pipe(GWakePipe) != 0)
        GWakePipe[0] = GWakePipe[1] = -1;
    // Lives as long as the process; it never holds anything that needs releasing.
    std::thread(Receive).detach();
}

bool Installed()
{
    return GInstalled;
}

void SetHandler(std::function<void(int ASignal)> AHandler)
{
    {
        const std::lock_guard<std::mutex> lock(GHandlerMutex);
        GHandler = AHandler;
    }
    if (const int signal = GReceived.load(); signal != 0 && AHandler)
        AHandler(signal);
}

int Received()
{
    return GReceived;
}

int WakeDescriptor()
{
    return GWakePipe[0];
}

void Check()
{
    if (const int signal = GReceived.load())
        throw EStopRequested(signal);
}

int ExitCode(int ASignal)
{
    return 128 + ASignal;
}

void SimulateForTest(int ASignal)
{
    GReceived = ASignal;
}

} // namespace DysStopSignals

EStopRequested::EStopRequested(int ASignal)
    : Exception(ASignal == SIGINT ? QStringLiteral("Przerwano na żądanie użytkownika (Ctrl+C).")
                                  : QStringLiteral("Przerwano: program otrzymał sygnał zakończenia (SIGTERM).")),
      FSignal(ASignal)
{
}
