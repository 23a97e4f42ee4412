// dystanser-cli's output forms (--format text|json|csv) and names typed without Polish
// letters, with the suggestions for a name the list does not hold.

#include "CliRunner.h"
#include "DysCsv.h"
#include "WotSource.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every run passes this day as --date; it falls inside the single edition (2026-01-01 to
// 2026-12-31) that the suite's source declares.
const char *const Day = "2026-06-01";

// One database is built for the whole suite and every test reads it. Five stations, with two
// Kraków names, so that a "krakow" filter finds two. The Polish letters in Żary and Łódź are there
// for names typed without them.
class CliFormatTest : public ::testing::Test {
protected:
    // Writes the source into Dir/src and imports it into Dys.dat through the tool itself. It uses
    // RunCli directly because Run would prepend --db and --date.
    static void SetUpTestSuite()
    {
        Dir = new QTemporaryDir;
        ASSERT_TRUE(Dir->isValid());
        QDir().mkpath(Dir->filePath("src"));
        TWotSource s;
        s.Edition("2026-01-01", "2026-12-31");
        s.Function(1, "WG", "Przyjmowanie i wydawanie przesyłek wagonowych");
        s.Station(10, 1234, "Żary");
        s.Station(20, 612345, "Kunowice", "N", true);
        s.Station(30, 5, "Łódź Kaliska");
        s.Station(40, 7, "Kraków Główny");
        s.Station(50, 8, "Kraków Płaszów");
        s.StationFunction(10, 1);
        // The 31 km from Żary to Kunowice is the figure the batch case expects on its first line.
        s.Junction(10, 20, 31);
        s.Junction(10, 30, 44);
        s.Distance(20, 30, 75);
        s.Distance(20, 40, 400);
        s.Distance(30, 40, 250);
        s.Distance(20, 50, 405);
        // 255 km from Łódź Kaliska to Kraków Płaszów is the total the route case checks against
        // its last cumulative column.
        s.Distance(30, 50, 255);
        s.Distance(40, 50, 5);
        s.Distance(30, 30, 0);
        s.Write(Dir->filePath("src"));
        const TCliResult r = RunCli({"import", Dir->filePath("src"), Db()});
        ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the source and both databases with it.
        delete Dir;
        Dir = nullptr;
    }
    static QString Db() { return Dir->filePath("Dys.dat"); }
    // Prepends the suite's database and day, so a test names only the command. AInput is what the
    // tool reads on standard input, as the batch's "-" does.
    static TCliResult Run(const QStringList &AArgs, const QByteArray &AInput = {})
    {
        return RunCli(QStringList{"--db", Db(), "--date", Day} + AArgs, AInput);
    }
    static inline QTemporaryDir *Dir = nullptr;
};

