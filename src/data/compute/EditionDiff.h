#pragma once
// What changed between the list in force on one day and the list in force on another, as the
// "Porównaj wydania" window and the tool's diff both give it: stations added, removed,
// renamed, of another type, with other functions or opening times; junction entries added,
// removed or with other kilometres; junction-to-junction distances changed; and, for the
// relations the caller names, the minimal distances that differ.
//
// Each list is read whole into an EditionSnapshot first; the comparison then needs no
// database. A snapshot is a distance source of its own, so the minimal distance of a relation
// comes from the same MinimalDistance workflow every other figure does.

#include "DysReport.h"
#include "uWOTData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <utility>

class TDMWOT;

// The list in force on one day, held whole: its stations with their junction entries and
// functions, and every junction-to-junction distance.
class EditionSnapshot : public IWOTDistanceSource {
public:
    // The distances by the pair of station identifiers, the smaller first; a station paired
    // with itself is one the list counts as a junction.
    using TDistances = std::map<std::pair<int, int>, int>;

    // AEditionBegin: the first day of the edition in force on ADate.
    EditionSnapshot(const QDate &ADate, const QDate &AEditionBegin, std::shared_ptr<const TWOTStationsList> AStations,
                    TDistances ADistances);

    // Reads the list of ADate through AData (which holds that list afterwards). A day no
    // edition is in force on is refused with MvException (MvPlRes::SNoEditionForDate).
    static std::shared_ptr<EditionSnapshot> Read(TDMWOT &AData, const QDate &ADate);

    const QDate &Date() const { return FDate; }
    const QDate &EditionBegin() const { return FEditionBegin; }
    const TDistances &Distances() const { return FDistances; }
    // The stations, for a holder that keeps them past the snapshot.
    std::shared_ptr<const TWOTStationsList> SharedStations() const { return FStations; }

    // IWOTDistanceSource, answering as the database does for the list of the day.
    const TWOTStationsList *Stations() const override { return FStations.get(); }
    void ReadDistance(int AStation1Id, int AStation2Id, int &ADistance) override;
    void ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances) override;

private:
    QDate FDate;
    QDate FEditionBegin;
    std::shared_ptr<const TWOTStationsList> FStations;
    TDistances FDistances;
};

// The kinds of change, in the order the comparison lists them. The values are stable: the
// tool's JSON names them by EditionChangeCode.
enum class EditionChangeKind : quint8 {
    StationAdded,
    StationRemoved,
    StationRenamed,
    StationTypeChanged,      // the type (N, W, LHS) or the border mark
    FunctionsChanged,
    OpeningTimesChanged,
    JunctionEntryAdded,
    JunctionEntryRemoved,
    JunctionEntryKmChanged,
    JunctionDistanceAdded,
    JunctionDistanceRemoved,
    JunctionDistanceChanged,
    MinimalDistanceChanged,  // a relation the caller named
};

// Every kind, in order (for a filter's choices).
const QList<EditionChangeKind> &EditionChangeKinds();
// The kind in the user's words ("Zmiana nazwy").
QString EditionChangeText(EditionChangeKind AKind);
// The kind as a stable word for programs ("zmiana_nazwy").
QString EditionChangeCode(EditionChangeKind AKind);

// One change. The station is the one changed, the junction station an entry leads from, the
// first junction of a distance or station 1 of a relation; the other station is the entry's
// junction, the distance's second junction or station 2 (none for a station's own change).
struct EditionChange {
    EditionChangeKind Kind = EditionChangeKind::StationAdded;
    int Number = 0;
    QString Name;
    int OtherNumber = 0;
    QString OtherName;
    // What it was and what it is, as shown (empty where there is nothing: an added station
    // was nothing).
    QString Was;
    QString Is;

    bool operator==(const EditionChange &) const = default;
};

// A relation to compare, its stations as the user gave them: a number or a name.
struct EditionRelation {
    QString Station1;
    QString Station2;
};

// The relations of a file in the batch's form, read as the batch reads it (batch/RelationFile:
// UTF-8 or windows-1250, the separator and a header found, blank lines passed over). A line
// that is no relation, or names a day or stations to go through, is refused with MvException
// naming it: a comparison that silently left a relation out would say it did not change.
QList<EditionRelation> EditionRelationsFromText(const QByteArray &AText);

struct EditionDiffResult {
    QDate Date1;
    QDate Date2;
    QDate Edition1; // the first days of the editions in force on the two days
    QDate Edition2;
    QList<EditionChange> Changes;
    int RelationsCompared = 0;

    // Both days fall in one edition: nothing can differ.
    bool SameEdition() const { return Edition1 == Edition2; }
    // What the comparison says besides its rows: the same edition, or no difference found.
    QString Note() const;
};

// Compares AOld with ANew; ARelations are computed on both (nothing is computed when both
// are one edition). Changes come in the order of EditionChangeKind, then by the stations'
// numbers.
EditionDiffResult CompareEditions(EditionSnapshot &AOld, EditionSnapshot &ANew,
                                  const QList<EditionRelation> &ARelations = {});

// Reads the lists of ADate1 and ADate2 through AData and compares them.
EditionDiffResult CompareEditionsOn(TDMWOT &AData, const QDate &ADate1, const QDate &ADate2,
                                    const QList<EditionRelation> &ARelations = {});

// The result as a sheet: the program, the two days and their editions, then one row a change
// (Zmiana, Nr stacji, Stacja, Nr drugiej stacji, Druga stacja, Było, Jest). AProgram names the
// program and its version.
TDysReport EditionDiffReport(const EditionDiffResult &AResult, const QString &AProgram);
// The sheet's column headings, and the row of one change as the sheet holds it.
QStringList EditionDiffHeader();
QStringList EditionChangeRow(const EditionChange &AChange);
