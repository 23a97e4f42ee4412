#include "uFrDrogaPrzewozuGrid.h"

#include "MvActions.h"
#include "MvDialogs.h"
#include "MvExceptions.h"
#include "MvRefusal.h"
#include "uStationPick.h"

#include <QAction>
#include <QFontMetrics>
#include <algorithm>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

const char *const SAlreadyOnList = "Wybrana stacja znajduje się już na liście";

// The icons drawn for the project: a green plus (add), a red cross (delete), a pencil
// (change).
QIcon DrawnIcon(int AKind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (AKind) {
    case 0:
        p.setPen(QPen(QColor(0, 128, 0), 3));
        p.drawLine(8, 2, 8, 14);
        p.drawLine(2, 8, 14, 8);
        break;
    case 1:
        p.setPen(QPen(QColor(192, 0, 0), 3));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    default: {
        QPainterPath pencil;
        pencil.moveTo(2, 14);
        pencil.lineTo(3, 10);
        pencil.lineTo(11, 2);
        pencil.lineTo(14, 5);
        pencil.lineTo(6, 13);
        pencil.closeSubpath();
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(230, 180, 40));
        p.drawPath(pencil);
        break;
    }
    }
    return QIcon(pixmap);
}

} // namespace

TFrDrogaPrzewozuGrid::TFrDrogaPrzewozuGrid(QWidget *AOwner)
    : TFrSelectGrid(AOwner), FStationsList(&WOTNoStations())
{
    setObjectName(QStringLiteral("FrDrogaPrzewozu"));
    SG->setAccessibleName(QStringLiteral("Droga przewozu"));
    setProperty("helpContext", HelpContext);
    CreateActions();

    FRouteOwner = std::make_unique<TWOTSelectedStationsList>();
    FRoute = FRouteOwner.get();
    FRoute->OnChanged = [this](TObject *) { RouteChanged(); };
    FRouteModel = new RouteModel(this);
    FRouteModel->SetRoute(FRoute);
    // The kilometre captions take two lines over their short numbers, so the route fits a
    // narrow side panel.
    SG->Header()->SetWrapCaptions(true);
    SetModel(FRouteModel);
    SG->setCurrentColumn(1);
    connect(SG, &TMvGridView::rowDoubleClicked, this, [this] {
        if (AChange->isEnabled())
            AChangeExecute();
    });
    connect(SG, &TMvGridView::currentCellChanged, this, [this] { SetState(); });
    connect(&FFocusScope, &TFocusScope::entered, this, [this] { FrameEnter(); });
    SetState();
}

TFrDrogaPrzewozuGrid::~TFrDrogaPrzewozuGrid()
{
    FRoute->OnChanged = nullptr;
    // The grid goes before the route, so it never shows a route that is gone.
    delete SG;
    SG = nullptr;
    FRouteModel->SetRoute(nullptr);
    FRoute = nullptr;
}

