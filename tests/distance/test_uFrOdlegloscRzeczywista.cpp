// The real-distance page and its route grid with real keys on the mini list: the action
// states, the four-row route with its colours, adding, changing, deleting, clearing and
// moving junctions with the legs against the engine, restoring a cleared entry field, and
// a station that is already on the route.

#include "DistanceTestSupport.h"
#include "PopupMenuProbe.h"
#include "KilometreField.h"
#include "StationNumberEdit.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"

#include "ModelTesting.h"
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

constexpr int Kunowice = 88101;     // one junction entry: Rzepin, 7 km
constexpr int SlawkowPld = 71401;   // one junction entry: Katowice, 23 km
constexpr int Poznan = 80002;
constexpr int Kutno = 31005;

class FrOdlegloscRzeczywistaTest : public TDistanceTest {
protected:
    void SetUp() override
    {
        TDistanceTest::SetUp();
        Page = new TFrOdlegloscRzeczywista(Context(), &Window);
        Layout->addWidget(Page);
        Page->SetStationsList(Stations());
        Grid = Page->FrDrogaPrzewozu;
        Route = Grid->StationsSelected();
        // Every edit of the route below keeps the route model within Qt's model rules.
        WatchModel(Grid->Model());
        QApplication::processEvents();
    }

    // Kunowice, Rzepin, Katowice, Sławków Południowy, typed in the entry fields.
    void FourRows()
    {
        TypeInto(Page->FrStacja1->NENumer, "088101");
        TypeInto(Page->FrStacja2->NENumer, "071401");
        ASSERT_EQ(Route->Count(), 4);
    }
    // Adds a junction with the Ins key, answering the selection window.
    void AddWithIns(int ANumber)
    {
        PickAnswers.push_back(IdOf(ANumber));
        Grid->SG->setFocus();
        QTest::keyClick(Grid->SG, Qt::Key_Insert);
    }
    QStringList Names() const
    {
        QStringList names;
        for (const TWOTSelectedStationData *e : *Route)
            names << e->Station()->Nazwa().toUpper();
        return names;
    }
    QString CurrentName() const { return Grid->SG->CellText(2, Grid->SG->currentRow()).toUpper(); }
    // Every leg as the engine gives it between neighbouring entries, and the total.
    void ExpectEngineLegs() const
    {
        int total = 0;
        for (int i = 1; i < Route->Count(); ++i) {
            const int leg = EngineBest(*Module, Route->Items(i - 1)->StationId(), Route->Items(i)->StationId());
            EXPECT_EQ(Route->Items(i)->Distance(), leg) << i;
            EXPECT_EQ(Grid->SG->CellText(3, i).remove(QChar(0xA0)).remove(' ').toInt(), leg) << i;
            total += leg;
        }
        EXPECT_EQ(Grid->Distance(), total);
        EXPECT_EQ(Page->NEDistance->kilometres().value_or(0), total);
        const int last = Route->Count() - 1;
        EXPECT_EQ(Grid->SG->CellText(4, last).remove(QChar(0xA0)).remove(' ').toInt(), total);
    }
    void Style(int ACol, int ADataRow, QFont &AFont, QColor &AColor) const
    {
        const GridCellLook style = Grid->SG->CellLook(ACol, ADataRow);
        AFont = style.Font;
        AColor = style.Back;
    }
    std::vector<bool> States() const
    {
        return {Grid->AAdd->isEnabled(), Grid->AChange->isEnabled(), Grid->ADelete->isEnabled(),
                Grid->AClear->isEnabled(), Grid->AMoveUp->isEnabled(), Grid->AMoveDown->isEnabled()};
    }

    TFrOdlegloscRzeczywista *Page = nullptr;
    TFrDrogaPrzewozuGrid *Grid = nullptr;
    TWOTSelectedStationsList *Route = nullptr;
};

