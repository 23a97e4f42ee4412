#pragma once
// The last step of an import: a finished database and its seal take the places of the target
// and its seal.
//
// Two files cannot change their content in one step, so the seal passes through a seal of two
// lines (the new digest and the old one, WOTSeal.h) and every step is one rename:
//   1. everything is written first: the new database (by the caller) and three seal texts
//      (both digests, the new one alone, the old seal as it was) in the import's private
//      working folder, each flushed to the disk;
//   2. the two-line seal is renamed over the seal: the old database matches it;
//   3. the new database is renamed over the target: it matches the same seal;
//   4. the one-line seal is renamed over the seal.
// A reader opening the pair at any moment finds a database that matches its seal: before
// step 3 the old one, afterwards the new one. A failed step 2 changes nothing; a failed step
// 3 puts the old seal back (the old pair is on the disk as before); a failed step 4 leaves the
// new database with the two-line seal, which it matches, and is reported all the same. A stop
// request (a stop signal, DysStopSignals.h) is taken before step 2 and no more after it: the
// import is then completed.
//
// Two imports into one target must not mix their steps (each reads the seal it replaces), so
// steps 2 to 4, and the reading of the old seal before them, are done holding the target's
// lock: ".<target name>.lock" in the target's folder (DysSafeFile::LockIn), there only while
// an import holds it. An import that
// does not get it within WOTImportLockWait() gives up with a Polish message saying that
// another import into the file is running, and leaves the pair as the other import leaves it.

#include "DysSafeFile.h"

#include <QByteArray>
#include <QString>

#include <chrono>

// Puts ANewDbName (a file in AWork, a folder inside ATargetFolder) with the digest ANewDigest
// in place of ATarget (a file in ATargetFolder) and ATarget's seal. Raises MvException naming
// the file that could not be written, or saying that another import holds the lock;
// EStopRequested for a stop asked for before anything was replaced.
void WOTCommitImport(const DysSafeFile::TFolder &ATargetFolder, const DysSafeFile::TFolder &AWork,
                     const QString &ANewDbName, const QByteArray &ANewDigest, const QString &ATarget);

// How long an import waits for the lock of its target (another import is putting its files
// in place; that takes moments, not minutes). Tests set it shorter.
std::chrono::milliseconds WOTImportLockWait();
void WOTSetImportLockWait(std::chrono::milliseconds AWait);

// The lock file's name for ATarget.
QString WOTImportLockName(const QString &ATarget);
