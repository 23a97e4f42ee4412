// The platform's texts in Polish: the catalogue, Qt's own dialog buttons after
// InstallPolishMessages, and the program's message boxes.
#include "MvApplication.h"
#include "MvDialogs.h"
#include "MvExceptions.h"
#include "MvPlResScreen.h"
#include "MvPlResQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The copy error is the one error the program raises in English: known by its class, it is
// shown in Polish; every other error is shown as its message says.
TEST(MvPlRes, ErrorsAreShownInPolishFromWhatTheyAre)
{
    // Each case throws an error, gives the text Message() must return, and gives what DisplayText
    // must show for it.
    struct {
        std::function<void()> Raise;
        const char *Message; // Message(), as logs and catch sites see it
        const char *Shown;
    } cases[] = {
        {[] { throw EAssignError(QStringLiteral("nil"), QStringLiteral("TWOTStationsList")); },
         "Cannot assign a nil to a TWOTStationsList", "Nie można przypisać nil do TWOTStationsList"},
        {[] { throw EAssignError(QStringLiteral("TWOTStationData"), QStringLiteral("TWOTStationsList")); },
         "Cannot assign a TWOTStationData to a TWOTStationsList",
         "Nie można przypisać TWOTStationData do TWOTStationsList"},
        // class names holding what looks like a placeholder are taken as they are
        {[] { throw EAssignError(QStringLiteral("%2"), QStringLiteral("%1")); }, "Cannot assign a %2 to a %1",
         "Nie można przypisać %2 do %1"},
        // every other error: its message, unchanged, even one that reads like the copy error
        {[] { throw MvException(QStringLiteral("Podana data nie może być pusta.")); },
         "Podana data nie może być pusta.", "Podana data nie może być pusta."},
        {[] { throw EConvertError(QStringLiteral("Cannot assign a nil to a TWOTStationsList")); },
         "Cannot assign a nil to a TWOTStationsList", "Cannot assign a nil to a TWOTStationsList"},
    };
    // A throw not derived from Exception is not caught by this handler and leaves the test. A case
    // that throws nothing is reported as a failure.
    for (const auto &c : cases) {
        try {
            c.Raise();
            ADD_FAILURE() << "nothing raised: " << c.Message;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
            // DisplayText chooses the Polish text by the exception's class, so the EConvertError
            // carrying the same English text as the copy error stays in English.
            EXPECT_EQ(MvPlRes::DisplayText(e), QString::fromUtf8(c.Shown)) << c.Message;
        }
    }
}

TEST(MvPlRes, ConversionMessagesFillLikeTheProgramsOwn)
{
    // SInvalidInteger is UTF-8 text with a %1 that QString::arg fills, so "12a" ends up quoted in
    // the message.
    EXPECT_EQ(QString::fromUtf8(MvPlRes::SInvalidInteger).arg(QStringLiteral("12a")),
              QStringLiteral("'12a' nie jest prawidłową wartością typu liczbowego"));
}

TEST(MvPlRes, MonthAndDayNames)
{
    // Months are numbered from 1, so 10 is October.
    EXPECT_EQ(MvPlRes::LongMonthName(10), QStringLiteral("Październik"));
    EXPECT_EQ(MvPlRes::ShortMonthName(10), QStringLiteral("Paź"));
    EXPECT_EQ(MvPlRes::LongDayName(Qt::Wednesday), QStringLiteral("Środa"));
    EXPECT_EQ(MvPlRes::ShortDayName(Qt::Sunday), QStringLiteral("Nie"));
    // A month outside 1 to 12 gives an empty string.
    EXPECT_EQ(MvPlRes::LongMonthName(13), QString());
}

class PolishMessagesTest : public ::testing::Test {
protected:
    // The installation runs once for the whole suite, on the running application, and its effect
    // stays for every test below.
    static void SetUpTestSuite() { InstallPolishMessages(*QCoreApplication::instance()); }
    // Hooks capture locals by reference, so clearing the hook stops a later test from calling into
    // a finished test's frame and lets it get the real box.
    void TearDown() override { SetMessageBoxHook({}); }

    static QString Text(QMessageBox &ABox, QMessageBox::StandardButton AButton)
    {
        QAbstractButton *b = ABox.button(AButton);
        return b ? b->text() : QStringLiteral("<none>");
    }
};

TEST_F(PolishMessagesTest, QtsOwnBoxesGetThePolishButtons)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("m"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Abort
                        | QMessageBox::Retry | QMessageBox::Ignore | QMessageBox::YesToAll | QMessageBox::NoToAll);
    EXPECT_EQ(Text(box, QMessageBox::Yes), QStringLiteral("&Tak"));
    EXPECT_EQ(Text(box, QMessageBox::No), QStringLiteral("&Nie"));
    EXPECT_EQ(Text(box, QMessageBox::Cancel), QStringLiteral("Anuluj"));
    EXPECT_EQ(Text(box, QMessageBox::Abort), QStringLiteral("Prze&rwij"));
    EXPECT_EQ(Text(box, QMessageBox::Retry), QStringLiteral("&Powtórz"));
    EXPECT_EQ(Text(box, QMessageBox::Ignore), QStringLiteral("&Ignoruj"));
    EXPECT_EQ(Text(box, QMessageBox::YesToAll), QStringLiteral("T&ak na wszystko"));
    EXPECT_EQ(Text(box, QMessageBox::NoToAll), QStringLiteral("Nie na wszystk&o"));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help
                             | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Help)->text(), QStringLiteral("Pomoc"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("&Zamknij"));
    // After the installation, the default locale uses a comma as its decimal point.
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
}

