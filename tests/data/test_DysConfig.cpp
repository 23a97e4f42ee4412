// Where the database is looked for: the user's file, the machine-wide file, the file beside
// the program, defaults.

#include "setup/DysConfig.h"
#include "MvExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteFile(const QString &APath, const QByteArray &AText)
{
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AText);
}

struct ConfigCase {
    const char *Name;
    const char *UserFile;     // nullptr: no settings of the user's own
    const char *MachineFile;  // nullptr: no machine-wide file
    const char *LocalFile;    // nullptr: no DYS.ini beside the program
    const char *Server;
    const char *FileName;
    const char *Password;
    const char *FileSetting; // which file set DBFileName: "user", "machine", "local" or ""
};

class DysConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(DysConfigTest, ReadsTheLocationByPrecedence)
{
    const ConfigCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString programDir = dir.filePath("bin");
    QDir().mkpath(programDir);
    const QMap<QString, QString> files = {{"user", dir.filePath("home/.config/dystanser/DYS.ini")},
                                          {"machine", dir.filePath("etc/DYS.ini")},
                                          {"local", QDir(programDir).filePath("DYS.ini")}};
    const QMap<QString, const char *> texts = {{"user", c.UserFile}, {"machine", c.MachineFile}, {"local", c.LocalFile}};
    for (auto f = files.cbegin(); f != files.cend(); ++f) {
        if (texts[f.key()]) {
            QDir().mkpath(QFileInfo(f.value()).path());
            WriteFile(f.value(), texts[f.key()]);
        }
    }

    TDysDBLocation location{QString(), "/opt/dys/Dane/Dys.dat", DysDefaultDBPassword(), QString()};
    TDysConfig(programDir, files["machine"], files["user"]).ReadDBParams(location);
    EXPECT_EQ(location.DBServer, QString::fromUtf8(c.Server));
    EXPECT_EQ(location.DBFileName, QString::fromUtf8(c.FileName));
    EXPECT_EQ(location.DBPassword, QString::fromUtf8(c.Password));
    EXPECT_EQ(location.FileSetting, files.value(QString::fromUtf8(c.FileSetting)));
}

const char *const Default = "/opt/dys/Dane/Dys.dat";

