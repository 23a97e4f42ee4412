#include "uFrStacjeGrid.h"

#include <QScrollBar>

#include <algorithm>

#include "BusyCursor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int ColLp = 0;
constexpr int ColNumer = 1;
constexpr int ColNazwa = 2;
constexpr int ColCzynnosci = 3;
constexpr int ColCzynna = 4;
constexpr int ColTyp = 5;
constexpr int ColWezel = 6;

// The Polish letters a keyboard gives only with modifier keys held.
const QString &PolishLetters()
{
    static const QString letters = QStringLiteral("ĄąĆćĘęŁłŃńÓóŚśŻżŹź");
    return letters;
}

bool IsDecimalDigit(QChar AChar)
{
    return AChar >= u'0' && AChar <= u'9';
}

// A pressed filter button is drawn in the highlight colours with a bold caption, so it
// stands out from the released ones at a glance; pressed and disabled (Wz in the junction
// picker) it keeps a paler highlight, so it still reads as pressed.
void ShowToggleState(QToolButton *AButton)
{
    QPalette pal = AButton->parentWidget()->palette();
    QFont font = AButton->parentWidget()->font();
    if (AButton->isChecked()) {
        const QColor back = pal.color(QPalette::Active, QPalette::Highlight);
        const QColor text = pal.color(QPalette::Active, QPalette::HighlightedText);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Button, back);
            pal.setColor(group, QPalette::ButtonText, text);
        }
        const QColor paleBack = MixColors(back, pal.color(QPalette::Active, QPalette::Window), 55);
        pal.setColor(QPalette::Disabled, QPalette::Button, paleBack);
        pal.setColor(QPalette::Disabled, QPalette::ButtonText, MixColors(back, QColor(Qt::black), 35));
        font.setBold(true);
    }
    AButton->setPalette(pal);
    AButton->setFont(font);
}

} // namespace

// --- TFilterEdit -----------------------------------------------------------------------------

TFilterEdit::TFilterEdit(QWidget *AParent) : QLineEdit(AParent)
{
    // Text that comes in by other ways than typing (pasting, SetFilterText) is upper case too.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &AText) {
        const QString upper = AText.toUpper();
        if (upper != AText) {
            const int caret = cursorPosition();
            setText(upper);
            setCursorPosition(caret);
        }
    });
}

bool TFilterEdit::event(QEvent *AEvent)
{
    // Shift+Del (which a line edit takes for "cut") and Esc belong to the frame's actions.
    if (AEvent->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Delete && held == Qt::ShiftModifier) || (key->key() == Qt::Key_Escape && !held)) {
            AEvent->ignore();
            return true;
        }
    }
    return QLineEdit::event(AEvent);
}

// --- TFrStacjeGrid: construction ----------------------------------------------------------------