void TFrDrogaPrzewozuGrid::CreateActions()
{
    struct TActionDef {
        QAction **Action;
        const char *Name;
        const char *Caption;
        const char *Hint;
        QKeySequence Shortcut;
        QIcon Icon;
        void (TFrDrogaPrzewozuGrid::*Execute)();
    };
    QStyle *style = QApplication::style();
    const TActionDef defs[] = {
        {&AAdd, "AAdd", "Dodaj", "Dodanie stacji na listę", QKeySequence(Qt::Key_Insert), DrawnIcon(0),
         &TFrDrogaPrzewozuGrid::AAddExecute},
        {&ADelete, "ADelete", "Usuń", "Usunięcie wybranej stacji z listy", QKeySequence(Qt::Key_Delete), DrawnIcon(1),
         &TFrDrogaPrzewozuGrid::ADeleteExecute},
        {&AChange, "AChange", "Zmień", "Zmiana wartości dla wybranej stacji", QKeySequence(Qt::Key_Return),
         DrawnIcon(2), &TFrDrogaPrzewozuGrid::AChangeExecute},
        {&AClear, "AClear", "Wyczyść", "Usunięcie wszystkich stacji węzłowych \nwprowadzonych na listę",
         QKeySequence(Qt::CTRL | Qt::Key_Delete), QIcon(), &TFrDrogaPrzewozuGrid::AClearExecute},
        {&AMoveUp, "AMoveUp", "W górę", "Przeniesienie wybranej stacji o jedną pozycję w górę",
         QKeySequence(Qt::CTRL | Qt::Key_Up), style->standardIcon(QStyle::SP_ArrowUp),
         &TFrDrogaPrzewozuGrid::AMoveUpExecute},
        {&AMoveDown, "AMoveDown", "W dół", "Przeniesienie wybranej stacji o jedną pozycję w dół",
         QKeySequence(Qt::CTRL | Qt::Key_Down), style->standardIcon(QStyle::SP_ArrowDown),
         &TFrDrogaPrzewozuGrid::AMoveDownExecute},
    };
    for (const TActionDef &d : defs) {
        auto *action = new QAction(d.Icon, QString::fromUtf8(d.Caption), this);
        action->setObjectName(QString::fromLatin1(d.Name));
        action->setToolTip(QString::fromUtf8(d.Hint));
        action->setStatusTip(QString::fromUtf8(d.Hint));
        action->setShortcut(d.Shortcut);
        // The keys belong to the route grid: they act only while the focus is in its frame.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setEnabled(false);
        // A command: a refusal or error it raises is shown here and never unwinds through
        // Qt's shortcut and button code (which keeps no cleanup for exceptions).
        auto execute = d.Execute;
        ConnectCommand(action, this, [this, execute] { (this->*execute)(); });
        addAction(action);
        *d.Action = action;
    }
    // The Enter key pad is the same key as Return for "Zmień".
    AChange->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});

    PButtons = new QWidget(this);
    PButtons->setObjectName(QStringLiteral("PButtons"));
    // As high as its buttons need in the screen's font, at least the designed 30.
    PButtons->setMinimumHeight(30);
    PButtons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *buttons = new QHBoxLayout(PButtons);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(2);
    struct TButtonDef {
        QToolButton **Button;
        const char *Name;
        QAction *Action;
    };
    for (const TButtonDef &b : {TButtonDef{&BAdd, "BAdd", AAdd}, TButtonDef{&BChange, "BChange", AChange},
                                TButtonDef{&BDelete, "BDelete", ADelete}, TButtonDef{&BClear, "BClear", AClear}}) {
        auto *button = new QToolButton(PButtons);
        button->setObjectName(QString::fromLatin1(b.Name));
        button->setDefaultAction(b.Action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The designed 55 x 25, larger where the screen font needs room around the caption.
        button->setFixedSize(std::max(55, button->sizeHint().width() + 12), std::max(25, button->sizeHint().height() + 4));
        button->setAccessibleName(b.Action->text());
        buttons->addWidget(button);
        *b.Button = button;
    }
    buttons->addStretch(1);
    FrameLayout()->insertWidget(0, PButtons);
    FrameLayout()->setContentsMargins(2, 0, 2, 0);

    // The pop-up menu's items mirror the actions (the menu has items of its own, by name).
    // The keys stay the actions' (an item's own shortcut on the grid would make each key
    // ambiguous): the items only show them.
    auto addItem = [this](const char *AName, QAction *AAction) {
        QString text = AAction->text();
        if (!AAction->shortcut().isEmpty())
            text += QLatin1Char('\t') + AAction->shortcut().toString(QKeySequence::NativeText);
        auto *item = new QAction(AAction->icon(), text, this);
        item->setObjectName(QString::fromLatin1(AName));
        item->setEnabled(AAction->isEnabled());
        connect(AAction, &QAction::changed, item, [item, AAction] { item->setEnabled(AAction->isEnabled()); });
        connect(item, &QAction::triggered, AAction, [AAction] {
            if (AAction->isEnabled())
                AAction->trigger();
        });
        AddPopupItem(item);
        return item;
    };
    addItem("MIAdd", AAdd);
    PopupMenu->setDefaultAction(addItem("MIChange", AChange));
    addItem("MIDelete", ADelete);
    addItem("MIClear", AClear);
    AddPopupItem(nullptr);
    addItem("MIMoveUp", AMoveUp);
    addItem("MIMoveDown", AMoveDown);
}

void TFrDrogaPrzewozuGrid::SetContext(const TDistanceContext &AContext)
{
    FRoute->SetDistanceSource(AContext.Source);
    SG->SetColors(AContext.Colors.Grid());
}

// --- grid -------------------------------------------------------------------------------------

void TFrDrogaPrzewozuGrid::RefreshData()
{
    // The rows follow the route's entries (inserted, removed, moved as the route was
    // edited); the current cell stays on the row number it was on, as far as the rows reach.
    const int col = SG->currentColumn();
    const int row = SG->currentRow();
    SG->Quietly([this] { FRouteModel->Sync(); });
    FDistanceSum = FRouteModel->Distance();
    SG->RestoreCurrentCell(col, std::max(row, 0));
    DoDataChanged();
}

