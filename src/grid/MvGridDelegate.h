#pragma once
// Paints a cell of a list grid from its model's styling (background, font and its colour,
// alignment): one line, centred vertically, cut on the right with "…" when it does not fit,
// and the focus frame on the current cell while the view has the focus. The whole text of a
// cut cell is its tooltip.

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

class TMvGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Free space left and right of a cell's text.
    static constexpr int TextMargin = 3;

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
