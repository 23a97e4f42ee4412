/*
 * Runs a relation file through the batch computation in a window. ComputeFile reads and parses the
 * file on the GUI thread, then starts a QThread that makes its own connection through the factory,
 * answers each line with RelationBatch and posts the answers back in chunks as queued calls to
 * TakeAnswers, which appends them to RelationTableModel. When the thread ends, Finish joins and
 * drops it, settles whether the run counts as cancelled and shows any failure. UpdateState derives
 * the status line and button states from the model and these fields. Cancel and the destructor
 * stop the worker through a shared atomic flag, and Report and Save turn the answers and facts
 * into a sheet.
 */
#include "WindowSize.h"
#include "BatchWindow.h"

#include "BusyCursor.h"
#include "MvActions.h"
#include "MvDialogs.h"
#include "MvExceptions.h"
#include "ReportExport.h"
#include "TableCopy.h"
#include "WOTDbErrors.h"
#include "access/DbAccess.h"
#include "batch/RelationFile.h"
#include "uDMWOT.h"
#include "uHelpContext.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

// --- The table ---------------------------------------------------------------------------

int RelationTableModel::rowCount(const QModelIndex &AParent) const
{
    // The table is flat: only the invisible root has rows, and no item has children.
    return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int RelationTableModel::columnCount(const QModelIndex &AParent) const
{
    // The column count is the length of the sheet's header, so the columns line up with the cells
    // of RelationReportRow.
    return AParent.isValid() ? 0 : static_cast<int>(RelationReportHeader().size());
}

QVariant RelationTableModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!AIndex.isValid() || AIndex.row() >= FRows.size())
        return {};
    // The tooltip repeats the cell text, so a name cut off in the cell can still be read in full.
    // QStringList::value gives an empty string for a column the row lacks.
    if (ARole == Qt::DisplayRole || ARole == Qt::ToolTipRole)
        return FRows.at(AIndex.row()).value(AIndex.column());
    if (ARole == Qt::TextAlignmentRole) {
        // The kinds are computed once, at first use. A column past the end of the list is compared
        // with a default-constructed kind.
        static const QList<TDysColumnKind> kinds = RelationReportColumnKinds();
        return kinds.value(AIndex.column()) == TDysColumnKind::Integer
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant RelationTableModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    // Only the horizontal display texts come from the sheet header; the vertical header is hidden.
    if (AOrientation == Qt::Horizontal && ARole == Qt::DisplayRole)
        return RelationReportHeader().value(ASection);
    return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
}

void RelationTableModel::Clear()
{
    // A reset rather than row removal, since every row goes at once. FAnswers and FRows are
    // cleared together so they stay the same length.
    beginResetModel();
    FAnswers.clear();
    FRows.clear();
    endResetModel();
}

void RelationTableModel::Append(const QList<RelationAnswer> &AAnswers)
{
    // An empty chunk would announce a last row before the first, so it returns early.
    if (AAnswers.isEmpty())
        return;
    const int first = static_cast<int>(FRows.size());
    // With 1000 rows and 500 answers, rows 1000..1499 are announced. Each answer and its sheet row
    // go in at the same index.
    beginInsertRows({}, first, first + static_cast<int>(AAnswers.size()) - 1);
    for (const RelationAnswer &answer : AAnswers) {
        FAnswers << answer;
        FRows << RelationReportRow(answer);
    }
    endInsertRows();
}

// --- The window --------------------------------------------------------------------------

