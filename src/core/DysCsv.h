#pragma once
// Tables written as CSV the way a Polish spreadsheet opens them: fields separated by ';',
// a field holding the separator, a quote or a line break put in quotes (a quote doubled),
// lines ended by CR LF; the file in UTF-8, with a byte-order mark when it is for a
// spreadsheet. Numbers as shown on the screen lose their thousands separators.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace DysCsv {

// One line, without its end.
QString Line(const QStringList &AFields, QChar ASeparator = u';');
// The header and the rows, every line ended by CR LF.
QString Text(const QStringList &AHeader, const QList<QStringList> &ARows, QChar ASeparator = u';');
// The same as the bytes of a file: UTF-8, with the byte-order mark when ABom.
QByteArray FileBytes(const QStringList &AHeader, const QList<QStringList> &ARows, bool ABom);
// The lines of a CSV text split back into fields (quotes undone, a leading byte-order mark
// dropped, CR LF or LF line ends, no empty last line).
QList<QStringList> Parse(const QString &AText, QChar ASeparator = u';');

// A number as the screen shows it ("1 234", "-12 345") without its group separators
// ("1234", "-12345"); any other text as it is.
QString PlainNumber(const QString &AText);

} // namespace DysCsv
