// min, route, batch: the distances.

#include "CliAnswers.h"
#include "CliContext.h"
#include "CliInput.h"
#include "CliLineReader.h"
#include "DysStopSignals.h"
#include "WOTDbErrors.h"
#include "WOTStationLookup.h"
#include "access/DbAccess.h"
#include "compute/MinimalDistance.h"
#include "compute/RelationBatch.h"
#include "compute/RouteStatus.h"
#include "uDMWOT.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <cstdio>
#include <unistd.h>

namespace {

// A missing junction entry gives JSON null; otherwise the entry's junction station is written as a
// station object.
QJsonValue JunctionStationJson(const TWOTJunctionData *AEntry)
{
    return AEntry ? CliStationJson(AEntry->StacjaWezlowa()) : QJsonValue::Null;
}

// A null station gives an empty string, so a message naming an unknown record still formats.
QString StationText(const TWOTStationData *AStation)
{
    return AStation ? AStation->NumerAsString() + QLatin1Char(' ') + CliPrintable(AStation->Nazwa()) : QString();
}

QString Km(int AValue)
{
    // Numbers are formatted by the default locale, so group separators follow the user's settings.
    return QLocale().toString(AValue);
}

// The figure of a relation; a relation without candidates is refused.
int BestDistance(const MinimalDistanceResult &AResult)
{
    // Only the NoCandidate reason is refused, by throwing its ReasonText; for any other reason
    // Distance is returned as the result holds it.
    if (AResult.Reason == MinimalDistanceReason::NoCandidate)
        throw MvException(AResult.ReasonText);
    return AResult.Distance;
}

QString GroupName(TWOTSelectedStationGroup AGroup)
{
    // An enum value outside the cases gives an empty name.
    switch (AGroup) {
    case sgPoczatkowa: return QStringLiteral("początkowa");
    case sgPosrednia: return QStringLiteral("pośrednia");
    case sgKoncowa: return QStringLiteral("końcowa");
    }
    return {};
}

QString KindName(TWOTSelectedStationKind AKind)
{
    switch (AKind) {
    case skPoczatkowa: return QStringLiteral("stacja");
    case skPrzejscia: return QStringLiteral("przejścia");
    case skWezlowa: return QStringLiteral("węzłowa");
    }
    return {};
}

// The kinds of a table of AColumns columns whose columns AWhole hold whole numbers (a
// spreadsheet's number cells); the others are text.
QList<TDysColumnKind> WholeNumbersAt(qsizetype AColumns, std::initializer_list<int> AWhole)
{
    // Every column starts as text and the listed ones are switched to Integer; each index in
    // AWhole must be below AColumns.
    QList<TDysColumnKind> kinds(AColumns, TDysColumnKind::Text);
    for (const int column : AWhole)
        kinds[column] = TDysColumnKind::Integer;
    return kinds;
}

} // namespace

QJsonValue CliStationJson(const TWOTStationData *AStation)
{
    // A null station is written as JSON null; otherwise as an object with id, number text and
    // name.
    if (!AStation)
        return QJsonValue::Null;
    return QJsonObject{{"id", AStation->Id()}, {"numer", AStation->NumerAsString()}, {"nazwa", AStation->Nazwa()}};
}

MinimalDistanceResult CliComputeMinimal(IWOTDistanceSource &ASource, int AId1, int AId2, TWOTDistancesList &ADistances,
                                        const TCliWarning &AWarning)
{
    // ADistances is handed to the computation and afterwards holds the candidates that CliMinJson
    // and CmdMin list, with Best indexing into it.
    MinimalDistance minimal(ASource, ADistances);
    const MinimalDistanceResult result = minimal.Run(AId1, AId2);
    // The warning goes to the callback only when the result carries one and a callback is set.
    if (!result.Warning.isEmpty() && AWarning)
        AWarning(result.Warning);
    return result;
}

void CliRaiseMinimalFailure(const TWOTStationsList &AStations, const MinimalDistanceResult &AResult)
{
    try {
        // A result without a failure returns normally; a failure is rethrown as MvException with
        // the stations the result names appended, which may differ from the stations the user
        // gave.
        AResult.RaiseFailure();
    } catch (const Exception &e) {
        // The records the computation worked on (after the LHS rule) are named with the error.
        const TWOTStationData *used1 = AStations.FindById(AResult.Station1Id);
        const TWOTStationData *used2 = AStations.FindById(AResult.Station2Id);
        throw MvException(QStringLiteral("%1 (relacja: %2 - %3)")
                          .arg(e.Message(), StationText(used1), StationText(used2)));
    }
}

