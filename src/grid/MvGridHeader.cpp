/*
 * Draws a horizontal header whose number of rows follows the model's column groups and the wrap
 * setting. Lines() picks one or two caption lines, and sizeHint and sectionSizeFromContents
 * multiply it by RowHeight, measured in bold so the sorted caption always fits. paintSection takes
 * colours, font and alignment from Look, then paints one cell over the whole height, or a caption
 * cell below and this section's share of the group's cell above, each through PaintCell. Look
 * reads the focus and current column of the parent TMvGridView, so the current-column shade
 * appears only when the header's parent is such a view.
 */
#include "MvGridHeader.h"

#include "GridColors.h"
#include "GridDelegate.h"
#include "GridTableModel.h"
#include "MvGridView.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr int VerticalPadding = 6;
} // namespace

TMvGridHeader::TMvGridHeader(QWidget *AParent) : QHeaderView(Qt::Horizontal, AParent)
{
    // The built-in highlight and sort arrow are off; the sorted column is shown only by the bold
    // font set in Look from FSortedSection.
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
}

void TMvGridHeader::SetSortedSection(int AValue)
{
    FSortedSection = AValue;
    // Repaints at once so the bold caption moves to the new sorted column.
    viewport()->update();
}

QColor TMvGridHeader::PlainBack() const
{
    return palette().color(QPalette::Button);
}

QColor TMvGridHeader::CurrentBack() const
{
    return ShiftColor(PlainBack(), 20);
}

TMvGridHeader::TLook TMvGridHeader::Look(int ALogicalIndex) const
{
    TLook look;
    look.Font = font();
    look.Fore = palette().color(QPalette::ButtonText);
    const auto *view = qobject_cast<const TMvGridView *>(parentWidget());
    look.Back = view && view->hasFocus() && ALogicalIndex == view->currentColumn() ? CurrentBack() : PlainBack();
    // The sorted caption differs from the others in weight alone: italic, underline and strike-out
    // are cleared.
    if (ALogicalIndex == FSortedSection) {
        look.Font.setBold(true);
        look.Font.setItalic(false);
        look.Font.setUnderline(false);
        look.Font.setStrikeOut(false);
    }
    if (model()) {
        const QVariant alignment = model()->headerData(ALogicalIndex, Qt::Horizontal, Qt::TextAlignmentRole);
        // Only the horizontal bits are kept; PaintCell adds vertical centring itself.
        if (alignment.isValid())
            look.Alignment = alignment.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    }
    return look;
}

int TMvGridHeader::RowHeight() const
{
    // Bold line spacing plus VerticalPadding (6) gives each header row room for the sorted
    // column's bold caption.
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold).lineSpacing() + VerticalPadding;
}

int TMvGridHeader::Rows() const
{
    const auto *gridModel = qobject_cast<const GridTableModel *>(model());
    return gridModel && gridModel->Grouped() ? 2 : 1;
}

int TMvGridHeader::Lines() const
{
    // Wrapping captions makes the header two lines high even when no column has a group.
    return FWrapCaptions ? 2 : Rows();
}

QSize TMvGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(Lines() * RowHeight());
    return size;
}

QString TMvGridHeader::HeaderString(int ASection, int ARole) const
{
    return model() ? model()->headerData(ASection, Qt::Horizontal, ARole).toString() : QString();
}

// Tries widths from the longest word upward in steps of 2 and returns the first at which the
// word-wrapped text is no wider than that width and no taller than ALines lines; for example, with
// a longest word of 40 and a whole text of 100 it tries 40, 42, 44 and so on. If none fits below
// the whole width, the whole width is returned.
int TMvGridHeader::WidthInLines(const QFontMetrics &AMetrics, const QString &AText, int ALines)
{
    const int whole = AMetrics.horizontalAdvance(AText);
    int longestWord = 0;
    for (const QString &word : AText.split(u' ', Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, AMetrics.horizontalAdvance(word));
    // A single-word text has a longest word as wide as the whole text, so the loop is skipped and
    // the whole width is returned.
    for (int width = longestWord; width < whole; width += 2) {
        // The very tall rectangle keeps height from limiting the layout, so only the width decides
        // where the lines break.
        const QRect bounds = AMetrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, AText);
        if (bounds.width() <= width && bounds.height() <= ALines * AMetrics.lineSpacing())
            return width;
    }
    return whole;
}

QSize TMvGridHeader::sectionSizeFromContents(int ALogicalIndex) const
{
    QFont bold = font();
    bold.setBold(true); // room for the caption of the sorted column
    const QFontMetrics metrics(bold);
    const QString caption = HeaderString(ALogicalIndex, GridTableModel::CaptionRole);
    const QString group = HeaderString(ALogicalIndex, GridTableModel::GroupRole);
    int width = 0;
    // Only a column without a group wraps in a two-line header; a grouped column's caption sits
    // alone in the lower row, so it is measured as one line.
    if (Lines() == 2 && group.isEmpty())
        width = WidthInLines(metrics, caption, 2);
    else
        width = metrics.horizontalAdvance(caption);
    // The caption's width plus TextMargin on both sides and 2 more; the height is the full header
    // height, not one row.
    return {width + 2 * GridDelegate::TextMargin + 2, Lines() * RowHeight()};
}

