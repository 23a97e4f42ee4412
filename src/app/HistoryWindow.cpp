/*
 * Window over the saved calculation history. HistoryModel keeps the records in reverse order, and
 * next to them a map of recalculated results keyed by each record's JSON form. The Recalled
 * column, the bold font and the tooltip come from comparing that result's km with the record's.
 * The window filters across all columns, case-insensitively. Enter, a double-click or the button
 * emits recallRequested for the current row; the receiver reports the new distance back through
 * markRecalled. Clearing asks first, then empties the file and reloads.
 */
#include "WindowSize.h"
#include "HistoryWindow.h"

#include "MvActions.h"
#include "MvDialogs.h"
#include "MvHelpContext.h"
#include "TableCopy.h"
#include "uHelpContext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString DayFormat = QStringLiteral("dd-MM-yyyy");

QString KmText(int AKm)
{
    // Uses the default locale's number format, so thousands are grouped as the user's locale
    // groups them.
    return QLocale().toString(AKm);
}

} // namespace

// --- model -----------------------------------------------------------------------------------

void HistoryModel::setRecords(const QList<TCalculationRecord> &ARecords)
{
    // Reversed: the last record given becomes row 0. FRecalled is not cleared here, so marks
    // survive a reload for records with the same key.
    beginResetModel();
    FRecords.clear();
    for (auto it = ARecords.crbegin(); it != ARecords.crend(); ++it)
        FRecords << *it;
    endResetModel();
}

QString HistoryModel::Key(const TCalculationRecord &ARecord)
{
    // The whole record, serialized, is the key, so records equal in every serialized field share
    // one recall entry.
    return QString::fromUtf8(CalculationHistory::ToJson({ARecord}));
}

void HistoryModel::markRecalled(const TCalculationRecord &ARecord, const QDate &ADay, int AKm)
{
    // Replaces any earlier result for the same key, and refreshes every row equal to the record,
    // duplicates included.
    FRecalled.insert(Key(ARecord), TRecall{ADay, AKm});
    for (int row = 0; row < FRecords.size(); ++row)
        if (FRecords[row] == ARecord)
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

bool HistoryModel::changed(int ARow) const
{
    const auto recalled = FRecalled.constFind(Key(FRecords.at(ARow)));
    // True only for a recalled record whose new km differs from the saved one.
    return recalled != FRecalled.cend() && recalled->Km != FRecords.at(ARow).Km;
}

int HistoryModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : int(FRecords.size());
}

int HistoryModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!AIndex.isValid() || AIndex.row() >= FRecords.size())
        return {};
    const TCalculationRecord &r = FRecords.at(AIndex.row());
    // The recall is looked up, by serializing the record, on every call for every role.
    const auto recalled = FRecalled.constFind(Key(r));
    const bool wasRecalled = recalled != FRecalled.cend();
    const bool differs = wasRecalled && recalled->Km != r.Km;
    switch (ARole) {
    case Qt::DisplayRole:
        switch (AIndex.column()) {
        case Made: return r.Made.toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"));
        case Kind: return r.KindText();
        case Relation: return r.RelationText();
        case Via: return r.ViaText();
        case Day: return r.Day.toString(DayFormat);
        case Edition: return r.Edition.toString(DayFormat);
        case Km: return KmText(r.Km);
        case Recalled:
            if (!wasRecalled)
                return {};
            // For example, saved 120 km and recalculated 125 km shows "125 (zmiana)" in bold;
            // equal figures show the number alone.
            return differs ? QStringLiteral("%1 (zmiana)").arg(KmText(recalled->Km)) : KmText(recalled->Km);
        }
        return {};
    case Qt::TextAlignmentRole:
        if (AIndex.column() == Km || AIndex.column() == Recalled)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::FontRole:
        if (differs && (AIndex.column() == Recalled || AIndex.column() == Km)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
        if (wasRecalled && AIndex.column() == Recalled)
            return differs ? QStringLiteral("Na dzień %1 odległość wynosi %2 km, a zapisano %3 km na dzień %4.")
                                 .arg(recalled->Day.toString(DayFormat), KmText(recalled->Km), KmText(r.Km),
                                      r.Day.toString(DayFormat))
                           : QStringLiteral("Na dzień %1 odległość jest taka sama jak zapisana.")
                                 .arg(recalled->Day.toString(DayFormat));
        return {};
    }
    return {};
}

QVariant HistoryModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole)
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    // The order must match the column numbers used in data().
    static const char *const headings[ColumnCount] = {"Obliczono",  "Odległość", "Relacja",    "Przez",
                                                      "Na dzień",   "Wykaz od",  "Km",         "Po przeliczeniu"};
    return ASection >= 0 && ASection < ColumnCount ? QString::fromUtf8(headings[ASection]) : QVariant();
}

// --- window ----------------------------------------------------------------------------------

