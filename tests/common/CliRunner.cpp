#include "CliRunner.h"

#include <QProcess>

QString CliPath()
{
    return QStringLiteral(DYS_BINARY_DIR "/bin/dystanser-cli");
}

TCliResult RunCli(const QStringList &AArgs, const QByteArray &AInput)
{
    QProcess process;
    process.start(CliPath(), AArgs);
    process.waitForStarted();
    if (!AInput.isEmpty())
        process.write(AInput);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    TCliResult result;
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Out = QString::fromUtf8(process.readAllStandardOutput());
    result.Err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
