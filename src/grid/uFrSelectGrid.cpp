#include "uFrSelectGrid.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Opens a frame's pop-up menu for the grid: a right click where it was made, the Menu key
// and Shift+F10 under the current cell.
class TPopupMenuTrigger : public QObject {
public:
    TPopupMenuTrigger(TFrSelectGrid *AFrame) : QObject(AFrame), FFrame(AFrame) {}

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        switch (AEvent->type()) {
        case QEvent::ContextMenu: {
            auto *event = static_cast<QContextMenuEvent *>(AEvent);
            FFrame->ShowPopupMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                              : FFrame->CurrentCellMenuPoint());
            return true;
        }
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(AEvent);
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Menu && mods == Qt::NoModifier)
                || (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
                FFrame->ShowPopupMenu(FFrame->CurrentCellMenuPoint());
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    TFrSelectGrid *FFrame;
};

} // namespace

TFrSelectGrid::TFrSelectGrid(QWidget *AOwner) : QFrame(AOwner)
{
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    SG = new TMvStringGrid(this);
    SG->setObjectName(QStringLiteral("SG"));
    FLayout->addWidget(SG);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    FGridActions = SG->actions();
    auto *trigger = new TPopupMenuTrigger(this);
    SG->installEventFilter(trigger);
    SG->viewport()->installEventFilter(trigger);

    SG->SetFixedCols(0);
    SG->SetRowCount(2);
    SG->SetFixedRows(1);
    SG->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goThumbTracking);
    SG->SetDefaultDrawing(false);
    SG->SetAlignment(TAlignment::taLeftJustify);
    SG->SetLayout(TTextLayout::tlCenter);
    SG->OnBeforeDrawCell = [this](TObject *ASender, int ACol, int ARow, TGridFont &AFont, QColor &AColor,
                                  TAlignment &AAlignment, TTextLayout &ALayout) {
        SGBeforeDrawCell(ASender, ACol, ARow, AFont, AColor, AAlignment, ALayout);
    };
    SG->OnSelectedCell = [this](TObject *ASender, int ACol, int ARow) { SGSelectedCell(ASender, ACol, ARow); };

    FColors = std::make_unique<TRowColorList>();
    InitGrid();
    // Suspending updates of the frame holds back every repaint of its widgets; releasing
    // repaints the frame at once with the finished content. (Repainting rather than
    // scheduling: changes made while updates were off can leave the window's pending
    // repaint swallowed, and a scheduled one would then never come.)
    FLockWindowUpdate.OnDisable = [this](TObject *) { setUpdatesEnabled(false); };
    FLockWindowUpdate.OnEnable = [this](TObject *) {
        setUpdatesEnabled(true);
        repaint();
    };
}

TFrSelectGrid::~TFrSelectGrid()
{
    // The grid goes first, so it never paints with colours or a list that are gone.
    delete SG;
    SG = nullptr;
    if (FOwnsDataList)
        delete FDataList;
}

// --- list binding --------------------------------------------------------------------------

void TFrSelectGrid::BindDataList(TSelectList *AList, bool AOwned)
{
    if (FDataList && FDataList != AList && FOwnsDataList)
        delete FDataList;
    FDataList = AList;
    FOwnsDataList = AOwned && AList;
    RefreshData();
    RefreshVisible();
}

void TFrSelectGrid::SetDataList(TSelectList *AList)
{
    BindDataList(AList, true);
}

TPersistent *TFrSelectGrid::GetDataItem(int AIndex)
{
    if (!FDataList || AIndex < 0 || AIndex >= FDataList->Count())
        return nullptr;
    return FDataList->Items(AIndex);
}

void TFrSelectGrid::ClearRow(int ARow)
{
    if (ARow < 0 || ARow >= SG->RowCount())
        return;
    for (int c = SG->ColCount() - 1; c >= 0; --c) {
        SG->SetCells(c, ARow, QString());
        SG->SetObjects(c, ARow, nullptr);
    }
}

