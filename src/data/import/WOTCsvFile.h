#pragma once
// One CSV file of an import source: a header line naming the columns (any order, names
// ignoring case), then data lines split at ';', fields trimmed, empty lines skipped, UTF-8
// with or without a byte-order mark, LF or CR LF line ends.
//
// Every problem is an MvException worded "file, wiersz N: what is wrong"; a caller that
// wants every problem of a file catches per line and calls Next() again, which goes on
// with the following line.

#include "import/WOTImportFiles.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// "YYYY-MM-DD" exactly; an invalid date for anything else.
QDate WOTIsoDate(const QString &AText);

class TWOTCsvFile {
public:
    // Reads ADir/AFile.Name whole and checks its header: every required column present,
    // none unknown, none twice.
    TWOTCsvFile(const QString &ADir, const TWOTImportFile &AFile);

    const QString &Name() const { return FName; }
    // The line number (1-based) of the current line.
    int Line() const { return FLine; }

    // Moves to the next data line (empty lines skipped); false at the end. A line with the
    // wrong number of fields is refused, and the next call goes on after it.
    bool Next();

    bool Has(const QString &AColumn) const { return FColumns.contains(AColumn); }

    // A column asked for by name; the name is looked up once, not on every line.
    struct TColumn {
        QString Name;
        int Index;
    };
    TColumn Column(const QString &AName) const { return {AName, FColumns.value(AName, -1)}; }

    // The field as written (trimmed).
    const QString &Raw(const TColumn &AColumn) const { return FFields.at(AColumn.Index); }
    // Text of at most AMaxLength characters; ARequired refuses an empty one.
    QString Text(const TColumn &AColumn, int AMaxLength, bool ARequired) const;
    // Digits with an optional minus, within AMin..AMax.
    int Integer(const TColumn &AColumn, int AMin, int AMax) const;
    // A positive identifier.
    int Id(const TColumn &AColumn) const { return Integer(AColumn, 1, WOTImportFiles::MaxId); }
    // 0 or 1.
    bool Flag(const TColumn &AColumn) const;
    // YYYY-MM-DD.
    QDate Date(const TColumn &AColumn) const;

    // The same by column name.
    const QString &Raw(const QString &AName) const { return Raw(Column(AName)); }
    QString Text(const QString &AName, int AMaxLength, bool ARequired) const
    {
        return Text(Column(AName), AMaxLength, ARequired);
    }
    int Integer(const QString &AName, int AMin, int AMax) const { return Integer(Column(AName), AMin, AMax); }
    int Id(const QString &AName) const { return Id(Column(AName)); }
    bool Flag(const QString &AName) const { return Flag(Column(AName)); }

    // The validity range of the line: columns od and do, od not after do.
    std::pair<QDate, QDate> Range() const;

    // Refuses the current line, saying why (AText, in Polish).
    [[noreturn]] void Fail(const QString &AText) const;
    // Refuses line ALine of the file AFile with AText.
    [[noreturn]] static void FailAt(const QString &AFile, int ALine, const QString &AText);

private:
    QString LineText(qsizetype AIndex) const;
    void DecodeCheck(const QByteArray &ABytes) const;
    void ReadHeader(const QStringList &ARequired, const QStringList &AOptional);

    QString FName;
    QList<QByteArray> FLines;
    QHash<QString, int> FColumns;
    TColumn FFrom, FTo;
    QStringList FFields;
    qsizetype FIndex = -1;
    int FLine = 0;
};

// A text in the „quotes” the importer's messages put around names and values.
QString WOTQuoted(const QString &AText);
