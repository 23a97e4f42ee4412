// min, route, batch: the distances.

#include "CliContext.h"

int CmdMin(TCliContext &) { throw TUsageError{QStringLiteral("Polecenie min nie jest jeszcze dostępne.")}; }
int CmdRoute(TCliContext &) { throw TUsageError{QStringLiteral("Polecenie route nie jest jeszcze dostępne.")}; }
int CmdBatch(TCliContext &) { throw TUsageError{QStringLiteral("Polecenie batch nie jest jeszcze dostępne.")}; }
