#pragma once
// The table model of a list grid. It stores no cell: it asks its source (the frame that
// shows a list) for the number of rows, the text and the styling of each cell as the view
// paints it, and keeps only the column definitions (captions, header groups, the widest
// text a column can show). A rebuild of the rows is a model reset, never a write per cell.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <vector>

// How one cell (or header cell) is drawn.
struct TGridCellStyle {
    QFont Font;
    QColor Back;
    QColor Fore;
    // Horizontal alignment; the text is always centred vertically.
    Qt::Alignment Alignment = Qt::AlignLeft;
};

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
};

// What the model asks of the frame it shows. Rows and columns count from 0, without the
// header.
class TGridSource {
public:
    virtual ~TGridSource() = default;
    virtual int GridRowCount() const = 0;
    virtual QString GridCellText(int ACol, int ARow) const = 0;
    // AStyle comes in with the column's alignment; the source sets font and colours.
    virtual void GridCellStyle(int ACol, int ARow, TGridCellStyle &AStyle) const = 0;
    virtual void GridHeaderStyle(int ACol, TGridCellStyle &AStyle) const = 0;
};

class TMvGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Header roles beside Qt's own: the lower row's caption and the upper row's group.
    enum THeaderRole { CaptionRole = Qt::UserRole, GroupRole, WidestTextRole, StretchRole };

    TMvGridModel(const TGridSource *ASource, QObject *AParent);

    void SetColumns(std::vector<TGridColumn> AColumns);
    const std::vector<TGridColumn> &Columns() const { return FColumns; }
    // Any column has a group: the header has two rows.
    bool Grouped() const { return FGrouped; }

    // The rows were rebuilt (a new list, another filter or order).
    void Reset();
    // Every cell's text or style may have changed; the rows are the same.
    void Restyle();

    // The styling of one cell (ARow < 0: the header cell of the column).
    TGridCellStyle CellStyle(int ACol, int ARow) const;

    int rowCount(const QModelIndex &AParent = {}) const override;
    int columnCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    // Display text of a column: "group caption" (so a screen reader names every column in
    // full), or the one of them that is there.
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;

private:
    QVariant StyleData(const TGridCellStyle &AStyle, int ARole) const;

    const TGridSource *FSource;
    std::vector<TGridColumn> FColumns;
    bool FGrouped = false;
};
