// The start sequence's data preparation and the application object's handling of errors.

#include "MvApplication.h"
#include "import/WOTImporter.h"
#include "WotSource.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uMainForm.h"
#include "setup/DysConfig.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The SHA-256 of the whole file, used to prove that reading the database leaves its bytes
// unchanged.
QByteArray FileHash(const QString &APath)
{
    QFile file(APath);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FProgramDir = FDir.filePath("bin");
        // The program folder with its Dane subfolder, where the default database is looked for.
        QDir().mkpath(FProgramDir + "/Dane");
    }

    // The three objects as the program creates them, with the program folder in the temp dir
    // and no machine-wide configuration.
    void Create()
    {
        // Built in this order because TDMMain takes the WOT module and a configuration whose
        // machine-wide file does not exist, and the form takes both modules.
        FDMWOT = std::make_unique<TDMWOT>(FProgramDir);
        FDMMain = std::make_unique<TDMMain>(*FDMWOT, TDysConfig(FProgramDir, FDir.filePath("no-machine.ini")));
        FForm = std::make_unique<TFMainForm>(*FDMWOT, *FDMMain);
    }

    void ImportDefaultDatabase()
    {
        TWotSource s;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // The edition and every record run from 2000 to 2099, so today's date falls inside them.
        s.Edition("2000-01-01", "2099-12-31");
        s.Station(1, 100, "Kraków Główny", "N", false, {}, "2000-01-01", "2099-12-31");
        s.Station(2, 200, "Tarnów", "N", false, {}, "2000-01-01", "2099-12-31");
        s.Distance(1, 2, 78, "2000-01-01", "2099-12-31");
        QDir().mkpath(FDir.filePath("src"));
        s.Write(FDir.filePath("src"));
        // The database is written where the program looks by default; the seal test relies on this
        // import also leaving a seal that matches it.
        WOTImport(FDir.filePath("src"), FProgramDir + "/Dane/Dys.dat");
    }

    QTemporaryDir FDir;
    QString FProgramDir;
    std::unique_ptr<TDMWOT> FDMWOT;
    std::unique_ptr<TDMMain> FDMMain;
    std::unique_ptr<TFMainForm> FForm;
};

TEST_F(StartupTest, ReadsTheDefaultDatabaseForToday)
{
    ImportDefaultDatabase();
    const QString db = FProgramDir + "/Dane/Dys.dat";
    // Hashed before the objects exist and again after all three are destroyed, so any write made
    // while reading would change the hash.
    const QByteArray before = FileHash(db);
    Create();
    EXPECT_EQ(FDMMain->DBFileName(), db);
    FForm->DBDataPrepare();
    EXPECT_EQ(FDMWOT->CurrentDate(), QDate::currentDate());
    EXPECT_EQ(FDMWOT->Stations()->Count(), 2);
    EXPECT_TRUE(FForm->windowTitle().startsWith("Dystanser "));
    FForm.reset();
    FDMMain.reset();
    FDMWOT.reset();
    EXPECT_EQ(FileHash(db), before);
}

TEST_F(StartupTest, AMissingDatabaseGivesTheFileAccessMessage)
{
    Create();
    try {
        FForm->DBDataPrepare();
        // Without a database, preparing the data must throw.
        FAIL() << "no error";
    } catch (const MvException &e) {
        EXPECT_TRUE(e.Message().startsWith(
            "Wystąpił błąd podczas wykonywania operacji wejścia/wyjścia i program zostanie zamknięty. \r\n"))
            << e.Message().toStdString();
    }
}

// A sealed database with one changed byte never reaches the engine: the start-up ends with
// the Polish refusal, shown like every other start-up failure.
TEST_F(StartupTest, ADatabaseThatDoesNotMatchItsSealIsRefused)
{
    ImportDefaultDatabase();
    {
        QFile db(FProgramDir + "/Dane/Dys.dat");
        ASSERT_TRUE(db.open(QIODevice::ReadWrite));
        db.seek(1000);
        char byte = 0;
        // getChar moves the file position, so the position is set back to 1000 before the flipped
        // byte is written; the block closes the file before Create.
        db.getChar(&byte);
        db.seek(1000);
        db.putChar(static_cast<char>(byte ^ 0x20));
    }
    Create();
    try {
        FForm->DBDataPrepare();
        FAIL() << "no error";
    } catch (const MvException &e) {
        EXPECT_TRUE(e.Message().contains("jest uszkodzony lub został zmieniony: nie zgadza się z pieczęcią"))
            << e.Message().toStdString();
    }
}

