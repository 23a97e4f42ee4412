// The calculation-date window.

#include "AppTestSupport.h"
#include "MvDateEdit.h"
#include "uSetDate.h"

#include <QPushButton>
#include <QTest>

namespace {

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
    TFSetDate Window;
};

TEST_F(SetDateTest, ShowsTheDateItWasOpenedWith)
{
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Zmień datę obliczeń"));
    EXPECT_EQ(Window.DEDate->text(), QStringLiteral("13-12-2026"));
    EXPECT_EQ(Window.Date(), QDate(2026, 12, 13));
    EXPECT_EQ(Window.size(), QSize(261, 90));
}

TEST_F(SetDateTest, EnterOnAnEmptyFieldWarnsAndKeepsTheWindowOpen)
{
    Window.DEDate->SetDate(0);
    QTest::keyClick(Window.DEDate, Qt::Key_Return);
    EXPECT_TRUE(Errors.isEmpty()) << "a refusal, not an error";
    ASSERT_EQ(Boxes, QStringList{QStringLiteral("Podana data nie może być pusta.")});
    EXPECT_EQ(BoxIcons, QList<QMessageBox::Icon>{QMessageBox::Warning});
    EXPECT_TRUE(Window.isVisible());
    EXPECT_EQ(Window.result(), 0);
    EXPECT_TRUE(Window.DEDate->hasFocus());
}

TEST_F(SetDateTest, OkWithAnEmptyFieldWarnsAndPutsTheFocusBackIntoTheField)
{
    Window.DEDate->SetDate(0);
    QTest::mouseClick(Window.BOK, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty());
    ASSERT_EQ(Boxes, QStringList{QStringLiteral("Podana data nie może być pusta.")});
    EXPECT_EQ(BoxIcons, QList<QMessageBox::Icon>{QMessageBox::Warning});
    EXPECT_TRUE(Window.isVisible());
    EXPECT_TRUE(Window.DEDate->hasFocus());
}

TEST_F(SetDateTest, EnterOnATextThatIsNoDateWarnsAndKeepsTheWindowOpen)
{
    Window.DEDate->setText(QStringLiteral("45-13-2026"));
    QTest::keyClick(Window.DEDate, Qt::Key_Return);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ASSERT_EQ(Boxes, QStringList{QStringLiteral("'45-13-2026' nie jest prawidłową wartością daty")});
    EXPECT_EQ(BoxIcons, QList<QMessageBox::Icon>{QMessageBox::Warning});
    EXPECT_TRUE(Window.isVisible());
    EXPECT_TRUE(Window.DEDate->hasFocus());
}

TEST_F(SetDateTest, EnterOnATypedDateClosesWithOk)
{
    Window.DEDate->setText(QStringLiteral("01-03-2026"));
    QTest::keyClick(Window.DEDate, Qt::Key_Return);
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Window.result(), QDialog::Accepted);
    EXPECT_EQ(Window.Date(), QDate(2026, 3, 1));
}

TEST_F(SetDateTest, ADateBeforeTheFirstOfJuly2005BecomesThatDay)
{
    Window.DEDate->setText(QStringLiteral("15-05-2001"));
    QTest::keyClick(Window.DEDate, Qt::Key_Return);
    EXPECT_EQ(Window.result(), QDialog::Accepted);
    EXPECT_EQ(Window.Date(), QDate(2005, 7, 1));
}

TEST_F(SetDateTest, EscapeCancels)
{
    QTest::keyClick(Window.DEDate, Qt::Key_Escape);
    EXPECT_EQ(Window.result(), QDialog::Rejected);
    EXPECT_FALSE(Window.isVisible());
}

TEST_F(SetDateTest, F1ShowsTheDateTopic)
{
    InstallHelpKey();
    QTest::keyClick(Window.DEDate, Qt::Key_F1);
    EXPECT_EQ(HelpTopics, QList<int>{5});
}

// Ctrl+D opens this window; pressed again inside it, it must not delete a digit.
TEST_F(SetDateTest, CtrlDLeavesTheTextAlone)
{
    Window.DEDate->setCursorPosition(0);
    QTest::keyClick(Window.DEDate, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(Window.DEDate, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Window.DEDate->text(), QStringLiteral("13-12-2026"));
    EXPECT_TRUE(Window.isVisible());
}

TEST_F(SetDateTest, AnulujCancelsEvenWithAnInvalidDateTyped)
{
    Window.DEDate->setText(QStringLiteral("45-13-2026"));
    QTest::mouseClick(Window.BCancel, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Window.result(), QDialog::Rejected);
    EXPECT_FALSE(Window.isVisible());
}

} // namespace
