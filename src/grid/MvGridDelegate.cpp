#include "MvGridDelegate.h"

#include "MvGridModel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// Enough for every name of the biggest list in both fonts; beyond it the cache starts over.
constexpr qsizetype MaxCachedWidths = 1 << 18;
} // namespace

int TMvGridDelegate::TextWidth(const QFont &AFont, const QFontMetrics &AMetrics, const QString &AText) const
{
    TWidthCache &cache = FWidths[AFont.bold() ? 1 : 0];
    if (cache.Font != AFont || cache.Widths.size() >= MaxCachedWidths) {
        cache.Font = AFont;
        cache.Widths.clear();
    }
    auto found = cache.Widths.constFind(AText);
    if (found != cache.Widths.constEnd())
        return *found;
    const int width = AMetrics.horizontalAdvance(AText);
    cache.Widths.insert(AText, width);
    return width;
}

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
        QString shown = text;
        int width = TextWidth(style.Font, metrics, text);
        if (width > textRect.width()) {
            shown = metrics.elidedText(text, Qt::ElideRight, textRect.width());
            width = metrics.horizontalAdvance(shown);
        }
        // One line at a baseline of its own: drawing into a rectangle would lay the text out
        // for line breaks first, which costs as much again as shaping it. The elided text
        // fits its cell, so nothing needs clipping.
        int x = textRect.left();
        if (style.Alignment & Qt::AlignRight)
            x = textRect.right() + 1 - width;
        else if (style.Alignment & Qt::AlignHCenter)
            x = textRect.left() + (textRect.width() - width) / 2;
        const int baseline = textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent();
        APainter->drawText(QPoint(x, baseline), shown);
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

bool TMvGridDelegate::helpEvent(QHelpEvent *AEvent, QAbstractItemView *AView, const QStyleOptionViewItem &AOption,
                                const QModelIndex &AIndex)
{
    const auto *model = qobject_cast<const TMvGridModel *>(AIndex.model());
    if (!AEvent || AEvent->type() != QEvent::ToolTip || !model)
        return QStyledItemDelegate::helpEvent(AEvent, AView, AOption, AIndex);
    const QString text = AIndex.data(Qt::DisplayRole).toString();
    const QFont font = model->CellStyle(AIndex.column(), AIndex.row()).Font;
    const int room = AOption.rect.width() - 2 * TextMargin;
    if (!text.isEmpty() && TextWidth(font, QFontMetrics(font), text) > room)
        QToolTip::showText(AEvent->globalPos(), text, AView->viewport(), AOption.rect);
    else
        QToolTip::hideText();
    return true;
}
