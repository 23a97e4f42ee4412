// The route's table model: its rows follow the route's entries as they are inserted,
// removed and moved (row signals, never a reset), each row answers its texts and roles, and
// the model keeps Qt's model rules throughout (QAbstractItemModelTester).
#include "RouteModel.h"

#include "ModelTesting.h"
#include <QRandomGenerator>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Takes out spaces and no-break spaces so that a grouped figure such as "1 234" reads as 1234;
// text that is no number gives 0.
int Number(const QModelIndex &ACell)
{
    return ACell.data().toString().remove(QChar(0xA0)).remove(u' ').toInt();
}

// Each test gets a fresh route and model, with forty stations to draw route entries from.
class RouteModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Station i gets identifier i and number 10000 + i, so Items(AId - 1) in Entry is the
        // station with identifier AId.
        for (int i = 1; i <= 40; ++i) {
            auto *s = new TWOTStationData;
            s->SetId(i);
            s->SetNumer(10000 + i);
            s->SetNazwa(QStringLiteral("STACJA %1").arg(i));
            Stations.Add(s);
        }
        // The model is bound to the route here and kept under the model checks of WatchModel for
        // the whole test.
        Model.SetRoute(&Route);
        WatchModel(&Model);
    }
    // AId must be between 1 and 40, as it picks the station by position; every entry is a
    // junction.
    TWOTSelectedStationData *Entry(int AId, TWOTSelectedStationGroup AGroup, int AKm)
    {
        auto *e = new TWOTSelectedStationData;
        e->SetStationKind(skWezlowa);
        e->SetStation(Stations.Items(AId - 1));
        e->SetStationGroup(AGroup);
        e->SetDistance(AKm);
        return e;
    }
    // The model shows the route: its stations in order, legs and running totals.
    void ExpectRowsOfRoute() const
    {
        ASSERT_EQ(Model.rowCount(), Route.Count());
        int total = 0;
        for (int r = 0; r < Route.Count(); ++r) {
            const TWOTSelectedStationData *e = Route.Items(r);
            // Running totals accumulate the legs: legs 0, 7, 512 and 23 give totals 0, 7, 519 and
            // 542, and Model.Distance() must then be 542.
            total += e->Distance();
            EXPECT_EQ(Model.StationIdAt(r), e->StationId()) << r;
            EXPECT_EQ(Model.index(r, RouteModel::NameColumn).data().toString(), e->Station()->Nazwa()) << r;
            EXPECT_EQ(Number(Model.index(r, RouteModel::DistanceColumn)), e->Distance()) << r;
            EXPECT_EQ(Number(Model.index(r, RouteModel::TotalColumn)), total) << r;
            EXPECT_EQ(Number(Model.index(r, RouteModel::LpColumn)), r + 1) << r;
        }
        EXPECT_EQ(Model.Distance(), total);
    }

    TWOTStationsList Stations;
    TWOTSelectedStationsList Route;
    RouteModel Model;
};

