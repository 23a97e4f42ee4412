#pragma once
// The program's small data-access layer over the Firebird client library (object API):
// a connection opened from a parameter list, statements with named parameters whose rows
// are fetched all at once into memory, a client-side index on one integer column for
// per-key lookups, and engine errors turned into exceptions that carry the engine's list
// of (code, message).
//
// The program itself only reads, through read-only transactions. Writing (creating a
// database, executing statements in a read-write transaction, switching a database to
// read-only) is there for the importer alone.

#include "MvExceptions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <span>
#include <vector>

struct TDbEngineErrorItem {
    int ErrorCode = 0;  // the engine's numeric code (a gds code such as 335544344)
    QString Message;    // the engine's text for that entry
};

// Any failure reported by the database engine. The message joins the entries' texts.
class EDbEngineError : public Exception {
public:
    EDbEngineError(const QString &AMessage, QList<TDbEngineErrorItem> AErrors);
    QString ClassName() const override { return QStringLiteral("EDbEngineError"); }
    const QList<TDbEngineErrorItem> &Errors() const { return FErrors; }

private:
    QList<TDbEngineErrorItem> FErrors;
};

// The connection parameters, by the names the program's configuration uses.
struct TDbConnectionParams {
    QString User_Name;
    QString Password;
    QString RoleName;
    QString CharacterSet;
    QString Protocol;   // "local" (embedded engine) or "TCPIP"
    QString Server;     // host[/port] for TCPIP; ignored when local
    QString Database;   // file path (on the server for TCPIP)
};

enum class TDbAccess { ReadOnly, ReadWrite };

// The client library's own version text ("LI-V6.3.11.33637 Firebird 3.0"); the embedded
// engine comes with it. Asked without starting the engine or reading its settings.
QString DbClientVersion();

class TDbConnection {
public:
    TDbConnection();
    ~TDbConnection();
    TDbConnection(const TDbConnection &) = delete;
    TDbConnection &operator=(const TDbConnection &) = delete;

    TDbConnectionParams Params;

    // Attaches and starts one transaction that lives until Close (read-only, read committed
    // by default). Never asks for a login.
    void Open(TDbAccess AAccess = TDbAccess::ReadOnly);
    void Close();
    bool Connected() const;

    // Importer only: creates the database file named by Params and opens it read-write.
    // The file is made for writing once: UTF8, dialect 3, no space reserved for later
    // versions, synchronous writes off (the importer flushes the finished file itself).
    void CreateDatabase(int APageSize = 8192);
    // Importer only: commits the read-write transaction and starts a new one.
    void Commit();
    // Importer only: sets the database named by Params to read-only mode (no connection
    // may be open).
    void SetDatabaseReadOnly();
    // Importer only: runs one statement text exactly as written, without parameters (DDL,
    // and procedure bodies whose ":variables" are no parameters of ours).
    void ExecuteImmediate(const QString &ASQL);

    struct TImpl;
    TImpl &Impl() const { return *FImpl; }

private:
    std::unique_ptr<TImpl> FImpl;
};

// Rows held in memory: the result of a query, or a copy of one (a cloned cursor: the same
// rows with their own position).
class TDbDataSet {
public:
    int RecordCount() const { return static_cast<int>(FRows.size()); }
    int FieldCount() const { return static_cast<int>(FFieldNames.size()); }
    QString FieldName(int ACol) const { return FFieldNames.at(ACol); }
    // Column by name, case-insensitive; -1 when absent.
    int FindField(const QString &AName) const;
    // Column by name; raises MvException "Nie znaleziono pola: NAZWA" when absent.
    int FieldIndex(const QString &AName) const;

    const QVariant &Value(int ARow, int ACol) const { return FRows[static_cast<size_t>(ARow)][static_cast<size_t>(ACol)]; }
    bool IsNull(int ARow, int ACol) const { return Value(ARow, ACol).isNull(); }
    // Null reads as 0, empty text and an invalid date.
    qint64 AsInteger(int ARow, int ACol) const;
    QString AsString(int ARow, int ACol) const;
    QDate AsDate(int ARow, int ACol) const;

    // The client-side index: after IndexOn(col), RowsWithKey(k) gives the rows whose integer
    // column equals k, in delivery order (a range on the index).
    // The index is kept across re-opens of a query: it is rebuilt for the new rows.
    void IndexOn(int ACol);
    int IndexColumn() const { return FIndexCol; }
    std::span<const int> RowsWithKey(qint64 AKey) const;

    // Position of the data set's own cursor (for callers that scan as a cursor does).
    int RecNo = 0;

protected:
    void ResetRows();
    std::vector<QString> FFieldNames;
    std::vector<std::vector<QVariant>> FRows;

private:
    int FIndexCol = -1;
    std::vector<int> FIndexRows;                  // row numbers sorted by key, stable
    std::vector<std::pair<qint64, int>> FIndexKeys; // (key, first position in FIndexRows), sorted
};

// One statement on a connection. Named parameters are written ":name" in the text; one name
// may occur several times and every occurrence receives the same value. The statement is
// prepared once (on Prepare or first Open) and kept until the text changes or the
// connection closes.
class TDbQuery : public TDbDataSet {
public:
    explicit TDbQuery(TDbConnection &AConnection, QString ASQL = {});
    ~TDbQuery();
    TDbQuery(const TDbQuery &) = delete;
    TDbQuery &operator=(const TDbQuery &) = delete;

    void SetSQL(const QString &ASQL);
    const QString &SQL() const { return FSQL; }

    // A QDate is passed as a timestamp at midnight; integers, texts and null as they are.
    void SetParam(const QString &AName, const QVariant &AValue);
    void Prepare();
    bool Prepared() const;

    // Executes and fetches every row into memory.
    void Open();
    // Executes and fetches at most one row (a distance asked of the stored procedure).
    void OpenFirst();
    // Executes a statement that returns no rows (importer only).
    void Execute();
    void Close();
    bool Active() const { return FActive; }

    struct TImpl;

private:
    // Executes and keeps the rows that ARead takes from the engine (AFetch: all, first).
    template <typename ReadRow> void Fill(int AFetch, ReadRow &&ARead);

    TDbConnection &FConnection;
    QString FSQL;
    bool FActive = false;
    std::unique_ptr<TImpl> FImpl;
};
