// Dystanser: tariff distances between Polish railway stations from the WOT list.

#include "MvApplication.h"
#include "MvDialogs.h"
#include "MvPlResQt.h"
#include "MvStopSignals.h"
#include "DysStopSignals.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uLogo.h"
#include "uMainForm.h"

#include <memory>

int main(int argc, char **argv)
{
    // Ctrl+C and SIGTERM close the windows (before any thread starts; see MvStopSignals.h).
    DysStopSignals::Install();
    TMvApplication app(argc, argv);
    MvRouteStopSignalsToWindows();
    // Polish before anything else: every later message and dialog speaks it.
    InstallPolishMessages(app);
    QApplication::setApplicationName(QStringLiteral("Dystanser"));
    app.setProperty("helpFile", QStringLiteral("dys.chm"));
    QApplication::setWindowIcon(DysLogoIcon());

    // Created in this order and destroyed in the reverse one.
    int exitCode = 1;
    try {
        auto dmWot = std::make_unique<TDMWOT>();
        dmWot->OnWarning = [](const QString &AText) { ShowWarning(nullptr, AText); };
        auto dmMain = std::make_unique<TDMMain>(*dmWot);
        auto mainForm = std::make_unique<TFMainForm>(*dmWot, *dmMain);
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
