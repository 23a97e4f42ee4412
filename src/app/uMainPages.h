#pragma once
// The three pages of the main window as the window uses them. The window talks to its pages
// only through these two classes: the program's pages stand behind them (uMainPages.cpp),
// and tests put simple stand-ins of their own in. What a page tells the window comes as a
// signal.

#include "DysReport.h"
#include "history/CalculationHistory.h"

#include <QObject>
#include <memory>

class QWidget;
class TDMMain;
class TDMWOT;
class TWOTStationsList;

// Page 1: the stations of the list, filtered.
class TStationsPageSlot : public QObject {
    Q_OBJECT
public:
    virtual QWidget *Widget() = 0;
    // The list the page shows through its own filter and order: the data module's shared
    // list, read-only, never copied. The caller keeps it alive while the page holds it.
    virtual void SetStationsList(const TWOTStationsList *AList) = 0;
    // The identifier of the station in the selected row; 0 when none.
    virtual int SelectedId() const = 0;
    // The number of stations that pass the page's filter.
    virtual int FilteredCount() const = 0;
    // Puts the focus into the station grid when it can take it.
    virtual void FocusGrid() = 0;
    // The stations the filter shows, as a sheet to print or export; empty by default.
    virtual TDysReport Report() { return {}; }

signals:
    // The list or the filter changed (the station count may have changed).
    void dataChanged();
    // The user asked to take the selected station over (select action, double click, or
    // Enter in the grid).
    void takeOverRequested();
};

// Pages 2 and 3: a relation of two stations.
class TDistancePageSlot : public QObject {
    Q_OBJECT
public:
    virtual QWidget *Widget() = 0;
    // The shared list, as for the stations page; the page's stations are re-bound to it.
    virtual void SetStationsList(const TWOTStationsList *AList) = 0;
    // Focuses the number field of the station to be entered next.
    virtual void FrameEnter() = 0;
    // AFrame 1 or 2: the station's identifier, 0 when the entry is empty; setting shows it.
    virtual int StationId(int AFrame) const = 0;
    virtual void SetStationId(int AFrame, int AId) = 0;
    // Recomputes the page's result from its two stations.
    virtual void ComputeDistances() = 0;
    // The result shown (relation, calculation date, the table of the page's grid), as a
    // sheet to print or export; without rows while there is no result. Empty by default.
    virtual TDysReport Report() { return {}; }
    // The relation and figure the page shows, as a record of the history (the caller adds
    // the day, the edition and the time); false while the page shows no complete result.
    virtual bool Calculation(TCalculationRecord &) const { return false; }
    // Shows the relation of ARecord (for a route, every station in its place), found in the
    // page's list by number and name, and computes it afresh. Raises MvException naming a
    // station the list does not have.
    virtual void Recall(const TCalculationRecord &) {}

signals:
    // An entry frame asks to move on to the next control.
    void selectNextRequested();
    // What the page shows as its result has changed.
    void resultChanged();
};

struct TMainPages {
    std::unique_ptr<TStationsPageSlot> Stations;
    std::unique_ptr<TDistancePageSlot> Minimal;
    std::unique_ptr<TDistancePageSlot> Real;
};

// The program's own three pages, coloured from the main data module.
TMainPages CreateProgramPages(TDMMain &ADMMain, TDMWOT &ADMWOT);
