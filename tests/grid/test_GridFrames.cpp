// The list frames: rows built from the list, no row for an empty one, colours per row and focus,
// colour re-derivation, sorting by header and F12, scrolling to the current row, list
// ownership and the window-update lock.
#include "GridTestSupport.h"
#include "MvGridHeader.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace GridTest;

namespace {

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Frame = std::make_unique<TRecordFrame>();
        Frame->resize(400, 300);
        SG = Frame->SG;
        SG->setFrameShape(QFrame::NoFrame);
        SG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        List.reset(MakeList(30));
    }
    void TearDown() override
    {
        Frame.reset(); // before the list it shows
    }
    // The background of a cell away from its text (cells hold text at the left only) and
    // from the focus frame along its edges.
    QColor CellBack(const QImage &AImage, int ACol, int ARow)
    {
        const QRect rect = SG->CellRect(ACol, ARow);
        return Pixel(AImage, rect.right() - 8, rect.center().y());
    }
    QColor HeaderBack(const QImage &AImage, int ACol)
    {
        const QRect rect = SG->HeaderRect(ACol);
        return Pixel(AImage, rect.right() - 3, rect.center().y());
    }
    QFont HeaderFont(int ACol) { return SG->CellLook(ACol, -1).Font; }

    std::unique_ptr<TRecordFrame> Frame;
    TMvGridView *SG = nullptr;
    std::unique_ptr<TRecordList> List;
};

// --- rows ----------------------------------------------------------------------------------

TEST_F(FrameFixture, BuildsOneRowPerFilteredItemInListOrder)
{
    List->Record(1)->SetFiltered(false);
    List->Record(3)->SetFiltered(false);
    QSignalSpy changes(Frame.get(), &TFrSelectGrid::rowsChanged);
    Frame->AttachDataList(List.get());
    EXPECT_GT(changes.count(), 0);
    EXPECT_EQ(SG->model()->rowCount(), 28);
    EXPECT_EQ(SG->CellText(0, 0), List->Record(0)->Name);
    EXPECT_EQ(SG->CellText(0, 1), List->Record(2)->Name);
    EXPECT_EQ(SG->CellText(0, 2), List->Record(4)->Name);
    EXPECT_EQ(SG->CellText(1, 2), QStringLiteral("1004"));
    EXPECT_EQ(Frame->ItemAt(2), List->Record(4));
    EXPECT_EQ(Frame->RowOfItem(4), 2);
    EXPECT_EQ(Frame->RowOfItem(3), -1);
}

// No blank row stands for an empty list (a screen reader would read it as a row of the list);
// the current cell comes back in its column when rows come.
TEST_F(FrameFixture, EmptyOrFullyFilteredListShowsNoRow)
{
    struct Case {
        const char *Name;
        int Count;
        bool FilterAll;
    };
    for (const Case &c : {Case{"empty", 0, false}, Case{"all filtered out", 5, true}}) {
        std::unique_ptr<TRecordList> list(MakeList(c.Count));
        if (c.FilterAll)
            list->FilterSet(false);
        Frame->AttachDataList(List.get()); // full first, so the empty result must shrink it
        SG->SetCurrentCell(1, 20);
        Frame->AttachDataList(list.get());
        EXPECT_EQ(SG->model()->rowCount(), 0) << c.Name;
        EXPECT_EQ(SG->currentRow(), -1) << c.Name;
        EXPECT_EQ(Frame->ItemAt(0), nullptr) << c.Name;
        EXPECT_TRUE(SG->RowTexts().isEmpty()) << c.Name;
        Frame->AttachDataList(List.get());
        EXPECT_EQ(SG->currentRow(), 0) << c.Name;
        EXPECT_EQ(SG->currentColumn(), 1) << c.Name;
        Frame->AttachDataList(nullptr);
        EXPECT_EQ(SG->model()->rowCount(), 0) << c.Name;
    }
}

TEST_F(FrameFixture, APlainListShowsEveryItem)
{
    class TPlainList : public TSelectList {
    protected:
        TPersistent *NewItem() const override { return new TSelectData; }
    } plain;
    plain.Add(new TSelectData);
    plain.Add(new TSelectData);
    class TPlainModel : public SelectListModel {
    protected:
        QVariant ItemData(const TPersistent *, int, int) const override { return {}; }
    } model;
    model.AttachDataList(&plain);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.ItemAt(1), plain.Items(1));
    EXPECT_EQ(model.RowOfItem(1), 1);
}