TEST_F(FrOdlegloscRzeczywistaTest, AFreshPageHasEveryActionDisabled)
{
    Grid->SG->setFocus();
    Grid->SetState();
    EXPECT_EQ(States(), std::vector<bool>(6, false));
    for (QAction *a : {Grid->AAdd, Grid->ADelete, Grid->AChange, Grid->AMoveUp, Grid->AMoveDown})
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    QStringList items;
    Grid->BuildPopupMenu();
    for (QAction *a : Grid->PopupMenu->actions())
        items << a->objectName();
    EXPECT_EQ(items.mid(0, 7), (QStringList{"MIAdd", "MIChange", "MIDelete", "MIClear", "", "MIMoveUp", "MIMoveDown"}));
    EXPECT_EQ(Grid->PopupMenu->defaultAction()->objectName(), QStringLiteral("MIChange"));
}

TEST_F(FrOdlegloscRzeczywistaTest, FourRowRouteWithColoursBoldEndsAndTheEnginesTotal)
{
    FourRows();
    EXPECT_EQ(Names(), (QStringList{"KUNOWICE", "RZEPIN", "KATOWICE", "SŁAWKÓW POŁUDNIOWY"}));
    EXPECT_EQ(Grid->SG->model()->rowCount(), 4);
    EXPECT_EQ(Page->EDay->text(), QStringLiteral("01-06-2026"));
    ExpectEngineLegs();
    EXPECT_EQ(Grid->Distance(), 7 + 512 + 23);
    EXPECT_TRUE(Grid->SG->hasFocus());
    EXPECT_EQ(CurrentName(), QStringLiteral("KATOWICE")); // ready to add before station 2's part

    QFont font;
    QColor color;
    const bool bold[] = {true, false, false, true};
    const int side[] = {1, 1, 2, 2};
    Grid->SG->setCurrentRow(1); // keep rows 0 and 3 out of the selection shading
    for (int r = 0; r < 4; ++r) {
        Style(4, r, font, color);
        EXPECT_EQ(font.bold(), bold[r]) << r;
        if (r == 0 || r == 3) {
            const GridRowColors expected = Grid->SG->Colors().Row(side[r], false);
            // Rows alternate as the grid counts them, below its one header row.
            EXPECT_EQ(color, expected.BackOf((1 + r) % 2 != 0)) << r;
        }
    }
    EXPECT_EQ(Grid->SG->Colors().Row(1, false).Back, Context().Colors.Stacja1Back);
    EXPECT_EQ(Grid->SG->Colors().Row(2, false).Back, Context().Colors.Stacja2Back);
}

TEST_F(FrOdlegloscRzeczywistaTest, JunctionsGoInBeforeStation2sGroupInRouteOrder)
{
    FourRows();
    EXPECT_TRUE(Grid->AAdd->isEnabled());
    AddWithIns(Poznan);
    ASSERT_EQ(Picks.size(), 1u);
    EXPECT_EQ(Picks[0].Caption, QStringLiteral("Wybór stacji węzłowej"));
    EXPECT_FALSE(Picks[0].Offered.contains(QStringLiteral("KUNOWICE"), Qt::CaseInsensitive)); // junctions only
    EXPECT_TRUE(Picks[0].Offered.contains(QStringLiteral("POZNAŃ GŁÓWNY"), Qt::CaseInsensitive));
    EXPECT_EQ(CurrentName(), QStringLiteral("KATOWICE"));
    AddWithIns(Kutno);
    EXPECT_EQ(Names(), (QStringList{"KUNOWICE", "RZEPIN", "POZNAŃ GŁÓWNY", "KUTNO", "KATOWICE", "SŁAWKÓW POŁUDNIOWY"}));
    ExpectEngineLegs();
}

TEST_F(FrOdlegloscRzeczywistaTest, AddingInsideTheStartGroupAsksToPutTheStationAtTheEnd)
{
    FourRows();
    Grid->SG->setCurrentRow(0);
    Answers.push_back(QMessageBox::No);
    Grid->StationAdd(IdOf(Poznan), sgPosrednia, skWezlowa, false);
    ASSERT_EQ(Boxes.size(), 1u);
    // The position as the grid numbers its rows ("Lp." of the first row is 1).
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("Stacji nie można wpisać na pozycji: 1\nUmieścić stację na końcu drogi przewozu?"));
    EXPECT_EQ(Boxes[0].Icon, QMessageBox::Warning);
    EXPECT_EQ(Route->Count(), 4);

    Answers.push_back(QMessageBox::Yes);
    Grid->StationAdd(IdOf(Poznan), sgPosrednia, skWezlowa, false);
    EXPECT_EQ(Names(), (QStringList{"KUNOWICE", "RZEPIN", "POZNAŃ GŁÓWNY", "KATOWICE", "SŁAWKÓW POŁUDNIOWY"}));
    ExpectEngineLegs();
}