QJsonObject CliMinJson(const TWOTStationsList &AStations, const QDate &ADate, const MinimalDistanceResult &AResult,
                       const TWOTDistancesList &ADistances)
{
    // Best is an index into ADistances; a negative value writes "odleglosc" as null, while
    // "najlepsza" carries the index unchanged.
    const int best = AResult.Best;
    QJsonArray candidates;
    for (int i = 0; i < ADistances.Count(); ++i) {
        const TWOTDistanceData *d = ADistances.Items(i);
        candidates.append(QJsonObject{
            {"suma", d->Odleglosc()},
            {"wezlowa1", CliStationJson(d->StWezlowa1Data())},
            {"km1", d->OdlegloscWezl1()},
            {"przejscia1", JunctionStationJson(d->StacjaStyczna1())},
            {"km_przejscia1", d->OdlegloscStyczna1()},
            {"km_wezly", d->OdlegloscWezl1i2()},
            {"wezlowa2", CliStationJson(d->StWezlowa2Data())},
            {"km2", d->OdlegloscWezl2()},
            {"przejscia2", JunctionStationJson(d->StacjaStyczna2())},
            {"km_przejscia2", d->OdlegloscStyczna2()},
            {"wspolna_linia", d->WspolnaLinia()},
        });
    }
    return QJsonObject{
        {"data", ADate.toString(Qt::ISODate)},
        {"stacja1", CliStationJson(AStations.StationById(AResult.Station1Id))},
        {"stacja2", CliStationJson(AStations.StationById(AResult.Station2Id))},
        {"odleglosc", best >= 0 ? QJsonValue(ADistances.Items(best)->Odleglosc()) : QJsonValue::Null},
        {"najlepsza", best},
        {"kandydaci", candidates},
    };
}

