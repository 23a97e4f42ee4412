// Damaged and unsealed database files as the tool meets them: `check` reports the seal and
// the read-only mode, and a single changed byte anywhere in a sealed file is refused with a
// Polish message before the engine reads it (the engine may crash or hang on such a file).
// A damaged file sealed again reaches the engine: its failure, stall or crash still ends the
// tool in Polish, in the watch's time.

#include "CliRunner.h"
#include "FbTestDamage.h"
#include "setup/DysEngineRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

const char *const SampleDir = DYS_BINARY_DIR "/bin/Dane";
const char *const Refusal = "jest uszkodzony lub został zmieniony: nie zgadza się z pieczęcią";

class DamagedTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        Restore();
    }
    // The sealed sample as it was built.
    void Restore()
    {
        for (const char *name : {"Dys.dat", "Dys.dat.sha256"}) {
            QFile::remove(FDir.filePath(name));
            ASSERT_TRUE(QFile::copy(QDir(SampleDir).filePath(name), FDir.filePath(name))) << name;
            QFile::setPermissions(FDir.filePath(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    QString Db() const { return FDir.filePath("Dys.dat"); }
    QString Seal() const { return FDir.filePath("Dys.dat.sha256"); }

    QTemporaryDir FDir;
};

// Replaces the byte at AOffset; gives back the one that was there.
char Poke(const QString &AFile, qint64 AOffset, char AByte)
{
    QFile f(AFile);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(AOffset))
        return 0;
    char old = 0;
    f.getChar(&old);
    f.seek(AOffset);
    f.putChar(AByte);
    return old;
}

} // namespace

TEST_F(DamagedTest, CheckReportsSealAndReadOnlyMode)
{
    const struct {
        const char *Name;
        std::function<void(DamagedTest &)> Prepare;
        int ExitCode;
        const char *Says;
    } cases[] = {
        {"sealed", [](DamagedTest &) {}, 0, "): zgodna\nTryb tylko do odczytu: tak\nWydania wykazu: 2\n"},
        {"no seal", [](DamagedTest &t) { QFile::remove(t.Seal()); }, 0, "): brak"},
        {"changed byte", [](DamagedTest &t) { Poke(t.Db(), 4096, 0x5A); }, 1, "): NIEZGODNA\n"},
        {"seal of another file",
         [](DamagedTest &t) {
             QFile f(t.Seal());
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(64, 'a') + "  Dys.dat\n");
         },
         1, "): NIEZGODNA\n"},
        {"unreadable seal",
         [](DamagedTest &t) {
             QFile f(t.Seal());
             f.open(QIODevice::WriteOnly);
             f.write("not a digest\n");
         },
         1, "): nieczytelna\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Restore();
        c.Prepare(*this);
        const TCliResult r = RunCli({"--db", Db(), "check"});
        EXPECT_EQ(r.ExitCode, c.ExitCode) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.contains(QString::fromUtf8(c.Says))) << r.Out.toStdString();
        if (c.ExitCode == 0)
            EXPECT_TRUE(r.Out.contains("  odległości między stacjami węzł.:  ")) << r.Out.toStdString();
        else
            EXPECT_TRUE(r.Err.contains(QString::fromUtf8(Refusal))) << r.Err.toStdString();
    }
}

// A database that is not in read-only mode is written on every attach: check says so and
// names the command that makes it read-only.
TEST_F(DamagedTest, CheckWarnsOfWritableDatabase)
{
    const QString gfix = QStandardPaths::findExecutable("gfix");
    if (gfix.isEmpty())
        GTEST_SKIP() << "gfix is not installed";
    QFile::remove(Seal());
    // gfix on the program's engine settings (inherited), like every process of the program.
    DysEngineRoot::Prepare();
    QProcess p;
    p.start(gfix, {"-user", "SYSDBA", "-mode", "read_write", Db()});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const TCliResult r = RunCli({"--db", Db(), "check"});
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_TRUE(r.Out.contains("Tryb tylko do odczytu: NIE - silnik bazy danych zapisuje plik przy każdym połączeniu"))
        << r.Out.toStdString();
    EXPECT_TRUE(r.Out.contains("gfix -user SYSDBA -mode read_only " + Db())) << r.Out.toStdString();
}

