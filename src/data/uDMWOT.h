#pragma once
// The distance data module: reads the WOT list valid on a calculation date into the station
// model and asks the database for junction-to-junction distances.

#include "uDMSzablonBaza.h"
#include "uWOTData.h"

#include <QDate>
#include <functional>
#include <memory>

class TDMWOT : public TdmSzablonBaza, public IWOTDistanceSource {
public:
    // AProgramDir: the folder the default database path is relative to (the program's own
    // folder when empty).
    explicit TDMWOT(const QString &AProgramDir = {});
    ~TDMWOT() override;

    // The password of the program's database account (from the configuration).
    void SetDBPassword(const QString &APassword) { adcSesja.Params.Password = APassword; }

    // Closes the connection and forgets the editions, functions and the date read, so the
    // next ReadWOTData reads the list from the database set now (another file). The
    // stations stay until then.
    void Disconnect();
    // Makes the model hold the list valid on ADate; Changed() tells whether it was re-read.
    void ReadWOTData(const QDate &ADate);
    void ChangedClear() { FChanged = false; }
    bool Changed() const { return FChanged; }
    // The date the list was read for; MinimumDate() until something was read.
    const QDate &CurrentDate() const { return FCurrentDate; }
    static QDate MinimumDate() { return QDate(100, 1, 1); }
    // Day 0 of the program's date scale.
    static QDate ZeroDate() { return QDate(1899, 12, 30); }
    // The first day of the edition that holds CurrentDate (CurrentDate itself when none does;
    // ZeroDate() before anything was read).
    QDate CurrentPeriodBegin();
    // Whether an edition of the list is in force on ADate (the editions are read first).
    bool EditionInForce(const QDate &ADate);

    TWOTFunctionsList *Functions() const { return FFunctions.get(); }
    TWOTStationsList *Stations() const override { return FStations.get(); }

    // The editions of the list (ok_od, ok_do ascending by ok_od), a copy with its own cursor
    // for the caller to keep; empty before the first read.
    std::unique_ptr<TDbDataSet> ReadWOTList() const;

    void ReadDistance(int AStation1Id, int AStation2Id, int &ADistance) override;
    // The LHS rule; may replace either identifier. The warning goes through OnWarning.
    void CheckStations(int &AStation1Id, int &AStation2Id);
    void ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances) override;

    // Tells the user something that does not stop the work (a message box in the program,
    // standard error in the command-line tool). Nothing is shown when unset.
    std::function<void(const QString &AText)> OnWarning;

private:
    void ReadEditions();
    void ReadFunctions();
    void ReadStations(const QDate &ADate);
    void ReadStationFunctions(const QDate &ADate);
    void ReadJunctions(const QDate &ADate);

    bool FChanged = false;
    QDate FCurrentDate = MinimumDate();
    std::unique_ptr<TWOTFunctionsList> FFunctions;
    std::unique_ptr<TWOTStationsList> FStations;
    bool FFunctionsPrepared = false;
    bool FOkresyPrepared = false;

    TDbQuery adqOkresy;
    TDbDataSet admOkresy;
    TDbQuery adqCzynnosci;
    TDbQuery adqStacje;
    TDbQuery adqStacjeCzynnosci;
    TDbQuery adqStacjeWezlowe;
    TDbQuery adqOdlegloscOblicz;
};
