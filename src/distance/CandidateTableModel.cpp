/*
 * Shows a computation's distance list as a flat table. SetCandidates keeps a pointer to the list
 * and the positions of its filtered candidates. rowCount and data read through those positions,
 * and each cell's text, font and side tag are worked out on demand from the candidate there. The
 * list is read, not copied, so it must stay alive while it is shown.
 */
#include "CandidateTableModel.h"

#include "NumberText.h"
#include "uWOTData.h"

namespace {

// Kilometres and row numbers share one grouped number format.
QString Km(int AValue) { return groupedNumber(AValue); }

} // namespace

CandidateTableModel::CandidateTableModel(QObject *AParent) : GridTableModel(AParent)
{
    const QString station1 = QStringLiteral("Stacja węzłowa stacji 1");
    const QString station2 = QStringLiteral("Stacja węzłowa stacji 2");
    // These are width samples, not data: a six-digit number and 99999 km set the column widths.
    const QString number = QStringLiteral("000000");
    const QString km = Km(99999);
    const Qt::Alignment right = Qt::AlignRight;
    // The column order here must match the indices in Text and the side ranges in data: columns 1
    // to 3 are station 1, columns 4 to 6 are station 2.
    SetColumns({
        {.Caption = QStringLiteral("Lp."), .WidestText = Km(9999), .Alignment = right, .WholeNumber = true},
        {QStringLiteral("Numer"), station1, number},
        {QStringLiteral("Nazwa"), station1, {}, true},
        {.Caption = QStringLiteral("Km"), .Group = station1, .WidestText = km, .Alignment = right, .WholeNumber = true},
        {QStringLiteral("Numer"), station2, number},
        {QStringLiteral("Nazwa"), station2, {}, true},
        {.Caption = QStringLiteral("Km"), .Group = station2, .WidestText = km, .Alignment = right, .WholeNumber = true},
        {.Caption = QStringLiteral("Km między stacjami węzłowymi"), .WidestText = km, .Alignment = right,
         .HeaderAlignment = Qt::AlignHCenter, .WholeNumber = true},
        {.Caption = QStringLiteral("Suma Km"), .WidestText = km, .Alignment = right, .HeaderAlignment = Qt::AlignHCenter,
         .WholeNumber = true},
    });
}

void CandidateTableModel::SetCandidates(const TWOTDistancesList *AList)
{
    // A new computation: a new set of rows altogether.
    beginResetModel();
    FList = AList;
    FRows.clear();
    // The best index is a list position, compared with the FRows entries; if the best candidate is
    // filtered out, no row is bold.
    FBestIndex = AList ? AList->IndexOfBest() : -1;
    // Only candidates whose Filtered() is true get a row. Example: for list positions 0 to 3 with
    // only 1 and 3 filtered, FRows is {1, 3} and the table has two rows.
    for (int i = 0; AList && i < AList->Count(); ++i)
        if (AList->Items(i)->Filtered())
            FRows.push_back(i);
    endResetModel();
}

int CandidateTableModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

QString CandidateTableModel::Text(const TWOTDistanceData &ACandidate, int ARow, int AColumn) const
{
    const TWOTStationData *st1 = ACandidate.StWezlowa1Data();
    const TWOTStationData *st2 = ACandidate.StWezlowa2Data();
    switch (AColumn) {
    case 0:
        // The Lp. column counts shown rows from 1, not list positions, so the numbers stay
        // consecutive after filtering.
        return Km(ARow + 1);
    case 1:
        // A candidate without junction data shows empty number and name cells on that side.
        return st1 ? st1->NumerAsString() : QString();
    case 2:
        return st1 ? st1->Nazwa() : QString();
    case 3:
        return Km(ACandidate.OdlegloscWezl1());
    case 4:
        return st2 ? st2->NumerAsString() : QString();
    case 5:
        return st2 ? st2->Nazwa() : QString();
    case 6:
        return Km(ACandidate.OdlegloscWezl2());
    case 7:
        return Km(ACandidate.OdlegloscWezl1i2());
    case 8:
        return Km(ACandidate.Odleglosc());
    default:
        return {};
    }
}

QVariant CandidateTableModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex has ensured the row is within FRows, which maps it to its list position.
    const int index = FRows[static_cast<size_t>(AIndex.row())];
    const int col = AIndex.column();
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return Text(*FList->Items(index), AIndex.row(), col);
    case Qt::TextAlignmentRole:
        return CellAlignment(col);
    case Qt::FontRole:
        // The row is bold when its list position equals the best index.
        return index == FBestIndex ? BoldFont() : QVariant();
    case SideRole:
        // Station 1's junction columns and station 2's.
        return col >= 1 && col <= 3 ? 1 : col >= 4 && col <= 6 ? 2 : 0;
    default:
        return {};
    }
}
