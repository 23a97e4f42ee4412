/*
 * Formats a double by a picture of up to three ';'-separated sections (positive, negative, zero)
 * built from '0' and '#' placeholders, '.', ',' and quoted literals, and parses decimal text in a
 * given locale. FormatFloat picks the section and ReadPlaces counts its placeholders.
 * RoundedDigits then rounds the value to that many decimals as digit strings, and FormatSection
 * walks the section again to lay the digits out. An empty picture falls back to a general form
 * with 15 significant digits. Separators come from the locale passed to each call.
 */
#include "MvFloatFormat.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

QChar DecimalSeparator(const QLocale &ALocale)
{
    const QString s = ALocale.decimalPoint();
    // Falls back to '.' when the locale gives an empty decimal point.
    return s.isEmpty() ? QChar(u'.') : s.at(0);
}

QString GroupSeparator(const QLocale &ALocale) { return ALocale.groupSeparator(); }

// The sections of a picture; a ";" inside quotes does not split.
QStringList Sections(const QString &AFormat)
{
    // Quote characters are kept in each section for the later passes, so '0;(0)' gives two
    // sections but a ';' between quotes gives none.
    QStringList result;
    QString current;
    QChar quote;
    for (QChar c : AFormat) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            result << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last part is always appended, so any picture yields at least one section, possibly
    // empty.
    result << current;
    return result;
}

// What a section asks for, read from its placeholders.
struct TSectionPlaces {
    int IntPlaces = 0;   // placeholders before the decimal point
    int MinInt = 0;      // integer digits always shown (from the first "0" on)
    int MinFrac = 0;     // decimals always shown (up to the last "0")
    int MaxFrac = 0;     // placeholders after the decimal point
    bool HasPoint = false;
    bool Thousands = false;
};

TSectionPlaces ReadPlaces(const QString &ASection)
{
    TSectionPlaces places;
    QChar quote;
    int firstZero = -1;
    for (QChar c : ASection) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (places.HasPoint) {
                ++places.MaxFrac;
                if (c == u'0')
                    places.MinFrac = places.MaxFrac;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = places.IntPlaces;
                ++places.IntPlaces;
            }
        } else if (c == u'.') {
            places.HasPoint = true;
        } else if (c == u',') {
            places.Thousands = true;
        }
    }
    // For '#,##0.0#' the integer placeholders number 4 and the first '0' is at index 3, so MinInt
    // is 1, MaxFrac 2 and MinFrac 1.
    places.MinInt = firstZero < 0 ? 0 : places.IntPlaces - firstZero;
    return places;
}

// |AValue| rounded half away from zero to ADecimals places, as integer and decimal digits
// (the integer digits without leading zeros, so "" for zero).
void RoundedDigits(double AValue, int ADecimals, QString &AInt, QString &AFrac)
{
    // The shortest text that reads back as the same double: 2.675 rounds to 2.68 as the user
    // expects, not to the 2.67 that its binary value would give.
    const QString text = QString::number(std::fabs(AValue), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    QString digits = point < 0 ? text : text.left(point);
    QString frac = point < 0 ? QString() : text.mid(point + 1);
    // Only the first dropped digit decides: 0.125 to two places has frac '125', its third digit is
    // '5', so '012' rounds to '013'.
    bool roundUp = frac.size() > ADecimals && frac.at(ADecimals) >= u'5';
    frac = frac.left(ADecimals);
    frac += QString(ADecimals - frac.size(), u'0');
    QString all = digits + frac;
    if (roundUp) {
        qsizetype i = all.size() - 1;
        // The carry runs left over nines: 9.96 to one place gives '99' plus a carry, then '100',
        // so the integer part is '10' and the fraction '0'.
        while (i >= 0 && all.at(i) == u'9')
            all[i--] = u'0';
        if (i < 0)
            all.prepend(u'1');
        else
            all[i] = QChar(all.at(i).unicode() + 1);
    }
    AInt = all.left(all.size() - ADecimals);
    AFrac = all.right(ADecimals);
    // Leading zeros go, so 0.5 leaves AInt empty; FormatSection restores as many zeros as MinInt
    // asks for.
    while (AInt.startsWith(u'0'))
        AInt.remove(0, 1);
}

bool IsZeroDigits(const QString &AInt, const QString &AFrac)
{
    for (QChar c : AInt + AFrac)
        if (c != u'0')
            return false;
    return true;
}

QString GeneralFormat(double AValue, const QLocale &ALocale)
{
    // 'g' with 15 significant digits switches to exponent form for very large or small magnitudes.
    QString s = QString::number(AValue, 'g', 15);
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0) {
        // 1e+20 is written 1E20, 1e-05 is written 1E-5.
        QString exponent = s.mid(e + 1);
        const bool negative = exponent.startsWith(u'-');
        exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        s = s.left(e) + u'E' + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    // Only the decimal point is localised; the general form has no grouping.
    s.replace(u'.', DecimalSeparator(ALocale));
    return s;
}

QString FormatSection(const QString &ASection, const TSectionPlaces &APlaces, const QString &AInt, QString AFrac,
                      const QLocale &ALocale)
{
    QString intDigits = AInt;
    // Integer digits are padded up to MinInt, and trailing decimal zeros are dropped down to
    // MinFrac. With '0.0#', 1.5 shows as '1.5' and 1 as '1.0'.
    if (intDigits.size() < APlaces.MinInt)
        intDigits.prepend(QString(APlaces.MinInt - intDigits.size(), u'0'));
    while (AFrac.size() > APlaces.MinFrac && AFrac.endsWith(u'0'))
        AFrac.chop(1);

    const qsizetype n = intDigits.size();
    const QString group = GroupSeparator(ALocale);
    QString out;
    // Emits the integer digit at position APos (0 = units) with the group separator after it.
    auto emitDigit = [&](qsizetype APos) {
        out += intDigits.at(n - 1 - APos);
        // A separator follows each digit whose position is a non-zero multiple of three, so
        // 1234567 becomes 1,234,567 where the locale groups with ','.
        if (APlaces.Thousands && APos > 0 && APos % 3 == 0)
            out += group;
    };
    auto emitAllInt = [&]() {
        for (qsizetype p = n - 1; p >= 0; --p)
            emitDigit(p);
    };

    QChar quote;
    bool afterPoint = false;
    int intPlace = 0; // integer placeholders met so far
    qsizetype fracPos = 0;
    for (QChar c : ASection) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                if (fracPos < AFrac.size())
                    out += AFrac.at(fracPos++);
            } else {
                // The first integer placeholder also emits every digit beyond the picture's width,
                // so 12345 under '#0' still shows in full. Later placeholders emit one digit each,
                // and only when the number reaches that position.
                const qsizetype pos = APlaces.IntPlaces - 1 - intPlace; // digit position this place stands for
                if (intPlace == 0) {
                    for (qsizetype p = n - 1; p >= pos; --p)
                        emitDigit(p);
                } else if (pos < n) {
                    emitDigit(pos);
                }
                ++intPlace;
            }
        } else if (c == u'.') {
            if (!afterPoint) {
                // With no integer placeholders the integer digits are written at the point.
                if (APlaces.IntPlaces == 0)
                    emitAllInt();
                // The point appears only when decimals remain, so '0.##' shows 3 as '3'.
                if (!AFrac.isEmpty())
                    out += DecimalSeparator(ALocale);
                afterPoint = true;
            }
        } else if (c == u',') {
            // only switches grouping on
        } else {
            // Any other character outside quotes, such as a space or a currency sign, is copied as
            // it stands.
            out += c;
        }
    }
    return out;
}

} // namespace

