#include "MvGridDelegate.h"

#include "MvGridModel.h"

#include <QAbstractItemView>
#include <QPainter>

void TMvGridDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    const auto *model = qobject_cast<const TMvGridModel *>(AIndex.model());
    if (!model) {
        QStyledItemDelegate::paint(APainter, AOption, AIndex);
        return;
    }
    const TGridCellStyle style = model->CellStyle(AIndex.column(), AIndex.row());
    const QRect rect = AOption.rect;
    APainter->save();
    APainter->fillRect(rect, style.Back);
    const QString text = AIndex.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        APainter->setFont(style.Font);
        APainter->setPen(style.Fore);
        const QRect textRect = rect.adjusted(TextMargin, 0, -TextMargin, 0);
        const QFontMetrics metrics(style.Font);
        const QString shown = metrics.horizontalAdvance(text) <= textRect.width()
                                  ? text
                                  : metrics.elidedText(text, Qt::ElideRight, textRect.width());
        APainter->drawText(textRect, int(style.Alignment | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    }
    const auto *view = qobject_cast<const QAbstractItemView *>(AOption.widget);
    if (view && view->hasFocus() && view->currentIndex() == AIndex) {
        // A dotted frame in the text's colour: it shows on any cell colour and leaves the
        // cell's own colour as it is.
        QPen dotted(style.Fore, 1, Qt::DotLine);
        APainter->setPen(dotted);
        APainter->setBrush(Qt::NoBrush);
        APainter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    APainter->restore();
}

QSize TMvGridDelegate::sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    const QFontMetrics metrics(AIndex.data(Qt::FontRole).value<QFont>());
    return {metrics.horizontalAdvance(AIndex.data(Qt::DisplayRole).toString()) + 2 * TextMargin,
            metrics.height() + 4};
}
