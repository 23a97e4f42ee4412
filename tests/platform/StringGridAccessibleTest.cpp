// The string grid through Qt's accessibility interfaces, as a screen reader reads it: a
// table of the data rows with the fixed row as column headers, cell texts, the current cell
// selected and focused, and events when the current cell moves or the rows are rebuilt.
#include "StringGrid.h"
#include "StringGridAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Collects each accessibility update as its event type and child index. The storage is static
// because Qt takes a plain function as the update handler, so a capturing lambda could not be
// installed.
struct TEventLog {
    static inline std::vector<std::pair<QAccessible::Event, int>> Events;
    static void Handler(QAccessibleEvent *AEvent) { Events.emplace_back(AEvent->type(), AEvent->child()); }
};

// The fixture grid has three columns and four rows, with the top row fixed as headings. That
// leaves three data rows for the accessible table.
class StringGridAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grid.SetColCount(3);
        Grid.SetRowCount(4);
        Grid.SetFixedCols(0);
        Grid.SetFixedRows(1);
        // Row 0 holds the headings that accessibility reports as column descriptions and header
        // cells.
        const char *const texts[4][3] = {
            {"Lp.", "Numer", "Nazwa"}, {"1", "001200", "KRAKÓW GŁÓWNY"}, {"2", "000512", "TARNÓW"}, {"3", "090000", "ZAKOPANE"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                Grid.SetCells(c, r, QString::fromUtf8(texts[r][c]));
        Grid.resize(400, 200);
        Grid.show();
        // The window must be active and the grid focused, or focus states and key clicks never
        // reach the grid.
        QApplication::setActiveWindow(&Grid);
        (void)QTest::qWaitForWindowActive(&Grid);
        Grid.setFocus();
        QApplication::processEvents();
    }
    // Puts Qt's default handler back so that later tests do not append to TEventLog.
    void TearDown() override { QAccessible::installUpdateHandler(nullptr); }

    QAccessibleInterface *Table() { return QAccessible::queryAccessibleInterface(&Grid); }

    TStringGrid Grid;
};

TEST_F(StringGridAccessibleTest, ReadsAsATableOfTheDataRowsWithHeaders)
{
    QAccessibleInterface *table = Table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface *t = table->tableInterface();
    ASSERT_NE(t, nullptr);
    // Four grid rows minus the one fixed row gives 3.
    EXPECT_EQ(t->rowCount(), 3);
    EXPECT_EQ(t->columnCount(), 3);
    EXPECT_EQ(t->columnDescription(2), QStringLiteral("Nazwa"));
    // Accessible rows count from the first data row, so accessible row 1 is grid row 2, which
    // holds "TARNÓW".
    QAccessibleInterface *cell = t->cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("TARNÓW"));
    EXPECT_EQ(cell->parent(), table);
    QAccessibleTableCellInterface *c = cell->tableCellInterface();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->rowIndex(), 1);
    EXPECT_EQ(c->columnIndex(), 2);
    ASSERT_EQ(c->columnHeaderCells().size(), 1);
    EXPECT_EQ(c->columnHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("Nazwa"));
    EXPECT_EQ(c->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
    // Children: every cell, header row first; the same cell object every time.
    EXPECT_EQ(table->childCount(), 12);
    EXPECT_EQ(table->child(8), cell);
    EXPECT_EQ(table->indexOfChild(cell), 8);
    // The cell's place on screen.
    const QRect rect = Grid.CellRect(2, 2);
    EXPECT_EQ(cell->rect().topLeft(), Grid.viewport()->mapToGlobal(rect.topLeft()));
    EXPECT_EQ(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
}

TEST_F(StringGridAccessibleTest, TheCurrentCellIsSelectedAndFocused)
{
    QAccessibleInterface *table = Table();
    QAccessibleTableInterface *t = table->tableInterface();
    // Column 1 of grid row 3 is accessible row 2, column 1.
    Grid.FocusCell(1, 3, true);
    QAccessibleInterface *current = t->cellAt(2, 1);
    EXPECT_TRUE(current->tableCellInterface()->isSelected());
    EXPECT_TRUE(current->state().selected);
    EXPECT_TRUE(current->state().focused);
    EXPECT_EQ(table->focusChild(), current);
    ASSERT_EQ(t->selectedCells().size(), 1);
    EXPECT_EQ(t->selectedCells()[0], current);
    // Only the current cell is selected, so a cell in another row is not.
    EXPECT_FALSE(t->cellAt(0, 1)->state().selected);
}

TEST_F(StringGridAccessibleTest, MovingTheCurrentCellAndRebuildingAreReported)
{
    QAccessible::installUpdateHandler(&TEventLog::Handler);
    QAccessible::setActive(true);
    // Some platform plugins leave accessibility off, and then no events would be delivered.
    if (!QAccessible::isActive())
        GTEST_SKIP() << "no accessibility on this platform plugin";
    TEventLog::Events.clear();
    Grid.FocusCell(0, 1, true);
    // The log is cleared after placing the cell on the first data row, so only events caused by
    // the Down key are examined.
    TEventLog::Events.clear();
    QTest::keyClick(&Grid, Qt::Key_Down);
    // After Down, the current cell is grid row 2, column 0. Its child index is asked of the table
    // rather than written out.
    const int index = Table()->indexOfChild(Table()->tableInterface()->cellAt(1, 0));
    bool focus = false;
    bool selection = false;
    for (const auto &[type, child] : TEventLog::Events) {
        focus = focus || (type == QAccessible::Focus && child == index);
        selection = selection || (type == QAccessible::Selection && child == index);
    }
    EXPECT_TRUE(focus);
    EXPECT_TRUE(selection);

    // Kept to show that rebuilding hands out a new cell object rather than a stale one.
    QAccessibleInterface *old = Table()->tableInterface()->cellAt(2, 2);
    TEventLog::Events.clear();
    // Two rows leave the heading row and one data row, so rowCount becomes 1. Events are processed
    // before the log is checked.
    Grid.SetRowCount(2);
    QApplication::processEvents();
    bool reset = false;
    for (const auto &[type, child] : TEventLog::Events)
        reset = reset || type == QAccessible::TableModelChanged;
    EXPECT_TRUE(reset);
    EXPECT_EQ(Table()->tableInterface()->rowCount(), 1);
    EXPECT_NE(Table()->tableInterface()->cellAt(0, 2), old);
}

} // namespace
