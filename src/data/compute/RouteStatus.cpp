/*
 * Reports which places of a built route still need a station, and which junction entries could
 * fill each one. WOTRouteStatus walks a fixed table of six places, station 1's part first and then
 * station 2's. It asks the route whether each place still needs station data, and for each that
 * does it records the place's text and choices. Text joins the missing places into one message.
 */
#include "compute/RouteStatus.h"

#include <QStringList>

namespace {

QList<const TWOTJunctionData *> Choices(const TWOTSelectedStationsList &ARoute, TWOTSelectedStationGroup AGroup,
                                        TWOTSelectedStationKind AKind)
{
    // Station 1 or 2 itself has no choices.
    if (AKind == skPoczatkowa)
        return {};
    const int own = ARoute.IndexOf(skPoczatkowa, AGroup);
    const TWOTStationData *from = own >= 0 ? ARoute.Items(own)->Station() : nullptr;
    const int transition = ARoute.IndexOf(skPrzejscia, AGroup);
    // A junction place chooses from the group's transition station when the route has one, else
    // from the group's own station.
    if (AKind == skWezlowa && transition >= 0)
        from = ARoute.Items(transition)->Station();
    if (!from)
        return {};
    // A transition station is one that is no junction itself.
    QList<const TWOTJunctionData *> choices;
    for (const TWOTJunctionData *entry : *from->StacjeWezlowe()) {
        const TWOTStationData *to = entry->StacjaWezlowa();
        // A junction place takes entries that lead to junction stations; a transition place takes
        // those that lead to stations that are not junctions.
        if (to && to->Wezlowa() == (AKind == skWezlowa))
            choices << entry;
    }
    return choices;
}

} // namespace

QString RouteStatus::Text() const
{
    if (Complete())
        return {};
    QStringList places;
    for (const RouteMissingPlace &place : Missing)
        places << place.Text;
    return QStringLiteral("Droga przewozu jest niepełna. Brakuje: ") + places.join(QStringLiteral(", "));
}

RouteStatus WOTRouteStatus(const TWOTSelectedStationsList &ARoute)
{
    static const struct {
        TWOTSelectedStationGroup Group;
        TWOTSelectedStationKind Kind;
        const char *Text;
    } places[] = {
        {sgPoczatkowa, skPoczatkowa, "stacja 1"},
        {sgPoczatkowa, skPrzejscia, "stacja przejścia stacji 1"},
        {sgPoczatkowa, skWezlowa, "stacja węzłowa stacji 1"},
        {sgKoncowa, skPoczatkowa, "stacja 2"},
        {sgKoncowa, skPrzejscia, "stacja przejścia stacji 2"},
        {sgKoncowa, skWezlowa, "stacja węzłowa stacji 2"},
    };
    RouteStatus status;
    // The table's order gives Missing its route order.
    for (const auto &place : places)
        if (ARoute.StationDataNeeded(place.Group, place.Kind))
            status.Missing << RouteMissingPlace{place.Group, place.Kind, QString::fromUtf8(place.Text),
                                                Choices(ARoute, place.Group, place.Kind)};
    return status;
}
