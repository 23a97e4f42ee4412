#pragma once
// Numbers written and read the way the program's pictures describe them, with the locale's
// decimal separator and digit grouping (Polish: "1 234 567,5" with a no-break space).
//
// A picture holds up to three sections separated by ";": positive values, negative values
// (shown without a minus sign), zero. An empty or missing negative section shows negative
// values with the first section and a leading "-"; an empty or missing zero section shows
// zero with the first section. In a section:
//   "0"  a digit, shown as 0 when the number has none there;
//   "#"  a digit, shown only when the number has one there;
//   "."  the place of the decimal separator (the first one counts);
//   ","  anywhere: group the integer digits in thousands (the comma itself is not shown);
//   'x' or "x"  literal text; any other character is shown as it stands.
// Integer digits beyond the placeholders are all shown; decimals are rounded half away from
// zero to the number of placeholders after the point, and trailing zeros in "#" places are
// dropped. An empty picture gives the general format (up to 15 significant digits).
// Scientific pictures ("E+", "E-") are not supported; TCustomMvNumEdit refuses them.

#include <QLocale>
#include <QString>

QString FormatFloat(const QString &AFormat, double AValue, const QLocale &ALocale = QLocale());

// Reads a plain number: optional blanks, an optional sign, digits with at most one decimal
// separator of the locale, optionally (AAllowExponent) an exponent "E12". No grouping.
bool TryStrToFloat(const QString &AText, double &AValue, const QLocale &ALocale = QLocale(),
                   bool AAllowExponent = true);

// The picture with its quoted literals (both quote kinds; an unclosed quote takes the rest of
// the text) and its spaces removed.
QString StripFormatLiterals(const QString &AFormat);
