#pragma once
// The tool's command line: global options before or after the command, the command as the
// first positional argument, then its own arguments and options. Read by QCommandLineParser;
// its refusals are said in Polish (DysArguments.h). Kept apart from main() so that the tests
// check it with any arguments, without a database.

#include "CliContext.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

struct TCliCommandLine {
    enum class TAction { Run, Help, Version };
    TAction Action = TAction::Run;
    // The command (the first positional argument); empty when none was given.
    QString Command;
    // Every option read; Args holds the command's own arguments (the positional ones after it).
    TCliOptions Options;
};

// AArguments with the program's name first, as QCoreApplication::arguments() gives them.
// Raises TUsageError with a Polish message for an unknown option, a missing or an unexpected
// value, an empty --db, an unknown --format or a wrong --date. "--help" and "--version" are
// answered only for a command line that is otherwise right.
TCliCommandLine CliParseCommandLine(const QStringList &AArguments);

// Every option the tool knows, global and of the commands.
QList<QCommandLineOption> CliOptions();

// The "--help" text (also shown after a usage error).
QString CliUsage();
