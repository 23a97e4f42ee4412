#pragma once
// A station as a user names it in a file or on a command line: by its number or by its exact
// name. The tool's commands, its service and the window's batch look stations up here, so a
// name is found, refused or answered with "Czy chodziło o" the same way everywhere.

#include "MvExceptions.h"

#include <QString>
#include <QStringList>

class TWOTStationData;
class TWOTStationsList;

// A station the user named that the list does not give: an unknown number or name, or a name
// typed without Polish letters that fits several stations. The message is the one the user
// is shown; the suggestions are the closest names ("Czy chodziło o") or, for a name that fits
// several stations, those stations as "NUMER NAZWA".
class EWOTStationRefused : public MvException {
public:
    enum class TKind { UnknownNumber, UnknownName, Ambiguous };
    EWOTStationRefused(TKind AKind, const QString &AMessage, QStringList ASuggestions = {})
        : MvException(AMessage), FKind(AKind), FSuggestions(std::move(ASuggestions)) {}
    QString ClassName() const override { return QStringLiteral("EWOTStationRefused"); }
    TKind Kind() const { return FKind; }
    const QStringList &Suggestions() const { return FSuggestions; }

private:
    TKind FKind;
    QStringList FSuggestions;
};

// A station given by number (digits, leading zeros allowed) or by its exact name (any letter
// case, or without Polish letters when that fits one station) in AStations;
// EWOTStationRefused when the list does not give one. The closest names are sought in
// AAllNames (the names of AStations) when given, else in the list itself.
TWOTStationData *WOTFindStation(const TWOTStationsList &AStations, const QString &AText,
                                const QStringList *AAllNames = nullptr);
