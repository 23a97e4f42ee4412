#pragma once
// Opening the station selection window for the distance pages: one request says which
// list, caption, colours and placement, and what to preselect or search; the answer is the
// chosen station's identifier.

#include <QColor>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TWOTStationsList;

struct TStationPickColors {
    QColor NormalBack, NormalFont, HighBack, HighFont;
};

struct TStationPickRequest {
    // The list offered, read-only; the window filters and orders its own view of it. Not owned.
    const TWOTStationsList *Stations = nullptr;
    // Only junction stations are offered (the junction filter stays on).
    bool JunctionsOnly = false;
    QString Caption;
    // Screen point the window is placed at; with AlignRight the window's right edge (rather
    // than its left edge) goes to Anchor.x().
    QPoint Anchor;
    bool AlignRight = false;
    std::optional<TStationPickColors> Colors;
    // A station to preselect (> 0), else a text typed so far to filter and search with.
    int SelectedId = 0;
    QString SearchText;
};

// Receives each request in place of the window and answers for the user (tests); an empty
// hook shows the window.
using TStationPickHook = std::function<int(const TStationPickRequest &ARequest)>;
void SetStationPickHook(TStationPickHook AHook);

// Shows the window modally; the chosen station's identifier, or 0 when the window was
// closed without a choice (or with nothing in the current row).
int PickStation(QWidget *AOwner, const TStationPickRequest &ARequest);
