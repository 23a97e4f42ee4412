#pragma once
// The importer's temporary file: the new database is written beside its target under a
// hidden name and takes the target's name only when it is complete. The name carries the
// writing process's id, so a later import can tell a file left behind by a killed run (its
// process is gone) from one that another import is writing right now.

#include <QString>

// ".<target name>.import-<process id>-<random>" in the target's folder; no such file exists.
QString WOTImportTemporaryPath(const QString &ATarget);

// Removes the temporary files of ATarget whose import process no longer runs.
void WOTRemoveStaleImportTemporaries(const QString &ATarget);
