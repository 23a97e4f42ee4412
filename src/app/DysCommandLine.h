#pragma once
// The program's own command line, read before the window system starts: "--version" and
// "--help" answer without a display; any other option that is not one of the window
// toolkit's own (-platform, -style, -display, ...) is refused with exit code 2, as
// dystanser-cli refuses one. The program's own probe of another list (DysListProbe.h) is
// started by the window alone and is not in the help.

#include <QString>
#include <QStringList>

namespace DysCommandLine {

enum class TAction { Run, Version, Help, Error, ProbeList };

struct TResult {
    TAction Action = TAction::Run;
    QString Message; // the reason of an Error
    QStringList ProbeArgs; // what follows the probe's option
};

// AArgs without the program's name.
TResult Parse(const QStringList &AArgs);

// "--help": what the program does, its options and where its settings are read from.
QString HelpText();

} // namespace DysCommandLine