TEST_F(FrOdlegloscRzeczywistaTest, DeleteAndClearRecomputeTheFollowingLeg)
{
    FourRows();
    AddWithIns(Poznan);
    AddWithIns(Kutno);
    Grid->SG->setCurrentRow(2); // Poznań
    Answers.push_back(QMessageBox::No);
    QTest::keyClick(Grid->SG, Qt::Key_Delete);
    EXPECT_EQ(Route->Count(), 6);
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("Usunąć wybraną stację?"));

    Answers.push_back(QMessageBox::Yes);
    QTest::keyClick(Grid->SG, Qt::Key_Delete);
    EXPECT_EQ(Names(), (QStringList{"KUNOWICE", "RZEPIN", "KUTNO", "KATOWICE", "SŁAWKÓW POŁUDNIOWY"}));
    EXPECT_EQ(CurrentName(), QStringLiteral("KUTNO")); // the entry that followed
    ExpectEngineLegs();                                // Rzepin - Kutno anew

    Answers.push_back(QMessageBox::Yes);
    QTest::keyClick(Grid->SG, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("Usunąć wszystkie stacje węzłowe?"));
    EXPECT_EQ(Names(), (QStringList{"KUNOWICE", "RZEPIN", "KATOWICE", "SŁAWKÓW POŁUDNIOWY"}));
    EXPECT_EQ(CurrentName(), QStringLiteral("KATOWICE"));
    ExpectEngineLegs(); // Rzepin - Katowice anew
    EXPECT_FALSE(Grid->AClear->isEnabled());
}

TEST_F(FrOdlegloscRzeczywistaTest, MovingStaysInsideTheIntermediateJunctions)
{
    FourRows();
    AddWithIns(Poznan);
    AddWithIns(Kutno);
    Grid->SG->setCurrentRow(2);
    EXPECT_FALSE(Grid->AMoveUp->isEnabled());
    EXPECT_TRUE(Grid->AMoveDown->isEnabled());
    Grid->SG->setCurrentRow(3);
    EXPECT_TRUE(Grid->AMoveUp->isEnabled());
    EXPECT_FALSE(Grid->AMoveDown->isEnabled());
    for (int r : {0, 1, 4, 5}) {
        Grid->SG->setCurrentRow(r);
        EXPECT_FALSE(Grid->AMoveUp->isEnabled() || Grid->AMoveDown->isEnabled() || Grid->ADelete->isEnabled()) << r;
    }
    Grid->SG->setCurrentRow(3);
    QTest::keyClick(Grid->SG, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Names(), (QStringList{"KUNOWICE", "RZEPIN", "KUTNO", "POZNAŃ GŁÓWNY", "KATOWICE", "SŁAWKÓW POŁUDNIOWY"}));
    EXPECT_EQ(CurrentName(), QStringLiteral("KUTNO"));
    ExpectEngineLegs();
    QTest::keyClick(Grid->SG, Qt::Key_Up, Qt::ControlModifier); // first intermediate: nothing
    EXPECT_EQ(Names()[2], QStringLiteral("KUTNO"));
}

TEST_F(FrOdlegloscRzeczywistaTest, ChangingAnIntermediateJunctionThroughTheWindow)
{
    FourRows();
    AddWithIns(Poznan);
    Grid->SG->setCurrentRow(1); // Rzepin: Kunowice has no other junction
    EXPECT_FALSE(Grid->AChange->isEnabled());
    Grid->SG->setCurrentRow(2);
    ASSERT_TRUE(Grid->AChange->isEnabled());
    PickAnswers.push_back(IdOf(Kutno));
    QTest::keyClick(Grid->SG, Qt::Key_Return);
    EXPECT_EQ(Picks.back().SelectedId, IdOf(Poznan));
    EXPECT_EQ(Names()[2], QStringLiteral("KUTNO"));
    EXPECT_EQ(CurrentName(), QStringLiteral("KUTNO"));
    ExpectEngineLegs();

    // Changing to a station already on the route is refused.
    PickAnswers.push_back(IdOf(Kunowice));
    EXPECT_THROW(Grid->AChangeExecute(), MvException);
    EXPECT_EQ(Names()[2], QStringLiteral("KUTNO"));
}

