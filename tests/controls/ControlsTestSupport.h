#pragma once
// What the control tests share: a shown, active window to put controls in (focus moves need
// one), and recorders for beeps, message boxes and the application's error box, so no test
// ever blocks on a modal box.

#include "MvApplication.h"
#include "MvDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

struct TRecordedBox {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon;
};

class TControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetBeepHook([this] { ++Beeps; });
        SetMessageBoxHook([this](QMessageBox &ABox) {
            Boxes.push_back({ABox.windowTitle(), ABox.text(), ABox.icon()});
            return QMessageBox::Ok;
        });
        TMvApplication::ErrorPresenter = [this](const QString &AMessage) { Errors << AMessage; };
        Window.resize(400, 200);
        Window.show();
        QApplication::setActiveWindow(&Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    void TearDown() override
    {
        SetBeepHook({});
        SetMessageBoxHook({});
        TMvApplication::ErrorPresenter = {};
    }

    QWidget Window;
    int Beeps = 0;
    std::vector<TRecordedBox> Boxes;
    QStringList Errors;
};
