#pragma once
// The tool's small parsers of what a user or another program hands it: the calculation day,
// a station given by its number, a line of a batch's input. Kept apart from the commands so
// that they can be checked on their own, with any text, without a database.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// The calculation day as --date gives it: YYYY-MM-DD of a year 1900–2100. Raises TUsageError
// (CliContext.h) with a Polish message for anything else.
QDate CliParseDate(const QString &AText);

// A station given by its number: the text, blanks around it aside, is ASCII digits only.
// False for anything else (a name). For a number, ANumber is its value, or 0 when no station
// can have it (0 itself, or more than an int holds).
bool CliStationNumber(const QString &AText, int &ANumber);

// The fields of one line of a batch's input ("STACJA1;STACJA2"), as written: the line decoded
// from UTF-8, a byte-order mark before the first line (AFirstLine) and a CR before the line's
// end dropped. Empty for a blank line, which the batch passes over.
QStringList CliBatchFields(QByteArray ABytes, bool AFirstLine);
