/*
 * Keeps a list of recent distance calculations in a JSON file and reads it back defensively.
 * Records go out through ToJson and come back through FromJson. FromJson drops any record that
 * fails the shape and range checks and keeps only the newest MaxRecords entries. Add and Clear
 * both go through Change, which takes a lock file beside the history, reads the current records,
 * edits them and rewrites the whole file with owner-only permissions.
 */
#include "history/CalculationHistory.h"

#include "DysSafeFile.h"
#include "MvExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <cmath>
#include <functional>

namespace {

const QString DayFormat = QStringLiteral("dd-MM-yyyy");

QJsonObject StationJson(const TRecordedStation &AStation, TCalculationKind AKind)
{
    // Minimal distances store only number and name. A real route also stores each station's group
    // and kind, which StationFrom then requires.
    QJsonObject station{{"numer", AStation.Number}, {"nazwa", AStation.Name}};
    if (AKind == TCalculationKind::Real) {
        station.insert(QStringLiteral("grupa"), AStation.Group);
        station.insert(QStringLiteral("rodzaj"), AStation.Kind);
    }
    return station;
}

// A whole number in [AMin, AMax] or nothing.
bool IntIn(const QJsonValue &AValue, int AMin, int AMax, int &AResult)
{
    if (!AValue.isDouble())
        return false;
    const double value = AValue.toDouble();
    // The range first: a value far outside it has no whole-number conversion at all.
    if (!(value >= AMin && value <= AMax) || value != std::floor(value))
        return false;
    AResult = static_cast<int>(value);
    return true;
}

bool StationFrom(const QJsonValue &AValue, TCalculationKind AKind, TRecordedStation &AStation)
{
    const QJsonObject o = AValue.toObject();
    AStation.Name = o.value(QStringLiteral("nazwa")).toString();
    // The number must lie between 1 and 999999999, and the name must have 1 to 200 characters.
    if (!IntIn(o.value(QStringLiteral("numer")), 1, 999999999, AStation.Number) || AStation.Name.isEmpty()
        || AStation.Name.size() > 200)
        return false;
    if (AKind == TCalculationKind::Minimal)
        return true;
    return IntIn(o.value(QStringLiteral("grupa")), 0, 2, AStation.Group)
           && IntIn(o.value(QStringLiteral("rodzaj")), 0, 2, AStation.Kind);
}

bool RecordFrom(const QJsonObject &AObject, TCalculationRecord &ARecord)
{
    const QString kind = AObject.value(QStringLiteral("rodzaj")).toString();
    if (kind == QLatin1String("minimalna"))
        ARecord.Kind = TCalculationKind::Minimal;
    else if (kind == QLatin1String("rzeczywista"))
        ARecord.Kind = TCalculationKind::Real;
    else
        return false;
    const QJsonArray stations = AObject.value(QStringLiteral("stacje")).toArray();
    // Two stations for a minimal distance; a route has both ends and at most a few hundred
    // stations between.
    if (ARecord.Kind == TCalculationKind::Minimal ? stations.size() != 2 : stations.size() < 2 || stations.size() > 500)
        return false;
    for (const QJsonValue &value : stations) {
        TRecordedStation station;
        // One bad station drops the whole record, not just that station.
        if (!StationFrom(value, ARecord.Kind, station))
            return false;
        ARecord.Stations << station;
    }
    ARecord.Day = QDate::fromString(AObject.value(QStringLiteral("dzien")).toString(), Qt::ISODate);
    ARecord.Edition = QDate::fromString(AObject.value(QStringLiteral("wydanie")).toString(), Qt::ISODate);
    ARecord.Made = QDateTime::fromString(AObject.value(QStringLiteral("czas")).toString(), Qt::ISODate);
    // All three times must parse and km must lie in [0, 1000000]; otherwise the record is dropped.
    return ARecord.Day.isValid() && ARecord.Edition.isValid() && ARecord.Made.isValid()
           && IntIn(AObject.value(QStringLiteral("km")), 0, 1000000, ARecord.Km);
}

QString Shown(const QString &AFile)
{
    return QDir::toNativeSeparators(AFile);
}

// Runs AChange on the records of AFile under the history's lock and writes the result.
void Change(const QString &AFile, const std::function<void(QList<TCalculationRecord> &)> &AChange)
{
    // The history's folder is created if it is missing.
    const DysSafeFile::TFolder folder = DysSafeFile::OpenFolderOf(AFile, DysSafeFile::TMissing::Create);
    const QString name = QFileInfo(AFile).fileName();
    // Another program adding at the same moment waits its turn; one that holds the lock
    // for long (a stalled disk) costs this record, never the file.
    const auto lock = DysSafeFile::LockIn(folder, name + QStringLiteral(".lock"), std::chrono::seconds(3), {},
                                          Shown(AFile));
    if (!lock)
        throw MvException(QStringLiteral("Nie można zapisać historii obliczeń w pliku %1: plik jest zajęty przez "
                                         "inny program.")
                              .arg(Shown(AFile)));
    // The file is read under the lock, so records another program added just before are kept.
    QList<TCalculationRecord> records = CalculationHistory::Read(AFile);
    AChange(records);
    // The whole list is rewritten, readable and writable by the owner only.
    DysSafeFile::WriteIn(folder, name, CalculationHistory::ToJson(records), 0600);
}

} // namespace

