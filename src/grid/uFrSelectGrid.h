#pragma once
// The base of every list frame: a grid view (SG) over the frame's table model, below a
// header of one or two rows, with the grid's pop-up menu. The model holds the rows (a
// GridTableModel of the descendant's: StationTableModel, RouteModel, a SelectListModel of a
// generic frame...); the frame shows it (SetModel), keeps the current cell where it was
// while the rows are rebuilt (RebuildRows) and tells of the rebuilt rows (rowsChanged).
//
// The cells' colours are the grid view's (SG->SetColors) and its delegate's business: a
// model only answers what a row is (text, and the roles side, closed, a bold font).

#include "GridTableModel.h"
#include "MvClasses.h"
#include "MvGridView.h"

#include <QColor>
#include <QFrame>
#include <functional>
#include <vector>

class QMenu;
class QVBoxLayout;
class QAction;

class TFrSelectGrid : public QFrame, public TObject {
    Q_OBJECT
signals:
    // The rows were rebuilt (a new list, another filter or order, or none).
    void rowsChanged();

public:
    MV_CLASS_NAME(TFrSelectGrid)
    explicit TFrSelectGrid(QWidget *AOwner = nullptr);
    ~TFrSelectGrid() override;

    // The grid, filling the frame below anything a descendant puts above it.
    TMvGridView *SG = nullptr;
    // The grid's pop-up menu. It shows the grid widget's own actions (SG->actions()): first
    // those a descendant adds for its rows (AddPopupItem), then those the grid itself
    // offers. Right click, the Menu key and Shift+F10 open it (the keys at the current cell).
    QMenu *PopupMenu = nullptr;
    // Adds an item to the pop-up menu (null: a separator); it becomes one of the grid's
    // actions, so its shortcut (if any) acts while the grid has the focus.
    void AddPopupItem(QAction *AAction);
    // Fills PopupMenu from the grid's actions, as it is about to open.
    void BuildPopupMenu();
    // Opens the pop-up menu at a screen point (nothing when it has no item).
    void ShowPopupMenu(const QPoint &AGlobalPos);
    // The screen point at which the keys open the menu: under the current cell.
    QPoint CurrentCellMenuPoint() const;

    // --- the rows ----------------------------------------------------------------------------
    // Tells that the rows were rebuilt (rowsChanged).
    void DoDataChanged();
    // Rows shown.
    int RowCount() const { return FModel ? FModel->rowCount() : 0; }
    // Scrolls so the current row can be seen, to the middle of the view when it was out of it.
    void ShowSelectedRow();

    // Held around a rebuild: nothing of the frame repaints until the last release, so the
    // user never sees a half-built list.
    TMvLockCounter &LockWindowUpdate() { return FLockWindowUpdate; }

protected:
    // The columns (captions, header groups, widest texts, alignment) of the frame's model;
    // the columns are sized for them. A generic frame calls it in its constructor, after
    // SetModel.
    void SetColumns(std::vector<TGridColumn> AColumns);
    // Shows the descendant's model (with its columns); the current cell stays in its column.
    void SetModel(GridTableModel *AModel);
    // Runs a change that rebuilds the model's rows: the current cell stays where it was, as
    // far as the rows reach, without a report of a move; then rowsChanged.
    void RebuildRows(const std::function<void()> &AChange);

    // The frame's layout: descendants insert panels above the grid.
    QVBoxLayout *FrameLayout() const { return FLayout; }

    TMvLockCounter FLockWindowUpdate;

private:
    QVBoxLayout *FLayout = nullptr;
    GridTableModel *FModel = nullptr;
    // The actions the grid widget offers of itself (before a descendant added any).
    QList<QAction *> FGridActions;
};