TEST_F(FrOdlegloscRzeczywistaTest, ACleared1stFieldShowsTheRoutesStation1AgainOnLeaving)
{
    FourRows();
    Page->FrStacja1->NENumer->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Page->FrStacja1->NENumer, Qt::Key_Backspace);
    EXPECT_EQ(Page->FrStacja1->StationId(), 0);
    EXPECT_EQ(Route->Count(), 4); // the route keeps its station 1
    Grid->SG->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Page->FrStacja1->StationId(), IdOf(Kunowice));
    EXPECT_EQ(Page->FrStacja1->NENumer->text(), QStringLiteral("088101"));
    EXPECT_EQ(Page->NEDistance->kilometres().value_or(0), 542);
}

TEST_F(FrOdlegloscRzeczywistaTest, Station2ThatIsAlreadyAnIntermediateJunctionIsRefused)
{
    FourRows();
    AddWithIns(Poznan);
    const QStringList before = Names();
    Page->FrStacja2->NENumer->setFocus(Qt::TabFocusReason);
    Page->FrStacja2->NENumer->selectAll();
    TMvApplication::Guarded([&] {
        QTest::keyClicks(Page->FrStacja2->NENumer, "080002");
        return true;
    });
    // The user's refusal is a warning, not an error of the program.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("Wybrana stacja znajduje się już na liście"));
    EXPECT_EQ(Boxes[0].Icon, QMessageBox::Warning);
    EXPECT_EQ(Names(), before);
    // The field gives back the station the route still ends with, and leaving it is quiet.
    EXPECT_EQ(Page->FrStacja2->StationId(), IdOf(SlawkowPld));
    EXPECT_EQ(Page->FrStacja2->NENumer->text(), QStringLiteral("071401"));
    EXPECT_EQ(Page->FrStacja2->ENazwa->text(), QStringLiteral("SŁAWKÓW POŁUDNIOWY"));
    Grid->SG->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Page->NEDistance->kilometres().value_or(0), Grid->Distance());
}

// A refusal of a route command is shown where the command runs: it never unwinds through
// Qt's action and shortcut code, which keeps no cleanup for an exception passing by.
TEST_F(FrOdlegloscRzeczywistaTest, ARefusedCommandIsShownAndGoesNoFurther)
{
    FourRows();
    AddWithIns(Poznan);
    const QStringList before = Names();
    ASSERT_TRUE(Boxes.empty());
    PickAnswers.push_back(IdOf(Poznan));
    Grid->SG->setFocus();
    EXPECT_NO_THROW(Grid->AAdd->trigger());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("Wybrana stacja znajduje się już na liście"));
    EXPECT_EQ(Names(), before);
}

