// The batch workflow against a short reference: every pair of stations of the shared
// networks, alone and through each junction, answered by the batch as the minimal distance
// (MinimalDistance) and the carriage route (WOTBuildRoute, WOTRouteStatus) called directly
// give it; each line on the list of its own day; the rows the window and the tool print.

#include "FbTestDatabase.h"
#include "TestNetwork.h"
#include "compute/MinimalDistance.h"
#include "compute/RelationBatch.h"
#include "compute/RouteStatus.h"
#include "uDMWOT.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The lists of the days a test names: a network for each, none for the others.
class TDayNetworks : public IRelationLists {
public:
    IWOTDistanceSource *ListOn(const QDate &ADate) override
    {
        ++Asked[ADate];
        const auto hit = Days.find(ADate);
        return hit == Days.end() ? nullptr : &hit->second->Source();
    }
    std::map<QDate, TTestNetwork *> Days;
    std::map<QDate, int> Asked;
};

// The reference: what the workflows called directly say for a relation.
struct TReference {
    bool Computed = false;
    int Km = 0;
    QString Reason;
};

TReference MinimalReference(TTestNetwork &ANetwork, const QString &AName1, const QString &AName2)
{
    TWOTDistancesList candidates;
    MinimalDistance minimal(ANetwork.Source(), candidates);
    const MinimalDistanceResult result = minimal.Run(ANetwork.Find(AName1)->Id(), ANetwork.Find(AName2)->Id());
    try {
        result.RaiseFailure();
    } catch (const Exception &e) {
        return {false, 0, e.Message()};
    }
    return result.HasDistance() ? TReference{true, result.Distance, {}} : TReference{false, 0, result.ReasonText};
}

TReference RouteReference(TTestNetwork &ANetwork, const QString &AName1, const QString &AName2, const QString &AVia)
{
    TWOTSelectedStationsList route(&ANetwork.Source());
    TWOTRouteRequest request;
    request.Station1 = ANetwork.Find(AName1);
    request.Station2 = ANetwork.Find(AName2);
    request.Via << ANetwork.Find(AVia);
    try {
        WOTBuildRoute(route, request);
    } catch (const Exception &e) {
        return {false, 0, e.Message()};
    }
    const RouteStatus status = WOTRouteStatus(route);
    if (!status.Complete())
        return {false, 0, status.Text()};
    int km = 0;
    for (int i = 0; i < route.Count(); ++i)
        km += route.Items(i)->Distance();
    return {true, km, {}};
}

RelationLine Line(int ANumber, const QString &A1, const QString &A2, const QDate &ADate = {}, const QStringList &AVia = {})
{
    RelationLine line;
    line.Line = ANumber;
    line.Station1 = A1;
    line.Station2 = A2;
    line.Date = ADate;
    line.Via = AVia;
    return line;
}

TEST(RelationBatchWorkflow, EveryPairAloneAndThroughEachJunctionIsTheWorkflowsAnswer)
{
    const QDate day(2026, 6, 1);
    for (const auto &make : {TestNetworks::Route, TestNetworks::Transition, TestNetworks::Sadowne, TestNetworks::Lhs}) {
        const std::unique_ptr<TTestNetwork> network = make();
        TDayNetworks lists;
        lists.Days[day] = network.get();
        RelationBatch batch(lists, day);
        QStringList names;
        QStringList junctions;
        for (const TWOTStationData *station : network->List()) {
            names << station->Nazwa();
            if (station->Wezlowa())
                junctions << station->Nazwa();
        }
        int n = 0;
        for (const QString &name1 : names) {
            for (const QString &name2 : names) {
                const TReference plain = MinimalReference(*network, name1, name2);
                const RelationAnswer answer = batch.Answer(Line(++n, name1, name2));
                const std::string what = (name1 + " - " + name2).toStdString();
                EXPECT_EQ(answer.Computed, plain.Computed) << what;
                EXPECT_EQ(answer.Km, plain.Km) << what;
                EXPECT_EQ(answer.Reason, plain.Reason) << what;
                EXPECT_EQ(answer.Line, n);
                for (const QString &via : junctions) {
                    const TReference through = RouteReference(*network, name1, name2, via);
                    const RelationAnswer routed = batch.Answer(Line(++n, name1, name2, {}, {via}));
                    const std::string whatVia = what + " przez " + via.toStdString();
                    EXPECT_EQ(routed.Computed, through.Computed) << whatVia;
                    EXPECT_EQ(routed.Km, through.Km) << whatVia;
                    // A reason the batch gives on one line.
                    EXPECT_EQ(routed.Reason, QString(through.Reason).replace(u'\n', u' ')) << whatVia;
                    if (routed.Computed)
                        EXPECT_EQ(routed.Via, QStringList{via}) << whatVia;
                }
            }
        }
    }
}

