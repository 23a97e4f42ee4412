/*
 * Loads the list valid on a date from the database into the station model and answers distance
 * questions over the module's connection. ReadWOTData runs the reads in order: editions,
 * functions, stations, the stations' functions, then junctions. Each Read method binds the date to
 * its query, opens it and hands the rows to a static Take or Check method that builds the model
 * and refuses stored values out of range. Every query is closed by a TQueryCloser when its method
 * leaves, by return or by exception. Distances come from a stored procedure one pair at a time or
 * from the distance table all at once, each decoded with a mask made from its station pair;
 * TWOTListSource binds a shared list and a date to a module whose connection answers for them.
 */
#include "uDMWOT.h"

#include "setup/DysConfig.h"
#include "MvWotCrypt.h"
#include "WOTStoredValues.h"
#include "uWOTObliczenia.h"

#include <QDir>
#include <QScopeGuard>

#include <algorithm>
#include <climits>

namespace {

// Closes a query when the scope ends, whatever way it ends.
class TQueryCloser {
public:
    // Holds only a reference, so the query must live at least as long as the closer; member
    // queries always do.
    explicit TQueryCloser(TDbQuery &AQuery) : FQuery(AQuery) {}
    ~TQueryCloser() { FQuery.Close(); }

private:
    TDbQuery &FQuery;
};

// Editions ordered by first day: the overlap check of CheckEditionRows depends on this order.
const char *const SqlOkresy =
    "select\n"
    "  *\n"
    "  from t_okresy ok\n"
    "  order by\n"
    "    ok.ok_od";

const char *const SqlCzynnosci = "select * from T_CZYNNOSCI cz";

// Stations valid and active on :data; the left join finds a distance row of the station to itself
// valid that day, and its od_id later marks the station as a junction for computations.
const char *const SqlStacje =
    "select st.*, od.od_id\n"
    "  from T_STACJE st\n"
    "    left outer join t_odleglosci od on\n"
    "      od.od_st_st_id1 = st.st_st_id and\n"
    "      od.od_st_st_id1 = od.od_st_st_id2 and\n"
    "      :data between od.od_data_od and od.od_data_do\n"
    "  where\n"
    "    :data between st.st_data_od and st.st_data_do and\n"
    "    st.st_aktywna > 0";

const char *const SqlStacjeCzynnosci =
    "select * \n"
    "  from T_STACJE_CZYNNOSCI sc \n"
    "  where\n"
    "    :data between sc.sc_data_od and sc.sc_data_do";

const char *const SqlStacjeWezlowe =
    "select *\n"
    "  from T_STACJE_WEZLOWE sw\n"
    "  where\n"
    "    :data between sw.sw_data_od and sw.sw_data_do";

// The columns that name a row of each table in a refusal of its stored values.
const QStringList KeyOkresy{QStringLiteral("OK_OD")};
const QStringList KeyCzynnosci{QStringLiteral("CZ_ID")};
const QStringList KeyStacje{QStringLiteral("ST_ID"), QStringLiteral("ST_ST_ID")};
const QStringList KeyStacjeCzynnosci{QStringLiteral("SC_ST_ST_ID"), QStringLiteral("SC_CZ_ID")};
const QStringList KeyStacjeWezlowe{QStringLiteral("SW_NORM_ST_ST_ID"), QStringLiteral("SW_WEZL_ST_ST_ID")};
const QStringList KeyOdleglosc{QStringLiteral("ID1"), QStringLiteral("ID2")};

using WOTStoredValues::TRow;

// Takes the pair with the smaller identifier first, since ReadDistanceOn orders it, and the date.
const char *const SqlOdlegloscOblicz = "select * from SP_ODLEGLOSC_OBLICZ(:ID1, :ID2, :data)";

// The aliases give the table's rows the same ID1/ID2 column names as the procedure's output, so
// KeyOdleglosc names a refused row in both.
const char *const SqlOdleglosci =
    "select od.od_st_st_id1 as id1, od.od_st_st_id2 as id2, od.od_odleglosc\n"
    "  from T_ODLEGLOSCI od\n"
    "  where\n"
    "    :data between od.od_data_od and od.od_data_do";

} // namespace

