#pragma once
// The table model of a station grid: the stations of the edition's shared, read-only list
// that pass a view's filter, in the view's order. Which stations pass and in what order is
// the data layer's rule (WOTStationRows, shared with the tool); the model holds the rows it
// is given and answers each cell from its station alone (the closed role for a station
// without functions).
//
// A new set of rows under the same order (a filter change) is applied as the rows that
// left and the rows that came, so the view keeps its place and a screen reader its row; an
// order change of the same rows is a layout change; only a new list resets the model.

#include "GridTableModel.h"

#include <QLocale>
#include <vector>

class TWOTStationData;
class TWOTStationsList;

class StationTableModel : public GridTableModel {
    Q_OBJECT
public:
    enum Column { LpColumn, NumberColumn, NameColumn, FunctionsColumn, HoursColumn, TypeColumn, JunctionColumn };

    explicit StationTableModel(QObject *AParent = nullptr);

    // Shows a list (null: none) with no rows yet; the caller keeps it alive while shown.
    void SetStations(const TWOTStationsList *AList);
    const TWOTStationsList *Stations() const { return FList; }
    // The list positions to show, in the order shown.
    void SetRows(std::vector<int> ARows);
    const std::vector<int> &Rows() const { return FRows; }

    // The list position shown in a row; -1 for no such row.
    int ListIndex(int ARow) const;
    // The row showing a list position; -1 when it is not shown.
    int RowOf(int AListIndex) const;
    TWOTStationData *StationAt(int ARow) const;

    int rowCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;

private:
    // More runs of rows than this that leave or come are applied as one block between the
    // rows that stay at both ends: every run costs the view a walk of its rows.
    static constexpr int MaxRuns = 64;

    QString Text(int ARow, int AColumn) const;
    void RebuildRowOf();
    // ANext keeps the order of the rows shown (the rows that stay keep their order).
    void ApplyNarrowed(std::vector<int> ANext, const std::vector<char> &AInNext, const std::vector<char> &AInOld);
    void ApplyBlock(std::vector<int> ANext);
    void ApplyReordered(std::vector<int> ANext);

    const TWOTStationsList *FList = nullptr;
    std::vector<int> FRows;
    // Row of each list position, -1 when not shown.
    std::vector<int> FRowOf;
    QLocale FLocale;
};
