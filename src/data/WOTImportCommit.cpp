#include "WOTImportCommit.h"

#include "DysSafeFile.h"
#include "DysStopSignals.h"
#include "MvExceptions.h"
#include "WOTSeal.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    if (digests.isEmpty() && AOldSeal.isEmpty() && IsRegularFile(ATarget)) {
        try {
            digests << WOTSeal::Digest(ATarget);
        } catch (const MvException &) {
            // Unreadable: no reader can open it either.
        }
    }
    return digests;
}

} // namespace

void WOTCommitImport(const QString &AWorkDir, const QString &ANewDb, const QByteArray &ANewDigest,
                     const QString &ATarget)
{
    const QString seal = WOTSeal::SealPath(ATarget);
    const QByteArray oldSeal = WOTSeal::ReadText(ATarget);
    QList<QByteArray> both{ANewDigest};
    for (const QByteArray &digest : OldDigests(oldSeal, ATarget))
        if (!both.contains(digest))
            both << digest;

    const QDir work(AWorkDir);
    const QString inWork = work.filePath(QStringLiteral("seal"));
    const QString sealBoth = DysSafeFile::WriteNew(inWork, WOTSeal::Text(ATarget, both), 0644, seal);
    const QString sealNew = DysSafeFile::WriteNew(inWork, WOTSeal::Text(ATarget, {ANewDigest}), 0644, seal);
    const QString sealOld = oldSeal.isEmpty() ? QString() : DysSafeFile::WriteNew(inWork, oldSeal, 0644, seal);

    // The last moment a stop leaves the old pair untouched.
    DysStopSignals::Check();
    DysSafeFile::Replace(sealBoth, seal);

    if (::rename(QFile::encodeName(ANewDb).constData(), QFile::encodeName(ATarget).constData()) != 0) {
        const int error = errno;
        if (sealOld.isEmpty())
            ::unlink(QFile::encodeName(seal).constData());
        else
            ::rename(QFile::encodeName(sealOld).constData(), QFile::encodeName(seal).constData());
        throw MvException(QStringLiteral("Nie można zapisać pliku %s: %s."),
                          {QDir::toNativeSeparators(ATarget), DysSafeFile::Reason(error)});
    }
    DysSafeFile::Replace(sealNew, seal);
}
