// The list frames: rows built from the list, the one empty row, colours per row and focus,
// colour re-derivation, sorting by header and F12, scrolling to the current row, list
// ownership and the window-update lock.
#include "GridTestSupport.h"

#include <QKeyEvent>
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
    // The background of a cell away from its text (cells hold text at the left only).
    QColor CellBack(const QImage &AImage, int ACol, int ARow)
    {
        const QRect rect = SG->CellRect(ACol, ARow);
        return Pixel(AImage, rect.right() - 3, rect.center().y());
    }
    QRect HeaderCell(int ACol) const { return SG->CellRect(ACol, 0); }
    TGridFont HeaderFont(int ACol)
    {
        TGridFont font;
        QColor color;
        TAlignment alignment = TAlignment::taLeftJustify;
        TTextLayout layout = TTextLayout::tlCenter;
        SG->OnBeforeDrawCell(SG, ACol, 0, font, color, alignment, layout);
        return font;
    }

    std::unique_ptr<TRecordFrame> Frame;
    TMvStringGrid *SG = nullptr;
    std::unique_ptr<TRecordList> List;
};

// --- rows ----------------------------------------------------------------------------------

TEST_F(FrameFixture, BuildsOneRowPerFilteredItemInListOrder)
{
    List->Record(1)->SetFiltered(false);
    List->Record(3)->SetFiltered(false);
    int changes = 0;
    Frame->OnDataChanged = [&](TObject *) { ++changes; };
    Frame->AttachDataList(List.get());
    EXPECT_GT(changes, 0);
    EXPECT_EQ(SG->DataRowCount(), 28);
    EXPECT_EQ(SG->Cells(0, 1), List->Record(0)->Name);
    EXPECT_EQ(SG->Cells(0, 2), List->Record(2)->Name);
    EXPECT_EQ(SG->Cells(0, 3), List->Record(4)->Name);
    EXPECT_EQ(SG->Objects(0, 3), List->Record(4));
}

TEST_F(FrameFixture, EmptyOrFullyFilteredListLeavesOneEmptyRow)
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
        Frame->AttachDataList(list.get());
        EXPECT_EQ(SG->DataRowCount(), 1) << c.Name;
        EXPECT_EQ(SG->RowCount(), 2) << c.Name;
        EXPECT_TRUE(SG->Cells(0, 1).isEmpty()) << c.Name;
        EXPECT_EQ(SG->Objects(0, 1), nullptr) << c.Name;
        Frame->AttachDataList(nullptr);
    }
}

TEST_F(FrameFixture, SelectFrameOverAnEmptyListKeepsOneRow)
{
    TFrSelectGrid frame;
    std::unique_ptr<TRecordList> empty(MakeList(0));
    frame.SetDataList(MakeList(4));
    EXPECT_EQ(frame.SG->DataRowCount(), 4);
    frame.SetDataList(empty.release());
    EXPECT_EQ(frame.SG->DataRowCount(), 1);
    frame.SetDataList(nullptr);
}

TEST_F(FrameFixture, InvisibleItemsGetHiddenRows)
{
    List->Record(2)->Visible = false;
    List->Record(0)->SetFiltered(false);
    Frame->AttachDataList(List.get());
    EXPECT_EQ(SG->RowHeights(1), SG->DefaultRowHeight()); // item 1
    EXPECT_EQ(SG->RowHeights(2), -1);                     // item 2
    EXPECT_EQ(SG->RowHeights(3), SG->DefaultRowHeight());
    EXPECT_EQ(SG->RowHeights(0), 22);
}

TEST_F(FrameFixture, ANonFilterListFailsAtTheRebuild)
{
    class TPlainList : public TSelectList {
    protected:
        TPersistent *NewItem() const override { return new TSelectData; }
    } plain;
    plain.Add(new TSelectData);
    EXPECT_THROW(Frame->AttachDataList(&plain), EInvalidCast);
    Frame->AttachDataList(nullptr);
}

TEST_F(FrameFixture, SetDataListFreesOnlyListsItWasGiven)
{
    bool ownedFreed = false;
    bool attachedFreed = false;
    auto *owned = MakeList(3);
    owned->OnDestroy = [&](TObject *) { ownedFreed = true; };
    List->OnDestroy = [&](TObject *) { attachedFreed = true; };

    Frame->SetDataList(owned);
    Frame->AttachDataList(List.get());
    EXPECT_TRUE(ownedFreed);
    Frame->SetDataList(nullptr); // must not free a list the caller owns
    EXPECT_FALSE(attachedFreed);
    List->OnDestroy = nullptr;
}

