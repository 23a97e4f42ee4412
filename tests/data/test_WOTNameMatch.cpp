// Names typed without Polish letters: the matching rules, the station list's searches and
// filter that use them, and the suggestions for a name that is not in the list.

#include "WOTNameMatch.h"
#include "WOTStationView.h"
#include "TestNetwork.h"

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

namespace {

// A whole typed name against a list holding twins that differ only in Polish letters (and a
// name given twice): a text with Polish letters takes its own station, a plain text that
// fits several takes none and the refusal names them all.
TEST(StationsNamed, APlainNameThatFitsTwinsTakesNone)
{
    TStationsBuilder b;
    b.Add(1, QStringLiteral("POZNAŃ GŁÓWNY"), 10018);
    b.Add(2, QStringLiteral("POZNAN GLOWNY"), 10025);
    b.Add(3, QStringLiteral("KUTNO"), 31005);
    b.Add(4, QStringLiteral("ŻARY"), 1234);
    b.Add(5, QStringLiteral("OPOLE"), 50);
    b.Add(6, QStringLiteral("OPOLE"), 51);
    const struct {
        const char *Typed;
        QList<int> Ids;
    } cases[] = {
        {"Poznan Glowny", {1, 2}},   // the two folded twins: no silent pick
        {"POZNAN GLOWNY", {1, 2}},   // not even of the one written exactly so
        {"Poznań Główny", {1}},      // the Polish letters say which
        {"POZNAŃ GŁÓWNY", {1}},
        {"Poznań Glowny", {1}},      // one Polish letter is enough to rule the plain one out
        {"  kutno ", {3}},           // one station, any case, spaces around
        {"zary", {4}},               // plain letters for Polish ones, one station
        {"Z\u0307ARY", {4}},         // a dot typed as a combining mark makes the letter Ż
        {"Opole", {5, 6}},           // one name given twice
        {"KUTN", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        QList<int> ids;
        for (const int i : b.List.StationsNamed(QString::fromUtf8(c.Typed)))
            ids << b.List.Items(i)->Id();
        EXPECT_EQ(ids, c.Ids) << c.Typed;
    }
    EXPECT_EQ(b.List.AmbiguousNameMessage(QStringLiteral("Poznan Glowny "), b.List.StationsNamed("Poznan Glowny")),
              QStringLiteral("Nazwa „Poznan Glowny” pasuje do kilku stacji: 010018 POZNAŃ GŁÓWNY, 010025 POZNAN GLOWNY. "
                             "Podaj numer stacji albo nazwę z polskimi literami."));
}

// The characters a station name may hold: Latin letters in their composed form, digits,
// single spaces and a little punctuation. Look-alikes of other names are refused, each with
// what is wrong and where.
TEST(WOTStationNameProblem, LookAlikeNamesAreRefused)
{
    const struct {
        const char *Name;
        const char *Problem; // empty: accepted
    } cases[] = {
        {"POZNAŃ GŁÓWNY", ""},
        {"KĘDZIERZYN-KOŹLE", ""},
        {"RUDNIKI K. CZĘSTOCHOWY", ""},
        {"HRUBIESZÓW TOWAROWY LHS/HRUBIESZÓW MIASTO", ""},
        {"KOŁO 2", ""},
        {"ZAWADA (K. ZAMOŚCIA), PRZYSTANEK O'BRIEN", ""},
        {"VILNIUS Ė Š Ū, BRNO Č Ř, GÖRLITZ ß", ""},
        {"Dąbrowa Górna", ""},
        {"\u041AUTNO", "nazwa łączy litery różnych alfabetów: znak U+041A na pozycji 1 nie jest literą alfabetu łacińskiego"},
        {"KUTN\u039F", "nazwa łączy litery różnych alfabetów: znak U+039F na pozycji 5 nie jest literą alfabetu łacińskiego"},
        {"\u041A\u0423\u0422\u041D\u041E", "nazwa zawiera niedozwolony znak U+041A na pozycji 1"},
        {"KUT\u2800NO", "nazwa zawiera niedozwolony znak U+2800 na pozycji 4"},
        {"KUT\u115FNO", "nazwa zawiera niedozwolony znak U+115F na pozycji 4"},
        {"KUT\u1160NO", "nazwa zawiera niedozwolony znak U+1160 na pozycji 4"},
        {"KUT\u3164NO", "nazwa zawiera niedozwolony znak U+3164 na pozycji 4"},
        {"KUT\uFFA0NO", "nazwa zawiera niedozwolony znak U+FFA0 na pozycji 4"},
        {"KUTNO\u00A0AZORY", "nazwa zawiera niedozwolony znak U+00A0 na pozycji 6"},
        {"KUTNO  AZORY", "nazwa zawiera kilka spacji obok siebie na pozycji 6"},
        {" KUTNO", "nazwa zaczyna się albo kończy spacją"},
        {"KUTNO ", "nazwa zaczyna się albo kończy spacją"},
        {"L\u0335ODZ", "nazwa zawiera niedozwolony znak U+0335 na pozycji 2"},
        {"\uFB01LIPOWO", "nazwa zawiera niedozwolony znak U+FB01 na pozycji 1"},
        {"\uFF2BUTNO", "nazwa zawiera niedozwolony znak U+FF2B na pozycji 1"},
        {"KUTNO\u00B2", "nazwa zawiera niedozwolony znak U+00B2 na pozycji 6"},
        {"KUTNO\u0663", "nazwa zawiera niedozwolony znak U+0663 na pozycji 6"},
        {"KUTNO;AZORY", "nazwa zawiera niedozwolony znak U+003B na pozycji 6"},
        {"KUTNO\u2013AZORY", "nazwa zawiera niedozwolony znak U+2013 na pozycji 6"},
    };
    for (const auto &c : cases) {
        const QString problem = WOTStationNameProblem(QString::fromUtf8(c.Name).normalized(QString::NormalizationForm_C));
        if (!*c.Problem)
            EXPECT_TRUE(problem.isEmpty()) << c.Name << ": " << problem.toStdString();
        else
            EXPECT_TRUE(problem.startsWith(QString::fromUtf8(c.Problem))) << c.Name << ": " << problem.toStdString();
    }
}

} // namespace
