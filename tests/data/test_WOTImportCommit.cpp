// An import puts its database and seal in place so that the pair on disk is always the old
// pair or the new one: a failure at any step (a full disk, a file that cannot be replaced)
// ends with a Polish message naming the file and leaves the old pair; a success leaves a
// valid seal; a link another user planted at the seal's name is replaced, not written through.

#include "DysStopSignals.h"
#include "MvExceptions.h"
#include "import/WOTImportCommit.h"
#include "import/WOTImporter.h"
#include "import/WOTSeal.h"
#include "WotSource.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TWotSource Network(int AKm)
{
    TWotSource s;
    s.Edition("2026-01-01", "2026-12-31");
    s.Function(1, "WG", "Wagonowe");
    s.Station(3, 300, "Poznań Główny");
    s.Station(7, 700, "Kutno");
    s.Distance(7, 3, AKm);
    return s;
}

bool Chattr(const QString &AFlag, const QString &APath)
{
    return QProcess::execute(QStringLiteral("chattr"), {AFlag, APath}) == 0;
}

class ImportCommitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        for (int km : {100, 200}) {
            const QString src = FDir.filePath(QStringLiteral("src%1").arg(km));
            QDir().mkpath(src);
            Network(km).Write(src);
        }
    }
    QString Source(int AKm) const { return FDir.filePath(QStringLiteral("src%1").arg(AKm)); }
    QStringList Leftovers(const QString &ADir) const
    {
        return QDir(ADir).entryList({".*import*", ".*.new-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    QTemporaryDir FDir;
};

} // namespace

// A step that cannot be done (the seal or the database cannot be replaced): the import fails
// naming the file, and the old database and seal are there as they were, matching.
TEST_F(ImportCommitTest, FailedReplacementLeavesTheOldPair)
{
    const struct {
        const char *Name;
        const char *Fixed; // the file made unchangeable
    } cases[] = {
        {"immutable database", "Dys.dat"},
        {"immutable seal", "Dys.dat.sha256"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir out;
        const QString db = out.filePath("Dys.dat");
        WOTImport(Source(100), db);
        const QByteArray oldDb = Read(db), oldSeal = Read(WOTSeal::SealPath(db));
        const QString fixed = out.filePath(c.Fixed);
        if (!Chattr("+i", fixed)) {
            std::cout << "[ SKIPPED  ] " << c.Name << ": chattr +i is not possible here\n";
            continue;
        }
        try {
            WOTImport(Source(200), db);
            ADD_FAILURE() << "the import succeeded";
        } catch (const MvException &e) {
            EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(fixed))) << e.Message().toStdString();
        }
        Chattr("-i", fixed);
        EXPECT_EQ(Read(db), oldDb);
        EXPECT_EQ(Read(WOTSeal::SealPath(db)), oldSeal);
        EXPECT_EQ(WOTSeal::Check(db).State, WOTSeal::TState::Valid);
        EXPECT_EQ(Leftovers(out.path()), QStringList());
    }
}

// Disks filled at sizes around the database's size: every import either succeeds with a
// matching seal or fails with the disk named; the earlier pair then stays whole.
TEST_F(ImportCommitTest, FullDiskNeverEndsInSuccessWithoutAWholePair)
{
    QTemporaryDir probe;
    WOTImport(Source(100), probe.filePath("Dys.dat"));
    const qint64 size = QFileInfo(probe.filePath("Dys.dat")).size();
    int failures = 0, successes = 0;
    for (const qint64 room : {size - 8192, size, size + 4096, size + 8192, 2 * size + 4096}) {
        SCOPED_TRACE(room);
        QTemporaryDir base;
        const QString mount = base.filePath("disk");
        QDir().mkpath(mount);
        const QByteArray options = "size=" + QByteArray::number(room);
        if (::mount("tmpfs", QFile::encodeName(mount).constData(), "tmpfs", 0, options.constData()) != 0)
            GTEST_SKIP() << "no small file system can be mounted here";
        const QString db = QDir(mount).filePath("Dys.dat");
        try {
            WOTImport(Source(100), db);
            ++successes;
            EXPECT_EQ(WOTSeal::Check(db).State, WOTSeal::TState::Valid);
            // A second import onto the same disk: no room for a second copy, or room enough.
            const QByteArray oldDb = Read(db), oldSeal = Read(WOTSeal::SealPath(db));
            try {
                WOTImport(Source(200), db);
            } catch (const MvException &) {
                EXPECT_EQ(Read(db), oldDb);
                EXPECT_EQ(Read(WOTSeal::SealPath(db)), oldSeal);
            }
            EXPECT_EQ(WOTSeal::Check(db).State, WOTSeal::TState::Valid);
        } catch (const MvException &e) {
            ++failures;
            EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(db))) << e.Message().toStdString();
            EXPECT_FALSE(QFileInfo::exists(db));
            EXPECT_FALSE(QFileInfo::exists(WOTSeal::SealPath(db)));
        }
        EXPECT_EQ(Leftovers(mount), QStringList());
        ::umount(QFile::encodeName(mount).constData());
    }
    EXPECT_GT(failures, 0);
    EXPECT_GT(successes, 0);
}

