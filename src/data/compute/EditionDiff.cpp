/*
 * Compares two editions of the WOT station list, each read for one day into an EditionSnapshot. A
 * snapshot keeps that day's stations and junction distance table and answers distance questions
 * from them. CompareEditions first checks whether both days share an edition. If not, Comparison
 * lists station, junction-entry and junction-distance changes, which are sorted by kind and
 * numbers. A change is then added for each given relation whose minimal distance or reason differs
 * between the snapshots. CompareEditionsOn reads both snapshots from TDMWOT,
 * EditionRelationsFromText reads the relations with the batch file reader, and EditionDiffReport
 * turns the result into a sheet.
 */
#include "compute/EditionDiff.h"

#include "batch/RelationFile.h"

#include "compute/MinimalDistance.h"
#include "MvExceptions.h"
#include "MvPlRes.h"
#include "uDMWOT.h"
#include "uWOTObliczenia.h"

#include <QHash>
#include <algorithm>
#include <tuple>

namespace {

QString DayText(const QDate &ADay)
{
    // The one day format used in every fact and message here: two-digit day and month, four-digit
    // year.
    return ADay.toString(QStringLiteral("dd-MM-yyyy"));
}

QString KmText(int AKm)
{
    return QString::number(AKm);
}

// What the stations page tells of a station's kind: its type, and a border station as such.
QString TypeText(const TWOTStationData &AStation)
{
    const QString type = AStation.TypAsString();
    // The border flag is part of the text, so a station that only becomes a border station counts
    // as a type change.
    return AStation.Graniczna() ? type + QStringLiteral(", graniczna") : type;
}

// The symbols of the station's functions in the order of their identifiers (the list's own
// order), so that two editions listing the same functions read the same.
QString FunctionsText(const TWOTStationData &AStation)
{
    // The functions are copied into a list so they can be sorted by Id without touching the
    // station; the symbols are joined with single spaces.
    QList<const TWOTFunctionData *> functions;
    for (const TWOTFunctionData *function : *AStation.Czynnosci())
        functions << function;
    std::sort(functions.begin(), functions.end(),
              [](const TWOTFunctionData *a, const TWOTFunctionData *b) { return a->Id() < b->Id(); });
    QStringList symbols;
    for (const TWOTFunctionData *function : functions)
        symbols << function->Symbol();
    return symbols.join(u' ');
}

// The station of a relation as the user named it: a number (the record the entry field takes
// for it) or an exact name; null when the list has none.
const TWOTStationData *FindStation(const TWOTStationsList &AStations, const QString &AText)
{
    const QString text = AText.trimmed();
    bool isNumber = !text.isEmpty();
    // Only ASCII digits make a number; "030110" is looked up as 30110, while "12a" goes to the
    // name lookup.
    for (const QChar c : text)
        isNumber = isNumber && c.isDigit() && c.unicode() < 128;
    if (isNumber) {
        bool ok = false;
        const int number = text.toInt(&ok);
        // A number that overflows int, or 0, finds no station.
        const int index = ok && number > 0 ? AStations.IndexOf(number) : -1;
        return index >= 0 ? AStations.Items(index) : nullptr;
    }
    return AStations.FindByName(text);
}

// A relation's answer on one list: its figure, or why there is none.
struct RelationAnswer {
    const TWOTStationData *Station1 = nullptr;
    const TWOTStationData *Station2 = nullptr;
    QString Text;
};

RelationAnswer AnswerRelation(EditionSnapshot &AList, const EditionRelation &ARelation)
{
    RelationAnswer answer;
    const TWOTStationsList &stations = *AList.Stations();
    answer.Station1 = FindStation(stations, ARelation.Station1);
    answer.Station2 = FindStation(stations, ARelation.Station2);
    // The first missing station gives the reason, in the user's own text; when both are missing,
    // only station 1 is named.
    for (const auto &[station, text] : {std::pair{answer.Station1, ARelation.Station1},
                                        std::pair{answer.Station2, ARelation.Station2}}) {
        if (!station) {
            answer.Text = QStringLiteral("Nie znaleziono stacji: %1").arg(text.trimmed());
            return answer;
        }
    }
    TWOTDistancesList candidates;
    // A fresh MinimalDistance over the snapshot itself, so the relation is answered from this
    // list's stations and table alone.
    MinimalDistance distance(AList, candidates);
    const MinimalDistanceResult &result = distance.Run(answer.Station1->Id(), answer.Station2->Id());
    // Kilometres and reason share one text, so CompareEditions tests figure and reason with one
    // comparison. Equal reasons on both lists are no change.
    answer.Text = result.HasDistance() ? KmText(result.Distance) : result.ReasonText;
    return answer;
}

class Comparison {
public:
    Comparison(const TWOTStationsList &AOld, const TWOTStationsList &ANew) : FOld(AOld), FNew(ANew) {}

