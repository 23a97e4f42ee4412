// Dystanser: tariff distances between Polish railway stations from the WOT list.

#include "DysCommandLine.h"
#include "DysCrashSignals.h"
#include "DysListProbe.h"
#include "setup/DysVersion.h"
#include "MvApplication.h"
#include "MvDialogs.h"
#include "MvPlResQt.h"
#include "MvStopSignals.h"
#include "DysStopSignals.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uLogo.h"
#include "history/CalculationHistory.h"
#include "uMainForm.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    // "--version" and "--help" need no display: answered before the window system starts.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const DysCommandLine::TResult command = DysCommandLine::BeforeWindowSystem(args);
    switch (command.Action) {
    case DysCommandLine::TAction::Run:
    case DysCommandLine::TAction::Error:
        break;
    case DysCommandLine::TAction::Version:
        std::fputs(DysVersion::Text(QStringLiteral("dystanser")).toLocal8Bit().constData(), stdout);
        return 0;
    case DysCommandLine::TAction::Help:
        std::fputs(DysCommandLine::HelpText().toLocal8Bit().constData(), stdout);
        return 0;
    case DysCommandLine::TAction::ProbeList: {
        // A child of the window trying another list: no window, no display.
        DysStopSignals::Install();
        DysCrashSignals::Install();
        QCoreApplication app(argc, argv);
        return DysListProbe::Run(command.ProbeArgs);
    }
    }
    // Ctrl+C and SIGTERM close the windows (before any thread starts; see MvStopSignals.h).
    DysStopSignals::Install();
    // The engine crashing on a damaged list leaves a Polish line on standard error.
    DysCrashSignals::Install();
    TMvApplication app(argc, argv);
    // The window system has taken its own options; whatever is left is refused.
    const DysCommandLine::TResult rest = DysCommandLine::AfterWindowSystem(QCoreApplication::arguments());
    if (rest.Action == DysCommandLine::TAction::Error) {
        std::fputs((rest.Message + QStringLiteral("\n\n") + DysCommandLine::HelpText()).toLocal8Bit().constData(),
                   stderr);
        return 2;
    }
    MvRouteStopSignalsToWindows();
    // Polish before anything else: every later message and dialog speaks it.
    InstallPolishMessages(app);
    QApplication::setApplicationName(QStringLiteral("Dystanser"));
    QApplication::setWindowIcon(DysLogoIcon());

    // Created in this order and destroyed in the reverse one.
    int exitCode = 1;
    try {
        auto dmWot = std::make_unique<TDMWOT>();
        dmWot->OnWarning = [](const QString &AText) { ShowWarning(nullptr, AText); };
        auto dmMain = std::make_unique<TDMMain>(*dmWot);
        auto mainForm = std::make_unique<TFMainForm>(*dmWot, *dmMain);
        mainForm->HistoryFile = CalculationHistory::DefaultFile();
        mainForm->DBDataPrepare();
        mainForm->show();
        exitCode = app.exec();
        mainForm.reset();
        dmMain.reset();
    } catch (...) {
        TMvApplication::ShowCurrentException();
    }
    return exitCode;
}
