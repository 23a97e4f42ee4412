#pragma once
// The station grid with its filter bar: a sortable grid of the stations of a list under an
// edit that takes a number or a name fragment and five toggle buttons (standard gauge,
// narrow gauge, LHS, border stations, junction stations). Every change of the filter
// rebuilds the rows of the stations that pass and makes current the first station whose
// number or name begins with the typed text. Keys typed in the grid go on to the filter
// edit, so the user searches without leaving the grid.
//
// Used alone in the station selection window and, extended, as the stations page. In
// junction-picker mode only junction stations are offered.
//
// The station list is the caller's, shared and read-only: the frame never changes it. The
// filter (the edit and the buttons), the order (the sorted column) and the rows that
// follow from them (list indexes, WOTStationRows) are the frame's own. The actions "Wybierz", "Pomoc" and "Zamknij" get their handlers from the
// owner (without one they are disabled and hidden); the actions' shortcuts act only while
// the focus is in the filter bar or the grid.

#include "FocusScope.h"
#include "MvActions.h"
#include "MvHelpContext.h"
#include "StationTableModel.h"
#include "uFrSortGrid.h"
#include "WOTStationView.h"
#include "uWOTData.h"

#include <QLineEdit>
#include <QLocale>

class QPushButton;
class QToolButton;
class QWidget;

// The filter edit: everything in it becomes upper case (the list holds upper-case names),
// and Shift+Del and Esc are left to the frame's actions. The frame decides what a typed
// character does, watching the edit's keys (FilterKeyTyped).
class TFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFilterEdit(QWidget *AParent);

protected:
    bool event(QEvent *AEvent) override;
};

class TFrStacjeGrid : public TFrSortGrid {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrStacjeGrid)
    explicit TFrStacjeGrid(QWidget *AOwner = nullptr);
    ~TFrStacjeGrid() override;

    // --- the filter bar ------------------------------------------------------------------
    QWidget *PFilter = nullptr;
    TFilterEdit *EFilter = nullptr;
    QToolButton *SBNormal = nullptr;
    QToolButton *SBNarrow = nullptr;
    QToolButton *SBWide = nullptr;
    QToolButton *SBBorder = nullptr;
    QToolButton *SBJunction = nullptr;
    QPushButton *BClear = nullptr;

    // --- actions (also the grid's pop-up menu) -------------------------------------------
    TMvAction *ASelect = nullptr;      // "Wybierz", Enter
    TMvAction *AHelp = nullptr;        // "Pomoc", F1; only with a help context number
    TMvAction *AClose = nullptr;       // "Zamknij", Esc
    TMvAction *AFilterClear = nullptr; // "Czyść", Shift+Del

    // --- data ---------------------------------------------------------------------------
    const TWOTStationsList *StationsList() const { return FStations; }
    // Binds AList (never null; the caller keeps owning it and keeps it alive while bound),
    // applies the frame's filter and order to it and keeps the current station by number.
    void SetStationsList(const TWOTStationsList *AList);

    bool FilterVisible() const { return FFilterVisible; }
    void SetFilterVisible(bool AValue);
    // Junction-picker mode: "Wz" stays down and disabled.
    bool JunctionsOnly() const { return FJunctionsOnly; }
    void SetJunctionsOnly(bool AValue);
    // The station of the current row; 0 when the row holds none.
    int SelectedId() const;
    // Makes that station's row current (the first row when the filter hides it) and
    // centres it; an unknown identifier changes nothing.
    void SetSelectedId(int AValue);
    int SelectedNumber() const;
    void SetSelectedNumber(int AValue);
    // Puts AText into the filter edit; when nothing passes, empties the edit instead, unless
    // AKeepUnmatched (the user sees his text and what it finds, nothing, and corrects it).
    void SetFilterText(const QString &AText, bool AWithSearch, bool AKeepUnmatched = false);
    // Every filter off (but the junction filter in junction-picker mode), the edit empty.
    void ClearFilters();
    // The help topic of the frame; 0: none (then "Pomoc" is disabled and hidden).
    THelpContext HelpContext() const { return FHelpContext; }
    void SetHelpContext(THelpContext AValue);

    // Digits, "+", "-" and the locale's decimal separator only, and not empty.
    static bool IsNumberText(const QString &AText);

    // The rows shown.
    StationTableModel *Model() const { return FStationModel; }
    // List position of the station in row ARow (-1: none), and the row of a list position
    // (-1: not shown).
    int ItemIndex(int ARow) const { return FStationModel->ListIndex(ARow); }
    int RowOfItem(int AIndex) const { return FStationModel->RowOf(AIndex); }

protected:
    // The current station may have changed; the stations page follows it here.
    virtual void SelectionChanged() {}
    // The focus came into the frame.
    virtual void FrameEnter();

    // Applies the filter and the order to the rows shown (the stations that stay keep their
    // rows); the current cell stays on its row number.
    void RefreshData();
    // The stations that pass the frame's filter, in its order.
    void BuildRows(std::vector<int> &ARows) const;
    bool CanSortBy(int AColumn, bool AAscending) override;
    void ApplySort() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

    // Takes the filter from the edit and the buttons, rebuilds the rows, searches the text.
    void ApplyFilter();
    // Makes current the first station whose number (name) begins with AText.
    void SearchStation(const QString &AText);
    // The station shown in data row ARow; null for an empty row.
    TWOTStationData *StationAtRow(int ARow) const;
    // The station of the current row.
    TWOTStationData *CurrentStation() const { return StationAtRow(SG->currentRow()); }
    // The data row of a station of the list: its position among those that pass (the first
    // row when it does not pass).
    int RowOfStation(int AIndex) const;
    // Shows "Wybierz" and "Zamknij" only when enabled, "Pomoc" only with a help context.
    void UpdateActions();

private:
    QToolButton *AddToggle(const QString &AName, const QString &ACaption, const QString &AHint, int AKey);
    void EFilterChange(const QString &AText);
    void ShowJunctionsOnly(bool AValue);
    // The number of the station in the current row when it was last shown; 0 for an empty
    // row. (After the list was refilled, the station the row showed may be gone.)
    int SelectedNumberShown() const;
    void NoteShownNumber();
    // A key pressed in the filter edit: Esc clears the filters, a typed character goes in
    // upper case or starts a search of the other kind. True when the frame took the key.
    bool FilterKeyTyped(QKeyEvent *AEvent);
    void ToggleByAccelerator(QToolButton *AButton);
    void AFilterClearExecute();
    // A key typed in the grid that belongs to the filter edit.
    bool ForwardToFilter(QKeyEvent *AEvent);

    // The order of the sorted column (the list's own while none is).
    TWOTStationOrder OrderOfSortedColumn() const;

    // Tells of the focus coming in; a member, so it goes before the grid (a base's child)
    // gives up the focus on destruction.
    TFocusScope FFocusScope{this};
    const TWOTStationsList *FStations = nullptr;
    TWOTStationFilter FFilter;
    TWOTStationOrder FOrder;
    bool FFilterVisible = true;
    bool FJunctionsOnly = false;
    THelpContext FHelpContext = hcNone;
    StationTableModel *FStationModel = nullptr;
    int FShownNumber = 0;
};