    QList<EditionChange> Changes;

    void Stations()
    {
        // Stations are matched by Id, so a renamed station yields a rename, not a removal plus an
        // addition.
        for (const TWOTStationData *old : FOld) {
            const TWOTStationData *now = FNew.FindById(old->Id());
            if (!now) {
                // Its entries go with it: what a fare from it was counted through.
                Add(EditionChangeKind::StationRemoved, *old, {}, {});
                for (const TWOTJunctionData *entry : *old->StacjeWezlowe())
                    AddEntry(EditionChangeKind::JunctionEntryRemoved, *old, *entry->StacjaWezlowa(),
                             KmText(entry->Odleglosc()), {});
                continue;
            }
            // Each property is compared separately, so one station can give several changes, each
            // named from the new list.
            if (old->Nazwa() != now->Nazwa())
                Add(EditionChangeKind::StationRenamed, *now, old->Nazwa(), now->Nazwa());
            if (TypeText(*old) != TypeText(*now))
                Add(EditionChangeKind::StationTypeChanged, *now, TypeText(*old), TypeText(*now));
            if (FunctionsText(*old) != FunctionsText(*now))
                Add(EditionChangeKind::FunctionsChanged, *now, FunctionsText(*old), FunctionsText(*now));
            if (old->ZakresCzasu() != now->ZakresCzasu())
                Add(EditionChangeKind::OpeningTimesChanged, *now, old->ZakresCzasu(), now->ZakresCzasu());
            // Entries are compared here only for stations held in both lists; the entries of
            // removed and added stations are listed with them.
            JunctionEntries(*old, *now);
        }
        for (const TWOTStationData *now : FNew) {
            // The second pass finds only added stations; stations held in both lists were handled
            // in the first pass.
            if (FOld.FindById(now->Id()))
                continue;
            Add(EditionChangeKind::StationAdded, *now, {}, {});
            // A new station's entries are new too: what a fare from it is counted through.
            for (const TWOTJunctionData *entry : *now->StacjeWezlowe())
                AddEntry(EditionChangeKind::JunctionEntryAdded, *now, *entry->StacjaWezlowa(), {}, KmText(entry->Odleglosc()));
        }
    }

    void Distances(const EditionSnapshot::TDistances &AOld, const EditionSnapshot::TDistances &ANew)
    {
        // A station paired with itself only marks it as counted like a junction: no distance.
        for (const auto &[pair, km] : AOld) {
            if (pair.first == pair.second)
                continue;
            // A pair missing from the new table is a removal, named from the old list. A pair with
            // other kilometres is a change, named from the new list.
            const auto now = ANew.find(pair);
            if (now == ANew.end())
                AddDistance(EditionChangeKind::JunctionDistanceRemoved, FOld, pair, KmText(km), {});
            else if (now->second != km)
                AddDistance(EditionChangeKind::JunctionDistanceChanged, FNew, pair, KmText(km), KmText(now->second));
        }
        for (const auto &[pair, km] : ANew) {
            // Added pairs exist only in the new table; pairs of a station with itself are skipped
            // here too.
            if (pair.first != pair.second && !AOld.contains(pair))
                AddDistance(EditionChangeKind::JunctionDistanceAdded, FNew, pair, {}, KmText(km));
        }
    }

private:
    void JunctionEntries(const TWOTStationData &AOld, const TWOTStationData &ANew)
    {
        for (const TWOTJunctionData *old : *AOld.StacjeWezlowe()) {
            const TWOTStationData &junction = *old->StacjaWezlowa();
            // Entries are matched by the junction's Id. A removed entry names the junction from
            // the old record, because the new station has no entry to it.
            const TWOTJunctionData *now = EntryTo(ANew, junction.Id());
            if (!now)
                AddEntry(EditionChangeKind::JunctionEntryRemoved, ANew, junction, KmText(old->Odleglosc()), {});
            else if (now->Odleglosc() != old->Odleglosc())
                AddEntry(EditionChangeKind::JunctionEntryKmChanged, ANew, *now->StacjaWezlowa(),
                         KmText(old->Odleglosc()), KmText(now->Odleglosc()));
        }
        for (const TWOTJunctionData *now : *ANew.StacjeWezlowe()) {
            // Only entries absent from the old station are reported here; kept entries were
            // handled above.
            if (!EntryTo(AOld, now->StacjaWezlowa()->Id()))
                AddEntry(EditionChangeKind::JunctionEntryAdded, ANew, *now->StacjaWezlowa(), {}, KmText(now->Odleglosc()));
        }
    }

