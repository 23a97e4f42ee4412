/*
 * Dialog that compares two editions of the list. The pickers hold each edition's first day as item
 * data, and Compare reads the optional relations file, opens a connection through FConnect, runs
 * CompareEditionsOn and hands the changes to EditionDiffModel. The model precomputes the text rows
 * of the changes and exposes each row's kind under KindRole. A QSortFilterProxyModel matches that
 * kind against an anchored expression set by KindChosen. ShowSummary, Report and Save all work
 * from FResult and the filtered view, so the sheet saved holds exactly the rows shown. An invalid
 * FResult.Date1 marks that no comparison has been made yet.
 */
#include "WindowSize.h"
#include "EditionDiffWindow.h"

#include "BusyCursor.h"
#include "MvActions.h"
#include "MvExceptions.h"
#include "TableCopy.h"
#include "WOTDbErrors.h"
#include "access/DbAccess.h"
#include "uDMWOT.h"
#include "uHelpContext.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString DayText(const QDate &ADay)
{
    return ADay.toString(QStringLiteral("dd-MM-yyyy"));
}

QString EditionText(const EditionDiffWindow::TEdition &AEdition)
{
    return QStringLiteral("od %1 do %2").arg(DayText(AEdition.first), DayText(AEdition.second));
}

// The columns "Było" and "Jest" of a kilometre change read right-aligned, as figures do.
bool IsKilometres(EditionChangeKind AKind)
{
    // Relies on the enum's order: every kind declared from JunctionEntryAdded onward counts as a
    // kilometre change, so new kinds must be placed accordingly.
    return AKind >= EditionChangeKind::JunctionEntryAdded;
}

} // namespace

// --- EditionDiffModel --------------------------------------------------------------------

EditionDiffModel::EditionDiffModel(QObject *AParent)
    : QAbstractTableModel(AParent), FHeader(EditionDiffHeader())
{
}

// The text rows are built once per reset, so data() does no formatting; FRows and FChanges keep
// the same length and order, and a row index addresses both.
void EditionDiffModel::SetChanges(const QList<EditionChange> &AChanges)
{
    beginResetModel();
    FChanges = AChanges;
    FRows.clear();
    for (const EditionChange &change : FChanges)
        FRows << EditionChangeRow(change);
    endResetModel();
}

int EditionDiffModel::rowCount(const QModelIndex &AParent) const
{
    // A flat table: a valid parent has no children.
    return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int EditionDiffModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FHeader.size());
}

QVariant EditionDiffModel::data(const QModelIndex &AIndex, int ARole) const
{
    // The row check keeps an index from an older reset from reading past the lists.
    if (!AIndex.isValid() || AIndex.row() >= FRows.size())
        return {};
    const EditionChange &change = FChanges.at(AIndex.row());
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The tooltip repeats the cell, so text cut off (word wrap is off) can still be read; a
        // column past the row's length gives an empty string.
        return FRows.at(AIndex.row()).value(AIndex.column());
    case KindRole:
        // The proxy's filter expression is matched against this number.
        return int(change.Kind);
    case Qt::TextAlignmentRole:
        // Only the columns from index 5 on are right-aligned, and only for kilometre kinds.
        if (AIndex.column() >= 5 && IsKilometres(change.Kind))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant EditionDiffModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation == Qt::Horizontal && ARole == Qt::DisplayRole)
        return FHeader.value(ASection);
    return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
}

// --- EditionDiffWindow -------------------------------------------------------------------

