#pragma once
// The station selection window: a modal tool window in which the user picks one station of
// a list. The station grid with its filter bar fills it; the status bar counts the stations
// that pass the filter. Enter, a double click or "Wybierz" closes it with the station of the
// current row (OK); Esc, "Zamknij" or the close button without one (Cancel).
//
// The caller creates it, places it (SetPosition), clears the list's filter, binds the list
// (FrStacjeGrid->SetStationsList), sets colours and caption, then either SelectedId or the
// frame's SetFilterText(text, true), shows it with exec() and reads SelectedId after OK.
// While it is shown, a busy cursor of the caller is suspended.

#include "MvClasses.h"
#include "MvHelpContext.h"

#include <QDialog>

class QStatusBar;
class TFrStacjeGrid;

class TFStacjaWybor : public QDialog, public TObject {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFStacjaWybor)
    explicit TFStacjaWybor(QWidget *AParent = nullptr);
    ~TFStacjaWybor() override;

    static constexpr THelpContext HelpContext = hcStationSelection;

    TFrStacjeGrid *FrStacjeGrid = nullptr;
    QStatusBar *StatusBar = nullptr;

    // The station of the current row; 0 when the row holds none.
    int SelectedId() const;
    // Makes that station's row current and centres it.
    void SetSelectedId(int AValue);
    // Places the window's top-left corner at APoint (screen coordinates), moved so that the
    // window stays 10 pixels inside the screen's available area; a negative x becomes 10.
    void SetPosition(const QPoint &APoint);

protected:
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void UpdateStatusText();
    // The window's width with AName whole in the name column and every other column whole.
    int WidthForName(const QString &AName) const;
    // Widens the window to the longest name it shows (within the screen), kept on screen.
    void FitLongestName();

    // The last key pressed down in this window was Enter or Esc.
    bool FActiveKeys = false;
    bool FBusySuspended = false;
    // A station preselected while hidden, to be centred when shown.
    int FCentreOnShow = 0;
};
