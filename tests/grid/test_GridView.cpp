// The grid view as the user meets it: keys and the wheel moving the current cell, the
// double click, copying rows, the pop-up menu, the captions of a two-row header, columns
// wide enough for what they show, and what a screen reader is told.
#include "GridTestSupport.h"
#include "MvGridHeader.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace GridTest;

namespace {

// Columns under a two-row header, as the candidate grid has them.
class TGroupedFrame : public TRecordFrame {
public:
    TGroupedFrame()
    {
        // Replaces the three columns set by the base constructor with four. Columns 1 and 2 share
        // a second entry, which the header test reads back joined before each caption. Column 3
        // has no second entry, so its long caption stands alone across the header.
        SetColumns({{QStringLiteral("Lp."), {}, QStringLiteral("000")},
                    {QStringLiteral("Numer"), QStringLiteral("Stacja węzłowa stacji 1"), QStringLiteral("000000")},
                    {QStringLiteral("Nazwa"), QStringLiteral("Stacja węzłowa stacji 1"), {}, true},
                    {QStringLiteral("Km między stacjami węzłowymi"), {}, QStringLiteral("99 999")}});
    }
};

// Each test starts with 100 records attached and the frame shown with the grid focused. The move
// spy is built last, so the moves from attaching and showing are never counted.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Frame = std::make_unique<TRecordFrame>();
        Frame->resize(400, 300);
        SG = Frame->SG;
        List.reset(MakeList(100));
        Frame->AttachDataList(List.get());
        ShowFocused(Frame.get(), SG);
        // QSignalSpy needs its sender when it is constructed, so it sits in an optional and is
        // built only here.
        Moves.emplace(SG, &TMvGridView::currentCellChanged);
    }
    // The frame only points at the list it was attached to. Members are destroyed in reverse
    // order, which would free List before Frame, so the frame is freed first by hand.
    void TearDown() override { Frame.reset(); }

    std::unique_ptr<TRecordFrame> Frame;
    TMvGridView *SG = nullptr;
    std::unique_ptr<TRecordList> List;
    // The moves the view reported.
    std::optional<QSignalSpy> Moves;
};

TEST_F(ViewFixture, KeysMoveTheCurrentCellAndReportEachMoveOnce)
{
    struct Case {
        const char *Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int StartCol;
        int StartRow;
        int Col;
        int Row;
    };
    // The visible row count of the shown 400x300 frame. PageDown from row 0 is expected at page -
    // 1, and the check allows one row either way for a partly visible last row.
    const int page = SG->VisibleRowCount();
    // For example, "right" goes from column 0 to 1 on row 5. "up at the top" starts and ends at
    // row 0, so no report is allowed. ctrl+end lands on row 99, the last of the 100 records.
    for (const Case &c : {Case{"down", Qt::Key_Down, {}, 1, 5, 1, 6}, Case{"up", Qt::Key_Up, {}, 1, 5, 1, 4},
                          Case{"up at the top", Qt::Key_Up, {}, 1, 0, 1, 0},
                          Case{"right", Qt::Key_Right, {}, 0, 5, 1, 5}, Case{"left", Qt::Key_Left, {}, 1, 5, 0, 5},
                          Case{"home", Qt::Key_Home, {}, 2, 5, 0, 5}, Case{"end", Qt::Key_End, {}, 0, 5, 2, 5},
                          Case{"ctrl+home", Qt::Key_Home, Qt::ControlModifier, 1, 50, 1, 0},
                          Case{"ctrl+end", Qt::Key_End, Qt::ControlModifier, 1, 50, 1, 99},
                          Case{"page down", Qt::Key_PageDown, {}, 1, 0, 1, page - 1}}) {
        // Note the order here is column then row. The spy is cleared afterwards, so this move is
        // not counted against the key.
        SG->SetCurrentCell(c.StartCol, c.StartRow);
        Moves->clear();
        QTest::keyClick(SG, c.Key, c.Modifiers);
        EXPECT_EQ(SG->currentColumn(), c.Col) << c.Name;
        EXPECT_NEAR(SG->currentRow(), c.Row, c.Key == Qt::Key_PageDown ? 1 : 0) << c.Name;
        // Whether the case moves is worked out from its start and end cells. For "up at the top"
        // it is false, so exactly zero signals are required.
        const bool moved = c.Col != c.StartCol || c.Row != c.StartRow;
        ASSERT_EQ(Moves->count(), moved ? 1 : 0) << c.Name;
        if (moved) { // reported as (row, column) where it went
            // The signal carries row first and then column, the reverse of SetCurrentCell's
            // argument order.
            EXPECT_EQ(Moves->first(), (QVariantList{SG->currentRow(), SG->currentColumn()})) << c.Name;
        }
    }
}