// Each line on the list of its day; a day without one answered with the program's message;
// the stations named as the list has them, an unknown one with the closest names.
TEST(RelationBatchWorkflow, EachLineOnTheListOfItsDay)
{
    const QDate today(2026, 6, 1);
    const QDate other(2026, 9, 1);
    const std::unique_ptr<TTestNetwork> sadowne = TestNetworks::Sadowne();
    const std::unique_ptr<TTestNetwork> route = TestNetworks::Route();
    TDayNetworks lists;
    lists.Days[today] = sadowne.get();
    lists.Days[other] = route.get();
    RelationBatch batch(lists, today);

    const RelationAnswer plain = batch.Answer(Line(1, "jaworzno", "1020"));
    EXPECT_TRUE(plain.Computed);
    EXPECT_EQ(plain.Km, MinimalReference(*sadowne, "Jaworzno", "Sokółka").Km);
    EXPECT_EQ(plain.Date, today);
    EXPECT_FALSE(plain.DateGiven);
    EXPECT_EQ(plain.Name1, QStringLiteral("JAWORZNO"));
    EXPECT_EQ(plain.Number2, sadowne->Find("Sokółka")->NumerAsString());

    // Jaworzno is not on the other day's list.
    const RelationAnswer elsewhere = batch.Answer(Line(2, "Jaworzno", "Jasło", other));
    EXPECT_FALSE(elsewhere.Computed);
    EXPECT_TRUE(elsewhere.DateGiven);
    EXPECT_TRUE(elsewhere.Reason.startsWith(QStringLiteral("Nie znaleziono stacji o nazwie: Jaworzno"))) << elsewhere.Reason.toStdString();
    const RelationAnswer misspelt = batch.Answer(Line(5, "Jaworzo", "Jasło"));
    EXPECT_TRUE(misspelt.Reason.contains(QStringLiteral("Czy chodziło o"))) << misspelt.Reason.toStdString();
    EXPECT_TRUE(misspelt.Suggestions.contains(QStringLiteral("JAWORZNO")));

    const RelationAnswer none = batch.Answer(Line(3, "Jaworzno", "Jasło", QDate(2030, 1, 1)));
    EXPECT_EQ(none.Reason, QStringLiteral("Na dzień 01-01-2030 nie obowiązuje żaden wykaz WOT"));

    RelationLine refused = Line(4, "A", "");
    refused.Error = QStringLiteral("Wiersz 4: oczekiwano STACJA1;STACJA2");
    EXPECT_EQ(batch.Answer(refused).Reason, refused.Error);
    // A refused line asks for no list at all.
    EXPECT_EQ(lists.Asked.size(), 3u);

    // The row of each answer, the sheet of them all.
    const QList<RelationAnswer> answers{plain, elsewhere, none};
    const TDysReport report = RelationBatchReport(answers, {{"Na dzień", "01-06-2026"}});
    ASSERT_EQ(report.Rows.size(), 3);
    EXPECT_EQ(report.Header.size(), report.Rows[0].size());
    EXPECT_EQ(report.Rows[0],
              (QStringList{"1", plain.Number1, "JAWORZNO", plain.Number2, "SOKÓŁKA", "2026-06-01", "",
                           QString::number(plain.Km), ""}));
    EXPECT_EQ(report.Rows[2][5], QStringLiteral("2030-01-01"));
    EXPECT_EQ(report.KindOf(7), TDysColumnKind::Integer);
    EXPECT_EQ(report.KindOf(1), TDysColumnKind::Text);
}

// Over a database: the list of each day is read once, a day without an edition is none.
TEST(RelationBatchWorkflow, TheListOfADayIsReadOnce)
{
    TDMWOT data;
    data.SetDBNazwaPliku(FbTestSampleDatabase());
    data.PrepareDatabase();
    data.ConnectWithDatabase();
    RelationDayLists lists(data);
    IWOTDistanceSource *first = lists.ListOn(QDate(2026, 12, 12));
    ASSERT_NE(first, nullptr);
    const TWOTStationsList *stations = first->Stations();
    IWOTDistanceSource *second = lists.ListOn(QDate(2026, 12, 13));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Stations(), stations);
    // Asked again, the first day's list is the one read before, still answering.
    EXPECT_EQ(lists.ListOn(QDate(2026, 12, 12)), first);
    EXPECT_EQ(first->Stations(), stations);
    EXPECT_EQ(lists.ListOn(QDate(2030, 1, 1)), nullptr);
    ASSERT_NE(lists.NamesOn(QDate(2026, 12, 12)), nullptr);
    EXPECT_EQ(lists.NamesOn(QDate(2026, 12, 12))->size(), stations->Count());

    RelationBatch batch(lists, QDate(2026, 12, 12));
    const RelationAnswer answer = batch.Answer(Line(1, "Kutno", "Poznań Główny", QDate(2026, 12, 13)));
    EXPECT_TRUE(answer.Computed) << answer.Reason.toStdString();
    TWOTDistancesList candidates;
    data.ReadWOTData(QDate(2026, 12, 13));
    MinimalDistance minimal(data, candidates);
    const MinimalDistanceResult &direct = minimal.Run(data.Stations()->FindByName("Kutno")->Id(),
                                                      data.Stations()->FindByName("Poznań Główny")->Id());
    EXPECT_EQ(answer.Km, direct.Distance);
}

} // namespace
