#pragma once
// Writing a file so that nobody else's link is ever written through and no half-written file
// ever carries the name.
//
// The folders the programs write to may be shared (an import into /tmp, a sticky folder other
// users create names in). So a file is never opened by the name it is to have: its content
// goes into a new file made in the same folder with O_CREAT | O_EXCL | O_NOFOLLOW (a link or
// any other entry planted at that name makes the open fail instead of being followed), is
// written to the end, given its mode through the descriptor, flushed with fsync, and only
// then renamed over the name. rename() replaces whatever entry has the name (a link is
// replaced, never followed), and the folder is flushed afterwards so that the new name is on
// the disk too. Every failure (a full disk included) raises MvException naming the file, and
// the name keeps what it had.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace DysSafeFile {

// Writes AContent to a new file beside ATarget (a hidden name made from ATarget's) and gives
// back its path; the target itself is not touched. The new file is fully on the disk with
// the mode AMode when this returns. A failure names AShownName (ATarget when empty): the file
// the user knows, when ATarget is a name in a working folder.
QString WriteNew(const QString &ATarget, const QByteArray &AContent, mode_t AMode = 0644,
                 const QString &AShownName = {});

// Renames AFrom over ATo (the same folder, or another folder of the same file system) and
// flushes ATo's folder.
void Replace(const QString &AFrom, const QString &ATo);

// WriteNew and Replace: ATarget holds AContent afterwards, or keeps what it held.
void Write(const QString &ATarget, const QByteArray &AContent, mode_t AMode = 0644);

// Flushes a folder's entries (a rename or a new file in it) to the disk.
void SyncFolder(const QString &ADir);

// Gives the open file ADescriptor the mode AMode and flushes it; raises MvException naming
// AName when either fails.
void FinishDescriptor(int ADescriptor, const QString &AName, mode_t AMode);

// The Polish reason for an errno value of a failed write (a full disk, no access, ...).
QString Reason(int AErrno);

} // namespace DysSafeFile
