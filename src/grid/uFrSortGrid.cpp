#include "uFrSortGrid.h"

namespace {
bool NoModifier(Qt::KeyboardModifiers AShift)
{
    return !(AShift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
} // namespace

TFrSortGrid::TFrSortGrid(QWidget *AOwner) : TFrFilterGrid(AOwner)
{
    SG->OnKeyDown = [this](TObject *ASender, int &AKey, Qt::KeyboardModifiers AShift) {
        SGKeyDown(ASender, AKey, AShift);
    };
    SG->OnMouseDown = [this](TObject *ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y) {
        SGMouseDown(ASender, AButton, AShift, X, Y);
    };
    SG->OnMouseUp = [this](TObject *ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y) {
        SGMouseUp(ASender, AButton, AShift, X, Y);
    };
}

void TFrSortGrid::SortBy(int AColumn, bool AAscending)
{
    if (AColumn < 0)
        AColumn = -1;
    if (AColumn >= SG->ColCount())
        throw MvException(QStringLiteral("W tabeli nie znaleziono kolumny: %d"), {AColumn});
    if ((AColumn != FSortedCol || AAscending != FSortedAsc) && CanSortBy(AColumn, AAscending)) {
        FSortedCol = AColumn;
        FSortedAsc = AAscending;
        ApplySort();
        SG->Repaint();
    }
}

void TFrSortGrid::SortByColumn(int AColumn)
{
    SortBy(AColumn, AColumn == FSortedCol ? !FSortedAsc : true);
}

void TFrSortGrid::SGBeforeDrawCell(TObject *ASender, int ACol, int ARow, TGridFont &AFont, QColor &AColor,
                                   TAlignment &AAlignment, TTextLayout &ALayout)
{
    TFrFilterGrid::SGBeforeDrawCell(ASender, ACol, ARow, AFont, AColor, AAlignment, ALayout);
    if (ACol == FSortedCol && ARow < SG->FixedRows()) {
        AFont.setBold(true);
        AFont.setItalic(false);
        AFont.setUnderline(false);
        AFont.setStrikeOut(false);
    }
}

void TFrSortGrid::SGKeyDown(TObject *, int &AKey, Qt::KeyboardModifiers AShift)
{
    if (AKey == Qt::Key_F12 && NoModifier(AShift))
        SortByColumn(SG->Col());
}

void TFrSortGrid::SGMouseDown(TObject *, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y)
{
    if (AButton != Qt::LeftButton || !NoModifier(AShift))
        return;
    // A press that grabs a column border sizes the column; its release must not sort.
    FMouseDownCell = SG->IsColSizing() ? QPoint(-1, -1) : SG->MouseCoord(X, Y);
}

void TFrSortGrid::SGMouseUp(TObject *, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y)
{
    if (AButton != Qt::LeftButton || !NoModifier(AShift))
        return;
    const QPoint cell = SG->MouseCoord(X, Y);
    if (cell.x() >= 0 && cell.y() >= 0 && cell.y() < SG->FixedRows() && cell == FMouseDownCell)
        SortByColumn(cell.x());
}
