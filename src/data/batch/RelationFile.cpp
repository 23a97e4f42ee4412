/*
 * Turns the bytes of a relation file into RelationLine records. ReadRelationFile cuts the bytes at
 * each '\n' and hands every line, numbered from 1, to one RelationLineParser. The parser's state
 * carries over from line to line: whether the first line is still to come, the encoding met so
 * far, the separator and the header's columns. Take decodes a line and fixes the separator the
 * first time one appears. It lets only the file's first line be a header, then gives each field a
 * role and checks the day and the stations to go through.
 */
#include "batch/RelationFile.h"

#include <QRegularExpression>

namespace {

const char Utf8Bom[] = "\xEF\xBB\xBF";

// A column's name as the header may write it: lower case, Polish letters as plain ones,
// without blanks, '_', '-' or '.' ("Stacja_1", "STACJA 1" and "stacja1" are one name).
QString FoldedColumnName(const QString &AText)
{
    // Each letter of polish maps to the letter at the same index of plain, so the two strings must
    // keep one length and one order. toLower runs first, so upper-case Polish letters are folded
    // too: "Dzień" becomes "dzien".
    static const QString polish = QStringLiteral("ąćęłńóśźż");
    static const QString plain = QStringLiteral("acelnoszz");
    QString folded;
    for (QChar c : AText.trimmed().toLower()) {
        if (c == u' ' || c == u'_' || c == u'-' || c == u'.' || c == u'\t')
            continue;
        const qsizetype i = polish.indexOf(c);
        folded += i >= 0 ? plain.at(i) : c;
    }
    return folded;
}

// A text written as a day would be: digits in three groups joined by '-' or '.'.
bool LooksLikeDate(const QString &AText)
{
    // Only the shape is checked, not whether such a day exists. A header-less third field like
    // "1-2-3" is taken as a day and then refused by ParseDate, not read as a station to go
    // through.
    static const QRegularExpression date(QStringLiteral("^\\s*\\d{1,4}[-.]\\d{1,2}[-.]\\d{1,4}\\s*$"));
    return date.match(AText).hasMatch();
}

QString LinePrefix(int ALine)
{
    return QStringLiteral("Wiersz %1: ").arg(ALine);
}

} // namespace

RelationLineParser::RelationLineParser()
    : FUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless),
      FCp1250("windows-1250", QStringConverter::Flag::Stateless)
{
}

QDate RelationLineParser::ParseDate(const QString &AText)
{
    const QString text = AText.trimmed();
    QDate date;
    // The formats are tried in order and the first valid day wins; 'd' and 'M' take one or two
    // digits.
    for (const char *format : {"yyyy-M-d", "d-M-yyyy", "d.M.yyyy"}) {
        date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            break;
    }
    // The list holds editions of real years; another era is a typing error.
    if (date.isValid() && (date.year() < 1900 || date.year() > 2100))
        return {};
    return date;
}

QString RelationLineParser::Decode(QByteArray ABytes)
{
    // Only the file's first line can carry the byte-order mark. After it is removed, FUtf8Bom
    // keeps every later line on UTF-8.
    if (FFirst && ABytes.startsWith(Utf8Bom)) {
        ABytes.remove(0, 3);
        FUtf8Bom = true;
    }
    if (!FWindows1250) {
        // Resetting before each line makes hasError speak for this line alone.
        FUtf8.resetState();
        QString text = FUtf8.decode(ABytes);
        // The line stays UTF-8 when it decodes cleanly, after a byte-order mark, or when
        // windows-1250 is not available. Otherwise this line and every later one go to
        // windows-1250, because FWindows1250 is never cleared.
        if (!FUtf8.hasError() || FUtf8Bom || !FCp1250.isValid())
            return text;
        FWindows1250 = true;
    }
    FCp1250.resetState();
    return FCp1250.decode(ABytes);
}

QStringList RelationLineParser::Split(const QString &AText) const
{
    // Before any line has held a separator, the whole line is one field, so Take finds no station
    // 2 in it.
    if (FSeparator.isNull())
        return {AText};
    QStringList fields;
    QString field;
    bool quoted = false;
    bool atStart = true;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        // Inside quotes the separator is text, a doubled quote is one quote, and a single quote
        // ends the quoting. With ';', the line a;"b;c";"x""y" gives a, b;c and x"y.
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < AText.size() && AText.at(i + 1) == u'"') {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == FSeparator) {
            fields << field;
            field.clear();
            atStart = true;
            continue;
        } else if (c == u'"' && atStart && field.trimmed().isEmpty()) {
            // A quoted field; blanks before its quote are not part of it.
            field.clear();
            quoted = true;
        } else {
            field += c;
        }
        atStart = false;
    }
    fields << field;
    return fields;
}

bool RelationLineParser::ReadHeader(const QStringList &AFields)
{
    QList<TColumn> columns;
    bool station1 = false;
    bool station2 = false;
    for (const QString &field : AFields) {
        const QString name = FoldedColumnName(field);
        TColumn column = TColumn::Ignored;
        if (name == QLatin1String("stacja1")) {
            column = TColumn::Station1;
            station1 = true;
        } else if (name == QLatin1String("stacja2")) {
            column = TColumn::Station2;
            station2 = true;
        } else if (name == QLatin1String("data") || name == QLatin1String("dzien")) {
            column = TColumn::Date;
        } else if (name == QLatin1String("przez") || name.startsWith(QLatin1String("przez"))) {
            column = TColumn::Via;
        }
        columns << column;
    }
    // Without both station columns the line is no header: FColumns is left as it was, and Take
    // reads the line as data.
    if (!station1 || !station2)
        return false;
    FColumns = columns;
    return true;
}

