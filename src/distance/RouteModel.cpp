/*
 * Mirrors a selected-stations route as rows the model copies for itself. Snapshot reads the route
 * into fresh rows with running totals. Sync matches those against the current rows by station id
 * and reports the difference to views as removals, single-row moves and inserts. It then
 * overwrites every row and signals one change across all of them. If a station id occurs twice on
 * either side, Sync skips the matching and replaces all rows outright.
 */
#include "RouteModel.h"

#include "NumberText.h"

#include <algorithm>
#include <unordered_set>

namespace {

QString Km(int AValue) { return groupedNumber(AValue); }

} // namespace

RouteModel::RouteModel(QObject *AParent) : GridTableModel(AParent)
{
    // The kilometre captions take two lines over their short numbers, so the route fits a
    // narrow side panel (the view's header wraps them).
    SetColumns({{.Caption = QStringLiteral("Lp."), .WidestText = groupedNumber(999), .Alignment = Qt::AlignRight,
                 .WholeNumber = true},
                {QStringLiteral("Numer"), {}, QStringLiteral("000000")},
                {QStringLiteral("Nazwa"), {}, {}, true},
                {.Caption = QStringLiteral("Odległość (km)"), .WidestText = Km(99999), .Alignment = Qt::AlignRight,
                 .WholeNumber = true},
                {.Caption = QStringLiteral("Narastająco (km)"), .WidestText = Km(99999), .Alignment = Qt::AlignRight,
                 .WholeNumber = true}});
}

void RouteModel::SetRoute(const TWOTSelectedStationsList *ARoute)
{
    // Only stores the pointer; data reads FRows, not FRoute, so rows show the old route until
    // Sync.
    FRoute = ARoute;
}

int RouteModel::StationIdAt(int ARow) const
{
    // Gives 0 for negative rows and rows past the end.
    return ARow >= 0 && ARow < rowCount() ? FRows[static_cast<size_t>(ARow)].StationId : 0;
}

