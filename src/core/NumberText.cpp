#include "NumberText.h"

#include <QLocale>

QString groupedNumber(qint64 value)
{
    // The Polish locale data leave a four-digit number ungrouped ("1234"), while the
    // program's tables, fields and sheets have always grouped every thousand ("1 234"): a
    // locale that groups every thousand gives the digits, the Polish one the separator.
    static const QLocale grouping(QLocale::English, QLocale::UnitedStates);
    static const QString polishSeparator = QLocale(QLocale::Polish, QLocale::Poland).groupSeparator();
    return grouping.toString(value).replace(grouping.groupSeparator(), polishSeparator);
}
