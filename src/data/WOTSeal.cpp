#include "WOTSeal.h"

#include "MvExceptions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <ctime>
#include <sys/stat.h>

namespace WOTSeal {

namespace {

// The digest a seal holds: its first 64 characters when they are hexadecimal digits and the
// line goes on with blanks and the name; empty for anything else.
QByteArray SealedDigest(const QByteArray &AText)
{
    const QByteArray digest = AText.left(64).toLower();
    if (digest.size() != 64)
        return {};
    for (char c : digest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return {};
    const QByteArray rest = AText.mid(64);
    if (!rest.isEmpty() && rest.at(0) != ' ' && rest.at(0) != '\n' && rest.at(0) != '\r')
        return {};
    return digest;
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
    static QString file = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                          + QStringLiteral("/dystanser/verified-seals");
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
    QDir().mkpath(QFileInfo(CacheFileSetting()).path());
    QSaveFile file(CacheFileSetting());
    if (file.open(QIODevice::WriteOnly) && file.write(lines.join('\n') + '\n') >= 0)
        file.commit();
}

// The digest the seal of ADbFile holds; TState::Invalid in ACheck when it is unreadable.
bool ReadSeal(const QString &ADbFile, TCheck &ACheck)
{
    ACheck.SealFile = SealPath(ADbFile);
    if (!QFileInfo::exists(ACheck.SealFile))
        return false;
    QFile seal(ACheck.SealFile);
    if (seal.open(QIODevice::ReadOnly))
        ACheck.Expected = SealedDigest(seal.read(4096));
    if (ACheck.Expected.isEmpty())
        ACheck.State = TState::Invalid;
    return !ACheck.Expected.isEmpty();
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
    QFile file(AFile);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw MvException(QStringLiteral("Nie można odczytać pliku %s: %s"),
                          {QDir::toNativeSeparators(AFile), file.errorString()});
    return hash.result().toHex();
}

void Write(const QString &ADbFile, const QByteArray &AHexDigest)
{
    const QString path = SealPath(ADbFile);
    QSaveFile file(path);
    const QByteArray line = AHexDigest + "  " + QFile::encodeName(QFileInfo(ADbFile).fileName()) + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size() || !file.commit())
        throw MvException(QStringLiteral("Nie można zapisać pieczęci bazy danych %s: %s"),
                          {QDir::toNativeSeparators(path), file.errorString()});
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
}

void Remove(const QString &ADbFile)
{
    QFile::remove(SealPath(ADbFile));
}

TCheck Check(const QString &ADbFile)
{
    TCheck check;
    if (!ReadSeal(ADbFile, check))
        return check;
    try {
        check.Actual = Digest(ADbFile);
    } catch (const MvException &) {
        check.State = TState::Unverified;
        return check;
    }
    check.State = check.Actual == check.Expected ? TState::Valid : TState::Invalid;
    if (check.State == TState::Valid)
        RememberValid(ADbFile, check.Expected);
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
    TCheck seal;
    if (ReadSeal(ADbFile, seal) && RememberedAsValid(ADbFile, seal.Expected))
        return;
    const TCheck check = seal.State == TState::Invalid ? seal : Check(ADbFile);
    if (check.State == TState::Invalid)
        throw MvException(RefusalText(ADbFile, check.SealFile));
}

} // namespace WOTSeal
