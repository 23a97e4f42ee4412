// The main window on the sample list: whichever way the focus lands in a station's number
// field, its digits are selected, so the number the clerk types or pastes next replaces
// them; none of his digits is lost.

#include "AppTestSupport.h"
#include "StationNumberEdit.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"
#include "uFrStacje.h"
#include "uMainForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

// Station ids, as used by SetStationId, SetSelectedId and FindById; NumberOf turns them into the
// digits that are typed.
const int Kutno = 30110;
const int Koluszki = 10194;

class StationFieldFocusTest : public TSampleMainWindowTest {
protected:
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        Reopen();
    }

    // A fresh window: no station chosen on either page, the stations page shown.
    void Reopen()
    {
        // The form goes first because it was built on the two data modules, which are then dropped
        // before a new sample window is opened.
        Form.reset();
        DMMain.reset();
        DMWOT.reset();
        OpenSampleWindow(QDate(2026, 12, 12));
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Minimal = Form->TSDistanceMin->findChild<TFrOdlegloscMinimalna *>();
        Real = Form->TSDistanceReal->findChild<TFrOdlegloscRzeczywista *>();
        Stations = Form->TSStations->findChild<TFrStacje *>();
        ASSERT_TRUE(Minimal && Real && Stations);
    }

    QString NumberOf(int AId) const
    {
        // Pads the station's number to six digits with leading zeros; for example, 10194 becomes
        // "010194".
        return QStringLiteral("%1").arg(DMWOT->Stations()->FindById(AId)->Numer(), 6, 10, QLatin1Char('0'));
    }
    void Key(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        // Keys go to whichever widget has the focus right now, as they would for the clerk.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(AKey), AModifiers);
    }
    void Type(const QString &AText) { QTest::keyClicks(QApplication::focusWidget(), AText); }
    void ToPage(QWidget *ASheet, int AKey)
    {
        Key(AKey, Qt::ControlModifier);
        // Ctrl plus a digit switches pages; the assert proves the shortcut reached the form.
        ASSERT_EQ(Form->PCPages->currentWidget(), ASheet);
    }

    TFrOdlegloscMinimalna *Minimal = nullptr;
    TFrOdlegloscRzeczywista *Real = nullptr;
    TFrStacje *Stations = nullptr;
};

