/*
 * Maps 1-based month and day numbers to their Polish names from fixed tables, and turns an
 * exception into the text shown to the user. The name functions all go through Pick, which checks
 * the range. DisplayText rewords only the copy error and passes every other message through
 * unchanged.
 */
#include "MvPlResScreen.h"

#include "MvExceptions.h"

#include <array>

namespace MvPlRes {

namespace {

const std::array<const char *, 12> ShortMonths = {"Sty", "Lut", "Mar", "Kwi", "Maj", "Cze",
                                                  "Lip", "Sie", "Wrz", "Paź", "Lis", "Gru"};
const std::array<const char *, 12> LongMonths = {
    "Styczeń", "Luty",     "Marzec",    "Kwiecień",    "Maj",      "Czerwiec",
    "Lipiec",  "Sierpień", "Wrzesień",  "Październik", "Listopad", "Grudzień"};
// Monday first, as Qt numbers the days.
const std::array<const char *, 7> ShortDays = {"Pon", "Wto", "Śro", "Czw", "Pią", "Sob", "Nie"};
const std::array<const char *, 7> LongDays = {"Poniedziałek", "Wtorek", "Środa", "Czwartek",
                                              "Piątek",       "Sobota", "Niedziela"};

// Indexes are 1-based: Pick(ShortDays, 7) gives "Nie". An index of 0 or above N (a 13th month)
// gives an empty string instead of reading past the table.
template <size_t N> QString Pick(const std::array<const char *, N> &ANames, int AIndex)
{
    if (AIndex < 1 || AIndex > static_cast<int>(N))
        return QString();
    return QString::fromUtf8(ANames[AIndex - 1]);
}

} // namespace

QString ShortMonthName(int AMonth) { return Pick(ShortMonths, AMonth); }
QString LongMonthName(int AMonth) { return Pick(LongMonths, AMonth); }
QString ShortDayName(int ADay) { return Pick(ShortDays, ADay); }
QString LongDayName(int ADay) { return Pick(LongDays, ADay); }

QString DisplayText(const Exception &AError)
{
    // Only a copy error is rebuilt from its two class names; every other exception shows its own
    // Message().
    if (const auto *assign = dynamic_cast<const EAssignError *>(&AError))
        return QString::fromUtf8(SAssignErrorShown).arg(assign->SourceClass(), assign->TargetClass());
    return AError.Message();
}

} // namespace MvPlRes
