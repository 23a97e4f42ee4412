#pragma once
// A result as it leaves the program (a printed sheet, a PDF, a CSV file): a title, the
// facts above the table as label and value pairs, and the table itself as the grid shows
// it (texts of the shown columns, one heading per column).
//
// A spreadsheet needs to know what a column holds: a station number is text (030110 keeps
// its zero), kilometres are whole numbers a sum can be made of. ColumnKinds says it per
// heading; a column it does not name is text.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

enum class TDysColumnKind { Text, Integer };

struct TDysReport {
    QString Title;
    QList<QPair<QString, QString>> Facts;
    QStringList Header;
    QList<QStringList> Rows;
    QList<TDysColumnKind> ColumnKinds;
    // A table whose rows are named by their first columns (a distance table: the station's
    // number and name) and whose other columns may be more than a page takes: the printed
    // sheet splits those into slices as wide as a page, each repeating the naming columns and
    // the heading. 0: the table is printed whole, as wide as it is.
    int RowHeadingColumns = 0;

    TDysColumnKind KindOf(int AColumn) const { return ColumnKinds.value(AColumn, TDysColumnKind::Text); }

    bool IsEmpty() const { return Rows.isEmpty(); }
    // The value of the fact labelled ALabel; empty when there is none.
    QString Fact(const QString &ALabel) const
    {
        for (const auto &fact : Facts)
            if (fact.first == ALabel)
                return fact.second;
        return {};
    }
};
