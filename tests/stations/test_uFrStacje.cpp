// The stations page: the memo and the junction list follow the current station, "Idź do
// stacji" with its question when the filters hide the target, F1.
#include "CaptionPanel.h"
#include "MvHelp.h"
#include "PopupMenuProbe.h"
#include "StationsTestSupport.h"
#include "uFrStacje.h"
#include "uFrStacjeWezlowe.h"

#include <QPlainTextEdit>
#include <QToolButton>

using namespace StationsTest;

namespace {

class StacjePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both side panels are on and the grid has focus in an active window, so key clicks reach
        // it. The junction grid's actions can then depend on focus.
        Module = OpenModule();
        Page = std::make_unique<TFrStacje>();
        Page->resize(900, 500);
        Page->SetInfoVisible(true);
        Page->SetJunctionsVisible(true);
        Page->SetStationsList(Module->Stations());
        ShowFocused(Page.get(), Page->SG);
    }
    void TearDown() override
    {
        SetHelpHook({});
        Page.reset();
    }
    QString CurrentName() const { return Page->SG->CellText(2, Page->SG->currentRow()); }
    // Each entry reads "name/distance" from columns 1 and 2 of the junction grid.
    QStringList JunctionNames() const
    {
        QStringList names;
        TMvGridView *sg = Page->FrStacjeWezlowe->SG;
        for (int r = 0; r < sg->model()->rowCount(); ++r)
            names << sg->CellText(1, r) + u'/' + sg->CellText(2, r);
        return names;
    }
    // FindByName is dereferenced without a check, so only names in the fixture may be passed.
    int IdOf(const QString &AName) const { return Module->Stations()->FindByName(AName)->Id(); }

    std::unique_ptr<TDMWOT> Module;
    std::unique_ptr<TFrStacje> Page;
};

TEST_F(StacjePageTest, MemoAndJunctionListFollowTheArrowKeys)
{
    EXPECT_EQ(Page->pStacjeWezlowe->Caption(), QStringLiteral("Stacje węzłowe:"));
    EXPECT_EQ(Page->FrStacjeWezlowe->SG->HeaderTexts(), QStringList({"Lp.", "Nazwa", "Odległość"}));
    struct Row {
        QString Name;
        QString Memo;
        QStringList Junctions;
    };
    // The stations come in name order from BIECZ, so each Down moves to the next row here. Six of
    // the eight are visited.
    const Row rows[] = {
        {"BIECZ WĄSKOTOROWY", "WG - Wagonowe", {QStringLiteral("TARNÓW/30")}},
        {"BOCHNIA KRAKOWSKA", "WG - Wagonowe", {QStringLiteral("KRAKÓW GŁÓWNY/40"), QStringLiteral("TARNÓW/25")}},
        {"HRUBIESZÓW LHS", "WG - Wagonowe", {}},
        {"KRAKÓW GŁÓWNY", QStringLiteral("WG - Wagonowe\nZP - Zdawcze przesyłek"), {}},
        {"KRAKÓW PŁASZÓW", "WG - Wagonowe", {QStringLiteral("KRAKÓW GŁÓWNY/5")}},
        {"PRZYKRAKOWIE", QStringLiteral("Stacja zamknięta dla odprawy przesyłek"), {QStringLiteral("KRAKÓW GŁÓWNY/12")}},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(CurrentName(), row.Name);
        EXPECT_EQ(Page->MInfo->toPlainText(), row.Memo) << row.Name.toStdString();
        // Sorted because the test does not fix the order of the junction grid.
        QStringList junctions = JunctionNames();
        junctions.sort();
        EXPECT_EQ(junctions, row.Junctions) << row.Name.toStdString();
        const QColor text = Page->MInfo->palette().color(QPalette::Text);
        // The memo turns red only for PRZYKRAKOWIE, the one station with no functions.
        EXPECT_EQ(text == QColor(255, 0, 0), row.Name == "PRZYKRAKOWIE") << row.Name.toStdString();
        QTest::keyClick(Page->SG, Qt::Key_Down);
    }
}

