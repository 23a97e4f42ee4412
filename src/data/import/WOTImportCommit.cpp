/*
 * Carries out the import's final swap under the target's lock. It reads the present seal and
 * builds the digest list, with the new digest first and then each old one not already listed. It
 * writes three seal texts into the work folder and then makes the renames in order. OldDigests
 * covers a target that has no seal yet, and the lock wait is a process-wide setting that each
 * commit reads.
 */
#include "import/WOTImportCommit.h"

#include "DysSafeFile.h"
#include "DysStopSignals.h"
#include "MvExceptions.h"
#include "import/WOTSeal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat does not follow a link, so a symbolic link at the target's name is not taken as a regular
// file.
bool IsRegularFile(const QString &APath)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(APath).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The digests the target's present seal holds; for a target without a seal, the target's
// own digest, so that the two-line seal keeps the unsealed old file valid as well.
QList<QByteArray> OldDigests(const QByteArray &AOldSeal, const QString &ATarget)
{
    QList<QByteArray> digests = WOTSeal::Digests(AOldSeal);
    // Only when there is no seal text at all: a seal that exists but yields no digests adds none,
    // and a missing or non-regular target adds none.
    if (digests.isEmpty() && AOldSeal.isEmpty() && IsRegularFile(ATarget)) {
        try {
            digests << WOTSeal::Digest(ATarget);
        } catch (const MvException &) {
            // Unreadable: no reader can open it either.
        }
    }
    return digests;
}

std::chrono::milliseconds GLockWait{30000};

} // namespace

std::chrono::milliseconds WOTImportLockWait()
{
    return GLockWait;
}

void WOTSetImportLockWait(std::chrono::milliseconds AWait)
{
    GLockWait = AWait;
}

QString WOTImportLockName(const QString &ATarget)
{
    return QStringLiteral(".%1.lock").arg(QFileInfo(ATarget).fileName());
}

void WOTCommitImport(const DysSafeFile::TFolder &ATargetFolder, const DysSafeFile::TFolder &AWork,
                     const QString &ANewDbName, const QByteArray &ANewDigest, const QString &ATarget)
{
    const QString seal = WOTSeal::SealPath(ATarget);
    const QString sealName = QFileInfo(seal).fileName();
    const QString targetName = QFileInfo(ATarget).fileName();

    // Held until the last rename is done: the seal read here is the one replaced below.
    const std::unique_ptr<DysSafeFile::TLock> lock = DysSafeFile::LockIn(
        ATargetFolder, WOTImportLockName(ATarget), GLockWait, [] { DysStopSignals::Check(); }, ATarget);
    // LockIn gives no lock when the wait runs out; its callback checks for a stop request while
    // waiting.
    if (!lock)
        throw MvException(QStringLiteral("Trwa inny import do pliku %1; nie zmieniono go. Spróbuj ponownie, "
                                         "gdy tamten import się zakończy.").arg(QDir::toNativeSeparators(ATarget)));

    const QByteArray oldSeal = WOTSeal::ReadText(ATarget);
    QList<QByteArray> both{ANewDigest};
    for (const QByteArray &digest : OldDigests(oldSeal, ATarget))
        if (!both.contains(digest))
            both << digest;

    const QString sealBoth = DysSafeFile::WriteNewIn(AWork, sealName, WOTSeal::Text(ATarget, both), 0644, seal);
    const QString sealNew = DysSafeFile::WriteNewIn(AWork, sealName, WOTSeal::Text(ATarget, {ANewDigest}), 0644, seal);
    // Empty when the target had no seal; the failure path below then removes the seal instead of
    // restoring one.
    const QString sealOld = oldSeal.isEmpty() ? QString() : DysSafeFile::WriteNewIn(AWork, sealName, oldSeal, 0644, seal);

    // The last moment a stop leaves the old pair untouched.
    DysStopSignals::Check();
    DysSafeFile::ReplaceIn(AWork, sealBoth, ATargetFolder, sealName, seal);

    if (::renameat(AWork.Descriptor(), QFile::encodeName(ANewDbName).constData(), ATargetFolder.Descriptor(),
                   QFile::encodeName(targetName).constData())
        != 0) {
        // Saved at once, because the cleanup calls below can overwrite errno.
        const int error = errno;
        if (sealOld.isEmpty())
            ::unlinkat(ATargetFolder.Descriptor(), QFile::encodeName(sealName).constData(), 0);
        else
            ::renameat(AWork.Descriptor(), QFile::encodeName(sealOld).constData(), ATargetFolder.Descriptor(),
                       QFile::encodeName(sealName).constData());
        throw MvException(QStringLiteral("Nie można zapisać pliku %1: %2.")
                          .arg(QDir::toNativeSeparators(ATarget), DysSafeFile::Reason(error)));
    }
    DysSafeFile::ReplaceIn(AWork, sealNew, ATargetFolder, sealName, seal);
}
