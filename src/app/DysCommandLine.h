#pragma once
// The program's own command line, read in two steps around the start of the window system.
// Before it, only what needs no display is answered: "--version" and "--help" (anywhere),
// and the program's own probe of another list (DysListProbe.h; started by the window alone,
// in the first place only, and not in the help). Then QApplication takes the window
// toolkit's own options (-platform, -style, -display, ..., as the platform knows them), and
// anything it left is refused with exit code 2, as dystanser-cli refuses it.

#include <QString>
#include <QStringList>

namespace DysCommandLine {

enum class TAction { Run, Version, Help, Error, ProbeList };

struct TResult {
    TAction Action = TAction::Run;
    QString Message; // the reason of an Error
    QStringList ProbeArgs; // what follows the probe's option
};

// AArguments as the program was given them, its name first. Gives Version, Help or
// ProbeList, else Run: the rest can be judged only once the window system has taken its own.
TResult BeforeWindowSystem(const QStringList &AArguments);

// AArguments as QApplication left them (QCoreApplication::arguments()), its name first.
// Gives Run when nothing but the name is left, else Error naming the first argument that
// is neither the program's nor the toolkit's.
TResult AfterWindowSystem(const QStringList &AArguments);

// "--help": what the program does, its options and where its settings are read from.
QString HelpText();

} // namespace DysCommandLine
