#include "uMainForm.h"

#include "BusyCursor.h"
#include "WOTDbErrors.h"
#include "uDMMain.h"
#include "uDMWOT.h"

TFMainForm::TFMainForm(TDMWOT &ADMWOT, TDMMain &ADMMain, QWidget *AParent)
    : QMainWindow(AParent), FDMWOT(ADMWOT), FDMMain(ADMMain)
{
    setObjectName(QStringLiteral("FMainForm"));
    setWindowTitle(QStringLiteral("Dystanser %1").arg(QStringLiteral(DYS_VERSION)));
    resize(1024, 720);
}

void TFMainForm::DBDataPrepare()
{
    TBusyCursor busy;
    FDMMain.SetCurrentDate(QDate::currentDate());
    try {
        ReadDataForDate(FDMMain.CurrentDate());
    } catch (const EDbEngineError &e) {
        throw WOTDbErrors::Translate(e, FDMWOT.DBSerwer(), FDMWOT.DBNazwaPliku());
    }
}

bool TFMainForm::ReadDataForDate(const QDate &ADate)
{
    FDMWOT.SetDBSerwer(FDMMain.DBServer());
    FDMWOT.SetDBNazwaPliku(FDMMain.DBFileName());
    FDMWOT.SetDBPassword(FDMMain.DBPassword());
    FDMWOT.PrepareDatabase();
    FDMWOT.ConnectWithDatabase();
    FDMWOT.ReadWOTData(ADate);
    return FDMWOT.Changed();
}
