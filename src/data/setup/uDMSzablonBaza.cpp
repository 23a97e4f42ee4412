#include "setup/uDMSzablonBaza.h"

#include "import/WOTSeal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

TdmSzablonBaza::TdmSzablonBaza()
{
    if (QCoreApplication::instance())
        FProgramDir = QCoreApplication::applicationDirPath();
    // The engine's administrator over TCP/IP to this machine: a derived module replaces the
    // whole list with its own account before connecting.
    adcSesja.Params.User_Name = QStringLiteral("SYSDBA");
    adcSesja.Params.Protocol = QStringLiteral("TCPIP");
    adcSesja.Params.Server = QStringLiteral("localhost");
    adcSesja.Params.CharacterSet = QStringLiteral("WIN1250");
}

TdmSzablonBaza::~TdmSzablonBaza() = default;

void TdmSzablonBaza::CheckNotConnected() const
{
    if (adcSesja.Connected())
        throw Exception(QStringLiteral("Istnieje aktywne połączenie z bazą danych."));
}

void TdmSzablonBaza::SetDBSerwer(const QString &AValue)
{
    if (AValue.compare(FDBSerwer, Qt::CaseInsensitive) == 0)
        return;
    CheckNotConnected();
    FDBSerwer = AValue;
}

void TdmSzablonBaza::SetDBNazwaPliku(const QString &AValue)
{
    if (AValue.compare(FDBNazwaPliku, Qt::CaseInsensitive) == 0)
        return;
    CheckNotConnected();
    FDBNazwaPliku = AValue;
}

void TdmSzablonBaza::PrepareDatabase()
{
    // The default applies only when neither a server nor a file is given: a server alone
    // keeps an empty file name, a file alone is used as it is.
    if (FDBSerwer.trimmed().isEmpty() && FDBNazwaPliku.trimmed().isEmpty()) {
        QString dir = QDir::toNativeSeparators(FProgramDir);
        while (dir.endsWith(QDir::separator()) && dir.size() > 1)
            dir.chop(1);
        FDBNazwaPliku = dir + FDBNazwaPlikuDomyslna;
        if (!FDBNazwaPlikuZainstalowana.isEmpty() && !QFileInfo::exists(FDBNazwaPliku)) {
            const QString installed =
                QDir::toNativeSeparators(QDir::cleanPath(QDir(FProgramDir).filePath(FDBNazwaPlikuZainstalowana)));
            if (QFileInfo::exists(installed))
                FDBNazwaPliku = installed;
        }
        FDBSerwer.clear();
    }
    adcSesja.Params.Protocol = FDBSerwer.trimmed().isEmpty() ? QStringLiteral("local")
                                                             : QStringLiteral("TCPIP");
    adcSesja.Params.Server = FDBSerwer;
    adcSesja.Params.Database = FDBNazwaPliku;
}

void TdmSzablonBaza::RequireRegularFile(const QString &AFile)
{
    // A pipe would block the engine's open for ever, a device would be read without end.
    // A folder is said to be one in so many words: the engine's failure would read as an
    // input/output error. A missing file is the engine's to report (the start-up messages).
    struct stat st {};
    if (::stat(QFile::encodeName(AFile).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        throw MvException(QStringLiteral("Nie można otworzyć pliku bazy danych „%1”: to jest folder, a nie plik.")
                          .arg(QDir::toNativeSeparators(AFile)));
    if (::stat(QFile::encodeName(AFile).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        throw MvException(QStringLiteral("Plik bazy danych %1 nie jest zwykłym plikiem (to urządzenie, potok "
                                         "lub gniazdo); program go nie otworzy.")
                          .arg(QDir::toNativeSeparators(AFile)));
}

void TdmSzablonBaza::ConnectWithDatabase()
{
    if (adcSesja.Connected())
        return;
    // A local file is compared with its seal before the engine reads a byte of it: the engine
    // may crash or hang on a damaged file. (A server checks its own files.)
    if (adcSesja.Params.Protocol.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0) {
        RequireRegularFile(adcSesja.Params.Database);
        WOTSeal::Require(adcSesja.Params.Database);
    }
    adcSesja.Open(TDbAccess::ReadOnly);
}
