// What a watcher of a distance page hears: relationChanged once for every step that gives
// station 1 or 2 another station (or none), resultChanged once for every step that changes
// the figure, the candidates or the route shown; steps that change nothing say nothing.

#include "DistanceTestSupport.h"
#include "StationNumberEdit.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"
#include "MvGridView.h"

#include <QPushButton>
#include <QSignalSpy>
#include <functional>

namespace {

// Station numbers of the mini list as typed into the number field; IdOf turns each into the
// station's identifier.
constexpr int Kunowice = 88101;
constexpr int SlawkowPld = 71401;
constexpr int Poznan = 80002;
constexpr int Kutno = 31005;

// One step of the user or of the main window, and how often each signal is to follow it.
struct TStep {
    const char *What;
    std::function<void()> Do;
    // How many relationChanged signals must follow Do; 0 means the step must stay silent.
    int Relation;
    // How many resultChanged signals must follow Do, counted apart from Relation.
    int Result;
};

// The page is put into the shown window and given the list once, and then each step's two signal
// counts are checked by themselves.
class DistancePageSignalsTest : public TDistanceTest {
protected:
    // Hands the list to APage and then runs the steps, each watched on its own.
    void RunSteps(TFrOdleglosci *APage, const std::vector<TStep> &ASteps)
    {
        // The list is handed over before the spies exist, so whatever that first hand-over emits
        // is not counted against the first step.
        Layout->addWidget(APage);
        APage->SetStationsList(Stations());
        QApplication::processEvents();
        QSignalSpy relation(APage, &TFrOdleglosci::relationChanged);
        QSignalSpy result(APage, &TFrOdleglosci::resultChanged);
        for (const TStep &step : ASteps) {
            // Both spies are emptied before each step, so a count left over from one step cannot
            // pass or fail the next.
            relation.clear();
            result.clear();
            step.Do();
            EXPECT_EQ(relation.count(), step.Relation) << step.What;
            EXPECT_EQ(result.count(), step.Result) << step.What;
        }
        // Errors holds whatever the ErrorPresenter hook set up in SetUp received; any message
        // there fails the run, with all messages joined by '|'.
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    }

    // Selecting everything first makes the typed digits replace the old number rather than add to
    // it.
    static void TypeNumber(TFrStacja *AFrame, int ANumber)
    {
        AFrame->NENumer->setFocus(Qt::TabFocusReason);
        AFrame->NENumer->selectAll();
        // The number is padded to six digits with leading zeros, so 31005 is typed as "031005".
        QTest::keyClicks(AFrame->NENumer, QStringLiteral("%1").arg(ANumber, 6, 10, QLatin1Char('0')));
    }
    // The station chosen in the selection window.
    void Pick(TFrStacja *AFrame, int ANumber)
    {
        // The station pick hook takes this identifier from the front of PickAnswers and answers it
        // as the user's choice when bWybierz opens the window.
        PickAnswers.push_back(IdOf(ANumber));
        AFrame->bWybierz->click();
    }
    static void ClearNumber(TFrStacja *AFrame)
    {
        // Delete on the selected number empties the field, which is the way a user takes the
        // station away.
        AFrame->NENumer->setFocus(Qt::TabFocusReason);
        AFrame->NENumer->selectAll();
        QTest::keyClick(AFrame->NENumer, Qt::Key_Delete);
    }
};

TEST_F(DistancePageSignalsTest, TheMinimalDistancePageTellsEachChangeOnce)
{
    auto *page = new TFrOdlegloscMinimalna(Context(), &Window);
    RunSteps(page, {
        {"station 1 typed: no result without station 2", [&] { TypeNumber(page->FrStacja1, Poznan); }, 1, 0},
        {"station 2 typed: the candidates", [&] { TypeNumber(page->FrStacja2, Kutno); }, 1, 1},
        {"computed again", [&] { page->ComputeDistances(); }, 0, 0},
        {"the same list handed again", [&] { page->SetStationsList(Stations()); }, 0, 0},
        {"the same station 2 chosen in the window", [&] { Pick(page->FrStacja2, Kutno); }, 0, 0},
        {"another station 2 chosen in the window", [&] { Pick(page->FrStacja2, Kunowice); }, 1, 1},
        {"station 1 given by the main window", [&] {
             // Both calls together make up one step, so the page must tell the new station 1 and
             // the new figure only once over the two.
             page->FrStacja1->SetStationId(IdOf(SlawkowPld));
             page->ComputeDistances();
         }, 1, 1},
        {"station 2 deleted: the result goes", [&] { ClearNumber(page->FrStacja2); }, 1, 1},
        {"station 2 typed again", [&] { TypeNumber(page->FrStacja2, Kunowice); }, 1, 1},
    });
}

TEST_F(DistancePageSignalsTest, TheRealDistancePageTellsEachChangeOnce)
{
    auto *page = new TFrOdlegloscRzeczywista(Context(), &Window);
    TFrDrogaPrzewozuGrid *grid = page->FrDrogaPrzewozu;
    RunSteps(page, {
        {"station 1 typed: the route starts", [&] { TypeNumber(page->FrStacja1, Kunowice); }, 1, 1},
        {"station 2 typed: the route and its total", [&] { TypeNumber(page->FrStacja2, SlawkowPld); }, 1, 1},
        {"computed again", [&] { page->ComputeDistances(); }, 0, 0},
        {"the same list handed again", [&] { page->SetStationsList(Stations()); }, 0, 0},
        {"the same station 2 chosen in the window", [&] { Pick(page->FrStacja2, SlawkowPld); }, 0, 0},
        {"a junction added to the route", [&] {
             // Insert opens the selection window, which the queued answer fills with Poznań;
             // station 1 and station 2 stay, so only the route's result changes.
             PickAnswers.push_back(IdOf(Poznan));
             grid->SG->setFocus();
             QTest::keyClick(grid->SG, Qt::Key_Insert);
         }, 0, 1},
        {"the junction deleted from the route", [&] {
             // Row 2 is where the step above is expected to have put the junction; the queued Yes
             // answers the confirmation box.
             grid->SG->setCurrentRow(2);
             Answers.push_back(QMessageBox::Yes);
             QTest::keyClick(grid->SG, Qt::Key_Delete);
         }, 0, 1},
        {"deleting refused: the route stays", [&] {
             // The No answer makes the page keep the route, so neither signal may follow.
             grid->SG->setCurrentRow(2);
             Answers.push_back(QMessageBox::No);
             QTest::keyClick(grid->SG, Qt::Key_Delete);
         }, 0, 0},
        {"another station 2 chosen in the window", [&] { Pick(page->FrStacja2, Kutno); }, 1, 1},
    });
}

} // namespace
