/*
 * Matches station names typed without Polish diacritics, suggests near names when a lookup fails,
 * and checks whether a name may be stored. Folding maps a Polish letter to its plain base letter.
 * The match functions fold only the name's side, so a typed plain letter matches the Polish letter
 * in the name, but never the reverse. WOTClosestNames ranks names by edit distance once both sides
 * are upper-cased and folded. A 64-bit character set gives callers a quick way to rule names out
 * before matching. WOTStationNameProblem checks a name's spacing and then each of its code points.
 */
#include "WOTNameMatch.h"

#include "MvExceptions.h"

#include <QLocale>

#include <algorithm>
#include <vector>

QChar WOTFoldLetter(QChar AChar)
{
    const char16_t c = AChar.unicode();
    // Every letter the switch maps sits at or above U+00D3 (Ó), so lower characters, ASCII
    // included, skip the switch.
    if (c < 0x00D3)
        return AChar;
    switch (c) {
    case u'Ą': return u'A';
    case u'ą': return u'a';
    case u'Ć': return u'C';
    case u'ć': return u'c';
    case u'Ę': return u'E';
    case u'ę': return u'e';
    case u'Ł': return u'L';
    case u'ł': return u'l';
    case u'Ń': return u'N';
    case u'ń': return u'n';
    case u'Ó': return u'O';
    case u'ó': return u'o';
    case u'Ś': return u'S';
    case u'ś': return u's';
    case u'Ź':
    case u'Ż': return u'Z';
    case u'ź':
    case u'ż': return u'z';
    default: return AChar;
    }
}

QString WOTFoldName(const QString &AText)
{
    QString folded = AText;
    for (QChar &c : folded)
        c = WOTFoldLetter(c);
    return folded;
}

namespace {

// One typed character against one character of a name.
inline bool LetterMatches(QChar AName, QChar ATyped)
{
    // Only the name's letter is folded: typed 'O' matches a name's 'Ó', but typed 'Ó' never
    // matches a name's 'O'.
    return AName == ATyped || WOTFoldLetter(AName) == ATyped;
}

// The caller must make sure both buffers hold at least ALength characters.
bool MatchesAt(const QChar *AName, const QChar *ATyped, qsizetype ALength)
{
    for (qsizetype i = 0; i < ALength; ++i)
        if (!LetterMatches(AName[i], ATyped[i]))
            return false;
    return true;
}

} // namespace

bool WOTNameContains(const QString &AName, const QString &ATyped)
{
    const qsizetype n = AName.size();
    const qsizetype m = ATyped.size();
    if (m == 0)
        return true;
    const QChar *name = AName.constData();
    const QChar *typed = ATyped.constData();
    const QChar first = typed[0];
    // The condition i + m <= n keeps each window inside the name. For "KRAKÓW" (n=6) and "KOW"
    // (m=3), i runs 0..3. At i=3, 'K' matches and "ÓW" folds to meet "OW", so the result is true.
    for (qsizetype i = 0; i + m <= n; ++i)
        if (LetterMatches(name[i], first) && MatchesAt(name + i + 1, typed + 1, m - 1))
            return true;
    return false;
}

bool WOTNameStartsWith(const QString &AName, const QString &ATyped)
{
    if (ATyped.isEmpty())
        return AName.isEmpty();
    // The size test comes first so that MatchesAt never reads past the end of the name.
    return ATyped.size() <= AName.size() && MatchesAt(AName.constData(), ATyped.constData(), ATyped.size());
}

bool WOTNameEquals(const QString &AName, const QString &ATyped)
{
    return AName.size() == ATyped.size() && MatchesAt(AName.constData(), ATyped.constData(), ATyped.size());
}

