// The worked examples of the help topics quote stations, typed filters and figures of the
// sample list. The topics mark each quoted fact (a light markup a reader does not see):
//   <span class="stacja" data-numer="030234">POZNAŃ GŁÓWNY</span>  the station's name or number
//   <span class="filtr" data-numer="A B" data-bez="C">krak</span>  typed into the filter, the
//                                                                  text finds A and B, not C
//   <span class="km" data-od="A" data-do="B">175</span>             the minimal distance
//   <span class="km" data-od="A" data-do="B" data-przez="V W">602</span>   the route's total
//   <ol class="droga" data-od="A" data-do="B" data-przez="V W">     the route's rows, each
//     <li><span class="stacja" ...>..</span> <span class="odcinek">172</span> km</li>
//   <span class="zmiana" data-rodzaj="zmiana_nazwy" data-numer="A" [data-druga="B"]
//         data-bylo="X" data-jest="Y">..X..Y..</span>     a change between the sample's first
//                                                          two editions, its text quoting both
// Every fact is checked here against the sample through the data layer, on the first day of
// every edition (a change: between the first two editions), so a regenerated sample cannot
// make the help lie.

#include "FbTestDatabase.h"
#include "import/WOTImporter.h"
#include "WOTStationView.h"
#include "compute/EditionDiff.h"
#include "compute/MinimalDistance.h"
#include "compute/RouteStatus.h"
#include "uDMWOT.h"
#include "uWOTData.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

struct THelpFact {
    QString Topic;
    QString Kind; // the class: stacja, filtr, km, droga, zmiana
    QHash<QString, QString> Attributes;
    QString Text;          // the plain text inside the element
    QList<int> RowNumbers; // droga: the station of every row
    QList<int> RowLegs;    // droga: the kilometres of every row, -1 where none is quoted

    QString Where() const { return QStringLiteral("%1: %2 \"%3\"").arg(Topic, Kind, Text); }
    QList<int> Numbers(const QString &AAttribute) const
    {
        QList<int> numbers;
        for (const QString &part : Attributes.value(AAttribute).split(u' ', Qt::SkipEmptyParts))
            numbers << part.toInt();
        return numbers;
    }
};

QString PlainText(QString AHtml)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return AHtml.remove(tag).simplified();
}

QHash<QString, QString> AttributesOf(const QString &ATagText)
{
    static const QRegularExpression attribute(QStringLiteral("([a-z-]+)=\"([^\"]*)\""));
    QHash<QString, QString> attributes;
    for (auto it = attribute.globalMatch(ATagText); it.hasNext();) {
        const auto match = it.next();
        attributes.insert(match.captured(1), match.captured(2));
    }
    return attributes;
}