// Every query is bound to adcSesja here; only their parameters change later.
TDMWOT::TDMWOT(const QString &AProgramDir)
    : FFunctions(std::make_shared<TWOTFunctionsList>()),
      FStations(std::make_shared<TWOTStationsList>(true)),
      adqOkresy(adcSesja, QString::fromLatin1(SqlOkresy)),
      adqCzynnosci(adcSesja, QString::fromLatin1(SqlCzynnosci)),
      adqStacje(adcSesja, QString::fromLatin1(SqlStacje)),
      adqStacjeCzynnosci(adcSesja, QString::fromLatin1(SqlStacjeCzynnosci)),
      adqStacjeWezlowe(adcSesja, QString::fromLatin1(SqlStacjeWezlowe)),
      adqOdlegloscOblicz(adcSesja, QString::fromLatin1(SqlOdlegloscOblicz)),
      adqOdleglosci(adcSesja, QString::fromLatin1(SqlOdleglosci))
{
    // The program's own account replaces the template's parameter list as a whole.
    adcSesja.Params = TDbConnectionParams{};
    adcSesja.Params.User_Name = QStringLiteral("DYS");
    // SetDBPassword can replace this password before connecting.
    adcSesja.Params.Password = DysDefaultDBPassword();
    adcSesja.Params.RoleName = QStringLiteral("R_WOT");
    adcSesja.Params.CharacterSet = QStringLiteral("UNICODE_FSS");
    FDBNazwaPlikuDomyslna = QDir::toNativeSeparators(QStringLiteral("/Dane/Dys.dat"));
    FDBNazwaPlikuZainstalowana = QString::fromLatin1(DysDatabaseInstalled);
    // Must come before PrepareDatabase, which builds the default path from FProgramDir; an empty
    // argument keeps the application folder set by the base constructor.
    if (!AProgramDir.isEmpty())
        SetProgramDir(AProgramDir);
    // Server and file are both empty here, so the default or installed file is chosen with the
    // local protocol.
    PrepareDatabase();
}

TDMWOT::~TDMWOT() = default;

void TDMWOT::Disconnect()
{
    adcSesja.Close();
    // With the source marked stale, the next ReadWOTData reads again even for the same date and
    // re-reads the functions instead of reusing FFunctions.
    FCurrentSource = false;
    // Editions read ahead for the old database must not answer for the next one.
    FNewOkresy.reset();
    FChanged = false;
}

void TDMWOT::ReadWOTData(const QDate &ADate)
{
    // Cleared first, so an early return or a thrown read reports no change.
    FChanged = false;
    if (ADate == FCurrentDate && FCurrentSource)
        return;
    // Everything goes into new objects; the module takes them only at the end, so a failure
    // anywhere leaves the list, the date and the editions that the pages show.
    const TDbDataSet editions = Editions();
    // The functions are the same while the database is; the new stations then refer to the records
    // already held.
    const std::shared_ptr<TWOTFunctionsList> functions = FCurrentSource ? FFunctions : ReadFunctions();
    auto stations = std::make_shared<TWOTStationsList>(true);
    stations->KeepFunctions(functions);
    ReadStations(*stations, ADate);
    ReadStationFunctions(*stations, *functions, ADate);
    // Name order, ascending, before junctions are attached; junction lookup goes by id, so it does
    // not depend on this order.
    stations->Sort(ssName, true);
    ReadJunctions(*stations, ADate);

    // editions is a copy, so dropping FNewOkresy below cannot touch it; FOkresyPrepared then makes
    // Editions answer with admOkresy.
    admOkresy = editions;
    admOkresy.RecNo = 0;
    FOkresyPrepared = true;
    FNewOkresy.reset();
    FFunctions = functions;
    FStations = std::move(stations);
    FCurrentDate = ADate;
    FCurrentSource = true;
    FChanged = true;
}