    static const TWOTJunctionData *EntryTo(const TWOTStationData &AStation, int AJunctionId)
    {
        // Linear search; when a station holds two entries to one junction, the first one wins.
        for (const TWOTJunctionData *entry : *AStation.StacjeWezlowe())
            if (entry->StacjaWezlowa()->Id() == AJunctionId)
                return entry;
        return nullptr;
    }

    void Add(EditionChangeKind AKind, const TWOTStationData &AStation, const QString &AWas, const QString &AIs)
    {
        // Station changes have no second station: OtherNumber 0 and an empty OtherName, which
        // EditionChangeRow shows as empty cells.
        Changes << EditionChange{AKind, AStation.Numer(), AStation.Nazwa(), 0, {}, AWas, AIs};
    }

    void AddEntry(EditionChangeKind AKind, const TWOTStationData &AStation, const TWOTStationData &AJunction,
                  const QString &AWas, const QString &AIs)
    {
        Changes << EditionChange{AKind, AStation.Numer(), AStation.Nazwa(), AJunction.Numer(), AJunction.Nazwa(), AWas, AIs};
    }

    // The junctions are named as the list the distance belongs to names them (the new list's
    // names, unless the distance is gone), the lower number first.
    void AddDistance(EditionChangeKind AKind, const TWOTStationsList &AList, const std::pair<int, int> &APair,
                     const QString &AWas, const QString &AIs)
    {
        const TWOTStationData *a = AList.FindById(APair.first);
        const TWOTStationData *b = AList.FindById(APair.second);
        // A station missing from AList, as with a station removed from the new list, is named from
        // the old list.
        if (!a)
            a = FOld.FindById(APair.first);
        if (!b)
            b = FOld.FindById(APair.second);
        EditionChange change{AKind, 0, {}, 0, {}, AWas, AIs};
        // A distance to a station the list no longer holds still says which identifier it was.
        change.Number = a ? a->Numer() : APair.first;
        change.Name = a ? a->Nazwa() : QString();
        change.OtherNumber = b ? b->Numer() : APair.second;
        change.OtherName = b ? b->Nazwa() : QString();
        // The swap comes after naming, so numbers 50 and 20 read as 20 then 50. A station found in
        // neither list takes part in the comparison with its raw identifier.
        if (change.OtherNumber < change.Number) {
            std::swap(change.Number, change.OtherNumber);
            std::swap(change.Name, change.OtherName);
        }
        Changes << change;
    }

    const TWOTStationsList &FOld;
    const TWOTStationsList &FNew;
};

} // namespace

// --- EditionSnapshot ---------------------------------------------------------------------

EditionSnapshot::EditionSnapshot(const QDate &ADate, const QDate &AEditionBegin,
                                 std::shared_ptr<const TWOTStationsList> AStations, TDistances ADistances)
    : FDate(ADate), FEditionBegin(AEditionBegin), FStations(std::move(AStations)), FDistances(std::move(ADistances))
{
}

std::shared_ptr<EditionSnapshot> EditionSnapshot::Read(TDMWOT &AData, const QDate &ADate)
{
    // Checked first, so a day without an edition is refused before anything is read.
    if (!AData.EditionInForce(ADate))
        throw MvException(QString::fromUtf8(MvPlRes::SNoEditionForDate).arg(DayText(ADate)));
    // The edition begin, the shared stations and the distance table are taken from AData only
    // after ReadWOTData for the same day.
    AData.ReadWOTData(ADate);
    return std::make_shared<EditionSnapshot>(ADate, AData.CurrentPeriodBegin(), AData.SharedStations(),
                                             AData.ReadDistanceTable(ADate));
}

