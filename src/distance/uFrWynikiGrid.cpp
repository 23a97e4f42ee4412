/*
 * Ties the sortable grid frame to a CandidateTableModel it creates as its child. The page hands in
 * the candidate list and calls RefreshData after each computation, or ClearData to blank the rows.
 */
#include "uFrWynikiGrid.h"

#include "uWOTData.h"

TFrWynikiGrid::TFrWynikiGrid(QWidget *AOwner) : TFrSortGrid(AOwner)
{
    setObjectName(QStringLiteral("FrWyniki"));
    SG->setAccessibleName(QStringLiteral("Obliczenia"));
    FCandidates = new CandidateTableModel(this);
    SetModel(FCandidates);
    SG->setCurrentColumn(1);
}

void TFrWynikiGrid::SetDistancesList(TWOTDistancesList *AList)
{
    FDistances = AList;
    RefreshData();
}

void TFrWynikiGrid::SetColors(const TDistanceColors &AColors)
{
    SG->SetColors(AColors.Grid());
}

void TFrWynikiGrid::RefreshData()
{
    RebuildRows([this] { FCandidates->SetCandidates(DistancesList()); });
}

void TFrWynikiGrid::ClearData()
{
    FCandidates->SetCandidates(nullptr);
    DoDataChanged();
}

void TFrWynikiGrid::SetFocus()
{
    setFocus();
    // The frame takes the focus first and passes it on only to a grid that is visible and enabled,
    // so the call never focuses a grid that cannot take it.
    if (SG->isVisible() && SG->isEnabled())
        SG->setFocus(Qt::OtherFocusReason);
}