const TDbDataSet &TDMWOT::Editions()
{
    // admOkresy counts only while it belongs to the database set now; otherwise the editions are
    // read at most once per database into FNewOkresy.
    if (FCurrentSource && FOkresyPrepared)
        return admOkresy;
    if (!FNewOkresy)
        FNewOkresy = ReadEditionRows();
    return *FNewOkresy;
}

namespace {

// The days a list's dates may name: anything else is a damaged or hand-made value, and the
// date arithmetic of the pages would run far outside any edition.
const QDate FirstListDay(1900, 1, 1);
const QDate LastListDay(2100, 12, 31);

// Returns the day of column ACol; a day outside the allowed range is passed to Fail with the
// column name, the stored text and the range as text, e.g. 1900-01-01..2100-12-31.
QDate ListDay(const TRow &ARow, const TDbDataSet &ASet, int ARowIndex, int ACol)
{
    const QDate day = ARow.Date(ACol);
    if (day < FirstListDay || day > LastListDay)
        ARow.Fail(ASet.FieldName(ACol), ASet.AsString(ARowIndex, ACol),
                  FirstListDay.toString(Qt::ISODate) + QStringLiteral("..") + LastListDay.toString(Qt::ISODate));
    return day;
}

// A station row valid from a day after its end is never selected for any date: the station
// would silently be missing. Looked for once, with the editions.
void CheckStationRanges(TDbConnection &AConnection)
{
    // One offending row is enough to refuse, so only the first is fetched.
    TDbQuery query(AConnection, QStringLiteral("select first 1 st.st_id, st.st_st_id, st.st_data_od, st.st_data_do "
                                               "from T_STACJE st where st.st_data_od > st.st_data_do"));
    // Declared after the query, so it is destroyed first and closes a query that still exists.
    TQueryCloser closer(query);
    query.Open();
    // The row is named by ST_ID and ST_ST_ID, the refused value being its end date.
    if (query.RecordCount() > 0)
        TRow(query, 0, "T_STACJE", KeyStacje)
            .Fail(QStringLiteral("ST_DATA_DO"), query.AsString(0, query.FieldIndex(QStringLiteral("ST_DATA_DO"))),
                  QStringLiteral("nie przed ST_DATA_OD"));
}

} // namespace

TDbDataSet TDMWOT::ReadEditionRows()
{
    TQueryCloser closer(adqOkresy);
    adqOkresy.Open();
    // The checks run before the copy, so a refused row leaves nothing for Editions to keep.
    CheckEditionRows(adqOkresy);
    CheckStationRanges(adcSesja);
    // The copy keeps the rows after the closer closes the query on return.
    TDbDataSet rows = adqOkresy;
    rows.RecNo = 0;
    return rows;
}

void TDMWOT::CheckEditionRows(const TDbDataSet &ARows)
{
    const int colOd = ARows.FieldIndex(QStringLiteral("OK_OD"));
    const int colDo = ARows.FieldIndex(QStringLiteral("OK_DO"));
    // In order of their first days (the query's order): each edition begins after every
    // earlier one has ended, or one day would have two lists.
    QDate lastEnd;
    for (int row = 0; row < ARows.RecordCount(); ++row) {
        const TRow stored(ARows, row, "T_OKRESY", KeyOkresy);
        const QDate from = ListDay(stored, ARows, row, colOd);
        const QDate to = ListDay(stored, ARows, row, colDo);
        if (from > to)
            stored.Fail(QStringLiteral("OK_DO"), ARows.AsString(row, colDo), QStringLiteral("nie przed OK_OD"));
        // lastEnd is invalid for the first row, so it is never compared.
        if (lastEnd.isValid() && from <= lastEnd)
            stored.Fail(QStringLiteral("OK_OD"), ARows.AsString(row, colOd),
                        QStringLiteral("po %1, końcu poprzedniego okresu; okresy nie mogą się nakładać")
                            .arg(lastEnd.toString(Qt::ISODate)));
        // The latest end seen so far, never an earlier one.
        lastEnd = std::max(lastEnd, to);
    }
}

