// The focus scope: entry and exit of the focus told once per crossing of the scope's edge,
// whichever child has it, with scopes made and destroyed while a change is being told.
#include "FocusScope.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A frame with two edits and its own scope, as the program's frames hold one.
class TFrame : public QWidget {
public:
    TFrame(const QString &AName, QStringList &ALog, QWidget *AParent) : QWidget(AParent), Scope(this)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(First = new QLineEdit(this));
        layout->addWidget(Second = new QLineEdit(this));
        QObject::connect(&Scope, &TFocusScope::entered, this, [&ALog, AName] { ALog << AName + QStringLiteral(" in"); });
        QObject::connect(&Scope, &TFocusScope::left, this, [&ALog, AName] { ALog << AName + QStringLiteral(" out"); });
    }

    QLineEdit *First;
    QLineEdit *Second;
    TFocusScope Scope;
};

class FocusScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&Window);
        layout->addWidget(Outside = new QLineEdit(&Window));
        layout->addWidget(A = new TFrame(QStringLiteral("A"), Log, &Window));
        layout->addWidget(B = new TFrame(QStringLiteral("B"), Log, &Window));
        Window.show();
        QApplication::setActiveWindow(&Window);
        (void)QTest::qWaitForWindowActive(&Window);
        Focus(Outside);
        Log.clear();
    }

    static void Focus(QWidget *AWidget)
    {
        AWidget->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    QStringList Log;
    QWidget Window;
    QLineEdit *Outside = nullptr;
    TFrame *A = nullptr;
    TFrame *B = nullptr;
};

TEST_F(FocusScopeTest, EntryAndExitAreToldOncePerCrossing)
{
    ASSERT_EQ(QApplication::focusWidget(), Outside) << "the test needs an active window";
    Focus(A->First);
    Focus(A->Second); // inside: nothing
    Focus(A->First);
    EXPECT_EQ(Log, QStringList({"A in"}));
    Focus(B->Second); // from one scope straight into the other
    Focus(Outside);
    EXPECT_EQ(Log, QStringList({"A in", "A out", "B in", "B out"}));
    EXPECT_TRUE(A->Scope.Contains(A->Second));
    EXPECT_TRUE(A->Scope.Contains(A));
    EXPECT_FALSE(A->Scope.Contains(B->First));
    EXPECT_FALSE(A->Scope.Contains(nullptr));
}

TEST_F(FocusScopeTest, NestedScopesEachHearTheirOwnEdge)
{
    TFocusScope inner(A->Second);
    QSignalSpy innerIn(&inner, &TFocusScope::entered);
    QSignalSpy innerOut(&inner, &TFocusScope::left);
    Focus(A->First);
    EXPECT_EQ(innerIn.count(), 0);
    Focus(A->Second);
    ASSERT_EQ(innerIn.count(), 1);
    EXPECT_EQ(innerIn.at(0).at(0).value<QWidget *>(), A->First);
    EXPECT_EQ(innerIn.at(0).at(1).value<QWidget *>(), A->Second);
    Focus(A->First);
    ASSERT_EQ(innerOut.count(), 1);
    EXPECT_EQ(innerOut.at(0).at(0).value<QWidget *>(), A->Second);
    EXPECT_EQ(innerOut.at(0).at(1).value<QWidget *>(), A->First);
    EXPECT_EQ(innerIn.count(), 1);
    EXPECT_EQ(Log, QStringList({"A in"})) << "the outer scope never saw the focus leave it";
}

// A frame going away with the focus inside: its scope goes before the children, so it never
// reports to a half-destroyed frame; the other scopes still hear the changes.
TEST_F(FocusScopeTest, AFrameDestroyedWithTheFocusInsideIsNotTold)
{
    Focus(A->Second);
    Log.clear();
    delete A;
    A = nullptr;
    Focus(B->First);
    EXPECT_EQ(Log, QStringList({"B in"}));
}

// A handler that destroys another scope, or makes a new one, while the change is told.
TEST_F(FocusScopeTest, ScopesMadeOrDestroyedWhileAChangeIsToldAreSafe)
{
    // Told after A's own scope (made later), unless A's handler destroyed it first.
    auto doomed = std::make_unique<TFocusScope>(A);
    QObject::connect(doomed.get(), &TFocusScope::entered, &Window, [this] { Log << QStringLiteral("doomed"); });
    std::unique_ptr<TFocusScope> born;
    QObject::disconnect(&A->Scope, &TFocusScope::entered, nullptr, nullptr);
    QObject::connect(&A->Scope, &TFocusScope::entered, &Window, [&] {
        Log << QStringLiteral("A in");
        doomed.reset();
        born = std::make_unique<TFocusScope>(A);
        QObject::connect(born.get(), &TFocusScope::left, &Window, [this] { Log << QStringLiteral("born out"); });
    });
    Focus(A->First);
    EXPECT_EQ(Log, QStringList({"A in"}));
    Focus(B->First);
    EXPECT_TRUE(Log.contains(QStringLiteral("born out")));
    EXPECT_FALSE(Log.contains(QStringLiteral("doomed")));
}

} // namespace
