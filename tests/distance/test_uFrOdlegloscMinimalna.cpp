// The minimal-distance page with real keys on the mini list: clearing, focus moves, the
// figures against the engine, the LHS warning, equal totals, and a new list that lost a
// station.

#include "DistanceTestSupport.h"
#include "KilometreField.h"
#include "StationNumberEdit.h"
#include "import/WOTImporter.h"
#include "WotSource.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrStacja.h"
#include "uFrWynik.h"
#include "uFrWynikiGrid.h"

#include "ModelTesting.h"
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Fixture around one minimal-distance page in the TDistanceTest window; each test calls MakePage
// once, then types or picks stations, and the helpers read the candidate grid and the result
// panel.
class FrOdlegloscMinimalnaTest : public TDistanceTest {
protected:
    // With no source the page takes the fixture's context and Stations(); a given source supplies
    // both the context and the station list, so a test on another edition or a hand-built database
    // sees only that list.
    void MakePage(IWOTDistanceSource *ASource = nullptr)
    {
        Page = new TFrOdlegloscMinimalna(Context(ASource), &Window);
        Layout->addWidget(Page);
        Page->SetStationsList(ASource ? ASource->Stations() : Stations());
        // Every computation below keeps the candidate model within Qt's model rules.
        WatchModel(Page->FrWyniki->Model());
        // Lets pending events run so the page is laid out before any keys reach it.
        QApplication::processEvents();
    }

    // The grid's rows as "junction1/junction2=total", as the engine's are written.
    QStringList GridRows() const
    {
        // Data rows whose first cell is empty are skipped; non-breaking and plain spaces are
        // removed from the total, so a grouped figure shown as "1 234" compares as "1234".
        QStringList rows;
        TMvGridView *sg = Page->FrWyniki->SG;
        for (int r = 0; r < sg->model()->rowCount(); ++r)
            if (!sg->CellText(0, r).isEmpty())
                rows << QStringLiteral("%1/%2=%3").arg(sg->CellText(2, r), sg->CellText(5, r), sg->CellText(8, r).remove(QChar(0xA0)).remove(' '));
        return rows;
    }
    bool RowBold(int ADataRow) const
    {
        // The best candidate is told apart only by the bold font of its column 5 cell.
        return Page->FrWyniki->SG->CellLook(5, ADataRow).Font.bold();
    }
    bool ResultsEmpty() const
    {
        TMvGridView *sg = Page->FrWyniki->SG;
        // The station 2 name is not checked here; the other fields and an empty grid are taken as
        // a cleared page.
        return sg->model()->rowCount() == 0 && Page->FrWynik->EDay->text().isEmpty()
            && Page->FrWynik->NEDistance->text().isEmpty() && Page->FrWynik->EStation1Name->text().isEmpty();
    }

    TFrOdlegloscMinimalna *Page = nullptr;
};

