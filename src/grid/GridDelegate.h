#pragma once
// Paints a cell of a list grid: one line, centred vertically, cut on the right with "…"
// when it does not fit (the whole text is then the cell's tooltip), and the focus frame on
// the current cell while the view has the focus.
//
// The look comes from two places only. The row, through the model's roles: its text,
// alignment, a bold font where the row stands out, and the custom roles (side 1/2, closed
// station) that choose the row's colours. The view's state: its colours (GridColors), its
// current cell (kept while another widget has the focus), the focus and the selection,
// which pick among a row's plain, selected (the current row and column) and high (the
// current cell) colours. Rows alternate as the grid counts them, the header rows included.

#include "GridColors.h"

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

class TMvGridView;

// How one cell (or header cell) is drawn.
struct GridCellLook {
    QFont Font;
    QColor Back;
    QColor Fore;
    Qt::Alignment Alignment = Qt::AlignLeft;
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Free space left and right of a cell's text.
    static constexpr int TextMargin = 3;

    // The look of a cell of AView's model as the view shows it now.
    static GridCellLook Look(const TMvGridView *AView, const QModelIndex &AIndex);

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
    // A cell cut with "…" shows its whole text as a tooltip; a cell that shows all of it, none.
    bool helpEvent(QHelpEvent *AEvent, QAbstractItemView *AView, const QStyleOptionViewItem &AOption,
                   const QModelIndex &AIndex) override;

private:
    // The width of a text in a font. A grid shows the same few thousand names over and over
    // (every keystroke in a filter repaints a screenful of them), and measuring a text shapes
    // it: the widths are kept, per font, until the font changes or the cache grows large.
    int TextWidth(const QFont &AFont, const QFontMetrics &AMetrics, const QString &AText) const;

    struct TWidthCache {
        QFont Font;
        QHash<QString, int> Widths;
    };
    mutable TWidthCache FWidths[2]; // regular and bold: the fonts a grid paints with
};
