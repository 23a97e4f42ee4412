// The station grid's table model: it shows the rows it is given (the data layer's filter
// and order) and follows a filter change with the rows that left and came, an order change
// with a layout change, never a reset but for a new list; its cells answer from the station
// alone; and it keeps Qt's model rules throughout (QAbstractItemModelTester).
#include "JunctionTableModel.h"
#include "StationTableModel.h"
#include "WOTStationView.h"
#include "uWOTData.h"

#include "ModelTesting.h"
#include <QRandomGenerator>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test starts from 300 stations whose ids run 1 to 300 in list order, so list index k holds
// id k+1. The model is watched for Qt's model rules from the moment it gets its list.
class StationTableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 1; i <= 300; ++i) {
            // Example for i = 5: id 5, number 35, name "F STACJA 5", since 'A' + 5 % 23 is 'F'.
            // The 23 leading letters give many names that share a first letter.
            auto *s = new TWOTStationData;
            s->SetId(i);
            s->SetNumer(i * 7);
            s->SetNazwa(QStringLiteral("%1 STACJA %2").arg(QChar(u'A' + i % 23)).arg(i));
            Stations.Add(s);
        }
        // The watcher is attached before SetStations, so the model's first fill is checked too.
        WatchModel(&Model);
        Model.SetStations(&Stations);
    }
    // Checks that row r maps to list index ARows[r] and back again. It also checks that the row
    // shows that station's name, and that the Lp column numbers rows 1, 2, 3… in the locale's
    // form, whichever stations they hold.
    void ExpectRows(const std::vector<int> &ARows) const
    {
        // ASSERT returns from this helper on a count mismatch, so the loop never reads ARows past
        // its end.
        ASSERT_EQ(Model.rowCount(), static_cast<int>(ARows.size()));
        for (int r = 0; r < Model.rowCount(); ++r) {
            const TWOTStationData *s = Stations.Items(ARows[static_cast<size_t>(r)]);
            EXPECT_EQ(Model.ListIndex(r), ARows[static_cast<size_t>(r)]);
            EXPECT_EQ(Model.RowOf(ARows[static_cast<size_t>(r)]), r);
            EXPECT_EQ(Model.index(r, StationTableModel::NameColumn).data().toString(), s->Nazwa());
            EXPECT_EQ(Model.index(r, StationTableModel::LpColumn).data().toString(), QLocale().toString(r + 1));
        }
    }

    TWOTStationsList Stations;
    StationTableModel Model;
};