// --- colours -------------------------------------------------------------------------------

TEST_F(FrameFixture, RowsAlternateShadesAndTheCurrentCellIsHighlightedOnlyWithTheFocus)
{
    Frame->SetNormalAndHighColors(Qt::white, Qt::black, QColor(10, 36, 106), Qt::white);
    Frame->AttachDataList(List.get());
    SG->SetRow(2);
    SG->SetCol(0);
    Frame->show();
    QCoreApplication::processEvents();
    SG->clearFocus();
    ASSERT_FALSE(SG->Focused());

    const QImage unfocused = Render(SG->viewport());
    EXPECT_EQ(CellBack(unfocused, 2, 5), QColor(255, 255, 255)); // odd row
    EXPECT_EQ(CellBack(unfocused, 2, 6), QColor(247, 247, 247)); // even row: white by 3
    const QColor selected = Frame->ColorSelectedBack();
    EXPECT_EQ(CellBack(unfocused, 0, 2), ShiftColor(selected, 3)); // current cell, row 2 is even
    EXPECT_EQ(CellBack(unfocused, 2, 2), ShiftColor(selected, 3)); // its row
    EXPECT_EQ(CellBack(unfocused, 0, 5), selected);                // its column
    EXPECT_EQ(CellBack(unfocused, 0, 0), SG->FixedColor());        // header, no focus

    ShowFocused(Frame.get(), SG);
    ASSERT_TRUE(SG->Focused());
    const QImage focused = Render(SG->viewport());
    EXPECT_EQ(CellBack(focused, 0, 2), QColor(10, 36, 106));
    EXPECT_EQ(CellBack(focused, 0, 0), Frame->ColorFixedSelBack());
    EXPECT_EQ(CellBack(focused, 1, 0), SG->FixedColor());
    EXPECT_EQ(CellBack(focused, 2, 6), QColor(247, 247, 247));
}

TEST_F(FrameFixture, DefaultColoursComeFromThePalette)
{
    const QPalette pal = SG->palette();
    EXPECT_EQ(Frame->ColorNormalBack(), pal.color(QPalette::Base));
    EXPECT_EQ(Frame->ColorNormalFont(), pal.color(QPalette::Text));
    EXPECT_EQ(Frame->ColorHighBack(), pal.color(QPalette::Highlight));
    EXPECT_EQ(Frame->ColorHighFont(), pal.color(QPalette::HighlightedText));
    EXPECT_EQ(Frame->ColorSelectedBack(), ShiftColor(pal.color(QPalette::Highlight), 80));
    EXPECT_EQ(Frame->ColorFixedSelBack(), ShiftColor(SG->FixedColor(), 20));
    ASSERT_EQ(Frame->Colors()->Count(), 1);
    EXPECT_EQ(Frame->Colors()->Items(0)->ColorEven(), ShiftColor(pal.color(QPalette::Base), 3));
}

TEST_F(FrameFixture, SelectedColoursFollowTheHighlightUntilOneIsWrittenDifferently)
{
    Frame->SetColorHighBack(QColor(200, 0, 0));
    EXPECT_EQ(Frame->ColorSelectedBack(), ShiftColor(QColor(200, 0, 0), 80));
    Frame->SetColorSelectedBack(Frame->ColorSelectedBack()); // same value: still following
    EXPECT_TRUE(Frame->ColorsSelectedDefault());
    Frame->SetColorHighFont(QColor(0, 0, 0));
    EXPECT_EQ(Frame->ColorSelectedFont(), ShiftColor(QColor(0, 0, 0), 80));

    Frame->SetColorSelectedFont(QColor(1, 2, 3));
    EXPECT_FALSE(Frame->ColorsSelectedDefault());
    Frame->SetColorHighBack(QColor(0, 0, 200));
    Frame->SetColorHighFont(QColor(255, 255, 255));
    EXPECT_EQ(Frame->ColorSelectedBack(), ShiftColor(QColor(200, 0, 0), 80));
    EXPECT_EQ(Frame->ColorSelectedFont(), QColor(1, 2, 3));
    // The colour set follows every write.
    EXPECT_EQ(Frame->Colors()->Items(0)->ColorHigh(), QColor(0, 0, 200));
    EXPECT_EQ(Frame->Colors()->Items(0)->ColorFontSel(), QColor(1, 2, 3));
}

