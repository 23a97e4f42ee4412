// The main window with stand-in pages over a small two-edition list: date changes, taking
// stations over, keys, the status bar.

#include "AppTestSupport.h"
#include "setup/DysConfig.h"
#include "FakePages.h"
#include "MvStatusBar.h"
#include "import/WOTImporter.h"
#include "WotSource.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uMainForm.h"
#include "uSetDate.h"
#include "uWOTWybierz.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two editions of 2026: GAMMA (3) only in the first. In the broken variant the second
// edition gives DELTA a junction entry to GAMMA, so reading any day of it fails half way.
QString ImportList(const QString &ADir, bool ABrokenSecondEdition)
{
    // Builds the two-edition source with TWotSource and writes it as files under ADir/src. It then
    // imports those files into ADir/Dys.fdb and returns that database path for the settings file.
    TWotSource s;
    s.Edition("2026-01-01", "2026-06-30");
    s.Edition("2026-07-01", "2026-12-31");
    s.Station(1, 100, "ALFA");
    s.Station(2, 200, "BETA");
    // The two trailing dates limit GAMMA to the first edition, so a day from July onwards lists
    // three stations instead of four.
    s.Station(3, 300, "GAMMA", "N", false, {}, "2026-01-01", "2026-06-30");
    s.Station(4, 400, "DELTA");
    if (ABrokenSecondEdition)
        s.Junction(4, 3, 10, "2026-07-01", "2026-12-31");
    const QString source = ADir + "/src";
    QDir().mkpath(source);
    s.Write(source);
    const QString db = ADir + "/Dys.fdb";
    // WOTImport creates the database file from the written source.
    WOTImport(source, db);
    return db;
}

// 1 February 2026 lies inside the first edition (January to June), so all four stations are in
// force on it.
const QDate FirstEditionDay(2026, 2, 1);