TEST_F(FrOdlegloscMinimalnaTest, OneStationAloneShowsNothing)
{
    MakePage();
    // With only station 1 typed, the frame resolves the number to an id, but nothing is computed
    // and no error is raised.
    TypeInto(Page->FrStacja1->NENumer, "080002");
    EXPECT_EQ(Page->FrStacja1->StationId(), IdOf(80002));
    EXPECT_TRUE(ResultsEmpty());
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(FrOdlegloscMinimalnaTest, AStationChosenInTheWindowMovesTheFocusToTheOtherFrame)
{
    MakePage();
    Page->FrameEnter();
    EXPECT_TRUE(Page->FrStacja1->NENumer->hasFocus());
    // PickAnswers queues the id the selection window will return; Picks records each window
    // opened, caption included.
    PickAnswers.push_back(IdOf(31102));
    Page->FrStacja1->bWybierz->click();
    ASSERT_EQ(Picks.size(), 1u);
    EXPECT_EQ(Picks[0].Caption, QStringLiteral("Wybór stacji 1"));
    EXPECT_TRUE(Page->FrStacja2->NENumer->hasFocus());
    EXPECT_TRUE(ResultsEmpty());

    // Station 2 chosen in its window sends the focus back to station 1, and computes.
    PickAnswers.push_back(IdOf(32101));
    Page->FrStacja2->bWybierz->click();
    EXPECT_EQ(Picks.back().Caption, QStringLiteral("Wybór stacji 2"));
    EXPECT_TRUE(Page->FrStacja1->NENumer->hasFocus());
    EXPECT_FALSE(ResultsEmpty());

    // With only station 1 set the page is entered at station 2.
    Page->FrStacja2->SetStationId(0);
    // FrameEnter puts the focus in the first frame that has no station: station 1 on a fresh page,
    // station 2 here.
    Page->FrameEnter();
    EXPECT_TRUE(Page->FrStacja2->NENumer->hasFocus());
}

TEST_F(FrOdlegloscMinimalnaTest, TypedRelationShowsTheEnginesCandidatesAndBest)
{
    MakePage();
    TypeInto(Page->FrStacja1->NENumer, "031102"); // Koło: through Poznań or Kutno
    TypeInto(Page->FrStacja2->NENumer, "032101"); // Łowicz: through Kutno or Warszawa Zachodnia
    const int id1 = IdOf(31102);
    const int id2 = IdOf(32101);
    // Koło and Łowicz each reach two junctions, so the engine gives 2 × 2 = 4 candidates, and the
    // grid must list them in the same order.
    const QStringList engine = EngineCandidates(*Module, id1, id2);
    EXPECT_EQ(engine.size(), 4);
    EXPECT_EQ(GridRows(), engine);

    const TWOTDistancesList *list = Page->Distances();
    const int best = list->IndexOfBest();
    // The index is checked first, since a -1 would make the Items call below meaningless.
    ASSERT_GE(best, 0);
    EXPECT_EQ(Page->FrWynik->NEDistance->kilometres().value_or(0), EngineBest(*Module, id1, id2));
    EXPECT_EQ(Page->FrWynik->EStation1Name->text(), list->Items(best)->StWezlowa1Data()->Nazwa());
    EXPECT_EQ(Page->FrWynik->EStation2Name->text(), list->Items(best)->StWezlowa2Data()->Nazwa());
    // The fixture's day, shown as dd-MM-yyyy.
    EXPECT_EQ(Page->FrWynik->EDay->text(), QStringLiteral("01-06-2026"));
    for (int r = 0; r < list->Count(); ++r)
        EXPECT_EQ(RowBold(r), r == best) << r;

    // A header click sorts nothing.
    TMvGridView *sg = Page->FrWyniki->SG;
    // The middle of the "Suma Km" heading, the column a sort would most likely be asked for.
    const QPoint header = sg->HeaderRect(8).center();
    QTest::mouseClick(sg->Header()->viewport(), Qt::LeftButton, {}, header);
    EXPECT_EQ(GridRows(), engine);
    EXPECT_EQ(Page->FrWyniki->SortedCol(), -1);

    // Emptying station 1 clears grid and panel.
    Page->FrStacja1->NENumer->setFocus();
    // One Backspace leaves five digits, which is no longer a full station number, so the frame
    // drops its station and the page must clear what it showed.
    QTest::keyClick(Page->FrStacja1->NENumer, Qt::Key_Backspace);
    EXPECT_TRUE(ResultsEmpty());
}

TEST_F(FrOdlegloscMinimalnaTest, TwoLhsStationsWarnOnceAndShowThePlainRecord)
{
    MakePage();
    TWOTStationData *withTransition = nullptr;
    // The loop keeps the last 90003 record with '/' in its name, the one that carries a transition
    // station.
    for (TWOTStationData *s : *Stations())
        if (s->Numer() == 90003 && s->Nazwa().contains('/'))
            withTransition = s;
    ASSERT_NE(withTransition, nullptr);
    // Set directly, not typed, so the LHS rule first runs when station 2 is typed below.
    Page->FrStacja1->SetStationId(withTransition->Id());
    TypeInto(Page->FrStacja2->NENumer, "090010");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("Odległości między stacjami linii LHS oblicza się z pominięciem stacji przejścia."));
    EXPECT_EQ(Boxes[0].Icon, QMessageBox::Warning);
    // After the warning, station 1's frame holds a different record with the same number, the one
    // without '/'.
    const TWOTStationData *plain = Stations()->FindById(Page->FrStacja1->StationId());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Numer(), 90003);
    EXPECT_FALSE(plain->Nazwa().contains('/'));
    EXPECT_EQ(Page->FrStacja1->ENazwa->text(), plain->Nazwa().toUpper());
    EXPECT_EQ(Page->FrWynik->NEDistance->kilometres().value_or(0), EngineBest(*Module, plain->Id(), IdOf(90010)));

    // The frame now holds the plain record: no second warning.
    Page->FrStacja2->NENumer->setFocus();
    QTest::keyClick(Page->FrStacja2->NENumer, Qt::Key_Backspace);
    // Backspace then 0 retypes "090010", so the same pair is computed again; the count of boxes
    // must stay at one.
    QTest::keyClick(Page->FrStacja2->NENumer, Qt::Key_0);
    EXPECT_EQ(Boxes.size(), 1u);
}

