// The station number field and the kilometre read-out: what the user sees, types and
// pastes, and what is refused.
#include "ControlsTestSupport.h"
#include "KilometreField.h"
#include "NumberText.h"
#include "StationNumberEdit.h"

#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>

namespace {

// Each test starts with the field in the shared window and the focus in a plain line edit beside
// it, so Enter() and Leave() are real focus changes.
class StationNumberEditTest : public TControlsTest {
protected:
    void SetUp() override
    {
        TControlsTest::SetUp();
        Edit = new StationNumberEdit(&Window);
        Edit->setObjectName(QStringLiteral("NENumer"));
        Edit->setGeometry(10, 10, 120, 24);
        Other = new QLineEdit(&Window);
        Other->setGeometry(10, 50, 120, 24);
        Edit->show();
        Other->show();
        Other->setFocus(Qt::OtherFocusReason);
    }

    // Tab focus changes are the ones that show or drop the padding, unlike the
    // ActiveWindowFocusReason ones sent in the tests.
    void Enter() { Edit->setFocus(Qt::TabFocusReason); }
    void Leave() { Other->setFocus(Qt::TabFocusReason); }
    void Type(const QString &AText) { QTest::keyClicks(Edit, AText); }
    void Paste(const QString &AText)
    {
        QGuiApplication::clipboard()->setText(AText);
        // Pasting goes through the Ctrl+V key, the way the user does it.
        QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
    }

    StationNumberEdit *Edit = nullptr;
    QLineEdit *Other = nullptr;
};

TEST_F(StationNumberEditTest, ShowsSixDigitsAndEditsBareDigits)
{
    // The field shows six zero-padded digits while it is not being edited.
    Edit->setValue(123);
    EXPECT_EQ(Edit->text(), QStringLiteral("000123"));
    Enter();
    EXPECT_EQ(Edit->text(), QStringLiteral("000123"));
    EXPECT_EQ(Edit->selectedText(), QStringLiteral("000123"));
    // Entering selected the whole text, so the typed digits replace it and show without padding.
    Type(QStringLiteral("45"));
    EXPECT_EQ(Edit->text(), QStringLiteral("45"));
    // Another window or a menu taking the focus for a while leaves the typing alone.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Edit, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Edit, &back);
    EXPECT_EQ(Edit->text(), QStringLiteral("45"));
    Leave();
    // Leaving pads the typed number to six digits.
    EXPECT_EQ(Edit->text(), QStringLiteral("000045"));
    EXPECT_EQ(Edit->value(), 45);
    EXPECT_EQ(Beeps, 0);
}

TEST_F(StationNumberEditTest, AnEmptiedFieldIsConfirmedAsZeros)
{
    Enter();
    // An emptied field reads as 0 and shows as six zeros once left.
    Edit->clear();
    EXPECT_EQ(Edit->value(), 0);
    Leave();
    EXPECT_EQ(Edit->text(), QStringLiteral("000000"));
}

TEST_F(StationNumberEditTest, TellsOfTheUserEnteringAndLeavingOnly)
{
    // The spies count from here, and the ActiveWindowFocusReason pair below must emit neither
    // signal.
    QSignalSpy entered(Edit, &StationNumberEdit::entered);
    QSignalSpy left(Edit, &StationNumberEdit::left);
    Enter();
    Type(QStringLiteral("7"));
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Edit, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Edit, &back);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 0);
    // By the time the field tells it was left, the number shows as confirmed.
    QString shownWhenLeft;
    // This slot, connected after the spies, records the text shown at the moment left is emitted;
    // that text must already be padded.
    QObject::connect(Edit, &StationNumberEdit::left, Edit, [&] { shownWhenLeft = Edit->text(); });
    Leave();
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(shownWhenLeft, QStringLiteral("000007"));
}

TEST_F(StationNumberEditTest, TypingIntoAFullNumberAtItsEndAddsNothing)
{
    Edit->setValue(0);
    Enter();
    Edit->end(false); // caret after "000000", nothing selected
    // Six digits fill the field, so a digit typed at either end is refused. Beeps staying 0 shows
    // that this refusal is silent.
    Type(QStringLiteral("7"));
    EXPECT_EQ(Edit->text(), QStringLiteral("000000"));
    Edit->home(false);
    Type(QStringLiteral("7"));
    EXPECT_EQ(Edit->text(), QStringLiteral("000000")) << "the limit of six digits holds";
    // Ctrl+A selects the number without a beep, and the digits typed then replace it.
    QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Edit->selectedText(), QStringLiteral("000000"));
    Type(QStringLiteral("030110"));
    EXPECT_EQ(Edit->text(), QStringLiteral("030110"));
    EXPECT_EQ(Beeps, 0);
}

TEST_F(StationNumberEditTest, RefusedKeysBeepAndChangeNothing)
{
    Edit->setValue(12);
    Enter();
    Edit->end(false);
    // Each of the six characters is refused with one beep, and "." beeps just as the comma does.
    for (const char *key : {",", "a", "-", "+", " ", "."})
        Type(QString::fromLatin1(key));
    EXPECT_EQ(Edit->text(), QStringLiteral("000012"));
    EXPECT_EQ(Beeps, 6);
    QTest::keyClick(Edit, Qt::Key_Backspace);
    // Backspace removes the last digit, and while the field has the focus the five digits left
    // show without padding.
    EXPECT_EQ(Edit->text(), QStringLiteral("00001"));
    EXPECT_EQ(Beeps, 6) << "Backspace is allowed";
}

