#pragma once
// Whole numbers as the program shows them: grouped in thousands the Polish way ("1 234 567",
// with no-break spaces) whatever the machine's own settings are.

#include <QString>

QString groupedNumber(qint64 value);
