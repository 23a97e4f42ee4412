#include "uFrSelectGrid.h"

#include "MvGridHeader.h"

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
    Q_OBJECT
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
    SG = new TMvGridView(this);
    SG->setObjectName(QStringLiteral("SG"));
    FModel = new TMvGridModel(this, SG);
    SG->SetGridModel(FModel);
    FLayout->addWidget(SG);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    FGridActions = SG->actions();
    auto *trigger = new TPopupMenuTrigger(this);
    SG->installEventFilter(trigger);
    SG->viewport()->installEventFilter(trigger);
    SG->OnSelectedCell = [this](TObject *ASender, int ACol, int ARow) { SGSelectedCell(ASender, ACol, ARow); };

    FColors = std::make_unique<TRowColorList>();
    SetDefaultColors();
    PrepareRowColors();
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
}

void TFrSelectGrid::SetColumns(std::vector<TGridColumn> AColumns)
{
    const int col = SG->DataCol();
    const int row = SG->DataRow();
    FModel->SetColumns(std::move(AColumns));
    // Called from a descendant's constructor: its own colour sets can be built now (the
    // base constructor reached only the base's).
    PrepareRowColors();
    SG->UpdateGeometryFromFont();
    SG->RestoreCurrentCell(col, std::max(row, 0));
}

// --- the list and the rows -----------------------------------------------------------------

void TFrSelectGrid::BindDataList(TSelectList *AList)
{
    FDataList = AList;
    RefreshData();
}

void TFrSelectGrid::SetDataList(std::unique_ptr<TSelectList> AList)
{
    // The old list goes only after the grid stopped showing it.
    std::unique_ptr<TSelectList> old = std::move(FOwnedList);
    FOwnedList = std::move(AList);
    BindDataList(FOwnedList.get());
}

void TFrSelectGrid::AttachDataList(TSelectList *AList)
{
    std::unique_ptr<TSelectList> old = std::move(FOwnedList);
    BindDataList(AList);
}

void TFrSelectGrid::BuildRows(std::vector<int> &ARows) const
{
    if (!FDataList)
        return;
    const int count = FDataList->Count();
    ARows.reserve(static_cast<size_t>(count));
    if (const auto *filtered = dynamic_cast<const TFilterList *>(FDataList)) {
        for (int i = 0; i < count; ++i)
            if (filtered->Items(i)->Filtered())
                ARows.push_back(i);
    } else {
        for (int i = 0; i < count; ++i)
            ARows.push_back(i);
    }
}

void TFrSelectGrid::RefreshData()
{
    const int col = SG->DataCol();
    const int row = SG->DataRow();
    std::vector<int> rows;
    BuildRows(rows);
    FRows = std::move(rows);
    FRowOfItem.assign(FDataList ? static_cast<size_t>(FDataList->Count()) : 0, -1);
    for (size_t r = 0; r < FRows.size(); ++r)
        if (FRows[r] >= 0 && static_cast<size_t>(FRows[r]) < FRowOfItem.size())
            FRowOfItem[static_cast<size_t>(FRows[r])] = static_cast<int>(r);
    FModel->Reset();
    SG->RestoreCurrentCell(col, std::max(row, 0));
    DoDataChanged();
}

void TFrSelectGrid::ClearData()
{
    FRows.clear();
    FRowOfItem.clear();
    FModel->Reset();
    DoDataChanged();
}

void TFrSelectGrid::DoDataChanged()
{
    if (OnDataChanged)
        OnDataChanged(this);
}

int TFrSelectGrid::ItemIndex(int ARow) const
{
    if (ARow < 0 || ARow >= RowCount())
        return -1;
    const int index = FRows[static_cast<size_t>(ARow)];
    return FDataList && index < FDataList->Count() ? index : -1;
}

TPersistent *TFrSelectGrid::ItemAt(int ARow) const
{
    const int index = ItemIndex(ARow);
    return index < 0 ? nullptr : FDataList->Items(index);
}

int TFrSelectGrid::RowOfItem(int AIndex) const
{
    if (AIndex < 0 || AIndex >= static_cast<int>(FRowOfItem.size()))
        return -1;
    return FRowOfItem[static_cast<size_t>(AIndex)];
}

