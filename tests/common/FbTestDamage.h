#pragma once
// Copies of a list with one byte of a pointer page changed and the seal written anew, so the
// seal lets the file through to the engine. On such copies of the built sample the engine
// fails, stalls or crashes as named below (found by trying the bytes of every pointer page):
// what the programs must survive.

#include <QString>

enum class TFbDamage {
    DetachHangs,  // a query fails ("bad pointer page"), and the detach after it never returns
    AttachStalls, // the attach waits on itself for ever
    AttachCrashes // the attach ends the process by SIGSEGV
};

// Writes the damaged copy of the list ASource to AFile (its seal beside it); false when the
// pointer page to change is not found.
bool FbWriteDamagedCopy(TFbDamage ADamage, const QString &ASource, const QString &AFile);
