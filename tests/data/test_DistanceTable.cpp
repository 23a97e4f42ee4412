// The distance table (compute/DistanceTable.h) against a short reference: every cell is what
// MinimalDistance gives for its relation asked alone, on the shared test networks (with their
// transition stations, common lines, missing distances and LHS records) and on the sample.

#include "FbTestDatabase.h"
#include "MvExceptions.h"
#include "TestNetwork.h"
#include "compute/DistanceTable.h"
#include "uDMWOT.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// The reference: one relation asked alone, on the source as it is.
MinimalDistanceResult Alone(IWOTDistanceSource &ASource, int AId1, int AId2)
{
    TWOTDistancesList candidates;
    MinimalDistance minimal(ASource, candidates);
    return minimal.Run(AId1, AId2);
}

QList<int> AllIds(const TWOTStationsList &AList)
{
    QList<int> ids;
    for (const TWOTStationData *station : AList)
        ids << station->Id();
    return ids;
}

// Every cell of the table against the relation asked alone; the cells outside the shape empty.
void ExpectCellsAreTheRelations(IWOTDistanceSource &ASource, const DistanceTable &ATable, const std::string &AWhere)
{
    const QList<int> &ids = ATable.StationIds();
    for (int row = 0; row < ATable.Count(); ++row) {
        for (int column = 0; column < ATable.Count(); ++column) {
            const DistanceTableCell &cell = ATable.Cell(row, column);
            const std::string where = AWhere + " " + std::to_string(ids[row]) + "->" + std::to_string(ids[column]);
            ASSERT_EQ(cell.InTable, DistanceTable::InShape(ATable.Shape(), row, column)) << where;
            if (!cell.InTable) {
                EXPECT_EQ(DistanceTable::CellText(cell), QString()) << where;
                continue;
            }
            const MinimalDistanceResult alone = Alone(ASource, ids[row], ids[column]);
            EXPECT_EQ(static_cast<int>(cell.Reason), static_cast<int>(alone.Reason)) << where;
            EXPECT_EQ(cell.Distance, alone.HasDistance() ? alone.Distance : 0) << where;
            EXPECT_EQ(cell.ReasonText, alone.ReasonText) << where;
            EXPECT_EQ(DistanceTable::CellText(cell),
                      alone.HasDistance() ? QString::number(alone.Distance) : DistanceTable::NoDistanceText())
                << where;
        }
    }
}

} // namespace

TEST(DistanceTable, EveryCellIsItsRelationAskedAloneOnEveryNetwork)
{
    const std::map<std::string, std::function<std::unique_ptr<TTestNetwork>()>> networks = {
        {"Route", TestNetworks::Route},
        {"Transition", TestNetworks::Transition},
        {"Sadowne", TestNetworks::Sadowne},
        {"Lhs", TestNetworks::Lhs},
    };
    for (const auto &[name, make] : networks) {
        for (const DistanceTableShape shape : {DistanceTableShape::Triangle, DistanceTableShape::Matrix}) {
            const std::unique_ptr<TTestNetwork> network = make();
            DistanceTable table(network->Source());
            ASSERT_TRUE(table.Compute(AllIds(network->List()), shape)) << name;
            ExpectCellsAreTheRelations(network->Source(), table, name);
        }
    }
}

// The LHS network replaces records by the rule: the warning is the table's, said once.
TEST(DistanceTable, TheLhsWarningIsTheTables)
{
    const std::unique_ptr<TTestNetwork> network = TestNetworks::Lhs();
    DistanceTable table(network->Source());
    ASSERT_TRUE(table.Compute(AllIds(network->List()), DistanceTableShape::Matrix));
    EXPECT_EQ(table.Warning(), WOTLhsWarningText());
    EXPECT_EQ(table.Report({}).Fact(QStringLiteral("Uwaga")), WOTLhsWarningText());
}

// The triangle is the matrix's lower half: the same direction, row station to column station.
TEST(DistanceTable, TheTriangleIsTheLowerHalfOfTheMatrix)
{
    const std::unique_ptr<TTestNetwork> network = TestNetworks::Sadowne();
    const QList<int> ids = AllIds(network->List());
    DistanceTable triangle(network->Source());
    DistanceTable matrix(network->Source());
    ASSERT_TRUE(triangle.Compute(ids, DistanceTableShape::Triangle));
    ASSERT_TRUE(matrix.Compute(ids, DistanceTableShape::Matrix));
    for (int row = 0; row < triangle.Count(); ++row)
        for (int column = 0; column < row; ++column) {
            EXPECT_EQ(triangle.Cell(row, column).Distance, matrix.Cell(row, column).Distance);
            EXPECT_EQ(triangle.Cell(row, column).ReasonText, matrix.Cell(row, column).ReasonText);
        }
}

// Each junction distance the list has is asked of the source once for the whole table.
TEST(DistanceTable, AsksEachJunctionDistanceOnce)
{
    const std::unique_ptr<TTestNetwork> network = TestNetworks::Route();
    DistanceTable table(network->Source());
    ASSERT_TRUE(table.Compute(AllIds(network->List()), DistanceTableShape::Matrix));
    std::set<std::pair<int, int>> asked;
    for (auto [a, b] : network->Source().Asked)
        EXPECT_TRUE(asked.insert({std::min(a, b), std::max(a, b)}).second) << a << "-" << b << " asked twice";
    EXPECT_EQ(table.SourceCalls(), static_cast<int>(network->Source().Asked.size()));
    EXPECT_GT(table.SourceCalls(), 0);
}

