/*
 * Passes row counts and cell data straight through to a TGridSource, storing no cells of its own.
 * FSource is kept as a pointer and read on every call, so the source must outlive the model.
 */
#include "MvGridModel.h"

TMvGridModel::TMvGridModel(const TGridSource *ASource, QObject *AParent) : GridTableModel(AParent), FSource(ASource)
{
}

void TMvGridModel::Reset()
{
    // A reset with nothing in between makes views drop what they hold and ask rowCount and data
    // again.
    beginResetModel();
    endResetModel();
}

int TMvGridModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : FSource->GridRowCount();
}

QVariant TMvGridModel::data(const QModelIndex &AIndex, int ARole) const
{
    // Invalid indexes, and those with a parent, give an invalid QVariant before the source is
    // asked.
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (ARole) {
    case Qt::TextAlignmentRole:
        return CellAlignment(AIndex.column());
    // Accessible text is the cell's display text.
    case Qt::AccessibleTextRole:
        return FSource->GridCellData(AIndex.column(), AIndex.row(), Qt::DisplayRole);
    default:
        return FSource->GridCellData(AIndex.column(), AIndex.row(), ARole);
    }
}
