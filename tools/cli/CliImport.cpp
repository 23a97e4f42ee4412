// import: a new database from a folder of CSV files.

#include "CliContext.h"
#include "DysStopSignals.h"
#include "WOTImporter.h"

#include <QDir>
#include <QFileInfo>

int CmdImport(TCliContext &AContext)
{
    const QStringList &args = AContext.Options().Args;
    if (args.size() != 2)
        throw TUsageError{QStringLiteral("Polecenie import wymaga dwóch argumentów: KATALOG PLIK.")};
    TWOTImportSummary summary;
    try {
        summary = WOTImport(args[0], args[1]);
    } catch (EStopRequested &e) {
        e.SetMessage(e.Message() + QStringLiteral(" Import nie został dokończony, plik %1 pozostał bez zmian.")
                                       .arg(QDir::toNativeSeparators(QFileInfo(args[1]).absoluteFilePath())));
        throw;
    }
    AContext.Out() << WOTImportSummaryText(summary) << Qt::endl;
    // A stop asked for while the files were being put in place: that step is finished rather
    // than left half way, and the import is whole.
    if (const int signal = DysStopSignals::Received())
        AContext.Err() << EStopRequested(signal).Message()
                       << QStringLiteral(" Przerwanie przyszło podczas zamiany plików: import został dokończony.")
                       << Qt::endl;
    return 0;
}
