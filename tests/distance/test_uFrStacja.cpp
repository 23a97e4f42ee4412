// The station entry frame with real keys on the mini list: what typing a number or a name
// selects and reports, the read-only fields, the selection window and the two errors.

#include "DistanceTestSupport.h"
#include "StationNumberEdit.h"
#include "uFrStacja.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class FrStacjaTest : public TDistanceTest {
protected:
    void SetUp() override
    {
        TDistanceTest::SetUp();
        Frame = new TFrStacja(&Window);
        Layout->addWidget(Frame);
        Other = new QLineEdit(&Window);
        Layout->addWidget(Other);
        Frame->SetStations(Stations());
        QObject::connect(Frame, &TFrStacja::stationChanged, Frame, [this](bool ACanFocus) { Changes.push_back(ACanFocus); });
        QApplication::processEvents();
    }

    TFrStacja *Frame = nullptr;
    QLineEdit *Other = nullptr;
    std::vector<bool> Changes;
};

TEST_F(FrStacjaTest, TypingTheSixDigitsOfAStationSelectsItAndReportsOnce)
{
    TypeInto(Frame->NENumer, "08000");
    EXPECT_EQ(Frame->StationId(), 0);
    Changes.clear();
    QTest::keyClick(Frame->NENumer, Qt::Key_2);
    EXPECT_EQ(Frame->StationId(), 1);
    EXPECT_EQ(Frame->StationNumber(), 80002);
    EXPECT_EQ(Frame->ENazwa->text(), QStringLiteral("POZNAŃ GŁÓWNY"));
    EXPECT_GE(Beeps, 1);
    EXPECT_EQ(Changes, std::vector<bool>{false});
    EXPECT_FALSE(Frame->ECzynnosci->text().isEmpty());

    // Deleting a digit forgets the station and empties the name.
    Changes.clear();
    QTest::keyClick(Frame->NENumer, Qt::Key_Backspace);
    EXPECT_EQ(Frame->StationId(), 0);
    EXPECT_TRUE(Frame->ENazwa->text().isEmpty());
    EXPECT_TRUE(Frame->ECzynnosci->text().isEmpty());
    EXPECT_EQ(Changes, std::vector<bool>{false});
}

// A prefix of what the user types may itself be a station: Kutno is 031005, and "31005" are
// the first five digits of a six-digit number; "KUTNO" begins "KUTNO AZORY". Nothing is
// taken before the entry is complete; the user completes it with six digits, Enter, or by
// leaving the field.
TEST_F(FrStacjaTest, AStationIsTakenFromACompleteEntryOnly)
{
    enum TConfirm { cNone, cEnter, cLeave };
    const struct TCase {
        bool Number;
        const char *Typed;
        TConfirm Confirm;
        int Expected; // station number; 0: none
        const char *Shown;
    } cases[] = {
        {true, "31005", cNone, 0, "31005"},
        {true, "310059", cNone, 0, "310059"}, // no key lost, no station of that number
        {true, "31005", cEnter, 31005, "031005"},
        {true, "31005", cLeave, 31005, "031005"},
        {true, "031009", cNone, 31009, "031009"},
        {false, "kutno", cNone, 0, "KUTNO"},
        {false, "kutno azory", cNone, 0, "KUTNO AZORY"},
        {false, "kutno", cEnter, 31005, "KUTNO"},
        {false, "kutno azory", cEnter, 31009, "KUTNO AZORY"},
        {false, "kutno azory", cLeave, 31009, "KUTNO AZORY"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Typed);
        SCOPED_TRACE(c.Confirm);
        Frame->SetStationId(0);
        QLineEdit *field = c.Number ? static_cast<QLineEdit *>(Frame->NENumer) : Frame->ENazwa;
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        Changes.clear();
        QTest::keyClicks(field, QString::fromUtf8(c.Typed));
        if (c.Confirm != cNone) {
            EXPECT_EQ(Frame->StationId(), 0) << "taken before the entry was complete";
        }
        if (c.Confirm == cEnter)
            QTest::keyClick(field, Qt::Key_Return);
        else if (c.Confirm == cLeave)
            Other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Frame->StationNumber(), c.Expected);
        // The station taken is reported once; typing that takes none reports nothing.
        if (c.Expected != 0) {
            EXPECT_EQ(Frame->StationId(), IdOf(c.Expected));
            EXPECT_EQ(Changes, std::vector<bool>{false});
        } else {
            EXPECT_TRUE(Changes.empty());
        }
        EXPECT_EQ(field->text(), QString::fromUtf8(c.Shown));
        Other->setFocus(Qt::TabFocusReason);
    }
    EXPECT_TRUE(Picks.empty()); // no Enter on an unknown entry
}

