// The readable description of a railway network from which the sample list is generated
// (the format is documented in docs/sample-network.md):
//   edycje.txt      the editions, "FROM TO" a line;
//   czynnosci.txt   the station functions, "id | symbol | description";
//   stacje.txt      the stations, "number | type | name | features | functions | opening times";
//   linie/*.txt     the lines ("linia TITLE") and branches ("odgalezienie TITLE"), each a
//                   block of "KM NAME" rows, and links between lines ("przejscie A | B | KM").
#pragma once

#include "ImportSource.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace samplegen {

// Where a record was read, for messages: "file:line".
using SourcePlace = QString;

struct FunctionRecord
{
    int Id = 0;
    QString Symbol;
    QString Description;
    SourcePlace Place;
};

struct StationRecord
{
    int Id = 0;
    int Number = 0;
    QString Type; // N, W or LHS
    QString Name;
    bool Border = false;
    bool Junction = false; // a junction even where only one line reaches it
    QStringList Functions; // symbols
    QString OpeningTimes;
    QDate From; // invalid: from the first edition
    QDate To;   // invalid: to the last edition
    SourcePlace Place;
};

struct LineRow
{
    qint64 Metres = 0; // the kilometre post, in metres
    QString Name;
    QDate From;
    QDate To;
    SourcePlace Place;
};

struct Line
{
    // A main line makes every station it shares with another main line a junction; a branch
    // hangs from its first station and gives each of its other stations one entry to it.
    bool Branch = false;
    QString Title;
    QList<LineRow> Rows;
    SourcePlace Place;
};

// A link between two stations of different lines that counts for the shortest paths only
// (a transshipment point between gauges, say); it makes neither end a junction.
struct Connector
{
    QString Name1;
    QString Name2;
    qint64 Metres = 0;
    QDate From;
    QDate To;
    SourcePlace Place;
};

struct NetworkDescription
{
    QList<Period> Editions;
    QList<FunctionRecord> Functions;
    QList<StationRecord> Stations;
    QList<Line> Lines;
    QList<Connector> Connectors;
};

// Reads the description in ADir. Throws ToolError with "file:line: message" on the first
// problem of form (the meaning is checked when the source is built).
NetworkDescription readNetworkDescription(const QString &ADir);

// "12", "12.3", "12,345" as metres; false for anything else (more than three decimals too).
bool parseKilometres(const QString &AText, qint64 &AMetres);

} // namespace samplegen
