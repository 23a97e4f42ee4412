#include "import/WOTSeal.h"

#include "setup/DysConfig.h"
#include "DysSafeFile.h"
#include "MvExceptions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <ctime>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WOTSeal {

namespace {

// The digest of one seal line: its first 64 characters when they are hexadecimal digits and
// the line goes on with blanks and the name; empty for anything else.
QByteArray LineDigest(const QByteArray &ALine)
{
    const QByteArray digest = ALine.left(64).toLower();
    if (digest.size() != 64)
        return {};
    for (char c : digest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return {};
    const QByteArray rest = ALine.mid(64);
    if (!rest.isEmpty() && rest.at(0) != ' ' && rest.at(0) != '\r')
        return {};
    return digest;
}

// Opens AFile for reading when it is a regular file (following links); -1 otherwise, with
// errno telling why. Opened without waiting: a pipe at the name must not block the open.
int OpenRegular(const QString &AFile, int AFlags = 0)
{
    const int fd = ::open(QFile::encodeName(AFile).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | AFlags);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    return fd;
}

// What the file system says of a file: equal stamps, unchanged file. Empty when the file
// cannot be examined.
QByteArray FileStamp(const QString &AFile)
{
    struct stat st {};
    if (::stat(QFile::encodeName(AFile).constData(), &st) != 0)
        return {};
    return QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) + ' '
           + QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' + QByteArray::number(qint64(st.st_ctim.tv_sec))
           + '.' + QByteArray::number(qint64(st.st_ctim.tv_nsec));
}

// One line per remembered file: "<seal digest> <stamp> <absolute path>".
QByteArray VerifiedLine(const QString &AFile, const QByteArray &ADigest, const QByteArray &AStamp)
{
    return ADigest + ' ' + AStamp + ' ' + QFile::encodeName(QFileInfo(AFile).absoluteFilePath());
}

QString &CacheFileSetting()
{
    static QString file = DysXdgHome("XDG_CACHE_HOME", ".cache") + QStringLiteral("/dystanser/verified-seals");
    return file;
}

int SettleSeconds = 2;

QList<QByteArray> ReadVerified()
{
    QFile file(CacheFileSetting());
    if (CacheFileSetting().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.read(64 * 1024).split('\n');
}

bool RememberedAsValid(const QString &ADbFile, const QByteArray &AExpected)
{
    const QByteArray stamp = FileStamp(ADbFile);
    if (stamp.isEmpty())
        return false;
    return ReadVerified().contains(VerifiedLine(ADbFile, AExpected, stamp));
}

// The file system keeps times only as finely as its clock ticks (milliseconds), so a file
// written again right after being compared could keep its stamp; such a file is compared
// in full until it has stood still for a while.
bool SettledFile(const QString &AFile)
{
    struct stat st {};
    if (::stat(QFile::encodeName(AFile).constData(), &st) != 0)
        return false;
    const time_t lastChange = std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec);
    return std::time(nullptr) - lastChange >= SettleSeconds;
}

// Keeps the last few files (a machine has one list, a tester a handful); a cache that cannot
// be written only costs the next start its reading.
void RememberValid(const QString &ADbFile, const QByteArray &ADigest)
{
    const QByteArray stamp = FileStamp(ADbFile);
    if (stamp.isEmpty() || CacheFileSetting().isEmpty() || !SettledFile(ADbFile))
        return;
    const QByteArray line = VerifiedLine(ADbFile, ADigest, stamp);
    const QByteArray path = ' ' + QFile::encodeName(QFileInfo(ADbFile).absoluteFilePath());
    QList<QByteArray> lines;
    for (const QByteArray &old : ReadVerified()) {
        if (!old.isEmpty() && !old.endsWith(path))
            lines << old;
    }
    lines << line;
    while (lines.size() > 16)
        lines.removeFirst();
    try {
        DysSafeFile::Write(CacheFileSetting(), lines.join('\n') + '\n', 0600, DysSafeFile::TMissing::Create);
    } catch (const MvException &) {
    }
}

// The digests ADbFile's seal holds; TState::Invalid in ACheck when the seal is unreadable or
// malformed, false when there is none.
bool ReadSeal(const QString &ADbFile, TCheck &ACheck, QList<QByteArray> &ADigests)
{
    ACheck.SealFile = SealPath(ADbFile);
    if (!QFileInfo::exists(ACheck.SealFile))
        return false;
    const int fd = OpenRegular(ACheck.SealFile);
    QFile seal;
    if (fd >= 0 && seal.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        ADigests = Digests(seal.read(4096));
    if (ADigests.isEmpty()) {
        ACheck.State = TState::Invalid;
        return false;
    }
    ACheck.Expected = ADigests.first();
    return true;
}

} // namespace

QString VerifiedCacheFile()
{
    return CacheFileSetting();
}

void SetVerifiedCache(const QString &AFile, int ASettleSeconds)
{
    CacheFileSetting() = AFile;
    SettleSeconds = ASettleSeconds;
}

QString SealPath(const QString &ADbFile)
{
    return ADbFile + QStringLiteral(".sha256");
}

QByteArray Digest(const QString &AFile)
{
    const int fd = OpenRegular(AFile);
    if (fd < 0) {
        const QString reason = errno == EISDIR   ? QStringLiteral("to jest folder")
                               : errno == EINVAL ? QStringLiteral("to nie jest zwykły plik")
                                                 : DysSafeFile::Reason(errno);
        throw MvException(QStringLiteral("Nie można odczytać pliku %1: %2")
                          .arg(QDir::toNativeSeparators(AFile), reason));
    }
    QFile file;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    errno = 0;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) || !hash.addData(&file))
        throw MvException(QStringLiteral("Nie można odczytać pliku %1: %2")
                          .arg(QDir::toNativeSeparators(AFile),
                               errno ? DysSafeFile::Reason(errno) : QStringLiteral("błąd odczytu")));
    return hash.result().toHex();
}

