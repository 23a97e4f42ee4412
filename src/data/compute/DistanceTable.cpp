/*
 * Computes a table of minimal distances between chosen stations and turns it into a report.
 * Compute walks every row and column and skips the cells outside the shape. For each remaining
 * cell it runs one MinimalDistance over a DistanceTableSource that wraps the caller's source, so
 * each junction pair is read once per Compute. Results are built in a local list and stored only
 * when all cells are done. A stop by AProgress or a database error therefore leaves the table
 * empty. Report reads the stored cells back through Cell and Station.
 */
#include "compute/DistanceTable.h"

#include "MvExceptions.h"
#include "access/DbAccess.h"
#include "uWOTObliczenia.h"

#include <algorithm>

void DistanceTableSource::ReadDistance(int AStation1Id, int AStation2Id, int &ADistance)
{
    // The key ignores order: the lower identifier fills the high 32 bits. Identifiers 7 and 3 both
    // give (3 << 32) | 7.
    const auto low = static_cast<quint32>(std::min(AStation1Id, AStation2Id));
    const auto high = static_cast<quint32>(std::max(AStation1Id, AStation2Id));
    const quint64 key = (quint64(low) << 32) | high;
    const auto known = FKnown.constFind(key);
    if (known != FKnown.cend()) {
        ADistance = *known;
        return;
    }
    // A distance the source lacks is not kept: it is asked again (and refused again), so
    // each relation gets the source's own failure.
    ++FSourceCalls;
    FSource.ReadDistance(AStation1Id, AStation2Id, ADistance);
    FKnown.insert(key, ADistance);
}

void DistanceTableSource::ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances)
{
    // Passing *this rather than FSource makes the distance reads of WOTComputeDistances go through
    // the cache above.
    WOTComputeDistances(*this, AStation1Id, AStation2Id, ADistances);
}

QString DistanceTable::TooManyStationsText(int ACount)
{
    return QStringLiteral("Tabela odległości może objąć najwyżej %1 stacji (wybrano: %2).")
        .arg(QString::number(MaxStations), QString::number(ACount));
}

void DistanceTable::CheckStationCount(int ACount)
{
    if (ACount > MaxStations)
        throw MvException(TooManyStationsText(ACount));
}

int DistanceTable::PairCount(DistanceTableShape AShape, int ACount)
{
    // Ordered pairs without the diagonal, halved for the triangle. For 200 stations that is 39,800
    // or 19,900 pairs; 0 or 1 station gives 0.
    const int ordered = ACount * (ACount - 1);
    return AShape == DistanceTableShape::Matrix ? ordered : ordered / 2;
}

DistanceTable::DistanceTable(IWOTDistanceSource &ASource) : FSource(ASource) {}

bool DistanceTable::Compute(const QList<int> &AStationIds, DistanceTableShape AShape, const TProgress &AProgress)
{
    // The check comes before anything is cleared, so a refused selection leaves the previous table
    // intact.
    CheckStationCount(static_cast<int>(AStationIds.size()));
    FStationIds.clear();
    FCells.clear();
    FWarning.clear();
    FShape = AShape;
    const int n = static_cast<int>(AStationIds.size());
    const int total = PairCount(AShape, n);
    // The full n×n grid is allocated, but only cells in the shape are filled; the rest keep
    // InTable false.
    QList<DistanceTableCell> cells(qsizetype(n) * n);
    DistanceTableSource source(FSource);
    TWOTDistancesList candidates;
    MinimalDistance minimal(source, candidates);
    int done = 0;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            if (!InShape(AShape, row, column))
                continue;
            const MinimalDistanceResult &result = minimal.Run(AStationIds[row], AStationIds[column]);
            // A stored failure is raised again only to learn its kind. An EDbEngineError leaves
            // Compute with the table already cleared; any other kind is dropped and the cell keeps
            // the reason.
            if (result.Reason == MinimalDistanceReason::DistanceUnavailable && result.Failure) {
                // The database itself failed: every later relation would too.
                try {
                    result.RaiseFailure();
                } catch (const EDbEngineError &) {
                    throw;
                } catch (...) {
                    // a distance the list lacks: this relation's reason
                }
            }
            DistanceTableCell &cell = cells[qsizetype(row) * n + column];
            cell.InTable = true;
            cell.Reason = result.Reason;
            cell.Distance = result.HasDistance() ? result.Distance : 0;
            cell.ReasonText = result.ReasonText;
            if (FWarning.isEmpty())
                FWarning = result.Warning;
            ++done;
            // After a stop, the local cells are dropped, but SourceCalls still reports what was
            // asked.
            if (AProgress && !AProgress(done, total)) {
                FSourceCalls = source.SourceCalls();
                FWarning.clear();
                return false;
            }
        }
    }
    // Stored only here, so Count and Cell never see a half-computed table.
    FStationIds = AStationIds;
    FCells = std::move(cells);
    FSourceCalls = source.SourceCalls();
    return true;
}