void TFrSelectGrid::ClearData(bool ADropRows)
{
    if (ADropRows) {
        SG->SetRowCount(SG->FixedRows() + 1);
        ClearRow(SG->FixedRows());
    } else {
        for (int r = SG->FixedRows(); r < SG->RowCount(); ++r)
            ClearRow(r);
    }
    DoDataChanged();
}

void TFrSelectGrid::DoDataChanged()
{
    if (OnDataChanged)
        OnDataChanged(this);
}

void TFrSelectGrid::RefreshData()
{
    if (!FDataList)
        return;
    if (FDataList->Count() == 0)
        ClearData(true);
    else
        SG->SetDataRowCount(FDataList->Count());
    for (int i = 0; i < FDataList->Count(); ++i)
        FillRow(SG->FixedRows() + i, i);
    DoDataChanged();
}

// --- pop-up menu ---------------------------------------------------------------------------

void TFrSelectGrid::AddPopupItem(QAction *AAction)
{
    if (!AAction) {
        AAction = new QAction(this);
        AAction->setSeparator(true);
    }
    SG->addAction(AAction);
}

void TFrSelectGrid::BuildPopupMenu()
{
    const QPointer<QAction> defaultItem = PopupMenu->defaultAction();
    // The menu only lends the grid's actions: clearing it must not destroy them (only the
    // separator it made itself).
    for (QAction *action : PopupMenu->actions()) {
        PopupMenu->removeAction(action);
        if (action->parent() == PopupMenu)
            delete action;
    }
    QList<QAction *> own;
    QList<QAction *> grid;
    for (QAction *action : SG->actions())
        (FGridActions.contains(action) ? grid : own) << action;
    // What the frame added comes first, then what the grid widget offers of itself.
    PopupMenu->addActions(own);
    if (!own.isEmpty() && !grid.isEmpty())
        PopupMenu->addSeparator();
    PopupMenu->addActions(grid);
    PopupMenu->setDefaultAction(defaultItem);
}

void TFrSelectGrid::ShowPopupMenu(const QPoint &AGlobalPos)
{
    BuildPopupMenu();
    bool any = false;
    for (const QAction *action : PopupMenu->actions())
        any = any || (action->isVisible() && !action->isSeparator());
    if (any)
        PopupMenu->exec(AGlobalPos);
}

QPoint TFrSelectGrid::CurrentCellMenuPoint() const
{
    const QRect cell = SG->CellRect(SG->Col(), SG->Row());
    return SG->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint(0, 0));
}

void TFrSelectGrid::RefreshVisible()
{
    RefreshData();
}

void TFrSelectGrid::ShowSelectedRow()
{
    const int row = SG->Row();
    const int top = SG->TopRow();
    const int visible = SG->VisibleRowCount();
    if (row < top)
        SG->SetTopRow(row);
    else if (row > top + visible)
        SG->SetTopRow(row - visible / 2);
}

void TFrSelectGrid::InitGrid()
{
    ClearData(true);
    SG->SetDefaultRowHeight(20);
    SG->SetRowHeights(0, 22);
    SetDefaultColors();
    PrepareRowColors();
}

// --- colours -------------------------------------------------------------------------------

void TFrSelectGrid::SetDefaultColors()
{
    const QPalette pal = SG->palette();
    FColorsValues[0] = ShiftColor(SG->FixedColor(), 20);
    FColorsValues[1] = pal.color(QPalette::Base);
    FColorsValues[2] = pal.color(QPalette::Text);
    FColorsValues[5] = pal.color(QPalette::Highlight);
    FColorsValues[6] = pal.color(QPalette::HighlightedText);
    UpdateSelectedColors();
}

void TFrSelectGrid::UpdateSelectedColors()
{
    // Written to the store directly: these writes must not count as the user's own choice.
    FColorsValues[3] = ShiftColor(ColorHighBack(), 80);
    FColorsValues[4] = ShiftColor(ColorHighFont(), 80);
}

