#include "setup/DysEngineRoot.h"

#include "DysSafeFile.h"
#include "MvExceptions.h"

#include <firebird/Interface.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace DysEngineRoot {

namespace {

const char *const ConfText =
    "# The embedded engine's settings for Dystanser, written by the program itself.\n"
    "# SuperClassic: several processes read one database file at the same time.\n"
    "ServerMode = SuperClassic\n";

[[noreturn]] void Fail(const QString &ADir, const QString &AReason)
{
    throw MvException(QStringLiteral("Nie można przygotować folderu silnika bazy danych %1: %2")
                      .arg(QDir::toNativeSeparators(ADir), AReason));
}

QString SystemError(int AErrno)
{
    return DysSafeFile::Reason(AErrno); // in Polish, as every message
}

// A folder of the calling user's own, private to that user: created when missing; one that is
// a symbolic link or belongs to someone else (anyone may create names in /tmp) is refused.
void OwnPrivateDir(const QString &ADir)
{
    const QByteArray path = QFile::encodeName(ADir);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        Fail(ADir, SystemError(errno));
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        Fail(ADir, SystemError(errno));
    if (!S_ISDIR(st.st_mode))
        Fail(ADir, QStringLiteral("to nie jest folder"));
    if (st.st_uid != ::geteuid())
        Fail(ADir, QStringLiteral("folder należy do innego użytkownika"));
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        Fail(ADir, SystemError(errno));
}

// An entry of the root that the program did not make (a link where a file or folder belongs,
// something of another owner) is removed, to be made again; it is never written through.
bool OwnEntry(const QString &APath, mode_t AType)
{
    const QByteArray path = QFile::encodeName(APath);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return false;
    if ((st.st_mode & S_IFMT) == AType && st.st_uid == ::geteuid())
        return true;
    if (S_ISDIR(st.st_mode))
        QDir(APath).removeRecursively();
    else
        ::unlink(path.constData());
    return false;
}

// ALink points at ATarget afterwards; an existing right link is left alone, a wrong one is
// replaced in one step (another process of the user may be preparing the same root).
void Link(const QString &ALink, const QString &ATarget)
{
    if (OwnEntry(ALink, S_IFLNK) && QFileInfo(ALink).symLinkTarget() == QFileInfo(ATarget).absoluteFilePath())
        return;
    const QByteArray link = QFile::encodeName(ALink);
    const QByteArray temporary = link + ".new." + QByteArray::number(::getpid());
    ::unlink(temporary.constData());
    if (::symlink(QFile::encodeName(ATarget).constData(), temporary.constData()) != 0
        || ::rename(temporary.constData(), link.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        Fail(ALink, SystemError(error));
    }
}

void WriteIfDifferent(const QString &APath, const QByteArray &AText)
{
    if (OwnEntry(APath, S_IFREG)) {
        const int fd = ::open(QFile::encodeName(APath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        QFile current;
        if (fd >= 0 && current.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)
            && current.read(AText.size() + 1) == AText)
            return;
    }
    try {
        DysSafeFile::Write(APath, AText, 0600); // readers never see half a file
    } catch (const MvException &e) {
        Fail(APath, e.Message());
    }
}

bool LooksLikeEngineRoot(const QString &ADir)
{
    return !ADir.isEmpty() && QFileInfo(ADir + QStringLiteral("/intl")).isDir()
        && QFileInfo(ADir + QStringLiteral("/firebird.msg")).isFile();
}

// The user's runtime folder, when the system made one: made for that user alone, nobody else
// can plant a name in it. Empty otherwise.
QString RuntimeDir()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st {};
    if (QDir::isAbsolutePath(runtime) && ::stat(QFile::encodeName(runtime).constData(), &st) == 0
        && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
        return runtime;
    return {};
}

} // namespace

QString RootDir()
{
    const QString runtime = RuntimeDir();
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(QStringLiteral("dystanser-engine"));
    return QStringLiteral("/tmp/dystanser-engine-%1").arg(::geteuid());
}

QString PrepareWithFallback(const QString &APreferred, const QString &AFallbackParent)
{
    try {
        PrepareIn(APreferred);
        return APreferred;
    } catch (const MvException &) {
        if (AFallbackParent.isEmpty())
            throw;
    }
    // The name was taken by someone else: a new name nobody could have guessed, made by mkdir
    // (which never follows a link at the name), private to the user.
    QString dir;
    try {
        const DysSafeFile::TFolder parent = DysSafeFile::OpenFolder(AFallbackParent);
        dir = parent.FilePath(
            DysSafeFile::MakeFolderIn(parent, QFileInfo(APreferred).fileName() + u'-', AFallbackParent));
    } catch (const MvException &e) {
        Fail(AFallbackParent, e.Message());
    }
    PrepareIn(dir);
    return dir;
}

QString InstalledRoot()
{
    QStringList candidates;
    // A root the user chose for Firebird, unless it is ours from an earlier start (or the
    // parent process's private one).
    const QString fromEnvironment = qEnvironmentVariable("FIREBIRD");
    if (!fromEnvironment.isEmpty() && QDir(fromEnvironment) != QDir(RootDir())
        && !QFileInfo(fromEnvironment).fileName().startsWith(QFileInfo(RootDir()).fileName() + u'-'))
        candidates << fromEnvironment;
    // Around the client library this program was linked with (its address is taken only,
    // nothing in it runs).
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void *>(&Firebird::fb_get_master_interface), &info) && info.dli_fname) {
        const QDir lib = QFileInfo(QFile::decodeName(info.dli_fname)).canonicalPath();
        candidates << lib.filePath(QStringLiteral("firebird/3.0")) << lib.filePath(QStringLiteral("firebird"))
                   << lib.filePath(QStringLiteral(".."));
    }
    candidates << QStringLiteral("/opt/firebird") << QStringLiteral("/usr/lib64/firebird")
               << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/usr/local/firebird");
    for (const QString &c : std::as_const(candidates)) {
        if (LooksLikeEngineRoot(c))
            return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    }
    return {};
}

void PrepareIn(const QString &ADir)
{
    OwnPrivateDir(ADir);
    const QDir root(ADir);
    OwnEntry(root.filePath(QStringLiteral("lock")), S_IFDIR);
    OwnPrivateDir(root.filePath(QStringLiteral("lock")));
    WriteIfDifferent(root.filePath(QStringLiteral("firebird.conf")), ConfText);
    WriteIfDifferent(root.filePath(QStringLiteral("databases.conf")), QByteArray());
    const QString installed = InstalledRoot();
    if (installed.isEmpty())
        return; // the engine falls back to its built-in folders
    const QDir from(installed);
    for (const char *name : {"intl", "plugins", "lib", "firebird.msg", "plugins.conf", "fbtrace.conf"}) {
        const QString target = from.filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(target))
            Link(root.filePath(QString::fromLatin1(name)), target);
    }
}

void Prepare()
{
    static std::mutex mutex;
    static bool prepared = false;
    const std::lock_guard<std::mutex> lock(mutex);
    if (prepared)
        return;
    const QString dir = PrepareWithFallback(RootDir(), RuntimeDir().isEmpty() ? QStringLiteral("/tmp") : QString());
    qputenv("FIREBIRD", QFile::encodeName(dir));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(QDir(dir).filePath(QStringLiteral("lock"))));
    prepared = true;
}

} // namespace DysEngineRoot