QByteArray Text(const QString &ADbFile, const QList<QByteArray> &AHexDigests)
{
    QByteArray text;
    const QByteArray name = QFile::encodeName(QFileInfo(ADbFile).fileName());
    for (const QByteArray &digest : AHexDigests)
        text += digest + "  " + name + '\n';
    return text;
}

QList<QByteArray> Digests(const QByteArray &AText)
{
    QList<QByteArray> digests;
    const QList<QByteArray> lines = AText.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty() && i == lines.size() - 1)
            break; // after the last line feed
        const QByteArray digest = LineDigest(lines[i]);
        if (digest.isEmpty())
            return {};
        digests << digest;
    }
    return digests;
}

QByteArray ReadText(const QString &ADbFile)
{
    const int fd = OpenRegular(SealPath(ADbFile), O_NOFOLLOW);
    if (fd < 0)
        return {};
    QFile seal;
    if (!seal.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    return seal.read(4096);
}

void Write(const QString &ADbFile, const QByteArray &AHexDigest)
{
    DysSafeFile::Write(SealPath(ADbFile), Text(ADbFile, {AHexDigest}), 0644);
}

TCheck Check(const QString &ADbFile)
{
    TCheck check;
    QList<QByteArray> digests;
    if (!ReadSeal(ADbFile, check, digests))
        return check;
    try {
        check.Actual = Digest(ADbFile);
    } catch (const MvException &) {
        check.State = TState::Unverified;
        return check;
    }
    check.State = digests.contains(check.Actual) ? TState::Valid : TState::Invalid;
    if (check.State == TState::Valid) {
        check.Expected = check.Actual;
        RememberValid(ADbFile, check.Actual);
    }
    return check;
}

QString RefusalText(const QString &ADbFile, const QString &ASealFile)
{
    return QStringLiteral("Plik bazy danych %1 jest uszkodzony lub został zmieniony: nie zgadza się "
                          "z pieczęcią %2.\r\nZainstaluj plik bazy danych ponownie.")
           .arg(QDir::toNativeSeparators(ADbFile), QDir::toNativeSeparators(ASealFile));
}

void Require(const QString &ADbFile)
{
    TCheck seal;
    QList<QByteArray> digests;
    if (ReadSeal(ADbFile, seal, digests)) {
        for (const QByteArray &digest : digests)
            if (RememberedAsValid(ADbFile, digest))
                return;
    }
    const TCheck check = seal.State == TState::Invalid ? seal : Check(ADbFile);
    if (check.State == TState::Invalid)
        throw MvException(RefusalText(ADbFile, check.SealFile));
}

} // namespace WOTSeal
