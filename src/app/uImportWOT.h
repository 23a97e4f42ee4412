#pragma once
// A new WOT list from a folder of CSV files, built from the window: the importer runs on a
// worker thread while a progress dialog shows the rows read and written and the percentage;
// "Anuluj" stops it, and a stopped import leaves no file behind.

#include "import/WOTImporter.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>

class QProgressDialog;
class QWidget;

struct TImportOutcome {
    bool Done = false;      // the file was written
    bool Cancelled = false; // the user stopped it
    QString Error;          // the importer's message (file and line) when it failed
    TWOTImportSummary Summary;
};

class TImportRunner : public QObject {
    Q_OBJECT
public:
    TImportRunner(QWidget *AParent, QString ASourceDir, QString ATarget);
    ~TImportRunner() override;

    // Shows the progress dialog and returns when the import has ended (the window's events
    // go on meanwhile; the dialog is modal).
    TImportOutcome Run();

    QProgressDialog *Dialog = nullptr;
    // After the dialog showed a new progress report (on the window's thread).
    std::function<void(TImportRunner &ARunner, qint64 ARows, int APercent)> OnProgress;

private:
    // Shows the latest report; the dialog's own event processing may call it again inside,
    // which then leaves it to the outer call.
    void ShowProgress();

    QString FSourceDir;
    QString FTarget;
    std::atomic_bool FCancel{false};
    std::atomic<qint64> FRows{0};
    std::atomic_int FPercent{0};
    std::atomic_bool FReportPending{false};
    bool FShowing = false;
};
