#pragma once
// The Polish messages for a database failure while the list is opened and read: the user is
// told what to check instead of being shown the engine's own text alone.

#include "MvExceptions.h"

class EDbEngineError;

namespace WOTDbErrors {
constexpr int IoErrorCode = 335544344;        // the engine's input/output error
constexpr int InstanceConflictCode = 335544984; // another engine instance holds the file
constexpr int TableUnknownCode = 335544580;     // a table the statement names is not there
constexpr int NoPrivilegeCode = 335544352;      // the user may not read the table

// The start-up message for the engine's error list: the input/output message, the
// instance-conflict message, or the general read-error message (with the engine's code and
// text when the list has an entry).
MvException Translate(const EDbEngineError &AError);
// The same with a further line that names the database file and, for a local file, what is
// wrong with it (missing, a folder, not readable, not a database), so that a user or an
// administrator can act. AServer empty: the file is on this machine.
MvException Translate(const EDbEngineError &AError, const QString &AServer, const QString &AFileName);

// What is wrong with a local database file as far as the file system tells; empty when
// nothing is (the file is then locked, damaged inside, or of another engine version).
QString FileCause(const QString &AFileName);

// What a file that did not open as a list is, for the user who chose it (no sentence end,
// to follow "...: "): what the file system tells of it (missing, a folder, not readable, not
// a database); else a Firebird database without the list's tables, or one the program may
// not read them in; else the engine's own code and text. Never that the program ends: it
// does not, the list open before stays.
QString NotAListCause(const EDbEngineError &AError, const QString &AFileName);

// Line breaks of a message as the platform shows them (messages carry CR LF or a lone CR).
QString DisplayText(const QString &AMessage);
} // namespace WOTDbErrors
