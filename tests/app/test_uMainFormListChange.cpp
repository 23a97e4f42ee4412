// A route on the real-distance page, then another list in force: another file, another date,
// another edition. Every station is found again by its number and name (identifiers are the
// list's own and belong to other stations elsewhere); those gone are dropped and named in
// the warning, the junctions passed that are still there stay.

#include "ClerkWindow.h"
#include "OtherList.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const TClerkStation WarszawaZachodnia{10018, "WARSZAWA ZACHODNIA"};
const TClerkStation Katowice{10401, "KATOWICE"};
const TClerkStation Poznan{30234, "POZNAŃ GŁÓWNY"};
const TClerkStation Kutno{30110, "KUTNO"};
const TClerkStation Plycwia{10163, "PŁYĆWIA"};
const TClerkStation Swarzedz{30301, "SWARZĘDZ"};
const TClerkStation HrubieszowLhsMiasto{120019, "HRUBIESZÓW TOWAROWY LHS/HRUBIESZÓW MIASTO"};
const TClerkStation HrubieszowMiasto{50612, "HRUBIESZÓW MIASTO"};
const TClerkStation WarszawaCentralna{50012, "WARSZAWA CENTRALNA"};

struct TListChangeCase {
    const char *Name;
    QDate Day;
    bool OtherListFirst;
    TClerkStation Station1, Station2, Via;
    std::function<void(TClerkWindow &)> Change;
    QStringList Lost;          // named in the warning
    QStringList RowsAfter;     // the route's rows (number and name) after the change
};

QStringList RowTexts(const TClerkWindow &AWindow)
{
    QStringList rows;
    for (int i = 0; i < AWindow.Route()->Count(); ++i)
        rows << AWindow.RowStation(i).Text();
    return rows;
}

class MainFormListChangeTest : public ::testing::TestWithParam<TListChangeCase> {};

TEST_P(MainFormListChangeTest, StationsAreFoundAgainByNumberAndNameAndTheLostOnesNamed)
{
    const TListChangeCase &c = GetParam();
    TClerkWindow w(c.Day);
    if (c.OtherListFirst)
        w.OpenList(OtherList::Import());
    w.TypeNumber(1, c.Station1.Numer);
    w.TypeNumber(2, c.Station2.Numer);
    // The first Ins may fill in a junction station the route lacks for station 2.
    for (int i = 0; i < 2 && w.Route()->CountOf(sgPosrednia) == 0; ++i)
        w.AddVia(c.Via);
    ASSERT_TRUE(w.Errors.isEmpty()) << w.Errors.join(u'|').toStdString();
    ASSERT_EQ(w.Route()->CountOf(sgPosrednia), 1) << RowTexts(w).join(u',').toStdString();
    w.Boxes.clear();

    c.Change(w);

    EXPECT_TRUE(w.Errors.isEmpty()) << w.Errors.join(u'|').toStdString();
    const QString warnings = w.Boxes.join(u'\n');
    EXPECT_EQ(w.Boxes.isEmpty(), c.Lost.isEmpty()) << warnings.toStdString();
    for (const QString &lost : c.Lost)
        EXPECT_TRUE(warnings.contains(lost)) << lost.toStdString() << " in: " << warnings.toStdString();
    EXPECT_EQ(RowTexts(w), c.RowsAfter);
    // Each row is the station of the list in force that it shows, and each field shows the
    // station its end of the route computes with.
    for (const TWOTSelectedStationData *e : *w.Route())
        EXPECT_EQ(w.Stations().FindById(e->StationId()), e->Station());
    for (int k : {1, 2}) {
        const TWOTSelectedStationData *end = w.RouteEnd(k);
        EXPECT_EQ(w.FieldStation(k), TClerkStation::Of(end ? end->Station() : nullptr)) << "station " << k;
    }
}

const auto OpenOther = [](TClerkWindow &AWindow) { AWindow.OpenList(OtherList::Import()); };

INSTANTIATE_TEST_SUITE_P(
    Changes, MainFormListChangeTest,
    ::testing::Values(
        // KATOWICE is not in the other list; its identifier is POZNAŃ GŁÓWNY's there, and
        // POZNAŃ GŁÓWNY's is WARSZAWA ZACHODNIA's.
        TListChangeCase{"AnotherListWithoutStation2", QDate(2026, 6, 1), false, WarszawaZachodnia, Katowice, Poznan,
                        OpenOther, {Katowice.Text()},
                        {WarszawaZachodnia.Text(), Poznan.Text()}},
        // PŁYĆWIA closes with the second edition; the junction passed is still there.
        TListChangeCase{"ADateAfterWhichStation2IsClosed", QDate(2026, 6, 1), false, WarszawaZachodnia, Plycwia, Poznan,
                        [](TClerkWindow &AWindow) { AWindow.ChangeDate(QDate(2027, 1, 15)); }, {Plycwia.Text()},
                        {WarszawaZachodnia.Text(), Poznan.Text()}},
        // In the other list's second edition POZNAŃ GŁÓWNY has a new identifier and KUTNO
        // has POZNAŃ GŁÓWNY's old one: nothing is lost, nothing changes place.
        TListChangeCase{"AnEditionInWhichIdentifiersMoved", QDate(2026, 6, 1), true, Swarzedz, Kutno, WarszawaZachodnia,
                        [](TClerkWindow &AWindow) { AWindow.ChangeDate(QDate(2026, 12, 13)); }, {},
                        {Swarzedz.Text(), Poznan.Text(), WarszawaZachodnia.Text(), Kutno.Text()}}),
    [](const ::testing::TestParamInfo<TListChangeCase> &AInfo) { return std::string(AInfo.param.Name); });

