// The grid control's behaviour: data addressing, its two refusals, cell groups, the
// selected-cell notification, navigation over hidden columns and the update lock.
#include "GridTestSupport.h"
#include "MvStrGrd.h"

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace GridTest;

namespace {

// A shown grid of 6 columns x 20 rows (one fixed of each) that counts its notifications.
class MvStrGrdFixture : public ::testing::Test {
protected:
    // Six columns by twenty rows, with one fixed column and one fixed row. Events are processed
    // after show() so that the layout is settled before any test reads CellRect or sends input to
    // a cell position.
    void SetUp() override
    {
        Grid = std::make_unique<TMvStringGrid>();
        Grid->resize(400, 300);
        Grid->SetColCount(6);
        Grid->SetRowCount(20);
        Grid->SetDefaultColWidth(50);
        Grid->SetDefaultRowHeight(20);
        // Each notification is stored as (column, row) in whole-grid coordinates, counting the
        // fixed row and column, so tests can check both how many reports came and in what order.
        Grid->OnSelectedCell = [this](TObject *, int ACol, int ARow) { Reported.push_back({ACol, ARow}); };
        Grid->show();
        QCoreApplication::processEvents();
    }
    // Gives a cell's centre in viewport coordinates, which is where the mouse events are sent.
    QPoint CellCentre(int ACol, int ARow) const { return Grid->CellRect(ACol, ARow).center(); }

