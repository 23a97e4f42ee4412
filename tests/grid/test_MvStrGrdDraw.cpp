// What the grid control paints, checked on the rendered pixels: merged header cells, text
// placement, the single-line ellipsis rule, header frames and the focus rectangle. The
// checks use the font's own metrics, so they hold for any font.
#include "GridTestSupport.h"
#include "MvStrGrd.h"
#include "StringGridDraw.h"

#include <QFontMetrics>
#include <gtest/gtest.h>
#include <memory>

using namespace GridTest;

namespace {

const QColor FixedBack(230, 230, 230);
const QColor DataBack(255, 255, 255);
const QColor FixedLine(128, 128, 128);

// Six 60-pixel columns under two fixed header rows, no fixed column; text styled by the
// fields below through OnBeforeDrawCell.
class MvStrGrdDrawFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grid = std::make_unique<TMvStringGrid>();
        Grid->setFrameShape(QFrame::NoFrame);
        Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont font = Grid->font();
        font.setPixelSize(12);
        Grid->setFont(font);
        Grid->SetFixedColor(FixedBack);
        Grid->SetColor(DataBack);
        Grid->SetFontColor(Qt::black);
        Grid->SetFixedLineColor(FixedLine);
        Grid->SetColCount(6);
        Grid->SetRowCount(8);
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(2);
        Grid->SetDefaultColWidth(60);
        Grid->SetDefaultRowHeight(22);
        Grid->OnBeforeDrawCell = [this](TObject *, int ACol, int ARow, TGridFont &, QColor &, TAlignment &AAlignment,
                                        TTextLayout &ALayout) {
            Asked.push_back({ACol, ARow});
            if (ARow == 0)
                AAlignment = TAlignment::taCenter;
            if (QPoint(ACol, ARow) == Styled) {
                AAlignment = StyledAlignment;
                ALayout = StyledLayout;
            }
        };
        Grid->resize(6 * 61, 8 * 23);
        Grid->show();
        QCoreApplication::processEvents();
    }

    QImage Picture()
    {
        Asked.clear();
        return Render(Grid->viewport());
    }
    // The ink of the text in one cell.
    QRect CellInk(const QImage &AImage, int ACol, int ARow, const QColor &ABackground)
    {
        return InkBox(AImage, Grid->CellRect(ACol, ARow).adjusted(1, 1, -1, -1), ABackground);
    }

    std::unique_ptr<TMvStringGrid> Grid;
    std::vector<QPoint> Asked;
    QPoint Styled{-1, -1};
    TAlignment StyledAlignment = TAlignment::taLeftJustify;
    TTextLayout StyledLayout = TTextLayout::tlCenter;
};

TEST_F(MvStrGrdDrawFixture, MergedHeaderShowsItsTextOnceAcrossTheGroupWithNoInnerLines)
{
    Grid->SetCells(1, 0, QStringLiteral("AB"));
    Grid->SetCells(2, 0, QStringLiteral("XX")); // hidden under the group
    Grid->SetCells(3, 0, QStringLiteral("YY"));
    Grid->CellsGroupAdd(1, 0, 3, 0);
    const QImage image = Picture();

    const QRect first = Grid->CellRect(1, 0);
    const QRect last = Grid->CellRect(3, 0);
    const QRect group(first.topLeft(), last.bottomRight());
    ASSERT_EQ(group.width(), Grid->CellsGroupWidth(1, 0));

    // No grid line (nor a cell edge) inside the group: only background between the edges.
    for (int x : {first.right() + 1, Grid->CellRect(2, 0).right() + 1})
        for (int y = group.top() + 1; y < group.bottom(); ++y)
            ASSERT_EQ(Pixel(image, x, y), FixedBack) << "x " << x << " y " << y;
    // The ungrouped header row below keeps its lines.
    EXPECT_EQ(Pixel(image, first.right() + 1, Grid->CellRect(1, 1).center().y()), FixedLine);

    // One "AB", centred on the whole group.
    const QRect ink = InkBox(image, group.adjusted(1, 1, -1, -1), FixedBack);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.width(), QFontMetrics(Grid->font()).horizontalAdvance(QStringLiteral("AB")) + 2);
    EXPECT_NEAR(ink.center().x(), group.center().x(), 3);

    // The styling hook is asked for the group's top-left cell only.
    EXPECT_NE(std::find(Asked.begin(), Asked.end(), QPoint(1, 0)), Asked.end());
    EXPECT_EQ(std::find(Asked.begin(), Asked.end(), QPoint(2, 0)), Asked.end());
    EXPECT_EQ(std::find(Asked.begin(), Asked.end(), QPoint(3, 0)), Asked.end());
}