// The marked facts of one topic, in the order they appear.
QList<THelpFact> FactsOf(const QString &ATopic, const QString &AHtml)
{
    static const QRegularExpression marked(
        QStringLiteral("<(span|ol)\\s([^>]*class=\"(stacja|filtr|km|droga|zmiana)\"[^>]*)>(.*?)</\\1>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row(QStringLiteral("<li>(.*?)</li>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression rowStation(QStringLiteral("class=\"stacja\"\\s+data-numer=\"([0-9]+)\""));
    static const QRegularExpression rowLeg(QStringLiteral("<span class=\"odcinek\">([0-9]+)</span>"));
    QList<THelpFact> facts;
    int from = 0;
    for (auto match = marked.match(AHtml, from); match.hasMatch(); match = marked.match(AHtml, from)) {
        THelpFact fact{ATopic, match.captured(3), AttributesOf(match.captured(2)), PlainText(match.captured(4)), {}, {}};
        if (fact.Kind == QStringLiteral("droga")) {
            for (auto it = row.globalMatch(match.captured(4)); it.hasNext();) {
                const QString item = it.next().captured(1);
                const auto station = rowStation.match(item);
                const auto leg = rowLeg.match(item);
                fact.RowNumbers << (station.hasMatch() ? station.captured(1).toInt() : 0);
                fact.RowLegs << (leg.hasMatch() ? leg.captured(1).toInt() : -1);
            }
            // The rows' stations are facts of their own.
            from = match.capturedStart(4);
        } else {
            from = match.capturedEnd(0);
        }
        facts << fact;
    }
    return facts;
}

struct THelpTopic {
    QString Name;
    QString Html;
};

QList<THelpTopic> Topics()
{
    QList<THelpTopic> topics;
    const QDir folder(QStringLiteral(DYS_SOURCE_DIR "/help"));
    for (const QString &name : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            topics.append({name, QString::fromUtf8(file.readAll())});
    }
    return topics;
}

class HelpExamplesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Module = new TDMWOT;
        Module->SetDBNazwaPliku(FbTestSampleDatabase());
        Module->PrepareDatabase();
        Module->ConnectWithDatabase();
        // The editions come with a list: read the one of the sample's first day.
        Module->ReadWOTData(QDate(2025, 12, 14));
        const std::unique_ptr<TDbDataSet> editions = Module->ReadWOTList();
        const int from = editions->FieldIndex(QStringLiteral("OK_OD"));
        for (int row = 0; row < editions->RecordCount(); ++row)
            EditionDays << editions->AsDate(row, from);
    }
    static void TearDownTestSuite()
    {
        delete Module;
        Module = nullptr;
    }

    static TWOTStationData *Station(int ANumber) { return Module->Stations()->FindByNumber(ANumber); }

    // Station 1 and 2 at the ends, the via stations inserted before station 2 one after the
    // other, as the route page builds it when the user adds them with the end row selected.
    static void BuildRoute(TWOTSelectedStationsList &ARoute, const THelpFact &AFact)
    {
        const auto add = [&ARoute](TWOTStationData *AStation, TWOTSelectedStationGroup AGroup) {
            ASSERT_NE(AStation, nullptr);
            auto entry = std::make_unique<TWOTSelectedStationData>();
            entry->SetStationGroup(AGroup);
            if (AGroup != sgPosrednia)
                entry->SetStationKind(skPoczatkowa);
            entry->SetStation(AStation);
            ARoute.Insert(AGroup == sgPosrednia ? -1 : 0, std::move(entry), AGroup != sgPosrednia);
        };
        add(Station(AFact.Attributes.value(QStringLiteral("data-od")).toInt()), sgPoczatkowa);
        add(Station(AFact.Attributes.value(QStringLiteral("data-do")).toInt()), sgKoncowa);
        for (int via : AFact.Numbers(QStringLiteral("data-przez")))
            add(Station(via), sgPosrednia);
        EXPECT_TRUE(WOTRouteStatus(ARoute).Complete()) << WOTRouteStatus(ARoute).Text().toStdString();
    }

    static void CheckStation(const THelpFact &AFact)
    {
        const TWOTStationData *station = Station(AFact.Attributes.value(QStringLiteral("data-numer")).toInt());
        ASSERT_NE(station, nullptr) << "no such station";
        EXPECT_TRUE(AFact.Text == station->Nazwa() || AFact.Text == station->NumerAsString())
            << "the list has " << station->NumerAsString().toStdString() << " " << station->Nazwa().toStdString();
    }

    static void CheckFilter(const THelpFact &AFact)
    {
        TWOTStationFilter filter;
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (digits.match(AFact.Text).hasMatch())
            filter.SetNumber(AFact.Text);
        else
            filter.SetName(WOTUpperName(AFact.Text));
        const QList<int> found = AFact.Numbers(QStringLiteral("data-numer"));
        EXPECT_FALSE(found.isEmpty()) << "a filter names the stations it finds";
        for (int number : found) {
            const TWOTStationData *station = Station(number);
            ASSERT_NE(station, nullptr) << number;
            EXPECT_TRUE(filter.Passes(*station)) << "does not find " << station->Nazwa().toStdString();
        }
        for (int number : AFact.Numbers(QStringLiteral("data-bez"))) {
            const TWOTStationData *station = Station(number);
            ASSERT_NE(station, nullptr) << number;
            EXPECT_FALSE(filter.Passes(*station)) << "finds " << station->Nazwa().toStdString();
        }
    }

    static void CheckKilometres(const THelpFact &AFact)
    {
        int total = 0;
        if (AFact.Attributes.contains(QStringLiteral("data-przez"))) {
            TWOTSelectedStationsList route(Module);
            BuildRoute(route, AFact);
            for (const TWOTSelectedStationData *entry : route)
                total += entry->Distance();
        } else {
            const TWOTStationData *station1 = Station(AFact.Attributes.value(QStringLiteral("data-od")).toInt());
            const TWOTStationData *station2 = Station(AFact.Attributes.value(QStringLiteral("data-do")).toInt());
            ASSERT_TRUE(station1 && station2) << "no such station";
            TWOTDistancesList distances;
            MinimalDistance minimal(*Module, distances);
            const MinimalDistanceResult &result = minimal.Run(station1->Id(), station2->Id());
            ASSERT_TRUE(result.HasDistance()) << result.ReasonText.toStdString();
            total = result.Distance;
        }
        EXPECT_EQ(AFact.Text.toStdString(), std::to_string(total));
    }

    static void CheckRoute(const THelpFact &AFact)
    {
        TWOTSelectedStationsList route(Module);
        BuildRoute(route, AFact);
        QList<int> numbers;
        QList<int> legs;
        for (int i = 0; i < route.Count(); ++i) {
            numbers << route.Items(i)->Station()->Numer();
            legs << (i == 0 ? -1 : route.Items(i)->Distance());
        }
        EXPECT_EQ(AFact.RowNumbers, numbers);
        for (int i = 0; i < AFact.RowLegs.size() && i < legs.size(); ++i)
            if (AFact.RowLegs[i] >= 0) {
                EXPECT_EQ(AFact.RowLegs[i], legs[i]) << "row " << i + 1;
            }
    }

    static TDMWOT *Module;
    static QList<QDate> EditionDays;
};

