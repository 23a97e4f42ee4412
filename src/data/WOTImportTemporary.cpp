/*
 * Creates and removes the private working folders of an import, beside the import's target.
 * WOTImportMakeWorkDir builds a name from the target's prefix, the process id and a random 8-digit
 * hex number, and makes the folder with mode 0700, retrying when the name is taken.
 * WOTRemoveStaleImportTemporaries scans the same folder for names with that prefix and deletes
 * those whose process id no longer runs and which belong to the effective user.
 */
#include "WOTImportTemporary.h"

#include "DysSafeFile.h"
#include "MvExceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Prefix(const QString &ATarget)
{
    // For the target /data/wot.fdb the prefix is ".wot.fdb.import-", and the leading dot hides the
    // entry.
    return QStringLiteral(".%1.import-").arg(QFileInfo(ATarget).fileName());
}

bool ProcessRuns(qint64 APid)
{
    // Signal 0 only asks; a process of another user answers "no permission" and runs too.
    return APid > 0 && (::kill(static_cast<pid_t>(APid), 0) == 0 || errno == EPERM);
}

} // namespace

QString WOTImportMakeWorkDir(const QString &ATarget)
{
    const QDir dir = QFileInfo(ATarget).absoluteDir();
    // Only a name clash (EEXIST) is retried, with at most 102 attempts. Any other error throws at
    // once.
    for (int attempt = 0;; ++attempt) {
        const QString candidate = dir.filePath(Prefix(ATarget) + QStringLiteral("%1-%2").arg(::getpid()).arg(
            QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // mkdir never follows a link at the name: anything there makes it fail.
        if (::mkdir(QFile::encodeName(candidate).constData(), 0700) == 0)
            return candidate;
        if (errno != EEXIST || attempt > 100)
            throw MvException(QStringLiteral("Nie można zapisać pliku %s: %s."),
                              {QDir::toNativeSeparators(ATarget), DysSafeFile::Reason(errno)});
    }
}

void WOTRemoveStaleImportTemporaries(const QString &ATarget)
{
    const QDir dir = QFileInfo(ATarget).absoluteDir();
    const QString prefix = Prefix(ATarget);
    // Only names of exactly this shape count: the prefix, a decimal process id, a dash and eight
    // lowercase hex digits. Other entries that match the glob are kept.
    const QRegularExpression name(QStringLiteral("^%1(\\d+)-[0-9a-f]{8}$").arg(QRegularExpression::escape(prefix)));
    const QStringList entries =
        dir.entryList({prefix + u'*'}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        const QRegularExpressionMatch match = name.match(entry);
        // Entries of a running process are kept. A pid of 0 never counts as running. A pid reused
        // by an unrelated process keeps the entry until that process ends.
        if (!match.hasMatch() || ProcessRuns(match.captured(1).toLongLong()))
            continue;
        const QString path = dir.filePath(entry);
        struct stat st {};
        // lstat looks at the entry itself, not at a link's target. Entries owned by another user,
        // and entries gone since the listing, are left alone.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != ::geteuid())
            continue;
        if (S_ISDIR(st.st_mode))
            QDir(path).removeRecursively();
        else
            ::unlink(QFile::encodeName(path).constData());
    }
}
