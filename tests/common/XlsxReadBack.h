#pragma once
// An .xlsx file read back by another program than the one that wrote it: python3 with
// openpyxl (Debian's python3-openpyxl), so that a test sees the cells as a spreadsheet
// program sees them, not as our own writer meant them.

#include <QList>
#include <QString>

struct TXlsxCell {
    enum class TType { Empty, Text, Number };
    TType Type = TType::Empty;
    QString Text;    // a text cell's text
    double Value = 0; // a number cell's value
    bool Bold = false;

    bool IsText(const QString &AText) const { return Type == TType::Text && Text == AText; }
    bool IsNumber(double AValue) const { return Type == TType::Number && Value == AValue; }
};

struct TXlsxSheet {
    QString Error;       // why the file could not be read; empty when it was
    QString Name;        // the sheet's name
    QString FreezePanes; // the first cell below and right of the frozen panes ("A9"), empty for none
    QList<QList<TXlsxCell>> Rows; // every row up to the last used one, every column up to the last used one
    QList<double> ColumnWidths;   // per column of Rows' width; 0 when the file sets none

    // The row's cells as a spreadsheet shows their values: texts as they are, numbers as
    // whole numbers, an empty cell as an empty text.
    QStringList Values(int ARow) const;
};

// A python3 on PATH that can import openpyxl; empty when there is none.
QString XlsxReaderProgram();

// The first sheet of AFile.
TXlsxSheet ReadXlsx(const QString &AFile);
