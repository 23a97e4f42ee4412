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
// request (Ctrl+C, SIGTERM, SIGHUP) is taken before step 2 and no more after it: the import
// is then completed.

#include <QByteArray>
#include <QString>

// Puts ANewDb (inside AWorkDir, the same file system as ATarget) with the digest ANewDigest
// in place of ATarget and ATarget's seal. Raises MvException naming the file that could not
// be written, EStopRequested for a stop asked for before anything was replaced.
void WOTCommitImport(const QString &AWorkDir, const QString &ANewDb, const QByteArray &ANewDigest,
                     const QString &ATarget);
