/*
 * Writes files so that no link of another user is followed and no half-written file ever carries
 * the target name. OpenFolder first walks from the root one name at a time with O_NOFOLLOW, checks
 * the owner and mode of each folder, and follows only links owned by the user or root by putting
 * their targets in front of the names still to walk. Every later step works on the descriptor of
 * the resulting TFolder. WriteNewIn makes a hidden file with O_EXCL, writes and flushes it, and
 * ReplaceIn renames it over the real name and flushes the folder; the hidden file is unlinked if
 * either step fails. The same descriptor also serves private working folders, recursive removal
 * and lock files, and every failure becomes an MvException through Refuse or Fail.
 */
#include "DysSafeFile.h"

#include "MvExceptions.h"
#include "MvPlRes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace DysSafeFile {

namespace {

// Every failure in this file ends here. The message already ends in a period, so AReason is given
// without one.
[[noreturn]] void Refuse(const QString &AName, const QString &AReason)
{
    throw MvException(QStringLiteral("Nie można zapisać pliku %1: %2.")
                      .arg(QDir::toNativeSeparators(AName), AReason));
}

// Takes the errno value as an argument instead of reading errno, so a caller can pass a value it
// saved before later calls overwrote it, as OpenFolder does with the error of openat.
[[noreturn]] void Fail(const QString &AName, int AErrno)
{
    Refuse(AName, Reason(AErrno));
}

QByteArray Encoded(const QString &AName)
{
    return QFile::encodeName(AName);
}

// A descriptor closed when the scope ends.
class TFd {
public:
    explicit TFd(int AFd) : FFd(AFd) {}
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    int Get() const { return FFd; }
    // Gives up ownership, so the destructor closes nothing afterwards; OpenOwnFolderIn and LockIn
    // use it to hand the descriptor to a TFolder or a TLock.
    int Release() { return std::exchange(FFd, -1); }
    // Closes now and tells whether the close succeeded (a network file system reports late
    // write errors there).
    bool Close()
    {
        // The descriptor is marked closed before close runs, so the destructor never closes it a
        // second time, whatever close returns.
        const int fd = std::exchange(FFd, -1);
        return ::close(fd) == 0;
    }

private:
    int FFd;
};

// Links and folders of these owners are trusted: nobody else can make or change them.
bool TrustedOwner(uid_t AOwner)
{
    // Root is uid 0. For a process running as root, the two tests are the same.
    return AOwner == ::geteuid() || AOwner == 0;
}

// Why a folder on the way may not be passed; empty when it may.
QString UnsafeFolder(const struct stat &AStat, const QString &APath)
{
    const QString shown = QDir::toNativeSeparators(APath);
    if (!S_ISDIR(AStat.st_mode))
        return QStringLiteral("%1 nie jest folderem").arg(shown);
    if (!TrustedOwner(AStat.st_uid))
        return QStringLiteral("folder %1 należy do innego użytkownika").arg(shown);
    // A folder writable by every user passes only with the sticky bit. /tmp with mode 1777 passes;
    // a folder with 0777 and no sticky bit is refused.
    if ((AStat.st_mode & S_IWOTH) && !(AStat.st_mode & S_ISVTX))
        return QStringLiteral("w folderze %1 każdy użytkownik może podmieniać nazwy").arg(shown);
    return {};
}

QString Joined(const QString &AFolder, const QString &AName)
{
    // Avoids a doubled slash when the folder is the root: Joined("/", "home") gives "/home", and
    // Joined("/home", "u") gives "/home/u".
    return AFolder.endsWith(u'/') ? AFolder + AName : AFolder + u'/' + AName;
}

// The folders walked so far, the last one the current; closed at the end.
class TWalk {
public:
    // Closes every descriptor still on the stack, so a walk cut short by an exception leaks none.
    // Finish pops the one it hands over, so the destructor does not close it.
    ~TWalk()
    {
        for (const auto &[fd, path] : FStack)
            ::close(fd);
    }
    void Push(int AFd, const QString &APath) { FStack.emplace_back(AFd, APath); }
    void Up()
    {
        // The root stays at the bottom of the stack, so ".." at the root stays at the root.
        if (FStack.size() > 1) {
            ::close(FStack.back().first);
            FStack.pop_back();
        }
    }
    void ToRoot()
    {
        while (FStack.size() > 1)
            Up();
    }
    int Current() const { return FStack.back().first; }
    const QString &CurrentPath() const { return FStack.back().second; }
    // Hands the current folder over; the walk is over.
    TFolder Finish(const QString &APath)
    {
        const int fd = FStack.back().first;
        FStack.pop_back();
        return TFolder(fd, APath);
    }

private:
    std::vector<std::pair<int, QString>> FStack;
};

// Tests the open descriptor, not the name, so the folder that passes is the one the walk goes on
// from, even if the name is swapped afterwards.
void CheckFolder(int AFd, const QString &APath, const QString &AShown)
{
    struct stat st {};
    if (::fstat(AFd, &st) != 0)
        Fail(AShown, errno);
    const QString why = UnsafeFolder(st, APath);
    if (!why.isEmpty())
        Refuse(AShown, why);
}

QString RandomSuffix()
{
    // Gives eight lower-case hexadecimal digits from a 32-bit random number, padded with zeros:
    // 255 gives "000000ff".
    return QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

} // namespace

TFolder::TFolder(int ADescriptor, QString APath) : FFd(ADescriptor), FPath(std::move(APath)) {}

// The moved-from folder is left with -1, so its destructor closes nothing.
TFolder::TFolder(TFolder &&AOther) noexcept
    : FFd(std::exchange(AOther.FFd, -1)), FPath(std::move(AOther.FPath))
{
}

TFolder &TFolder::operator=(TFolder &&AOther) noexcept
{
    // A self-move is skipped; otherwise the descriptor would be closed and then kept.
    if (this != &AOther) {
        if (FFd >= 0)
            ::close(FFd);
        FFd = std::exchange(AOther.FFd, -1);
        FPath = std::move(AOther.FPath);
    }
    return *this;
}

TFolder::~TFolder()
{
    if (FFd >= 0)
        ::close(FFd);
}

QString TFolder::FilePath(const QString &AName) const
{
    return Joined(FPath, AName);
}

QString TFolder::RealPath() const
{
    char buffer[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(FFd);
    // The /proc entry of the descriptor names the folder's current absolute path. A result that
    // fills the buffer may be cut off, so it is not used; that case, a failed readlink or a text
    // not starting with '/' all fall back to the asked path made absolute.
    const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer);
    if (n > 0 && n < static_cast<ssize_t>(sizeof buffer) && buffer[0] == '/')
        return QFile::decodeName(QByteArray(buffer, n));
    return QDir::cleanPath(QDir(FPath).absolutePath());
}

QString Reason(int AErrno)
{
    switch (AErrno) {
    // The shared resource text is lowered to fit after the colon in the message of Refuse.
    case ENOSPC: return QString::fromUtf8(MvPlRes::SDiskFull).toLower();
    case EDQUOT: return QStringLiteral("przekroczony przydział miejsca na dysku");
    case EACCES:
    case EPERM: return QStringLiteral("brak uprawnień");
    case EROFS: return QStringLiteral("system plików jest tylko do odczytu");
    case EFBIG: return QStringLiteral("plik jest za duży");
    case EIO: return QStringLiteral("błąd wejścia/wyjścia");
    case ENAMETOOLONG: return QStringLiteral("nazwa pliku jest za długa");
    case ENOENT: return QStringLiteral("folder nie istnieje");
    case EISDIR: return QStringLiteral("pod tą nazwą jest folder");
    case ENOTDIR: return QStringLiteral("część ścieżki nie jest folderem");
    case ELOOP: return QStringLiteral("za dużo dowiązań symbolicznych na ścieżce (może pętla dowiązań)");
    case EEXIST: return QStringLiteral("plik już istnieje");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("plik jest zajęty");
    case EMFILE:
    case ENFILE: return QStringLiteral("za dużo otwartych plików");
    case ENOMEM: return QStringLiteral("brak pamięci");
    case EXDEV: return QStringLiteral("plik i folder docelowy są na różnych systemach plików");
    case ENXIO:
    case ENODEV: return QStringLiteral("urządzenie nie istnieje");
    case EAGAIN: return QStringLiteral("zasób chwilowo niedostępny");
    case EINVAL: return QStringLiteral("nieprawidłowy argument");
    case ENOTEMPTY: return QStringLiteral("folder nie jest pusty");
    case EMLINK: return QStringLiteral("za dużo dowiązań");
    case ESTALE: return QStringLiteral("nieaktualny uchwyt pliku sieciowego");
    case EPIPE: return QStringLiteral("odbiorca danych zakończył pracę");
    // The system's own text is in the system's language: the number says the rest.
    default: return QStringLiteral("błąd systemu nr %1").arg(AErrno);
    }
}

TFolder OpenFolder(const QString &ADir, TMissing AMissing, const QString &AShownFile)
{
    const QString shown = AShownFile.isEmpty() ? ADir : AShownFile;
    const QString absolute = QDir::cleanPath(QDir(ADir).absolutePath());
    QStringList todo = absolute.split(u'/', Qt::SkipEmptyParts);
    TWalk walk;
    {
        const int root = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (root < 0)
            Fail(shown, errno);
        walk.Push(root, QStringLiteral("/"));
        // The root is checked like every other folder; a root that fails the check makes every
        // path fail.
        CheckFolder(root, QStringLiteral("/"), shown);
    }
    // Counts followed links and replaced entries together over the whole walk. Past 40 the walk
    // fails with ELOOP, which ends a loop of links pointing at each other.
    int links = 0;
    while (!todo.isEmpty()) {
        const QString name = todo.takeFirst();
        if (name.isEmpty() || name == u'.')
            continue;
        // ".." can come from a link target. It is taken against the folders actually opened, by
        // popping the descriptor stack, not against the text of the path.
        if (name == QLatin1String("..")) {
            walk.Up();
            continue;
        }
        const QString path = Joined(walk.CurrentPath(), name);
        const QByteArray encoded = Encoded(name);
        // O_NOFOLLOW makes the open fail on a link instead of following it; the entry itself is
        // then examined to learn why.
        const int fd = ::openat(walk.Current(), encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            walk.Push(fd, path);
            CheckFolder(fd, path, shown);
            continue;
        }
        // Saved now, because fstatat below overwrites errno.
        const int error = errno;
        struct stat st {};
        if (::fstatat(walk.Current(), encoded.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && AMissing == TMissing::Create) {
                // Never writable by everybody, whatever the umask allows; a folder made by
                // another process meanwhile is opened and checked like any other.
                if (::mkdirat(walk.Current(), encoded.constData(), 0775) != 0 && errno != EEXIST)
                    Fail(shown, errno);
                // The made folder goes back to the front of the list, so the next round opens and
                // checks it like an existing one. EEXIST means another process made it in between,
                // which is handled the same way.
                todo.prepend(name);
                continue;
            }
            if (errno == ENOENT)
                Refuse(shown, QStringLiteral("folder %1 nie istnieje").arg(QDir::toNativeSeparators(path)));
            Fail(shown, errno);
        }
        if (!S_ISLNK(st.st_mode)) {
            // A real folder whose open failed for a reason other than being a link (such as
            // EACCES) fails with the open's own error.
            if (S_ISDIR(st.st_mode) && error != ELOOP && error != ENOTDIR)
                Fail(shown, error); // a folder that cannot be opened (no access)
            if (!S_ISDIR(st.st_mode))
                Refuse(shown, QStringLiteral("%1 nie jest folderem").arg(QDir::toNativeSeparators(path)));
            if (++links > 40)
                Fail(shown, ELOOP);
            todo.prepend(name); // it was a link a moment ago and was replaced: look again
            continue;
        }
        // A link is trusted for what it points to only when nobody but its owner could have made
        // it.
        if (!TrustedOwner(st.st_uid))
            Refuse(shown, QStringLiteral("%1 jest dowiązaniem symbolicznym innego użytkownika")
                              .arg(QDir::toNativeSeparators(path)));
        char buffer[PATH_MAX];
        const ssize_t n = ::readlinkat(walk.Current(), encoded.constData(), buffer, sizeof buffer);
        // A length equal to the buffer size may mean the target was cut off, so it is refused as
        // too long; an empty target is refused too.
        if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer))
            Fail(shown, n < 0 ? errno : ENAMETOOLONG);
        if (++links > 40)
            Fail(shown, ELOOP);
        const QString target = QFile::decodeName(QByteArray(buffer, n));
        // An absolute target restarts at the root. A relative target is resolved from the folder
        // holding the link.
        if (target.startsWith(u'/'))
            walk.ToRoot();
        todo = target.split(u'/', Qt::SkipEmptyParts) + todo;
    }
    // The TFolder keeps the asked path ADir for messages, not the walked path; RealPath gives the
    // walked one.
    return walk.Finish(ADir);
}

