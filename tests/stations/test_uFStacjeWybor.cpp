// The station selection window: placement inside the available area, Enter and Esc (an Esc
// pressed elsewhere does not close it), the count in the status bar, the preselection and
// the busy cursor of the caller.
#include "BusyCursor.h"
#include "MvHelp.h"
#include "PopupMenuProbe.h"
#include "StationsTestSupport.h"
#include "uFStacjeWybor.h"
#include "uFrStacjeGrid.h"
#include "GridDelegate.h"
#include "GridTableModel.h"
#include "MvGridView.h"

#include <QScreen>
#include <QStatusBar>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using namespace StationsTest;

namespace {

// Every case opens the module anew on the per-process database copy and hands the grid its eight
// stations, in name order.
class StacjaWyborTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module = OpenModule();
        Window = std::make_unique<TFStacjaWybor>();
        Window->FrStacjeGrid->SetStationsList(Module->Stations());
    }
    void TearDown() override
    {
        // The help hook is cleared before the window goes, so a hook holding a test's locals does
        // not outlive that test.
        SetHelpHook({});
        Window.reset();
    }
    // Runs the window modally; AWhileShown acts on it once it is up.
    int RunModal(const std::function<void()> &AWhileShown)
    {
        // A zero-delay timer fires only once exec() runs its event loop, so AWhileShown acts on
        // the window while it is modal.
        QTimer::singleShot(0, Window.get(), [this, AWhileShown] {
            (void)QTest::qWaitForWindowActive(Window.get());
            AWhileShown();
            if (Window->isVisible())
                Window->done(-1); // the test did not close it
        });
        return Window->exec();
    }
    QString Status() const { return Window->StatusBar->currentMessage(); }
    QString CurrentName() const
    {
        // Column 2 is the column these tests read as the station name.
        return Window->FrStacjeGrid->SG->CellText(2, Window->FrStacjeGrid->SG->currentRow());
    }

    std::unique_ptr<TDMWOT> Module;
    std::unique_ptr<TFStacjaWybor> Window;
};

TEST_F(StacjaWyborTest, IsAToolWindowWithItsCaptionAndSize)
{
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Wybór stacji"));
    EXPECT_TRUE(Window->windowFlags() & Qt::Tool);
    EXPECT_GE(Window->width(), 651);
    // The width is only bounded from below; it grows with the longest name.
    EXPECT_EQ(Window->height(), 410);
    // Wide enough that every column shows without a sideways scroll bar.
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    // This can only be judged once the window is shown and laid out, so it is checked after the
    // expose wait.
    EXPECT_FALSE(Window->FrStacjeGrid->SG->horizontalScrollBar()->isVisible());
    Window->hide();
    EXPECT_EQ(Window->StatusBar->height(), 19);
    EXPECT_TRUE(Window->FrStacjeGrid->ASelect->isEnabled());
    EXPECT_TRUE(Window->FrStacjeGrid->AClose->isEnabled());
}

// The window is as wide as the longest name of its list needs ("SŁAWKÓW LHS / SŁAWKÓW
// POŁUDNIOWY" here): no name is cut.
TEST_F(StacjaWyborTest, EveryNameOfTheListShowsWhole)
{
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    const TMvGridView *grid = Window->FrStacjeGrid->SG;
    // The usable text width is the name column minus the delegate's margin on each side.
    const int room = grid->columnWidth(2) - 2 * GridDelegate::TextMargin;
    ASSERT_GT(grid->model()->rowCount(), 0);
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const QString name = grid->CellText(2, r);
        // Each name is measured in the font the grid reports for that cell, since rows may be
        // drawn in different fonts.
        const QFont font = grid->CellLook(2, r).Font;
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(name), room) << name.toStdString();
    }
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    const QRect area = Window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(Window->geometry())) << "still on the screen";
}

