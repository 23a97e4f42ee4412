#pragma once
// The base of every list frame: a grid view (SG) over a list of records, one row per item
// the frame shows, below a header of one or two rows. The frame keeps its own index of the
// rows it shows (the list positions of its items, in the order shown) and rebuilds it on
// RefreshData; the view asks the frame for each cell's text (CellText) and styling
// (CellStyle) only as it paints, so no cell text is stored anywhere.
//
// Cells are coloured from the frame colours and a colour set chosen by the item's select
// type. The current cell is highlighted while the grid has the focus, its row and column
// are shaded, and its column's header is marked.
//
// Descendants define their columns (SetColumns) and the text and styling of a cell.
// A list the frame shows but does not own is attached (AttachDataList); one it is given
// is handed over as a std::unique_ptr (SetDataList). An empty list shows no row (and the
// grid has no current cell until rows come; it comes back in the column it was in).

#include "MvClasses.h"
#include "MvGridModel.h"
#include "MvGridView.h"
#include "MvRowColor.h"
#include "MvSelectData.h"

#include <QColor>
#include <QFrame>
#include <array>
#include <memory>
#include <vector>

class QMenu;
class QVBoxLayout;
class QAction;

class TFrSelectGrid : public QFrame, public TObject, protected TGridSource {
    Q_OBJECT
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
    // rows reach), then OnDataChanged.
    virtual void RefreshData();
    // Shows no row until the next RefreshData; then OnDataChanged.
    void ClearData();
    // Raised after the rows were rebuilt.
    TNotifyEvent OnDataChanged;
    void DoDataChanged();

    // Rows shown.
    int RowCount() const { return static_cast<int>(FRows.size()); }
    // List position of the item in row ARow; -1 for no such row.
    int ItemIndex(int ARow) const;
    // The item in row ARow; null for no such row.
    TPersistent *ItemAt(int ARow) const;
    // The row showing the item at list position AIndex; -1 when it is not shown.
    int RowOfItem(int AIndex) const;
    // Scrolls so the current row can be seen, to the middle of the view when it was out of it.
    void ShowSelectedRow();

    // --- colours ------------------------------------------------------------------------
    // The colour sets, indexed by select type; set 0 comes from the frame colours.
    TRowColorList *Colors() const { return FColors.get(); }
    // The selected colours follow the highlight colours until a selected colour is written.
    bool ColorsSelectedDefault() const { return FColorsSelectedDefault; }
    void SetColorsSelectedDefault(bool AValue) { FColorsSelectedDefault = AValue; }
    // Header cell of the current column.
    QColor ColorFixedSelBack() const { return FColorsValues[0]; }
    void SetColorFixedSelBack(const QColor &AValue) { SetColorValue(0, AValue); }
    // Ordinary cells (odd rows, counting from 1 below the header; even rows get a 3% shade).
    QColor ColorNormalBack() const { return FColorsValues[1]; }
    void SetColorNormalBack(const QColor &AValue) { SetColorValue(1, AValue); }
    QColor ColorNormalFont() const { return FColorsValues[2]; }
    void SetColorNormalFont(const QColor &AValue) { SetColorValue(2, AValue); }
    // The rest of the current row and column.
    QColor ColorSelectedBack() const { return FColorsValues[3]; }
    void SetColorSelectedBack(const QColor &AValue) { SetColorValue(3, AValue); }
    QColor ColorSelectedFont() const { return FColorsValues[4]; }
    void SetColorSelectedFont(const QColor &AValue) { SetColorValue(4, AValue); }
    // The current cell while the grid has the focus.
    QColor ColorHighBack() const { return FColorsValues[5]; }
    void SetColorHighBack(const QColor &AValue) { SetColorValue(5, AValue); }
    QColor ColorHighFont() const { return FColorsValues[6]; }
    void SetColorHighFont(const QColor &AValue) { SetColorValue(6, AValue); }
    // The program's grid colours in one call: normal back and font, then highlight back
    // and font, each written as by its own setter.
    void SetNormalAndHighColors(const QColor &ANormalBack, const QColor &ANormalFont, const QColor &AHighBack,
                                const QColor &AHighFont);

