/*
 * Implements the station filter and the walk that turns a shared station list into a view's rows.
 * The filter's setters keep the name and number fragments exclusive, PassesFlags checks type,
 * border and junction, and Passes adds the fragment checks against the station's own texts.
 * WOTStationRows walks the list's cached order and, for a fragment without Polish letters, uses
 * the list's folded names and character bit sets instead of the letter-by-letter rule.
 * WOTStationBeginsWith reads the same cached texts for a typed prefix.
 */
#include "WOTStationView.h"

#include "WOTNameMatch.h"

#include <algorithm>

void TWOTStationFilter::SetName(const QString &AValue)
{
    FName = AValue;
    FNumber.clear();
}

void TWOTStationFilter::SetNumber(const QString &AValue)
{
    FNumber = AValue;
    FName.clear();
}

void TWOTStationFilter::Clear()
{
    FName.clear();
    FNumber.clear();
    FTypes = TWOTStationTypeSet();
    FBorder = false;
    FJunction = false;
}

bool TWOTStationFilter::IsEmpty() const
{
    return FName.isEmpty() && FNumber.isEmpty() && FTypes.IsEmpty() && !FBorder && !FJunction && !FJunctionsOnly;
}

bool TWOTStationFilter::PassesFlags(const TWOTStationData &AStation) const
{
    if (!FTypes.IsEmpty() && !FTypes.Contains(AStation.Typ()))
        return false;
    if (FBorder && !AStation.Graniczna())
        return false;
    // Either the user's junction choice or the junction-picker mode is enough to demand a junction
    // station.
    if ((FJunction || FJunctionsOnly) && !AStation.Wezlowa())
        return false;
    return true;
}

bool TWOTStationFilter::Passes(const TWOTStationData &AStation) const
{
    if (!FName.isEmpty() && !WOTNameContains(AStation.Nazwa(), FName))
        return false;
    if (!FNumber.isEmpty() && !AStation.NumerAsString().contains(FNumber, Qt::CaseSensitive))
        return false;
    return PassesFlags(AStation);
}

namespace {

bool HasPolishLetter(const QString &AText)
{
    // A character counts as Polish exactly when WOTFoldLetter changes it, so the check follows the
    // folding table rather than a fixed letter list.
    return std::any_of(AText.begin(), AText.end(), [](QChar c) { return WOTFoldLetter(c) != c; });
}

} // namespace

std::vector<int> WOTStationRows(const TWOTStationsList &AList, const TWOTStationFilter &AFilter,
                                const TWOTStationOrder &AOrder)
{
    const int count = AList.Count();
    const std::vector<int> &order = AList.OrderOf(AOrder.Key, AOrder.Ascending);
    // When the cached order does not cover every station, positions are taken as list indexes,
    // that is, the list's own order.
    const bool listOrder = static_cast<int>(order.size()) != count;
    const auto indexAt = [&](int APosition) { return listOrder ? APosition : order[static_cast<size_t>(APosition)]; };

    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(count));
    // With nothing to hold back, every index goes in, in view order, without touching a station.
    if (AFilter.IsEmpty()) {
        for (int p = 0; p < count; ++p)
            rows.push_back(indexAt(p));
        return rows;
    }
    // A fragment of plain letters is held by a name exactly when the name's folded form holds
    // it: one plain substring search per name. A fragment with a Polish letter takes the
    // letter-by-letter rule (its Polish letters match only themselves).
    // Before that, the name must hold every character of the fragment, which a set of bits
    // per name answers at once (and for one plain letter or digit, answers in full).
    const QString &name = AFilter.Name();
    // An empty name gives plainName false, and the else branch below skips the name test as well.
    const bool plainName = !name.isEmpty() && !HasPolishLetter(name);
    const quint64 nameCharacters = plainName ? WOTCharacterSet(name) : 0;
    const bool charactersDecide = plainName && WOTCharacterSetDecides(name);
    const QString &number = AFilter.Number();
    for (int p = 0; p < count; ++p) {
        const int i = indexAt(p);
        const TWOTStationData &station = *AList.Items(i);
        if (plainName) {
            // Any bit of the fragment missing from the station's folded characters means the
            // fragment cannot occur, so the substring search is skipped.
            if ((AList.FoldedCharacters(i) & nameCharacters) != nameCharacters)
                continue;
            if (!charactersDecide && !AList.FoldedName(i).contains(name, Qt::CaseSensitive))
                continue;
        } else if (!name.isEmpty() && !WOTNameContains(station.Nazwa(), name)) {
            continue;
        }
        // The number fragment is sought in the list's cached number text, not in text rebuilt per
        // station.
        if (!number.isEmpty() && !AList.NumberText(i).contains(number, Qt::CaseSensitive))
            continue;
        if (AFilter.PassesFlags(station))
            rows.push_back(i);
    }
    return rows;
}

bool WOTStationBeginsWith(const TWOTStationsList &AList, int AIndex, const QString &ATyped, bool ANumber)
{
    if (ATyped.isEmpty())
        return false;
    if (ANumber)
        return AList.NumberText(AIndex).startsWith(ATyped, Qt::CaseSensitive);
    // Same split as WOTStationRows: a Polish letter in the prefix needs the letter-by-letter rule,
    // otherwise the cached folded name is enough.
    if (HasPolishLetter(ATyped))
        return WOTNameStartsWith(AList.Items(AIndex)->Nazwa(), ATyped);
    return AList.FoldedName(AIndex).startsWith(ATyped, Qt::CaseSensitive);
}

int WOTRowOf(const std::vector<int> &ARows, int AIndex)
{
    // A linear search giving the first position; a view's rows hold each index at most once.
    const auto it = std::find(ARows.begin(), ARows.end(), AIndex);
    return it == ARows.end() ? -1 : static_cast<int>(it - ARows.begin());
}
