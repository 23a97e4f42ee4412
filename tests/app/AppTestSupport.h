#pragma once
// What the window tests of the program's shell share: recorders for the error box, message
// boxes and the help window, so that no test blocks on a modal box; and a way to answer a
// modal window from inside its event loop.

#include "MvApplication.h"
#include "MvDialogs.h"
#include "MvHelp.h"
#include "uHelpContext.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class TAppWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageBoxHook([this](QMessageBox &ABox) {
            Boxes << ABox.text();
            return QMessageBox::Ok;
        });
        TMvApplication::ErrorPresenter = [this](const QString &AMessage) { Errors << AMessage; };
        SetHelpHook([this](int AContext) { HelpTopics << AContext; });
    }

    void TearDown() override
    {
        SetMessageBoxHook({});
        TMvApplication::ErrorPresenter = {};
        SetHelpHook({});
    }

    // Runs AAnswer on the modal window of type T as soon as it is up (the caller then opens it).
    template <class T>
    void WhenModal(std::function<void(T *)> AAnswer)
    {
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, AAnswer] {
            if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                AAnswer(window);
            }
        });
        timer->start();
    }

    QStringList Boxes;
    QStringList Errors;
    QList<int> HelpTopics;
};