// Enter reaches the default button and Esc the cancel button: the field keeps neither.
TEST_F(StationNumberEditTest, EnterAndEscapeAreLeftToTheWindow)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        Enter();
        // The key events are sent straight to the field so that their acceptance can be read. An
        // event left unaccepted is passed on to the window.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(Edit, &press);
        EXPECT_FALSE(press.isAccepted()) << key;
    }
    EXPECT_EQ(Beeps, 0);
}

TEST_F(StationNumberEditTest, ClipboardKeysCopyCutAndPaste)
{
    Edit->setValue(321);
    Enter();
    Edit->selectAll();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Edit, Qt::Key_C, Qt::ControlModifier);
    // Copying takes the text as shown, padding included.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("000321"));

    Paste(QStringLiteral("42"));
    // The pasted number replaces the selection and is padded at once, with the focus still in the
    // field.
    EXPECT_EQ(Edit->text(), QStringLiteral("000042")) << "the paste replaces the number";

    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Edit->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("000042"));

    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    QTest::keyClick(Edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Edit->text(), QStringLiteral("000009")) << "Shift+Insert pastes too";
    // No clipboard key beeps in this field.
    EXPECT_EQ(Beeps, 0);
}

TEST_F(StationNumberEditTest, PasteRefusesWhatIsNoNumberThatFits)
{
    Edit->setValue(5);
    // Too many digits, a fraction, a space, letters, a point or a sign: each such paste beeps once
    // and leaves the shown number as it was.
    const char *refused[] = {"1000000", "999999,5", "1 234", "abc", "12.5", "-3"};
    for (const char *clipboard : refused) {
        Beeps = 0;
        Enter();
        Edit->selectAll();
        Paste(QString::fromUtf8(clipboard));
        EXPECT_EQ(Beeps, 1) << clipboard;
        EXPECT_EQ(Edit->text(), QStringLiteral("000005")) << clipboard;
    }
    // Refused pastes show no box, only the beep.
    EXPECT_TRUE(Boxes.empty());
    Edit->selectAll();
    // Blanks and a line break around the number are trimmed before it is read.
    Paste(QStringLiteral(" 999999\n"));
    EXPECT_EQ(Edit->value(), 999999) << "blanks around a copied number do not count";
    // Nothing selected, the caret at the end: the pasted number still replaces the one shown.
    Edit->end(false);
    Paste(QStringLiteral("31005"));
    EXPECT_EQ(Edit->text(), QStringLiteral("031005"));
}

TEST_F(StationNumberEditTest, ContextMenuPasteKeepsToSixDigits)
{
    Edit->setValue(0);
    Enter();
    Edit->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    // QLineEdit's paste() keeps to six characters. "77" goes in as it is, without padding, and
    // seven digits leave the text unchanged.
    Edit->paste(); // what the context menu's "Wklej" does
    EXPECT_EQ(Edit->text(), QStringLiteral("77"));
    Edit->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("7777777"));
    Edit->paste();
    EXPECT_EQ(Edit->text(), QStringLiteral("77"));
}

TEST_F(StationNumberEditTest, ReadOnlyFieldTakesNoPasteAndNoTyping)
{
    Edit->setValue(120);
    Edit->setReadOnly(true);
    Enter();
    Edit->selectAll();
    // A read-only field takes no paste and keeps its padded number.
    Paste(QStringLiteral("5"));
    EXPECT_EQ(Edit->text(), QStringLiteral("000120"));
    Type(QStringLiteral("9"));
    EXPECT_EQ(Edit->value(), 120) << "the selection is not deleted either";
}

TEST_F(StationNumberEditTest, AClickSelectsTheDigitsUnlessADragSelectedSome)
{
    Edit->setValue(31005);
    const QPoint end(Edit->width() - 4, Edit->height() / 2);
    // A click at the right end gives the field the focus and selects all its digits.
    QTest::mouseClick(Edit, Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_EQ(Edit->selectedText(), QStringLiteral("031005"));
    // A selection made before the button is released, as a drag makes one, survives the release.
    Edit->setSelection(0, 2);
    QTest::mouseRelease(Edit, Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_EQ(Edit->selectedText(), QStringLiteral("03"));
}

TEST(KilometreFieldTest, ShowsGroupedKilometresOrNothing)
{
    KilometreField field;
    // The kilometre field is read-only and starts with no value.
    EXPECT_TRUE(field.isReadOnly());
    EXPECT_EQ(field.kilometres(), std::nullopt);
    field.setKilometres(1234567);
    // The expected separator is the Polish one, whatever the default locale.
    const QString sep = QLocale(QLocale::Polish).groupSeparator();
    EXPECT_EQ(field.text(), QStringLiteral("1") + sep + QStringLiteral("234") + sep + QStringLiteral("567"));
    EXPECT_EQ(field.kilometres(), 1234567);
    // Clearing empties both the text and the value.
    field.clearKilometres();
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_EQ(field.kilometres(), std::nullopt);
}

// Polish grouping on every machine: the figures of the screen and the sheets agree.
TEST(GroupedNumberTest, GroupsThousandsThePolishWay)
{
    const QLocale before;
    // The default locale is switched to US English to show that the grouping does not follow it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        qint64 Value;
        const char *Expected; // '_' stands for the no-break space
    } cases[] = {{0, "0"}, {7, "7"}, {999, "999"}, {1234, "1_234"}, {120000, "120_000"}, {1234567, "1_234_567"}};
    for (const auto &c : cases)
        EXPECT_EQ(groupedNumber(c.Value), QString::fromUtf8(c.Expected).replace(u'_', QChar(0xA0))) << c.Value;
    QLocale::setDefault(before);
}

} // namespace