namespace {

// Computes Levenshtein distance with one rolling row. row[j] holds the previous row's value until
// it is overwritten, and diagonal carries the old row[j-1]. For example, "KRAKOW" against "KRAKW"
// gives 1, and an empty B gives A.size().
int EditDistance(const QString &A, const QString &B)
{
    std::vector<int> row(static_cast<size_t>(B.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= A.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= B.size(); ++j) {
            const int above = row[static_cast<size_t>(j)];
            const int cost = A[i - 1] == B[j - 1] ? 0 : 1;
            row[static_cast<size_t>(j)] = std::min({above + 1, row[static_cast<size_t>(j - 1)] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

QStringList WOTClosestNames(const QStringList &ANames, const QString &ATyped, int AMax)
{
    static const QLocale polish(QLocale::Polish, QLocale::Poland);
    // The typed text is also simplified (trimmed, inner whitespace collapsed), while the names are
    // not.
    const QString typed = WOTFoldName(polish.toUpper(ATyped.simplified()));
    if (typed.isEmpty() || AMax <= 0)
        return {};
    struct TCandidate {
        int Distance;
        int Order;
    };
    std::vector<TCandidate> candidates;
    QStringList seen;
    for (int i = 0; i < ANames.size(); ++i) {
        const QString &name = ANames[i];
        const QString folded = WOTFoldName(polish.toUpper(name));
        const int distance = EditDistance(folded, typed);
        // A few slips, or the beginning of the name: other names are no guess at all.
        if (distance <= std::max<qsizetype>(2, typed.size() / 3) || folded.startsWith(typed))
            candidates.push_back({distance, i});
    }
    // The sort is stable, so candidates at equal distance keep their order in ANames.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TCandidate &A, const TCandidate &B) { return A.Distance < B.Distance; });
    QStringList result;
    for (const TCandidate &c : candidates) {
        if (result.size() >= AMax)
            break;
        // Duplicate names in ANames appear only once, and they do not count against AMax.
        if (!result.contains(ANames[c.Order]))
            result << ANames[c.Order];
    }
    return result;
}

namespace {
int CharacterBit(char16_t AChar)
{
    if (AChar >= u'A' && AChar <= u'Z')
        return AChar - u'A';
    if (AChar >= u'0' && AChar <= u'9')
        return 26 + (AChar - u'0');
    // A-Z take bits 0-25 and digits take bits 26-35. Every other character, lower-case letters
    // included, lands in bits 36-63. For example, 'Ó' (211) gives 36 + 211 % 28 = 51.
    return 36 + AChar % 28;
}
} // namespace

quint64 WOTCharacterSet(QStringView AText)
{
    quint64 set = 0;
    for (QChar c : AText)
        set |= quint64(1) << CharacterBit(c.unicode());
    return set;
}

bool WOTCharacterSetDecides(QStringView AFragment)
{
    // Only a single A-Z or 0-9 character owns its bit alone; for any other character, a set bit
    // may come from a different character.
    return AFragment.size() == 1 && CharacterBit(AFragment.front().unicode()) < 36;
}

namespace {

QString CodePoint(char32_t AChar)
{
    // The field width pads to at least four hex digits, so 0x2D becomes "U+002D".
    return QStringLiteral("U+%1").arg(static_cast<uint>(AChar), 4, 16, QLatin1Char('0')).toUpper();
}

bool NamePunctuation(char32_t AChar)
{
    return AChar == u' ' || AChar == u'-' || AChar == u'.' || AChar == u',' || AChar == u'/' || AChar == u'('
        || AChar == u')' || AChar == u'\'';
}

// A letter as a name may hold it: of the Latin script and its own character, not a
// compatibility form of others (the ligature "ﬁ", a full-width "Ａ", a superscript).
bool NameLetter(char32_t AChar)
{
    return QChar::isLetter(AChar) && QChar::script(AChar) == QChar::Script_Latin
        && (QChar::decompositionTag(AChar) == QChar::NoDecomposition
            || QChar::decompositionTag(AChar) == QChar::Canonical);
}

} // namespace

QString WOTStationNameProblem(const QString &AName)
{
    if (AName.startsWith(u' ') || AName.endsWith(u' '))
        return QStringLiteral("nazwa zaczyna się albo kończy spacją");
    // The reported position is 1-based.
    if (const qsizetype at = AName.indexOf(QLatin1String("  ")); at >= 0)
        return QStringLiteral("nazwa zawiera kilka spacji obok siebie na pozycji %1").arg(static_cast<int>(at + 1));
    // Code points are checked rather than UTF-16 units, so characters outside the BMP count as one
    // position each.
    const QList<uint> chars = AName.toUcs4();
    bool latin = false;
    // The mixed-alphabet message is chosen only when the name holds at least one Latin letter.
    for (const uint c : chars)
        latin = latin || NameLetter(c);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (NameLetter(c) || (c >= u'0' && c <= u'9') || NamePunctuation(c))
            continue;
        const int position = static_cast<int>(i + 1);
        // The Hangul fillers are letters that show as nothing: blanks, not another alphabet.
        const bool blank = c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0;
        // A non-Latin letter in a name with no Latin letters, or a Hangul filler, falls through to
        // the general disallowed-character message.
        if (latin && !blank && QChar::isLetter(c) && QChar::script(c) != QChar::Script_Latin)
            return QStringLiteral("nazwa łączy litery różnych alfabetów: znak %1 na pozycji %2 nie jest "
                                  "literą alfabetu łacińskiego").arg(CodePoint(c), QString::number(position));
        return QStringLiteral("nazwa zawiera niedozwolony znak %1 na pozycji %2 (dozwolone są litery "
                              "alfabetu łacińskiego, cyfry, pojedyncze spacje i znaki - . , / ( ) ')")
               .arg(CodePoint(c), QString::number(position));
    }
    return {};
}
