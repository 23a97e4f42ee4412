#pragma once
// The seal of a finished WOT database: the SHA-256 of the whole file, kept in a text file
// beside it named after it ("Dys.dat" -> "Dys.dat.sha256"). The file holds one line in the
// form sha256sum writes and checks: 64 lower-case hexadecimal digits, two blanks, the
// database's file name, a line feed (see docs/import-format.md).
//
// A delivered database never changes (it is in read-only mode), so the program and the tool
// compare it with its seal before the engine opens it: a damaged file is refused with a
// Polish message instead of being handed to an engine that may crash or hang on it. A file
// without a seal is opened as before.
//
// While an import replaces a sealed database the seal holds two lines for a moment: the new
// file's digest and the old one's. A file matching either line is valid, so a reader that
// opens the pair at any moment of the replacement finds a database that matches its seal
// (the old one or the new one). A seal of two lines is left only by an import killed at that
// moment; the next import writes one line again.
//
// Reading the whole file on every start costs more than the rest of the start together, so
// a file that matched its seal is remembered in the user's cache folder
// ($XDG_CACHE_HOME/dystanser/verified-seals) with what the file system says of it: device,
// inode, size, modification and change time (to the nanosecond), and the seal's digest.
// While none of these changes, Require trusts the earlier comparison. Copying, replacing,
// truncating or writing the file changes them (the change time cannot be set back by a
// user); "dystanser-cli check" always reads the whole file.

#include <QByteArray>
#include <QList>
#include <QString>

namespace WOTSeal {

enum class TState {
    Missing,    // no seal beside the file: nothing to check
    Valid,      // the file matches its seal
    Invalid,    // the file differs from its seal, or the seal cannot be read
    Unverified, // a seal, but the database file itself cannot be read (the engine will say why)
};

struct TCheck {
    TState State = TState::Missing;
    QString SealFile;
    QByteArray Expected; // hexadecimal digest from the seal, its first line (empty when unreadable)
    QByteArray Actual;   // hexadecimal digest of the file (empty when not computed)
};

// "<file>.sha256".
QString SealPath(const QString &ADbFile);

// The SHA-256 of AFile in lower-case hexadecimal; raises MvException when it cannot be read
// or is no regular file (a device or a pipe would be read without end).
QByteArray Digest(const QString &AFile);

// The seal's text for ADbFile: one line per digest, in the order given.
QByteArray Text(const QString &ADbFile, const QList<QByteArray> &AHexDigests);
// The digests a seal's text holds (every well-formed line); empty for anything else.
QList<QByteArray> Digests(const QByteArray &AText);
// The text of ADbFile's seal as it is now, read without following a link at the seal's name;
// empty when there is no seal (or something else than a file has its name).
QByteArray ReadText(const QString &ADbFile);

// Writes the seal of ADbFile with the digest given (made before the file took its name),
// through a new file renamed over the seal's name (DysSafeFile.h).
void Write(const QString &ADbFile, const QByteArray &AHexDigest);

// Compares the whole file with its seal; a match is remembered (see above).
TCheck Check(const QString &ADbFile);

// Raises MvException with the Polish refusal when ADbFile does not match its seal; a file
// remembered as matching, unchanged since, is not read again.
void Require(const QString &ADbFile);

// The file the matches are remembered in (empty: remember none), and how long a file must
// have stood unchanged to be remembered (file times tick coarsely); tests set both.
QString VerifiedCacheFile();
void SetVerifiedCache(const QString &AFile, int ASettleSeconds = 2);

// The refusal's text for ADbFile and its seal.
QString RefusalText(const QString &ADbFile, const QString &ASealFile);

} // namespace WOTSeal