const TWOTStationData *DistanceTable::Station(int AIndex) const
{
    // value gives 0 for an index out of range, and 0 is then looked up as an identifier.
    return FSource.Stations()->FindById(FStationIds.value(AIndex));
}

const DistanceTableCell &DistanceTable::Cell(int ARow, int AColumn) const
{
    static const DistanceTableCell none;
    // Any cell outside the table is a shared default with InTable false, for which CellText gives
    // empty text.
    if (ARow < 0 || AColumn < 0 || ARow >= Count() || AColumn >= Count())
        return none;
    return FCells.at(qsizetype(ARow) * Count() + AColumn);
}

QString DistanceTable::CellText(const DistanceTableCell &ACell)
{
    if (!ACell.InTable)
        return {};
    return ACell.HasDistance() ? QString::number(ACell.Distance) : NoDistanceText();
}

QString DistanceTable::ShapeText(DistanceTableShape AShape)
{
    return AShape == DistanceTableShape::Matrix
               ? QStringLiteral("pełna macierz (wiersz: stacja od, kolumna: stacja do)")
               : QStringLiteral("trójkąt (wiersz: stacja od, kolumna: stacja do wybrana wcześniej)");
}

TDysReport DistanceTable::Report(const QList<QPair<QString, QString>> &AFacts) const
{
    TDysReport report;
    report.Title = QStringLiteral("Tabela odległości");
    report.Facts = AFacts;
    report.Facts << qMakePair(QStringLiteral("Tabela"), ShapeText(FShape))
                 << qMakePair(QStringLiteral("Liczba stacji"), QString::number(Count()));
    if (!FWarning.isEmpty())
        report.Facts << qMakePair(QStringLiteral("Uwaga"), FWarning);
    report.Header << QStringLiteral("Numer") << QStringLiteral("Stacja");
    report.ColumnKinds << TDysColumnKind::Text << TDysColumnKind::Text;
    for (int column = 0; column < Count(); ++column) {
        const TWOTStationData *station = Station(column);
        report.Header << (station ? station->NumerAsString() : QString());
        report.ColumnKinds << TDysColumnKind::Integer;
    }
    report.RowHeadingColumns = HeadingColumns;
    for (int row = 0; row < Count(); ++row) {
        const TWOTStationData *station = Station(row);
        QStringList line{station ? station->NumerAsString() : QString(), station ? station->Nazwa() : QString()};
        for (int column = 0; column < Count(); ++column)
            line << CellText(Cell(row, column));
        report.Rows << line;
    }
    // Each relation without a figure, with its reason, below the facts.
    for (int row = 0; row < Count(); ++row) {
        for (int column = 0; column < Count(); ++column) {
            const DistanceTableCell &cell = Cell(row, column);
            if (!cell.InTable || cell.HasDistance())
                continue;
            // Rows[row][0] and Rows[column][0] are the stations' number texts. Missing relations
            // are listed row by row, in the order of the cells.
            report.Facts << qMakePair(QStringLiteral("Brak odległości %1 – %2")
                                          .arg(report.Rows[row][0], report.Rows[column][0]),
                                      cell.ReasonText);
        }
    }
    return report;
}
