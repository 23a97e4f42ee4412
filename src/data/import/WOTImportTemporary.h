#pragma once
// The importer's working folder: the new database and its seal are written beside their
// target, in a folder of the importing user's own (mode 0700) made with mkdir under a hidden
// name, and take the targets' names only when complete. No other user can create or replace
// a name inside it, so nothing there is ever written through somebody else's link. The
// folder's name carries the writing process's id, so a later import can tell a folder left
// behind by a killed run (its process is gone) from one that another import is using now.
// Everything happens in the target's folder as opened once (DysSafeFile::OpenFolder).

#include "DysSafeFile.h"

#include <QString>

// Makes ".<target name>.import-<process id>-<random>" in AFolder, the folder of ATarget
// (private to the user), and gives back its name; raises MvException when it cannot be made.
QString WOTImportMakeWorkDir(const DysSafeFile::TFolder &AFolder, const QString &ATarget);

// Removes the working folders (and files of earlier versions) of ATarget in AFolder whose
// import process no longer runs; only entries of the calling user are touched.
void WOTRemoveStaleImportTemporaries(const DysSafeFile::TFolder &AFolder, const QString &ATarget);
