/*
 * Splits a script into statements by scanning it one character at a time. Quoted texts are copied
 * whole, so a terminator inside them does not end a statement. Each finished piece is trimmed and
 * sorted by finish: a SET TERM line only changes the terminator, a COMMIT becomes a commit step,
 * and anything else becomes a statement.
 */
#include "import/WOTSqlScript.h"

#include <QRegularExpression>

std::vector<TScriptStep> SplitScript(const QString &AScript)
{
    std::vector<TScriptStep> steps;
    // Shared with finish, so a SET TERM affects only the text scanned after it.
    QString term = QStringLiteral(";");
    QString current;
    const qsizetype n = AScript.size();
    auto finish = [&] {
        const QString sql = current.trimmed();
        current.clear();
        if (sql.isEmpty())
            return;
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = setTerm.match(sql);
        if (m.hasMatch())
            term = m.captured(1);
        else if (commit.match(sql).hasMatch())
            steps.push_back({true, {}});
        else
            steps.push_back({false, sql});
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = AScript.at(i);
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            // A doubled quote ('') scans as two adjacent quoted texts, both copied, so it survives
            // unchanged.
            while (j < n && AScript.at(j) != c)
                ++j;
            current += QStringView(AScript).mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && AScript.at(i + 1) == u'-') {
            qsizetype j = AScript.indexOf(u'\n', i);
            // Stops at the line feed, which is then copied, keeping the statement's line break.
            i = j < 0 ? n : j;
        } else if (c == u'/' && i + 1 < n && AScript.at(i + 1) == u'*') {
            qsizetype j = AScript.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype end = j < 0 ? n : j + 2;
            // Comments inside a statement stay (procedure bodies keep theirs).
            if (!current.trimmed().isEmpty())
                current += QStringView(AScript).mid(i, end - i);
            i = end;
        } else if (QStringView(AScript).mid(i).startsWith(term)) {
            finish();
            i += term.size();
        } else {
            current += c;
            ++i;
        }
    }
    // Text after the last terminator still becomes a step.
    finish();
    return steps;
}
