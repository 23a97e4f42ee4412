// The main window with the program's own distance pages over the sample list, whose later
// edition (from 13 December 2026) closes Płyćwia.

#include "AppTestSupport.h"
#include "setup/DysConfig.h"
#include "FbTestDatabase.h"
#include "StationNumberEdit.h"
#include "import/WOTImporter.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"
#include "uFrStacje.h"
#include "MvStatusBar.h"
#include "MvGridView.h"
#include "uMainForm.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These are station ids of the sample list. The date test needs Plycwia to be found on
// LastDayOfOldEdition and not on FirstDayOfNewEdition, and Kutno to stay on both.
const int Plycwia = 10163;
const int Kutno = 30110;
const int Koluszki = 10194;
// The two dates are consecutive days. ApplyDate from the first to the second moves the window from
// one edition to the next.
const QDate LastDayOfOldEdition(2026, 12, 12);
const QDate FirstDayOfNewEdition(2026, 12, 13);

class MainFormPagesTest : public TSampleMainWindowTest {
protected:
    // The window opens on the old edition's last day, so Plycwia is still on the list. It must be
    // active before key clicks can reach a focus widget. The frames are found by type under each
    // tab page, and the tests use them without checks, so the assert stops a test that could not
    // find one.
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        OpenSampleWindow(LastDayOfOldEdition);
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Minimal = Form->TSDistanceMin->findChild<TFrOdlegloscMinimalna *>();
        Real = Form->TSDistanceReal->findChild<TFrOdlegloscRzeczywista *>();
        Stations = Form->TSStations->findChild<TFrStacje *>();
        ASSERT_TRUE(Minimal && Real && Stations);
    }

    // Selects the station in the stations grid and presses Enter there.
    void TakeOverWithEnter(int AId)
    {
        // The shortcut goes to whichever widget holds focus. After an earlier take-over that
        // widget sits inside the distance page, and the stations grid has to be brought back
        // before another station can be taken.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::ControlModifier);
        // The selection is checked at once, so an id that is not on the list fails here rather
        // than later as a wrong station.
        Stations->SetSelectedId(AId);
        ASSERT_EQ(Stations->SelectedId(), AId);
        // The grid itself must hold focus, because the Enter that takes the station over is
        // handled there.
        Stations->SG->setFocus();
        QTest::keyClick(Stations->SG, Qt::Key_Return);
    }


    // These frames belong to the window's tab pages and stay valid while Form lives.
    TFrOdlegloscMinimalna *Minimal = nullptr;
    TFrOdlegloscRzeczywista *Real = nullptr;
    TFrStacje *Stations = nullptr;
};

TEST_F(MainFormPagesTest, StationsTakenOverWithEnterInTurnGiveTheRelationsAToBThenCToB)
{
    // The first Enter fills station 1 and switches to the minimal page. The second fills station
    // 2, which completes the pair and fills Distances. The third replaces station 1 and keeps
    // station 2, which gives the relation C to B.
    TakeOverWithEnter(Koluszki);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSDistanceMin);
    TakeOverWithEnter(Kutno);
    EXPECT_EQ(Minimal->FrStacja1->StationId(), Koluszki);
    EXPECT_EQ(Minimal->FrStacja2->StationId(), Kutno);
    EXPECT_GT(Minimal->Distances()->Count(), 0);
    TakeOverWithEnter(Plycwia);
    EXPECT_EQ(Minimal->FrStacja1->StationId(), Plycwia);
    EXPECT_EQ(Minimal->FrStacja2->StationId(), Kutno);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSDistanceMin);
    EXPECT_TRUE(Minimal->isAncestorOf(QApplication::focusWidget())) << "the page is entered";
}