void TFrSelectGrid::PrepareRowColors()
{
    FColors->Clear();
    FColors->Add(new TRowColor(ColorNormalBack(), ColorSelectedBack(), ColorHighBack(), ColorNormalFont(),
                               ColorSelectedFont(), ColorHighFont(), 3));
}

void TFrSelectGrid::SetColorValue(int AIndex, const QColor &AValue)
{
    QColor &stored = FColorsValues[static_cast<size_t>(AIndex)];
    if ((AIndex == 3 || AIndex == 4) && AValue != stored)
        FColorsSelectedDefault = false;
    stored = AValue;
    if ((AIndex == 5 || AIndex == 6) && FColorsSelectedDefault)
        UpdateSelectedColors();
    PrepareRowColors();
    SG->Invalidate();
}

void TFrSelectGrid::SetNormalAndHighColors(const QColor &ANormalBack, const QColor &ANormalFont,
                                           const QColor &AHighBack, const QColor &AHighFont)
{
    SetColorNormalBack(ANormalBack);
    SetColorNormalFont(ANormalFont);
    SetColorHighBack(AHighBack);
    SetColorHighFont(AHighFont);
}

void TFrSelectGrid::SetShowSelectionRows(bool AValue)
{
    FShowSelectionRows = AValue;
    SG->Invalidate();
}

void TFrSelectGrid::SetShowSelectionCols(bool AValue)
{
    FShowSelectionCols = AValue;
    SG->Invalidate();
}

void TFrSelectGrid::SetShowSelectionFixed(bool AValue)
{
    FShowSelectionFixed = AValue;
    SG->Invalidate();
}

void TFrSelectGrid::SetShowSelectionHigh(bool AValue)
{
    FShowSelectionHigh = AValue;
    SG->Invalidate();
}

// --- cell styling --------------------------------------------------------------------------

quint16 TFrSelectGrid::CellSelectType(int ACol, int ARow)
{
    const int fixedRows = SG->FixedRows();
    if (ARow <= 0 || ARow < fixedRows || ARow - fixedRows >= FDataList->Count())
        return 0;
    const auto *item = dynamic_cast<const ISelectData *>(GetDataItem(ARow - fixedRows));
    return item ? item->SelectType(ACol, ARow) : 0;
}

void TFrSelectGrid::SGBeforeDrawCell(TObject *, int ACol, int ARow, TGridFont &AFont, QColor &AColor, TAlignment &,
                                     TTextLayout &)
{
    AFont = SG->GridFont();
    // The blank row a grid keeps while its list is empty (or absent) holds no entry: it is
    // painted as an ordinary row, never as the current one.
    const bool blankRow = ARow >= SG->FixedRows() && (!HasData() || ARow - SG->FixedRows() >= FDataList->Count());
    if (blankRow) {
        AColor = SG->Color();
        return;
    }
    if (!HasData())
        return;
    const quint16 selectType = CellSelectType(ACol, ARow);
    if (selectType >= FColors->Count())
        return;
    const bool focused = SG->Focused();
    if (ARow < SG->FixedRows()) {
        AColor = FShowSelectionFixed && focused && ACol == SG->Col() ? ColorFixedSelBack() : SG->FixedColor();
        return;
    }
    const TRowColor *set = FColors->Items(selectType);
    const bool odd = ARow % 2 != 0;
    if (FShowSelectionHigh && focused && ((ACol == SG->Col() && ARow == SG->Row()) || SG->CellInSelection(ACol, ARow))) {
        AColor = set->ColorHigh();
        AFont.Color = set->ColorFontHigh();
    } else if ((SG->ColInSelection(ACol) && FShowSelectionCols) || (SG->RowInSelection(ARow) && FShowSelectionRows)) {
        AColor = odd ? set->ColorSelOdd() : set->ColorSelEven();
        AFont.Color = set->ColorFontSel();
    } else {
        AColor = odd ? set->ColorOdd() : set->ColorEven();
        AFont.Color = set->ColorFont();
    }
}

void TFrSelectGrid::SGSelectedCell(TObject *, int, int)
{
    SG->Invalidate();
}
