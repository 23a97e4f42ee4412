// A view's rows over a shared station list: the filter rules, the orders, and that the list
// itself is never changed by a view.
#include "WOTStationView.h"
#include "TestNetwork.h"

#include <gtest/gtest.h>

namespace {

// Numbers chosen so that the number order differs from the name order and from the ids.
class StationViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Station 1 is kept as the junction that stations 2 to 5 are linked to; each Link call
        // joins a station to it with the given distance.
        junction = b.Add(1, QStringLiteral("GDYNIA"), 1200);
        TStationsBuilder::Link(b.Add(2, QStringLiteral("GDAŃSK"), 312450), junction, 5);
        TStationsBuilder::Link(b.Add(3, QStringLiteral("RUMIA"), 131, stNarrow), junction, 7);
        // Station 4 is the only wide station and the only border station, so the "types", "border"
        // and "every active part must hold" cases all turn on it.
        TWOTStationData *border = b.Add(4, QStringLiteral("HRUBIESZÓW"), 4100, stWide);
        border->SetGraniczna(true);
        TStationsBuilder::Link(border, junction, 300);
        TStationsBuilder::Link(b.Add(5, QStringLiteral("ŁÓDŹ KALISKA"), 55012), junction, 2);
        // Stations 6 to 9 get no link; in the expected rows below, the junction rule takes them
        // together with station 1.
        b.Add(6, QStringLiteral("ŻARY"), 20);
        b.Add(7, QStringLiteral("ZABRZE"), 90120);
        b.Add(8, QStringLiteral("CZERSK"), 700);
        b.Add(9, QStringLiteral("ĆMIELÓW"), 800);
    }
    // The ids of the view's rows, in row order.
    QList<int> Ids(const TWOTStationFilter &AFilter, const TWOTStationOrder &AOrder = {}) const
    {
        // WOTStationRows gives indices into b.List, not ids, so each index is looked up to get the
        // station's id.
        QList<int> ids;
        for (int index : WOTStationRows(b.List, AFilter, AOrder))
            ids << b.List.Items(index)->Id();
        return ids;
    }
    // The builder owns the station list that every view in these tests reads.
    TStationsBuilder b;
    TWOTStationData *junction = nullptr;
};

