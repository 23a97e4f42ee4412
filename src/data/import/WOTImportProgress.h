#pragma once
// How far an import has got, and a request to stop it, for an import run from a window on a
// worker thread. The importer ticks once per row it reads and once per row it writes; the
// total is known before it starts (the lines of the source files, counted twice).

#include "MvExceptions.h"

#include <QString>
#include <atomic>
#include <functional>

struct TWOTImportProgress {
    // Called on the importing thread now and then (not for every row): rows read and
    // written so far, and the percentage of the whole work done.
    std::function<void(qint64 ARows, int APercent)> OnProgress;
    // Set (from any thread) to stop the import: it raises EWOTImportCancelled at the next
    // row and leaves no file behind.
    const std::atomic_bool *Cancel = nullptr;

    bool IsEmpty() const { return !OnProgress && !Cancel; }
};

// The import was stopped on request.
MV_EXCEPTION_CLASS(EWOTImportCancelled, MvException)

namespace WOTImportProgress {

// While alive, the ticks of this thread go to AProgress (ATotalRows: rows to read and write).
class TScope {
public:
    TScope(const TWOTImportProgress &AProgress, qint64 ATotalRows);
    ~TScope();
    TScope(const TScope &) = delete;
    TScope &operator=(const TScope &) = delete;

private:
    void *FPrevious;
};

// One row read or written by the import of this thread; nothing when no scope is open.
// Raises EWOTImportCancelled when the stop was requested.
void Tick();

// The data lines of the files of a source folder (a line count, header lines included).
qint64 CountSourceLines(const QString &ASourceDir);

} // namespace WOTImportProgress
