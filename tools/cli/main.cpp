// dystanser-cli: the WOT list and its distances from the command line.

#include "CliCommandLine.h"
#include "CliContext.h"
#include "CliInput.h"
#include "DysCrashSignals.h"
#include "DysSafeFile.h"
#include "DysStopSignals.h"
#include "setup/DysVersion.h"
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
#include <unistd.h>

namespace {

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
    throw MvException(QString::fromUtf8(MvPlRes::SOutputWriteError).arg(reason));
}

// --format xlsx and --output are for the commands that print a table; a workbook is bytes
// no terminal shows, so without --output it goes only to a pipe or a file.
void CheckTableOutput(const TCliCommandLine &ALine, bool ATable, bool ATerminal)
{
    const TCliOptions &o = ALine.Options;
    if (!ATable && o.Xlsx)
        throw TUsageError{QStringLiteral("Polecenie %1 nie wypisuje tabeli, więc nie przyjmuje --format xlsx.")
                              .arg(ALine.Command)};
    if (!ATable && !o.Output.isEmpty())
        throw TUsageError{QStringLiteral("Polecenie %1 nie wypisuje tabeli, więc nie przyjmuje --output.")
                              .arg(ALine.Command)};
    if (o.Xlsx && o.Output.isEmpty() && ATerminal)
        throw TUsageError{QStringLiteral("Skoroszytu Excela nie wypisuje się na terminal: podaj plik opcją "
                                         "--output PLIK albo przekieruj wyjście do pliku.")};
}

// Writes --output after a stop; a failure to write is said, the stop is still the answer.
void SaveOutputQuietly(TCliContext &AContext, QTextStream &AErr)
{
    try {
        AContext.SaveOutput();
    } catch (const Exception &e) {
        AErr << e.Message() << Qt::endl;
    }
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
        AErr << e.Message << "\n\n" << CliUsage();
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

    // A command that prints a table writes it through CliWriteReport: it takes --format xlsx
    // and --output; the others refuse them.
    struct TCommand {
        std::function<int(TCliContext &)> Run;
        bool Table;
    };
    const std::map<QString, TCommand> commands = {
        {"stations", {CmdStations, true}}, {"editions", {CmdEditions, true}}, {"import", {CmdImport, true}},
        {"min", {CmdMin, true}},           {"route", {CmdRoute, true}},       {"batch", {CmdBatch, true}},
        {"check", {CmdCheck, true}},      {"serve", {CmdServe, false}},     {"table", {CmdTable, true}},
        {"diff", {CmdDiff, true}},        {"history", {CmdHistory, true}},
    };
    // The context outlives the handling of a failure: its connection is closed (a detach the
    // engine may be slow in, or stuck in on a damaged file) only after the message is out.
    std::optional<TCliContext> context;
    try {
        TCliCommandLine line = CliParseCommandLine(QCoreApplication::arguments());
        if (line.Action == TCliCommandLine::TAction::Help) {
            out << CliUsage();
            return 0;
        }
        if (line.Action == TCliCommandLine::TAction::Version) {
            out << DysVersion::Text(QStringLiteral("dystanser-cli"));
            return 0;
        }
        if (line.Command.isEmpty())
            throw TUsageError{QStringLiteral("Nie podano polecenia.")};
        const auto command = commands.find(line.Command);
        if (command == commands.end())
            throw TUsageError{QStringLiteral("Nieznane polecenie: %1").arg(line.Command)};
        CheckTableOutput(line, command->second.Table, isatty(STDOUT_FILENO));
        context.emplace(std::move(line.Options));
        const int code = command->second.Run(*context);
        context->SaveOutput();
        CheckOutputWritten(context->Out());
        return code;
    } catch (const EStopRequested &) {
        // A stopped command keeps what it wrote so far, in --output as on standard output.
        if (context)
            SaveOutputQuietly(*context, err);
        return ReportFailure(err);
    } catch (...) {
        // What the command wrote goes out before the message that says why it stopped.
        if (context)
            context->Out().flush();
        return ReportFailure(err);
    }
}
