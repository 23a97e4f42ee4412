// check: what an administrator wants to know of a database file before handing it out.

#include "CliContext.h"
#include "import/WOTSeal.h"
#include "uDMWOT.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

// Runs ASQL and returns the first column of its first row as an int, or 0 when there is no row. It
// serves both the count(*) queries and the read-only flag, so a missing flag row reads as
// writable.
int Count(TDbConnection &AConnection, const QString &ASQL)
{
    TDbQuery q(AConnection, ASQL);
    q.Open();
    return q.RecordCount() > 0 ? static_cast<int>(q.AsInteger(0, 0)) : 0;
}

} // namespace

// Any positional argument is refused. The report then goes: file and server, seal, read-only mode,
// editions, row counts. Of these findings, only a seal that does not match ends with an error; a
// missing seal or a writable file is reported and still returns 0.
int CmdCheck(TCliContext &AContext)
{
    if (!AContext.Options().Args.isEmpty())
        throw TUsageError{QStringLiteral("Polecenie check nie przyjmuje argumentów.")};
    // The text is written as it is found out; JSON and CSV are written at the end from the
    // values gathered (the text then goes nowhere).
    const TCliOptions &options = AContext.Options();
    // Only without --json and a table format does the text reach Out(). Otherwise the same writes
    // go into a string that is thrown away, so each step writes its line unconditionally.
    const bool textForm = !options.Json && !options.TableFormat();
    QString discarded;
    QTextStream nowhere(&discarded);
    QTextStream &out = textForm ? AContext.Out() : nowhere;
    // Ordered name and value pairs that become the CSV or XLSX rows; a name can repeat, with one
    // "wydanie" per edition.
    QList<QPair<QString, QString>> facts;
    QJsonArray editionsJson;
    QJsonObject countsJson;
    TDMWOT &located = AContext.Located();
    // A blank server, spaces included, means a local file, and only a local file has a seal
    // checked.
    const bool local = located.DBSerwer().trimmed().isEmpty();
    const QString file = located.DBNazwaPliku();
    out << "Plik bazy danych: " << QDir::toNativeSeparators(file);
    if (!local)
        out << " (serwer " << located.DBSerwer() << ')';
    out << '\n';
    facts << qMakePair(QStringLiteral("plik"), file) << qMakePair(QStringLiteral("serwer"), located.DBSerwer());

    // The seal first: a file that does not match it is not handed to the engine at all.
    if (local) {
        // This runs on Located(), before Connected(), so a file whose seal fails is refused before
        // any connection is opened on it.
        const WOTSeal::TCheck seal = WOTSeal::Check(file);
        out << "Pieczęć (" << QDir::toNativeSeparators(seal.SealFile) << "): ";
        switch (seal.State) {
        case WOTSeal::TState::Missing:
            facts << qMakePair(QStringLiteral("pieczec"), QStringLiteral("brak"));
            out << "brak (plik nie jest sprawdzany przed otwarciem)\n";
            break;
        case WOTSeal::TState::Valid:
            facts << qMakePair(QStringLiteral("pieczec"), QStringLiteral("zgodna"));
            out << "zgodna\n";
            break;
        case WOTSeal::TState::Unverified:
            facts << qMakePair(QStringLiteral("pieczec"), QStringLiteral("nie sprawdzono"));
            out << (QFileInfo(file).isDir() ? "nie sprawdzono (to jest folder)\n"
                                            : "nie sprawdzono (nie można odczytać pliku bazy danych)\n");
            break;
        case WOTSeal::TState::Invalid:
            // An empty expected value prints "nieczytelna" instead of "NIEZGODNA". In the JSON and
            // table forms nothing gathered is written, only the refusal.
            out << (seal.Expected.isEmpty() ? "nieczytelna\n" : "NIEZGODNA\n");
            out.flush();
            throw MvException(WOTSeal::RefusalText(file, seal.SealFile));
        }
    } else {
        facts << qMakePair(QStringLiteral("pieczec"), QStringLiteral("nie dotyczy"));
        out << "Pieczęć: nie dotyczy (plik na serwerze)\n";
    }

    TDMWOT &data = AContext.Connected();
    TDbConnection &conn = data.adcSesja;
    const bool readOnly = Count(conn, QStringLiteral("select mon$read_only from mon$database")) != 0;
    facts << qMakePair(QStringLiteral("tylko_do_odczytu"), readOnly ? QStringLiteral("tak") : QStringLiteral("nie"));
    if (readOnly)
        out << "Tryb tylko do odczytu: tak\n";
    else
        out << "Tryb tylko do odczytu: NIE - silnik bazy danych zapisuje plik przy każdym połączeniu "
               "(liczniki w nagłówku),\n  więc plik zmienia się i nie może mieć pieczęci. Ustaw tryb "
               "(nikt nie może mieć pliku otwartego):\n  gfix -user SYSDBA -mode read_only "
            << QDir::toNativeSeparators(file) << '\n';

    const QLocale pl(QLocale::Polish, QLocale::Poland);
    // Editions come in order of their start. Dates go into the facts and JSON as 2024-03-01, but
    // into the text as 01-03-2024.
    TDbQuery editions(conn, QStringLiteral("select OK_OD, OK_DO from T_OKRESY order by OK_OD"));
    editions.Open();
    out << "Wydania wykazu: " << editions.RecordCount() << '\n';
    for (int r = 0; r < editions.RecordCount(); ++r) {
        const QString from = editions.AsDate(r, 0).toString(Qt::ISODate);
        const QString to = editions.AsDate(r, 1).toString(Qt::ISODate);
        facts << qMakePair(QStringLiteral("wydanie"), from + QStringLiteral(" - ") + to);
        editionsJson.append(QJsonObject{{"od", from}, {"do", to}});
        out << "  od " << editions.AsDate(r, 0).toString(QStringLiteral("dd-MM-yyyy")) << " do "
            << editions.AsDate(r, 1).toString(QStringLiteral("dd-MM-yyyy")) << '\n';
    }

    // Each label serves as the fact name, the JSON key and the text caption. "stacje" counts
    // distinct ST_ST_ID values and "wiersze stacji" counts all rows, so the two differ whenever
    // one id has several rows.
    const struct {
        const char *Label;
        const char *SQL;
    } counts[] = {
        {"czynności", "select count(*) from T_CZYNNOSCI"},
        {"stacje", "select count(distinct ST_ST_ID) from T_STACJE"},
        {"wiersze stacji", "select count(*) from T_STACJE"},
        {"czynności stacji", "select count(*) from T_STACJE_CZYNNOSCI"},
        {"stacje węzłowe stacji", "select count(*) from T_STACJE_WEZLOWE"},
        {"odległości między stacjami węzł.", "select count(*) from T_ODLEGLOSCI"},
    };
    out << "Liczby wierszy:\n";
    for (const auto &c : counts) {
        const int n = Count(conn, QString::fromUtf8(c.SQL));
        facts << qMakePair(QString::fromUtf8(c.Label), QString::number(n));
        countsJson.insert(QString::fromUtf8(c.Label), n);
        // The label with its colon is padded to 35 characters, and a longer label is not cut. The
        // number is written with the Polish group separator between thousands.
        out << "  " << (QString::fromUtf8(c.Label) + u':').leftJustified(35) << pl.toString(n) << '\n';
    }
    // A table format is checked before JSON. Since Data() was never called, CliReport adds only
    // the program fact, with no edition or day.
    if (options.TableFormat()) {
        TDysReport report = CliReport(AContext, QStringLiteral("Sprawdzenie pliku bazy danych"));
        report.Header = QStringList{QStringLiteral("pole"), QStringLiteral("wartosc")};
        for (const auto &fact : facts)
            report.Rows << QStringList{fact.first, fact.second};
        CliWriteReport(AContext, report);
    } else if (options.Json) {
        QJsonObject result;
        for (const auto &fact : facts)
            if (fact.first == QLatin1String("plik") || fact.first == QLatin1String("serwer")
                || fact.first == QLatin1String("pieczec"))
                result.insert(fact.first, fact.second);
        result.insert(QStringLiteral("tylko_do_odczytu"), readOnly);
        result.insert(QStringLiteral("wydania"), editionsJson);
        result.insert(QStringLiteral("liczby_wierszy"), countsJson);
        AContext.Out() << CliJson(QJsonDocument(result), QJsonDocument::Indented);
    }
    return 0;
}
