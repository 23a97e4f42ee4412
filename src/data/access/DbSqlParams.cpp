/*
 * Translates ":name" parameters into "?" in one left-to-right scan, copying quoted strings, quoted
 * identifiers, q'…' literals and comments through unchanged so a colon inside them is never a
 * parameter. A name gets its index in Names the first time it appears, and every later use,
 * whatever its case, reuses that index in Positions. Example: "a = :id or b = :ID" becomes "a = ?
 * or b = ?" with Names ["id"] and Positions [0, 0].
 */
#include "DbSqlParams.h"

namespace {

bool IsNameStart(QChar c)
{
    // Only ASCII letters and underscore start a name, so ":1" and "::" are copied through as they
    // stand.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool IsNameChar(QChar c)
{
    return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

// The closing delimiter of an alternative string literal q'<...>' opened with AOpen.
QChar AlternativeClose(QChar AOpen)
{
    switch (AOpen.unicode()) {
    case u'(': return u')';
    case u'[': return u']';
    case u'{': return u'}';
    case u'<': return u'>';
    // Any other opening character closes itself, so q'!x!' ends at "!'".
    default: return AOpen;
    }
}

} // namespace

TDbSqlParams DbTranslateParams(const QString &ASql)
{
    TDbSqlParams result;
    QString &out = result.Sql;
    out.reserve(ASql.size());
    const qsizetype n = ASql.size();
    qsizetype i = 0;

    // Copies ASql[i..end) to the output and moves i past it.
    auto copyUpTo = [&](qsizetype end) {
        out += QStringView(ASql).mid(i, end - i);
        i = end;
    };

    while (i < n) {
        const QChar c = ASql.at(i);
        const QChar next = i + 1 < n ? ASql.at(i + 1) : QChar();

        if (c == u'\'' || c == u'"') {
            // A quoted string or identifier; a doubled quote inside it is an escaped quote.
            qsizetype j = i + 1;
            while (j < n) {
                if (ASql.at(j) == c) {
                    // A doubled quote, as in 'it''s', is skipped over as part of the string.
                    if (j + 1 < n && ASql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            // An unterminated string runs to the end of the text, which is then copied as it is.
            copyUpTo(qMin(j, n));
        } else if ((c == u'q' || c == u'Q') && next == u'\'' && i + 2 < n
                   && (i == 0 || !IsNameChar(ASql.at(i - 1)))) {
            const QChar close = AlternativeClose(ASql.at(i + 2));
            qsizetype j = i + 3;
            // The literal ends at the closing delimiter followed by a quote, so q'[a:b]' is copied
            // whole and ":b" stays text.
            while (j < n && !(ASql.at(j) == close && j + 1 < n && ASql.at(j + 1) == u'\''))
                ++j;
            copyUpTo(qMin(j + 2, n));
        } else if (c == u'-' && next == u'-') {
            qsizetype j = ASql.indexOf(u'\n', i);
            // A line comment is copied up to, but not including, its newline; the newline is then
            // copied as ordinary text.
            copyUpTo(j < 0 ? n : j);
        } else if (c == u'/' && next == u'*') {
            qsizetype j = ASql.indexOf(QStringLiteral("*/"), i + 2);
            copyUpTo(j < 0 ? n : j + 2);
        } else if (c == u':' && IsNameStart(next)) {
            qsizetype j = i + 1;
            while (j < n && IsNameChar(ASql.at(j)))
                ++j;
            const QString name = ASql.mid(i + 1, j - i - 1);
            int index = -1;
            // A linear search is used because the comparison is case-insensitive; statements carry
            // few distinct names.
            for (int k = 0; k < result.Names.size(); ++k) {
                if (result.Names.at(k).compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            }
            if (index < 0) {
                index = static_cast<int>(result.Names.size());
                result.Names.append(name);
            }
            result.Positions.push_back(index);
            out += u'?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return result;
}
