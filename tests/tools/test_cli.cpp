// dystanser-cli as a user runs it: import, stations, editions, the failures and exit codes.

#include "CliRunner.h"
#include "setup/DysConfig.h"
#include "FbTestDatabase.h"
#include "FbTestServer.h"
#include "WotSource.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// Returns the SHA-256 digest of the whole file, or an empty array when the file cannot be opened.
// An empty result therefore means a failed read, which is why
// ReadingLeavesTheDatabaseFileUntouched asserts the first hash is non-empty before it compares.
QByteArray FileHash(const QString &APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A small list with every field a station can carry, two editions apart.
TWotSource SmallSource()
{
    TWotSource s;
    // The two editions are back to back: the first ends 2026-12-12 and the second starts
    // 2026-12-13, so any date inside them picks exactly one. TheDateChoosesTheEdition tests both
    // sides of that boundary.
    s.Edition("2025-12-14", "2026-12-12");
    s.Edition("2026-12-13", "2027-12-11");
    s.Function(1, "WG", "Przyjmowanie i wydawanie przesyłek wagonowych");
    s.Function(2, "3a", "Ładunki nadzwyczajne");
    s.Function(3, "B", "Rampa boczna");
    // Every station but STARA STACJA spans both editions. Station 60 is valid only in the first,
    // so on 2026-12-20 five of the six stations remain.
    const QString from = "2025-12-14", to = "2027-12-11";
    // Six stations, written in this order. ImportedListReadsBackExactlyAsWritten reads back the
    // number zero-padded to six digits, the name in upper case, the type, the flag as graniczna
    // (true only for Kunowice) and the opening text as czynna.
    s.Station(10, 1234, "Żary", "N", false, "Pn-Pt 7.00-15.00", from, to);
    s.Station(20, 612345, "Kunowice", "N", true, "", from, to);
    s.Station(30, 5, "Łódź Kaliska", "N", false, "", from, to);
    s.Station(40, 70001, "Hrubieszów LHS", "LHS", false, "", from, to);
    s.Station(50, 80002, "Rudy Wąskotorowe", "W", false, "", from, to);
    s.Station(60, 99, "Stara Stacja", "N", false, "", "2025-12-14", "2026-12-12");
    // The functions are attached in the order 3, 2, 1 but read back as "B WG 3a". The printed
    // order is therefore not the order of attaching, and the test pins it.
    s.StationFunction(10, 3, from, to);
    s.StationFunction(10, 2, from, to);
    s.StationFunction(10, 1, from, to);
    s.StationFunction(20, 1, from, to);
    // The second station of each entry is the one that reads back as wezlowa: 20 and 30 here. That
    // is why --junction finds two stations and Żary, only ever first, reads back false.
    s.Junction(10, 20, 31, from, to);
    s.Junction(10, 30, 44, from, to);
    s.Junction(40, 30, 12, from, to);
    s.Junction(50, 30, 7, from, to);
    s.Junction(60, 30, 3, "2025-12-14", "2026-12-12");
    s.Distance(20, 30, 75, from, to);
    s.Distance(30, 30, 0, from, to);
    return s;
}

// Each test gets its own temporary directory holding a src folder for the CSV source. Db names the
// database that import creates there and that the read commands open.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The source is written into src, so this folder must exist before Import. FDir itself
        // holds no plain files at first, which BrokenSourceNamesFileAndLineAndLeavesNoFile relies
        // on.
        QDir().mkpath(FDir.filePath("src"));
    }
    QString Db() const { return FDir.filePath("Dys.dat"); }
    QString Src() const { return FDir.filePath("src"); }
    // Writes the source and imports it into Db. An ASSERT failing inside this void helper returns
    // only from the helper, so the calling test goes on and fails on its own checks.
    void Import(const TWotSource &ASource)
    {
        ASource.Write(Src());
        const TCliResult r = RunCli({"import", Src(), Db()});
        ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    }
    // Runs the stations command as JSON for one date, with any filter options appended after the
    // command. A non-zero exit is recorded but the output is still parsed. Output that is not a
    // JSON array gives an empty array, so size checks fail instead of crashing.
    QJsonArray StationsJson(const QString &ADate, QStringList AExtra = {})
    {
        const TCliResult r = RunCli(QStringList{"--db", Db(), "--date", ADate, "--json", "stations"} + AExtra);
        EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
        return QJsonDocument::fromJson(r.Out.toUtf8()).array();
    }

    QTemporaryDir FDir;
};