// Kutno is station 1: "31005" are the first five digits of "310059" and "KUTNO" begins
// "KUTNO AZORY". Typing them as station 2 is never refused half way.
TEST_F(FrOdlegloscRzeczywistaTest, APrefixThatIsAStationOnTheRouteIsNotRefused)
{
    TypeInto(Page->FrStacja1->NENumer, "031005");
    const struct {
        bool Number;
        const char *Typed;
        int Station2; // the number taken after Enter; 0: none
    } cases[] = {{true, "310059", 0}, {false, "kutno azory", 31009}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        Page->FrStacja2->SetStationId(0);
        QLineEdit *field = c.Number ? static_cast<QLineEdit *>(Page->FrStacja2->NENumer) : Page->FrStacja2->ENazwa;
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(c.Typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_EQ(field->text(), QString::fromUtf8(c.Typed).toUpper());
        EXPECT_EQ(Page->FrStacja2->StationNumber(), c.Station2);
    }
    // Kutno is one of Kutno Azory's junctions: it serves both, once.
    EXPECT_EQ(Names(), (QStringList{"KUTNO", "KUTNO AZORY"}));
    EXPECT_FALSE(Page->LNiepelna->isVisible());
}

TEST_F(FrOdlegloscRzeczywistaTest, ReplacingBothEndsStartsWithoutTheOldJunctions)
{
    FourRows();
    AddWithIns(Poznan);
    // One end changes: the junctions stay.
    TypeInto(Page->FrStacja1->NENumer, "031005");
    EXPECT_TRUE(Names().contains(QStringLiteral("POZNAŃ GŁÓWNY")));
    // Both ends are new: the route starts without them.
    TypeInto(Page->FrStacja2->NENumer, "028001");
    EXPECT_EQ(Names(), (QStringList{"KUTNO", "ŁÓDŹ KALISKA"}));
    ExpectEngineLegs();
    // Junctions chosen for the new relation stay when one end changes again.
    Grid->SG->setCurrentRow(Route->IndexOf(sgKoncowa));
    AddWithIns(Poznan);
    TypeInto(Page->FrStacja2->NENumer, "033605");
    EXPECT_EQ(Names(), (QStringList{"KUTNO", "POZNAŃ GŁÓWNY", "WARSZAWA ZACHODNIA"}));
}

// Kutno Azory reaches two junctions: the route lacks station 2's junction until "Dodaj"
// (asking for exactly that) fills it in.
TEST_F(FrOdlegloscRzeczywistaTest, AnIncompleteRouteSaysWhatItLacksAndStation2sJunctionCanBeAdded)
{
    TypeInto(Page->FrStacja1->NENumer, "088101");
    TypeInto(Page->FrStacja2->NENumer, "031009");
    EXPECT_TRUE(Page->LNiepelna->isVisible());
    EXPECT_EQ(Page->LNiepelna->text(), QStringLiteral("Droga przewozu jest niepełna. Brakuje: stacja węzłowa stacji 2"));
    Grid->SG->setCurrentRow(Route->IndexOf(sgKoncowa));
    ASSERT_TRUE(Grid->AAdd->isEnabled());
    AddWithIns(Kutno);
    ASSERT_FALSE(Picks.empty());
    EXPECT_EQ(Picks.back().Caption, QStringLiteral("Wybór stacji węzłowej dla stacji 2"));
    EXPECT_EQ(Picks.back().Offered.size(), 2);
    EXPECT_EQ(Names(), (QStringList{"KUNOWICE", "RZEPIN", "KUTNO", "KUTNO AZORY"}));
    EXPECT_EQ(Route->Items(2)->StationGroup(), sgKoncowa);
    EXPECT_FALSE(Page->LNiepelna->isVisible());
    ExpectEngineLegs();
}

// Śmigiel reaches the network through Stare Bojanowo, its transition station. Ins on that
// row asks for a junction all the same and, as a junction cannot go there, offers the end
// of the route: No leaves the route as it was, Yes puts the junction before station 2's part.
TEST_F(FrOdlegloscRzeczywistaTest, InsOnATransitionStationRowOffersToPutTheStationAtTheEnd)
{
    TypeInto(Page->FrStacja1->NENumer, "079151");
    TypeInto(Page->FrStacja2->NENumer, "088101");
    AddWithIns(79004); // Stare Bojanowo reaches two junctions: Leszno is chosen
    const QStringList before{"ŚMIGIEL", "STARE BOJANOWO", "LESZNO", "RZEPIN", "KUNOWICE"};
    ASSERT_EQ(Names(), before);
    ASSERT_EQ(Route->Items(1)->StationKind(), skPrzejscia);
    const struct {
        QMessageBox::StandardButton Answer;
        QStringList Names;
    } cases[] = {
        {QMessageBox::No, before},
        {QMessageBox::Yes, {"ŚMIGIEL", "STARE BOJANOWO", "LESZNO", "KUTNO", "RZEPIN", "KUNOWICE"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Answer == QMessageBox::Yes ? "Tak" : "Nie");
        Grid->SG->setCurrentRow(1);
        EXPECT_TRUE(Grid->AAdd->isEnabled());
        Boxes.clear();
        Picks.clear();
        Answers.push_back(c.Answer);
        AddWithIns(Kutno);
        ASSERT_EQ(Picks.size(), 1u);
        EXPECT_EQ(Picks[0].Caption, QStringLiteral("Wybór stacji węzłowej"));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, QStringLiteral("Stacji nie można wpisać na pozycji: 2\n"
                                                "Umieścić stację na końcu drogi przewozu?"));
        EXPECT_EQ(Names(), c.Names);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ExpectEngineLegs();
}

// The help topics of the page and of the route name as buttons above the route exactly the
// buttons there are; the commands without a button are in the pop-up menu.
TEST_F(FrOdlegloscRzeczywistaTest, TheHelpNamesTheButtonsAboveTheRouteThatThereAre)
{
    QStringList buttons;
    for (const QToolButton *button : Grid->PButtons->findChildren<QToolButton *>())
        buttons << button->text().remove(u'&'); // an access letter is no part of the name
    buttons.sort();
    ASSERT_EQ(buttons.size(), 4);
    Grid->BuildPopupMenu();
    QStringList items;
    for (const QAction *item : Grid->PopupMenu->actions())
        items << item->text().section(u'\t', 0, 0).remove(u'&');
    for (const char *topic : {"120", "205"}) {
        SCOPED_TRACE(topic);
        QFile file(QStringLiteral(DYS_SOURCE_DIR "/help/%1.html").arg(QString::fromLatin1(topic)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QStringList named;
        static const QRegularExpression button(QStringLiteral("<span class=\"przycisk\">([^<]*)</span>"));
        for (auto it = button.globalMatch(html); it.hasNext();)
            named << it.next().captured(1);
        named.removeDuplicates();
        named.sort();
        EXPECT_EQ(named, buttons);
        for (const QString &command : {QStringLiteral("W górę"), QStringLiteral("W dół")}) {
            EXPECT_TRUE(html.contains(command));
            EXPECT_FALSE(buttons.contains(command));
            EXPECT_TRUE(items.contains(command)) << command.toStdString();
        }
    }
}

TEST_F(FrOdlegloscRzeczywistaTest, TheKeysDoNothingOutsideTheRouteGrid)
{
    FourRows();
    AddWithIns(Poznan);
    Grid->SG->setCurrentRow(2);
    Page->FrStacja1->NENumer->setFocus(Qt::TabFocusReason);
    const size_t picks = Picks.size();
    for (auto key : {std::pair{Qt::Key_Insert, Qt::NoModifier}, std::pair{Qt::Key_Delete, Qt::NoModifier},
                     std::pair{Qt::Key_Delete, Qt::ControlModifier}, std::pair{Qt::Key_Up, Qt::ControlModifier},
                     std::pair{Qt::Key_Return, Qt::NoModifier}})
        QTest::keyClick(Page->FrStacja1->ENazwa, key.first, key.second);
    EXPECT_EQ(Picks.size(), picks);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Route->Count(), 5);
}

TEST_F(FrOdlegloscRzeczywistaTest, ANewListRebindsTheRouteAndDropsAMissingStation2)
{
    auto module = OpenMini(MiniDay);
    auto *page = new TFrOdlegloscRzeczywista(Context(module.get()), &Window);
    Layout->addWidget(page);
    page->SetStationsList(module->Stations());
    QApplication::processEvents();
    TWOTSelectedStationsList *route = page->FrDrogaPrzewozu->StationsSelected();

    // A list in which every station is still there: the entries move over to it.
    TypeInto(page->FrStacja1->NENumer, "088101");
    TypeInto(page->FrStacja2->NENumer, "071401");
    ASSERT_EQ(route->Count(), 4);
    module->ReadWOTData(MiniLaterDay);
    page->SetStationsList(module->Stations());
    EXPECT_TRUE(Boxes.empty());
    ASSERT_EQ(route->Count(), 4);
    for (const TWOTSelectedStationData *e : *route)
        EXPECT_EQ(e->Station(), module->Stations()->FindById(e->StationId()));
    EXPECT_EQ(page->NEDistance->kilometres().value_or(0), 542);

    // Kutno Azory (two junctions: the end group still needs one) is gone in the next edition.
    module->ReadWOTData(MiniDay);
    page->SetStationsList(module->Stations());
    TypeInto(page->FrStacja2->NENumer, "031009");
    EXPECT_EQ(route->Items(route->Count() - 1)->Station()->Nazwa().toUpper(), QStringLiteral("KUTNO AZORY"));
    module->ReadWOTData(MiniLaterDay);
    page->SetStationsList(module->Stations());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].Text.startsWith(page->StationsNotFoundText())) << Boxes[0].Text.toStdString();
    // The warning names the station lost.
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("031009 "))) << Boxes[0].Text.toStdString();
    EXPECT_EQ(page->FrStacja2->StationId(), 0);
    EXPECT_EQ(route->CountOf(sgKoncowa), 0);
    EXPECT_EQ(route->CountOf(sgPoczatkowa), 2);
    EXPECT_TRUE(page->NEDistance->text().isEmpty());
    EXPECT_TRUE(page->EDay->text().isEmpty());
}

