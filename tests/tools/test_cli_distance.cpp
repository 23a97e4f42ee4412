// dystanser-cli min, route and batch on small imported lists: the totals, the route as the
// real-distance page builds it, the refusals and the exit codes.

#include "CliRunner.h"
#include "TestNetwork.h"
#include "WotSource.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>
#include <csignal>

namespace {

const QString Day = "2026-06-01";

class CliDistanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        QDir().mkpath(Src());
    }
    QString Db() const { return FDir.filePath("Dys.dat"); }
    QString Src() const { return FDir.filePath("src"); }

    void Import(TWotSource ASource)
    {
        ASource.Edition("2026-01-01", "2026-12-31");
        ASource.Write(Src());
        const TCliResult r = RunCli({"import", Src(), Db()});
        ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    }
    TCliResult Run(const QStringList &ACommand, const QByteArray &AInput = {}) const
    {
        return RunCli(QStringList{"--db", Db(), "--date", Day, "--json"} + ACommand, AInput);
    }
    // A command that must succeed, its JSON answer.
    QJsonObject Json(const QStringList &ACommand) const
    {
        const TCliResult r = Run(ACommand);
        EXPECT_EQ(r.ExitCode, 0) << ACommand.join(' ').toStdString() << ": " << r.Err.toStdString();
        return QJsonDocument::fromJson(r.Out.toUtf8()).object();
    }

    QTemporaryDir FDir;
};

QList<int> Sums(const QJsonObject &AMin)
{
    QList<int> sums;
    for (const QJsonValue &v : AMin["kandydaci"].toArray())
        sums << v.toObject()["suma"].toInt();
    return sums;
}

// A route as one line per entry: "name group kind km running-total".
QStringList RouteLines(const QJsonObject &ARoute)
{
    QStringList lines;
    for (const QJsonValue &v : ARoute["droga"].toArray()) {
        const QJsonObject e = v.toObject();
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(e["nazwa"].toString(), e["grupa"].toString(), e["rodzaj"].toString())
                     .arg(e["km"].toInt())
                     .arg(e["narastajaco"].toInt());
    }
    return lines;
}

std::string Text(const QStringList &AList)
{
    return AList.join(" | ").toStdString();
}

// --- min -------------------------------------------------------------------------------

TEST_F(CliDistanceTest, TwoJunctionsGiveTheirOwnDistanceHoweverTheyAreNamed)
{
    TWotSource s;
    s.Station(1, 100, "Alfa");
    s.Station(2, 200, "Łęg");
    s.Distance(1, 2, 120);
    Import(s);

    for (const QStringList &args : {QStringList{"Alfa", "Łęg"}, QStringList{"100", "000200"},
                                    QStringList{"ALFA", "łĘG"}, QStringList{" 0100", "Łęg"}}) {
        const QJsonObject r = Json(QStringList{"min"} + args);
        EXPECT_EQ(r["odleglosc"].toInt(), 120) << Text(args);
        EXPECT_EQ(Sums(r), QList<int>{120}) << Text(args);
        EXPECT_EQ(r["najlepsza"].toInt(), 0);
        EXPECT_EQ(r["data"].toString(), Day);
        EXPECT_EQ(r["stacja1"].toObject()["id"].toInt(), 1);
        EXPECT_EQ(r["stacja1"].toObject()["numer"].toString(), "000100");
        EXPECT_EQ(r["stacja2"].toObject()["nazwa"].toString(), "ŁĘG");
        // Without junction entries each side's junction is the station itself.
        const QJsonObject c = r["kandydaci"].toArray()[0].toObject();
        EXPECT_EQ(c["wezlowa1"].toObject()["id"].toInt(), 1);
        EXPECT_EQ(c["wezlowa2"].toObject()["id"].toInt(), 2);
        EXPECT_EQ(c["km_wezly"].toInt(), 120);
    }

    const struct {
        QStringList Args;
        QString Error;
    } unknown[] = {
        {{"Alfa", "Beta"}, "Nie znaleziono stacji o nazwie: Beta"},
        {{"999", "Alfa"}, "Nie znaleziono stacji o numerze: 999"},
        {{"Alfa", "1000000"}, "Nie znaleziono stacji o numerze: 1000000"},
    };
    for (const auto &c : unknown) {
        const TCliResult r = Run(QStringList{"min"} + c.Args);
        EXPECT_EQ(r.ExitCode, 1) << Text(c.Args);
        EXPECT_TRUE(r.Err.contains(c.Error)) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.isEmpty()) << r.Out.toStdString();
    }
}

