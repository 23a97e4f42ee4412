/*
 * Reads typed values from one row of a query result and refuses any out-of-range or null value by
 * throwing an MvException whose Polish text names the table, the row, the column, the value and
 * the allowed range.
 */
#include "WOTStoredValues.h"

#include <QLocale>

namespace WOTStoredValues {

namespace {

QString Range(qint64 AMin, qint64 AMax)
{
    return QStringLiteral("%1..%2").arg(AMin).arg(AMax);
}

} // namespace

int TRow::Integer(int ACol, qint64 AMin, qint64 AMax) const
{
    const QString column = FSet.FieldName(ACol);
    // Null is refused before conversion, since toLongLong would otherwise read it as an accepted
    // 0.
    if (FSet.IsNull(FRow, ACol))
        Fail(column, QStringLiteral("null"), Range(AMin, AMax));
    const QVariant &value = FSet.Value(FRow, ACol);
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // The range is checked in qint64 before the cast to int: Km given 2000000000 fails with value
    // "2000000000" and allowed "0..99999".
    if (!ok || number < AMin || number > AMax)
        Fail(column, value.toString(), Range(AMin, AMax));
    return static_cast<int>(number);
}

QDate TRow::Date(int ACol) const
{
    const QDate date = FSet.AsDate(FRow, ACol);
    // The message tells a null apart from a stored text that is no date.
    if (!date.isValid())
        Fail(FSet.FieldName(ACol), FSet.IsNull(FRow, ACol) ? QStringLiteral("null") : FSet.AsString(FRow, ACol),
             QStringLiteral("data"));
    return date;
}

void TRow::CheckDecoded(const QString &AColumn, qint64 AValue, qint64 AMin, qint64 AMax) const
{
    if (AValue < AMin || AValue > AMax)
        Fail(AColumn, QString::number(AValue), Range(AMin, AMax));
}

void TRow::Fail(const QString &AColumn, const QString &AValue, const QString &AAllowed) const
{
    QStringList parts;
    for (const QString &column : FKeyColumns) {
        const int col = FSet.FindField(column);
        // Key columns missing from the result are left out rather than refused.
        if (col >= 0)
            parts << QStringLiteral("%1 = %2").arg(column, FSet.IsNull(FRow, col) ? QStringLiteral("null")
                                                                                  : FSet.AsString(FRow, col));
    }
    // Rows are counted from 1: row index 2 with key column ID of 7 reads "nr 3 (ID = 7)".
    const QString row = parts.isEmpty() ? QStringLiteral("nr %1").arg(FRow + 1)
                                        : QStringLiteral("nr %1 (%2)").arg(FRow + 1).arg(parts.join(QStringLiteral(", ")));
    throw MvException(RefusalText(QString::fromLatin1(FTable), row, AColumn, AValue, AAllowed));
}

QString RefusalText(const QString &ATable, const QString &ARow, const QString &AColumn, const QString &AValue,
                    const QString &AAllowed)
{
    return QStringLiteral("Wykaz w bazie danych jest uszkodzony: tabela %1, wiersz %2, kolumna %3 ma "
                          "wartość %4 (dozwolone: %5). Zainstaluj plik bazy danych ponownie.")
           .arg(ATable, ARow, AColumn, AValue, AAllowed);
}

} // namespace WOTStoredValues
