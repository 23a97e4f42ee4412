#pragma once
// The Polish messages for a database failure while the list is opened and read: the user is
// told what to check instead of being shown the engine's own text alone.

#include "MvExceptions.h"

class EDbEngineError;

namespace WOTDbErrors {
constexpr int IoErrorCode = 335544344;        // the engine's input/output error
constexpr int InstanceConflictCode = 335544984; // another engine instance holds the file

// The start-up message for the engine's error list: the input/output message, the
// instance-conflict message, or the general read-error message (with the engine's code and
// text when the list has an entry).
MvException Translate(const EDbEngineError &AError);

// Line breaks of a message as the platform shows them (messages carry CR LF or a lone CR).
QString DisplayText(const QString &AMessage);
} // namespace WOTDbErrors