TEST_F(MvStrGrdDrawFixture, MergedHeaderStaysOneCellWhenPartlyScrolledAway)
{
    Grid->resize(250, 8 * 23);
    QCoreApplication::processEvents();
    Grid->SetCells(1, 0, QStringLiteral("AB"));
    Grid->CellsGroupAdd(1, 0, 3, 0);
    Grid->SetLeftCol(2);
    ASSERT_EQ(Grid->LeftCol(), 2);
    const QImage image = Picture();

    const QRect second = Grid->CellRect(2, 0);
    const QRect third = Grid->CellRect(3, 0);
    ASSERT_EQ(second.left(), 0);
    // The group's centre, with its first column scrolled off to the left.
    const int groupLeft = second.left() - 61;
    const int groupCentre = groupLeft + Grid->CellsGroupWidth(2, 0) / 2;
    const QRect visible(second.topLeft(), third.bottomRight());
    const QRect ink = InkBox(image, visible.adjusted(0, 1, -1, -1), FixedBack);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), groupCentre, 3);
    for (int y = second.top() + 1; y < second.bottom(); ++y)
        ASSERT_EQ(Pixel(image, second.right() + 1, y), FixedBack) << "y " << y;
}

TEST_F(MvStrGrdDrawFixture, TextKeepsTwoPixelsFromTheEdgeItIsAlignedTo)
{
    const QString text = QStringLiteral("MM");
    Grid->SetRowHeights(4, 40);
    Grid->SetCells(3, 4, text);
    Styled = QPoint(3, 4);
    const QRect cell = Grid->CellRect(3, 4);
    const QFontMetrics fm(Grid->font());

    StyledAlignment = TAlignment::taLeftJustify;
    StyledLayout = TTextLayout::tlTop;
    const QRect leftTop = CellInk(Picture(), 3, 4, DataBack);
    StyledAlignment = TAlignment::taRightJustify;
    StyledLayout = TTextLayout::tlBottom;
    const QRect rightBottom = CellInk(Picture(), 3, 4, DataBack);
    ASSERT_FALSE(leftTop.isEmpty());
    ASSERT_FALSE(rightBottom.isEmpty());

    // Left/top: the text box starts at +2; the ink a glyph bearing further in.
    EXPECT_GE(leftTop.left(), cell.left() + 2);
    EXPECT_LE(leftTop.left(), cell.left() + 2 + 3);
    EXPECT_GE(leftTop.top(), cell.top() + 2);
    // Right/bottom: the same text box ends 2 pixels before the right and bottom edges.
    EXPECT_EQ(rightBottom.left() - leftTop.left(), cell.width() - fm.horizontalAdvance(text) - 4);
    EXPECT_EQ(rightBottom.top() - leftTop.top(), cell.height() - fm.height() - 4);
    EXPECT_LE(rightBottom.right(), cell.right() - 2);
}

TEST_F(MvStrGrdDrawFixture, CentredTextSitsInTheMiddle)
{
    Grid->SetCells(2, 3, QStringLiteral("MM"));
    Styled = QPoint(2, 3);
    StyledAlignment = TAlignment::taCenter;
    const QRect cell = Grid->CellRect(2, 3);
    const QRect ink = CellInk(Picture(), 2, 3, DataBack);
    EXPECT_NEAR(ink.center().x(), cell.center().x(), 2);
    EXPECT_NEAR(ink.center().y(), cell.center().y(), 3);
}