class MainFormTest : public TAppWindowTest {
protected:
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
    }

    // Builds the whole window over the imported list. The steps run in order: import, write
    // DYS.ini naming the database, create the data modules over the same directory, then build the
    // form with the pages. ABroken selects the list whose second edition cannot be read.
    void Open(bool ABroken = false)
    {
        const QString db = ImportList(FDir.path(), ABroken);
        QFile ini(FDir.filePath("DYS.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The settings file holds just the [DB] section with the path returned by ImportList.
        ini.write(("[DB]\nDBFileName=" + db + "\n").toUtf8());
        ini.close();
        DMWOT = std::make_unique<TDMWOT>(FDir.path());
        // no-machine.ini is never written, so only the DYS.ini above carries settings.
        DMMain = std::make_unique<TDMMain>(*DMWOT, TDysConfig(FDir.path(), FDir.filePath("no-machine.ini")));
        TMainPages pages;
        auto stations = std::make_unique<TFakeStationsPage>();
        auto minimal = std::make_unique<TFakeDistancePage>();
        auto real = std::make_unique<TFakeDistancePage>();
        // Raw pointers are taken before ownership moves into TMainPages and then into the form.
        // They stay valid as long as Form lives, which TearDown ends first.
        Stations = stations.get();
        Minimal = minimal.get();
        Real = real.get();
        pages.Stations = std::move(stations);
        pages.Minimal = std::move(minimal);
        pages.Real = std::move(real);
        Form = std::make_unique<TFMainForm>(*DMWOT, *DMMain, std::move(pages),
                                            TVersionInfo({{"FileVersion", "2.0.1.7"}}));
        // As the start does, but for a day of the first edition.
        Form->ReadDataForDate(FirstEditionDay);
        // The window is shown and made active so that key clicks and focus checks reach its
        // widgets. Setup fails if it never becomes active.
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // Teardown order: the form goes first because it holds references to both modules, and DMMain
    // goes before the DMWOT it was built on.
    void TearDown() override
    {
        Form.reset();
        DMMain.reset();
        DMWOT.reset();
        TAppWindowTest::TearDown();
    }

    // Reads a panel through its widget's accessible name, which holds the panel's whole text.
    QString PanelText(int AIndex) const { return Form->StatusBar->PanelWidget(AIndex)->accessibleName(); }

    QTemporaryDir FDir;
    std::unique_ptr<TDMWOT> DMWOT;
    std::unique_ptr<TDMMain> DMMain;
    std::unique_ptr<TFMainForm> Form;
    TFakeStationsPage *Stations = nullptr;
    TFakeDistancePage *Minimal = nullptr;
    TFakeDistancePage *Real = nullptr;
};

TEST_F(MainFormTest, FirstShowHandsTheListToEveryPageAndFillsTheStatusBar)
{
    Open();
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Dystanser 2.0.1.7"));
    EXPECT_TRUE(Form->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Stations->List, DMWOT->Stations());
    // Both distance pages received the four-station list of the first edition.
    EXPECT_EQ(Minimal->LastCount, 4);
    EXPECT_EQ(Real->LastCount, 4);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSStations);
    EXPECT_TRUE(Stations->Grid->hasFocus());
    EXPECT_EQ(PanelText(TFMainForm::spCount), QStringLiteral("Liczba stacji: 4"));
    // The bar writes dates day-month-year, so 1 February 2026 appears as 01-02-2026.
    EXPECT_EQ(Form->StatusBar->PanelText(TFMainForm::spDate), QStringLiteral("Data: 01-02-2026"));
    EXPECT_EQ(PanelText(TFMainForm::spSource), QStringLiteral("Dane: WOT"));
    // One date format in the whole bar.
    EXPECT_EQ(PanelText(TFMainForm::spPeriod), QStringLiteral("Obowiązuje od: 01-01-2026"));
    // Minimum width of each of the five panels. Panel 1 (the hint panel) has none, marked by -1,
    // and is covered only by the sum check.
    const int widths[] = {120, -1, 130, 80, 170};
    int sum = 0;
    for (int i = 0; i < 5; ++i) {
        sum += Form->StatusBar->PanelWidth(i);
        if (widths[i] >= 0) {
            EXPECT_GE(Form->StatusBar->PanelWidth(i), widths[i]) << "panel " << i;
        }
    }
    // Together the panels fill the whole bar, so the hint panel takes what the others leave.
    EXPECT_EQ(sum, Form->StatusBar->width());
    // Every label and value fits its panel.
    QFont bold = Form->StatusBar->font();
    bold.setBold(true);
    for (int i : {0, 3, 4}) {
        const auto [label, value] = Form->PanelContent(i);
        EXPECT_LE(Form->StatusBar->fontMetrics().horizontalAdvance(label) + QFontMetrics(bold).horizontalAdvance(value) + 2,
                  Form->StatusBar->PanelWidth(i)) << "panel " << i;
    }
}

TEST_F(MainFormTest, TheSameDateAgainReadsNothingAndLeavesThePagesAlone)
{
    Open();
    // Every page has been handed the same number of lists so far, so one count serves for both the
    // Minimal and Stations checks.
    const int handed = Minimal->ListsHanded;
    // The first station object's address. If it is unchanged after ApplyDate, the list was not
    // read again.
    TWOTStationData *first = DMWOT->Stations()->Items(0);
    // FirstEditionDay is the date Open already read.
    Form->ApplyDate(FirstEditionDay);
    EXPECT_FALSE(DMWOT->Changed());
    EXPECT_EQ(DMWOT->Stations()->Items(0), first);
    EXPECT_EQ(Minimal->ListsHanded, handed);
    EXPECT_EQ(Stations->ListsHanded, handed);
    EXPECT_EQ(Form->StatusBar->PanelText(TFMainForm::spDate), QStringLiteral("Data: 01-02-2026"));
}

TEST_F(MainFormTest, ANewDateThroughTheDateWindowIsReadAndHandedToThePages)
{
    Open();
    const int handed = Real->ListsHanded;
    // WhenModal registers what to do once a TFSetDate window runs modally. It must be set before
    // the trigger, because the trigger blocks until that window closes.
    WhenModal<TFSetDate>([](TFSetDate *AWindow) {
        TypeDate(AWindow->DEDate, QStringLiteral("15-08-2026"));
        QTest::keyClick(AWindow->DEDate, Qt::Key_Return);
    });
    Form->ASetDate->trigger();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
    EXPECT_EQ(DMWOT->CurrentDate(), QDate(2026, 8, 15));
    EXPECT_EQ(Real->ListsHanded, handed + 1);
    // 15 August 2026 falls in the second edition, where GAMMA is absent: four stations minus one.
    EXPECT_EQ(Real->LastCount, 3) << "GAMMA is not in the second edition";
    EXPECT_EQ(Form->StatusBar->PanelText(TFMainForm::spDate), QStringLiteral("Data: 15-08-2026"));
    EXPECT_EQ(PanelText(TFMainForm::spCount), QStringLiteral("Liczba stacji: 3"));
    // The period panel moves to the start of the second edition.
    EXPECT_EQ(PanelText(TFMainForm::spPeriod), QStringLiteral("Obowiązuje od: 01-07-2026"));
}

// No edition covers 2027 or the days before 2026: such a date is refused with the tool's
// words and the days the editions do cover, as a warning, while the date window stays open
// with the date selected for typing over; the date, the list and the pages stay as they were.
TEST_F(MainFormTest, ADateWithoutAnEditionInForceIsRefusedInTheOpenDateWindow)
{
    Open();
    const int handed = Real->ListsHanded;
    const QString period = PanelText(TFMainForm::spPeriod);
    // One date after both editions and one before them.
    for (const char *typed : {"01-01-2030", "01-07-2005"}) {
        SCOPED_TRACE(typed);
        // Each date's messages are checked alone, so the lists kept by the fixture are emptied
        // first.
        Errors.clear();
        Boxes.clear();
        BoxIcons.clear();
        bool stayed = false;
        QString selected;
        WhenModal<TFSetDate>([&](TFSetDate *AWindow) {
            TypeDate(AWindow->DEDate, QString::fromLatin1(typed));
            QTest::keyClick(AWindow->DEDate, Qt::Key_Return);
            // Checked inside the callback, while the date window is still running after Return was
            // refused.
            stayed = AWindow->isVisible() && AWindow->focusWidget() == AWindow->DEDate;
            selected = SelectedDateText(AWindow->DEDate);
            // Closing the window lets the trigger return so the checks below can run.
            AWindow->reject();
        });
        Form->ASetDate->trigger();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
        // The covered range runs from the first edition's start to the second edition's end.
        EXPECT_EQ(Boxes, QStringList{QStringLiteral("Na dzień %1 nie obowiązuje żaden wykaz WOT.\n"
                                                    "Wykazy WOT otwartego pliku obowiązują od 01-01-2026 do 31-12-2026.")
                                         .arg(QString::fromLatin1(typed))});
        EXPECT_EQ(BoxIcons, QList<QMessageBox::Icon>{QMessageBox::Warning});
        EXPECT_TRUE(stayed);
        EXPECT_EQ(selected, QString::fromLatin1(typed));
        // The refused date changes nothing: the date, the station count, the pages and both panels
        // keep their values from Open.
        EXPECT_EQ(DMWOT->CurrentDate(), FirstEditionDay);
        EXPECT_EQ(DMWOT->Stations()->Count(), 4);
        EXPECT_EQ(Real->ListsHanded, handed);
        EXPECT_EQ(PanelText(TFMainForm::spPeriod), period);
        EXPECT_EQ(Form->StatusBar->PanelText(TFMainForm::spDate), QStringLiteral("Data: 01-02-2026"));
    }
}

TEST_F(MainFormTest, AnEditionChoiceMovesTheDateToItsFirstDay)
{
    Open();
    // The edition window opens on the edition in force; Down moves to the second edition and
    // Return chooses it.
    WhenModal<TFWOTWybierz>([](TFWOTWybierz *AWindow) {
        EXPECT_EQ(AWindow->GetData(), QDate(2026, 1, 1)) << "the edition in force is preselected";
        QTest::keyClick(AWindow->DBGWOT, Qt::Key_Down);
        QTest::keyClick(AWindow->DBGWOT, Qt::Key_Return);
    });
    Form->AWybierzWOT->trigger();
    // The chosen edition's first day, 1 July 2026, becomes the calculation date.
    EXPECT_EQ(DMWOT->CurrentDate(), QDate(2026, 7, 1));
    EXPECT_EQ(Form->StatusBar->PanelText(TFMainForm::spDate), QStringLiteral("Data: 01-07-2026"));
}

TEST_F(MainFormTest, StationsTakenOverInTurnFillTheFirstThenTheSecondThenReplaceTheFirst)
{
    Open();
    // The first take-over switches to the minimal distance page, and the count panel shrinks to
    // zero width there.
    Stations->TakeOver(1);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSDistanceMin);
    EXPECT_EQ(Form->StatusBar->PanelWidth(TFMainForm::spCount), 0);
    // Back to the stations page, so the next take-over starts from the same place.
    Form->PCPages->setCurrentWidget(Form->TSStations);
    Stations->TakeOver(2);
    EXPECT_EQ(Minimal->StationId(1), 1);
    EXPECT_EQ(Minimal->StationId(2), 2);
    // With both slots filled, station 3 replaces the first slot and station 2 stays. The slots
    // fill in the order 1, 2, 1.
    Stations->TakeOver(3);
    EXPECT_EQ(Minimal->StationId(1), 3);
    EXPECT_EQ(Minimal->StationId(2), 2);
    // Three take-overs gave three computations on the minimal distance page.
    EXPECT_EQ(Minimal->Computations, 3);
}

