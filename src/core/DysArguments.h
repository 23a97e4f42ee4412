#pragma once
// The Polish reason a command line was refused, for both programs' QCommandLineParser.
// Qt's parser says what went wrong in English and names options without their dashes; the
// programs say it in Polish, naming the argument as the user typed it, as they always have.

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

// The first argument of AArguments (the program's name first) that a parser of AOptions in
// QCommandLineParser::ParseAsLongOptions mode refuses, and why: "Nieznana opcja: --x", "Brak
// wartości opcji --db.", "Opcja --json nie przyjmuje wartości.". Empty when it refuses none
// (positional arguments are the caller's business). Call it when parse() returned false.
QString DysArgumentRefusal(const QList<QCommandLineOption> &AOptions, const QStringList &AArguments);
