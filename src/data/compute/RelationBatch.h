#pragma once
// Many relations at once: each line of a relation file (batch/RelationFile.h) answered on
// the list of its own day, as the window's "Obliczenia seryjne" and the tool's batch both
// give it. Without stations to go through a relation is the minimal distance
// (compute/MinimalDistance.h); with them the carriage route through them, built by the
// route's own rules (WOTBuildRoute) and judged by its status (compute/RouteStatus.h). The
// answer names the stations as the list has them, or says why there is no figure: a station
// not found (with "Czy chodziło o"), no list on that day, an incomplete route with what it
// lacks. The rows of the table the window shows and the tool writes are made here too.

#include "DysReport.h"
#include "batch/RelationFile.h"
#include "uWOTData.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class TDMWOT;

struct RelationAnswer {
    int Line = 0;
    // Station 1 and 2 as the line gives them.
    QString Given1, Given2;
    // The stations measured, as the list has them (the records the LHS rule chose); empty
    // when not found.
    QString Number1, Name1, Number2, Name2;
    // The day the relation was computed for, and whether the line named it.
    QDate Date;
    bool DateGiven = false;
    // The stations gone through: as the list names them once found, else as given.
    QStringList Via;
    bool Computed = false;
    int Km = 0;
    // Why there is no figure, on one line; empty with one.
    QString Reason;
    // The closest names of a station not found, or the stations a name fits.
    QStringList Suggestions;
    // The LHS warning when the rule replaced a record.
    QString Warning;
};

// The lists a batch computes on, one for each day its lines name.
class IRelationLists {
public:
    virtual ~IRelationLists() = default;
    // The list of ADate as a distance source; null when no edition is in force that day.
    virtual IWOTDistanceSource *ListOn(const QDate &ADate) = 0;
    // The names of that list, where "Czy chodziło o" looks (null: the list's own).
    virtual const QStringList *NamesOn(const QDate &) { return nullptr; }
};

// The lists of the days read over one connection, each day's once (the last MaxDays
// days kept), the junction distances asked of the same connection for the list's day.
class RelationDayLists : public IRelationLists {
public:
    static constexpr int MaxDays = 32;
    explicit RelationDayLists(TDMWOT &AConnection);
    ~RelationDayLists() override;
    IWOTDistanceSource *ListOn(const QDate &ADate) override;
    const QStringList *NamesOn(const QDate &ADate) override;

private:
    class DaySource;
    TDMWOT &FConnection;
    std::map<QDate, std::unique_ptr<DaySource>> FDays; // null: no edition that day
    QList<QDate> FOrder;
};

class RelationBatch {
public:
    // ACalculationDate: the day of a line that names none.
    RelationBatch(IRelationLists &ALists, const QDate &ACalculationDate);

    // The answer for one line (a refused line is answered with its reason). A database
    // failure is raised: every later line would fail the same way.
    RelationAnswer Answer(const RelationLine &ALine);

private:
    void AnswerMinimal(IWOTDistanceSource &ASource, RelationAnswer &AAnswer, const RelationLine &ALine,
                       const QStringList *ANames);
    void AnswerRoute(IWOTDistanceSource &ASource, RelationAnswer &AAnswer, const RelationLine &ALine,
                     const QStringList *ANames);

    IRelationLists &FLists;
    QDate FCalculationDate;
    TWOTDistancesList FCandidates;
};

// The table of answers the window shows and the tool writes: its headings, which columns
// hold kilometres, one row per answer.
QStringList RelationReportHeader();
QList<TDysColumnKind> RelationReportColumnKinds();
QStringList RelationReportRow(const RelationAnswer &AAnswer);
// The whole sheet: title "Obliczenia seryjne", AFacts above the table.
TDysReport RelationBatchReport(const QList<RelationAnswer> &AAnswers, const QList<QPair<QString, QString>> &AFacts);
