// dystanser-cli diff DATA1 DATA2 [--relations PLIK]: what changed between the lists in force
// on two days (compute/EditionDiff.h), as the "Porównaj wydania" window shows it.

#include "CliContext.h"
#include "CliInput.h"
#include "compute/EditionDiff.h"
#include "setup/DysVersion.h"
#include "uDMWOT.h"
#include "WOTDbErrors.h"
#include "access/DbAccess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The relations of a file, read as the window reads them.
QList<EditionRelation> ReadRelations(const QString &AFileName)
{
    // Opening failure is reported with the file name as given; the whole file is then read at once
    // and parsed by EditionRelationsFromText.
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw MvException(QStringLiteral("Nie można otworzyć pliku: %1").arg(AFileName));
    return EditionRelationsFromText(file.readAll());
}

QString ChangeText(const EditionChange &AChange)
{
    // A station number is shown only when positive, so a change with Number 0 and Name "X" reads
    // just "X" instead of a number and name.
    auto station = [](int ANumber, const QString &AName) {
        return ANumber > 0 ? WOTNumberText(ANumber) + u' ' + AName : AName;
    };
    QString text = EditionChangeText(AChange.Kind) + QStringLiteral(": ") + station(AChange.Number, AChange.Name);
    // The second station is appended only when it has a number or a name, so single-station
    // changes get no trailing dash.
    if (AChange.OtherNumber > 0 || !AChange.OtherName.isEmpty())
        text += QStringLiteral(" – ") + station(AChange.OtherNumber, AChange.OtherName);
    // Was and Is are shown together whenever either is set, with an empty side printed as "–": Was
    // "12", Is "" gives "; było: 12; jest: –".
    if (!AChange.Was.isEmpty() || !AChange.Is.isEmpty())
        text += QStringLiteral("; było: %1; jest: %2")
                    .arg(AChange.Was.isEmpty() ? QStringLiteral("–") : AChange.Was,
                         AChange.Is.isEmpty() ? QStringLiteral("–") : AChange.Is);
    return text;
}

QJsonObject DiffJson(const EditionDiffResult &AResult)
{
    QJsonArray changes;
    for (const EditionChange &c : AResult.Changes) {
        // Non-positive numbers become JSON null instead of text, so a change without a station
        // number never shows a "0".
        auto number = [](int ANumber) { return ANumber > 0 ? QJsonValue(WOTNumberText(ANumber)) : QJsonValue(); };
        changes.append(QJsonObject{{"rodzaj", EditionChangeCode(c.Kind)},
                                   {"opis", EditionChangeText(c.Kind)},
                                   {"numer", number(c.Number)},
                                   {"nazwa", c.Name},
                                   {"numer2", number(c.OtherNumber)},
                                   {"nazwa2", c.OtherName.isEmpty() ? QJsonValue() : QJsonValue(c.OtherName)},
                                   {"bylo", c.Was},
                                   {"jest", c.Is}});
    }
    // An empty note becomes null in the JSON, not an empty string.
    const QString note = AResult.Note();
    return QJsonObject{{"dzien1", AResult.Date1.toString(Qt::ISODate)},
                       {"wydanie1", AResult.Edition1.toString(Qt::ISODate)},
                       {"dzien2", AResult.Date2.toString(Qt::ISODate)},
                       {"wydanie2", AResult.Edition2.toString(Qt::ISODate)},
                       {"to_samo_wydanie", AResult.SameEdition()},
                       {"porownane_relacje", AResult.RelationsCompared},
                       {"uwaga", note.isEmpty() ? QJsonValue() : QJsonValue(note)},
                       {"zmiany", changes}};
}

} // namespace

int CmdDiff(TCliContext &AContext)
{
    const TCliOptions &options = AContext.Options();
    // Exactly two days are required; the relations file is optional and gives an empty list when
    // --relations is not set.
    if (options.Args.size() != 2)
        throw TUsageError{QStringLiteral("Polecenie diff wymaga dwóch dni: DATA1 DATA2 (RRRR-MM-DD).")};
    const QDate day1 = CliParseDate(options.Args[0]);
    const QDate day2 = CliParseDate(options.Args[1]);
    const QList<EditionRelation> relations =
        options.Relations.isEmpty() ? QList<EditionRelation>() : ReadRelations(options.Relations);

    TDMWOT &data = AContext.Connected();
    EditionDiffResult result;
    // Only database engine errors are translated, with the server and file name the data is
    // connected to; any other exception from the comparison propagates unchanged.
    try {
        result = CompareEditionsOn(data, day1, day2, relations);
    } catch (const EDbEngineError &e) {
        throw WOTDbErrors::Translate(e, data.DBSerwer(), data.DBNazwaPliku());
    }
    // The report is built once: CSV and XLSX write it whole, and the plain text output reuses its
    // title and facts.
    const TDysReport report = EditionDiffReport(result, QStringLiteral("dystanser-cli %1").arg(DysVersion::Number()));

    QTextStream &out = AContext.Out();
    // CSV or XLSX takes precedence over --json when both are set.
    if (options.Csv || options.Xlsx) {
        CliWriteReport(AContext, report);
        return 0;
    }
    if (options.Json) {
        out << CliJson(QJsonDocument(DiffJson(result)), QJsonDocument::Indented);
        return 0;
    }
    out << report.Title << '\n';
    // The "Program" fact is left out of the plain text.
    for (const auto &[label, value] : report.Facts) {
        if (label != QLatin1String("Program"))
            out << label << ": " << CliPrintable(value) << '\n';
    }
    // A blank line separates the facts from the changes only when there is at least one change.
    if (!result.Changes.isEmpty())
        out << '\n';
    for (const EditionChange &change : result.Changes)
        out << CliPrintable(ChangeText(change)) << '\n';
    return 0;
}
