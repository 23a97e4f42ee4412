// The numeric edit: what the user sees and types, the paste limits, the setters' refusals.
#include "ControlsTestSupport.h"
#include "MvNmEd.h"

#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>

namespace {

// Each test starts with a numeric edit and a plain line edit in the shared window, so that Enter()
// and Leave() move the focus between two real widgets.
class NumEditTest : public TControlsTest {
protected:
    void SetUp() override
    {
        TControlsTest::SetUp();
        Edit = new TMvNumEdit(&Window);
        Edit->setObjectName(QStringLiteral("NENumer"));
        Edit->setGeometry(10, 10, 120, 24);
        Other = new QLineEdit(&Window);
        Other->setGeometry(10, 50, 120, 24);
        Edit->show();
        Other->show();
        // The focus starts outside the numeric edit, so the first Enter() is a real focus-in, and
        // that focus-in selects the whole text.
        Other->setFocus(Qt::OtherFocusReason);
    }

    // The station number field: picture "000000", six digits taken from it.
    void MakeStationNumber()
    {
        // The picture is set before the limit, and ParamInDisplayFormat is turned on last. From
        // then on MaxLength and Precision come from the picture and the setters are ignored, as
        // ParamInDisplayFormatWinsOverTheSetters shows.
        Edit->SetDisplayFormat(QStringLiteral("000000"));
        Edit->SetMaxLength(6);
        Edit->SetParamInDisplayFormat(true);
    }

    // Tab focus changes are the ones after which the edit shows or drops the picture. The
    // ActiveWindowFocusReason changes sent in the tests leave the typed text as it is.
    void Enter() { Edit->setFocus(Qt::TabFocusReason); }
    void Leave() { Other->setFocus(Qt::TabFocusReason); }
    void Type(const QString &AText) { QTest::keyClicks(Edit, AText); }
    void Paste(const QString &AText)
    {
        QGuiApplication::clipboard()->setText(AText);
        // The checks and error boxes of pasting are reached here without any key press.
        Edit->Paste();
    }

    TMvNumEdit *Edit = nullptr;
    QLineEdit *Other = nullptr;
};

TEST_F(NumEditTest, StationNumberShowsSixDigitsAndEditsBareDigits)
{
    MakeStationNumber();
    EXPECT_EQ(Edit->MaxLength(), 6);
    EXPECT_EQ(Edit->Precision(), 0);
    EXPECT_EQ(Edit->NumberLength(), 6);

    // With the picture "000000", 123 is shown zero-padded to six digits while the edit has no
    // focus.
    Edit->SetValue(123);
    EXPECT_EQ(Edit->text(), QStringLiteral("000123"));
    Enter();
    EXPECT_EQ(Edit->text(), QStringLiteral("000123"));
    EXPECT_EQ(Edit->selectedText(), QStringLiteral("000123"));
    // Entering selected the whole text, so the two digits replace it, and while editing the digits
    // show without padding.
    Type(QStringLiteral("45"));
    EXPECT_EQ(Edit->text(), QStringLiteral("45"));
    // Another window or a menu taking the focus for a while leaves the typing alone.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Edit, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Edit, &back);
    EXPECT_EQ(Edit->text(), QStringLiteral("45"));
    Leave();
    // Leaving by Tab shows the number through the picture again, so 45 becomes "000045".
    EXPECT_EQ(Edit->text(), QStringLiteral("000045"));
    EXPECT_EQ(Edit->AsInteger(), 45);
    EXPECT_EQ(Beeps, 0);
}

TEST_F(NumEditTest, TypingIntoAFullStationNumberAtItsEndAddsNothing)
{
    MakeStationNumber();
    Edit->SetValue(0);
    Enter();
    Edit->end(false); // caret after "000000", nothing selected
    // Six digits fill MaxLength 6, so a seventh is refused at the end and at the start alike.
    // Beeps staying 0 at the end shows that this refusal makes no beep.
    Type(QStringLiteral("7"));
    EXPECT_EQ(Edit->text(), QStringLiteral("000000"));
    Edit->home(false);
    Type(QStringLiteral("7"));
    EXPECT_EQ(Edit->text(), QStringLiteral("000000")) << "the window's limit holds";
    // Ctrl+A selects the number without a beep, and the digits typed then replace it.
    QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Edit->selectedText(), QStringLiteral("000000"));
    Type(QStringLiteral("030110"));
    EXPECT_EQ(Edit->text(), QStringLiteral("030110"));
    EXPECT_EQ(Beeps, 0);
}