INSTANTIATE_TEST_SUITE_P(
    Cases, DysConfigTest,
    ::testing::Values(
        ConfigCase{"NothingConfigured", nullptr, nullptr, nullptr, "", Default, "qmv574", ""},
        ConfigCase{"MachineFileWithFileOnlyIgnoresLocal", nullptr, "[DB]\nDBFileName=/srv/wot.fdb\n",
                   "[DB]\nDBComputerName=other\nDBFileName=/x.fdb\n", "", "/srv/wot.fdb", "qmv574", "machine"},
        ConfigCase{"EmptyMachineFileStillDecides", nullptr, "", "[DB]\nDBComputerName=other\n", "", Default, "qmv574", ""},
        ConfigCase{"UserFileComesFirst", "[DB]\nDBFileName=/home/dane.fdb\n", "[DB]\nDBFileName=/srv/wot.fdb\n",
                   "[DB]\nDBFileName=/x.fdb\n", "", "/home/dane.fdb", "qmv574", "user"},
        ConfigCase{"EmptyUserFileStillDecides", "", "[DB]\nDBComputerName=wotserver\n", nullptr, "", Default, "qmv574", ""},
        ConfigCase{"UserServerOnly", "[DB]\nDBComputerName=wotserver\n", nullptr, nullptr, "wotserver", Default,
                   "qmv574", ""},
        ConfigCase{"LocalServerOnlyKeepsDefaultFile", nullptr, nullptr, "[DB]\nDBComputerName=wotserver\n",
                   "wotserver", Default, "qmv574", ""},
        ConfigCase{"LocalWithoutDbSection", nullptr, nullptr, "[Inne]\nDBComputerName=wotserver\n", "", Default,
                   "qmv574", ""},
        ConfigCase{"NamesIgnoreCaseAndBlanks", nullptr, nullptr,
                   "; komentarz\n[db]\n  dbfilename =  C:\\Program Files\\Dys\\Dane\\Dys.dat \r\n",
                   "", "C:\\Program Files\\Dys\\Dane\\Dys.dat", "qmv574", "local"},
        ConfigCase{"PasswordFromSetting", nullptr, nullptr, "[DB]\nDBPassword=tajne\n", "", Default, "tajne", ""},
        ConfigCase{"Utf8Path", nullptr, nullptr, "\xEF\xBB\xBF[DB]\nDBFileName=/dane/Łódź.fdb\n", "", "/dane/Łódź.fdb",
                   "qmv574", "local"}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// A file named by a setting that is not there is reported with the setting and the file that
// holds it; the default file, a server's file and an existing file are not checked here.
TEST(DysConfig, AMissingConfiguredFileNamesTheSetting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath("Dys.dat");
    WriteFile(existing, "x");
    const QString ini = dir.filePath("DYS.ini");
    const struct {
        const char *Name;
        TDysDBLocation Location;
        bool Refused;
    } cases[] = {
        {"MissingFromSetting", {"", dir.filePath("brak.dat"), "", ini}, true},
        {"ExistingFromSetting", {"", existing, "", ini}, false},
        {"MissingDefault", {"", dir.filePath("brak.dat"), "", ""}, false},
        {"OnAServer", {"wotserver", "/srv/brak.dat", "", ini}, false},
        {"EmptyMeansTheDefault", {"", "", "", ini}, false},
    };
    for (const auto &c : cases) {
        try {
            DysRequireConfiguredFile(c.Location);
            EXPECT_FALSE(c.Refused) << c.Name;
        } catch (const MvException &e) {
            EXPECT_TRUE(c.Refused) << c.Name;
            EXPECT_EQ(e.Message(), QStringLiteral("Plik bazy danych „%1” nie istnieje. Wskazuje go ustawienie "
                                                  "DBFileName w sekcji [DB] pliku %2.")
                                       .arg(dir.filePath("brak.dat"), ini));
        }
    }
}

// A relative file is found beside the program whatever the working folder; a file saved on
// a Polish Windows in its code page reads as that, UTF-8 stays UTF-8.
TEST(DysConfig, RelativeFilesAndWindowsCodePage)
{
    const struct {
        const char *Name;
        QByteArray Ini;
        const char *Expected; // "@" stands for the program's folder
    } cases[] = {
        {"RelativeFile", "[DB]\nDBFileName=Dane/Inne.dat\n", "@/Dane/Inne.dat"},
        {"RelativeWithDots", "[DB]\nDBFileName=../wspolne/Dys.dat\n", "@/../wspolne/Dys.dat"},
        {"AbsoluteStays", "[DB]\nDBFileName=/srv/Dys.dat\n", "/srv/Dys.dat"},
        {"WindowsDriveStays", "[DB]\nDBFileName=D:\\Dys\\Dys.dat\n", "D:\\Dys\\Dys.dat"},
        {"ServerPathStays", "[DB]\nDBComputerName=wot\nDBFileName=dys\n", "dys"},
        // "Zażółć.dat" as Notepad saves it in windows-1250.
        {"Windows1250", "[DB]\nDBFileName=/dane/Za\xBF\xF3\xB3\xE6.dat\n", "/dane/Zażółć.dat"},
        {"Windows1250Capitals", "[DB]\nDBFileName=/dane/\xA3\xD3" "D\x8F.dat\n", "/dane/ŁÓDŹ.dat"},
        // The upper half beyond the letters: the euro, Polish quotes, a no-break space.
        {"Windows1250Signs", "[DB]\nDBFileName=/dane/\x80\x84" "a\x94\xA0" "b.dat\n", "/dane/€„a”\u00A0b.dat"},
        {"Utf8StaysUtf8", "[DB]\nDBFileName=/dane/Zażółć.dat\n", "/dane/Zażółć.dat"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString programDir = dir.filePath("bin");
        QDir().mkpath(programDir);
        WriteFile(QDir(programDir).filePath("DYS.ini"), c.Ini);
        TDysDBLocation location{QString(), "/opt/dys/Dane/Dys.dat", DysDefaultDBPassword(), QString()};
        TDysConfig(programDir, dir.filePath("etc/none.ini"), dir.filePath("home/none.ini")).ReadDBParams(location);
        QString expected = QString::fromUtf8(c.Expected);
        if (expected.startsWith(u'@'))
            expected = QDir::cleanPath(programDir + expected.mid(1));
        EXPECT_EQ(location.DBFileName, expected) << c.Name;
    }
}

} // namespace

namespace {

// A settings file that is there but cannot be what it seems is an error naming it; the next
// file is never read in its place. A pipe or a device at the name is not waited on or read
// without end. Each case puts one thing at the user's file; the machine-wide file would give
// another list.
TEST(DysConfig, ASettingsFileThatCannotBeReadIsAnErrorNamingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString user = dir.filePath("user/DYS.ini");
    const QString machine = dir.filePath("etc/DYS.ini");
    QDir().mkpath(dir.filePath("etc"));
    WriteFile(machine, "[DB]\nDBFileName=/srv/inna.fdb\n");
    const struct {
        const char *Name;
        std::function<void()> Make; // puts the thing at `user`
        const char *Reason;
    } cases[] = {
        {"Fifo", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(user).constData(), 0600), 0); }, "to nie jest zwykły plik"},
        {"LinkToDevZero", [&] { ASSERT_TRUE(QFile::link("/dev/zero", user)); }, "to nie jest zwykły plik"},
        {"Folder", [&] { ASSERT_TRUE(QDir().mkpath(user)); }, "to jest folder"},
        {"LinkLoop", [&] { ASSERT_TRUE(QFile::link(user, user)); }, "Nie można odczytać pliku ustawień"},
        {"TooLarge", [&] { WriteFile(user, "[DB]\n" + QByteArray(TIniFile::MaxSize, ';')); }, "KiB"},
        {"SettingBeforeAnySection", [&] { WriteFile(user, "; moja lista\nDBFileName=/home/ja/Dys.dat\n"); },
         "ustawienie DBFileName w wierszu 2 stoi przed nagłówkiem sekcji (brak np. [DB])"},
        {"NotAnIniLine", [&] { WriteFile(user, "[DB]\nDBFileName /home/ja/Dys.dat\n"); },
         "wiersz 2 nie jest nagłówkiem sekcji"},
        {"HeaderWithoutItsBracket", [&] { WriteFile(user, "[DB\nDBFileName=/home/ja/Dys.dat\n"); },
         "wiersz 1 nie jest nagłówkiem sekcji"},
    };
    for (const auto &c : cases) {
        QDir(dir.filePath("user")).removeRecursively();
        QDir().mkpath(dir.filePath("user"));
        c.Make();
        TDysDBLocation location{QString(), "/opt/dys/Dane/Dys.dat", DysDefaultDBPassword(), QString()};
        try {
            TDysConfig(dir.filePath("bin"), machine, user).ReadDBParams(location);
            ADD_FAILURE() << c.Name << ": read, file " << location.DBFileName.toStdString();
        } catch (const MvException &e) {
            EXPECT_TRUE(e.Message().contains(user)) << c.Name << ": " << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Reason))) << c.Name << ": " << e.Message().toStdString();
        }
    }
    // Root reads any file whatever its mode.
    if (::geteuid() != 0) {
        QDir(dir.filePath("user")).removeRecursively();
        QDir().mkpath(dir.filePath("user"));
        WriteFile(user, "[DB]\nDBFileName=/home/ja/Dys.dat\n");
        QFile::setPermissions(user, QFileDevice::WriteOwner);
        TDysDBLocation location;
        try {
            TDysConfig(dir.filePath("bin"), machine, user).ReadDBParams(location);
            ADD_FAILURE() << "an unreadable file was passed over";
        } catch (const MvException &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Nie można odczytać pliku ustawień %1: brak uprawnień.").arg(user));
        }
    }
}

