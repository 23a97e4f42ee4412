/*
 * Reads a plain-text network description from a folder: editions, functions, stations and one file
 * per line under "linie". Each item becomes a record that keeps its file and line number. Reader
 * runs its four reads in a fixed order into one NetworkDescription. Any problem throws ToolError
 * naming "file:line", so the first bad line stops the whole read. Kilometres are turned into
 * metres by parseKilometres, and the "od="/"do=" validity words are shared by stations, line rows
 * and connectors.
 */
#include "NetworkDescription.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace samplegen {

namespace {

// The lines of one text file with their numbers; comments (from "#") and blank lines dropped.
struct TextLine
{
    int Number;
    QString Text;
};

// The text after "#" is cut before the trailing CR is dropped, so CRLF files read like LF ones.
// Numbers are 1-based and count dropped lines too, so they match the file as written. When the
// file cannot be opened, ARequired decides between throwing and returning an empty list.
QList<TextLine> readTextLines(const QString &AFileName, bool ARequired)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ARequired)
            throw ToolError(QStringLiteral("%1: nie można otworzyć pliku.").arg(QDir::toNativeSeparators(AFileName)));
        return {};
    }
    QList<TextLine> lines;
    const QStringList all = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int i = 0; i < all.size(); ++i) {
        QString text = all[i];
        const int hash = text.indexOf(u'#');
        if (hash >= 0)
            text.truncate(hash);
        if (text.endsWith(u'\r'))
            text.chop(1);
        if (!text.trimmed().isEmpty())
            lines << TextLine{i + 1, text};
    }
    return lines;
}

class Reader
{
public:
    explicit Reader(const QString &ADir) : FDir(ADir) {}

    NetworkDescription read()
    {
        readEditions();
        readFunctions();
        readStations();
        readLines();
        return FResult;
    }

private:
    // Being noreturn lets callers use fail in branches that would otherwise need a value.
    [[noreturn]] void fail(const SourcePlace &APlace, const QString &AMessage) const
    {
        throw ToolError(QStringLiteral("%1: %2").arg(APlace, AMessage));
    }

    SourcePlace place(const QString &AFile, int ALine) const { return QStringLiteral("%1:%2").arg(AFile).arg(ALine); }

    QDate date(const SourcePlace &APlace, const QString &AText) const
    {
        const QDate day = WOTIsoDate(AText.trimmed());
        if (!day.isValid())
            fail(APlace, QStringLiteral("niepoprawna data \"%1\" (oczekiwano RRRR-MM-DD)").arg(AText.trimmed()));
        return day;
    }

    // "od=DATE" or "do=DATE"; false when AWord is neither.
    bool validityWord(const SourcePlace &APlace, const QString &AWord, QDate &AFrom, QDate &ATo) const
    {
        // Only the prefix decides. A later od= or do= overwrites an earlier one, and a bad date
        // throws rather than returning false.
        if (AWord.startsWith(QLatin1String("od="))) {
            AFrom = date(APlace, AWord.mid(3));
            return true;
        }
        if (AWord.startsWith(QLatin1String("do="))) {
            ATo = date(APlace, AWord.mid(3));
            return true;
        }
        return false;
    }

    void checkRange(const SourcePlace &APlace, const QDate &AFrom, const QDate &ATo) const
    {
        // A range with either end unset passes, so open-ended validity is allowed.
        if (AFrom.isValid() && ATo.isValid() && AFrom > ATo)
            fail(APlace, QStringLiteral("data \"od\" późniejsza niż \"do\""));
    }

    void readEditions()
    {
        const QString name = QStringLiteral("edycje.txt");
        for (const TextLine &line : readTextLines(FDir.filePath(name), true)) {
            const SourcePlace where = place(name, line.Number);
            // simplified() collapses runs of blanks, so two dates with several spaces between them
            // still give two words.
            const QStringList words = line.Text.simplified().split(u' ');
            if (words.size() != 2)
                fail(where, QStringLiteral("oczekiwano dwóch dat: początku i końca wydania"));
            const Period p{date(where, words[0]), date(where, words[1])};
            checkRange(where, p.From, p.To);
            FResult.Editions << p;
        }
        if (FResult.Editions.isEmpty())
            fail(name, QStringLiteral("brak wydań"));
    }

