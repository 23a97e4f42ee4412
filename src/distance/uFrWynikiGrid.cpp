#include "uFrWynikiGrid.h"

#include "uWOTData.h"

TFrWynikiGrid::TFrWynikiGrid(QWidget *AOwner) : TFrSortGrid(AOwner)
{
    setObjectName(QStringLiteral("FrWyniki"));
    SG->setAccessibleName(QStringLiteral("Obliczenia"));
    FCandidates = new CandidateTableModel(this);
    SetModel(FCandidates);
    SG->SetDataCol(1);
}

TWOTDistancesList *TFrWynikiGrid::DistancesList() const { return dynamic_cast<TWOTDistancesList *>(DataList()); }

void TFrWynikiGrid::SetColors(const TDistanceColors &AColors)
{
    SG->SetColors(AColors.Grid());
}

void TFrWynikiGrid::RefreshData()
{
    const int col = SG->DataCol();
    const int row = SG->DataRow();
    FCandidates->SetCandidates(DistancesList());
    SG->RestoreCurrentCell(col, std::max(row, 0));
    DoDataChanged();
}

void TFrWynikiGrid::ClearData()
{
    FCandidates->SetCandidates(nullptr);
    DoDataChanged();
}

void TFrWynikiGrid::SetFocus()
{
    setFocus();
    if (SG->isVisible() && SG->isEnabled())
        SG->setFocus(Qt::OtherFocusReason);
}
