#include "MvGridModel.h"

#include <algorithm>

TMvGridModel::TMvGridModel(const TGridSource *ASource, QObject *AParent)
    : QAbstractTableModel(AParent), FSource(ASource)
{
}

void TMvGridModel::SetColumns(std::vector<TGridColumn> AColumns)
{
    beginResetModel();
    FColumns = std::move(AColumns);
    FGrouped = std::any_of(FColumns.cbegin(), FColumns.cend(),
                           [](const TGridColumn &AColumn) { return !AColumn.Group.isEmpty(); });
    endResetModel();
}

void TMvGridModel::Reset()
{
    beginResetModel();
    endResetModel();
}

void TMvGridModel::Restyle()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

TGridCellStyle TMvGridModel::CellStyle(int ACol, int ARow) const
{
    TGridCellStyle style;
    if (ACol >= 0 && ACol < columnCount()) {
        const TGridColumn &column = FColumns[static_cast<size_t>(ACol)];
        style.Alignment = ARow < 0 ? column.HeaderAlignment : column.Alignment;
    }
    if (ARow < 0)
        FSource->GridHeaderStyle(ACol, style);
    else
        FSource->GridCellStyle(ACol, ARow, style);
    return style;
}

int TMvGridModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : FSource->GridRowCount();
}

int TMvGridModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TMvGridModel::StyleData(const TGridCellStyle &AStyle, int ARole) const
{
    switch (ARole) {
    case Qt::FontRole:
        return AStyle.Font;
    case Qt::BackgroundRole:
        return AStyle.Back;
    case Qt::ForegroundRole:
        return AStyle.Fore;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AStyle.Alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TMvGridModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!AIndex.isValid())
        return {};
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return FSource->GridCellText(AIndex.column(), AIndex.row());
    case Qt::FontRole:
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::TextAlignmentRole:
        return StyleData(CellStyle(AIndex.column(), AIndex.row()), ARole);
    default:
        return {};
    }
}

QVariant TMvGridModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation == Qt::Vertical)
        return ARole == Qt::DisplayRole ? QVariant(ASection + 1) : QVariant();
    if (ASection < 0 || ASection >= columnCount())
        return {};
    const TGridColumn &column = FColumns[static_cast<size_t>(ASection)];
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        QStringList parts;
        for (const QString &part : {column.Group, column.Caption})
            if (!part.isEmpty())
                parts << part;
        return parts.join(u' ');
    }
    case CaptionRole:
        return column.Caption;
    case GroupRole:
        return column.Group;
    case WidestTextRole:
        return column.WidestText;
    case StretchRole:
        return column.Stretch;
    case Qt::FontRole:
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::TextAlignmentRole:
        return StyleData(CellStyle(ASection, -1), ARole);
    default:
        return {};
    }
}

Qt::ItemFlags TMvGridModel::flags(const QModelIndex &AIndex) const
{
    return AIndex.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