TEST_F(ViewFixture, HomeAndEndSkipHiddenColumns)
{
    // With columns 0 and 2 hidden, column 1 is the only visible one, so both End and Home must
    // stay on it.
    SG->setColumnHidden(0, true);
    SG->setColumnHidden(2, true);
    SG->SetCurrentCell(1, 3);
    QTest::keyClick(SG, Qt::Key_End);
    EXPECT_EQ(SG->currentColumn(), 1);
    QTest::keyClick(SG, Qt::Key_Home);
    EXPECT_EQ(SG->currentColumn(), 1);
}

// Takes one key away from the widget it watches, as an owner's event filter does.
class TKeySwallower : public QObject {
public:
    explicit TKeySwallower(int AKey) : FKey(AKey) {}

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        // Returning true stops only a KeyPress of FKey. Every other event, the matching KeyRelease
        // included, goes on to the widget.
        return AEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(AEvent)->key() == FKey;
    }

private:
    int FKey;
};

TEST_F(ViewFixture, AnOwnersEventFilterCanSwallowAKeyAndTypingNeverJumpsToARow)
{
    SG->SetCurrentCell(0, 5);
    TKeySwallower swallower(Qt::Key_Down);
    // The filter sits on the grid itself, so the Down press never reaches the grid's key handling.
    SG->installEventFilter(&swallower);
    QTest::keyClick(SG, Qt::Key_Down);
    // This types exactly the name of row 50. The grid must not search for it, so the row stays 5
    // after both the swallowed key and the typing.
    QTest::keyClicks(SG, QStringLiteral("Stacja 0050"));
    EXPECT_EQ(SG->currentRow(), 5);
}

