#include "WOTDbErrors.h"

#include "access/DbAccess.h"

namespace WOTDbErrors {

MvException Translate(const EDbEngineError &AError)
{
    const QString readFailed = QStringLiteral("Wystąpił błąd podczas odczytu danych. Program zostanie zamknięty.");
    for (const TDbEngineErrorItem &item : AError.Errors()) {
        if (item.ErrorCode == IoErrorCode)
            return MvException(
                QStringLiteral("Wystąpił błąd podczas wykonywania operacji wejścia/wyjścia i program "
                               "zostanie zamknięty. \r\nSprawdź czy plik bazy danych jest dostępny i "
                               "nie jest zablokowany przez innego użytkownika."));
        if (item.ErrorCode == InstanceConflictCode)
            return MvException(
                QStringLiteral("Wystąpił błąd konfliktu instancji podczas odczytu danych.\r\nSprawdź "
                               "czy inny użytkownik nie korzysta z programu lub zainstaluj program w "
                               "trybie wielostanowiskowym."));
    }
    if (AError.Errors().isEmpty())
        return MvException(readFailed);
    const TDbEngineErrorItem &first = AError.Errors().first();
    return MvException(readFailed + QStringLiteral("\rKod błędu: %d. Komunikat szczegółowy:\r%s"),
                       {first.ErrorCode, first.Message});
}

QString DisplayText(const QString &AMessage)
{
    QString text = AMessage;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace WOTDbErrors