// --- state ------------------------------------------------------------------------------------

bool TFrDrogaPrzewozuGrid::StationsNeeded() const
{
    return FRoute->StationDataNeeded(sgPoczatkowa, skPoczatkowa) || FRoute->StationDataNeeded(sgKoncowa, skPoczatkowa);
}

void TFrDrogaPrzewozuGrid::SetState()
{
    if (FCanSetState.Disabled() || !FRoute)
        return;
    const int n = FRoute->CountOf(sgPosrednia);
    const int f = FRoute->IndexOf(sgPosrednia);
    const int r = SG->currentRow();
    ADelete->setEnabled(f >= 0 && f <= r && r < f + n);
    AMoveDown->setEnabled(f >= 0 && f <= r && r < f + n - 1);
    AMoveUp->setEnabled(f >= 0 && f < r && r < f + n);
    AClear->setEnabled(n > 0);
    AChange->setEnabled(FRoute->StationCanChange(r));
    // On any row of a route with both stations: a junction asked for where it cannot go
    // (a row of station 1's or station 2's own stations) is offered the end of the route,
    // which the user would otherwise not learn.
    AAdd->setEnabled(!StationsNeeded() && r >= 0 && r < FRoute->Count());
}

void TFrDrogaPrzewozuGrid::FrameEnter()
{
    FocusGrid();
    SetState();
}

int TFrDrogaPrzewozuGrid::EndStationId(TWOTSelectedStationGroup AGroup) const
{
    // Station 1 opens the start group, station 2 closes the end group.
    const int index = AGroup == sgPoczatkowa ? FRoute->IndexOf(sgPoczatkowa) : FRoute->Count() - 1;
    if (index < 0 || index >= FRoute->Count() || FRoute->Items(index)->StationGroup() != AGroup)
        return 0;
    return FRoute->Items(index)->StationId();
}

void TFrDrogaPrzewozuGrid::DropJunctionsOfOldRelation()
{
    if (FRoute->CountOf(sgPosrednia) == 0 || EndStationId(sgPoczatkowa) == FJunctionsStart
        || EndStationId(sgKoncowa) == FJunctionsEnd)
        return;
    // Both ends are new: the junctions chosen for the old relation have no business in this
    // one.
    FRoute->SetExecuteOnChanged(false);
    const auto notify = qScopeGuard([this] {
        FRoute->SetExecuteOnChanged(true);
        RouteChanged();
    });
    FRoute->Delete(sgPosrednia);
    FRoute->StationsCheck();
    FRoute->StationsMakeComputes();
}

void TFrDrogaPrzewozuGrid::NoteJunctionsRelation()
{
    FJunctionsStart = EndStationId(sgPoczatkowa);
    FJunctionsEnd = EndStationId(sgKoncowa);
}

void TFrDrogaPrzewozuGrid::SetRoute(const TWOTRouteRequest &ARequest)
{
    FCanSetState.Disable();
    try {
        FRoute->Clear();
        WOTBuildRoute(*FRoute, ARequest);
    } catch (...) {
        FCanSetState.Enable();
        RouteChanged();
        throw;
    }
    FCanSetState.Enable();
    // The junctions passed were chosen for this very relation.
    NoteJunctionsRelation();
    RouteChanged();
}

void TFrDrogaPrzewozuGrid::RouteChanged()
{
    // The relation the intermediate junctions belong to is the one they were chosen for.
    if (FRoute->CountOf(sgPosrednia) == 0)
        NoteJunctionsRelation();
    RefreshData();
    SetState();
    emit routeChanged();
}

void TFrDrogaPrzewozuGrid::FocusGrid()
{
    if (SG->isVisible() && SG->isEnabled() && !SG->hasFocus())
        SG->setFocus(Qt::OtherFocusReason);
}

int TFrDrogaPrzewozuGrid::StationIdAt(int AOffset) const
{
    if (StationsNeeded())
        return 0;
    const int index = SG->currentRow() + AOffset;
    if (index < 0 || index >= FRoute->Count())
        return 0;
    return FRoute->Items(index)->StationId();
}

void TFrDrogaPrzewozuGrid::SelectStation(int AStationId)
{
    const int index = AStationId != 0 ? FRoute->IndexOf(AStationId) : -1;
    if (index >= 0)
        SG->setCurrentRow(index);
}