// The model answers a cell from the item of its row: a screen reader hears the display text;
// the alignment is the column's; a cell past the rows has nothing.
TEST_F(FrameFixture, TheListModelAnswersACellFromItsItem)
{
    List->Record(0)->SetFiltered(false);
    List->Record(2)->Type = 3; // closed
    TRecordModel model;
    model.SetColumns({{QStringLiteral("Nazwa")}, {QStringLiteral("Numer"), {}, {}, false, Qt::AlignRight}});
    model.AttachDataList(List.get());
    const struct {
        int Row;
        int Column;
        int Role;
        QVariant Expected;
    } cases[] = {
        {0, 0, Qt::DisplayRole, List->Record(1)->Name},
        {0, 0, Qt::AccessibleTextRole, List->Record(1)->Name},
        {1, 1, Qt::DisplayRole, QStringLiteral("1002")},
        {1, 1, Qt::TextAlignmentRole, QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter)},
        {1, 0, GridTableModel::ClosedRole, true},
        {0, 0, GridTableModel::ClosedRole, false},
        {29, 0, Qt::DisplayRole, QVariant()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(model.index(c.Row, c.Column).data(c.Role), c.Expected)
            << "row " << c.Row << " column " << c.Column << " role " << c.Role;

    // An ordinal column counts the rows shown, not the list positions (record 0 is filtered
    // out), and leaves the other roles to the item.
    model.SetOrdinalColumn(1);
    EXPECT_EQ(model.index(0, 1).data(), QStringLiteral("1"));
    EXPECT_EQ(model.index(1, 1).data(Qt::AccessibleTextRole), QStringLiteral("2"));
    EXPECT_EQ(model.index(1, 1).data(GridTableModel::ClosedRole), true);
    EXPECT_EQ(model.index(0, 0).data(), List->Record(1)->Name);
}

TEST_F(FrameFixture, SetDataListFreesOnlyListsItWasGiven)
{
    bool ownedFreed = false;
    bool attachedFreed = false;
    std::unique_ptr<TRecordList> owned(MakeList(3));
    owned->OnDestroy = [&](TObject *) { ownedFreed = true; };
    List->OnDestroy = [&](TObject *) { attachedFreed = true; };

    Frame->SetDataList(std::move(owned));
    EXPECT_EQ(SG->model()->rowCount(), 3);
    Frame->AttachDataList(List.get());
    EXPECT_TRUE(ownedFreed);
    Frame->SetDataList(nullptr); // must not free a list the caller owns
    EXPECT_FALSE(attachedFreed);
    EXPECT_EQ(SG->model()->rowCount(), 0);
    List->OnDestroy = nullptr;
}

TEST_F(FrameFixture, TheCurrentCellStaysWhereItWasAcrossARebuildAndIsNotReportedAsAMove)
{
    Frame->AttachDataList(List.get());
    SG->SetCurrentCell(1, 12);
    QSignalSpy moves(SG, &TMvGridView::currentCellChanged);
    List->Record(0)->SetFiltered(false);
    Frame->RefreshData();
    EXPECT_EQ(SG->currentRow(), 12);
    EXPECT_EQ(SG->currentColumn(), 1);
    List->FilterSet(false);
    List->Record(3)->SetFiltered(true);
    Frame->RefreshData();
    EXPECT_EQ(SG->currentRow(), 0); // as far as the rows reach
    EXPECT_EQ(moves.count(), 0);
}

// --- colours -------------------------------------------------------------------------------

TEST_F(FrameFixture, RowsAlternateShadesAndTheCurrentCellIsHighlightedOnlyWithTheFocus)
{
    SG->SetColors(GridColors()); // white, black, the program's dark blue, white
    Frame->AttachDataList(List.get());
    SG->setCurrentRow(1);
    SG->setCurrentColumn(0);
    Frame->show();
    QCoreApplication::processEvents();
    SG->clearFocus();
    ASSERT_FALSE(SG->Focused());

    const QImage unfocused = Render(SG->viewport());
    EXPECT_EQ(CellBack(unfocused, 2, 4), QColor(255, 255, 255)); // the grid's odd row 5
    EXPECT_EQ(CellBack(unfocused, 2, 5), QColor(247, 247, 247)); // even row: white by 3
    const QColor selected = SG->Colors().SelectedBack();
    EXPECT_EQ(CellBack(unfocused, 0, 1), ShiftColor(selected, 3)); // current cell, an even row
    EXPECT_EQ(CellBack(unfocused, 2, 1), ShiftColor(selected, 3)); // its row
    EXPECT_EQ(CellBack(unfocused, 0, 4), selected);                // its column
    EXPECT_EQ(HeaderBack(Render(SG->Header()), 0), SG->Header()->PlainBack()); // header, no focus

    ShowFocused(Frame.get(), SG);
    ASSERT_TRUE(SG->Focused());
    const QImage focused = Render(SG->viewport());
    EXPECT_EQ(CellBack(focused, 0, 1), QColor(10, 36, 106));
    EXPECT_EQ(CellBack(focused, 2, 5), QColor(247, 247, 247));
    const QImage header = Render(SG->Header());
    EXPECT_EQ(HeaderBack(header, 0), SG->Header()->CurrentBack());
    EXPECT_EQ(HeaderBack(header, 1), SG->Header()->PlainBack());
    // The font colours follow the same states.
    EXPECT_EQ(SG->CellLook(0, 1).Fore, QColor(Qt::white));
    EXPECT_EQ(SG->CellLook(2, 5).Fore, QColor(Qt::black));
}

TEST_F(FrameFixture, SelectAllHighlightsEveryRowWhileFocused)
{
    SG->SetColors(GridColors());
    Frame->AttachDataList(List.get());
    ShowFocused(Frame.get(), SG);
    QTest::keyClick(SG, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(SG->CellLook(2, 20).Back, QColor(10, 36, 106));
    QTest::keyClick(SG, Qt::Key_Down); // moving ends it
    EXPECT_NE(SG->CellLook(2, 20).Back, QColor(10, 36, 106));
}

TEST_F(FrameFixture, DefaultColoursComeFromThePalette)
{
    const QPalette pal = SG->palette();
    EXPECT_EQ(SG->Colors().NormalBack, pal.color(QPalette::Base));
    EXPECT_EQ(SG->Colors().NormalFont, pal.color(QPalette::Text));
    EXPECT_EQ(SG->Colors().HighBack, pal.color(QPalette::Highlight));
    EXPECT_EQ(SG->Colors().HighFont, pal.color(QPalette::HighlightedText));
    EXPECT_EQ(SG->Colors().SelectedBack(), ShiftColor(pal.color(QPalette::Highlight), 80));
    EXPECT_EQ(SG->Header()->PlainBack(), SG->Header()->palette().color(QPalette::Button));
    EXPECT_EQ(SG->Header()->CurrentBack(), ShiftColor(SG->Header()->PlainBack(), 20));
    EXPECT_EQ(SG->Colors().Row(0, false).BackOf(false), ShiftColor(pal.color(QPalette::Base), 3));
}

TEST(GridColorsTest, SelectedColoursFollowTheHighlightUntilOneIsGivenItsOwn)
{
    GridColors colors;
    colors.HighBack = QColor(200, 0, 0);
    EXPECT_EQ(colors.SelectedBack(), ShiftColor(QColor(200, 0, 0), 80));
    colors.HighFont = QColor(0, 0, 0);
    EXPECT_EQ(colors.SelectedFont(), ShiftColor(QColor(0, 0, 0), 80));

    colors.SelectedFontValue = QColor(1, 2, 3);
    colors.SelectedBackValue = ShiftColor(QColor(200, 0, 0), 80);
    colors.HighBack = QColor(0, 0, 200);
    colors.HighFont = QColor(255, 255, 255);
    EXPECT_EQ(colors.SelectedBack(), ShiftColor(QColor(200, 0, 0), 80));
    EXPECT_EQ(colors.SelectedFont(), QColor(1, 2, 3));
    // A row's colours follow every change.
    EXPECT_EQ(colors.Row(0, false).HighBack, QColor(0, 0, 200));
    EXPECT_EQ(colors.Row(0, false).SelectedFont, QColor(1, 2, 3));
}

// The roles of a row choose its colours: station 1's and station 2's back and letters, the
// grey letters of a closed station; everything else is a plain row.
TEST_F(FrameFixture, TheRowsRolesChooseItsColours)
{
    GridColors colors;
    SG->SetColors(colors);
    struct Case {
        quint16 Type; // the test frame: 1 and 2 the sides, 3 a closed station
        QColor OddBack;
        QColor PlainFont;
        QColor SelectedFont;
        QColor HighFont;
    };
    const QColor grey = ShiftColor(colors.SelectedFont(), 40);
    const Case cases[] = {
        {0, colors.NormalBack, colors.NormalFont, colors.SelectedFont(), colors.HighFont},
        {1, colors.Side1Back, colors.NormalFont, colors.Side1Font, colors.Side1HighFont},
        {2, colors.Side2Back, colors.NormalFont, colors.Side2Font, colors.Side2HighFont},
        {3, colors.NormalBack, grey, grey, MixColors(colors.HighFont, colors.HighBack, 25)},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < List->Count(); ++i)
            List->Record(i)->Type = c.Type;
        Frame->AttachDataList(List.get());
        SG->setCurrentRow(0);
        SG->setCurrentColumn(0);
        SG->clearFocus();
        // Row 4 is the grid's odd row 5; row 5 is even.
        EXPECT_EQ(SG->CellLook(2, 4).Back, c.OddBack) << c.Type;
        EXPECT_EQ(SG->CellLook(2, 5).Back, ShiftColor(c.OddBack, 3)) << c.Type;
        EXPECT_EQ(SG->CellLook(2, 4).Fore, c.PlainFont) << c.Type;
        EXPECT_EQ(SG->CellLook(2, 0).Fore, c.SelectedFont) << c.Type; // the current row
        ShowFocused(Frame.get(), SG);
        EXPECT_EQ(SG->CellLook(0, 0).Fore, c.HighFont) << c.Type; // the current cell
        EXPECT_EQ(SG->CellLook(0, 0).Back, colors.HighBack) << c.Type;
    }
}

// --- sorting -------------------------------------------------------------------------------

class SortFixture : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        Frame->AttachDataList(List.get());
        Frame->show();
        QCoreApplication::processEvents();
    }
    void ClickHeader(int ACol, Qt::KeyboardModifiers AModifiers = {})
    {
        QTest::mouseClick(SG->Header()->viewport(), Qt::LeftButton, AModifiers, SG->HeaderRect(ACol).center());
    }
};