TEST_F(StationViewTest, FilterRules)
{
    const auto name = [](const char *AText) {
        TWOTStationFilter f;
        f.SetName(QString::fromUtf8(AText));
        return f;
    };
    // A number fragment is matched against the six-digit text of a number. For example, 131
    // becomes "000131", which contains "0001", while 1200 becomes "001200", which does not.
    const auto number = [](const char *AText) {
        TWOTStationFilter f;
        f.SetNumber(QString::fromUtf8(AText));
        return f;
    };
    TWOTStationFilter narrowOrWide;
    narrowOrWide.SetTypes({stNarrow, stWide});
    TWOTStationFilter border;
    border.SetBorder(true);
    TWOTStationFilter junctions;
    junctions.SetJunction(true);
    // Picker mode together with name "A" keeps only the junctions whose names hold an A: GDYNIA,
    // ŻARY and ZABRZE. CZERSK and ĆMIELÓW are junctions without an A.
    TWOTStationFilter picker;
    picker.SetJunctionsOnly(true);
    picker.SetName(QStringLiteral("A"));
    // The only wide station is 4, and it is not a junction, so two rules that each pass some
    // stations pass none together.
    TWOTStationFilter wideAndJunction;
    wideAndJunction.SetTypes({stWide});
    wideAndJunction.SetJunction(true);

    const struct {
        const char *What;
        TWOTStationFilter Filter;
        QList<int> Ids;
    } cases[] = {
        {"empty: every station", TWOTStationFilter(), {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"name fragment anywhere", name("UMI"), {3}},
        {"name fragment is case-sensitive", name("umi"), {}},
        {"plain letters stand for Polish ones", name("LODZ"), {5}},
        {"plain Z also finds Ż and Ź", name("Z"), {4, 5, 6, 7, 8}},
        {"a typed Polish letter only itself", name("Ż"), {6}},
        {"Polish and plain letters mixed", name("ŁODŹ"), {5}},
        {"plain N finds Ń", name("AN"), {2}},
        {"letters all there but not in that order", name("ZR"), {}},
        {"a space", name(" "), {5}},
        {"a character that shares its bit with the space", name("<"), {}},
        {"number fragment anywhere in six digits", number("12"), {1, 2, 5, 7}},
        {"number padding counts", number("0001"), {3}},
        {"types", narrowOrWide, {3, 4}},
        {"border", border, {4}},
        {"junctions by choice", junctions, {1, 6, 7, 8, 9}},
        {"junction-picker mode with a name", picker, {1, 6, 7}},
        {"every active part must hold", wideAndJunction, {}},
    };
    // Each case is checked twice: once through the rows of a view, and once through Passes on
    // every station. This way the list rule and the single-station rule cannot drift apart.
    for (const auto &c : cases) {
        EXPECT_EQ(Ids(c.Filter), c.Ids) << c.What;
        // The single-station rule says the same as the rows.
        for (const TWOTStationData *s : b.List)
            EXPECT_EQ(c.Filter.Passes(*s), c.Ids.contains(s->Id())) << c.What << " station " << s->Id();
    }
}

// Setting a name clears the number, and setting a number clears the name. Clear resets number and
// border but keeps picker mode, so the cleared filter still passes only the junctions 1, 6, 7, 8
// and 9.
TEST_F(StationViewTest, NameAndNumberExcludeEachOtherAndClearKeepsPickerMode)
{
    TWOTStationFilter f;
    f.SetNumber(QStringLiteral("12"));
    f.SetName(QStringLiteral("GD"));
    EXPECT_TRUE(f.Number().isEmpty());
    f.SetNumber(QStringLiteral("1"));
    EXPECT_TRUE(f.Name().isEmpty());

    f.SetJunctionsOnly(true);
    f.SetBorder(true);
    f.Clear();
    EXPECT_TRUE(f.Number().isEmpty());
    EXPECT_FALSE(f.Border());
    EXPECT_TRUE(f.JunctionsOnly());
    EXPECT_FALSE(f.IsEmpty());
    EXPECT_EQ(Ids(f), QList<int>({1, 6, 7, 8, 9}));
}

// In number order 20 (6) comes before 131 (3), 700 (8), 800 (9), 1200 (1), 4100 (4), 55012 (5),
// 90120 (7) and 312450 (2). This order differs from both the id order and the name order.
TEST_F(StationViewTest, Orders)
{
    const TWOTStationFilter all;
    const struct {
        const char *What;
        TWOTStationOrder Order;
        QList<int> Ids;
    } cases[] = {
        {"the list's own order", {ssList, true}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"numbers ascending", {ssNumber, true}, {6, 3, 8, 9, 1, 4, 5, 7, 2}},
        {"numbers descending", {ssNumber, false}, {2, 7, 5, 4, 1, 9, 8, 3, 6}},
        // Polish collation: C before Ć, G, H, L before Ł, R, Z before Ż.
        {"names ascending", {ssName, true}, {8, 9, 2, 1, 4, 5, 3, 7, 6}},
        {"names descending", {ssName, false}, {6, 7, 3, 5, 4, 1, 2, 9, 8}},
        {"ids descending", {ssId, false}, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
        // Equal keys keep the list's order in either direction.
        {"junctions last", {ssIsJunction, true}, {2, 3, 4, 5, 1, 6, 7, 8, 9}},
        {"junctions first", {ssIsJunction, false}, {1, 6, 7, 8, 9, 2, 3, 4, 5}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Ids(all, c.Order), c.Ids) << c.What;
}

// The filter picks stations from the ordered rows. Name "Z" passes 4, 5, 6, 7 and 8, and the rows
// then come in number order (20, 700, 4100, 55012, 90120) or in descending Polish name order.
TEST_F(StationViewTest, FilterWalksTheOrder)
{
    TWOTStationFilter f;
    f.SetName(QStringLiteral("Z"));
    EXPECT_EQ(Ids(f, {ssNumber, true}), QList<int>({6, 8, 4, 5, 7}));
    EXPECT_EQ(Ids(f, {ssName, false}), QList<int>({6, 7, 5, 4, 8}));
}

// Only station 4 passes the wide filter, and the order is descending. Even so, the list must keep
// ids 1 to 9 in place and every station's Filtered flag true.
TEST_F(StationViewTest, ViewsLeaveTheListAsItIs)
{
    TWOTStationFilter f;
    f.SetTypes({stWide});
    (void)WOTStationRows(b.List, f, {ssNumber, false});
    for (int i = 0; i < b.List.Count(); ++i) {
        EXPECT_EQ(b.List.Items(i)->Id(), i + 1) << "the list keeps its order";
        EXPECT_TRUE(b.List.Items(i)->Filtered()) << "and its stations' flags";
    }
}

// Rows computed before the list changed must not be reused. Station 10 has number 1 and AUGUSTÓW
// sorts before CZERSK, so it comes first in both orders. Deleting the last item removes it again.
TEST_F(StationViewTest, CachedOrdersFollowAChangeOfTheList)
{
    const TWOTStationFilter all;
    ASSERT_EQ(Ids(all, {ssNumber, true}).first(), 6);
    b.Add(10, QStringLiteral("AUGUSTÓW"), 1);
    EXPECT_EQ(Ids(all, {ssNumber, true}).first(), 10);
    EXPECT_EQ(Ids(all, {ssName, true}).first(), 10);
    TWOTStationFilter f;
    f.SetName(QStringLiteral("AUGUSTOW"));
    EXPECT_EQ(Ids(f), QList<int>({10})) << "the folded names follow too";
    b.List.Delete(b.List.Count() - 1);
    EXPECT_EQ(Ids(f), QList<int>());
}

// A number is matched from the start of its six-digit text, so "0012" matches 001200, but "12"
// begins no number here. Names fold as the filter does, and an empty fragment matches nothing.
TEST_F(StationViewTest, BeginsWithReadsNumbersAndNamesAsTheFilterDoes)
{
    const struct {
        const char *Typed;
        bool Number;
        QList<int> Ids;
    } cases[] = {
        {"0012", true, {1}},      // the six-digit text, from its start
        {"12", true, {}},
        {"Z", false, {6, 7}},     // ŻARY and ZABRZE; a plain letter stands for Ż
        {"Ż", false, {6}},        // a typed Polish letter only for itself
        {"LODZ K", false, {5}},
        {"", false, {}},          // an empty fragment begins nothing
    };
    for (const auto &c : cases) {
        QList<int> ids;
        for (int i = 0; i < b.List.Count(); ++i)
            if (WOTStationBeginsWith(b.List, i, QString::fromUtf8(c.Typed), c.Number))
                ids << b.List.Items(i)->Id();
        EXPECT_EQ(ids, c.Ids) << c.Typed;
    }
}

// WOTRowOf gives the position of a list index within the rows, or -1 when the index is absent,
// including when the rows are empty.
TEST(WOTRowOf, PositionOrMinusOne)
{
    const std::vector<int> rows{4, 0, 7};
    EXPECT_EQ(WOTRowOf(rows, 7), 2);
    EXPECT_EQ(WOTRowOf(rows, 4), 0);
    EXPECT_EQ(WOTRowOf(rows, 3), -1);
    EXPECT_EQ(WOTRowOf({}, 0), -1);
}

} // namespace
