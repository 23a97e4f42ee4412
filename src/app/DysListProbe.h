#pragma once
// Another list tried in a process of its own before the window lets go of the one it has.
//
// The database engine runs inside the process that reads a list, and a damaged file can make
// it crash or wait for ever inside a call that no signal interrupts: in the window that would
// take the open list, and the whole session, with it. So the window program starts itself
// once more in probe mode ("dystanser --probe-list FILE YYYY-MM-DD"); the child reads the list
// exactly as the window is about to (seal, attach, editions, functions and stations of the
// date, detach) and ends with exit code 0, or with the Polish reason on standard error and an
// exit code that says its kind (NotAListExit, ReadRefusedExit, else 1).
// Its own watch over the engine ends it when the engine stalls; a child that crashed or did
// not end in time counts as a refusal too. Only a list the child read is opened by the window.

#include <QDate>
#include <QString>
#include <QStringList>

namespace DysListProbe {

// The option that starts the probe mode; it comes first and is followed by the file and the
// calculation date.
inline constexpr const char *Option = "--probe-list";

// The child's exit codes for a file the engine cannot read as a list (what the file is) and
// for a read the program refused (its message).
inline constexpr int NotAListExit = 3;
inline constexpr int ReadRefusedExit = 4;

// The child's side: AArgs are what follows Option. Gives the exit code.
int Run(const QStringList &AArgs);

// Why the child could not read the list. A file that is no list (the engine's refusal, or a
// read the program itself refused) is the user's choice gone wrong, said as a warning; a
// stall, a crash or a child that could not run is a fault of the file or the machine.
struct TRefusal {
    enum TKind { None, NotAList, ReadRefused, Failed };
    TKind Kind = None;
    // What the file is, for NotAList ("plik nie jest bazą danych Firebird"); the Polish
    // message otherwise.
    QString Text;
};

// The window's side: tries AFile for ADate in AProgram started in probe mode and waits for it
// (the window repaints meanwhile; the user's input waits).
TRefusal Check(const QString &AProgram, const QString &AFile, const QDate &ADate);

} // namespace DysListProbe
