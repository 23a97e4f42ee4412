#pragma once
// Another list tried in a process of its own before the window lets go of the one it has.
//
// The database engine runs inside the process that reads a list, and a damaged file can make
// it crash or wait for ever inside a call that no signal interrupts: in the window that would
// take the open list, and the whole session, with it. So the window program starts itself
// once more in probe mode ("dystanser --probe-list FILE YYYY-MM-DD"); the child reads the list
// exactly as the window is about to (seal, attach, editions, functions and stations of the
// date, detach) and ends with exit code 0, or with 1 and the Polish reason on standard error.
// Its own watch over the engine ends it when the engine stalls; a child that crashed or did
// not end in time counts as a refusal too. Only a list the child read is opened by the window.

#include <QDate>
#include <QString>
#include <QStringList>

namespace DysListProbe {

// The option that starts the probe mode; it comes first and is followed by the file and the
// calculation date.
inline constexpr const char *Option = "--probe-list";

// The child's side: AArgs are what follows Option. Gives the exit code.
int Run(const QStringList &AArgs);

// The window's side: tries AFile for ADate in AProgram started in probe mode and waits for it
// (the window repaints meanwhile; the user's input waits). Empty when the list can be read,
// else the Polish reason it cannot.
QString Check(const QString &AProgram, const QString &AFile, const QDate &ADate);

} // namespace DysListProbe