// Every command answers in all three forms, and the CSV and JSON forms say the same.
TEST_F(CliFormatTest, EveryCommandWritesCsvAndJsonOfTheSameRows)
{
    // Each case holds the command, its standard input, the CSV header it must have (empty means
    // the header is not compared, as for min) and its count of data rows.
    const struct {
        QStringList Command;
        QByteArray Input;
        QStringList Header;
        int Rows;
    } cases[] = {
        {{"stations"}, {}, {"numer", "nazwa", "czynnosci", "czynna", "typ", "graniczna", "wezlowa"}, 5},
        {{"stations", "--filter", "krakow"}, {}, {"numer", "nazwa", "czynnosci", "czynna", "typ", "graniczna", "wezlowa"}, 2},
        {{"editions"}, {}, {"od", "do", "biezace"}, 1},
        {{"min", "Żary", "Kraków Główny"}, {}, {}, 2},
        {{"route", "Łódź Kaliska", "Kraków Płaszów"}, {}, {"lp", "numer", "nazwa", "grupa", "rodzaj", "km", "narastajaco"}, 2},
        // The three columns the batch has always had, then the window's table.
        {{"batch", "-"}, "Żary;Kunowice\nNigdzie;Kunowice\n",
         {"stacja1", "stacja2", "wynik", "Wiersz", "Numer 1", "Stacja 1", "Numer 2", "Stacja 2", "Data", "Przez",
          "Odległość (km)", "Uwagi"},
         2},
        {{"check"}, {}, {"pole", "wartosc"}, 11},
        {{"import", Dir->filePath("src"), Dir->filePath("kopia.dat")}, {},
         {"plik", "okresy", "czynnosci", "stacje", "stacje_wiersze", "stacje_czynnosci", "stacje_wezlowe",
          "odleglosci", "czas_ms"}, 1},
    };
    // Runs each command three times: in CSV, in JSON (given as one --format=json argument) and in
    // text. The exit codes must agree across all three.
    for (const auto &c : cases) {
        const std::string what = c.Command.join(' ').toStdString();
        const TCliResult csv = Run(QStringList{"--format", "csv"} + c.Command, c.Input);
        const TCliResult json = Run(QStringList{"--format=json"} + c.Command, c.Input);
        const TCliResult text = Run(QStringList{"--format", "text"} + c.Command, c.Input);
        // The batch ends with 1 because its second line names a station that does not exist; every
        // other command succeeds.
        const bool batch = c.Command.first() == "batch";
        EXPECT_EQ(csv.ExitCode, batch ? 1 : 0) << what << csv.Err.toStdString();
        EXPECT_EQ(json.ExitCode, csv.ExitCode) << what;
        EXPECT_EQ(text.ExitCode, csv.ExitCode) << what;
        EXPECT_FALSE(csv.Out.startsWith(QChar(0xFEFF))) << what << ": no byte-order mark on the tool's output";
        const QList<QStringList> lines = DysCsv::Parse(csv.Out);
        // One more line than the data rows, for the header.
        ASSERT_EQ(lines.size(), c.Rows + 1) << what << "\n" << csv.Out.toStdString();
        if (!c.Header.isEmpty()) {
            EXPECT_EQ(lines.first(), c.Header) << what;
        }
        // Every row, header included, has as many fields as the header.
        for (const QStringList &line : lines)
            EXPECT_EQ(line.size(), lines.first().size()) << what;
        const QJsonDocument doc = QJsonDocument::fromJson(json.Out.toUtf8());
        EXPECT_FALSE(doc.isNull()) << what << "\n" << json.Out.toStdString();
        // Text is its own form and must not fall back to the CSV.
        EXPECT_NE(text.Out, csv.Out) << what;
        const QString first = c.Command.first();
        // --json stays the same as --format json (an import takes its own time each run).
        if (first != "import") {
            EXPECT_EQ(Run(QStringList{"--json"} + c.Command, c.Input).Out, json.Out) << what;
        }

        const QStringList header = lines.first();
        // For the stations listing, the CSV's name column and the JSON array's "nazwa" values hold
        // the same names in the same order.
        if (first == "stations") {
            QStringList csvNames, jsonNames;
            for (int i = 1; i < lines.size(); ++i)
                csvNames << lines[i][header.indexOf("nazwa")];
            for (const QJsonValue &v : doc.array())
                jsonNames << v.toObject()["nazwa"].toString();
            EXPECT_EQ(csvNames, jsonNames) << what;
        } else if (first == "min") {
            const QJsonObject result = doc.object();
            ASSERT_EQ(result["kandydaci"].toArray().size(), c.Rows);
            for (int i = 1; i < lines.size(); ++i) {
                const QStringList &row = lines[i];
                EXPECT_EQ(row[header.indexOf("suma")].toInt(), result["kandydaci"][i - 1]["suma"].toInt());
                if (row[header.indexOf("najlepszy")] == "tak") {
                    EXPECT_EQ(row[header.indexOf("suma")].toInt(), result["odleglosc"].toInt());
                }
            }
            // Names come back in capitals even though the source gave "Kraków Główny".
            EXPECT_EQ(lines[1][header.indexOf("stacja2")], "KRAKÓW GŁÓWNY");
        } else if (first == "route") {
            // The last row's running total equals the route's distance in JSON, and it is written
            // as plain digits.
            EXPECT_EQ(lines.last()[header.indexOf("narastajaco")].toInt(), doc.object()["odleglosc"].toInt());
            EXPECT_EQ(lines.last()[header.indexOf("narastajaco")], "255") << "no thousands separators";
        } else if (first == "import") {
            EXPECT_EQ(lines[1][header.indexOf("stacje")].toInt(), doc.object()["stacje"].toInt());
            // The five stations written in SetUpTestSuite.
            EXPECT_EQ(lines[1][header.indexOf("stacje")], "5");
        } else if (first == "check") {
            // The check's first row names the database file it read.
            EXPECT_EQ(lines[1], QStringList({"plik", Db()}));
            EXPECT_EQ(doc.object()["wydania"].toArray().size(), 1);
        } else if (first == "batch") {
            const QJsonArray answers = doc.array();
            ASSERT_EQ(answers.size(), 2);
            EXPECT_EQ(answers[0]["odleglosc"].toInt(), lines[1][2].toInt());
            EXPECT_EQ(lines[1][2], "31");
            EXPECT_TRUE(answers[1]["blad"].toString().contains("NIGDZIE", Qt::CaseInsensitive));
            EXPECT_EQ(lines[2][0], "Nigdzie");
        }
    }
}

