#pragma once
// The column header of a list grid: one row of captions, or two where the model groups
// columns or the grid lets captions wrap (a group's text once over its columns, the captions
// below; a column without a group has its caption over both rows, wrapped onto two lines
// when that keeps the column narrow). The captions and their alignment come from the
// model; the header itself marks the current column's caption while its grid has the focus
// and puts the sorted column's caption in bold. Its height comes from the font, so a
// caption is never cut.

#include <QColor>
#include <QHeaderView>

class TMvGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TMvGridHeader(QWidget *AParent = nullptr);

    // One header row's height in the widget's font.
    int RowHeight() const;
    // The header rows as the grid counts them above its first row (its alternating shading
    // counts them): 2 when the model groups columns, else 1.
    int Rows() const;
    // The header's height in caption lines: 2 when the model groups columns or the captions
    // wrap, else 1.
    int Lines() const;
    // The captions of columns without a group may take two lines (the header then has two
    // rows even without groups), so that a long caption over short numbers, such as
    // "Narastająco (km)", does not widen its column. Set before the columns are sized.
    void SetWrapCaptions(bool AValue) { FWrapCaptions = AValue; }
    // The column whose caption is bold (the grid is sorted by it); -1: none.
    int SortedSection() const { return FSortedSection; }
    void SetSortedSection(int AValue);
    // The header's plain colour, and that of the current column's caption while the grid has
    // the focus (a shade of it).
    QColor PlainBack() const;
    QColor CurrentBack() const;
    // How a column's caption is drawn now.
    struct TLook {
        QFont Font;
        QColor Back;
        QColor Fore;
        Qt::Alignment Alignment = Qt::AlignLeft;
    };
    TLook Look(int ALogicalIndex) const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *APainter, const QRect &ARect, int ALogicalIndex) const override;
    QSize sectionSizeFromContents(int ALogicalIndex) const override;

private:
    // Fills ARect, draws its edges and the text.
    void PaintCell(QPainter *APainter, const QRect &ARect, const QString &AText, const QFont &AFont,
                   const QColor &ABack, const QColor &AFore, Qt::Alignment AAlignment, bool AWrap) const;
    // The first and last section (logical) of the run of visible neighbours of ALogicalIndex
    // that share its group.
    std::pair<int, int> GroupRun(int ALogicalIndex) const;
    QString HeaderString(int ASection, int ARole) const;
    // The narrowest width that shows AText in at most ALines lines.
    static int WidthInLines(const QFontMetrics &AMetrics, const QString &AText, int ALines);

    int FSortedSection = -1;
    bool FWrapCaptions = false;
};