void EditionSnapshot::ReadDistance(int AStation1Id, int AStation2Id, int &ADistance)
{
    // The table holds each pair with the lower identifier first, so either order of the arguments
    // finds it.
    const int id1 = std::min(AStation1Id, AStation2Id);
    const int id2 = std::max(AStation1Id, AStation2Id);
    const auto found = FDistances.find({id1, id2});
    if (found != FDistances.end()) {
        ADistance = found->second;
        return;
    }
    // As the database answers: a junction station of the day is 0 km from itself.
    const TWOTStationData *station = id1 == id2 ? FStations->FindById(id1) : nullptr;
    if (station && station->Wezlowa()) {
        ADistance = 0;
        return;
    }
    throw Exception(QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: %1 i %2")
                    .arg(QString::number(id1), QString::number(id2)));
}

void EditionSnapshot::ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances)
{
    // Passing *this makes the route search read distances from this snapshot's own table.
    WOTComputeDistances(*this, AStation1Id, AStation2Id, ADistances);
}

// --- The kinds -------------------------------------------------------------------------

const QList<EditionChangeKind> &EditionChangeKinds()
{
    // Built on the first call. The loop requires the kinds to be numbered from 0 without gaps up
    // to MinimalDistanceChanged; a kind placed after that one would be left out.
    static const QList<EditionChangeKind> kinds = [] {
        QList<EditionChangeKind> all;
        for (int k = 0; k <= int(EditionChangeKind::MinimalDistanceChanged); ++k)
            all << EditionChangeKind(k);
        return all;
    }();
    return kinds;
}

QString EditionChangeText(EditionChangeKind AKind)
{
    switch (AKind) {
    case EditionChangeKind::StationAdded: return QStringLiteral("Nowa stacja");
    case EditionChangeKind::StationRemoved: return QStringLiteral("Stacja usunięta");
    case EditionChangeKind::StationRenamed: return QStringLiteral("Zmiana nazwy");
    case EditionChangeKind::StationTypeChanged: return QStringLiteral("Zmiana typu");
    case EditionChangeKind::FunctionsChanged: return QStringLiteral("Zmiana czynności");
    case EditionChangeKind::OpeningTimesChanged: return QStringLiteral("Zmiana czasu otwarcia");
    case EditionChangeKind::JunctionEntryAdded: return QStringLiteral("Nowa stacja węzłowa stacji");
    case EditionChangeKind::JunctionEntryRemoved: return QStringLiteral("Usunięta stacja węzłowa stacji");
    case EditionChangeKind::JunctionEntryKmChanged: return QStringLiteral("Zmiana odległości do stacji węzłowej");
    case EditionChangeKind::JunctionDistanceAdded: return QStringLiteral("Nowa odległość między węzłami");
    case EditionChangeKind::JunctionDistanceRemoved: return QStringLiteral("Usunięta odległość między węzłami");
    case EditionChangeKind::JunctionDistanceChanged: return QStringLiteral("Zmiana odległości między węzłami");
    case EditionChangeKind::MinimalDistanceChanged: return QStringLiteral("Zmiana odległości minimalnej");
    }
    // Reached only for a value outside the enumeration, which gets empty text; the same holds for
    // the codes below.
    return {};
}