std::shared_ptr<TWOTFunctionsList> TDMWOT::ReadFunctions()
{
    TQueryCloser closer(adqCzynnosci);
    adqCzynnosci.Open();
    return TakeFunctionRows(adqCzynnosci);
}

std::shared_ptr<TWOTFunctionsList> TDMWOT::TakeFunctionRows(const TDbDataSet &ARows)
{
    auto functions = std::make_shared<TWOTFunctionsList>();
    const int colId = ARows.FieldIndex(QStringLiteral("CZ_ID"));
    const int colOpis = ARows.FieldIndex(QStringLiteral("CZ_OPIS"));
    const int colSymbol = ARows.FieldIndex(QStringLiteral("CZ_SYMBOL"));
    for (int row = 0; row < ARows.RecordCount(); ++row) {
        // The id goes through TRow, so a refused identifier names its row by CZ_ID.
        const int id = TRow(ARows, row, "T_CZYNNOSCI", KeyCzynnosci).Id(colId);
        auto *function = new TWOTFunctionData();
        function->SetId(id);
        function->SetOpis(ARows.AsString(row, colOpis));
        function->SetSymbol(ARows.AsString(row, colSymbol));
        functions->Add(function);
    }
    return functions;
}

void TDMWOT::ReadStations(TWOTStationsList &AList, const QDate &ADate)
{
    TQueryCloser closer(adqStacje);
    adqStacje.SetParam(QStringLiteral("data"), ADate);
    adqStacje.Open();
    TakeStationRows(adqStacje, AList);
}

void TDMWOT::TakeStationRows(const TDbDataSet &ARows, TWOTStationsList &AList)
{
    const int colRowId = ARows.FieldIndex(QStringLiteral("ST_ID"));
    const int colId = ARows.FieldIndex(QStringLiteral("ST_ST_ID"));
    const int colNumer = ARows.FieldIndex(QStringLiteral("ST_NUMER"));
    const int colNazwa = ARows.FieldIndex(QStringLiteral("ST_NAZWA"));
    const int colGraniczna = ARows.FieldIndex(QStringLiteral("ST_GRANICZNA"));
    const int colTyp = ARows.FieldIndex(QStringLiteral("ST_TYP"));
    const int colCzasy = ARows.FieldIndex(QStringLiteral("ST_CZASY"));
    const int colOdId = ARows.FieldIndex(QStringLiteral("OD_ID"));
    // Change notices are off while rows are added; the scope guard switches them back on however
    // the loop ends, an exception included.
    AList.SetExecuteOnChanged(false);
    const auto notify = qScopeGuard([&AList] { AList.SetExecuteOnChanged(true); });
    {
        for (int row = 0; row < ARows.RecordCount(); ++row) {
            const TRow stored(ARows, row, "T_STACJE", KeyStacje);
            const int stationId = stored.Id(colId);
            const int rowId = stored.Id(colRowId);
            // The stored number may hold any 32-bit value; only the number decoded with the mask
            // of station id and row id is checked, against 0..MaxNumer.
            const qint32 numer = MvWotCrypt::CryptNumber(stored.Integer(colNumer, INT32_MIN, INT32_MAX),
                                                         MvWotCrypt::CryptMask(stationId, rowId));
            stored.CheckDecoded(QStringLiteral("ST_NUMER"), numer, 0, WOTStoredValues::MaxNumer);
            // The type must lie in stNormal..stWide before the cast below.
            const int typ = stored.Integer(colTyp, stNormal, stWide);
            auto *station = new TWOTStationData();
            station->SetId(stationId);
            station->SetNumer(numer);
            station->SetNazwa(MvWotCrypt::CryptText(ARows.AsString(row, colNazwa)));
            station->SetGraniczna(ARows.AsInteger(row, colGraniczna) > 0);
            station->SetTyp(static_cast<TWOTStationType>(typ));
            // OD_ID comes from the left join: it is positive only when the station has a distance
            // row to itself on the date.
            station->SetWezlowaDoObliczen(ARows.AsInteger(row, colOdId) > 0);
            station->SetZakresCzasu(ARows.AsString(row, colCzasy));
            AList.Add(station);
        }
    }
}