// A table of more than 200 stations is refused before anything is asked; 200 are taken.
TEST(DistanceTable, RefusesMoreThanTwoHundredStations)
{
    const std::unique_ptr<TTestNetwork> network = TestNetworks::Route();
    const int id = network->List().Items(0)->Id();
    DistanceTable table(network->Source());
    EXPECT_EQ(ExceptionMessage([&] { table.Compute(QList<int>(201, id), DistanceTableShape::Triangle); }),
              QStringLiteral("Tabela odległości może objąć najwyżej 200 stacji (wybrano: 201)."));
    EXPECT_TRUE(network->Source().Asked.empty());
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(DistanceTable::PairCount(DistanceTableShape::Triangle, 200), 19900);
    EXPECT_EQ(DistanceTable::PairCount(DistanceTableShape::Matrix, 200), 39800);
}

// The progress counts every relation; a stop leaves no half table behind.
TEST(DistanceTable, ProgressCountsTheRelationsAndStops)
{
    const std::unique_ptr<TTestNetwork> network = TestNetworks::Route();
    const QList<int> ids = AllIds(network->List());
    const int total = DistanceTable::PairCount(DistanceTableShape::Matrix, static_cast<int>(ids.size()));
    DistanceTable table(network->Source());
    QList<int> seen;
    ASSERT_TRUE(table.Compute(ids, DistanceTableShape::Matrix, [&](int ADone, int ATotal) {
        EXPECT_EQ(ATotal, total);
        seen << ADone;
        return true;
    }));
    ASSERT_EQ(seen.size(), total);
    EXPECT_EQ(seen.last(), total);

    EXPECT_FALSE(table.Compute(ids, DistanceTableShape::Matrix, [](int ADone, int) { return ADone < 3; }));
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(table.Report({}).IsEmpty());
}

// The sheet: a row per station named by number and name, the columns headed by the numbers,
// kilometres as whole numbers, every relation without a figure named with its reason.
TEST(DistanceTable, ReportNamesRowsColumnsAndTheRelationsWithoutAFigure)
{
    const std::unique_ptr<TTestNetwork> network = TestNetworks::Sadowne();
    const QList<int> ids = AllIds(network->List());
    DistanceTable table(network->Source());
    ASSERT_TRUE(table.Compute(ids, DistanceTableShape::Triangle));
    const TDysReport report = table.Report({{QStringLiteral("Program"), QStringLiteral("Dystanser")}});
    EXPECT_EQ(report.Title, QStringLiteral("Tabela odległości"));
    EXPECT_EQ(report.Facts.value(0).first, QStringLiteral("Program"));
    EXPECT_EQ(report.Fact(QStringLiteral("Liczba stacji")), QString::number(ids.size()));
    EXPECT_EQ(report.RowHeadingColumns, DistanceTable::HeadingColumns);
    ASSERT_EQ(report.Header.size(), ids.size() + 2);
    ASSERT_EQ(report.Rows.size(), ids.size());
    EXPECT_EQ(report.KindOf(0), TDysColumnKind::Text);
    EXPECT_EQ(report.KindOf(1), TDysColumnKind::Text);
    int missing = 0;
    for (int row = 0; row < table.Count(); ++row) {
        const TWOTStationData *station = network->List().StationById(ids[row]);
        EXPECT_EQ(report.Header[row + 2], station->NumerAsString());
        EXPECT_EQ(report.KindOf(row + 2), TDysColumnKind::Integer);
        EXPECT_EQ(report.Rows[row].mid(0, 2), (QStringList{station->NumerAsString(), station->Nazwa()}));
        for (int column = 0; column < table.Count(); ++column) {
            const DistanceTableCell &cell = table.Cell(row, column);
            EXPECT_EQ(report.Rows[row][column + 2], DistanceTable::CellText(cell));
            if (cell.InTable && !cell.HasDistance()) {
                ++missing;
                EXPECT_EQ(report.Fact(QStringLiteral("Brak odległości %1 – %2")
                                          .arg(station->NumerAsString(), report.Header[column + 2])),
                          cell.ReasonText);
            }
        }
    }
    EXPECT_GT(missing, 0) << "Jordanów has no distance: the network has relations without a figure";
}

// On the sample list, read from its database: the stations of every kind, both shapes.
TEST(DistanceTable, EveryCellIsItsRelationOnTheSample)
{
    TDMWOT module;
    module.SetDBNazwaPliku(FbTestSampleDatabase());
    module.PrepareDatabase();
    module.ConnectWithDatabase();
    module.ReadWOTData(QDate(2025, 12, 14));
    const TWOTStationsList &stations = *module.Stations();
    // Every seventh station of the list: junctions, plain stations, transition stations.
    QList<int> ids;
    for (int i = 0; i < stations.Count() && ids.size() < 24; i += 7)
        ids << stations.Items(i)->Id();
    for (const DistanceTableShape shape : {DistanceTableShape::Triangle, DistanceTableShape::Matrix}) {
        DistanceTable table(module);
        ASSERT_TRUE(table.Compute(ids, shape));
        ExpectCellsAreTheRelations(module, table, "sample");
    }
}