std::pair<int, int> TMvGridHeader::GroupRun(int ALogicalIndex) const
{
    const QString group = HeaderString(ALogicalIndex, GridTableModel::GroupRole);
    const auto sameGroup = [&](int AVisual) {
        const int logical = logicalIndex(AVisual);
        return logical >= 0 && !isSectionHidden(logical)
               && HeaderString(logical, GridTableModel::GroupRole) == group;
    };
    // From the section's visual position the run grows left, then right, while the neighbour is
    // visible and has the same group text; a hidden section or another group ends it.
    int first = visualIndex(ALogicalIndex);
    int last = first;
    while (first > 0 && sameGroup(first - 1))
        --first;
    while (last + 1 < count() && sameGroup(last + 1))
        ++last;
    // Returned as logical indices, as sectionViewportPosition and sectionSize expect.
    return {logicalIndex(first), logicalIndex(last)};
}

void TMvGridHeader::PaintCell(QPainter *APainter, const QRect &ARect, const QString &AText, const QFont &AFont,
                              const QColor &ABack, const QColor &AFore, Qt::Alignment AAlignment, bool AWrap) const
{
    APainter->fillRect(ARect, ABack);
    // A raised cell: light top and left edges, dark right and bottom ones.
    APainter->setPen(palette().color(QPalette::Light));
    APainter->drawLine(ARect.topLeft(), ARect.topRight());
    APainter->drawLine(ARect.topLeft(), ARect.bottomLeft());
    APainter->setPen(palette().color(QPalette::Mid));
    APainter->drawLine(ARect.bottomLeft(), ARect.bottomRight());
    APainter->drawLine(ARect.topRight(), ARect.bottomRight());
    // A cell without text still gets its background and edges.
    if (AText.isEmpty())
        return;
    APainter->setFont(AFont);
    APainter->setPen(AFore);
    const int margin = GridDelegate::TextMargin;
    const QRect textRect = ARect.adjusted(margin, 1, -margin, -1);
    const int flags = int(AAlignment | Qt::AlignVCenter);
    // Wrapped text may take several lines within the rectangle; unwrapped text stays on one line
    // and is cut with "…" to the margins' width.
    if (AWrap) {
        APainter->drawText(textRect, flags | Qt::TextWordWrap, AText);
    } else {
        const QString shown = QFontMetrics(AFont).elidedText(AText, Qt::ElideRight, textRect.width());
        APainter->drawText(textRect, flags | Qt::TextSingleLine, shown);
    }
}

void TMvGridHeader::paintSection(QPainter *APainter, const QRect &ARect, int ALogicalIndex) const
{
    if (!ARect.isValid() || !model())
        return;
    const TLook style = Look(ALogicalIndex);
    const QString caption = HeaderString(ALogicalIndex, GridTableModel::CaptionRole);
    const QString group = HeaderString(ALogicalIndex, GridTableModel::GroupRole);

    // A one-line header, or a column without a group, gets one cell over the whole height,
    // wrapping only when the header has two lines.
    if (Lines() == 1 || group.isEmpty()) {
        PaintCell(APainter, ARect, caption, style.Font, style.Back, style.Fore, style.Alignment, Lines() == 2);
        return;
    }
    // The upper row takes half the height and the lower row the rest, so an odd height gives the
    // extra pixel to the captions.
    const int rowHeight = ARect.height() / 2;
    const QRect bottom(ARect.left(), ARect.top() + rowHeight, ARect.width(), ARect.height() - rowHeight);
    PaintCell(APainter, bottom, caption, style.Font, style.Back, style.Fore, style.Alignment, false);

    // The group's text is laid out over the whole run of its columns; each section paints
    // its own part of it, so it reads as one cell however the header is scrolled.
    const auto [first, last] = GroupRun(ALogicalIndex);
    const int left = sectionViewportPosition(first);
    const int right = sectionViewportPosition(last) + sectionSize(last);
    // The group's rectangle spans from the run's first section to the end of its last, in viewport
    // coordinates, and may reach past this section.
    const QRect groupRect(left, ARect.top(), right - left, rowHeight);
    APainter->save();
    // Clipping to this section's upper half lets each section of the run paint only its own share
    // of the group cell.
    APainter->setClipRect(QRect(ARect.left(), ARect.top(), ARect.width(), rowHeight));
    // The group's text ignores Look: the widget's font, the plain colour and the button text
    // colour, centred, whatever the sorting or current column.
    PaintCell(APainter, groupRect, group, font(), PlainBack(), palette().color(QPalette::ButtonText),
              Qt::AlignHCenter, false);
    APainter->restore();
}
