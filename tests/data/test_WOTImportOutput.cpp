// What the importer leaves in the target's folder: the database with its seal on success;
// nothing new when it is stopped (Ctrl+C, SIGTERM); no temporary file of a killed run.

#include "DysStopSignals.h"
#include "import/WOTImportTemporary.h"
#include "import/WOTImporter.h"
#include "import/WOTSeal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Source folder of CSV files for every import in this file; the build supplies the DYS_SOURCE_DIR
// prefix and the two literals are joined at compile time.
const char *const MiniSource = DYS_SOURCE_DIR "/db/mini";

QStringList Entries(const QString &ADir)
{
    // Hidden and system entries are listed so that dot-prefixed working files such as
    // ".Dys.dat.import-…" are seen. Sorting makes two listings comparable whatever order the
    // directory returns them in.
    QStringList names = QDir(ADir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// The id of a process that has ended.
qint64 EndedProcess()
{
    // The child exits at once and the parent reaps it with waitpid, so the returned id names no
    // running process. It builds names of working files whose owning run is gone.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// Open and write results are not checked. The file is closed when f leaves scope, so the text is
// on disk before the caller goes on.
void Touch(const QString &APath, const QByteArray &AText = "x")
{
    QFile f(APath);
    f.open(QIODevice::WriteOnly);
    f.write(AText);
}

QByteArray Read(const QString &APath)
{
    QFile f(APath);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// Four cases cover each pairing of an earlier sealed file and a stop during the import. Each case
// gets its own temporary folder, so no case sees another's files.
TEST(WOTImportOutputTest, TheFolderHoldsTheSealedFileOrWhatWasThereBefore)
{
    const struct {
        const char *Name;
        bool PreviousFile;     // a sealed list is there already
        bool Stop;             // Ctrl+C arrives while importing
    } cases[] = {
        {"new file", false, false},
        {"replaced file", true, false},
        {"stopped, nothing there before", false, true},
        {"stopped, a list there before", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString db = dir.filePath("Dys.dat");
        if (c.PreviousFile) {
            Touch(db, "the previous list");
            // The seal is made from the previous file's own digest, so the stopped case with a
            // previous list can expect Check to still report Valid.
            WOTSeal::Write(db, WOTSeal::Digest(db));
        }
        // Listing taken before the import: a stopped run must leave exactly these names.
        const QStringList before = Entries(dir.path());

        // Passing SIGINT makes the stop seem to arrive during the import; 0 means no stop.
        DysStopSignals::SimulateForTest(c.Stop ? SIGINT : 0);
        try {
            WOTImport(QString::fromUtf8(MiniSource), db);
            // Reached only when WOTImport returned normally, which is wrong in the two stop cases.
            EXPECT_FALSE(c.Stop) << "the import went on after the stop";
        } catch (const EStopRequested &e) {
            EXPECT_TRUE(c.Stop);
            EXPECT_EQ(e.Signal(), SIGINT);
            EXPECT_EQ(e.Message(), QStringLiteral("Przerwano na żądanie użytkownika (Ctrl+C)."));
        }
        // Cleared after every case so the stop cannot reach later cases or other tests.
        DysStopSignals::SimulateForTest(0);

        if (c.Stop) {
            // Equal listings mean neither a temporary file nor a new seal was left beside the
            // target.
            EXPECT_EQ(Entries(dir.path()), before) << "a temporary file was left behind";
            if (c.PreviousFile) {
                EXPECT_EQ(Read(db), QByteArray("the previous list"));
                EXPECT_EQ(WOTSeal::Check(db).State, WOTSeal::TState::Valid);
            }
            continue;
        }
        // On success the folder holds exactly the database and its ".sha256" seal, with no working
        // files left.
        EXPECT_EQ(Entries(dir.path()), QStringList({"Dys.dat", "Dys.dat.sha256"}));
        const WOTSeal::TCheck check = WOTSeal::Check(db);
        EXPECT_EQ(check.State, WOTSeal::TState::Valid);
        // The form sha256sum writes and checks.
        EXPECT_EQ(Read(WOTSeal::SealPath(db)), check.Actual + "  Dys.dat\n");
    }
}

TEST(WOTImportOutputTest, TemporaryFilesOfKilledRunsGoThoseOfRunningImportsStay)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("Dys.dat");
    // Names follow ".<target>.import-<pid>-<suffix>". The pid comes from a reaped child, so this
    // file stands for a run that was killed.
    const QString killed = dir.filePath(QStringLiteral(".Dys.dat.import-%1-0123abcd").arg(EndedProcess()));
    // A leftover working folder with a nested folder and a file inside it; the import must remove
    // the whole tree.
    const QString killedFolder = dir.filePath(QStringLiteral(".Dys.dat.import-%1-4567cdef").arg(EndedProcess()));
    // Carries this test process's own id, so it counts as belonging to a running import and must
    // survive.
    const QString running = dir.filePath(QStringLiteral(".Dys.dat.import-%1-0123abcd").arg(::getpid()));
    // Its pid is dead but it belongs to a different target name, so cleanup for Dys.dat leaves it
    // alone.
    const QString otherTarget = dir.filePath(QStringLiteral(".Inna.dat.import-%1-0123abcd").arg(EndedProcess()));
    // Starts like a working name but has no pid-and-suffix part, so it must not be treated as one.
    const QString notOurs = dir.filePath(".Dys.dat.import-notes.txt");
    for (const QString &f : {killed, running, otherTarget, notOurs})
        Touch(f);
    ASSERT_TRUE(QDir().mkpath(killedFolder + "/inside"));
    Touch(killedFolder + "/Dys.dat");

    // Cleanup of stale working files is a side effect of a normal import of the target.
    WOTImport(QString::fromUtf8(MiniSource), db);

    EXPECT_FALSE(QFile::exists(killed));
    EXPECT_FALSE(QFileInfo::exists(killedFolder));
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_TRUE(QFile::exists(otherTarget));
    EXPECT_TRUE(QFile::exists(notOurs));
    // A new working folder carries this process's id and is the user's alone.
    const QString work = dir.filePath(WOTImportMakeWorkDir(DysSafeFile::OpenFolder(dir.path()), db));
    EXPECT_TRUE(QFileInfo(work).fileName().startsWith(QStringLiteral(".Dys.dat.import-%1-").arg(::getpid())));
    EXPECT_TRUE(QFileInfo(work).isDir());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(work).constData(), &st), 0);
    // Masking with 07777 keeps the setuid, setgid and sticky bits, so 0700 means owner read, write
    // and search only, with no special bits set.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // The folder was made by this test, not by an import, so the test removes it.
    QDir(work).removeRecursively();
}