int CmdMin(TCliContext &AContext)
{
    const TCliOptions &options = AContext.Options();
    if (options.Args.size() != 2)
        throw TUsageError{QStringLiteral("Polecenie min wymaga dwóch stacji.")};
    TDMWOT &data = AContext.ListData();
    // Both stations are resolved before any computation, so an unknown name stops the command
    // before the database is queried.
    const int named1 = AContext.ResolveStation(options.Args[0])->Id();
    const int named2 = AContext.ResolveStation(options.Args[1])->Id();
    TWOTDistancesList distances;
    const MinimalDistanceResult minimal = CliComputeMinimal(data, named1, named2, distances, data.OnWarning);
    // Failures are raised before any output, so a failed relation writes nothing to stdout.
    CliRaiseMinimalFailure(*data.Stations(), minimal);
    // The output uses the stations of the result, not the ones resolved from the arguments.
    const int id1 = minimal.Station1Id;
    const int id2 = minimal.Station2Id;
    const int best = minimal.Best;
    const TWOTStationData *station1 = data.Stations()->StationById(id1);
    const TWOTStationData *station2 = data.Stations()->StationById(id2);

    // Table formats are tried first, then JSON, then the plain text layout.
    if (options.TableFormat()) {
        const auto name = [](const TWOTStationData *AStation) { return AStation ? AStation->Nazwa() : QString(); };
        const auto entryName = [&name](const TWOTJunctionData *AEntry) {
            return AEntry ? name(AEntry->StacjaWezlowa()) : QString();
        };
        TDysReport report = CliReport(AContext, QStringLiteral("Odległość minimalna"));
        report.Facts << qMakePair(QStringLiteral("Relacja"), StationText(station1) + QStringLiteral(" – ")
                                                                  + StationText(station2))
                     << qMakePair(QStringLiteral("Odległość minimalna (km)"), QString::number(BestDistance(minimal)));
        for (int i = 0; i < distances.Count(); ++i) {
            const TWOTDistanceData *d = distances.Items(i);
            // Rows are numbered from 1 and the row at index Best is marked "tak".
            report.Rows << QStringList{QString::number(i + 1), i == best ? QStringLiteral("tak") : QStringLiteral("nie"),
                                name(station1), name(station2),
                                name(d->StWezlowa1Data()), QString::number(d->OdlegloscWezl1()),
                                entryName(d->StacjaStyczna1()), QString::number(d->OdlegloscStyczna1()),
                                QString::number(d->OdlegloscWezl1i2()),
                                name(d->StWezlowa2Data()), QString::number(d->OdlegloscWezl2()),
                                entryName(d->StacjaStyczna2()), QString::number(d->OdlegloscStyczna2()),
                                d->WspolnaLinia() ? QStringLiteral("tak") : QStringLiteral("nie"),
                                QString::number(d->Odleglosc())};
        }
        report.Header = QStringList{"lp", "najlepszy", "stacja1", "stacja2", "wezlowa1", "km1", "przejscia1",
                                    "km_przejscia1", "km_wezly", "wezlowa2", "km2", "przejscia2", "km_przejscia2",
                                    "wspolna_linia", "suma"};
        // The whole-number columns are lp, km1, km_przejscia1, km_wezly, km2, km_przejscia2 and
        // suma (indices 0, 5, 7, 8, 10, 12, 14 of the header below); they must follow the header
        // if it changes.
        report.ColumnKinds = WholeNumbersAt(report.Header.size(), {0, 5, 7, 8, 10, 12, 14});
        CliWriteReport(AContext, report);
        return 0;
    }
    if (options.Json) {
        AContext.Out() << CliJson(QJsonDocument(CliMinJson(*data.Stations(), options.Date, minimal, distances)),
                                  QJsonDocument::Indented);
        return 0;
    }

    QTextStream &out = AContext.Out();
    out << "Relacja: " << StationText(station1) << " - " << StationText(station2) << "  (dzień "
        << options.Date.toString(QStringLiteral("dd-MM-yyyy")) << ")\n";
    out << "Odległość minimalna: " << Km(BestDistance(minimal)) << " km\n\n";
    out << "   Stacja węzłowa 1                  km  Przejścia 1            km   Węzły km  "
           "Stacja węzłowa 2                  km  Przejścia 2            km  Wspólna  Suma\n";
    for (int i = 0; i < distances.Count(); ++i) {
        const TWOTDistanceData *d = distances.Items(i);
        const auto transition = [](const TWOTJunctionData *AEntry) {
            return AEntry ? CliPrintable(AEntry->StacjaWezlowa()->Nazwa()) : QString();
        };
        // Columns are fixed width: names are cut to 30 characters and transition names to 20 (the
        // third argument truncates), and the best candidate is marked with "*".
        out << (i == best ? "*  " : "   ") << CliPrintable(d->StWezlowa1Data()->Nazwa()).leftJustified(30, u' ', true)
            << Km(d->OdlegloscWezl1()).rightJustified(6) << "  "
            << transition(d->StacjaStyczna1()).leftJustified(20, u' ', true)
            << Km(d->OdlegloscStyczna1()).rightJustified(5) << Km(d->OdlegloscWezl1i2()).rightJustified(11) << "  "
            << CliPrintable(d->StWezlowa2Data()->Nazwa()).leftJustified(30, u' ', true)
            << Km(d->OdlegloscWezl2()).rightJustified(6) << "  "
            << transition(d->StacjaStyczna2()).leftJustified(20, u' ', true)
            << Km(d->OdlegloscStyczna2()).rightJustified(5) << (d->WspolnaLinia() ? "  tak    " : "  nie    ")
            << Km(d->Odleglosc()).rightJustified(5) << '\n';
    }
    return 0;
}

QList<TCliMissingPlace> CliMissingPlaces(const TWOTSelectedStationsList &ARoute)
{
    // Each entry pairs a route place (group and kind) with the command-line option that fills it.
    static const struct {
        TWOTSelectedStationGroup Group;
        TWOTSelectedStationKind Kind;
        const char *Option;
    } options[] = {
        {sgPoczatkowa, skPrzejscia, "transition1"},
        {sgPoczatkowa, skWezlowa, "junction1"},
        {sgKoncowa, skPrzejscia, "transition2"},
        {sgKoncowa, skWezlowa, "junction2"},
    };
    QList<TCliMissingPlace> places;
    for (const RouteMissingPlace &place : WOTRouteStatus(ARoute).Missing) {
        // A missing place with no matching pair, such as an intermediate one, keeps an empty
        // Option and is later listed without an option hint.
        TCliMissingPlace missing{place, QString()};
        for (const auto &option : options)
            if (option.Group == place.Group && option.Kind == place.Kind)
                missing.Option = QLatin1String(option.Option);
        places << missing;
    }
    return places;
}

