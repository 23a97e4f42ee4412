#include "WOTStationLookup.h"

#include "NumberText.h"
#include "WOTNameMatch.h"
#include "uWOTData.h"

TWOTStationData *WOTFindStation(const TWOTStationsList &AStations, const QString &AText, const QStringList *AAllNames)
{
    using TKind = EWOTStationRefused::TKind;
    const TWOTStationsList *stations = &AStations;
    const QString text = AText.trimmed();
    int number = 0;
    if (digitsNumber(text, number)) {
        // On the LHS line one number may stand for the plain record and for records given
        // with a transition station ("/" in the name). A number means the record the
        // program's entry field takes for it (the last in list order); the LHS rule of the
        // computation then decides which record is measured, and the output names it.
        const int index = number > 0 ? stations->IndexOf(number) : -1;
        TWOTStationData *station = index >= 0 ? stations->Items(index) : nullptr;
        if (!station)
            throw EWOTStationRefused(TKind::UnknownNumber, QStringLiteral("Nie znaleziono stacji o numerze: %1").arg(text));
        return station;
    }
    const QList<int> named = stations->StationsNamed(text);
    if (named.size() > 1) {
        QStringList fitting;
        for (const int i : named)
            fitting << stations->Items(i)->NumerAsString() + u' ' + stations->Items(i)->Nazwa();
        fitting.sort();
        throw EWOTStationRefused(TKind::Ambiguous, stations->AmbiguousNameMessage(text, named), fitting);
    }
    TWOTStationData *station = named.isEmpty() ? nullptr : stations->Items(named.first());
    if (!station) {
        QStringList names;
        if (!AAllNames) {
            names.reserve(stations->Count());
            for (const TWOTStationData *s : *stations)
                names << s->Nazwa();
        }
        const QStringList closest = WOTClosestNames(AAllNames ? *AAllNames : names, text);
        QString message = QStringLiteral("Nie znaleziono stacji o nazwie: %1").arg(text);
        if (!closest.isEmpty())
            message += QStringLiteral("\nCzy chodziło o: ") + closest.join(QStringLiteral(", ")) + u'?';
        throw EWOTStationRefused(TKind::UnknownName, message, closest);
    }
    return station;
}

