/*
 * Reads a folder of six semicolon-separated files about editions, functions, stations, their
 * functions, their junction stations and the distances between junctions. It checks every value
 * and builds a new read-only database file from them. ReadSource parses each file through TCsvFile
 * into plain row structs held in TSource, and refuses any bad value, unknown reference or
 * overlapping duplicate with the file name and line. WOTImport then creates the database from the
 * schema script found by WOTSchemaFile, in a temporary file beside the target. It flushes that
 * file, renames it over the target and counts the rows for WOTImportSummaryText.
 */
#include "WOTImporter.h"

#include "access/DbAccess.h"
#include "MvExceptions.h"
#include "MvWotCrypt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <unistd.h>

namespace {

// Column sizes of the schema: longer texts are refused while reading, with a line number,
// rather than by the engine later without one.
constexpr int MaxSymbol = 20;
constexpr int MaxOpis = 250;
constexpr int MaxNazwa = 100;
constexpr int MaxCzasy = 250;
// Upper bounds for numbers: station numbers run from 1 to 999999, kilometres from 0 to 99999.
constexpr int MaxNumer = 999999;
constexpr int MaxKm = 99999;
// Identifiers run from 1 to the largest signed 32-bit value (see Id).
constexpr int MaxId = std::numeric_limits<qint32>::max();

// Names of the six source files, also used in messages that point from one file to another.
const QString FOkresy = QStringLiteral("okresy.csv");
const QString FCzynnosci = QStringLiteral("czynnosci.csv");
const QString FStacje = QStringLiteral("stacje.csv");
const QString FStacjeCzynnosci = QStringLiteral("stacje_czynnosci.csv");
const QString FStacjeWezlowe = QStringLiteral("stacje_wezlowe.csv");
const QString FOdleglosci = QStringLiteral("odleglosci.csv");

// Wraps a text in Polish quotation marks for messages.
QString Quoted(const QString &AText)
{
    return QStringLiteral("„%1”").arg(AText);
}

QString IsoDate(const QDate &ADate)
{
    return ADate.toString(Qt::ISODate);
}

// ---------------------------------------------------------------------------------------
// One CSV file: a header naming the columns, then data lines split at ';'.

class TCsvFile {
public:
    // Reads the whole file at once and keeps its raw lines. The order matters: lines are split
    // before DecodeCheck so that a bad byte can be tied to a line, and the header is read before
    // od and do are looked up. A missing, unreadable or non-UTF-8 file and a bad header all raise
    // MvException.
    TCsvFile(const QString &ADir, const QString &AName, const QStringList &ARequired,
             const QStringList &AOptional = {})
        : FName(AName)
    {
        const QString path = QDir(ADir).filePath(AName);
        QFile file(path);
        if (!file.exists())
            throw MvException(QStringLiteral("Nie znaleziono pliku %s w folderze %s."),
                              {Quoted(AName), Quoted(QDir::toNativeSeparators(ADir))});
        if (!file.open(QIODevice::ReadOnly))
            throw MvException(QStringLiteral("Nie można odczytać pliku %s: %s"),
                              {Quoted(QDir::toNativeSeparators(path)), file.errorString()});
        const QByteArray bytes = file.readAll();
        // Lines are split at '\n' only, and LineText removes a trailing '\r' from each, so both
        // line endings work. A final newline leaves an empty last line, which is skipped like any
        // blank one.
        FLines = bytes.split('\n');
        DecodeCheck(bytes);
        ReadHeader(ARequired, AOptional);
        // These are looked up once for Range(). The index is -1 when the file has no such column,
        // so Range is called only for files that require od and do.
        FFrom = Column(QStringLiteral("od"));
        FTo = Column(QStringLiteral("do"));
    }

    const QString &Name() const { return FName; }
    int Line() const { return FLine; }

    // Moves to the next data line (empty lines skipped); false at the end.
    bool Next()
    {
        // Continues from where ReadHeader stopped, so the header is never read as data. FLine is
        // the 1-based physical line, blank lines included, so messages match what an editor shows.
        while (++FIndex < FLines.size()) {
            FLine = static_cast<int>(FIndex) + 1;
            const QString text = LineText(FIndex);
            if (text.trimmed().isEmpty())
                continue;
            FFields = text.split(u';');
            // Fields are counted before trimming and there is no quoting, so a ';' always
            // separates fields. For example, with the header "od;do" the line
            // "2024-01-01;2024-12-31;" has 3 fields and fails.
            if (FFields.size() != FColumns.size())
                Fail(QStringLiteral("oczekiwano %d pól, a jest %d"),
                     {static_cast<int>(FColumns.size()), static_cast<int>(FFields.size())});
            for (QString &f : FFields)
                f = f.trimmed();
            return true;
        }
        return false;
    }

    bool Has(const QString &AColumn) const { return FColumns.contains(AColumn); }

    // A column asked for by name; the name is looked up once, not on every line.
    struct TColumn {
        QString Name;
        int Index;
    };
    // An unknown name gives index -1. Callers pass only columns the header requires, or check Has
    // first.
    TColumn Column(const QString &AName) const { return {AName, FColumns.value(AName, -1)}; }

    // Reads a field of the current line, which is valid only after Next returned true.
    const QString &Raw(const TColumn &AColumn) const { return FFields.at(AColumn.Index); }