TFrStacjeGrid::TFrStacjeGrid(QWidget *AOwner) : TFrSortGrid(AOwner)
{
    resize(352, 300);

    PFilter = new QWidget(this);
    PFilter->setObjectName(QStringLiteral("PFilter"));
    // As high as its controls need in the screen's font, at least the designed 31.
    PFilter->setMinimumHeight(31);
    PFilter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *bar = new QHBoxLayout(PFilter);
    bar->setContentsMargins(2, 3, 3, 3);
    bar->setSpacing(0);

    EFilter = new TFilterEdit(PFilter);
    EFilter->setObjectName(QStringLiteral("EFilter"));
    const QString filterHint = QStringLiteral("Wpisz numer lub nazwę stacji do znalezienia");
    EFilter->setToolTip(filterHint);
    EFilter->setStatusTip(filterHint);
    EFilter->setAccessibleName(filterHint);
    EFilter->setFixedWidth(121);
    EFilter->installEventFilter(this);
    connect(EFilter, &QLineEdit::textChanged, this, [this](const QString &AText) { EFilterChange(AText); });
    bar->addWidget(EFilter);
    bar->addSpacing(2);

    SBNormal = AddToggle(QStringLiteral("SBNormal"), QStringLiteral("&N"),
                         QStringLiteral("Pokaż tylko stacje normalnotorowe"), Qt::Key_N);
    SBNarrow = AddToggle(QStringLiteral("SBNarrow"), QStringLiteral("&W"),
                         QStringLiteral("Pokaż tylko stacje wąskotorowe"), Qt::Key_W);
    SBWide = AddToggle(QStringLiteral("SBWide"), QStringLiteral("L&HS"), QStringLiteral("Pokaż tylko stacje LHS"),
                       Qt::Key_H);
    bar->addSpacing(3);
    SBBorder = AddToggle(QStringLiteral("SBBorder"), QStringLiteral("&Gr"),
                         QStringLiteral("Pokaż tylko stacje graniczne"), Qt::Key_G);
    bar->addSpacing(2);
    SBJunction = AddToggle(QStringLiteral("SBJunction"), QStringLiteral("W&z"),
                           QStringLiteral("Pokaż tylko stacje węzłowe"), Qt::Key_Z);
    bar->addSpacing(4);

    AFilterClear = new TMvAction(QStringLiteral("AFilterClear"), QStringLiteral("Czyść"),
                                 QStringLiteral("Wyczyszczenie wszystkich nałożonych filtrów"),
                                 QKeySequence(Qt::SHIFT | Qt::Key_Delete), this);
    AFilterClear->SetOnExecute([this](TObject *) { AFilterClearExecute(); });
    BClear = new QPushButton(AFilterClear->text(), PFilter);
    BClear->setObjectName(QStringLiteral("BClear"));
    BClear->setToolTip(AFilterClear->toolTip());
    BClear->setStatusTip(AFilterClear->statusTip());
    BClear->setAccessibleName(AFilterClear->text());
    BClear->setFixedSize(std::max(75, BClear->sizeHint().width()), std::max(25, BClear->sizeHint().height()));
    BClear->setAutoDefault(false);
    connect(BClear, &QPushButton::clicked, AFilterClear, [this] { AFilterClear->Execute(); });
    bar->addWidget(BClear);
    bar->addStretch(1);
    FrameLayout()->insertWidget(0, PFilter);

    ASelect = new TMvAction(QStringLiteral("ASelect"), QStringLiteral("Wybierz"),
                            QStringLiteral("Wybranie zaznaczonej stacji"), QKeySequence(Qt::Key_Return), this);
    AHelp = new TMvAction(QStringLiteral("AHelp"), QStringLiteral("Pomoc"), QStringLiteral("Wyświetlenie tekstu pomocy"),
                          QKeySequence(Qt::Key_F1), this);
    AClose = new TMvAction(QStringLiteral("AClose"), QStringLiteral("Zamknij"),
                           QStringLiteral("Zamknięcie listy stacji"), QKeySequence(Qt::Key_Escape), this);
    ASelect->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The shortcuts act while the focus is in the filter bar or the grid, not in other
    // frames that an owner nests in this one.
    for (QAction *action : {static_cast<QAction *>(ASelect), static_cast<QAction *>(AHelp),
                            static_cast<QAction *>(AClose), static_cast<QAction *>(AFilterClear)}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        EFilter->addAction(action);
        BClear->addAction(action);
    }
    // The grid's own actions are its pop-up menu, in this order.
    for (QAction *item : std::initializer_list<QAction *>{ASelect, AFilterClear, nullptr, AHelp, nullptr, AClose})
        AddPopupItem(item);
    PopupMenu->setDefaultAction(ASelect);
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    for (TMvAction *action : {ASelect, AHelp, AClose})
        connect(action, &TMvAction::handlerChanged, this, [this] { UpdateActions(); });

    SG->setAccessibleName(QStringLiteral("Lista stacji"));
    SG->installEventFilter(this);
    connect(&FFocusScope, &TFocusScope::entered, this, [this] { FrameEnter(); });

    FStationModel = new StationTableModel(this);
    SetModel(FStationModel);
    SG->setCurrentColumn(ColNumer);
    connect(SG, &TMvGridView::currentCellChanged, this, [this] {
        NoteShownNumber();
        SelectionChanged();
    });
    UpdateActions();
}

TFrStacjeGrid::~TFrStacjeGrid() = default;

