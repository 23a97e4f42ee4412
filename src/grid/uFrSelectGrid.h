#pragma once
// The base of every list frame: a grid (SG) bound to a list of records, one row per item
// below one header row, coloured per cell from the frame colours and a colour set chosen
// by the item's select type. The current cell is highlighted while the grid has the
// focus, its row and column are shaded, and its column's header is marked.
//
// Descendants set up columns and headers in InitGrid and write a row in FillRow. A
// descendant that overrides InitGrid calls InitGrid() at the end of its own constructor
// (a base constructor cannot reach an override); the base part runs again there, which
// only resets the empty grid.

#include "MvClasses.h"
#include "MvSelectData.h"
#include "MvStrGrd.h"

#include <QColor>
#include <QFrame>
#include <array>
#include <memory>

class QMenu;
class QVBoxLayout;

class QAction;

class TFrSelectGrid : public QFrame, public TObject {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrSelectGrid)
    explicit TFrSelectGrid(QWidget *AOwner = nullptr);
    ~TFrSelectGrid() override;

    // The grid, filling the frame below anything a descendant puts above it.
    TMvStringGrid *SG = nullptr;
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

    // --- the bound list -----------------------------------------------------------------
    TSelectList *DataList() const { return FDataList; }
    // Binds AList (may be null) and takes it over: the frame frees it when another list
    // replaces it and when the frame itself goes. A list bound with AttachDataList stays
    // its caller's and is never freed by the frame.
    void SetDataList(TSelectList *AList);
    // ADropRows: leave one empty data row; otherwise empty every data row. Then OnDataChanged.
    void ClearData(bool ADropRows);
    // Empties the texts and object slots of one row (the objects are not freed).
    void ClearRow(int ARow);
    // Scrolls so the current row can be seen (rows just below the view stay where they are).
    void ShowSelectedRow();
    void DoDataChanged();
    // Rebuilds all rows from the list.
    virtual void RefreshData();
    virtual void RefreshVisible();
    // Raised after the rows were rebuilt.
    TNotifyEvent OnDataChanged;

    // --- colours ------------------------------------------------------------------------
    // The colour sets, indexed by select type; set 0 comes from the frame colours.
    TRowColorList *Colors() const { return FColors.get(); }
    // The selected colours follow the highlight colours until a selected colour is written.
    bool ColorsSelectedDefault() const { return FColorsSelectedDefault; }
    void SetColorsSelectedDefault(bool AValue) { FColorsSelectedDefault = AValue; }
    // Header cell of the current column.
    QColor ColorFixedSelBack() const { return FColorsValues[0]; }
    void SetColorFixedSelBack(const QColor &AValue) { SetColorValue(0, AValue); }
    // Ordinary cells (odd rows; even rows get a 3% shade).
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

    // Held around a rebuild: nothing of the frame repaints until the last release, so the
    // user never sees a half-built list.
    TMvLockCounter &LockWindowUpdate() { return FLockWindowUpdate; }

protected:
    // Colour-set index of a cell: the select type of the row's item, 0 for header rows,
    // rows past the list and items without one.
    virtual quint16 CellSelectType(int ACol, int ARow);
    virtual void SetDefaultColors();
    // Rebuilds the colour sets from the frame colours; descendants append their own sets.
    virtual void PrepareRowColors();
    virtual bool HasData() const { return FDataList != nullptr; }
    // The item shown in data row AIndex; null when there is none.
    virtual TPersistent *GetDataItem(int AIndex);
    // Writes grid row ARow from list item AIndex (and puts the item into column 0's slot).
    virtual void FillRow(int ARow, int AIndex) {}
    // One empty data row, row heights, default colours, colour sets; descendants then set
    // their columns and headers.
    virtual void InitGrid();
    virtual void SGBeforeDrawCell(TObject *Sender, int ACol, int ARow, TGridFont &AFont, QColor &AColor,
                                  TAlignment &AAlignment, TTextLayout &ALayout);
    // Repaints the grid so the row and column shading follows the current cell.
    virtual void SGSelectedCell(TObject *Sender, int ACol, int ARow);

    void UpdateSelectedColors();
    // Binds AList; the old list is freed only if the frame owned it.
    void BindDataList(TSelectList *AList, bool AOwned);
    // The frame's layout: descendants insert panels above the grid.
    QVBoxLayout *FrameLayout() const { return FLayout; }

    TSelectList *FDataList = nullptr;
    TMvLockCounter FLockWindowUpdate;

private:
    void SetColorValue(int AIndex, const QColor &AValue);

    QVBoxLayout *FLayout = nullptr;
    // The actions the grid widget offers of itself (before a descendant added any).
    QList<QAction *> FGridActions;
    std::unique_ptr<TRowColorList> FColors;
    bool FColorsSelectedDefault = true;
    std::array<QColor, 7> FColorsValues;
    bool FShowSelectionRows = true;
    bool FShowSelectionCols = true;
    bool FShowSelectionFixed = true;
    bool FShowSelectionHigh = true;
    bool FOwnsDataList = false;
};
