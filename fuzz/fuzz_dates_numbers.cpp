// The small parsers of days and numbers a user or a file hands the programs: the import's
// YYYY-MM-DD, the tool's --date, a station given by its number, a number as the screen shows
// it (group separators) and a CSV text split back into its fields. A text is taken only in
// the one form each promises.

#include "FuzzSupport.h"

#include "CliContext.h"
#include "CliInput.h"
#include "DysCsv.h"
#include "MvExceptions.h"
#include "import/WOTCsvFile.h"

#include <climits>

namespace {

bool AsciiDigits(const QString &AText)
{
    if (AText.isEmpty())
        return false;
    for (QChar c : AText)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void Dates(const QString &AText)
{
    const QDate iso = WOTIsoDate(AText);
    FuzzCheck(!iso.isValid() || iso.toString(Qt::ISODate) == AText,
              QStringLiteral("import date %1 taken as %2").arg(AText, iso.toString(Qt::ISODate)));
    try {
        const QDate day = CliParseDate(AText);
        FuzzCheck(day.isValid() && day.year() >= 1900 && day.year() <= 2100, "--date outside 1900-2100");
        FuzzCheck(day.toString(QStringLiteral("yyyy-MM-dd")) == AText,
                  QStringLiteral("--date %1 taken as %2").arg(AText, day.toString(Qt::ISODate)));
    } catch (const TUsageError &e) {
        FuzzCheck(e.Message.contains(QStringLiteral("Nieprawidłowa data")), e.Message);
    }
}

void Numbers(const QString &AText)
{
    int number = -1;
    if (CliStationNumber(AText, number)) {
        const QString digits = AText.trimmed();
        FuzzCheck(AsciiDigits(digits), QStringLiteral("%1 taken as a number").arg(AText));
        bool ok = false;
        const qlonglong value = digits.toLongLong(&ok);
        FuzzCheck(number == (ok && value > 0 && value <= INT_MAX ? value : 0), "station number");
    }

    const QString plain = DysCsv::PlainNumber(AText);
    if (plain != AText) {
        // Only group separators between digits went.
        const QString digits = plain.startsWith(u'-') ? plain.mid(1) : plain;
        FuzzCheck(!digits.isEmpty(), QStringLiteral("%1 made %2").arg(AText, plain));
        for (QChar c : digits)
            FuzzCheck(c.isDigit(), QStringLiteral("%1 made %2").arg(AText, plain));
        QString separated = AText;
        separated.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
        FuzzCheck(separated == plain, QStringLiteral("%1 made %2").arg(AText, plain));
    }
}

// Fields written as CSV and split back are the fields.
void Csv(const QString &AText)
{
    DysCsv::Parse(AText);
    QList<QStringList> rows;
    for (const QString &line : AText.split(u'\n')) {
        // A line of one empty field is an empty line, which a CSV text does not tell from none.
        if (!line.isEmpty())
            rows << line.split(u'|');
    }
    if (rows.size() < 2 || rows.first().isEmpty())
        return;
    const QStringList header = rows.takeFirst();
    const QList<QStringList> back = DysCsv::Parse(DysCsv::Text(header, rows));
    FuzzCheck(back.size() == rows.size() + 1, QStringLiteral("%1 lines back for %2").arg(back.size()).arg(rows.size() + 1));
    FuzzCheck(back.first() == header, "the header written is not the one read");
    for (qsizetype i = 0; i < rows.size(); ++i)
        FuzzCheck(back.at(i + 1) == rows.at(i), QStringLiteral("line %1 written is not the one read").arg(i + 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    if (ASize > 4096)
        return 0; // such texts are short; a long one only slows the search
    const QString text = QString::fromUtf8(DysFuzz::Bytes(AData, ASize));
    Dates(text);
    Numbers(text);
    Csv(text);
    return 0;
}