TEST_F(StacjePageTest, AJunctionStationHasNoGoToAction)
{
    // TARNÓW has no junction entries of its own, so the junction grid is empty.
    Page->SetSelectedId(IdOf(QStringLiteral("TARNÓW")));
    EXPECT_EQ(Page->FrStacjeWezlowe->SG->model()->rowCount(), 0);
    Page->FrStacjeWezlowe->SG->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(Page->FrStacjeWezlowe->AGoToStation->isEnabled());
    EXPECT_FALSE(Page->FrStacjeWezlowe->AGoToStation->isVisible());
    EXPECT_EQ(Page->FrStacjeWezlowe->SelectedId(), 0);
    // With no entry, Enter neither moves the current station nor asks anything.
    QTest::keyClick(Page->FrStacjeWezlowe->SG, Qt::Key_Return); // nothing happens
    EXPECT_EQ(CurrentName(), QStringLiteral("TARNÓW"));
}

TEST_F(StacjePageTest, EnterInTheJunctionListGoesToTheJunctionStation)
{
    Page->SetSelectedId(IdOf(QStringLiteral("ZAKOPANE")));
    TMvGridView *junctions = Page->FrStacjeWezlowe->SG;
    junctions->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Page->FrStacjeWezlowe->AGoToStation->isVisible());
    // Any message box would be answered and recorded instead of blocking. None is expected, since
    // KRAKÓW GŁÓWNY is in the list.
    TBoxRecorder boxes;
    QTest::keyClick(junctions, Qt::Key_Return);
    EXPECT_EQ(CurrentName(), QStringLiteral("KRAKÓW GŁÓWNY"));
    // Going to the junction station hands focus back to the main grid.
    EXPECT_TRUE(Page->SG->hasFocus());
    EXPECT_TRUE(boxes.Texts.isEmpty());
    // A double click does the same.
    Page->SetSelectedId(IdOf(QStringLiteral("BIECZ WĄSKOTOROWY")));
    // BIECZ WĄSKOTOROWY's one entry is TARNÓW (30 km), in row 0 of the junction grid.
    QTest::mouseDClick(junctions->viewport(), Qt::LeftButton, {}, junctions->CellRect(1, 0).center());
    EXPECT_EQ(CurrentName(), QStringLiteral("TARNÓW"));
}

// Both grids of the page open their pop-up menu by mouse and keyboard; the keys put it under
// the current cell.
TEST_F(StacjePageTest, PopupMenusOpenByRightClickMenuKeyAndShiftF10)
{
    // ZAKOPANE has one entry, so the junction grid has a current cell for the keyboard triggers to
    // place the menu under.
    Page->SetSelectedId(IdOf(QStringLiteral("ZAKOPANE"))); // one junction entry to go to
    const struct {
        TMvGridView *Grid;
        QString Item;
    } grids[] = {{Page->SG, QStringLiteral("Czyść")}, {Page->FrStacjeWezlowe->SG, QStringLiteral("Idź do stacji")}};
    for (const auto &g : grids) {
        for (TMenuTrigger trigger : {TMenuTrigger::RightClick, TMenuTrigger::MenuKey, TMenuTrigger::ShiftF10}) {
            SCOPED_TRACE(MenuTriggerName(trigger));
            SCOPED_TRACE(g.Item.toStdString());
            g.Grid->setFocus();
            QApplication::processEvents();
            const TOpenedMenu menu = OpenPopupMenu(g.Grid, trigger);
            ASSERT_TRUE(menu.Opened);
            EXPECT_TRUE(menu.Items.contains(g.Item)) << menu.Items.join(u'|').toStdString();
            if (trigger != TMenuTrigger::RightClick) {
                const QRect cell = g.Grid->CellRect(g.Grid->currentColumn(), g.Grid->currentRow());
                const QPoint expected = g.Grid->viewport()->mapToGlobal(cell.bottomLeft());
                // Under the current cell (moved sideways only to stay on the screen).
                EXPECT_LE(std::abs(menu.Place.y() - expected.y()), 4);
            }
        }
    }
}