TEST_F(MainFormTest, EnterInADistancePageMovesOnButTheEnterThatClosedAModalWindowDoesNot)
{
    Open();
    Form->PCPages->setCurrentWidget(Form->TSDistanceMin);
    Minimal->Edits[0]->setFocus();
    // Return in a distance page moves focus from the first edit to the second.
    QTest::keyClick(Minimal->Edits[0], Qt::Key_Return);
    EXPECT_TRUE(Minimal->Edits[1]->hasFocus());

    // Enter goes down in the date window and closes it; its release comes to the main window.
    Minimal->Edits[1]->setFocus();
    // Only the press is sent inside the date window; that press closes it. The matching release is
    // sent below to the main window.
    WhenModal<TFSetDate>([](TFSetDate *AWindow) { QTest::keyPress(AWindow->DEDate, Qt::Key_Return); });
    Form->ASetDate->trigger();
    // The main window is made active again so that focus queries see its widgets after the modal
    // window.
    QApplication::setActiveWindow(Form.get());
    ASSERT_EQ(QApplication::focusWidget(), Minimal->Edits[1]);
    // A release with no press seen by this window does not move focus.
    QTest::keyRelease(Minimal->Edits[1], Qt::Key_Return);
    EXPECT_TRUE(Minimal->Edits[1]->hasFocus());

    // An Enter whose press came here while a window was open over this one does not either.
    QTest::keyPress(Minimal->Edits[1], Qt::Key_Return);
    WhenModal<TFSetDate>([](TFSetDate *AWindow) { AWindow->reject(); });
    Form->ASetDate->trigger();
    QApplication::setActiveWindow(Form.get());
    QTest::keyRelease(Minimal->Edits[1], Qt::Key_Return);
    EXPECT_TRUE(Minimal->Edits[1]->hasFocus());
}

