#include "WOTImportTemporary.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

QString Prefix(const QString &ATarget)
{
    return QStringLiteral(".%1.import-").arg(QFileInfo(ATarget).fileName());
}

bool ProcessRuns(qint64 APid)
{
    // Signal 0 only asks; a process of another user answers "no permission" and runs too.
    return APid > 0 && (::kill(static_cast<pid_t>(APid), 0) == 0 || errno == EPERM);
}

} // namespace

QString WOTImportTemporaryPath(const QString &ATarget)
{
    const QDir dir = QFileInfo(ATarget).dir();
    for (;;) {
        const QString candidate = dir.filePath(Prefix(ATarget) + QStringLiteral("%1-%2").arg(::getpid()).arg(
            QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void WOTRemoveStaleImportTemporaries(const QString &ATarget)
{
    const QDir dir = QFileInfo(ATarget).dir();
    const QString prefix = Prefix(ATarget);
    const QRegularExpression name(QStringLiteral("^%1(\\d+)-[0-9a-f]{8}$").arg(QRegularExpression::escape(prefix)));
    const QStringList entries = dir.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        const QRegularExpressionMatch match = name.match(entry);
        if (match.hasMatch() && !ProcessRuns(match.captured(1).toLongLong()))
            QFile::remove(dir.filePath(entry));
    }
}
