#pragma once
// Building a WOT database file from a folder of CSV files (the format is described in
// docs/import-format.md). Everything is checked before the database is written; bad input
// is refused with a Polish message naming the file and the line, and leaves no file behind.
// The finished file is switched to read-only mode, so no engine ever writes to it again, and
// sealed (WOTSeal.h: its SHA-256 in "<file>.sha256" beside it). Both are written in a private
// working folder beside the target and put in place so that the pair on disk is always the
// old one or the new one (WOTImportCommit.h). A working folder left by an import that was
// killed is removed by the next import to the same target.

#include <QString>
#include <QStringList>

struct TWOTImportProgress;

struct TWOTImportSummary {
    QString OutFile;              // the database written (absolute path)
    int Okresy = 0;               // editions
    int Czynnosci = 0;            // functions
    int Stacje = 0;               // distinct stations
    int StacjeWiersze = 0;        // station rows (one per validity range)
    int StacjeCzynnosci = 0;      // function entries of stations
    int StacjeWezlowe = 0;        // junction entries of stations
    int Odleglosci = 0;           // junction-to-junction distances
    qint64 ElapsedMs = 0;         // time the whole import took
    QStringList Warnings;         // allowed but worth saying (file, line, what), Polish
};

// Reads ASourceDir, writes a new database to AOutFile (replacing an existing file only when
// everything succeeded). Raises MvException for bad input, EDbEngineError when the engine
// fails.
TWOTImportSummary WOTImport(const QString &ASourceDir, const QString &AOutFile);
// The same, reporting its progress and stopping on request (WOTImportProgress.h): a stopped
// import raises EWOTImportCancelled and leaves the target as it was.
TWOTImportSummary WOTImport(const QString &ASourceDir, const QString &AOutFile, const TWOTImportProgress &AProgress);

// Reads and checks ASourceDir as an import does, writing nothing and starting no database
// engine: raises MvException for the first problem, as WOTImport would. The counts of the
// summary are filled in (OutFile and ElapsedMs stay empty).
TWOTImportSummary WOTCheckSource(const QString &ASourceDir);

// The summary as the command-line tool prints it (Polish, several lines, no final newline).
QString WOTImportSummaryText(const TWOTImportSummary &ASummary);

// The warnings, one "Uwaga: ..." line each (no final newline); empty when there are none.
QString WOTImportWarningsText(const TWOTImportSummary &ASummary);

// Where the database schema (schema.sql) is read from: the file named by the environment
// variable DYS_SCHEMA_SQL; else schema.sql beside the program, in ../share/dystanser or in
// db/ below the program's folder; else the source tree the program was built from. Raises
// MvException when none exists.
QString WOTSchemaFile();
