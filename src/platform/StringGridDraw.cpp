/*
 * Lays out and paints cell text and cell borders with plain QPainter calls. DrawFormattedText
 * builds lines in a fixed order: paragraphs split at line breaks (or joined into one line), tabs
 * expanded, words wrapped to the width between the margins, over-wide lines elided. It then either
 * measures those lines into ARect or draws them top down from ARect's top. DrawRaisedEdge and
 * DrawFocusRectangle paint one-pixel borders with fillRect and drawPoint, so pen width and
 * antialiasing do not change them.
 */
#include "StringGridDraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <climits>

namespace {

// Tab stops every eight characters, counted from the start of the line.
QString ExpandTabs(const QString &ALine)
{
    // Text without tabs is returned as it is, with no copy built.
    if (!ALine.contains(QLatin1Char('\t')))
        return ALine;
    QString result;
    for (const QChar ch : ALine) {
        // The padding reaches the next multiple of eight of the expanded length so far: after "ab"
        // a tab adds six spaces, and a tab that falls on a stop adds a full eight.
        if (ch == QLatin1Char('\t'))
            result += QString(8 - result.size() % 8, QLatin1Char(' '));
        else
            result += ch;
    }
    return result;
}

QStringList Paragraphs(const QString &AText, TTextFormats AFormat)
{
    // Single-line text loses its line breaks with no space put in their place, so "a", a break and
    // "b" give "ab".
    if (AFormat & TTextFormat::tfSingleLine) {
        QString line = AText;
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        return {line};
    }
    QString text = AText;
    // CRLF and lone CR become LF first, so each counts as one break; empty text, or text ending in
    // a break, yields an empty paragraph that still takes a line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Greedy wrapping at spaces: as many whole words on a line as fit AWidth; a word wider
// than AWidth gets a line of its own and overflows. Spaces at a wrap are dropped.
void WrapParagraph(const QString &AText, const QFontMetrics &AMetrics, int AWidth, QStringList &ALines)
{
    const int n = static_cast<int>(AText.size());
    // An empty paragraph still yields one empty line, so blank lines keep their height.
    if (n == 0) {
        ALines.append(QString());
        return;
    }
    int start = 0;
    while (start < n) {
        int fitEnd = -1;
        int end = start;
        // Each pass adds the next run of spaces and the word after it, then measures from start;
        // the first word is kept even when it alone is too wide.
        for (;;) {
            while (end < n && AText[end] == QLatin1Char(' '))
                ++end;
            while (end < n && AText[end] != QLatin1Char(' '))
                ++end;
            const int width = AMetrics.horizontalAdvance(AText.mid(start, end - start));
            // With "aa bb cc" and room for "aa bb" only: "aa" and "aa bb" fit and set fitEnd to 5,
            // "aa bb cc" does not and ends the pass.
            if (width <= AWidth || fitEnd < 0)
                fitEnd = end;
            if (width > AWidth || end >= n)
                break;
        }
        QString line = AText.mid(start, fitEnd - start);
        // Trailing spaces stay only on the line that ends the paragraph.
        while (line.endsWith(QLatin1Char(' ')) && fitEnd < n)
            line.chop(1);
        ALines.append(line);
        start = fitEnd;
        // The spaces at the wrap are skipped, so the next line starts on a word; leading spaces of
        // the paragraph stay on its first line.
        while (start < n && AText[start] == QLatin1Char(' '))
            ++start;
    }
}

} // namespace

int DrawFormattedText(QPainter *APainter, const QFont &AFont, const QString &AText, QRect &ARect,
                      TTextFormats AFormat, int ALeftMargin, int ARightMargin)
{
    // Metrics follow the painter's device when there is one, so measuring and drawing use the same
    // resolution.
    const QFontMetrics fm = APainter && APainter->device() ? QFontMetrics(AFont, APainter->device())
                                                            : QFontMetrics(AFont);
    // available is negative when the margins exceed the rectangle; wrapping then puts each word on
    // its own line and eliding uses width 0.
    const int available = ARect.width() - ALeftMargin - ARightMargin;
    const bool wrap = (AFormat & TTextFormat::tfWordBreak) && !(AFormat & TTextFormat::tfSingleLine);

    QStringList lines;
    for (QString paragraph : Paragraphs(AText, AFormat)) {
        if (AFormat & TTextFormat::tfExpandTabs)
            paragraph = ExpandTabs(paragraph);
        if (wrap)
            WrapParagraph(paragraph, fm, available, lines);
        else
            lines.append(paragraph);
    }
    if (AFormat & TTextFormat::tfEndEllipsis) {
        for (QString &line : lines)
            if (fm.horizontalAdvance(line) > available)
                line = fm.elidedText(line, Qt::ElideRight, std::max(available, 0));
    }

    const int lineHeight = fm.height();
    const int height = lineHeight * static_cast<int>(lines.size());
    // Measuring returns before the painter is touched, which is why APainter may be null; the
    // rectangle keeps its top-left corner.
    if (AFormat & TTextFormat::tfCalcRect) {
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        ARect.setWidth(widest + ALeftMargin + ARightMargin);
        ARect.setHeight(height);
        return height;
    }
    if (!APainter)
        return height;

    // save and restore keep the font and the narrowed clip from leaking into the caller's later
    // painting.
    APainter->save();
    APainter->setFont(AFont);
    APainter->setClipRect(ARect, Qt::IntersectClip);
    const int left = ARect.left() + ALeftMargin;
    // bottom is one past ARect's last row; a line starting at or below it is skipped, while a
    // partly visible last line is clipped.
    const int bottom = ARect.top() + ARect.height();
    int y = ARect.top();
    for (const QString &line : std::as_const(lines)) {
        if (y >= bottom)
            break;
        int x = left;
        // Right and centre alignment place each line in the space between the margins; centring
        // rounds down, so available 100 and width 41 give x = left + 29.
        if (AFormat & (TTextFormat::tfRight | TTextFormat::tfCenter)) {
            const int width = fm.horizontalAdvance(line);
            x = (AFormat & TTextFormat::tfRight) ? left + available - width : left + (available - width) / 2;
        }
        // drawText takes the baseline, so the top of each line sits at y.
        APainter->drawText(x, y + fm.ascent(), line);
        y += lineHeight;
    }
    APainter->restore();
    return height;
}

void DrawRaisedEdge(QPainter &APainter, const QRect &ARect, TEdgeSides ASides)
{
    if (ARect.isEmpty())
        return;
    // The shadow goes on ARect's last column and row, since right() and bottom() are the last
    // pixels inside it.
    if (ASides & TEdgeSide::esRight)
        APainter.fillRect(QRect(ARect.right(), ARect.top(), 1, ARect.height()), RaisedEdgeShadow);
    if (ASides & TEdgeSide::esBottom)
        APainter.fillRect(QRect(ARect.left(), ARect.bottom(), ARect.width(), 1), RaisedEdgeShadow);
    // The light sides stop short of the shadowed corner pixels, as a raised button does.
    const int lightWidth = ARect.width() - ((ASides & TEdgeSide::esRight) ? 1 : 0);
    const int lightHeight = ARect.height() - ((ASides & TEdgeSide::esBottom) ? 1 : 0);
    if (ASides & TEdgeSide::esLeft)
        APainter.fillRect(QRect(ARect.left(), ARect.top(), 1, lightHeight), RaisedEdgeLight);
    if (ASides & TEdgeSide::esTop)
        APainter.fillRect(QRect(ARect.left(), ARect.top(), lightWidth, 1), RaisedEdgeLight);
}

void DrawFocusRectangle(QPainter &APainter, const QRect &ARect, const QColor &ABackground)
{
    if (ARect.width() < 1 || ARect.height() < 1)
        return;
    // Each channel is inverted, so a white background gives black dots.
    const QColor inverse(255 - ABackground.red(), 255 - ABackground.green(), 255 - ABackground.blue());
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing, false);
    // Single pixels in a checkerboard along the border, whatever the rectangle's size.
    const int l = ARect.left(), t = ARect.top(), r = ARect.right(), b = ARect.bottom();
    APainter.setPen(QPen(inverse, 1));
    // A pixel is drawn when (x-l)+(y-t) is even, the same rule on all sides, so the dots keep
    // alternating round the corners; a 4×3 rectangle at 0,0 gets (0,0), (2,0), (0,2), (2,2) and
    // (3,1).
    for (int x = l; x <= r; ++x) {
        if (((x - l) & 1) == 0) {
            APainter.drawPoint(x, t);
        }
        if (((x - l + b - t) & 1) == 0)
            APainter.drawPoint(x, b);
    }
    // The side columns skip the first and last rows, which the row loop already covered.
    for (int y = t + 1; y < b; ++y) {
        if (((y - t) & 1) == 0)
            APainter.drawPoint(l, y);
        if (((r - l + y - t) & 1) == 0)
            APainter.drawPoint(r, y);
    }
    APainter.restore();
}
