/*
 * Presents a TDysReport as a flat, read-only table for Qt views. Rows and columns come straight
 * from the report's rows and header, and a parallel grid of reasons supplies the tooltips.
 * SetTable replaces both under a model reset, so attached views drop every index and re-read the
 * counts.
 */
#include "DistanceTableModel.h"

DistanceTableModel::DistanceTableModel(QObject *AParent) : QAbstractTableModel(AParent) {}

void DistanceTableModel::SetTable(const TDysReport &AReport, const QList<QStringList> &AReasons)
{
    beginResetModel();
    FReport = AReport;
    FReasons = AReasons;
    endResetModel();
}

int DistanceTableModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FReport.Rows.size());
}

int DistanceTableModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FReport.Header.size());
}

QVariant DistanceTableModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!AIndex.isValid())
        return {};
    const int row = AIndex.row();
    const int column = AIndex.column();
    switch (ARole) {
    case Qt::DisplayRole:
        return FReport.Rows.value(row).value(column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(FReport.KindOf(column) == TDysColumnKind::Integer ? Qt::AlignRight | Qt::AlignVCenter
                                                                                   : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole: {
        // The reasons grid holds only the station cells, so its column is shifted left by the
        // heading columns: with two heading columns, view column 5 reads reason 3. For a heading
        // column the index is negative and value() gives an empty string, which the next check
        // makes irrelevant.
        const QString reason = FReasons.value(row).value(column - FReport.RowHeadingColumns);
        if (column < FReport.RowHeadingColumns)
            return FReport.Rows.value(row).value(column);
        const QString relation = QStringLiteral("%1 – %2").arg(FReport.Rows.value(row).value(0),
                                                               FReport.Header.value(column));
        return reason.isEmpty() ? relation : relation + QStringLiteral(": ") + reason;
    }
    default:
        return {};
    }
}

QVariant DistanceTableModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    if (ARole == Qt::DisplayRole)
        return FReport.Header.value(ASection);
    return {};
}
