#pragma once
// Stand-ins for the main window's pages: plain widgets with edits, recording what the window
// hands them, so that the window's own behaviour can be watched without the real pages.

#include "uMainPages.h"
#include "uWOTData.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

class TFakeStationsPage : public TStationsPageSlot {
public:
    QWidget *Widget() override
    {
        if (!FWidget) {
            FWidget = new QWidget;
            auto *layout = new QVBoxLayout(FWidget);
            Grid = new QLineEdit(FWidget);
            Grid->setObjectName("FakeGrid");
            layout->addWidget(Grid);
        }
        return FWidget;
    }
    void SetStationsList(const TWOTStationsList *AList) override
    {
        List = AList;
        ++ListsHanded;
        emit dataChanged();
    }
    int SelectedId() const override { return Selected; }
    int FilteredCount() const override { return Count >= 0 ? Count : (List ? List->Count() : 0); }
    void FocusGrid() override { Grid->setFocus(); }

    // Changes the count the filter lets through and tells the window, as a filter change does.
    void Filter(int ACount)
    {
        Count = ACount;
        emit dataChanged();
    }
    void TakeOver(int AId)
    {
        Selected = AId;
        emit takeOverRequested();
    }

    QWidget *FWidget = nullptr;
    QLineEdit *Grid = nullptr;
    const TWOTStationsList *List = nullptr;
    int ListsHanded = 0;
    int Selected = 0;
    int Count = -1;
};

class TFakeDistancePage : public TDistancePageSlot {
public:
    QWidget *Widget() override
    {
        if (!FWidget) {
            FWidget = new QWidget;
            auto *layout = new QVBoxLayout(FWidget);
            for (QLineEdit *&edit : Edits) {
                edit = new QLineEdit(FWidget);
                layout->addWidget(edit);
            }
        }
        return FWidget;
    }
    void SetStationsList(const TWOTStationsList *AList) override
    {
        ++ListsHanded;
        LastCount = AList->Count();
        // The station identifiers the page was handed.
        Ids.clear();
        for (int i = 0; i < AList->Count(); ++i)
            Ids << AList->Items(i)->Id();
    }
    void FrameEnter() override { Edits[0]->setFocus(); }
    int StationId(int AFrame) const override { return Stations[AFrame - 1]; }
    void SetStationId(int AFrame, int AId) override { Stations[AFrame - 1] = AId; }
    void ComputeDistances() override { ++Computations; }
    // An entry frame asks to move on, as Enter in a read-only field does.
    void SelectNext() { emit selectNextRequested(); }

    QWidget *FWidget = nullptr;
    QLineEdit *Edits[3] = {};
    int ListsHanded = 0;
    int LastCount = -1;
    QList<int> Ids;
    int Stations[2] = {0, 0};
    int Computations = 0;
};
