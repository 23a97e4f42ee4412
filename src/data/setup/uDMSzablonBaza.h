#pragma once
// The template database module: one connection, where the database lives (server and file),
// and the rule that turns the location into connection parameters.

#include "access/DbAccess.h"

#include <QString>

class TdmSzablonBaza {
public:
    TdmSzablonBaza();
    virtual ~TdmSzablonBaza();
    TdmSzablonBaza(const TdmSzablonBaza &) = delete;
    TdmSzablonBaza &operator=(const TdmSzablonBaza &) = delete;

    // Server name; empty (or blanks) = the local embedded engine.
    const QString &DBSerwer() const { return FDBSerwer; }
    // Database file path (on the server when a server is named).
    const QString &DBNazwaPliku() const { return FDBNazwaPliku; }
    // A value equal to the current one (ignoring case) changes nothing; any other value is
    // refused while the connection is open.
    void SetDBSerwer(const QString &AValue);
    void SetDBNazwaPliku(const QString &AValue);
    // The default file path relative to the program's folder; begins with a separator.
    const QString &DBNazwaPlikuDomyslna() const { return FDBNazwaPlikuDomyslna; }

    // The folder the default file path is relative to: the program's own folder unless a
    // caller (a test, the command-line tool) says otherwise.
    const QString &ProgramDir() const { return FProgramDir; }
    void SetProgramDir(const QString &ADir) { FProgramDir = ADir; }

    // Derives the connection's location parameters from the server and file names.
    virtual void PrepareDatabase();
    // Opens the connection unless it is open already.
    virtual void ConnectWithDatabase();
    // Refuses (MvException) a local database name that is a folder, a device, a pipe or a
    // socket.
    static void RequireRegularFile(const QString &AFile);

    TDbConnection adcSesja;

protected:
    QString FDBNazwaPlikuDomyslna;
    // Where an installed copy of the default file lies, relative to the program's folder;
    // taken when the default file is missing and this one exists. Empty: no such place.
    QString FDBNazwaPlikuZainstalowana;

private:
    void CheckNotConnected() const;

    QString FDBSerwer;
    QString FDBNazwaPliku;
    QString FProgramDir;
};
