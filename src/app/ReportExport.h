#pragma once
// The ways a result leaves a window as a file, one table of them for every window: the
// command's caption, the save dialog's caption and filter, the file's suffix, and the writer.
// A window asks for the file name its own way (a test answers in place of the dialog) and
// hands the name to SaveReport.

#include "DysReport.h"

#include <QDate>
#include <QList>
#include <QString>

enum class TReportFormat { Pdf, Csv, Xlsx };

struct TReportFormatInfo {
    TReportFormat Format;
    QString Command;       // the menu command: "Zapisz jako &PDF..."
    QString DialogCaption; // the save dialog's caption: "Zapisz jako PDF"
    QString Filter;        // the dialog's filter: "Dokument PDF (*.pdf)"
    QString Suffix;        // ".pdf"
};

// Every format, in the order the menus list them.
const QList<TReportFormatInfo> &ReportFormats();
const TReportFormatInfo &ReportFormatInfo(TReportFormat AFormat);

// The name a save dialog suggests: the report's title (blanks as '_') and the day the result
// is for, not the day it is saved, in AFolder.
QString SuggestedReportFileName(const TDysReport &AReport, const QDate &ADay, const QString &AFolder,
                                TReportFormat AFormat);

// Writes AReport to AFileName in AFormat through the safe-write path; raises MvException when
// the file cannot be written (the name keeps what it had).
void SaveReport(const TDysReport &AReport, TReportFormat AFormat, const QString &AFileName);