TEST_F(CliDistanceTest, CommonLineTakesTheDifferenceAndTheLastOfEqualTotals)
{
    TWotSource s;
    s.Station(1, 100, "Alfa");
    s.Station(2, 200, "Beta");
    s.Station(10, 1010, "Sosnowiec");
    s.Station(20, 1020, "Strzemieszyce");
    s.Junction(10, 1, 10);
    s.Junction(10, 2, 30);
    s.Junction(20, 1, 25);
    s.Junction(20, 2, 15);
    s.Distance(1, 2, 40);
    Import(s);

    const QJsonObject r = Json({"min", "Sosnowiec", "Strzemieszyce"});
    EXPECT_EQ(Sums(r), (QList<int>{15, 15}));
    EXPECT_EQ(r["najlepsza"].toInt(), 1);
    EXPECT_EQ(r["odleglosc"].toInt(), 15);
    const QJsonObject best = r["kandydaci"].toArray()[1].toObject();
    EXPECT_TRUE(best["wspolna_linia"].toBool());
    EXPECT_EQ(best["wezlowa1"].toObject()["nazwa"].toString(), "BETA");
    EXPECT_EQ(best["wezlowa2"].toObject()["nazwa"].toString(), "BETA");
}

TEST_F(CliDistanceTest, TransitionStations)
{
    Import(TestNetworks::Transition()->WotSource());
    const struct {
        QString Station1, Station2;
        QList<int> Sums;
        int Best;
    } cases[] = {
        // Through T to each of T's junctions: 3 + 5 + 100 and 3 + 8 + 90.
        {"Pilzno", "Gamma", {108, 101}, 1},
        // Station 1 is station 2's transition station: only the way from P to T counts.
        {"Tarnów Przejście", "Pilzno", {3, 3}, 1},
        // Both through T: the difference of their ways to it, not the sum.
        {"Pilzno", "Ropczyce", {7, 7}, 1},
    };
    for (const auto &c : cases) {
        const QJsonObject r = Json({"min", c.Station1, c.Station2});
        EXPECT_EQ(Sums(r), c.Sums) << c.Station1.toStdString() << " - " << c.Station2.toStdString();
        EXPECT_EQ(r["najlepsza"].toInt(), c.Best);
        EXPECT_EQ(r["odleglosc"].toInt(), c.Sums[c.Best]);
    }
    // Both of P's paths name T as the transition station.
    for (const QJsonValue &v : Json({"min", "Pilzno", "Gamma"})["kandydaci"].toArray()) {
        EXPECT_EQ(v.toObject()["przejscia1"].toObject()["nazwa"].toString(), "TARNÓW PRZEJŚCIE");
        EXPECT_EQ(v.toObject()["km_przejscia1"].toInt(), 3);
    }
}

TEST_F(CliDistanceTest, StationPairedWithItselfCountsAsAJunction)
{
    TWotSource s;
    s.Station(1, 100, "Alfa");
    s.Station(2, 200, "Beta");
    s.Station(60, 6060, "Krośnice"); // not a junction by its entries, but paired with itself
    s.Station(70, 7070, "Krośnice Wąskotorowe", "W");
    s.Station(80, 8080, "Bukowice");
    s.Junction(60, 1, 10);
    s.Junction(70, 60, 7);
    s.Junction(80, 60, 4);
    s.Distance(60, 60, 0);
    s.Distance(60, 2, 50);
    s.Distance(1, 2, 100);
    Import(s);

    const struct {
        QString Station;
        int Km;
    } cases[] = {
        {"Krośnice", 50},
        {"Krośnice Wąskotorowe", 57},
        // Not through Krośnice as a transition station to Alfa (4 + 10 + 100).
        {"Bukowice", 54},
    };
    for (const auto &c : cases) {
        const QJsonObject r = Json({"min", c.Station, "Beta"});
        EXPECT_EQ(r["odleglosc"].toInt(), c.Km) << c.Station.toStdString();
        EXPECT_EQ(Sums(r).size(), 1) << c.Station.toStdString();
    }
}