QString FormatFloat(const QString &AFormat, double AValue, const QLocale &ALocale)
{
    // NaN and infinities bypass the picture entirely.
    if (std::isnan(AValue))
        return QStringLiteral("NAN");
    if (std::isinf(AValue))
        return AValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (AFormat.isEmpty())
        return GeneralFormat(AValue, ALocale);

    const QStringList sections = Sections(AFormat);
    const QString positive = sections.at(0);
    const QString negative = sections.size() > 1 ? sections.at(1) : QString();
    const QString zero = sections.size() > 2 ? sections.at(2) : QString();

    QString section = positive;
    bool minus = false;
    // A negative value uses the second section with no sign added. Without a second section it
    // uses the first with a leading '-'. So '0;(0)' shows -5 as '(5)'.
    if (AValue < 0) {
        if (negative.isEmpty())
            minus = true;
        else
            section = negative;
    }
    TSectionPlaces places = ReadPlaces(section);
    QString intPart, fracPart;
    RoundedDigits(AValue, places.MaxFrac, intPart, fracPart);
    if (IsZeroDigits(intPart, fracPart)) {
        // No "-0": a value that rounds to zero is shown as zero.
        minus = false;
        // A zero section replaces the chosen one, and the digits are redone for its decimals.
        // Otherwise a negative section gives way to the positive one, so -0.001 under
        // '0.00;(0.00)' shows '0.00'.
        if (!zero.isEmpty()) {
            section = zero;
            places = ReadPlaces(section);
            RoundedDigits(0, places.MaxFrac, intPart, fracPart);
        } else if (section != positive) {
            section = positive;
            places = ReadPlaces(section);
            RoundedDigits(0, places.MaxFrac, intPart, fracPart);
        }
    }
    const QString text = FormatSection(section, places, intPart, fracPart, ALocale);
    return minus ? u'-' + text : text;
}

bool TryStrToFloat(const QString &AText, double &AValue, const QLocale &ALocale, bool AAllowExponent)
{
    const QString sep = QRegularExpression::escape(QString(DecimalSeparator(ALocale)));
    // Accepts an optional sign, digits with an optional locale decimal separator (or the separator
    // then digits), surrounding whitespace, and an exponent only when allowed. Group separators
    // are not accepted, so in a ',' locale ' -1,5 ' parses and '1.5' does not.
    const QString pattern = QStringLiteral("^\\s*([+-]?(?:\\d+(?:%1\\d*)?|%1\\d+))(%2)\\s*$")
                                .arg(sep, AAllowExponent ? QStringLiteral("[eE][+-]?\\d+|") : QString());
    const QRegularExpression re(pattern);
    const auto m = re.match(AText);
    if (!m.hasMatch())
        return false;
    QString plain = m.captured(1);
    plain.replace(DecimalSeparator(ALocale), u'.');
    bool ok = false;
    const double value = (plain + m.captured(2)).toDouble(&ok);
    // A value outside double range is rejected rather than stored as infinity.
    if (!ok || !std::isfinite(value))
        return false;
    AValue = value;
    return true;
}

// Drops quoted literals together with their quotes, and every space outside them; '0.00 "km"'
// gives '0.00'.
QString StripFormatLiterals(const QString &AFormat)
{
    QString result;
    QChar quote;
    for (QChar c : AFormat) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c != u' ')
            result += c;
    }
    return result;
}
