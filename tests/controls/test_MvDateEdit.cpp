// The date field: stepping with the arrow keys, the check on leaving it, the calendar.
#include "ControlsTestSupport.h"
#include "MvDateEdit.h"
#include "MvExceptions.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// DateToDay's value for 1 July 2005, checked by the first test and used as the minimum date in
// several tests.
const int FirstJuly2005 = 38534;

// Puts the date field, a second field to take the focus, and an OK button that counts its clicks
// into the shown window; the date field starts with the focus.
class DateEditTest : public TControlsTest {
protected:
    void SetUp() override
    {
        TControlsTest::SetUp();
        Edit = new TMvDateEdit(&Window);
        // This name appears in the error text the caret test expects.
        Edit->setObjectName(QStringLiteral("DEDate"));
        Edit->setGeometry(10, 10, 130, 24);
        Other = new QLineEdit(&Window);
        Other->setGeometry(10, 50, 120, 24);
        Ok = new QPushButton(QStringLiteral("OK"), &Window);
        Ok->setGeometry(10, 90, 80, 24);
        QObject::connect(Ok, &QPushButton::clicked, [this] { ++OkClicks; });
        Edit->show();
        Other->show();
        Ok->show();
        Edit->setFocus(Qt::TabFocusReason);
    }

    // SetDate takes a day number, so the date is converted first.
    void SetDate(int AYear, int AMonth, int ADay) { Edit->SetDate(TDateEdit::DateToDay(QDate(AYear, AMonth, ADay))); }
    void Leave()
    {
        Other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents(); // the error box comes after the focus change
    }

    // A text that is no date is the user's to correct: a warning, never the error box.
    QStringList Warnings() const
    {
        QStringList texts;
        for (const TRecordedBox &box : Boxes)
            if (box.Icon == QMessageBox::Warning && box.Caption == QStringLiteral("Ostrzeżenie"))
                texts << box.Text;
        return texts;
    }

    TMvDateEdit *Edit = nullptr;
    QLineEdit *Other = nullptr;
    QPushButton *Ok = nullptr;
    int OkClicks = 0;
};

// Day 1 being 31 December 1899 puts day 0 on the 30th; an invalid QDate also gives 0, the empty
// date.
TEST(DateEditDays, DayZeroIsTheThirtiethOfDecember1899)
{
    EXPECT_EQ(TDateEdit::DateToDay(QDate(2005, 7, 1)), FirstJuly2005);
    EXPECT_EQ(TDateEdit::DayToDate(1), QDate(1899, 12, 31));
    EXPECT_EQ(TDateEdit::DateToDay(QDate()), 0);
}

TEST_F(DateEditTest, ShowsTheDateWithAFourDigitYearAndReadsItBack)
{
    SetDate(2026, 3, 5);
    EXPECT_EQ(Edit->text(), QStringLiteral("05-03-2026"));
    EXPECT_EQ(Edit->Date(), TDateEdit::DateToDay(QDate(2026, 3, 5)));
    Edit->setText(QStringLiteral("31-02-2026"));
    // 0 here is the same value as an empty field.
    EXPECT_EQ(Edit->Date(), 0) << "a text that is no date reads as 0";
    Edit->SetDate(0);
    EXPECT_EQ(Edit->Date(), 0);
}

// One key press: the text before, the caret position, the key with its modifiers, and the text
// expected after.
struct TStepCase {
    const char *Start;
    int Caret;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char *Expected;
};