QString CliIncompleteRouteText(const QList<TCliMissingPlace> &APlaces, const QString &APrefix)
{
    // One line for each place: the option that fills it and the stations to choose from.
    QStringList missing;
    for (const TCliMissingPlace &place : APlaces) {
        // With prefix "--", a missing end junction gets "(--junction2)" after its text.
        QString line = place.Place.Text;
        if (!place.Option.isEmpty())
            line += QStringLiteral(" (%1)").arg(APrefix + place.Option);
        QStringList choices;
        // Each choice lists its junction station's number, name and the entry's distance in km.
        for (const TWOTJunctionData *entry : place.Place.Choices) {
            const TWOTStationData *to = entry->StacjaWezlowa();
            choices << QStringLiteral("%1 %2 (%3 km)").arg(to->NumerAsString(), CliPrintable(to->Nazwa()), Km(entry->Odleglosc()));
        }
        if (!choices.isEmpty())
            line += QStringLiteral(", do wyboru: ") + choices.join(QStringLiteral(", "));
        missing << line;
    }
    // Places are joined by a newline and two spaces, so each one sits indented on its own line
    // under the heading.
    return QStringLiteral("Droga przewozu jest niepełna. Brakuje:\n  ") + missing.join(QStringLiteral("\n  "));
}

void CliBuildRoute(TWOTSelectedStationsList &ARoute, const TWOTStationsList &AStations,
                   const TCliRouteStations &AGiven, const QStringList *ANames)
{
    const auto find = [&](const QString &AText) { return WOTFindStation(AStations, AText, ANames); };
    TWOTRouteRequest request;
    // Both end stations and every via station are always looked up; the four optional places are
    // looked up only when given, and otherwise stay nullptr as not chosen.
    request.Station1 = find(AGiven.Station1);
    request.Station2 = find(AGiven.Station2);
    // The route is built as the route page builds it; the rules live with the route.
    const auto given = [&find](const QString &AText) { return AText.isEmpty() ? nullptr : find(AText); };
    request.Transition1 = given(AGiven.Transition1);
    request.Junction1 = given(AGiven.Junction1);
    request.Transition2 = given(AGiven.Transition2);
    request.Junction2 = given(AGiven.Junction2);
    for (const QString &via : AGiven.Via)
        request.Via << find(via);
    WOTBuildRoute(ARoute, request);
}

QJsonObject CliRouteJson(const QDate &ADate, const TWOTSelectedStationsList &ARoute)
{
    // Total is the running sum, so each entry's "narastajaco" includes its own km: distances 0, 12
    // and 30 give 0, 12 and 42.
    int total = 0;
    QJsonArray entries;
    for (int i = 0; i < ARoute.Count(); ++i) {
        const TWOTSelectedStationData *e = ARoute.Items(i);
        total += e->Distance();
        entries.append(QJsonObject{{"numer", e->Station()->NumerAsString()},
                                   {"nazwa", e->Station()->Nazwa()},
                                   {"grupa", GroupName(e->StationGroup())},
                                   {"rodzaj", KindName(e->StationKind())},
                                   {"km", e->Distance()},
                                   {"narastajaco", total}});
    }
    return QJsonObject{{"data", ADate.toString(Qt::ISODate)}, {"odleglosc", total}, {"droga", entries}};
}

