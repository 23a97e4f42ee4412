/*
 * Reads one import CSV file whole into memory as byte lines, checks that every line is UTF-8, then
 * finds the header line and maps each column name to its field index. Next() walks the data lines
 * with a cursor (FIndex, FLine) that the typed readers Text, Integer, Flag, Date and Range read
 * from. Each reader refuses a bad field through Fail, which throws with the file name and the
 * current line number. Because the cursor moves before any check, a caller that catches a refusal
 * can call Next() again and go on with the following line.
 */
#include "import/WOTCsvFile.h"
#include "import/WOTImportProgress.h"

#include "DysSafeFile.h"
#include "MvExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>

QString WOTQuoted(const QString &AText)
{
    return QStringLiteral("„%1”").arg(AText);
}

// Checks the shape first (ten characters, dashes at 4 and 7), then reads the three digit groups,
// where a non-digit gives -1. So "2024-1a-05" fails the positive test, year 0000 fails too, and
// QDate gives an invalid date for an impossible day such as 2023-02-30.
QDate WOTIsoDate(const QString &AText)
{
    if (AText.size() != 10 || AText.at(4) != u'-' || AText.at(7) != u'-')
        return {};
    auto digits = [&](int AFrom, int ACount) {
        int n = 0;
        for (int k = AFrom; k < AFrom + ACount; ++k) {
            const char16_t c = AText.at(k).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const int y = digits(0, 4), m = digits(5, 2), day = digits(8, 2);
    if (y > 0 && m > 0 && day > 0)
        return QDate(y, m, day);
    return {};
}

TWOTCsvFile::TWOTCsvFile(const QString &ADir, const TWOTImportFile &AFile)
    : FName(AFile.Name)
{
    const QString path = QDir(ADir).filePath(FName);
    QFile file(path);
    if (!file.exists())
        throw MvException(QStringLiteral("Nie znaleziono pliku %1 w folderze %2.")
                          .arg(WOTQuoted(FName), WOTQuoted(QDir::toNativeSeparators(ADir))));
    // A folder or a pipe at the name is said as such (a pipe would make the import wait for
    // ever); the system's own reason is in the system's language, so it is said in Polish.
    const QFileInfo info(path);
    const QString notAFile = info.isDir()    ? QStringLiteral("to jest folder")
                             : !info.isFile() ? QStringLiteral("to nie jest zwykły plik")
                                              : QString();
    if (!notAFile.isEmpty())
        throw MvException(QStringLiteral("Nie można odczytać pliku %1: %2")
                          .arg(WOTQuoted(QDir::toNativeSeparators(path)), notAFile));
    // Cleared so that a nonzero errno after a failed open comes from the open itself; otherwise
    // the message falls back to a generic read error.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw MvException(QStringLiteral("Nie można odczytać pliku %1: %2")
                          .arg(WOTQuoted(QDir::toNativeSeparators(path)),
                               errno ? DysSafeFile::Reason(errno) : QStringLiteral("błąd odczytu")));
    // Split at LF only; CR and the byte-order mark are removed per line in LineText. The encoding
    // check runs before the header is read, so a non-UTF-8 file is refused with the line of its
    // first bad line rather than as an unknown column.
    const QByteArray bytes = file.readAll();
    FLines = bytes.split('\n');
    DecodeCheck(bytes);
    ReadHeader(AFile.Columns, AFile.Optional);
    FFrom = Column(QStringLiteral("od"));
    FTo = Column(QStringLiteral("do"));
}

bool TWOTCsvFile::Next()
{
    // One tick per call, so progress counts each row read plus the last call that finds the end; a
    // requested cancel raises here.
    WOTImportProgress::Tick();
    // FIndex moves before any check, so after a refusal caught by the caller the next call starts
    // on the following line; FLine is the 1-based number Fail reports.
    while (++FIndex < FLines.size()) {
        FLine = static_cast<int>(FIndex) + 1;
        const QString text = LineText(FIndex);
        if (text.trimmed().isEmpty())
            continue;
        FFields = text.split(u';');
        // A trailing ';' adds an empty field that counts: with a five-column header, "a;b;c" gives
        // "oczekiwano 5 pól, a jest 3".
        if (FFields.size() != FColumns.size())
            Fail(QStringLiteral("oczekiwano %1 pól, a jest %2")
                 .arg(QString::number(static_cast<int>(FColumns.size())),
                      QString::number(static_cast<int>(FFields.size()))));
        for (QString &f : FFields)
            f = f.trimmed();
        return true;
    }
    return false;
}

QString TWOTCsvFile::Text(const TColumn &AColumn, int AMaxLength, bool ARequired) const
{
    const QString &v = Raw(AColumn);
    if (ARequired && v.isEmpty())
        Fail(QStringLiteral("pusta wartość w kolumnie %1").arg(AColumn.Name));
    // The length is the QString's size in UTF-16 code units, checked against the schema sizes of
    // WOTImportFiles.
    if (v.size() > AMaxLength)
        Fail(QStringLiteral("tekst w kolumnie %1 jest dłuższy niż %2 znaków")
             .arg(AColumn.Name, QString::number(AMaxLength)));
    return v;
}

int TWOTCsvFile::Integer(const TColumn &AColumn, int AMin, int AMax) const
{
    const QString &v = Raw(AColumn);
    if (v.isEmpty())
        Fail(QStringLiteral("pusta wartość w kolumnie %1").arg(AColumn.Name));
    // Digits with an optional minus, nothing else (no blanks, signs or separators).
    qsizetype i = v.startsWith(u'-') ? 1 : 0;
    // At least one digit and at most 18, so n cannot overflow qint64 before the range check, and
    // "-" alone fails here. Example: "-12" starts at i = 1, reads 12 and becomes -12 below.
    bool ok = i < v.size() && v.size() - i <= 18;
    qint64 n = 0;
    for (; ok && i < v.size(); ++i) {
        const char16_t c = v.at(i).unicode();
        ok = c >= u'0' && c <= u'9';
        n = n * 10 + (c - u'0');
    }
    if (!ok)
        Fail(QStringLiteral("nieprawidłowa liczba %1 w kolumnie %2").arg(WOTQuoted(v), AColumn.Name));
    if (v.startsWith(u'-'))
        n = -n;
    // Compared as qint64 before the narrowing cast, so a value beyond the int range is refused
    // rather than wrapped.
    if (n < AMin || n > AMax)
        Fail(QStringLiteral("wartość %1 w kolumnie %2 spoza zakresu %3–%4")
             .arg(v, AColumn.Name, QString::number(AMin), QString::number(AMax)));
    return static_cast<int>(n);
}

bool TWOTCsvFile::Flag(const TColumn &AColumn) const
{
    const QString &v = Raw(AColumn);
    // Only the exact trimmed texts 0 and 1 pass; "true", "01" or an empty field are refused.
    if (v != u"0" && v != u"1")
        Fail(QStringLiteral("nieprawidłowa wartość %1 w kolumnie %2 (dozwolone: 0, 1)")
             .arg(WOTQuoted(v), AColumn.Name));
    return v == u"1";
}

QDate TWOTCsvFile::Date(const TColumn &AColumn) const
{
    const QString &v = Raw(AColumn);
    const QDate d = WOTIsoDate(v);
    if (!d.isValid())
        Fail(QStringLiteral("nieprawidłowa data %1 w kolumnie %2").arg(WOTQuoted(v), AColumn.Name));
    return d;
}

std::pair<QDate, QDate> TWOTCsvFile::Range() const
{
    const QDate from = Date(FFrom);
    const QDate to = Date(FTo);
    if (from > to)
        Fail(QStringLiteral("data w kolumnie od (%1) jest późniejsza niż data w kolumnie do (%2)")
             .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
    return {from, to};
}

void TWOTCsvFile::Fail(const QString &AText) const
{
    FailAt(FName, FLine, AText);
}

// Static so that checks with no current data line, such as the encoding check and a missing
// header, can name a line of their own.
void TWOTCsvFile::FailAt(const QString &AFile, int ALine, const QString &AText)
{
    throw MvException(QStringLiteral("%1, wiersz %2: %3").arg(AFile, QString::number(ALine), AText));
}

QString TWOTCsvFile::LineText(qsizetype AIndex) const
{
    QByteArray line = FLines.at(AIndex);
    if (line.endsWith('\r'))
        line.chop(1);
    // The UTF-8 byte-order mark is stripped only from the first byte line.
    if (AIndex == 0 && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    return QString::fromUtf8(line);
}

// Text that is not UTF-8 would be stored garbled; name the first line that is not.
void TWOTCsvFile::DecodeCheck(const QByteArray &ABytes) const
{
    // The whole content is decoded once as the common case; only when that has an error is each
    // line decoded on its own, and the first line with an error throws.
    QStringDecoder whole(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = whole.decode(ABytes);
    if (!whole.hasError())
        return;
    for (qsizetype i = 0; i < FLines.size(); ++i) {
        QStringDecoder line(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decodedLine = line.decode(FLines.at(i));
        if (line.hasError())
            FailAt(FName, static_cast<int>(i) + 1, QStringLiteral("tekst nie jest zapisany w kodowaniu UTF-8"));
    }
}

// Leaves FIndex at the header line, so the first Next() starts on the line after it.
void TWOTCsvFile::ReadHeader(const QStringList &ARequired, const QStringList &AOptional)
{
    // The first non-empty line names the columns.
    while (++FIndex < FLines.size()) {
        FLine = static_cast<int>(FIndex) + 1;
        const QString text = LineText(FIndex);
        if (!text.trimmed().isEmpty()) {
            const QStringList names = text.split(u';');
            for (int i = 0; i < names.size(); ++i) {
                // Names are trimmed and lowercased before both the table check and the duplicate
                // check, so "OD" and " od" are the same column and a second one is refused.
                const QString name = names.at(i).trimmed().toLower();
                if (!ARequired.contains(name) && !AOptional.contains(name))
                    Fail(QStringLiteral("nieznana kolumna %1").arg(WOTQuoted(names.at(i).trimmed())));
                if (FColumns.contains(name))
                    Fail(QStringLiteral("kolumna %1 występuje więcej niż raz").arg(WOTQuoted(name)));
                FColumns.insert(name, i);
            }
            for (const QString &name : ARequired) {
                if (!FColumns.contains(name))
                    Fail(QStringLiteral("brak kolumny %1").arg(WOTQuoted(name)));
            }
            return;
        }
    }
    FailAt(FName, 1, QStringLiteral("brak wiersza nagłówka z nazwami kolumn"));
}
