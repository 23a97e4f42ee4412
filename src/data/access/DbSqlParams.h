#pragma once
// Named parameters in statement texts: ":name" is what the program writes, "?" is what the
// engine understands. The translation keeps quoted strings, quoted identifiers and comments
// as they are, so a colon inside them is never taken for a parameter.

#include <QString>
#include <QStringList>
#include <vector>

struct TDbSqlParams {
    QString Sql;               // the text with every ":name" replaced by "?"
    QStringList Names;         // distinct names in order of first occurrence, as written
    std::vector<int> Positions; // for every "?" in order: the index of its name in Names
};

// Names are matched case-insensitively (":DATA" and ":data" are one parameter), as the
// engine treats unquoted identifiers.
TDbSqlParams DbTranslateParams(const QString &ASql);
