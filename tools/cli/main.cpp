// dystanser-cli: the WOT list and its distances from the command line.

#include "CliContext.h"
#include "CliInput.h"
#include "DysCrashSignals.h"
#include "DysSafeFile.h"
#include "DysStopSignals.h"
#include "DysVersion.h"
#include "MvPlRes.h"
#include "WOTDbErrors.h"
#include "access/DbAccess.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QLocale>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

namespace {

const char *const Usage =
    "Użycie: dystanser-cli [opcje] POLECENIE [argumenty]\n"
    "\n"
    "Polecenia:\n"
    "  stations [--filter TEKST] [--type N|W|LHS]... [--border] [--junction]\n"
    "                            stacje wykazu ważnego w dniu obliczeń\n"
    "  editions                  wydania wykazu\n"
    "  min STACJA1 STACJA2       odległość minimalna (wszystkie warianty, najlepszy oznaczony)\n"
    "  route STACJA1 STACJA2 [--via W1,W2,...] [--transition1 S] [--junction1 S]\n"
    "                            [--transition2 S] [--junction2 S]\n"
    "                            odległość rzeczywista po drodze przewozu\n"
    "  batch [PLIK|-]            odległości minimalne relacji STACJA1;STACJA2 (po jednej w wierszu)\n"
    "  import KATALOG PLIK       buduje bazę danych z plików CSV katalogu\n"
    "  check                     sprawdza plik bazy danych: pieczęć, tryb tylko do odczytu,\n"
    "                            wydania wykazu, liczby wierszy\n"
    "\n"
    "Opcje:\n"
    "  --db PLIK        plik bazy danych (domyślnie jak w programie: DYS.ini lub Dane/Dys.dat)\n"
    "  --server HOST    serwer Firebird (bez niego: silnik wbudowany)\n"
    "  --date RRRR-MM-DD  dzień obliczeń (domyślnie dziś)\n"
    "  --format text|json|csv  postać wyniku: tekst (domyślnie), JSON albo CSV (średniki, UTF-8)\n"
    "  --json           to samo co --format json\n"
    "  --help, -h       ten opis\n"
    "  --version        wersja programu, data kompilacji i wersja silnika bazy danych\n"
    "\n"
    "Stację podaje się numerem (same cyfry) albo dokładną nazwą (wielkość liter bez znaczenia;\n"
    "litera bez polskiego znaku pasuje też do polskiej: KRAKOW GLOWNY to KRAKÓW GŁÓWNY).\n";

// Options that take a value, and switches.
const QStringList ValueOptions = {"--db", "--server", "--date", "--format", "--filter", "--type", "--via",
                                  "--transition1", "--junction1", "--transition2", "--junction2"};
const QStringList Switches = {"--json", "--border", "--junction", "--help", "-h", "--version"};

TCliOptions ParseArguments(const QStringList &AArgs, bool &AHelp, bool &AVersion)
{
    TCliOptions options;
    options.Date = QDate::currentDate();
    AHelp = false;
    AVersion = false;
    for (int i = 1; i < AArgs.size(); ++i) {
        QString arg = AArgs[i];
        QString value;
        bool hasInlineValue = false;
        if (arg.startsWith(QLatin1String("--")) && arg.contains(u'=')) {
            value = arg.section(u'=', 1);
            arg = arg.section(u'=', 0, 0);
            hasInlineValue = true;
        }
        if (arg == QLatin1String("-")) {
            options.Args << arg;
        } else if (ValueOptions.contains(arg)) {
            if (!hasInlineValue) {
                if (i + 1 >= AArgs.size())
                    throw TUsageError{QStringLiteral("Brak wartości opcji %1.").arg(arg)};
                value = AArgs[++i];
            }
            if (arg == QLatin1String("--db")) {
                // An empty name would silently mean the configured database.
                if (value.trimmed().isEmpty())
                    throw TUsageError{QStringLiteral("Opcja --db wymaga nazwy pliku bazy danych.")};
                options.DBFileName = value;
            }
            else if (arg == QLatin1String("--server")) options.DBServer = value;
            else if (arg == QLatin1String("--date")) options.Date = CliParseDate(value);
            else if (arg == QLatin1String("--format")) {
                const QString format = value.trimmed().toLower();
                if (format != QLatin1String("text") && format != QLatin1String("json") && format != QLatin1String("csv"))
                    throw TUsageError{QStringLiteral("Nieznana postać wyniku: %1 (dozwolone: text, json, csv).").arg(value)};
                options.Json = format == QLatin1String("json");
                options.Csv = format == QLatin1String("csv");
            } else if (arg == QLatin1String("--filter")) options.Filter = value;
            else if (arg == QLatin1String("--type")) options.Types << value;
            else if (arg == QLatin1String("--via")) options.Via << value.split(u',', Qt::SkipEmptyParts);
            else if (arg == QLatin1String("--transition1")) options.Transition1 = value;
            else if (arg == QLatin1String("--junction1")) options.Junction1 = value;
            else if (arg == QLatin1String("--transition2")) options.Transition2 = value;
            else if (arg == QLatin1String("--junction2")) options.Junction2 = value;
        } else if (Switches.contains(arg)) {
            if (hasInlineValue)
                throw TUsageError{QStringLiteral("Opcja %1 nie przyjmuje wartości.").arg(arg)};
            if (arg == QLatin1String("--json")) {
                options.Json = true;
                options.Csv = false;
            }
            else if (arg == QLatin1String("--border")) options.Border = true;
            else if (arg == QLatin1String("--junction")) options.Junction = true;
            else if (arg == QLatin1String("--version")) AVersion = true;
            else AHelp = true;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            throw TUsageError{QStringLiteral("Nieznana opcja: %1").arg(arg)};
        } else {
            options.Args << arg;
        }
    }
    return options;
}

// Output that could not be written (a full disk, a closed pipe, /dev/full) is an error:
// the caller must not take a truncated answer for a whole one.
void CheckOutputWritten(QTextStream &AOut)
{
    errno = 0;
    AOut.flush();
    const bool failed = AOut.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!failed)
        return;
    CliEndIfOutputClosed(AOut);
    int error = errno;
    // The stream may have failed at an earlier automatic flush; its device kept the reason.
    const auto *device = qobject_cast<const QFileDevice *>(AOut.device());
    if (device && device->error() != QFileDevice::NoError) {
        for (const int code : {ENOSPC, EPIPE, EBADF, EIO, EFBIG, EDQUOT}) {
            if (device->errorString() == QString::fromLocal8Bit(std::strerror(code)))
                error = code;
        }
    }
    QString reason;
    switch (error) {
    case ENOSPC: reason = QString::fromUtf8(MvPlRes::SDiskFull); break;
    case EPIPE: reason = QStringLiteral("odbiorca zamknął potok"); break;
    case EBADF: reason = QStringLiteral("standardowe wyjście jest zamknięte"); break;
    case EIO: reason = QStringLiteral("błąd wejścia/wyjścia"); break;
    case EFBIG: reason = QStringLiteral("plik jest za duży"); break;
    case EDQUOT: reason = QStringLiteral("przekroczony przydział miejsca na dysku"); break;
    default: reason = error ? DysSafeFile::Reason(error) : QStringLiteral("błąd zapisu");
    }
    std::clearerr(stdout);
    throw MvException(QString::fromUtf8(MvPlRes::SOutputWriteError), {reason});
}

