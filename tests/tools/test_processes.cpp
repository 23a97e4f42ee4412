// Several processes on one database, and stopping them with Ctrl+C or SIGTERM: the built
// program and tool run as a user runs them (also under a second Unix user).

#include "CliRunner.h"
#include "WotSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <unistd.h>

namespace {

const char *const SampleDb = DYS_BINARY_DIR "/bin/Dane/Dys.dat";
const char *const ProgramPath = DYS_BINARY_DIR "/bin/dystanser";
const char *const Relation = "Kutno;Poznań Główny\n";

// Waits for ACondition; false when it did not come within a minute (a hung process, not a
// slow one: nothing here measures time).
bool WaitFor(const std::function<bool()> &ACondition)
{
    for (int i = 0; i < 3000; ++i) {
        if (ACondition())
            return true;
        QThread::msleep(20);
    }
    return false;
}

// The process has SIGINT and SIGTERM blocked: its own receiving thread takes them from now on.
bool StopSignalsBlocked(qint64 APid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(APid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigBlk:")) {
            const qulonglong mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
            const qulonglong wanted = (1ULL << (SIGINT - 1)) | (1ULL << (SIGTERM - 1)) | (1ULL << (SIGHUP - 1));
            return (mask & wanted) == wanted;
        }
    }
    return false;
}

// The process has AFile open (the engine attached to it).
bool HasFileOpen(qint64 APid, const QString &AFile)
{
    const QString wanted = QFileInfo(AFile).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(APid));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == wanted)
            return true;
    }
    return false;
}

// A copy of the sample database (with its seal) in a folder every user of the machine reads.
class SharedCopy {
public:
    SharedCopy()
    {
        QFile::setPermissions(FDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadOther | QFileDevice::ExeOther
                                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        for (const QString &name : {QStringLiteral("Dys.dat"), QStringLiteral("Dys.dat.sha256")}) {
            const QString from = QFileInfo(QString::fromUtf8(SampleDb)).dir().filePath(name);
            if (QFileInfo::exists(from))
                QFile::copy(from, FDir.filePath(name));
            QFile::setPermissions(FDir.filePath(name), QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                           | QFileDevice::ReadOther);
        }
    }
    QString Db() const { return FDir.filePath(QStringLiteral("Dys.dat")); }

private:
    QTemporaryDir FDir;
};

// The tool run as another Unix user (nobody), through runuser; empty when that is not
// possible here (not root, no runuser, the build not readable by others).
QStringList AsOtherUser(const QStringList &AArgs)
{
    const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"));
    if (::geteuid() != 0 || runuser.isEmpty())
        return {};
    QProcess probe;
    probe.start(runuser, {"-u", "nobody", "--", "test", "-x", CliPath()});
    probe.waitForFinished();
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return {};
    return QStringList{runuser, "-u", "nobody", "--", CliPath()} + AArgs;
}

TCliResult RunCommand(const QStringList &ACommand)
{
    QProcess process;
    process.start(ACommand.first(), ACommand.mid(1));
    process.waitForFinished(120000);
    TCliResult result;
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Out = QString::fromUtf8(process.readAllStandardOutput());
    result.Err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// A process that keeps the database open: a batch whose input stays open after its first
// relation (it has answered it and waits for more), or the window program.
enum class THolder { Batch, Program };

class Holder {
public:
    Holder(THolder AKind, const QString &ADb)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        FProcess.setProcessEnvironment(env);
        if (AKind == THolder::Batch) {
            FProcess.start(CliPath(), {"--db", ADb, "batch", "-"});
            FProcess.waitForStarted();
            FProcess.write(Relation);
            Ready = WaitFor([this] {
                FProcess.waitForReadyRead(20);
                FOut += FProcess.readAllStandardOutput();
                return FOut.contains('\n');
            });
        } else {
            // The program reads its database from DYS.ini beside it; the default one is used.
            FProcess.start(QString::fromUtf8(ProgramPath), {});
            FProcess.waitForStarted();
            Ready = WaitFor([&] { return HasFileOpen(FProcess.processId(), ADb); });
        }
    }
    ~Holder()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished();
        }
    }
    QProcess &Process() { return FProcess; }
    QByteArray &Out() { return FOut; }
    bool Ready = false;

private:
    QProcess FProcess;
    QByteArray FOut;
};

} // namespace