// Kutno Azory is gone in the later edition. As station 1 it takes its group with it: what is
// left of the route carries no kilometres from before, and "Dodaj" waits for a station 1.
TEST_F(FrOdlegloscRzeczywistaTest, ANewListWithoutStation1LeavesNoOldKilometresAndTheActionsFollow)
{
    auto module = OpenMini(MiniDay);
    auto *page = new TFrOdlegloscRzeczywista(Context(module.get()), &Window);
    Layout->addWidget(page);
    page->SetStationsList(module->Stations());
    QApplication::processEvents();
    TFrDrogaPrzewozuGrid *grid = page->FrDrogaPrzewozu;
    TWOTSelectedStationsList *route = grid->StationsSelected();
    TypeInto(page->FrStacja1->NENumer, "031009");
    TypeInto(page->FrStacja2->NENumer, "088101");
    PickAnswers.push_back(module->Stations()->FindByNumber(Kutno)->Id());
    grid->SG->setCurrentRow(route->IndexOf(sgKoncowa));
    grid->SG->setFocus();
    QTest::keyClick(grid->SG, Qt::Key_Insert);
    ASSERT_EQ(route->Count(), 4); // Kutno Azory, Kutno, Rzepin, Kunowice

    module->ReadWOTData(MiniLaterDay);
    page->SetStationsList(module->Stations());
    ASSERT_EQ(route->Count(), 2); // Rzepin, Kunowice
    EXPECT_EQ(route->Items(0)->Distance(), 0);
    EXPECT_EQ(grid->SG->CellText(3, 0), QStringLiteral("0"));
    EXPECT_EQ(page->FrStacja1->StationId(), 0);
    EXPECT_FALSE(grid->AAdd->isEnabled());
    EXPECT_TRUE(route->StationDataNeeded(sgPoczatkowa, skPoczatkowa));
    EXPECT_TRUE(page->NEDistance->text().isEmpty());
}

