// The data layer's two distance workflows, the one the minimal-distance page and the tool's
// min and batch call (compute/MinimalDistance.h) and the one the real-distance page and the
// tool's route call (compute/RouteStatus.h), on the shared table of cases (DistanceCases.h).
// tests/tools/test_cli_workflows.cpp puts the same cases to the tool.

#include "DistanceCases.h"
#include "compute/RouteStatus.h"

#include <gtest/gtest.h>

namespace {

std::string Text(const QStringList &AList)
{
    return AList.join(QStringLiteral(" | ")).toStdString();
}

} // namespace

TEST(MinimalDistanceWorkflow, AnswersEveryCaseOfTheTable)
{
    const QString warning = QStringLiteral("Odległości między stacjami linii LHS oblicza się z pominięciem stacji przejścia.");
    for (const TMinimalDistanceCase &c : MinimalDistanceCases()) {
        const TMinimalDistanceAnswer a = AnswerMinimalDistance(c);
        EXPECT_EQ(static_cast<int>(a.Reason), static_cast<int>(c.Reason)) << c.What;
        EXPECT_EQ(a.Used1, c.Used1) << c.What;
        EXPECT_EQ(a.Used2, c.Used2) << c.What;
        EXPECT_EQ(a.Sums, c.Sums) << c.What;
        EXPECT_EQ(a.Best, c.Best) << c.What;
        EXPECT_EQ(a.Km, c.Km) << c.What;
        EXPECT_EQ(a.Text, c.Text) << c.What;
        EXPECT_EQ(a.Warning, c.Warned ? warning : QString()) << c.What;
    }
}

// The figure is the best candidate's; no figure, no best.
TEST(MinimalDistanceWorkflow, TheFigureIsTheBestCandidates)
{
    for (const TMinimalDistanceCase &c : MinimalDistanceCases()) {
        const TMinimalDistanceAnswer a = AnswerMinimalDistance(c);
        if (a.Reason == MinimalDistanceReason::None) {
            ASSERT_GE(a.Best, 0) << c.What;
            EXPECT_EQ(a.Km, a.Sums.value(a.Best)) << c.What;
            for (int sum : a.Sums)
                EXPECT_LE(a.Km, sum) << c.What;
        } else {
            EXPECT_EQ(a.Best, -1) << c.What;
        }
    }
}

// A failure is handed back whole, so that the page and the tool raise what the list or the
// database raised; a relation without a figure for another reason raises nothing.
TEST(MinimalDistanceWorkflow, FailuresAreRaisedAgainAsTheyCame)
{
    const std::unique_ptr<TTestNetwork> network = TestNetworks::Transition();
    TWOTDistancesList candidates;
    MinimalDistance minimal(network->Source(), candidates);

    minimal.Run(network->Find(QStringLiteral("Gamma"))->Id(), 999999);
    EXPECT_THROW(minimal.Result().RaiseFailure(), EStationNotFound);

    network->Source().Remove(2, 3);
    const MinimalDistanceResult &result = minimal.Run(network->Find(QStringLiteral("Pilzno"))->Id(),
                                                      network->Find(QStringLiteral("Gamma"))->Id());
    EXPECT_EQ(result.Reason, MinimalDistanceReason::DistanceUnavailable);
    EXPECT_EQ(ExceptionMessage([&] { result.RaiseFailure(); }),
              QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: 2 i 3"));
    EXPECT_EQ(candidates.Count(), 1) << "the candidate made before the failure stays";

    minimal.Run(0, 1);
    EXPECT_EQ(minimal.Result().Reason, MinimalDistanceReason::NoStation);
    EXPECT_NO_THROW(minimal.Result().RaiseFailure());
}

// The page shows the records the LHS rule chose before the candidates come: the first step
// touches neither the candidates nor the source's distances.
TEST(MinimalDistanceWorkflow, TakingTheStationsComputesNothing)
{
    const std::unique_ptr<TTestNetwork> network = TestNetworks::Lhs();
    TWOTDistancesList candidates;
    MinimalDistance minimal(network->Source(), candidates);
    ASSERT_TRUE(minimal.TakeStations(network->Find(QStringLiteral("Hrubieszów LHS/Hrubieszów Miasto"))->Id(),
                                     network->Find(QStringLiteral("Zamość LHS"))->Id()));
    EXPECT_EQ(minimal.Result().Station1Id, 50);
    EXPECT_EQ(minimal.Result().Station2Id, 52);
    EXPECT_FALSE(minimal.Result().Warning.isEmpty());
    EXPECT_TRUE(network->Source().Asked.empty());
    EXPECT_EQ(candidates.Count(), 0);
    ASSERT_TRUE(minimal.Compute());
    EXPECT_EQ(minimal.Result().Distance, 80);
    EXPECT_EQ(network->Source().Asked, (std::vector<std::pair<int, int>>{{50, 52}}));
}

TEST(RouteStatusWorkflow, AnswersEveryCaseOfTheTable)
{
    for (const TRouteStatusCase &c : RouteStatusCases()) {
        const TRouteStatusAnswer a = AnswerRouteStatus(c);
        EXPECT_EQ(a.Error, QStringLiteral("<no exception>")) << c.What;
        EXPECT_EQ(a.Missing, c.Missing) << c.What << "\n  got: " << Text(a.Missing);
        EXPECT_EQ(a.Route, c.Route) << c.What << "\n  got: " << Text(a.Route);
        EXPECT_EQ(a.Km, c.Km) << c.What;
        EXPECT_EQ(a.Text.isEmpty(), c.Missing.isEmpty()) << c.What;
    }
}

// The places come in route order, each with its own code, and the summary names them all.
TEST(RouteStatusWorkflow, PlacesInRouteOrderWithTheirCodes)
{
    for (const TRouteStatusCase &c : RouteStatusCases()) {
        const TRouteStatusAnswer a = AnswerRouteStatus(c);
        for (int i = 1; i < a.MissingGroups.size(); ++i)
            EXPECT_LT(a.MissingGroups[i - 1] * 3 + a.MissingKinds[i - 1], a.MissingGroups[i] * 3 + a.MissingKinds[i])
                << c.What;
        QStringList places;
        for (const QString &missing : a.Missing)
            places << missing.section(QStringLiteral(": "), 0, 0);
        EXPECT_EQ(a.Text, places.isEmpty() ? QString()
                                           : QStringLiteral("Droga przewozu jest niepełna. Brakuje: ")
                                                 + places.join(QStringLiteral(", ")))
            << c.What;
    }
}
