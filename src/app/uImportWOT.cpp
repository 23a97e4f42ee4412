/*
 * Runs the WOT import on a worker thread while the calling thread spins a local event loop behind
 * a modal progress dialog. The worker's progress callback only stores figures in atomics and posts
 * at most one queued ShowProgress at a time; "Anuluj" sets a flag the importer reads through
 * TWOTImportProgress::Cancel. Run blocks until the thread ends and then turns its result or its
 * exception into a TImportOutcome.
 */
#include "uImportWOT.h"

#include "import/WOTImportProgress.h"
#include "access/DbAccess.h"

#include <QEventLoop>
#include <QLocale>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

TImportRunner::TImportRunner(QWidget *AParent, QString ASourceDir, QString ATarget)
    : QObject(AParent), FSourceDir(std::move(ASourceDir)), FTarget(std::move(ATarget))
{
    Dialog = new QProgressDialog(AParent);
    Dialog->setObjectName(QStringLiteral("FImportProgress"));
    Dialog->setWindowTitle(QStringLiteral("Import wykazu"));
    Dialog->setLabelText(QStringLiteral("Odczyt plików CSV…"));
    Dialog->setCancelButtonText(QStringLiteral("Anuluj"));
    Dialog->setRange(0, 100);
    // Shown at once, with no delay before the first report.
    Dialog->setMinimumDuration(0);
    // Neither reaching 100 nor the end hides or resets the dialog; Run hides it itself.
    Dialog->setAutoClose(false);
    Dialog->setAutoReset(false);
    Dialog->setWindowModality(Qt::WindowModal);
    Dialog->setMinimumWidth(420);
    connect(Dialog, &QProgressDialog::canceled, this, [this] {
        FCancel = true;
        Dialog->setLabelText(QStringLiteral("Przerywanie importu…"));
    });
}

TImportRunner::~TImportRunner()
{
    // The dialog's parent is the window, not the runner, so the runner deletes it.
    delete Dialog;
}

TImportOutcome TImportRunner::Run()
{
    TImportOutcome outcome;
    TWOTImportProgress progress;
    progress.Cancel = &FCancel;
    QPointer<TImportRunner> self(this);
    progress.OnProgress = [this, self](qint64 ARows, int APercent) {
        // On the worker thread: the latest figures are kept, and the window's thread is asked
        // to show them unless it was asked already.
        FRows = ARows;
        FPercent = APercent;
        // ShowProgress clears the flag before it reads the figures, so a report arriving while one
        // is shown queues a new call.
        if (!FReportPending.exchange(true))
            QMetaObject::invokeMethod(
                self.data(),
                [self] {
                    if (self)
                        self->ShowProgress();
                },
                Qt::QueuedConnection);
    };
    // The worker gets its own copy of progress; outcome is captured by reference, which holds
    // because Run waits for the thread before it returns outcome.
    QThread *worker = QThread::create([this, &outcome, progress] {
        try {
            outcome.Summary = WOTImport(FSourceDir, FTarget, progress);
            outcome.Done = true;
        } catch (const EWOTImportCancelled &) {
            outcome.Cancelled = true;
        } catch (const Exception &e) {
            outcome.Error = e.Message();
        } catch (const std::exception &e) {
            outcome.Error = QString::fromLocal8Bit(e.what());
        }
    });
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    Dialog->setValue(0);
    Dialog->show();
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    // Reports still queued for the dialog are dropped with it.
    Dialog->hide();
    // After a cancel, any end short of a written file counts as cancelled, even one that also set
    // Error.
    if (FCancel && !outcome.Done)
        outcome.Cancelled = true;
    return outcome;
}

void TImportRunner::ShowProgress()
{
    FReportPending = false;
    // A nested call from the dialog's event processing, or any call after a cancel, shows nothing,
    // so the cancel label stays.
    if (FShowing || FCancel)
        return;
    FShowing = true;
    const qint64 rows = FRows;
    const int percent = FPercent;
    Dialog->setLabelText(QStringLiteral("Wiersze odczytane i zapisane: %1")
                             .arg(QLocale(QLocale::Polish, QLocale::Poland).toString(rows)));
    Dialog->setValue(percent);
    FShowing = false;
    if (OnProgress)
        OnProgress(*this, rows, percent);
}