TEST_F(StationFieldFocusTest, EveryWayIntoANumberFieldSelectsItsDigitsSoTheNextNumberReplacesThem)
{
    enum TInput { iType, iPaste };
    const struct {
        const char *Way;
        // Lands the focus in a number field; gives the frame it belongs to.
        std::function<TFrStacja *()> Land;
    } ways[] = {
        {"a number typed", [&] {
             ToPage(Form->TSDistanceMin, Qt::Key_2);
             Minimal->FrStacja1->NENumer->setFocus(Qt::TabFocusReason);
             Type(NumberOf(Koluszki));
             return Minimal->FrStacja1;
         }},
        {"Ctrl+3, then Ctrl+2 back to a number typed", [&] {
             ToPage(Form->TSDistanceMin, Qt::Key_2);
             Minimal->FrStacja2->NENumer->setFocus(Qt::TabFocusReason);
             Type(NumberOf(Koluszki));
             // End clears the selection, so only the page switches that follow can select the
             // digits again.
             QTest::keyClick(Minimal->FrStacja2->NENumer, Qt::Key_End);
             ToPage(Form->TSDistanceReal, Qt::Key_3);
             ToPage(Form->TSDistanceMin, Qt::Key_2);
             return Minimal->FrStacja2;
         }},
        {"Ctrl+3 to a page whose number field had the focus", [&] {
             ToPage(Form->TSDistanceReal, Qt::Key_3);
             Real->FrStacja1->NENumer->setFocus(Qt::TabFocusReason);
             Type(NumberOf(Koluszki));
             ToPage(Form->TSStations, Qt::Key_1);
             ToPage(Form->TSDistanceReal, Qt::Key_3);
             return Real->FrStacja1;
         }},
        {"a station taken from page 1 with Enter", [&] {
             ToPage(Form->TSStations, Qt::Key_1);
             Stations->SetSelectedId(Koluszki);
             Stations->SG->setFocus();
             QTest::keyClick(Stations->SG, Qt::Key_Return);
             // A station taken with Enter on page 1 is expected in station 2 of the minimal page,
             // with the focus left in its number field.
             return Minimal->FrStacja2;
         }},
        {"a station refused as already on the route", [&] {
             ToPage(Form->TSDistanceReal, Qt::Key_3);
             Real->FrStacja1->NENumer->setFocus(Qt::TabFocusReason);
             Type(NumberOf(Koluszki));
             Real->FrStacja2->NENumer->setFocus(Qt::TabFocusReason);
             Type(NumberOf(Koluszki));
             // The duplicate is refused through a message box, not reported as an error.
             EXPECT_EQ(Errors, QStringList());
             EXPECT_TRUE(Boxes.contains(QStringLiteral("Wybrana stacja znajduje się już na liście"))) << Boxes.join('\n').toStdString();
             return Real->FrStacja2;
         }},
        {"Alt+T after the focus was on Wybierz of station 2", [&] {
             ToPage(Form->TSDistanceMin, Qt::Key_2);
             // The station is set by id and the focus is put on Wybierz, so Alt+T alone has to
             // bring the focus back into the number field with its digits selected.
             Minimal->FrStacja2->SetStationId(Kutno);
             Minimal->FrStacja2->bWybierz->setFocus(Qt::TabFocusReason);
             Key(Qt::Key_T, Qt::AltModifier);
             return Minimal->FrStacja2;
         }},
        {"Alt+S after the focus was on Wybierz of station 1", [&] {
             ToPage(Form->TSDistanceReal, Qt::Key_3);
             Real->FrStacja1->SetStationId(Kutno);
             Real->FrStacja1->bWybierz->setFocus(Qt::TabFocusReason);
             Key(Qt::Key_S, Qt::AltModifier);
             return Real->FrStacja1;
         }},
        {"a click into the field that has the focus", [&] {
             ToPage(Form->TSDistanceMin, Qt::Key_2);
             Minimal->FrStacja1->NENumer->setFocus(Qt::TabFocusReason);
             Type(NumberOf(Koluszki));
             // A click normally places the cursor and drops any selection; here the digits must
             // still be selected afterwards.
             QTest::mouseClick(Minimal->FrStacja1->NENumer, Qt::LeftButton);
             return Minimal->FrStacja1;
         }},
    };
    for (const auto &way : ways) {
        for (const TInput input : {iType, iPaste}) {
            SCOPED_TRACE(way.Way);
            SCOPED_TRACE(input == iType ? "typed" : "pasted");
            Errors.clear();
            // Reopen before each case, so no station or digits left by an earlier case can join
            // the new number.
            Reopen();
            TFrStacja *frame = way.Land();
            StationNumberEdit *field = frame->NENumer;
            ASSERT_EQ(QApplication::focusWidget(), field);
            EXPECT_FALSE(field->text().isEmpty());
            // The precondition for the replacement: the field holds digits and all of them are
            // selected.
            EXPECT_EQ(field->selectedText(), field->text());
            if (input == iType) {
                Type(NumberOf(Kutno));
            } else {
                QGuiApplication::clipboard()->setText(NumberOf(Kutno));
                Key(Qt::Key_V, Qt::ControlModifier);
            }
            // Both the chosen station and the field's text must be Kutno alone, so the new number
            // replaced Koluszki rather than being added to it.
            EXPECT_EQ(frame->StationId(), Kutno);
            EXPECT_EQ(field->text(), NumberOf(Kutno));
        }
    }
}

} // namespace
