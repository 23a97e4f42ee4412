#pragma once
// A database script as isql runs it, split into the statements the importer executes one
// by one: SET TERM changes the statement terminator (for procedure bodies), COMMIT commits;
// quoted texts are kept whole, line comments dropped, block comments kept inside a statement.

#include <QString>

#include <vector>

struct TScriptStep {
    bool Commit = false; // a COMMIT: commit the work so far (Sql empty)
    QString Sql;         // one statement, without its terminator
};

std::vector<TScriptStep> SplitScript(const QString &AScript);