TEST_F(StacjaWyborTest, PlacementKeepsTheWindowInsideTheAvailableArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Expectations use the frame size, so placement keeps the whole framed window inside the area,
    // 10 px from the edge it would cross.
    const QSize size = Window->frameGeometry().size();
    struct Case {
        const char *Name;
        QPoint Point;
        QPoint Expected;
    };
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    // Example "beyond the right": the window is at least 651 wide, so a point 100 px from the
    // right edge cannot hold it. x becomes right − width − 10, and y is left unchanged.
    const Case cases[] = {
        {"inside", QPoint(area.x() + 20, area.y() + 30), QPoint(area.x() + 20, area.y() + 30)},
        {"negative x", QPoint(-5, area.y() + 30), QPoint(10, area.y() + 30)},
        {"beyond the right", QPoint(right - 100, area.y() + 30), QPoint(right - size.width() - 10, area.y() + 30)},
        {"beyond the bottom", QPoint(area.x() + 20, bottom - 50), QPoint(area.x() + 20, bottom - size.height() - 10)},
        {"beyond both", QPoint(right - 1, bottom - 1),
         QPoint(right - size.width() - 10, bottom - size.height() - 10)},
    };
    for (const Case &c : cases) {
        Window->SetPosition(c.Point);
        EXPECT_EQ(Window->pos(), c.Expected) << c.Name;
    }
}

