// The station fields and the figure of both distance pages tell the same station: a name
// edited into something that is no station, then left by any way, gives the station back
// that the page computes with; the page's figure is the engine's for the two stations shown.

#include "DistanceTestSupport.h"
#include "KilometreField.h"
#include "StationNumberEdit.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"
#include "uFrWynik.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int Poznan = 80002;
constexpr int Kutno = 31005;

class StationFieldsAgreeTest : public TDistanceTest {
protected:
    // A page with station 1 Poznań Główny and station 2 Kutno, typed.
    void MakePage(bool AReal)
    {
        if (AReal) {
            Real = new TFrOdlegloscRzeczywista(Context(), &Window);
            Page = Real;
        } else {
            Minimal = new TFrOdlegloscMinimalna(Context(), &Window);
            Page = Minimal;
        }
        Layout->addWidget(Page);
        Page->SetStationsList(Stations());
        QApplication::processEvents();
        TypeInto(Page->FrStacja1->NENumer, "080002");
        TypeInto(Page->FrStacja2->NENumer, "031005");
        ASSERT_EQ(Page->FrStacja1->StationId(), IdOf(Poznan));
        ASSERT_EQ(Page->FrStacja2->StationId(), IdOf(Kutno));
    }

    // The station the page computes with on station 1's side (0: none).
    int ComputedStation1() const
    {
        if (Real) {
            const TWOTSelectedStationsList *route = Real->FrDrogaPrzewozu->StationsSelected();
            // Station 1 itself, or, for a junction station, its junction entry.
            for (const TWOTSelectedStationKind kind : {skPoczatkowa, skWezlowa})
                for (const TWOTSelectedStationData *e : *route)
                    if (e->StationGroup() == sgPoczatkowa && e->StationKind() == kind)
                        return e->StationId();
            return 0;
        }
        return Minimal->Distances()->Count() > 0 ? Page->FrStacja1->StationId() : 0;
    }

    // What the fields of a frame show is its station, or nothing at all.
    static void ExpectFieldsShowTheirStation(const TFrStacja *AFrame)
    {
        const TWOTStationData *station = Stations()->FindById(AFrame->StationId());
        EXPECT_EQ(AFrame->ENazwa->text(), station ? station->Nazwa().toUpper() : QString());
        EXPECT_EQ(AFrame->NENumer->value(), station ? station->Numer() : 0);
    }

    TFrOdleglosci *Page = nullptr;
    TFrOdlegloscMinimalna *Minimal = nullptr;
    TFrOdlegloscRzeczywista *Real = nullptr;
};

