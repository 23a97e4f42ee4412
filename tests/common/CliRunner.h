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
