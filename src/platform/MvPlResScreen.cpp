#include "MvPlResScreen.h"

#include <QRegularExpression>
#include <array>
#include <vector>

namespace MvPlRes {

namespace {

const std::array<const char *, 12> ShortMonths = {"Sty", "Lut", "Mar", "Kwi", "Maj", "Cze",
                                                  "Lip", "Sie", "Wrz", "Paź", "Lis", "Gru"};
const std::array<const char *, 12> LongMonths = {
    "Styczeń", "Luty",     "Marzec",    "Kwiecień",    "Maj",      "Czerwiec",
    "Lipiec",  "Sierpień", "Wrzesień",  "Październik", "Listopad", "Grudzień"};
// Monday first, as Qt numbers the days.
const std::array<const char *, 7> ShortDays = {"Pon", "Wto", "Śro", "Czw", "Pią", "Sob", "Nie"};
const std::array<const char *, 7> LongDays = {"Poniedziałek", "Wtorek", "Środa", "Czwartek",
                                              "Piątek",       "Sobota", "Niedziela"};

template <size_t N> QString Pick(const std::array<const char *, N> &ANames, int AIndex)
{
    if (AIndex < 1 || AIndex > static_cast<int>(N))
        return QString();
    return QString::fromUtf8(ANames[AIndex - 1]);
}

// The English platform messages the program can raise, and their Polish forms. The
// placeholders of a pair come in the same order on both sides.
struct TPlEntry {
    const char *English;
    const char *Polish;
};

const TPlEntry Entries[] = {
    {SAssignError, "Nie można przypisać %s do %s"},
};

// One placeholder of a message format: %s, %d, %p, %x, with an optional precision.
const QRegularExpression &Placeholder()
{
    static const QRegularExpression re(QStringLiteral("%(\\.\\d+)?([sdpx])"));
    return re;
}

struct TPlPattern {
    QRegularExpression Match;
    QString Polish;
};

QRegularExpression PatternOf(const QString &AEnglish)
{
    QString pattern;
    qsizetype from = 0;
    auto it = Placeholder().globalMatch(AEnglish);
    while (it.hasNext()) {
        const auto m = it.next();
        pattern += QRegularExpression::escape(AEnglish.mid(from, m.capturedStart() - from));
        const QChar kind = m.captured(2).at(0);
        if (kind == u's')
            pattern += QStringLiteral("(.*?)");
        else if (kind == u'd')
            pattern += QStringLiteral("(-?\\d+)");
        else
            pattern += QStringLiteral("([0-9A-Fa-f]+)");
        from = m.capturedEnd();
    }
    pattern += QRegularExpression::escape(AEnglish.mid(from));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

const std::vector<TPlPattern> &Patterns()
{
    static const std::vector<TPlPattern> patterns = [] {
        std::vector<TPlPattern> result;
        for (const TPlEntry &e : Entries)
            result.push_back({PatternOf(QString::fromUtf8(e.English)), QString::fromUtf8(e.Polish)});
        return result;
    }();
    return patterns;
}

} // namespace

QString ShortMonthName(int AMonth) { return Pick(ShortMonths, AMonth); }
QString LongMonthName(int AMonth) { return Pick(LongMonths, AMonth); }
QString ShortDayName(int ADay) { return Pick(ShortDays, ADay); }
QString LongDayName(int ADay) { return Pick(LongDays, ADay); }

QString Translate(const QString &AMessage)
{
    for (const TPlPattern &p : Patterns()) {
        const auto m = p.Match.match(AMessage);
        if (!m.hasMatch())
            continue;
        // Put the English arguments into the Polish format, in order.
        QString result;
        qsizetype from = 0;
        int arg = 1;
        auto it = Placeholder().globalMatch(p.Polish);
        while (it.hasNext()) {
            const auto ph = it.next();
            result += p.Polish.mid(from, ph.capturedStart() - from);
            result += m.captured(arg++);
            from = ph.capturedEnd();
        }
        result += p.Polish.mid(from);
        return result;
    }
    return AMessage;
}

} // namespace MvPlRes