QString TRecordedStation::Text() const
{
    // The number is padded to six digits; for example, 30110 and "Wrocław" give "030110 Wrocław".
    return QStringLiteral("%1 %2").arg(Number, 6, 10, QLatin1Char('0')).arg(Name);
}

QString TCalculationRecord::RelationText() const
{
    return First().Text() + QStringLiteral(" – ") + Last().Text();
}

QString TCalculationRecord::ViaText() const
{
    QStringList via;
    // Only the stations between the two ends are listed, so a two-station record gives an empty
    // text.
    for (int i = 1; i + 1 < Stations.size(); ++i)
        via << Stations[i].Text();
    return via.join(QStringLiteral(", "));
}

QString TCalculationRecord::KindText() const
{
    return Kind == TCalculationKind::Minimal ? QStringLiteral("minimalna") : QStringLiteral("rzeczywista");
}

namespace CalculationHistory {

QByteArray ToJson(const QList<TCalculationRecord> &ARecords)
{
    QJsonArray records;
    for (const TCalculationRecord &r : ARecords) {
        QJsonArray stations;
        for (const TRecordedStation &s : r.Stations)
            stations.append(StationJson(s, r.Kind));
        records.append(QJsonObject{{"rodzaj", r.KindText()},
                                   {"stacje", stations},
                                   {"dzien", r.Day.toString(Qt::ISODate)},
                                   {"wydanie", r.Edition.toString(Qt::ISODate)},
                                   {"km", r.Km},
                                   {"czas", r.Made.toUTC().toString(Qt::ISODateWithMs)}});
    }
    return QJsonDocument(QJsonObject{{"historia", records}}).toJson(QJsonDocument::Indented);
}

QList<TCalculationRecord> FromJson(const QByteArray &AContent)
{
    QList<TCalculationRecord> records;
    // Content larger than MaxFileSize yields no records.
    if (AContent.size() > MaxFileSize)
        return records;
    // Content that is not a JSON object, or that lacks "historia", gives an empty array and no
    // records.
    const QJsonArray array = QJsonDocument::fromJson(AContent).object().value(QStringLiteral("historia")).toArray();
    // Only the newest MaxRecords are kept, whatever the file holds.
    for (qsizetype i = std::max<qsizetype>(0, array.size() - MaxRecords); i < array.size(); ++i) {
        TCalculationRecord record;
        if (RecordFrom(array[i].toObject(), record))
            records << record;
    }
    return records;
}

QString DefaultFile()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("Dystanser/historia.json"));
}

QList<TCalculationRecord> Read(const QString &AFile)
{
    QFile file(AFile);
    // A missing, unreadable or oversized file reads as an empty history.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return {};
    // At most one byte over the limit is read, so a file that grew past the limit after the size
    // check is refused by FromJson.
    return FromJson(file.read(MaxFileSize + 1));
}

void Add(const QString &AFile, const TCalculationRecord &ARecord)
{
    Change(AFile, [&ARecord](QList<TCalculationRecord> &ARecords) {
        // Only the last record is compared. Repeating the newest question replaces that record
        // instead of adding a duplicate, while an older record of the same question stays.
        if (!ARecords.isEmpty() && ARecords.last().SameQuestion(ARecord))
            ARecords.removeLast();
        ARecords << ARecord;
        // The oldest records are removed first until MaxRecords remain.
        while (ARecords.size() > MaxRecords)
            ARecords.removeFirst();
    });
}

void Clear(const QString &AFile)
{
    // The file stays, holding an empty "historia" list.
    Change(AFile, [](QList<TCalculationRecord> &ARecords) { ARecords.clear(); });
}

} // namespace CalculationHistory
