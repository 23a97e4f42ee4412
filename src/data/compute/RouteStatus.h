#pragma once
// Whether a carriage route is complete and, if not, which places it still lacks and which
// stations may fill each one. The real-distance page shows the summary under its figure;
// the command-line tool refuses an incomplete route with the places, the options that fill
// them and the choices.

#include "uWOTData.h"

#include <QList>
#include <QString>

// One place the route lacks: station 1 or 2 itself, or the transition or junction station of
// its part of the route. The group and kind are the place's stable code.
struct RouteMissingPlace {
    TWOTSelectedStationGroup Group = sgPoczatkowa;
    TWOTSelectedStationKind Kind = skPoczatkowa;
    // The place in the user's words ("stacja węzłowa stacji 2").
    QString Text;
    // The junction entries the place may be filled from, with the kilometres to each: for a
    // transition station the entries of the group's own station that lead to one, for a
    // junction those of its transition station when the route has one, else of the own
    // station. None for station 1 or 2 themselves.
    QList<const TWOTJunctionData *> Choices;
};

struct RouteStatus {
    // In route order: station 1's part, then station 2's.
    QList<RouteMissingPlace> Missing;

    bool Complete() const { return Missing.isEmpty(); }
    // Empty for a complete route; else "Droga przewozu jest niepełna. Brakuje: " and the
    // places, comma-separated.
    QString Text() const;
};

// The status of ARoute as of its last check (TWOTSelectedStationsList::StationsCheck).
RouteStatus WOTRouteStatus(const TWOTSelectedStationsList &ARoute);
