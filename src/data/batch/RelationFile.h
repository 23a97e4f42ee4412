#pragma once
// A file of relations as an office keeps them: one relation a line, station 1 and station 2
// (a number or a name), optionally the day to compute it for and stations to go through.
// What a spreadsheet or a text editor saves is read as it comes:
//
// - the text is UTF-8 (with or without the byte-order mark a spreadsheet writes) or
//   windows-1250 (an older Polish Windows program): a line that is not valid UTF-8 is read as
//   windows-1250, and so is every line after it (a file has one encoding); after a byte-order
//   mark every line is UTF-8;
// - the fields are separated by ';', a tab or ',': the first line holding one of them decides,
//   in that order, for the whole file; a field in double quotes may hold the separator ("" is
//   a quote inside it);
// - a first line naming the columns (stacja1, stacja2, data, przez, in any letter case, with
//   or without Polish letters and blanks) is a header: the columns are then taken by name,
//   others are passed over. Without one the fields are station 1, station 2, then a day when
//   the third field is written as one, then the stations to go through;
// - a day is YYYY-MM-DD, DD-MM-YYYY or DD.MM.YYYY;
// - the stations to go through are further fields, or one field with them separated by '|'
//   (or ',', when ',' does not separate the fields).
//
// Each line keeps its number in the file. A line that cannot be a relation is answered with
// the reason (a relation with Error set); it never ends the file. Only QtCore: the window and
// the tool read through here, the fuzz target too.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringDecoder>

struct RelationLine {
    int Line = 0; // 1 for the file's first line
    // The fields as written (quotes taken off), the line's end and byte-order mark aside.
    QStringList Fields;
    QString Station1;
    QString Station2;
    // The day the relation is for; invalid when the line names none (the calculation day).
    QDate Date;
    QStringList Via;
    // Why the line is no relation; empty for a relation.
    QString Error;

    bool IsRelation() const { return Error.isEmpty(); }
};

// Reads the lines of one file in order, one at a time (the tool answers a line as it comes
// from a pipe); the separator and header are decided by the lines already read.
class RelationLineParser {
public:
    // The longest line read; a longer one is a line with the reason (the tool's reader
    // passes over its bytes, see TooLongLine).
    static constexpr qsizetype MaxLine = 64 * 1024;
    // The most stations to go through on one line.
    static constexpr int MaxVia = 32;

    RelationLineParser();

    // Line ALineNumber without its "\n". False for a line that holds no relation and needs no
    // answer (blank, or the header); else ALine is the relation or the reason it is none.
    bool Take(QByteArray ABytes, int ALineNumber, RelationLine &ALine);
    // The answer for a line over MaxLine bytes, which was not read.
    static RelationLine TooLongLine(int ALineNumber);

    // The separator decided on; a null QChar while no line has held one.
    QChar Separator() const { return FSeparator; }
    bool HasHeader() const { return FHeader; }
    // Windows-1250 was met (every later line is read so).
    bool Windows1250() const { return FWindows1250; }

    // A day as a line gives it; invalid for anything else (a year outside 1900–2100 too).
    static QDate ParseDate(const QString &AText);

private:
    enum class TColumn { Ignored, Station1, Station2, Date, Via };

    QString Decode(QByteArray ABytes);
    QStringList Split(const QString &AText) const;
    bool ReadHeader(const QStringList &AFields);

    bool FFirst = true;
    bool FUtf8Bom = false;
    bool FWindows1250 = false;
    bool FHeader = false;
    QChar FSeparator;
    QList<TColumn> FColumns; // by the header
    QStringDecoder FUtf8;
    QStringDecoder FCp1250;
};

// Every line of a whole file: the relations and the refused lines, in file order. At most
// MaxLines lines are read; when the file has more, a last line says so.
struct RelationFile {
    static constexpr int MaxLines = 100000;
    QList<RelationLine> Lines;
    QChar Separator;
    bool HasHeader = false;
    bool Windows1250 = false;
};
RelationFile ReadRelationFile(const QByteArray &ABytes);