TEST_F(CliDistanceTest, LhsStationsAreMeasuredBetweenTheirPlainRecords)
{
    Import(TestNetworks::Lhs()->WotSource());

    const QString warning = "Odległości między stacjami linii LHS oblicza się z pominięciem stacji przejścia.";
    const struct {
        QString Station1, Station2;
        int Id1, Id2, Km, Warnings;
    } cases[] = {
        {"Hrubieszów LHS/Hrubieszów Miasto", "Zamość LHS", 50, 52, 80, 1},
        {"Hrubieszów LHS/Hrubieszów Miasto", "Zamość LHS/Zamość Bortatycze", 50, 52, 80, 1},
        {"Zamość LHS", "Hrubieszów LHS/Hrubieszów Miasto", 52, 50, 80, 1},
        // Only one of them on the LHS line: nothing is replaced.
        {"Hrubieszów LHS/Hrubieszów Miasto", "Hrubieszów Miasto", 51, 1, 3, 0},
    };
    for (const auto &c : cases) {
        const TCliResult r = Run({"min", c.Station1, c.Station2});
        ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(r.Out.toUtf8()).object();
        const std::string what = c.Station1.toStdString() + " - " + c.Station2.toStdString();
        EXPECT_EQ(json["stacja1"].toObject()["id"].toInt(), c.Id1) << what;
        EXPECT_EQ(json["stacja2"].toObject()["id"].toInt(), c.Id2) << what;
        EXPECT_EQ(json["odleglosc"].toInt(), c.Km) << what;
        EXPECT_EQ(r.Err.count(warning), c.Warnings) << what << ": " << r.Err.toStdString();
    }
    EXPECT_EQ(Json({"min", "Hrubieszów LHS/Hrubieszów Miasto", "Zamość LHS"})["stacja1"].toObject()["nazwa"].toString(),
              "HRUBIESZÓW LHS");

    // A number two records share means the record the program's entry field takes for it
    // (the last in name order: the one with the transition station); the LHS rule then
    // decides which record is measured, and the output names that one.
    const struct {
        QString Number1, Number2;
        int Id1;
        QString Name1;
        int Km;
    } numbers[] = {
        {"700001", "100", 51, "HRUBIESZÓW LHS/HRUBIESZÓW MIASTO", 3},
        {"700001", "700002", 50, "HRUBIESZÓW LHS", 80},
    };
    for (const auto &c : numbers) {
        const QJsonObject json = Json({"min", c.Number1, c.Number2});
        EXPECT_EQ(json["stacja1"].toObject()["id"].toInt(), c.Id1) << c.Number1.toStdString();
        EXPECT_EQ(json["stacja1"].toObject()["nazwa"].toString(), c.Name1);
        EXPECT_EQ(json["odleglosc"].toInt(), c.Km);
        const TCliResult text = RunCli({"--db", Db(), "--date", Day, "min", c.Number1, c.Number2});
        EXPECT_TRUE(text.Out.contains(QStringLiteral("Relacja: 700001 ") + c.Name1 + " - ")) << text.Out.toStdString();
    }
    const TCliResult named = Run({"min", "700003", "700002"});
    EXPECT_EQ(named.ExitCode, 1);
    EXPECT_TRUE(named.Err.contains("(relacja: 700003 DOROHUSK LHS/DOROHUSK - 700002 ZAMOŚĆ LHS/ZAMOŚĆ BORTATYCZE)"))
        << named.Err.toStdString();

    const TCliResult missing = Run({"min", "Dorohusk LHS/Dorohusk", "Zamość LHS"});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(missing.Err.contains("Nie znaleziono stacji LHS o numerze: 700003 bez określonej stacji przejścia."))
        << missing.Err.toStdString();
    EXPECT_TRUE(missing.Out.isEmpty());
}

// --- route -----------------------------------------------------------------------------

