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
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *AOld, QWidget *ANew) {
        if (ANew && isAncestorOf(ANew) && !(AOld && isAncestorOf(AOld)))
            UpdateGoToAction();
    });
    InitGrid();
    UpdateGoToAction();
}

TFrStacjeWezlowe::~TFrStacjeWezlowe()
{
    // The grid goes in a base class's destructor and gives up the focus then.
    if (qApp)
        disconnect(qApp, nullptr, this, nullptr);
}

void TFrStacjeWezlowe::InitGrid()
{
    TFrSortGrid::InitGrid();
    SG->SetColCount(3);
    SG->SetCol(1);
    const char *const headers[] = {"Lp.", "Nazwa", "Odległość"};
    const int widths[] = {20, 190, 60};
    for (int c = 0; c < 3; ++c) {
        SG->SetCells(c, 0, QString::fromUtf8(headers[c]));
        SG->SetColWidths(c, widths[c]);
    }
}

void TFrStacjeWezlowe::FillRow(int ARow, int AIndex)
{
    TWOTJunctionData *entry = JunctionsList()->Items(AIndex);
    const QLocale locale;
    SG->SetCells(0, ARow, locale.toString(ARow - SG->FixedRows() + 1));
    SG->SetCells(1, ARow, entry->StacjaWezlowa() ? entry->StacjaWezlowa()->Nazwa() : QString());
    SG->SetCells(2, ARow, locale.toString(entry->Odleglosc()));
    SG->SetObjects(0, ARow, entry);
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
    const auto *entry = static_cast<TWOTJunctionData *>(SG->Objects(0, SG->Row()));
    return entry && entry->StacjaWezlowa() ? entry->StacjaWezlowa()->Id() : 0;
}

void TFrStacjeWezlowe::UpdateGoToAction()
{
    const bool possible = OnGotoStation && JunctionsList() && JunctionsList()->Count() > 0;
    AGoToStation->setVisible(possible); // a hidden action cannot be enabled: show first
    AGoToStation->setEnabled(possible);
}