QToolButton *TFrStacjeGrid::AddToggle(const QString &AName, const QString &ACaption, const QString &AHint, int AKey)
{
    auto *button = new QToolButton(PFilter);
    button->setObjectName(AName);
    button->setText(ACaption);
    // The frame handles the accelerator itself (it toggles at once and refilters); the
    // button keeps only the underlined letter.
    button->setShortcut(QKeySequence());
    button->setCheckable(true);
    button->setAutoRaise(false);
    // In the Tab order after the filter edit: Space toggles the button that has the focus.
    button->setFocusPolicy(Qt::TabFocus);
    // Wide and high enough for the caption in bold (as it is drawn pressed) in the screen's
    // font, never below the designed 28 x 22.
    QFont bold = button->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QSize caption = metrics.size(Qt::TextShowMnemonic, ACaption);
    button->setFixedSize(std::max(28, caption.width() + 12), std::max(22, caption.height() + 8));
    connect(button, &QToolButton::toggled, this, [button] { ShowToggleState(button); });
    button->setToolTip(AHint);
    button->setStatusTip(AHint);
    button->setAccessibleName(AHint);
    button->setAccessibleDescription(QString(ACaption).remove(u'&'));
    connect(button, &QToolButton::clicked, this, [this] { ApplyFilter(); });
    auto *accelerator = new QShortcut(QKeySequence(Qt::ALT | AKey), this);
    accelerator->setContext(Qt::WidgetWithChildrenShortcut);
    connect(accelerator, &QShortcut::activated, this, [this, button] { ToggleByAccelerator(button); });
    static_cast<QHBoxLayout *>(PFilter->layout())->addWidget(button);
    return button;
}

void TFrStacjeGrid::RefreshData()
{
    const int col = SG->currentColumn();
    const int row = SG->currentRow();
    std::vector<int> rows;
    BuildRows(rows);
    SG->Quietly([&] { FStationModel->SetRows(std::move(rows)); });
    SG->RestoreCurrentCell(col, std::max(row, 0));
    DoDataChanged();
    NoteShownNumber();
}

void TFrStacjeGrid::NoteShownNumber()
{
    const TWOTStationData *station = CurrentStation();
    FShownNumber = station ? station->Numer() : 0;
}

// --- properties --------------------------------------------------------------------------------

void TFrStacjeGrid::SetStationsList(const TWOTStationsList *AList)
{
    if (!AList)
        throw MvException(QStringLiteral("Nie podano listy stacji."));
    // The current station is found again by its number: the new list has stations of its own.
    const int number = SelectedNumberShown();
    TMvLockGuard lock(FLockWindowUpdate);
    FStations = AList;
    FStationModel->SetStations(AList);
    // The frame's filter and the order the user chose (and the header marks) on the new list.
    FOrder = OrderOfSortedColumn();
    ApplyFilter();
    SetSelectedNumber(number);
    SelectionChanged();
}

void TFrStacjeGrid::BuildRows(std::vector<int> &ARows) const
{
    if (FStations)
        ARows = WOTStationRows(*FStations, FFilter, FOrder);
    else
        ARows.clear();
}

void TFrStacjeGrid::SetFilterVisible(bool AValue)
{
    FFilterVisible = AValue;
    PFilter->setVisible(AValue);
    PFilter->setEnabled(AValue);
}

void TFrStacjeGrid::SetJunctionsOnly(bool AValue)
{
    if (AValue == FJunctionsOnly)
        return;
    ShowJunctionsOnly(AValue);
    if (StationsList())
        ApplyFilter();
}

void TFrStacjeGrid::ShowJunctionsOnly(bool AValue)
{
    FJunctionsOnly = AValue;
    SBJunction->setChecked(AValue);
    SBJunction->setEnabled(!AValue);
}

int TFrStacjeGrid::SelectedNumberShown() const
{
    return FShownNumber;
}

TWOTStationData *TFrStacjeGrid::StationAtRow(int ARow) const
{
    return FStationModel->StationAt(ARow);
}

int TFrStacjeGrid::RowOfStation(int AIndex) const
{
    return std::max(0, RowOfItem(AIndex));
}

int TFrStacjeGrid::SelectedId() const
{
    const TWOTStationData *station = CurrentStation();
    return station ? station->Id() : 0;
}

void TFrStacjeGrid::SetSelectedId(int AValue)
{
    const TWOTStationsList *list = StationsList();
    if (!list)
        return;
    const int index = list->IndexOfId(AValue);
    if (index < 0)
        return;
    SG->setCurrentRow(RowOfStation(index));
    // Centred: as many rows above it as below, as far as the list allows.
    SG->CentreRow(SG->currentRow());
    SelectionChanged();
}

int TFrStacjeGrid::SelectedNumber() const
{
    if (!StationsList())
        return 0;
    const TWOTStationData *station = StationsList()->FindById(SelectedId());
    return station ? station->Numer() : 0;
}