std::vector<RouteModel::Row> RouteModel::Snapshot() const
{
    std::vector<Row> rows;
    // A null route yields no rows.
    const int count = FRoute ? FRoute->Count() : 0;
    rows.reserve(static_cast<size_t>(count));
    int total = 0;
    for (int i = 0; i < count; ++i) {
        const TWOTSelectedStationData *entry = FRoute->Items(i);
        const TWOTStationData *station = entry->Station();
        Row row;
        row.StationId = entry->StationId();
        row.Number = station ? station->NumerAsString() : QString();
        row.Name = station ? station->Nazwa() : QString();
        row.Group = entry->StationGroup();
        row.Kind = entry->StationKind();
        row.Distance = entry->Distance();
        // The total adds up the legs in order: legs 0, 12 and 30 give totals 0, 12 and 42.
        total += row.Distance;
        row.Total = total;
        // Bold only when the first row is in the start group or the last row is in the end group;
        // those groups elsewhere in the route stay normal.
        row.End = (i == 0 && row.Group == sgPoczatkowa) || (i == count - 1 && row.Group == sgKoncowa);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool RouteModel::Keys(const std::vector<Row> &ARows, std::vector<int> &AKeys)
{
    AKeys.clear();
    std::unordered_set<int> seen;
    for (const Row &row : ARows) {
        // A second row with the same station makes matching by id ambiguous, so Keys gives up.
        if (!seen.insert(row.StationId).second)
            return false;
        AKeys.push_back(row.StationId);
    }
    return true;
}

void RouteModel::ReplaceAll(std::vector<Row> ANext)
{
    // Removal and insertion are each reported only when non-empty, since an empty range would pass
    // a last index below the first.
    if (!FRows.empty()) {
        beginRemoveRows({}, 0, rowCount() - 1);
        FRows.clear();
        endRemoveRows();
    }
    if (!ANext.empty()) {
        beginInsertRows({}, 0, static_cast<int>(ANext.size()) - 1);
        FRows = std::move(ANext);
        endInsertRows();
    }
}

void RouteModel::Sync()
{
    std::vector<Row> next = Snapshot();
    std::vector<int> oldKeys;
    std::vector<int> newKeys;
    if (!Keys(FRows, oldKeys) || !Keys(next, newKeys)) {
        ReplaceAll(std::move(next));
        return;
    }
    // staying holds the stations of the new rows, present those of the old rows.
    const std::unordered_set<int> staying(newKeys.cbegin(), newKeys.cend());
    const std::unordered_set<int> present(oldKeys.cbegin(), oldKeys.cend());

    // The stations that left the route, bottom up, a run of neighbours at a time.
    for (int r = rowCount() - 1; r >= 0; --r) {
        if (staying.count(FRows[static_cast<size_t>(r)].StationId))
            continue;
        const int last = r;
        while (r > 0 && !staying.count(FRows[static_cast<size_t>(r - 1)].StationId))
            --r;
        beginRemoveRows({}, r, last);
        FRows.erase(FRows.begin() + r, FRows.begin() + last + 1);
        endRemoveRows();
    }

    // The stations that stayed, into the route's order, one moved row at a time (moving a
    // junction up or down is one move).
    std::vector<int> order;
    // order is the new order restricted to stations that were already there, which after the
    // removals are exactly FRows' stations, so both have the same length.
    for (int key : newKeys)
        if (present.count(key))
            order.push_back(key);
    // Rows before i already match; the wanted station is found further down and rotated up to i.
    // Example: for rows C A B and order A B C, i = 0 moves A from 1 to 0 (A C B), i = 1 moves B
    // from 2 to 1 (A B C), and i = 2 already matches.
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        if (FRows[static_cast<size_t>(i)].StationId == order[static_cast<size_t>(i)])
            continue;
        int from = i + 1;
        // The search always stops, because each key in order is still among the rows after the
        // removals.
        while (FRows[static_cast<size_t>(from)].StationId != order[static_cast<size_t>(i)])
            ++from;
        beginMoveRows({}, from, from, {}, i);
        std::rotate(FRows.begin() + i, FRows.begin() + from, FRows.begin() + from + 1);
        endMoveRows();
    }

    // The new stations, top down, a run of neighbours at a time.
    for (int i = 0; i < static_cast<int>(next.size()); ++i) {
        if (present.count(newKeys[static_cast<size_t>(i)]))
            continue;
        int last = i;
        while (last + 1 < static_cast<int>(next.size()) && !present.count(newKeys[static_cast<size_t>(last + 1)]))
            ++last;
        beginInsertRows({}, i, last);
        FRows.insert(FRows.begin() + i, next.begin() + i, next.begin() + last + 1);
        endInsertRows();
        // Skips the run just inserted.
        i = last;
    }

    // Every row in place: its texts, legs and totals as the route has them now.
    FRows = std::move(next);
    // One change notice covers every row, since a changed leg also shifts every total below it.
    RowsChanged(0, rowCount() - 1);
}

int RouteModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

QString RouteModel::Text(const Row &ARow, int ARowNumber, int AColumn) const
{
    switch (AColumn) {
    case LpColumn:
        return groupedNumber(ARowNumber + 1);
    case NumberColumn:
        return ARow.Number;
    case NameColumn:
        return ARow.Name;
    case DistanceColumn:
        return Km(ARow.Distance);
    case TotalColumn:
        return Km(ARow.Total);
    default:
        return {};
    }
}

QVariant RouteModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = FRows[static_cast<size_t>(AIndex.row())];
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return Text(row, AIndex.row(), AIndex.column());
    case Qt::TextAlignmentRole:
        return CellAlignment(AIndex.column());
    case Qt::FontRole:
        return row.End ? BoldFont() : QVariant();
    case SideRole:
        // The start group is side 1, the end group side 2, and any other group 0.
        return row.Group == sgPoczatkowa ? 1 : row.Group == sgKoncowa ? 2 : 0;
    case StationKindRole:
        return int(row.Kind);
    default:
        return {};
    }
}