TEST_F(NumEditTest, GroupedReadOutReadsBackTheSameValue)
{
    Edit->SetParamInDisplayFormat(true);
    Edit->SetDisplayFormat(QStringLiteral("###,##0"));
    // "###,##0" holds six digit places, so MaxLength is 6, yet 1234567 is shown with all seven
    // digits and two group separators.
    ASSERT_EQ(Edit->MaxLength(), 6) << "the limit of typing does not cut the read-out";
    Edit->SetValue(1234567);
    // The expected text is built with the default locale's group separator, the one the read-out
    // uses.
    const QString sep = QLocale().groupSeparator();
    EXPECT_EQ(Edit->text(), QStringLiteral("1") + sep + QStringLiteral("234") + sep + QStringLiteral("567"));
    // Value() reads the grouped text back to the same number.
    EXPECT_EQ(Edit->Value(), 1234567);
    Enter();
    EXPECT_EQ(Edit->text(), QStringLiteral("1234567")) << "grouping is dropped for editing";
}

// A handler that refuses what was typed throws from inside Qt's line control: the failure is
// held until Qt has returned and then shown once; the typed character stays, and a program
// that sets the value itself still gets the exception.
TEST_F(NumEditTest, AFailingChangeHandlerNeverUnwindsThroughQt)
{
    MakeStationNumber();
    // The handler throws once the number reaches 17. Typing "1" gives 1 and passes, and typing "7"
    // gives 17 and throws.
    Edit->OnChange = [this](TObject *) {
        if (Edit->Value() == 17)
            throw MvException(QStringLiteral("Odmowa"));
    };
    Enter();
    EXPECT_NO_THROW(Type(QStringLiteral("17")));
    EXPECT_EQ(Edit->text(), QStringLiteral("17"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Odmowa")});
    // "2" makes the number 172, which the handler accepts, so the count of errors stays at 1.
    EXPECT_NO_THROW(Type(QStringLiteral("2")));
    EXPECT_EQ(Errors.size(), 1);
    // A value set by the program reaches the handler outside Qt's key handling, so the exception
    // comes back to the caller.
    EXPECT_THROW(Edit->SetValue(17), MvException);
}

TEST_F(NumEditTest, ValueChangeEventsFollowTheNumberNotTheText)
{
    std::vector<std::pair<double, double>> changes;
    int textChanges = 0;
    // Each call's old and new numbers are kept in order, and the sender must be the edit itself.
    Edit->OnValueChanged = [&](TObject *ASender, double AOld, double ANew) {
        EXPECT_EQ(ASender, Edit);
        changes.emplace_back(AOld, ANew);
    };
    Edit->OnChange = [&](TObject *) { ++textChanges; };

    // setText("5") reports 0 to 5, and Clear() then reports 5 to 0, which makes the two changes
    // checked below.
    Edit->setText(QStringLiteral("5"));
    Edit->Clear();
    EXPECT_TRUE(Edit->IsClear());
    EXPECT_EQ(Edit->Value(), 0);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], std::make_pair(5.0, 0.0)) << "emptying reports the old value and 0 once";

    changes.clear();
    textChanges = 0;
    Edit->setText(QStringLiteral("0")); // a leading zero: new text, same number
    EXPECT_EQ(textChanges, 1);
    EXPECT_TRUE(changes.empty());
    // IsClear() follows the text, not the number: "0" is the value 0 but not clear.
    EXPECT_FALSE(Edit->IsClear());
}

