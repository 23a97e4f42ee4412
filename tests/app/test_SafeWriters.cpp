// Every file either program writes: the window's exports (CSV, PDF), the user's DYS.ini, the
// seal and the cache of verified seals. In a folder other users create names in, another
// user's link at the name is replaced, never written through; another user's link on the way
// to the folder stops the write before anything is made where it leads.

#include "setup/DysConfig.h"
#include "DysReport.h"
#include "MvExceptions.h"
#include "import/WOTSeal.h"
#include "uReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFile(const QString &APath, const QByteArray &AText)
{
    QFile f(APath);
    return f.open(QIODevice::WriteOnly) && f.write(AText) == AText.size();
}

// Another user (nobody) as the link's owner.
bool OthersLink(const QString &ATarget, const QString &ALink)
{
    return QFile::link(ATarget, ALink) && ::lchown(QFile::encodeName(ALink).constData(), 65534, 65534) == 0;
}

TDysReport Report()
{
    TDysReport r;
    r.Title = QStringLiteral("Wykaz stacji");
    r.Header = {QStringLiteral("Stacja"), QStringLiteral("Km")};
    r.Rows = {{QStringLiteral("Kutno"), QStringLiteral("175")}};
    return r;
}

struct TWriter {
    const char *Name;
    // Writes the file APath (its folder exists, or is made when the writer makes folders).
    std::function<void(const QString &APath)> Write;
    bool Silent; // a cache: a write it cannot do is skipped, not reported
};

const TWriter Writers[] = {
    {"export to CSV", [](const QString &p) { SaveReportCsv(Report(), p); }, false},
    {"export to PDF", [](const QString &p) { SaveReportPdf(Report(), p); }, false},
    {"the user's DYS.ini", [](const QString &p) { TDysConfig::SaveUserDBFileName("/srv/wot/Dys.dat", p); }, false},
    {"the seal",
     [](const QString &p) {
         // The seal of a database named after p without its suffix.
         WOTSeal::Write(p.chopped(QStringLiteral(".sha256").size()), QByteArray(64, 'a'));
     },
     false},
    {"the cache of verified seals",
     [](const QString &p) {
         QTemporaryDir own;
         const QString db = own.filePath("Dys.dat");
         WriteFile(db, "database");
         WOTSeal::Write(db, WOTSeal::Digest(db));
         const QString saved = WOTSeal::VerifiedCacheFile();
         WOTSeal::SetVerifiedCache(p, 0);
         WOTSeal::Check(db);
         WOTSeal::SetVerifiedCache(saved);
     },
     true},
};

} // namespace

TEST(SafeWritersTest, AnotherUsersLinkAtTheNameIsReplacedNotWrittenThrough)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's link can be made by root only";
    for (const TWriter &w : Writers) {
        for (const bool existingVictim : {true, false}) {
            SCOPED_TRACE(std::string(w.Name) + (existingVictim ? ", link to a root-only file" : ", link to a new name"));
            QTemporaryDir dir;
            // A shared folder as /tmp is: anyone may create names, only the owner remove them.
            ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
            const QString victim = dir.filePath("root-only");
            if (existingVictim) {
                ASSERT_TRUE(WriteFile(victim, "secret\n"));
                ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0600), 0);
            }
            const QString name = dir.filePath("Dys.dat.sha256");
            ASSERT_TRUE(OthersLink(victim, name));

            w.Write(name);

            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is still there";
            EXPECT_EQ(st.st_uid, ::geteuid());
            EXPECT_FALSE(Read(name).isEmpty());
            if (existingVictim)
                EXPECT_EQ(Read(victim), "secret\n");
            else
                EXPECT_FALSE(QFileInfo::exists(victim));
        }
    }
}

TEST(SafeWritersTest, AnotherUsersLinkOnTheWayStopsTheWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's link can be made by root only";
    for (const TWriter &w : Writers) {
        for (const char *below : {"", "/config/dystanser"}) {
            SCOPED_TRACE(std::string(w.Name) + (*below ? ", folders to make below the link" : ""));
            QTemporaryDir dir;
            const QString shared = dir.filePath("shared");
            const QString secret = dir.filePath("private");
            ASSERT_TRUE(QDir().mkdir(shared) && QDir().mkdir(secret));
            ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0700), 0);
            ASSERT_TRUE(OthersLink(secret, shared + "/wot"));
            const QString name = shared + "/wot" + below + "/Dys.dat.sha256";
            if (*below) {
                // Only the writers that make their folders come this far.
                if (std::string(w.Name) != "the user's DYS.ini" && std::string(w.Name) != "the cache of verified seals")
                    continue;
            }

            bool refused = false;
            try {
                w.Write(name);
            } catch (const MvException &e) {
                refused = true;
                EXPECT_TRUE(e.Message().contains("innego użytkownika")) << e.Message().toStdString();
            }
            EXPECT_EQ(refused, !w.Silent);
            EXPECT_EQ(QDir(secret).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList())
                << "written where the link leads";
        }
    }
}
