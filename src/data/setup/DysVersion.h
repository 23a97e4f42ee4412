#pragma once
// What "--version" of both programs prints: the program's version, the day it was built and
// the version of the Firebird library it runs the embedded engine with.

#include <QString>

namespace DysVersion {

// "0.1.0" (the project's version).
QString Number();
// The build day, "yyyy-MM-dd" (from SOURCE_DATE_EPOCH when the build sets it).
QString BuildDate();
// The Firebird client library's own version text, e.g. "LI-V6.3.11.33637 Firebird 3.0"; the
// embedded engine comes with it. Asked of the library without starting the engine.
QString EngineVersion();

// How the engine's version reads in "--version": "Firebird 3.0.11.33637" from the library's
// "LI-V6.3.11.33637 Firebird 3.0", the text itself when it has another form, "nieznany"
// when empty.
QString EngineText(const QString &AVersion);

// The lines of "--version" for AProgram ("dystanser", "dystanser-cli"), each ending with a
// line feed.
QString Text(const QString &AProgram);

} // namespace DysVersion