HistoryWindow::HistoryWindow(QString AFile, QWidget *AParent) : QDialog(AParent), FFile(std::move(AFile))
{
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("Historia obliczeń"));
    SetHelpContext(this, hcHistory);

    auto *filterLabel = new QLabel(QStringLiteral("&Filtr:"), this);
    EFilter = new QLineEdit(this);
    EFilter->setObjectName(QStringLiteral("EFilter"));
    EFilter->setAccessibleName(QStringLiteral("Filtr"));
    EFilter->setPlaceholderText(QStringLiteral("numer lub nazwa stacji, dzień, rodzaj odległości"));
    EFilter->setClearButtonEnabled(true);
    filterLabel->setBuddy(EFilter);

    FModel = new HistoryModel(this);
    FFiltered = new QSortFilterProxyModel(this);
    FFiltered->setSourceModel(FModel);
    // -1 makes the filter match a row when any column's text contains the string.
    FFiltered->setFilterKeyColumn(-1);
    FFiltered->setFilterCaseSensitivity(Qt::CaseInsensitive);

    TVHistory = new QTableView(this);
    TVHistory->setObjectName(QStringLiteral("TVHistory"));
    TVHistory->setAccessibleName(QStringLiteral("Zapisane obliczenia"));
    TVHistory->setModel(FFiltered);
    TVHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    TVHistory->setSelectionMode(QAbstractItemView::SingleSelection);
    TVHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TVHistory->setWordWrap(false);
    TVHistory->verticalHeader()->hide();
    TVHistory->horizontalHeader()->setStretchLastSection(true);
    TVHistory->setContextMenuPolicy(Qt::ActionsContextMenu);
    InstallTableCopyAction(TVHistory);
    connect(TVHistory->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updateButtons(); });

    BRecall = new QPushButton(QStringLiteral("&Przelicz na stronie"), this);
    BRecall->setObjectName(QStringLiteral("BRecall"));
    BRecall->setToolTip(QStringLiteral("Oblicza wybraną relację na jej stronie na dzień obliczeń (Enter)"));
    BClear = new QPushButton(QStringLiteral("&Wyczyść historię..."), this);
    BClear->setObjectName(QStringLiteral("BClear"));
    BClose = new QPushButton(QStringLiteral("Zamknij"), this);
    BClose->setObjectName(QStringLiteral("BClose"));
    // No button takes Enter as a default; the event filter handles it instead.
    for (QPushButton *button : {BRecall, BClear, BClose})
        button->setAutoDefault(false);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(EFilter, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BRecall);
    buttons->addWidget(BClear);
    buttons->addStretch(1);
    buttons->addWidget(BClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(TVHistory, 1);
    layout->addLayout(buttons);

    connect(EFilter, &QLineEdit::textChanged, this, [this](const QString &AText) {
        FFiltered->setFilterFixedString(AText.trimmed());
        // After filtering leaves no current row, the first match is made current, so Enter and the
        // button still act on a row.
        if (!TVHistory->currentIndex().isValid() && FFiltered->rowCount() > 0)
            TVHistory->setCurrentIndex(FFiltered->index(0, 0));
        updateButtons();
    });
    connect(TVHistory, &QAbstractItemView::doubleClicked, this, [this] { recallCurrent(); });
    connect(BRecall, &QPushButton::clicked, this, [this] { recallCurrent(); });
    connect(BClear, &QPushButton::clicked, this, [this] { RunCommand([this] { clearHistory(); }); });
    connect(BClose, &QPushButton::clicked, this, &QDialog::close);
    EFilter->installEventFilter(this);
    TVHistory->installEventFilter(this);

    reload();
    FitWindowToScreen(this, QSize(1000, 460));
}

void HistoryWindow::reload()
{
    // Re-reads the file each time and makes the first row current when there is one.
    FModel->setRecords(CalculationHistory::Read(FFile));
    TVHistory->resizeColumnsToContents();
    if (FFiltered->rowCount() > 0)
        TVHistory->setCurrentIndex(FFiltered->index(0, 0));
    updateButtons();
}

void HistoryWindow::markRecalled(const TCalculationRecord &ARecord, const QDate &ADay, int AKm)
{
    FModel->markRecalled(ARecord, ADay, AKm);
    // The column is widened again, since a changed result adds "(zmiana)".
    TVHistory->resizeColumnToContents(HistoryModel::Recalled);
}

int HistoryWindow::shownCount() const
{
    return FFiltered->rowCount();
}

bool HistoryWindow::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter without modifiers recalls, from the filter or from the table, and is consumed;
        // with a modifier it passes on.
        if (enter && key->modifiers() == Qt::NoModifier) {
            recallCurrent();
            return true;
        }
        // From the filter the arrows walk the rows, as in the stations page.
        if (AWatched == EFilter && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            // The arrow key is forwarded to the table to move its current row, and withheld from
            // the line edit.
            QCoreApplication::sendEvent(TVHistory, AEvent);
            return true;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void HistoryWindow::recallCurrent()
{
    // Maps the view's row to the model's; with no current row the index is invalid and nothing is
    // emitted.
    const QModelIndex current = FFiltered->mapToSource(TVHistory->currentIndex());
    if (!current.isValid())
        return;
    emit recallRequested(FModel->record(current.row()));
}

void HistoryWindow::clearHistory()
{
    // An empty history asks nothing and changes nothing.
    if (FModel->rowCount() == 0)
        return;
    if (!ConfirmYesNo(this, QStringLiteral("Usunąć z historii wszystkie zapisane obliczenia (%1)?")
                                .arg(FModel->rowCount())))
        return;
    // The recall marks stay in the model, but no row is left to show them.
    CalculationHistory::Clear(FFile);
    reload();
}

void HistoryWindow::updateButtons()
{
    BRecall->setEnabled(TVHistory->currentIndex().isValid());
    BClear->setEnabled(FModel->rowCount() > 0);
}
