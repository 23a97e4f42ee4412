#pragma once
// The embedded Firebird engine's settings, the same in every process of Dystanser (the
// program, dystanser-cli, the tests and the benchmarks).
//
// The engine reads its configuration from the folder named by the FIREBIRD environment
// variable when the client library is first used. Its default (Super mode) opens a database
// file exclusively for one process, so a second program, or a batch run beside the open
// program, would be refused the file. Dystanser therefore gives the engine a root folder of
// its own: a firebird.conf with ServerMode = SuperClassic, under which several processes
// attach to one file together, and links to the installed engine's plugins, character sets
// and messages. The lock files of the engine live in a "lock" folder inside it.
//
// The root is per Unix user: "$XDG_RUNTIME_DIR/dystanser-engine" when the system made the user
// a runtime folder, else "/tmp/dystanser-engine-<uid>". Anyone can make that name in /tmp
// first (a folder or a link of theirs); the program then does not give up but makes a new
// private folder "/tmp/dystanser-engine-<uid>-<random>" for the process (as mkdtemp does),
// whose lock files it shares with nobody: safe, as the delivered database is read-only. Its files are written through new
// files renamed over their names (DysSafeFile.h), and an entry in it that the program did not
// make (a link in place of a file, something of another owner) is removed and made again,
// never written through. The engine makes its lock files
// readable and writable for their owner and group only, so one lock folder cannot serve two
// users. Processes of one user share the lock files and so coordinate fully; processes of two
// users each have their own and share only the database file, which is safe because the
// delivered database is in read-only mode and no engine writes to it (see docs on
// `dystanser-cli check`).
//
// A process on the engine's default settings (Super mode) that has the file open still
// excludes every other process: that is reported as the input/output start-up message.

#include <QString>

namespace DysEngineRoot {

// Prepares the root once per process and points FIREBIRD and FIREBIRD_LOCK at it. Must run
// before the first call into the client library; the data-access layer calls it before its
// first use of the library. Later calls do nothing. A root that cannot be prepared (the
// folder belongs to someone else, /tmp is not writable) raises MvException with a Polish
// message; the environment is then left as it was and the next call tries again.
void Prepare();

// The folder Prepare prefers (whether or not it exists yet).
QString RootDir();

// Prepares APreferred; when that fails and AFallbackParent is not empty, a new folder private
// to the user in AFallbackParent instead. Gives back the folder prepared; raises MvException
// when neither can be. For Prepare and for tests.
QString PrepareWithFallback(const QString &APreferred, const QString &AFallbackParent);

// Prepares a root in ADir (created when missing; it must belong to the calling user, be no
// symbolic link and is made private to that user). For Prepare and for tests.
void PrepareIn(const QString &ADir);

// The installed engine's root (where its intl folder and firebird.msg live), found without
// calling into the client library; empty when none was found.
QString InstalledRoot();

} // namespace DysEngineRoot