QString EditionChangeCode(EditionChangeKind AKind)
{
    // Codes are ASCII words without Polish letters, kept apart from the display texts above.
    switch (AKind) {
    case EditionChangeKind::StationAdded: return QStringLiteral("stacja_dodana");
    case EditionChangeKind::StationRemoved: return QStringLiteral("stacja_usunieta");
    case EditionChangeKind::StationRenamed: return QStringLiteral("zmiana_nazwy");
    case EditionChangeKind::StationTypeChanged: return QStringLiteral("zmiana_typu");
    case EditionChangeKind::FunctionsChanged: return QStringLiteral("zmiana_czynnosci");
    case EditionChangeKind::OpeningTimesChanged: return QStringLiteral("zmiana_czasu_otwarcia");
    case EditionChangeKind::JunctionEntryAdded: return QStringLiteral("wezlowa_dodana");
    case EditionChangeKind::JunctionEntryRemoved: return QStringLiteral("wezlowa_usunieta");
    case EditionChangeKind::JunctionEntryKmChanged: return QStringLiteral("wezlowa_zmiana_km");
    case EditionChangeKind::JunctionDistanceAdded: return QStringLiteral("odleglosc_wezlowa_dodana");
    case EditionChangeKind::JunctionDistanceRemoved: return QStringLiteral("odleglosc_wezlowa_usunieta");
    case EditionChangeKind::JunctionDistanceChanged: return QStringLiteral("odleglosc_wezlowa_zmiana");
    case EditionChangeKind::MinimalDistanceChanged: return QStringLiteral("odleglosc_minimalna_zmiana");
    }
    return {};
}

// --- The comparison ----------------------------------------------------------------------

QList<EditionRelation> EditionRelationsFromText(const QByteArray &AText)
{
    // Read as the batch reads a file (encodings, separators, a header), so one file of
    // relations serves both.
    QList<EditionRelation> relations;
    // Blank and header lines give no record. Any refused line stops the whole file with its line
    // number instead of being skipped.
    for (const RelationLine &line : ReadRelationFile(AText).Lines) {
        if (!line.IsRelation())
            throw MvException(QStringLiteral("Wiersz %1 pliku relacji: %2").arg(line.Line).arg(line.Error));
        // Take accepts empty station fields, so they are refused here.
        if (line.Station1.trimmed().isEmpty() || line.Station2.trimmed().isEmpty())
            throw MvException(QStringLiteral("Wiersz %1 pliku relacji: oczekiwano STACJA1;STACJA2").arg(line.Line));
        // The comparison asks each relation on both editions' days: a day or stations to go
        // through of its own would make it another question.
        if (line.Date.isValid() || !line.Via.isEmpty())
            throw MvException(QStringLiteral("Wiersz %1 pliku relacji: porównanie wydań bierze relacje STACJA1;STACJA2, "
                                             "bez dnia i stacji pośrednich")
                                  .arg(line.Line));
        relations << EditionRelation{line.Station1.trimmed(), line.Station2.trimmed()};
    }
    return relations;
}

QString EditionDiffResult::Note() const
{
    // The same-edition note takes precedence, because CompareEditions returns no changes in that
    // case.
    if (SameEdition())
        return QStringLiteral("Oba dni należą do tego samego wydania wykazu WOT (obowiązującego od %1): "
                              "nie ma czego porównywać.")
            .arg(DayText(Edition1));
    // An empty note means there are changes and nothing more to add.
    if (Changes.isEmpty())
        return QStringLiteral("Wydania nie różnią się niczym, co porównanie sprawdza.");
    return {};
}

EditionDiffResult CompareEditions(EditionSnapshot &AOld, EditionSnapshot &ANew, const QList<EditionRelation> &ARelations)
{
    EditionDiffResult result;
    result.Date1 = AOld.Date();
    result.Date2 = ANew.Date();
    result.Edition1 = AOld.EditionBegin();
    result.Edition2 = ANew.EditionBegin();
    // For one edition, the result carries only the days and edition begins: no changes, and
    // RelationsCompared stays 0.
    if (result.SameEdition())
        return result;

    Comparison comparison(*AOld.Stations(), *ANew.Stations());
    comparison.Stations();
    comparison.Distances(AOld.Distances(), ANew.Distances());
    QList<EditionChange> changes = std::move(comparison.Changes);
    // Sorted by kind, then station number, then second number; the stable sort keeps Comparison's
    // order among equal keys. Relation changes are appended after the sort, so they follow all
    // list changes.
    std::stable_sort(changes.begin(), changes.end(), [](const EditionChange &a, const EditionChange &b) {
        return std::tie(a.Kind, a.Number, a.OtherNumber) < std::tie(b.Kind, b.Number, b.OtherNumber);
    });

    // The relations keep the order the caller gave them.
    for (const EditionRelation &relation : ARelations) {
        const RelationAnswer was = AnswerRelation(AOld, relation);
        const RelationAnswer is = AnswerRelation(ANew, relation);
        // Counted whether or not the two answers differ.
        ++result.RelationsCompared;
        if (was.Text == is.Text)
            continue;
        // Named as the new list names them, as far as it holds them.
        const TWOTStationData *station1 = is.Station1 ? is.Station1 : was.Station1;
        const TWOTStationData *station2 = is.Station2 ? is.Station2 : was.Station2;
        // Starts from the user's texts with number 0; a found station replaces both its name and
        // number. A station neither list holds keeps the typed name and an empty number cell.
        EditionChange change{EditionChangeKind::MinimalDistanceChanged, 0, relation.Station1.trimmed(), 0,
                             relation.Station2.trimmed(), was.Text, is.Text};
        if (station1) {
            change.Number = station1->Numer();
            change.Name = station1->Nazwa();
        }
        if (station2) {
            change.OtherNumber = station2->Numer();
            change.OtherName = station2->Nazwa();
        }
        changes << change;
    }
    result.Changes = std::move(changes);
    return result;
}

