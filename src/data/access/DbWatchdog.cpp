/*
 * Ends the process when the database engine stops making progress during a watched call. Each
 * TWatch raises a nesting depth, and the outermost one names the database and restarts the clock.
 * Progress moves the clock on without taking the mutex. A single detached thread, started by the
 * first watch, sleeps until the depth is positive and the deadline has passed, then runs the stall
 * action with the mutex released. The default action writes the message to stderr and calls
 * _exit(1).
 */
#include "DbWatchdog.h"

#include "MvExceptions.h"

#include <QDir>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace DbWatchdog {

namespace {

using TClock = std::chrono::steady_clock;

std::chrono::milliseconds TimeoutFromEnvironment()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("DYS_ENGINE_TIMEOUT", &ok);
    // A missing, unreadable, zero or negative value falls back to DefaultTimeout, and "30" gives
    // 30 seconds.
    if (!ok || seconds <= 0)
        return DefaultTimeout;
    return std::chrono::seconds(seconds);
}

struct TState {
    std::mutex Mutex;
    std::condition_variable Wake;
    int Depth = 0;              // watches open (calls nest: a query inside an attach's check)
    QString What;               // the database of the outermost watch
    // Atomic so Progress can update it without the mutex; it holds steady_clock ticks since that
    // clock's epoch.
    std::atomic<TClock::rep> LastProgress{0};
    std::chrono::milliseconds Timeout = TimeoutFromEnvironment();
    std::function<void(const QString &)> Action;
    bool Started = false;
};

TState &State()
{
    // Lives as long as the process: the watching thread uses it until the very end.
    static auto *state = new TState;
    return *state;
}

void DefaultAction(const QString &AMessage)
{
    const QByteArray text = AMessage.toUtf8() + '\n';
    // write and _exit are used directly, so nothing else runs between the message and the end of
    // the process, static destructors included.
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text.constData(), static_cast<size_t>(text.size()));
    ::_exit(1);
}

void Watch()
{
    TState &s = State();
    std::unique_lock<std::mutex> lock(s.Mutex);
    for (;;) {
        // With no watch open the thread sleeps here; every TWatch constructor and destructor
        // notifies it.
        s.Wake.wait(lock, [&] { return s.Depth > 0; });
        const TClock::time_point last{TClock::duration(s.LastProgress.load())};
        const TClock::time_point deadline = last + s.Timeout;
        if (TClock::now() < deadline) {
            // Waking at or before the deadline loops round to read the progress again, because a
            // Progress call may have moved the deadline on.
            s.Wake.wait_until(lock, deadline);
            continue;
        }
        // The seconds are rounded up: a timeout of 1500 ms is reported as 2 s.
        const QString message = StallText(s.What, static_cast<int>((s.Timeout.count() + 999) / 1000));
        auto action = s.Action ? s.Action : DefaultAction;
        // Resetting the clock means a custom action that returns is called again only after
        // another full timeout without progress.
        s.LastProgress = TClock::now().time_since_epoch().count(); // one report per stall
        // The action runs without the mutex, so it may call Timeout or SetTimeout without
        // deadlocking.
        lock.unlock();
        action(message);
        lock.lock();
    }
}

} // namespace

TWatch::TWatch(const QString &AWhat)
{
    TState &s = State();
    const std::lock_guard<std::mutex> lock(s.Mutex);
    if (!s.Started) {
        std::thread(Watch).detach();
        s.Started = true;
    }
    // Only the outermost watch sets the name and restarts the clock; a nested watch leaves both as
    // they are.
    if (s.Depth++ == 0) {
        s.What = AWhat;
        s.LastProgress = TClock::now().time_since_epoch().count();
    }
    s.Wake.notify_all();
}

TWatch::~TWatch()
{
    TState &s = State();
    const std::lock_guard<std::mutex> lock(s.Mutex);
    // Waking the thread lets it go back to waiting once the depth has reached zero.
    --s.Depth;
    s.Wake.notify_all();
}

void Progress()
{
    // A relaxed store is enough: the watching thread only compares the value against its deadline.
    State().LastProgress.store(TClock::now().time_since_epoch().count(), std::memory_order_relaxed);
}

QString StallReason(const QString &ADatabase, int ASeconds)
{
    return QStringLiteral("Baza danych %1 nie odpowiada od %2 s (plik może być uszkodzony albo serwer "
                          "niedostępny).").arg(QDir::toNativeSeparators(ADatabase), QString::number(ASeconds));
}

QString StallText(const QString &ADatabase, int ASeconds)
{
    return StallReason(ADatabase, ASeconds) + QStringLiteral(" Program zostanie zamknięty.");
}

std::chrono::milliseconds Timeout()
{
    TState &s = State();
    const std::lock_guard<std::mutex> lock(s.Mutex);
    return s.Timeout;
}

void SetTimeout(std::chrono::milliseconds ATimeout)
{
    TState &s = State();
    const std::lock_guard<std::mutex> lock(s.Mutex);
    s.Timeout = ATimeout;
    // The thread is woken so a new timeout takes effect at once, not at the old deadline.
    s.Wake.notify_all();
}

void SetStallAction(std::function<void(const QString &AMessage)> AAction)
{
    TState &s = State();
    const std::lock_guard<std::mutex> lock(s.Mutex);
    s.Action = std::move(AAction);
}

} // namespace DbWatchdog