void TDMWOT::ReadStationFunctions(TWOTStationsList &AList, const TWOTFunctionsList &AFunctions, const QDate &ADate)
{
    TQueryCloser closer(adqStacjeCzynnosci);
    adqStacjeCzynnosci.SetParam(QStringLiteral("data"), ADate);
    adqStacjeCzynnosci.Prepare();
    adqStacjeCzynnosci.Open();
    TakeStationFunctionRows(adqStacjeCzynnosci, AList, AFunctions);
}

void TDMWOT::TakeStationFunctionRows(TDbDataSet &ARows, TWOTStationsList &AList, const TWOTFunctionsList &AFunctions)
{
    // Indexing by station lets each station find its rows by key instead of scanning them all; it
    // changes ARows, hence the non-const parameter.
    ARows.IndexOn(ARows.FieldIndex(QStringLiteral("SC_ST_ST_ID")));
    const int colFunction = ARows.FieldIndex(QStringLiteral("SC_CZ_ID"));
    for (TWOTStationData *station : AList) {
        for (int row : ARows.RowsWithKey(station->Id())) {
            const int functionId =
                TRow(ARows, row, "T_STACJE_CZYNNOSCI", KeyStacjeCzynnosci).Id(colFunction);
            TWOTFunctionData *function = AFunctions.FindById(functionId);
            // An unknown function stops the whole read; the module still holds its previous list,
            // as ReadWOTData builds into new objects.
            if (!function)
                throw MvException(QStringLiteral("Nie znaleziono czynności o identyfikatorze: %1").arg(functionId));
            station->Czynnosci()->Add(function);
        }
    }
}

void TDMWOT::ReadJunctions(TWOTStationsList &AList, const QDate &ADate)
{
    TQueryCloser closer(adqStacjeWezlowe);
    adqStacjeWezlowe.SetParam(QStringLiteral("data"), ADate);
    adqStacjeWezlowe.Prepare();
    adqStacjeWezlowe.Open();
    TakeJunctionRows(adqStacjeWezlowe, AList);
}

void TDMWOT::TakeJunctionRows(TDbDataSet &ARows, TWOTStationsList &AList)
{
    // Indexed by the ordinary station, each junction row being attached to that station.
    ARows.IndexOn(ARows.FieldIndex(QStringLiteral("SW_NORM_ST_ST_ID")));
    const int colJunction = ARows.FieldIndex(QStringLiteral("SW_WEZL_ST_ST_ID"));
    const int colKm = ARows.FieldIndex(QStringLiteral("SW_ODLEGLOSC"));
    for (TWOTStationData *station : AList) {
        for (int row : ARows.RowsWithKey(station->Id())) {
            const TRow stored(ARows, row, "T_STACJE_WEZLOWE", KeyStacjeWezlowe);
            const int junctionId = stored.Id(colJunction);
            const int km = stored.Km(colKm);
            // Looked up in the list being built, so a junction station not valid or not active on
            // the date stops the read.
            TWOTStationData *junction = AList.FindById(junctionId);
            if (!junction)
                throw MvException(QStringLiteral("Nie znaleziono stacji węzłowej o identyfikatorze: %1")
                                  .arg(junctionId));
            auto *entry = new TWOTJunctionData();
            entry->SetOdleglosc(km);
            entry->SetStacjaWezlowa(junction);
            station->StacjeWezlowe()->Add(entry);
        }
    }
}

