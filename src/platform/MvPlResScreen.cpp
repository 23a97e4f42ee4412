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

// English platform messages and their Polish forms. The placeholders of a pair come in the
// same order on both sides.
struct TPlEntry {
    const char *English;
    const char *Polish;
};

const TPlEntry Entries[] = {
    {"<unknown>", SUnknown},
    {"'%s' is not a valid integer value", SInvalidInteger},
    {"'%s' is not a valid floating point value", SInvalidFloat},
    {"'%s' is not a valid date", SInvalidDate},
    {"'%s' is not a valid time", SInvalidTime},
    {"'%s' is not a valid date and time", SInvalidDateTime},
    {"Invalid argument to time encode", STimeEncodeError},
    {"Invalid argument to date encode", SDateEncodeError},
    {"Out of memory", SOutOfMemory},
    {"I/O error %d", SInOutError},
    {"File not found", SFileNotFound},
    {"Too many open files", STooManyOpenFiles},
    {"File access denied", SAccessDenied},
    {"Disk full", SDiskFull},
    {"Division by zero", SDivByZero},
    {"Integer overflow", SIntOverflow},
    {"Invalid floating point operation", SInvalidOp},
    {"Floating point overflow", SOverflow},
    {"Invalid pointer operation", SInvalidPointer},
    {"Invalid class typecast", SInvalidCast},
    {"Cannot assign a %s to a %s", "Nie można przypisać %s do %s"},
    {"Access violation at address %p. %s of address %p",
     "Naruszenie praw dostępu pod adresem %p. %s adresu %p"},
    {"Access violation at address %p in module '%s'. %s of address %p",
     "Naruszenie praw dostępu pod adresem %p w module '%s'. %s adresu %p"},
    {"Stack overflow", SStackOverflow},
    {"Privileged instruction", "Instrukcja uprzywilejowana"},
    {"Control-C hit", "Naciśnięto Ctrl+C"},
    {"Operation aborted", SOperationAborted},
    {"Exception %s in module %s at %p.\r\n%s%s\r\n",
     "Wystąpił wyjątek %s w module %s pod adresem %p.\r\n%s%s"},
    {"Application Error", SExceptTitle},
    {"Format '%s' invalid or incompatible with argument", SInvalidFormat},
    {"No argument for format '%s'", SArgumentMissing},
    {"Invalid variant operation", SInvalidVarOp},
    {"External exception %x", SExternalException},
    {"Unable to create directory", SCannotCreateDir},
    {"Read", "Odczyt"},
    {"Write", "Zapis"},
    {"Invalid input value.  Use escape key to abandon changes", SInvalidInputValue},
    {"Cannot create file %s", SFCreateError},
    {"Cannot open file %s", SFOpenError},
    {"Cannot create file \"%s\". %s", SFCreateErrorEx},
    {"Cannot open file \"%s\". %s", SFOpenErrorEx},
    {"Out of system resources", SOutOfResources},
    {"Error creating window", SWindowCreate},
    {"Cannot focus a disabled or invisible window", SCannotFocus},
    {"Warning", SMsgDlgWarning},
    {"Error", SMsgDlgError},
    {"Information", SMsgDlgInformation},
    {"Confirm", SMsgDlgConfirm},
    {"False", STextFalse},
    {"True", STextTrue},
    {"Parameter '%s' not found", SParameterNotFound},
    {"Field '%s' must have a value", SFieldRequired},
    {"'%s' is not a valid floating point value for field '%s'", SInvalidFieldFloat},
    {"Delete record?", SDeleteRecordQuestion},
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
