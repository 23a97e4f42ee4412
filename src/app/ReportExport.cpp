/*
 * Holds the one table of export formats and the helpers every window uses with it. A window looks
 * up a format's captions, builds a suggested name from the report's title and day, and passes the
 * chosen name to SaveReport, which picks the writer by the format.
 */
#include "ReportExport.h"

#include "export/XlsxReport.h"
#include "uReport.h"

#include <QDir>

const QList<TReportFormatInfo> &ReportFormats()
{
    // Built once, on the first call, and returned by reference for the program's life; its order
    // is the order the menus list the formats in.
    static const QList<TReportFormatInfo> formats = {
        {TReportFormat::Pdf, QStringLiteral("Zapisz jako &PDF..."), QStringLiteral("Zapisz jako PDF"),
         QStringLiteral("Dokument PDF (*.pdf)"), QStringLiteral(".pdf")},
        {TReportFormat::Csv, QStringLiteral("&Eksportuj do CSV..."), QStringLiteral("Eksportuj do CSV"),
         QStringLiteral("Plik CSV (*.csv)"), QStringLiteral(".csv")},
        {TReportFormat::Xlsx, QStringLiteral("Eksportuj do E&xcela..."), QStringLiteral("Eksportuj do Excela"),
         QStringLiteral("Skoroszyt programu Excel (*.xlsx)"), QStringLiteral(".xlsx")},
    };
    return formats;
}

const TReportFormatInfo &ReportFormatInfo(TReportFormat AFormat)
{
    for (const TReportFormatInfo &info : ReportFormats())
        if (info.Format == AFormat)
            return info;
    // A format missing from the table gets the first entry, PDF.
    return ReportFormats().first();
}

QString SuggestedReportFileName(const TDysReport &AReport, const QDate &ADay, const QString &AFolder,
                                TReportFormat AFormat)
{
    QString name = AReport.Title;
    // Only blanks are replaced: a title "Tabela stacji" saved as CSV gives Tabela_stacji_, then
    // the day as yyyy-MM-dd, then .csv, inside AFolder.
    name.replace(u' ', u'_');
    return QDir(AFolder).filePath(name + u'_' + ADay.toString(Qt::ISODate) + ReportFormatInfo(AFormat).Suffix);
}

void SaveReport(const TDysReport &AReport, TReportFormat AFormat, const QString &AFileName)
{
    switch (AFormat) {
    case TReportFormat::Pdf: SaveReportPdf(AReport, AFileName); return;
    case TReportFormat::Csv: SaveReportCsv(AReport, AFileName); return;
    case TReportFormat::Xlsx: SaveXlsxReport(AReport, AFileName); return;
    }
}
