// Dystanser: tariff distances between Polish railway stations from the WOT list.

#include "MvApplication.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uMainForm.h"

#include <QLocale>
#include <memory>

int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    TMvApplication app(argc, argv);
    const QString title = QStringLiteral("Dystanser");
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    app.setProperty("helpFile", QStringLiteral("dys.chm"));

    // Created in this order and destroyed in the reverse one.
    int exitCode = 1;
    try {
        auto dmWot = std::make_unique<TDMWOT>();
        DMWOT = dmWot.get();
        auto dmMain = std::make_unique<TDMMain>(*dmWot);
        DMMain = dmMain.get();
        auto mainForm = std::make_unique<TFMainForm>(*dmWot, *dmMain);
        FMainForm = mainForm.get();
        mainForm->DBDataPrepare();
        mainForm->show();
        exitCode = app.exec();
        FMainForm = nullptr;
        mainForm.reset();
        DMMain = nullptr;
        dmMain.reset();
        DMWOT = nullptr;
    } catch (...) {
        TMvApplication::ShowCurrentException();
    }
    return exitCode;
}