// --- adding -----------------------------------------------------------------------------------

void TFrDrogaPrzewozuGrid::StationAdd(int AId, TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind,
                                      bool AClearGroup)
{
    const int present = AId != 0 ? FRoute->IndexOf(AId) : -1;
    if (present >= 0) {
        // A group about to be replaced does not count: station 1 or 2 set again to the station
        // the route already starts or ends with needs no change (a typed number reports its
        // station twice).
        if (!(AClearGroup && FRoute->Items(present)->StationGroup() == AGroup))
            throw EUserRefusal(QString::fromUtf8(SAlreadyOnList));
        const int own = FRoute->IndexOf(skPoczatkowa, AGroup);
        const int ownJunction = FRoute->IndexOf(skWezlowa, AGroup);
        if (present == own || (own < 0 && present == ownJunction))
            return;
    }
    if (AId == 0)
        return;

    FCanSetState.Disable();
    try {
        int remembered = StationIdAt(0);
        auto entry = std::make_unique<TWOTSelectedStationData>();
        entry->SetStationKind(AKind);
        entry->SetStation(FStationsList->StationById(AId));
        entry->SetStationGroup(AGroup);

        // An empty route has no current row: the first position.
        int row = std::max(0, SG->currentRow());
        if (AGroup == sgPosrednia && !FRoute->CanInsertAtPos(sgPosrednia, row)) {
            const QString question = QStringLiteral("Stacji nie można wpisać na pozycji: %1\n"
                                                    "Umieścić stację na końcu drogi przewozu?")
                                         .arg(row + 1); // the number the grid shows
            if (MessageDlg(this, question, TMsgDlgType::mtWarning, QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes) {
                FCanSetState.Enable();
                SetState();
                return;
            }
            const int end = FRoute->IndexOf(sgKoncowa);
            if (end >= 0) {
                SG->setCurrentRow(end);
                row = end;
                remembered = StationIdAt(0);
            }
        }
        FRoute->Insert(row, std::move(entry), AClearGroup);
        if (AGroup != sgPosrednia && AClearGroup)
            DropJunctionsOfOldRelation();
        else if (AGroup == sgPosrednia)
            NoteJunctionsRelation();

        const int end = FRoute->IndexOf(sgKoncowa);
        if (StationsNeeded()) {
            if (end >= 0)
                SG->setCurrentRow(end);
        } else {
            int target = remembered != 0 ? FRoute->IndexOf(remembered) : -1;
            if (target < 0)
                target = end >= 0 ? end : 0;
            if (end >= 0 && target > end)
                target = end;
            SG->setCurrentRow(target);
            FocusGrid();
        }
    } catch (...) {
        FCanSetState.Enable();
        SetState();
        throw;
    }
    FCanSetState.Enable();
    SetState();
}

void TFrDrogaPrzewozuGrid::StationRestore(int AId, TWOTSelectedStationGroup AGroup)
{
    (AGroup == sgPoczatkowa ? FJunctionsStart : FJunctionsEnd) = AId;
    StationAdd(AId, AGroup, skPoczatkowa, true);
}

void TFrDrogaPrzewozuGrid::AddTarget(TWOTSelectedStationGroup &AGroup, TWOTSelectedStationKind &AKind) const
{
    if (FRoute->StationDataNeeded(sgPoczatkowa, skPrzejscia)) {
        AGroup = sgPoczatkowa;
        AKind = skPrzejscia;
    } else if (FRoute->StationDataNeeded(sgKoncowa, skPrzejscia)) {
        AGroup = sgKoncowa;
        AKind = skPrzejscia;
    } else if (FRoute->StationDataNeeded(sgPoczatkowa, skWezlowa)) {
        AGroup = sgPoczatkowa;
        AKind = skWezlowa;
    } else if (FRoute->StationDataNeeded(sgKoncowa, skWezlowa)) {
        AGroup = sgKoncowa;
        AKind = skWezlowa;
    } else {
        AGroup = sgPosrednia;
        AKind = skWezlowa;
    }
}

void TFrDrogaPrzewozuGrid::SetStationsList(const TWOTStationsList *AList)
{
    FStationsList = AList ? AList : &WOTNoStations();
}

TFrDrogaPrzewozuGrid::TSelectionList TFrDrogaPrzewozuGrid::SelectionListFor(TWOTSelectedStationGroup AGroup,
                                                                             TWOTSelectedStationKind AKind,
                                                                             QString &ACaption)
{
    ACaption.clear();
    if (AKind == skPoczatkowa)
        return {};
    if (AKind == skWezlowa && AGroup == sgPosrednia) {
        ACaption = QStringLiteral("Wybór stacji węzłowej");
        return {FStationsList, nullptr};
    }
    // Built for the window: the stations of the junction entries of the group's own station
    // (for a transition station) or of its transition station, else its own (for a junction).
    int from = -1;
    if (AKind == skPrzejscia) {
        from = FRoute->IndexOf(skPoczatkowa, AGroup);
        ACaption = AGroup == sgPoczatkowa ? QStringLiteral("Wybór stacji przejścia dla stacji 1")
                                          : QStringLiteral("Wybór stacji przejścia dla stacji 2");
    } else {
        from = FRoute->IndexOf(skPrzejscia, AGroup);
        if (from < 0)
            from = FRoute->IndexOf(skPoczatkowa, AGroup);
        ACaption = AGroup == sgPoczatkowa ? QStringLiteral("Wybór stacji węzłowej dla stacji 1")
                                          : QStringLiteral("Wybór stacji węzłowej dla stacji 2");
    }
    auto list = std::make_unique<TWOTStationsList>(false);
    if (from >= 0 && FRoute->Items(from)->Station()) {
        for (const TWOTJunctionData *junction : *FRoute->Items(from)->Station()->StacjeWezlowe())
            if (junction->StacjaWezlowa())
                list->Add(junction->StacjaWezlowa());
    }
    TWOTStationsList *shown = list.get();
    return {shown, std::move(list)};
}

QPoint TFrDrogaPrzewozuGrid::SelectionPoint() const
{
    const QRect cell = SG->CellRect(1, SG->currentRow());
    return SG->viewport()->mapToGlobal(cell.bottomRight() + QPoint(0, 5));
}

int TFrDrogaPrzewozuGrid::Pick(const TWOTStationsList *AList, const QString &ACaption, int ASelectedId)
{
    TStationPickRequest request;
    request.Stations = AList;
    // The whole list is offered only for an intermediate junction.
    request.JunctionsOnly = AList == FStationsList;
    request.Caption = ACaption;
    request.Anchor = SelectionPoint();
    request.SelectedId = ASelectedId;
    return PickStation(this, request);
}

void TFrDrogaPrzewozuGrid::AAddExecute()
{
    TWOTSelectedStationGroup group;
    TWOTSelectedStationKind kind;
    AddTarget(group, kind);
    QString caption;
    const TSelectionList list = SelectionListFor(group, kind, caption);
    if (!list.Shown)
        return;
    const int chosen = Pick(list.Shown, caption, 0);
    if (chosen > 0)
        StationAdd(chosen, group, kind, false);
    else
        FocusGrid();
}

// --- changing ---------------------------------------------------------------------------------

void TFrDrogaPrzewozuGrid::AChangeExecute()
{
    const int row = SG->currentRow();
    if (row < 0 || row >= FRoute->Count())
        return;
    const TWOTSelectedStationData *entry = FRoute->Items(row);
    const int current = entry->StationId();
    QString caption;
    const TSelectionList list = SelectionListFor(entry->StationGroup(), entry->StationKind(), caption);
    if (!list.Shown)
        return;
    const int chosen = Pick(list.Shown, caption, current);
    if (chosen > 0 && chosen != current)
        ApplyChange(chosen);
    FocusGrid();
}

void TFrDrogaPrzewozuGrid::ApplyChange(int ANewId)
{
    if (FRoute->IndexOf(ANewId) >= 0)
        throw EUserRefusal(QString::fromUtf8(SAlreadyOnList));
    FCanSetState.Disable();
    try {
        TWOTSelectedStationData *entry = FRoute->Items(SG->currentRow());
        entry->SetStation(FStationsList->StationById(ANewId));
        FRoute->StationsCheck();
        FRoute->StationsMakeComputes();
    } catch (...) {
        // The new station stays; the rows show it with the legs computed so far.
        RefreshData();
        FCanSetState.Enable();
        SetState();
        throw;
    }
    RefreshData();
    FCanSetState.Enable();
    SetState();
    if (FRoute->Items(SG->currentRow())->StationGroup() == sgPosrednia)
        NoteJunctionsRelation();
    emit routeChanged();
    SelectStation(ANewId);
    FocusGrid();
}

// --- deleting and moving ----------------------------------------------------------------------

// After entries left the route: the legs that now meet are measured again, and the grid
// shows the route with the station AStationId current.
void TFrDrogaPrzewozuGrid::ShowRemovalDone(int AStationId)
{
    FRoute->StationsMakeComputes();
    RouteChanged();
    SelectStation(AStationId);
    FocusGrid();
}

void TFrDrogaPrzewozuGrid::RemoveQuietly(const std::function<void()> &ARemove)
{
    // The route is told once, when its legs are measured again (ShowRemovalDone), never with
    // the legs of the entries just gone.
    FRoute->SetExecuteOnChanged(false);
    const auto notify = qScopeGuard([this] { FRoute->SetExecuteOnChanged(true); });
    ARemove();
}

void TFrDrogaPrzewozuGrid::ADeleteExecute()
{
    if (!ConfirmYesNo(this, QStringLiteral("Usunąć wybraną stację?"))) {
        FocusGrid();
        return;
    }
    const int row = SG->currentRow();
    if (row < 0 || row >= FRoute->Count())
        return;
    {
        TMvLockGuard noState(FCanSetState);
        const int next = row + 1 < FRoute->Count() ? row + 1 : row - 1;
        const int remembered = next >= 0 ? FRoute->Items(next)->StationId() : 0;
        RemoveQuietly([&] { FRoute->Delete(row); });
        ShowRemovalDone(remembered);
    }
    SetState();
}

void TFrDrogaPrzewozuGrid::AClearExecute()
{
    if (!ConfirmYesNo(this, QStringLiteral("Usunąć wszystkie stacje węzłowe?"))) {
        FocusGrid();
        return;
    }
    {
        TMvLockGuard noState(FCanSetState);
        const int end = FRoute->IndexOf(sgKoncowa);
        const int remembered = end >= 0 ? FRoute->Items(end)->StationId() : 0;
        RemoveQuietly([&] { FRoute->Delete(sgPosrednia); });
        ShowRemovalDone(remembered);
    }
    SetState();
}

void TFrDrogaPrzewozuGrid::AMoveUpExecute()
{
    const int row = SG->currentRow();
    if (row <= 0 || row >= FRoute->Count())
        return;
    const int remembered = FRoute->Items(row)->StationId();
    FRoute->Move(row, row - 1);
    SelectStation(remembered);
    FocusGrid();
    SetState();
}

void TFrDrogaPrzewozuGrid::AMoveDownExecute()
{
    const int row = SG->currentRow();
    if (row < 0 || row + 1 >= FRoute->Count())
        return;
    const int remembered = FRoute->Items(row)->StationId();
    FRoute->Move(row, row + 1);
    SelectStation(remembered);
    FocusGrid();
    SetState();
}

// --- a new station list -----------------------------------------------------------------------

void TFrDrogaPrzewozuGrid::StationsDataChanged(const TWOTStationsList *AStations, bool &AWithError,
                                               QStringList *AGone)
{
    bool lost = false;
    {
        FRoute->SetExecuteOnChanged(false);
        const auto notify = qScopeGuard([this] { FRoute->SetExecuteOnChanged(true); });
        const int oldStart = EndStationId(sgPoczatkowa);
        const int oldEnd = EndStationId(sgKoncowa);
        FRoute->StationsConvert(AStations, lost, AGone);
        // The junctions passed that the new list still has stay: they belong to the same
        // relation as before, whose ends now carry the new list's identifiers.
        if (FJunctionsStart == oldStart)
            FJunctionsStart = EndStationId(sgPoczatkowa);
        if (FJunctionsEnd == oldEnd)
            FJunctionsEnd = EndStationId(sgKoncowa);
        try {
            FRoute->StationsCheck();
        } catch (const Exception &) {
            // The new list joins a station to the network otherwise: its transition and
            // junction stations as the old list had them go (they are there, so nothing is
            // reported lost), and the route completes them or shows what it lacks.
            for (int i = FRoute->Count() - 1; i >= 0; --i) {
                const TWOTSelectedStationData *e = FRoute->Items(i);
                if (e->StationGroup() != sgPosrednia && e->StationKind() != skPoczatkowa
                    && e->StationId() != EndStationId(e->StationGroup()))
                    FRoute->TMvList::Delete(i);
            }
            FRoute->StationsCheck();
        }
        FRoute->StationsMakeComputes();
    }
    AWithError = AWithError || lost;
    RouteChanged();
}