    void readFunctions()
    {
        const QString name = QStringLiteral("czynnosci.txt");
        for (const TextLine &line : readTextLines(FDir.filePath(name), true)) {
            const SourcePlace where = place(name, line.Number);
            // Exactly three fields are required, so a "|" inside the description is refused.
            const QStringList fields = line.Text.split(u'|');
            if (fields.size() != 3)
                fail(where, QStringLiteral("oczekiwano trzech pól: id | symbol | opis"));
            bool ok = false;
            FunctionRecord f{fields[0].trimmed().toInt(&ok), fields[1].trimmed(), fields[2].trimmed(), where};
            // toInt accepts "0", so the separate Id check refuses zero and negative ids.
            if (!ok || f.Id <= 0)
                fail(where, QStringLiteral("niepoprawny identyfikator czynności \"%1\"").arg(fields[0].trimmed()));
            if (f.Symbol.isEmpty() || f.Symbol.contains(u' '))
                fail(where, QStringLiteral("symbol czynności musi być jednym słowem"));
            FResult.Functions << f;
        }
    }

    void readStations()
    {
        const QString name = QStringLiteral("stacje.txt");
        for (const TextLine &line : readTextLines(FDir.filePath(name), true)) {
            const SourcePlace where = place(name, line.Number);
            QStringList fields = line.Text.split(u'|');
            // Three to six fields are allowed. Missing trailing fields are filled with empty text,
            // so fields 3 to 5 can always be read.
            if (fields.size() < 3 || fields.size() > 6)
                fail(where, QStringLiteral("oczekiwano od trzech do sześciu pól: numer | typ | nazwa | cechy | czynności | czasy"));
            while (fields.size() < 6)
                fields << QString();
            StationRecord s;
            s.Place = where;
            bool ok = false;
            s.Number = fields[0].trimmed().toInt(&ok);
            // The number must be exactly six characters: "001234" gives 1234 and passes, while
            // "1234" fails.
            if (!ok || fields[0].trimmed().size() != 6)
                fail(where, QStringLiteral("numer stacji musi mieć sześć cyfr: \"%1\"").arg(fields[0].trimmed()));
            // The id equals the number unless an "id=" feature sets it.
            s.Id = s.Number;
            s.Type = fields[1].trimmed();
            s.Name = fields[2].simplified();
            if (s.Name.isEmpty())
                fail(where, QStringLiteral("pusta nazwa stacji"));
            for (const QString &word : fields[3].simplified().split(u' ', Qt::SkipEmptyParts)) {
                if (word == u"graniczna")
                    s.Border = true;
                else if (word == u"wezlowa")
                    s.Junction = true;
                else if (word.startsWith(QLatin1String("id="))) {
                    s.Id = word.mid(3).toInt(&ok);
                    if (!ok || s.Id <= 0)
                        fail(where, QStringLiteral("niepoprawny identyfikator \"%1\"").arg(word));
                } else if (!validityWord(where, word, s.From, s.To))
                    fail(where, QStringLiteral("nieznana cecha stacji \"%1\"").arg(word));
            }
            checkRange(where, s.From, s.To);
            s.Functions = fields[4].simplified().split(u' ', Qt::SkipEmptyParts);
            s.OpeningTimes = fields[5].trimmed();
            FResult.Stations << s;
        }
    }

    void readLines()
    {
        // Line files are taken in name order, so the order of FResult.Lines does not depend on the
        // directory listing.
        QDir lineDir(FDir.filePath(QStringLiteral("linie")));
        const QStringList names = lineDir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        if (names.isEmpty())
            fail(QStringLiteral("linie"), QStringLiteral("brak plików linii (*.txt)"));
        for (const QString &fileName : names) {
            const QString shown = QStringLiteral("linie/") + fileName;
            // Reset for each file, so station rows cannot continue a block from the previous file.
            // It is taken right after each append to FResult.Lines, and nothing else is appended
            // to that list while it is held.
            Line *current = nullptr;
            for (const TextLine &line : readTextLines(lineDir.filePath(fileName), true)) {
                const SourcePlace where = place(shown, line.Number);
                const QString text = line.Text.trimmed();
                // The colon is removed, so "linia:" and "linia" are the same keyword.
                const QString keyword = text.section(u' ', 0, 0).remove(u':');
                if (keyword == u"linia" || keyword == u"odgalezienie") {
                    FResult.Lines << Line{keyword == u"odgalezienie", text.section(u' ', 1).trimmed(), {}, where};
                    current = &FResult.Lines.last();
                } else if (keyword == u"przejscie") {
                    // A connector closes the current block, so station rows after it are refused
                    // until the next "linia" or "odgalezienie".
                    readConnector(where, text.section(u' ', 1));
                    current = nullptr;
                } else if (current) {
                    current->Rows << readRow(where, text);
                } else {
                    fail(where, QStringLiteral("wiersz stacji poza blokiem linii albo nieznane słowo \"%1\"").arg(keyword));
                }
            }
        }
    }