TEST_F(FrameFixture, ASelectTypeBeyondTheColourSetsKeepsTheGridsColours)
{
    Frame->SetColorNormalBack(QColor(255, 255, 255));
    SG->SetColor(QColor(250, 240, 200));
    List->Record(5)->Type = 7; // grid row 6: an even row
    List->Record(7)->Type = 7;
    Frame->AttachDataList(List.get());
    Frame->show();
    QCoreApplication::processEvents();
    const QImage image = Render(SG->viewport());
    EXPECT_EQ(CellBack(image, 2, 6), QColor(250, 240, 200));
    EXPECT_EQ(CellBack(image, 2, 8), QColor(250, 240, 200));
    EXPECT_EQ(CellBack(image, 2, 4), QColor(247, 247, 247));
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
    void ClickHeader(int ACol)
    {
        QTest::mouseClick(SG->viewport(), Qt::LeftButton, {}, HeaderCell(ACol).center());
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
    EXPECT_EQ(SG->Cells(0, 1), QStringLiteral("Stacja 0029"));
    EXPECT_TRUE(HeaderFont(0).bold());
    EXPECT_FALSE(HeaderFont(1).bold());
}

TEST_F(SortFixture, F12SortsTheCurrentColumn)
{
    SG->SetCol(1);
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
    QTest::mousePress(SG->viewport(), Qt::LeftButton, {}, HeaderCell(0).center());
    QTest::mouseRelease(SG->viewport(), Qt::LeftButton, {}, HeaderCell(1).center());
    EXPECT_EQ(Frame->SortedCol(), -1);
    // Nor does a click on a data cell, or with a modifier key.
    QTest::mouseClick(SG->viewport(), Qt::LeftButton, {}, SG->CellRect(0, 3).center());
    QTest::mouseClick(SG->viewport(), Qt::LeftButton, Qt::ControlModifier, HeaderCell(0).center());
    EXPECT_EQ(Frame->SortedCol(), -1);
}

TEST_F(SortFixture, DraggingAColumnBorderSizesWithoutSorting)
{
    const QRect header = HeaderCell(0);
    const QPoint border(header.right() + 1, header.center().y());
    const int width = SG->ColWidths(0);
    int sized = 0;
    SG->OnColumnSized = [&](TObject *) { ++sized; };
    QTest::mousePress(SG->viewport(), Qt::LeftButton, {}, border);
    QMouseEvent move(QEvent::MouseMove, QPointF(border + QPoint(-10, 0)), SG->viewport()->mapToGlobal(QPointF(border + QPoint(-10, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(SG->viewport(), &move);
    QTest::mouseRelease(SG->viewport(), Qt::LeftButton, {}, border + QPoint(-10, 0));
    EXPECT_EQ(SG->ColWidths(0), width - 10);
    EXPECT_GT(sized, 0);
    EXPECT_EQ(Frame->SortedCol(), -1);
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
        int ExpectedTop;
    };
    for (const Case &c : {Case{100, 1, 100 - visible / 2}, Case{100, 120, 100}, Case{100, 100 - visible, 100 - visible},
                          Case{100, 95, 95}}) {
        SG->SetRow(c.Row);
        SG->SetTopRow(c.Top);
        Frame->ShowSelectedRow();
        EXPECT_EQ(SG->TopRow(), c.ExpectedTop) << "row " << c.Row << " top " << c.Top;
    }
}

TEST_F(FrameFixture, ARebuildInsideTheWindowLockPaintsNothingUntilReleased)
{
    Frame->AttachDataList(List.get());
    Frame->show();
    QCoreApplication::processEvents();
    Frame->PumpEventsWhileFilling = true; // a rebuild that lets the event loop run between rows

    for (bool locked : {false, true}) {
        TEventCounter paints(SG->viewport(), QEvent::Paint);
        if (locked)
            Frame->LockWindowUpdate().Disable();
        List->Record(0)->SetFiltered(!List->Record(0)->Filtered());
        Frame->RefreshData();
        const int duringRebuild = paints.Count;
        if (locked) {
            EXPECT_EQ(duringRebuild, 0);
            Frame->LockWindowUpdate().Enable();
            QCoreApplication::processEvents();
            EXPECT_GT(paints.Count, 0);
        } else {
            EXPECT_GT(duringRebuild, 0); // the event pump does paint without the lock
        }
    }
}

} // namespace
