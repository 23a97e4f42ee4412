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
    FListModel = new TMvGridModel(this, SG);
    FModel = FListModel;
    SG->SetGridModel(FModel);
    FLayout->addWidget(SG);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    FGridActions = SG->actions();
    auto *trigger = new TPopupMenuTrigger(this);
    SG->installEventFilter(trigger);
    SG->viewport()->installEventFilter(trigger);
    SG->OnSelectedCell = [this](TObject *ASender, int ACol, int ARow) { SGSelectedCell(ASender, ACol, ARow); };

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
    // The grid goes first, so it never paints a list that is gone.
    delete SG;
    SG = nullptr;
}

void TFrSelectGrid::SetColumns(std::vector<TGridColumn> AColumns)
{
    const int col = SG->DataCol();
    const int row = SG->DataRow();
    FListModel->SetColumns(std::move(AColumns));
    SG->UpdateGeometryFromFont();
    SG->RestoreCurrentCell(col, std::max(row, 0));
}

void TFrSelectGrid::SetModel(GridTableModel *AModel)
{
    const int col = SG->DataCol();
    FModel = AModel;
    SG->SetGridModel(AModel);
    SG->RestoreCurrentCell(col, 0);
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
    FListModel->Reset();
    SG->RestoreCurrentCell(col, std::max(row, 0));
    DoDataChanged();
}

void TFrSelectGrid::ClearData()
{
    FRows.clear();
    FRowOfItem.clear();
    FListModel->Reset();
    DoDataChanged();
}

void TFrSelectGrid::DoDataChanged()
{
    emit rowsChanged();
}

int TFrSelectGrid::ItemIndex(int ARow) const
{
    if (ARow < 0 || ARow >= static_cast<int>(FRows.size()))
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
    return static_cast<int>(FRows.size());
}

QVariant TFrSelectGrid::GridCellData(int ACol, int ARow, int ARole) const
{
    const int index = ItemIndex(ARow);
    return index < 0 ? QVariant() : CellData(ACol, ARow, index, ARole);
}

QVariant TFrSelectGrid::CellData(int ACol, int ARow, int AIndex, int ARole) const
{
    return ARole == Qt::DisplayRole ? QVariant(CellText(ACol, ARow, AIndex)) : QVariant();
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

#include "uFrSelectGrid.moc"
