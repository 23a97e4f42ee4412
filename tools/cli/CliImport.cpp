// import: a new database from a folder of CSV files.

#include "CliContext.h"
#include "DysStopSignals.h"
#include "import/WOTImporter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

int CmdImport(TCliContext &AContext)
{
    const QStringList &args = AContext.Options().Args;
    // Exactly two arguments: the folder the CSV files are read from and the database file that is
    // written.
    if (args.size() != 2)
        throw TUsageError{QStringLiteral("Polecenie import wymaga dwóch argumentów: KATALOG PLIK.")};
    // Declared outside the try so it outlives it; on a stop the catch rethrows, so the summary is
    // only used after a complete import.
    TWOTImportSummary summary;
    try {
        summary = WOTImport(args[0], args[1]);
    } catch (EStopRequested &e) {
        e.SetMessage(e.Message() + QStringLiteral(" Import nie został dokończony, plik %1 pozostał bez zmian.")
                                       .arg(QDir::toNativeSeparators(QFileInfo(args[1]).absoluteFilePath())));
        throw;
    }
    // Said on the error stream, so that the output keeps its form.
    if (!summary.Warnings.isEmpty())
        AContext.Err() << WOTImportWarningsText(summary) << Qt::endl;
    const TCliOptions &options = AContext.Options();
    // One list feeds both the JSON object and the table, so a field added here appears in each;
    // the plain text comes from WOTImportSummaryText instead.
    const QList<QPair<QString, QVariant>> fields = {
        {QStringLiteral("plik"), summary.OutFile},
        {QStringLiteral("okresy"), summary.Okresy},
        {QStringLiteral("czynnosci"), summary.Czynnosci},
        {QStringLiteral("stacje"), summary.Stacje},
        {QStringLiteral("stacje_wiersze"), summary.StacjeWiersze},
        {QStringLiteral("stacje_czynnosci"), summary.StacjeCzynnosci},
        {QStringLiteral("stacje_wezlowe"), summary.StacjeWezlowe},
        {QStringLiteral("odleglosci"), summary.Odleglosci},
        {QStringLiteral("czas_ms"), summary.ElapsedMs},
    };
    if (options.Json) {
        QJsonObject object;
        for (const auto &field : fields)
            object.insert(field.first, QJsonValue::fromVariant(field.second));
        AContext.Out() << CliJson(QJsonDocument(object), QJsonDocument::Indented);
    } else if (options.TableFormat()) {
        TDysReport report = CliReport(AContext, QStringLiteral("Import wykazu WOT"));
        QStringList row;
        for (const auto &field : fields) {
            report.Header << field.first;
            // The column kind follows the value's type: the output file's name is a string and
            // becomes text, the other values integers.
            report.ColumnKinds << (field.second.typeId() == QMetaType::QString ? TDysColumnKind::Text
                                                                              : TDysColumnKind::Integer);
            row << field.second.toString();
        }
        report.Rows << row;
        CliWriteReport(AContext, report);
    } else {
        AContext.Out() << WOTImportSummaryText(summary) << Qt::endl;
    }
    // A stop asked for while the files were being put in place: that step is finished rather
    // than left half way, and the import is whole.
    if (const int signal = DysStopSignals::Received())
        AContext.Err() << EStopRequested(signal).Message()
                       << QStringLiteral(" Przerwanie przyszło podczas zamiany plików: import został dokończony.")
                       << Qt::endl;
    // Still success: a stop noticed only here came after the import had finished.
    return 0;
}