TEST_F(MainFormTest, SelectNextOfADistancePageMovesTheFocusOn)
{
    Open();
    Form->PCPages->setCurrentWidget(Form->TSDistanceReal);
    Real->Edits[1]->setFocus();
    // Called directly on the page, SelectNext moves focus one edit further, from 1 to 2.
    Real->SelectNext();
    EXPECT_TRUE(Real->Edits[2]->hasFocus());
}

TEST_F(MainFormTest, CtrlDigitsSwitchPagesWithoutChangingTheStationCountPanel)
{
    Open();
    const int countWidth = Form->StatusBar->PanelWidth(TFMainForm::spCount);
    // On the stations page the count panel has its full width.
    EXPECT_GE(countWidth, 120);
    // Ctrl+2 from the grid opens the second page. A page switched by keyboard keeps the count
    // panel's width.
    QTest::keyClick(Stations->Grid, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSDistanceMin);
    EXPECT_EQ(Form->StatusBar->PanelWidth(TFMainForm::spCount), countWidth);
    // Keys go to whatever widget holds focus after each switch.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSDistanceReal);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSStations);
    // A page chosen by the user lays the bar out again.
    QTabBar *tabs = Form->PCPages->tabBar();
    // Clicking the tab at index 1 chooses the minimal distance page by mouse. The count panel
    // collapses and focus goes to the page's first edit.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(Form->StatusBar->PanelWidth(TFMainForm::spCount), 0);
    EXPECT_TRUE(Minimal->Edits[0]->hasFocus()) << "page entry";
}