// Finds a station by exact nazwa, which comes back in upper case. A missing name yields an empty
// object, which TheDateChoosesTheEdition tests with isEmpty.
QJsonObject ByName(const QJsonArray &AStations, const QString &AName)
{
    for (const QJsonValue &v : AStations)
        if (v.toObject()["nazwa"].toString() == AName)
            return v.toObject();
    return {};
}

TEST_F(CliTest, ImportedListReadsBackExactlyAsWritten)
{
    Import(SmallSource());
    // On 2026-12-20 only the second edition applies, so STARA STACJA is left out: five of the six
    // stations.
    const QJsonArray stations = StationsJson("2026-12-20");
    ASSERT_EQ(stations.size(), 5);
    // Name order by the Polish alphabet: Ł after L, Ż last.
    QStringList names;
    for (const QJsonValue &v : stations)
        names << v.toObject()["nazwa"].toString();
    EXPECT_EQ(names, QStringList({"HRUBIESZÓW LHS", "KUNOWICE", "ŁÓDŹ KALISKA", "RUDY WĄSKOTOROWE", "ŻARY"}));

    const QJsonObject zary = ByName(stations, "ŻARY");
    // The number 1234 is printed padded to six digits.
    EXPECT_EQ(zary["numer"].toString(), "001234");
    EXPECT_EQ(zary["czynnosci"].toString(), "B WG 3a");
    EXPECT_EQ(zary["czynna"].toString(), "Pn-Pt 7.00-15.00");
    EXPECT_EQ(zary["typ"].toString(), "N");
    EXPECT_FALSE(zary["graniczna"].toBool());
    EXPECT_FALSE(zary["wezlowa"].toBool());
    const QJsonObject kunowice = ByName(stations, "KUNOWICE");
    EXPECT_TRUE(kunowice["graniczna"].toBool());
    EXPECT_TRUE(kunowice["wezlowa"].toBool());
    EXPECT_EQ(kunowice["numer"].toString(), "612345");
    EXPECT_EQ(ByName(stations, "HRUBIESZÓW LHS")["typ"].toString(), "LHS");
    EXPECT_EQ(ByName(stations, "RUDY WĄSKOTOROWE")["typ"].toString(), "W");
    EXPECT_EQ(ByName(stations, "ŁÓDŹ KALISKA")["numer"].toString(), "000005");
}

TEST_F(CliTest, TheDateChoosesTheEdition)
{
    Import(SmallSource());
    // 2026-12-01 falls in the first edition, which still lists station 60. 2026-12-13 is the
    // second edition's first day, where it is gone.
    EXPECT_FALSE(ByName(StationsJson("2026-12-01"), "STARA STACJA").isEmpty());
    EXPECT_TRUE(ByName(StationsJson("2026-12-13"), "STARA STACJA").isEmpty());
    // A date outside every edition: see FailuresSayWhatHappened.
}

TEST_F(CliTest, StationFiltersWorkAsTheStationGrid)
{
    Import(SmallSource());
    // Only Kunowice is a border station. Two --type options take both types, giving Rudy
    // Wąskotorowe (W) and Hrubieszów LHS (LHS).
    EXPECT_EQ(StationsJson("2026-12-20", {"--border"}).size(), 1);
    EXPECT_EQ(StationsJson("2026-12-20", {"--junction"}).size(), 2);
    EXPECT_EQ(StationsJson("2026-12-20", {"--type", "W", "--type", "LHS"}).size(), 2);
    // Names are stored in upper case and fragments are upper-cased, as the filter edit types
    // them, by Polish rules.
    EXPECT_EQ(StationsJson("2026-12-20", {"--filter", "rudy"}).size(), 1);
    EXPECT_EQ(StationsJson("2026-12-20", {"--filter", "łódź"}).size(), 1);
    EXPECT_EQ(StationsJson("2026-12-20", {"--filter", "Ż"}).size(), 1);
    EXPECT_EQ(StationsJson("2026-12-20", {"--filter", "12"}).size(), 2); // 001234 and 612345
}

