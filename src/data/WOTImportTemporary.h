#pragma once
// The importer's working folder: the new database and its seal are written beside their
// target, in a folder of the importing user's own (mode 0700) made with mkdir under a hidden
// name, and take the targets' names only when complete. No other user can create or replace
// a name inside it, so nothing there is ever written through somebody else's link. The
// folder's name carries the writing process's id, so a later import can tell a folder left
// behind by a killed run (its process is gone) from one that another import is using now.

#include <QString>

// Makes ".<target name>.import-<process id>-<random>" in the target's folder (private to the
// user) and gives back its path; raises MvException when it cannot be made.
QString WOTImportMakeWorkDir(const QString &ATarget);

// Removes the working folders (and files of earlier versions) of ATarget whose import process
// no longer runs; only entries of the calling user are touched.
void WOTRemoveStaleImportTemporaries(const QString &ATarget);
