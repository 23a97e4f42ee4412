#pragma once
// Runs the built command-line tool and collects what it said.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TCliResult {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

QString CliPath();
TCliResult RunCli(const QStringList &AArgs, const QByteArray &AInput = {});

// How else to run it: standard output into a file (Out stays empty), another working folder,
// another copy of the program.
struct TCliRun {
    QByteArray Input;
    QString OutputFile;
    QString WorkingDir;
    QString Program; // empty: CliPath()
};
TCliResult RunCli(const QStringList &AArgs, const TCliRun &ARun);
