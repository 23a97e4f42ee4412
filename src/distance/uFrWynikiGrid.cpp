#include "uFrWynikiGrid.h"

#include "MvFloatFormat.h"
#include "uWOTData.h"

#include <QFontMetrics>
#include <algorithm>

namespace {

QString Km(int AValue) { return FormatFloat(QStringLiteral("###,##0"), AValue); }

} // namespace

TFrWynikiGrid::TFrWynikiGrid(QWidget *AOwner) : TFrSortGrid(AOwner)
{
    setObjectName(QStringLiteral("FrWyniki"));
    InitGrid();
}

TWOTDistancesList *TFrWynikiGrid::DistancesList() const { return dynamic_cast<TWOTDistancesList *>(DataList()); }

void TFrWynikiGrid::SetColors(const TDistanceColors &AColors)
{
    FStationColors = AColors;
    AColors.SetFrGridColors(this); // also rebuilds the colour sets
}

void TFrWynikiGrid::InitGrid()
{
    TFrSortGrid::InitGrid();
    SG->SetColCount(9);
    SG->SetRowCount(3);
    SG->SetFixedRows(2);
    SG->SetCol(1);
    SG->SetMultiLineCells(true);
    SG->SetRowHeights(1, 22);

    struct TColumn {
        const char *Top;
        const char *Bottom;
        int Width;
    };
    static const TColumn columns[] = {
        {"Lp.", "", 20},
        {"Stacja węzłowa stacji 1", "Numer", 50},
        {"", "Nazwa", 210},
        {"", "Km", 55},
        {"Stacja węzłowa stacji 2", "Numer", 50},
        {"", "Nazwa", 210},
        {"", "Km", 55},
        {"Km między stacjami węzłowymi", "", 55},
        {"Suma Km", "", 55},
    };
    // The designed widths, widened where the screen font does not fit six digits or a
    // one-row heading; the merged headings get room for four lines.
    const QFontMetrics fm(SG->font());
    for (int c = 0; c < 9; ++c) {
        SG->SetCells(c, 0, QString::fromUtf8(columns[c].Top));
        SG->SetCells(c, 1, QString::fromUtf8(columns[c].Bottom));
        int width = std::max(columns[c].Width, fm.horizontalAdvance(QString::fromUtf8(columns[c].Bottom)) + 8);
        if (c == 1 || c == 4)
            width = std::max(width, fm.horizontalAdvance(QStringLiteral("000000")) + 8);
        SG->SetColWidths(c, width);
    }
    SG->SetRowHeights(0, std::max(22, 4 * fm.lineSpacing() + 6 - 22));
    SG->CellsGroupClear();
    SG->CellsGroupAdd(0, 0, 0, 1);
    SG->CellsGroupAdd(1, 0, 3, 0);
    SG->CellsGroupAdd(4, 0, 6, 0);
    SG->CellsGroupAdd(7, 0, 7, 1);
    SG->CellsGroupAdd(8, 0, 8, 1);
    ClearData(true);
}

void TFrWynikiGrid::PrepareRowColors()
{
    TFrSortGrid::PrepareRowColors();
    Colors()->Add(new TRowColor(FStationColors.Stacja1Back, ColorSelectedBack(), ColorHighBack(), ColorNormalFont(),
                                FStationColors.Stacja1Font, FStationColors.Stacja1HighFont, 3));
    Colors()->Add(new TRowColor(FStationColors.Stacja2Back, ColorSelectedBack(), ColorHighBack(), ColorNormalFont(),
                                FStationColors.Stacja2Font, FStationColors.Stacja2HighFont, 3));
}

void TFrWynikiGrid::FillRow(int ARow, int AIndex)
{
    const TWOTDistanceData *d = DistancesList()->Items(AIndex);
    SG->SetObjects(0, ARow, const_cast<TWOTDistanceData *>(d));
    SG->SetCells(0, ARow, Km(ARow - SG->FixedRows() + 1));
    const TWOTStationData *st1 = d->StWezlowa1Data();
    const TWOTStationData *st2 = d->StWezlowa2Data();
    SG->SetCells(1, ARow, st1 ? st1->NumerAsString() : QString());
    SG->SetCells(2, ARow, st1 ? st1->Nazwa() : QString());
    SG->SetCells(3, ARow, Km(d->OdlegloscWezl1()));
    SG->SetCells(4, ARow, st2 ? st2->NumerAsString() : QString());
    SG->SetCells(5, ARow, st2 ? st2->Nazwa() : QString());
    SG->SetCells(6, ARow, Km(d->OdlegloscWezl2()));
    SG->SetCells(7, ARow, Km(d->OdlegloscWezl1i2()));
    SG->SetCells(8, ARow, Km(d->Odleglosc()));
}

void TFrWynikiGrid::RefreshData()
{
    const TWOTDistancesList *list = DistancesList();
    FBestIndex = list ? list->IndexOfBest() : -1;
    TFrSortGrid::RefreshData();
}

void TFrWynikiGrid::SGBeforeDrawCell(TObject *Sender, int ACol, int ARow, TGridFont &AFont, QColor &AColor,
                                     TAlignment &AAlignment, TTextLayout &ALayout)
{
    TFrSortGrid::SGBeforeDrawCell(Sender, ACol, ARow, AFont, AColor, AAlignment, ALayout);
    const int fixed = SG->FixedRows();
    if (ARow == 0 && (ACol == 1 || ACol == 4))
        AColor = SG->FixedColor();
    if (ARow >= fixed) {
        if (ACol == 0 || ACol == 3 || ACol == 6 || ACol == 7 || ACol == 8)
            AAlignment = TAlignment::taRightJustify;
    } else if (ACol == 7 || ACol == 8) {
        AAlignment = TAlignment::taCenter;
    }
    const TWOTDistancesList *list = DistancesList();
    if (FBestIndex >= 0 && ARow >= fixed && list && FBestIndex < list->Count()
        && SG->Objects(0, ARow) == list->Items(FBestIndex))
        AFont.setBold(true);
}

void TFrWynikiGrid::SetFocus()
{
    setFocus();
    if (SG->isVisible() && SG->isEnabled())
        SG->setFocus(Qt::OtherFocusReason);
}
