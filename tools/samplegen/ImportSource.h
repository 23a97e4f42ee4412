// The CSV import source of the WOT list held in memory: what the generators produce and the
// check reads back. File names and columns are the importer's (WOTImportFiles.h). Writing
// is deterministic (fixed row order, no locale), so a regenerated source can be compared
// with the committed one byte for byte.
#pragma once

#include "import/WOTCsvFile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace samplegen {

// A failure with a Polish message for the user of the tools.
class ToolError : public std::runtime_error
{
public:
    explicit ToolError(const QString &AMessage)
        : std::runtime_error(AMessage.toStdString()), FMessage(AMessage) {}
    const QString &message() const { return FMessage; }

private:
    QString FMessage;
};

// An inclusive range of days.
struct Period
{
    QDate From;
    QDate To;
    bool contains(const QDate &ADay) const { return From <= ADay && ADay <= To; }
    bool operator==(const Period &) const = default;
};

struct SourceFunction
{
    int Id = 0;
    QString Symbol;
    QString Description;
};

struct SourceStation
{
    int Id = 0;
    int Number = 0;
    QString Name;
    QString Type; // N, W or LHS
    bool Border = false;
    QString OpeningTimes;
    Period Valid;
};

struct SourceStationFunction
{
    int Station = 0;
    int Function = 0;
    Period Valid;
};

struct SourceJunctionEntry
{
    int Station = 0;
    int Junction = 0;
    int Km = 0;
    Period Valid;
};

struct SourceDistance
{
    int Junction1 = 0;
    int Junction2 = 0;
    int Km = 0;
    Period Valid;
};

struct ImportSource
{
    QList<Period> Editions;
    QList<SourceFunction> Functions;
    QList<SourceStation> Stations;
    QList<SourceStationFunction> StationFunctions;
    QList<SourceJunctionEntry> JunctionEntries;
    QList<SourceDistance> Distances;

    // Puts every table in its fixed order (by identifiers, then by first day).
    void sort();
};

// Writes the six files into ADir (created when missing), tables in their fixed order, station
// names in upper case as the importer stores them.
// Throws ToolError when a text holds the field separator or a line break, or on a write error.
void writeImportSource(ImportSource ASource, const QString &ADir);

// Reads the six files of ADir with the importer's reader and its rules for each field.
// Every problem found (missing file or column, a field the importer would refuse) is
// appended to AErrors as the importer words it; rows with problems are left out.
ImportSource readImportSource(const QString &ADir, QStringList &AErrors);

} // namespace samplegen
