#include "uFrWynikiGrid.h"

#include "NumberText.h"
#include "uWOTData.h"

namespace {

QString Km(int AValue) { return groupedNumber(AValue); }

} // namespace

TFrWynikiGrid::TFrWynikiGrid(QWidget *AOwner) : TFrSortGrid(AOwner)
{
    setObjectName(QStringLiteral("FrWyniki"));
    SG->setAccessibleName(QStringLiteral("Obliczenia"));
    const QString station1 = QStringLiteral("Stacja węzłowa stacji 1");
    const QString station2 = QStringLiteral("Stacja węzłowa stacji 2");
    const QString number = QStringLiteral("000000");
    const QString km = Km(99999);
    const Qt::Alignment right = Qt::AlignRight;
    SetColumns({
        {QStringLiteral("Lp."), {}, Km(9999), false, right},
        {QStringLiteral("Numer"), station1, number},
        {QStringLiteral("Nazwa"), station1, {}, true},
        {QStringLiteral("Km"), station1, km, false, right},
        {QStringLiteral("Numer"), station2, number},
        {QStringLiteral("Nazwa"), station2, {}, true},
        {QStringLiteral("Km"), station2, km, false, right},
        {QStringLiteral("Km między stacjami węzłowymi"), {}, km, false, right, Qt::AlignHCenter},
        {QStringLiteral("Suma Km"), {}, km, false, right, Qt::AlignHCenter},
    });
    SG->SetDataCol(1);
}

TWOTDistancesList *TFrWynikiGrid::DistancesList() const { return dynamic_cast<TWOTDistancesList *>(DataList()); }

void TFrWynikiGrid::SetColors(const TDistanceColors &AColors)
{
    FStationColors = AColors;
    AColors.SetFrGridColors(this); // also rebuilds the colour sets
}

void TFrWynikiGrid::PrepareRowColors()
{
    TFrSortGrid::PrepareRowColors();
    Colors()->Add(new TRowColor(FStationColors.Stacja1Back, ColorSelectedBack(), ColorHighBack(), ColorNormalFont(),
                                FStationColors.Stacja1Font, FStationColors.Stacja1HighFont, 3));
    Colors()->Add(new TRowColor(FStationColors.Stacja2Back, ColorSelectedBack(), ColorHighBack(), ColorNormalFont(),
                                FStationColors.Stacja2Font, FStationColors.Stacja2HighFont, 3));
}

QString TFrWynikiGrid::CellText(int ACol, int ARow, int AIndex) const
{
    const TWOTDistanceData *d = DistancesList()->Items(AIndex);
    const TWOTStationData *st1 = d->StWezlowa1Data();
    const TWOTStationData *st2 = d->StWezlowa2Data();
    switch (ACol) {
    case 0:
        return Km(ARow + 1);
    case 1:
        return st1 ? st1->NumerAsString() : QString();
    case 2:
        return st1 ? st1->Nazwa() : QString();
    case 3:
        return Km(d->OdlegloscWezl1());
    case 4:
        return st2 ? st2->NumerAsString() : QString();
    case 5:
        return st2 ? st2->Nazwa() : QString();
    case 6:
        return Km(d->OdlegloscWezl2());
    case 7:
        return Km(d->OdlegloscWezl1i2());
    case 8:
        return Km(d->Odleglosc());
    default:
        return {};
    }
}

void TFrWynikiGrid::RefreshData()
{
    const TWOTDistancesList *list = DistancesList();
    FBestIndex = list ? list->IndexOfBest() : -1;
    TFrSortGrid::RefreshData();
}

void TFrWynikiGrid::CellStyle(int ACol, int ARow, TGridCellStyle &AStyle) const
{
    TFrSortGrid::CellStyle(ACol, ARow, AStyle);
    if (FBestIndex >= 0 && ItemIndex(ARow) == FBestIndex)
        AStyle.Font.setBold(true);
}

void TFrWynikiGrid::SetFocus()
{
    setFocus();
    if (SG->isVisible() && SG->isEnabled())
        SG->setFocus(Qt::OtherFocusReason);
}
