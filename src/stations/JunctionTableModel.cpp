/*
 * Shows the entries of a junction list whose Filtered() is true as three columns: ordinal,
 * junction station name and distance. FRows holds their list indexes in list order, and data and
 * StationIdAt reach entries only through it.
 */
#include "JunctionTableModel.h"

#include "uWOTData.h"

JunctionTableModel::JunctionTableModel(QObject *AParent) : GridTableModel(AParent)
{
    SetColumns({{QStringLiteral("Lp."), {}, FLocale.toString(999)},
                {QStringLiteral("Nazwa"), {}, {}, true},
                {QStringLiteral("Odległość"), {}, FLocale.toString(99999)}});
}

void JunctionTableModel::SetJunctions(const TWOTJunctionsList *AList)
{
    beginResetModel();
    FList = AList;
    FRows.clear();
    // A null list leaves no rows; a shown entry is kept by its index in the list.
    for (int i = 0; AList && i < AList->Count(); ++i)
        if (AList->Items(i)->Filtered())
            FRows.push_back(i);
    endResetModel();
}

int JunctionTableModel::StationIdAt(int ARow) const
{
    // The bounds check also covers a null list, which has no rows.
    if (ARow < 0 || ARow >= rowCount())
        return 0;
    const TWOTJunctionData *entry = FList->Items(FRows[static_cast<size_t>(ARow)]);
    return entry->StacjaWezlowa() ? entry->StacjaWezlowa()->Id() : 0;
}

int JunctionTableModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

QVariant JunctionTableModel::data(const QModelIndex &AIndex, int ARole) const
{
    // checkIndex rejects rows at or past rowCount(), so FRows is indexed in range and FList is set
    // whenever a row exists.
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TWOTJunctionData *entry = FList->Items(FRows[static_cast<size_t>(AIndex.row())]);
    switch (ARole) {
    // Tooltip and accessible text repeat the display text.
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        switch (AIndex.column()) {
        case 0:
            // The ordinal is the row number plus one in the locale's format, not a field of the
            // entry.
            return FLocale.toString(AIndex.row() + 1);
        case 1:
            return entry->StacjaWezlowa() ? entry->StacjaWezlowa()->Nazwa() : QString();
        case 2:
            return FLocale.toString(entry->Odleglosc());
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        return CellAlignment(AIndex.column());
    default:
        return {};
    }
}