TEST_F(PolishMessagesTest, TranslatorLeavesToQtWhatQtAlreadySays)
{
    QTranslator qt;
    // The test needs Qt's own Polish qtbase file to be installed.
    ASSERT_TRUE(qt.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    // Over Qt's translator, TMvPlTranslator returns an empty string for texts that Qt's file
    // already translates, so Qt's translation is used, and it supplies only what Qt lacks. Without
    // Qt's file it supplies everything, which is why Count is larger.
    const TMvPlTranslator over(&qt);
    EXPECT_TRUE(over.translate("QPlatformTheme", "&Yes").isEmpty()) << "Qt's own &Tak is used";
    EXPECT_EQ(over.translate("QPlatformTheme", "Abort"), QStringLiteral("Prze&rwij"));
    const TMvPlTranslator alone(nullptr);
    EXPECT_EQ(alone.translate("QPlatformTheme", "&Yes"), QStringLiteral("&Tak")) << "without Qt's files";
    EXPECT_GT(alone.Count(), over.Count());
}

TEST_F(PolishMessagesTest, ConfirmationReadsPotwierdzenieTakNie)
{
    QString caption, yes, no;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The hook stands in for showing the box: it gets the prepared box, and the button it returns
    // is the user's answer, so No makes ConfirmYesNo return false.
    SetMessageBoxHook([&](QMessageBox &ABox) {
        caption = ABox.windowTitle();
        yes = Text(ABox, QMessageBox::Yes);
        no = Text(ABox, QMessageBox::No);
        defaultButton = ABox.standardButton(ABox.defaultButton());
        return QMessageBox::No;
    });
    EXPECT_FALSE(ConfirmYesNo(nullptr, QStringLiteral("Usunąć stację?")));
    EXPECT_EQ(caption, QStringLiteral("Potwierdzenie"));
    EXPECT_EQ(yes, QStringLiteral("&Tak"));
    EXPECT_EQ(no, QStringLiteral("&Nie"));
    // The box defaults to Yes even though the hook answered No.
    EXPECT_EQ(defaultButton, QMessageBox::Yes);
}

TEST_F(PolishMessagesTest, ModalConfirmationAnswersWhatTheUserClicks)
{
    // No hook: the real box, answered by a click once it shows.
    QString caption;
    // A zero-delay timer fires only once the modal box's event loop is running, so the active
    // modal widget is the confirmation box.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        caption = box->windowTitle();
        box->button(QMessageBox::Yes)->click();
    });
    // Clicking Yes closes the box, and ConfirmYesNo returns true.
    EXPECT_TRUE(ConfirmYesNo(nullptr, QStringLiteral("Usunąć?")));
    EXPECT_EQ(caption, QStringLiteral("Potwierdzenie"));
}

TEST_F(PolishMessagesTest, EveryKindOfBoxHasItsCaption)
{
    struct TSeen {
        QString Caption, Text, Ok;
        QMessageBox::Icon Icon;
    };
    std::vector<TSeen> seen;
    SetMessageBoxHook([&](QMessageBox &ABox) {
        seen.push_back({ABox.windowTitle(), ABox.text(), Text(ABox, QMessageBox::Ok), ABox.icon()});
        return QMessageBox::Ok;
    });
    ShowWarning(nullptr, QStringLiteral("w"));
    ShowError(nullptr, QStringLiteral("e"));
    ShowInformation(nullptr, QStringLiteral("i"));
    // ShowCurrentException reads the exception being handled, so it must be called inside the
    // catch block.
    try {
        throw EAssignError(QStringLiteral("nil"), QStringLiteral("TWOTStationsList"));
    } catch (...) {
        TMvApplication::ShowCurrentException();
    }
    // The size is checked first so the indexing below stays in range.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].Caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(seen[0].Icon, QMessageBox::Warning);
    EXPECT_EQ(seen[1].Caption, QStringLiteral("Błąd"));
    EXPECT_EQ(seen[1].Icon, QMessageBox::Critical);
    EXPECT_EQ(seen[2].Caption, QStringLiteral("Informacja"));
    EXPECT_EQ(seen[3].Caption, QStringLiteral("Błąd aplikacji"));
    // The current exception is shown with DisplayText's Polish text under its own caption.
    EXPECT_EQ(seen[3].Text, QStringLiteral("Nie można przypisać nil do TWOTStationsList"));
    for (const TSeen &s : seen)
        EXPECT_EQ(s.Ok, QStringLiteral("OK"));
}

} // namespace

// Menus show shortcuts with the key names of a Polish keyboard and of the help.
TEST_F(PolishMessagesTest, ShortcutsInMenusNameTheKeysInPolish)
{
    const struct {
        QKeySequence Keys;
        const char *Shown;
    } cases[] = {
        {QKeySequence(Qt::Key_Return), "Enter"},
        {QKeySequence(Qt::Key_Enter), "Enter"},
        {QKeySequence(Qt::CTRL | Qt::Key_Up), "Ctrl+Strzałka w górę"},
        {QKeySequence(Qt::CTRL | Qt::Key_Down), "Ctrl+Strzałka w dół"},
    };
    // Both Return and Enter are named "Enter", and the arrows get Polish names once the Polish
    // texts are installed.
    for (const auto &c : cases)
        EXPECT_EQ(c.Keys.toString(QKeySequence::NativeText), QString::fromUtf8(c.Shown)) << c.Shown;
}