TEST_F(MainFormPagesTest, EnterInTheFilterTakesTheFoundStationOver)
{
    Stations->EFilter->setFocus();
    // The typed number carries a leading zero and still selects Kutno, as the assert checks.
    QTest::keyClicks(Stations->EFilter, "030110");
    ASSERT_EQ(Stations->SelectedId(), Kutno);
    // Enter in the filter takes the station over like Enter in the grid. Nothing is filled yet, so
    // it lands in station 1.
    QTest::keyClick(Stations->EFilter, Qt::Key_Return);
    EXPECT_EQ(Minimal->FrStacja1->StationId(), Kutno);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSDistanceMin);
}

TEST_F(MainFormPagesTest, TheStationCountFollowsTheStationsPagesFilter)
{
    const int all = DMWOT->Stations()->Count();
    // The count is read from the status panel's accessible name. The expected text formats the
    // number with the Polish locale, so a thousands separator matches the panel's text.
    const auto countText = [&] { return Form->StatusBar->PanelWidget(TFMainForm::spCount)->accessibleName(); };
    const auto expected = [](int ACount) {
        return QStringLiteral("Liczba stacji: ") + QLocale(QLocale::Polish).toString(ACount);
    };
    EXPECT_EQ(countText(), expected(all));
    Stations->EFilter->setFocus();
    // This filter must narrow the list without emptying it, so that the count visibly changes both
    // ways.
    QTest::keyClicks(Stations->EFilter, "301");
    const int filtered = Stations->RowCount();
    EXPECT_LT(filtered, all);
    EXPECT_GT(filtered, 0);
    EXPECT_EQ(countText(), expected(filtered));
    Stations->ClearFilters();
    EXPECT_EQ(countText(), expected(all));
}

// Whichever page is shown, each distance page that loses a station says so, in words of its
// own: only page 3 has a carriage route.
TEST_F(MainFormPagesTest, ADateWithoutAStationWarnsOnTheDistancePagesAndClearsThatStation)
{
    // The whole scenario runs once for each shown page. It first returns to the old edition, so
    // that Plycwia can be set again in each round.
    for (QWidget *shown : {Form->TSStations, Form->TSDistanceMin, Form->TSDistanceReal}) {
        SCOPED_TRACE(shown->objectName().toStdString());
        Form->ApplyDate(LastDayOfOldEdition);
        Form->PCPages->setCurrentWidget(shown);
        // Both frames are reached through their common base, so each gets the same pair: Plycwia
        // as station 1 and Kutno as station 2.
        for (TFrOdleglosci *page : {static_cast<TFrOdleglosci *>(Minimal), static_cast<TFrOdleglosci *>(Real)}) {
            page->FrStacja1->SetStationId(Plycwia);
            page->FrStacja2->SetStationId(Kutno);
        }
        // This proves Plycwia was really set; otherwise the zero checked later would prove
        // nothing.
        ASSERT_EQ(Minimal->FrStacja1->StationId(), Plycwia);
        // Only the warnings raised by the date change are counted.
        Boxes.clear();

        Form->ApplyDate(FirstDayOfNewEdition);

        EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
        // There is one box per distance page, whichever page is shown. The first belongs to the
        // minimal page and the second, which mentions the carriage route, to the real-distance
        // page.
        ASSERT_EQ(Boxes.size(), 2);
        for (const QString &box : Boxes)
            EXPECT_TRUE(box.startsWith("Jedna lub więcej stacji nie zostało znalezionych w tabeli WOT dla podanej daty.\n"
                                       "Nieznalezione stacje"))
                << box.toStdString();
        EXPECT_FALSE(Boxes[0].contains(QStringLiteral("drogi przewozu")));
        EXPECT_TRUE(Boxes[1].contains(QStringLiteral("drogi przewozu")));
        for (TFrOdleglosci *page : {static_cast<TFrOdleglosci *>(Minimal), static_cast<TFrOdleglosci *>(Real)}) {
            // The station missing from the new edition is cleared to 0, and the station still on
            // the list is kept.
            EXPECT_EQ(page->FrStacja1->StationId(), 0) << page->objectName().toStdString();
            EXPECT_EQ(page->FrStacja2->StationId(), Kutno) << page->objectName().toStdString();
        }
    }
}

