#include "CliContext.h"

#include "DysConfig.h"
#include "WOTDbErrors.h"
#include "uDMWOT.h"

#include <QCoreApplication>
#include <cstdio>

TCliContext::TCliContext(TCliOptions AOptions)
    : FOptions(std::move(AOptions)), FOut(stdout), FErr(stderr)
{
}

TCliContext::~TCliContext() = default;

TDMWOT &TCliContext::Located()
{
    if (FData)
        return *FData;
    auto data = std::make_unique<TDMWOT>();
    // The configured location, exactly as the program finds it; the options override it.
    TDysDBLocation location{data->DBSerwer(), data->DBNazwaPliku(), DysDefaultDBPassword()};
    TDysConfig(QCoreApplication::applicationDirPath()).ReadDBParams(location);
    if (!FOptions.DBServer.isEmpty())
        location.DBServer = FOptions.DBServer;
    if (!FOptions.DBFileName.isEmpty())
        location.DBFileName = FOptions.DBFileName;
    data->OnWarning = [this](const QString &AText) { FErr << AText << Qt::endl; };
    data->SetDBSerwer(location.DBServer);
    data->SetDBNazwaPliku(location.DBFileName);
    data->SetDBPassword(location.DBPassword);
    data->PrepareDatabase();
    FData = std::move(data);
    return *FData;
}

TDMWOT &TCliContext::Connected()
{
    TDMWOT &data = Located();
    try {
        data.ConnectWithDatabase();
    } catch (const EDbEngineError &e) {
        throw WOTDbErrors::Translate(e);
    }
    return data;
}

TDMWOT &TCliContext::Data()
{
    TDMWOT &data = Connected();
    if (FRead)
        return data;
    try {
        data.ReadWOTData(FOptions.Date);
    } catch (const EDbEngineError &e) {
        throw WOTDbErrors::Translate(e);
    }
    FRead = true;
    return data;
}

TWOTStationData *TCliContext::ResolveStation(const QString &AText)
{
    TWOTStationsList *stations = Data().Stations();
    const QString text = AText.trimmed();
    bool isNumber = !text.isEmpty();
    for (QChar c : text)
        isNumber = isNumber && c.isDigit() && c.unicode() < 128;
    if (isNumber) {
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        // On the LHS line one number may stand for the plain record and for records given
        // with a transition station ("/" in the name): a bare number means the plain one.
        TWOTStationData *station = nullptr;
        for (TWOTStationData *candidate : *stations) {
            if (!ok || candidate->Numer() != number)
                continue;
            if (!station || !candidate->Nazwa().contains(u'/'))
                station = candidate;
        }
        if (!station)
            throw MvException(QStringLiteral("Nie znaleziono stacji o numerze: %s"), {text});
        return station;
    }
    TWOTStationData *station = stations->FindByName(text);
    if (!station)
        throw MvException(QStringLiteral("Nie znaleziono stacji o nazwie: %s"), {text});
    return station;
}