TEST_F(StationFieldsAgreeTest, ANameEditedIntoNoStationAndLeftShowsTheStationThePageComputesWith)
{
    enum TLeave { lTab, lBacktab, lClickStation2, lEnterThenTab };
    const struct {
        TLeave Leave;
        const char *Name;
    } ways[] = {
        {lTab, "Tab to Wybierz"},
        {lBacktab, "Shift+Tab to the number"},
        {lClickStation2, "a click into station 2"},
        {lEnterThenTab, "Enter, the window closed without a choice, Tab"},
    };
    for (const bool real : {false, true}) {
        for (const auto &way : ways) {
            SCOPED_TRACE(real ? "real-distance page" : "minimal-distance page");
            SCOPED_TRACE(way.Name);
            MakePage(real);
            TFrStacja *frame = Page->FrStacja1;
            // Text pasted after the name.
            frame->ENazwa->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(frame->ENazwa, Qt::Key_End);
            QGuiApplication::clipboard()->setText(QStringLiteral("040304"));
            QTest::keyClick(frame->ENazwa, Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(frame->ENazwa->text(), QStringLiteral("POZNAŃ GŁÓWNY040304"));
            switch (way.Leave) {
            case lTab:
                QTest::keyClick(frame->ENazwa, Qt::Key_Tab);
                break;
            case lBacktab:
                QTest::keyClick(frame->ENazwa, Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case lClickStation2:
                QTest::mouseClick(Page->FrStacja2->NENumer, Qt::LeftButton);
                break;
            case lEnterThenTab:
                QTest::keyClick(frame->ENazwa, Qt::Key_Return);
                QTest::keyClick(frame->ENazwa, Qt::Key_Tab);
                break;
            }
            EXPECT_FALSE(frame->ENazwa->hasFocus());
            ExpectFieldsShowTheirStation(frame);
            EXPECT_EQ(frame->StationId(), ComputedStation1());
            EXPECT_EQ(frame->StationId(), IdOf(Poznan));
            // The figure is the engine's for the two stations shown.
            const int figure = real ? Real->NEDistance->kilometres().value_or(0) : Minimal->FrWynik->NEDistance->kilometres().value_or(0);
            EXPECT_EQ(figure, EngineBest(*Module, IdOf(Poznan), IdOf(Kutno)));
            delete Page;
            Page = nullptr;
            Minimal = nullptr;
            Real = nullptr;
            Picks.clear();
        }
    }
}

// While the user types, the fields may hold a text that names no station: the frame then has
// no station, the page shows no figure, and the fields are drawn as being edited. A field
// emptied and left means no station.
TEST_F(StationFieldsAgreeTest, WhileEditingThePageShowsNoFigureAndTheFieldsLookEdited)
{
    MakePage(false);
    TFrStacja *frame = Page->FrStacja1;
    EXPECT_FALSE(frame->Editing());
    EXPECT_FALSE(frame->ENazwa->font().italic());
    frame->ENazwa->setFocus(Qt::TabFocusReason);
    QTest::keyClick(frame->ENazwa, Qt::Key_End);
    QTest::keyClicks(frame->ENazwa, "X");
    EXPECT_TRUE(frame->Editing());
    EXPECT_TRUE(frame->ENazwa->font().italic());
    EXPECT_TRUE(frame->NENumer->font().italic());
    EXPECT_EQ(frame->StationId(), 0);
    EXPECT_TRUE(Minimal->FrWynik->NEDistance->text().isEmpty());
    EXPECT_EQ(frame->ENazwa->accessibleDescription(), QStringLiteral("Stacja nie jest wybrana"));

    // Emptied and left: no station, nothing being edited, and it stays so.
    frame->ENazwa->selectAll();
    QTest::keyClick(frame->ENazwa, Qt::Key_Delete);
    QTest::keyClick(frame->ENazwa, Qt::Key_Tab);
    EXPECT_FALSE(frame->Editing());
    EXPECT_EQ(frame->StationId(), 0);
    ExpectFieldsShowTheirStation(frame);
    EXPECT_TRUE(Minimal->FrWynik->NEDistance->text().isEmpty());
    frame->NENumer->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(frame->NENumer, "0800");
    QTest::keyClick(frame->NENumer, Qt::Key_Tab);
    EXPECT_EQ(frame->StationId(), 0) << "no station to go back to";
    ExpectFieldsShowTheirStation(frame);
}

// While a field holds a text that names no station, the empty figure is not left to speak for
// itself: the result panel says, in words a screen reader reads with the figure, that the
// result is computed once a station is chosen. Leaving the field ends it either way.
TEST_F(StationFieldsAgreeTest, WhileAFieldIsEditedTheResultSaysItWaitsForAStation)
{
    const QString note = QStringLiteral("Wynik zostanie obliczony po wybraniu stacji.");
    enum TEdit { eNameAppended, eNumberCut };
    const struct {
        TEdit Edit;
        bool Station2;
        const char *Name;
    } edits[] = {
        {eNameAppended, false, "a letter after station 1's name"},
        {eNumberCut, true, "station 2's number cut to four digits"},
    };
    for (const bool real : {false, true}) {
        for (const auto &edit : edits) {
            SCOPED_TRACE(real ? "real-distance page" : "minimal-distance page");
            SCOPED_TRACE(edit.Name);
            MakePage(real);
            QLabel *pending = real ? Real->LOczekuje : Minimal->FrWynik->LOczekuje;
            KilometreField *figure = real ? Real->NEDistance : Minimal->FrWynik->NEDistance;
            const QString computed = figure->text();
            ASSERT_FALSE(computed.isEmpty());
            EXPECT_FALSE(pending->isVisible());

            TFrStacja *frame = edit.Station2 ? Page->FrStacja2 : Page->FrStacja1;
            if (edit.Edit == eNameAppended) {
                frame->ENazwa->setFocus(Qt::TabFocusReason);
                QTest::keyClick(frame->ENazwa, Qt::Key_End);
                QTest::keyClicks(frame->ENazwa, "X");
            } else {
                frame->NENumer->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(frame->NENumer, "0310");
            }
            ASSERT_TRUE(frame->Editing());
            EXPECT_TRUE(figure->text().isEmpty());
            EXPECT_TRUE(pending->isVisible());
            EXPECT_EQ(pending->text(), note);
            QAccessibleInterface *said = QAccessible::queryAccessibleInterface(pending);
            ASSERT_NE(said, nullptr);
            EXPECT_EQ(said->text(QAccessible::Name), note);
            EXPECT_FALSE(said->state().invisible);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(figure)->text(QAccessible::Description), note);

            // Left: the station comes back with its figure, and the note goes.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_FALSE(frame->Editing());
            EXPECT_EQ(figure->text(), computed);
            EXPECT_FALSE(pending->isVisible());
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(figure)->text(QAccessible::Description).isEmpty());
            delete Page;
            Page = nullptr;
            Minimal = nullptr;
            Real = nullptr;
        }
    }
}

} // namespace
