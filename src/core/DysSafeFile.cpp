#include "DysSafeFile.h"

#include "MvExceptions.h"
#include "MvPlRes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace DysSafeFile {

namespace {

[[noreturn]] void Fail(const QString &AName, int AErrno)
{
    throw MvException(QStringLiteral("Nie można zapisać pliku %s: %s."),
                      {QDir::toNativeSeparators(AName), Reason(AErrno)});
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
    // Closes now and tells whether the close succeeded (a network file system reports late
    // write errors there).
    bool Close()
    {
        const int fd = std::exchange(FFd, -1);
        return ::close(fd) == 0;
    }

private:
    int FFd;
};

} // namespace

QString Reason(int AErrno)
{
    switch (AErrno) {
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
    default: return Format(QStringLiteral("błąd systemu nr %d"), {AErrno});
    }
}

void FinishDescriptor(int ADescriptor, const QString &AName, mode_t AMode)
{
    if (::fchmod(ADescriptor, AMode) != 0 || ::fsync(ADescriptor) != 0)
        Fail(AName, errno);
}

void SyncFolder(const QString &ADir)
{
    TFd dir(::open(QFile::encodeName(ADir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0)
        Fail(ADir, errno);
    // Some file systems cannot flush a folder (EINVAL): their renames are durable anyway.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL)
        Fail(ADir, errno);
}

QString WriteNew(const QString &ATarget, const QByteArray &AContent, mode_t AMode, const QString &AShownName)
{
    const QString shown = AShownName.isEmpty() ? ATarget : AShownName;
    const QFileInfo target(ATarget);
    const QDir dir = target.absoluteDir();
    QString path;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        path = dir.filePath(QStringLiteral(".%1.new-%2").arg(target.fileName()).arg(
            QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && (errno != EEXIST || attempt > 100))
            Fail(shown, errno);
    }
    TFd file(fd);
    const QByteArray name = QFile::encodeName(path);
    try {
        const char *data = AContent.constData();
        qsizetype left = AContent.size();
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
        ::unlink(name.constData());
        throw;
    }
    return path;
}

void Replace(const QString &AFrom, const QString &ATo)
{
    if (::rename(QFile::encodeName(AFrom).constData(), QFile::encodeName(ATo).constData()) != 0)
        Fail(ATo, errno);
    SyncFolder(QFileInfo(ATo).absolutePath());
}

void Write(const QString &ATarget, const QByteArray &AContent, mode_t AMode)
{
    const QString path = WriteNew(ATarget, AContent, AMode);
    try {
        Replace(path, ATarget);
    } catch (...) {
        ::unlink(QFile::encodeName(path).constData());
        throw;
    }
}

} // namespace DysSafeFile
