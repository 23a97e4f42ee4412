#pragma once
// A WOT list written as an import source (the CSV folder) by a test, line by line.

#include <QMap>
#include <QString>
#include <QStringList>

class TWotSource {
public:
    // Each file starts with its header; Add appends one line of fields.
    TWotSource();
    void Add(const QString &AFile, const QStringList &AFields);
    // Convenience for the common lines; dates default to one edition covering 2026.
    void Edition(const QString &AFrom, const QString &ATo);
    void Function(int AId, const QString &ASymbol, const QString &AOpis);
    void Station(int AId, int ANumber, const QString &AName, const QString &AType = "N", bool ABorder = false,
                 const QString &ATimes = {}, const QString &AFrom = "2026-01-01", const QString &ATo = "2026-12-31");
    void StationFunction(int AStation, int AFunction, const QString &AFrom = "2026-01-01", const QString &ATo = "2026-12-31");
    void Junction(int AStation, int AJunction, int AKm, const QString &AFrom = "2026-01-01", const QString &ATo = "2026-12-31");
    void Distance(int AJunction1, int AJunction2, int AKm, const QString &AFrom = "2026-01-01", const QString &ATo = "2026-12-31");

    // Writes the six files into ADir (which must exist).
    void Write(const QString &ADir) const;
    // Replaces the whole text of one file (for broken input).
    void SetRaw(const QString &AFile, const QString &AText) { FRaw[AFile] = AText; }

private:
    QMap<QString, QStringList> FLines;
    QMap<QString, QString> FRaw;
};