// Saving the list the user opened reads the user's file first, with the same limits.
TEST(DysConfig, SavingRefusesAUserFileThatIsNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString user = dir.filePath("DYS.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(user).constData(), 0600), 0);
    try {
        TDysConfig::SaveUserDBFileName("/dane/nowy.dat", user);
        ADD_FAILURE() << "saved over a pipe";
    } catch (const MvException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie można odczytać pliku ustawień %1: to nie jest zwykły plik.").arg(user));
    }
}

} // namespace

namespace {

// The XDG base folders: an absolute value is taken, a relative one (or none) gives the
// folder under the home folder, as the XDG base directory rules say.
TEST(DysConfig, ARelativeXdgFolderIsIgnored)
{
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME"), savedCache = qgetenv("XDG_CACHE_HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME"), hadCache = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    const QString home = QDir::homePath();
    const struct {
        const char *Value; // nullptr: unset
        QString Config, Cache;
    } cases[] = {
        {nullptr, home + "/.config", home + "/.cache"},
        {"", home + "/.config", home + "/.cache"},
        {"wzgledny", home + "/.config", home + "/.cache"},
        {"./.config", home + "/.config", home + "/.cache"},
        {"/srv/ustawienia/", "/srv/ustawienia", "/srv/ustawienia"},
    };
    for (const auto &c : cases) {
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            if (c.Value)
                qputenv(variable, c.Value);
            else
                qunsetenv(variable);
        }
        const std::string what = c.Value ? c.Value : "(unset)";
        EXPECT_EQ(DysXdgHome("XDG_CONFIG_HOME", ".config"), c.Config) << what;
        EXPECT_EQ(DysXdgHome("XDG_CACHE_HOME", ".cache"), c.Cache) << what;
        EXPECT_EQ(TDysConfig::DefaultUserFile(), c.Config + "/dystanser/DYS.ini") << what;
    }
    hadConfig ? (void)qputenv("XDG_CONFIG_HOME", savedConfig) : (void)qunsetenv("XDG_CONFIG_HOME");
    hadCache ? (void)qputenv("XDG_CACHE_HOME", savedCache) : (void)qunsetenv("XDG_CACHE_HOME");
}

} // namespace