// One changed byte at 150 places of the sealed sample (fixed seed): every run of the tool ends
// with the Polish refusal and exit code 1, never with a signal and never hanging.
TEST_F(DamagedTest, EveryChangedByteIsRefused)
{
    const qint64 size = QFileInfo(Db()).size();
    ASSERT_GT(size, 0);
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<qint64> offsets(0, size - 1);
    std::uniform_int_distribution<int> flips(1, 255);
    int refused = 0;
    for (int i = 0; i < 150; ++i) {
        const qint64 offset = offsets(random);
        const char old = Poke(Db(), offset, 0);
        Poke(Db(), offset, static_cast<char>(old ^ flips(random)));

        QProcess p;
        p.start(CliPath(), {"--db", Db(), "min", "Kutno", "Poznań Główny"});
        const bool finished = p.waitForFinished(30000);
        if (!finished) {
            p.kill();
            p.waitForFinished();
        }
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(finished) << "hangs with byte " << offset << " changed";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "crashes with byte " << offset << " changed";
        EXPECT_EQ(p.exitCode(), 1) << "byte " << offset;
        EXPECT_TRUE(err.contains(QString::fromUtf8(Refusal))) << "byte " << offset << ": " << err.toStdString();
        refused += finished && p.exitCode() == 1 && err.contains(QString::fromUtf8(Refusal));
        Poke(Db(), offset, old);
    }
    EXPECT_EQ(refused, 150);
    // The file restored byte by byte is its sealed self again.
    const TCliResult r = RunCli({"--db", Db(), "min", "Kutno", "Poznań Główny"});
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
}

// A pointer page damaged in one byte and the file sealed again: whatever the engine does with
// it, the tool ends within the watch's time (2 s here) with a Polish message, and an engine
// error is said before the detach that hangs after it.
TEST_F(DamagedTest, AResealedDamagedPointerPageEndsInPolishInTheWatchsTime)
{
    const struct {
        const char *Name;
        TFbDamage Damage;
        QProcess::ExitStatus Status;
        QStringList Says; // in this order
    } cases[] = {
        {"the detach hangs after an engine error", TFbDamage::DetachHangs, QProcess::NormalExit,
         {"Wystąpił błąd podczas odczytu danych", "bad pointer page",
          "Baza danych " + Db() + " nie odpowiada od 2 s"}},
        {"the attach stalls", TFbDamage::AttachStalls, QProcess::NormalExit,
         {"Baza danych " + Db() + " nie odpowiada od 2 s"}},
        {"the attach crashes", TFbDamage::AttachCrashes, QProcess::CrashExit,
         {"Błąd krytyczny (SIGSEGV, naruszenie ochrony pamięci): program przerwał pracę.",
          "przy czytaniu pliku " + Db() + " - plik może być uszkodzony."}},
    };
    const struct TShortWatch {
        TShortWatch() { qputenv("DYS_ENGINE_TIMEOUT", "2"); }
        ~TShortWatch() { qunsetenv("DYS_ENGINE_TIMEOUT"); }
    } shortWatch;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(FbWriteDamagedCopy(c.Damage, QDir(SampleDir).filePath("Dys.dat"), Db()));
        for (const QString &command : {QStringLiteral("check"), QStringLiteral("min")}) {
            SCOPED_TRACE(command.toStdString());
            QStringList args{"--db", Db(), command};
            if (command == QLatin1String("min"))
                args << "Kutno" << "Poznań Główny";
            QProcess p;
            p.start(CliPath(), args);
            const bool finished = p.waitForFinished(60000);
            if (!finished) {
                p.kill();
                p.waitForFinished();
            }
            const QString err = QString::fromUtf8(p.readAllStandardError());
            ASSERT_TRUE(finished) << "hangs: " << err.toStdString();
            EXPECT_EQ(p.exitStatus(), c.Status) << err.toStdString();
            if (c.Status == QProcess::NormalExit)
                EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
            qsizetype at = 0;
            for (const QString &text : c.Says) {
                const qsizetype found = err.indexOf(text, at);
                EXPECT_GE(found, 0) << "missing or out of order: " << text.toStdString() << "\nin: " << err.toStdString();
                at = std::max(at, found);
            }
        }
    }
}
