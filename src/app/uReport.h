#pragma once
// A result on paper, in a PDF and in a CSV file. One sheet per result: the title, the facts
// (program and version, list edition, calculation date, relation, ...), the table with its
// heading repeated on every page, and when the sheet was made. A4, Polish letters embedded
// (the PDF carries the fonts it uses).

#include "DysReport.h"

#include <QDateTime>
#include <memory>

class QTextDocument;
class QWidget;

// A table with row-naming columns (TDysReport::RowHeadingColumns) and more other columns
// than fit across a landscape A4 page is printed in slices of this many columns: a station
// number each (14 mm at 9 pt with its padding) beside a number and a station name, within
// the page less its margins and the sheet's own 2 cm on each side.
constexpr int ReportSliceColumns = 10;
// The columns of each slice of the printed table, in order: every column in one slice, or
// for a split table the naming columns followed by the next ReportSliceColumns others.
QList<QList<int>> ReportColumnSlices(const TDysReport &AReport);

// The sheet as HTML for QTextDocument: the heading row in <thead>, so a table running over
// several pages repeats it.
QString ReportHtml(const TDysReport &AReport, const QDateTime &AMade = QDateTime::currentDateTime());
std::unique_ptr<QTextDocument> ReportDocument(const TDysReport &AReport,
                                              const QDateTime &AMade = QDateTime::currentDateTime());

// Writes the sheet as an A4 PDF file; a file that cannot be written raises MvException.
void SaveReportPdf(const TDysReport &AReport, const QString &AFileName);
// Qt's print preview of the sheet, printing from there (modal).
void PrintReportPreview(const TDysReport &AReport, QWidget *AParent);
// The sheet as the lines of a CSV file: the title, each fact as label and value (what the
// printed sheet says above the table: program, list edition, date, relation, figure, a
// note on the result), an empty line, the heading and the rows; numbers without
// thousands separators.
QList<QStringList> ReportCsvLines(const TDysReport &AReport);
// The sheet as a CSV file for a spreadsheet (ReportCsvLines): ';', UTF-8 with a byte-order
// mark. Raises MvException when the file cannot be written; an existing file is replaced
// only by a complete one.
void SaveReportCsv(const TDysReport &AReport, const QString &AFileName);
