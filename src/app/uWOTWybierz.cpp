/*
 * Shows the editions of a distance list in a one-column read-only table, each with its first and
 * last day, and answers with the first day of the edition the user picks. ReadPeriods copies the
 * data module's records into plain periods. BindPeriods loads those periods into a standard item
 * model, keeping both days under their own roles in each row. SetData and GetData work on that
 * model and throw until a list has been bound. OK is an action whose enabled state
 * ActionListUpdate keeps in step with the current row, and both buttons mirror their actions
 * through BindButton.
 */
#include "uWOTWybierz.h"

#include "TableCopy.h"
#include "uDMWOT.h"
#include "uHelpContext.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// The row's first day sorts the list; the last day stays beside it for SetData.
constexpr int FromRole = Qt::UserRole + 1;
constexpr int ToRole = Qt::UserRole + 2;

// The button shows and follows its action: caption, hint, enabled state, click.
void BindButton(QPushButton *AButton, QAction *AAction)
{
    // The lambda runs once now and again on every change of the action, so a later setEnabled on
    // the action greys the button as well.
    auto sync = [AButton, AAction] {
        AButton->setText(AAction->text());
        AButton->setToolTip(AAction->toolTip());
        AButton->setEnabled(AAction->isEnabled());
        AButton->setAccessibleName(AAction->text());
    };
    sync();
    QObject::connect(AAction, &QAction::changed, AButton, sync);
    // A click triggers the action, so the button and the double click in the list share one path
    // to accept.
    QObject::connect(AButton, &QPushButton::clicked, AAction, &QAction::trigger);
}

} // namespace