// Station 2 typed as the record with a transition station, by number or by name: the LHS rule
// measures the plain record, and the entry frame shows the record used, name and all.
TEST_F(FrOdlegloscMinimalnaTest, ATypedLhsTwinShowsTheRecordTheComputationUsed)
{
    MakePage();
    const struct {
        bool Number;
        const char *Typed;
    } cases[] = {{true, "090003"}, {false, "sławków lhs / sławków południowy"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        // Station 2 is cleared for each case so the second one starts from an empty frame.
        Page->FrStacja2->SetStationId(0);
        TypeInto(Page->FrStacja1->NENumer, "090010");
        QLineEdit *field = c.Number ? static_cast<QLineEdit *>(Page->FrStacja2->NENumer) : Page->FrStacja2->ENazwa;
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        for (QChar ch : QString::fromUtf8(c.Typed)) // Polish letters too, as a keyboard types them
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(field, Qt::Key_Return);
        const TWOTStationData *used = Stations()->FindById(Page->FrStacja2->StationId());
        ASSERT_NE(used, nullptr);
        EXPECT_EQ(used->Numer(), 90003);
        EXPECT_FALSE(used->Nazwa().contains(u'/'));
        EXPECT_EQ(Page->FrStacja2->ENazwa->text(), used->Nazwa().toUpper());
        // Even when typed by name, the number field ends up with the six-digit padded number of
        // the record used.
        EXPECT_EQ(Page->FrStacja2->NENumer->text(), QStringLiteral("090003"));
        EXPECT_EQ(Page->FrWynik->NEDistance->kilometres().value_or(0), EngineBest(*Module, IdOf(90010), used->Id()));
    }
}

TEST_F(FrOdlegloscMinimalnaTest, EqualTotalsMakeTheLaterCandidateBold)
{
    QTemporaryDir dir;
    TWotSource source;
    source.Edition("2026-01-01", "2026-12-31");
    source.Function(1, "WG", "Wagonowe");
    source.Station(1, 100, "Jeden");
    source.Station(2, 200, "Dwa");
    source.Station(3, 300, "Bez");
    source.Station(4, 400, "Aleje");
    for (int id : {1, 2, 3, 4})
        source.StationFunction(id, 1);
    // Station 4 reaches junction 1 at 10 km and junction 2 at 20 km; with 1–3 at 30 and 2–3 at 20,
    // both routes to station 3 total 40 (10 + 30 and 20 + 20). The 1–2 leg of 15 lies on neither
    // route.
    source.Junction(4, 1, 10);
    source.Junction(4, 2, 20);
    source.Distance(1, 3, 30);
    source.Distance(2, 3, 20);
    source.Distance(1, 2, 15);
    QDir().mkpath(dir.filePath("src"));
    source.Write(dir.filePath("src"));
    // The written source is imported into eq.fdb, which the module opens and reads for a day
    // inside the edition's range.
    WOTImport(dir.filePath("src"), dir.filePath("eq.fdb"));
    TDMWOT module;
    module.SetDBNazwaPliku(dir.filePath("eq.fdb"));
    module.PrepareDatabase();
    module.ConnectWithDatabase();
    module.ReadWOTData(QDate(2026, 6, 1));

    MakePage(&module);
    TypeInto(Page->FrStacja1->NENumer, "000400");
    TypeInto(Page->FrStacja2->NENumer, "000300");
    const TWOTDistancesList *list = Page->Distances();
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Items(0)->Odleglosc(), 40);
    EXPECT_EQ(list->Items(1)->Odleglosc(), 40);
    EXPECT_FALSE(RowBold(0));
    // With equal totals, the later candidate is marked best, not the first one found.
    EXPECT_TRUE(RowBold(1));
    EXPECT_EQ(Page->FrWynik->EStation1Name->text(), list->Items(1)->StWezlowa1Data()->Nazwa());
    EXPECT_EQ(Page->FrWynik->NEDistance->kilometres().value_or(0), 40);
}