TEST_F(FrStacjaTest, AClickIntoTheNumberFieldSelectsItsDigitsSoTypingReplacesThem)
{
    Frame->SetStationId(IdOf(31005));
    Other->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Frame->NENumer->text(), QStringLiteral("031005"));
    const QPoint end(Frame->NENumer->width() - 4, Frame->NENumer->height() / 2);
    QTest::mouseClick(Frame->NENumer, Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_TRUE(Frame->NENumer->hasFocus());
    EXPECT_EQ(Frame->NENumer->selectedText(), QStringLiteral("031005"));
    QTest::keyClicks(Frame->NENumer, "080002");
    EXPECT_EQ(Frame->StationId(), IdOf(80002));

    // A click into the field that already has the focus selects the digits too: the next
    // number typed or pasted replaces the one there.
    QTest::mouseClick(Frame->NENumer, Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_EQ(Frame->NENumer->selectedText(), QStringLiteral("080002"));
    QTest::keyClicks(Frame->NENumer, "031005");
    EXPECT_EQ(Frame->StationId(), IdOf(31005));
}

TEST_F(FrStacjaTest, EnterOnAnUnknownNumberOpensTheWindowWhenTheFocusMovesOn)
{
    TypeInto(Frame->NENumer, "3100");
    QTest::keyClick(Frame->NENumer, Qt::Key_Return);
    // The main window moves the focus on after Enter, to the name field.
    Frame->ENazwa->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Picks.size(), 1u);
    EXPECT_EQ(Picks[0].SearchText, QStringLiteral("3100"));
}

// An owner that refuses the station (the route page: already on the route) throws from
// its stationChanged listener (through RefuseThrough); Qt's own frames never see it, the
// error is shown once, and every key arrives.
TEST_F(FrStacjaTest, ARefusalOfTheOwnerIsShownOnceAndNoKeyIsLost)
{
    QObject::connect(Frame, &TFrStacja::stationChanged, Frame, [this] {
        Frame->RefuseThrough([this] {
            if (Frame->StationId() == IdOf(31005))
                throw MvException(QStringLiteral("Wybrana stacja znajduje się już na liście"));
        });
    });
    for (QLineEdit *field : {static_cast<QLineEdit *>(Frame->NENumer), Frame->ENazwa}) {
        Errors.clear();
        Frame->SetStationId(0);
        field->setFocus(Qt::TabFocusReason);
        EXPECT_NO_THROW({
            QTest::keyClicks(field, field == Frame->ENazwa ? QStringLiteral("kutno") : QStringLiteral("031005"));
            QTest::keyClick(field, Qt::Key_Return);
            Other->setFocus(Qt::TabFocusReason);
        });
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Wybrana stacja znajduje się już na liście")});
    }
}