// A warning's box runs the event loop (paints, the screen reader, focus changes that ask the
// route which entries can change). By then every page must hold the new list: no route
// entry may still point at a station of the list that the re-read freed.
TEST_F(MainFormPagesTest, WhileAWarningIsOpenNoPageHoldsStationsOfTheFreedList)
{
    Form->PCPages->setCurrentWidget(Form->TSDistanceMin);
    Minimal->FrStacja1->SetStationId(Plycwia);
    Minimal->FrStacja2->SetStationId(Kutno);
    Real->FrStacja2->SetStationId(Kutno);
    // Two route entries are added, so the hook below has stations to check while the box is up.
    Real->FrDrogaPrzewozu->StationAdd(Kutno, sgKoncowa, skPoczatkowa, true);
    Real->FrDrogaPrzewozu->StationAdd(Koluszki, sgPoczatkowa, skPoczatkowa, true);
    Real->FrStacja1->SetStationId(Koluszki);
    ASSERT_GE(Real->FrDrogaPrzewozu->StationsSelected()->Count(), 2);
    int boxes = 0;
    // The hook runs where the box would be shown. Its checks therefore see the route as it stands
    // during the warning: each entry's station pointer must equal the current list's lookup by id.
    // Returning Ok answers the box.
    SetMessageBoxHook([&](QMessageBox &) {
        ++boxes;
        for (const TWOTSelectedStationData *e : *Real->FrDrogaPrzewozu->StationsSelected())
            EXPECT_EQ(e->Station(), DMWOT->Stations()->FindById(e->StationId())) << e->StationId();
        return QMessageBox::Ok;
    });
    Form->ApplyDate(FirstDayOfNewEdition);
    // At least one box must have appeared, or the checks in the hook never ran.
    EXPECT_GE(boxes, 1);
}

TEST_F(MainFormPagesTest, AStationTakenOverComputesTheMinimalDistance)
{
    // Without the stations page the take-over is driven through the page slot itself.
    TDistancePageSlot &minimal = *Form->Pages().Minimal;
    // The first argument picks the station field (1 or 2). ComputeDistances needs both fields
    // filled.
    minimal.SetStationId(1, Koluszki);
    minimal.SetStationId(2, Kutno);
    minimal.ComputeDistances();
    EXPECT_GT(Minimal->Distances()->Count(), 0);
}

TEST_F(MainFormPagesTest, EnterInAStationFieldMovesTheFocusOn)
{
    // Ctrl+2 goes to the focused widget, or to the form when nothing has focus. The next assert
    // shows that it selects the minimal-distance page.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form.get(), Qt::Key_2,
                    Qt::ControlModifier);
    ASSERT_EQ(Form->PCPages->currentWidget(), Form->TSDistanceMin);
    Minimal->FrStacja1->NENumer->setFocus();
    ASSERT_TRUE(Minimal->FrStacja1->NENumer->hasFocus());
    // Enter in the number field must move focus on to another widget, and that widget must stay
    // inside the same page.
    QTest::keyClick(Minimal->FrStacja1->NENumer, Qt::Key_Return);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_NE(focus, Minimal->FrStacja1->NENumer);
    EXPECT_TRUE(Minimal->isAncestorOf(focus));
}

TEST_F(MainFormPagesTest, F1InAStationFieldShowsTheRelationTopic)
{
    // InstallHelpKey records the topic that F1 asks for in HelpTopics, so the test can read back
    // which topic was requested.
    InstallHelpKey();
    Form->PCPages->setCurrentWidget(Form->TSDistanceReal);
    Real->FrStacja2->ENazwa->setFocus();
    QTest::keyClick(Real->FrStacja2->ENazwa, Qt::Key_F1);
    // Exactly one request is expected, with the topic for the station field of the real-distance
    // page.
    ASSERT_EQ(HelpTopics.size(), 1);
    EXPECT_EQ(HelpTopics[0], 201);
}

} // namespace
