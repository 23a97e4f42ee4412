#pragma once
// The values of the list as they come from the database, checked before the model takes them.
// A database file can be damaged or made by hand: a station type outside the three known, a
// distance of two thousand million kilometres or an identifier of 0 would otherwise travel
// on (a bit shift by the type, an overflowing sum printed as a plausible distance). A value
// outside its range refuses the whole list with a Polish message naming the table, the row
// and the column.

#include "access/DbAccess.h"

#include <QStringList>

#include <limits>

namespace WOTStoredValues {

// Kilometres a stored distance may hold (the importer allows the same).
inline constexpr int MaxKm = 99999;
// Station numbers (six digits).
inline constexpr int MaxNumer = 999999;

// One row of a query result, named for the messages by its table and key columns (the list
// must outlive the row; the names are looked at only for a message).
class TRow {
public:
    TRow(const TDbDataSet &ASet, int ARow, const char *ATable, const QStringList &AKeyColumns)
        : FSet(ASet), FRow(ARow), FTable(ATable), FKeyColumns(AKeyColumns)
    {
    }

    // A positive identifier.
    int Id(int ACol) const { return Integer(ACol, 1, std::numeric_limits<qint32>::max()); }
    // A value within AMin..AMax; null is refused.
    int Integer(int ACol, qint64 AMin, qint64 AMax) const;
    // Kilometres, 0..MaxKm.
    int Km(int ACol) const { return Integer(ACol, 0, MaxKm); }
    // A date (not null).
    QDate Date(int ACol) const;
    // Refuses a value computed from the row (a decoded number) outside AMin..AMax.
    void CheckDecoded(const QString &AColumn, qint64 AValue, qint64 AMin, qint64 AMax) const;

    [[noreturn]] void Fail(const QString &AColumn, const QString &AValue, const QString &AAllowed) const;

private:
    const TDbDataSet &FSet;
    int FRow;
    const char *FTable;
    const QStringList &FKeyColumns;
};

// The refusal's text.
QString RefusalText(const QString &ATable, const QString &ARow, const QString &AColumn, const QString &AValue,
                    const QString &AAllowed);

} // namespace WOTStoredValues
