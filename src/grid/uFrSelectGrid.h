#pragma once
// The base of every list frame: a grid view (SG) over a list of records, one row per item
// the frame shows, below a header of one or two rows. The frame keeps its own index of the
// rows it shows (the list positions of its items, in the order shown) and rebuilds it on
// RefreshData; the view asks the frame for each cell's text (CellText) and styling
// (CellStyle) only as it paints, so no cell text is stored anywhere.
//
// The cells' colours are the grid view's (SG->SetColors) and its delegate's business: a
// descendant only answers what a row is (CellData: text, and the roles side, closed, a bold
// font).
//
// Descendants define their columns (SetColumns) and the data of a cell.
// A list the frame shows but does not own is attached (AttachDataList); one it is given
// is handed over as a std::unique_ptr (SetDataList). An empty list shows no row (and the
// grid has no current cell until rows come; it comes back in the column it was in).

#include "MvClasses.h"
#include "MvGridModel.h"
#include "MvGridView.h"
#include "MvSelectData.h"

#include <QColor>
#include <QFrame>
#include <memory>
#include <vector>

class QMenu;
class QVBoxLayout;
class QAction;

class TFrSelectGrid : public QFrame, public TObject, protected TGridSource {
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

    // --- the list and the rows --------------------------------------------------------------
    TSelectList *DataList() const { return FDataList; }
    // Shows AList (may be null) and owns it: it is freed when another list replaces it and
    // when the frame goes.
    void SetDataList(std::unique_ptr<TSelectList> AList);
    // Shows AList (may be null); it stays its caller's.
    void AttachDataList(TSelectList *AList);
    // Rebuilds the rows from the list (the current cell stays where it was, as far as the
    // rows reach), then rowsChanged.
    virtual void RefreshData();
    // Shows no row until the next RefreshData; then rowsChanged.
    virtual void ClearData();
    void DoDataChanged();

    // Rows shown.
    int RowCount() const { return FModel->rowCount(); }
    // List position of the item in row ARow; -1 for no such row.
    virtual int ItemIndex(int ARow) const;
    // The item in row ARow; null for no such row.
    TPersistent *ItemAt(int ARow) const;
    // The row showing the item at list position AIndex; -1 when it is not shown.
    virtual int RowOfItem(int AIndex) const;
    // Scrolls so the current row can be seen, to the middle of the view when it was out of it.
    void ShowSelectedRow();

    // Held around a rebuild: nothing of the frame repaints until the last release, so the
    // user never sees a half-built list.
    TMvLockCounter &LockWindowUpdate() { return FLockWindowUpdate; }

protected:
    // The columns (captions, header groups, widest texts, alignment) of the frame's own list
    // model. A descendant calls it in its constructor.
    void SetColumns(std::vector<TGridColumn> AColumns);
    // Shows a model of the descendant's own (with its columns) in place of the list model;
    // the list functions (DataList, ItemAt, RowOfItem, RefreshData) are then the descendant's.
    void SetModel(GridTableModel *AModel);
    // The text of column ACol for the item at list position AIndex, shown in row ARow.
    virtual QString CellText(int ACol, int ARow, int AIndex) const { return {}; }
    // A role of cell (ACol, ARow) for the item at list position AIndex: the base answers the
    // display text (CellText); a descendant adds the roles of GridTableModel it has.
    virtual QVariant CellData(int ACol, int ARow, int AIndex, int ARole) const;
    // The list positions of the items to show, in the order shown. The base: every item of
    // the list, or of a filtered list those that pass its filter.
    virtual void BuildRows(std::vector<int> &ARows) const;
    // The current cell moved.
    virtual void SGSelectedCell(TObject *Sender, int ACol, int ARow) {}

    // The frame's layout: descendants insert panels above the grid.
    QVBoxLayout *FrameLayout() const { return FLayout; }

    TSelectList *FDataList = nullptr;
    TMvLockCounter FLockWindowUpdate;

private:
    int GridRowCount() const override;
    QVariant GridCellData(int ACol, int ARow, int ARole) const override;
    void BindDataList(TSelectList *AList);

    QVBoxLayout *FLayout = nullptr;
    TMvGridModel *FListModel = nullptr;
    GridTableModel *FModel = nullptr;
    std::unique_ptr<TSelectList> FOwnedList;
    // The frame's own index of the rows it shows: list positions in the order shown, and
    // the way back (row of each list position, -1 when not shown).
    std::vector<int> FRows;
    std::vector<int> FRowOfItem;
    // The actions the grid widget offers of itself (before a descendant added any).
    QList<QAction *> FGridActions;
};
