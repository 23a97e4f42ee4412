// history: the calculations kept by the window program's distance pages.

#include "CliContext.h"
#include "history/CalculationHistory.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

namespace {

// The records the filter lets through, newest first: the filter's words are looked for,
// in any letter case, in the relation, the stations between, the kind and the day.
QList<TCalculationRecord> Shown(const QList<TCalculationRecord> &ARecords, const QString &AFilter)
{
    QList<TCalculationRecord> shown;
    // Walking the list from its back yields the reverse of the order Read returns the records in.
    for (auto it = ARecords.crbegin(); it != ARecords.crend(); ++it) {
        // The day is matched in its dd-MM-yyyy form, so a filter typed day first finds a record
        // while the same day written year first does not.
        const QString text = QStringList{it->RelationText(), it->ViaText(), it->KindText(),
                                         it->Day.toString(QStringLiteral("dd-MM-yyyy"))}
                                 .join(u' ');
        // A blank filter trims to an empty string, which every text contains, so then each record
        // is shown.
        if (text.contains(AFilter.trimmed(), Qt::CaseInsensitive))
            shown << *it;
    }
    return shown;
}

QJsonObject StationJson(const TRecordedStation &AStation)
{
    // The number is padded with zeros to six digits, so 1234 becomes "001234"; a longer number is
    // kept whole.
    return QJsonObject{{"numer", QStringLiteral("%1").arg(AStation.Number, 6, 10, QLatin1Char('0'))},
                       {"nazwa", AStation.Name}};
}

} // namespace

int CmdHistory(TCliContext &AContext)
{
    const TCliOptions &options = AContext.Options();
    if (!options.Args.isEmpty())
        throw TUsageError{QStringLiteral("Polecenie history nie przyjmuje argumentów (filtr: --filter TEKST).")};
    const QList<TCalculationRecord> records =
        Shown(CalculationHistory::Read(CalculationHistory::DefaultFile()), options.Filter);
    const QString dayFormat = QStringLiteral("dd-MM-yyyy");
    // The calculation time in local time to the minute, shared by the table and the text output;
    // JSON writes it in UTC instead.
    const auto made = [](const TCalculationRecord &ARecord) {
        return ARecord.Made.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    };
    // A table format is checked first, so it wins over the Json option when both are set.
    if (options.Csv || options.Xlsx) {
        TDysReport report = CliReport(AContext, QStringLiteral("Historia obliczeń"));
        if (!options.Filter.trimmed().isEmpty())
            report.Facts << qMakePair(QStringLiteral("Filtr"), options.Filter.trimmed());
        report.Header = QStringList{"obliczono", "rodzaj", "stacja1", "stacja2", "przez", "dzien", "wydanie", "km"};
        // Seven text columns, then one integer column: km must stay last in the header for the
        // kinds to line up.
        report.ColumnKinds = QList<TDysColumnKind>(report.Header.size() - 1, TDysColumnKind::Text)
                             << TDysColumnKind::Integer;
        for (const TCalculationRecord &r : records)
            report.Rows << QStringList{made(r), r.KindText(), r.First().Text(), r.Last().Text(), r.ViaText(),
                                       r.Day.toString(Qt::ISODate), r.Edition.toString(Qt::ISODate),
                                       QString::number(r.Km)};
        CliWriteReport(AContext, report);
        return 0;
    }
    if (options.Json) {
        QJsonArray array;
        for (const TCalculationRecord &r : records) {
            QJsonArray via;
            // Only the stations between the first and the last are listed; for a record of two
            // stations the loop does not run and "przez" is an empty array.
            for (int i = 1; i + 1 < r.Stations.size(); ++i)
                via.append(StationJson(r.Stations[i]));
            array.append(QJsonObject{{"obliczono", r.Made.toUTC().toString(Qt::ISODate)},
                                     {"rodzaj", r.KindText()},
                                     {"stacja1", StationJson(r.First())},
                                     {"stacja2", StationJson(r.Last())},
                                     {"przez", via},
                                     {"data", r.Day.toString(Qt::ISODate)},
                                     {"wydanie", r.Edition.toString(Qt::ISODate)},
                                     {"odleglosc", r.Km}});
        }
        AContext.Out() << CliJson(QJsonDocument(array), QJsonDocument::Indented);
        return 0;
    }
    QTextStream &out = AContext.Out();
    // The message tells an empty history apart from a filter that matched nothing.
    if (records.isEmpty()) {
        out << (options.Filter.trimmed().isEmpty() ? "Historia obliczeń jest pusta.\n"
                                                   : "Żadne obliczenie z historii nie pasuje do filtru.\n");
        return 0;
    }
    out << "Obliczono         Odległość    Na dzień     Km  Relacja\n";
    for (const TCalculationRecord &r : records) {
        // Km gets the locale's digit grouping, right-aligned in 7 places; leftJustified pads a
        // short kind but never cuts a long one, which then shifts the columns.
        out << made(r) << "  " << r.KindText().leftJustified(11) << "  " << r.Day.toString(dayFormat)
            << QLocale().toString(r.Km).rightJustified(7) << "  " << CliPrintable(r.RelationText());
        if (!r.ViaText().isEmpty())
            out << " (przez " << CliPrintable(r.ViaText()) << ')';
        out << '\n';
    }
    return 0;
}
