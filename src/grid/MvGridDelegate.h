#pragma once
// Paints a cell of a list grid from its model's styling (background, font and its colour,
// alignment): one line, centred vertically, cut on the right with "…" when it does not fit,
// and the focus frame on the current cell while the view has the focus.

#include <QStyledItemDelegate>

class TMvGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Free space left and right of a cell's text.
    static constexpr int TextMargin = 3;

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
};