TFolder OpenFolderOf(const QString &AFile, TMissing AMissing)
{
    return OpenFolder(QFileInfo(AFile).path(), AMissing, AFile);
}

void FinishDescriptor(int ADescriptor, const QString &AName, mode_t AMode)
{
    // The mode is set through the descriptor after writing, so the umask does not reduce it, and
    // the file stays 0600 while its content is written.
    if (::fchmod(ADescriptor, AMode) != 0 || ::fsync(ADescriptor) != 0)
        Fail(AName, errno);
}

void SyncFolder(const TFolder &AFolder)
{
    // Some file systems cannot flush a folder (EINVAL): their renames are durable anyway.
    if (::fsync(AFolder.Descriptor()) != 0 && errno != EINVAL)
        Fail(AFolder.Path(), errno);
}

QString WriteNewIn(const TFolder &AFolder, const QString &AName, const QByteArray &AContent, mode_t AMode,
                   const QString &AShownName)
{
    const QString shown = AShownName.isEmpty() ? AFolder.FilePath(AName) : AShownName;
    QString name;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        // For "report.csv", the name is ".report.csv.new-" followed by eight hex digits.
        name = QStringLiteral(".%1.new-%2").arg(AName, RandomSuffix());
        // Made with mode 0600. O_EXCL together with O_NOFOLLOW makes any entry already at the
        // name, a link included, fail the open.
        fd = ::openat(AFolder.Descriptor(), Encoded(name).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // A taken name is retried with a new suffix: attempts 0 to 100 retry, so there are at most
        // 102 tries. Any other error fails at once.
        if (fd < 0 && (errno != EEXIST || attempt > 100))
            Fail(shown, errno);
    }
    TFd file(fd);
    try {
        const char *data = AContent.constData();
        qsizetype left = AContent.size();
        // write may take less than asked, so the rest is written in a loop. EINTR retries, and a
        // write of zero bytes is reported as a full disk.
        while (left > 0) {
            const ssize_t n = ::write(file.Get(), data, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                Fail(shown, n < 0 ? errno : ENOSPC);
            data += n;
            left -= n;
        }
        FinishDescriptor(file.Get(), shown, AMode);
        if (!file.Close())
            Fail(shown, errno);
    } catch (...) {
        ::unlinkat(AFolder.Descriptor(), Encoded(name).constData(), 0);
        // After any failure the new file is removed by its name in the folder, so no half-written
        // hidden file stays, and the exception goes on unchanged.
        throw;
    }
    // The file is now complete under the hidden name; the caller must rename it (ReplaceIn) or
    // remove it.
    return name;
}

void ReplaceIn(const TFolder &AFrom, const QString &AFromName, const TFolder &ATo, const QString &AToName,
               const QString &AShownName)
{
    const QString shown = AShownName.isEmpty() ? ATo.FilePath(AToName) : AShownName;
    // The rename swaps the name in one step, so a reader sees either the old content or the new.
    // Both folders must be on one file system, or the rename fails with EXDEV.
    if (::renameat(AFrom.Descriptor(), Encoded(AFromName).constData(), ATo.Descriptor(),
                   Encoded(AToName).constData())
        != 0)
        Fail(shown, errno);
    // Only the destination folder is flushed; EINVAL is accepted as in SyncFolder.
    if (::fsync(ATo.Descriptor()) != 0 && errno != EINVAL)
        Fail(shown, errno);
}

namespace {

void WriteInShown(const TFolder &AFolder, const QString &AName, const QByteArray &AContent, mode_t AMode,
                  const QString &AShown)
{
    const QString name = WriteNewIn(AFolder, AName, AContent, AMode, AShown);
    // If the rename fails, the hidden file is removed, so the target keeps its old content.
    // WriteNewIn already removes the file when its own steps fail.
    try {
        ReplaceIn(AFolder, name, AFolder, AName, AShown);
    } catch (...) {
        ::unlinkat(AFolder.Descriptor(), Encoded(name).constData(), 0);
        throw;
    }
}

} // namespace

void WriteIn(const TFolder &AFolder, const QString &AName, const QByteArray &AContent, mode_t AMode)
{
    WriteInShown(AFolder, AName, AContent, AMode, AFolder.FilePath(AName));
}

void Write(const QString &ATarget, const QByteArray &AContent, mode_t AMode, TMissing AMissing)
{
    const TFolder folder = OpenFolderOf(ATarget, AMissing);
    // Failures name ATarget as the caller wrote it.
    WriteInShown(folder, QFileInfo(ATarget).fileName(), AContent, AMode, ATarget);
}

QString MakeFolderIn(const TFolder &AFolder, const QString &APrefix, const QString &AShownName)
{
    // As in WriteNewIn, a taken name is retried with a new suffix, at most 102 times.
    for (int attempt = 0;; ++attempt) {
        const QString name = APrefix + RandomSuffix();
        // mkdir never follows a link at the name: anything there makes it fail.
        if (::mkdirat(AFolder.Descriptor(), Encoded(name).constData(), 0700) == 0)
            return name;
        if (errno != EEXIST || attempt > 100)
            Fail(AShownName, errno);
    }
}

TFolder OpenOwnFolderIn(const TFolder &AFolder, const QString &AName)
{
    TFd fd(::openat(AFolder.Descriptor(), Encoded(AName).constData(),
                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    // A missing name, a link, a non-folder or a folder of another user gives an unopened TFolder
    // (descriptor -1), and TFd closes whatever was opened. Ownership is tested on the open
    // descriptor, so it is the folder that will be used.
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || st.st_uid != ::geteuid())
        return {};
    return TFolder(fd.Release(), AFolder.FilePath(AName));
}

void RemoveIn(const TFolder &AFolder, const QString &AName)
{
    const QByteArray name = Encoded(AName);
    struct stat st {};
    // An entry that is already gone needs nothing. AT_SYMLINK_NOFOLLOW reports a link as a link,
    // so it is unlinked and its target is left alone.
    if (::fstatat(AFolder.Descriptor(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlinkat(AFolder.Descriptor(), name.constData(), 0);
        return;
    }
    // O_NOFOLLOW keeps a folder replaced by a link after the fstatat from being entered.
    const int fd = ::openat(AFolder.Descriptor(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    const TFolder inside(fd, AFolder.FilePath(AName));
    QStringList entries;
    // readdir works on a duplicate because closedir closes the descriptor it was given, while
    // inside still needs fd. The names are collected first and removed after the listing is
    // closed.
    if (DIR *list = ::fdopendir(::dup(fd))) {
        while (const dirent *entry = ::readdir(list)) {
            const QString entryName = QFile::decodeName(entry->d_name);
            if (entryName != u'.' && entryName != QLatin1String(".."))
                entries << entryName;
        }
        ::closedir(list);
    }
    // Removes depth first through the inner folder's descriptor. The folder itself goes last and
    // stays if anything in it could not be removed.
    for (const QString &entry : std::as_const(entries))
        RemoveIn(inside, entry);
    ::unlinkat(AFolder.Descriptor(), name.constData(), AT_REMOVEDIR);
}

// AFolder is the lock's own duplicate descriptor, made in LockIn, so the TFolder it came from may
// be closed before the lock.
TLock::TLock(int ADescriptor, int AFolder, QByteArray AName)
    : FFd(ADescriptor), FFolder(AFolder), FName(std::move(AName))
{
}

TLock::~TLock()
{
    // Removed while still held: a waiter that gets the removed file looks again.
    ::unlinkat(FFolder, FName.constData(), 0);
    ::close(FFd);
    ::close(FFolder);
}

namespace {

// The lock file open as AFd still has its name.
bool StillNamed(int AFd, int AFolder, const QByteArray &AName)
{
    struct stat open {}, named {};
    // The same device and inode number mean the name still leads to the locked file. A name that
    // was removed, or that now holds a new lock file, fails.
    return ::fstat(AFd, &open) == 0 && ::fstatat(AFolder, AName.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

std::unique_ptr<TLock> LockIn(const TFolder &AFolder, const QString &AName, std::chrono::milliseconds AWait,
                              const std::function<void()> &AWhileWaiting, const QString &AShownName)
{
    const QByteArray name = Encoded(AName);
    // A steady clock, so a change of the wall clock neither shortens nor stretches the wait.
    const auto deadline = std::chrono::steady_clock::now() + AWait;
    for (;;) {
        // Opened for reading only: flock needs no more, and a pipe planted at the name must
        // not block the open.
        TFd fd(::openat(AFolder.Descriptor(), name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        0644));
        // Without O_EXCL an existing lock file is used, and a missing one is made with mode 0644;
        // O_NOFOLLOW fails on a link at the name.
        if (fd.Get() < 0)
            Fail(AShownName, errno);
        struct stat st {};
        if (::fstat(fd.Get(), &st) != 0)
            Fail(AShownName, errno);
        if (!S_ISREG(st.st_mode))
            Refuse(AShownName, QStringLiteral("%1 nie jest zwykłym plikiem")
                                   .arg(QDir::toNativeSeparators(AFolder.FilePath(AName))));
        for (;;) {
            // Tries without blocking every 20 ms, so the deadline and AWhileWaiting are honoured;
            // with AWait of 1000 ms that is about 50 tries. With AWait of zero, one try is made.
            if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0)
                break;
            // EINTR is treated like a lock held elsewhere and simply tried again.
            if (errno != EWOULDBLOCK && errno != EINTR)
                Fail(AShownName, errno);
            if (std::chrono::steady_clock::now() >= deadline)
                return nullptr;
            if (AWhileWaiting)
                AWhileWaiting();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The previous holder may have removed the file between the open and the lock. A lock on a
        // file with no name would let another process lock a new file at the name at the same
        // time.
        if (StillNamed(fd.Get(), AFolder.Descriptor(), name)) {
            // The TLock owns its own copy of the folder descriptor, so it can remove the name when
            // it is destroyed.
            const int folder = ::dup(AFolder.Descriptor());
            if (folder < 0)
                Fail(AShownName, errno);
            return std::make_unique<TLock>(fd.Release(), folder, name);
        }
        // The holder before removed it as it let go: the lock is the name's, look again.
    }
}

} // namespace DysSafeFile
