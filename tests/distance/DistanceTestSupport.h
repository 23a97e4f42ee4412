#pragma once
// What the distance page tests share: the mini list read for a date by a real distance data
// module, a shown and active window to put frames in, and recorders that answer message
// boxes and the station selection window for the user.

#include "FbTestDatabase.h"
#include "MvApplication.h"
#include "MvDialogs.h"
#include "uDMWOT.h"
#include "WOTStationView.h"
#include "uDistanceContext.h"
#include "uStationPick.h"
#include "uWOTObliczenia.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

struct TRecordedBox {
    QString Text;
    QMessageBox::Icon Icon;
};

struct TRecordedPick {
    QString Caption;
    QString SearchText;
    int SelectedId = 0;
    QStringList Offered; // names of the stations that pass the list's filter
};

// The mini list read on the first day of its first edition (Kutno Azory is there, Poznań
// Franowo not yet).
inline const QDate MiniDay(2026, 6, 1);
// The second edition: Kutno Azory is gone, Poznań Franowo is new.
inline const QDate MiniLaterDay(2027, 1, 15);

inline std::unique_ptr<TDMWOT> OpenMini(const QDate &ADay)
{
    auto module = std::make_unique<TDMWOT>();
    module->SetDBNazwaPliku(FbTestMiniDatabase());
    module->PrepareDatabase();
    module->ConnectWithDatabase();
    module->ReadWOTData(ADay);
    return module;
}

class TDistanceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!Module)
            Module = OpenMini(MiniDay).release();
    }

    void SetUp() override
    {
        SetBeepHook([this] { ++Beeps; });
        SetMessageBoxHook([this](QMessageBox &ABox) {
            Boxes.push_back({ABox.text(), ABox.icon()});
            if (Answers.empty())
                return QMessageBox::Ok;
            const QMessageBox::StandardButton answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
        SetStationPickHook([this](const TStationPickRequest &ARequest) {
            TRecordedPick pick{ARequest.Caption, ARequest.SearchText, ARequest.SelectedId, {}};
            TWOTStationFilter offered;
            offered.SetJunctionsOnly(ARequest.JunctionsOnly);
            for (int i : WOTStationRows(*ARequest.Stations, offered))
                pick.Offered << ARequest.Stations->Items(i)->Nazwa();
            Picks.push_back(pick);
            if (PickAnswers.empty())
                return 0;
            const int answer = PickAnswers.front();
            PickAnswers.pop_front();
            return answer;
        });
        TMvApplication::ErrorPresenter = [this](const QString &AMessage) { Errors << AMessage; };
        Window.resize(1000, 700);
        Layout = new QVBoxLayout(&Window);
        Window.show();
        QApplication::setActiveWindow(&Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    void TearDown() override
    {
        SetBeepHook({});
        SetMessageBoxHook({});
        SetStationPickHook({});
        TMvApplication::ErrorPresenter = {};
    }

    TDistanceContext Context(IWOTDistanceSource *ASource = nullptr) const
    {
        TDistanceContext c;
        c.Source = ASource ? ASource : Module;
        c.CurrentDate = [] { return MiniDay; };
        return c;
    }

    static const TWOTStationsList *Stations() { return Module->Stations(); }
    static int IdOf(int ANumber) { return Stations()->FindByNumber(ANumber)->Id(); }

    // The minimal-distance candidates the engine gives, as "junction1/junction2=total".
    static QStringList EngineCandidates(IWOTDistanceSource &ASource, int AId1, int AId2)
    {
        TWOTDistancesList list;
        WOTComputeDistances(ASource, AId1, AId2, &list);
        QStringList out;
        for (const TWOTDistanceData *d : list)
            out << QStringLiteral("%1/%2=%3").arg(d->StWezlowa1Data()->Nazwa(), d->StWezlowa2Data()->Nazwa()).arg(d->Odleglosc());
        return out;
    }
    static int EngineBest(IWOTDistanceSource &ASource, int AId1, int AId2)
    {
        TWOTDistancesList list;
        WOTComputeDistances(ASource, AId1, AId2, &list);
        const int best = list.IndexOfBest();
        return best < 0 ? 0 : list.Items(best)->Odleglosc();
    }

    // Types the text into a widget that has the focus (click it first).
    static void TypeInto(QWidget *AWidget, const QString &AText)
    {
        AWidget->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(AWidget, AText);
    }

    static TDMWOT *Module;
    QWidget Window;
    QVBoxLayout *Layout = nullptr;
    int Beeps = 0;
    std::vector<TRecordedBox> Boxes;
    std::deque<QMessageBox::StandardButton> Answers;
    std::vector<TRecordedPick> Picks;
    std::deque<int> PickAnswers;
    QStringList Errors;
};
