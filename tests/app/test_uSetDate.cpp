// The calculation-date window.

#include "AppTestSupport.h"
#include "uSetDate.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The date is set before the window is shown, so the field opens showing it. Focus starts in
// DEDate, so key clicks edit the date.
class SetDateTest : public TAppWindowTest {
protected:
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        Window.SetDate(QDate(2026, 12, 13));
        Window.show();
        QApplication::setActiveWindow(&Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Window.DEDate->setFocus();
    }
    // The dialog is a fixture member, so each test starts from a new window.
    TFSetDate Window;
};

TEST_F(SetDateTest, ShowsTheDateItWasOpenedWith)
{
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Zmień datę obliczeń"));
    EXPECT_EQ(Window.DEDate->text(), QStringLiteral("13-12-2026"));
    EXPECT_EQ(Window.Date(), QDate(2026, 12, 13));
    // The window's exact size is part of what the test holds fixed.
    EXPECT_EQ(Window.size(), QSize(261, 90));
    EXPECT_EQ(Window.DEDate->accessibleName(), QStringLiteral("Data"));
}

// The field never holds a text that is no day: emptied, it gives back the date it had, and
// digits that make no date are not taken.
TEST_F(SetDateTest, TheFieldAlwaysHoldsADay)
{
    // Each case breaks the field's text in its own way. All of them must end in a valid day that
    // the field's text matches.
    const struct {
        const char *What;
        std::function<void()> Edit;
    } edits[] = {
        {"emptied", [&] {
             Window.DEDate->selectAll();
             QTest::keyClick(Window.DEDate, Qt::Key_Delete);
         }},
        {"backspaced", [&] {
             // With the year section selected, four backspaces remove every year digit.
             Window.DEDate->setSelectedSection(QDateTimeEdit::YearSection);
             for (int i = 0; i < 4; ++i)
                 QTest::keyClick(Window.DEDate, Qt::Key_Backspace);
         }},
        {"no day", [&] { TypeDate(Window.DEDate, QStringLiteral("45-13-2026")); }},
    };
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.What);
        // The date is reset each round, because the previous edit and its Enter changed both the
        // field and the result.
        Window.SetDate(QDate(2026, 12, 13));
        edit.Edit();
        // Enter accepts the dialog even after a broken edit. It takes whatever day the field now
        // shows.
        QTest::keyClick(Window.DEDate, Qt::Key_Return);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
        EXPECT_TRUE(Window.Date().isValid());
        // The text must equal Date() in the display format, so what the user sees is what the
        // window returns.
        EXPECT_EQ(Window.DEDate->text(), Window.Date().toString(QStringLiteral("dd-MM-yyyy")));
        EXPECT_GE(Window.Date(), TFSetDate::MinimumDate());
        EXPECT_EQ(Window.result(), QDialog::Accepted) << "Enter takes the day the field shows";
        // Enter closed the dialog, so the result is cleared and the window is shown and focused
        // again for the next case.
        Window.setResult(0);
        Window.show();
        Window.DEDate->setFocus();
    }
}

TEST_F(SetDateTest, EnterOnATypedDateClosesWithOk)
{
    TypeDate(Window.DEDate, QStringLiteral("01-03-2026"));
    EXPECT_EQ(Window.DEDate->text(), QStringLiteral("01-03-2026"));
    QTest::keyClick(Window.DEDate, Qt::Key_Return);
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Window.result(), QDialog::Accepted);
    EXPECT_EQ(Window.Date(), QDate(2026, 3, 1));
}

TEST_F(SetDateTest, NoDayBeforeTheFirstOfJuly2005)
{
    // A date below the minimum is raised to the minimum, not rejected.
    Window.SetDate(QDate(2001, 5, 15));
    EXPECT_EQ(Window.Date(), QDate(2005, 7, 1)) << "a date set is held within the limit";
    Window.DEDate->setSelectedSection(QDateTimeEdit::DaySection);
    // At the minimum, Down on the day section leaves the date where it is.
    QTest::keyClick(Window.DEDate, Qt::Key_Down);
    EXPECT_EQ(Window.Date(), QDate(2005, 7, 1)) << "stepping stops at the limit";
    Window.SetDate(QDate(2026, 5, 15));
    // An earlier date typed by hand does not get through either: Enter still accepts, with a date
    // no earlier than the minimum.
    TypeDate(Window.DEDate, QStringLiteral("15-05-2001"));
    QTest::keyClick(Window.DEDate, Qt::Key_Return);
    EXPECT_EQ(Window.result(), QDialog::Accepted);
    EXPECT_GE(Window.Date(), QDate(2005, 7, 1));
}