// Ctrl let go before the digit: the digit's release comes without Ctrl, and the page changes
// all the same. A digit typed alone after that changes nothing.
TEST_F(MainFormTest, APageKeyWorksAlsoWhenCtrlIsLetGoFirst)
{
    Open();
    QWidget *grid = Stations->Grid;
    // The sequence is Ctrl down, 3 down with Ctrl, Ctrl up, then 3 up without Ctrl. The page
    // changes only on the digit's release.
    QTest::keyPress(grid, Qt::Key_Control, Qt::NoModifier);
    QTest::keyPress(grid, Qt::Key_3, Qt::ControlModifier);
    QTest::keyRelease(grid, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSStations) << "not before the digit is let go";
    QTest::keyRelease(grid, Qt::Key_3, Qt::NoModifier);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSDistanceReal);

    QWidget *focus = QApplication::focusWidget();
    // A plain 1, with no Ctrl held since the last page key, leaves the page as it is.
    QTest::keyClick(focus, Qt::Key_1, Qt::NoModifier);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSDistanceReal) << "a digit without Ctrl";
}

TEST_F(MainFormTest, TheStationCountFollowsTheFilter)
{
    Open();
    // Thousands are grouped with a no-break space: 1234 is shown as "1 234" with U+00A0. Zero is
    // shown as a bare 0.
    Stations->Filter(1234);
    EXPECT_EQ(PanelText(TFMainForm::spCount), QStringLiteral("Liczba stacji: 1\u00a0234"));
    Stations->Filter(0);
    EXPECT_EQ(PanelText(TFMainForm::spCount), QStringLiteral("Liczba stacji: 0"));
}

TEST_F(MainFormTest, HintsOfTheActionsGoToTheSecondPanel)
{
    Open();
    // The action's own status tip is sent as a status-tip event to the form, as a menu hover would
    // send it.
    QStatusTipEvent tip(Form->ASetDate->statusTip());
    QApplication::sendEvent(Form.get(), &tip);
    EXPECT_EQ(Form->StatusBar->PanelText(TFMainForm::spHint),
              QStringLiteral("Ustawienie daty, dla której są wykonywane obliczenia"));
}

TEST_F(MainFormTest, TheMenuHoldsItsActionsWithTheirShortcutsAndCategories)
{
    Open();
    // The menu bar holds exactly three top menus.
    const QList<QAction *> menus = Form->MainMenu->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Akcje"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Narzędzia"));
    EXPECT_EQ(menus[2]->text(), QStringLiteral("&Pomoc"));
    EXPECT_EQ(menus[1]->menu()->objectName(), QStringLiteral("MINarzedzia"));
    const QList<QAction *> akcje = menus[0]->menu()->actions();
    // nullptr marks the positions where a separator is expected.
    const QList<QAction *> expected = {Form->ASetDate, Form->AWybierzWOT, nullptr, Form->APrint, Form->ASavePdf,
                                       Form->AExportCsv, Form->AExportXlsx, nullptr, Form->AOpenWOT,
                                       Form->AImportWOT, nullptr, Form->AClose};
    ASSERT_EQ(akcje.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        if (expected[i])
            EXPECT_EQ(akcje[i], expected[i]) << i;
        else
            EXPECT_TRUE(akcje[i]->isSeparator()) << i;
    }
    EXPECT_EQ(Form->APrint->shortcut(), QKeySequence("Ctrl+P"));
    const QList<QAction *> narzedzia = menus[1]->menu()->actions();
    // For each tool, the test checks its action, object name, menu text and help context.
    const struct {
        QAction *Action;
        const char *Name;
        const char *Text;
        THelpContext Context;
    } tools[] = {
        {Form->ABatch, "ABatch", "&Obliczenia seryjne...", hcBatch},
        {Form->ADistanceTable, "ADistanceTable", "&Tabela odległości...", hcDistanceTable},
        {Form->ACompareEditions, "ACompareEditions", "&Porównaj wydania...", hcEditionComparison},
        {Form->AHistory, "AHistory", "&Historia obliczeń", hcHistory},
    };
    ASSERT_EQ(narzedzia.size(), std::size(tools));
    for (size_t i = 0; i < std::size(tools); ++i) {
        EXPECT_EQ(narzedzia[i], tools[i].Action) << i;
        EXPECT_EQ(tools[i].Action->objectName(), QString::fromLatin1(tools[i].Name));
        EXPECT_EQ(tools[i].Action->text(), QString::fromUtf8(tools[i].Text));
        // "category" and "helpContext" are dynamic properties; the help context is compared as an
        // int.
        EXPECT_EQ(tools[i].Action->property("category").toString(), QStringLiteral("Narzędzia"));
        EXPECT_EQ(tools[i].Action->property("helpContext").toInt(), int(tools[i].Context));
    }
    const QList<QAction *> pomoc = menus[2]->menu()->actions();
    // Three items in the help menu; the middle one is not checked by identity.
    ASSERT_EQ(pomoc.size(), 3);
    EXPECT_EQ(pomoc[0], Form->AHelpIndex);
    EXPECT_EQ(pomoc[2], Form->AAbout);
    EXPECT_EQ(Form->ASetDate->shortcut(), QKeySequence("Ctrl+D"));
    EXPECT_EQ(Form->AWybierzWOT->shortcut(), QKeySequence("Ctrl+W"));
    EXPECT_EQ(Form->AHelpIndex->shortcut(), QKeySequence("Ctrl+F1"));
    EXPECT_EQ(Form->AClose->shortcut(), QKeySequence("Alt+F4"));
    EXPECT_EQ(Form->AAbout->property("category").toString(), QStringLiteral("Pomoc"));
    EXPECT_EQ(Form->AClose->property("category").toString(), QStringLiteral("Akcje"));
}

