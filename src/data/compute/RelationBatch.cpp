/*
 * Answers relation lines one at a time and turns the answers into a report table. RelationDayLists
 * caches one distance source per day over a single connection and reads that day's data on first
 * request. RelationBatch asks the lists for the source of each line's day, finds the stations, and
 * computes either the minimal distance or the route through the given stations. Refusals become a
 * reason on the answer, while database failures and stop requests pass up to the caller. The
 * report functions then map each answer to a row whose nine cells follow the header's order.
 */
#include "compute/RelationBatch.h"

#include "DysStopSignals.h"
#include "MvPlRes.h"
#include "WOTStationLookup.h"
#include "access/DbAccess.h"
#include "compute/MinimalDistance.h"
#include "compute/RouteStatus.h"
#include "uDMWOT.h"
#include "uWOTObliczenia.h"

namespace {

// A message on one line, as a row of the table holds it.
QString OneLine(QString AText)
{
    // "\r\n" is replaced before the single characters, so a Windows line break gives one space,
    // not two: "a\r\nb" becomes "a b".
    return AText.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

// --- The lists of the days ---------------------------------------------------------------

// The list of one day, the junction distances from the shared connection for that day.
class RelationDayLists::DaySource : public IWOTDistanceSource {
public:
    // The station list is the connection's shared one at construction. The names are copied from
    // it once, in list order, for NamesOn to hand out.
    DaySource(TDMWOT &AConnection, const QDate &ADate)
        : FConnection(AConnection), FDate(ADate), FStations(AConnection.SharedStations())
    {
        FNames.reserve(FStations->Count());
        for (const TWOTStationData *station : *FStations)
            FNames << station->Nazwa();
    }
    const TWOTStationsList *Stations() const override { return FStations.get(); }
    void ReadDistance(int AStation1Id, int AStation2Id, int &ADistance) override
    {
        // Every distance is asked of the connection with this source's own day, whatever day the
        // connection read last.
        FConnection.ReadDistanceOn(FDate, AStation1Id, AStation2Id, ADistance);
    }
    void ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances) override
    {
        // Passing *this makes the junction computation read its distances back through
        // ReadDistance, so it also works on this day.
        WOTComputeDistances(*this, AStation1Id, AStation2Id, ADistances);
    }
    const QStringList &Names() const { return FNames; }

private:
    TDMWOT &FConnection;
    QDate FDate;
    std::shared_ptr<const TWOTStationsList> FStations;
    QStringList FNames;
};

RelationDayLists::RelationDayLists(TDMWOT &AConnection) : FConnection(AConnection) {}

RelationDayLists::~RelationDayLists() = default;

// A day is read from the database at most once while it stays cached: a hit returns at once,
// including a cached null for a day without an edition.
IWOTDistanceSource *RelationDayLists::ListOn(const QDate &ADate)
{
    const auto hit = FDays.find(ADate);
    if (hit != FDays.end())
        return hit->second.get();
    // Eviction is first in, first out. A hit does not move a day in FOrder, so with MaxDays days
    // cached a new day drops the one asked first. Erasing it from the map destroys that day's
    // source.
    if (static_cast<int>(FDays.size()) >= MaxDays) {
        FDays.erase(FOrder.takeFirst());
    }
    std::unique_ptr<DaySource> day;
    // A day with no edition in force is still stored, as null. It counts towards MaxDays and is
    // not asked of the connection again.
    if (FConnection.EditionInForce(ADate)) {
        // The day's data is read before the source is made, and the source's constructor takes the
        // connection's shared stations at that moment.
        FConnection.ReadWOTData(ADate);
        day = std::make_unique<DaySource>(FConnection, ADate);
    }
    DaySource *source = day.get();
    FDays.emplace(ADate, std::move(day));
    FOrder << ADate;
    return source;
}

const QStringList *RelationDayLists::NamesOn(const QDate &ADate)
{
    const auto hit = FDays.find(ADate);
    // Null both for a day not yet asked through ListOn and for a day without an edition; otherwise
    // the names the source copied.
    return hit != FDays.end() && hit->second ? &hit->second->Names() : nullptr;
}

// --- The answers -------------------------------------------------------------------------

RelationBatch::RelationBatch(IRelationLists &ALists, const QDate &ACalculationDate)
    : FLists(ALists), FCalculationDate(ACalculationDate)
{
}

RelationAnswer RelationBatch::Answer(const RelationLine &ALine)
{
    RelationAnswer answer;
    answer.Line = ALine.Line;
    answer.Given1 = ALine.Station1;
    answer.Given2 = ALine.Station2;
    // A line without a valid date is computed on the batch's calculation date, and DateGiven
    // records which case applied.
    answer.DateGiven = ALine.Date.isValid();
    answer.Date = answer.DateGiven ? ALine.Date : FCalculationDate;
    answer.Via = ALine.Via;
    // A line the file could not read as a relation is answered with its own error, and no list is
    // asked for.
    if (!ALine.IsRelation()) {
        answer.Reason = OneLine(ALine.Error);
        return answer;
    }
    // Null here means no edition is in force on the answer's date; the reason names that date.
    IWOTDistanceSource *source = FLists.ListOn(answer.Date);
    if (!source) {
        answer.Reason = QString::fromUtf8(MvPlRes::SNoEditionForDate)
                            .arg(answer.Date.toString(QStringLiteral("dd-MM-yyyy")));
        return answer;
    }
    const QStringList *names = FLists.NamesOn(answer.Date);
    try {
        // No via stations means the minimal distance; any via stations mean a route through them
        // in their given order.
        if (ALine.Via.isEmpty())
            AnswerMinimal(*source, answer, ALine, names);
        else
            AnswerRoute(*source, answer, ALine, names);
    } catch (const EDbEngineError &) {
        // Database errors and stop requests leave the batch instead of becoming this line's
        // reason.
        throw;
    } catch (const EStopRequested &) {
        throw;
    } catch (const EWOTStationRefused &e) {
        answer.Reason = OneLine(e.Message());
        answer.Suggestions = e.Suggestions();
    } catch (const Exception &e) {
        answer.Reason = OneLine(e.Message());
    }
    // Any reason clears Computed, so a row never shows kilometres beside a reason.
    if (!answer.Reason.isEmpty())
        answer.Computed = false;
    return answer;
}

void RelationBatch::AnswerMinimal(IWOTDistanceSource &ASource, RelationAnswer &AAnswer, const RelationLine &ALine,
                                  const QStringList *ANames)
{
    const TWOTStationsList &stations = *ASource.Stations();
    // Station 1's number and name are stored before station 2 is looked up. When station 2 is
    // refused, the row still shows station 1 as the list names it.
    const TWOTStationData *named1 = WOTFindStation(stations, ALine.Station1, ANames);
    AAnswer.Number1 = named1->NumerAsString();
    AAnswer.Name1 = named1->Nazwa();
    const TWOTStationData *named2 = WOTFindStation(stations, ALine.Station2, ANames);
    AAnswer.Number2 = named2->NumerAsString();
    AAnswer.Name2 = named2->Nazwa();

    // FCandidates is one member, handed to every minimal-distance run of this batch.
    MinimalDistance minimal(ASource, FCandidates);
    const MinimalDistanceResult &result = minimal.Run(named1->Id(), named2->Id());
    AAnswer.Warning = result.Warning;
    // The records measured, as far as the LHS rule replaced the ones named.
    if (const TWOTStationData *used = stations.FindById(result.Station1Id)) {
        AAnswer.Number1 = used->NumerAsString();
        AAnswer.Name1 = used->Nazwa();
    }
    if (const TWOTStationData *used = stations.FindById(result.Station2Id)) {
        AAnswer.Number2 = used->NumerAsString();
        AAnswer.Name2 = used->Nazwa();
    }
    // Raised only after the used stations are stored, so a failure caught in Answer still reports
    // which stations were measured.
    result.RaiseFailure();
    // Without a distance, the result's own reason text becomes the answer.
    if (!result.HasDistance()) {
        AAnswer.Reason = OneLine(result.ReasonText);
        return;
    }
    AAnswer.Km = result.Distance;
    AAnswer.Computed = true;
}

void RelationBatch::AnswerRoute(IWOTDistanceSource &ASource, RelationAnswer &AAnswer, const RelationLine &ALine,
                                const QStringList *ANames)
{
    const TWOTStationsList &stations = *ASource.Stations();
    TWOTRouteRequest request;
    request.Station1 = WOTFindStation(stations, ALine.Station1, ANames);
    AAnswer.Number1 = request.Station1->NumerAsString();
    AAnswer.Name1 = request.Station1->Nazwa();
    request.Station2 = WOTFindStation(stations, ALine.Station2, ANames);
    AAnswer.Number2 = request.Station2->NumerAsString();
    AAnswer.Name2 = request.Station2->Nazwa();
    // Via was copied from the line in Answer, so index i exists. Each via station found replaces
    // its given text with the list's name. When one is refused, the earlier ones keep list names
    // and the rest stay as given.
    for (qsizetype i = 0; i < ALine.Via.size(); ++i) {
        TWOTStationData *via = WOTFindStation(stations, ALine.Via.at(i), ANames);
        request.Via << via;
        AAnswer.Via[i] = via->Nazwa();
    }
    TWOTSelectedStationsList route(&ASource);
    WOTBuildRoute(route, request);
    const RouteStatus status = WOTRouteStatus(route);
    // An incomplete route gives its missing places as the reason and no kilometres.
    if (!status.Complete()) {
        AAnswer.Reason = OneLine(status.Text());
        return;
    }
    // The figure is the sum of the distances of the route's items; for example, items of 12, 30
    // and 5 km give 47.
    int total = 0;
    for (int i = 0; i < route.Count(); ++i)
        total += route.Items(i)->Distance();
    AAnswer.Km = total;
    AAnswer.Computed = true;
}

// --- The table ---------------------------------------------------------------------------

QStringList RelationReportHeader()
{
    // Nine headings, in the same order as the cells RelationReportRow builds.
    return {QStringLiteral("Wiersz"),   QStringLiteral("Numer 1"), QStringLiteral("Stacja 1"),
            QStringLiteral("Numer 2"),  QStringLiteral("Stacja 2"), QStringLiteral("Data"),
            QStringLiteral("Przez"),    QStringLiteral("Odległość (km)"), QStringLiteral("Uwagi")};
}

QList<TDysColumnKind> RelationReportColumnKinds()
{
    using K = TDysColumnKind;
    // Only "Wiersz" and the kilometre column are Integer, so the station numbers stay text and
    // keep their leading zeros.
    return {K::Integer, K::Text, K::Text, K::Text, K::Text, K::Text, K::Text, K::Integer, K::Text};
}

QStringList RelationReportRow(const RelationAnswer &AAnswer)
{
    // A station not found is shown as the line gives it, its number left empty.
    return {QString::number(AAnswer.Line),
            AAnswer.Number1,
            AAnswer.Number1.isEmpty() ? AAnswer.Given1.trimmed() : AAnswer.Name1,
            AAnswer.Number2,
            AAnswer.Number2.isEmpty() ? AAnswer.Given2.trimmed() : AAnswer.Name2,
            AAnswer.Date.toString(Qt::ISODate),
            AAnswer.Via.join(QStringLiteral(", ")),
            AAnswer.Computed ? QString::number(AAnswer.Km) : QString(),
            AAnswer.Reason};
}

// One row per answer, in the order of AAnswers, under the shared header and column kinds.
TDysReport RelationBatchReport(const QList<RelationAnswer> &AAnswers, const QList<QPair<QString, QString>> &AFacts)
{
    TDysReport report;
    report.Title = QStringLiteral("Obliczenia seryjne");
    report.Facts = AFacts;
    report.Header = RelationReportHeader();
    report.ColumnKinds = RelationReportColumnKinds();
    report.Rows.reserve(AAnswers.size());
    for (const RelationAnswer &answer : AAnswers)
        report.Rows << RelationReportRow(answer);
    return report;
}
