/*
 * Supplies the benchmarks with database paths and a memory reading. SyntheticDatabase builds one
 * database for each pair of station and junction counts. The generator writes CSV files into a
 * folder named after both counts, and the command-line importer turns them into Dys.dat. Later
 * calls find that file and return at once. Run turns any failed or overlong step into an
 * exception.
 */
#include "BenchDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

namespace {
void Run(const QString &AProgram, const QStringList &AArgs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(AProgram, AArgs);
    // A step that runs past 30 minutes or exits with a non-zero code throws, and the message names
    // the command and its arguments.
    if (!process.waitForFinished(30 * 60 * 1000) || process.exitCode() != 0)
        throw std::runtime_error(("failed: " + AProgram + " " + AArgs.join(' ')).toStdString());
}
} // namespace

QString SampleDatabase()
{
    return QStringLiteral(DYS_BIN_DIR "/Dane/Dys.dat");
}

QString SyntheticDatabase(int AStations, int AJunctions)
{
    const QString dir = QStringLiteral(DYS_BIN_DIR "/../bench-data/synth-%1-%2").arg(AStations).arg(AJunctions);
    const QString db = dir + QStringLiteral("/Dys.dat");
    // Only the finished database counts, so a folder with CSV files but no Dys.dat is built again.
    if (QFileInfo::exists(db))
        return db;
    QDir().mkpath(dir + QStringLiteral("/csv"));
    Run(QStringLiteral(DYS_BIN_DIR "/dystanser-synthgen"),
        {"--stations", QString::number(AStations), "--junctions", QString::number(AJunctions), dir + "/csv"});
    Run(QStringLiteral(DYS_BIN_DIR "/dystanser-cli"), {"import", dir + "/csv", db});
    return db;
}

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}
