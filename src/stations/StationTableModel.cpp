/*
 * Shows a chosen subset of a stations list, in a chosen order, as seven columns. FRows maps each
 * table row to a list index and FRowOf maps back, -1 for a station not shown; RebuildRowOf
 * restores that inverse after each change. SetStations starts a list with no rows, and SetRows
 * then moves the table to a new row list by one of three kinds of notification: removals and
 * insertions when the stations already shown keep their order, a layout change when only the order
 * differs, otherwise the replacement of one block. Text derives the ordinal from the row, so the
 * paths that shift rows also signal dataChanged on LpColumn.
 */
#include "StationTableModel.h"

#include "uWOTData.h"

#include <algorithm>

StationTableModel::StationTableModel(QObject *AParent) : GridTableModel(AParent)
{
    SetColumns({{.Caption = QStringLiteral("Lp."), .WidestText = FLocale.toString(999999), .WholeNumber = true},
                {QStringLiteral("Numer"), {}, QStringLiteral("000000")},
                {QStringLiteral("Nazwa"), {}, {}, true},
                // The two free-text columns give up width on a small screen, so that Typ and
                // Węzeł stay in view beside them.
                {.Caption = QStringLiteral("Czynności"),
                 .WidestText = QStringLiteral("CW ŁP RB WG WW"),
                 .NarrowText = QStringLiteral("CW ŁP RB")},
                {.Caption = QStringLiteral("Czynna"),
                 .WidestText = QStringLiteral("w dni robocze 6.00–22.00"),
                 .NarrowText = QStringLiteral("Pn-Pt 7.00-15.00")},
                {QStringLiteral("Typ"), {}, QStringLiteral("LHS"), false, Qt::AlignHCenter},
                {QStringLiteral("Węzeł"), {}, QStringLiteral("Tak"), false, Qt::AlignHCenter}});
}

void StationTableModel::SetStations(const TWOTStationsList *AList)
{
    beginResetModel();
    FList = AList;
    FRows.clear();
    // Rows stay empty until SetRows; FRowOf gets one slot per list entry, all -1.
    FRowOf.assign(AList ? static_cast<size_t>(AList->Count()) : 0, -1);
    endResetModel();
}

void StationTableModel::RebuildRowOf()
{
    std::fill(FRowOf.begin(), FRowOf.end(), -1);
    // Each FRows entry is below FRowOf.size() because SetRows drops indexes out of range; an index
    // listed twice keeps its last row.
    for (size_t r = 0; r < FRows.size(); ++r)
        FRowOf[static_cast<size_t>(FRows[r])] = static_cast<int>(r);
}

void StationTableModel::SetRows(std::vector<int> ARows)
{
    const size_t count = FRowOf.size();
    // Indexes outside the list are dropped, and an unchanged row list emits nothing.
    std::erase_if(ARows, [count](int AIndex) { return AIndex < 0 || static_cast<size_t>(AIndex) >= count; });
    if (ARows == FRows)
        return;
    // inNext and inOld flag, per list index, presence in the new and in the old rows.
    std::vector<char> inNext(count, 0);
    for (int index : ARows)
        inNext[static_cast<size_t>(index)] = 1;
    std::vector<char> inOld(count, 0);
    for (int index : FRows)
        inOld[static_cast<size_t>(index)] = 1;
    // The rows that stay keep their order under a filter change; under another order they
    // do not.
    bool sameOrder = true;
    int lastRow = -1;
    bool sameSet = ARows.size() == FRows.size();
    // sameOrder holds when the stations already shown come in ascending old rows; sameSet also
    // needs no newcomers and an equal count. From [5,7,9], the list [7,9,4] is narrowed (5 leaves,
    // 4 comes), [9,5,7] reordered and [9,5,4] a block.
    for (int index : ARows) {
        const int row = FRowOf[static_cast<size_t>(index)];
        if (row < 0) {
            sameSet = false;
            continue;
        }
        sameOrder = sameOrder && row > lastRow;
        lastRow = row;
    }
    if (sameOrder)
        ApplyNarrowed(std::move(ARows), inNext, inOld);
    else if (sameSet)
        ApplyReordered(std::move(ARows));
    else
        ApplyBlock(std::move(ARows));
}

void StationTableModel::ApplyNarrowed(std::vector<int> ANext, const std::vector<char> &AInNext,
                                      const std::vector<char> &AInOld)
{
    // The runs of rows that leave, bottom up, and of rows that come, top down.
    std::vector<std::pair<int, int>> removed;
    // Runs are taken bottom up, so removing one does not shift the rows of those still to remove.
    for (int r = static_cast<int>(FRows.size()) - 1; r >= 0; --r) {
        if (AInNext[static_cast<size_t>(FRows[static_cast<size_t>(r)])])
            continue;
        const int last = r;
        while (r > 0 && !AInNext[static_cast<size_t>(FRows[static_cast<size_t>(r - 1)])])
            --r;
        removed.emplace_back(r, last);
    }
    std::vector<std::pair<int, int>> inserted;
    // Insert runs are positions in ANext; once the removals are done the rows above each run
    // already match ANext, so inserting top down lands every run on its final rows. From [5,7,9]
    // to [7,9,4]: row 0 goes, then 4 enters at row 2.
    for (int i = 0; i < static_cast<int>(ANext.size()); ++i) {
        if (AInOld[static_cast<size_t>(ANext[static_cast<size_t>(i)])])
            continue;
        int last = i;
        while (last + 1 < static_cast<int>(ANext.size()) && !AInOld[static_cast<size_t>(ANext[static_cast<size_t>(last + 1)])])
            ++last;
        inserted.emplace_back(i, last);
        i = last;
    }
    // Past MaxRuns runs, a single block replacement is used instead.
    if (removed.size() + inserted.size() > MaxRuns) {
        ApplyBlock(std::move(ANext));
        return;
    }
    for (const auto &[first, last] : removed) {
        beginRemoveRows({}, first, last);
        for (int r = first; r <= last; ++r)
            FRowOf[static_cast<size_t>(FRows[static_cast<size_t>(r)])] = -1;
        FRows.erase(FRows.begin() + first, FRows.begin() + last + 1);
        endRemoveRows();
    }
    for (const auto &[first, last] : inserted) {
        beginInsertRows({}, first, last);
        FRows.insert(FRows.begin() + first, ANext.begin() + first, ANext.begin() + last + 1);
        endInsertRows();
    }
    // The insertions leave FRowOf untouched and the removals shifted rows, so it is rebuilt once
    // here.
    RebuildRowOf();
    // The ordinal column counts the rows: below the first change it shows other numbers.
    const int firstChange = std::min(removed.empty() ? rowCount() : removed.back().first,
                                     inserted.empty() ? rowCount() : inserted.front().first);
    // removed.back() is the topmost removed run and inserted.front() the topmost inserted one;
    // rows above the smaller keep their ordinals, and a change only at the end emits nothing.
    if (firstChange < rowCount())
        emit dataChanged(index(firstChange, LpColumn), index(rowCount() - 1, LpColumn));
}