// Up and Down step the day, month or year the caret is in.
TEST_F(SetDateTest, ArrowsStepTheDayMonthOrYear)
{
    // Each case starts from the fixture's date. Up on the day gives the next day, Down on the
    // month gives the month before, and Up on the year gives the next year.
    const struct {
        QDateTimeEdit::Section Section;
        Qt::Key Key;
        QDate Expected;
    } cases[] = {
        {QDateTimeEdit::DaySection, Qt::Key_Up, QDate(2026, 12, 14)},
        {QDateTimeEdit::MonthSection, Qt::Key_Down, QDate(2026, 11, 13)},
        {QDateTimeEdit::YearSection, Qt::Key_Up, QDate(2027, 12, 13)},
    };
    for (const auto &c : cases) {
        Window.SetDate(QDate(2026, 12, 13));
        Window.DEDate->setSelectedSection(c.Section);
        QTest::keyClick(Window.DEDate, c.Key);
        // The section is streamed as its number, which tells the failing case apart.
        EXPECT_EQ(Window.Date(), c.Expected) << c.Section;
    }
}

TEST_F(SetDateTest, TheCalendarDropsDownOnTheDaysTheFieldTakes)
{
    // The calendar popup uses the same display format and the same minimum as the field.
    EXPECT_TRUE(Window.DEDate->calendarPopup());
    EXPECT_EQ(Window.DEDate->displayFormat(), QStringLiteral("dd-MM-yyyy"));
    QCalendarWidget *calendar = Window.DEDate->calendarWidget();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->minimumDate(), QDate(2005, 7, 1));
    calendar->setSelectedDate(QDate(2026, 3, 15));
    // The clicked signal is emitted directly, without opening the popup. The field follows the
    // calendar's click and updates both Date() and its text.
    emit calendar->clicked(QDate(2026, 3, 15));
    EXPECT_EQ(Window.Date(), QDate(2026, 3, 15));
    EXPECT_EQ(Window.DEDate->text(), QStringLiteral("15-03-2026"));
}

TEST_F(SetDateTest, EscapeCancels)
{
    // Escape rejects the dialog and hides it.
    QTest::keyClick(Window.DEDate, Qt::Key_Escape);
    EXPECT_EQ(Window.result(), QDialog::Rejected);
    EXPECT_FALSE(Window.isVisible());
}

TEST_F(SetDateTest, F1ShowsTheDateTopic)
{
    InstallHelpKey();
    // F1 in the date field requests exactly one topic, which is 5.
    QTest::keyClick(Window.DEDate, Qt::Key_F1);
    EXPECT_EQ(HelpTopics, QList<int>{5});
}

// Ctrl+D opens this window; pressed again inside it, it must not delete a digit.
TEST_F(SetDateTest, CtrlDLeavesTheTextAlone)
{
    // Ctrl+D is sent twice with the day section selected. The text and the open window must both
    // survive.
    Window.DEDate->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(Window.DEDate, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(Window.DEDate, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Window.DEDate->text(), QStringLiteral("13-12-2026"));
    EXPECT_TRUE(Window.isVisible());
}

TEST_F(SetDateTest, AnulujCancelsEvenWithADateHalfTyped)
{
    Window.DEDate->setSelectedSection(QDateTimeEdit::YearSection);
    // One backspace leaves the year half typed. Cancel must still reject without an error from the
    // unfinished text.
    QTest::keyClick(Window.DEDate, Qt::Key_Backspace);
    QTest::mouseClick(Window.BCancel, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Window.result(), QDialog::Rejected);
    EXPECT_FALSE(Window.isVisible());
}

} // namespace
