// Where the database is looked for: machine-wide file, file beside the program, defaults.

#include "DysConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString &APath, const QByteArray &AText)
{
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AText);
}

struct ConfigCase {
    const char *Name;
    const char *MachineFile;  // nullptr: no machine-wide file
    const char *LocalFile;    // nullptr: no DYS.ini beside the program
    const char *Server;
    const char *FileName;
    const char *Password;
};

class DysConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(DysConfigTest, ReadsTheLocationByPrecedence)
{
    const ConfigCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString programDir = dir.filePath("bin");
    QDir().mkpath(programDir);
    const QString machineFile = dir.filePath("etc/DYS.ini");
    if (c.MachineFile) {
        QDir().mkpath(dir.filePath("etc"));
        WriteFile(machineFile, c.MachineFile);
    }
    if (c.LocalFile)
        WriteFile(QDir(programDir).filePath("DYS.ini"), c.LocalFile);

    TDysDBLocation location{QString(), "/opt/dys/Dane/Dys.dat", DysDefaultDBPassword()};
    TDysConfig(programDir, machineFile).ReadDBParams(location);
    EXPECT_EQ(location.DBServer, QString::fromUtf8(c.Server));
    EXPECT_EQ(location.DBFileName, QString::fromUtf8(c.FileName));
    EXPECT_EQ(location.DBPassword, QString::fromUtf8(c.Password));
}

const char *const Default = "/opt/dys/Dane/Dys.dat";

INSTANTIATE_TEST_SUITE_P(
    Cases, DysConfigTest,
    ::testing::Values(
        ConfigCase{"NothingConfigured", nullptr, nullptr, "", Default, "qmv574"},
        ConfigCase{"MachineFileWithFileOnlyIgnoresLocal", "[DB]\nDBFileName=/srv/wot.fdb\n",
                   "[DB]\nDBComputerName=other\nDBFileName=/x.fdb\n", "", "/srv/wot.fdb", "qmv574"},
        ConfigCase{"EmptyMachineFileStillDecides", "", "[DB]\nDBComputerName=other\n", "", Default, "qmv574"},
        ConfigCase{"LocalServerOnlyKeepsDefaultFile", nullptr, "[DB]\nDBComputerName=wotserver\n",
                   "wotserver", Default, "qmv574"},
        ConfigCase{"LocalWithoutDbSection", nullptr, "[Inne]\nDBComputerName=wotserver\n", "", Default, "qmv574"},
        ConfigCase{"NamesIgnoreCaseAndBlanks", nullptr,
                   "; komentarz\n[db]\n  dbfilename =  C:\\Program Files\\Dys\\Dane\\Dys.dat \r\n",
                   "", "C:\\Program Files\\Dys\\Dane\\Dys.dat", "qmv574"},
        ConfigCase{"PasswordFromSetting", nullptr, "[DB]\nDBPassword=tajne\n", "", Default, "tajne"},
        ConfigCase{"Utf8Path", nullptr, "\xEF\xBB\xBF[DB]\nDBFileName=/dane/Łódź.fdb\n", "", "/dane/Łódź.fdb", "qmv574"}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

} // namespace
