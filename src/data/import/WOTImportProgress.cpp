/*
 * Keeps a per-thread stack of progress states. Each TScope pushes a new state, and its destructor
 * deletes it and restores the one before, so Tick() on a thread feeds the innermost open scope.
 * Ticks on a thread with no scope do nothing.
 */
#include "import/WOTImportProgress.h"

#include "import/WOTImportFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace WOTImportProgress {

namespace {

struct TState {
    TState(const TWOTImportProgress *AProgress, qint64 ATotal) : Progress(AProgress), Total(ATotal) {}
    const TWOTImportProgress *Progress;
    qint64 Total;
    qint64 Done = 0;
    int LastPercent = -1;
    QElapsedTimer SinceReport;
};

thread_local TState *Current = nullptr;

} // namespace

TScope::TScope(const TWOTImportProgress &AProgress, qint64 ATotalRows) : FPrevious(Current)
{
    // The total is at least 1, so the percentage below never divides by zero.
    auto *state = new TState(&AProgress, std::max<qint64>(1, ATotalRows));
    state->SinceReport.start();
    Current = state;
}

TScope::~TScope()
{
    delete Current;
    Current = static_cast<TState *>(FPrevious);
}

void Tick()
{
    TState *state = Current;
    if (!state)
        return;
    if (state->Progress->Cancel && state->Progress->Cancel->load(std::memory_order_relaxed))
        throw EWOTImportCancelled(QStringLiteral("Import wykazu przerwano."));
    ++state->Done;
    if (!state->Progress->OnProgress)
        return;
    // Capped at 99 while ticking: 500 of 2000 rows gives 25, and ticks past the total still give
    // 99.
    const int percent = static_cast<int>(std::min<qint64>(99, state->Done * 100 / state->Total));
    // A new percentage, or a tenth of a second gone: often enough for a progress bar, seldom
    // enough not to slow the import down.
    if (percent != state->LastPercent || state->SinceReport.elapsed() >= 100) {
        state->LastPercent = percent;
        state->SinceReport.restart();
        state->Progress->OnProgress(state->Done, percent);
    }
}

qint64 CountSourceLines(const QString &ASourceDir)
{
    using namespace WOTImportFiles;
    qint64 lines = 0;
    for (const TWOTImportFile *file : {&Okresy, &Czynnosci, &Stacje, &StacjeCzynnosci, &StacjeWezlowe, &Odleglosci}) {
        QFile f(QDir(ASourceDir).filePath(file->Name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray chunk;
        // Counts LF bytes in 1 MiB chunks, so a last line without LF is not counted; a file that
        // cannot be opened adds nothing.
        while (!(chunk = f.read(1 << 20)).isEmpty())
            lines += chunk.count('\n');
    }
    return lines;
}

} // namespace WOTImportProgress
