/*
 * Works out the main data module's database location: it starts from the distance module's file,
 * server and password, lets the configuration change them, and keeps the result.
 */
#include "uDMMain.h"

#include "setup/DysConfig.h"
#include "uDMWOT.h"

// The configuration is the one in the distance module's program folder.
TDMMain::TDMMain(const TDMWOT &ADMWOT) : TDMMain(ADMWOT, TDysConfig(ADMWOT.ProgramDir())) {}

TDMMain::TDMMain(const TDMWOT &ADMWOT, const TDysConfig &AConfig)
    : FDBFileName(ADMWOT.DBNazwaPliku()), FDBServer(ADMWOT.DBSerwer()),
      FDBPassword(ADMWOT.adcSesja.Params.Password)
{
    ReadDBParams(AConfig);
}

void TDMMain::ReadDBParams(const TDysConfig &AConfig)
{
    // The configuration edits this copy; the members change only after DysRequireConfiguredFile
    // returns.
    TDysDBLocation location{FDBServer, FDBFileName, FDBPassword, QString()};
    AConfig.ReadDBParams(location);
    DysRequireConfiguredFile(location);
    FDBServer = location.DBServer;
    FDBFileName = location.DBFileName;
    FDBPassword = location.DBPassword;
}
