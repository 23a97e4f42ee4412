#pragma once
// The table model of a list frame that shows a TSelectList of its own (the generic frames:
// the sample grid, tests and benchmarks). It stores no cell: it asks its source for the
// number of rows and for a cell's data per role. The program's own lists have models that
// hold their rows (StationTableModel, JunctionTableModel, CandidateTableModel, RouteModel).

#include "GridTableModel.h"

// What the model asks of the frame it shows. Rows and columns count from 0, without the
// header.
class TGridSource {
public:
    virtual ~TGridSource() = default;
    virtual int GridRowCount() const = 0;
    // Display text, tooltip and the custom roles of GridTableModel; alignment comes from the
    // column.
    virtual QVariant GridCellData(int ACol, int ARow, int ARole) const = 0;
};

class TMvGridModel : public GridTableModel {
    Q_OBJECT
public:
    TMvGridModel(const TGridSource *ASource, QObject *AParent);

    // The rows were rebuilt (a new list, another filter or order).
    void Reset();

    int rowCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;

private:
    const TGridSource *FSource;
};