EditionDiffWindow::EditionDiffWindow(const QList<TEdition> &AEditions, const QDate &ACurrent,
                                     const QString &AProgram, TConnect AConnect, QWidget *AParent)
    : QDialog(AParent), FProgram(AProgram), FConnect(std::move(AConnect))
{
    setObjectName(QStringLiteral("EditionDiffWindow"));
    setWindowTitle(QStringLiteral("Porównaj wydania"));
    SetHelpContext(this, hcEditionComparison);

    auto named = [](QWidget *AWidget, const char *AName, const QString &AAccessible) {
        AWidget->setObjectName(QString::fromLatin1(AName));
        AWidget->setAccessibleName(AAccessible);
    };

    CBEdition1 = new QComboBox(this);
    named(CBEdition1, "CBEdition1", QStringLiteral("Wcześniejsze wydanie"));
    CBEdition2 = new QComboBox(this);
    named(CBEdition2, "CBEdition2", QStringLiteral("Późniejsze wydanie"));
    // The last edition is the default when ACurrent falls in none; when several match, the later
    // one wins. For example, with three editions and ACurrent in the second, current is 1 and the
    // earlier picker gets 0; with ACurrent in the first, both pickers stay at 0.
    int current = static_cast<int>(AEditions.size()) - 1;
    for (int i = 0; i < AEditions.size(); ++i) {
        // The item data is the edition's first day, which Day1, Day2 and SetDays use.
        CBEdition1->addItem(EditionText(AEditions[i]), AEditions[i].first);
        CBEdition2->addItem(EditionText(AEditions[i]), AEditions[i].first);
        if (AEditions[i].first <= ACurrent && ACurrent <= AEditions[i].second)
            current = i;
    }
    CBEdition2->setCurrentIndex(current);
    CBEdition1->setCurrentIndex(std::max(current - 1, 0));

    ERelations = new QLineEdit(this);
    named(ERelations, "ERelations", QStringLiteral("Plik relacji"));
    ERelations->setPlaceholderText(QStringLiteral("bez relacji"));
    ERelations->setToolTip(QStringLiteral("Plik z relacjami STACJA1;STACJA2, których odległości minimalne porównać"));
    BRelations = new QPushButton(QStringLiteral("&Wybierz..."), this);
    named(BRelations, "BRelations", QStringLiteral("Wybierz plik relacji"));
    BRelations->setAutoDefault(false);
    connect(BRelations, &QPushButton::clicked, this, [this] { RunCommand([this] { ChooseRelationsFile(); }); });

    BCompare = new QPushButton(QStringLiteral("&Porównaj"), this);
    named(BCompare, "BCompare", QStringLiteral("Porównaj"));
    BCompare->setDefault(true);
    connect(BCompare, &QPushButton::clicked, this, [this] { RunCommand([this] { Compare(); }); });

    CBKind = new QComboBox(this);
    named(CBKind, "CBKind", QStringLiteral("Rodzaj zmiany"));
    // The data -1 stands for no filter; KindChosen treats any negative value so.
    CBKind->addItem(QStringLiteral("Wszystkie zmiany"), -1);
    for (EditionChangeKind kind : EditionChangeKinds())
        CBKind->addItem(EditionChangeText(kind), int(kind));
    connect(CBKind, &QComboBox::currentIndexChanged, this, &EditionDiffWindow::KindChosen);

    FModel = new EditionDiffModel(this);
    FFilter = new QSortFilterProxyModel(this);
    FFilter->setSourceModel(FModel);
    FFilter->setFilterRole(EditionDiffModel::KindRole);
    TVChanges = new QTableView(this);
    named(TVChanges, "TVChanges", QStringLiteral("Zmiany"));
    TVChanges->setModel(FFilter);
    TVChanges->setSelectionBehavior(QAbstractItemView::SelectRows);
    TVChanges->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TVChanges->setWordWrap(false);
    TVChanges->verticalHeader()->hide();
    TVChanges->horizontalHeader()->setStretchLastSection(true);
    TVChanges->setContextMenuPolicy(Qt::ActionsContextMenu);
    InstallTableCopyAction(TVChanges);

    LSummary = new QLabel(this);
    named(LSummary, "LSummary", QStringLiteral("Wynik porównania"));
    LSummary->setWordWrap(true);

    BSave = new QPushButton(QStringLiteral("&Zapisz"), this);
    named(BSave, "BSave", QStringLiteral("Zapisz"));
    BSave->setAutoDefault(false);
    auto *saveMenu = new QMenu(BSave);
    saveMenu->setObjectName(QStringLiteral("MSave"));
    for (const TReportFormatInfo &format : ReportFormats()) {
        QAction *action = saveMenu->addAction(format.Command);
        action->setObjectName(QStringLiteral("ASave") + format.Suffix.mid(1).toUpper());
        // Copies the format out of the loop variable, so each action's lambda captures its own
        // value.
        const TReportFormat f = format.Format;
        connect(action, &QAction::triggered, this, [this, f] { RunCommand([this, f] { Save(f); }); });
    }
    BSave->setMenu(saveMenu);
    // Stays disabled until the first Compare succeeds.
    BSave->setEnabled(false);

    BClose = new QPushButton(QStringLiteral("Zamknij"), this);
    named(BClose, "BClose", QStringLiteral("Zamknij"));
    BClose->setAutoDefault(false);
    connect(BClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    auto addRow = [this, form](const QString &AText, const char *AName, QWidget *AField, QLayout *ARow = nullptr) {
        auto *label = new QLabel(AText, this);
        label->setObjectName(QString::fromLatin1(AName));
        // The buddy is always the field, even when the row is a layout, so the label's mnemonic
        // focuses the field and not the button beside it.
        label->setBuddy(AField);
        if (ARow)
            form->addRow(label, ARow);
        else
            form->addRow(label, AField);
    };
    addRow(QStringLiteral("Wydanie &wcześniejsze:"), "LEdition1", CBEdition1);
    addRow(QStringLiteral("Wydanie póź&niejsze:"), "LEdition2", CBEdition2);
    auto *relationsRow = new QHBoxLayout;
    relationsRow->addWidget(ERelations, 1);
    relationsRow->addWidget(BRelations);
    addRow(QStringLiteral("P&lik relacji:"), "LRelations", ERelations, relationsRow);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(CBKind, 1);
    kindRow->addWidget(BCompare);
    addRow(QStringLiteral("&Rodzaj zmiany:"), "LKind", CBKind, kindRow);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LSummary, 1);
    buttons->addWidget(BSave);
    buttons->addWidget(BClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(TVChanges, 1);
    layout->addLayout(buttons);

    setTabOrder(CBEdition1, CBEdition2);
    setTabOrder(CBEdition2, ERelations);
    setTabOrder(ERelations, BRelations);
    setTabOrder(BRelations, CBKind);
    setTabOrder(CBKind, BCompare);
    setTabOrder(BCompare, TVChanges);
    setTabOrder(TVChanges, BSave);
    setTabOrder(BSave, BClose);
    // With no comparison yet, this shows the prompt to choose editions.
    ShowSummary();
    FitWindowToScreen(this, QSize(1100, 600));
}

QDate EditionDiffWindow::Day1() const
{
    return CBEdition1->currentData().toDate();
}

QDate EditionDiffWindow::Day2() const
{
    return CBEdition2->currentData().toDate();
}

void EditionDiffWindow::SetDays(const QDate &ADay1, const QDate &ADay2)
{
    // A day that is no edition's first day gives -1, which leaves the picker empty and its day
    // invalid.
    CBEdition1->setCurrentIndex(CBEdition1->findData(ADay1));
    CBEdition2->setCurrentIndex(CBEdition2->findData(ADay2));
}

void EditionDiffWindow::SetRelationsFile(const QString &AFileName)
{
    ERelations->setText(AFileName);
}

void EditionDiffWindow::SetKindFilter(std::optional<EditionChangeKind> AKind)
{
    CBKind->setCurrentIndex(AKind ? CBKind->findData(int(*AKind)) : 0);
}

void EditionDiffWindow::KindChosen()
{
    // The expression is anchored, so kind 1 does not also match 10 or 11; the empty string clears
    // the filter.
    const int kind = CBKind->currentData().toInt();
    if (kind < 0)
        FFilter->setFilterRegularExpression(QString());
    else
        FFilter->setFilterRegularExpression(QRegularExpression(QStringLiteral("^%1$").arg(kind)));
    ShowSummary();
}

void EditionDiffWindow::ChooseRelationsFile()
{
    const QString caption = QStringLiteral("Plik relacji");
    const QString filter = QStringLiteral("Relacje (*.txt *.csv);;Wszystkie pliki (*)");
    // The hook lets tests answer without a dialog; an empty answer keeps the field as it was.
    const QString file = AskOpenFileName ? AskOpenFileName(caption, filter)
                                         : QFileDialog::getOpenFileName(this, caption, QDir::homePath(), filter);
    if (!file.isEmpty())
        ERelations->setText(file);
}

void EditionDiffWindow::Compare()
{
    QList<EditionRelation> relations;
    const QString relationsFile = ERelations->text().trimmed();
    // An empty field means no relations are compared.
    if (!relationsFile.isEmpty()) {
        QFile file(relationsFile);
        if (!file.open(QIODevice::ReadOnly))
            throw MvException(QStringLiteral("Nie można otworzyć pliku: %1").arg(relationsFile));
        relations = EditionRelationsFromText(file.readAll());
    }
    // Two lists read whole and compared in memory: a fraction of a second on the sample,
    // so the hourglass is enough.
    TBusyCursor busy;
    // The connection is the dialog's own, released when Compare returns or throws.
    std::unique_ptr<TDMWOT> data = FConnect();
    try {
        FResult = CompareEditionsOn(*data, Day1(), Day2(), relations);
    } catch (const EDbEngineError &e) {
        // Only engine errors are translated, with this connection's server and file; on any throw,
        // FResult and the table keep the previous comparison.
        throw WOTDbErrors::Translate(e, data->DBSerwer(), data->DBNazwaPliku());
    }
    FModel->SetChanges(FResult.Changes);
    TVChanges->resizeColumnsToContents();
    BSave->setEnabled(true);
    ShowSummary();
    emit compared();
}

void EditionDiffWindow::ShowSummary()
{
    if (!FResult.Date1.isValid()) {
        LSummary->setText(QStringLiteral("Wybierz wydania i naciśnij „Porównaj”."));
        return;
    }
    // A non-empty note from the result replaces the counts entirely.
    QString text = FResult.Note();
    if (text.isEmpty()) {
        text = QStringLiteral("Zmian: %1").arg(FResult.Changes.size());
        // Added only when the filter hides rows: 12 changes with 3 shown gives "Zmian: 12,
        // pokazanych: 3."
        if (FFilter->rowCount() != FModel->rowCount())
            text += QStringLiteral(", pokazanych: %1").arg(FFilter->rowCount());
        if (FResult.RelationsCompared > 0)
            text += QStringLiteral("; porównanych relacji: %1").arg(FResult.RelationsCompared);
        text += u'.';
    }
    LSummary->setText(text);
}

TDysReport EditionDiffWindow::Report() const
{
    TDysReport report = EditionDiffReport(FResult, FProgram);
    // The kind is added as a fact only while a filter is on.
    if (CBKind->currentData().toInt() >= 0)
        report.Facts << qMakePair(QStringLiteral("Rodzaj zmiany"), CBKind->currentText());
    // The rows built by EditionDiffReport are replaced by the filtered rows, in the view's order.
    report.Rows.clear();
    for (int row = 0; row < FFilter->rowCount(); ++row)
        report.Rows << EditionChangeRow(FModel->Changes().at(FFilter->mapToSource(FFilter->index(row, 0)).row()));
    return report;
}

void EditionDiffWindow::Save(TReportFormat AFormat)
{
    const TDysReport report = Report();
    const TReportFormatInfo &format = ReportFormatInfo(AFormat);
    const QString suggested = SuggestedReportFileName(report, FResult.Date2, QDir::homePath(), AFormat);
    const QString file = AskSaveFileName
                             ? AskSaveFileName(format.DialogCaption, suggested, format.Filter)
                             : QFileDialog::getSaveFileName(this, format.DialogCaption, suggested, format.Filter);
    // A cancelled dialog saves nothing.
    if (file.isEmpty())
        return;
    TBusyCursor busy;
    SaveReport(report, AFormat, file);
}