    std::unique_ptr<TMvStringGrid> Grid;
    std::vector<QPoint> Reported;
};

// With one fixed row and one fixed column, data indices are one less than grid indices: Row 5
// gives DataRow 4, Col 3 gives DataCol 2, and 20 rows hold 19 data rows. Going the other way, 7
// data rows give RowCount 8.
TEST_F(MvStrGrdFixture, DataAddressingCountsFromTheFirstDataRowAndColumn)
{
    Grid->SetRow(5);
    Grid->SetCol(3);
    EXPECT_EQ(Grid->DataRow(), 4);
    EXPECT_EQ(Grid->DataCol(), 2);
    EXPECT_EQ(Grid->DataRowCount(), 19);
    Grid->SetDataRowCount(7);
    EXPECT_EQ(Grid->RowCount(), 8);
}

// The current column starts at 1, the first data column. SetDataRow(3) moves to grid row 4 and
// reports (1, 4). SetDataCol(2) moves to grid column 3 and reports (3, 4). The repeated writes
// leave the position unchanged and add no reports.
TEST_F(MvStrGrdFixture, WritingDataRowOrDataColReportsOnceAndOnlyOnChange)
{
    Grid->SetDataRow(3);
    Grid->SetDataRow(3);
    Grid->SetDataCol(2);
    Grid->SetDataCol(2);
    ASSERT_EQ(Reported.size(), 2u);
    EXPECT_EQ(Reported[0], QPoint(1, 4));
    EXPECT_EQ(Reported[1], QPoint(3, 4));
}

// Each refused value must raise ERangeError whose message carries that value, and must leave the
// 20 rows untouched.
TEST_F(MvStrGrdFixture, DataRowCountOfZeroOrLessIsRefusedAndChangesNothing)
{
    for (int value : {0, -3}) {
        try {
            Grid->SetDataRowCount(value);
            FAIL() << "no error for " << value;
        } catch (const ERangeError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Nieprawidłowa ilość wierszy z danymi: %1").arg(value));
        }
        EXPECT_EQ(Grid->RowCount(), 20);
    }
}

// CellsGroupAdd returns the new group's index, so the two groups get 0 and 1. Indexes -1 and 2
// fall outside 0..1. After group 0 is deleted, the later group moves down to index 0, and cell
// (2,0) then belongs to no group.
TEST_F(MvStrGrdFixture, CellsGroupDeleteOutsideTheGroupsIsRefused)
{
    EXPECT_EQ(Grid->CellsGroupAdd(1, 0, 3, 0), 0);
    EXPECT_EQ(Grid->CellsGroupAdd(4, 0, 5, 0), 1);
    for (int index : {-1, 2}) {
        try {
            Grid->CellsGroupDelete(index);
            FAIL() << "no error for " << index;
        } catch (const ERangeError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Nieprawidłowy indeks grupy komórek: %1").arg(index));
        }
        EXPECT_EQ(Grid->CellsGroupCount(), 2);
    }
    Grid->CellsGroupDelete(0);
    EXPECT_EQ(Grid->CellsGroupIndexOf(4, 0), 0);
    EXPECT_EQ(Grid->CellsGroupIndexOf(2, 0), -1);
}

// Cell (2,2) lies in the first group, which spans columns 1..3 and rows 1..2. Its width is
// 50+70+50 plus the two inner lines, 172. Its height is 30+20 plus one line, 51. Cell (5,5) is in
// no group and keeps its own 50.
TEST_F(MvStrGrdFixture, CellsGroupGeometryIncludesTheInnerLines)
{
    Grid->SetColWidths(2, 70);
    Grid->SetRowHeights(1, 30);
    Grid->CellsGroupAdd(1, 1, 3, 2);
    Grid->CellsGroupAdd(2, 2, 4, 4); // overlaps: the first group wins where both contain a cell
    EXPECT_EQ(Grid->CellsGroupIndexOf(2, 2), 0);
    EXPECT_EQ(Grid->CellsGroupIndexOf(4, 2), 1);
    EXPECT_EQ(Grid->CellsGroupWidth(2, 2), 50 + 1 + 70 + 1 + 50);
    EXPECT_EQ(Grid->CellsGroupHeight(2, 2), 30 + 1 + 20);
    EXPECT_EQ(Grid->CellsGroupWidth(5, 5), 50);
    int left = -1, top = -1;
    // The draw offset is measured from the group's top-left: columns 1 and 2 with their lines give
    // 122, and row 1 with its line gives 31. A cell in no group gets 0, 0.
    Grid->CellsGroupDrawRect(3, 2, left, top);
    EXPECT_EQ(left, 50 + 1 + 70 + 1);
    EXPECT_EQ(top, 30 + 1);
    Grid->CellsGroupDrawRect(5, 5, left, top);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    // A hidden column inside a group takes no space.
    Grid->SetColWidths(2, -1);
    // Hiding column 2 removes both its width and its line, so the first group spans only columns 1
    // and 3.
    EXPECT_EQ(Grid->CellsGroupWidth(1, 1), 50 + 1 + 50);
}

// Only one cell of a group reports that it can draw: the leftmost cell still on screen. Once
// LeftCol is 2 and column 1 has scrolled away, that role passes from (1,3) to (2,3).
TEST_F(MvStrGrdFixture, CellsGroupCanDrawPicksTheFirstShownCellOfTheGroup)
{
    Grid->resize(200, 300); // narrower than the columns, so they scroll
    QCoreApplication::processEvents();
    Grid->CellsGroupAdd(1, 3, 3, 4);
    EXPECT_TRUE(Grid->CellsGroupCanDraw(1, 3));
    EXPECT_FALSE(Grid->CellsGroupCanDraw(2, 3));
    EXPECT_FALSE(Grid->CellsGroupCanDraw(5, 5));
    Grid->SetLeftCol(2);
    ASSERT_EQ(Grid->LeftCol(), 2);
    EXPECT_FALSE(Grid->CellsGroupCanDraw(1, 3));
    EXPECT_TRUE(Grid->CellsGroupCanDraw(2, 3));
}

// Pressing on the current cell does not change the selection, so the only report comes at the
// release.
TEST_F(MvStrGrdFixture, ClickingTheCurrentCellReportsOnceAtTheRelease)
{
    Grid->SetRow(3);
    Grid->SetCol(2);
    Reported.clear();
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, CellCentre(2, 3));
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_EQ(Reported[0], QPoint(2, 3));
}