TFWOTWybierz::TFWOTWybierz(const TDMWOT *ADMWOT, QWidget *AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("FWOTWybierz"));
    setWindowTitle(QStringLiteral("Wybierz WOT"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetHelpContext(this, hcDateAndEdition);

    AOK = new QAction(QStringLiteral("OK"), this);
    AOK->setObjectName(QStringLiteral("AOK"));
    AOK->setToolTip(QStringLiteral("Zatwierdzenie wybranego WOTu"));
    AOK->setStatusTip(AOK->toolTip());
    // Accepts only while OK is enabled: the double click in the list reaches this action too, and
    // must not close the window when there is no current row.
    connect(AOK, &QAction::triggered, this, [this] {
        if (AOK->isEnabled())
            accept();
    });
    AAnuluj = new QAction(QStringLiteral("Anuluj"), this);
    AAnuluj->setObjectName(QStringLiteral("AAnuluj"));
    AAnuluj->setToolTip(QStringLiteral("Anulowanie operacji wyboru WOTu"));
    AAnuluj->setStatusTip(AAnuluj->toolTip());
    connect(AAnuluj, &QAction::triggered, this, &QDialog::reject);

    // The row text is the first day as dd-MM-yyyy, but sorting uses the QDate under FromRole,
    // because that text would rank rows by day of month before year.
    FModel = new QStandardItemModel(0, 1, this);
    FModel->setHorizontalHeaderLabels({QStringLiteral("Obowiązujący od")});
    FModel->setSortRole(FromRole);

    LWOTDostepne = new QLabel(QStringLiteral("Dostępne wykazy odległości:"), this);
    LWOTDostepne->setObjectName(QStringLiteral("LWOTDostepne"));
    DBGWOT = new QTableView(this);
    DBGWOT->setObjectName(QStringLiteral("DBGWOT"));
    DBGWOT->setAccessibleName(QStringLiteral("Dostępne wykazy odległości"));
    DBGWOT->setModel(FModel);
    DBGWOT->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGWOT->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGWOT->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGWOT->setAlternatingRowColors(true);
    // Tab leaves the table for the buttons instead of moving between cells.
    DBGWOT->setTabKeyNavigation(false);
    DBGWOT->horizontalHeader()->setStretchLastSection(true);
    DBGWOT->horizontalHeader()->setSectionsMovable(true);
    DBGWOT->horizontalHeader()->setSectionsClickable(true);
    DBGWOT->horizontalHeader()->setHighlightSections(false);
    DBGWOT->verticalHeader()->setHighlightSections(false);
    DBGWOT->verticalHeader()->setSectionsClickable(false);
    DBGWOT->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InstallTableCopyAction(DBGWOT);
    DBGWOT->installEventFilter(this);
    LWOTDostepne->setBuddy(DBGWOT);
    connect(DBGWOT->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { TitleClick(s); });
    connect(DBGWOT, &QAbstractItemView::doubleClicked, AOK, &QAction::trigger);
    // Both a new current row and a reset of the model can change whether OK is possible.
    connect(DBGWOT->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ActionListUpdate(); });
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] { ActionListUpdate(); });

    BOK = new QPushButton(this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BindButton(BOK, AOK);
    BOK->setDefault(true);
    BAnuluj = new QPushButton(this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    BindButton(BAnuluj, AAnuluj);
    BAnuluj->setAutoDefault(false);
    setTabOrder(DBGWOT, BOK);
    setTabOrder(BOK, BAnuluj);

    resize(310, 176);
    setMinimumSize(220, 140);
    // OK starts disabled and stays so until a list with a current row is bound.
    ActionListUpdate();
    // Without a data module the window stays unbound, so SetData and GetData throw until
    // BindPeriods is called.
    if (ADMWOT)
        BindPeriods(ReadPeriods(*ADMWOT));
    DBGWOT->setFocus();
}

// Returns an empty vector for a missing data set or one without fields. Otherwise it gives one
// period per record, from its OK_OD and OK_DO fields, in the data set's order.
TWOTPeriods TFWOTWybierz::ReadPeriods(const TDMWOT &ADMWOT)
{
    TWOTPeriods periods;
    // The data set is owned here and freed on return, after its dates have been copied out.
    const std::unique_ptr<TDbDataSet> list = ADMWOT.ReadWOTList();
    if (!list || list->FieldCount() == 0)
        return periods;
    const int colFrom = list->FieldIndex(QStringLiteral("OK_OD"));
    const int colTo = list->FieldIndex(QStringLiteral("OK_DO"));
    for (int row = 0; row < list->RecordCount(); ++row)
        periods.push_back({list->AsDate(row, colFrom), list->AsDate(row, colTo)});
    return periods;
}

void TFWOTWybierz::BindPeriods(const TWOTPeriods &APeriods)
{
    // Earlier rows are removed first, so binding twice replaces the list rather than appending to
    // it.
    FModel->removeRows(0, FModel->rowCount());
    for (const TWOTPeriod &period : APeriods) {
        auto *item = new QStandardItem(period.From.toString(QStringLiteral("dd-MM-yyyy")));
        item->setData(period.From, FromRole);
        item->setData(period.To, ToRole);
        item->setToolTip(QStringLiteral("%1 – %2").arg(period.From.toString(QStringLiteral("dd-MM-yyyy")),
                                                       period.To.toString(QStringLiteral("dd-MM-yyyy"))));
        item->setEditable(false);
        FModel->appendRow(item);
    }
    // An empty vector still counts as bound: GetData then returns an invalid date instead of
    // throwing.
    FBound = true;
    // A fresh list is shown in its given order, so the next title click starts over with
    // ascending.
    FSortOrder.reset();
    DBGWOT->horizontalHeader()->setSortIndicatorShown(false);
    if (FModel->rowCount() > 0)
        DBGWOT->setCurrentIndex(FModel->index(0, 0));
    ActionListUpdate();
}

void TFWOTWybierz::CheckBound() const
{
    if (!FBound)
        throw Exception(QStringLiteral("Dla okna nie przypisano zbioru danych."));
}

void TFWOTWybierz::SetData(const QDate &ADate)
{
    CheckBound();
    // Rows are scanned in their current, possibly sorted, order, and the first edition whose span
    // holds ADate wins, with both ends included. When nothing matches, the current row is left as
    // it was.
    for (int row = 0; row < FModel->rowCount(); ++row) {
        const QStandardItem *item = FModel->item(row);
        if (item->data(FromRole).toDate() <= ADate && ADate <= item->data(ToRole).toDate()) {
            DBGWOT->setCurrentIndex(item->index());
            DBGWOT->scrollTo(item->index());
            return;
        }
    }
}

QDate TFWOTWybierz::GetData() const
{
    CheckBound();
    const QModelIndex current = DBGWOT->currentIndex();
    if (!current.isValid())
        return {};
    return current.data(FromRole).toDate();
}

bool TFWOTWybierz::Execute(QWidget *AParent, const TDMWOT &ADMWOT, QDate &ADate)
{
    TFWOTWybierz window(&ADMWOT, AParent);
    // When no edition contains ADate, the first row, made current by BindPeriods, stays selected.
    window.SetData(ADate);
    if (window.exec() != QDialog::Accepted)
        return false;
    // ADate becomes the chosen edition's first day, which can differ from the date passed in even
    // when the user keeps the preselected row.
    ADate = window.GetData();
    return true;
}

void TFWOTWybierz::ActionListUpdate()
{
    // FBound is checked first, so an unbound window keeps OK disabled even before any rows exist.
    AOK->setEnabled(FBound && FModel->rowCount() > 0 && DBGWOT->currentIndex().isValid());
}

void TFWOTWybierz::TitleClick(int ASection)
{
    // An empty optional or a descending order gives ascending, and ascending gives descending, so
    // successive clicks alternate starting with ascending.
    const Qt::SortOrder order =
        FSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    FSortOrder = order;
    // The current row follows its record through the sort.
    FModel->sort(ASection, order);
    DBGWOT->horizontalHeader()->setSortIndicatorShown(true);
    DBGWOT->horizontalHeader()->setSortIndicator(ASection, order);
    if (DBGWOT->currentIndex().isValid())
        DBGWOT->scrollTo(DBGWOT->currentIndex());
}

bool TFWOTWybierz::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only with rows; on an empty list the keys go to the table as usual.
    if (AWatched == DBGWOT && AEvent->type() == QEvent::KeyPress && FModel->rowCount() > 0) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        // Ctrl and the keypad flag are masked out, so Ctrl+Home and Ctrl+End act as Home and End,
        // while Shift or Alt with them passes the key on.
        const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier);
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && held == Qt::NoModifier) {
            const int row = key->key() == Qt::Key_Home ? 0 : FModel->rowCount() - 1;
            DBGWOT->setCurrentIndex(FModel->index(row, 0));
            DBGWOT->scrollTo(DBGWOT->currentIndex());
            // Returning true keeps the table from handling the key itself.
            return true;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TFWOTWybierz::resizeEvent(QResizeEvent *AEvent)
{
    QDialog::resizeEvent(AEvent);
    // The layout runs after the base class has taken the new size, since it reads width() and
    // height().
    LayoutControls();
}

void TFWOTWybierz::LayoutControls()
{
    // The list fills the window left of the buttons, which keep to the top right corner.
    const int margin = 8, buttonWidth = 75, buttonHeight = 25;
    // At the initial width 310, buttonsLeft is 310 - 8 - 75 = 227, so the list is 211 wide and
    // ends 8 pixels before the buttons. At the minimum width 220 the list is 121 wide.
    const int buttonsLeft = width() - margin - buttonWidth;
    LWOTDostepne->setGeometry(margin, margin, buttonsLeft - 2 * margin, 16);
    // The 20 pixels above the table hold the label; at height 176 the table is 176 - 16 - 20 = 140
    // high.
    DBGWOT->setGeometry(margin, margin + 20, buttonsLeft - 2 * margin, height() - 2 * margin - 20);
    BOK->setGeometry(buttonsLeft, margin + 20, buttonWidth, buttonHeight);
    // Cancel sits 6 pixels below OK.
    BAnuluj->setGeometry(buttonsLeft, margin + 20 + buttonHeight + 6, buttonWidth, buttonHeight);
}
