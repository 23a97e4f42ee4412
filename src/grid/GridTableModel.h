#pragma once
// The base of the table models the list grids show: the column definitions (captions, header
// groups, the widest text a column can show) answered as header data, and the roles the
// grid's delegate paints from. A descendant holds its rows and answers data() for them from
// the row alone: display text, alignment, tooltip, a bold font for a row that stands out,
// and the custom roles below. No model reads a view.

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// One column of a grid.
struct TGridColumn {
    // The header text (in a grouped header the lower row's text; empty: the group's text
    // alone names the column).
    QString Caption;
    // In a grouped header the upper row's text, shown once over the run of neighbouring
    // columns with the same group; a column without a group has its caption over both rows.
    QString Group;
    // The widest text the column can show; the column is made as wide as this text and its
    // caption need. Empty for the column that takes the rest of the panel (Stretch).
    QString WidestText;
    bool Stretch = false;
    // Alignment of the column's cells and of its caption.
    Qt::Alignment Alignment = Qt::AlignLeft;
    Qt::Alignment HeaderAlignment = Qt::AlignLeft;
    // A column of long free text that gives up width when the view is too narrow for every
    // column at its full width: it shrinks down to this text (and its caption) before the
    // view scrolls sideways; its longer texts then end in "…". Empty: the column keeps its width.
    QString NarrowText;
    // The column holds whole numbers (kilometres, a row's number): a spreadsheet gets number
    // cells of it, not text.
    bool WholeNumber = false;
};

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        // Cells: 1 or 2 for a cell of station 1's or station 2's part of the route or of a
        // candidate; 0 (or none) for neither.
        SideRole = Qt::UserRole + 1,
        // Cells: the station is closed for consignments (no functions).
        ClosedRole,
        // Cells: the kind of the route's station (TWOTSelectedStationKind) where a row has one.
        StationKindRole,
        // Header: the lower row's caption, the upper row's group, the widest text, stretching.
        CaptionRole = Qt::UserRole + 100,
        GroupRole,
        WidestTextRole,
        StretchRole,
        NarrowTextRole,
        // Header: the column holds whole numbers (TGridColumn::WholeNumber).
        WholeNumberRole,
    };
    Q_ENUM(Role)

    explicit GridTableModel(QObject *AParent = nullptr) : QAbstractTableModel(AParent) {}

    void SetColumns(std::vector<TGridColumn> AColumns);
    const std::vector<TGridColumn> &Columns() const { return FColumns; }
    // Any column has a group: the header has two rows.
    bool Grouped() const { return FGrouped; }

    int columnCount(const QModelIndex &AParent = {}) const override;
    // Display text of a column: "group caption" (so a screen reader names every column in
    // full), or the one of them that is there; alignment and the header roles above.
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;

    // The font of a row that stands out (for FontRole): bold, everything else as the view's.
    static QVariant BoldFont();

protected:
    // The alignment of a column's cells (for TextAlignmentRole).
    QVariant CellAlignment(int AColumn) const;
    // Every cell of the rows [AFirst, ALast] may show something else.
    void RowsChanged(int AFirst, int ALast);

private:
    std::vector<TGridColumn> FColumns;
    bool FGrouped = false;
};