TEST_F(CliFormatTest, AnUnknownFormatIsAUsageError)
{
    // An unknown --format value ends with exit code 2 and an error message naming that value.
    const TCliResult r = Run({"--format", "xml", "stations"});
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_TRUE(r.Err.contains("xml")) << r.Err.toStdString();
}

TEST_F(CliFormatTest, NamesTypedWithoutPolishLettersFindTheirStations)
{
    // Lower-case names without Polish letters still resolve to the stored names.
    const TCliResult min = Run({"--json", "min", "zary", "krakow glowny"});
    ASSERT_EQ(min.ExitCode, 0) << min.Err.toStdString();
    const QJsonObject result = QJsonDocument::fromJson(min.Out.toUtf8()).object();
    EXPECT_EQ(result["stacja1"]["nazwa"].toString(), "ŻARY");
    EXPECT_EQ(result["stacja2"]["nazwa"].toString(), "KRAKÓW GŁÓWNY");

    // The same holds in capitals.
    const TCliResult route = Run({"--json", "route", "LODZ KALISKA", "krakow plaszow"});
    EXPECT_EQ(route.ExitCode, 0) << route.Err.toStdString();

    // "LODZ" matches only Łódź Kaliska, so the CSV has the header and one row.
    const TCliResult filtered = Run({"--format", "csv", "stations", "--filter", "LODZ"});
    const QList<QStringList> lines = DysCsv::Parse(filtered.Out);
    ASSERT_EQ(lines.size(), 2) << filtered.Out.toStdString();
    EXPECT_EQ(lines[1][1], "ŁÓDŹ KALISKA");
    // A typed Polish letter stands only for itself.
    EXPECT_EQ(DysCsv::Parse(Run({"--format", "csv", "stations", "--filter", "KUNÓW"}).Out).size(), 1);
}

TEST_F(CliFormatTest, AnUnknownNameListsTheClosestNames)
{
    // Each case pairs a misspelt name with the suggestion that must come first.
    const struct {
        const char *Typed;
        const char *First;
    } cases[] = {
        {"Krakow Glowy", "KRAKÓW GŁÓWNY"},
        {"kunowce", "KUNOWICE"},
        {"Lodz Kalisko", "ŁÓDŹ KALISKA"},
    };
    for (const auto &c : cases) {
        const TCliResult r = Run({"min", c.Typed, "Kunowice"});
        EXPECT_EQ(r.ExitCode, 1) << c.Typed;
        // "Czy chodziło o: " is 16 characters long, so the first suggestion starts at at + 16.
        const int at = r.Err.indexOf("Czy chodziło o: ");
        ASSERT_GE(at, 0) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.mid(at + 16).startsWith(QString::fromUtf8(c.First))) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(QString::fromUtf8("Nie znaleziono stacji o nazwie: ") + c.Typed)) << r.Err.toStdString();
    }
    // A name close to no station gets the not-found error but no suggestion line.
    const TCliResult nothing = Run({"min", "Qqqqq", "Kunowice"});
    EXPECT_EQ(nothing.ExitCode, 1);
    EXPECT_FALSE(nothing.Err.contains("Czy chodziło o")) << nothing.Err.toStdString();
}

} // namespace