TEST_F(SortFixture, HeaderClicksSortAscendingThenDescendingThenAnotherColumnAscending)
{
    struct Step {
        int Clicked;
        int Col;
        bool Asc;
    };
    for (const Step &s : {Step{1, 1, true}, Step{1, 1, false}, Step{1, 1, true}, Step{0, 0, true}, Step{0, 0, false}}) {
        ClickHeader(s.Clicked);
        EXPECT_EQ(Frame->SortedCol(), s.Col);
        EXPECT_EQ(Frame->SortedAsc(), s.Asc);
    }
    EXPECT_EQ(Frame->ApplySortCount, 5);
    EXPECT_EQ(SG->CellText(0, 0), QStringLiteral("Stacja 0029"));
    EXPECT_TRUE(HeaderFont(0).bold());
    EXPECT_FALSE(HeaderFont(1).bold());
}

TEST_F(SortFixture, F12SortsTheCurrentColumn)
{
    SG->setCurrentColumn(1);
    QTest::keyClick(SG, Qt::Key_F12);
    EXPECT_EQ(Frame->SortedCol(), 1);
    EXPECT_TRUE(Frame->SortedAsc());
    QTest::keyClick(SG, Qt::Key_F12);
    EXPECT_FALSE(Frame->SortedAsc());
    QTest::keyClick(SG, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_FALSE(Frame->SortedAsc());
}

TEST_F(SortFixture, ARefusedColumnIgnoresClicksAndStaysInNormalWeight)
{
    ClickHeader(1);
    ClickHeader(2);
    EXPECT_EQ(Frame->SortedCol(), 1);
    EXPECT_EQ(Frame->ApplySortCount, 1);
    EXPECT_FALSE(HeaderFont(2).bold());
    EXPECT_TRUE(HeaderFont(1).bold());
}

TEST_F(SortFixture, PressOnOneHeaderAndReleaseOnAnotherDoesNothing)
{
    QTest::mousePress(SG->Header()->viewport(), Qt::LeftButton, {}, SG->HeaderRect(0).center());
    QTest::mouseRelease(SG->Header()->viewport(), Qt::LeftButton, {}, SG->HeaderRect(1).center());
    EXPECT_EQ(Frame->SortedCol(), -1);
    // Nor does a click on a data cell, or with a modifier key.
    QTest::mouseClick(SG->viewport(), Qt::LeftButton, {}, SG->CellRect(0, 3).center());
    ClickHeader(0, Qt::ControlModifier);
    EXPECT_EQ(Frame->SortedCol(), -1);
}

TEST_F(SortFixture, DraggingAColumnBorderSizesWithoutSorting)
{
    QWidget *header = SG->Header()->viewport();
    const QRect cell = SG->HeaderRect(1);
    const QPoint border(cell.right(), cell.center().y());
    const int width = SG->columnWidth(1);
    QTest::mousePress(header, Qt::LeftButton, {}, border);
    const QPointF to(border + QPoint(20, 0));
    QMouseEvent move(QEvent::MouseMove, to, header->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header, &move);
    QTest::mouseRelease(header, Qt::LeftButton, {}, border + QPoint(20, 0));
    EXPECT_EQ(SG->columnWidth(1), width + 20);
    EXPECT_EQ(Frame->SortedCol(), -1);
    Frame->RefreshData(); // a rebuild keeps the width the user chose
    EXPECT_EQ(SG->columnWidth(1), width + 20);
}

TEST_F(SortFixture, SortByAMissingColumnRaisesAndKeepsTheState)
{
    Frame->SortBy(1, false);
    try {
        Frame->SortBy(3, true);
        FAIL() << "no error";
    } catch (const MvException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("W tabeli nie znaleziono kolumny: 3"));
    }
    EXPECT_EQ(Frame->SortedCol(), 1);
    EXPECT_FALSE(Frame->SortedAsc());
    Frame->SortBy(-5, true); // any negative column means "not sorted"
    EXPECT_EQ(Frame->SortedCol(), -1);
    Frame->SetSortedAsc(true); // same state: nothing to do
    EXPECT_EQ(Frame->ApplySortCount, 2);
}