// In a sticky shared folder another user links the seal's name (and the database's) to a file
// of root's: the import by root replaces the links and leaves the file alone.
TEST_F(ImportCommitTest, LinksPlantedAtTheNamesAreReplaced)
{
    QTemporaryDir out;
    ASSERT_EQ(::chmod(QFile::encodeName(out.path()).constData(), 01777), 0);
    const QString victim = out.filePath("shadow");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("root only\n");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QString db = out.filePath("Dys.dat");
    for (const QString &name : {WOTSeal::SealPath(db), db}) {
        ASSERT_TRUE(QFile::link(victim, name));
        ASSERT_EQ(::lchown(QFile::encodeName(name).constData(), 65534, 65534), 0);
    }
    WOTImport(Source(100), db);
    EXPECT_EQ(Read(victim), "root only\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(victim).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_FALSE(QFileInfo(db).isSymLink());
    EXPECT_FALSE(QFileInfo(WOTSeal::SealPath(db)).isSymLink());
    EXPECT_EQ(WOTSeal::Check(db).State, WOTSeal::TState::Valid);
}

// A stop asked for before the files are put in place leaves the old pair; the working folder
// goes with it.
TEST_F(ImportCommitTest, StopBeforeTheReplacementKeepsTheOldPair)
{
    QTemporaryDir out;
    const QString db = out.filePath("Dys.dat");
    WOTImport(Source(100), db);
    const QByteArray oldDb = Read(db), oldSeal = Read(WOTSeal::SealPath(db));
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        DysStopSignals::SimulateForTest(signal);
        EXPECT_THROW(WOTImport(Source(200), db), EStopRequested);
        DysStopSignals::SimulateForTest(0);
        EXPECT_EQ(Read(db), oldDb);
        EXPECT_EQ(Read(WOTSeal::SealPath(db)), oldSeal);
        EXPECT_EQ(Leftovers(out.path()), QStringList());
    }
}

// Another user made a name on the way to the target a link to a private folder: the import
// writes nothing there and makes no folder there, however far below it the target is.
TEST_F(ImportCommitTest, AnotherUsersLinkOnTheWayIsNotFollowed)
{
    for (const char *below : {"", "/a/b"}) {
        SCOPED_TRACE(*below ? "missing folders below the link" : "the link is the target's folder");
        QTemporaryDir base;
        const QString shared = base.filePath("shared"), secret = base.filePath("private");
        ASSERT_TRUE(QDir().mkdir(shared) && QDir().mkdir(secret));
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0700), 0);
        ASSERT_TRUE(QFile::link(secret, shared + "/wot"));
        ASSERT_EQ(::lchown(QFile::encodeName(shared + "/wot").constData(), 65534, 65534), 0);
        const QString db = shared + "/wot" + below + "/Dys.dat";
        try {
            WOTImport(Source(100), db);
            ADD_FAILURE() << "imported through the link";
        } catch (const MvException &e) {
            EXPECT_TRUE(e.Message().contains(db)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("dowiązaniem symbolicznym innego użytkownika")) << e.Message().toStdString();
        }
        EXPECT_EQ(QDir(secret).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList());
    }
}

// Imports into one target take turns: while another import holds the target's lock, an
// import waits, and gives up after the set time with a Polish message and the pair as it was;
// once the lock is free, it goes through.
TEST_F(ImportCommitTest, ImportsIntoOneTargetTakeTurns)
{
    QTemporaryDir out;
    const QString db = out.filePath("Dys.dat");
    WOTImport(Source(100), db);
    const QByteArray oldDb = Read(db), oldSeal = Read(WOTSeal::SealPath(db));
    const auto savedWait = WOTImportLockWait();
    WOTSetImportLockWait(std::chrono::milliseconds(100));
    {
        // Another import, as far as the lock tells.
        const int other = ::open(QFile::encodeName(out.filePath(".Dys.dat.lock")).constData(),
                                 O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX), 0);
        try {
            WOTImport(Source(200), db);
            ADD_FAILURE() << "imported while another import held the target";
        } catch (const MvException &e) {
            EXPECT_TRUE(e.Message().startsWith("Trwa inny import do pliku " + db)) << e.Message().toStdString();
        }
        EXPECT_EQ(Read(db), oldDb);
        EXPECT_EQ(Read(WOTSeal::SealPath(db)), oldSeal);
        EXPECT_EQ(Leftovers(out.path()), QStringList());
        ::close(other);
    }
    WOTImport(Source(200), db);
    WOTSetImportLockWait(savedWait);
    EXPECT_NE(Read(db), oldDb);
    EXPECT_EQ(WOTSeal::Check(db).State, WOTSeal::TState::Valid);
    EXPECT_FALSE(QFileInfo::exists(out.filePath(".Dys.dat.lock"))) << "the lock file is removed as it is let go";
}

// The seal of the moment between the two renames holds both digests: either file matches it.
TEST(WOTSealTest, SealOfTwoLinesAcceptsEitherFile)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("Dys.dat");
    auto write = [&](const QByteArray &AContent) {
        QFile f(db);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(AContent);
    };
    write("old");
    const QByteArray oldDigest = WOTSeal::Digest(db);
    write("new");
    const QByteArray newDigest = WOTSeal::Digest(db);
    QFile seal(WOTSeal::SealPath(db));
    ASSERT_TRUE(seal.open(QIODevice::WriteOnly));
    seal.write(WOTSeal::Text(db, {newDigest, oldDigest}));
    seal.close();
    for (const QByteArray &content : {QByteArray("old"), QByteArray("new")}) {
        write(content);
        EXPECT_EQ(WOTSeal::Check(db).State, WOTSeal::TState::Valid) << content.constData();
    }
    write("other");
    EXPECT_EQ(WOTSeal::Check(db).State, WOTSeal::TState::Invalid);
}