int CmdRoute(TCliContext &AContext)
{
    const TCliOptions &options = AContext.Options();
    if (options.Args.size() != 2)
        throw TUsageError{QStringLiteral("Polecenie route wymaga dwóch stacji.")};
    TDMWOT &data = AContext.ListData();
    TWOTSelectedStationsList route(&data);
    CliBuildRoute(route, *data.Stations(),
                  TCliRouteStations{options.Args[0], options.Args[1], options.Transition1, options.Junction1,
                                    options.Transition2, options.Junction2, options.Via});
    const QList<TCliMissingPlace> missing = CliMissingPlaces(route);
    // An incomplete route prints its missing places to stderr and exits with 1, writing nothing to
    // stdout.
    if (!missing.isEmpty()) {
        AContext.Err() << CliIncompleteRouteText(missing, QStringLiteral("--")) << Qt::endl;
        return 1;
    }

    // Total is shared by the table and text branches; only one of them runs, so it always starts
    // from zero.
    int total = 0;
    if (options.TableFormat()) {
        TDysReport report = CliReport(AContext, QStringLiteral("Odległość rzeczywista"));
        for (int i = 0; i < route.Count(); ++i) {
            const TWOTSelectedStationData *e = route.Items(i);
            total += e->Distance();
            report.Rows << QStringList{QString::number(i + 1), e->Station()->NumerAsString(), e->Station()->Nazwa(),
                                       GroupName(e->StationGroup()), KindName(e->StationKind()),
                                       QString::number(e->Distance()), QString::number(total)};
        }
        // A complete route runs from station 1 to station 2.
        const auto end = [&route](int AIndex) { return AIndex >= 0 ? StationText(route.Items(AIndex)->Station()) : QString(); };
        // With an empty route both ends are empty text, because index -1 is turned into an empty
        // string instead of being read.
        report.Facts << qMakePair(QStringLiteral("Relacja"), end(route.Count() ? 0 : -1) + QStringLiteral(" – ")
                                                                  + end(route.Count() - 1))
                     << qMakePair(QStringLiteral("Odległość rzeczywista (km)"), QString::number(total));
        report.Header = QStringList{"lp", "numer", "nazwa", "grupa", "rodzaj", "km", "narastajaco"};
        // Whole-number columns are lp, km and narastajaco (indices 0, 5 and 6 of the header
        // below).
        report.ColumnKinds = WholeNumbersAt(report.Header.size(), {0, 5, 6});
        CliWriteReport(AContext, report);
        return 0;
    }
    if (options.Json) {
        AContext.Out() << CliJson(QJsonDocument(CliRouteJson(options.Date, route)), QJsonDocument::Indented);
        return 0;
    }
    QTextStream &out = AContext.Out();
    out << "Lp.  Numer   Nazwa                               Grupa       Rodzaj      Odległość  Narastająco\n";
    for (int i = 0; i < route.Count(); ++i) {
        const TWOTSelectedStationData *e = route.Items(i);
        total += e->Distance();
        out << QString::number(i + 1).rightJustified(3) << "  " << e->Station()->NumerAsString() << "  "
            << CliPrintable(e->Station()->Nazwa()).leftJustified(34, u' ', true) << "  " << GroupName(e->StationGroup()).leftJustified(10)
            << "  " << KindName(e->StationKind()).leftJustified(10) << Km(e->Distance()).rightJustified(10)
            << Km(total).rightJustified(13) << '\n';
    }
    out << "Odległość rzeczywista: " << Km(total) << " km (dzień " << options.Date.toString(QStringLiteral("dd-MM-yyyy"))
        << ")\n";
    return 0;
}