// --- scrolling, lock -----------------------------------------------------------------------

TEST_F(FrameFixture, ShowSelectedRowScrollsOnlyWhenTheRowIsOutOfView)
{
    List.reset(MakeList(200));
    Frame->AttachDataList(List.get());
    Frame->show();
    QCoreApplication::processEvents();
    const int visible = SG->VisibleRowCount();
    ASSERT_GT(visible, 4);

    struct Case {
        int Row;
        int Top;
        bool Scrolls;
    };
    for (const Case &c : {Case{100, 0, true}, Case{100, 120, true}, Case{100, 100 - visible + 2, false},
                          Case{100, 95, false}}) {
        SG->setCurrentRow(c.Row);
        SG->verticalScrollBar()->setValue(c.Top);
        Frame->ShowSelectedRow();
        if (c.Scrolls) {
            // The row comes to the middle of the view.
            EXPECT_NEAR(SG->firstVisibleRow(), c.Row - visible / 2, 1) << "row " << c.Row << " top " << c.Top;
        } else {
            EXPECT_EQ(SG->firstVisibleRow(), c.Top) << "row " << c.Row << " top " << c.Top;
        }
    }
}

TEST_F(FrameFixture, ARebuildInsideTheWindowLockPaintsNothingUntilReleased)
{
    Frame->AttachDataList(List.get());
    Frame->show();
    QCoreApplication::processEvents();

    TEventCounter paints(SG->viewport(), QEvent::Paint);
    Frame->LockWindowUpdate().Disable();
    List->Record(0)->SetFiltered(false);
    Frame->RefreshData();
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.Count, 0);
    Frame->LockWindowUpdate().Enable();
    QCoreApplication::processEvents();
    EXPECT_GT(paints.Count, 0);
}

} // namespace
