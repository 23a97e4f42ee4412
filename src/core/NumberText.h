#pragma once
// Whole numbers as the program shows them: grouped in thousands the Polish way ("1 234 567",
// with no-break spaces) whatever the machine's own settings are.

#include <QString>

QString groupedNumber(qint64 value);

// A number written as ASCII digits only (blanks around it aside), as a station number is
// typed: false for anything else (a name). For a number, ANumber is its value, or 0 when it
// is 0 or more than an int holds (no station has it).
bool digitsNumber(const QString &AText, int &ANumber);