TEST_F(NumEditTest, DecimalSeparatorComesByItselfAfterTheIntegerDigits)
{
    Edit->SetMaxLength(7);
    // NumberLength is what remains for integer digits: MaxLength 7, less 2 decimals, less 1 for
    // the separator, gives 4. With Precision 0 there is no separator, so MaxLength 6 gives 6.
    Edit->SetPrecision(2);
    ASSERT_EQ(Edit->NumberLength(), 4);
    Edit->clear();
    Enter();
    // The fifth digit finds the four integer places full, so the decimal comma is put in before it
    // and "12345" shows as "1234,5".
    Type(QStringLiteral("12345"));
    EXPECT_EQ(Edit->text(), QStringLiteral("1234,5"));
    Type(QStringLiteral("6"));
    EXPECT_EQ(Edit->text(), QStringLiteral("1234,56"));
    EXPECT_EQ(Beeps, 0);
    // The decimal part holds only Precision digits, so a third decimal beeps and is dropped.
    Type(QStringLiteral("7"));
    EXPECT_EQ(Edit->text(), QStringLiteral("1234,56"));
    EXPECT_EQ(Beeps, 1);
    // With the caret inside the integer part, a comma is refused because there already is one, and
    // a digit is refused because that part is full.
    Edit->setCursorPosition(2);
    Type(QStringLiteral(","));
    EXPECT_EQ(Edit->text(), QStringLiteral("1234,56"));
    EXPECT_EQ(Beeps, 2) << "a second separator is refused";
    Edit->setCursorPosition(2);
    Type(QStringLiteral("9"));
    EXPECT_EQ(Beeps, 3) << "the integer part is full";
    Type(QStringLiteral("."));
    EXPECT_EQ(Beeps, 4) << "a point is not the decimal separator";
    EXPECT_DOUBLE_EQ(Edit->Value(), 1234.56);
    // AsCurrency gives the value scaled by 10000, so 1234.56 gives 12345600.
    EXPECT_EQ(Edit->AsCurrency(), 12345600);
}

TEST_F(NumEditTest, RefusedKeysBeepAndChangeNothing)
{
    // With Precision 0 and no SignedNumber, the comma, a letter, both signs and a space are each
    // refused with one beep, five in all.
    Edit->SetMaxLength(6);
    Edit->setText(QStringLiteral("12"));
    Enter();
    Edit->end(false);
    for (const char *key : {",", "a", "-", "+", " "})
        Type(QString::fromLatin1(key));
    EXPECT_EQ(Edit->text(), QStringLiteral("12"));
    EXPECT_EQ(Beeps, 5);
    QTest::keyClick(Edit, Qt::Key_Backspace);
    EXPECT_EQ(Edit->text(), QStringLiteral("1"));
    EXPECT_EQ(Beeps, 5) << "Backspace is allowed";
}

TEST_F(NumEditTest, SignReplacesTheSignInFrontAndMovesTheCaret)
{
    Edit->SetMaxLength(7);
    Edit->SetSignedNumber(true);
    Edit->setText(QStringLiteral("123"));
    Enter();
    // With SignedNumber on, a sign typed anywhere goes in front of the digits. The caret at 2,
    // between "12" and "3", moves to 3 so that it stays before the "3".
    Edit->setCursorPosition(2);
    Type(QStringLiteral("-"));
    EXPECT_EQ(Edit->text(), QStringLiteral("-123"));
    EXPECT_EQ(Edit->cursorPosition(), 3);
    // A second sign takes the place of the first, so the length and the caret position do not
    // change.
    Type(QStringLiteral("+"));
    EXPECT_EQ(Edit->text(), QStringLiteral("+123")) << "a sign replaces, never toggles";
    EXPECT_EQ(Edit->cursorPosition(), 3);
    Type(QStringLiteral("-"));
    EXPECT_EQ(Edit->Value(), -123);
    EXPECT_EQ(Beeps, 0);
}

TEST_F(NumEditTest, ClipboardKeysWorkOnReleaseAndTheirCharactersBeep)
{
    Edit->SetMaxLength(6);
    Edit->setText(QStringLiteral("321"));
    Enter();
    Edit->selectAll();
    QGuiApplication::clipboard()->clear();
    // Ctrl+C copies the selected "321", while its key press counts as a refused character and
    // beeps once.
    QTest::keyClick(Edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("321"));
    EXPECT_EQ(Beeps, 1);

    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    // Ctrl+V replaces the selection with "42", and its key press adds the second beep.
    QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit->text(), QStringLiteral("42"));
    EXPECT_EQ(Beeps, 2);

    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Edit->text(), QStringLiteral("42")) << "Ctrl+Shift+V pastes nothing";

    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Edit->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("42"));

    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    QTest::keyClick(Edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Edit->text(), QStringLiteral("9")) << "Shift+Insert pastes at once";
}