// The press moves the selection and reports it, and the release reports the same cell a second
// time.
TEST_F(MvStrGrdFixture, ClickingAnotherCellReportsAtThePressAndAtTheRelease)
{
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, CellCentre(4, 6));
    EXPECT_EQ(Reported.size(), 1u);
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, CellCentre(4, 6));
    ASSERT_EQ(Reported.size(), 2u);
    EXPECT_EQ(Reported[0], QPoint(4, 6));
    EXPECT_EQ(Reported[1], QPoint(4, 6));
}

TEST_F(MvStrGrdFixture, WheelMovesTheCurrentRowAndReportsIt)
{
    Grid->SetRow(10);
    Reported.clear();
    // A vertical angle delta of -120 is one notch toward the user, which should move the current
    // row down by at least one and report once.
    QWheelEvent down(QPointF(CellCentre(1, 10)), Grid->viewport()->mapToGlobal(QPointF(CellCentre(1, 10))), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid->viewport(), &down);
    EXPECT_GT(Grid->Row(), 10);
    EXPECT_EQ(Reported.size(), 1u);
}

// One keyboard navigation case: which columns to hide, where to start, which key to press and the
// column expected afterwards.
struct NavigationCase {
    const char *Name;
    std::vector<int> Hidden; // columns of width -1
    int StartCol;
    Qt::Key Key;
    int ExpectedCol;
};

// Makes gtest print the case name in failure messages instead of the raw bytes of the struct.
void PrintTo(const NavigationCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

class NavigationTest : public MvStrGrdFixture, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationTest, LeftRightHomeEndSkipHiddenColumns)
{
    const NavigationCase &c = GetParam();
    for (int col : c.Hidden)
        Grid->SetColWidths(col, -1);
    Grid->SetCol(c.StartCol);
    Reported.clear();
    QTest::keyClick(Grid.get(), c.Key);
    EXPECT_EQ(Grid->Col(), c.ExpectedCol);
    // A key that leaves the column where it was must not report. A key that moves it must report
    // exactly once.
    EXPECT_EQ(Reported.size(), c.ExpectedCol == c.StartCol ? 0u : 1u);
}

// Each instance is named after its case. Column 0 is fixed, so Home with columns 1 and 2 hidden
// lands on 3. End with columns 3..5 hidden stays on 2 and does not report.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationTest,
    ::testing::Values(NavigationCase{"EndWithAllRightHidden", {3, 4, 5}, 2, Qt::Key_End, 2},
                      NavigationCase{"EndToLastShown", {5}, 1, Qt::Key_End, 4},
                      NavigationCase{"HomeSkipsHiddenFirst", {1, 2}, 5, Qt::Key_Home, 3},
                      NavigationCase{"RightJumpsOverHidden", {3, 4}, 2, Qt::Key_Right, 5},
                      NavigationCase{"LeftJumpsOverHidden", {2, 3}, 4, Qt::Key_Left, 1},
                      NavigationCase{"RightAtLastShownStays", {5}, 4, Qt::Key_Right, 4},
                      NavigationCase{"LeftAtFirstStays", {}, 1, Qt::Key_Left, 1}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// With row 4 hidden, Down from row 3 lands on 5 and Up returns to 3, giving one report per move.
TEST_F(MvStrGrdFixture, UpDownSkipHiddenRowsAndReport)
{
    Grid->SetRowHeights(4, -1);
    Grid->SetRow(3);
    Reported.clear();
    QTest::keyClick(Grid.get(), Qt::Key_Down);
    EXPECT_EQ(Grid->Row(), 5);
    QTest::keyClick(Grid.get(), Qt::Key_Up);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Reported.size(), 2u);
}

// The lock is taken twice, so the first EndUpdate still holds back painting. Only the second one
// releases the pending repaint. Cell text written while locked is kept.
TEST_F(MvStrGrdFixture, UpdateLockHoldsBackPaintingAndRepaintsOnceAfterwards)
{
    TEventCounter paints(Grid->viewport(), QEvent::Paint);
    Grid->BeginUpdate();
    Grid->BeginUpdate();
    for (int r = 1; r < 20; ++r)
        Grid->SetCells(1, r, QString::number(r));
    Grid->SetRowCount(40);
    Grid->Invalidate();
    Grid->EndUpdate();
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.Count, 0);
    Grid->EndUpdate();
    QCoreApplication::processEvents();
    EXPECT_GE(paints.Count, 1);
    EXPECT_EQ(Grid->Cells(1, 7), QStringLiteral("7"));
}

