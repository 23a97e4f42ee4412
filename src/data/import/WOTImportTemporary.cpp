/*
 * Names the working folders of imports after the target and the creating process ID, and removes
 * those that a process left behind. An entry is removed only when its name matches the pattern,
 * its process no longer runs, and it belongs to the effective user.
 */
#include "import/WOTImportTemporary.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

QStringList Entries(const DysSafeFile::TFolder &AFolder)
{
    QStringList names;
    // The descriptor is duplicated because closedir closes the one fdopendir was given, while
    // AFolder keeps its own.
    if (DIR *list = ::fdopendir(::dup(AFolder.Descriptor()))) {
        while (const dirent *entry = ::readdir(list))
            names << QFile::decodeName(entry->d_name);
        ::closedir(list);
    }
    return names;
}

} // namespace

QString WOTImportMakeWorkDir(const DysSafeFile::TFolder &AFolder, const QString &ATarget)
{
    return DysSafeFile::MakeFolderIn(AFolder, Prefix(ATarget) + QStringLiteral("%1-").arg(::getpid()), ATarget);
}

void WOTRemoveStaleImportTemporaries(const DysSafeFile::TFolder &AFolder, const QString &ATarget)
{
    const QString prefix = Prefix(ATarget);
    // For target "wot.db" this matches ".wot.db.import-1234-0a1b2c3d", and the captured number is
    // the process ID.
    const QRegularExpression name(QStringLiteral("^%1(\\d+)-[0-9a-f]{8}$").arg(QRegularExpression::escape(prefix)));
    for (const QString &entry : Entries(AFolder)) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch() || ProcessRuns(match.captured(1).toLongLong()))
            continue;
        struct stat st {};
        // Not following a link, so a link under a matching name is judged by its own owner.
        if (::fstatat(AFolder.Descriptor(), QFile::encodeName(entry).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
            || st.st_uid != ::geteuid())
            continue;
        DysSafeFile::RemoveIn(AFolder, entry);
    }
}
