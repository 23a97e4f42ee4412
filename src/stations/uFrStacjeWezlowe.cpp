/*
 * Builds the junction frame's "Idź do stacji" action, binds the junction model to the grid, and
 * keeps the action's state in step with the bound list and with whether gotoStation has a
 * receiver. UpdateGoToAction is rerun after a list is bound, when focus enters the frame, before
 * the pop-up menu opens, before a double click runs the action, and when a receiver connects to
 * gotoStation.
 */
#include "uFrStacjeWezlowe.h"

#include <QApplication>
#include <QMenu>
#include <QMetaMethod>

TFrStacjeWezlowe::TFrStacjeWezlowe(QWidget *AOwner) : TFrSortGrid(AOwner)
{
    AGoToStation = new TMvAction(QStringLiteral("AGoToStation"), QStringLiteral("Idź do stacji"),
                                 QStringLiteral("Przejście do wybranej stacji węzłowej"), QKeySequence(Qt::Key_Return),
                                 this);
    AGoToStation->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Return and Enter trigger the action only while the widget holding it has the focus, so Enter
    // pressed elsewhere in the window is not taken.
    AGoToStation->setShortcutContext(Qt::WidgetShortcut);
    AGoToStation->SetOnExecute([this](TObject *) { emit gotoStation(); });
    AddPopupItem(AGoToStation);
    PopupMenu->setDefaultAction(AGoToStation);
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { UpdateGoToAction(); });
    // The state is recomputed before Execute, so a double click goes by the current list and
    // receivers.
    connect(SG, &TMvGridView::rowDoubleClicked, this, [this] {
        UpdateGoToAction();
        AGoToStation->Execute();
    });
    // Entering the list recomputes the action, as the list may have changed meanwhile.
    connect(&FFocusScope, &TFocusScope::entered, this, [this] { UpdateGoToAction(); });
    FJunctions = new JunctionTableModel(this);
    SetModel(FJunctions);
    SG->setCurrentColumn(1);
    UpdateGoToAction();
}

TFrStacjeWezlowe::~TFrStacjeWezlowe() = default;

void TFrStacjeWezlowe::SetJunctionsList(TWOTJunctionsList *AList)
{
    FJunctionsList = AList;
    RefreshData();
    // Never leave Enter bound to "Idź do stacji" over an empty list.
    UpdateGoToAction();
}

void TFrStacjeWezlowe::RefreshData()
{
    RebuildRows([this] { FJunctions->SetJunctions(JunctionsList()); });
}

void TFrStacjeWezlowe::ClearData()
{
    FJunctions->SetJunctions(nullptr);
    DoDataChanged();
}

int TFrStacjeWezlowe::SelectedId() const
{
    const TWOTJunctionsList *list = JunctionsList();
    // With no list or an empty one, 0 is returned before the model is asked, so the current row is
    // never read.
    if (!list || list->Count() == 0)
        return 0;
    return FJunctions->StationIdAt(SG->currentRow());
}

void TFrStacjeWezlowe::connectNotify(const QMetaMethod &ASignal)
{
    TFrSortGrid::connectNotify(ASignal);
    // A receiver connected after construction must make the action possible without waiting for a
    // focus change or a new list.
    if (ASignal == QMetaMethod::fromSignal(&TFrStacjeWezlowe::gotoStation))
        UpdateGoToAction();
}

void TFrStacjeWezlowe::UpdateGoToAction()
{
    const bool possible = isSignalConnected(QMetaMethod::fromSignal(&TFrStacjeWezlowe::gotoStation)) && JunctionsList()
                          && JunctionsList()->Count() > 0;
    AGoToStation->setVisible(possible); // a hidden action cannot be enabled: show first
    AGoToStation->setEnabled(possible);
}