TEST_F(CliTest, EditionsListsBothEditions)
{
    Import(SmallSource());
    const TCliResult r = RunCli({"--db", Db(), "--date", "2026-12-20", "--json", "editions"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    const QJsonArray editions = QJsonDocument::fromJson(r.Out.toUtf8()).array();
    ASSERT_EQ(editions.size(), 2);
    // The second entry is the edition starting 2026-12-13. It covers the --date 2026-12-20 and so
    // is the one marked biezace.
    EXPECT_EQ(editions[1].toObject()["od"].toString(), "2026-12-13");
    EXPECT_TRUE(editions[1].toObject()["biezace"].toBool());
}

TEST_F(CliTest, ReadingLeavesTheDatabaseFileUntouched)
{
    Import(SmallSource());
    // The database is hashed before and after the read commands. Only the file contents matter
    // here: the exit code of min is not checked.
    const QByteArray before = FileHash(Db());
    ASSERT_FALSE(before.isEmpty());
    StationsJson("2026-12-20");
    RunCli({"--db", Db(), "--date", "2026-12-20", "min", "Żary", "Kunowice"});
    EXPECT_EQ(FileHash(Db()), before);
}

TEST_F(CliTest, MissingDatabaseGivesTheFileAccessMessage)
{
    // A path in the temporary directory that is never created.
    const TCliResult r = RunCli({"--db", FDir.filePath("nie-ma.dat"), "stations"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(r.Err.startsWith("Wystąpił błąd podczas wykonywania operacji wejścia/wyjścia i program zostanie zamknięty."))
        << r.Err.toStdString();
    EXPECT_TRUE(r.Err.contains("Sprawdź czy plik bazy danych jest dostępny"));
}

// Every failure exits with its code and a Polish message saying what happened; nothing is
// taken for an answer that is not one.
TEST_F(CliTest, FailuresSayWhatHappened)
{
    Import(SmallSource());
    // A directory named like a database and a text file that is not one. Both are used as --db
    // values in the cases below.
    QDir().mkpath(FDir.filePath("folder.dat"));
    QFile text(FDir.filePath("tekst.dat"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("to nie jest baza danych\n");
    text.close();
    const QString messageA = "Wystąpił błąd podczas wykonywania operacji wejścia/wyjścia i program zostanie zamknięty.";
    // Each case holds the arguments, an optional file for standard output, the expected exit code
    // and the lines that must all appear in standard error.
    const struct {
        QStringList Args;
        QString OutputFile;
        int ExitCode;
        QStringList Err;
    } cases[] = {
        {{"--db", Db(), "stations"}, "/dev/full", 1, {"Nie można zapisać wyniku: Dysk jest pełny"}},
        {{"--db", Db(), "--json", "stations"}, "/dev/full", 1, {"Nie można zapisać wyniku: Dysk jest pełny"}},
        {{"--db", Db(), "--date", "2026-12-20", "min", "Żary", "Kunowice"}, "/dev/full", 1,
         {"Nie można zapisać wyniku: Dysk jest pełny"}},
        {{"--db", Db(), "--date", "2030-01-01", "stations"}, {}, 1,
         {"Na dzień 01-01-2030 nie obowiązuje żaden wykaz WOT"}},
        {{"--db", Db(), "--date", "2025-12-13", "min", "Żary", "Kunowice"}, {}, 1,
         {"Na dzień 13-12-2025 nie obowiązuje żaden wykaz WOT"}},
        {{"--db", Db(), "--date", "2030-01-01", "editions"}, {}, 0, {}},
        {{"--db", "", "stations"}, {}, 2, {"Opcja --db wymaga nazwy pliku bazy danych.", "Użycie:"}},
        {{"--db", FDir.filePath("nie-ma.dat"), "stations"}, {}, 1,
         {messageA, "Plik bazy danych: „" + FDir.filePath("nie-ma.dat") + "” (plik nie istnieje)."}},
        // A folder is said to be one, not taken for an input/output error.
        {{"--db", FDir.filePath("folder.dat"), "stations"}, {}, 1,
         {"Nie można otworzyć pliku bazy danych „" + FDir.filePath("folder.dat") + "”: to jest folder, a nie plik."}},
        {{"--db", FDir.filePath("folder.dat"), "check"}, {}, 1,
         {"Nie można otworzyć pliku bazy danych „" + FDir.filePath("folder.dat") + "”: to jest folder, a nie plik."}},
        {{"--db", FDir.filePath("tekst.dat"), "stations"}, {}, 1,
         {messageA, "(plik nie jest bazą danych Firebird)."}},
    };
    for (const auto &c : cases) {
        // Cases with /dev/full send standard output there, so every write fails for lack of space.
        // The tool must report that with exit 1 and not exit as if the answer had been written.
        const TCliResult r = RunCli(c.Args, TCliRun{{}, c.OutputFile, {}, {}});
        const std::string what = c.Args.join(' ').toStdString() + (c.OutputFile.isEmpty() ? "" : " > /dev/full");
        EXPECT_EQ(r.ExitCode, c.ExitCode) << what << ": " << r.Err.toStdString();
        for (const QString &line : c.Err)
            EXPECT_TRUE(r.Err.contains(line)) << what << ": " << r.Err.toStdString();
        // A run that fails with 1 must print nothing on standard output, so no partial answer
        // looks like a result. check is exempt from this rule, and exits 0 and 2 are not checked
        // here.
        if (c.ExitCode == 1 && c.Args.last() != "check") {
            EXPECT_TRUE(r.Out.isEmpty()) << what << ": " << r.Out.toStdString();
        }
        // For the folder cases the general input/output message must not appear beside the folder
        // message.
        if (!c.Err.isEmpty() && c.Err.first().contains("to jest folder")) {
            EXPECT_FALSE(r.Err.contains(messageA)) << what << ": " << r.Err.toStdString();
        }
    }
}

// DYS.ini beside the program names its database relative to the program's folder, as the
// default is, whatever folder the tool is started from; an ini saved on a Polish Windows in
// its code page names the same file as one saved in UTF-8.
TEST_F(CliTest, TheIniBesideTheProgramIsReadFromAnyFolder)
{
    // A system-wide ini at that path would take over on this machine, so the test cannot show that
    // the ini beside the program is used.
    if (QFileInfo::exists("/etc/dystanser/DYS.ini"))
        GTEST_SKIP() << "/etc/dystanser/DYS.ini decides on this machine";
    Import(SmallSource());
    // The binary is copied into its own folder and run from elsewhere. A path taken relative to
    // the working directory would then miss the database, and only the program's folder finds it.
    const QString program = FDir.filePath("program/dystanser-cli");
    QDir().mkpath(FDir.filePath("program/Dane/Zażółć"));
    QDir().mkpath(FDir.filePath("elsewhere"));
    ASSERT_TRUE(QFile::copy(CliPath(), program));
    // The database goes under a folder whose name has Polish letters, so the way the ini text is
    // decoded decides whether the file is found.
    ASSERT_TRUE(QFile::copy(Db(), FDir.filePath("program/Dane/Zażółć/Lista.dat")));
    const struct {
        const char *What;
        QByteArray Ini;
    } cases[] = {
        {"utf-8", QByteArray("[DB]\r\nDBFileName=Dane/Zażółć/Lista.dat\r\n")},
        {"windows-1250", QByteArray("[DB]\r\nDBFileName=Dane/Za\xBF\xF3\xB3\xE6/Lista.dat\r\n")},
        {"dots", QByteArray("[DB]\nDBFileName=../program/Dane/Zażółć/Lista.dat\n")},
    };
    // Each case rewrites DYS.ini with Truncate, so nothing from an earlier case survives. The dots
    // case also uses LF line ends and a path that leaves and re-enters the program folder.
    for (const auto &c : cases) {
        QFile ini(FDir.filePath("program/DYS.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.Ini);
        ini.close();
        // No --db is given, so the database can only come from the ini. Five stations on
        // 2026-12-20 show that the copied file was opened.
        const TCliResult r = RunCli({"--date", "2026-12-20", "--json", "stations"},
                                    TCliRun{{}, {}, FDir.filePath("elsewhere"), program});
        EXPECT_EQ(r.ExitCode, 0) << c.What << ": " << r.Err.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(r.Out.toUtf8()).array().size(), 5) << c.What;
    }
}

TEST_F(CliTest, BrokenSourceNamesFileAndLineAndLeavesNoFile)
{
    TWotSource s = SmallSource();
    s.Add("stacje.csv", {"70", "123", "Zła Data", "N", "0", "", "2026-13-01", "2026-12-31"});
    s.Write(Src());
    const TCliResult r = RunCli({"import", Src(), Db()});
    EXPECT_NE(r.ExitCode, 0);
    EXPECT_TRUE(r.Err.contains("stacje.csv")) << r.Err.toStdString();
    EXPECT_TRUE(r.Err.contains("8")) << r.Err.toStdString(); // the header is line 1
    // A failed import must leave neither the database nor any other file in the temporary
    // directory; the src folder is not a file.
    EXPECT_FALSE(QFile::exists(Db()));
    EXPECT_TRUE(QDir(FDir.path()).entryList(QDir::Files).isEmpty());
}

// A Firebird server that goes away during a batch stops it at once: the Polish database
// message and exit 1, not one English line for every line still to come.
TEST(Cli, BatchStopsWhenTheServerDies)
{
    if (!TFbTestServer::Available())
        GTEST_SKIP() << TFbTestServer::ServerProgram().toStdString() << " is not installed";
    TFbTestServer server;
    // The server gets the user DYS with the default password, so the tool can log in without extra
    // options.
    server.CreateUser("DYS", DysDefaultDBPassword());
    QString error;
    ASSERT_TRUE(server.Start(&error)) << error.toStdString();

    // Enough relations that the tool is still at work when the server is stopped: the stop
    // follows its first output, which it writes long before the end.
    QByteArray input;
    // 20000 copies of one relation, read from standard input through the "-" argument.
    for (int i = 0; i < 20000; ++i)
        input += "Kutno;Poznań Główny\n";
    QProcess cli;
    cli.start(CliPath(), {"--server", server.Server(), "--db", FbTestMiniDatabase(), "--date", "2026-12-20", "batch", "-"});
    ASSERT_TRUE(cli.waitForStarted());
    cli.write(input);
    cli.closeWriteChannel();
    // The first output shows that the tool has connected and answered at least one line before the
    // server is stopped.
    ASSERT_TRUE(cli.waitForReadyRead(120000)) << cli.readAllStandardError().toStdString();
    server.Stop();
    ASSERT_TRUE(cli.waitForFinished(120000));
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.startsWith("Wystąpił błąd")) << err.toStdString();
    EXPECT_TRUE(err.contains("Plik bazy danych na serwerze")) << err.toStdString();
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    // Fewer than 20000 lines shows that the batch stopped early. Each line printed must be a real
    // answer: its third field onward must parse to a positive number, never an error text.
    EXPECT_LT(lines.size(), 20000);
    for (const QString &line : lines) {
        ASSERT_TRUE(line.startsWith("Kutno;Poznań Główny;")) << line.toStdString();
        ASSERT_GT(line.section(u';', 2).toInt(), 0) << "a failure in the output: " << line.toStdString();
    }
}

TEST(Cli, UsageErrorsExitWithTwo)
{
    // Each argument set is a usage error: no command, an unknown command, an unknown option, a day
    // that does not exist, import without its target, and the dates tried here before 1900 or
    // after 2100. All must exit 2 and print the usage text.
    for (const QStringList &args : {QStringList{}, QStringList{"bogus"}, QStringList{"--nope", "stations"},
                                    QStringList{"--date", "2026-02-30", "stations"}, QStringList{"import", "a"},
                                    QStringList{"--date", "-0001-01-01", "stations"},
                                    QStringList{"--date", "1899-12-31", "stations"},
                                    QStringList{"--date", "2101-01-01", "stations"}}) {
        const TCliResult r = RunCli(args);
        EXPECT_EQ(r.ExitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.Err.contains("Użycie:")) << args.join(' ').toStdString();
    }
}

TEST(Cli, BundledSampleListsItsStations)
{
    // DYS_BINARY_DIR is joined to the path as adjacent string literals. The sample database is
    // taken from the build tree's bin folder.
    const TCliResult r = RunCli({"--db", DYS_BINARY_DIR "/bin/Dane/Dys.dat", "--date", "2026-12-20", "--json", "stations"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    const QJsonArray stations = QJsonDocument::fromJson(r.Out.toUtf8()).array();
    EXPECT_GT(stations.size(), 10);
    // Only the first station is checked for the full set of JSON keys.
    for (const char *key : {"id", "numer", "nazwa", "czynnosci", "czynna", "typ", "graniczna", "wezlowa"})
        EXPECT_TRUE(stations[0].toObject().contains(key)) << key;
}

} // namespace

namespace {

// Twins that differ only in Polish letters: the import warns with file and line; a name
// typed without Polish letters that fits both is refused naming both, by number, in every
// command that takes a station; with its Polish letters the name takes its own station.
TEST_F(CliTest, ANameThatFitsTwoStationsIsRefusedNamingBoth)
{
    TWotSource source = SmallSource();
    // Station 70 differs from Żary only in its first letter. As the seventh station it is written
    // on row 8, and Żary on row 2, as the expected warning says.
    source.Station(70, 4321, "Zary", "N", false, "", "2025-12-14", "2027-12-11");
    source.Write(Src());
    const TCliResult import = RunCli({"import", Src(), Db()});
    ASSERT_EQ(import.ExitCode, 0) << import.Err.toStdString();
    EXPECT_TRUE(import.Err.contains("Uwaga: stacje.csv, wiersz 8: nazwa „ZARY” bez polskich liter jest taka sama jak "
                                    "nazwa „ŻARY” stacji z wiersza 2"))
        << import.Err.toStdString();

    // The refusal quotes the name as typed and lists both stations by six-digit number and
    // upper-case name.
    const QString refusal = "Nazwa „zary” pasuje do kilku stacji: 001234 ŻARY, 004321 ZARY.";
    const struct {
        QStringList Args;
        QByteArray Input;
    } refused[] = {
        {{"min", "zary", "Kunowice"}, {}},
        {{"min", "Kunowice", "zary"}, {}},
        {{"route", "zary", "Kunowice"}, {}},
    };
    // The ambiguous name is tried as the first station, as the second station, and in route. Each
    // try must fail with 1 and print nothing on standard output.
    for (const auto &c : refused) {
        const TCliResult r = RunCli(QStringList{"--db", Db(), "--date", "2026-06-01"} + c.Args);
        EXPECT_EQ(r.ExitCode, 1) << c.Args.join(' ').toStdString();
        EXPECT_TRUE(r.Err.contains(refusal)) << c.Args.join(' ').toStdString() << ": " << r.Err.toStdString();
        EXPECT_TRUE(r.Out.isEmpty()) << r.Out.toStdString();
    }
    // In batch mode the refusal is written to standard output as the rest of that input line,
    // after the two names, and the run still exits 1.
    const TCliResult batch = RunCli({"--db", Db(), "--date", "2026-06-01", "batch", "-"}, QByteArray("zary;Kunowice\n"));
    EXPECT_EQ(batch.ExitCode, 1);
    EXPECT_TRUE(batch.Out.startsWith("zary;Kunowice;" + refusal)) << batch.Out.toStdString();

    // Typed with its Polish letter, the name matches only Żary, whose number comes back in
    // stacja1.
    const TCliResult own = RunCli({"--db", Db(), "--date", "2026-06-01", "--json", "min", "Żary", "Kunowice"});
    EXPECT_EQ(own.ExitCode, 0) << own.Err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(own.Out.toUtf8()).object()["stacja1"].toObject()["numer"].toString(), "001234");
}

} // namespace

namespace {

// The user's settings file that is there but cannot be used stops the tool with 1 and a
// message naming it; the list never comes from the next file in its place. A pipe is not
// waited on.
TEST_F(CliTest, AUserSettingsFileThatCannotBeUsedIsAnErrorNamingIt)
{
    Import(SmallSource());
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // Points the user configuration lookup at FDir/config, so the user's DYS.ini is expected at
    // config/dystanser/DYS.ini.
    qputenv("XDG_CONFIG_HOME", FDir.filePath("config").toUtf8());
    const QString ini = FDir.filePath("config/dystanser/DYS.ini");
    const struct {
        const char *What;
        std::function<void()> Make;
        const char *Says;
    } cases[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0); }, "to nie jest zwykły plik"},
        {"no [DB] header", [&] {
             // A setting with no [DB] header above it. The database path written is the real one,
             // so only the missing header can cause the failure.
             QFile file(ini);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("DBFileName=" + Db().toUtf8() + "\n");
         }, "stoi przed nagłówkiem sekcji"},
    };
    for (const auto &c : cases) {
        // The config folder is rebuilt for each case, so the pipe from the first case is gone
        // before the second file is written.
        QDir(FDir.filePath("config")).removeRecursively();
        QDir().mkpath(FDir.filePath("config/dystanser"));
        c.Make();
        // --db names a working database, yet the unusable settings file must still stop the run
        // with 1. The pipe case also shows the tool does not wait for a writer on the pipe.
        const TCliResult r = RunCli({"--db", Db(), "--date", "2026-06-01", "stations"});
        EXPECT_EQ(r.ExitCode, 1) << c.What << ": " << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(ini)) << c.What << ": " << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(QString::fromUtf8(c.Says))) << c.What << ": " << r.Err.toStdString();
        EXPECT_TRUE(r.Out.isEmpty()) << c.What;
    }
    had ? (void)qputenv("XDG_CONFIG_HOME", saved) : (void)qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