// The program or a batch holds the database; further tools read it at the same time, as the
// same user and as another one.
TEST(ProcessesTest, SeveralProcessesReadOneDatabase)
{
    const SharedCopy copy;
    const struct {
        const char *Name;
        THolder Kind;
        bool OtherUser;
    } cases[] = {
        {"batch + tool", THolder::Batch, false},
        {"batch + tool of another user", THolder::Batch, true},
        {"program + tool", THolder::Program, false},
        {"program + tool of another user", THolder::Program, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString db = c.Kind == THolder::Program ? QString::fromUtf8(SampleDb) : copy.Db();
        const QStringList args = {"--db", db, "min", "Kutno", "Poznań Główny"};
        QStringList command = QStringList{CliPath()} + args;
        if (c.OtherUser) {
            command = AsOtherUser(args);
            if (command.isEmpty() || (c.Kind == THolder::Program && !QFileInfo(db).isReadable())) {
                std::cout << "[ SKIPPED  ] " << c.Name << ": no second Unix user here\n";
                continue;
            }
        }
        Holder holder(c.Kind, db);
        ASSERT_TRUE(holder.Ready) << "the holder never opened the database";
        for (int i = 0; i < 2; ++i) {
            const TCliResult r = RunCommand(command);
            EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
            EXPECT_TRUE(r.Out.contains("Odległość minimalna: 175 km")) << r.Out.toStdString();
        }
        EXPECT_EQ(holder.Process().state(), QProcess::Running);
    }
}

// A process on the engine's default settings holds the file exclusively: the tool says what
// the user has to check (the input/output start-up message), it does not hang or crash.
TEST(ProcessesTest, FileHeldByForeignEngineGivesInputOutputMessage)
{
    QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb is not installed";
    const SharedCopy copy;
    QProcess foreign;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD"));
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    foreign.setProcessEnvironment(env);
    foreign.setProcessChannelMode(QProcess::MergedChannels);
    foreign.start(isql, {"-user", "SYSDBA", "-q", copy.Db()});
    foreign.write("select 'attached' from rdb$database;\n");
    QByteArray said;
    const bool attached = WaitFor([&] {
        foreign.waitForReadyRead(20);
        said += foreign.readAll();
        return said.contains("attached") || foreign.state() == QProcess::NotRunning;
    });
    if (!attached || foreign.state() == QProcess::NotRunning) {
        foreign.kill();
        foreign.waitForFinished();
        GTEST_SKIP() << "the default engine cannot open the file here: " << said.toStdString();
    }

    const TCliResult r = RunCli({"--db", copy.Db(), "min", "Kutno", "Poznań Główny"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(r.Err.contains("Wystąpił błąd podczas wykonywania operacji wejścia/wyjścia")) << r.Err.toStdString();
    foreign.closeWriteChannel();
    foreign.waitForFinished();
}

// Ctrl+C, SIGTERM and SIGHUP: the batch writes out what it answered, says so and exits 130,
// 143 or 129;
// the program closes as if its window had been closed.
TEST(ProcessesTest, StopSignalsEndCleanly)
{
    const SharedCopy copy;
    const struct {
        const char *Name;
        THolder Kind;
        int Signal;
        int ExitCode;
        const char *Said;
    } cases[] = {
        {"batch, Ctrl+C", THolder::Batch, SIGINT, 130, "Przerwano na żądanie użytkownika (Ctrl+C)."},
        {"batch, SIGTERM", THolder::Batch, SIGTERM, 143, "Przerwano: program otrzymał sygnał zakończenia (SIGTERM)."},
        {"batch, SIGHUP", THolder::Batch, SIGHUP, 129, "Przerwano: zamknięto terminal programu (SIGHUP)."},
        {"program, Ctrl+C", THolder::Program, SIGINT, 0, ""},
        {"program, SIGTERM", THolder::Program, SIGTERM, 0, ""},
        {"program, SIGHUP", THolder::Program, SIGHUP, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Holder holder(c.Kind, c.Kind == THolder::Program ? QString::fromUtf8(SampleDb) : copy.Db());
        ASSERT_TRUE(holder.Ready);
        QProcess &p = holder.Process();
        ASSERT_TRUE(WaitFor([&] { return StopSignalsBlocked(p.processId()); }));
        ::kill(static_cast<pid_t>(p.processId()), c.Signal);
        ASSERT_TRUE(p.waitForFinished(60000)) << "still running after the signal";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.ExitCode);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.Said))) << err.toStdString();
        if (c.Kind == THolder::Batch) {
            holder.Out() += p.readAllStandardOutput();
            EXPECT_EQ(QString::fromUtf8(holder.Out()), QStringLiteral("Kutno;Poznań Główny;175\n"));
        }
    }
}

// Every stop signal during an import ends it as SIGTERM does: a Polish message, the exit code
// of the signal, and no working folder left beside the target (a signal that comes while the
// files are being put in place lets the import finish: exit 0, a valid pair). The signal is
// sent once the working folder is there.
TEST(ProcessesTest, EveryStopSignalDuringAnImportLeavesNothingBehind)
{
    TWotSource source;
    source.Edition("2026-01-01", "2026-12-31");
    source.Function(1, "WG", "Wagonowe");
    for (int i = 1; i <= 200; ++i)
        source.Station(i, 1000 + i, QStringLiteral("Stacja %1").arg(i));
    for (int i = 2; i <= 200; ++i)
        source.Distance(1, i, i);
    for (const int signal : {SIGTERM, SIGPIPE, SIGQUIT, SIGUSR1, SIGALRM}) {
        SCOPED_TRACE(signal);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir().mkdir(dir.filePath("src")));
        source.Write(dir.filePath("src"));
        const QString db = dir.filePath("Dys.dat");
        const auto working = [&] {
            return QDir(dir.path()).entryList({".Dys.dat.import-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
        };
        QProcess p;
        p.start(CliPath(), {"import", dir.filePath("src"), db});
        ASSERT_TRUE(p.waitForStarted());
        bool seen = false;
        while (!seen && p.state() == QProcess::Running) {
            seen = !working().isEmpty();
            if (!seen)
                QThread::usleep(200);
        }
        if (!seen) {
            p.waitForFinished();
            std::cout << "[ SKIPPED  ] the import ended before its working folder was seen\n";
            continue;
        }
        ::kill(static_cast<pid_t>(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (p.exitCode() == 0) {
            EXPECT_TRUE(err.contains("import został dokończony")) << err.toStdString();
            EXPECT_TRUE(QFileInfo::exists(db));
        } else {
            EXPECT_EQ(p.exitCode(), 128 + signal);
            EXPECT_TRUE(err.contains("Import nie został dokończony")) << err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(db));
        }
        EXPECT_EQ(working(), QStringList());
    }
}
