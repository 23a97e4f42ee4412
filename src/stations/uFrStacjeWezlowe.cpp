#include "uFrStacjeWezlowe.h"

#include <QApplication>
#include <QMenu>

TFrStacjeWezlowe::TFrStacjeWezlowe(QWidget *AOwner) : TFrSortGrid(AOwner)
{
    AGoToStation = new TMvAction(QStringLiteral("AGoToStation"), QStringLiteral("Idź do stacji"),
                                 QStringLiteral("Przejście do wybranej stacji węzłowej"), QKeySequence(Qt::Key_Return),
                                 this);
    AGoToStation->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    AGoToStation->setShortcutContext(Qt::WidgetShortcut);
    AGoToStation->SetOnExecute([this](TObject *) {
        if (OnGotoStation)
            OnGotoStation(this);
    });
    AddPopupItem(AGoToStation);
    PopupMenu->setDefaultAction(AGoToStation);
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { UpdateGoToAction(); });
    SG->OnDblClick = [this](TObject *) {
        UpdateGoToAction();
        AGoToStation->Execute();
    };
    // Entering the list recomputes the action, as the list may have changed meanwhile.
    FFocusScope.OnEnter = [this](QWidget *, QWidget *) { UpdateGoToAction(); };
    const QLocale locale;
    SetColumns({{QStringLiteral("Lp."), {}, locale.toString(999)},
                {QStringLiteral("Nazwa"), {}, {}, true},
                {QStringLiteral("Odległość"), {}, locale.toString(99999)}});
    SG->SetDataCol(1);
    UpdateGoToAction();
}

TFrStacjeWezlowe::~TFrStacjeWezlowe() = default;

QString TFrStacjeWezlowe::CellText(int ACol, int ARow, int AIndex) const
{
    const TWOTJunctionData *entry = JunctionsList()->Items(AIndex);
    const QLocale locale;
    switch (ACol) {
    case 0:
        return locale.toString(ARow + 1);
    case 1:
        return entry->StacjaWezlowa() ? entry->StacjaWezlowa()->Nazwa() : QString();
    case 2:
        return locale.toString(entry->Odleglosc());
    default:
        return {};
    }
}

void TFrStacjeWezlowe::SetJunctionsList(TWOTJunctionsList *AList)
{
    AttachDataList(AList);
    // Never leave Enter bound to "Idź do stacji" over an empty list.
    UpdateGoToAction();
}

int TFrStacjeWezlowe::SelectedId() const
{
    const TWOTJunctionsList *list = JunctionsList();
    if (!list || list->Count() == 0)
        return 0;
    const auto *entry = static_cast<const TWOTJunctionData *>(ItemAt(SG->DataRow()));
    return entry && entry->StacjaWezlowa() ? entry->StacjaWezlowa()->Id() : 0;
}

void TFrStacjeWezlowe::UpdateGoToAction()
{
    const bool possible = OnGotoStation && JunctionsList() && JunctionsList()->Count() > 0;
    AGoToStation->setVisible(possible); // a hidden action cannot be enabled: show first
    AGoToStation->setEnabled(possible);
}
