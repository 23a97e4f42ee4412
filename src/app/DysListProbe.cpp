/*
 * Reads one list in a separate process and turns that process's outcome into a refusal the window
 * can show. Run is the child's side. It checks its arguments and installs a stall action that
 * writes the reason and ends the process at once. It then does the whole read on a TDMWOT and maps
 * each kind of exception to an exit code, with the text on standard error. Check is the parent's
 * side. It starts the program with Option, the file and the date, waits in a local event loop
 * under a single-shot deadline, and reads the failure to start, the overrun, the crash, the exit
 * code and standard error, in that order.
 */
#include "DysListProbe.h"

#include "DysCrashSignals.h"
#include "WOTDbErrors.h"
#include "access/DbWatchdog.h"
#include "uDMWOT.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <unistd.h>

namespace DysListProbe {

namespace {

// Writes straight to the descriptor with no buffering, so the text is out even when the stall
// action calls _exit right after, which flushes no streams.
void WriteError(const QString &AText)
{
    const QByteArray text = AText.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text.constData(), static_cast<size_t>(text.size()));
}

// Rounds up to whole seconds: 1500 ms gives (1500 + 999) / 1000 = 2, 1000 ms gives 1, 0 gives 0.
int Seconds(std::chrono::milliseconds ATime)
{
    return static_cast<int>((ATime.count() + 999) / 1000);
}

} // namespace

int Run(const QStringList &AArgs)
{
    // Anything but exactly the file and the date, or a date that does not parse, leaves an invalid
    // QDate and so gives the usage message.
    const QDate date = AArgs.size() == 2 ? QDate::fromString(AArgs[1], Qt::ISODate) : QDate();
    if (!date.isValid()) {
        WriteError(QStringLiteral("Użycie: dystanser %1 PLIK RRRR-MM-DD").arg(QString::fromLatin1(Option)));
        // Exit code 2 for bad usage; Check reports it as Failed with the usage text.
        return 2;
    }
    const QString file = AArgs[0];
    DysCrashSignals::SetDatabase(file);
    // The window stays: the reason of a stall is all the child has to say.
    DbWatchdog::SetStallAction([file](const QString &) {
        // Ends with code 1 and skips every destructor, so a call hung in the engine is never
        // waited on; Check reads this as Failed with the reason.
        WriteError(DbWatchdog::StallReason(file, Seconds(DbWatchdog::Timeout())));
        ::_exit(1);
    });
    // Outside the try: the reason is written before the connection closes, for the engine
    // may hang in the detach too (the watch then adds that it did).
    TDMWOT data;
    try {
        data.SetDBSerwer(QString());
        data.SetDBNazwaPliku(file);
        data.PrepareDatabase();
        data.ConnectWithDatabase();
        data.ReadWOTData(date);
        // The detach is inside the try, so an error while disconnecting is reported like any other
        // read error.
        data.Disconnect();
    } catch (const EDbEngineError &e) {
        // Engine errors map to NotAListExit, the program's own Exception to ReadRefusedExit, and
        // standard exceptions to 1; Check relies on these codes.
        WriteError(WOTDbErrors::NotAListCause(e, file));
        return NotAListExit;
    } catch (const Exception &e) {
        WriteError(WOTDbErrors::DisplayText(e.Message()));
        return ReadRefusedExit;
    } catch (const std::exception &e) {
        WriteError(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    return 0;
}

TRefusal Check(const QString &AProgram, const QString &AFile, const QDate &ADate)
{
    QProcess child;
    child.setProgram(AProgram);
    child.setArguments({QString::fromLatin1(Option), AFile, ADate.toString(Qt::ISODate)});
    child.setStandardInputFile(QProcess::nullDevice());
    // Only standard error is left open, so it carries all the text Check reads.
    child.setStandardOutputFile(QProcess::nullDevice());

    // The child's own watch ends it after the watch's time without progress; this limit is
    // for a child stuck where no watch reaches, and leaves a slow but living read its time.
    const std::chrono::milliseconds limit = 4 * DbWatchdog::Timeout() + std::chrono::seconds(30);
    bool overdue = false;
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        overdue = true;
        // The kill makes the child finish, and finished quits the loop.
        child.kill();
    });
    child.start();
    // The loop is skipped when the child never started or has already ended: quit could then never
    // come, and only the timer would end the wait.
    if (child.waitForStarted() && child.state() != QProcess::NotRunning) {
        timer.start(limit);
        // The window keeps repainting, but user input waits until the child is done.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    const QString file = QDir::toNativeSeparators(AFile);
    if (child.error() == QProcess::FailedToStart)
        return {TRefusal::Failed,
                QStringLiteral("Nie można sprawdzić wykazu %1: nie udało się uruchomić programu %2 (%3).")
                    .arg(file, QDir::toNativeSeparators(AProgram), child.errorString())};
    const QString said = QString::fromUtf8(child.readAllStandardError()).trimmed();
    // Tested before the crash status, because the timer's kill also ends the child with CrashExit.
    if (overdue)
        return {TRefusal::Failed, DbWatchdog::StallReason(AFile, Seconds(limit))};
    if (child.exitStatus() == QProcess::CrashExit)
        return {TRefusal::Failed, said.isEmpty() ? QStringLiteral("Silnik bazy danych przerwał pracę przy czytaniu pliku %1 - "
                                                                  "plik może być uszkodzony.").arg(file)
                                                 : said};
    if (child.exitCode() == 0)
        return {};
    // A nonzero code with nothing on standard error is reported generically, even for codes 3 and
    // 4.
    if (said.isEmpty())
        return {TRefusal::Failed, QStringLiteral("Nie można odczytać wykazu %1 (kod wyjścia %2).").arg(file).arg(child.exitCode())};
    if (child.exitCode() == NotAListExit)
        return {TRefusal::NotAList, said};
    if (child.exitCode() == ReadRefusedExit)
        return {TRefusal::ReadRefused, said};
    return {TRefusal::Failed, said};
}

} // namespace DysListProbe
