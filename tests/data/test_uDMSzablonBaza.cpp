// How the server and file names become connection parameters.

#include "setup/uDMSzablonBaza.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The module joins its default file name onto the program folder, which gives
// "/opt/dys/Dane/Dys.dat" when nothing else is set.
class TTestModule : public TdmSzablonBaza {
public:
    TTestModule()
    {
        FDBNazwaPlikuDomyslna = QStringLiteral("/Dane/Dys.dat");
        FDBNazwaPlikuZainstalowana = QStringLiteral("../share/dystanser/Dys.dat");
        SetProgramDir(QStringLiteral("/opt/dys/"));
    }
};

struct LocationCase {
    const char *Name;
    const char *Server;
    const char *File;
    const char *ExpectedProtocol;
    const char *ExpectedServer;
    const char *ExpectedDatabase;
};

class PrepareDatabaseTest : public ::testing::TestWithParam<LocationCase> {};

// Each case sets server and file, then PrepareDatabase derives protocol, server and database. Per
// the cases, a non-blank server gives TCPIP, while a blank server stays local and keeps its blanks
// if a file is given.
TEST_P(PrepareDatabaseTest, DerivesTheParameters)
{
    const LocationCase &c = GetParam();
    TTestModule module;
    module.SetDBSerwer(QString::fromUtf8(c.Server));
    module.SetDBNazwaPliku(QString::fromUtf8(c.File));
    module.PrepareDatabase();
    EXPECT_EQ(module.adcSesja.Params.Protocol, QString::fromUtf8(c.ExpectedProtocol));
    EXPECT_EQ(module.adcSesja.Params.Server, QString::fromUtf8(c.ExpectedServer));
    EXPECT_EQ(module.adcSesja.Params.Database, QString::fromUtf8(c.ExpectedDatabase));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrepareDatabaseTest,
    ::testing::Values(
        LocationCase{"NothingGivenTakesTheDefault", "", "", "local", "", "/opt/dys/Dane/Dys.dat"},
        LocationCase{"BlankServerIsLocalButKeepsItsBlanks", "   ", "/srv/wot.fdb", "local", "   ", "/srv/wot.fdb"},
        LocationCase{"BlanksEverywhereTakeTheDefault", "  ", " ", "local", "", "/opt/dys/Dane/Dys.dat"},
        LocationCase{"ServerWithoutFileKeepsFileEmpty", "wotserver", "", "TCPIP", "wotserver", ""},
        LocationCase{"FileAloneIsUsedUnchanged", "", "/data/Dys.dat", "local", "", "/data/Dys.dat"}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// The package puts the list in ../share/dystanser from the program: taken only when the
// file beside the program is missing; with neither, the message names the usual place.
TEST(TdmSzablonBaza, TheInstalledCopyStandsInForAMissingDefault)
{
    // The installed name "../share/dystanser/Dys.dat" is taken from the bin folder. It is used
    // only when bin/Dane/Dys.dat is missing, and with neither file present the expected name is
    // the one beside the program.
    const struct {
        const char *Name;
        bool Beside;
        bool Installed;
        const char *Expected;
    } cases[] = {
        {"BesideWins", true, true, "bin/Dane/Dys.dat"},
        {"InstalledWhenNoneBeside", false, true, "share/dystanser/Dys.dat"},
        {"NeitherNamesBeside", false, false, "bin/Dane/Dys.dat"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath("bin/Dane"));
        QDir().mkpath(dir.filePath("share/dystanser"));
        // Opening for writing creates an empty file, which is enough for the existence check. The
        // unnamed QFile closes when the statement ends.
        if (c.Beside)
            QFile(dir.filePath("bin/Dane/Dys.dat")).open(QIODevice::WriteOnly);
        if (c.Installed)
            QFile(dir.filePath("share/dystanser/Dys.dat")).open(QIODevice::WriteOnly);
        TTestModule module;
        module.SetProgramDir(dir.filePath("bin"));
        module.PrepareDatabase();
        EXPECT_EQ(module.DBNazwaPliku(), dir.filePath(c.Expected)) << c.Name;
    }
}

// A second name that differs only in letter case is ignored, so the first spelling stays.
TEST(TdmSzablonBaza, EqualValuesIgnoringCaseChangeNothing)
{
    TTestModule module;
    module.SetDBNazwaPliku(QStringLiteral("/Data/Dys.dat"));
    module.SetDBNazwaPliku(QStringLiteral("/DATA/DYS.DAT"));
    EXPECT_EQ(module.DBNazwaPliku(), QStringLiteral("/Data/Dys.dat"));
}

} // namespace
