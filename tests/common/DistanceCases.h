#pragma once
// The cases the two distance workflows of the data layer (compute/MinimalDistance.h,
// compute/RouteStatus.h) are checked on, each on one of the shared networks: what the
// workflow answers in memory (tests/data), and, for the cases the tool can be asked, that
// the tool answers the same over the imported network (tests/tools).

#include "TestNetwork.h"
#include "compute/MinimalDistance.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

using TNetworkFactory = std::unique_ptr<TTestNetwork> (*)();

// A station name no network holds: in memory it stands for an identifier the list lacks.
extern const QString NotOnTheList;

// --- minimal distance ------------------------------------------------------------------------

struct TMinimalDistanceCase {
    const char *What;
    TNetworkFactory Network;
    // The stations asked for, by name (empty: none given).
    QString Station1, Station2;
    MinimalDistanceReason Reason;
    // The names of the records measured (after the LHS rule).
    QString Used1, Used2;
    // The candidates' totals, the best one's index and total (Reason None).
    QList<int> Sums;
    int Best;
    int Km;
    // The reason's text; whether the LHS warning was given.
    QString Text;
    bool Warned;
    // The tool can be asked too: it names stations it knows only, and imports only what a
    // list can hold.
    bool ToolToo;
};

const QList<TMinimalDistanceCase> &MinimalDistanceCases();

// What the workflow answered for a case, in names (the network is gone by then).
struct TMinimalDistanceAnswer {
    MinimalDistanceReason Reason = MinimalDistanceReason::NoStation;
    QString Used1, Used2;
    QList<int> Sums;
    int Best = -1;
    int Km = 0;
    QString Text;
    QString Warning;
};

TMinimalDistanceAnswer AnswerMinimalDistance(const TMinimalDistanceCase &ACase);

// --- route status ----------------------------------------------------------------------------

struct TRouteStatusCase {
    const char *What;
    TNetworkFactory Network;
    QString Station1, Station2;
    QString Transition1, Junction1, Transition2, Junction2;
    QStringList Via;
    // Each missing place as "text: NAME km, NAME km" (its choices); empty for a complete route.
    QStringList Missing;
    // A complete route: "NAME km" per entry, and its total.
    QStringList Route;
    int Km;
    bool ToolToo;
};

const QList<TRouteStatusCase> &RouteStatusCases();

struct TRouteStatusAnswer {
    QString Error; // a refusal while building the route
    QStringList Missing;
    QList<TWOTSelectedStationGroup> MissingGroups;
    QList<TWOTSelectedStationKind> MissingKinds;
    QString Text; // RouteStatus::Text()
    QStringList Route;
    int Km = 0;
};

TRouteStatusAnswer AnswerRouteStatus(const TRouteStatusCase &ACase);
