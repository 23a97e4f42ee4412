#pragma once
// The answers of min, route and batch as data: computed and put into JSON once, for the
// commands and for the service (serve) alike, so both give the same figures, candidates and
// refusals.

#include "compute/MinimalDistance.h"
#include "compute/RouteStatus.h"
#include "uWOTData.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TDbDataSet;

using TCliWarning = std::function<void(const QString &AText)>;

// A station as the JSON answers name it (id, numer, nazwa); null for none.
QJsonValue CliStationJson(const TWOTStationData *AStation);

// The minimal distance as the minimal-distance page computes it (compute/MinimalDistance.h);
// the LHS warning goes to AWarning.
MinimalDistanceResult CliComputeMinimal(IWOTDistanceSource &ASource, int AId1, int AId2, TWOTDistancesList &ADistances,
                                        const TCliWarning &AWarning);
// A lookup, rule or source failure of AResult raised again, named with the relation of the
// records the computation worked on; nothing for the other reasons.
void CliRaiseMinimalFailure(const TWOTStationsList &AStations, const MinimalDistanceResult &AResult);
// The --json answer of min: the relation, the figure (null without one), every candidate.
QJsonObject CliMinJson(const TWOTStationsList &AStations, const QDate &ADate, const MinimalDistanceResult &AResult,
                       const TWOTDistancesList &ADistances);

// The stations of a route as the user gave them (numbers or names; empty: not given).
struct TCliRouteStations {
    QString Station1, Station2;
    QString Transition1, Junction1, Transition2, Junction2;
    QStringList Via;
};
// Builds the route as the route page builds it, the stations looked up in the order given
// (WOTFindStation; ANames as there).
void CliBuildRoute(TWOTSelectedStationsList &ARoute, const TWOTStationsList &AStations,
                   const TCliRouteStations &AGiven, const QStringList *ANames = nullptr);
// One place an incomplete route lacks (compute/RouteStatus.h), with the name of the option
// that fills it ("junction1"; empty for station 1 or 2) and the stations to choose from.
struct TCliMissingPlace {
    RouteMissingPlace Place;
    QString Option;
};
QList<TCliMissingPlace> CliMissingPlaces(const TWOTSelectedStationsList &ARoute);
// The refusal of an incomplete route, the options written with APrefix ("--" for the tool).
QString CliIncompleteRouteText(const QList<TCliMissingPlace> &APlaces, const QString &APrefix);
// The --json answer of route: the entries with their kilometres and the total.
QJsonObject CliRouteJson(const QDate &ADate, const TWOTSelectedStationsList &ARoute);

// One relation of a batch: the figure, or why there is none on one line. A database failure
// is raised (every later relation would fail the same way).
struct TCliRelationAnswer {
    bool Computed = false;
    int Km = 0;
    QString Message;
};
TCliRelationAnswer CliAnswerRelation(IWOTDistanceSource &ASource, const QString &AStation1, const QString &AStation2,
                                     TWOTDistancesList &ADistances, const TCliWarning &AWarning,
                                     const QStringList *ANames = nullptr);
// The --json answer of a batch line.
QJsonObject CliRelationJson(const QString &AStation1, const QString &AStation2, const TCliRelationAnswer &AAnswer);

// stations: a station with its functions, opening times, type and flags.
QJsonObject CliStationRecordJson(TWOTStationData *AStation);
// The --type values (N, W, LHS, any case); TUsageError for another.
TWOTStationTypeSet CliStationTypes(const QStringList &ATypes);
// The list indexes the stations command shows: the filter the station grid applies (a
// fragment of the name in upper case, of the number when all digits), the types (empty:
// every one), border and junction stations only.
std::vector<int> CliStationRows(const TWOTStationsList &AStations, const QString &AFilter, TWOTStationTypeSet ATypes,
                                bool ABorder, bool AJunction);
// editions: od, do and whether the edition begins on ACurrent.
QJsonArray CliEditionsJson(const TDbDataSet &AEditions, const QDate &ACurrent);
