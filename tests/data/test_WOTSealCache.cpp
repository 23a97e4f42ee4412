// A file that matched its seal is not read again while the file system says it is unchanged;
// any change to the file or its seal makes Require compare it in full.

#include "MvExceptions.h"
#include "import/WOTSeal.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString &APath, const QByteArray &AText)
{
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(AText);
}

bool Refused(const QString &AFile)
{
    try {
        WOTSeal::Require(AFile);
        return false;
    } catch (const MvException &) {
        return true;
    }
}

class WOTSealCacheTest : public ::testing::Test {
protected:
    // Also run again by a test for each of its cases: a fresh file and seal.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        if (!FSaved) {
            FCache = WOTSeal::VerifiedCacheFile();
            FSaved = true;
        }
        // Remember at once: the file times of these files are seconds old at most.
        WOTSeal::SetVerifiedCache(FDir.filePath("cache/verified-seals"), 0);
        WriteFile(Db(), QByteArray(8192, 'w'));
        WOTSeal::Write(Db(), QCryptographicHash::hash(QByteArray(8192, 'w'), QCryptographicHash::Sha256).toHex());
    }
    void TearDown() override { WOTSeal::SetVerifiedCache(FCache); }
    QString Db() const { return FDir.filePath("Dys.dat"); }

    QTemporaryDir FDir;
    QString FCache;
    bool FSaved = false;
};

TEST_F(WOTSealCacheTest, ChangesAfterAMatchAreCaught)
{
    const struct {
        const char *Name;
        std::function<void(const QString &)> Change;
        bool Refused;
    } cases[] = {
        {"Unchanged", [](const QString &) {}, false},
        {"ByteFlipped",
         [](const QString &ADb) {
             QFile f(ADb);
             f.open(QIODevice::ReadWrite);
             f.seek(100);
             f.putChar('x');
         },
         true},
        {"Truncated", [](const QString &ADb) { QFile(ADb).resize(4096); }, true},
        {"ReplacedByAnotherFile",
         [](const QString &ADb) {
             WriteFile(ADb + ".new", QByteArray(8192, 'v'));
             QFile::remove(ADb);
             QFile::rename(ADb + ".new", ADb);
         },
         true},
        {"SealRewritten", [](const QString &ADb) { WOTSeal::Write(ADb, QByteArray(64, 'a')); }, true},
    };
    for (const auto &c : cases) {
        SetUp();
        ASSERT_EQ(WOTSeal::Check(Db()).State, WOTSeal::TState::Valid) << c.Name;
        QFile cache(WOTSeal::VerifiedCacheFile());
        ASSERT_TRUE(cache.open(QIODevice::ReadOnly)) << c.Name;
        ASSERT_TRUE(cache.readAll().contains(QFile::encodeName(Db()))) << c.Name;
        c.Change(Db());
        EXPECT_EQ(Refused(Db()), c.Refused) << c.Name;
    }
}

} // namespace
