#pragma once
// A result as it leaves the program (a printed sheet, a PDF, a CSV file): a title, the
// facts above the table as label and value pairs, and the table itself as the grid shows
// it (texts of the shown columns, one heading per column).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct TDysReport {
    QString Title;
    QList<QPair<QString, QString>> Facts;
    QStringList Header;
    QList<QStringList> Rows;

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
