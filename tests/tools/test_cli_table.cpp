// dystanser-cli table: the rows of the distance table workflow (compute/DistanceTable.h) for
// the shared networks imported, in CSV, JSON and text; stations from a file; the refusals.

#include "CliRunner.h"
#include "TestNetwork.h"
#include "compute/DistanceTable.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Falls inside the 2026 edition that Import gives every network.
const QString Day = QStringLiteral("2026-06-01");

using TNetworkMaker = std::unique_ptr<TTestNetwork> (*)();

// Each test gets its own temporary directory and imports only the networks it needs.
class CliTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // Writes the network's source into a directory named AName and imports it into AName.dat. An
    // import failure is recorded, but the database path is returned either way.
    QString Import(TNetworkMaker AMaker, const QString &AName)
    {
        const QString source = FDir.filePath(AName);
        QDir().mkpath(source);
        TWotSource wot = AMaker()->WotSource();
        wot.Edition(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
        wot.Write(source);
        const QString db = FDir.filePath(AName + QStringLiteral(".dat"));
        const TCliResult r = RunCli({QStringLiteral("import"), source, db});
        EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
        return db;
    }
    // Runs the table command against ADb on the fixed day. AInput feeds "--from-file -".
    TCliResult Table(const QString &ADb, const QStringList &AArgs, const QByteArray &AInput = {})
    {
        return RunCli(QStringList{"--db", ADb, "--date", Day, "table"} + AArgs, AInput);
    }
    // Writes ABytes to a file in the test directory and returns its path. The file is closed when
    // the QFile goes out of scope.
    QString File(const QString &AName, const QByteArray &ABytes)
    {
        QFile file(FDir.filePath(AName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
        return file.fileName();
    }

    QTemporaryDir FDir;
};

// Station names in the network list's order, which is the order the tool is given them on the
// command line.
QStringList Names(const TTestNetwork &ANetwork)
{
    QStringList names;
    for (const TWOTStationData *station : const_cast<TTestNetwork &>(ANetwork).List())
        names << station->Nazwa();
    return names;
}

// The ids in the same order as Names, so that the workflow and the tool build their table from the
// same stations in the same order.
QList<int> Ids(TTestNetwork &ANetwork)
{
    QList<int> ids;
    for (const TWOTStationData *station : ANetwork.List())
        ids << station->Id();
    return ids;
}

// Splits on CRLF and then on ';', dropping empty lines. It does not read quoted fields, and this
// is enough for comparing against the report's cells.
QList<QStringList> CsvLines(const QString &AText)
{
    QList<QStringList> lines;
    for (const QString &line : AText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines << line.split(u';');
    return lines;
}

// True when a relation that belongs in the table has no distance. The tool is then expected to
// exit with 1 rather than 0.
bool AnyWithoutFigure(const DistanceTable &ATable)
{
    for (int r = 0; r < ATable.Count(); ++r)
        for (int c = 0; c < ATable.Count(); ++c)
            if (ATable.Cell(r, c).InTable && !ATable.Cell(r, c).HasDistance())
                return true;
    return false;
}

} // namespace

// Every network, both shapes: the CSV is the workflow's sheet, the JSON its relations.
TEST_F(CliTableTest, AnswersAsTheWorkflowOnEveryNetwork)
{
    const struct {
        const char *Name;
        TNetworkMaker Maker;
    } networks[] = {{"route", TestNetworks::Route},
                    {"transition", TestNetworks::Transition},
                    {"sadowne", TestNetworks::Sadowne},
                    {"lhs", TestNetworks::Lhs}};
    for (const auto &n : networks) {
        const QString db = Import(n.Maker, QString::fromLatin1(n.Name));
        // Each network is checked first as a triangle and then as a full matrix.
        for (const bool matrix : {false, true}) {
            const std::unique_ptr<TTestNetwork> network = n.Maker();
            DistanceTable table(network->Source());
            const DistanceTableShape shape = matrix ? DistanceTableShape::Matrix : DistanceTableShape::Triangle;
            ASSERT_TRUE(table.Compute(Ids(*network), shape));
            // The report's header and rows are what the CSV must reproduce line for line.
            const TDysReport report = table.Report({});
            const int code = AnyWithoutFigure(table) ? 1 : 0;
            const QStringList options = matrix ? QStringList{"--matrix"} : QStringList{};
            const std::string where = std::string(n.Name) + (matrix ? " matrix" : " triangle");

            const TCliResult csv = Table(db, QStringList{"--format", "csv"} + options + Names(*network));
            EXPECT_EQ(csv.ExitCode, code) << where << csv.Err.toStdString();
            QList<QStringList> lines = CsvLines(csv.Out);
            ASSERT_FALSE(lines.isEmpty()) << where;
            EXPECT_EQ(lines.takeFirst(), report.Header) << where;
            EXPECT_EQ(lines, report.Rows) << where;

            const TCliResult json = Table(db, QStringList{"--json"} + options + Names(*network));
            EXPECT_EQ(json.ExitCode, code) << where;
            const QJsonObject answer = QJsonDocument::fromJson(json.Out.toUtf8()).object();
            EXPECT_EQ(answer["postac"].toString(), matrix ? QStringLiteral("macierz") : QStringLiteral("trojkat"));
            EXPECT_EQ(answer["stacje"].toArray().size(), table.Count()) << where;
            const QJsonArray pairs = answer["pary"].toArray();
            // The number of pairs comes from DistanceTable::PairCount for the shape, so the
            // triangle lists fewer than the matrix.
            ASSERT_EQ(pairs.size(), DistanceTable::PairCount(shape, table.Count())) << where;
            // p walks the JSON pairs while the loops visit the in-table cells row by row. The
            // pairs are therefore expected in that order.
            int p = 0;
            for (int r = 0; r < table.Count(); ++r) {
                for (int c = 0; c < table.Count(); ++c) {
                    const DistanceTableCell &cell = table.Cell(r, c);
                    if (!cell.InTable)
                        continue;
                    const QJsonObject pair = pairs[p++].toObject();
                    EXPECT_EQ(pair["stacja1"].toString(), report.Rows[r][0]) << where;
                    // The report's first two header columns come before the station columns, hence
                    // c + 2.
                    EXPECT_EQ(pair["stacja2"].toString(), report.Header[c + 2]) << where;
                    // A pair carries either "odleglosc" or "blad". toInt(-1) makes a missing
                    // figure show as -1 instead of 0.
                    if (cell.HasDistance())
                        EXPECT_EQ(pair["odleglosc"].toInt(-1), cell.Distance) << where;
                    else
                        EXPECT_EQ(pair["blad"].toString(), cell.ReasonText) << where;
                }
            }
        }
    }
}

// The text: the table's lines as wide as each other, every relation without a figure named
// under it with its reason.
TEST_F(CliTableTest, TextIsAlignedAndNamesTheRelationsWithoutAFigure)
{
    const QString db = Import(TestNetworks::Sadowne, QStringLiteral("sadowne"));
    const std::unique_ptr<TTestNetwork> network = TestNetworks::Sadowne();
    const TCliResult r = Table(db, Names(*network));
    // Sadowne has at least one relation without a figure, so the table ends with 1.
    EXPECT_EQ(r.ExitCode, 1) << r.Err.toStdString();
    const QStringList lines = r.Out.split(u'\n');
    const int header = static_cast<int>(lines.indexOf(QRegularExpression(QStringLiteral("Numer .*"))));
    ASSERT_GE(header, 0) << r.Out.toStdString();
    // The header line and the one line per station under it must all have the same width.
    for (int i = 1; i <= network->List().Count(); ++i)
        EXPECT_EQ(lines.value(header + i).size(), lines[header].size()) << lines.value(header + i).toStdString();
    EXPECT_TRUE(r.Out.contains(QStringLiteral("Brak odległości "))) << r.Out.toStdString();
}

// Stations from a file (one a line, or the first field of a CSV line), after those named.
TEST_F(CliTableTest, StationsComeFromAFileAfterThoseNamed)
{
    const QString db = Import(TestNetworks::Route, QStringLiteral("route"));
    const std::unique_ptr<TTestNetwork> network = TestNetworks::Route();
    const QStringList names = Names(*network);
    ASSERT_GE(names.size(), 4);
    // The file opens with a byte-order mark and holds extra CSV fields, an empty line, a quoted
    // name and a last line with no newline. Only the first field of each non-empty line is taken.
    const QString file = File(QStringLiteral("stacje.csv"), "\xEF\xBB\xBF" + names[1].toUtf8() + ";x;y\r\n\r\n\""
                                                                + names[2].toUtf8() + "\"\n" + names[3].toUtf8());
    const TCliResult fromFile = Table(db, {"--format", "csv", names[0], "--from-file", file});
    const TCliResult named = Table(db, {"--format", "csv", names[0], names[1], names[2], names[3]});
    EXPECT_EQ(fromFile.ExitCode, named.ExitCode) << fromFile.Err.toStdString();
    EXPECT_EQ(fromFile.Out, named.Out);
    // "-" reads the same list from standard input.
    const TCliResult fromInput = Table(db, {"--format", "csv", names[0], "--from-file", "-"},
                                       (names[1] + u'\n' + names[2] + u'\n' + names[3]).toUtf8());
    EXPECT_EQ(fromInput.Out, named.Out);
}

TEST_F(CliTableTest, Refusals)
{
    const QString db = Import(TestNetworks::Route, QStringLiteral("route"));
    const std::unique_ptr<TTestNetwork> network = TestNetworks::Route();
    const QString first = Names(*network).first();
    QByteArray many;
    // 201 stations, one more than the table allows.
    for (int i = 0; i < 201; ++i)
        many += first.toUtf8() + '\n';
    const struct {
        QStringList Args;
        int ExitCode;
        QString Err;
    } cases[] = {
        {{first}, 2, QStringLiteral("Polecenie table wymaga co najmniej dwóch stacji.")},
        {{first, "--from-file", File("many.txt", many)}, 1,
         QStringLiteral("Tabela odległości może objąć najwyżej 200 stacji (wybrano: 201).")},
        {{first, "--from-file", FDir.filePath("none.txt")}, 1, QStringLiteral("Nie można otworzyć pliku: ")},
        {{first, "NIE MA TAKIEJ"}, 1, QStringLiteral("NIE MA TAKIEJ")},
        {{first, first, "--from-file", ""}, 2, QStringLiteral("Opcja --from-file wymaga nazwy pliku.")},
    };
    // Every refusal leaves standard output empty. A missing second station and an empty
    // --from-file name are usage errors with code 2; the others end with 1.
    for (const auto &c : cases) {
        const TCliResult r = Table(db, c.Args);
        EXPECT_EQ(r.ExitCode, c.ExitCode) << c.Args.join(u' ').toStdString();
        EXPECT_TRUE(r.Err.contains(c.Err)) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.isEmpty()) << r.Out.toStdString();
    }
}