TDMWOT *HelpExamplesTest::Module = nullptr;
QList<QDate> HelpExamplesTest::EditionDays;

TEST_F(HelpExamplesTest, EveryQuotedStationFilterAndFigureHoldsInEveryEdition)
{
    QList<THelpFact> facts;
    for (const THelpTopic &topic : Topics())
        facts += FactsOf(topic.Name, topic.Html);
    QHash<QString, int> kinds;
    for (const THelpFact &fact : facts)
        ++kinds[fact.Kind];
    // The topics with worked examples keep their marks (a renamed mark would check nothing).
    for (const char *kind : {"stacja", "filtr", "km", "droga", "zmiana"})
        EXPECT_GT(kinds.value(QString::fromLatin1(kind)), 0) << kind;

    ASSERT_FALSE(EditionDays.isEmpty());
    for (const QDate &day : EditionDays) {
        Module->ReadWOTData(day);
        for (const THelpFact &fact : facts) {
            SCOPED_TRACE((day.toString(Qt::ISODate) + u' ' + fact.Where()).toStdString());
            if (fact.Kind == QStringLiteral("stacja"))
                CheckStation(fact);
            else if (fact.Kind == QStringLiteral("filtr"))
                CheckFilter(fact);
            else if (fact.Kind == QStringLiteral("km"))
                CheckKilometres(fact);
            else if (fact.Kind == QStringLiteral("droga"))
                CheckRoute(fact);
        }
    }
}

