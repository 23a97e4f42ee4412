#pragma once
// One view of a station list: the filter values and the order a grid or a window shows the
// list in. The list is shared by every view and never changed by one; a view keeps only its
// filter, its order and the list indexes of its rows (WOTStationRows).

#include "uWOTData.h"

#include <QString>
#include <vector>

// What a view lets through. Every active part must hold. Name and number fragments exclude
// each other: setting one empties the other.
class TWOTStationFilter {
public:
    // An upper-case fragment the name holds somewhere; a plain letter of it also matches the
    // Polish letters built on it (WOTNameMatch.h).
    const QString &Name() const { return FName; }
    void SetName(const QString &AValue);
    // A fragment the six-digit number text holds somewhere.
    const QString &Number() const { return FNumber; }
    void SetNumber(const QString &AValue);
    // Empty: every type.
    TWOTStationTypeSet Types() const { return FTypes; }
    void SetTypes(TWOTStationTypeSet AValue) { FTypes = AValue; }
    bool Border() const { return FBorder; }
    void SetBorder(bool AValue) { FBorder = AValue; }
    // Junction stations only, by the user's choice.
    bool Junction() const { return FJunction; }
    void SetJunction(bool AValue) { FJunction = AValue; }
    // Junction-picker mode: only junction stations, whatever Junction says and Clear does.
    bool JunctionsOnly() const { return FJunctionsOnly; }
    void SetJunctionsOnly(bool AValue) { FJunctionsOnly = AValue; }

    // Every part off but the junction-picker mode.
    void Clear();
    // Nothing is held back (in junction-picker mode never).
    bool IsEmpty() const;
    bool Passes(const TWOTStationData &AStation) const;
    // The parts other than the name and number fragments hold.
    bool PassesFlags(const TWOTStationData &AStation) const;

private:

    QString FName;
    QString FNumber;
    TWOTStationTypeSet FTypes;
    bool FBorder = false;
    bool FJunction = false;
    bool FJunctionsOnly = false;
};

// The order of a view: by a key in either direction, or the list's own order (ssList, the
// names' order the list is read in). Stations of equal keys keep the list's order.
struct TWOTStationOrder {
    TStationsSort Key = ssList;
    bool Ascending = true;
    bool operator==(const TWOTStationOrder &) const = default;
};

// The list indexes of the stations that pass AFilter, in the order AOrder. A walk of the
// list's cached order (built on first use of each order), so one call is linear in the
// list and compares no names.
std::vector<int> WOTStationRows(const TWOTStationsList &AList, const TWOTStationFilter &AFilter,
                                const TWOTStationOrder &AOrder = {});

// The station at AIndex begins with the typed fragment: with ANumber its six-digit number
// text, else its name, plain letters matching Polish ones as in the filter (an empty
// fragment begins nothing). Reads the list's cached texts, as the filter does.
bool WOTStationBeginsWith(const TWOTStationsList &AList, int AIndex, const QString &ATyped, bool ANumber);

// Position of the list index AIndex among ARows; -1 when it is not there.
int WOTRowOf(const std::vector<int> &ARows, int AIndex);
