/*
 * Paints every cell of a TMvGridView from the view's GridColors and the model's side and closed
 * roles. Look picks one cell's font, horizontal alignment and colours. paint fills the cell and
 * draws one elided line of text. helpEvent shows the whole text as a tooltip only when it does not
 * fit. Text widths are cached per font, one cache for bold text and one for regular text, because
 * measuring is the costly part when many rows repaint.
 */
#include "GridDelegate.h"

#include "GridTableModel.h"
#include "MvGridHeader.h"
#include "MvGridView.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// Enough for every name of the biggest list in both fonts; beyond it the cache starts over.
constexpr qsizetype MaxCachedWidths = 1 << 18;
} // namespace

// The model's font is resolved over the view's font. Only the horizontal alignment bits are kept,
// because paint places the text vertically itself.
GridCellLook GridDelegate::Look(const TMvGridView *AView, const QModelIndex &AIndex)
{
    GridCellLook look;
    look.Font = AView->font();
    const QVariant font = AIndex.data(Qt::FontRole);
    if (font.isValid())
        look.Font = font.value<QFont>().resolve(look.Font);
    const QVariant alignment = AIndex.data(Qt::TextAlignmentRole);
    if (alignment.isValid())
        look.Alignment = alignment.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    const GridRowColors colors = AView->Colors().Row(AIndex.data(GridTableModel::SideRole).toInt(),
                                                     AIndex.data(GridTableModel::ClosedRole).toBool());
    const int row = AIndex.row();
    const int col = AIndex.column();
    // Stripe parity counts the header rows as well: with a two-row header, model row 0 is even and
    // gets the shade.
    const bool odd = (row + AView->Header()->Rows()) % 2 != 0;
    const bool current = col == AView->currentColumn() && row == AView->currentRow();
    // With the focus, the current cell and any selected cell take the high colours. Otherwise
    // every cell in the current row or column takes the selected colours, and so does the current
    // cell when the view lacks the focus.
    if (AView->hasFocus() && (current || AView->CellSelected(col, row))) {
        look.Back = colors.HighBack;
        look.Fore = colors.HighFont;
    } else if (col == AView->currentColumn() || row == AView->currentRow()) {
        look.Back = colors.SelectedBackOf(odd);
        look.Fore = colors.SelectedFont;
    } else {
        look.Back = colors.BackOf(odd);
        look.Fore = colors.Font;
    }
    return look;
}

int GridDelegate::TextWidth(const QFont &AFont, const QFontMetrics &AMetrics, const QString &AText) const
{
    // The cache slot is chosen by boldness alone, so bold and regular rows drawn in turn do not
    // wipe each other's widths. A font that differs in any other way empties that slot.
    TWidthCache &cache = FWidths[AFont.bold() ? 1 : 0];
    // On reaching MaxCachedWidths the whole cache is emptied and refilled from scratch, rather
    // than dropping single entries.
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

void GridDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    const auto *view = qobject_cast<const TMvGridView *>(AOption.widget);
    // Views other than TMvGridView get the standard painting, without the grid colours.
    if (!view) {
        QStyledItemDelegate::paint(APainter, AOption, AIndex);
        return;
    }
    const GridCellLook look = Look(view, AIndex);
    const QRect rect = AOption.rect;
    APainter->save();
    APainter->fillRect(rect, look.Back);
    const QString text = AIndex.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        APainter->setFont(look.Font);
        APainter->setPen(look.Fore);
        const QRect textRect = rect.adjusted(TextMargin, 0, -TextMargin, 0);
        const QFontMetrics metrics(look.Font);
        QString shown = text;
        int width = TextWidth(look.Font, metrics, text);
        if (width > textRect.width()) {
            // The elided text's width is measured without the cache, because it changes with the
            // column width and caching it would only fill the cache.
            shown = metrics.elidedText(text, Qt::ElideRight, textRect.width());
            width = metrics.horizontalAdvance(shown);
        }
        // One line at a baseline of its own: drawing into a rectangle would lay the text out
        // for line breaks first, which costs as much again as shaping it. The elided text
        // fits its cell, so nothing needs clipping.
        int x = textRect.left();
        // right() is the last pixel inside textRect, so right() + 1 - width puts the text's end
        // exactly at the margin.
        if (look.Alignment & Qt::AlignRight)
            x = textRect.right() + 1 - width;
        else if (look.Alignment & Qt::AlignHCenter)
            x = textRect.left() + (textRect.width() - width) / 2;
        // The line is centred vertically: with a top of 0, a height of 20, a font height of 16 and
        // an ascent of 12, the baseline is 2 + 12 = 14.
        const int baseline = textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent();
        APainter->drawText(QPoint(x, baseline), shown);
    }
    if (view->hasFocus() && view->currentIndex() == AIndex) {
        // A dotted frame in the text's colour: it shows on any cell colour and leaves the
        // cell's own colour as it is.
        QPen dotted(look.Fore, 1, Qt::DotLine);
        APainter->setPen(dotted);
        APainter->setBrush(Qt::NoBrush);
        APainter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    APainter->restore();
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    QFont font = AOption.font;
    const QVariant own = AIndex.data(Qt::FontRole);
    if (own.isValid())
        font = own.value<QFont>().resolve(font);
    const QFontMetrics metrics(font);
    // The text's full width plus both margins, and the font height plus 4 pixels.
    return {metrics.horizontalAdvance(AIndex.data(Qt::DisplayRole).toString()) + 2 * TextMargin, metrics.height() + 4};
}

bool GridDelegate::helpEvent(QHelpEvent *AEvent, QAbstractItemView *AView, const QStyleOptionViewItem &AOption,
                             const QModelIndex &AIndex)
{
    const auto *view = qobject_cast<const TMvGridView *>(AView);
    if (!AEvent || AEvent->type() != QEvent::ToolTip || !view)
        return QStyledItemDelegate::helpEvent(AEvent, AView, AOption, AIndex);
    const QString text = AIndex.data(Qt::DisplayRole).toString();
    const QFont font = Look(view, AIndex).Font;
    const int room = AOption.rect.width() - 2 * TextMargin;
    // The test matches paint's, since room equals the width of paint's textRect. Returning true
    // marks the event as handled, also when the tooltip is hidden.
    if (!text.isEmpty() && TextWidth(font, QFontMetrics(font), text) > room)
        QToolTip::showText(AEvent->globalPos(), text, AView->viewport(), AOption.rect);
    else
        QToolTip::hideText();
    return true;
}
