// Files the programs write (the seal, the engine's settings) are written beside their name
// and renamed over it: whatever another user planted at the name is replaced, never written
// through, and a write that fails (a full disk) leaves the name as it was. The folder is
// reached without following another user's link, and no writer goes around this path.

#include "DysSafeFile.h"
#include "MvExceptions.h"
#include "import/WOTSeal.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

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

// Another user (nobody) as the owner of APath itself (a link, not what it points to).
bool GiveAway(const QString &APath)
{
    return ::lchown(QFile::encodeName(APath).constData(), 65534, 65534) == 0;
}

// Everything below ADir.
QStringList Tree(const QString &ADir)
{
    QStringList names;
    QDirIterator it(ADir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    names.sort();
    return names;
}

bool MakeFolder(const QString &APath, mode_t AMode)
{
    return QDir().mkpath(APath) && ::chmod(QFile::encodeName(APath).constData(), AMode) == 0;
}

} // namespace

// The way to the folder a file is written in: folders and links of the user's own or root's
// are passed; a link or folder of another user, or a folder anyone may change without the
// sticky bit, stops the write before anything is made, also where the link points.
TEST(DysSafeFileTest, WayToTheFolderIsWalkedWithoutOthersLinks)
{
    const struct {
        const char *Name;
        // Makes "<base>/shared/wot" (the folder written in is "<base>/shared/wot/a/b" when
        // missing ones are made); "<base>/private" is where another user's link leads.
        std::function<bool(const QString &ABase)> Make;
        bool Accepted;
    } cases[] = {
        {"plain folders", [](const QString &b) { return MakeFolder(b + "/shared/wot", 0755); }, true},
        {"a sticky folder open to all on the way",
         [](const QString &b) { return MakeFolder(b + "/shared", 01777) && MakeFolder(b + "/shared/wot", 0755); }, true},
        {"the user's own link",
         [](const QString &b) {
             return MakeFolder(b + "/shared", 0755) && MakeFolder(b + "/elsewhere", 0755)
                 && QFile::link(b + "/elsewhere", b + "/shared/wot");
         },
         true},
        {"the user's own relative link with ..",
         [](const QString &b) {
             return MakeFolder(b + "/shared", 0755) && MakeFolder(b + "/elsewhere", 0755)
                 && QFile::link("../elsewhere", b + "/shared/wot");
         },
         true},
        {"another user's link in a sticky folder",
         [](const QString &b) {
             return MakeFolder(b + "/shared", 01777) && QFile::link(b + "/private", b + "/shared/wot")
                 && GiveAway(b + "/shared/wot");
         },
         false},
        {"another user's link further up",
         [](const QString &b) {
             return MakeFolder(b + "/private/wot", 0755) && QFile::link(b + "/private", b + "/shared")
                 && GiveAway(b + "/shared");
         },
         false},
        {"another user's folder",
         [](const QString &b) {
             return MakeFolder(b + "/shared/wot", 0755) && ::chown(QFile::encodeName(b + "/shared/wot"), 65534, 65534) == 0;
         },
         false},
        {"a folder open to all without the sticky bit",
         [](const QString &b) { return MakeFolder(b + "/shared", 0777) && MakeFolder(b + "/shared/wot", 0755); },
         false},
        {"a file on the way",
         [](const QString &b) {
             QDir().mkpath(b + "/shared");
             QFile f(b + "/shared/wot");
             return f.open(QIODevice::WriteOnly);
         },
         false},
    };
    for (const bool create : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (create ? ", missing folders made" : ""));
            QTemporaryDir dir;
            const QString base = dir.path();
            ASSERT_TRUE(MakeFolder(base + "/private", 0700));
            ASSERT_TRUE(c.Make(base));
            const QStringList secret = Tree(base + "/private");
            const QString folder = base + (create ? "/shared/wot/a/b" : "/shared/wot");
            const QString file = folder + "/Dys.dat.sha256";
            if (c.Accepted) {
                ASSERT_NO_THROW(DysSafeFile::Write(file, "new\n", 0644,
                                                   create ? DysSafeFile::TMissing::Create : DysSafeFile::TMissing::Refuse));
                EXPECT_EQ(Read(file), "new\n");
            } else {
                try {
                    DysSafeFile::Write(file, "new\n", 0644,
                                       create ? DysSafeFile::TMissing::Create : DysSafeFile::TMissing::Refuse);
                    ADD_FAILURE() << "written";
                } catch (const MvException &e) {
                    EXPECT_TRUE(e.Message().startsWith("Nie można zapisać pliku " + file + ": "))
                        << e.Message().toStdString();
                }
            }
            EXPECT_EQ(Tree(base + "/private"), secret) << "written where another user's link leads";
        }
    }
}

// Every file the programs write goes through this one path: a writer that opens a name for
// writing by itself (and so follows a link at it, or on the way) is found in the sources.
TEST(DysSafeFileTest, NoWriterBypassesTheSafePath)
{
    const struct {
        const char *What;
        const char *Pattern;
    } bypasses[] = {
        {"QSaveFile", R"(\bQSaveFile\b)"},
        {"QTemporaryFile", R"(\bQTemporaryFile\b)"},
        {"a QFile opened for writing", R"(\b(QIODevice|QFile|QFileDevice)::(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b)"},
        {"a C++ file stream", R"(\b(std::)?(ofstream|fstream)\b)"},
        {"fopen for writing", R"(\bf(re)?open\s*\([^;]*"[^"]*[wa+])"},
        {"open() that creates or writes", R"(\bO_(CREAT|WRONLY|RDWR|TRUNC|APPEND)\b)"},
        {"creat()", R"(\bcreat\s*\()"},
        {"a file copied by name", R"(\bQFile::copy\s*\()"},
        {"folders made along a path", R"(\bmkpath\s*\()"},
        {"a printer or PDF writer writing its own file", R"(\bsetOutputFileName\s*\(|\bQPdfWriter\s+\w+\s*\(\s*[^&\s])"},
        {"a spreadsheet library writing its own file", R"(\bworkbook_new(_opt)?\s*\()"},
    };
    // The one library that writes only to a name is given a name in a private folder made
    // for it (DysSafeFile::MakeFolderIn); the bytes are read back and written the safe way.
    const QStringList allowed = {QStringLiteral("src/data/export/XlsxReport.cpp: a spreadsheet library writing its own file")};
    const QDir source(QStringLiteral(DYS_SOURCE_DIR));
    QStringList found;
    int scanned = 0;
    for (const char *top : {"src", "tools"}) {
        QDirIterator it(source.filePath(top), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = source.relativeFilePath(path);
            if (relative.startsWith("src/core/DysSafeFile."))
                continue; // the path itself
            ++scanned;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
            const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
            for (int i = 0; i < lines.size(); ++i) {
                const QString code = lines[i].section(QStringLiteral("//"), 0, 0);
                for (const auto &b : bypasses)
                    if (QRegularExpression(QString::fromUtf8(b.Pattern)).match(code).hasMatch()
                        && !allowed.contains(relative + QStringLiteral(": ") + QString::fromUtf8(b.What)))
                        found << QStringLiteral("%1:%2: %3").arg(relative).arg(i + 1).arg(QString::fromUtf8(b.What));
            }
        }
    }
    EXPECT_GT(scanned, 50);
    EXPECT_EQ(found, QStringList());
}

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