void StationTableModel::ApplyBlock(std::vector<int> ANext)
{
    // The rows that stay at the top and at the bottom stay; the block between them is
    // replaced.
    size_t prefix = 0;
    // Old [1,2,3,4] and new [1,5,6,4] share a prefix and a suffix of 1, so rows 1 to 2 are removed
    // and new rows 1 to 2 inserted; appending to the old rows removes nothing.
    while (prefix < FRows.size() && prefix < ANext.size() && FRows[prefix] == ANext[prefix])
        ++prefix;
    size_t suffix = 0;
    // The suffix is bounded by what remains after the prefix on both sides, so the two never
    // overlap and the unsigned subtraction cannot wrap.
    while (suffix < FRows.size() - prefix && suffix < ANext.size() - prefix
           && FRows[FRows.size() - 1 - suffix] == ANext[ANext.size() - 1 - suffix])
        ++suffix;
    const int oldLast = static_cast<int>(FRows.size() - suffix) - 1;
    const int newLast = static_cast<int>(ANext.size() - suffix) - 1;
    const int first = static_cast<int>(prefix);
    if (oldLast >= first) {
        beginRemoveRows({}, first, oldLast);
        FRows.erase(FRows.begin() + first, FRows.begin() + oldLast + 1);
        endRemoveRows();
    }
    if (newLast >= first) {
        beginInsertRows({}, first, newLast);
        FRows.insert(FRows.begin() + first, ANext.begin() + first, ANext.begin() + newLast + 1);
        endInsertRows();
    }
    // FRowOf still describes the old rows here; the rebuild brings it in line.
    RebuildRowOf();
    if (first < rowCount())
        emit dataChanged(index(first, LpColumn), index(rowCount() - 1, LpColumn));
}

void StationTableModel::ApplyReordered(std::vector<int> ANext)
{
    // The same stations in another order: the view's indexes follow their stations.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The list index behind each persistent index is read before FRows changes, so the view's
    // selection and current cell follow their stations to their new rows.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> listIndexes;
    listIndexes.reserve(static_cast<size_t>(before.size()));
    for (const QModelIndex &index : before)
        listIndexes.push_back(ListIndex(index.row()));
    FRows = std::move(ANext);
    RebuildRowOf();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = RowOf(listIndexes[static_cast<size_t>(i)]);
        // A station no longer shown gets an invalid index.
        after << (row >= 0 ? index(row, before[i].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    // No dataChanged for LpColumn: Text numbers rows by position, so the ordinals stay 1 to n
    // after the reorder.
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int StationTableModel::ListIndex(int ARow) const
{
    return ARow >= 0 && ARow < rowCount() ? FRows[static_cast<size_t>(ARow)] : -1;
}

int StationTableModel::RowOf(int AListIndex) const
{
    return AListIndex >= 0 && static_cast<size_t>(AListIndex) < FRowOf.size() ? FRowOf[static_cast<size_t>(AListIndex)]
                                                                                : -1;
}

TWOTStationData *StationTableModel::StationAt(int ARow) const
{
    const int index = ListIndex(ARow);
    // Null for a row out of range, for no list, or for an index the list no longer has.
    return index >= 0 && FList && index < FList->Count() ? FList->Items(index) : nullptr;
}

int StationTableModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

QString StationTableModel::Text(int ARow, int AColumn) const
{
    TWOTStationData *station = StationAt(ARow);
    if (!station)
        return {};
    switch (AColumn) {
    case LpColumn:
        // Counts the shown rows, not positions in the list.
        return FLocale.toString(ARow + 1);
    case NumberColumn:
        return station->NumerAsString();
    case NameColumn:
        return station->Nazwa();
    case FunctionsColumn:
        return station->CzynnosciAsString();
    case HoursColumn:
        return station->ZakresCzasu();
    case TypeColumn:
        return station->TypAsString();
    case JunctionColumn:
        return station->Wezlowa() ? QStringLiteral("Tak") : QString();
    default:
        return {};
    }
}

QVariant StationTableModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return Text(AIndex.row(), AIndex.column());
    case Qt::TextAlignmentRole:
        return CellAlignment(AIndex.column());
    case ClosedRole: {
        const TWOTStationData *station = StationAt(AIndex.row());
        // True for a station with no Czynnosci entries; a missing station gives false.
        return station && station->Czynnosci()->Count() == 0;
    }
    default:
        return {};
    }
}