void TFrStacjeGrid::SetSelectedNumber(int AValue)
{
    const TWOTStationsList *list = StationsList();
    if (!list || AValue <= 0)
        return;
    const int index = list->IndexOf(AValue);
    if (index >= 0)
        SG->setCurrentRow(RowOfStation(index));
    ShowSelectedRow();
}

void TFrStacjeGrid::SetFilterText(const QString &AText, bool AWithSearch, bool AKeepUnmatched)
{
    EFilter->setText(AText);
    if (AKeepUnmatched || (StationsList() && RowCount() > 0)) {
        EFilter->setCursorPosition(EFilter->text().size());
        if (AWithSearch)
            SearchStation(EFilter->text());
    } else {
        EFilter->clear();
    }
}

void TFrStacjeGrid::SetHelpContext(THelpContext AValue)
{
    FHelpContext = AValue;
    UpdateActions();
}

bool TFrStacjeGrid::IsNumberText(const QString &AText)
{
    if (AText.isEmpty())
        return false;
    const QString decimal = QLocale().decimalPoint();
    for (QChar c : AText)
        if (!IsDecimalDigit(c) && c != u'+' && c != u'-' && !decimal.contains(c))
            return false;
    return true;
}

// --- filtering and searching ---------------------------------------------------------------------

void TFrStacjeGrid::ApplyFilter()
{
    if (!StationsList())
        return;
    TBusyCursor busy;
    const QString text = EFilter->text();
    FFilter = TWOTStationFilter();
    FFilter.SetJunctionsOnly(FJunctionsOnly);
    if (IsNumberText(text))
        FFilter.SetNumber(text);
    else
        FFilter.SetName(text);
    TWOTStationTypeSet types;
    if (SBNormal->isChecked())
        types.Include(stNormal);
    if (SBNarrow->isChecked())
        types.Include(stNarrow);
    if (SBWide->isChecked())
        types.Include(stWide);
    FFilter.SetTypes(types);
    FFilter.SetBorder(SBBorder->isChecked());
    FFilter.SetJunction(SBJunction->isChecked());
    // No lock of the window's updates: the rows are rebuilt and the current row found before
    // the event loop paints again, and the view then paints only what it shows.
    RefreshData();
    SearchStation(text);
    SelectionChanged();
}

void TFrStacjeGrid::SearchStation(const QString &AText)
{
    const TWOTStationsList *list = StationsList();
    if (!list || AText.isEmpty())
        return;
    // The first row, in the view's order, whose number (name) begins with the text.
    const bool number = IsNumberText(AText);
    int row = 0;
    while (row < RowCount() && !WOTStationBeginsWith(*list, ItemIndex(row), AText, number))
        ++row;
    if (row < RowCount())
        SG->setCurrentRow(row);
    else if ((number ? list->IndexOfNumber(AText, true) : list->IndexOf(AText, true)) >= 0)
        SG->setCurrentRow(0); // the station is there, but the buttons hide it
    else
        return;
    ShowSelectedRow();
}

void TFrStacjeGrid::ClearFilters()
{
    for (QToolButton *button : {SBNormal, SBNarrow, SBWide, SBBorder})
        button->setChecked(false);
    if (!FJunctionsOnly)
        SBJunction->setChecked(false);
    // An edit that is already empty reports no change: the grid is refiltered here then,
    // so it never keeps showing the rows of the buttons just released.
    if (EFilter->text().isEmpty())
        ApplyFilter();
    else
        EFilter->clear();
}

void TFrStacjeGrid::AFilterClearExecute()
{
    ClearFilters();
    if (EFilter->isVisible() && EFilter->isEnabled())
        EFilter->setFocus();
}

void TFrStacjeGrid::EFilterChange(const QString &AText)
{
    // The edit also reports a text that it then replaces with its upper-case form; only
    // the upper-case one is applied.
    if (AText != AText.toUpper())
        return;
    ApplyFilter();
}