TEST_F(FrStacjaTest, ReadOnlyFieldsShowFunctionsClosureAndTransitionStation)
{
    struct TCase {
        int Number;
        QString Functions; // empty: not checked
        bool Closed;
        bool Transition;
        QString TransitionName;
        QString Km;
    } cases[] = {
        {79153, {}, true, true, QStringLiteral("Stare Bojanowo"), QStringLiteral("15")}, // narrow, no functions
        {79151, {}, false, true, QStringLiteral("Stare Bojanowo"), QStringLiteral("9")},  // narrow
        {28301, {}, false, true, QStringLiteral("Koluszki"), QStringLiteral("29")},       // reached through Koluszki
        {90010, {}, false, false, {}, {}},                                               // LHS: never
        {80002, {}, false, false, {}, {}},                                               // a junction
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Number);
        Frame->SetStationId(IdOf(c.Number));
        EXPECT_EQ(Frame->ECzynnosci->text() == QStringLiteral("Stacja zamknięta dla odprawy przesyłek"), c.Closed);
        if (c.Closed) {
            EXPECT_EQ(Frame->ECzynnosci->palette().color(QPalette::Text), Frame->ColorBrakCzynnFont());
        }
        EXPECT_EQ(Frame->ShowStacjaStyczna(), c.Transition);
        EXPECT_EQ(Frame->EStPrzejsciaNazwa->isVisible(), c.Transition);
        EXPECT_EQ(Frame->EStPrzejsciaNazwa->text().toUpper(), c.TransitionName.toUpper());
        EXPECT_EQ(Frame->EStPrzejsciaKm->text(), c.Km);
        EXPECT_EQ(Frame->StationStycznaId() != 0, c.Transition);
    }
    EXPECT_TRUE(Changes.empty()); // SetStationId never reports
}

TEST_F(FrStacjaTest, EnterThenLeavingWithAnUnmatchedTextOpensTheWindowFilteredByIt)
{
    TypeInto(Frame->ENazwa, "kut");
    QTest::keyClick(Frame->ENazwa, Qt::Key_Return);
    EXPECT_TRUE(Picks.empty());
    PickAnswers.push_back(IdOf(31005));
    Changes.clear();
    Other->setFocus(Qt::TabFocusReason); // leaving the field
    ASSERT_EQ(Picks.size(), 1u);
    EXPECT_EQ(Picks[0].SearchText, QStringLiteral("KUT"));
    EXPECT_EQ(Picks[0].Caption, QStringLiteral("Wybór stacji"));
    EXPECT_EQ(Picks[0].SelectedId, 0);
    EXPECT_EQ(Frame->StationId(), IdOf(31005));
    EXPECT_EQ(Changes, std::vector<bool>{true});

    // Leaving without Enter, or with a station chosen, opens nothing.
    TypeInto(Frame->ENazwa, "X");
    Other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Picks.size(), 1u);
}

