#pragma once
// Databases for tests: connection parameters for a file opened by the embedded engine, and
// the bundled lists imported once per test program.

#include "access/DbAccess.h"

#include <QString>

// The program's own way in: user DYS with role R_WOT (the embedded engine checks their
// privileges, not the password), or any other user and role given.
TDbConnectionParams FbTestLocalParams(const QString &APath, const QString &AUser = QStringLiteral("DYS"),
                                      const QString &ARole = QStringLiteral("R_WOT"));

// db/mini imported into a temporary folder on first use (kept until the test program ends).
// Only read it: it is shared by every test of the program.
QString FbTestMiniDatabase();
// The same for the bundled sample list (db/sample/csv).
QString FbTestSampleDatabase();
