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
// Reading the whole file on every start costs more than the rest of the start together, so
// a file that matched its seal is remembered in the user's cache folder
// ($XDG_CACHE_HOME/dystanser/verified-seals) with what the file system says of it: device,
// inode, size, modification and change time (to the nanosecond), and the seal's digest.
// While none of these changes, Require trusts the earlier comparison. Copying, replacing,
// truncating or writing the file changes them (the change time cannot be set back by a
// user); "dystanser-cli check" always reads the whole file.

#include <QByteArray>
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
    QByteArray Expected; // hexadecimal digest from the seal (empty when unreadable)
    QByteArray Actual;   // hexadecimal digest of the file (empty when not computed)
};

// "<file>.sha256".
QString SealPath(const QString &ADbFile);

// The SHA-256 of AFile in lower-case hexadecimal; raises MvException when it cannot be read.
QByteArray Digest(const QString &AFile);

// Writes the seal of ADbFile with the digest given (made before the file took its name).
void Write(const QString &ADbFile, const QByteArray &AHexDigest);
// Removes a seal (before a new file replaces a sealed one).
void Remove(const QString &ADbFile);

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