TEST_F(FrOdlegloscRzeczywistaTest, ThePopupMenuOpensByRightClickMenuKeyAndShiftF10)
{
    FourRows();
    AddWithIns(Poznan);
    Grid->SG->setCurrentRow(2);
    for (TMenuTrigger trigger : {TMenuTrigger::RightClick, TMenuTrigger::MenuKey, TMenuTrigger::ShiftF10}) {
        SCOPED_TRACE(MenuTriggerName(trigger));
        Grid->SG->setFocus();
        QApplication::processEvents();
        const TOpenedMenu menu = OpenPopupMenu(Grid->SG, trigger);
        ASSERT_TRUE(menu.Opened);
        EXPECT_EQ(menu.Items.mid(0, 6),
                  (QStringList{"Dodaj", "Zmień", "Usuń", "Wyczyść", "W górę", "W dół"}));
    }
}

// A screen reader reads the route grid as a table: headings, rows and the current cell.
TEST_F(FrOdlegloscRzeczywistaTest, TheRouteGridReadsAsATable)
{
    FourRows();
    Grid->SG->setFocus();
    Grid->SG->SetCurrentCell(2, 1);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(Grid->SG);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Droga przewozu"));
    EXPECT_EQ(table->tableInterface()->rowCount(), 4);
    EXPECT_EQ(table->tableInterface()->columnDescription(3), QStringLiteral("Odległość (km)"));
    QAccessibleInterface *current = table->focusChild();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(QAccessible::Name).toUpper(), QStringLiteral("RZEPIN"));
}

} // namespace