    // "KM NAME [od=DATE] [do=DATE]"
    LineRow readRow(const SourcePlace &AWhere, QString AText)
    {
        LineRow row;
        row.Place = AWhere;
        // Bracketed validity may appear anywhere in the row and more than once. It is removed
        // before the kilometres and name are read, so "12,5 Name Two [od=...]" gives 12500 metres
        // and the name "Name Two".
        static const QRegularExpression validity(QStringLiteral("\\[([^\\]]*)\\]"));
        for (auto it = validity.globalMatch(AText); it.hasNext();) {
            const auto match = it.next();
            for (const QString &word : match.captured(1).simplified().split(u' ', Qt::SkipEmptyParts))
                if (!validityWord(AWhere, word, row.From, row.To))
                    fail(AWhere, QStringLiteral("nieznane określenie ważności \"%1\"").arg(word));
        }
        AText.remove(validity);
        AText = AText.simplified();
        const QString km = AText.section(u' ', 0, 0);
        if (!parseKilometres(km, row.Metres))
            fail(AWhere, QStringLiteral("niepoprawny kilometraż \"%1\"").arg(km));
        row.Name = AText.section(u' ', 1);
        if (row.Name.isEmpty())
            fail(AWhere, QStringLiteral("brak nazwy stacji po kilometrażu"));
        checkRange(AWhere, row.From, row.To);
        return row;
    }

    // "NAME1 | NAME2 | KM [od=DATE] [do=DATE]"
    void readConnector(const SourcePlace &AWhere, const QString &AText)
    {
        const QStringList fields = AText.split(u'|');
        if (fields.size() != 3)
            fail(AWhere, QStringLiteral("oczekiwano: przejscie STACJA1 | STACJA2 | KM"));
        Connector c;
        c.Place = AWhere;
        c.Name1 = fields[0].simplified();
        c.Name2 = fields[1].simplified();
        const QStringList words = fields[2].simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || !parseKilometres(words[0], c.Metres))
            fail(AWhere, QStringLiteral("niepoprawna liczba kilometrów przejścia"));
        // Brackets are stripped from each word, so "[od=...]" and "od=..." are both accepted here.
        for (int i = 1; i < words.size(); ++i) {
            QString word = words[i];
            word.remove(u'[').remove(u']');
            if (!validityWord(AWhere, word, c.From, c.To))
                fail(AWhere, QStringLiteral("nieznane określenie ważności \"%1\"").arg(word));
        }
        checkRange(AWhere, c.From, c.To);
        FResult.Connectors << c;
    }

    QDir FDir;
    NetworkDescription FResult;
};

} // namespace

bool parseKilometres(const QString &AText, qint64 &AMetres)
{
    // Up to five whole digits, then optionally "." or "," with one to three decimals. The fraction
    // is padded on the right: "12,5" gives 12*1000+500 = 12500 and "7" gives 7000. Signs, spaces
    // and a fourth decimal are refused, and AMetres is left unchanged on failure.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})(?:[.,](\\d{1,3}))?$"));
    const auto match = form.match(AText);
    if (!match.hasMatch())
        return false;
    QString fraction = match.captured(2);
    while (fraction.size() < 3)
        fraction += u'0';
    AMetres = match.captured(1).toLongLong() * 1000 + fraction.toLongLong();
    return true;
}

NetworkDescription readNetworkDescription(const QString &ADir)
{
    return Reader(ADir).read();
}

} // namespace samplegen
