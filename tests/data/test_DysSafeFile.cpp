// Files the programs write (the seal, the engine's settings) are written beside their name
// and renamed over it: whatever another user planted at the name is replaced, never written
// through, and a write that fails (a full disk) leaves the name as it was.

#include "DysSafeFile.h"
#include "MvExceptions.h"
#include "WOTSeal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct stat LStat(const QString &APath)
{
    struct stat st {};
    ::lstat(QFile::encodeName(APath).constData(), &st);
    return st;
}

// The entries of ADir other than those named.
QStringList Others(const QString &ADir, const QStringList &AKnown)
{
    QStringList names = QDir(ADir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &k : AKnown)
        names.removeAll(k);
    return names;
}

// A small file system of its own (tmpfs), to fill up; unmounted at the end.
class TSmallDisk {
public:
    explicit TSmallDisk(const QString &ADir, qint64 ABytes) : FDir(ADir)
    {
        QDir().mkpath(ADir);
        const QByteArray options = "size=" + QByteArray::number(ABytes);
        FMounted = ::mount("tmpfs", QFile::encodeName(ADir).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~TSmallDisk()
    {
        if (FMounted)
            ::umount(QFile::encodeName(FDir).constData());
    }
    bool Mounted() const { return FMounted; }

private:
    QString FDir;
    bool FMounted = false;
};

} // namespace

// What may stand at the name before: nothing, an old file, links planted by another user to
// a file of root's, to a name that does not exist yet, and a pipe.
TEST(DysSafeFileTest, ReplacesWhateverHasTheNameWithoutFollowingIt)
{
    const struct {
        const char *Name;
        std::function<bool(const QString &AName, const QString &AVictim)> Plant;
    } cases[] = {
        {"nothing", [](const QString &, const QString &) { return true; }},
        {"an old file",
         [](const QString &AName, const QString &) {
             QFile f(AName);
             return f.open(QIODevice::WriteOnly) && f.write("old content, longer than the new one\n") > 0;
         }},
        {"a link to a file of root's",
         [](const QString &AName, const QString &AVictim) {
             return QFile::link(AVictim, AName) && ::lchown(QFile::encodeName(AName).constData(), 65534, 65534) == 0;
         }},
        {"a link to a name that does not exist",
         [](const QString &AName, const QString &AVictim) {
             return QFile::link(AVictim + ".new", AName)
                 && ::lchown(QFile::encodeName(AName).constData(), 65534, 65534) == 0;
         }},
        {"a pipe", [](const QString &AName, const QString &) { return ::mkfifo(QFile::encodeName(AName).constData(), 0666) == 0; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        // A shared folder as /tmp is: anyone may create names, only the owner remove them.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
        const QString victim = dir.filePath("root-only");
        {
            QFile f(victim);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("secret\n");
            ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        const QString name = dir.filePath("Dys.dat.sha256");
        ASSERT_TRUE(c.Plant(name, victim));

        DysSafeFile::Write(name, "new\n", 0644);

        const struct stat st = LStat(name);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0644u);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(Read(name), "new\n");
        EXPECT_EQ(Read(victim), "secret\n");
        EXPECT_EQ(LStat(victim).st_mode & 07777, 0600u);
        EXPECT_FALSE(QFileInfo::exists(victim + ".new"));
        EXPECT_EQ(Others(dir.path(), {"root-only", "Dys.dat.sha256"}), QStringList());
    }
}

// The seal goes the same way.
TEST(DysSafeFileTest, SealIsWrittenOverALinkNotThroughIt)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("Dys.dat");
    const QString victim = dir.filePath("passwd");
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("database");
        QFile v(victim);
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("root:x:0:0\n");
    }
    ASSERT_TRUE(QFile::link(victim, WOTSeal::SealPath(db)));
    WOTSeal::Write(db, WOTSeal::Digest(db));
    EXPECT_EQ(Read(victim), "root:x:0:0\n");
    EXPECT_FALSE(QFileInfo(WOTSeal::SealPath(db)).isSymLink());
    EXPECT_EQ(WOTSeal::Check(db).State, WOTSeal::TState::Valid);
}

// On a full disk the write fails with the file's name and the disk's state in the message,
// and the old content stays, whatever size the new content has.
TEST(DysSafeFileTest, FullDiskFailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString mount = dir.filePath("disk");
    const TSmallDisk disk(mount, 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString name = QDir(mount).filePath("Dys.dat.sha256");
    DysSafeFile::Write(name, "old\n");
    for (const qint64 size : {61 * 1024, 64 * 1024, 200 * 1024}) { // each more than the room left
        SCOPED_TRACE(size);
        try {
            DysSafeFile::Write(name, QByteArray(size, 'x'));
            ADD_FAILURE() << "a write onto a full disk succeeded";
        } catch (const MvException &e) {
            EXPECT_TRUE(e.Message().contains(name)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("dysk jest pełny")) << e.Message().toStdString();
        }
        EXPECT_EQ(Read(name), "old\n");
        EXPECT_EQ(Others(mount, {"Dys.dat.sha256"}), QStringList());
    }
}

namespace {

// Every reason a file operation gives is Polish: the system's own text (strerror) is in the
// system's language ("Read-only file system"), so it never stands in a message.
TEST(DysSafeFileTest, EveryErrorReasonIsPolish)
{
    EXPECT_EQ(DysSafeFile::Reason(EROFS), QStringLiteral("system plików jest tylko do odczytu"));
    EXPECT_EQ(DysSafeFile::Reason(ELOOP), QStringLiteral("za dużo dowiązań symbolicznych na ścieżce (może pętla dowiązań)"));
    for (int error = 1; error < 134; ++error) {
        const QString reason = DysSafeFile::Reason(error);
        EXPECT_NE(reason, QString::fromLocal8Bit(std::strerror(error))) << error;
        EXPECT_FALSE(reason.isEmpty()) << error;
    }
}

} // namespace
