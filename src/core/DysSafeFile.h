#pragma once
// Writing a file so that nobody else's link is ever written through and no half-written file
// ever carries the name. Every file either program writes goes through here.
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
//
// The folder itself is found once (OpenFolder) and every step afterwards works on the open
// folder (openat, renameat, mkdirat), never on its path again: a link put on the way later
// cannot redirect a write. The way to the folder is walked one folder at a time from the
// root without following links, except a link that belongs to the calling user or to root:
// nobody else can make or change one of those, so it says where the user or the system wants
// the path to lead, and its target is walked the same way. Any other link on the way is
// refused, and so is a folder on the way that belongs to another user (its owner could put a
// link in place of the next folder at any time) or that every user may change without the
// sticky bit (anyone could). A sticky folder such as /tmp is safe to pass: in it only the
// owner of an entry may rename or remove it. The kernel's own link protections
// (protected_symlinks) are not relied on: they are off on some systems.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <sys/types.h>

namespace DysSafeFile {

// An open folder to write in; see OpenFolder. Closed when destroyed.
class TFolder {
public:
    TFolder() = default;
    TFolder(int ADescriptor, QString APath);
    TFolder(TFolder &&AOther) noexcept;
    TFolder &operator=(TFolder &&AOther) noexcept;
    TFolder(const TFolder &) = delete;
    TFolder &operator=(const TFolder &) = delete;
    ~TFolder();

    int Descriptor() const { return FFd; }
    // The path the folder was asked for by (for messages).
    const QString &Path() const { return FPath; }
    // The path of AName in the folder, as the user knows it (for messages).
    QString FilePath(const QString &AName) const;
    // The folder's path as the kernel resolves the open folder, with no link in it: for a
    // library that takes only a path (the database engine). Every folder on it was walked
    // and found safe, so it leads to this folder as long as the folder is not moved.
    QString RealPath() const;

private:
    int FFd = -1;
    QString FPath;
};

enum class TMissing {
    Refuse, // a missing folder on the way is an error
    Create, // missing folders are made (mode 0775 less the umask, never writable by all)
};

// Opens the folder ADir as described above. Raises MvException ("Nie można zapisać pliku
// <AShownFile>: <why>.", ADir in place of AShownFile when that is empty) when a link or a
// folder on the way is refused, or the folder is missing and may not be made.
TFolder OpenFolder(const QString &ADir, TMissing AMissing = TMissing::Refuse, const QString &AShownFile = {});

// The folder AFile is (to be) in, opened by OpenFolder; failures name AFile.
TFolder OpenFolderOf(const QString &AFile, TMissing AMissing = TMissing::Refuse);

// Writes AContent to a new file in AFolder with a hidden name made from AName and gives back
// that name; nothing else is touched. The new file is fully on the disk with the mode AMode
// when this returns. A failure names AShownName (AFolder's AName when empty): the file the
// user knows, when AFolder is a working folder.
QString WriteNewIn(const TFolder &AFolder, const QString &AName, const QByteArray &AContent, mode_t AMode = 0644,
                   const QString &AShownName = {});

// Renames AFromName in AFrom over AToName in ATo (the same file system) and flushes ATo.
// A failure names AShownName (ATo's AToName when empty).
void ReplaceIn(const TFolder &AFrom, const QString &AFromName, const TFolder &ATo, const QString &AToName,
               const QString &AShownName = {});

// WriteNewIn and ReplaceIn in one folder: AName holds AContent afterwards, or keeps what it held.
void WriteIn(const TFolder &AFolder, const QString &AName, const QByteArray &AContent, mode_t AMode = 0644);

// The same for a path: its folder is opened by OpenFolder (AMissing tells whether missing
// folders are made).
void Write(const QString &ATarget, const QByteArray &AContent, mode_t AMode = 0644,
           TMissing AMissing = TMissing::Refuse);

// Makes a new folder in AFolder named APrefix followed by random hexadecimal digits, private
// to the user (mode 0700), and gives back its name. mkdir never follows a link at the name.
QString MakeFolderIn(const TFolder &AFolder, const QString &APrefix, const QString &AShownName);

// Opens the folder AName in AFolder when it is a folder of the user's own (no link); an
// unopened TFolder otherwise.
TFolder OpenOwnFolderIn(const TFolder &AFolder, const QString &AName);

// Removes AName from AFolder: a file, a link (not what it points to) or a whole folder with
// everything in it, never following a link. What cannot be removed is left.
void RemoveIn(const TFolder &AFolder, const QString &AName);

// Flushes a folder's entries (a rename or a new file in it) to the disk.
void SyncFolder(const TFolder &AFolder);

// Gives the open file ADescriptor the mode AMode and flushes it; raises MvException naming
// AName when either fails.
void FinishDescriptor(int ADescriptor, const QString &AName, mode_t AMode);

// An exclusive lock held on a lock file while the object lives. The holder removes the lock
// file as it lets go, so none is left behind; a process that was waiting on the removed file
// then finds the name gone or another file under it and tries again, so there is one holder
// at a time.
class TLock {
public:
    TLock(int ADescriptor, int AFolder, QByteArray AName);
    TLock(const TLock &) = delete;
    TLock &operator=(const TLock &) = delete;
    ~TLock();

private:
    int FFd;
    int FFolder;
    QByteArray FName;
};

// Takes the exclusive lock (flock) of the file AName in AFolder, making the file when missing
// (never through a link; a lock needs no right to write, so a lock file of another user of
// the folder serves as well). Tries until AWait has passed, calling AWhileWaiting between
// tries (it may raise, to give up at a stop request); gives back nullptr when the lock stayed
// with another process all that time. Raises MvException naming AShownName when the lock
// file cannot be opened.
std::unique_ptr<TLock> LockIn(const TFolder &AFolder, const QString &AName, std::chrono::milliseconds AWait,
                              const std::function<void()> &AWhileWaiting, const QString &AShownName);

// The Polish reason for an errno value of a failed write (a full disk, no access, ...).
QString Reason(int AErrno);

} // namespace DysSafeFile
