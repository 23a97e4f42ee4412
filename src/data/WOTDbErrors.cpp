/*
 * Turns the engine's error list into Polish text for the user. The one-argument Translate picks a
 * message from the error codes, and the three-argument one adds a line naming the database file,
 * using FileCause for a local file. NotAListCause asks FileCause first and then the error codes,
 * and writes a clause that follows "...: ". DisplayText turns the CR LF or lone CR the messages
 * carry into LF.
 */
#include "WOTDbErrors.h"

#include "MvPlRes.h"
#include "access/DbAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace WOTDbErrors {

MvException Translate(const EDbEngineError &AError)
{
    const QString readFailed = QStringLiteral("Wystąpił błąd podczas odczytu danych. Program zostanie zamknięty.");
    // The first item carrying either code decides, in list order. Items with other codes are
    // skipped, so an input/output item later in the list still wins over them.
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
    // Lone CRs separate the lines here; DisplayText turns them into LF for display.
    return MvException(readFailed + QStringLiteral("\rKod błędu: %1. Komunikat szczegółowy:\r%2")
                       .arg(QString::number(first.ErrorCode), first.Message));
}

QString FileCause(const QString &AFileName)
{
    const QFileInfo info(AFileName);
    if (!info.exists())
        return QString::fromUtf8(MvPlRes::SDbFileMissing);
    if (info.isDir())
        return QString::fromUtf8(MvPlRes::SDbFileIsFolder);
    QFile file(AFileName);
    // A file that exists but will not open read-only is reported as lacking permission, whatever
    // the system's actual reason.
    if (!file.open(QIODevice::ReadOnly))
        return QString::fromUtf8(MvPlRes::SDbFileNoPermission);
    // A Firebird database begins with its header page: page type 1, and at offset 18 the
    // on-disk structure version with the Firebird flag (0x8000) set.
    const QByteArray head = file.read(20);
    // A file shorter than 20 bytes, an empty one for instance, counts as not a database. Byte 19
    // is the high byte of the little-endian version word, so its 0x80 bit is the 0x8000 flag.
    const bool database = head.size() == 20 && head.at(0) == 1 && (static_cast<uchar>(head.at(19)) & 0x80) != 0;
    return database ? QString() : QString::fromUtf8(MvPlRes::SDbFileNotDatabase);
}

MvException Translate(const EDbEngineError &AError, const QString &AServer, const QString &AFileName)
{
    MvException result = Translate(AError);
    if (AFileName.trimmed().isEmpty())
        return result;
    const QString quoted = QStringLiteral("„%1”").arg(QDir::toNativeSeparators(AFileName));
    QString line;
    // With a server named, the path is not examined on this machine, so no cause is added.
    if (!AServer.trimmed().isEmpty()) {
        line = QString::fromUtf8(MvPlRes::SDbFileLineServer).arg(AServer.trimmed(), quoted);
    } else {
        const QString cause = FileCause(AFileName);
        line = cause.isEmpty() ? QString::fromUtf8(MvPlRes::SDbFileLine).arg(quoted)
                               : QString::fromUtf8(MvPlRes::SDbFileLineCause).arg(quoted, cause);
    }
    // The file line follows the translated message after CR LF.
    result.SetMessage(result.Message() + QStringLiteral("\r\n") + line);
    return result;
}

QString NotAListCause(const EDbEngineError &AError, const QString &AFileName)
{
    const QString cause = FileCause(AFileName);
    if (!cause.isEmpty())
        return cause;
    // Only a file the file system finds nothing wrong with reaches this scan. As in Translate, the
    // first item with one of the listed codes decides.
    for (const TDbEngineErrorItem &item : AError.Errors()) {
        if (item.ErrorCode == TableUnknownCode || item.ErrorCode == NoPrivilegeCode)
            return QStringLiteral("plik jest bazą danych Firebird, ale nie zawiera wykazu WOT");
        if (item.ErrorCode == IoErrorCode)
            return QStringLiteral("błąd wejścia/wyjścia; sprawdź, czy plik jest dostępny i nie jest zablokowany "
                                  "przez innego użytkownika");
        if (item.ErrorCode == InstanceConflictCode)
            return QStringLiteral("plik jest używany przez inną instancję silnika bazy danych");
    }
    if (AError.Errors().isEmpty())
        return QStringLiteral("silnik bazy danych nie mógł odczytać z niego wykazu");
    const TDbEngineErrorItem &first = AError.Errors().first();
    // simplified() folds the engine's line breaks, so the clause stays on one line.
    return QStringLiteral("silnik bazy danych nie mógł odczytać z niego wykazu (kod błędu %1: %2)")
           .arg(QString::number(first.ErrorCode), first.Message.simplified());
}

QString DisplayText(const QString &AMessage)
{
    QString text = AMessage;
    // CR LF must go first; otherwise the lone-CR pass would turn each CR LF into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace WOTDbErrors