TEST_F(MvStrGrdDrawFixture, OneLongLineInAMultiLineCellIsCutWithAnEllipsis)
{
    const QString longLine = QStringLiteral("Bardzo długa nazwa stacji towarowej");
    const QFontMetrics fm(Grid->font());
    Grid->SetRowHeights(4, 26); // room for one line, not for two
    ASSERT_LT(Grid->RowHeights(4) - 2, 2 * fm.height());
    Grid->SetCells(2, 4, longLine);
    const QRect cell = Grid->CellRect(2, 4);

    const QRect clipped = CellInk(Picture(), 2, 4, DataBack);
    Grid->SetMultiLineCells(true);
    const QRect cut = CellInk(Picture(), 2, 4, DataBack);
    Grid->SetCells(2, 4, QStringLiteral("AA\nBB\nCC"));
    const QRect wrapped = CellInk(Picture(), 2, 4, DataBack);

    // Plain single-line drawing runs to the edge and is clipped there.
    EXPECT_GE(clipped.right(), cell.right() - 2);
    // The rule: one line (placed where the wrapped text would start), ended by an ellipsis
    // inside the margin.
    ASSERT_FALSE(cut.isEmpty());
    EXPECT_LE(cut.bottom(), cell.top() + 1 + fm.height());
    EXPECT_LE(cut.right(), cell.right() - 2);
    EXPECT_GE(cut.right(), cell.right() - 2 - fm.horizontalAdvance(QStringLiteral("W…")) - 2);
    // Explicit line breaks are kept: more than one line, clipped at the bottom.
    EXPECT_GT(wrapped.height(), fm.height());
}

TEST_F(MvStrGrdDrawFixture, EndEllipsisCutsALongSingleLine)
{
    Grid->SetCells(2, 4, QStringLiteral("Bardzo długa nazwa stacji towarowej"));
    Grid->SetEndEllipsis(true);
    const QRect cell = Grid->CellRect(2, 4);
    const QRect ink = CellInk(Picture(), 2, 4, DataBack);
    EXPECT_LE(ink.right(), cell.right() - 2);
    EXPECT_LE(ink.height(), QFontMetrics(Grid->font()).height());
}

TEST_F(MvStrGrdDrawFixture, HeaderCellsHaveARaisedFrame)
{
    const QImage image = Picture();
    const QRect cell = Grid->CellRect(4, 1);
    const int y = cell.center().y();
    EXPECT_EQ(Pixel(image, cell.left(), y), RaisedEdgeLight);
    EXPECT_EQ(Pixel(image, cell.right(), y), RaisedEdgeShadow);
    EXPECT_EQ(Pixel(image, cell.center().x(), cell.top()), RaisedEdgeLight);
    EXPECT_EQ(Pixel(image, cell.center().x(), cell.bottom()), RaisedEdgeShadow);
    // Data cells have none.
    const QRect data = Grid->CellRect(4, 5);
    EXPECT_EQ(Pixel(image, data.left(), data.center().y()), DataBack);
}

TEST_F(MvStrGrdDrawFixture, CurrentCellShowsTheFocusRectangleOnlyWithTheFocus)
{
    Grid->SetRow(3);
    Grid->SetCol(1);
    const QRect cell = Grid->CellRect(1, 3);
    // Without the focus the platform marks the selected cell with the highlight colour.
    Grid->clearFocus();
    ASSERT_FALSE(Grid->Focused());
    const QImage unfocused = Picture();
    EXPECT_EQ(Pixel(unfocused, cell.left(), cell.top()), Grid->palette().color(QPalette::Highlight));

    ShowFocused(Grid.get(), Grid.get());
    ASSERT_TRUE(Grid->Focused());
    const QImage focused = Picture();
    EXPECT_EQ(Pixel(focused, cell.left(), cell.top()), QColor(Qt::black));     // dotted, inverse of white
    EXPECT_EQ(Pixel(focused, cell.left() + 1, cell.top()), DataBack);
    EXPECT_EQ(Pixel(focused, cell.center().x(), cell.center().y()), DataBack);
}

} // namespace