BatchWindow::BatchWindow(QWidget *AParent) : QWidget(AParent, Qt::Window)
{
    setObjectName(QStringLiteral("FBatch"));
    setWindowTitle(QStringLiteral("Obliczenia seryjne"));
    setAccessibleName(QStringLiteral("Obliczenia seryjne"));
    SetHelpContext(this, hcBatch);

    BOpen = new QPushButton(QStringLiteral("&Otwórz plik..."), this);
    BOpen->setObjectName(QStringLiteral("BOpen"));
    BOpen->setAccessibleName(QStringLiteral("Otwórz plik relacji"));
    BOpen->setToolTip(QStringLiteral("Wybór pliku CSV z relacjami i obliczenie ich odległości"));
    // The click goes through RunCommand because ComputeFile, under OpenFile, can raise
    // MvException.
    connect(BOpen, &QPushButton::clicked, this, [this] { RunCommand([this] { OpenFile(); }); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BOpen);
    // One button for each way a sheet leaves the program.
    const QList<TReportFormatInfo> &formats = ReportFormats();
    for (int i = 0; i < formats.size(); ++i) {
        const TReportFormatInfo &format = formats.at(i);
        auto *button = new QPushButton(format.Command, this);
        // The object name comes from the format's suffix without its first character, capitalised.
        // For example, ".csv" gives "BSaveCsv".
        QString suffix = format.Suffix.mid(1).toLower();
        if (!suffix.isEmpty())
            suffix[0] = suffix[0].toUpper();
        button->setObjectName(QStringLiteral("BSave") + suffix);
        button->setAccessibleName(format.DialogCaption);
        // The format index is captured by value, so each button saves in its own format.
        connect(button, &QPushButton::clicked, this, [this, i] { RunCommand([this, i] { Save(i); }); });
        buttons->addWidget(button);
        FSaveButtons << button;
    }
    buttons->addStretch();
    BClose = new QPushButton(QStringLiteral("&Zamknij"), this);
    BClose->setObjectName(QStringLiteral("BClose"));
    BClose->setAccessibleName(QStringLiteral("Zamknij"));
    connect(BClose, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(BClose);

    LStatus = new QLabel(this);
    LStatus->setObjectName(QStringLiteral("LStatus"));
    LStatus->setAccessibleName(QStringLiteral("Stan obliczeń"));
    LStatus->setWordWrap(true);

    FModel = new RelationTableModel(this);
    GResults = new QTableView(this);
    GResults->setObjectName(QStringLiteral("GResults"));
    GResults->setAccessibleName(QStringLiteral("Wyniki obliczeń"));
    GResults->setModel(FModel);
    GResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    GResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GResults->verticalHeader()->hide();
    GResults->horizontalHeader()->setStretchLastSection(true);
    GResults->setWordWrap(false);
    InstallTableCopyAction(GResults);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(LStatus);
    layout->addWidget(GResults, 1);

    // The default dialogs open in the home directory and are parented to this window.
    AskOpenFileName = [this](const QString &ACaption, const QString &AFilter) {
        return QFileDialog::getOpenFileName(this, ACaption, QDir::homePath(), AFilter);
    };
    AskSaveFileName = [this](const QString &ACaption, const QString &ASuggested, const QString &AFilter) {
        return QFileDialog::getSaveFileName(this, ACaption, ASuggested, AFilter);
    };
    // With no file yet, the status asks for one and the save buttons are disabled because there
    // are no rows.
    UpdateState();
    FitWindowToScreen(this, QSize(1100, 560));
}

BatchWindow::~BatchWindow()
{
    // The worker answers the line it is on and ends; nothing it posts is delivered after.
    if (FThread) {
        // The flag is set before waiting, since the worker checks it only between lines.
        FStop->store(true);
        FThread->wait();
    }
}

void BatchWindow::SetCalculation(TConnectionFactory ANewConnection, const QDate &ADay,
                                 const QList<QPair<QString, QString>> &AFacts)
{
    // ComputeFile copies the factory and day into the worker, so later calls do not reach a run
    // already under way.
    FNewConnection = std::move(ANewConnection);
    FDay = ADay;
    FFacts = AFacts;
}

void BatchWindow::OpenFile()
{
    if (IsRunning())
        return;
    const QString file = AskOpenFileName(QStringLiteral("Otwórz plik relacji"),
                                         QStringLiteral("Pliki CSV i tekstowe (*.csv *.txt);;Wszystkie pliki (*)"));
    // An empty name means the dialog was cancelled.
    if (!file.isEmpty())
        ComputeFile(file);
}

void BatchWindow::ComputeFile(const QString &AFileName)
{
    if (IsRunning())
        return;
    // The file is read in its own scope, so the busy cursor ends before the progress dialog
    // appears.
    RelationFile relations;
    {
        TBusyCursor busy;
        QFile file(AFileName);
        // Both refusals throw before any field is touched, so the previous file's table and status
        // stay as they were.
        if (!file.open(QIODevice::ReadOnly))
            throw MvException(QStringLiteral("Nie można otworzyć pliku: %1").arg(AFileName));
        if (file.size() > MaxFileSize)
            throw MvException(QStringLiteral("Plik %1 jest za duży (więcej niż %2 MB).")
                                  .arg(AFileName, QString::number(MaxFileSize / (1024 * 1024))));
        relations = ReadRelationFile(file.readAll());
    }
    // Old rows and flags are reset only once the new file has been parsed.
    FModel->Clear();
    FFileName = AFileName;
    FLineCount = static_cast<int>(relations.Lines.size());
    FCancelled = false;
    FFailure.clear();
    // Each run gets a fresh flag, so a cancel left over from the previous run cannot stop this
    // one.
    FStop = std::make_shared<std::atomic_bool>(false);

    // The maximum is the line count and the value is the row count. The dialog appears only after
    // 300 ms, and reaching the maximum neither hides nor resets it before Finish removes it.
    FProgress = new QProgressDialog(QStringLiteral("Obliczanie odległości relacji..."), QStringLiteral("Anuluj"), 0,
                                    FLineCount, this);
    FProgress->setObjectName(QStringLiteral("FBatchProgress"));
    FProgress->setWindowTitle(QStringLiteral("Obliczenia seryjne"));
    FProgress->setWindowModality(Qt::WindowModal);
    FProgress->setMinimumDuration(300);
    FProgress->setAutoClose(false);
    FProgress->setAutoReset(false);
    connect(FProgress, &QProgressDialog::canceled, this, &BatchWindow::Cancel);

    // The worker's own connection, list and candidates: nothing it touches is shared with
    // the window, which only takes the answers it posts.
    const auto lines = std::make_shared<const QList<RelationLine>>(std::move(relations.Lines));
    // The worker captures copies of the stop flag, factory and day, plus the lines in a shared
    // const list. It uses this only as the target of its posted calls.
    FThread = QThread::create([this, lines, stop = FStop, factory = FNewConnection, day = FDay] {
        QList<RelationAnswer> chunk;
        QString failure;
        QElapsedTimer sinceSent;
        sinceSent.start();
        // The chunk is copied into the posted call before it is cleared. TakeAnswers runs on the
        // window's thread because the call is queued to this.
        const auto send = [this, &chunk, &sinceSent] {
            QMetaObject::invokeMethod(this, [this, answers = chunk] { TakeAnswers(answers); }, Qt::QueuedConnection);
            chunk.clear();
            sinceSent.restart();
        };
        // The connection is declared outside the try so a database error can be translated with
        // its server and file.
        std::unique_ptr<TDMWOT> data;
        try {
            data = factory();
            RelationDayLists lists(*data);
            RelationBatch batch(lists, day);
            for (const RelationLine &line : *lines) {
                // The stop flag is checked before each line, so a cancel takes effect once the
                // current line is answered.
                if (stop->load())
                    break;
                // For example, fast lines go out 500 at a time, and slow ones at least every 100
                // ms.
                chunk << batch.Answer(line);
                // Rows go to the window in pieces: a few times a second, never one by one.
                if (chunk.size() >= 500 || sinceSent.elapsed() >= 100)
                    send();
            }
        } catch (const EDbEngineError &e) {
            // If the factory itself failed there is no connection, and the error is translated
            // without a server or file.
            failure = data ? WOTDbErrors::Translate(e, data->DBSerwer(), data->DBNazwaPliku()).Message()
                           : WOTDbErrors::Translate(e).Message();
        } catch (const Exception &e) {
            failure = e.Message();
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        // Rows answered before a failure are still posted, so they stay in the table.
        if (!chunk.isEmpty())
            send();
        // The failure is posted before the thread's finished signal is emitted, so Finish sees
        // FFailure set.
        if (!failure.isEmpty())
            QMetaObject::invokeMethod(this, [this, failure] { FFailure = failure; }, Qt::QueuedConnection);
    });
    FThread->setObjectName(QStringLiteral("BatchWorker"));
    // finished is emitted from the worker thread, so Finish runs queued on the window's thread.
    connect(FThread, &QThread::finished, this, &BatchWindow::Finish);
    FThread->start();
    UpdateState();
}

bool BatchWindow::IsRunning() const
{
    // FThread is cleared only in Finish, so a run counts as under way until then.
    return FThread != nullptr;
}

void BatchWindow::Cancel()
{
    if (!FThread)
        return;
    // FCancelled may be revised by Finish if every line turns out to be answered.
    FCancelled = true;
    FStop->store(true);
    UpdateState();
}

void BatchWindow::TakeAnswers(const QList<RelationAnswer> &AAnswers)
{
    FModel->Append(AAnswers);
    // FProgress is null once Finish has run.
    if (FProgress)
        FProgress->setValue(FModel->rowCount());
    UpdateState();
    emit answersAdded(FModel->rowCount());
}

void BatchWindow::Finish()
{
    // finished is emitted while the thread is still ending, so it is joined before being scheduled
    // for deletion.
    FThread->wait();
    FThread->deleteLater();
    FThread = nullptr;
    // The worker may have answered every line before the cancel reached it.
    FCancelled = FCancelled && FModel->rowCount() < FLineCount;
    if (FProgress) {
        // Disconnecting first keeps a late canceled signal from reaching Cancel.
        FProgress->disconnect(this);
        FProgress->deleteLater();
        FProgress = nullptr;
    }
    // Names as long as the list has them; only the first rows are measured, so a file of
    // ten thousand lines is sized at once.
    GResults->horizontalHeader()->setResizeContentsPrecision(200);
    // Columns are sized once at the end, not for each chunk.
    GResults->resizeColumnsToContents();
    UpdateState();
    if (!FFailure.isEmpty())
        ShowError(this, FFailure);
    // The argument is true when the run was cancelled or failed.
    emit computationFinished(FCancelled || !FFailure.isEmpty());
}

void BatchWindow::UpdateState()
{
    const int rows = FModel->rowCount();
    // The answers with a distance are counted on every call, which is linear in the rows and runs
    // for each chunk.
    int computed = 0;
    for (const RelationAnswer &answer : FModel->Answers())
        computed += answer.Computed ? 1 : 0;
    QString status;
    // The order decides the status: no file, then running, then failure, then cancel, then the
    // summary. A failure therefore wins over a cancel.
    if (FFileName.isEmpty())
        status = QStringLiteral("Wybierz plik relacji (Otwórz plik...).");
    else if (FThread)
        status = QStringLiteral("Obliczanie: %1 z %2 relacji.").arg(rows).arg(FLineCount);
    else if (!FFailure.isEmpty())
        status = QStringLiteral("Obliczenia przerwał błąd: %1 Tabela ma %2 z %3 relacji, obliczone do tej chwili.")
                     .arg(FFailure).arg(rows).arg(FLineCount);
    else if (FCancelled)
        status = QStringLiteral("Obliczenia przerwano: tabela ma %1 z %2 relacji, obliczone do tej chwili.")
                     .arg(rows)
                     .arg(FLineCount);
    else
        status = QStringLiteral("Plik %1: relacji %2, z odległością %3, bez odległości %4.")
                     .arg(QFileInfo(FFileName).fileName())
                     .arg(rows)
                     .arg(computed)
                     .arg(rows - computed);
    LStatus->setText(status);
    BOpen->setEnabled(!FThread);
    for (QPushButton *button : FSaveButtons)
        button->setEnabled(!FThread && rows > 0);
}

TDysReport BatchWindow::Report() const
{
    QList<QPair<QString, QString>> facts = FFacts;
    if (!FFileName.isEmpty())
        facts << qMakePair(QStringLiteral("Plik relacji"), QFileInfo(FFileName).fileName());
    // An incomplete run adds a note. For example, a cancel at 3 of 10 lines gives "tabela ma 3 z
    // 10 relacji".
    if (FCancelled || !FFailure.isEmpty())
        facts << qMakePair(QStringLiteral("Uwaga"),
                           QStringLiteral("obliczenia przerwano; tabela ma %1 z %2 relacji")
                               .arg(FModel->rowCount())
                               .arg(FLineCount));
    return RelationBatchReport(FModel->Answers(), facts);
}

void BatchWindow::Save(int AFormatIndex)
{
    // The index comes from the button loop, so it is within ReportFormats.
    const TReportFormatInfo &format = ReportFormats().at(AFormatIndex);
    const TDysReport report = Report();
    // For an empty report, no file dialog is shown.
    if (report.IsEmpty())
        return;
    const QString file = AskSaveFileName(format.DialogCaption,
                                         SuggestedReportFileName(report, FDay, QDir::homePath(), format.Format),
                                         format.Filter);
    if (file.isEmpty())
        return;
    TBusyCursor busy;
    // Errors raised by SaveReport go up to the RunCommand wrapping the click.
    SaveReport(report, format.Format, file);
}