TEST_F(StacjaWyborTest, EnterChoosesTheStationOfTheCurrentRow)
{
    // After this preset text the grid, not the edit, has focus, with TARNÓW (id 5) as the current
    // row.
    Window->FrStacjeGrid->SetFilterText(QStringLiteral("TAR"), true);
    int selectedOnClose = -1;
    const int result = RunModal([&] {
        EXPECT_TRUE(Window->FrStacjeGrid->SG->hasFocus());
        EXPECT_EQ(CurrentName(), QStringLiteral("TARNÓW"));
        QTest::keyClick(Window->FrStacjeGrid->SG, Qt::Key_Return);
        // Read inside the modal run, right after Enter, to show the id is already set when Enter
        // is handled.
        selectedOnClose = Window->SelectedId();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Window->SelectedId(), 5);
    EXPECT_EQ(selectedOnClose, 5);
}

TEST_F(StacjaWyborTest, EnterFromTheFilterEditAndADoubleClickChooseToo)
{
    EXPECT_EQ(RunModal([&] {
                  Window->FrStacjeGrid->EFilter->setFocus();
                  // Lower-case typing still finds the upper-case ZAKOPANE (id 8), and Enter in the
                  // edit accepts as Enter in the grid does.
                  QTest::keyClicks(Window->FrStacjeGrid->EFilter, "zak");
                  QTest::keyClick(Window->FrStacjeGrid->EFilter, Qt::Key_Return);
              }),
              QDialog::Accepted);
    EXPECT_EQ(Window->SelectedId(), 8);
    Window->FrStacjeGrid->ClearFilters();
    // The filters are cleared first so the preselected BIECZ WĄSKOTOROWY (id 6) is in the list;
    // the double click then lands on its name cell.
    Window->SetSelectedId(6);
    EXPECT_EQ(RunModal([&] {
                  TMvGridView *sg = Window->FrStacjeGrid->SG;
                  QTest::mouseDClick(sg->viewport(), Qt::LeftButton, {}, sg->CellRect(2, sg->currentRow()).center());
              }),
              QDialog::Accepted);
    EXPECT_EQ(Window->SelectedId(), 6);
}

TEST_F(StacjaWyborTest, EscClosesOnlyWhenItsPressBelongedToTheWindow)
{
    bool stillOpenAfterForeignRelease = false;
    const int result = RunModal([&] {
        // The release of an Esc pressed in another window.
        QTest::keyRelease(Window->FrStacjeGrid->SG, Qt::Key_Escape);
        stillOpenAfterForeignRelease = Window->isVisible();
        QTest::keyClick(Window->FrStacjeGrid->SG, Qt::Key_Escape);
    });
    EXPECT_TRUE(stillOpenAfterForeignRelease);
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(StacjaWyborTest, StatusTextCountsTheStationsThatPass)
{
    EXPECT_EQ(Status(), QStringLiteral("Liczba dostępnych stacji: 8"));
    // Each filter change updates the status count at once: 8 unfiltered, 1 with the narrow button
    // down, 0 once "XYZ" is also typed.
    QTest::mouseClick(Window->FrStacjeGrid->SBNarrow, Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("Liczba dostępnych stacji: 1"));
    QTest::keyClicks(Window->FrStacjeGrid->EFilter, "XYZ");
    EXPECT_EQ(Status(), QStringLiteral("Liczba dostępnych stacji: 0"));
}

TEST_F(StacjaWyborTest, ATextThatMatchesNothingShowsAllStations)
{
    // Typed "XYZ" leaves 0 rows in the count test, but text set this way that matches nothing is
    // dropped, and all 8 stations stay listed.
    Window->FrStacjeGrid->SetFilterText(QStringLiteral("NIEMA"), true);
    EXPECT_TRUE(Window->FrStacjeGrid->EFilter->text().isEmpty());
    EXPECT_EQ(Window->FrStacjeGrid->SG->model()->rowCount(), 8);
    EXPECT_EQ(Status(), QStringLiteral("Liczba dostępnych stacji: 8"));
}

TEST_F(StacjaWyborTest, OkOnAnEmptyRowGivesNoStation)
{
    EXPECT_EQ(RunModal([&] {
                  QTest::keyClicks(Window->FrStacjeGrid->EFilter, "XYZ");
                  // Accepting with no row current still returns Accepted, with SelectedId 0
                  // meaning no station.
                  QTest::keyClick(Window->FrStacjeGrid->EFilter, Qt::Key_Return);
              }),
              QDialog::Accepted);
    EXPECT_EQ(Window->SelectedId(), 0);
}

TEST_F(StacjaWyborTest, SuspendsTheCallersBusyCursorWhileShown)
{
    BeginBusyCursor();
    // It starts as WaitCursor so the check fails if the modal callback never ran.
    Qt::CursorShape shownInside = Qt::WaitCursor;
    int help = 0;
    SetHelpHook([&](int AContext) { help = AContext; });
    RunModal([&] {
        shownInside = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        QTest::keyClick(Window->FrStacjeGrid->SG, Qt::Key_F1);
        QTest::keyClick(Window->FrStacjeGrid->SG, Qt::Key_Escape);
    });
    EXPECT_NE(shownInside, Qt::WaitCursor);
    // F1 in this window asks for help context 202.
    EXPECT_EQ(help, 202);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    // After the window closes, the caller's wait cursor is back until EndBusyCursor removes it.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EndBusyCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StacjaWyborTest, ThePreselectedStationIsCentredAndThePopupMenuOpens)
{
    // Enough rows for the grid to scroll: the other stations many times over, Tarnów once
    // in the middle.
    TWOTStationData *tarnow = Module->Stations()->FindByName(QStringLiteral("TARNÓW"));
    TWOTStationsList many(false);
    // Seven other stations per round over 12 rounds, with Tarnów added before round 6. That puts
    // it at index 6 × 7 = 42 of 85 rows, the exact middle.
    for (int round = 0; round < 12; ++round) {
        if (round == 6)
            many.Add(tarnow);
        for (TWOTStationData *s : *Module->Stations())
            if (s != tarnow)
                many.Add(s);
    }
    Window->FrStacjeGrid->SetStationsList(&many);
    const int wanted = tarnow->Id();
    Window->SetSelectedId(wanted);
    int above = -1;
    int below = -1;
    TOpenedMenu menu;
    RunModal([&] {
        TMvGridView *sg = Window->FrStacjeGrid->SG;
        // The rows shown above and below the current one. above > 3 rules out a current row left
        // at the top edge; a difference of at most 1 means it is centred.
        above = sg->currentRow() - sg->firstVisibleRow();
        below = sg->firstVisibleRow() + sg->VisibleRowCount() - 1 - sg->currentRow();
        // Opened with the menu key while the modal loop runs, so the menu belongs to the live
        // window.
        menu = OpenPopupMenu(sg, TMenuTrigger::MenuKey);
    });
    EXPECT_EQ(Window->SelectedId(), wanted);
    EXPECT_GT(above, 3);
    EXPECT_LE(std::abs(above - below), 1);
    EXPECT_TRUE(menu.Opened);
    EXPECT_EQ(menu.Items.value(0), QStringLiteral("Wybierz"));
    for (const QString &item : {QStringLiteral("Czyść"), QStringLiteral("Zamknij")})
        EXPECT_TRUE(menu.Items.contains(item)) << item.toStdString();
}

} // namespace
