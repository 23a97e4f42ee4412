// The minimal-distance page and dystanser-cli on the sample list: for the same two typed
// numbers they give the same figure, or both refuse. The LHS twins (one number, a plain
// record and one with a transition station) are among the pairs.

#include "CliRunner.h"
#include "DistanceTestSupport.h"
#include "FbTestDatabase.h"
#include "MvNmEd.h"
#include "WOTImporter.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrStacja.h"
#include "uFrWynik.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <random>

namespace {

const QDate SampleDay(2026, 6, 1);

class WindowAgreesWithToolTest : public TDistanceTest {};

void TypeNumber(TFrStacja *AFrame, int ANumber)
{
    AFrame->NENumer->setFocus(Qt::TabFocusReason);
    AFrame->NENumer->selectAll();
    QTest::keyClicks(AFrame->NENumer, QStringLiteral("%1").arg(ANumber, 6, 10, QLatin1Char('0')));
}

TEST_F(WindowAgreesWithToolTest, TheSameFigureFor200PairsOfTheSample)
{
    auto module = std::make_unique<TDMWOT>();
    module->SetDBNazwaPliku(FbTestSampleDatabase());
    module->PrepareDatabase();
    module->ConnectWithDatabase();
    module->ReadWOTData(SampleDay);
    TDistanceContext context = Context(module.get());
    context.CurrentDate = [] { return SampleDay; };
    auto *page = new TFrOdlegloscMinimalna(context, &Window);
    Layout->addWidget(page);
    page->SetStationsList(module->Stations());
    QApplication::processEvents();

    QList<int> numbers;
    QList<int> twins;
    for (const TWOTStationData *s : *module->Stations()) {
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
            EXPECT_EQ(page->FrWynik->NEDistance->AsInteger(), km);
            ++compared;
        } else {
            EXPECT_FALSE(Errors.isEmpty()) << "the tool refused: " << answer.toStdString();
        }
    }
    EXPECT_GT(compared, 150);
}

} // namespace