TEST_F(ViewFixture, TheWheelMovesTheCurrentRow)
{
    SG->SetCurrentCell(0, 10);
    const QPoint at = SG->viewport()->rect().center();
    // An angle delta of -120 on y is one notch downwards, and it is expected to move the row by
    // wheelScrollLines rows.
    QWheelEvent down(at, SG->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(SG->viewport(), &down);
    EXPECT_EQ(SG->currentRow(), 10 + QApplication::wheelScrollLines());
    // +240 is two notches up from 10 + L, landing at 10 - L, clamped at 0. With L = 3, the row
    // goes 10, then 13, then 7.
    QWheelEvent up(at, SG->viewport()->mapToGlobal(at), {}, QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(SG->viewport(), &up);
    EXPECT_EQ(SG->currentRow(), std::max(0, 10 - QApplication::wheelScrollLines()));
}

TEST_F(ViewFixture, ADoubleClickOnACellSendsRowDoubleClicked)
{
    QSignalSpy clicks(SG, &TMvGridView::rowDoubleClicked);
    // The first argument of the signal is the row that was double-clicked, and that row also
    // becomes current.
    QTest::mouseDClick(SG->viewport(), Qt::LeftButton, {}, SG->CellRect(0, 3).center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.first().first().toInt(), 3);
    EXPECT_EQ(SG->currentRow(), 3);
}

TEST_F(ViewFixture, OnlyTheLeftButtonMovesTheCurrentCell)
{
    SG->SetCurrentCell(0, 2);
    Moves->clear();
    // A right press and release on cell (1, 5) must leave the row at 2. The left click that
    // follows is then the single move the spy records.
    QTest::mousePress(SG->viewport(), Qt::RightButton, {}, SG->CellRect(1, 5).center());
    QTest::mouseRelease(SG->viewport(), Qt::RightButton, {}, SG->CellRect(1, 5).center());
    EXPECT_EQ(SG->currentRow(), 2);
    QTest::mouseClick(SG->viewport(), Qt::LeftButton, {}, SG->CellRect(1, 5).center());
    EXPECT_EQ(SG->currentRow(), 5);
    EXPECT_EQ(SG->currentColumn(), 1);
    EXPECT_EQ(Moves->count(), 1);
}

TEST_F(ViewFixture, CopyGivesTheCurrentRowOrAfterSelectAllEveryRowWithTheHeadings)
{
    SG->SetCurrentCell(0, 2);
    QTest::keyClick(SG, Qt::Key_C, Qt::ControlModifier);
    // The first line holds the captions joined by tabs, then the row follows, and every line ends
    // with a newline. The empty third column leaves a trailing tab.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Nazwa\tNumer\tUwagi\nStacja 0002\t1002\t\n"));
    QTest::keyClick(SG, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(SG, Qt::Key_C, Qt::ControlModifier);
    // SkipEmptyParts drops the empty piece after the final newline. The header line plus 100 rows
    // gives 101 lines.
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines.last(), QStringLiteral("Stacja 0099\t1099\t"));
}

TEST_F(ViewFixture, TheMenuKeyOpensThePopupMenuWithTheGridsOwnItems)
{
    QStringList items;
    // A zero-delay timer reads the actions and closes the menu from the event loop. So even a menu
    // that blocks in its own loop lets keyClick return. Separators are left out of the comparison.
    QTimer::singleShot(0, [&] {
        for (QAction *action : Frame->PopupMenu->actions())
            if (!action->isSeparator())
                items << action->text();
        Frame->PopupMenu->close();
    });
    QTest::keyClick(SG, Qt::Key_Menu);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Kopiuj"), QStringLiteral("Zaznacz wszystko")}));
}

// A name cut with "…" can still be read whole: its tooltip; a cell that shows all its text has none.
TEST_F(ViewFixture, ACutCellShowsItsWholeTextAsATooltip)
{
    const QString longName = QStringLiteral("Stacja o nazwie tak długiej, że żadna kolumna jej nie pomieści w całości");
    List->Record(0)->Name = longName;
    Frame->RefreshData();
    QCoreApplication::processEvents();
    const auto tooltipAt = [this](int ACol) {
        QToolTip::hideText(); // hides after a short while, not at once
        (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000);
        // The cell's rectangle in viewport coordinates. A ToolTip help event is sent at its
        // centre, as hovering there would send.
        const QRect cell = SG->visualRect(SG->model()->index(0, ACol));
        const QPoint at = cell.center();
        QHelpEvent help(QEvent::ToolTip, at, SG->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(SG->viewport(), &help);
        // An empty string stands for "no tooltip shown". So column 1, whose number "1000" fits,
        // must yield empty.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tooltipAt(0), longName);
    EXPECT_EQ(tooltipAt(1), QString()) << "the number fits its cell";
    QToolTip::hideText();
}

TEST(GridViewHeader, ATwoRowHeaderNamesEveryColumnInFullAndFitsItsCaptions)
{
    TGroupedFrame frame;
    std::unique_ptr<TRecordList> list(MakeList(3));
    frame.AttachDataList(list.get());
    frame.resize(600, 300);
    ShowFocused(&frame, frame.SG);
    TMvGridView *view = frame.SG;
    // A column with a group caption is named as group then caption, joined by a space. A column
    // without one is named by its caption alone.
    EXPECT_EQ(view->HeaderTexts(),
              (QStringList{QStringLiteral("Lp."), QStringLiteral("Stacja węzłowa stacji 1 Numer"),
                           QStringLiteral("Stacja węzłowa stacji 1 Nazwa"),
                           QStringLiteral("Km między stacjami węzłowymi")}));
    // Two rows of the font, and the long caption over both rows in at most two lines.
    QFont bold = view->font();
    // The sizes are checked against a bold copy of the view's font.
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The header must be at least two lines of the font tall: one for the group row and one for
    // the captions.
    EXPECT_GE(view->Header()->height(), 2 * metrics.lineSpacing());
    // Wraps the long caption in column 3's width less 6 pixels. It must need no more than two
    // lines.
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, view->columnWidth(3) - 6, 1000), Qt::TextWordWrap,
                             QStringLiteral("Km między stacjami węzłowymi"));
    EXPECT_LE(wrapped.height(), 2 * metrics.lineSpacing());
    // Fixed-content columns hold their widest text in bold; the name column fills the rest.
    EXPECT_GE(view->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("000000")));
    EXPECT_GE(view->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("Lp.")));
    int total = 0;
    for (int c = 0; c < 4; ++c)
        total += view->columnWidth(c);
    // All columns together fill the viewport, allowing one pixel of rounding.
    EXPECT_GE(total, view->viewport()->width() - 1);
    // The local list is destroyed before the frame, so it is detached first to leave the frame no
    // pointer to a freed list.
    frame.AttachDataList(nullptr);
}

