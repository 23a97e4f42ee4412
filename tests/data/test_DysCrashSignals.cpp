// A crash is said in Polish on standard error, naming the database being read, and the
// process still dies of the signal that crashed it.

#include "DysCrashSignals.h"

#include <gtest/gtest.h>

#include <csignal>

TEST(DysCrashSignalsDeathTest, ACrashIsSaidInPolishAndStillEndsTheProcessByItsSignal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        int Signal;
        const char *Says;
    } cases[] = {
        {SIGSEGV, "Błąd krytyczny \\(SIGSEGV, naruszenie ochrony pamięci\\): program przerwał pracę\\. "
                  "Najpewniej zawiódł silnik bazy danych przy czytaniu pliku /dane/Dys\\.dat - plik może być uszkodzony\\."},
        {SIGBUS, "Błąd krytyczny \\(SIGBUS, błąd szyny\\)"},
        {SIGFPE, "Błąd krytyczny \\(SIGFPE, błąd arytmetyczny\\)"},
        {SIGILL, "Błąd krytyczny \\(SIGILL, niedozwolona instrukcja\\)"},
        {SIGABRT, "Błąd krytyczny \\(SIGABRT, przerwanie\\)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Signal);
        EXPECT_EXIT(
            {
                DysCrashSignals::Install();
                DysCrashSignals::SetDatabase(QStringLiteral("/dane/Dys.dat"));
                std::raise(c.Signal);
            },
            ::testing::KilledBySignal(c.Signal), c.Says);
    }
}
