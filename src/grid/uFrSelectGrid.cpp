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
    FLayout->addWidget(SG);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    FGridActions = SG->actions();
    auto *trigger = new TPopupMenuTrigger(this);
    SG->installEventFilter(trigger);
    SG->viewport()->installEventFilter(trigger);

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
    const int col = SG->currentColumn();
    const int row = SG->currentRow();
    FModel->SetColumns(std::move(AColumns));
    SG->UpdateGeometryFromFont();
    SG->RestoreCurrentCell(col, std::max(row, 0));
}

void TFrSelectGrid::SetModel(GridTableModel *AModel)
{
    const int col = SG->currentColumn();
    FModel = AModel;
    SG->SetGridModel(AModel);
    SG->RestoreCurrentCell(col, 0);
}

// --- the rows ------------------------------------------------------------------------------

void TFrSelectGrid::RebuildRows(const std::function<void()> &AChange)
{
    const int col = SG->currentColumn();
    const int row = SG->currentRow();
    SG->Quietly(AChange);
    SG->RestoreCurrentCell(col, std::max(row, 0));
    DoDataChanged();
}

void TFrSelectGrid::DoDataChanged()
{
    emit rowsChanged();
}

void TFrSelectGrid::ShowSelectedRow()
{
    const int row = SG->currentRow();
    if (row < 0)
        return;
    const QRect cell = SG->visualRect(SG->model()->index(row, std::max(0, SG->currentColumn())));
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
    const QRect cell = SG->CellRect(SG->currentColumn(), SG->currentRow());
    return SG->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint(0, 0));
}

#include "uFrSelectGrid.moc"
