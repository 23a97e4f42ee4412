#include "uReport.h"

#include "DysCsv.h"
#include "DysSafeFile.h"
#include "MvExceptions.h"

#include <QBuffer>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {

// A column of numbers (every non-empty cell a number) is set flush right.
bool IsNumberColumn(const TDysReport &AReport, int AColumn)
{
    bool any = false;
    for (const QStringList &row : AReport.Rows) {
        const QString cell = row.value(AColumn).trimmed();
        if (cell.isEmpty())
            continue;
        const QString plain = DysCsv::PlainNumber(cell);
        bool ok = false;
        plain.toLongLong(&ok);
        if (!ok)
            return false;
        any = true;
    }
    return any;
}

// Margins of 15 mm on A4, portrait for narrow tables, landscape for wide ones.
QPageLayout SheetLayout(const TDysReport &AReport)
{
    const bool wide = AReport.Header.size() > 6;
    return QPageLayout(QPageSize(QPageSize::A4), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// Lays the document out on the page of a paint device, as print() does it.
void PrintDocument(QTextDocument &ADocument, QPagedPaintDevice &ADevice)
{
    ADocument.print(&ADevice);
}

} // namespace

QList<QList<int>> ReportColumnSlices(const TDysReport &AReport)
{
    const int count = static_cast<int>(AReport.Header.size());
    QList<int> all;
    for (int c = 0; c < count; ++c)
        all << c;
    const int heading = AReport.RowHeadingColumns;
    if (heading <= 0 || count - heading <= ReportSliceColumns)
        return {all};
    QList<int> headingColumns = all.mid(0, heading);
    QList<QList<int>> slices;
    for (int first = heading; first < count; first += ReportSliceColumns)
        slices << headingColumns + all.mid(first, ReportSliceColumns);
    return slices;
}

QString ReportHtml(const TDysReport &AReport, const QDateTime &AMade)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body style=\"font-family: 'DejaVu Sans', sans-serif; font-size: 9pt\">");
    html += QStringLiteral("<h2>%1</h2>").arg(AReport.Title.toHtmlEscaped());
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    for (const auto &fact : AReport.Facts)
        html += QStringLiteral("<tr><td>%1:&nbsp;&nbsp;</td><td><b>%2</b></td></tr>")
                    .arg(fact.first.toHtmlEscaped(), fact.second.toHtmlEscaped());
    html += QStringLiteral("</table><br>");

    QList<bool> numbers;
    for (int c = 0; c < AReport.Header.size(); ++c)
        numbers << IsNumberColumn(AReport, c);
    const QList<QList<int>> slices = ReportColumnSlices(AReport);
    for (qsizetype s = 0; s < slices.size(); ++s) {
        const QList<int> &columns = slices[s];
        // A slice of a split table starts a page of its own and says which columns it holds.
        if (slices.size() > 1) {
            const int heading = AReport.RowHeadingColumns;
            html += QStringLiteral("<p%1>Kolumny %2–%3 z %4</p>")
                        .arg(s > 0 ? QStringLiteral(" style=\"page-break-before: always\"") : QString())
                        .arg(columns.value(heading) - heading + 1)
                        .arg(columns.last() - heading + 1)
                        .arg(AReport.Header.size() - heading);
        }
        // Each column as wide as its widest text: a narrow table is not stretched over the page.
        // The numbers of a split table (the first naming column and the cells) are never
        // broken; a name wraps between its words.
        const bool split = slices.size() > 1;
        const QString keep = split ? QStringLiteral(" style=\"white-space: nowrap\"") : QString();
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                               "style=\"border-collapse: collapse; border-color: #808080\"><thead><tr>");
        for (const int c : columns)
            html += QStringLiteral("<th bgcolor=\"#e0e0e0\"%1>%2</th>")
                        .arg(c >= AReport.RowHeadingColumns ? keep : QString(), AReport.Header[c].toHtmlEscaped());
        html += QStringLiteral("</tr></thead><tbody>");
        for (const QStringList &row : AReport.Rows) {
            html += QStringLiteral("<tr>");
            for (const int c : columns)
                html += QStringLiteral("<td%1%2>%3</td>")
                            .arg(numbers.value(c) ? QStringLiteral(" align=\"right\"") : QString(),
                                 c >= AReport.RowHeadingColumns || c == 0 ? keep : QString(),
                                 row.value(c).toHtmlEscaped());
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</tbody></table>");
    }
    html += QStringLiteral("<p style=\"font-size: 8pt\">Sporządzono: %1</p></body></html>")
                .arg(AMade.toString(QStringLiteral("dd-MM-yyyy HH:mm")));
    return html;
}

std::unique_ptr<QTextDocument> ReportDocument(const TDysReport &AReport, const QDateTime &AMade)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setHtml(ReportHtml(AReport, AMade));
    document->setMetaInformation(QTextDocument::DocumentTitle, AReport.Title);
    return document;
}

void SaveReportPdf(const TDysReport &AReport, const QString &AFileName)
{
    // The PDF writer would open the name itself (through a link planted there); it writes
    // into memory instead and the file is written safely (DysSafeFile.h), so a failure
    // leaves an existing file as it was.
    QBuffer pdf;
    pdf.open(QBuffer::WriteOnly); // memory only
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(AReport.Title);
        writer.setCreator(QStringLiteral("Dystanser"));
        writer.setPageLayout(SheetLayout(AReport));
        writer.setResolution(300);
        const std::unique_ptr<QTextDocument> document = ReportDocument(AReport);
        PrintDocument(*document, writer);
    }
    DysSafeFile::Write(AFileName, pdf.data());
}

void PrintReportPreview(const TDysReport &AReport, QWidget *AParent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(SheetLayout(AReport));
    printer.setDocName(AReport.Title);
    const std::unique_ptr<QTextDocument> document = ReportDocument(AReport);
    QPrintPreviewDialog preview(&printer, AParent);
    preview.setObjectName(QStringLiteral("FPrintPreview"));
    preview.setWindowTitle(QStringLiteral("Podgląd wydruku – %1").arg(AReport.Title));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter *APrinter) {
        // Printing to a PDF file (chosen in the print dialog): the printer would open the name
        // itself, through a link planted there; the same sheet is saved safely instead and the
        // printer is given nothing to write.
        if (APrinter->outputFormat() == QPrinter::PdfFormat && !APrinter->outputFileName().isEmpty()) {
            try {
                SaveReportPdf(AReport, APrinter->outputFileName());
            } catch (const Exception &e) {
                QMessageBox::warning(&preview, preview.windowTitle(), e.Message());
            }
            return;
        }
        PrintDocument(*document, *APrinter);
    });
    preview.exec();
}

QList<QStringList> ReportCsvLines(const TDysReport &AReport)
{
    const auto plain = [](const QStringList &ALine) {
        QStringList fields;
        for (const QString &field : ALine)
            fields << DysCsv::PlainNumber(field);
        return fields;
    };
    QList<QStringList> lines = {{AReport.Title}};
    for (const auto &fact : AReport.Facts)
        lines << plain({fact.first, fact.second});
    lines << QStringList() << AReport.Header;
    for (const QStringList &row : AReport.Rows)
        lines << plain(row);
    return lines;
}

void SaveReportCsv(const TDysReport &AReport, const QString &AFileName)
{
    QList<QStringList> rows = ReportCsvLines(AReport);
    const QStringList title = rows.takeFirst();
    DysSafeFile::Write(AFileName, DysCsv::FileBytes(title, rows, true));
}