    // The length is counted in UTF-16 units of the trimmed value. An optional column may be empty
    // and comes back as an empty string.
    QString Text(const TColumn &AColumn, int AMaxLength, bool ARequired) const
    {
        const QString &v = Raw(AColumn);
        if (ARequired && v.isEmpty())
            Fail(QStringLiteral("pusta wartość w kolumnie %s"), {AColumn.Name});
        if (v.size() > AMaxLength)
            Fail(QStringLiteral("tekst w kolumnie %s jest dłuższy niż %d znaków"), {AColumn.Name, AMaxLength});
        return v;
    }

    // Parses by hand, so input such as "1 000", "+3" or "1e3" is refused instead of being partly
    // read.
    int Integer(const TColumn &AColumn, int AMin, int AMax) const
    {
        const QString &v = Raw(AColumn);
        if (v.isEmpty())
            Fail(QStringLiteral("pusta wartość w kolumnie %s"), {AColumn.Name});
        // Digits with an optional minus, nothing else (no blanks, signs or separators).
        qsizetype i = v.startsWith(u'-') ? 1 : 0;
        // At most 18 digits keep n within qint64 before the range check bounds it to int. A lone
        // "-" has no digits and fails, while "-0042" gives -42.
        bool ok = i < v.size() && v.size() - i <= 18;
        qint64 n = 0;
        for (; ok && i < v.size(); ++i) {
            const char16_t c = v.at(i).unicode();
            ok = c >= u'0' && c <= u'9';
            n = n * 10 + (c - u'0');
        }
        if (!ok)
            Fail(QStringLiteral("nieprawidłowa liczba %s w kolumnie %s"), {Quoted(v), AColumn.Name});
        if (v.startsWith(u'-'))
            n = -n;
        // For example, "0" in an Id column (1..MaxId) fails here as out of range, not as a bad
        // number.
        if (n < AMin || n > AMax)
            Fail(QStringLiteral("wartość %s w kolumnie %s spoza zakresu %s–%s"),
                 {v, AColumn.Name, QString::number(AMin), QString::number(AMax)});
        return static_cast<int>(n);
    }

    // Identifiers are positive 32-bit values.
    int Id(const TColumn &AColumn) const { return Integer(AColumn, 1, MaxId); }

    // Only the exact texts "0" and "1" are accepted, so "01", "true" or "tak" are refused.
    bool Flag(const TColumn &AColumn) const
    {
        const QString &v = Raw(AColumn);
        if (v != u"0" && v != u"1")
            Fail(QStringLiteral("nieprawidłowa wartość %s w kolumnie %s (dozwolone: 0, 1)"),
                 {Quoted(v), AColumn.Name});
        return v == u"1";
    }

    // Each part must be plain digits. A zero year, month or day leaves d invalid. QDate rejects
    // impossible days, so "2023-02-29" fails and "2024-02-29" passes.
    QDate Date(const TColumn &AColumn) const
    {
        // YYYY-MM-DD exactly.
        const QString &v = Raw(AColumn);
        QDate d;
        if (v.size() == 10 && v.at(4) == u'-' && v.at(7) == u'-') {
            auto digits = [&](int AFrom, int ACount) {
                int n = 0;
                for (int k = AFrom; k < AFrom + ACount; ++k) {
                    const char16_t c = v.at(k).unicode();
                    if (c < u'0' || c > u'9')
                        return -1;
                    n = n * 10 + (c - u'0');
                }
                return n;
            };
            const int y = digits(0, 4), m = digits(5, 2), day = digits(8, 2);
            if (y > 0 && m > 0 && day > 0)
                d = QDate(y, m, day);
        }
        if (!d.isValid())
            Fail(QStringLiteral("nieprawidłowa data %s w kolumnie %s"), {Quoted(v), AColumn.Name});
        return d;
    }

    // The same by column name.
    const QString &Raw(const QString &AName) const { return Raw(Column(AName)); }
    QString Text(const QString &AName, int AMaxLength, bool ARequired) const
    {
        return Text(Column(AName), AMaxLength, ARequired);
    }
    int Integer(const QString &AName, int AMin, int AMax) const { return Integer(Column(AName), AMin, AMax); }
    int Id(const QString &AName) const { return Id(Column(AName)); }
    bool Flag(const QString &AName) const { return Flag(Column(AName)); }

    // The validity range of the line: columns od and do, od not after do.
    std::pair<QDate, QDate> Range() const
    {
        const QDate from = Date(FFrom);
        const QDate to = Date(FTo);
        // Equal dates give a one-day range and are accepted.
        if (from > to)
            Fail(QStringLiteral("data w kolumnie od (%s) jest późniejsza niż data w kolumnie do (%s)"),
                 {IsoDate(from), IsoDate(to)});
        return {from, to};
    }

    // Never returns: it always throws MvException naming the file and the current line, as in
    // "stacje.csv, wiersz 12: ...".
    [[noreturn]] void Fail(const QString &AFormat, std::initializer_list<QVariant> AArgs) const
    {
        FailAt(FName, FLine, Format(AFormat, AArgs));
    }

