#include "uDMSzablonBaza.h"

#include "WOTSeal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

void TdmSzablonBaza::ConnectWithDatabase()
{
    if (adcSesja.Connected())
        return;
    // A local file is compared with its seal before the engine reads a byte of it: the engine
    // may crash or hang on a damaged file. (A server checks its own files.)
    if (adcSesja.Params.Protocol.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0)
        WOTSeal::Require(adcSesja.Params.Database);
    adcSesja.Open(TDbAccess::ReadOnly);
}
