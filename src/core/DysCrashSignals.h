#pragma once
// A crash (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) said in Polish before the process dies of it.
//
// The database engine runs inside the process, and a damaged file can make it crash; a shell
// would then show nothing but exit code 139. The handler writes a Polish message prepared
// beforehand to standard error (write(2) alone: nothing else is safe in a crashed process),
// puts the signal's default action back and raises it again, so the process still ends by the
// signal: a parent, a core dump and a debugger see the crash as it was. The handler runs on
// an alternate stack, so an overflowed stack is reported too.

#include <QString>

namespace DysCrashSignals {

// Installs the handlers. Later calls do nothing.
void Install();

// The database file being worked on, named in the message from now on (never freed: the
// handler may read it at any moment).
void SetDatabase(const QString &AFile);

} // namespace DysCrashSignals