TEST_F(FrOdlegloscMinimalnaTest, ANewListWithoutStation2EmptiesItWithAWarning)
{
    auto module = OpenMini(MiniDay);
    MakePage(module.get());
    TypeInto(Page->FrStacja1->NENumer, "080002");
    // Station 2 resolves on MiniDay, so the results are filled before the list changes.
    TypeInto(Page->FrStacja2->NENumer, "031009"); // Kutno Azory, gone in the next edition
    ASSERT_GT(Page->FrStacja2->StationId(), 0);
    ASSERT_FALSE(ResultsEmpty());
    Page->FrStacja1->NENumer->setFocus();

    // The module reads a later edition without 031009; handing the new list to the page is what
    // triggers the check.
    module->ReadWOTData(MiniLaterDay);
    Page->SetStationsList(module->Stations());
    ASSERT_EQ(Boxes.size(), 1u);
    // The warning starts with the page's own text, then lists the missing station by its padded
    // number followed by a space.
    EXPECT_TRUE(Boxes[0].Text.startsWith(Page->StationsNotFoundText())) << Boxes[0].Text.toStdString();
    // The warning names the station lost.
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("031009 "))) << Boxes[0].Text.toStdString();
    EXPECT_EQ(Page->FrStacja2->StationId(), 0);
    // Focus goes to the emptied station 2 field, while station 1 keeps its id in the new list.
    EXPECT_TRUE(Page->FrStacja2->NENumer->hasFocus());
    EXPECT_EQ(Page->FrStacja1->StationId(), IdOf(80002));
    EXPECT_TRUE(ResultsEmpty());

    // Off screen (another page shown) the user is told all the same.
    Page->FrStacja2->SetStationId(Page->FrStacja2->Stations()->FindByNumber(80101)->Id()); // Poznań Franowo, new
    Page->hide();
    module->ReadWOTData(MiniDay);
    Page->SetStationsList(module->Stations());
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Page->FrStacja2->StationId(), 0);
}

TEST_F(FrOdlegloscMinimalnaTest, PartsCarryTheirNamesAndHelpContexts)
{
    MakePage();
    for (const char *name : {"PTop", "PValues", "GBRelacja", "FrStacja1", "FrStacja2", "SBestResult", "PBestResult",
                             "FrWynik", "GBResult", "EDay", "EStation1Name", "EStation2Name", "NEDistance",
                             "GBObliczenia", "FrWyniki", "SG"})
        EXPECT_NE(Page->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    // Help topics are read from a "helpContext" property on each part; the page itself answers
    // through HelpContext().
    EXPECT_EQ(Page->findChild<QWidget *>("GBRelacja")->property("helpContext").toInt(), 201);
    EXPECT_EQ(Page->FrWynik->property("helpContext").toInt(), 204);
    EXPECT_EQ(Page->HelpContext(), 110);
    EXPECT_EQ(Page->FrWyniki->SG->model()->columnCount(), 9);
    // Nine columns under two header rows: the side headings in the upper row, Numer, Nazwa and Km
    // in the lower one.
    EXPECT_EQ(Page->FrWyniki->SG->Header()->Rows(), 2);
    EXPECT_EQ(Page->FrWyniki->SG->HeaderTexts().at(7), QStringLiteral("Km między stacjami węzłowymi"));
    EXPECT_EQ(Page->FrWyniki->SG->HeaderTexts().at(1), QStringLiteral("Stacja węzłowa stacji 1 Numer"));
}

// A screen reader reads the candidate grid as a table whose every column has its full
// heading, the cells of the two-row header included.
TEST_F(FrOdlegloscMinimalnaTest, TheCandidateGridReadsAsATableWithEveryHeading)
{
    MakePage();
    // The grid must expose an accessible interface that also offers the table interface, or the
    // column checks below mean nothing.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(Page->FrWyniki->SG);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Obliczenia"));
    const QStringList headings{"Lp.",
                               "Stacja węzłowa stacji 1 Numer",
                               "Stacja węzłowa stacji 1 Nazwa",
                               "Stacja węzłowa stacji 1 Km",
                               "Stacja węzłowa stacji 2 Numer",
                               "Stacja węzłowa stacji 2 Nazwa",
                               "Stacja węzłowa stacji 2 Km",
                               "Km między stacjami węzłowymi",
                               "Suma Km"};
    // Each description joins the upper header cell with the lower one, e.g. "Stacja węzłowa stacji
    // 1" and "Numer"; single-row headings such as "Lp." stay as they are.
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(table->tableInterface()->columnDescription(c), headings[c]) << c;
}

} // namespace