class DateStepTest : public DateEditTest, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(DateStepTest, StepsTheElementUnderTheCaret)
{
    const TStepCase &c = GetParam();
    Edit->setText(QString::fromLatin1(c.Start));
    Edit->setCursorPosition(c.Caret);
    // An input mask can move the caret, so a place the mask refuses would test a different
    // element.
    ASSERT_EQ(Edit->cursorPosition(), c.Caret) << "a caret place the mask allows";
    QTest::keyClick(Edit, c.Key, c.Modifiers);
    EXPECT_EQ(Edit->text(), QString::fromLatin1(c.Expected)) << c.Start << " caret " << c.Caret;
    // Stepping keeps the caret where it was.
    EXPECT_EQ(Edit->cursorPosition(), c.Caret);
    EXPECT_TRUE(Errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DateStepTest,
    ::testing::Values(
        // inside the day digits: the calendar rolls month and year over
        TStepCase{"31-12-2025", 1, Qt::Key_Up, Qt::NoModifier, "01-01-2026"},
        TStepCase{"01-03-2024", 1, Qt::Key_Down, Qt::NoModifier, "29-02-2024"},
        // at the start the first element decides
        TStepCase{"31-12-2025", 0, Qt::Key_Up, Qt::NoModifier, "01-01-2026"},
        // right after a separator the element after it is stepped
        TStepCase{"31-03-2026", 3, Qt::Key_Down, Qt::NoModifier, "28-02-2026"},
        TStepCase{"31-03-2026", 4, Qt::Key_Down, Qt::NoModifier, "28-02-2026"},
        TStepCase{"31-01-2024", 4, Qt::Key_Up, Qt::NoModifier, "29-02-2024"},
        // at the end the year is stepped; 29 February a year back is the 28th
        TStepCase{"29-02-2024", 10, Qt::Key_Down, Qt::NoModifier, "28-02-2023"},
        TStepCase{"28-02-2023", 10, Qt::Key_Up, Qt::NoModifier, "28-02-2024"},
        // the keypad arrows step too; modifiers do not
        TStepCase{"15-06-2026", 1, Qt::Key_Up, Qt::KeypadModifier, "16-06-2026"},
        TStepCase{"15-06-2026", 1, Qt::Key_Up, Qt::ControlModifier, "15-06-2026"},
        TStepCase{"15-06-2026", 1, Qt::Key_Down, Qt::ShiftModifier, "15-06-2026"},
        TStepCase{"15-06-2026", 1, Qt::Key_Down, Qt::AltModifier, "15-06-2026"}));

// Carets 1, 4 and 9 sit in the day, month and year; from the minimum each Down keeps the date, and
// SetDate(2000, 1, 1) is raised to the minimum.
TEST_F(DateEditTest, StepBelowTheMinimumStopsAtTheMinimum)
{
    Edit->SetMinDate(FirstJuly2005);
    SetDate(2005, 7, 1);
    for (int caret : {1, 4, 9}) {
        Edit->setCursorPosition(caret);
        QTest::keyClick(Edit, Qt::Key_Down);
        EXPECT_EQ(Edit->text(), QStringLiteral("01-07-2005")) << caret;
    }
    SetDate(2000, 1, 1);
    EXPECT_EQ(Edit->text(), QStringLiteral("01-07-2005")) << "every date set is held within the limits";
}

// An empty field, SetAllowDateIncrement(false) and a read-only field each leave the arrows without
// effect.
TEST_F(DateEditTest, EmptyFieldOrSteppingOffIgnoresTheArrows)
{
    Edit->SetDate(0);
    QTest::keyClick(Edit, Qt::Key_Up);
    EXPECT_EQ(Edit->Date(), 0);

    SetDate(2026, 6, 15);
    Edit->SetAllowDateIncrement(false);
    Edit->setCursorPosition(1);
    QTest::keyClick(Edit, Qt::Key_Up);
    EXPECT_EQ(Edit->text(), QStringLiteral("15-06-2026"));
    Edit->SetAllowDateIncrement(true);
    Edit->setReadOnly(true);
    QTest::keyClick(Edit, Qt::Key_Up);
    EXPECT_EQ(Edit->text(), QStringLiteral("15-06-2026"));
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(DateEditTest, CaretBetweenTwoSeparatorsIsAnError)
{
    Edit->SetDateFormat(QStringLiteral("dd. MM. yyyy"));
    SetDate(2026, 6, 15);
    ASSERT_EQ(Edit->text(), QStringLiteral("15. 06. 2026"));
    // Without the mask the caret can stand at 3, between '.' and ' ', which belongs to no element,
    // so the key reports through the error box and changes nothing.
    Edit->setInputMask(QString()); // the mask never lets the caret stand between two separators
    Edit->setText(QStringLiteral("15. 06. 2026"));
    Edit->setCursorPosition(3);
    QTest::keyClick(Edit, Qt::Key_Up);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], QStringLiteral("Nie znaleziono aktywnego elementu daty na pozycji: 3 w edytorze: DEDate"));
    EXPECT_EQ(Edit->text(), QStringLiteral("15. 06. 2026"));
    EXPECT_EQ(Edit->cursorPosition(), 3);
}

// The check on leaving warns, keeps the focus and the text, and does not call OnExit.
TEST_F(DateEditTest, LeavingWithATextThatIsNoDateShowsThePolishMessageAndKeepsTheFocus)
{
    int exits = 0;
    Edit->OnExit = [&](TObject *) { ++exits; };
    Edit->setText(QStringLiteral("31-02-2026"));
    Leave();
    EXPECT_TRUE(Errors.isEmpty());
    ASSERT_EQ(Warnings().size(), 1);
    EXPECT_EQ(Warnings()[0], QStringLiteral("'31-02-2026' nie jest prawidłową wartością daty"));
    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(Edit->text(), QStringLiteral("31-02-2026")) << "the text stays for the user to correct";
}