    bool ShowSelectionRows() const { return FShowSelectionRows; }
    void SetShowSelectionRows(bool AValue);
    bool ShowSelectionCols() const { return FShowSelectionCols; }
    void SetShowSelectionCols(bool AValue);
    bool ShowSelectionFixed() const { return FShowSelectionFixed; }
    void SetShowSelectionFixed(bool AValue);
    bool ShowSelectionHigh() const { return FShowSelectionHigh; }
    void SetShowSelectionHigh(bool AValue);

    // The styling of one cell as the view paints it (ARow < 0: the column's header cell).
    TGridCellStyle StyleOfCell(int ACol, int ARow) const { return FModel->CellStyle(ACol, ARow); }

    // Held around a rebuild: nothing of the frame repaints until the last release, so the
    // user never sees a half-built list.
    TMvLockCounter &LockWindowUpdate() { return FLockWindowUpdate; }

protected:
    // The columns (captions, header groups, widest texts, alignment). A descendant calls it
    // in its constructor; the colour sets are rebuilt then, the descendant's own included.
    void SetColumns(std::vector<TGridColumn> AColumns);
    // The text of column ACol for the item at list position AIndex, shown in row ARow.
    virtual QString CellText(int ACol, int ARow, int AIndex) const { return {}; }
    // The styling of cell (ACol, ARow): AStyle comes in with the column's alignment. The base
    // sets the view's font and colours the cell by select type, the current row and column
    // and the focus; descendants call it, then change what they draw differently.
    virtual void CellStyle(int ACol, int ARow, TGridCellStyle &AStyle) const;
    // The styling of column ACol's header cell: the base marks the current column.
    virtual void HeaderStyle(int ACol, TGridCellStyle &AStyle) const;
    // Colour-set index of a cell: the select type of the row's item, 0 for rows without one.
    virtual quint16 CellSelectType(int ACol, int ARow) const;
    // The list positions of the items to show, in the order shown. The base: every item of
    // the list, or of a filtered list those that pass its filter.
    virtual void BuildRows(std::vector<int> &ARows) const;
    virtual void SetDefaultColors();
    // Rebuilds the colour sets from the frame colours; descendants append their own sets.
    virtual void PrepareRowColors();
    // Repaints the grid so the row and column shading follows the current cell.
    virtual void SGSelectedCell(TObject *Sender, int ACol, int ARow);

    void UpdateSelectedColors();
    // The frame's layout: descendants insert panels above the grid.
    QVBoxLayout *FrameLayout() const { return FLayout; }

    TSelectList *FDataList = nullptr;
    TMvLockCounter FLockWindowUpdate;

private:
    int GridRowCount() const override;
    QString GridCellText(int ACol, int ARow) const override;
    void GridCellStyle(int ACol, int ARow, TGridCellStyle &AStyle) const override;
    void GridHeaderStyle(int ACol, TGridCellStyle &AStyle) const override;
    void BindDataList(TSelectList *AList);
    void SetColorValue(int AIndex, const QColor &AValue);
    void Restyle();

    QVBoxLayout *FLayout = nullptr;
    TMvGridModel *FModel = nullptr;
    std::unique_ptr<TSelectList> FOwnedList;
    // The frame's own index of the rows it shows: list positions in the order shown, and
    // the way back (row of each list position, -1 when not shown).
    std::vector<int> FRows;
    std::vector<int> FRowOfItem;
    // The actions the grid widget offers of itself (before a descendant added any).
    QList<QAction *> FGridActions;
    std::unique_ptr<TRowColorList> FColors;
    bool FColorsSelectedDefault = true;
    std::array<QColor, 7> FColorsValues;
    bool FShowSelectionRows = true;
    bool FShowSelectionCols = true;
    bool FShowSelectionFixed = true;
    bool FShowSelectionHigh = true;
};