// Moves admOkresy's own cursor: it is left on the matching edition, or past the last when none
// matches.
QDate TDMWOT::CurrentPeriodBegin()
{
    if (!FOkresyPrepared)
        return QDate();
    const int colOd = admOkresy.FieldIndex(QStringLiteral("OK_OD"));
    const int colDo = admOkresy.FieldIndex(QStringLiteral("OK_DO"));
    // Example: editions 2020-01-01..2020-06-30 and 2020-07-01..2020-12-31 with a current date of
    // 2020-08-15 give 2020-07-01; a date between editions gives itself.
    for (admOkresy.RecNo = 0; admOkresy.RecNo < admOkresy.RecordCount(); ++admOkresy.RecNo) {
        const QDate from = admOkresy.AsDate(admOkresy.RecNo, colOd);
        const QDate to = admOkresy.AsDate(admOkresy.RecNo, colDo);
        if (from <= FCurrentDate && FCurrentDate <= to)
            return from;
    }
    return FCurrentDate;
}

bool TDMWOT::EditionInForce(const QDate &ADate)
{
    // Through Editions, so a newly set database has its editions read without reading any list;
    // rows are read by index, moving no cursor.
    const TDbDataSet &editions = Editions();
    const int colOd = editions.FieldIndex(QStringLiteral("OK_OD"));
    const int colDo = editions.FieldIndex(QStringLiteral("OK_DO"));
    for (int row = 0; row < editions.RecordCount(); ++row)
        if (editions.AsDate(row, colOd) <= ADate && ADate <= editions.AsDate(row, colDo))
            return true;
    return false;
}

std::unique_ptr<TDbDataSet> TDMWOT::ReadWOTList() const
{
    // Copied whatever row the module's cursor is on; the cursor of the copy is reset so the caller
    // starts at the first edition.
    auto list = std::make_unique<TDbDataSet>(admOkresy);
    list->RecNo = 0;
    return list;
}

void TDMWOT::ReadDistance(int AStation1Id, int AStation2Id, int &ADistance)
{
    ReadDistanceOn(FCurrentDate, AStation1Id, AStation2Id, ADistance);
}

void TDMWOT::ReadDistanceOn(const QDate &ADate, int AStation1Id, int AStation2Id, int &ADistance)
{
    // The pair is put smaller first, so ReadDistance(7, 3) and ReadDistance(3, 7) ask the same
    // question.
    const int id1 = std::min(AStation1Id, AStation2Id);
    const int id2 = std::max(AStation1Id, AStation2Id);
    TQueryCloser closer(adqOdlegloscOblicz);
    adqOdlegloscOblicz.SetParam(QStringLiteral("ID1"), id1);
    adqOdlegloscOblicz.SetParam(QStringLiteral("ID2"), id2);
    adqOdlegloscOblicz.SetParam(QStringLiteral("data"), ADate);
    adqOdlegloscOblicz.OpenFirst();
    ADistance = TakeDistanceRow(adqOdlegloscOblicz, id1, id2);
}

int TDMWOT::TakeDistanceRow(const TDbDataSet &ARows, int AId1, int AId2)
{
    // No row: the message names both stations of the question.
    if (ARows.RecordCount() == 0)
        throw Exception(QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: %1 i %2")
                        .arg(QString::number(AId1), QString::number(AId2)));
    // The output pair is what the stored distance was scrambled with.
    const qint64 outId1 = ARows.AsInteger(0, ARows.FieldIndex(QStringLiteral("ID1")));
    const qint64 outId2 = ARows.AsInteger(0, ARows.FieldIndex(QStringLiteral("ID2")));
    const auto stored = static_cast<qint32>(ARows.AsInteger(0, ARows.FieldIndex(QStringLiteral("OD_ODLEGLOSC"))));
    const int distance = MvWotCrypt::CryptNumber(stored, MvWotCrypt::CryptMask(outId1, outId2));
    // The decoded distance is checked against 0..MaxKm, the row named by its output pair.
    TRow(ARows, 0, "SP_ODLEGLOSC_OBLICZ", KeyOdleglosc)
        .CheckDecoded(QStringLiteral("OD_ODLEGLOSC"), distance, 0, WOTStoredValues::MaxKm);
    return distance;
}