// Station 2's field just left, or still being edited, when another list comes into force;
// then left (Tab). The field puts back, and the route computes with, the station of the new
// list with the same number and name, or none; never the one that has the old identifier.
struct TFieldAcrossListCase {
    const char *Name;
    bool OtherListFirst;
    std::function<void(TClerkWindow &)> Enter; // station 2 entered, and perhaps edited
    bool OpenOther;                             // the list then opened: the other, or the sample
    QStringList Lost;                           // named in the warning
    TClerkStation Station2After;                // what the field and the route's end hold
};

class MainFormFieldAcrossListTest : public ::testing::TestWithParam<TFieldAcrossListCase> {};

TEST_P(MainFormFieldAcrossListTest, TheFieldLeftAfterwardsGivesTheSameStationOrNone)
{
    const TFieldAcrossListCase &c = GetParam();
    TClerkWindow w(QDate(2026, 6, 1));
    if (c.OtherListFirst)
        w.OpenList(OtherList::Import());
    c.Enter(w);
    ASSERT_TRUE(w.Errors.isEmpty()) << w.Errors.join(u'|').toStdString();
    w.Boxes.clear();

    w.OpenList(c.OpenOther ? OtherList::Import() : FbTestSampleDatabase());
    // The route holds it already while the field is still being edited.
    const auto routeEnd = [&w] {
        const TWOTSelectedStationData *end = w.RouteEnd(2);
        return TClerkStation::Of(end ? end->Station() : nullptr).Text();
    };
    EXPECT_EQ(routeEnd().toStdString(), c.Station2After.Text().toStdString()) << "before the field is left";
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : w.Form.get(), Qt::Key_Tab);
    QApplication::processEvents();

    EXPECT_TRUE(w.Errors.isEmpty()) << w.Errors.join(u'|').toStdString();
    const QString warnings = w.Boxes.join(u'\n');
    EXPECT_EQ(w.Boxes.isEmpty(), c.Lost.isEmpty()) << warnings.toStdString();
    for (const QString &lost : c.Lost)
        EXPECT_TRUE(warnings.contains(lost)) << lost.toStdString() << " in: " << warnings.toStdString();
    EXPECT_EQ(routeEnd().toStdString(), c.Station2After.Text().toStdString());
    EXPECT_EQ(w.FieldStation(2).Text().toStdString(), c.Station2After.Text().toStdString());
}

// Digits typed over station 2's number, the field not yet left.
const auto TypeThenEdit = [](const TClerkStation &AStation) {
    return [AStation](TClerkWindow &AWindow) {
        AWindow.TypeNumber(2, AStation.Numer);
        QTest::keyClicks(AWindow.Frame(2)->NENumer, QStringLiteral("12"));
        QApplication::processEvents();
    };
};

INSTANTIATE_TEST_SUITE_P(
    Fields, MainFormFieldAcrossListTest,
    ::testing::Values(
        // SWARZĘDZ of the other list (030301) is not in the sample, where its identifier is
        // WARSZAWA CENTRALNA's.
        TFieldAcrossListCase{"PastedAndLeftThenLost", true,
                             [](TClerkWindow &AWindow) { AWindow.PasteNumber(2, Swarzedz.Numer); },
                             false, {Swarzedz.Text()}, {}},
        // KATOWICE's identifier is POZNAŃ GŁÓWNY's in the other list.
        TFieldAcrossListCase{"BeingEditedThenLost", false, TypeThenEdit(Katowice), true,
                             {Katowice.Text()}, {}},
        // POZNAŃ GŁÓWNY is in both lists; its sample identifier is WARSZAWA ZACHODNIA's there.
        TFieldAcrossListCase{"BeingEditedThenFoundUnderAnotherIdentifier", false, TypeThenEdit(Poznan),
                             true, {}, Poznan},
        // The other list has the LHS record but not its junction station: the route keeps the
        // station itself and completes it anew, as it does for a field not being edited.
        TFieldAcrossListCase{"BeingEditedThenItsJunctionLost", false, TypeThenEdit(HrubieszowLhsMiasto), true,
                             {HrubieszowMiasto.Text()}, HrubieszowLhsMiasto},
        // Station 1 (SWARZĘDZ of the other list) is lost and takes the focus from station 2,
        // whose edit is thereby left: only after the route, too, holds the new list.
        TFieldAcrossListCase{"BeingEditedWhenStation1IsLost", true,
                             [](TClerkWindow &AWindow) {
                                 AWindow.TypeNumber(2, WarszawaCentralna.Numer);
                                 AWindow.PasteNumber(1, Swarzedz.Numer);
                                 AWindow.TypeNumber(2, Plycwia.Numer);
                             },
                             false, {Swarzedz.Text()}, WarszawaCentralna},
        // PŁYĆWIA, being edited, is lost with the other list; the sample, opened again, has it,
        // but the clerk was told it is gone: leaving the field does not bring it back.
        TFieldAcrossListCase{"BeingEditedAcrossAListThatLostIt", false,
                             [](TClerkWindow &AWindow) {
                                 TypeThenEdit(Plycwia)(AWindow);
                                 AWindow.OpenList(OtherList::Import());
                             },
                             false, {}, {}}),
    [](const ::testing::TestParamInfo<TFieldAcrossListCase> &AInfo) { return std::string(AInfo.param.Name); });

} // namespace