TEST_F(FrStacjaTest, WybierzKeysAndPreselection)
{
    TypeInto(Frame->NENumer, "31");
    QTest::keyClick(Frame->NENumer, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(Picks.size(), 1u);
    EXPECT_EQ(Picks[0].SearchText, QStringLiteral("31")); // the number typed so far
    // Ctrl let go before Enter: Enter's release comes without Ctrl and still opens the window.
    for (QWidget *field : {static_cast<QWidget *>(Frame->NENumer), static_cast<QWidget *>(Frame->ENazwa)}) {
        field->setFocus();
        const size_t before = Picks.size();
        QTest::keyPress(field, Qt::Key_Control, Qt::NoModifier);
        QTest::keyPress(field, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyRelease(field, Qt::Key_Control, Qt::NoModifier);
        QTest::keyRelease(field, Qt::Key_Return, Qt::NoModifier);
        EXPECT_EQ(Picks.size(), before + 1) << field->objectName().toStdString();
    }
    Picks.resize(1);

    Frame->SetStationId(IdOf(80002));
    Frame->NENumer->setFocus();
    QTest::keyClick(Frame->NENumer, Qt::Key_Down);
    ASSERT_EQ(Picks.size(), 2u);
    EXPECT_EQ(Picks[1].SelectedId, IdOf(80002));
    EXPECT_TRUE(Picks[1].SearchText.isEmpty());
    EXPECT_EQ(Frame->StationId(), IdOf(80002)); // closed without a choice: nothing changes
}

TEST_F(FrStacjaTest, EnterInAReadOnlyFieldAsksToMoveOn)
{
    QSignalSpy next(Frame, &TFrStacja::selectNextRequested);
    Frame->SetStationId(IdOf(80002));
    Frame->ECzynnosci->setFocus();
    QTest::keyClick(Frame->ECzynnosci, Qt::Key_Return);
    EXPECT_EQ(next.count(), 1);
}

TEST_F(FrStacjaTest, UnknownIdentifierAndNumberRaiseAndChangeNothing)
{
    Frame->SetStationId(IdOf(80002));
    try {
        Frame->SetStationNumber(5);
        FAIL() << "no error";
    } catch (const MvException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono stacji o numerze: 000005"));
    }
    try {
        Frame->SetStationId(9999);
        FAIL() << "no error";
    } catch (const MvException &) {
        FAIL() << "the base exception was expected";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono stacji o identyfikatorze: 9999"));
    }
    EXPECT_EQ(Frame->StationId(), IdOf(80002));
    EXPECT_EQ(Frame->ENazwa->text(), QStringLiteral("POZNAŃ GŁÓWNY"));

    // A known number is shown as if typed.
    Changes.clear();
    Frame->SetStationNumber(31005);
    EXPECT_EQ(Frame->StationId(), IdOf(31005));
    EXPECT_FALSE(Changes.empty());
}

TEST_F(FrStacjaTest, WhileUpdatingTypingChangesTheStationSilently)
{
    Frame->BeginUpdate();
    TypeInto(Frame->NENumer, "080002");
    EXPECT_EQ(Frame->StationId(), 1);
    EXPECT_TRUE(Changes.empty());
    Frame->EndUpdate();
    Frame->EndUpdate(); // an extra end does no harm
    EXPECT_FALSE(Frame->InUpdate());
}

TEST_F(FrStacjaTest, ControlsCarryTheirNames)
{
    for (const char *name : {"GBStacja", "pKontrolki", "LNumer", "NENumer", "bWybierz", "LNazwa", "ENazwa",
                             "LCzynnosci", "ECzynnosci", "LStPrzejsciaNazwa", "EStPrzejsciaNazwa", "LStPrzejsciaKm",
                             "EStPrzejsciaKm"})
        EXPECT_NE(Frame->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_FALSE(Frame->NENumer->accessibleName().isEmpty());
    EXPECT_EQ(Frame->bWybierz->accessibleName(), QStringLiteral("Wybierz"));
}

} // namespace

#include "uFStacjeWybor.h"
#include "MvActions.h"
#include "uFrStacjeGrid.h"

#include <QTimer>

namespace {

// The real selection window, opened by Enter and leaving the number field: it comes up with
// the frame's caption, filtered by the digits typed, and its choice becomes the station.
TEST_F(FrStacjaTest, TheSelectionWindowComesUpFilteredAndItsChoiceIsTaken)
{
    SetStationPickHook({});
    Frame->SetStationSelFormCaption(QStringLiteral("Wybór stacji 2"));
    TypeInto(Frame->NENumer, "3100");
    QTest::keyClick(Frame->NENumer, Qt::Key_Return);
    QString caption;
    QString filter;
    int rows = -1;
    QTimer::singleShot(0, [&] {
        TFStacjaWybor *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<TFStacjaWybor *>(w); candidate && candidate->isVisible())
                window = candidate;
        if (!window)
            return;
        (void)QTest::qWaitForWindowActive(window);
        caption = window->windowTitle();
        filter = window->FrStacjeGrid->EFilter->text();
        rows = window->FrStacjeGrid->RowCount();
        window->SetSelectedId(IdOf(31009));
        window->FrStacjeGrid->ASelect->Execute();
        if (window->isVisible())
            window->done(QDialog::Rejected); // not chosen: the test fails below
    });
    Changes.clear();
    Other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(caption, QStringLiteral("Wybór stacji 2"));
    EXPECT_EQ(filter, QStringLiteral("3100"));
    EXPECT_EQ(rows, 2); // Kutno and Kutno Azory
    EXPECT_EQ(Frame->StationId(), IdOf(31009));
    // Leaving shows the digits as six ("003100", still no station), then the window's choice.
    ASSERT_FALSE(Changes.empty());
    EXPECT_TRUE(Changes.back());
}

// Enter on a name that no station has opens the window with that text in its filter, as
// typed, also when the text finds nothing: the user sees what he typed and corrects it.
TEST_F(FrStacjaTest, EnterOnAnUnknownNameOpensTheWindowWithTheTextTyped)
{
    SetStationPickHook({});
    const struct {
        const char *Typed;
        int Rows;
    } cases[] = {{"kut", 2}, {"kutno040304", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        // The window closed before gives the activation back.
        QApplication::setActiveWindow(&Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Frame->SetStationId(0);
        TypeInto(Frame->ENazwa, QString::fromUtf8(c.Typed));
        QTest::keyClick(Frame->ENazwa, Qt::Key_Return);
        QString filter;
        int rows = -1;
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<TFStacjaWybor *>(w); window && window->isVisible()) {
                    filter = window->FrStacjeGrid->EFilter->text();
                    rows = window->FrStacjeGrid->RowCount();
                    window->done(QDialog::Rejected);
                }
        });
        Other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(filter, QString::fromUtf8(c.Typed).toUpper());
        EXPECT_EQ(rows, c.Rows);
    }
}

} // namespace

