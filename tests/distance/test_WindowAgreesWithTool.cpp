// The minimal-distance page and dystanser-cli on the sample list: for the same two typed
// numbers they give the same figure, or both refuse. The LHS twins (one number, a plain
// record and one with a transition station) are among the pairs.

#include "CliRunner.h"
#include "DistanceTestSupport.h"
#include "FbTestDatabase.h"
#include "KilometreField.h"
#include "StationNumberEdit.h"
#include "import/WOTImporter.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrStacja.h"
#include "uFrWynik.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <random>

namespace {

const QDate SampleDay(2026, 6, 1);

class WindowAgreesWithToolTest : public TDistanceTest {
protected:
    // The minimal-distance page on the sample list of SampleDay, read by a module of its own.
    TFrOdlegloscMinimalna *OpenSamplePage()
    {
        Module = std::make_unique<TDMWOT>();
        Module->SetDBNazwaPliku(FbTestSampleDatabase());
        Module->PrepareDatabase();
        Module->ConnectWithDatabase();
        Module->ReadWOTData(SampleDay);
        TDistanceContext context = Context(Module.get());
        context.CurrentDate = [] { return SampleDay; };
        auto *page = new TFrOdlegloscMinimalna(context, &Window);
        Layout->addWidget(page);
        page->SetStationsList(Module->Stations());
        QApplication::processEvents();
        return page;
    }

    std::unique_ptr<TDMWOT> Module;
};

void TypeNumber(TFrStacja *AFrame, int ANumber)
{
    AFrame->NENumer->setFocus(Qt::TabFocusReason);
    AFrame->NENumer->selectAll();
    QTest::keyClicks(AFrame->NENumer, QStringLiteral("%1").arg(ANumber, 6, 10, QLatin1Char('0')));
}

TEST_F(WindowAgreesWithToolTest, TheSameFigureFor200PairsOfTheSample)
{
    TFrOdlegloscMinimalna *page = OpenSamplePage();

    QList<int> numbers;
    QList<int> twins;
    for (const TWOTStationData *s : *Module->Stations()) {
        if (!numbers.contains(s->Numer()))
            numbers << s->Numer();
        if (s->Nazwa().contains(u'/'))
            twins << s->Numer();
    }
    ASSERT_FALSE(twins.isEmpty());
    std::mt19937 random(16);
    std::uniform_int_distribution<qsizetype> pick(0, numbers.size() - 1);
    QList<QPair<int, int>> pairs;
    for (int twin : twins) {
        pairs.append({twin, numbers[pick(random)]});
        pairs.append({numbers[pick(random)], twin});
        for (int other : twins)
            if (other != twin)
                pairs.append({twin, other});
    }
    while (pairs.size() < 200) {
        const int a = numbers[pick(random)];
        const int b = numbers[pick(random)];
        if (a != b)
            pairs.append({a, b});
    }

    QByteArray lines;
    for (const auto &pair : pairs)
        lines += QStringLiteral("%1;%2\n").arg(pair.first, 6, 10, QLatin1Char('0')).arg(pair.second, 6, 10, QLatin1Char('0')).toUtf8();
    const TCliResult tool = RunCli({"--db", FbTestSampleDatabase(), "--date", SampleDay.toString(Qt::ISODate), "batch"}, lines);
    const QStringList answers = tool.Out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(answers.size(), pairs.size()) << tool.Err.toStdString();

    int compared = 0;
    for (int i = 0; i < pairs.size(); ++i) {
        const QString answer = answers[i].section(u';', 2);
        SCOPED_TRACE(answers[i].toStdString());
        Errors.clear();
        page->FrStacja2->SetStationId(0);
        TypeNumber(page->FrStacja1, pairs[i].first);
        TypeNumber(page->FrStacja2, pairs[i].second);
        bool isNumber = false;
        const int km = answer.toInt(&isNumber);
        if (isNumber) {
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
            EXPECT_EQ(page->FrWynik->NEDistance->kilometres().value_or(0), km);
            ++compared;
        } else {
            EXPECT_FALSE(Errors.isEmpty()) << "the tool refused: " << answer.toStdString();
        }
    }
    EXPECT_GT(compared, 150);
}

// The LHS rule measures two LHS stations between their plain records; it applies to the
// pair it was applied to. Whatever order the clerk types the stations in, and whatever
// station 2 was before, the figure and the station 1 shown are the tool's for the two
// numbers the fields hold at the end.
TEST_F(WindowAgreesWithToolTest, TheLhsRuleIsAppliedAfreshToTheStationsTheFieldsNameWhateverTheOrder)
{
    TFrOdlegloscMinimalna *page = OpenSamplePage();

    const int twin = 120019;   // HRUBIESZÓW TOWAROWY LHS, plain and "/HRUBIESZÓW MIASTO"
    const int lhs = 120095;    // SĘDZISZÓW LHS
    const int normal = 10401;  // KATOWICE
    struct TOrder {
        const char *Name;
        QList<QPair<int, int>> Typed; // (field, number) in the order typed
    };
    const TOrder orders[] = {
        {"1, 2", {{1, twin}, {2, normal}}},
        {"2, 1", {{2, normal}, {1, twin}}},
        {"1, 2 LHS, 2", {{1, twin}, {2, lhs}, {2, normal}}},
        {"2 LHS, 1, 2", {{2, lhs}, {1, twin}, {2, normal}}},
        {"1, 2 LHS, 1, 2", {{1, twin}, {2, lhs}, {1, twin}, {2, normal}}},
        {"1, 2, 2 LHS", {{1, twin}, {2, normal}, {2, lhs}}},
    };
    for (const TOrder &order : orders) {
        SCOPED_TRACE(order.Name);
        page->FrStacja1->SetStationId(0);
        page->FrStacja2->SetStationId(0);
        page->ComputeDistances();
        for (const auto &[field, number] : order.Typed)
            TypeNumber(field == 1 ? page->FrStacja1 : page->FrStacja2, number);
        int last2 = 0;
        for (const auto &[field, number] : order.Typed)
            if (field == 2)
                last2 = number;
        const TCliResult tool = RunCli({"--db", FbTestSampleDatabase(), "--date", SampleDay.toString(Qt::ISODate),
                                        "--format", "csv", "min", QString::number(twin), QString::number(last2)});
        ASSERT_EQ(tool.ExitCode, 0) << tool.Err.toStdString();
        // CSV: the best row says "tak"; its columns name the stations used and the total.
        QStringList best;
        for (const QString &line : tool.Out.split(u'\n', Qt::SkipEmptyParts))
            if (line.section(u';', 1, 1) == QLatin1String("tak"))
                best = line.split(u';');
        ASSERT_EQ(best.size(), 15) << tool.Out.toStdString();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_EQ(page->FrWynik->NEDistance->kilometres().value_or(0), best[14].trimmed().toInt());
        EXPECT_EQ(page->FrStacja1->ENazwa->text(), best[2]);
        EXPECT_EQ(page->FrStacja2->ENazwa->text(), best[3]);
    }
}

} // namespace
