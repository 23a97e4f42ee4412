// stations, editions: the list as the program reads it for a date.

#include "CliAnswers.h"
#include "CliContext.h"
#include "WOTStationView.h"
#include "uDMWOT.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Each code is trimmed and upper-cased before matching, so " lhs " gives stWide and "n" gives
// stNormal. Any other text, an empty one included, stops with a usage error quoting the text as
// given. A repeated code only includes the same member again.
TWOTStationTypeSet ParseTypes(const QStringList &ATypes)
{
    TWOTStationTypeSet types;
    for (const QString &text : ATypes) {
        const QString t = text.trimmed().toUpper();
        if (t == QLatin1String("N")) types.Include(stNormal);
        else if (t == QLatin1String("W")) types.Include(stNarrow);
        else if (t == QLatin1String("LHS")) types.Include(stWide);
        else throw TUsageError{QStringLiteral("Nieznany typ stacji: %1 (dozwolone: N, W, LHS).").arg(text)};
    }
    return types;
}

} // namespace

// Here "graniczna" and "wezlowa" stay JSON booleans, while the table output writes them as tak/nie
// and the text output as letters. "czynna" is the station's time-range text and may be empty.
// AStation is dereferenced directly, so it must not be null.
QJsonObject CliStationRecordJson(TWOTStationData *AStation)
{
    return QJsonObject{
        {"id", AStation->Id()},
        {"numer", AStation->NumerAsString()},
        {"nazwa", AStation->Nazwa()},
        {"czynnosci", AStation->CzynnosciAsString()},
        {"czynna", AStation->ZakresCzasu()},
        {"typ", AStation->TypAsString()},
        {"graniczna", AStation->Graniczna()},
        {"wezlowa", AStation->Wezlowa()},
    };
}

namespace {

// The words used for a true or false flag in report cells and facts.
QString CsvYesNo(bool AValue)
{
    return AValue ? QStringLiteral("tak") : QStringLiteral("nie");
}

} // namespace

// Other callers get the same parsing, so a bad code raises the same usage error wherever the codes
// come from.
TWOTStationTypeSet CliStationTypes(const QStringList &ATypes)
{
    return ParseTypes(ATypes);
}

std::vector<int> CliStationRows(const TWOTStationsList &AStations, const QString &AFilter, TWOTStationTypeSet ATypes,
                                bool ABorder, bool AJunction)
{
    // The same filter the station grid applies: fragments in upper case, a number fragment
    // when the text is all digits.
    const QString text = WOTUpperName(AFilter.trimmed());
    // digits starts false for empty text, so an empty filter takes the name branch. QChar::isDigit
    // accepts any Unicode decimal digit, and a single letter, as in "12a", sends the whole text to
    // the name filter.
    bool digits = !text.isEmpty();
    for (QChar c : text)
        digits = digits && c.isDigit();
    TWOTStationFilter filter;
    if (digits)
        filter.SetNumber(text);
    else
        filter.SetName(text);
    // Types, border and junction are set whichever text branch was taken. The returned indices
    // point into AStations and are passed to Items() by callers.
    filter.SetTypes(ATypes);
    filter.SetBorder(ABorder);
    filter.SetJunction(AJunction);
    return WOTStationRows(AStations, filter);
}

// Produces one object per row, in the data set's order, with both dates in ISO form. The column
// indices are looked up once. "biezace" is true only where OK_OD equals ACurrent.
QJsonArray CliEditionsJson(const TDbDataSet &AEditions, const QDate &ACurrent)
{
    const int colOd = AEditions.FieldIndex(QStringLiteral("OK_OD"));
    const int colDo = AEditions.FieldIndex(QStringLiteral("OK_DO"));
    QJsonArray array;
    for (int row = 0; row < AEditions.RecordCount(); ++row) {
        const QDate from = AEditions.AsDate(row, colOd);
        array.append(QJsonObject{{"od", from.toString(Qt::ISODate)},
                                 {"do", AEditions.AsDate(row, colDo).toString(Qt::ISODate)},
                                 {"biezace", from == ACurrent}});
    }
    return array;
}