TEST_F(NumEditTest, ContextMenuPastesThroughTheSameChecks)
{
    MakeStationNumber();
    std::unique_ptr<QMenu> menu(Edit->CreateContextMenu());
    QAction *paste = nullptr;
    // The paste action is looked up by its text, which begins with QLineEdit's translated
    // "&Paste".
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste")))
            paste = a;
    ASSERT_TRUE(paste);
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    // The menu's paste goes through the same checks as Paste(). "77" is taken and shown as
    // "000077" because the edit has no focus.
    paste->trigger();
    EXPECT_EQ(Edit->text(), QStringLiteral("000077"));
    QGuiApplication::clipboard()->setText(QStringLiteral("7777777"));
    // Seven digits do not fit MaxLength 6, so one error box comes up and the shown number stays.
    paste->trigger();
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Edit->text(), QStringLiteral("000077"));
}

TEST_F(NumEditTest, PasteRoundsThroughThePictureOrTruncatesWithout)
{
    MakeStationNumber();
    // Through the picture "000000", 12,7 rounds to 13 in both the text and the value.
    Paste(QStringLiteral("12,7"));
    EXPECT_EQ(Edit->text(), QStringLiteral("000013"));
    EXPECT_EQ(Edit->Value(), 13);

    // Without a picture the pasted text is shown as it was, while Value() drops the fraction: 12,7
    // reads as 12 with Precision 0.
    Edit->SetParamInDisplayFormat(false);
    Edit->SetDisplayFormat(QString());
    Paste(QStringLiteral("12,7"));
    EXPECT_EQ(Edit->text(), QStringLiteral("12,7"));
    EXPECT_EQ(Edit->Value(), 12);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(NumEditTest, PasteRefusesTooLargeAndMalformedNumbersWithErrorBoxes)
{
    MakeStationNumber();
    Edit->SetValue(5);
    struct {
        const char *Clipboard;
        const char *Message;
    } cases[] = {
        {"1000000", "Wartość liczbowa w schowku jest za duża."},
        {"999999,5", "Wartość liczbowa w schowku jest za duża."},
        {"1 234", "Wartość w schowku ma nieprawidłowy format."},
        {"abc", "Wartość w schowku ma nieprawidłowy format."},
        {"12.5", "Wartość w schowku ma nieprawidłowy format."},
    };
    // Each case starts with no boxes and must raise exactly one critical box with the fixed
    // caption, leaving "000005" shown. A number over six digits, or one that rounds past them as
    // 999999,5 does, is too large; a space, letters or a point make the text malformed.
    for (const auto &c : cases) {
        Boxes.clear();
        Paste(QString::fromUtf8(c.Clipboard));
        ASSERT_EQ(Boxes.size(), 1u) << c.Clipboard;
        EXPECT_EQ(Boxes[0].Text, QString::fromUtf8(c.Message)) << c.Clipboard;
        EXPECT_EQ(Boxes[0].Caption, QStringLiteral("Błąd"));
        EXPECT_EQ(Boxes[0].Icon, QMessageBox::Critical);
        EXPECT_EQ(Edit->text(), QStringLiteral("000005"));
    }
    Boxes.clear();
    // 999999, the largest six-digit number, is taken without a box.
    Paste(QStringLiteral("999999"));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Edit->Value(), 999999);
}

TEST_F(NumEditTest, WithoutALimitEveryPasteIsMalformed)
{
    // A new edit has MaxLength 0, which no number fits, so even "5" is refused as malformed and
    // the shown "0" stays.
    ASSERT_EQ(Edit->MaxLength(), 0);
    Paste(QStringLiteral("5"));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("Wartość w schowku ma nieprawidłowy format."));
    EXPECT_EQ(Edit->text(), QStringLiteral("0"));
}

TEST_F(NumEditTest, ReadOnlyReadOutTakesNoPasteAndNoTyping)
{
    MakeStationNumber();
    Edit->SetValue(120);
    Edit->setReadOnly(true);
    // On a read-only edit a paste gives one beep and no box.
    Paste(QStringLiteral("5"));
    EXPECT_EQ(Edit->text(), QStringLiteral("000120"));
    EXPECT_EQ(Beeps, 1);
    EXPECT_TRUE(Boxes.empty());
    Enter();
    Edit->selectAll();
    // With everything selected, a typed digit neither replaces nor deletes the selection.
    Type(QStringLiteral("9"));
    EXPECT_EQ(Edit->Value(), 120) << "the selection is not deleted either";
}