TEST_F(MainFormTest, F1ShowsTheTopicOfTheActivePageAndCtrlF1TheIndex)
{
    Open();
    // F1 on the grid and on the tab bar (both on the stations page), F1 on an edit of the real
    // distance page, then Ctrl+F1. HelpTopics records the four topics in that order.
    QTest::keyClick(Stations->Grid, Qt::Key_F1);
    Form->PCPages->tabBar()->setFocus();
    QTest::keyClick(Form->PCPages->tabBar(), Qt::Key_F1);
    QTest::keyClick(Stations->Grid, Qt::Key_3, Qt::ControlModifier);
    Real->Edits[0]->setFocus();
    QTest::keyClick(Real->Edits[0], Qt::Key_F1);
    QTest::keyClick(Real->Edits[0], Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(HelpTopics, (QList<int>{100, 100, 120, 0}));
}

TEST_F(MainFormTest, AFailedReadOfANewDateLeavesTheListItsDateAndThePages)
{
    // The broken list: Open reads the first edition normally.
    Open(true);
    ASSERT_EQ(Real->LastCount, 4);
    // The list object's address. After the failed read it must be the same object, not a new one.
    const TWOTStationsList *before = DMWOT->Stations();
    const int handed = Real->ListsHanded;
    WhenModal<TFSetDate>([](TFSetDate *AWindow) {
        TypeDate(AWindow->DEDate, QStringLiteral("15-08-2026"));
        QTest::keyClick(AWindow->DEDate, Qt::Key_Return);
    });
    Form->ASetDate->trigger();
    // The failure is reported once, naming the missing junction station's id, 3.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], QStringLiteral("Nie znaleziono stacji węzłowej o identyfikatorze: 3"));
    // Nothing was read again: the module keeps its list and date, the pages what they held.
    EXPECT_EQ(DMWOT->CurrentDate(), FirstEditionDay);
    EXPECT_EQ(DMWOT->Stations(), before);
    EXPECT_EQ(DMWOT->Stations()->Count(), 4);
    EXPECT_EQ(Stations->List, before);
    for (TFakeDistancePage *page : {Minimal, Real}) {
        EXPECT_EQ(page->ListsHanded, handed);
        EXPECT_EQ(page->LastCount, 4);
    }
    EXPECT_EQ(Form->StatusBar->PanelText(TFMainForm::spDate), QStringLiteral("Data: 01-02-2026"));
    // The window goes on working: another date of the first edition reads normally.
    Form->ApplyDate(QDate(2026, 3, 1));
    EXPECT_EQ(DMWOT->CurrentDate(), QDate(2026, 3, 1));
    EXPECT_EQ(Real->ListsHanded, handed + 1);
}

} // namespace

namespace {

// Every item of a menu has its own access letter, so Alt and the letter reach it.
TEST_F(MainFormTest, EveryMenuItemHasItsOwnAccessLetter)
{
    Open();
    // Access letters are compared within each top menu separately.
    for (QAction *menu : Form->MainMenu->actions()) {
        QSet<QChar> letters;
        for (const QAction *item : menu->menu()->actions()) {
            if (item->isSeparator())
                continue;
            const QString text = item->text();
            const qsizetype amp = text.indexOf(u'&');
            // Each item needs an '&' followed by a character, and that character is the access
            // letter.
            ASSERT_TRUE(amp >= 0 && amp + 1 < text.size()) << text.toStdString();
            // The letter is lowercased, so "&A" and "&a" count as the same.
            const QChar letter = text.at(amp + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
            letters.insert(letter);
        }
    }
}

} // namespace