// A long free-text column gives up width before the view scrolls sideways; the name column
// keeps the room for a name.
class TShrinkingFrame : public TRecordFrame {
public:
    TShrinkingFrame()
    {
        // The third column gives a sample of its full text and a narrower sample. The test below
        // treats the narrower one as the least width the column may get.
        SetColumns({{QStringLiteral("Nazwa"), {}, {}, true},
                    {QStringLiteral("Numer"), {}, QStringLiteral("000000")},
                    {.Caption = QStringLiteral("Uwagi"),
                     .WidestText = QStringLiteral("czynna w dni robocze od 6.00 do 22.00"),
                     .NarrowText = QStringLiteral("Pn-Pt 7.00")}});
    }
};

TEST(GridViewColumns, AShrinkingColumnGivesUpWidthBeforeTheViewScrollsSideways)
{
    TShrinkingFrame frame;
    std::unique_ptr<TRecordList> list(MakeList(100)); // enough rows for a vertical scroll bar
    frame.AttachDataList(list.get());
    frame.resize(900, 300);
    ShowFocused(&frame, frame.SG);
    TMvGridView *view = frame.SG;
    // The free-text column's width measured at 900 pixels, taken as its full width.
    const int full = view->columnWidth(2);
    // The cases use this as the narrowest frame width that still needs no sideways scrolling.
    const int narrowest = view->NarrowestWidth();
    QFont bold = view->font();
    bold.setBold(true);
    const int narrow = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Pn-Pt 7.00"));
    // Leaves room for the halfway case to fall strictly between the narrow and full widths.
    ASSERT_GT(full, narrow + 20);
    struct TCase {
        int Width;
        bool Shrunk;    // the free-text column narrower than its full width
        bool Scrolling; // the view scrolls sideways
    } cases[] = {
        {900, false, false},
        {narrowest + (full - narrow) / 2, true, false},
        {narrowest, true, false},
        {narrowest - 20, true, true},
    };
    // For example, the second case sets the frame halfway into the gap between full and narrow.
    // The column must be shrunk, and the view must still not scroll. Twenty pixels below
    // narrowest, it must scroll.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Width);
        frame.resize(c.Width, 300);
        QApplication::processEvents();
        EXPECT_EQ(view->columnWidth(2) < full, c.Shrunk) << view->columnWidth(2);
        // However narrow the frame gets, the column never goes below the narrow sample.
        EXPECT_GE(view->columnWidth(2), narrow);
        EXPECT_EQ(view->horizontalScrollBar()->maximum() > 0, c.Scrolling);
        int total = 0;
        for (int col = 0; col < view->model()->columnCount(); ++col)
            total += view->columnWidth(col);
        // While the view does not scroll, the columns must fit inside the viewport.
        if (!c.Scrolling)
            EXPECT_LE(total, view->viewport()->width());
    }
    // Growing the frame again must give the column back exactly its full width.
    frame.resize(900, 300);
    QApplication::processEvents();
    EXPECT_EQ(view->columnWidth(2), full) << "back at its full width";
    frame.AttachDataList(nullptr);
}