std::map<std::pair<int, int>, int> TDMWOT::ReadDistanceTable(const QDate &ADate)
{
    TQueryCloser closer(adqOdleglosci);
    adqOdleglosci.SetParam(QStringLiteral("data"), ADate);
    adqOdleglosci.Open();
    const int colId1 = adqOdleglosci.FieldIndex(QStringLiteral("ID1"));
    const int colId2 = adqOdleglosci.FieldIndex(QStringLiteral("ID2"));
    const int colKm = adqOdleglosci.FieldIndex(QStringLiteral("OD_ODLEGLOSC"));
    std::map<std::pair<int, int>, int> distances;
    for (int row = 0; row < adqOdleglosci.RecordCount(); ++row) {
        const TRow stored(adqOdleglosci, row, "T_ODLEGLOSCI", KeyOdleglosc);
        const int id1 = stored.Id(colId1);
        const int id2 = stored.Id(colId2);
        // Narrowed to 32 bits before decoding, as in TakeDistanceRow.
        const auto scrambled = static_cast<qint32>(adqOdleglosci.AsInteger(row, colKm));
        const int km = MvWotCrypt::CryptNumber(scrambled, MvWotCrypt::CryptMask(id1, id2));
        stored.CheckDecoded(QStringLiteral("OD_ODLEGLOSC"), km, 0, WOTStoredValues::MaxKm);
        // The stored procedure looks for the pair in its own order first: that row wins.
        const std::pair<int, int> key{std::min(id1, id2), std::max(id1, id2)};
        // Example: rows (3, 7, a) and (7, 3, b) share the key (3, 7); the first assigns and the
        // second only inserts when the key is absent, so a wins in either row order.
        if (id1 <= id2)
            distances[key] = km;
        else
            distances.emplace(key, km);
    }
    return distances;
}

void TDMWOT::ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances)
{
    // WOTComputeDistances works through this module's Stations and ReadDistance, so on the list
    // and date it holds.
    WOTComputeDistances(*this, AStation1Id, AStation2Id, ADistances);
}

std::unique_ptr<TDMWOT> TDMWOT::NewConnection() const
{
    // The new module prepares its default database in its constructor; the settings copied below
    // replace it.
    auto connection = std::make_unique<TDMWOT>(ProgramDir());
    // The new module is not connected yet, so these setters pass CheckNotConnected.
    connection->SetDBSerwer(DBSerwer());
    connection->SetDBNazwaPliku(DBNazwaPliku());
    // Copied because the constructor sets the default password, not this module's.
    connection->adcSesja.Params.Password = adcSesja.Params.Password;
    // Called again so the copied server and file reach the connection parameters before
    // connecting.
    connection->PrepareDatabase();
    // A failing connect leaves the unique_ptr to destroy the new module.
    connection->ConnectWithDatabase();
    return connection;
}

TWOTListSource::TWOTListSource(std::shared_ptr<const TWOTStationsList> AStations, const QDate &ADate,
                               TDMWOT &AConnection)
    : FStations(std::move(AStations)), FDate(ADate), FConnection(AConnection)
{
    // The result is ignored: the lookup builds the list's id index on this thread.
    FStations->IndexOfId(0);
}

void TWOTListSource::ReadDistance(int AStation1Id, int AStation2Id, int &ADistance)
{
    // Asks for FDate, not for the connection module's current date, so whatever list that module
    // holds does not matter.
    FConnection.ReadDistanceOn(FDate, AStation1Id, AStation2Id, ADistance);
}

void TWOTListSource::ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances)
{
    // Computes over this source: stations from FStations, distances through FConnection on FDate.
    WOTComputeDistances(*this, AStation1Id, AStation2Id, ADistances);
}