TEST_F(NumEditTest, ParamInDisplayFormatWinsOverTheSetters)
{
    MakeStationNumber();
    // Both setters are ignored without a box while the picture gives the parameters.
    Edit->SetPrecision(2);
    Edit->SetMaxLength(3);
    EXPECT_EQ(Edit->Precision(), 0);
    EXPECT_EQ(Edit->MaxLength(), 6);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(NumEditTest, ParametersComeFromTheFirstSectionOfThePicture)
{
    struct {
        const char *Format;
        int MaxLength;
        int Precision;
    } cases[] = {
        {"000000", 6, 0}, {"###,##0", 6, 0}, {"#0", 2, 0}, {"#,##0.00", 7, 2}, {"'Nr 0' 00.0;000", 4, 1},
    };
    // Only the first section of the picture counts, quoted text in it is skipped, and the grouping
    // comma is not counted. In "'Nr 0' 00.0;000" the section "00.0" gives two integer digits, the
    // point and one decimal, so MaxLength 4 and Precision 1. "#,##0.00" gives 4 + 1 + 2 = 7.
    Edit->SetParamInDisplayFormat(true);
    for (const auto &c : cases) {
        Edit->SetDisplayFormat(QString::fromUtf8(c.Format));
        EXPECT_EQ(Edit->MaxLength(), c.MaxLength) << c.Format;
        EXPECT_EQ(Edit->Precision(), c.Precision) << c.Format;
    }
}

TEST_F(NumEditTest, ScientificPictureIsRefusedAndTheOldOneStays)
{
    Edit->SetDisplayFormat(QStringLiteral("000"));
    try {
        // A picture with an exponent throws EBadDisplayFormat, and the picture set before stays.
        Edit->SetDisplayFormat(QStringLiteral("0.00e-00"));
        FAIL() << "no exception";
    } catch (const EBadDisplayFormat &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("DisplayFormat can't be in scientific notation"));
    }
    EXPECT_EQ(Edit->DisplayFormat(), QStringLiteral("000"));
    // The quoted E+ is a literal, so this picture is accepted.
    Edit->SetDisplayFormat(QStringLiteral("0'E+'"));
    EXPECT_EQ(Edit->DisplayFormat(), QStringLiteral("0'E+'")) << "a quoted E+ is a literal";
}

TEST_F(NumEditTest, SettersRefuseLimitsThatLeaveNoIntegerDigit)
{
    // The setters' error boxes take the application's display name as their caption, unlike the
    // paste boxes with their fixed caption.
    QApplication::setApplicationDisplayName(QStringLiteral("Dystanser"));
    Edit->SetMaxLength(7);
    Edit->SetPrecision(2);
    // MaxLength 3 with Precision 2 leaves 3 - 2 - 1 = 0 integer digits. It is refused with a box
    // naming Precision + 1 = 3, and MaxLength stays 7.
    Edit->SetMaxLength(3);
    EXPECT_EQ(Edit->MaxLength(), 7);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("MaxLength can't be less or equal than 3."));
    EXPECT_EQ(Boxes[0].Caption, QStringLiteral("Dystanser"));
    EXPECT_EQ(Boxes[0].Icon, QMessageBox::Critical);

    Edit->SetMaxLength(4);
    EXPECT_EQ(Edit->MaxLength(), 4);
    // With a sign, MaxLength 4 and Precision 1 leave 4 - 1 - 1 - 1 = 1 integer digit and are
    // accepted. Precision 2 would leave none, so it is refused and Precision stays 1.
    Edit->SetSignedNumber(true);
    Edit->SetPrecision(1);
    EXPECT_EQ(Edit->Precision(), 1);
    Edit->SetPrecision(2);
    EXPECT_EQ(Edit->Precision(), 1);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Text, QStringLiteral("Precision can't be more and equal than MaxLength."));
}

TEST_F(NumEditTest, EnterIsLeftToTheWindow)
{
    MakeStationNumber();
    Enter();
    QTest::keyClick(Edit, Qt::Key_Return);
    EXPECT_EQ(Beeps, 0) << "Enter reaches the default button rather than beeping";
}

} // namespace
