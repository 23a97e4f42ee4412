#pragma once
// The minimal distance between two stations of the list of one calculation date, as the
// minimal-distance page and the command-line tool both give it: the stations looked up, the
// LHS rule applied to them, every candidate computed and the best one picked. What stands in
// the way of a figure is part of the answer (a reason and the text the user is shown), not an
// exception, so each caller decides what to do with it: the page puts its fields back and
// shows the message, the tool names the relation with it, a batch answers the line with it.

#include "uWOTData.h"

#include <QString>
#include <exception>

// Why a relation has no figure. The values are stable: tests and callers switch on them.
enum class MinimalDistanceReason : quint8 {
    None,                // there is a figure: the best candidate
    NoStation,           // a station is not given (an identifier of 0): nothing to compute or say
    UnknownStation,      // an identifier the list does not hold
    NoPlainLhsRecord,    // the LHS rule found no record without a transition station for a number
    DistanceUnavailable, // the source gave no junction-to-junction distance for a candidate
    NoCandidate,         // no path of one station meets a path of the other
};

struct MinimalDistanceResult {
    // The records measured: those asked for, as far as the LHS rule replaced them (when the
    // rule fails for station 2, station 1's replacement is already here).
    int Station1Id = 0;
    int Station2Id = 0;
    // The LHS warning when the rule replaced a record (said once for the pair); else empty.
    QString Warning;
    // The best candidate's index in the candidate list and its total; -1 and 0 without one.
    int Best = -1;
    int Distance = 0;
    MinimalDistanceReason Reason = MinimalDistanceReason::NoStation;
    // The message of the reason, in the words the user has always been given; empty for None
    // and NoStation.
    QString ReasonText;

    bool HasDistance() const { return Reason == MinimalDistanceReason::None; }
    // A lookup, rule or source failure is raised again exactly as it came (its class
    // included: a database failure stays one); for the other reasons nothing happens.
    void RaiseFailure() const;

    // The failure behind UnknownStation, NoPlainLhsRecord or DistanceUnavailable.
    std::exception_ptr Failure;
};

// One computation, in two steps, so that a window can show which records the LHS rule chose
// (and warn about it) before the candidates come; Run does both.
class MinimalDistance {
public:
    // ASource answers for the list of its date; ACandidates receives the candidates (the
    // caller's list, which a grid may show).
    MinimalDistance(IWOTDistanceSource &ASource, TWOTDistancesList &ACandidates);

    // Looks the two stations up and applies the LHS rule. False when there is nothing to
    // compute (Result() says why); the candidate list is not touched.
    bool TakeStations(int AStation1Id, int AStation2Id);
    // Fills the candidate list for the records taken and picks the best. False when there
    // is no figure; after a source failure the list holds the candidates made before it.
    bool Compute();
    // TakeStations, then Compute when the stations were taken.
    const MinimalDistanceResult &Run(int AStation1Id, int AStation2Id);

    const MinimalDistanceResult &Result() const { return FResult; }

    // The message of a relation without candidates.
    static QString NoCandidateText();

private:
    void Fail(MinimalDistanceReason AReason);

    IWOTDistanceSource &FSource;
    TWOTDistancesList &FCandidates;
    MinimalDistanceResult FResult;
};
