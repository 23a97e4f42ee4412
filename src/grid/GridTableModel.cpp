/*
 * Keeps a grid's column definitions and answers them as the column count and header data, while a
 * descendant supplies the rows and data(). SetColumns replaces the columns inside a model reset
 * and recomputes whether any column has a group, which Grouped() then reports. CellAlignment and
 * RowsChanged are helpers a descendant calls from data() and after its rows change.
 */
#include "GridTableModel.h"

#include <QFont>
#include <algorithm>

void GridTableModel::SetColumns(std::vector<TGridColumn> AColumns)
{
    beginResetModel();
    FColumns = std::move(AColumns);
    // FGrouped is worked out only here, so Grouped() always follows the columns of the last
    // SetColumns call.
    FGrouped = std::any_of(FColumns.cbegin(), FColumns.cend(),
                           [](const TGridColumn &AColumn) { return !AColumn.Group.isEmpty(); });
    endResetModel();
}

int GridTableModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant GridTableModel::CellAlignment(int AColumn) const
{
    if (AColumn < 0 || AColumn >= columnCount())
        return {};
    // Vertical centring is added to the column's own alignment; a column outside the range gives
    // an invalid QVariant.
    return QVariant::fromValue(FColumns[static_cast<size_t>(AColumn)].Alignment | Qt::AlignVCenter);
}

QVariant GridTableModel::BoldFont()
{
    // Only the weight is set: the view's delegate takes the rest from the view's font.
    QFont bold;
    bold.setBold(true);
    return bold;
}

void GridTableModel::RowsChanged(int AFirst, int ALast)
{
    // An empty or reversed range, rows outside the model, or a model without columns emits
    // nothing, so index() is never asked for a cell that does not exist.
    if (AFirst <= ALast && AFirst >= 0 && ALast < rowCount() && columnCount() > 0)
        emit dataChanged(index(AFirst, 0), index(ALast, columnCount() - 1));
}

QVariant GridTableModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    // The vertical header numbers rows from 1: section 0 shows 1.
    if (AOrientation == Qt::Vertical)
        return ARole == Qt::DisplayRole ? QVariant(ASection + 1) : QVariant();
    if (ASection < 0 || ASection >= columnCount())
        return {};
    const TGridColumn &column = FColumns[static_cast<size_t>(ASection)];
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        QStringList parts;
        // Empty parts are skipped: group "Stacja" with caption "nazwa" gives "Stacja nazwa", an
        // empty group gives the caption alone, and both empty give an empty string.
        for (const QString &part : {column.Group, column.Caption})
            if (!part.isEmpty())
                parts << part;
        return parts.join(u' ');
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.HeaderAlignment | Qt::AlignVCenter);
    case CaptionRole:
        return column.Caption;
    case GroupRole:
        return column.Group;
    case WidestTextRole:
        return column.WidestText;
    case StretchRole:
        return column.Stretch;
    case NarrowTextRole:
        return column.NarrowText;
    case WholeNumberRole:
        return column.WholeNumber;
    default:
        return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex &AIndex) const
{
    // The root index gets no flags; each cell is enabled and selectable but not editable.
    return AIndex.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}