// F2 opens the in-place editor over cell (2,3). The editor takes the styling that OnBeforeDrawCell
// gives that cell: bold font, red text and a yellow base.
TEST_F(MvStrGrdFixture, InPlaceEditorTakesTheCellsStylingAndWritesTheCellBack)
{
    Grid->SetOptions(Grid->Options() | goEditing);
    Grid->SetCells(2, 3, QStringLiteral("abc"));
    Grid->SetCol(2);
    Grid->SetRow(3);
    Grid->OnBeforeDrawCell = [](TObject *, int ACol, int ARow, TGridFont &AFont, QColor &AColor, TAlignment &,
                                TTextLayout &) {
        if (ACol == 2 && ARow == 3) {
            AFont.setBold(true);
            AFont.Color = Qt::red;
            AColor = Qt::yellow;
        }
    };
    ShowFocused(Grid.get(), Grid.get());
    QTest::keyClick(Grid.get(), Qt::Key_F2);
    ASSERT_TRUE(Grid->EditorMode());
    TMvInplaceEdit *editor = Grid->InplaceEditor();
    EXPECT_EQ(editor->geometry(), Grid->CellRect(2, 3));
    EXPECT_TRUE(editor->font().bold());
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(Qt::red));

    // Typed text reaches the cell at once, and Escape closes the editor and puts back the text the
    // cell had before editing.
    QTest::keyClicks(editor, QStringLiteral("xy"));
    EXPECT_EQ(Grid->Cells(2, 3), QStringLiteral("xy"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(2, 3), QStringLiteral("abc"));
}

TEST_F(MvStrGrdFixture, ClearDataEmptiesCellsAndFreesTheirObjects)
{
    // A static counter, because a local struct cannot capture locals. ClearData must delete every
    // stored object, clear every cell's text and reset every object pointer to null.
    static int alive = 0;
    struct TCounted : TObject {
        TCounted() { ++alive; }
        ~TCounted() override { --alive; }
    };
    Grid->SetCells(2, 3, QStringLiteral("x"));
    Grid->SetObjects(2, 3, new TCounted);
    Grid->SetObjects(5, 19, new TCounted);
    Grid->ClearData();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(Grid->Cells(2, 3).isEmpty());
    EXPECT_EQ(Grid->Objects(5, 19), nullptr);
}

// The wrapped text must need more than three lines. The row height, less 7 pixels of padding, must
// be a whole number of lines. Text that is only spaces falls back to the default row height.
TEST_F(MvStrGrdFixture, ComputeRowHeightFitsTheWrappedText)
{
    Grid->SetMultiLineCells(true);
    Grid->SetColWidths(1, 60);
    Grid->SetCells(1, 2, QStringLiteral("jeden dwa trzy cztery pięć sześć siedem osiem"));
    Grid->ComputeRowHeight(1, 2, 3, 4);
    const int lineHeight = QFontMetrics(Grid->font()).height();
    EXPECT_GT(Grid->RowHeights(2), 3 * lineHeight);
    EXPECT_EQ((Grid->RowHeights(2) - 7) % lineHeight, 0);
    Grid->SetCells(1, 2, QStringLiteral("   "));
    Grid->ComputeRowHeight(1, 2, 3, 4);
    EXPECT_EQ(Grid->RowHeights(2), Grid->DefaultRowHeight());
}

// With automatic row height on, changing the font sets the default row height to the font's line
// height plus 3.
TEST_F(MvStrGrdFixture, AutoRowHeightFollowsTheFont)
{
    Grid->SetAutoRowHeight(true);
    QFont big = Grid->font();
    big.setPixelSize(30);
    Grid->setFont(big);
    EXPECT_EQ(Grid->DefaultRowHeight(), QFontMetrics(big).height() + 3);
}

} // namespace
