// Commands stop errors at their boundary: an action whose handler throws shows the message
// and the program goes on, the action included; nothing reaches the key event's sender.
#include "MvActions.h"
#include "MvApplication.h"
#include "MvExceptions.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class MvActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TMvApplication::ErrorPresenter = [this](const QString &AMessage) { Shown << AMessage; };
        Window.resize(200, 100);
        Window.show();
        QApplication::setActiveWindow(&Window);
        (void)QTest::qWaitForWindowActive(&Window);
    }
    void TearDown() override { TMvApplication::ErrorPresenter = {}; }

    // A real key press, as the user gives the shortcut.
    void Press(Qt::Key AKey) { QTest::keyClick(&Window, AKey, Qt::ControlModifier); }

    QStringList Shown;
    QWidget Window;
};

TEST_F(MvActionsTest, AnActionWhoseHandlerThrowsShowsTheMessageAndGoesOn)
{
    auto *action = new TMvAction(QStringLiteral("AAdd"), QStringLiteral("Dodaj"), QStringLiteral("Dodanie stacji"),
                                 QKeySequence(Qt::CTRL | Qt::Key_E), &Window);
    Window.addAction(action);
    int runs = 0;
    action->SetOnExecute([&runs](TObject *) {
        if (++runs == 1)
            throw MvException(QStringLiteral("Wybrana stacja znajduje się już na liście"));
    });
    EXPECT_NO_THROW(Press(Qt::Key_E));
    EXPECT_EQ(Shown, QStringList{QStringLiteral("Wybrana stacja znajduje się już na liście")});
    Press(Qt::Key_E); // the action still works
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Shown.size(), 1);
    // Run by the program itself (a double click on a grid row), the same boundary.
    action->SetOnExecute([](TObject *) { throw MvException(QStringLiteral("Nie podano listy stacji.")); });
    EXPECT_NO_THROW(action->Execute());
    EXPECT_EQ(Shown.last(), QStringLiteral("Nie podano listy stacji."));
}

// The owner hears of every handler given or taken away, and the action is enabled exactly
// while it has one.
TEST_F(MvActionsTest, GivingOrTakingTheHandlerEnablesTheActionAndTellsTheOwner)
{
    TMvAction action(QStringLiteral("ASelect"), QStringLiteral("Wybierz"), QStringLiteral("Wybranie stacji"),
                     QKeySequence(Qt::Key_Return), nullptr);
    QSignalSpy changed(&action, &TMvAction::handlerChanged);
    EXPECT_FALSE(action.isEnabled());
    action.SetOnExecute([](TObject *) {});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(action.isEnabled());
    EXPECT_TRUE(action.HasHandler());
    action.SetOnExecute({});
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(action.isEnabled());
    EXPECT_FALSE(action.HasHandler());
}

TEST_F(MvActionsTest, ACommandOnAPlainActionShowsItsErrorAndGoesOn)
{
    auto *action = new QAction(QStringLiteral("Eksportuj"), &Window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    Window.addAction(action);
    int runs = 0;
    ConnectCommand(action, &Window, [&runs] {
        if (++runs == 1)
            throw std::runtime_error("disk full");
    });
    EXPECT_NO_THROW(Press(Qt::Key_R));
    EXPECT_EQ(Shown, QStringList{QStringLiteral("disk full")});
    Press(Qt::Key_R);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_FALSE(RunCommand([] { throw MvException(QStringLiteral("Odmowa")); }));
    EXPECT_TRUE(RunCommand([] {}));
    EXPECT_EQ(Shown.last(), QStringLiteral("Odmowa"));
}

} // namespace
