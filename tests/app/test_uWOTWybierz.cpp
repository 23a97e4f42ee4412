// The WOT edition window: which edition a date selects, and what OK gives back.

#include "AppTestSupport.h"
#include "uWOTWybierz.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The three periods follow one another with no gap and are bound in ascending order. Unsorted, row
// 0 is the earliest edition and row 2 the latest.
const TWOTPeriods ThreeEditions{
    {QDate(2024, 12, 15), QDate(2025, 12, 13)},
    {QDate(2025, 12, 14), QDate(2026, 12, 12)},
    {QDate(2026, 12, 13), QDate(2027, 12, 11)},
};

class WOTWybierzTest : public TAppWindowTest {
protected:
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        Window.show();
        QApplication::setActiveWindow(&Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    // The click lands 5 px inside the first section, at half the header's height, which is on the
    // only column's title. The first click sorts ascending and the second descending, as the
    // sorting test checks.
    void ClickTitle()
    {
        QHeaderView *header = Window.DBGWOT->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(0) + 5, header->height() / 2));
    }

    // The current row shows the edition's first day in dd-MM-yyyy form.
    QString CurrentRowText() const { return Window.DBGWOT->currentIndex().data().toString(); }

    // A null parent makes the dialog a top-level window of its own.
    TFWOTWybierz Window{nullptr};
};

TEST_F(WOTWybierzTest, ADateSelectsTheEditionThatContainsItAndOkGivesThatEditionsFirstDay)
{
    struct Case {
        const char *What;
        QDate Date;
        // The sort clicks happen before SetData, so the choice is made in a list that is already
        // sorted.
        int Sorts; // title clicks before the date is set: 0 none, 1 ascending, 2 descending
        QDate Expected;
    };
    const Case cases[] = {
        {"inside the second edition", QDate(2026, 5, 20), 0, QDate(2025, 12, 14)},
        {"on the last day of the second edition", QDate(2026, 12, 12), 0, QDate(2025, 12, 14)},
        {"on the day after it", QDate(2026, 12, 13), 0, QDate(2026, 12, 13)},
        {"outside every edition: the first record stays", QDate(2030, 1, 1), 0, QDate(2024, 12, 15)},
        {"before every edition", QDate(2005, 7, 1), 0, QDate(2024, 12, 15)},
        {"inside, sorted ascending", QDate(2026, 5, 20), 1, QDate(2025, 12, 14)},
        {"inside, sorted descending", QDate(2026, 5, 20), 2, QDate(2025, 12, 14)},
        {"last day, sorted descending", QDate(2025, 12, 13), 2, QDate(2024, 12, 15)},
    };
    // The periods are bound again at the start of each case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Window.BindPeriods(ThreeEditions);
        for (int i = 0; i < c.Sorts; ++i)
            ClickTitle();
        // SetData makes current the row whose period contains the date. For a date outside every
        // period, the first record stays current. For example, the last day of the second edition
        // still selects the second edition, and the day after it selects the third.
        Window.SetData(c.Date);
        EXPECT_EQ(Window.GetData(), c.Expected);
        // The current row must show the same first day that GetData returns, whatever the sort
        // order.
        EXPECT_EQ(CurrentRowText(), c.Expected.toString("dd-MM-yyyy"));
    }
}

