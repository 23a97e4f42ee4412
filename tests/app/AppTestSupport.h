#pragma once
// What the window tests of the program's shell share: recorders for the error box, message
// boxes and the help window, so that no test blocks on a modal box; and a way to answer a
// modal window from inside its event loop; and the main window opened on the sample list.

#include "setup/DysConfig.h"
#include "FbTestDatabase.h"
#include "MvApplication.h"
#include "MvDialogs.h"
#include "MvHelp.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uHelpContext.h"
#include "uMainForm.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Types a date into the date window's field as the user does: digit by digit from the day
// on, the field putting the dashes in itself.
inline void TypeDate(QDateEdit *AEdit, const QString &ADate)
{
    AEdit->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(AEdit, QString(ADate).remove(u'-'));
}

// The text the date field has selected.
inline QString SelectedDateText(const QDateEdit *AEdit) { return AEdit->findChild<QLineEdit *>()->selectedText(); }

class TAppWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageBoxHook([this](QMessageBox &ABox) {
            Boxes << ABox.text();
            BoxIcons << ABox.icon();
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
    QList<QMessageBox::Icon> BoxIcons; // of each box in Boxes
    QStringList Errors;
    QList<int> HelpTopics;
};

// The main window as a user starts it: settings in the program's folder naming the sample
// list, the data modules and the window, the list read for ADay. Freed in TearDown, the
// window first.
class TSampleMainWindowTest : public TAppWindowTest {
protected:
    void OpenSampleWindow(const QDate &ADay)
    {
        ASSERT_TRUE(FDir.isValid());
        QFile ini(FDir.filePath("DYS.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[DB]\nDBFileName=" + FbTestSampleDatabase() + "\n").toUtf8());
        ini.close();
        DMWOT = std::make_unique<TDMWOT>(FDir.path());
        DMMain = std::make_unique<TDMMain>(*DMWOT, TDysConfig(FDir.path(), FDir.filePath("no-machine.ini")));
        Form = std::make_unique<TFMainForm>(*DMWOT, *DMMain);
        Form->ListProbeProgram = QStringLiteral(DYS_BINARY_DIR "/bin/dystanser");
        Form->ReadDataForDate(ADay);
    }

    void TearDown() override
    {
        Form.reset();
        DMMain.reset();
        DMWOT.reset();
        TAppWindowTest::TearDown();
    }

    QTemporaryDir FDir;
    std::unique_ptr<TDMWOT> DMWOT;
    std::unique_ptr<TDMMain> DMMain;
    std::unique_ptr<TFMainForm> Form;
};