bool TFrStacjeGrid::FilterKeyTyped(QKeyEvent *AEvent)
{
    if (AEvent->key() == Qt::Key_Escape) {
        ClearFilters();
        AEvent->accept();
        return true;
    }
    // A printable character, typed without Ctrl or Meta; anything else is the edit's own.
    const QString text = AEvent->text();
    if (text.size() != 1 || !text.at(0).isPrint() || (AEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QChar key = text.at(0).toUpper();
    const bool numberText = IsNumberText(EFilter->text());
    // A letter after digits, or a digit after letters, starts a search of the other kind:
    // the typed character replaces the text in one change.
    if ((numberText && key.isLetter()) || (!numberText && !EFilter->text().isEmpty() && IsDecimalDigit(key)))
        EFilter->setText(QString(key));
    else
        EFilter->insert(QString(key));
    AEvent->accept();
    return true;
}

void TFrStacjeGrid::ToggleByAccelerator(QToolButton *AButton)
{
    if (!AButton->isEnabled() || !PFilter->isEnabled())
        return;
    AButton->setChecked(!AButton->isChecked());
    ApplyFilter();
}

// --- keys in the grid --------------------------------------------------------------------------

bool TFrStacjeGrid::ForwardToFilter(QKeyEvent *AEvent)
{
    if (!PFilter->isVisible() || !EFilter->isEnabled())
        return false;
    const Qt::KeyboardModifiers held = AEvent->modifiers() & ~Qt::KeypadModifier;
    const QString text = AEvent->text();
    const bool polish = text.size() == 1 && PolishLetters().contains(text.at(0));
    const bool plain = !(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = AEvent->key();
    bool forward = false;
    if (polish)
        forward = true; // typed with AltGr, which some systems report as Ctrl+Alt
    else if (plain && (key == Qt::Key_Backspace || key == Qt::Key_Escape || (key == Qt::Key_Delete && !held)))
        forward = true;
    else if (plain && text.size() == 1 && text.at(0).isPrint())
        forward = true; // letters, digits, space, signs; with Shift too (upper-case letters)
    if (!forward)
        return false;
    QKeyEvent copy(QEvent::KeyPress, key, AEvent->modifiers(), text, AEvent->isAutoRepeat(), AEvent->count());
    QCoreApplication::sendEvent(EFilter, &copy);
    return true;
}

bool TFrStacjeGrid::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        if (AWatched == SG && ForwardToFilter(key))
            return true;
        if (AWatched == EFilter && FilterKeyTyped(key))
            return true;
    }
    return TFrSortGrid::eventFilter(AWatched, AEvent);
}

// --- sorting -----------------------------------------------------------------------------------

bool TFrStacjeGrid::CanSortBy(int AColumn, bool)
{
    return AColumn != ColLp && AColumn != ColCzynnosci && AColumn != ColCzynna;
}

TWOTStationOrder TFrStacjeGrid::OrderOfSortedColumn() const
{
    switch (SortedCol()) {
    case ColNumer:
        return {ssNumber, SortedAsc()};
    case ColNazwa:
        return {ssName, SortedAsc()};
    case ColWezel:
        return {ssIsJunction, SortedAsc()};
    case -1:
        return {ssList, true};
    default:
        return {ssId, SortedAsc()};
    }
}

void TFrStacjeGrid::ApplySort()
{
    const TWOTStationsList *list = StationsList();
    if (!list)
        return;
    TBusyCursor busy;
    TMvLockGuard lock(FLockWindowUpdate);
    const TWOTStationData *current = CurrentStation();
    const int row = SG->currentRow();
    FOrder = OrderOfSortedColumn();
    RefreshData();
    if (current)
        SG->setCurrentRow(RowOfStation(list->IndexOf(current)));
    else
        SG->setCurrentRow(row);
    // After the current row is back on its station, so the page shows that station.
    SelectionChanged();
}

// --- entering and leaving ----------------------------------------------------------------------

void TFrStacjeGrid::UpdateActions()
{
    // A hidden action cannot be enabled: show first, then enable.
    const auto offer = [](TMvAction *AAction, bool AOffered) {
        AAction->setVisible(AOffered);
        AAction->setEnabled(AOffered);
    };
    offer(ASelect, ASelect->HasHandler());
    offer(AClose, AClose->HasHandler());
    offer(AHelp, FHelpContext != 0 && AHelp->HasHandler());
}

void TFrStacjeGrid::showEvent(QShowEvent *AEvent)
{
    TFrSortGrid::showEvent(AEvent);
    // Before the frame was laid out the grid was too narrow for the current column and
    // scrolled to it; shown at its real width it starts again from the first column.
    SG->horizontalScrollBar()->setValue(0);
}

void TFrStacjeGrid::FrameEnter()
{
    UpdateActions();
}

