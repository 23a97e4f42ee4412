/*
 * Starts the built command-line tool, or another program when one is given, as a child process. It
 * writes the input, closes standard input and waits up to two minutes. It returns the exit code
 * and both output streams decoded as UTF-8.
 */
#include "CliRunner.h"

#include <QProcess>

QString CliPath()
{
    return QStringLiteral(DYS_BINARY_DIR "/bin/dystanser-cli");
}

TCliResult RunCli(const QStringList &AArgs, const QByteArray &AInput)
{
    return RunCli(AArgs, TCliRun{AInput, {}, {}, {}});
}

TCliResult RunCli(const QStringList &AArgs, const TCliRun &ARun)
{
    QProcess process;
    if (!ARun.OutputFile.isEmpty())
        process.setStandardOutputFile(ARun.OutputFile);
    if (!ARun.WorkingDir.isEmpty())
        process.setWorkingDirectory(ARun.WorkingDir);
    process.start(ARun.Program.isEmpty() ? CliPath() : ARun.Program, AArgs);
    process.waitForStarted();
    if (!ARun.Input.isEmpty())
        process.write(ARun.Input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    TCliResult result;
    // A crash gives -1 instead of an exit code.
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Out = QString::fromUtf8(process.readAllStandardOutput());
    result.Err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