// Captions that may wrap: a long caption over short numbers takes two lines instead of
// widening its column; the grid still counts one header row.
TEST(GridViewHeader, WrappedCaptionsKeepANumberColumnNarrow)
{
    TRecordFrame frame;
    // Wrapping is turned on before the columns are set, so the widths are computed with it already
    // on.
    frame.SG->Header()->SetWrapCaptions(true);
    frame.SetColumns({{QStringLiteral("Nazwa"), {}, {}, true},
                      {QStringLiteral("Narastająco (km)"), {}, QStringLiteral("99 999")}});
    frame.resize(500, 300);
    ShowFocused(&frame, frame.SG);
    TMvGridView *view = frame.SG;
    QFont bold = view->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Narrower than the whole caption, but at least as wide as its first word, so the caption
    // breaks at the space.
    EXPECT_LT(view->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("Narastająco (km)")));
    EXPECT_GE(view->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("Narastająco")));
    EXPECT_GE(view->Header()->height(), 2 * metrics.lineSpacing());
    // Wrapping makes the header taller without making a second header row.
    EXPECT_EQ(view->Header()->Rows(), 1);
    EXPECT_EQ(view->HeaderTexts(), (QStringList{QStringLiteral("Nazwa"), QStringLiteral("Narastająco (km)")}));
}

TEST(GridViewAccessibility, AScreenReaderGetsRowsColumnsHeadersAndTheCurrentCell)
{
    TGroupedFrame frame;
    std::unique_ptr<TRecordList> list(MakeList(5));
    frame.AttachDataList(list.get());
    frame.resize(600, 300);
    ShowFocused(&frame, frame.SG);
    // The current cell is column 1, row 3 here, in SetCurrentCell's column-then-row order.
    frame.SG->SetCurrentCell(1, 3);

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(frame.SG);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface *cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 5);
    EXPECT_EQ(cells->columnCount(), 4);
    EXPECT_EQ(cells->columnDescription(1), QStringLiteral("Stacja węzłowa stacji 1 Numer"));
    EXPECT_EQ(cells->columnDescription(3), QStringLiteral("Km między stacjami węzłowymi"));
    // The table interface takes the row first. Row 3, column 1 is record 3's number, "1003".
    QAccessibleInterface *cell = cells->cellAt(3, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("1003"));
    // Every header cell has a text.
    int headers = 0;
    // Counts the children in the header role. Four are expected, one per column.
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface *child = table->child(i);
        if (child && child->role() == QAccessible::ColumnHeader) {
            ++headers;
            EXPECT_FALSE(child->text(QAccessible::Name).isEmpty()) << i;
        }
    }
    EXPECT_EQ(headers, 4);
    // The grid has the focus, so its current cell must be what the table reports as focused.
    QAccessibleInterface *focus = table->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->text(QAccessible::Name), QStringLiteral("1003"));
    frame.AttachDataList(nullptr);
}

