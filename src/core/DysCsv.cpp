/*
 * Writes and reads CSV text. Line quotes a field only when it needs it, Text joins the header and
 * rows with CRLF after each line, and FileBytes encodes that as UTF-8 with an optional BOM in
 * front. Parse undoes Line and Text, and PlainNumber removes digit-group spaces from a number.
 */
#include "DysCsv.h"

namespace DysCsv {

QString Line(const QStringList &AFields, QChar ASeparator)
{
    QStringList fields;
    fields.reserve(AFields.size());
    for (const QString &field : AFields) {
        // Only a separator, a quote or a line break makes a field quoted; a"b is written as
        // "a""b".
        const bool quote = field.contains(ASeparator) || field.contains(u'"') || field.contains(u'\n')
                           || field.contains(u'\r');
        if (!quote) {
            fields << field;
            continue;
        }
        QString quoted = field;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        fields << u'"' + quoted + u'"';
    }
    return fields.join(ASeparator);
}

QString Text(const QStringList &AHeader, const QList<QStringList> &ARows, QChar ASeparator)
{
    QString text = Line(AHeader, ASeparator) + QLatin1String("\r\n");
    for (const QStringList &row : ARows)
        text += Line(row, ASeparator) + QLatin1String("\r\n");
    return text;
}

QByteArray FileBytes(const QStringList &AHeader, const QList<QStringList> &ARows, bool ABom)
{
    QByteArray bytes = ABom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    return bytes + Text(AHeader, ARows).toUtf8();
}

QList<QStringList> Parse(const QString &AText, QChar ASeparator)
{
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool anything = false;
    // A leading BOM (U+FEFF) is skipped, so a file written with one parses the same.
    qsizetype i = AText.startsWith(QChar(0xFEFF)) ? 1 : 0;
    const auto endField = [&] {
        fields << field;
        field.clear();
    };
    for (; i < AText.size(); ++i) {
        const QChar c = AText[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote and a single one ends the
            // quoting; separators and line breaks there stay part of the field.
            if (c == u'"' && i + 1 < AText.size() && AText[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        anything = true;
        if (c == u'"') {
            quoted = true;
        } else if (c == ASeparator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // CRLF is one line break; a lone CR or LF also ends the line.
            if (c == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n')
                ++i;
            endField();
            lines << fields;
            fields.clear();
            anything = false;
        } else {
            field += c;
        }
    }
    // Text ending in a line break gives no empty last row, and empty text gives no rows at all.
    if (anything || !field.isEmpty() || !fields.isEmpty()) {
        endField();
        lines << fields;
    }
    return lines;
}

QString PlainNumber(const QString &AText)
{
    QString plain;
    plain.reserve(AText.size());
    bool digits = false;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText[i];
        if (c.isDigit()) {
            digits = true;
            plain += c;
        } else if (c == u'-' && i == 0) {
            plain += c;
        } else if (c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F)) {
            // a group separator only between digits
            if (!digits || i + 1 >= AText.size() || !AText[i + 1].isDigit())
                return AText;
        } else {
            return AText;
        }
    }
    return digits ? plain : AText;
}

} // namespace DysCsv