int TFrSelectGrid::GridRowCount() const
{
    // An empty list shows no row at all: a blank one would be read out as a row of the list.
    return RowCount();
}

QString TFrSelectGrid::GridCellText(int ACol, int ARow) const
{
    const int index = ItemIndex(ARow);
    return index < 0 ? QString() : CellText(ACol, ARow, index);
}

void TFrSelectGrid::ShowSelectedRow()
{
    const int row = SG->DataRow();
    if (row < 0)
        return;
    const QRect cell = SG->visualRect(SG->GridModel()->index(row, std::max(0, SG->DataCol())));
    if (!SG->viewport()->rect().contains(QPoint(SG->viewport()->width() / 2, cell.center().y())))
        SG->CentreRow(row);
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
    const QRect cell = SG->CellRect(SG->DataCol(), SG->DataRow());
    return SG->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint(0, 0));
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

void TFrSelectGrid::Restyle()
{
    SG->viewport()->update();
    SG->Header()->viewport()->update();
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
    Restyle();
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
    Restyle();
}

void TFrSelectGrid::SetShowSelectionCols(bool AValue)
{
    FShowSelectionCols = AValue;
    Restyle();
}

void TFrSelectGrid::SetShowSelectionFixed(bool AValue)
{
    FShowSelectionFixed = AValue;
    Restyle();
}

void TFrSelectGrid::SetShowSelectionHigh(bool AValue)
{
    FShowSelectionHigh = AValue;
    Restyle();
}

// --- cell styling --------------------------------------------------------------------------

quint16 TFrSelectGrid::CellSelectType(int ACol, int ARow) const
{
    const auto *item = dynamic_cast<const ISelectData *>(ItemAt(ARow));
    // The item is asked with the row as the grid numbers it, the header counting.
    return item ? item->SelectType(ACol, ARow + SG->Header()->Rows()) : 0;
}

void TFrSelectGrid::GridCellStyle(int ACol, int ARow, TGridCellStyle &AStyle) const
{
    CellStyle(ACol, ARow, AStyle);
}

void TFrSelectGrid::GridHeaderStyle(int ACol, TGridCellStyle &AStyle) const
{
    HeaderStyle(ACol, AStyle);
}

void TFrSelectGrid::HeaderStyle(int ACol, TGridCellStyle &AStyle) const
{
    AStyle.Font = SG->font();
    AStyle.Fore = SG->palette().color(QPalette::ButtonText);
    AStyle.Back = FShowSelectionFixed && SG->Focused() && ACol == SG->DataCol() ? ColorFixedSelBack()
                                                                                 : SG->FixedColor();
}

void TFrSelectGrid::CellStyle(int ACol, int ARow, TGridCellStyle &AStyle) const
{
    AStyle.Font = SG->font();
    AStyle.Back = SG->Color();
    AStyle.Fore = ColorNormalFont();
    // A row whose entry is gone (the list shrank before the rows were rebuilt) is painted
    // as an ordinary row, never as the current one.
    if (ItemIndex(ARow) < 0)
        return;
    const quint16 selectType = CellSelectType(ACol, ARow);
    if (selectType >= FColors->Count())
        return;
    const TRowColor *set = FColors->Items(selectType);
    // Rows alternate as the grid counts them, the header rows included.
    const bool odd = (ARow + SG->Header()->Rows()) % 2 != 0;
    const bool current = ACol == SG->DataCol() && ARow == SG->DataRow();
    if (FShowSelectionHigh && SG->Focused() && (current || SG->CellSelected(ACol, ARow))) {
        AStyle.Back = set->ColorHigh();
        AStyle.Fore = set->ColorFontHigh();
    } else if ((ACol == SG->DataCol() && FShowSelectionCols) || (ARow == SG->DataRow() && FShowSelectionRows)) {
        AStyle.Back = odd ? set->ColorSelOdd() : set->ColorSelEven();
        AStyle.Fore = set->ColorFontSel();
    } else {
        AStyle.Back = odd ? set->ColorOdd() : set->ColorEven();
        AStyle.Fore = set->ColorFont();
    }
}

void TFrSelectGrid::SGSelectedCell(TObject *, int, int)
{
    Restyle();
}

#include "uFrSelectGrid.moc"
