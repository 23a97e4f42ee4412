#pragma once
// The distance data module: reads the WOT list valid on a calculation date into the station
// model and asks the database for junction-to-junction distances.
//
// The module owns the calculation date and the station list of that date. A read builds a
// new list and takes it, with its date, only when the whole read succeeded: a failed read
// leaves the list, the date and the editions as they were. The list is shared read-only by
// every page, grid and window (std::shared_ptr: a holder that must outlive a swap keeps its
// own reference until it has handed the new list on).

#include "setup/uDMSzablonBaza.h"
#include "uWOTData.h"

#include <QDate>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class TDMWOT;

// The list of a day that one module holds, its junction distances asked over another
// module's connection: what a worker thread computes with while the window keeps the list.
// The list's id index is built here, on the thread that makes the source, so the worker
// only reads the list.
class TWOTListSource : public IWOTDistanceSource {
public:
    TWOTListSource(std::shared_ptr<const TWOTStationsList> AStations, const QDate &ADate, TDMWOT &AConnection);
    const TWOTStationsList *Stations() const override { return FStations.get(); }
    void ReadDistance(int AStation1Id, int AStation2Id, int &ADistance) override;
    void ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances) override;

private:
    std::shared_ptr<const TWOTStationsList> FStations;
    QDate FDate;
    TDMWOT &FConnection;
};

class TDMWOT : public TdmSzablonBaza, public IWOTDistanceSource {
public:
    // AProgramDir: the folder the default database path is relative to (the program's own
    // folder when empty).
    explicit TDMWOT(const QString &AProgramDir = {});
    ~TDMWOT() override;

    // The password of the program's database account (from the configuration).
    void SetDBPassword(const QString &APassword) { adcSesja.Params.Password = APassword; }

    // Closes the connection; the next ReadWOTData reads editions, functions and stations
    // anew from the database set by then (another file), even for the same date. The list,
    // its date and its editions stay until that read succeeds.
    void Disconnect();
    // Makes the model hold the list valid on ADate; Changed() tells whether it was re-read.
    // On failure nothing the module holds changes.
    void ReadWOTData(const QDate &ADate);
    void ChangedClear() { FChanged = false; }
    bool Changed() const { return FChanged; }
    // The calculation date: the date the list was read for; invalid until something was
    // read. The one place the program keeps it.
    const QDate &CurrentDate() const { return FCurrentDate; }
    // The first day of the edition that holds CurrentDate (CurrentDate itself when none does;
    // invalid before anything was read).
    QDate CurrentPeriodBegin();
    // Whether an edition of the list is in force on ADate (the editions are read first).
    bool EditionInForce(const QDate &ADate);

    const TWOTFunctionsList *Functions() const { return FFunctions.get(); }
    // The stations of the calculation date; never null (empty before the first read).
    const TWOTStationsList *Stations() const override { return FStations.get(); }
    // The same list, for a holder that must keep it alive past the next read.
    std::shared_ptr<const TWOTStationsList> SharedStations() const { return FStations; }

    // The editions of the list (ok_od, ok_do ascending by ok_od), a copy with its own cursor
    // for the caller to keep; empty before the first read.
    std::unique_ptr<TDbDataSet> ReadWOTList() const;

    void ReadDistance(int AStation1Id, int AStation2Id, int &ADistance) override;
    // The same for the list of ADate, whatever the module holds: a connection of its own
    // answering for a list another module read (the command-line tool's service gives each
    // worker thread one, over the lists it shares).
    void ReadDistanceOn(const QDate &ADate, int AStation1Id, int AStation2Id, int &ADistance);
    void ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances) override;
    // Every junction-to-junction distance of the list of ADate at once, by the pair of station
    // identifiers (the smaller first), as ReadDistanceOn answers each pair; a station paired
    // with itself is one counted like a junction. For comparing two editions whole.
    std::map<std::pair<int, int>, int> ReadDistanceTable(const QDate &ADate);

    // Another module on the same database (server, file, password), connected, no list
    // read: a connection of its own for a worker thread (ReadDistanceOn).
    std::unique_ptr<TDMWOT> NewConnection() const;

    // Tells the user something that does not stop the work (a message box in the program,
    // standard error in the command-line tool). Nothing is shown when unset.
    std::function<void(const QString &AText)> OnWarning;

    // The decoding of the rows the reading queries deliver, apart from the queries, so that it
    // can be checked over any page of rows: each takes the columns its query gives, builds the
    // model from them and refuses a stored value the list cannot hold (WOTStoredValues.h).
    static void CheckEditionRows(const TDbDataSet &ARows);
    static std::shared_ptr<TWOTFunctionsList> TakeFunctionRows(const TDbDataSet &ARows);
    static void TakeStationRows(const TDbDataSet &ARows, TWOTStationsList &AList);
    // These two index ARows by station.
    static void TakeStationFunctionRows(TDbDataSet &ARows, TWOTStationsList &AList, const TWOTFunctionsList &AFunctions);
    static void TakeJunctionRows(TDbDataSet &ARows, TWOTStationsList &AList);
    // The distance of the stored procedure's first row (its stations AId1, AId2 name a missing one).
    static int TakeDistanceRow(const TDbDataSet &ARows, int AId1, int AId2);

private:
    // The editions of the database set now: the module's own once a list of that database
    // was read, else read (once) into FNewOkresy.
    const TDbDataSet &Editions();
    TDbDataSet ReadEditionRows();
    std::shared_ptr<TWOTFunctionsList> ReadFunctions();
    void ReadStations(TWOTStationsList &AList, const QDate &ADate);
    void ReadStationFunctions(TWOTStationsList &AList, const TWOTFunctionsList &AFunctions, const QDate &ADate);
    void ReadJunctions(TWOTStationsList &AList, const QDate &ADate);

    bool FChanged = false;
    QDate FCurrentDate;
    // The functions the stations of FStations refer to (the list keeps them alive too).
    std::shared_ptr<TWOTFunctionsList> FFunctions;
    std::shared_ptr<TWOTStationsList> FStations;
    // The list, functions and editions held are those of the database set now.
    bool FCurrentSource = false;
    bool FOkresyPrepared = false;
    // Editions read for the database set now, before a list of it was read.
    std::optional<TDbDataSet> FNewOkresy;

    TDbQuery adqOkresy;
    TDbDataSet admOkresy;
    TDbQuery adqCzynnosci;
    TDbQuery adqStacje;
    TDbQuery adqStacjeCzynnosci;
    TDbQuery adqStacjeWezlowe;
    TDbQuery adqOdlegloscOblicz;
    TDbQuery adqOdleglosci;
};