// What a screen reader is told of rows: as many as the list shows, none for an empty list
// (never a blank one), whichever way the list became empty.
TEST(GridViewAccessibility, AnEmptyGridHasNoRowForAScreenReader)
{
    TRecordFrame frame;
    frame.resize(400, 300);
    std::unique_ptr<TRecordList> full(MakeList(5));
    std::unique_ptr<TRecordList> empty(MakeList(0));
    std::unique_ptr<TRecordList> filtered(MakeList(5));
    filtered->FilterSet(false);
    ShowFocused(&frame, frame.SG);
    // The table interface is looked up once, before the loop. Each check below reuses it across
    // every change of list.
    QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(frame.SG)->tableInterface();
    ASSERT_NE(cells, nullptr);
    const struct {
        const char *Name;
        std::function<void()> Empty;
    } ways[] = {
        {"an empty list", [&] { frame.AttachDataList(empty.get()); }},
        {"every item filtered out", [&] { frame.AttachDataList(filtered.get()); }},
        {"no list", [&] { frame.AttachDataList(nullptr); }},
        {"cleared", [&] { frame.ClearData(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.Name);
        // Each way starts from the five-row list, so every check sees the row count drop from 5 to
        // 0.
        frame.AttachDataList(full.get());
        EXPECT_EQ(cells->rowCount(), 5);
        way.Empty();
        EXPECT_EQ(cells->rowCount(), 0);
        EXPECT_EQ(cells->cellAt(0, 0), nullptr);
        // With no rows there is no current cell, so nothing is reported focused.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(frame.SG)->focusChild(), nullptr);
    }
    frame.AttachDataList(nullptr);
}

// Of all the grids on screen only the current cell of the one with the focus is focused for a
// screen reader; the others keep their current cells (shaded for the eye, selected) and
// report them focused again when the focus comes back.
TEST(GridViewAccessibility, OnlyTheFocusedGridReportsAFocusedCell)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *first = new TRecordFrame(&window);
    auto *second = new TRecordFrame(&window);
    layout->addWidget(edit);
    layout->addWidget(first);
    layout->addWidget(second);
    window.resize(400, 600);
    std::unique_ptr<TRecordList> list1(MakeList(6));
    std::unique_ptr<TRecordList> list2(MakeList(4));
    first->AttachDataList(list1.get());
    second->AttachDataList(list2.get());
    QSignalSpy firstMoves(first->SG, &TMvGridView::currentCellChanged);
    QSignalSpy secondMoves(second->SG, &TMvGridView::currentCellChanged);
    const auto moves = [&] { return firstMoves.count() + secondMoves.count(); };
    // The edit takes the focus first, so neither grid has it when the current cells are set.
    ShowFocused(&window, edit);
    first->SG->SetCurrentCell(1, 4);
    second->SG->SetCurrentCell(0, 2);
    // Clears the two moves caused by the SetCurrentCell calls above.
    firstMoves.clear();
    secondMoves.clear();

    // The focused cells a screen reader finds in a grid, as (column, row).
    const auto focusedCells = [](TMvGridView *AView) {
        std::vector<std::pair<int, int>> found;
        QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(AView)->tableInterface();
        // Scans every cell of the table interface and keeps those whose state says focused, as
        // (column, row) pairs.
        for (int r = 0; r < cells->rowCount(); ++r)
            for (int c = 0; c < cells->columnCount(); ++c)
                if (QAccessibleInterface *cell = cells->cellAt(r, c); cell && cell->state().focused)
                    found.emplace_back(c, r);
        return found;
    };
    using TCells = std::vector<std::pair<int, int>>;
    // Each step names the widget that gets the focus and the focused cells expected in each grid
    // afterwards.
    const struct {
        const char *Name;
        QWidget *Focus;
        TCells First;
        TCells Second;
    } steps[] = {
        {"the edit", edit, {}, {}},
        {"the first grid", first->SG, {{1, 4}}, {}},
        {"the second grid", second->SG, {}, {{0, 2}}},
        {"the edit again", edit, {}, {}},
        {"the first grid again", first->SG, {{1, 4}}, {}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Name);
        step.Focus->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(focusedCells(first->SG), step.First);
        EXPECT_EQ(focusedCells(second->SG), step.Second);
        // The current cells stay where they were, and stay selected.
        EXPECT_EQ(first->SG->currentColumn(), 1);
        EXPECT_EQ(first->SG->currentRow(), 4);
        EXPECT_EQ(second->SG->currentColumn(), 0);
        EXPECT_EQ(second->SG->currentRow(), 2);
        EXPECT_TRUE(first->SG->CellSelected(1, 4));
        EXPECT_TRUE(second->SG->CellSelected(0, 2));
    }
    EXPECT_EQ(moves(), 0) << "the focus coming and going moves no cell";

    // A grid without the focus moved by the program: the move is reported, no cell is focused
    // there, and the new cell is the focused one when the focus comes.
    second->SG->SetCurrentCell(1, 3);
    EXPECT_EQ(moves(), 1);
    EXPECT_EQ(focusedCells(second->SG), TCells{});
    EXPECT_TRUE(second->SG->CellSelected(1, 3));
    EXPECT_FALSE(second->SG->CellSelected(0, 2));
    // A click into it lands on the cell clicked.
    QTest::mouseClick(second->SG->viewport(), Qt::LeftButton, {}, second->SG->CellRect(0, 1).center());
    EXPECT_TRUE(second->SG->hasFocus());
    EXPECT_EQ(second->SG->currentRow(), 1);
    EXPECT_EQ(second->SG->currentColumn(), 0);
    EXPECT_EQ(focusedCells(second->SG), (TCells{{0, 1}}));
    EXPECT_EQ(focusedCells(first->SG), TCells{});
    // Both frames are detached before their lists, which are declared later, are destroyed.
    first->AttachDataList(nullptr);
    second->AttachDataList(nullptr);
}

} // namespace
