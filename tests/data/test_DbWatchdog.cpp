// Calls into the engine that read are watched, the detach too: one that makes no progress for
// the watch's time ends the process with a Polish message and exit code 1; one that delivers
// rows in time is left alone. And a database name that is no regular file never reaches the
// engine.

#include "FbTestDamage.h"
#include "FbTestDatabase.h"
#include "access/DbWatchdog.h"
#include "uDMWOT.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

TEST(DbWatchdogDeathTest, ACallWithoutProgressEndsTheProcessWithAPolishMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            DbWatchdog::SetTimeout(300ms);
            const DbWatchdog::TWatch watch(QStringLiteral("/dane/Dys.dat"));
            std::this_thread::sleep_for(30s); // an attach that never returns
        },
        ::testing::ExitedWithCode(1), "Baza danych /dane/Dys.dat nie odpowiada od 1 s.*Program zostanie zamknięty");
}

// On a list damaged in one byte of a pointer page (sealed again) the read fails, and the
// engine then never returns from the detach: closing the list ends the process in the
// watch's time instead of hanging it.
TEST(DbWatchdogDeathTest, ADetachThatHangsEndsTheProcessWithAPolishMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const QString db = dir.filePath("Dys.dat");
    ASSERT_TRUE(FbWriteDamagedCopy(TFbDamage::DetachHangs, FbTestSampleDatabase(), db));
    EXPECT_EXIT(
        {
            DbWatchdog::SetTimeout(1s);
            TDMWOT module;
            module.SetDBNazwaPliku(db);
            module.PrepareDatabase();
            try {
                module.ConnectWithDatabase();
                module.ReadWOTData(QDate(2026, 12, 12));
            } catch (const EDbEngineError &e) {
                // The failure is the engine's own; the file is damaged.
                if (!e.Message().contains(QStringLiteral("bad pointer page")))
                    ::_exit(3);
            }
            module.Disconnect();
            ::_exit(2); // not reached: the detach does not return
        },
        ::testing::ExitedWithCode(1), "Baza danych .*Dys.dat nie odpowiada od 1 s");
}

TEST(DbWatchdogTest, ProgressKeepsACallAliveAndAnEndedCallIsNotReported)
{
    std::atomic<int> stalls{0};
    DbWatchdog::SetStallAction([&](const QString &) { ++stalls; });
    DbWatchdog::SetTimeout(400ms);
    {
        const DbWatchdog::TWatch watch(QStringLiteral("Dys.dat"));
        for (int row = 0; row < 10; ++row) { // rows keep coming: longer in all than the timeout
            std::this_thread::sleep_for(100ms);
            DbWatchdog::Progress();
        }
    }
    std::this_thread::sleep_for(800ms); // no call open
    EXPECT_EQ(stalls, 0);
    {
        const DbWatchdog::TWatch watch(QStringLiteral("Dys.dat"));
        for (int i = 0; i < 200 && stalls == 0; ++i)
            std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(stalls, 1);
    DbWatchdog::SetStallAction({});
    DbWatchdog::SetTimeout(DbWatchdog::DefaultTimeout);
}

// A pipe would block the open for ever, a device (/dev/zero) would be read without end: both
// are refused before the seal is read or the engine is called.
TEST(DbWatchdogTest, OnlyARegularFileIsOpened)
{
    const struct {
        const char *Name;
        std::function<bool(const QString &)> Make;
    } cases[] = {
        {"a pipe", [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"a link to /dev/zero", [](const QString &p) { return QFile::link("/dev/zero", p); }},
        {"a sealed link to /dev/zero",
         [](const QString &p) {
             QFile seal(p + ".sha256");
             return QFile::link("/dev/zero", p) && seal.open(QIODevice::WriteOnly)
                 && seal.write(QByteArray(64, 'a') + "  Dys.dat\n") > 0;
         }},
        {"a link to /dev/null", [](const QString &p) { return QFile::link("/dev/null", p); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString db = dir.filePath("Dys.dat");
        ASSERT_TRUE(c.Make(db));
        TDMWOT module;
        module.SetDBNazwaPliku(db);
        module.PrepareDatabase();
        try {
            module.ConnectWithDatabase();
            ADD_FAILURE() << "opened";
        } catch (const MvException &e) {
            EXPECT_TRUE(e.Message().contains("nie jest zwykłym plikiem")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(db)) << e.Message().toStdString();
        }
    }
}