// Positional arguments are refused first, and a bad type code fails before ListData() is asked for
// stations. Rows are filtered once and written in the first format that applies: table report,
// then JSON, then plain text. Each writing path returns 0, and errors leave as exceptions.
int CmdStations(TCliContext &AContext)
{
    const TCliOptions &options = AContext.Options();
    if (!options.Args.isEmpty())
        throw TUsageError{QStringLiteral("Polecenie stations nie przyjmuje argumentów.")};
    const TWOTStationTypeSet types = ParseTypes(options.Types);
    const TWOTStationsList *stations = AContext.ListData().Stations();
    const std::vector<int> shownRows = CliStationRows(*stations, options.Filter, types, options.Border, options.Junction);

    // When TableFormat() holds, the Json option is not consulted.
    if (options.TableFormat()) {
        TDysReport report = CliReport(AContext, QStringLiteral("Stacje WOT"));
        // Facts are added only for options that narrow the list, so an unfiltered report carries
        // just the count. Type codes are joined as typed and then upper-cased, so n and lhs read
        // "N, LHS".
        if (!options.Filter.trimmed().isEmpty())
            report.Facts << qMakePair(QStringLiteral("Filtr"), options.Filter.trimmed());
        if (!options.Types.isEmpty())
            report.Facts << qMakePair(QStringLiteral("Typ"), options.Types.join(QStringLiteral(", ")).toUpper());
        if (options.Border)
            report.Facts << qMakePair(QStringLiteral("Tylko graniczne"), CsvYesNo(true));
        if (options.Junction)
            report.Facts << qMakePair(QStringLiteral("Tylko węzłowe"), CsvYesNo(true));
        report.Facts << qMakePair(QStringLiteral("Liczba stacji"), QString::number(shownRows.size()));
        report.Header = QStringList{"numer", "nazwa", "czynnosci", "czynna", "typ", "graniczna", "wezlowa"};
        for (int i : shownRows) {
            TWOTStationData *s = stations->Items(i);
            report.Rows << QStringList{s->NumerAsString(), s->Nazwa(), s->CzynnosciAsString(), s->ZakresCzasu(),
                                       s->TypAsString(), CsvYesNo(s->Graniczna()), CsvYesNo(s->Wezlowa())};
        }
        CliWriteReport(AContext, report);
        return 0;
    }
    if (options.Json) {
        QJsonArray array;
        for (int i : shownRows)
            array.append(CliStationRecordJson(stations->Items(i)));
        AContext.Out() << CliJson(QJsonDocument(array), QJsonDocument::Indented);
        return 0;
    }
    // A text line holds the number, the name padded to 36 columns, the type padded to 3, then G
    // for a border station and W for a junction (spaces otherwise), then the activities.
    // leftJustified pads but does not cut, so a longer name shifts the rest of its line.
    QTextStream &out = AContext.Out();
    int shown = 0;
    for (int i : shownRows) {
        TWOTStationData *s = stations->Items(i);
        ++shown;
        out << s->NumerAsString() << "  " << CliPrintable(s->Nazwa()).leftJustified(36) << ' '
            << s->TypAsString().leftJustified(3) << ' ' << (s->Graniczna() ? "G" : " ")
            << (s->Wezlowa() ? "W" : " ") << "  " << CliPrintable(s->CzynnosciAsString());
        if (!s->ZakresCzasu().isEmpty())
            out << "  [" << CliPrintable(s->ZakresCzasu()) << ']';
        out << '\n';
    }
    out << "Stacji: " << shown << " (dzień " << options.Date.toString(QStringLiteral("dd-MM-yyyy")) << ")\n";
    return 0;
}

// Lists every edition that ReadWOTList returns and marks as current the one whose OK_OD equals
// CurrentPeriodBegin(). Output follows the same precedence as stations: report, then JSON, then
// text. The unique_ptr releases the data set on return or exception.
int CmdEditions(TCliContext &AContext)
{
    if (!AContext.Options().Args.isEmpty())
        throw TUsageError{QStringLiteral("Polecenie editions nie przyjmuje argumentów.")};
    TDMWOT &data = AContext.Data();
    const std::unique_ptr<TDbDataSet> editions = data.ReadWOTList();
    const int colOd = editions->FieldIndex(QStringLiteral("OK_OD"));
    const int colDo = editions->FieldIndex(QStringLiteral("OK_DO"));
    const QDate current = data.CurrentPeriodBegin();
    if (AContext.Options().TableFormat()) {
        TDysReport report = CliReport(AContext, QStringLiteral("Wydania wykazu WOT"));
        report.Header = QStringList{"od", "do", "biezace"};
        for (int row = 0; row < editions->RecordCount(); ++row) {
            const QDate from = editions->AsDate(row, colOd);
            report.Rows << QStringList{from.toString(Qt::ISODate), editions->AsDate(row, colDo).toString(Qt::ISODate),
                                       CsvYesNo(from == current)};
        }
        CliWriteReport(AContext, report);
        return 0;
    }
    if (AContext.Options().Json) {
        AContext.Out() << CliJson(QJsonDocument(CliEditionsJson(*editions, current)), QJsonDocument::Indented);
        return 0;
    }
    // In text the current edition gets a trailing asterisk and dates are dd-MM-yyyy, while the
    // report and JSON use ISO dates.
    AContext.Out() << "Obowiązujący od  do\n";
    for (int row = 0; row < editions->RecordCount(); ++row) {
        const QDate from = editions->AsDate(row, colOd);
        AContext.Out() << from.toString(QStringLiteral("dd-MM-yyyy")) << "       "
                       << editions->AsDate(row, colDo).toString(QStringLiteral("dd-MM-yyyy"))
                       << (from == current ? "  *" : "") << '\n';
    }
    return 0;
}