// Eight digits fill the mask around its separators; after "2802" the year positions are blanks and
// show as spaces in the message.
TEST_F(DateEditTest, TypedDigitsFillTheMaskAndAreCheckedOnLeaving)
{
    Edit->SetDate(0);
    Edit->setCursorPosition(0);
    QTest::keyClicks(Edit, QStringLiteral("31022026"));
    EXPECT_EQ(Edit->text(), QStringLiteral("31-02-2026"));
    Leave();
    ASSERT_EQ(Warnings().size(), 1);
    EXPECT_EQ(Warnings()[0], QStringLiteral("'31-02-2026' nie jest prawidłową wartością daty"));

    Edit->selectAll();
    QTest::keyClicks(Edit, QStringLiteral("2802"));
    Leave();
    ASSERT_EQ(Warnings().size(), 2) << "a half-typed date is no date either";
    EXPECT_EQ(Warnings()[1], QStringLiteral("'28-02-    ' nie jest prawidłową wartością daty"));
    EXPECT_TRUE(Errors.isEmpty());
}

// CheckValidDate throws the MvException whose message the warning on leaving shows.
TEST_F(DateEditTest, TheRefusedInvalidDateIsAnMvException)
{
    Edit->setText(QStringLiteral("31-02-2026"));
    try {
        Edit->CheckValidDate();
        FAIL() << "no exception";
    } catch (const MvException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'31-02-2026' nie jest prawidłową wartością daty"));
    }
}

// A click on OK while the date is invalid is refused with the focus; the second processEvents lets
// the next click land once the text is valid.
TEST_F(DateEditTest, AClickThatTakesTheFocusFromAnInvalidDateDoesNotLand)
{
    Edit->setText(QStringLiteral("99-99-2026"));
    QTest::mouseClick(Ok, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Warnings().size(), 1);
    EXPECT_EQ(OkClicks, 0);
    EXPECT_TRUE(Edit->hasFocus());
    QCoreApplication::processEvents(); // the swallower is gone: the next click lands
    Edit->setText(QStringLiteral("01-01-2026"));
    QTest::mouseClick(Ok, Qt::LeftButton);
    EXPECT_EQ(OkClicks, 1);
}

// Leaving with 01-01-2000 under a July 2005 minimum raises it to 01-07-2005 and calls OnExit once;
// an empty field stays 0.
TEST_F(DateEditTest, LeavingTakesTheTypedDateOverWithinTheLimits)
{
    Edit->SetMinDate(FirstJuly2005);
    int exits = 0;
    Edit->OnExit = [&](TObject *) { ++exits; };
    Edit->setText(QStringLiteral("01-01-2000"));
    Leave();
    EXPECT_EQ(Edit->text(), QStringLiteral("01-07-2005"));
    EXPECT_EQ(exits, 1);

    Edit->setFocus(Qt::TabFocusReason);
    Edit->SetDate(0);
    Leave();
    EXPECT_EQ(Edit->Date(), 0) << "an empty field is left alone";
    EXPECT_TRUE(Errors.isEmpty());
}

// The handler sees the typed text and, by setting ANewDate and AAccept, makes the field show that
// date instead.
TEST_F(DateEditTest, InvalidDateHandlerMayGiveADate)
{
    QString seen;
    Edit->OnInvalidDate = [&](TObject *, const QString &AText, int &ANewDate, bool &AAccept) {
        seen = AText;
        ANewDate = TDateEdit::DateToDay(QDate(2026, 2, 28));
        AAccept = true;
    };
    Edit->setText(QStringLiteral("31-02-2026"));
    Leave();
    EXPECT_EQ(seen, QStringLiteral("31-02-2026"));
    EXPECT_EQ(Edit->text(), QStringLiteral("28-02-2026"));
    EXPECT_TRUE(Errors.isEmpty());
}

// Alt+Down opens the calendar on the field's date and minimum; Escape closes it with false and
// keeps the text. The button opens it again, and a clicked date closes it with true and takes that
// date.
TEST_F(DateEditTest, CalendarDropsDownAndClosesWithOrWithoutADate)
{
    int drops = 0;
    std::vector<bool> closes;
    Edit->OnDropDown = [&](TObject *) { ++drops; };
    Edit->OnCloseUp = [&](TObject *, bool AAccept) { closes.push_back(AAccept); };
    Edit->SetMinDate(FirstJuly2005);
    SetDate(2026, 1, 10);

    QTest::keyClick(Edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(Edit->Calendar()->selectedDate(), QDate(2026, 1, 10));
    EXPECT_EQ(Edit->Calendar()->minimumDate(), QDate(2005, 7, 1));
    QTest::keyClick(Edit->Calendar(), Qt::Key_Escape);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(Edit->text(), QStringLiteral("10-01-2026"));

    QTest::mouseClick(Edit->Button(), Qt::LeftButton);
    ASSERT_TRUE(Edit->DroppedDown());
    Edit->Calendar()->setSelectedDate(QDate(2026, 3, 15));
    emit Edit->Calendar()->clicked(QDate(2026, 3, 15));
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(closes, (std::vector<bool>{false, true}));
    EXPECT_EQ(Edit->text(), QStringLiteral("15-03-2026"));
    EXPECT_EQ(drops, 2);
}

} // namespace
