#include "DysCrashSignals.h"

#include <QByteArray>
#include <QDir>

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace DysCrashSignals {

namespace {

struct TSignal {
    int Number;
    const char *Name; // with what it means, in Polish
};

const TSignal Signals[] = {
    {SIGSEGV, "SIGSEGV, naruszenie ochrony pamięci"},
    {SIGBUS, "SIGBUS, błąd szyny"},
    {SIGILL, "SIGILL, niedozwolona instrukcja"},
    {SIGFPE, "SIGFPE, błąd arytmetyczny"},
    {SIGABRT, "SIGABRT, przerwanie"},
};

const char *const Lead = "Błąd krytyczny (";
const char *const Stopped = "): program przerwał pracę.";
const char *const DatabaseLead = " Najpewniej zawiódł silnik bazy danych przy czytaniu pliku ";
const char *const DatabaseEnd = " - plik może być uszkodzony.";

// The database's name in the local encoding; set before the engine is asked anything.
std::atomic<const char *> Database{nullptr};

const char *SignalName(int ASignal)
{
    for (const TSignal &s : Signals)
        if (s.Number == ASignal)
            return s.Name;
    return "?";
}

void Put(const char *AText)
{
    size_t left = std::strlen(AText);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, AText, left);
        if (n <= 0)
            return;
        AText += n;
        left -= static_cast<size_t>(n);
    }
}

void Handle(int ASignal)
{
    Put(Lead);
    Put(SignalName(ASignal));
    Put(Stopped);
    if (const char *db = Database.load()) {
        Put(DatabaseLead);
        Put(db);
        Put(DatabaseEnd);
    }
    Put("\n");
    // SA_RESETHAND put the default action back: the signal raised again ends the process as
    // it would have without us (a fault re-executed after returning does the same).
    ::raise(ASignal);
}

} // namespace

void Install()
{
    static const bool installed = [] {
        // An alternate stack of its own, so a crash by stack overflow still has room to speak.
        static char stack[64 * 1024];
        stack_t alt{};
        alt.ss_sp = stack;
        alt.ss_size = sizeof stack;
        ::sigaltstack(&alt, nullptr);
        struct sigaction action {};
        action.sa_handler = Handle;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
        for (const TSignal &s : Signals)
            ::sigaction(s.Number, &action, nullptr);
        return true;
    }();
    (void)installed;
}

void SetDatabase(const QString &AFile)
{
    // Never freed: the handler may be reading the previous name while it is replaced.
    const QByteArray name = QDir::toNativeSeparators(AFile).toLocal8Bit();
    char *copy = new char[static_cast<size_t>(name.size()) + 1];
    std::memcpy(copy, name.constData(), static_cast<size_t>(name.size()) + 1);
    Database.store(copy);
}

} // namespace DysCrashSignals
