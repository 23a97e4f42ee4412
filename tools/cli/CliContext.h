#pragma once
// What every command of dystanser-cli shares: the options, the output streams and the
// distance data module opened on the chosen list.

#include "DysReport.h"
#include "MvExceptions.h"

#include <QDate>
#include <QJsonDocument>
#include <QStringList>
#include <QTextStream>
#include <memory>

class DistanceTable;
class TDMWOT;
struct TDysReport;
class TWOTStationData;
class TWOTStationsList;

// A wrong command line: usage text on standard error, exit code 2.
struct TUsageError {
    QString Message;
};

struct TCliOptions {
    QString DBFileName; // --db
    QString DBServer;   // --server
    QDate Date;         // --date, today by default
    bool Json = false;  // --json, --format json
    bool Csv = false;   // --format csv: ';'-separated, a header line, UTF-8 without a byte-order mark
    bool Xlsx = false;  // --format xlsx: an Excel workbook (to --output, or to a standard output that is no terminal)
    QString Output;     // --output: the file the result goes to instead of standard output
    QStringList Args;   // the command's positional arguments
    // The result is a table in a file format (CSV or XLSX), written by CliWriteReport.
    bool TableFormat() const { return Csv || Xlsx; }
    // Command options (each command reads those it knows).
    QString Filter;
    QStringList Types;
    bool Border = false;
    bool Junction = false;
    QStringList Via;
    QString Transition1, Junction1, Transition2, Junction2;
    // serve: the address and port to listen on, no access log.
    QString Listen;
    QString Port;
    bool Quiet = false;
    // table: the stations of a file as well, the full matrix instead of the triangle.
    QString FromFile;
    bool Matrix = false;
    // diff: the file of relations whose minimal distances are compared.
    QString Relations;
};

// Raises MvException (MvPlRes::SNoEditionForDate) when no edition of the list read by AData
// is in force on ADate.
void CliRequireEdition(TDMWOT &AData, const QDate &ADate);

class TCliContext {
public:
    explicit TCliContext(TCliOptions AOptions);
    ~TCliContext();

    const TCliOptions &Options() const { return FOptions; }
    QTextStream &Out() { return FOut; }
    QTextStream &Err() { return FErr; }

    // The distance data module with the list of the chosen date read (opened on first use).
    TDMWOT &Data();
    // The distance data module with its location set (Located) and connected (Connected),
    // no list read yet.
    TDMWOT &Located();
    // Another data module on the same database, located as Located() and connected (no
    // list read): a connection of its own for a thread of the service.
    std::unique_ptr<TDMWOT> NewConnection() const;
    TDMWOT &Connected();
    // The same, for the commands that work on the stations: a date outside every edition
    // of the list is refused (the list would be empty or hold stations of no edition).
    TDMWOT &ListData();
    // The list of the chosen date has been read (Data()).
    bool ListRead() const { return FRead; }
    // A station given by number (digits, leading zeros allowed) or by its exact name (any
    // letter case); an unknown one raises MvException with a Polish message.
    TWOTStationData *ResolveStation(const QString &AText);
    // With --output (any format but xlsx, which CliWriteReport writes itself) what the
    // command wrote to Out() is held and written to the file here, through the safe-write
    // path; the file keeps what it had when this is not called (the command failed) or the
    // command wrote nothing.
    void SaveOutput();

private:
    std::unique_ptr<TDMWOT> MakeLocated() const;

    TCliOptions FOptions;
    // What Out() holds with --output; declared before the stream, which writes into it.
    QString FOutputText;
    QTextStream FOut;
    QTextStream FErr;
    std::unique_ptr<TDMWOT> FData;
    bool FRead = false;
    bool FEditionChecked = false;
};

// Control characters (CR, ESC, NUL, DEL, the C1 controls such as U+009B) and bidirectional
// controls (U+202E, ...): they must reach neither a terminal nor the next program raw.
bool CliUnsafeCharacter(QChar AChar);
// A text as it may be written to the text and CSV outputs: those characters become '?'.
QString CliPrintable(const QString &AText);
// A JSON document as written to the output: those characters escaped as \uXXXX.
QByteArray CliJson(const QJsonDocument &ADocument, QJsonDocument::JsonFormat AFormat);
// One line of the --format csv output (without its end), every field printable.
QString CliCsvLine(const QStringList &AFields);

// When the output could not be written because its reader went away (a closed pipe), ends
// the process quietly by SIGPIPE (exit status 141 in a shell), as Unix tools end.
void CliEndIfOutputClosed(QTextStream &AOut);

// A table in the --format csv form (fields printable), written to the output.
void CliWriteCsv(QTextStream &AOut, const QStringList &AHeader, const QList<QStringList> &ARows);

// A command's table as a result leaving the tool: the title, and the facts every result
// carries, as the window's sheets carry them (program and version; the list's edition and the
// calculation day once the list was read); the command adds what the table is of (a
// relation, a filter).
TDysReport CliReport(TCliContext &AContext, const QString &ATitle);

// Writes a command's table in the table format asked for: --format csv its Header and Rows
// as CliWriteCsv writes them; --format xlsx an Excel workbook of the whole report, to
// --output through the safe-write path, else to standard output (main refuses a terminal).
void CliWriteReport(TCliContext &AContext, const TDysReport &AReport);

// The commands; each returns the process's exit code.
int CmdStations(TCliContext &AContext);
int CmdEditions(TCliContext &AContext);
int CmdImport(TCliContext &AContext);
int CmdMin(TCliContext &AContext);
int CmdRoute(TCliContext &AContext);
int CmdBatch(TCliContext &AContext);
int CmdCheck(TCliContext &AContext);
int CmdServe(TCliContext &AContext);
int CmdTable(TCliContext &AContext);

// The sheet of a computed distance table with the tool's facts (program, edition, day): the
// rows its CSV output holds.
TDysReport CliTableReport(TDMWOT &AData, const DistanceTable &ATable);
int CmdHistory(TCliContext &AContext);
int CmdDiff(TCliContext &AContext);
