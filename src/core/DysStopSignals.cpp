#include "DysStopSignals.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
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
    for (const int signal : StopSignals())
        sigaddset(&set, signal);
    return set;
}

timespec Now()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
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

// The first request has been handed over; the process has GraceTime to end by itself. One
// that does not (its main thread stuck in a call that never returns) is ended here, so a
// single Ctrl+C or SIGTERM always ends it.
[[noreturn]] void EndAfterGrace(int AFirst)
{
    const sigset_t set = StopSet();
    timespec left{std::chrono::duration_cast<std::chrono::seconds>(GraceTime).count(), 0};
    for (;;) {
        const timespec start = Now();
        const int signal = ::sigtimedwait(&set, nullptr, &left);
        if (signal > 0)
            Deliver(signal); // a second request: ends the process at once
        if (signal < 0 && errno == EAGAIN)
            break;
        const timespec now = Now();
        left.tv_sec -= now.tv_sec - start.tv_sec;
        if (left.tv_sec <= 0)
            break;
    }
    const QByteArray text = EStopRequested(AFirst).Message().toUtf8() + '\n';
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text.constData(), static_cast<size_t>(text.size()));
    ::_exit(ExitCode(AFirst));
}

void Receive()
{
    const sigset_t set = StopSet();
    for (;;) {
        int signal = 0;
        if (::sigwait(&set, &signal) == 0) {
            Deliver(signal);
            EndAfterGrace(signal);
        }
    }
}

} // namespace

const std::vector<int> &StopSignals()
{
    // Never destroyed: the thread that waits for the signals reads the set until the process
    // ends, after the exit handlers have run.
    static const auto *stopSignals = new std::vector<int>{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,
                                                          SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM};
    return *stopSignals;
}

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

namespace {

QString StopText(int ASignal)
{
    const auto received = [](const char *AName) {
        return QStringLiteral("Przerwano: program otrzymał sygnał %1.").arg(QLatin1String(AName));
    };
    switch (ASignal) {
    case SIGINT: return QStringLiteral("Przerwano na żądanie użytkownika (Ctrl+C).");
    case SIGHUP: return QStringLiteral("Przerwano: zamknięto terminal programu (SIGHUP).");
    case SIGQUIT: return QStringLiteral("Przerwano na żądanie użytkownika (SIGQUIT).");
    case SIGPIPE: return QStringLiteral("Przerwano: odbiorca zamknął potok (SIGPIPE).");
    case SIGALRM: return received("SIGALRM");
    case SIGUSR1: return received("SIGUSR1");
    case SIGUSR2: return received("SIGUSR2");
    case SIGXCPU: return QStringLiteral("Przerwano: przekroczono limit czasu procesora (SIGXCPU).");
    case SIGVTALRM: return received("SIGVTALRM");
    default: return QStringLiteral("Przerwano: program otrzymał sygnał zakończenia (SIGTERM).");
    }
}

} // namespace

EStopRequested::EStopRequested(int ASignal) : Exception(StopText(ASignal)), FSignal(ASignal) {}
