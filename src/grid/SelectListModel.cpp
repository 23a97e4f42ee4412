/*
 * Presents a TSelectList as a flat Qt table model. FRows maps each model row to a list index; for
 * a TFilterList only items whose Filtered() is true get rows. FRowOfItem maps back, with -1 for
 * hidden items. Binding a list, owned or attached, rebuilds both maps inside one model reset.
 * data() answers alignment for any valid cell, numbers the ordinal column, and hands every other
 * cell to ItemData.
 */
#include "SelectListModel.h"

#include <QLocale>

SelectListModel::~SelectListModel() = default;

void SelectListModel::SetDataList(std::unique_ptr<TSelectList> AList)
{
    // The old list goes only after the rows stopped showing it.
    std::unique_ptr<TSelectList> old = std::move(FOwnedList);
    FOwnedList = std::move(AList);
    BindDataList(FOwnedList.get());
}

void SelectListModel::AttachDataList(TSelectList *AList)
{
    // The previously owned list is destroyed when old leaves scope, so after the rebind rather
    // than before it.
    std::unique_ptr<TSelectList> old = std::move(FOwnedList);
    BindDataList(AList);
}

void SelectListModel::BindDataList(TSelectList *AList)
{
    FDataList = AList;
    RefreshRows();
}

void SelectListModel::BuildRows(std::vector<int> &ARows) const
{
    if (!FDataList)
        return;
    const int count = FDataList->Count();
    ARows.reserve(static_cast<size_t>(count));
    if (const auto *filtered = dynamic_cast<const TFilterList *>(FDataList)) {
        for (int i = 0; i < count; ++i)
            if (filtered->Items(i)->Filtered())
                ARows.push_back(i);
    } else {
        for (int i = 0; i < count; ++i)
            ARows.push_back(i);
    }
}

void SelectListModel::RefreshRows()
{
    std::vector<int> rows;
    BuildRows(rows);
    beginResetModel();
    FRows = std::move(rows);
    // The reverse map covers the whole list, not just the shown rows. For example, FRows {0, 2, 5}
    // gives FRowOfItem[2] = 1 and FRowOfItem[1] = -1.
    FRowOfItem.assign(FDataList ? static_cast<size_t>(FDataList->Count()) : 0, -1);
    for (size_t r = 0; r < FRows.size(); ++r)
        if (FRows[r] >= 0 && static_cast<size_t>(FRows[r]) < FRowOfItem.size())
            FRowOfItem[static_cast<size_t>(FRows[r])] = static_cast<int>(r);
    endResetModel();
}

void SelectListModel::ClearRows()
{
    beginResetModel();
    FRows.clear();
    FRowOfItem.clear();
    endResetModel();
}

int SelectListModel::ItemIndex(int ARow) const
{
    if (ARow < 0 || ARow >= static_cast<int>(FRows.size()))
        return -1;
    const int index = FRows[static_cast<size_t>(ARow)];
    // Gives -1 when no list is bound, or when a stored index is past the list's current Count.
    return FDataList && index < FDataList->Count() ? index : -1;
}

TPersistent *SelectListModel::ItemAt(int ARow) const
{
    const int index = ItemIndex(ARow);
    return index < 0 ? nullptr : FDataList->Items(index);
}

int SelectListModel::RowOfItem(int AIndex) const
{
    if (AIndex < 0 || AIndex >= static_cast<int>(FRowOfItem.size()))
        return -1;
    return FRowOfItem[static_cast<size_t>(AIndex)];
}

int SelectListModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

QVariant SelectListModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (ARole == Qt::TextAlignmentRole)
        return CellAlignment(AIndex.column());
    const TPersistent *item = ItemAt(AIndex.row());
    if (!item)
        return {};
    if (AIndex.column() == FOrdinalColumn && (ARole == Qt::DisplayRole || ARole == Qt::AccessibleTextRole)) {
        static const QLocale polish(QLocale::Polish, QLocale::Poland);
        // The ordinal counts rows from 1, so row 0 shows 1.
        return polish.toString(AIndex.row() + 1);
    }
    // Accessible text is fetched as display text, so both roles read the same string.
    return ItemData(item, AIndex.column(), ARole == Qt::AccessibleTextRole ? int(Qt::DisplayRole) : ARole);
}
