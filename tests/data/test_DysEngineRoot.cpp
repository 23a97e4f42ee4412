// The engine root every process of the program shares: made once, private to its user, and
// never a folder someone else prepared in /tmp.

#include "DysEngineRoot.h"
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