namespace {

// A message on one line, as a batch answers a line.
QString CliOneLine(QString AText)
{
    // CRLF is replaced first so it turns into one space: "a\r\nb" gives "a b", not "a  b".
    return AText.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

TCliRelationAnswer CliAnswerRelation(IWOTDistanceSource &ASource, const QString &AStation1, const QString &AStation2,
                                     TWOTDistancesList &ADistances, const TCliWarning &AWarning, const QStringList *ANames)
{
    TCliRelationAnswer answer;
    try {
        const TWOTStationsList &stations = *ASource.Stations();
        // Lookup and computation share one try block, so an unknown station also becomes a message
        // instead of ending the caller.
        const int id1 = WOTFindStation(stations, AStation1, ANames)->Id();
        const int id2 = WOTFindStation(stations, AStation2, ANames)->Id();
        const MinimalDistanceResult minimal = CliComputeMinimal(ASource, id1, id2, ADistances, AWarning);
        // RaiseFailure throws on a failed result; the exception is caught below and becomes the
        // answer's message.
        minimal.RaiseFailure();
        answer.Km = BestDistance(minimal);
        answer.Computed = true;
    } catch (const EDbEngineError &) {
        throw;
    } catch (const EStopRequested &) {
        throw;
    } catch (const Exception &e) {
        answer.Message = CliOneLine(e.Message());
    }
    return answer;
}

QJsonObject CliRelationJson(const QString &AStation1, const QString &AStation2, const TCliRelationAnswer &AAnswer)
{
    QJsonObject answer{{"stacja1", AStation1}, {"stacja2", AStation2}};
    // An answer carries either "odleglosc" or "blad", never both.
    if (AAnswer.Computed)
        answer.insert(QStringLiteral("odleglosc"), AAnswer.Km);
    else
        answer.insert(QStringLiteral("blad"), AAnswer.Message);
    return answer;
}

namespace {

// The --json answer of a batch line: the fields every batch answer has (CliRelationJson, as
// the service gives them), then what the file's line adds.
QJsonObject BatchAnswerJson(const RelationAnswer &AAnswer)
{
    // The batch answer is copied into the plain answer type so the base fields match
    // CliRelationJson exactly, with Reason becoming "blad".
    TCliRelationAnswer plain;
    plain.Computed = AAnswer.Computed;
    plain.Km = AAnswer.Km;
    plain.Message = AAnswer.Reason;
    QJsonObject json = CliRelationJson(AAnswer.Given1, AAnswer.Given2, plain);
    json.insert(QStringLiteral("wiersz"), AAnswer.Line);
    const auto station = [](const QString &ANumber, const QString &AName) {
        // An empty number means the station was not found, and gives null instead of an object.
        return ANumber.isEmpty() ? QJsonValue::Null : QJsonValue(QJsonObject{{"numer", ANumber}, {"nazwa", AName}});
    };
    json.insert(QStringLiteral("znaleziona1"), station(AAnswer.Number1, AAnswer.Name1));
    json.insert(QStringLiteral("znaleziona2"), station(AAnswer.Number2, AAnswer.Name2));
    json.insert(QStringLiteral("data"), AAnswer.Date.toString(Qt::ISODate));
    // "przez" and "sugestie" appear only when they have entries.
    if (!AAnswer.Via.isEmpty())
        json.insert(QStringLiteral("przez"), QJsonArray::fromStringList(AAnswer.Via));
    if (!AAnswer.Suggestions.isEmpty())
        json.insert(QStringLiteral("sugestie"), QJsonArray::fromStringList(AAnswer.Suggestions));
    return json;
}

// A text answer: the stations as given, the day and the stations to go through when the
// line names them, then the figure or the reason.
QString BatchAnswerText(const RelationAnswer &AAnswer, const QStringList &AGivenVia)
{
    QStringList fields{AAnswer.Given1, AAnswer.Given2};
    // The date is written only when the line gave one, and the via stations only when the line
    // named them; they are joined with "|".
    if (AAnswer.DateGiven)
        fields << AAnswer.Date.toString(Qt::ISODate);
    if (!AGivenVia.isEmpty())
        fields << AGivenVia.join(u'|');
    // Fields are joined with ";": stations "A" and "B", via "C" and "D", 120 km give
    // "A;B;C|D;120".
    fields << (AAnswer.Computed ? QString::number(AAnswer.Km) : AAnswer.Reason);
    return CliPrintable(fields.join(u';'));
}

} // namespace

int CmdBatch(TCliContext &AContext)
{
    const TCliOptions &options = AContext.Options();
    // No argument or "-" reads standard input; more than one argument is a usage error.
    if (options.Args.size() > 1)
        throw TUsageError{QStringLiteral("Polecenie batch przyjmuje co najwyżej jeden plik.")};
    QFile input;
    const QString name = options.Args.isEmpty() ? QStringLiteral("-") : options.Args.first();
    if (name == QLatin1String("-")) {
        if (!input.open(stdin, QIODevice::ReadOnly))
            throw MvException(QStringLiteral("Nie można czytać standardowego wejścia."));
    } else {
        input.setFileName(name);
        if (!input.open(QIODevice::ReadOnly))
            throw MvException(QStringLiteral("Nie można otworzyć pliku: %1").arg(name));
    }
    TDMWOT &data = AContext.ListData();
    // The LHS warning says the same for every relation: once per batch is enough.
    TCliWarning warning = [warning = data.OnWarning, warned = false](const QString &AText) mutable {
        if (!warned && warning)
            warning(AText);
        warned = true;
    };
    QTextStream &out = AContext.Out();
    // Lines are answered as they come; before waiting for more input the answers so far go
    // out, so a program feeding the batch through a pipe gets them at once.
    TCliLineReader reader(input.handle());
    // Both the Qt stream and C stdio are flushed before the reader waits, then a closed output
    // ends the run.
    reader.OnIdle = [&out] {
        out.flush();
        std::fflush(stdout);
        CliEndIfOutputClosed(out);
    };
    // Each line on the list of its day (the --date one when it names none), read once a day,
    // by the workflow the window's batch uses.
    RelationDayLists lists(data);
    RelationBatch batch(lists, options.Date);
    RelationLineParser parser;
    // Progress goes only to a terminal, so redirected stderr gets no carriage-return lines.
    const bool progress = isatty(fileno(stderr));
    bool anyFailed = false;
    QByteArray bytes;
    int n = 0;
    // The answers as a table. CSV is written as they come, starting with the header, so a
    // reader of a pipe has each at once; a workbook is one file, written when the input ends
    // (or the batch is stopped). JSON is one array written as the answers come too. The
    // first three columns are those the CSV has always had; the window's table follows them.
    TDysReport report = CliReport(AContext, QStringLiteral("Odległości relacji"));
    report.Facts << qMakePair(QStringLiteral("Relacje z pliku"),
                              name == QLatin1String("-") ? QStringLiteral("standardowe wejście") : name);
    report.Header = QStringList{QStringLiteral("stacja1"), QStringLiteral("stacja2"), QStringLiteral("wynik")}
                    + RelationReportHeader();
    report.ColumnKinds = QList<TDysColumnKind>{TDysColumnKind::Text, TDysColumnKind::Text, TDysColumnKind::Integer}
                         + RelationReportColumnKinds();
    // The CSV header is written before the first line is read, so even empty input gives a header.
    if (options.Csv)
        out << CliCsvLine(report.Header) << "\r\n";
    if (options.Json)
        out << "[";
    int answered = 0;
    try {
        // n counts every line read, including those that get no answer, so reported line numbers
        // match the input.
        while (reader.ReadLine(bytes)) {
            ++n;
            // A stop request is checked once per line and throws EStopRequested, handled below.
            DysStopSignals::Check();
            CliEndIfOutputClosed(out);
            RelationLine line;
            // A line that is too long still gets an answer carrying its number; a line the parser
            // does not take gets no answer and is not counted in answered.
            if (reader.TooLong())
                line = RelationLineParser::TooLongLine(n);
            else if (!parser.Take(bytes, n, line))
                continue;
            RelationAnswer answer;
            try {
                answer = batch.Answer(line);
            } catch (const EDbEngineError &e) {
                // The database itself failed (a server gone, a damaged file): every later line
                // would fail the same way, so the batch stops here with the database message.
                out.flush();
                throw WOTDbErrors::Translate(e, data.DBSerwer(), data.DBNazwaPliku());
            }
            if (!answer.Warning.isEmpty())
                warning(answer.Warning);
            // Any failed line makes the exit code 1, while the remaining lines are still answered.
            anyFailed = anyFailed || !answer.Computed;
            const QString result = answer.Computed ? QString::number(answer.Km) : answer.Reason;
            if (options.Csv) {
                const QStringList row = QStringList{answer.Given1, answer.Given2, result} + RelationReportRow(answer);
                out << CliCsvLine(row) << "\r\n";
            } else if (options.Xlsx) {
                report.Rows << QStringList{answer.Given1, answer.Given2, result} + RelationReportRow(answer);
            } else if (options.Json) {
                // Answered decides the separator: the first element gets no comma, the later ones
                // ",\n  ".
                out << (answered ? ",\n  " : "\n  ")
                    << CliJson(QJsonDocument(BatchAnswerJson(answer)), QJsonDocument::Compact);
            } else {
                out << BatchAnswerText(answer, line.Via) << '\n';
            }
            ++answered;
            if (progress && n >= 1000 && n % 500 == 0)
                AContext.Err() << "\rWierszy: " << n << Qt::flush;
        }
    } catch (EStopRequested &e) {
        if (options.Json)
            out << "\n]\n";
        if (options.Xlsx)
            CliWriteReport(AContext, report);
        out.flush();
        e.SetMessage(e.Message() + QStringLiteral(" Wyniki wypisane do tej chwili zostały zapisane."));
        throw;
    }
    // The final count ends with a newline so later stderr output starts on a fresh line.
    if (progress && n >= 1000)
        AContext.Err() << "\rWierszy: " << n << Qt::endl;
    if (options.Json)
        out << (answered ? "\n]\n" : "]\n");
    if (options.Xlsx)
        CliWriteReport(AContext, report);
    out.flush();
    return anyFailed ? 1 : 0;
}
