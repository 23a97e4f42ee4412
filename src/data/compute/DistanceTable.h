#pragma once
// The minimal distances between every pair of a set of chosen stations on one calculation
// date, as a table: each pair through MinimalDistance (the LHS rule and the candidates
// exactly as the minimal-distance page and the tool's min give them), the figure or the
// reason there is none kept per pair.
//
// The rules do not promise that A-B and B-A come out the same (a common line is judged from
// station 1's paths), so a cell is always the relation from its row's station to its
// column's. A full matrix computes both directions of every pair; the triangle is the
// matrix's lower half (the row chosen later than the column), one direction per pair.
//
// A table of many stations asks for the same junction-to-junction distances again and again
// (every pair of stations behind the same two junctions): each is asked of the source once
// and kept for the rest of the table.

#include "DysReport.h"
#include "compute/MinimalDistance.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <functional>

enum class DistanceTableShape : quint8 {
    Triangle, // the pairs below the diagonal: row station to column station, row chosen later
    Matrix,   // every ordered pair of two chosen stations
};

// One cell: a relation of the table.
struct DistanceTableCell {
    bool InTable = false; // the shape holds it and it was computed
    int Distance = 0;
    MinimalDistanceReason Reason = MinimalDistanceReason::NoStation;
    // The reason's message, as the minimal-distance page shows it; empty with a figure.
    QString ReasonText;

    bool HasDistance() const { return InTable && Reason == MinimalDistanceReason::None; }
};

// Junction distances asked of the underlying source once each, for the life of the object
// (one table: one list, one day). The source's distances are the same in either order.
class DistanceTableSource : public IWOTDistanceSource {
public:
    explicit DistanceTableSource(IWOTDistanceSource &ASource) : FSource(ASource) {}
    const TWOTStationsList *Stations() const override { return FSource.Stations(); }
    void ReadDistance(int AStation1Id, int AStation2Id, int &ADistance) override;
    void ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances) override;
    // How many distances the underlying source was asked for.
    int SourceCalls() const { return FSourceCalls; }

private:
    IWOTDistanceSource &FSource;
    QHash<quint64, int> FKnown;
    int FSourceCalls = 0;
};

class DistanceTable {
public:
    // The most stations a table takes (200 stations: 19,900 pairs in a triangle).
    static constexpr int MaxStations = 200;
    // The refusal of a longer selection.
    static QString TooManyStationsText(int ACount);
    // Raises MvException with TooManyStationsText for more than MaxStations stations.
    static void CheckStationCount(int ACount);
    // Whether the table of AShape holds the relation of row ARow to column AColumn.
    static bool InShape(DistanceTableShape AShape, int ARow, int AColumn)
    {
        return ARow != AColumn && (AShape == DistanceTableShape::Matrix || AColumn < ARow);
    }
    // How many relations the table of ACount stations holds.
    static int PairCount(DistanceTableShape AShape, int ACount);

    // Called after each relation with the number done and the total; false stops the table.
    using TProgress = std::function<bool(int ADone, int ATotal)>;

    // ASource answers for the list of the table's day.
    explicit DistanceTable(IWOTDistanceSource &ASource);

    // Computes the table of the stations (identifiers of the list, in the order chosen; the
    // same station twice is two rows). More than MaxStations is refused (MvException) before
    // anything is computed. A database failure is raised as it came; a relation the list
    // cannot answer keeps its reason in its cell. False when AProgress stopped it (the table
    // is then empty).
    bool Compute(const QList<int> &AStationIds, DistanceTableShape AShape, const TProgress &AProgress = {});

    DistanceTableShape Shape() const { return FShape; }
    const QList<int> &StationIds() const { return FStationIds; }
    int Count() const { return static_cast<int>(FStationIds.size()); }
    const TWOTStationData *Station(int AIndex) const;
    const DistanceTableCell &Cell(int ARow, int AColumn) const;
    // The LHS warning when the rule replaced a record in some relation (said once); else empty.
    const QString &Warning() const { return FWarning; }
    // How many distances the database was asked for (each junction pair once).
    int SourceCalls() const { return FSourceCalls; }

    // What a cell shows: the kilometres, "brak" for a relation without a figure, nothing
    // outside the shape.
    static QString CellText(const DistanceTableCell &ACell);
    static QString NoDistanceText() { return QStringLiteral("brak"); }

    // The table as a sheet: a row per station (number, name, then a cell per column), the
    // columns headed by the stations' numbers; AFacts first (program, edition, day), then
    // the shape, the number of stations, and every relation without a figure with its reason.
    TDysReport Report(const QList<QPair<QString, QString>> &AFacts) const;
    static QString ShapeText(DistanceTableShape AShape);
    // The columns before the cells of a row: number and name.
    static constexpr int HeadingColumns = 2;

private:
    IWOTDistanceSource &FSource;
    DistanceTableShape FShape = DistanceTableShape::Triangle;
    QList<int> FStationIds;
    QList<DistanceTableCell> FCells; // row by row
    QString FWarning;
    int FSourceCalls = 0;
};
