// Names typed without Polish letters: the matching rules, the station list's searches and
// filter that use them, and the suggestions for a name that is not in the list.

#include "WOTNameMatch.h"
#include "WOTStationView.h"
#include "test_uWOTFixtures.h"

#include <gtest/gtest.h>

namespace {

struct TMatchCase {
    const char *Name;
    const char *Typed;
    bool Contains;
    bool StartsWith;
    bool Equals;
};

// A plain letter stands for its Polish letters; a Polish letter only for itself.
const TMatchCase MatchCases[] = {
    {"KRAKÓW", "KRAKOW", true, true, true},
    {"ŁÓDŹ", "LODZ", true, true, true},
    {"ŻYWIEC", "ZYWIEC", true, true, true},
    {"ŹRÓDŁA", "ZRODLA", true, true, true},
    {"KRAKÓW GŁÓWNY", "GLOWNY", true, false, false},
    {"KRAKÓW GŁÓWNY", "KRAKOW G", true, true, false},
    {"KRAKÓW", "KRAKÓW", true, true, true},
    {"KRAKOW", "KRAKÓW", false, false, false},
    {"ŁÓDŹ", "ŁODZ", true, true, true},
    {"LODZ", "ŁODZ", false, false, false},
    {"ŚWIĘTOCHŁOWICE", "SWIETOCHLOWICE", true, true, true},
    {"gdańsk", "gdansk", true, true, true},
    {"GDAŃSK", "gdansk", false, false, false},
    {"OPOLE", "OPOLE GŁ", false, false, false},
    {"OPOLE", "", true, false, false},
    {"", "", true, true, true},
};

TEST(WOTNameMatch, PlainLettersStandForPolishOnesNotTheOtherWayRound)
{
    for (const TMatchCase &c : MatchCases) {
        const QString name = QString::fromUtf8(c.Name);
        const QString typed = QString::fromUtf8(c.Typed);
        EXPECT_EQ(WOTNameContains(name, typed), c.Contains) << c.Name << " / " << c.Typed;
        EXPECT_EQ(WOTNameStartsWith(name, typed), c.StartsWith) << c.Name << " / " << c.Typed;
        EXPECT_EQ(WOTNameEquals(name, typed), c.Equals) << c.Name << " / " << c.Typed;
    }
    EXPECT_EQ(WOTFoldName(QStringLiteral("Łódź Żabieniec ĄĆĘŃÓŚŹ")), QStringLiteral("Lodz Zabieniec ACENOSZ"));
}

class FoldedStationsTest : public ::testing::Test {
protected:
    FoldedStationsTest()
    {
        b.Add(1, QStringLiteral("KRAKÓW GŁÓWNY"));
        b.Add(2, QStringLiteral("KRAKÓW PŁASZÓW"));
        b.Add(3, QStringLiteral("ŁÓDŹ KALISKA"));
        b.Add(4, QStringLiteral("ŻYWIEC"));
        b.Add(5, QStringLiteral("LODZIA"));
        b.Add(6, QStringLiteral("ZYWIEC ZDRÓJ"));
    }
    QList<int> Filtered(const QString &AFragment)
    {
        TWOTStationFilter filter;
        filter.SetName(AFragment);
        QList<int> ids;
        for (int i : WOTStationRows(b.List, filter))
            ids << b.List.Items(i)->Id();
        return ids;
    }
    int IdOf(int AIndex) const { return AIndex >= 0 ? b.List.Items(AIndex)->Id() : -1; }
    TStationsBuilder b;
};

TEST_F(FoldedStationsTest, FilterFindsPolishNamesTypedPlain)
{
    const struct {
        const char *Fragment;
        QList<int> Ids;
    } cases[] = {
        {"KRAKOW", {1, 2}},
        {"LODZ", {3, 5}},
        {"ŁODZ", {3}},
        {"ZYWIEC", {4, 6}},
        {"ŻYWIEC", {4}},
        {"GLOWNY", {1}},
        {"ZDROJ", {6}},
        {"ZDRÓJ", {6}},
        {"KRAKÓW", {1, 2}},
        {"KRAKOWX", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Filtered(QString::fromUtf8(c.Fragment)), c.Ids) << c.Fragment;
}

TEST_F(FoldedStationsTest, NameSearchesReadPlainLettersAsPolish)
{
    // The exact search takes any letter case; a name written plain wins over a folded match.
    EXPECT_EQ(IdOf(b.List.IndexOf(QStringLiteral("krakow glowny"), false)), 1);
    EXPECT_EQ(IdOf(b.List.IndexOf(QStringLiteral("Zywiec"), false)), 4);
    EXPECT_EQ(IdOf(b.List.IndexOf(QStringLiteral("ZYWIEC ZDROJ"), false)), 6);
    EXPECT_EQ(IdOf(b.List.IndexOf(QStringLiteral("KRAKOW"), false)), -1) << "a part is not the whole name";
    EXPECT_EQ(b.List.FindByName(QStringLiteral("LODZ KALISKA")), b.List.Items(2));
    // The partial search (typing in the grid) keeps its case-sensitive prefix rule.
    EXPECT_EQ(IdOf(b.List.IndexOf(QStringLiteral("KRAKOW P"), true)), 2);
    EXPECT_EQ(IdOf(b.List.IndexOf(QStringLiteral("LOD"), true)), 3);
    EXPECT_EQ(IdOf(b.List.IndexOf(QStringLiteral("ŁOD"), true)), 3);
    EXPECT_EQ(IdOf(b.List.IndexOf(QStringLiteral("krakow"), true)), -1);
}

TEST(WOTClosestNames, NearestFoldedNamesFirstAtMostTheLimit)
{
    const QStringList names = {QStringLiteral("KRAKÓW GŁÓWNY"), QStringLiteral("KRAKÓW PŁASZÓW"),
                               QStringLiteral("KRAKÓW BATOWICE"), QStringLiteral("KRAKÓW BIEŻANÓW"),
                               QStringLiteral("KRAKÓW BONARKA"), QStringLiteral("KRAKÓW ŁOBZÓW"),
                               QStringLiteral("GDAŃSK GŁÓWNY"), QStringLiteral("ŁÓDŹ KALISKA")};
    // A misspelt name typed plain: its station first.
    EXPECT_EQ(WOTClosestNames(names, QStringLiteral("krakow glowy")).value(0), QStringLiteral("KRAKÓW GŁÓWNY"));
    EXPECT_EQ(WOTClosestNames(names, QStringLiteral("LUDZ KALISKA")), QStringList{QStringLiteral("ŁÓDŹ KALISKA")});
    EXPECT_EQ(WOTClosestNames(names, QStringLiteral("GDANSK GLOWNY")).value(0), QStringLiteral("GDAŃSK GŁÓWNY"));
    EXPECT_EQ(WOTClosestNames(names, QStringLiteral("krakow")).size(), 5) << "the beginning of six names; at most five";
    EXPECT_EQ(WOTClosestNames(names, QStringLiteral("KRAKOW"), 2).size(), 2);
    EXPECT_TRUE(WOTClosestNames(names, QStringLiteral("QQ")).isEmpty()) << "nothing alike: no guesses";
    EXPECT_TRUE(WOTClosestNames(names, QStringLiteral("NIEZNANA")).isEmpty());
    EXPECT_TRUE(WOTClosestNames(names, QString()).isEmpty());
    EXPECT_EQ(WOTClosestNames({QStringLiteral("OPOLE"), QStringLiteral("OPOLE")}, QStringLiteral("OPOL")),
              QStringList{QStringLiteral("OPOLE")}) << "each name once";
}

} // namespace