TEST_F(CliDistanceTest, RouteIsCompletedAndTakesOverJunctions)
{
    Import(TestNetworks::Sadowne()->WotSource());
    const QString start1 = "SADOWNE początkowa stacja 0 0";
    const QString junction1 = "JAWORZNO początkowa węzłowa 12 12";
    const struct {
        QStringList Options;
        QStringList Route;
        int Km;
    } cases[] = {
        // Sadowne's only junction is filled in; Sokółka's nearer way from Jarocin is 20 km.
        {{"--junction2", "Jarocin"},
         {start1, junction1, "JAROCIN końcowa węzłowa 90 102", "SOKÓŁKA końcowa stacja 20 122"}, 122},
        // Jarocin given as a junction on the way becomes Sokółka's junction.
        {{"--via", "Jelcz,Jarocin"},
         {start1, junction1, "JELCZ pośrednia węzłowa 40 52", "JAROCIN końcowa węzłowa 45 97",
          "SOKÓŁKA końcowa stacja 20 117"},
         117},
        // ... also in place of the junction given for Sokółka: the route does not run on
        // from Jarocin through Jasło, Sokółka's other junction (139 km).
        {{"--junction2", "Jasło", "--via", "Jarocin"},
         {start1, junction1, "JAROCIN końcowa węzłowa 90 102", "SOKÓŁKA końcowa stacja 20 122"}, 122},
        // Naming the junction the route fills in by itself changes nothing.
        {{"--junction2", "Jarocin", "--junction1", "Jaworzno"},
         {start1, junction1, "JAROCIN końcowa węzłowa 90 102", "SOKÓŁKA końcowa stacja 20 122"}, 122},
        // A junction on the way goes in before Sokółka's part of the route.
        {{"--via", "Jelcz", "--junction2", "Jasło"},
         {start1, junction1, "JELCZ pośrednia węzłowa 40 52", "JASŁO końcowa węzłowa 60 112",
          "SOKÓŁKA końcowa stacja 7 119"},
         119},
    };
    for (const auto &c : cases) {
        const QJsonObject r = Json(QStringList{"route", "Sadowne", "Sokółka"} + c.Options);
        EXPECT_EQ(RouteLines(r), c.Route) << Text(c.Options) << "\n  got: " << Text(RouteLines(r));
        EXPECT_EQ(r["odleglosc"].toInt(), c.Km) << Text(c.Options);
    }
    // The same at the start: Jarocin on the way becomes Sokółka's junction in place of Jasło.
    const QJsonObject fromSokolka = Json({"route", "Sokółka", "Sadowne", "--junction1", "Jasło", "--via", "Jarocin"});
    EXPECT_EQ(RouteLines(fromSokolka),
              (QStringList{"SOKÓŁKA początkowa stacja 0 0", "JAROCIN początkowa węzłowa 20 20",
                           "JAWORZNO końcowa węzłowa 90 110", "SADOWNE końcowa stacja 12 122"}))
        << Text(RouteLines(fromSokolka));
    EXPECT_EQ(fromSokolka["odleglosc"].toInt(), 122);
    const QJsonObject entry = Json({"route", "Sadowne", "Sokółka", "--junction2", "300"})["droga"].toArray()[3].toObject();
    EXPECT_EQ(entry["numer"].toString(), "001020");
}

