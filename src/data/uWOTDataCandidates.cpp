// The candidates of a minimal-distance computation: what one pairing of paths costs and
// which candidate is the best. The computation itself is in uWOTObliczenia.cpp.
#include "uWOTData.h"

#include "MvPlRes.h"

#include <cstdlib>

const TWOTObliczeniaStacja &TWOTObliczeniaStacjeLista::Items(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(QString::fromUtf8(MvPlRes::SListIndexError).arg(AIndex));
    return FItems[static_cast<size_t>(AIndex)];
}

namespace {

TWOTStationData *ShownJunction(TWOTJunctionData *AWezlowa, TWOTJunctionData *AStyczna, TWOTStationData *AStacja)
{
    if (AWezlowa)
        return AWezlowa->StacjaWezlowa();
    if (AStyczna)
        return AStyczna->StacjaWezlowa();
    return AStacja;
}

// The entry leads to the station AStation (by id).
bool LeadsTo(const TWOTJunctionData *AEntry, const TWOTStationData *AStation)
{
    return AEntry && AStation && AEntry->StacjaWezlowa() && AEntry->StacjaWezlowa()->Id() == AStation->Id();
}

} // namespace

TWOTStationData *TWOTDistanceData::StWezlowa1Data() const
{
    return ShownJunction(FStWezlowa1, FStacjaStyczna1, FStacja1);
}

TWOTStationData *TWOTDistanceData::StWezlowa2Data() const
{
    return ShownJunction(FStWezlowa2, FStacjaStyczna2, FStacja2);
}

int TWOTDistanceData::Odleglosc() const
{
    const int w1 = OdlegloscWezl1();
    const int w2 = OdlegloscWezl2();
    const int s1 = OdlegloscStyczna1();
    const int s2 = OdlegloscStyczna2();
    int result;
    if (FWspolnaLinia) {
        // Both stations measure to the same junction: their distance is the difference.
        result = std::abs(w1 - w2);
    } else if (LeadsTo(FStacjaStyczna2, FStacja1)) {
        return s2; // station 1 is station 2's transition station
    } else if (LeadsTo(FStacjaStyczna1, FStacja2)) {
        return s1; // station 2 is station 1's transition station
    } else {
        result = w1 + FOdlegloscWezl1i2 + w2;
    }
    // Two paths through the same transition station share the stretch beyond it.
    if (FStacjaStyczna1 && FStacjaStyczna2 && FStacjaStyczna2->StacjaWezlowa()
        && LeadsTo(FStacjaStyczna1, FStacjaStyczna2->StacjaWezlowa()))
        result += std::abs(s1 - s2);
    else
        result += s1 + s2;
    return result;
}

quint16 TWOTDistanceData::SelectType(int ACol, int ARow) const
{
    if (ACol >= 1 && ACol <= 3)
        return 1;
    if (ACol >= 4 && ACol <= 6)
        return 2;
    return TFilterData::SelectType(ACol, ARow);
}

int TWOTDistancesList::IndexOfBest() const
{
    int best = 2147483647;
    int index = -1;
    for (int i = Count() - 1; i >= 0; --i) {
        const int d = Items(i)->Odleglosc();
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index;
}