namespace {

// A name typed without Polish letters that fits two stations (POZNAŃ GŁÓWNY and a station
// written POZNAN GLOWNY) takes neither: the refusal names both, by number. Typed with its
// Polish letters the name takes its own station.
TEST_F(FrStacjaTest, ANameThatFitsTwoStationsTakesNoneAndNamesBoth)
{
    TWOTStationsList list;
    list.Assign(Stations());
    auto *twin = new TWOTStationData;
    twin->SetId(99999);
    twin->SetNumer(80003);
    twin->SetNazwa(QStringLiteral("POZNAN GLOWNY"));
    list.Add(twin);
    Frame->SetStations(&list);
    const struct {
        const char *Typed;
        bool Enter; // else the field is left
        int Expected; // station number; 0: none, refused
    } cases[] = {
        {"poznan glowny", true, 0},
        {"poznan glowny", false, 0},
        {"poznań główny", true, 80002},
        {"poznań główny", false, 80002},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        SCOPED_TRACE(c.Enter);
        Frame->SetStationId(0);
        Errors.clear();
        Changes.clear();
        Frame->ENazwa->setFocus(Qt::TabFocusReason);
        Frame->ENazwa->selectAll();
        // Inserted as typed text is (the test's key clicks know only ASCII letters).
        Frame->ENazwa->insert(QString::fromUtf8(c.Typed));
        if (c.Enter)
            QTest::keyClick(Frame->ENazwa, Qt::Key_Return);
        else
            Other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Frame->StationNumber(), c.Expected);
        if (c.Expected == 0) {
            EXPECT_EQ(Errors, QStringList{QStringLiteral("Nazwa „POZNAN GLOWNY” pasuje do kilku stacji: 080002 POZNAŃ "
                                                         "GŁÓWNY, 080003 POZNAN GLOWNY. Podaj numer stacji albo "
                                                         "nazwę z polskimi literami.")});
            EXPECT_TRUE(Changes.empty());
            // Leaving after Enter confirms the same text again: it is not refused twice.
            Other->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(Errors.size(), 1);
        } else {
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
            EXPECT_EQ(Changes, std::vector<bool>{false});
        }
        Other->setFocus(Qt::TabFocusReason);
    }
}

} // namespace