    // Used where the line comes from elsewhere than FLine: in DecodeCheck, for a missing header
    // and in CheckNoOverlap.
    [[noreturn]] static void FailAt(const QString &AFile, int ALine, const QString &AText)
    {
        throw MvException(QStringLiteral("%s, wiersz %d: %s"), {AFile, ALine, AText});
    }

private:
    // Drops a trailing carriage return and, on the first line only, a leading three-byte mark, so
    // that the first column name compares equal.
    QString LineText(qsizetype AIndex) const
    {
        QByteArray line = FLines.at(AIndex);
        if (line.endsWith('\r'))
            line.chop(1);
        if (AIndex == 0 && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        return QString::fromUtf8(line);
    }

    // Text that is not UTF-8 would be stored garbled; name the first line that is not.
    void DecodeCheck(const QByteArray &ABytes) const
    {
        // Decodes the whole file once. Only if that fails are the lines decoded one by one to find
        // the first bad one. Splitting at '\n' cannot cut a valid multi-byte sequence, because
        // that byte never occurs inside one.
        QStringDecoder whole(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = whole.decode(ABytes);
        if (!whole.hasError())
            return;
        for (qsizetype i = 0; i < FLines.size(); ++i) {
            QStringDecoder line(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decodedLine = line.decode(FLines.at(i));
            if (line.hasError())
                FailAt(FName, static_cast<int>(i) + 1,
                       QStringLiteral("tekst nie jest zapisany w kodowaniu UTF-8"));
        }
    }

    // Names are trimmed and lower-cased, so "OD" matches "od" and "Od;od" counts as a duplicate.
    // Column order is free, since each name maps to its position. Failures point at the header's
    // own line.
    void ReadHeader(const QStringList &ARequired, const QStringList &AOptional)
    {
        // The first non-empty line names the columns.
        while (++FIndex < FLines.size()) {
            FLine = static_cast<int>(FIndex) + 1;
            const QString text = LineText(FIndex);
            if (!text.trimmed().isEmpty()) {
                const QStringList names = text.split(u';');
                for (int i = 0; i < names.size(); ++i) {
                    const QString name = names.at(i).trimmed().toLower();
                    if (!ARequired.contains(name) && !AOptional.contains(name))
                        Fail(QStringLiteral("nieznana kolumna %s"), {Quoted(names.at(i).trimmed())});
                    if (FColumns.contains(name))
                        Fail(QStringLiteral("kolumna %s występuje więcej niż raz"), {Quoted(name)});
                    FColumns.insert(name, i);
                }
                for (const QString &name : ARequired) {
                    if (!FColumns.contains(name))
                        Fail(QStringLiteral("brak kolumny %s"), {Quoted(name)});
                }
                return;
            }
        }
        FailAt(FName, 1, QStringLiteral("brak wiersza nagłówka z nazwami kolumn"));
    }

    QString FName;
    // Raw bytes of every line, decoded one line at a time as they are read.
    QList<QByteArray> FLines;
    // Lower-case column name mapped to its field index.
    QHash<QString, int> FColumns;
    TColumn FFrom, FTo;
    QStringList FFields;
    // Index into FLines of the line last read; -1 before the header.
    qsizetype FIndex = -1;
    int FLine = 0;
};

// ---------------------------------------------------------------------------------------
// The list as read from the files.

struct TRange {
    // Validity dates with From never after To. CheckNoOverlap treats both ends as included.
    QDate From, To;
};

struct TEdition {
    TRange Range;
    // Source line, kept for messages raised after reading.
    int Line = 0;
};

struct TFunction {
    int Id = 0;
    QString Symbol, Opis;
    int Line = 0;
};

struct TStationRow {
    int Id = 0;
    int Numer = 0;
    QString Nazwa;
    // 0, 1 or 2 for N, W and LHS, as ReadStations maps them.
    int Typ = 0;
    bool Graniczna = false;
    QString Czasy;
    TRange Range;
    // Stays true when the file has no aktywna column.
    bool Aktywna = true;
    int Line = 0;
};

struct TStationFunction {
    int Stacja = 0, Czynnosc = 0;
    TRange Range;
    int Line = 0;
};

struct TJunction {
    int Stacja = 0, Wezlowa = 0, Km = 0;
    TRange Range;
    int Line = 0;
};

struct TDistance {
    int Wezlowa1 = 0, Wezlowa2 = 0, Km = 0; // Wezlowa1 <= Wezlowa2
    TRange Range;
    int Line = 0;
};

// Rows in file order. The database ids of editions, station rows and distances are their 1-based
// positions here.
struct TSource {
    std::vector<TEdition> Editions;
    std::vector<TFunction> Functions;
    std::vector<TStationRow> Stations;
    std::vector<TStationFunction> StationFunctions;
    std::vector<TJunction> Junctions;
    std::vector<TDistance> Distances;
};

// Among the rows of one key, two whose validity ranges overlap are one row given twice.
// Reports the first such duplicate in file order; AMessage(row, line given first) words it.
template <typename Row, typename Key, typename Message>
void CheckNoOverlap(const QString &AFile, const std::vector<Row> &ARows, Key AKey, Message AMessage)
{
    // Groups rows by key. The map's key type is whatever AKey returns, an int or a pair. decltype
    // does not evaluate front(), so an empty list is fine.
    std::map<decltype(AKey(ARows.front())), std::vector<const Row *>> byKey;
    for (const Row &r : ARows)
        byKey[AKey(r)].push_back(&r);
    // Keeps the overlap whose later line is smallest over all keys, so the message points at the
    // first offending line in the file.
    const Row *worst = nullptr;
    const Row *earlier = nullptr;
    for (auto &[key, rows] : byKey) {
        std::sort(rows.begin(), rows.end(),
                  [](const Row *a, const Row *b) { return a->Range.From < b->Range.From; });
        // Sorted by start: a row overlaps some earlier one exactly when it starts before the
        // furthest end seen so far.
        const Row *furthest = nullptr;
        for (const Row *r : rows) {
            if (furthest && r->Range.From <= furthest->Range.To) {
                const Row *later = r->Line > furthest->Line ? r : furthest;
                const Row *first = r->Line > furthest->Line ? furthest : r;
                if (!worst || later->Line < worst->Line) {
                    worst = later;
                    earlier = first;
                }
            }
            // Keeping the row that ends latest, not the last row seen, catches [Jan–Dec],
            // [Feb–Mar], [Jun–Jul]: the third range overlaps the first though not the second.
            if (!furthest || r->Range.To > furthest->Range.To)
                furthest = r;
        }
    }
    if (worst)
        TCsvFile::FailAt(AFile, worst->Line, AMessage(*worst, earlier->Line));
}

// The stations the other files may refer to.
class TKnownStations {
public:
    // Any id with at least one row counts, whatever that row's dates. References are checked only
    // for existence, not against date ranges.
    explicit TKnownStations(const std::vector<TStationRow> &AStations)
    {
        for (const TStationRow &s : AStations)
            FKnown.insert(s.Id);
    }
    bool Known(int AId) const { return FKnown.contains(AId); }

private:
    QSet<int> FKnown;
};

// ---------------------------------------------------------------------------------------
// Reading and checking the folder.

void ReadEditions(const QString &ADir, TSource &ASource)
{
    // Editions have no key. The constant key 0 puts them all in one group, so no two editions may
    // share a day.
    TCsvFile csv(ADir, FOkresy, {QStringLiteral("od"), QStringLiteral("do")});
    while (csv.Next()) {
        TEdition e;
        std::tie(e.Range.From, e.Range.To) = csv.Range();
        e.Line = csv.Line();
        ASource.Editions.push_back(e);
    }
    CheckNoOverlap(FOkresy, ASource.Editions, [](const TEdition &) { return 0; },
                   [](const TEdition &, int AFirst) {
                       return Format(QStringLiteral("okres nakłada się na okres z wiersza %d"), {AFirst});
                   });
}

// Function ids must be unique across the whole file, since these rows carry no dates.
void ReadFunctions(const QString &ADir, TSource &ASource)
{
    TCsvFile csv(ADir, FCzynnosci,
                 {QStringLiteral("id"), QStringLiteral("symbol"), QStringLiteral("opis")});
    QHash<int, int> lineOfId;
    while (csv.Next()) {
        TFunction f;
        f.Id = csv.Id(QStringLiteral("id"));
        f.Symbol = csv.Text(QStringLiteral("symbol"), MaxSymbol, true);
        f.Opis = csv.Text(QStringLiteral("opis"), MaxOpis, false);
        f.Line = csv.Line();
        if (lineOfId.contains(f.Id))
            csv.Fail(QStringLiteral("identyfikator czynności %d powtórzony (pierwszy raz w wierszu %d)"),
                     {f.Id, lineOfId.value(f.Id)});
        lineOfId.insert(f.Id, f.Line);
        ASource.Functions.push_back(f);
    }
}

void ReadStations(const QString &ADir, TSource &ASource)
{
    TCsvFile csv(ADir, FStacje,
                 {QStringLiteral("id"), QStringLiteral("numer"), QStringLiteral("nazwa"),
                  QStringLiteral("typ"), QStringLiteral("graniczna"), QStringLiteral("czasy"),
                  QStringLiteral("od"), QStringLiteral("do")},
                 {QStringLiteral("aktywna")});
    while (csv.Next()) {
        TStationRow s;
        s.Id = csv.Id(QStringLiteral("id"));
        s.Numer = csv.Integer(QStringLiteral("numer"), 1, MaxNumer);
        s.Nazwa = csv.Text(QStringLiteral("nazwa"), MaxNazwa, true);
        // Compared exactly and case-sensitively, so "n" or "w" is refused.
        const QString typ = csv.Raw(QStringLiteral("typ"));
        if (typ == u"N")
            s.Typ = 0;
        else if (typ == u"W")
            s.Typ = 1;
        else if (typ == u"LHS")
            s.Typ = 2;
        else
            csv.Fail(QStringLiteral("nieprawidłowy typ stacji %s w kolumnie typ (dozwolone: N, W, LHS)"),
                     {Quoted(typ)});
        s.Graniczna = csv.Flag(QStringLiteral("graniczna"));
        s.Czasy = csv.Text(QStringLiteral("czasy"), MaxCzasy, false);
        std::tie(s.Range.From, s.Range.To) = csv.Range();
        if (csv.Has(QStringLiteral("aktywna")))
            s.Aktywna = csv.Flag(QStringLiteral("aktywna"));
        s.Line = csv.Line();
        ASource.Stations.push_back(s);
    }
    // One station id may have several rows, as long as their date ranges do not overlap.
    CheckNoOverlap(FStacje, ASource.Stations, [](const TStationRow &r) { return r.Id; },
                   [](const TStationRow &r, int AFirst) {
                       return Format(QStringLiteral("stacja %d ma już wiersz obowiązujący w tym samym czasie "
                                                    "(wiersz %d)"),
                                     {r.Id, AFirst});
                   });
}

void ReadStationFunctions(const QString &ADir, TSource &ASource, const TKnownStations &AStations)
{
    TCsvFile csv(ADir, FStacjeCzynnosci,
                 {QStringLiteral("stacja"), QStringLiteral("czynnosc"), QStringLiteral("od"),
                  QStringLiteral("do")});
    // Needs ASource.Functions to be read already, as ReadSource ensures.
    QSet<int> functions;
    for (const TFunction &f : ASource.Functions)
        functions.insert(f.Id);
    while (csv.Next()) {
        TStationFunction sf;
        sf.Stacja = csv.Id(QStringLiteral("stacja"));
        sf.Czynnosc = csv.Id(QStringLiteral("czynnosc"));
        std::tie(sf.Range.From, sf.Range.To) = csv.Range();
        sf.Line = csv.Line();
        if (!AStations.Known(sf.Stacja))
            csv.Fail(QStringLiteral("nie ma stacji o identyfikatorze %d w pliku %s"), {sf.Stacja, FStacje});
        if (!functions.contains(sf.Czynnosc))
            csv.Fail(QStringLiteral("nie ma czynności o identyfikatorze %d w pliku %s"),
                     {sf.Czynnosc, FCzynnosci});
        ASource.StationFunctions.push_back(sf);
    }
    CheckNoOverlap(FStacjeCzynnosci, ASource.StationFunctions,
                   [](const TStationFunction &r) { return std::pair(r.Stacja, r.Czynnosc); },
                   [](const TStationFunction &r, int AFirst) {
                       return Format(QStringLiteral("czynność %d stacji %d jest już podana w tym samym czasie "
                                                    "(wiersz %d)"),
                                     {r.Czynnosc, r.Stacja, AFirst});
                   });
}

void ReadJunctions(const QString &ADir, TSource &ASource, const TKnownStations &AStations)
{
    TCsvFile csv(ADir, FStacjeWezlowe,
                 {QStringLiteral("stacja"), QStringLiteral("wezlowa"), QStringLiteral("km"),
                  QStringLiteral("od"), QStringLiteral("do")});
    while (csv.Next()) {
        TJunction j;
        j.Stacja = csv.Id(QStringLiteral("stacja"));
        j.Wezlowa = csv.Id(QStringLiteral("wezlowa"));
        j.Km = csv.Integer(QStringLiteral("km"), 0, MaxKm);
        std::tie(j.Range.From, j.Range.To) = csv.Range();
        j.Line = csv.Line();
        if (!AStations.Known(j.Stacja))
            csv.Fail(QStringLiteral("nie ma stacji o identyfikatorze %d w pliku %s"), {j.Stacja, FStacje});
        if (!AStations.Known(j.Wezlowa))
            csv.Fail(QStringLiteral("nie ma stacji o identyfikatorze %d w pliku %s"), {j.Wezlowa, FStacje});
        // A station cannot be its own junction station.
        if (j.Stacja == j.Wezlowa)
            csv.Fail(QStringLiteral("stacja %d nie może być swoją własną stacją węzłową"), {j.Stacja});
        ASource.Junctions.push_back(j);
    }
    CheckNoOverlap(FStacjeWezlowe, ASource.Junctions,
                   [](const TJunction &r) { return std::pair(r.Stacja, r.Wezlowa); },
                   [](const TJunction &r, int AFirst) {
                       return Format(QStringLiteral("stacja węzłowa %d stacji %d jest już podana w tym samym "
                                                    "czasie (wiersz %d)"),
                                     {r.Wezlowa, r.Stacja, AFirst});
                   });
}

void ReadDistances(const QString &ADir, TSource &ASource, const TKnownStations &AStations)
{
    TCsvFile csv(ADir, FOdleglosci,
                 {QStringLiteral("wezlowa1"), QStringLiteral("wezlowa2"), QStringLiteral("km"),
                  QStringLiteral("od"), QStringLiteral("do")});
    while (csv.Next()) {
        TDistance d;
        const int a = csv.Id(QStringLiteral("wezlowa1"));
        const int b = csv.Id(QStringLiteral("wezlowa2"));
        d.Km = csv.Integer(QStringLiteral("km"), 0, MaxKm);
        std::tie(d.Range.From, d.Range.To) = csv.Range();
        d.Line = csv.Line();
        for (int id : {a, b}) {
            if (!AStations.Known(id))
                csv.Fail(QStringLiteral("nie ma stacji o identyfikatorze %d w pliku %s"), {id, FStacje});
        }
        // A station paired with itself is allowed only with distance 0.
        if (a == b && d.Km != 0)
            csv.Fail(QStringLiteral("odległość stacji od niej samej musi wynosić 0 (jest %d)"), {d.Km});
        // Either order means the same pair; stored smaller identifier first.
        d.Wezlowa1 = std::min(a, b);
        d.Wezlowa2 = std::max(a, b);
        ASource.Distances.push_back(d);
    }
    // "7;3" and a later "3;7" with overlapping dates both get the key (3, 7) and are reported as a
    // duplicate.
    CheckNoOverlap(FOdleglosci, ASource.Distances,
                   [](const TDistance &r) { return std::pair(r.Wezlowa1, r.Wezlowa2); },
                   [](const TDistance &r, int AFirst) {
                       return Format(QStringLiteral("odległość między stacjami %d i %d jest już podana w tym "
                                                    "samym czasie (wiersz %d)"),
                                     {r.Wezlowa1, r.Wezlowa2, AFirst});
                   });
}

// The order matters: stations come before the three files that refer to them, and functions before
// station functions. The first error thrown stops the reading, so later files are not read.
TSource ReadSource(const QString &ADir)
{
    if (!QFileInfo(ADir).isDir())
        throw MvException(QStringLiteral("Nie znaleziono folderu %s."),
                          {Quoted(QDir::toNativeSeparators(ADir))});
    TSource source;
    ReadEditions(ADir, source);
    ReadFunctions(ADir, source);
    ReadStations(ADir, source);
    const TKnownStations coverage(source.Stations);
    ReadStationFunctions(ADir, source, coverage);
    ReadJunctions(ADir, source, coverage);
    ReadDistances(ADir, source, coverage);
    return source;
}

// ---------------------------------------------------------------------------------------
// Writing the database.

// The schema script split into statements: isql's SET TERM changes the terminator (for
// procedure bodies), COMMIT commits; quotes and comments are kept whole.
struct TScriptStep {
    bool Commit = false;
    QString Sql;
};

// Example: with term ";", the text "SET TERM ^ ;" ends at ";", and the piece "SET TERM ^" makes
// "^" the terminator. "SET TERM ; ^" then ends at "^" and sets ";" again.
std::vector<TScriptStep> SplitScript(const QString &AScript)
{
    std::vector<TScriptStep> steps;
    QString term = QStringLiteral(";");
    QString current;
    const qsizetype n = AScript.size();
    // SET TERM only changes the terminator and is never sent to the engine. COMMIT becomes a
    // commit step, and an empty piece, as between two terminators, is ignored.
    auto finish = [&] {
        const QString sql = current.trimmed();
        current.clear();
        if (sql.isEmpty())
            return;
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = setTerm.match(sql);
        if (m.hasMatch())
            term = m.captured(1);
        else if (commit.match(sql).hasMatch())
            steps.push_back({true, {}});
        else
            steps.push_back({false, sql});
    };
    // Quotes and comments are recognised before the terminator, so a terminator inside a string or
    // comment never ends a statement.
    for (qsizetype i = 0; i < n;) {
        const QChar c = AScript.at(i);
        // A doubled quote inside a string closes and reopens it, and both pieces are copied
        // unchanged. An unclosed quote takes the rest of the script.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && AScript.at(j) != c)
                ++j;
            current += QStringView(AScript).mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && AScript.at(i + 1) == u'-') {
            qsizetype j = AScript.indexOf(u'\n', i);
            i = j < 0 ? n : j;
        } else if (c == u'/' && i + 1 < n && AScript.at(i + 1) == u'*') {
            // Comments before a statement are dropped, so they cannot keep the anchored SET TERM
            // or COMMIT patterns from matching.
            qsizetype j = AScript.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype end = j < 0 ? n : j + 2;
            // Comments inside a statement stay (procedure bodies keep theirs).
            if (!current.trimmed().isEmpty())
                current += QStringView(AScript).mid(i, end - i);
            i = end;
        } else if (QStringView(AScript).mid(i).startsWith(term)) {
            finish();
            i += term.size();
        } else {
            current += c;
            ++i;
        }
    }
    // A last statement without a terminator is still returned.
    finish();
    return steps;
}

QString ReadSchema()
{
    const QString path = WOTSchemaFile();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MvException(QStringLiteral("Nie można odczytać schematu bazy danych %s: %s"),
                          {Quoted(QDir::toNativeSeparators(path)), file.errorString()});
    // The schema text is decoded as UTF-8.
    return QString::fromUtf8(file.readAll());
}

// Creates the database at APath as SYSDBA with the local protocol, runs the schema, loads all rows
// in TSource order and finally marks the file read-only.
void WriteDatabase(const TSource &ASource, const QString &ASchema, const QString &APath)
{
    TDbConnection conn;
    conn.Params.User_Name = QStringLiteral("SYSDBA");
    conn.Params.CharacterSet = QStringLiteral("UTF8");
    conn.Params.Protocol = QStringLiteral("local");
    conn.Params.Database = APath;
    conn.CreateDatabase();

    // The schema's own COMMIT steps are kept in place, so later statements can use objects
    // committed earlier.
    for (const TScriptStep &step : SplitScript(ASchema)) {
        if (step.Commit)
            conn.Commit();
        else
            conn.ExecuteImmediate(step.Sql);
    }
    conn.Commit();

    // Indexes of our own (not those behind keys) are built once after loading, by sorting,
    // instead of being updated row by row: many times faster for the distance table.
    QStringList deferred;
    {
        // Lists user indexes that do not back a constraint, so key indexes stay active. Indexes
        // already inactive are not listed, so they stay inactive afterwards.
        TDbQuery q(conn, QStringLiteral(
            "select trim(i.rdb$index_name) from rdb$indices i "
            "where coalesce(i.rdb$system_flag, 0) = 0 and coalesce(i.rdb$index_inactive, 0) = 0 and "
            "not exists (select 1 from rdb$relation_constraints c where c.rdb$index_name = i.rdb$index_name)"));
        q.Open();
        for (int r = 0; r < q.RecordCount(); ++r)
            deferred << q.AsString(r, 0);
    }
    for (const QString &index : deferred)
        conn.ExecuteImmediate(QStringLiteral("alter index \"%1\" inactive").arg(index));
    conn.Commit();

    {
        TDbQuery q(conn, QStringLiteral("insert into T_OKRESY (OK_ID, OK_OD, OK_DO) values (:id, :od, :do)"));
        // Edition ids are 1, 2, ... in file order.
        int id = 0;
        for (const TEdition &e : ASource.Editions) {
            q.SetParam(QStringLiteral("id"), ++id);
            q.SetParam(QStringLiteral("od"), e.Range.From);
            q.SetParam(QStringLiteral("do"), e.Range.To);
            q.Execute();
        }
    }
    {
        TDbQuery q(conn, QStringLiteral("insert into T_CZYNNOSCI (CZ_ID, CZ_SYMBOL, CZ_OPIS) "
                                        "values (:id, :symbol, :opis)"));
        for (const TFunction &f : ASource.Functions) {
            q.SetParam(QStringLiteral("id"), f.Id);
            q.SetParam(QStringLiteral("symbol"), f.Symbol);
            q.SetParam(QStringLiteral("opis"), f.Opis);
            q.Execute();
        }
    }
    {
        TDbQuery q(conn, QStringLiteral(
            "insert into T_STACJE (ST_ID, ST_ST_ID, ST_NUMER, ST_NAZWA, ST_GRANICZNA, ST_TYP, ST_CZASY, "
            "ST_DATA_OD, ST_DATA_DO, ST_AKTYWNA) "
            "values (:id, :stacja, :numer, :nazwa, :graniczna, :typ, :czasy, :od, :do, :aktywna)"));
        // rowId numbers every station row, while ST_ST_ID holds the station id shared by all rows
        // of that station.
        int rowId = 0;
        for (const TStationRow &s : ASource.Stations) {
            ++rowId;
            q.SetParam(QStringLiteral("id"), rowId);
            q.SetParam(QStringLiteral("stacja"), s.Id);
            // The mask is computed from the station id and this row's rowId.
            q.SetParam(QStringLiteral("numer"),
                       MvWotCrypt::CryptNumber(s.Numer, MvWotCrypt::CryptMask(s.Id, rowId)));
            q.SetParam(QStringLiteral("nazwa"), MvWotCrypt::CryptText(s.Nazwa));
            q.SetParam(QStringLiteral("graniczna"), s.Graniczna ? 1 : 0);
            q.SetParam(QStringLiteral("typ"), s.Typ);
            // An empty czasy is stored as NULL, while an empty opis above is stored as an empty
            // string.
            q.SetParam(QStringLiteral("czasy"), s.Czasy.isEmpty() ? QVariant() : QVariant(s.Czasy));
            q.SetParam(QStringLiteral("od"), s.Range.From);
            q.SetParam(QStringLiteral("do"), s.Range.To);
            q.SetParam(QStringLiteral("aktywna"), s.Aktywna ? 1 : 0);
            q.Execute();
        }
    }
    {
        TDbQuery q(conn, QStringLiteral("insert into T_STACJE_CZYNNOSCI (SC_ST_ST_ID, SC_CZ_ID, SC_DATA_OD, "
                                        "SC_DATA_DO) values (:stacja, :czynnosc, :od, :do)"));
        for (const TStationFunction &sf : ASource.StationFunctions) {
            q.SetParam(QStringLiteral("stacja"), sf.Stacja);
            q.SetParam(QStringLiteral("czynnosc"), sf.Czynnosc);
            q.SetParam(QStringLiteral("od"), sf.Range.From);
            q.SetParam(QStringLiteral("do"), sf.Range.To);
            q.Execute();
        }
    }
    {
        TDbQuery q(conn, QStringLiteral("insert into T_STACJE_WEZLOWE (SW_NORM_ST_ST_ID, SW_WEZL_ST_ST_ID, "
                                        "SW_ODLEGLOSC, SW_DATA_OD, SW_DATA_DO) "
                                        "values (:stacja, :wezlowa, :km, :od, :do)"));
        for (const TJunction &j : ASource.Junctions) {
            q.SetParam(QStringLiteral("stacja"), j.Stacja);
            q.SetParam(QStringLiteral("wezlowa"), j.Wezlowa);
            q.SetParam(QStringLiteral("km"), j.Km);
            q.SetParam(QStringLiteral("od"), j.Range.From);
            q.SetParam(QStringLiteral("do"), j.Range.To);
            q.Execute();
        }
    }
    {
        TDbQuery q(conn, QStringLiteral("insert into T_ODLEGLOSCI (OD_ID, OD_ST_ST_ID1, OD_ST_ST_ID2, "
                                        "OD_ODLEGLOSC, OD_DATA_OD, OD_DATA_DO) "
                                        "values (:id, :id1, :id2, :km, :od, :do)"));
        int id = 0;
        for (const TDistance &d : ASource.Distances) {
            q.SetParam(QStringLiteral("id"), ++id);
            q.SetParam(QStringLiteral("id1"), d.Wezlowa1);
            q.SetParam(QStringLiteral("id2"), d.Wezlowa2);
            // The mask comes from the pair with the smaller id first, as ReadDistances stored it.
            q.SetParam(QStringLiteral("km"),
                       MvWotCrypt::CryptNumber(d.Km, MvWotCrypt::CryptMask(d.Wezlowa1, d.Wezlowa2)));
            q.SetParam(QStringLiteral("od"), d.Range.From);
            q.SetParam(QStringLiteral("do"), d.Range.To);
            q.Execute();
        }
    }
    conn.Commit();
    // Reactivating an index builds it from the loaded rows in one pass.
    for (const QString &index : deferred)
        conn.ExecuteImmediate(QStringLiteral("alter index \"%1\" active").arg(index));
    conn.Commit();

    // The indexes were made on empty tables; give the optimizer their real selectivity.
    {
        // Covers every user index, including those behind constraints.
        TDbQuery q(conn, QStringLiteral("select trim(rdb$index_name) from rdb$indices "
                                        "where coalesce(rdb$system_flag, 0) = 0"));
        q.Open();
        for (int r = 0; r < q.RecordCount(); ++r)
            conn.ExecuteImmediate(QStringLiteral("set statistics index \"%1\"").arg(q.AsString(r, 0)));
    }
    conn.Commit();
    conn.Close();
    // The read-only mark is set only after the connection is closed.
    conn.SetDatabaseReadOnly();
}

// Data written with the engine's synchronous writes off reaches the disk here, before the
// file takes the target's place.
void FlushToDisk(const QString &APath)
{
    QFile file(APath);
    if (file.open(QIODevice::ReadOnly))
        ::fsync(file.handle());
}

// The file goes in the target's folder so the later rename stays on one file system. The name is
// hidden, with eight random hex digits, drawn again while taken. The name is only checked here and
// nothing is created.
QString TemporaryPathBeside(const QString &ATarget)
{
    const QFileInfo info(ATarget);
    for (;;) {
        const QString candidate = info.dir().filePath(
            QStringLiteral(".%1.import-%2").arg(info.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace

// When DYS_SCHEMA_SQL is set, it is the only place looked at, and a wrong path is an error rather
// than a reason to search further. Otherwise the first existing candidate wins and is returned as
// a cleaned absolute path.
QString WOTSchemaFile()
{
    const QString fromEnv = qEnvironmentVariable("DYS_SCHEMA_SQL");
    if (!fromEnv.isEmpty()) {
        if (!QFileInfo(fromEnv).isFile())
            throw MvException(QStringLiteral("Nie znaleziono schematu bazy danych %s."),
                              {Quoted(QDir::toNativeSeparators(fromEnv))});
        return fromEnv;
    }
    QStringList candidates;
    // applicationDirPath needs an application object. Without one, only the source tree's schema
    // is tried.
    if (QCoreApplication::instance()) {
        const QDir app(QCoreApplication::applicationDirPath());
        candidates << app.filePath(QStringLiteral("schema.sql"))
                   << app.filePath(QStringLiteral("../share/dystanser/schema.sql"))
                   << app.filePath(QStringLiteral("db/schema.sql"));
    }
    // The source tree the program was built from (a build that was not installed).
    candidates << QStringLiteral(DYS_SOURCE_SCHEMA);
    for (const QString &c : candidates) {
        if (QFileInfo(c).isFile())
            return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    }
    throw MvException(QStringLiteral("Nie znaleziono schematu bazy danych (plik schema.sql)."));
}

// Reads and checks every source file and loads the schema text before touching the target's
// folder, so a bad source leaves the target as it was.
TWOTImportSummary WOTImport(const QString &ASourceDir, const QString &AOutFile)
{
    QElapsedTimer timer;
    timer.start();

    const TSource source = ReadSource(ASourceDir);
    const QString schema = ReadSchema();

    const QString target = QFileInfo(AOutFile).absoluteFilePath();
    if (QFileInfo(target).isDir())
        throw MvException(QStringLiteral("%s jest folderem, a nie plikiem bazy danych."),
                          {Quoted(QDir::toNativeSeparators(target))});
    // Creates the target's folder and any missing parents.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        throw MvException(QStringLiteral("Nie można utworzyć folderu %s."),
                          {Quoted(QDir::toNativeSeparators(QFileInfo(target).absolutePath()))});

    const QString temporary = TemporaryPathBeside(target);
    // Any failure, from writing to renaming, removes the temporary file and rethrows. The target
    // changes only through the final rename.
    try {
        WriteDatabase(source, schema, temporary);
        // The engine creates its files for its owner and group alone; the list is read by
        // every user of the machine (the file is read-only for the engine anyway).
        QFile::setPermissions(temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                             | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        FlushToDisk(temporary);
        std::error_code error;
        // On POSIX systems std::filesystem::rename replaces an existing target in one step.
        // Failures come back in error instead of as an exception.
        std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                                QFile::encodeName(target).toStdString(), error);
        if (error)
            throw MvException(QStringLiteral("Nie można zapisać pliku %s: %s"),
                              {Quoted(QDir::toNativeSeparators(target)),
                               QString::fromLocal8Bit(error.message().c_str())});
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }

    TWOTImportSummary summary;
    summary.OutFile = target;
    summary.Okresy = static_cast<int>(source.Editions.size());
    summary.Czynnosci = static_cast<int>(source.Functions.size());
    summary.StacjeWiersze = static_cast<int>(source.Stations.size());
    // Stacje counts distinct station ids and StacjeWiersze counts all rows, so a station with two
    // dated rows adds 1 and 2.
    QSet<int> stations;
    for (const TStationRow &s : source.Stations)
        stations.insert(s.Id);
    summary.Stacje = static_cast<int>(stations.size());
    summary.StacjeCzynnosci = static_cast<int>(source.StationFunctions.size());
    summary.StacjeWezlowe = static_cast<int>(source.Junctions.size());
    summary.Odleglosci = static_cast<int>(source.Distances.size());
    // The time covers reading, writing and renaming.
    summary.ElapsedMs = timer.elapsed();
    return summary;
}

// Numbers use Polish digit grouping, and the time uses a decimal comma with one digit: 1500 ms
// gives "1,5".
QString WOTImportSummaryText(const TWOTImportSummary &ASummary)
{
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    auto n = [&](int AValue) { return pl.toString(AValue); };
    QStringList lines;
    lines << QStringLiteral("Zaimportowano wykaz WOT do pliku %1").arg(QDir::toNativeSeparators(ASummary.OutFile))
          << QStringLiteral("  okresy obowiązywania:              %1").arg(n(ASummary.Okresy))
          << QStringLiteral("  czynności:                         %1").arg(n(ASummary.Czynnosci))
          << QStringLiteral("  stacje:                            %1 (wierszy: %2)")
                 .arg(n(ASummary.Stacje), n(ASummary.StacjeWiersze))
          << QStringLiteral("  czynności stacji:                  %1").arg(n(ASummary.StacjeCzynnosci))
          << QStringLiteral("  stacje węzłowe stacji:             %1").arg(n(ASummary.StacjeWezlowe))
          << QStringLiteral("  odległości między stacjami węzł.:  %1").arg(n(ASummary.Odleglosci))
          << QStringLiteral("Czas importu: %1 s").arg(pl.toString(ASummary.ElapsedMs / 1000.0, 'f', 1));
    return lines.join(u'\n');
}
