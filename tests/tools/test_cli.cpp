// dystanser-cli as a user runs it: import, stations, editions, the failures and exit codes.

#include "CliRunner.h"
#include "WotSource.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    s.Edition("2025-12-14", "2026-12-12");
    s.Edition("2026-12-13", "2027-12-11");
    s.Function(1, "WG", "Przyjmowanie i wydawanie przesyłek wagonowych");
    s.Function(2, "3a", "Ładunki nadzwyczajne");
    s.Function(3, "B", "Rampa boczna");
    const QString from = "2025-12-14", to = "2027-12-11";
    s.Station(10, 1234, "Żary", "N", false, "Pn-Pt 7.00-15.00", from, to);
    s.Station(20, 612345, "Kunowice", "N", true, "", from, to);
    s.Station(30, 5, "Łódź Kaliska", "N", false, "", from, to);
    s.Station(40, 70001, "Hrubieszów LHS", "LHS", false, "", from, to);
    s.Station(50, 80002, "Rudy Wąskotorowe", "W", false, "", from, to);
    s.Station(60, 99, "Stara Stacja", "N", false, "", "2025-12-14", "2026-12-12");
    s.StationFunction(10, 3, from, to);
    s.StationFunction(10, 2, from, to);
    s.StationFunction(10, 1, from, to);
    s.StationFunction(20, 1, from, to);
    s.Junction(10, 20, 31, from, to);
    s.Junction(10, 30, 44, from, to);
    s.Junction(40, 30, 12, from, to);
    s.Junction(50, 30, 7, from, to);
    s.Junction(60, 30, 3, "2025-12-14", "2026-12-12");
    s.Distance(20, 30, 75, from, to);
    s.Distance(30, 30, 0, from, to);
    return s;
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        QDir().mkpath(FDir.filePath("src"));
    }
    QString Db() const { return FDir.filePath("Dys.dat"); }
    QString Src() const { return FDir.filePath("src"); }
    void Import(const TWotSource &ASource)
    {
        ASource.Write(Src());
        const TCliResult r = RunCli({"import", Src(), Db()});
        ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    }
    QJsonArray StationsJson(const QString &ADate, QStringList AExtra = {})
    {
        const TCliResult r = RunCli(QStringList{"--db", Db(), "--date", ADate, "--json", "stations"} + AExtra);
        EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
        return QJsonDocument::fromJson(r.Out.toUtf8()).array();
    }

    QTemporaryDir FDir;
};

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
    const QJsonArray stations = StationsJson("2026-12-20");
    ASSERT_EQ(stations.size(), 5);
    // Name order by the Polish alphabet: Ł after L, Ż last.
    QStringList names;
    for (const QJsonValue &v : stations)
        names << v.toObject()["nazwa"].toString();
    EXPECT_EQ(names, QStringList({"HRUBIESZÓW LHS", "KUNOWICE", "ŁÓDŹ KALISKA", "RUDY WĄSKOTOROWE", "ŻARY"}));

    const QJsonObject zary = ByName(stations, "ŻARY");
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
    EXPECT_FALSE(ByName(StationsJson("2026-12-01"), "STARA STACJA").isEmpty());
    EXPECT_TRUE(ByName(StationsJson("2026-12-13"), "STARA STACJA").isEmpty());
    EXPECT_EQ(StationsJson("2030-01-01").size(), 0);
}

TEST_F(CliTest, StationFiltersWorkAsTheStationGrid)
{
    Import(SmallSource());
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
    EXPECT_EQ(editions[1].toObject()["od"].toString(), "2026-12-13");
    EXPECT_TRUE(editions[1].toObject()["biezace"].toBool());
}

TEST_F(CliTest, ReadingLeavesTheDatabaseFileUntouched)
{
    Import(SmallSource());
    const QByteArray before = FileHash(Db());
    ASSERT_FALSE(before.isEmpty());
    StationsJson("2026-12-20");
    RunCli({"--db", Db(), "--date", "2026-12-20", "min", "Żary", "Kunowice"});
    EXPECT_EQ(FileHash(Db()), before);
}

TEST_F(CliTest, MissingDatabaseGivesMessageA)
{
    const TCliResult r = RunCli({"--db", FDir.filePath("nie-ma.dat"), "stations"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(r.Err.startsWith("Wystąpił błąd podczas wykonywania operacji wejścia/wyjścia i program zostanie zamknięty."))
        << r.Err.toStdString();
    EXPECT_TRUE(r.Err.contains("Sprawdź czy plik bazy danych jest dostępny"));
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
    EXPECT_FALSE(QFile::exists(Db()));
    EXPECT_TRUE(QDir(FDir.path()).entryList(QDir::Files).isEmpty());
}

TEST(Cli, UsageErrorsExitWithTwo)
{
    for (const QStringList &args : {QStringList{}, QStringList{"bogus"}, QStringList{"--nope", "stations"},
                                    QStringList{"--date", "2026-02-30", "stations"}, QStringList{"import", "a"}}) {
        const TCliResult r = RunCli(args);
        EXPECT_EQ(r.ExitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.Err.contains("Użycie:")) << args.join(' ').toStdString();
    }
}

TEST(Cli, BundledSampleListsItsStations)
{
    const TCliResult r = RunCli({"--db", DYS_BINARY_DIR "/bin/Dane/Dys.dat", "--date", "2026-12-20", "--json", "stations"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    const QJsonArray stations = QJsonDocument::fromJson(r.Out.toUtf8()).array();
    EXPECT_GT(stations.size(), 10);
    for (const char *key : {"id", "numer", "nazwa", "czynnosci", "czynna", "typ", "graniczna", "wezlowa"})
        EXPECT_TRUE(stations[0].toObject().contains(key)) << key;
}

} // namespace
