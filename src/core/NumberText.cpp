#include "NumberText.h"

#include <QLocale>

#include <climits>

QString groupedNumber(qint64 value)
{
    // The Polish locale data leave a four-digit number ungrouped ("1234"), while the
    // program's tables, fields and sheets have always grouped every thousand ("1 234"): a
    // locale that groups every thousand gives the digits, the Polish one the separator.
    static const QLocale grouping(QLocale::English, QLocale::UnitedStates);
    static const QString polishSeparator = QLocale(QLocale::Polish, QLocale::Poland).groupSeparator();
    return grouping.toString(value).replace(grouping.groupSeparator(), polishSeparator);
}

bool digitsNumber(const QString &AText, int &ANumber)
{
    const QString text = AText.trimmed();
    bool isNumber = !text.isEmpty();
    for (QChar c : text)
        isNumber = isNumber && c.isDigit() && c.unicode() < 128;
    if (!isNumber)
        return false;
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    ANumber = ok && number > 0 && number <= INT_MAX ? static_cast<int>(number) : 0;
    return true;
}