TEST_F(RouteModelTest, RowsAnswerTextsAlignmentAndTheRolesOfTheirEntry)
{
    // Entries go in through the base list, and the model only learns of them when Sync runs.
    Route.TMvList::Add(Entry(1, sgPoczatkowa, 0));
    Route.TMvList::Add(Entry(2, sgPoczatkowa, 7));
    Route.TMvList::Add(Entry(3, sgPosrednia, 512));
    Route.TMvList::Add(Entry(4, sgKoncowa, 23));
    Model.Sync();
    ExpectRowsOfRoute();
    struct Case {
        int Row;
        int Side;
        bool Bold;
    };
    // The side follows the entry's group (starting 1, intermediate 0, final 2), while only the
    // first and the last row are bold, so row 1 is side 1 but not bold.
    for (const Case &c : {Case{0, 1, true}, Case{1, 1, false}, Case{2, 0, false}, Case{3, 2, true}}) {
        const QModelIndex cell = Model.index(c.Row, RouteModel::NameColumn);
        EXPECT_EQ(cell.data(GridTableModel::SideRole).toInt(), c.Side) << c.Row;
        EXPECT_EQ(cell.data(Qt::FontRole).value<QFont>().bold(), c.Bold) << c.Row;
        EXPECT_EQ(cell.data(GridTableModel::StationKindRole).toInt(), int(skWezlowa)) << c.Row;
    }
    EXPECT_EQ(Model.index(0, RouteModel::DistanceColumn).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // Number 10001 is shown padded to six digits.
    EXPECT_EQ(Model.index(0, RouteModel::NumberColumn).data().toString(), QStringLiteral("010001"));
    EXPECT_EQ(Model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Odległość (km)"));
}

TEST_F(RouteModelTest, MovingAJunctionIsOneRowMove)
{
    for (int id = 1; id <= 5; ++id)
        Route.TMvList::Add(Entry(id, sgPosrednia, id));
    Model.Sync();
    QSignalSpy moved(&Model, &QAbstractItemModel::rowsMoved);
    QSignalSpy removed(&Model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&Model, &QAbstractItemModel::rowsInserted);
    // A persistent index is taken on the row that is about to move, to check that it follows its
    // station.
    const QPersistentModelIndex third = Model.index(2, RouteModel::NameColumn);
    Route.TMvList::Move(2, 1);
    Model.Sync();
    ExpectRowsOfRoute();
    EXPECT_EQ(moved.count(), 1);
    // The move must come as rowsMoved alone, not as a removal followed by an insertion.
    EXPECT_EQ(removed.count() + inserted.count(), 0);
    EXPECT_EQ(third.row(), 1); // an index follows its station
}

// A seeded run of random edits: after each, the rows are the route's, and the model told
// the view with row signals only.
TEST_F(RouteModelTest, RandomEditsAreFollowedRowByRowWithoutAReset)
{
    // The fixed seed makes every run take the same 400 steps, so a failing step can be repeated.
    QRandomGenerator random(27);
    QSignalSpy resets(&Model, &QAbstractItemModel::modelReset);
    // The identifiers not yet in the route, so each station is in the route at most once.
    std::vector<int> unused;
    for (int id = 1; id <= 40; ++id)
        unused.push_back(id);
    for (int step = 0; step < 400; ++step) {
        const int count = Route.Count();
        const int action = static_cast<int>(random.bounded(5));
        // Actions 0 and 1 insert, and an empty route always inserts; once no identifiers are left,
        // the other branches run instead.
        if ((action <= 1 || count == 0) && !unused.empty()) {
            // One or more new stations at one place.
            const int at = static_cast<int>(random.bounded(count + 1));
            // bounded(n) gives 0 to n − 1, so between 1 and min(3, unused) stations are inserted;
            // each later one goes in before the earlier ones at the same place.
            const int how = 1 + static_cast<int>(random.bounded(std::min<int>(3, static_cast<int>(unused.size()))));
            for (int k = 0; k < how; ++k) {
                const size_t pick = random.bounded(static_cast<quint32>(unused.size()));
                const int id = unused[pick];
                unused.erase(unused.begin() + static_cast<std::ptrdiff_t>(pick));
                Route.TMvList::Insert(at, Entry(id, sgPosrednia, static_cast<int>(random.bounded(100))));
            }
        } else if (action == 2 && count > 0) {
            const int at = static_cast<int>(random.bounded(count));
            // The identifier goes back to unused before its entry is deleted, while the entry can
            // still be read.
            unused.push_back(Route.Items(at)->StationId());
            Route.TMvList::Delete(at);
        } else if (action == 3 && count > 1) {
            // Source and target are drawn independently and may be equal, which tests a move that
            // changes nothing.
            Route.TMvList::Move(static_cast<int>(random.bounded(count)), static_cast<int>(random.bounded(count)));
        } else if (count > 0) {
            // Another leg: the same rows, other kilometres.
            Route.Items(static_cast<int>(random.bounded(count)))->SetDistance(static_cast<int>(random.bounded(100)));
        }
        Model.Sync();
        ExpectRowsOfRoute();
        // The run stops at the first step whose rows went wrong, and names that step.
        if (HasFailure())
            FAIL() << "step " << step;
    }
    EXPECT_EQ(resets.count(), 0);
    // Emptying the route afterwards must leave the model with no rows.
    Route.TMvList::Clear();
    Model.Sync();
    EXPECT_EQ(Model.rowCount(), 0);
}

} // namespace
