// Rows leaving a grid through the clipboard: Ctrl+C copies the selected rows (the current
// one when nothing else is selected) as tab-separated lines under the headings, Ctrl+A
// selects every row, and both actions sit in the grid's pop-up menu. The edition window's
// table view copies the same way.
#include "StringGrid.h"
#include "TableCopy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class StringGridCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two heading rows, the upper one merged over "Numer" and "Nazwa"; a hidden column;
        // a hidden row; an empty last row (as a grid frame keeps for an empty list).
        const char *const texts[7][4] = {
            {"Lp.", "Stacja", "", "ukryta"},
            {"", "Numer", "Nazwa", ""},
            {"1", "001200", "KRAKÓW GŁÓWNY", "x"},
            {"2", "000512", "TARNÓW\tPÓŁNOC", "x"},
            {"3", "090000", "UKRYTA", "x"},
            {"4", "012345", "ZAKOPANE", "x"},
            {"", "", "", ""},
        };
        Grid.SetColCount(4);
        Grid.SetRowCount(7);
        Grid.SetFixedCols(0);
        Grid.SetFixedRows(2);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 4; ++c)
                Grid.SetCells(c, r, QString::fromUtf8(texts[r][c]));
        Grid.SetColWidths(3, -1);
        Grid.SetRowHeights(4, -1);
        Grid.resize(500, 300);
        Grid.show();
        QApplication::setActiveWindow(&Grid);
        (void)QTest::qWaitForWindowActive(&Grid);
        Grid.setFocus();
        QApplication::clipboard()->clear();
    }
    QString Copied()
    {
        QTest::keyClick(&Grid, Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    }
    TStringGrid Grid;
};

const QString Heading = QStringLiteral("Lp.\tStacja Numer\tStacja Nazwa\n");

TEST_F(StringGridCopyTest, CtrlCCopiesTheCurrentRowOrTheSelectedRowsUnderTheHeadings)
{
    Grid.FocusCell(1, 3, true);
    EXPECT_EQ(Copied(), Heading + QStringLiteral("2\t000512\tTARNÓW PÓŁNOC\n")) << "a tab in a cell would split it";

    // Shift+Down twice: rows 3 to 5, the hidden row 4 left out.
    QTest::keyClick(&Grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&Grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Copied(), Heading + QStringLiteral("2\t000512\tTARNÓW PÓŁNOC\n4\t012345\tZAKOPANE\n"));
}

TEST_F(StringGridCopyTest, CtrlASelectsEveryRowUntilTheCurrentCellMoves)
{
    Grid.FocusCell(1, 2, true);
    QTest::keyClick(&Grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(Grid.AllRowsSelected());
    EXPECT_EQ(Grid.Row(), 2) << "selecting all leaves the current row where it was";
    EXPECT_EQ(Copied(), Heading + QStringLiteral("1\t001200\tKRAKÓW GŁÓWNY\n2\t000512\tTARNÓW PÓŁNOC\n"
                                                 "4\t012345\tZAKOPANE\n"));
    QTest::keyClick(&Grid, Qt::Key_Down);
    EXPECT_FALSE(Grid.AllRowsSelected());
    EXPECT_EQ(Copied(), Heading + QStringLiteral("2\t000512\tTARNÓW PÓŁNOC\n"));
}

TEST_F(StringGridCopyTest, ThePopUpMenuOffersCopyAndSelectAll)
{
    const QList<QAction *> actions = Grid.actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Kopiuj"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Zaznacz wszystko"));
    EXPECT_EQ(Grid.contextMenuPolicy(), Qt::ActionsContextMenu);
    Grid.FocusCell(0, 5, true);
    actions[0]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), Heading + QStringLiteral("4\t012345\tZAKOPANE\n"));
}

TEST(TableCopy, CopiesTheSelectedOrCurrentRowsOfATableView)
{
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Obowiązujący od"), QStringLiteral("do")});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("%1-%2").arg(r).arg(c)));
    QTableView view;
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    QAction *copy = InstallTableCopyAction(&view);
    EXPECT_TRUE(view.actions().contains(copy));
    view.setCurrentIndex(model.index(1, 0));
    view.selectionModel()->clearSelection();
    EXPECT_EQ(TableViewSelectedRowsText(&view), QStringLiteral("Obowiązujący od\tdo\n1-0\t1-1\n"));
    view.selectRow(2);
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Obowiązujący od\tdo\n0-0\t0-1\n2-0\t2-1\n"));
}

} // namespace