TEST_F(StartupTest, TheLocalIniFileNamesTheDatabase)
{
    ImportDefaultDatabase();
    // The database is moved away from the default place, so only the local DYS.ini can lead the
    // program to it.
    QFile::rename(FProgramDir + "/Dane/Dys.dat", FDir.filePath("elsewhere.fdb"));
    QFile ini(FProgramDir + "/DYS.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[DB]\nDBFileName=" + FDir.filePath("elsewhere.fdb") + "\n").toUtf8());
    ini.close();
    Create();
    FForm->DBDataPrepare();
    EXPECT_EQ(FDMWOT->Stations()->Count(), 2);
}

TEST(MvApplication, AnExceptionLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    QStringList shown;
    TMvApplication::ErrorPresenter = [&](const QString &AMessage) { shown << AMessage; };
    // Guarded returns false when the handler throws and hands the message to the presenter; the
    // next Guarded call still returns true.
    const bool handled = TMvApplication::Guarded([]() -> bool { throw MvException(QStringLiteral("Błąd obsługi")); });
    const bool next = TMvApplication::Guarded([] { return true; });
    // The presenter is reset so that later tests do not write into this test's local list after it
    // is gone.
    TMvApplication::ErrorPresenter = nullptr;
    EXPECT_FALSE(handled);
    EXPECT_TRUE(next);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Błąd obsługi")});
}

TEST(MvApplication, ShowCurrentExceptionReportsTheMessage)
{
    QString shown;
    TMvApplication::ErrorPresenter = [&](const QString &AMessage) { shown = AMessage; };
    try {
        throw MvException(QStringLiteral("Pierwsza linia\r\nDruga linia"));
    } catch (...) {
        TMvApplication::ShowCurrentException();
    }
    TMvApplication::ErrorPresenter = nullptr;
    // The message's \r\n line break is shown as \n.
    EXPECT_EQ(shown, QStringLiteral("Pierwsza linia\nDruga linia"));
}

} // namespace

namespace {

// The window reads the settings through its main data module: a user's file that is a pipe
// (which made the start wait for ever) or that holds its setting above any [DB] header ends
// the start with a message naming the file, shown in the error box; the list never comes
// from the next file in its place.
TEST_F(StartupTest, AUserSettingsFileThatCannotBeUsedStopsTheStartNamingIt)
{
    ImportDefaultDatabase();
    const QString user = FDir.filePath("config/DYS.ini");
    QDir().mkpath(FDir.filePath("config"));
    // A pipe at the user's DYS.ini name; reading from it would block, so it must be refused as not
    // a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(user).constData(), 0600), 0);
    FDMWOT = std::make_unique<TDMWOT>(FProgramDir);
    try {
        // The TDMMain constructor reads the settings, so the refusal is thrown while it is built;
        // if it is not, ADD_FAILURE reports the database it picked instead.
        TDMMain main(*FDMWOT, TDysConfig(FProgramDir, FDir.filePath("no-machine.ini"), user));
        ADD_FAILURE() << "started with " << main.DBFileName().toStdString();
    } catch (const MvException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie można odczytać pliku ustawień %1: to nie jest zwykły plik.").arg(user));
    }
    QFile::remove(user);
    QFile file(user);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A regular file whose only setting comes before any section header, which must be refused as
    // not a valid ini file.
    file.write("DBFileName=/inna/Dys.dat\n");
    file.close();
    try {
        TDMMain main(*FDMWOT, TDysConfig(FProgramDir, FDir.filePath("no-machine.ini"), user));
        ADD_FAILURE() << "started with " << main.DBFileName().toStdString();
    } catch (const MvException &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Plik ustawień %1 nie jest poprawnym plikiem ini").arg(user)))
            << e.Message().toStdString();
    }
}

} // namespace
