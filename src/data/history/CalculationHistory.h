#pragma once
// The calculations a user made on the distance pages, kept between sessions so that a
// relation can be found and computed again: what was computed (the relation, and for a real
// distance every station of the route with its place), for which day and edition of the
// list, the figure, and when.
//
// The history is one JSON file in the user's data folder, shared by the window program and
// the tool. It is bounded (MaxRecords, the oldest go first), written whole through the
// safe-write path under a lock, so two programs adding at once lose neither record, and read
// leniently: a record that cannot be read is passed over, the others stay.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

enum class TCalculationKind { Minimal, Real };

// A station as the record names it: its number and name as the list had them, and for a
// route its place (the group and kind of uWOTData.h's route entries, as numbers).
struct TRecordedStation {
    int Number = 0;
    QString Name;
    int Group = 0; // TWOTSelectedStationGroup: 0 start, 1 intermediate, 2 end
    int Kind = 0;  // TWOTSelectedStationKind: 0 the station itself, 1 transition, 2 junction

    bool operator==(const TRecordedStation &) const = default;
    QString Text() const; // "030234 POZNAŃ GŁÓWNY"
};

struct TCalculationRecord {
    TCalculationKind Kind = TCalculationKind::Minimal;
    // Minimal: station 1 and station 2. Real: the route's stations in route order.
    QList<TRecordedStation> Stations;
    QDate Day;       // the calculation day
    QDate Edition;   // the first day of the edition of the list in force on Day
    int Km = 0;      // the figure shown
    QDateTime Made;  // when it was computed (UTC)

    bool operator==(const TCalculationRecord &) const = default;

    // The first and the last station of the relation.
    TRecordedStation First() const { return Stations.value(0); }
    TRecordedStation Last() const { return Stations.value(Stations.size() - 1); }
    // "030234 POZNAŃ GŁÓWNY – 070245 ALEKSANDRÓW KUJAWSKI".
    QString RelationText() const;
    // The route's stations between the two ends ("przez"), by number and name; empty for a
    // minimal distance.
    QString ViaText() const;
    // "minimalna" or "rzeczywista".
    QString KindText() const;
    // The same question: the kind, the stations with their places and the day (the figure
    // and the time aside). A relation recalled on another day is another question.
    bool SameQuestion(const TCalculationRecord &AOther) const
    {
        return Kind == AOther.Kind && Stations == AOther.Stations && Day == AOther.Day;
    }
};

namespace CalculationHistory {

inline constexpr int MaxRecords = 1000;
// A file larger than this is not a history this program wrote: it is not read.
inline constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

// The records as the file holds them (oldest first).
QByteArray ToJson(const QList<TCalculationRecord> &ARecords);
// The records of a file's content; what cannot be read (not JSON, a record with a field
// missing or out of range) is passed over. At most MaxRecords, the newest.
QList<TCalculationRecord> FromJson(const QByteArray &AContent);

// The history file of the user: "historia.json" in the program's data folder (the window
// program's QStandardPaths::AppDataLocation; the tool finds the same folder by the
// program's name).
QString DefaultFile();

// The records of AFile, oldest first; none when the file is missing or unreadable.
QList<TCalculationRecord> Read(const QString &AFile);
// Adds ARecord at the end. The same question as the last record (the relation computed
// again on the same day) replaces that record. The oldest records go beyond
// MaxRecords. Raises MvException when the file cannot be written.
void Add(const QString &AFile, const TCalculationRecord &ARecord);
// Removes every record.
void Clear(const QString &AFile);

} // namespace CalculationHistory