TEST_F(StationTableModelTest, CellsAnswerFromTheirStationAlone)
{
    // Only list index 4 (id 5, number 35) gets hours, so the hours cell must come from that row's
    // own station. The number cell must show 35 padded to six digits.
    Stations.Items(4)->SetZakresCzasu(QStringLiteral("całą dobę"));
    Model.SetRows({4, 0});
    EXPECT_EQ(Model.index(0, StationTableModel::NumberColumn).data().toString(), QStringLiteral("000035"));
    EXPECT_EQ(Model.index(0, StationTableModel::HoursColumn).data().toString(), QStringLiteral("całą dobę"));
    EXPECT_EQ(Model.index(0, StationTableModel::JunctionColumn).data().toString(), QStringLiteral("Tak"));
    // Without functions: closed for consignments.
    EXPECT_TRUE(Model.index(1, StationTableModel::NameColumn).data(GridTableModel::ClosedRole).toBool());
    EXPECT_EQ(Model.index(1, StationTableModel::TypeColumn).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(Model.headerData(StationTableModel::FunctionsColumn, Qt::Horizontal).toString(),
              QStringLiteral("Czynności"));
}

TEST_F(StationTableModelTest, ATypedLetterRemovesTheRowsThatNoLongerPassAndKeepsTheOthersIndexes)
{
    TWOTStationFilter filter;
    Model.SetRows(WOTStationRows(Stations, filter));
    filter.SetName(QStringLiteral("STACJA 1"));
    const std::vector<int> narrowed = WOTStationRows(Stations, filter);
    // narrowed[3] needs at least four stations to match "STACJA 1". The station picked is then
    // fourth after the change, so a persistent index that follows it must end at row 3.
    const int kept = narrowed[3];
    const QPersistentModelIndex index = Model.index(Model.RowOf(kept), 2);
    QSignalSpy resets(&Model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&Model, &QAbstractItemModel::rowsRemoved);
    // Going from all rows to the narrowed rows must be reported as removals, not a reset; only
    // then does the persistent index survive.
    Model.SetRows(narrowed);
    ExpectRows(narrowed);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GT(removed.count(), 0);
    EXPECT_EQ(index.row(), 3); // it follows its station
}

TEST_F(StationTableModelTest, AnotherOrderIsALayoutChangeThatIndexesFollow)
{
    TWOTStationFilter filter;
    // Numbers are id × 7, so ascending by number gives id 1 (number 7) at row 0. Descending moves
    // it to the last row, which is what the final check expects.
    Model.SetRows(WOTStationRows(Stations, filter, {ssNumber, true}));
    const QPersistentModelIndex first = Model.index(0, 1);
    const int station = Model.ListIndex(0);
    QSignalSpy layouts(&Model, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(&Model, &QAbstractItemModel::modelReset);
    const std::vector<int> descending = WOTStationRows(Stations, filter, {ssNumber, false});
    Model.SetRows(descending);
    ExpectRows(descending);
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(first.row(), Model.RowOf(station));
    EXPECT_EQ(first.row(), Model.rowCount() - 1);
}

// A seeded run of filter and order changes, as the station grid makes them: the rows are
// always those of the data layer, and no change of them is a reset.
TEST_F(StationTableModelTest, RandomFiltersAndOrdersGiveTheDataLayersRowsWithoutAReset)
{
    // The seed is fixed, so a failing step number points to the same sequence on every run.
    QRandomGenerator random(2027);
    QSignalSpy resets(&Model, &QAbstractItemModel::modelReset);
    const TStationsSort keys[] = {ssList, ssNumber, ssName, ssId};
    const QString fragments[] = {QString(), QStringLiteral("A"), QStringLiteral("STACJA 2"), QStringLiteral("B S"),
                                 QStringLiteral("1"), QStringLiteral("STACJA 29"), QStringLiteral("ZZZ")};
    TWOTStationOrder order;
    for (int step = 0; step < 200; ++step) {
        TWOTStationFilter filter;
        // The order changes in one step of four, so most steps change only the filter under the
        // order already in place.
        if (random.bounded(4) == 0)
            order = {keys[random.bounded(4)], random.bounded(2) == 0};
        // One step in three filters by a digit, the rest by a name fragment. The fragments include
        // the empty one and "ZZZ", which no "<A–W> STACJA n" name contains, so empty row sets are
        // exercised as well.
        if (random.bounded(3) == 0)
            filter.SetNumber(QString::number(random.bounded(10)));
        else
            filter.SetName(fragments[random.bounded(7)]);
        const std::vector<int> rows = WOTStationRows(Stations, filter, order);
        Model.SetRows(rows);
        ExpectRows(rows);
        // Stops at the first bad step and reports it, instead of piling up failures from the 199
        // steps that follow.
        if (HasFailure())
            FAIL() << "step " << step;
    }
    EXPECT_EQ(resets.count(), 0);
}

TEST(JunctionTableModelTest, ShowsTheStationsJunctionsWithTheirKilometres)
{
    TWOTStationsList stations;
    auto *station = new TWOTStationData;
    station->SetId(1);
    station->SetNazwa(QStringLiteral("RZEPIN"));
    stations.Add(station);
    for (int i = 2; i <= 3; ++i) {
        auto *junction = new TWOTStationData;
        junction->SetId(i);
        junction->SetNazwa(QStringLiteral("WĘZEŁ %1").arg(i));
        stations.Add(junction);
        // The distance is 1000 × i, so the second entry (WĘZEŁ 3) is 3000. Row 1 shows it
        // locale-formatted, with "2" in the Lp column.
        station->StacjeWezlowe()->Add(new TWOTJunctionData(junction, 1000 * i));
    }
    JunctionTableModel model;
    // Fatal reporting aborts on the first broken model rule during SetJunctions and the later
    // reset to nullptr.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetJunctions(station->StacjeWezlowe());
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("WĘZEŁ 3"));
    EXPECT_EQ(model.index(1, 2).data().toString(), QLocale().toString(3000));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(model.StationIdAt(0), 2);
    // Row 2 is past the two entries, and StationIdAt answers 0 there.
    EXPECT_EQ(model.StationIdAt(2), 0);
    model.SetJunctions(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