TEST_F(StacjePageTest, AHiddenJunctionStationAsksWhetherToClearTheFilters)
{
    struct Case {
        QMessageBox::StandardButton Answer;
        QString Current;
        bool NarrowStillDown;
    };
    for (const Case &c : {Case{QMessageBox::No, QStringLiteral("BIECZ WĄSKOTOROWY"), true},
                          Case{QMessageBox::Yes, QStringLiteral("TARNÓW"), false}}) {
        // Alt+W presses the narrow button, which leaves BIECZ WĄSKOTOROWY current. Its only
        // junction, TARNÓW, is then filtered out, so going there must ask.
        QTest::keyClick(Page->SG, Qt::Key_W, Qt::AltModifier);
        ASSERT_TRUE(Page->SBNarrow->isChecked());
        ASSERT_EQ(CurrentName(), QStringLiteral("BIECZ WĄSKOTOROWY"));
        Page->FrStacjeWezlowe->SG->setFocus();
        QApplication::processEvents();
        TBoxRecorder boxes(c.Answer);
        QTest::keyClick(Page->FrStacjeWezlowe->SG, Qt::Key_Return);
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], QStringLiteral("Na liście nie znaleziono szukanej stacji węzłowej.\n\n"
                                                 "Wyczyścić filtry ograniczające listę stacji?"));
        EXPECT_EQ(CurrentName(), c.Current);
        // No keeps the filters and BIECZ. Yes clears them, releasing the button, and moves to
        // TARNÓW.
        EXPECT_EQ(Page->SBNarrow->isChecked(), c.NarrowStillDown);
        EXPECT_TRUE(Page->SG->hasFocus());
        // The memo and junction list show the station now current.
        EXPECT_EQ(Page->MInfo->toPlainText(), QStringLiteral("WG - Wagonowe"));
        if (c.NarrowStillDown)
            QTest::keyClick(Page->SG, Qt::Key_W, Qt::AltModifier);
    }
}

TEST_F(StacjePageTest, PageActionsAndHelp)
{
    EXPECT_FALSE(Page->ASelect->isVisible());
    EXPECT_FALSE(Page->AClose->isVisible());
    EXPECT_TRUE(Page->AHelp->isVisible());
    QList<int> shown;
    SetHelpHook([&](int AContext) { shown << AContext; });
    QTest::keyClick(Page->SG, Qt::Key_F1);
    QTest::keyClick(Page->EFilter, Qt::Key_F1);
    Page->FrStacjeWezlowe->SG->setFocus();
    QTest::keyClick(Page->FrStacjeWezlowe->SG, Qt::Key_F1);
    // F1 gives context 100 from the main grid, the filter edit and the junction grid alike.
    EXPECT_EQ(shown, QList<int>({100, 100, 100}));
    EXPECT_FALSE(MvHelpTopicPath(100).isEmpty());
}

TEST_F(StacjePageTest, NothingPassingShowsAnEmptyMemoAndAnEmptyJunctionList)
{
    QTest::keyClicks(Page->EFilter, "XYZ");
    // With no current station the memo is empty, and the red closed-station text is not shown.
    EXPECT_TRUE(Page->MInfo->toPlainText().isEmpty()); // no station, so none to call closed
    EXPECT_EQ(JunctionNames(), QStringList());
    EXPECT_EQ(Page->FrStacjeWezlowe->JunctionsList(), nullptr);
}

TEST_F(StacjePageTest, PanelsCanBeSwitchedOff)
{
    Page->SetInfoVisible(false);
    Page->SetJunctionsVisible(false);
    EXPECT_FALSE(Page->PInfo->isVisible());
    EXPECT_FALSE(Page->pStacjeWezlowe->isVisible());
    Page->SetJunctionsVisible(true);
    EXPECT_TRUE(Page->pStacjeWezlowe->isVisible());
    // Showing the junction panel again gives it a width of 280.
    EXPECT_EQ(Page->pStacjeWezlowe->width(), 280);
}

} // namespace