// Says on standard error why the command failed (the exception being handled) and gives the
// exit code.
int ReportFailure(QTextStream &AErr)
{
    try {
        throw;
    } catch (const EStopRequested &e) {
        std::fflush(stdout);
        AErr << e.Message() << Qt::endl;
        return DysStopSignals::ExitCode(e.Signal());
    } catch (const TUsageError &e) {
        AErr << e.Message << "\n\n" << QString::fromUtf8(Usage);
        return 2;
    } catch (const EDbEngineError &e) {
        // An engine failure after the list was read (a query, a lost server): Polish first,
        // the engine's own text as the detail line.
        AErr << WOTDbErrors::DisplayText(WOTDbErrors::Translate(e).Message()) << Qt::endl;
        return 1;
    } catch (const Exception &e) {
        AErr << WOTDbErrors::DisplayText(e.Message()) << Qt::endl;
        return 1;
    } catch (const std::exception &e) {
        AErr << QString::fromLocal8Bit(e.what()) << Qt::endl;
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Before any thread starts: Ctrl+C and SIGTERM become a request the commands answer by
    // stopping cleanly (the database engine would otherwise take the signals for itself).
    DysStopSignals::Install();
    // An engine that crashes on a damaged file is said in Polish, not by a bare exit code.
    DysCrashSignals::Install();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QTextStream err(stderr);
    QTextStream out(stdout);

    const std::map<QString, std::function<int(TCliContext &)>> commands = {
        {"stations", CmdStations}, {"editions", CmdEditions}, {"import", CmdImport},
        {"min", CmdMin},           {"route", CmdRoute},       {"batch", CmdBatch},
        {"check", CmdCheck},
    };
    // The context outlives the handling of a failure: its connection is closed (a detach the
    // engine may be slow in, or stuck in on a damaged file) only after the message is out.
    std::optional<TCliContext> context;
    try {
        bool help = false;
        bool version = false;
        TCliOptions options = ParseArguments(QCoreApplication::arguments(), help, version);
        if (help) {
            out << QString::fromUtf8(Usage);
            return 0;
        }
        if (version) {
            out << DysVersion::Text(QStringLiteral("dystanser-cli"));
            return 0;
        }
        if (options.Args.isEmpty())
            throw TUsageError{QStringLiteral("Nie podano polecenia.")};
        const QString name = options.Args.takeFirst();
        const auto command = commands.find(name);
        if (command == commands.end())
            throw TUsageError{QStringLiteral("Nieznane polecenie: %1").arg(name)};
        context.emplace(std::move(options));
        const int code = command->second(*context);
        CheckOutputWritten(context->Out());
        return code;
    } catch (...) {
        // What the command wrote goes out before the message that says why it stopped.
        if (context)
            context->Out().flush();
        return ReportFailure(err);
    }
}
