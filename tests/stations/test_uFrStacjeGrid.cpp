// The station grid with its filter bar, driven by real keys and clicks: number and name
// search, typing in the grid, the accelerators, clearing, junction-picker mode, the empty
// row, sorting, SelectedId, the columns and the grey rows.
#include "StationsTestSupport.h"
#include "uFrStacjeGrid.h"

#include "ModelTesting.h"
#include <QAccessible>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace StationsTest;

namespace {

class StacjeGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module = OpenModule();
        Frame = std::make_unique<TFrStacjeGrid>();
        // Every filter and order below keeps the station model within Qt's model rules.
        WatchModel(Frame->Model());
        Frame->resize(700, 300);
        Frame->SetStationsList(Module->Stations());
        ShowFocused(Frame.get(), Frame->SG);
    }
    void TearDown() override { Frame.reset(); }

    QStringList Names() const
    {
        QStringList names;
        for (int r = 0; r < Frame->SG->model()->rowCount(); ++r)
            names << Frame->SG->CellText(2, r);
        return names;
    }
    QString CurrentName() const { return Frame->SG->CellText(2, Frame->SG->currentRow()); }
    int IdOf(const QString &AName) const { return Module->Stations()->FindByName(AName)->Id(); }
    void Click(QToolButton *AButton) { QTest::mouseClick(AButton, Qt::LeftButton); }
    void ClickHeader(int ACol)
    {
        QTest::mouseClick(Frame->SG->Header()->viewport(), Qt::LeftButton, {}, Frame->SG->HeaderRect(ACol).center());
    }
    void TypeInGrid(const QString &AText)
    {
        for (QChar c : AText)
            QTest::sendKeyEvent(QTest::Click, Frame->SG, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    std::unique_ptr<TDMWOT> Module;
    std::unique_ptr<TFrStacjeGrid> Frame;
};

TEST_F(StacjeGridTest, ShowsAllStationsInListOrderWithTheirTexts)
{
    EXPECT_EQ(Names(), QStringList({"BIECZ WĄSKOTOROWY", "BOCHNIA KRAKOWSKA", "HRUBIESZÓW LHS", "KRAKÓW GŁÓWNY",
                                    "KRAKÓW PŁASZÓW", "PRZYKRAKOWIE", "TARNÓW", "ZAKOPANE"}));
    TMvGridView *sg = Frame->SG;
    EXPECT_EQ(sg->model()->columnCount(), 7);
    EXPECT_EQ(sg->currentColumn(), 1);
    EXPECT_EQ(sg->HeaderTexts(), QStringList({"Lp.", "Numer", "Nazwa", "Czynności", "Czynna", "Typ", "Węzeł"}));
    // KRAKÓW GŁÓWNY, the fourth row: a junction with two functions and opening times.
    EXPECT_EQ(sg->CellText(0, 3), "4");
    EXPECT_EQ(sg->CellText(1, 3), "001200");
    EXPECT_EQ(sg->CellText(3, 3), "WG ZP");
    EXPECT_EQ(sg->CellText(4, 3), QStringLiteral("całodobowo"));
    EXPECT_EQ(sg->CellText(5, 3), "N");
    EXPECT_EQ(sg->CellText(6, 3), "Tak");
    EXPECT_EQ(sg->CellText(6, 1), ""); // BOCHNIA KRAKOWSKA has junction entries
    EXPECT_EQ(sg->CellText(5, 0), Module->Stations()->FindById(6)->TypAsString());
}

TEST_F(StacjeGridTest, NumberSearchFiltersByContainsAndGoesToTheFirstThatBegins)
{
    QTest::keyClicks(Frame->EFilter, "0012");
    // 001234 comes before 001200 in the list: the first in list order wins, not the lowest.
    EXPECT_EQ(Names(), QStringList({"BOCHNIA KRAKOWSKA", "KRAKÓW GŁÓWNY", "PRZYKRAKOWIE"}));
    EXPECT_EQ(CurrentName(), "BOCHNIA KRAKOWSKA");
    EXPECT_EQ(Frame->SelectedId(), 2);
    EXPECT_EQ(Frame->SelectedNumber(), 1234);
}

TEST_F(StacjeGridTest, NameSearchThenADigitStartsANumberSearch)
{
    QTest::keyClicks(Frame->EFilter, "kra");
    EXPECT_EQ(Frame->EFilter->text(), "KRA");
    EXPECT_EQ(Names(), QStringList({"BOCHNIA KRAKOWSKA", "KRAKÓW GŁÓWNY", "KRAKÓW PŁASZÓW", "PRZYKRAKOWIE"}));
    EXPECT_EQ(CurrentName(), QStringLiteral("KRAKÓW GŁÓWNY")); // the first that begins with KRA
    QTest::keyClick(Frame->EFilter, Qt::Key_5);
    EXPECT_EQ(Frame->EFilter->text(), "5");
    EXPECT_EQ(Names(), QStringList({"BIECZ WĄSKOTOROWY", "KRAKÓW PŁASZÓW", "TARNÓW"}));
    EXPECT_EQ(CurrentName(), QStringLiteral("KRAKÓW PŁASZÓW")); // 500100 begins with 5
    // And a letter after digits starts a name search again.
    QTest::keyClick(Frame->EFilter, Qt::Key_T);
    EXPECT_EQ(Frame->EFilter->text(), "T");
}

TEST_F(StacjeGridTest, TypingInTheGridEditsTheFilterAndTheGridKeepsTheFocus)
{
    TypeInGrid("tar");
    EXPECT_EQ(Frame->EFilter->text(), "TAR");
    EXPECT_TRUE(Frame->SG->hasFocus());
    QTest::keyClick(Frame->SG, Qt::Key_Backspace);
    EXPECT_EQ(Frame->EFilter->text(), "TA");
    // Polish letters, also as a keyboard that reports AltGr as Ctrl+Alt sends them.
    Frame->EFilter->clear();
    QTest::sendKeyEvent(QTest::Click, Frame->SG, Qt::Key_unknown, QStringLiteral("ł"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, Frame->SG, Qt::Key_unknown, QStringLiteral("ó"),
                        Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Frame->EFilter->text(), QStringLiteral("ŁÓ"));
    // The arrow keys stay in the grid.
    Frame->EFilter->clear();
    const int row = Frame->SG->currentRow();
    QTest::keyClick(Frame->SG, Qt::Key_Down);
    EXPECT_EQ(Frame->SG->currentRow(), row + 1);
    EXPECT_TRUE(Frame->EFilter->text().isEmpty());
}

TEST_F(StacjeGridTest, AcceleratorsToggleTheButtonsAndRefilter)
{
    struct Case {
        Qt::Key Key;
        QToolButton *Button;
        QStringList Names;
    };
    const Case cases[] = {
        {Qt::Key_W, Frame->SBNarrow, {"BIECZ WĄSKOTOROWY"}},
        {Qt::Key_H, Frame->SBWide, {"HRUBIESZÓW LHS"}},
        {Qt::Key_G, Frame->SBBorder, {"HRUBIESZÓW LHS"}},
        {Qt::Key_Z, Frame->SBJunction, {"HRUBIESZÓW LHS", "KRAKÓW GŁÓWNY", "TARNÓW"}},
        {Qt::Key_N, Frame->SBNormal, {"BOCHNIA KRAKOWSKA", "KRAKÓW GŁÓWNY", "KRAKÓW PŁASZÓW", "PRZYKRAKOWIE",
                                      "TARNÓW", "ZAKOPANE"}},
    };
    for (const Case &c : cases) {
        QTest::keyClick(Frame->SG, c.Key, Qt::AltModifier);
        EXPECT_TRUE(c.Button->isChecked()) << c.Button->objectName().toStdString();
        EXPECT_EQ(Names(), c.Names) << c.Button->objectName().toStdString();
        QTest::keyClick(Frame->SG, c.Key, Qt::AltModifier);
        EXPECT_FALSE(c.Button->isChecked());
        EXPECT_EQ(Names().size(), 8);
    }
    // The buttons combine, and a click does the same as the accelerator.
    Click(Frame->SBNormal);
    Click(Frame->SBNarrow);
    EXPECT_EQ(Names().size(), 7);
    QTest::keyClick(Frame->EFilter, Qt::Key_Z, Qt::AltModifier); // from the edit too
    EXPECT_EQ(Names(), QStringList({"KRAKÓW GŁÓWNY", "TARNÓW"}));
}

TEST_F(StacjeGridTest, EscInTheEditAndShiftDelAnywhereClearAllFilters)
{
    struct Case {
        const char *Name;
        bool FromGrid;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    };
    for (const Case &c : {Case{"Esc in the edit", false, Qt::Key_Escape, Qt::NoModifier},
                          Case{"Esc in the grid", true, Qt::Key_Escape, Qt::NoModifier},
                          Case{"Shift+Del in the edit", false, Qt::Key_Delete, Qt::ShiftModifier},
                          Case{"Shift+Del in the grid", true, Qt::Key_Delete, Qt::ShiftModifier}}) {
        Frame->SG->setFocus();
        Click(Frame->SBNormal);
        QTest::keyClicks(Frame->EFilter, "KRAK");
        ASSERT_EQ(Names().size(), 4) << c.Name;
        QWidget *target = c.FromGrid ? static_cast<QWidget *>(Frame->SG) : Frame->EFilter;
        target->setFocus();
        QTest::keyClick(target, c.Key, c.Modifiers);
        EXPECT_TRUE(Frame->EFilter->text().isEmpty()) << c.Name;
        EXPECT_FALSE(Frame->SBNormal->isChecked()) << c.Name;
        EXPECT_EQ(Names().size(), 8) << c.Name;
    }
    // "Czyść" puts the focus into the filter edit.
    Frame->SG->setFocus();
    QTest::keyClick(Frame->SG, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(Frame->EFilter->hasFocus());
}

TEST_F(StacjeGridTest, ClearingWithAnEmptyEditStillShowsEveryStation)
{
    Click(Frame->SBNarrow);
    ASSERT_EQ(Names().size(), 1);
    QTest::mouseClick(Frame->BClear, Qt::LeftButton);
    EXPECT_FALSE(Frame->SBNarrow->isChecked());
    EXPECT_EQ(Names().size(), 8);
}

TEST_F(StacjeGridTest, JunctionPickerModeKeepsWzDownAndDisabled)
{
    Frame->SetJunctionsOnly(true);
    EXPECT_TRUE(Frame->SBJunction->isChecked());
    EXPECT_FALSE(Frame->SBJunction->isEnabled());
    EXPECT_EQ(Names(), QStringList({"HRUBIESZÓW LHS", "KRAKÓW GŁÓWNY", "TARNÓW"}));
    QTest::keyClick(Frame->SG, Qt::Key_Z, Qt::AltModifier);
    EXPECT_TRUE(Frame->SBJunction->isChecked());
    QTest::keyClicks(Frame->EFilter, "T");
    QTest::keyClick(Frame->EFilter, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(Frame->SBJunction->isChecked());
    EXPECT_EQ(Names().size(), 3);
    // Leaving the mode shows every station again, with "Wz" up.
    Frame->SetJunctionsOnly(false);
    EXPECT_FALSE(Frame->SBJunction->isChecked());
    EXPECT_TRUE(Frame->SBJunction->isEnabled());
    EXPECT_EQ(Names().size(), 8);
}

TEST_F(StacjeGridTest, AFilterThatNothingPassesShowsNoRow)
{
    QTest::keyClicks(Frame->EFilter, "XYZ");
    EXPECT_EQ(Frame->SG->model()->rowCount(), 0);
    EXPECT_EQ(Names(), QStringList());
    EXPECT_EQ(Frame->SelectedId(), 0);
    EXPECT_EQ(Frame->SelectedNumber(), 0);
    ClickHeader(2); // sorting an empty grid leaves it as it is
    EXPECT_EQ(Frame->SG->model()->rowCount(), 0);
    EXPECT_EQ(Frame->SG->currentRow(), -1);
    // SetFilterText with such a text empties the edit, so all stations show.
    Frame->SetFilterText("QQQ", true);
    EXPECT_TRUE(Frame->EFilter->text().isEmpty());
    EXPECT_EQ(Names().size(), 8);
    Frame->SetFilterText("TAR", true);
    EXPECT_EQ(Frame->EFilter->text(), "TAR");
    EXPECT_EQ(Frame->EFilter->cursorPosition(), 3);
    EXPECT_EQ(CurrentName(), QStringLiteral("TARNÓW"));
}

TEST_F(StacjeGridTest, SortingByHeaderKeepsTheCurrentStation)
{
    Frame->SetSelectedId(IdOf(QStringLiteral("TARNÓW")));
    ClickHeader(1); // Numer ascending
    EXPECT_EQ(Frame->SG->CellText(1, 0), "000512");
    EXPECT_EQ(CurrentName(), QStringLiteral("TARNÓW"));
    ClickHeader(2); // Nazwa ascending
    EXPECT_EQ(Names().first(), QStringLiteral("BIECZ WĄSKOTOROWY"));
    EXPECT_EQ(CurrentName(), QStringLiteral("TARNÓW"));
    ClickHeader(2); // Nazwa descending
    EXPECT_EQ(Names().first(), QStringLiteral("ZAKOPANE"));
    EXPECT_EQ(CurrentName(), QStringLiteral("TARNÓW"));
    EXPECT_EQ(Frame->SelectedId(), IdOf(QStringLiteral("TARNÓW")));
    // Lp., Czynności and Czynna cannot be sorted.
    for (int col : {0, 3, 4}) {
        ClickHeader(col);
        EXPECT_EQ(Frame->SortedCol(), 2);
    }
    ClickHeader(6); // Węzeł: ordinary stations first
    EXPECT_EQ(Frame->SG->CellText(6, 0), "");
    EXPECT_EQ(Frame->SG->CellText(6, 7), "Tak");
}

// A list read for a new date comes in name order: the order the user chose is put on it
// again, so the rows agree with the marked header.
TEST_F(StacjeGridTest, ANewListIsShownInTheChosenOrder)
{
    ClickHeader(1); // Numer ascending
    ASSERT_EQ(Frame->SortedCol(), 1);
    // The old list stays alive until the frame holds the new one, as the main window keeps it.
    const std::shared_ptr<const TWOTStationsList> old = Module->SharedStations();
    Module->ReadWOTData(Module->CurrentDate().addDays(1));
    ASSERT_NE(Module->Stations(), old.get());
    Frame->SetStationsList(Module->Stations());
    EXPECT_EQ(Frame->SortedCol(), 1);
    QStringList numbers;
    for (int r = 0; r < Frame->SG->model()->rowCount(); ++r)
        numbers << Frame->SG->CellText(1, r);
    QStringList sorted = numbers;
    sorted.sort();
    EXPECT_EQ(numbers, sorted);
}

TEST_F(StacjeGridTest, SelectedIdOfAHiddenStationMakesTheFirstRowCurrent)
{
    Click(Frame->SBNormal);
    Frame->SetSelectedId(IdOf(QStringLiteral("ZAKOPANE")));
    EXPECT_EQ(CurrentName(), QStringLiteral("ZAKOPANE"));
    Frame->SetSelectedId(6); // BIECZ WĄSKOTOROWY is narrow gauge: hidden
    EXPECT_EQ(Frame->SG->currentRow(), 0);
    EXPECT_EQ(Frame->SelectedId(), IdOf(QStringLiteral("BOCHNIA KRAKOWSKA")));
    Frame->SetSelectedId(999); // unknown: nothing changes
    EXPECT_EQ(Frame->SG->currentRow(), 0);
    Frame->SetSelectedNumber(90000);
    EXPECT_EQ(CurrentName(), QStringLiteral("ZAKOPANE"));
}

TEST_F(StacjeGridTest, StationsWithoutFunctionsAreGrey)
{
    const int closedRow = Names().indexOf(QStringLiteral("PRZYKRAKOWIE"));
    const int openRow = Names().indexOf(QStringLiteral("TARNÓW"));
    const auto fontColour = [&](int ACol, int ARow) {
        const GridCellLook style = Frame->SG->CellLook(ACol, ARow);
        return std::make_pair(style.Fore, style.Alignment & Qt::AlignHorizontal_Mask);
    };
    const QColor grey = ShiftColor(Frame->SG->Colors().SelectedFont(), 40);
    EXPECT_EQ(fontColour(2, closedRow).first, grey);
    EXPECT_NE(fontColour(2, openRow).first, grey);
    EXPECT_EQ(fontColour(5, openRow).second, Qt::AlignHCenter);
    EXPECT_EQ(fontColour(6, openRow).second, Qt::AlignHCenter);
    EXPECT_EQ(fontColour(2, openRow).second, Qt::AlignLeft);
}

TEST_F(StacjeGridTest, ActionsWithoutHandlersAreHiddenAndEnterIsLeftToTheGrid)
{
    EXPECT_EQ(Frame->ASelect->objectName(), "ASelect");
    EXPECT_FALSE(Frame->ASelect->isEnabled());
    EXPECT_FALSE(Frame->ASelect->isVisible());
    EXPECT_FALSE(Frame->AClose->isVisible());
    EXPECT_FALSE(Frame->AHelp->isVisible());
    EXPECT_TRUE(Frame->AFilterClear->isVisible());
    Frame->BuildPopupMenu();
    const QList<QAction *> menu = Frame->PopupMenu->actions();
    ASSERT_GE(menu.size(), 6); // the grid's own offer may follow
    for (int i : {0, 1, 3, 5})
        EXPECT_TRUE(Frame->SG->actions().contains(menu[i])) << i; // the grid widget's actions
    EXPECT_EQ(menu[0], Frame->ASelect);
    EXPECT_EQ(Frame->PopupMenu->defaultAction(), Frame->ASelect);
    EXPECT_EQ(menu[1], Frame->AFilterClear);
    EXPECT_TRUE(menu[2]->isSeparator());
    EXPECT_EQ(menu[5], Frame->AClose);

    int selected = 0;
    Frame->ASelect->SetOnExecute([&](TObject *) { ++selected; });
    QTest::keyClick(Frame->SG, Qt::Key_Return);
    EXPECT_EQ(selected, 1);
    Frame->ASelect->SetOnExecute({});
    QTest::keyClick(Frame->SG, Qt::Key_Return);
    EXPECT_EQ(selected, 1);
}

TEST_F(StacjeGridTest, ANewListKeepsTheButtonsTextAndCurrentStation)
{
    Click(Frame->SBNormal);
    Frame->SetSelectedId(IdOf(QStringLiteral("ZAKOPANE")));
    auto other = OpenModule(); // the same stations read again: new objects
    Frame->SetStationsList(other->Stations());
    EXPECT_TRUE(Frame->SBNormal->isChecked());
    EXPECT_EQ(Names().size(), 6);
    EXPECT_EQ(CurrentName(), QStringLiteral("ZAKOPANE"));
    EXPECT_EQ(Frame->Model()->StationAt(Frame->SG->currentRow()), other->Stations()->FindByName(QStringLiteral("ZAKOPANE")));
    EXPECT_THROW(Frame->SetStationsList(nullptr), MvException);
    Frame->SetStationsList(Module->Stations());
}

TEST_F(StacjeGridTest, FilterEditAndButtonsHaveAccessibleNames)
{
    EXPECT_EQ(Frame->EFilter->accessibleName(), QStringLiteral("Wpisz numer lub nazwę stacji do znalezienia"));
    EXPECT_EQ(Frame->SBNarrow->accessibleName(), QStringLiteral("Pokaż tylko stacje wąskotorowe"));
    EXPECT_EQ(Frame->BClear->accessibleName(), QStringLiteral("Czyść"));
    // The grid reads as a table of the stations; the current row's cells can be read.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(Frame->SG);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Lista stacji"));
    EXPECT_EQ(table->tableInterface()->rowCount(), 8);
    EXPECT_EQ(table->tableInterface()->columnDescription(2), QStringLiteral("Nazwa"));
    QTest::keyClick(Frame->SG, Qt::Key_Down);
    QAccessibleInterface *current = table->focusChild();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(QAccessible::Name), Frame->SG->CellText(Frame->SG->currentColumn(), Frame->SG->currentRow()));
    EXPECT_EQ(current->tableCellInterface()->rowIndex(), 1);
    // Shown at its width, the grid starts from the first column.
    EXPECT_EQ(Frame->SG->horizontalScrollBar()->value(), 0);
    Frame->SetFilterVisible(false);
    EXPECT_FALSE(Frame->PFilter->isVisible());
    EXPECT_FALSE(Frame->PFilter->isEnabled());
    TypeInGrid("K"); // nothing to type into
    EXPECT_TRUE(Frame->EFilter->text().isEmpty());
}

} // namespace

namespace {

// The filter buttons are reached with Tab from the filter edit, in the order shown, and
// Space toggles the one that has the focus.
TEST_F(StacjeGridTest, TabReachesTheFilterButtonsAndSpaceTogglesThem)
{
    Frame->EFilter->setFocus(Qt::TabFocusReason);
    for (QToolButton *button : {Frame->SBNormal, Frame->SBNarrow, Frame->SBWide, Frame->SBBorder, Frame->SBJunction}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button) << button->objectName().toStdString();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Frame->BClear);

    const int all = Frame->SG->model()->rowCount();
    Frame->SBNarrow->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Frame->SBNarrow, Qt::Key_Space);
    EXPECT_TRUE(Frame->SBNarrow->isChecked());
    EXPECT_LT(Frame->SG->model()->rowCount(), all);
}

} // namespace
