// import: a new database from a folder of CSV files.

#include "CliContext.h"
#include "WOTImporter.h"

int CmdImport(TCliContext &AContext)
{
    const QStringList &args = AContext.Options().Args;
    if (args.size() != 2)
        throw TUsageError{QStringLiteral("Polecenie import wymaga dwóch argumentów: KATALOG PLIK.")};
    const TWOTImportSummary summary = WOTImport(args[0], args[1]);
    AContext.Out() << WOTImportSummaryText(summary) << Qt::endl;
    return 0;
}
