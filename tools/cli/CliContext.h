#pragma once
// What every command of dystanser-cli shares: the options, the output streams and the
// distance data module opened on the chosen list.

#include "MvExceptions.h"

#include <QDate>
#include <QJsonDocument>
#include <QStringList>
#include <QTextStream>
#include <memory>

class TDMWOT;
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
    QStringList Args;   // the command's positional arguments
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
    // diff: the file of relations whose minimal distances are compared.
    QString Relations;
};

// A station the user named that the list does not give: an unknown number or name, or a name
// typed without Polish letters that fits several stations. The message is the one the user
// is shown; the suggestions are the closest names ("Czy chodziło o") or, for a name that fits
// several stations, those stations as "NUMER NAZWA".
class ECliStationRefused : public MvException {
public:
    enum class TKind { UnknownNumber, UnknownName, Ambiguous };
    ECliStationRefused(TKind AKind, const QString &AMessage, QStringList ASuggestions = {})
        : MvException(AMessage), FKind(AKind), FSuggestions(std::move(ASuggestions)) {}
    QString ClassName() const override { return QStringLiteral("ECliStationRefused"); }
    TKind Kind() const { return FKind; }
    const QStringList &Suggestions() const { return FSuggestions; }

private:
    TKind FKind;
    QStringList FSuggestions;
};

// A station given by number (digits, leading zeros allowed) or by its exact name (any letter
// case) in AStations; ECliStationRefused when the list does not give one. The closest names
// are sought in AAllNames (the names of AStations) when given, else in the list itself.
TWOTStationData *CliFindStation(const TWOTStationsList &AStations, const QString &AText,
                                const QStringList *AAllNames = nullptr);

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
    // A station given by number (digits, leading zeros allowed) or by its exact name (any
    // letter case); an unknown one raises MvException with a Polish message.
    TWOTStationData *ResolveStation(const QString &AText);

private:
    std::unique_ptr<TDMWOT> MakeLocated() const;

    TCliOptions FOptions;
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

// The commands; each returns the process's exit code.
int CmdStations(TCliContext &AContext);
int CmdEditions(TCliContext &AContext);
int CmdImport(TCliContext &AContext);
int CmdMin(TCliContext &AContext);
int CmdRoute(TCliContext &AContext);
int CmdBatch(TCliContext &AContext);
int CmdCheck(TCliContext &AContext);
int CmdServe(TCliContext &AContext);
int CmdDiff(TCliContext &AContext);
