#include "WOTSeal.h"

#include "DysSafeFile.h"
#include "MvExceptions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
        errno = EINVAL;
        return -1;
    }
    return fd;
}

} // namespace

QString SealPath(const QString &ADbFile)
{
    return ADbFile + QStringLiteral(".sha256");
}

QByteArray Digest(const QString &AFile)
{
    const int fd = OpenRegular(AFile);
    if (fd < 0) {
        const QString reason = errno == EINVAL ? QStringLiteral("to nie jest zwykły plik")
                                               : DysSafeFile::Reason(errno);
        throw MvException(QStringLiteral("Nie można odczytać pliku %s: %s"), {QDir::toNativeSeparators(AFile), reason});
    }
    QFile file;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) || !hash.addData(&file))
        throw MvException(QStringLiteral("Nie można odczytać pliku %s: %s"),
                          {QDir::toNativeSeparators(AFile), file.errorString()});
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
    check.SealFile = SealPath(ADbFile);
    if (!QFileInfo::exists(check.SealFile))
        return check;
    QList<QByteArray> digests;
    const int fd = OpenRegular(check.SealFile);
    QFile seal;
    if (fd >= 0 && seal.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        digests = Digests(seal.read(4096));
    if (digests.isEmpty()) {
        check.State = TState::Invalid;
        return check;
    }
    check.Expected = digests.first();
    try {
        check.Actual = Digest(ADbFile);
    } catch (const MvException &) {
        check.State = TState::Unverified;
        return check;
    }
    check.State = digests.contains(check.Actual) ? TState::Valid : TState::Invalid;
    if (check.State == TState::Valid)
        check.Expected = check.Actual;
    return check;
}

QString RefusalText(const QString &ADbFile, const QString &ASealFile)
{
    return Format(QStringLiteral("Plik bazy danych %s jest uszkodzony lub został zmieniony: nie zgadza się "
                                 "z pieczęcią %s.\r\nZainstaluj plik bazy danych ponownie."),
                  {QDir::toNativeSeparators(ADbFile), QDir::toNativeSeparators(ASealFile)});
}

void Require(const QString &ADbFile)
{
    const TCheck check = Check(ADbFile);
    if (check.State == TState::Invalid)
        throw MvException(RefusalText(ADbFile, check.SealFile));
}

} // namespace WOTSeal