// The changes a topic quotes are changes the comparison finds between the first two editions.
TEST_F(HelpExamplesTest, EveryQuotedChangeIsOneTheComparisonFinds)
{
    ASSERT_GE(EditionDays.size(), 2);
    const EditionDiffResult result = CompareEditionsOn(*Module, EditionDays[0], EditionDays[1]);
    int quoted = 0;
    for (const THelpTopic &topic : Topics()) {
        for (const THelpFact &fact : FactsOf(topic.Name, topic.Html)) {
            if (fact.Kind != QStringLiteral("zmiana"))
                continue;
            ++quoted;
            SCOPED_TRACE(fact.Where().toStdString());
            const QString code = fact.Attributes.value(QStringLiteral("data-rodzaj"));
            const int number = fact.Attributes.value(QStringLiteral("data-numer")).toInt();
            const int other = fact.Attributes.value(QStringLiteral("data-druga")).toInt();
            const QString was = fact.Attributes.value(QStringLiteral("data-bylo"));
            const QString is = fact.Attributes.value(QStringLiteral("data-jest"));
            const bool found = std::any_of(result.Changes.begin(), result.Changes.end(), [&](const EditionChange &c) {
                return EditionChangeCode(c.Kind) == code && c.Number == number && c.OtherNumber == other
                       && c.Was == was && c.Is == is;
            });
            EXPECT_TRUE(found) << "the comparison finds no such change";
            EXPECT_TRUE(fact.Text.contains(was) && fact.Text.contains(is)) << "the text quotes other values";
        }
    }
    EXPECT_GT(quoted, 0);
}

// A station number written in a topic without its mark would escape the check above.
TEST_F(HelpExamplesTest, EveryStationNumberInATopicIsMarked)
{
    static const QRegularExpression marked(QStringLiteral("<span class=\"(stacja|filtr|zmiana)\"[^>]*>.*?</span>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression number(QStringLiteral("(?<![0-9-])[0-9]{6}(?![0-9])"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (const THelpTopic &topic : Topics()) {
        QString text = topic.Html;
        text.remove(marked).remove(tag);
        const auto found = number.match(text);
        EXPECT_FALSE(found.hasMatch()) << topic.Name.toStdString() << ": " << found.captured(0).toStdString();
    }
}

// The markup read as intended: a small topic gives the facts it marks.
TEST(HelpExampleMarks, AreReadWithTheirTextsAndRows)
{
    const QString html = QStringLiteral(
        "<p>Wpisz <b><span class=\"stacja\" data-numer=\"030234\">030234</span></b>, "
        "<span class=\"filtr\" data-numer=\"1 2\" data-bez=\"3\">krak</span> i "
        "<span class=\"km\" data-od=\"1\" data-do=\"2\">175</span> km.</p>\n"
        "<ol class=\"droga\" data-od=\"1\" data-do=\"2\">\n"
        "<li><span class=\"stacja\" data-numer=\"000001\">A</span></li>\n"
        "<li><span class=\"stacja\" data-numer=\"000002\">B</span> &ndash;\n<span class=\"odcinek\">9</span> km</li>\n"
        "</ol>\n"
        "<span class=\"zmiana\" data-rodzaj=\"zmiana_nazwy\" data-numer=\"010201\" data-druga=\"080553\" "
        "data-bylo=\"A\" data-jest=\"B\">A teraz B</span>");
    const QList<THelpFact> facts = FactsOf(QStringLiteral("t.html"), html);
    QStringList read;
    for (const THelpFact &fact : facts)
        read << fact.Kind + u'=' + (fact.Kind == QStringLiteral("droga") ? QString() : fact.Text);
    EXPECT_EQ(read, QStringList({"stacja=030234", "filtr=krak", "km=175", "droga=", "stacja=A", "stacja=B",
                                 "zmiana=A teraz B"}));
    ASSERT_EQ(facts.size(), 7);
    EXPECT_EQ(facts[6].Attributes.value(QStringLiteral("data-druga")), QStringLiteral("080553"));
    EXPECT_EQ(facts[6].Attributes.value(QStringLiteral("data-bylo")), QStringLiteral("A"));
    EXPECT_EQ(facts[1].Numbers(QStringLiteral("data-numer")), QList<int>({1, 2}));
    EXPECT_EQ(facts[1].Numbers(QStringLiteral("data-bez")), QList<int>({3}));
    EXPECT_EQ(facts[3].RowNumbers, QList<int>({1, 2}));
    EXPECT_EQ(facts[3].RowLegs, QList<int>({-1, 9}));
}

} // namespace