bool RelationLineParser::Take(QByteArray ABytes, int ALineNumber, RelationLine &ALine)
{
    ALine = RelationLine();
    ALine.Line = ALineNumber;
    // An over-long line is not decoded. FFirst is still cleared, so no later line can be the
    // header or carry the byte-order mark.
    if (ABytes.size() > MaxLine) {
        ALine = TooLongLine(ALineNumber);
        FFirst = false;
        return true;
    }
    QString text = Decode(std::move(ABytes));
    // The first-line flag is taken before FFirst is cleared. A blank first line therefore means
    // the file has no header.
    const bool first = FFirst;
    FFirst = false;
    if (text.endsWith(u'\r'))
        text.chop(1);
    // Blank lines get no answer but keep their number, since ReadRelationFile counts every line.
    if (text.trimmed().isEmpty())
        return false;

    if (FSeparator.isNull()) {
        // The first line with a separator decides; ';' before a tab before ',', as a
        // Polish spreadsheet writes ';' and a name may hold ','.
        for (const QChar candidate : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
            if (text.contains(candidate)) {
                FSeparator = candidate;
                break;
            }
        }
    }
    ALine.Fields = Split(text);
    if (first && ReadHeader(ALine.Fields)) {
        FHeader = true;
        return false;
    }

    // The fields by their role: by the header's names, else by their place.
    QStringList dates;
    QStringList vias;
    bool station1 = false;
    bool station2 = false;
    for (qsizetype i = 0; i < ALine.Fields.size(); ++i) {
        const QString &field = ALine.Fields.at(i);
        TColumn column;
        if (FHeader) {
            // Fields past the header's last column go on with the stations to go through
            // when that column is one.
            column = i < FColumns.size() ? FColumns.at(i)
                     : (!FColumns.isEmpty() && FColumns.last() == TColumn::Via ? TColumn::Via : TColumn::Ignored);
        } else {
            // Without a header, place decides. With ';', "A;B;C;D" gives stations A and B and
            // stations to go through C and D.
            column = i == 0 ? TColumn::Station1
                     : i == 1 ? TColumn::Station2
                     : (i == 2 && LooksLikeDate(field)) ? TColumn::Date
                                                        : TColumn::Via;
        }
        switch (column) {
        case TColumn::Station1:
            ALine.Station1 = field;
            station1 = true;
            break;
        case TColumn::Station2:
            ALine.Station2 = field;
            station2 = true;
            break;
        case TColumn::Date:
            dates << field;
            break;
        case TColumn::Via:
            vias << field;
            break;
        case TColumn::Ignored:
            break;
        }
    }
    // A role counts as found even when its field is empty; only a missing field gives this reason.
    if (!station1 || !station2) {
        ALine.Error = LinePrefix(ALineNumber) + QStringLiteral("oczekiwano STACJA1;STACJA2");
        return true;
    }
    // The first bad day ends the line with its reason; with several good ones, the last is kept.
    for (const QString &date : dates) {
        if (date.trimmed().isEmpty())
            continue;
        ALine.Date = ParseDate(date);
        if (!ALine.Date.isValid()) {
            ALine.Error = LinePrefix(ALineNumber)
                          + QStringLiteral("nieprawidłowa data: %1 (oczekiwano RRRR-MM-DD, DD-MM-RRRR lub DD.MM.RRRR)")
                                .arg(date.trimmed());
            return true;
        }
    }
    // One field may name several stations to go through.
    static const QRegularExpression viaSeparators(QStringLiteral("[|,]"));
    static const QRegularExpression viaBar(QStringLiteral("[|]"));
    for (const QString &field : vias) {
        // With ',' as the field separator, only '|' splits, so a quoted comma stays in the name.
        // With ';', the field "C|D, E" gives C, D and E.
        for (const QString &via : field.split(FSeparator == u',' ? viaBar : viaSeparators)) {
            if (!via.trimmed().isEmpty())
                ALine.Via << via.trimmed();
        }
    }
    if (ALine.Via.size() > MaxVia) {
        ALine.Error = LinePrefix(ALineNumber)
                      + QStringLiteral("za dużo stacji pośrednich: %1 (najwięcej %2)")
                            .arg(QString::number(ALine.Via.size()), QString::number(MaxVia));
        ALine.Via.clear();
    }
    return true;
}

RelationLine RelationLineParser::TooLongLine(int ALineNumber)
{
    RelationLine line;
    line.Line = ALineNumber;
    line.Error = QStringLiteral("Wiersz %1 jest dłuższy niż %2 bajtów; pominięto go.")
                     .arg(QString::number(ALineNumber), QString::number(static_cast<int>(MaxLine)));
    return line;
}

RelationFile ReadRelationFile(const QByteArray &ABytes)
{
    RelationFile file;
    RelationLineParser parser;
    qsizetype start = 0;
    int number = 0;
    while (start < ABytes.size()) {
        // A final '\n' leaves start at the end, so no empty line is added after it.
        qsizetype end = ABytes.indexOf('\n', start);
        if (end < 0)
            end = ABytes.size();
        ++number;
        if (number > RelationFile::MaxLines) {
            RelationLine rest;
            rest.Line = number;
            rest.Error = QStringLiteral("Plik ma więcej niż %1 wierszy; dalszych nie odczytano.")
                             .arg(RelationFile::MaxLines);
            file.Lines << rest;
            break;
        }
        RelationLine line;
        // Blank and header lines leave no record, so the Line numbers in Lines can skip.
        if (parser.Take(ABytes.mid(start, end - start), number, line))
            file.Lines << line;
        start = end + 1;
    }
    file.Separator = parser.Separator();
    file.HasHeader = parser.HasHeader();
    file.Windows1250 = parser.Windows1250();
    return file;
}
