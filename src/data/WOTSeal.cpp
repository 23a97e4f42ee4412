#include "WOTSeal.h"

#include "MvExceptions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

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
    check.SealFile = SealPath(ADbFile);
    if (!QFileInfo::exists(check.SealFile))
        return check;
    QFile seal(check.SealFile);
    if (seal.open(QIODevice::ReadOnly))
        check.Expected = SealedDigest(seal.read(4096));
    if (check.Expected.isEmpty()) {
        check.State = TState::Invalid;
        return check;
    }
    try {
        check.Actual = Digest(ADbFile);
    } catch (const MvException &) {
        check.State = TState::Unverified;
        return check;
    }
    check.State = check.Actual == check.Expected ? TState::Valid : TState::Invalid;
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
