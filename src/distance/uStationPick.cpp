/*
 * Answers each station pick either through an installed hook or through a modal TFStacjaWybor set
 * up from the request, and returns the chosen identifier.
 */
#include "uStationPick.h"

#include "uWOTData.h"

#include "uFStacjeWybor.h"
#include "uFrStacjeGrid.h"

namespace {
// A function-local static exists from its first use, so SetStationPickHook can run at any time;
// one hook serves every caller.
TStationPickHook &Hook()
{
    static TStationPickHook hook;
    return hook;
}
} // namespace

void SetStationPickHook(TStationPickHook AHook) { Hook() = std::move(AHook); }

int PickStation(QWidget *AOwner, const TStationPickRequest &ARequest)
{
    if (Hook())
        return Hook()(ARequest);
    TFStacjaWybor window(AOwner);
    QPoint at = ARequest.Anchor;
    // With AlignRight, Anchor.x() becomes the right edge: an anchor at x 900 and a window 400 wide
    // put the left edge at 500.
    if (ARequest.AlignRight)
        at.rx() -= window.width();
    window.SetPosition(at);
    TFrStacjeGrid *grid = window.FrStacjeGrid;
    grid->SetJunctionsOnly(ARequest.JunctionsOnly);
    grid->SetStationsList(ARequest.Stations);
    if (ARequest.Colors) {
        // Only the four normal and highlight colours are replaced; the grid's side and selected
        // colours stay.
        GridColors colors = grid->SG->Colors();
        colors.NormalBack = ARequest.Colors->NormalBack;
        colors.NormalFont = ARequest.Colors->NormalFont;
        colors.HighBack = ARequest.Colors->HighBack;
        colors.HighFont = ARequest.Colors->HighFont;
        grid->SG->SetColors(colors);
    }
    window.setWindowTitle(ARequest.Caption);
    if (ARequest.SelectedId > 0)
        window.SetSelectedId(ARequest.SelectedId);
    else
        // The text the user typed stays in the filter, also when it finds nothing.
        grid->SetFilterText(ARequest.SearchText, true, true);
    if (window.exec() != QDialog::Accepted)
        return 0;
    return window.SelectedId();
}
