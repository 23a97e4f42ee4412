/*
 * Computes one relation's minimal distance in two steps that share FResult: TakeStations resets
 * it, checks both identifiers against the source's stations and applies the LHS rule; Compute then
 * fills the caller's candidate list and keeps the best. Failures are caught and stored through
 * Fail as a reason, the exception and its message, never thrown. Run chains the two steps.
 */
#include "compute/MinimalDistance.h"

#include "uWOTObliczenia.h"

void MinimalDistanceResult::RaiseFailure() const
{
    if (Failure)
        std::rethrow_exception(Failure);
}

MinimalDistance::MinimalDistance(IWOTDistanceSource &ASource, TWOTDistancesList &ACandidates)
    : FSource(ASource), FCandidates(ACandidates)
{
}

QString MinimalDistance::NoCandidateText()
{
    return QStringLiteral("Brak wariantów odległości dla podanych stacji.");
}

void MinimalDistance::Fail(MinimalDistanceReason AReason)
{
    // Called inside a handler: the failure is kept whole, so that a caller raising it again
    // raises what the list or the database raised.
    FResult.Reason = AReason;
    // Rethrowing inside a try is the way to reach the message of an Exception; any other class
    // leaves ReasonText empty.
    FResult.Failure = std::current_exception();
    try {
        std::rethrow_exception(FResult.Failure);
    } catch (const Exception &e) {
        FResult.ReasonText = e.Message();
    } catch (...) {
        // not one of ours: no text to give, the failure itself still goes back
    }
}

bool MinimalDistance::TakeStations(int AStation1Id, int AStation2Id)
{
    // Clears the previous run's Best, Warning and Failure. Reason starts as NoStation, so an
    // identifier of 0 ends here without text.
    FResult = {};
    FResult.Station1Id = AStation1Id;
    FResult.Station2Id = AStation2Id;
    if (AStation1Id <= 0 || AStation2Id <= 0)
        return false;
    try {
        const TWOTStationsList &stations = *FSource.Stations();
        stations.StationById(AStation1Id);
        stations.StationById(AStation2Id);
    } catch (...) {
        Fail(MinimalDistanceReason::UnknownStation);
        return false;
    }
    try {
        // The result's own fields are passed, so records the LHS rule swaps in are the ones
        // Compute measures.
        WOTCheckStations(FSource, FResult.Station1Id, FResult.Station2Id,
                         [this](const QString &AText) { FResult.Warning = AText; });
    } catch (...) {
        Fail(MinimalDistanceReason::NoPlainLhsRecord);
        return false;
    }
    FResult.Reason = MinimalDistanceReason::None;
    return true;
}

bool MinimalDistance::Compute()
{
    // Reason is None only after a successful TakeStations.
    if (FResult.Reason != MinimalDistanceReason::None)
        return false; // no stations taken
    try {
        FSource.ComputeDistances(FResult.Station1Id, FResult.Station2Id, &FCandidates);
    } catch (...) {
        Fail(MinimalDistanceReason::DistanceUnavailable);
        return false;
    }
    FResult.Best = FCandidates.IndexOfBest();
    // A negative index means no candidate was made.
    if (FResult.Best < 0) {
        FResult.Reason = MinimalDistanceReason::NoCandidate;
        FResult.ReasonText = NoCandidateText();
        return false;
    }
    FResult.Distance = FCandidates.Items(FResult.Best)->Odleglosc();
    return true;
}

const MinimalDistanceResult &MinimalDistance::Run(int AStation1Id, int AStation2Id)
{
    if (TakeStations(AStation1Id, AStation2Id))
        Compute();
    return FResult;
}
