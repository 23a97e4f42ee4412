#pragma once
// The table model of the carriage route: one row per entry of the route (station 1 with its
// transition and junction station, the junctions passed, station 2's junction and transition
// station, station 2) with the kilometres of each leg and the running total.
//
// It keeps its own copy of what each row shows, taken when the route tells it changed
// (Sync), so a row never reads an entry that is gone. Sync edits the rows the way the route
// changed: entries that left are removed, a moved entry is moved, new ones are inserted,
// and the rest are updated in place; the view's current cell, the selection and a screen
// reader's place follow the stations instead of being reset.

#include "GridTableModel.h"
#include "uWOTData.h"

#include <vector>

class RouteModel : public GridTableModel {
    Q_OBJECT
public:
    enum Column { LpColumn, NumberColumn, NameColumn, DistanceColumn, TotalColumn };

    explicit RouteModel(QObject *AParent = nullptr);

    // The route shown (not owned; null: none). Its rows follow it on the next Sync.
    void SetRoute(const TWOTSelectedStationsList *ARoute);
    // Brings the rows in line with the route.
    void Sync();
    // Total of the route's legs, as of the last Sync.
    int Distance() const { return FRows.empty() ? 0 : FRows.back().Total; }
    // The station shown in a row; 0 for no such row.
    int StationIdAt(int ARow) const;

    int rowCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;

private:
    struct Row {
        int StationId = 0;
        QString Number;
        QString Name;
        TWOTSelectedStationGroup Group = sgPosrednia;
        TWOTSelectedStationKind Kind = skPoczatkowa;
        int Distance = 0;
        int Total = 0;
        // Station 1 or station 2 itself at its end of the route: drawn bold.
        bool End = false;
    };

    std::vector<Row> Snapshot() const;
    QString Text(const Row &ARow, int ARowNumber, int AColumn) const;
    // The rows' stations in order; false when a station is there twice (then the rows are
    // replaced as a whole).
    static bool Keys(const std::vector<Row> &ARows, std::vector<int> &AKeys);
    void ReplaceAll(std::vector<Row> ANext);

    const TWOTSelectedStationsList *FRoute = nullptr;
    std::vector<Row> FRows;
};