TEST_F(CliDistanceTest, RouteRefusesStationsItDoesNotNeed)
{
    Import(TestNetworks::Sadowne()->WotSource());
    const struct {
        QStringList Args;
        QString Error;
    } cases[] = {
        {{"Sadowne", "Jaworzno"}, "Wybrana stacja znajduje się już na liście"},
        {{"Sadowne", "Sadowne"}, "Wybrana stacja znajduje się już na liście"},
        {{"Sadowne", "Sokółka", "--junction2", "Jarocin", "--via", "Jaworzno"},
         "Wybrana stacja znajduje się już na liście"},
        {{"Sadowne", "Sokółka", "--junction2", "Jarocin", "--junction1", "Jelcz"},
         "Stacja węzłowa JELCZ nie jest potrzebna na drodze przewozu."},
        {{"Sadowne", "Sokółka", "--junction2", "Jarocin", "--transition1", "Jelcz"},
         "Dla stacji: SADOWNE nie może być podana stacja przejścia."},
        {{"Sadowne", "Sokółka", "--junction2", "Jelcz"}, "Nieprawidłowa stacja węzłowa dla stacji: SOKÓŁKA"},
        {{"Sadowne", "Sokółka", "--junction2", "Jarocin", "--via", "Sokółka"},
         "Stacja SOKÓŁKA nie jest stacją węzłową."},
    };
    for (const auto &c : cases) {
        const TCliResult r = Run(QStringList{"route"} + c.Args);
        EXPECT_EQ(r.ExitCode, 1) << Text(c.Args);
        EXPECT_TRUE(r.Err.contains(c.Error)) << Text(c.Args) << ": " << r.Err.toStdString();
        EXPECT_TRUE(r.Out.isEmpty()) << r.Out.toStdString();
    }
}

TEST_F(CliDistanceTest, RouteThroughATransitionStationAndIncompleteRoutes)
{
    Import(TestNetworks::Transition()->WotSource());
    // Pilzno's only transition station, filled in by the route, may also be named.
    for (const QStringList &options : {QStringList{"--junction1", "Beta"},
                                       QStringList{"--transition1", "Tarnów Przejście", "--junction1", "Beta"}}) {
        const QJsonObject r = Json(QStringList{"route", "Pilzno", "Gamma"} + options);
        EXPECT_EQ(RouteLines(r), (QStringList{"PILZNO początkowa stacja 0 0", "TARNÓW PRZEJŚCIE początkowa przejścia 3 3",
                                              "BETA początkowa węzłowa 8 11", "GAMMA końcowa węzłowa 90 101"}))
            << Text(options) << ": " << Text(RouteLines(r));
        EXPECT_EQ(r["odleglosc"].toInt(), 101);
    }

    // Station 2 is one of the junctions of Pilzno's transition station: the route is
    // complete as it stands, and the other junction may still be named for Pilzno.
    const struct {
        QStringList Options;
        QStringList Route;
    } toAlfa[] = {
        {{}, {"PILZNO początkowa stacja 0 0", "TARNÓW PRZEJŚCIE początkowa przejścia 3 3", "ALFA końcowa węzłowa 5 8"}},
        {{"--junction1", "Beta"},
         {"PILZNO początkowa stacja 0 0", "TARNÓW PRZEJŚCIE początkowa przejścia 3 3", "BETA początkowa węzłowa 8 11",
          "ALFA końcowa węzłowa 30 41"}},
    };
    for (const auto &c : toAlfa) {
        const QJsonObject r = Json(QStringList{"route", "Pilzno", "Alfa"} + c.Options);
        EXPECT_EQ(RouteLines(r), c.Route) << Text(c.Options) << ": " << Text(RouteLines(r));
    }

    const struct {
        QStringList Args;
        QString Missing;
    } incomplete[] = {
        // Tarnów Przejście is filled in, but it reaches two junctions: both are offered.
        {{"Pilzno", "Gamma"},
         "stacja węzłowa stacji 1 (--junction1), do wyboru: 000100 ALFA (5 km), 000200 BETA (8 km)"},
        // Tarnów Przejście as station 2 reaches two junctions of its own.
        {{"Gamma", "Tarnów Przejście"},
         "stacja węzłowa stacji 2 (--junction2), do wyboru: 000100 ALFA (5 km), 000200 BETA (8 km)"},
    };
    for (const auto &c : incomplete) {
        const TCliResult result = Run(QStringList{"route"} + c.Args);
        EXPECT_EQ(result.ExitCode, 1) << Text(c.Args);
        EXPECT_TRUE(result.Err.contains("Droga przewozu jest niepełna")) << result.Err.toStdString();
        EXPECT_TRUE(result.Err.contains(c.Missing)) << result.Err.toStdString();
        EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
    }
}

// --- batch -----------------------------------------------------------------------------