TEST_F(WOTWybierzTest, SortingAfterTheChoiceKeepsTheChosenEdition)
{
    Window.BindPeriods(ThreeEditions);
    Window.SetData(QDate(2026, 5, 20));
    // The choice is made before sorting. Two title clicks then sort descending, which puts the
    // latest edition at row 0, yet GetData still gives the chosen second edition.
    ClickTitle();
    EXPECT_EQ(Window.DBGWOT->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    ClickTitle();
    EXPECT_EQ(Window.DBGWOT->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_TRUE(Window.DBGWOT->horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(Window.DBGWOT->model()->index(0, 0).data().toString(), QStringLiteral("13-12-2026"));
    EXPECT_EQ(Window.GetData(), QDate(2025, 12, 14));
    // The record numbers in the row header follow the rows as they now stand.
    EXPECT_EQ(Window.DBGWOT->model()->headerData(0, Qt::Vertical).toInt(), 1);
}

TEST_F(WOTWybierzTest, DoubleClickOnARowClosesWithThatEdition)
{
    Window.BindPeriods(ThreeEditions);
    QTableView *grid = Window.DBGWOT;
    // Row 2 in bind order is the third edition.
    const QRect row = grid->visualRect(grid->model()->index(2, 0));
    // The single click makes the row current, and the double click then closes the dialog with it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(Window.result(), QDialog::Accepted);
    EXPECT_EQ(Window.GetData(), QDate(2026, 12, 13));
}

TEST_F(WOTWybierzTest, EnterInTheListClosesWithOk)
{
    Window.BindPeriods(ThreeEditions);
    // This date lies in the first edition, so Enter accepts that edition's first day.
    Window.SetData(QDate(2025, 1, 1));
    Window.DBGWOT->setFocus();
    QTest::keyClick(Window.DBGWOT, Qt::Key_Return);
    EXPECT_EQ(Window.result(), QDialog::Accepted);
    EXPECT_EQ(Window.GetData(), QDate(2024, 12, 15));
}

TEST_F(WOTWybierzTest, AnEmptyListAllowsOnlyCancel)
{
    // With an empty list, the OK action and button are disabled. Triggering the action or
    // double-clicking leaves the window open, and GetData returns an invalid date rather than
    // throwing.
    Window.BindPeriods({});
    EXPECT_FALSE(Window.AOK->isEnabled());
    EXPECT_FALSE(Window.BOK->isEnabled());
    Window.AOK->trigger();
    QTest::mouseDClick(Window.DBGWOT->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(Window.isVisible());
    EXPECT_FALSE(Window.GetData().isValid());
    QTest::mouseClick(Window.BAnuluj, Qt::LeftButton);
    EXPECT_EQ(Window.result(), QDialog::Rejected);
}

TEST_F(WOTWybierzTest, WithoutAListTheDateCanNeitherBeSetNorRead)
{
    // With no list bound, both SetData and GetData throw Exception with the same message.
    // ADD_FAILURE records a call that returned normally.
    for (const auto &call : std::vector<std::function<void()>>{[&] { Window.SetData(QDate(2026, 1, 1)); },
                                                                [&] { Window.GetData(); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Dla okna nie przypisano zbioru danych."));
        }
    }
    // Even after those calls, OK stays disabled.
    EXPECT_FALSE(Window.AOK->isEnabled());
}

TEST_F(WOTWybierzTest, ListIsReadOnlyWithTheDateColumnTitleAndAlternatingShade)
{
    Window.BindPeriods(ThreeEditions);
    QTableView *grid = Window.DBGWOT;
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Obowiązujący od"));
    EXPECT_EQ(grid->model()->columnCount(), 1);
    EXPECT_TRUE(grid->alternatingRowColors());
    // No trigger opens an editor: F2 below leaves no editor widget on the current cell.
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(grid->indexWidget(grid->currentIndex()), nullptr);
    EXPECT_EQ(Window.LWOTDostepne->text(), QStringLiteral("Dostępne wykazy odległości:"));
}

} // namespace

namespace {

// The list has one column: Home and End go to the first and the last edition (in a table
// they would move along the row and leave the edition as it was).
TEST_F(WOTWybierzTest, HomeAndEndReachTheFirstAndTheLastEdition)
{
    Window.BindPeriods(ThreeEditions);
    Window.DBGWOT->setFocus();
    // End and Home move through the rows of the single column. Unsorted, End reaches the latest
    // edition and Home the earliest.
    QTest::keyClick(Window.DBGWOT, Qt::Key_End);
    EXPECT_EQ(CurrentRowText(), QStringLiteral("13-12-2026"));
    QTest::keyClick(Window.DBGWOT, Qt::Key_Home);
    EXPECT_EQ(CurrentRowText(), QStringLiteral("15-12-2024"));
    // After two title clicks the list is sorted descending, so End now reaches the earliest
    // edition.
    ClickTitle();
    ClickTitle(); // descending
    QTest::keyClick(Window.DBGWOT, Qt::Key_End);
    EXPECT_EQ(CurrentRowText(), QStringLiteral("15-12-2024"));
}

} // namespace
