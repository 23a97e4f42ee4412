// The engine root every process of the program shares: made once, private to its user, and
// never a folder someone else prepared in /tmp.

#include "setup/DysEngineRoot.h"
#include "MvExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

TEST(DysEngineRootTest, RootIsPreparedOnlyInAFolderOfTheUsersOwn)
{
    const struct {
        const char *Name;
        std::function<bool(const QString &)> Before; // false: the case cannot be made here
        bool Accepted;
    } cases[] = {
        {"missing folder", [](const QString &) { return true; }, true},
        {"own folder open to all", [](const QString &d) { return QDir().mkdir(d) && ::chmod(QFile::encodeName(d), 0777) == 0; }, true},
        {"second preparation", [](const QString &d) { DysEngineRoot::PrepareIn(d); return true; }, true},
        {"symbolic link", [](const QString &d) { return QFile::link(QDir::tempPath(), d); }, false},
        {"a file", [](const QString &d) { QFile f(d); return f.open(QIODevice::WriteOnly); }, false},
        {"another user's folder",
         [](const QString &d) { return ::geteuid() == 0 && QDir().mkdir(d) && ::chown(QFile::encodeName(d), 65534, 65534) == 0; },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir base;
        const QString root = base.filePath("engine");
        if (!c.Before(root)) {
            std::cout << "[ SKIPPED  ] " << c.Name << " cannot be made here\n";
            continue;
        }
        if (!c.Accepted) {
            EXPECT_THROW(DysEngineRoot::PrepareIn(root), MvException);
            continue;
        }
        ASSERT_NO_THROW(DysEngineRoot::PrepareIn(root));
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(root), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        QFile conf(QDir(root).filePath("firebird.conf"));
        ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(conf.readAll().contains("\nServerMode = SuperClassic\n"));
        EXPECT_TRUE(QFileInfo(QDir(root).filePath("lock")).isDir());
        if (!DysEngineRoot::InstalledRoot().isEmpty()) {
            EXPECT_TRUE(QFileInfo(QDir(root).filePath("intl")).isSymLink());
            EXPECT_TRUE(QFileInfo(QDir(root).filePath("firebird.msg")).isFile());
        }
    }
}

// This very process runs on the program's root (the data-access layer prepared it).
TEST(DysEngineRootTest, ProcessUsesTheProgramsRoot)
{
    DysEngineRoot::Prepare();
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD"), DysEngineRoot::RootDir());
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), DysEngineRoot::RootDir() + "/lock");
}

// The user's runtime folder holds the root when the system made one for the user; otherwise
// (unset, missing, someone else's, not absolute) the name of the user's own in /tmp.
TEST(DysEngineRootTest, RootLivesInTheUsersRuntimeFolder)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    QTemporaryDir own;
    QTemporaryDir foreign;
    ASSERT_EQ(::chown(QFile::encodeName(foreign.path()).constData(), 65534, 65534), 0);
    const QString inTmp = QStringLiteral("/tmp/dystanser-engine-%1").arg(::geteuid());
    const struct {
        const char *Name;
        QString Value; // empty: unset
        QString Root;
    } cases[] = {
        {"unset", {}, inTmp},
        {"the user's own folder", own.path(), own.filePath("dystanser-engine")},
        {"a missing folder", own.filePath("missing"), inTmp},
        {"another user's folder", foreign.path(), inTmp},
        {"a relative name", "run/user", inTmp},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Value.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.Value));
        EXPECT_EQ(DysEngineRoot::RootDir(), c.Root);
    }
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

// Entries of the root that the program did not make are made again, not written through: a
// settings file linked by someone to a file of root's, a lock folder that is a link, a file
// of another owner.
TEST(DysEngineRootTest, EntriesPlantedInTheRootAreMadeAgain)
{
    QTemporaryDir base;
    const QString root = base.filePath("engine");
    const QString victim = base.filePath("victim");
    const QString elsewhere = base.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("root only\n");
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    ASSERT_TRUE(QDir().mkdir(root));
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0700), 0);
    const QDir r(root);
    ASSERT_TRUE(QFile::link(victim, r.filePath("firebird.conf")));
    ASSERT_TRUE(QFile::link(elsewhere, r.filePath("lock")));
    {
        QFile f(r.filePath("databases.conf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const bool chowned = ::geteuid() == 0
        && ::chown(QFile::encodeName(r.filePath("databases.conf")).constData(), 65534, 65534) == 0;

    DysEngineRoot::PrepareIn(root);

    QFile victimFile(victim);
    ASSERT_TRUE(victimFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(victimFile.readAll(), "root only\n");
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(r.filePath("firebird.conf")).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    ASSERT_EQ(::lstat(QFile::encodeName(r.filePath("lock")).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_TRUE(QDir(elsewhere).exists());
    if (chowned) {
        ASSERT_EQ(::lstat(QFile::encodeName(r.filePath("databases.conf")).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, ::geteuid());
    }
}

// Without a runtime folder anyone can make the root's name in /tmp first. The process then
// makes a new private folder beside it instead of refusing to run, and leaves the other
// user's entry alone.
TEST(DysEngineRootTest, ANameTakenInAdvanceGivesANewPrivateRoot)
{
    const struct {
        const char *Name;
        std::function<bool(const QString &ARoot, const QString &AVictim)> Take;
    } cases[] = {
        {"another user's folder",
         [](const QString &r, const QString &) {
             return QDir().mkdir(r) && ::chown(QFile::encodeName(r).constData(), 65534, 65534) == 0;
         }},
        {"another user's link to a folder of root's",
         [](const QString &r, const QString &v) {
             return QFile::link(v, r) && ::lchown(QFile::encodeName(r).constData(), 65534, 65534) == 0;
         }},
        {"a file", [](const QString &r, const QString &) {
             QFile f(r);
             return f.open(QIODevice::WriteOnly);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir tmp;
        const QString victim = tmp.filePath("victim");
        ASSERT_TRUE(QDir().mkdir(victim));
        const QString taken = tmp.filePath(QStringLiteral("dystanser-engine-%1").arg(::geteuid()));
        if (!c.Take(taken, victim)) {
            std::cout << "[ SKIPPED  ] " << c.Name << " cannot be made here\n";
            continue;
        }
        const QString root = DysEngineRoot::PrepareWithFallback(taken, tmp.path());
        EXPECT_NE(root, taken);
        EXPECT_EQ(QFileInfo(root).path(), tmp.path());
        EXPECT_TRUE(QFileInfo(root).fileName().startsWith(QFileInfo(taken).fileName() + '-'));
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(root).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_TRUE(QFileInfo(QDir(root).filePath("firebird.conf")).isFile());
        EXPECT_TRUE(QFileInfo(QDir(root).filePath("lock")).isDir());
        EXPECT_EQ(QDir(victim).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // Where a fallback is not wanted (the user's runtime folder), the refusal stands.
        EXPECT_THROW(DysEngineRoot::PrepareWithFallback(taken, QString()), MvException);
    }
}