EditionDiffResult CompareEditionsOn(TDMWOT &AData, const QDate &ADate1, const QDate &ADate2,
                                    const QList<EditionRelation> &ARelations)
{
    // Both days are checked before either list is read: a wrong day costs no reading.
    for (const QDate &day : {ADate1, ADate2}) {
        if (!AData.EditionInForce(day))
            throw MvException(QString::fromUtf8(MvPlRes::SNoEditionForDate).arg(DayText(day)));
    }
    // The first day becomes AOld, so Was holds the first day's value and Is the second's. Nothing
    // here checks which day is earlier.
    const std::shared_ptr<EditionSnapshot> old = EditionSnapshot::Read(AData, ADate1);
    const std::shared_ptr<EditionSnapshot> now = EditionSnapshot::Read(AData, ADate2);
    return CompareEditions(*old, *now, ARelations);
}

// --- The sheet ---------------------------------------------------------------------------

QStringList EditionDiffHeader()
{
    return {QStringLiteral("Zmiana"),       QStringLiteral("Nr stacji"), QStringLiteral("Stacja"),
            QStringLiteral("Nr drugiej stacji"), QStringLiteral("Druga stacja"), QStringLiteral("Było"),
            QStringLiteral("Jest")};
}

QStringList EditionChangeRow(const EditionChange &AChange)
{
    // Numbers of 0 or less show as empty cells: 0 stands for no station in changes without one.
    auto number = [](int ANumber) { return ANumber > 0 ? WOTNumberText(ANumber) : QString(); };
    return {EditionChangeText(AChange.Kind), number(AChange.Number), AChange.Name, number(AChange.OtherNumber),
            AChange.OtherName, AChange.Was, AChange.Is};
}

TDysReport EditionDiffReport(const EditionDiffResult &AResult, const QString &AProgram)
{
    TDysReport report;
    report.Title = QStringLiteral("Porównanie wydań wykazu WOT");
    report.Facts = {
        {QStringLiteral("Program"), AProgram},
        {QStringLiteral("Pierwszy dzień"), DayText(AResult.Date1)},
        {QStringLiteral("Wykaz WOT obowiązujący od"), DayText(AResult.Edition1)},
        {QStringLiteral("Drugi dzień"), DayText(AResult.Date2)},
        {QStringLiteral("Drugi wykaz WOT obowiązujący od"), DayText(AResult.Edition2)},
        {QStringLiteral("Zestawienie"), QStringLiteral("zmiany wykazu między tymi dniami")},
    };
    // The relation count appears only when relations were compared.
    if (AResult.RelationsCompared > 0)
        report.Facts << qMakePair(QStringLiteral("Porównane relacje"), QString::number(AResult.RelationsCompared));
    // The note appears under "Uwaga" only when there is one: same edition, or no changes.
    if (!AResult.Note().isEmpty())
        report.Facts << qMakePair(QStringLiteral("Uwaga"), AResult.Note());
    report.Header = EditionDiffHeader();
    // Station numbers are text (030110 keeps its zero); "Było" and "Jest" hold kilometres
    // for some kinds and names or functions for others, so they stay text too.
    report.ColumnKinds = QList<TDysColumnKind>(report.Header.size(), TDysColumnKind::Text);
    for (const EditionChange &change : AResult.Changes)
        report.Rows << EditionChangeRow(change);
    return report;
}
