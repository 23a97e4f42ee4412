#pragma once
// A result as an Excel workbook (.xlsx) of one sheet: the heading block (the report's title,
// then its facts as label and value rows), an empty row, the header row in bold and frozen
// on screen, then the rows. A column the report calls Integer holds number cells (the grid's
// thousands separators, no-break spaces included, are dropped; a cell that is no whole
// number stays text), every other column text cells, so a station number such as 030110
// keeps its leading zero. Columns are as wide as their content.
//
// The library writes only to a file name; it is given a name in a private folder made for
// the purpose, the bytes are read back and the folder removed. Every failure raises
// MvException naming the file the user asked for.

#include "DysReport.h"

#include <QByteArray>
#include <QString>

// The workbook's bytes, made in a private folder of the temporary folder (for a standard
// output that is a pipe or a file). AShownName names the result in a failure's message.
QByteArray XlsxReportBytes(const TDysReport &AReport, const QString &AShownName);

// Writes the workbook to AFileName through the safe-write path (DysSafeFile); the private
// folder is made beside the file. The name keeps what it had when anything fails.
void SaveXlsxReport(const TDysReport &AReport, const QString &AFileName);

// The whole number a cell of an Integer column stands for: the text without its thousands
// separators (spaces, no-break spaces). False when the text is no whole number.
bool XlsxWholeNumber(const QString &AText, qint64 &ANumber);
