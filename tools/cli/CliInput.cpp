#include "CliInput.h"

#include "CliContext.h"

#include "NumberText.h"

QDate CliParseDate(const QString &AText)
{
    const QDate date = QDate::fromString(AText, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw TUsageError{QStringLiteral("Nieprawidłowa data: %1 (oczekiwano RRRR-MM-DD).").arg(AText)};
    // The list holds editions of real years; a year of another era is a typing error.
    if (date.year() < 1900 || date.year() > 2100)
        throw TUsageError{QStringLiteral("Nieprawidłowa data: %1 (rok spoza zakresu 1900–2100).").arg(AText)};
    return date;
}

bool CliStationNumber(const QString &AText, int &ANumber)
{
    return digitsNumber(AText, ANumber);
}

QStringList CliBatchFields(QByteArray ABytes, bool AFirstLine)
{
    // Spreadsheets save UTF-8 text with a byte order mark; it is not part of the first name.
    if (AFirstLine && ABytes.startsWith("\xEF\xBB\xBF"))
        ABytes.remove(0, 3);
    QString line = QString::fromUtf8(ABytes);
    if (line.endsWith(u'\r'))
        line.chop(1);
    if (line.trimmed().isEmpty())
        return {};
    return line.split(u';');
}