TEST_F(CliDistanceTest, BatchAnswersEveryLineInOrderAndFailsOnlyTheBadOnes)
{
    Import(TestNetworks::Sadowne()->WotSource());
    const QByteArray input = "Sadowne;Jaworzno\r\n"
                             "Sadowne;Nieznana\r\n"
                             "Jordanów;Jaworzno\r\n"
                             "Sadowne\r\n"
                             "\r\n"
                             "1020;Jaworzno\r\n";
    const QStringList expected = {
        "Sadowne;Jaworzno;12",
        "Sadowne;Nieznana;Nie znaleziono stacji o nazwie: Nieznana",
        "Jordanów;Jaworzno;Nie znaleziono stacji węzłowych o identyfikatorach: 1 i 5",
        "Sadowne;;Wiersz 4: oczekiwano STACJA1;STACJA2",
        "1020;Jaworzno;107",
    };
    // Standard input, and a file as a spreadsheet saves it (with a byte order mark).
    QFile file(FDir.filePath("relacje.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF" + input);
    file.close();
    for (const QStringList &source : {QStringList{"-"}, QStringList{file.fileName()}}) {
        const TCliResult r = RunCli(QStringList{"--db", Db(), "--date", Day, "batch"} + source,
                                    source[0] == "-" ? input : QByteArray());
        EXPECT_EQ(r.ExitCode, 1) << r.Err.toStdString();
        EXPECT_EQ(r.Out.split('\n', Qt::SkipEmptyParts), expected) << r.Out.toStdString();
    }

    const TCliResult good = RunCli({"--db", Db(), "--date", Day, "batch", "-"}, "Jaworzno;Jarocin\nJelcz;Jasło\n");
    EXPECT_EQ(good.ExitCode, 0) << good.Err.toStdString();
    EXPECT_EQ(good.Out, "Jaworzno;Jarocin;90\nJelcz;Jasło;60\n");
}

// Fields are echoed into the output; control characters in them reach it only as '?', so a
// terminal or the next program never gets an escape sequence, a lone CR or a NUL.
TEST_F(CliDistanceTest, BatchCopiesNoControlCharacters)
{
    Import(TestNetworks::Sadowne()->WotSource());
    const struct {
        QByteArray Input;
        QString Expected;
    } cases[] = {
        {QByteArray("Jel\x1b[2Jcz;Jasło\n"), "Jel?[2Jcz;Jasło;"},
        {QByteArray("Jelcz;Ja\rsło\n"), "Jelcz;Ja?sło;"},
        {QByteArray("Jelcz\0x;Jasło\n", 15), "Jelcz?x;Jasło;"},
        {QByteArray("\x07Jelcz;Jasło\t\n"), "?Jelcz;Jasło?;"},
        // Direction overrides turn the rest of a terminal's line around.
        {QByteArray("Jel\u202Ecz;Ja\u2066sło\u200F\n"), "Jel?cz;Ja?sło?;"},
    };
    for (const auto &c : cases) {
        const TCliResult r = RunCli({"--db", Db(), "--date", Day, "batch", "-"}, c.Input);
        EXPECT_TRUE(r.Out.startsWith(c.Expected)) << r.Out.toStdString();
        for (const QChar ch : r.Out)
            EXPECT_TRUE(ch == u'\n' || ch.category() != QChar::Other_Control) << r.Out.toStdString();
        EXPECT_FALSE(r.Out.contains(QChar(0x202E))) << r.Out.toStdString();
    }
}

// Every output format keeps the input's control characters out: text and CSV show '?' in
// their place (the line number still tells which line it was), JSON escapes them (\uXXXX)
// so that the value reads back as it was and the bytes carry none of them raw.
TEST_F(CliDistanceTest, BatchOutputsCarryNoControlCharactersInAnyFormat)
{
    Import(TestNetworks::Sadowne()->WotSource());
    const struct {
        const char *What;
        QByteArray Input;
        QString Printable; // the first field as text and CSV show it
    } cases[] = {
        {"ESC", QByteArray("Jel\x1b[2Jcz;Jasło\n"), "Jel?[2Jcz"},
        {"OSC", QByteArray("Jel\x1b]2xx\x07" "cz;Jasło\n"), "Jel?]2xx?cz"},
        {"BEL", QByteArray("\x07Jelcz;Jasło\n"), "?Jelcz"},
        {"BS", QByteArray("Jelcz\x08\x08;Jasło\n"), "Jelcz??"},
        {"NUL", QByteArray("Jelcz\0x;Jasło\n", 15), "Jelcz?x"},
        {"DEL", QByteArray("Jelcz\x7f;Jasło\n"), "Jelcz?"},
        {"U+009B", QByteArray("Jel\xC2\x9B" "2Jcz;Jasło\n"), "Jel?2Jcz"},
        {"U+202E", QByteArray("Jel\u202Ecz;Jasło\n"), "Jel?cz"},
    };
    const auto unsafe = [](QChar c) {
        return (c.category() == QChar::Other_Control && c != u'\n' && c != u'\r') || c == QChar(0x202E)
               || c == QChar(0x2066) || c == QChar(0x200F);
    };
    for (const auto &c : cases) {
        const QString original = QString::fromUtf8(c.Input.left(c.Input.indexOf(';')));
        for (const char *format : {"text", "csv", "json"}) {
            const std::string what = std::string(c.What) + " " + format;
            const TCliResult r = RunCli({"--db", Db(), "--date", Day, "--format", format, "batch", "-"}, c.Input);
            for (const QChar ch : r.Out)
                EXPECT_FALSE(unsafe(ch)) << what << ": U+" << QString::number(ch.unicode(), 16).toStdString();
            if (QByteArray(format) == "json") {
                QJsonParseError error;
                const QJsonArray answers = QJsonDocument::fromJson(r.Out.toUtf8(), &error).array();
                ASSERT_EQ(error.error, QJsonParseError::NoError) << what << ": " << r.Out.toStdString();
                ASSERT_EQ(answers.size(), 1) << what;
                EXPECT_EQ(answers[0].toObject()["stacja1"].toString(), original) << what;
            } else {
                const QString line = r.Out.split('\n', Qt::SkipEmptyParts).value(QByteArray(format) == "csv" ? 1 : 0);
                EXPECT_TRUE(line.startsWith(c.Printable + ";Jasło;")) << what << ": " << r.Out.toStdString();
            }
        }
    }
}

// A third field is the day of the relation when written as one (in any of the three ways),
// else a station to go through; an empty one is no field at all. A relation with stations to
// go through is the carriage route through them, as the route command gives it; a day without
// a list and a day that is no day are answered by the line's reason.
TEST_F(CliDistanceTest, BatchReadsTheDayAndTheStationsToGoThrough)
{
    Import(TestNetworks::Sadowne()->WotSource());
    const int through = Json({"route", "Jaworzno", "Jasło", "--via", "Jarocin"})["odleglosc"].toInt();
    ASSERT_GT(through, 0);
    const QString km = QString::number(through);
    const TCliResult r = RunCli({"--db", Db(), "--date", Day, "batch", "-"},
                                "Jaworzno;Jarocin\n"
                                "Jelcz;Jasło;2026-01-01\n"
                                "Jelcz;Jasło;\n"
                                "Jelcz;Jasło;01.02.2026\n"
                                "Jelcz;Jasło;2025-06-01\n"
                                "Jelcz;Jasło;31.13.2026\n"
                                "Jaworzno;Jasło;Jarocin\n"
                                "Jaworzno;Jasło;1-6-2026;Jarocin\n"
                                "Jaworzno;Jasło;Jordanów|Jarocin\n");
    EXPECT_EQ(r.ExitCode, 1) << r.Err.toStdString();
    EXPECT_EQ(r.Out.split('\n', Qt::SkipEmptyParts),
              QStringList({"Jaworzno;Jarocin;90", "Jelcz;Jasło;2026-01-01;60", "Jelcz;Jasło;60",
                           "Jelcz;Jasło;2026-02-01;60",
                           "Jelcz;Jasło;2025-06-01;Na dzień 01-06-2025 nie obowiązuje żaden wykaz WOT",
                           "Jelcz;Jasło;Wiersz 6: nieprawidłowa data: 31.13.2026 (oczekiwano RRRR-MM-DD, "
                           "DD-MM-RRRR lub DD.MM.RRRR)",
                           "Jaworzno;Jasło;Jarocin;" + km, "Jaworzno;Jasło;2026-06-01;Jarocin;" + km,
                           // Jordanów has no way to a junction the route could take.
                           "Jaworzno;Jasło;Jordanów|Jarocin;Nie znaleziono stacji węzłowych o identyfikatorach: 1 i 5"}))
        << r.Out.toStdString();
}

// The input is read once, front to back: a line over 64 KiB is refused by its number and the
// batch goes on with the next one; an endless line costs no endless memory.
TEST_F(CliDistanceTest, BatchRefusesOverlongLinesAndGoesOn)
{
    Import(TestNetworks::Sadowne()->WotSource());
    const QByteArray longLine(64 * 1024 + 1, 'x');
    const QByteArray limitLine = "Jelcz;" + QByteArray(64 * 1024 - 6, ' ');
    const QByteArray input = "Jelcz;Jasło\n" + longLine + "\n" + limitLine + "\nJaworzno;Jarocin\n" + longLine;
    const TCliResult r = RunCli({"--db", Db(), "--date", Day, "batch", "-"}, input);
    EXPECT_EQ(r.ExitCode, 1) << r.Err.toStdString();
    const QStringList lines = r.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << r.Out.left(400).toStdString();
    EXPECT_EQ(lines[0], "Jelcz;Jasło;60");
    EXPECT_EQ(lines[1], ";;Wiersz 2 jest dłuższy niż 65536 bajtów; pominięto go.");
    EXPECT_TRUE(lines[2].startsWith("Jelcz;")) << lines[2].left(80).toStdString(); // 64 KiB exactly: read
    EXPECT_EQ(lines[3], "Jaworzno;Jarocin;90");
    EXPECT_EQ(lines[4], ";;Wiersz 5 jest dłuższy niż 65536 bajtów; pominięto go.");
}

// /dev/zero is one line without end: the batch reads it in constant memory until stopped.
TEST_F(CliDistanceTest, BatchReadsAnEndlessLineInBoundedMemory)
{
    Import(TestNetworks::Sadowne()->WotSource());
    QProcess p;
    p.setStandardInputFile("/dev/zero");
    // The tool's own memory is measured, not what a sanitizer keeps: AddressSanitizer holds
    // every freed block in its quarantine (256 MB), and the reader frees a chunk many times a
    // second. Without the quarantine freed blocks are used again, as without the sanitizer.
    // (The reader's own bound is checked in CliLineReaderTest.)
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + u':') + "quarantine_size_mb=0");
    p.setProcessEnvironment(env);
    p.start(CliPath(), {"--db", Db(), "--date", Day, "batch", "-"});
    ASSERT_TRUE(p.waitForStarted());
    // Resident memory once the tool has started, and three seconds of reading later.
    auto resident = [&] {
        QFile status(QStringLiteral("/proc/%1/status").arg(p.processId()));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmRSS:"))
                    return line.mid(6).trimmed().split(' ').first().toLongLong();
        return qint64(-1);
    };
    QThread::msleep(1000);
    const qint64 first = resident();
    QThread::msleep(3000);
    const qint64 last = resident();
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 143);
    ASSERT_GT(first, 0);
    EXPECT_LT(last - first, 32 * 1024) << "kB more resident after reading on";
}

// A reader that goes away (| head) ends the batch as it ends any Unix tool: by SIGPIPE, with
// nothing said (141 in the shell).
TEST_F(CliDistanceTest, ClosedOutputEndsQuietlyWithSigpipe)
{
    Import(TestNetworks::Sadowne()->WotSource());
    QProcess shell;
    shell.start("bash", {"-c", QStringLiteral("yes 'Jelcz;Jasło' | \"%1\" --db \"%2\" --date %3 batch - 2>err.txt "
                                              "| head -1; echo \"status ${PIPESTATUS[1]}\"; cat err.txt")
                                   .arg(CliPath(), Db(), Day)});
    shell.setWorkingDirectory(FDir.path());
    ASSERT_TRUE(shell.waitForFinished(120000));
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), "Jelcz;Jasło;60\nstatus 141\n");
}

} // namespace
