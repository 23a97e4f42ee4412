#pragma once
// The WOT list in memory for one calculation date: station functions, stations with
// their junction entries, the station list with its searches, filter and sort; the
// candidates of a minimal-distance computation; and the carriage route.
//
// The model holds no database code: the distance data module creates the records and
// sets their fields, and answers the junction-to-junction distances through
// IWOTDistanceSource.

#include "MvSelectData.h"

#include <QHash>
#include <QStringList>
#include <QString>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

class QCollator;

// The collation every name comparison of the program uses: Polish, case-insensitive,
// whatever the machine's locale. One shared instance, built on first use.
const QCollator &WOTCollator();

// A station number as shown everywhere: at least six digits, zero-padded on the left.
QString WOTNumberText(int ANumber);

// A station name or name fragment in upper case by Polish rules ("Łódź Kaliska" gives
// "ŁÓDŹ KALISKA"). The list holds its names so, as the official list does: the importer
// stores them this way and the name filter, a case-sensitive substring, gets its fragment so.
QString WOTUpperName(const QString &AName);

// Iterates a TMvList as pointers of the class the list holds, so a typed list can be
// walked with a range-for.
template <typename T> class TMvTypedIterator {
public:
    using Base = decltype(std::declval<const TMvList &>().begin());
    using iterator_category = std::forward_iterator_tag;
    using value_type = T *;
    using difference_type = std::ptrdiff_t;
    using pointer = T **;
    using reference = T *;

    TMvTypedIterator() = default;
    explicit TMvTypedIterator(Base AIt) : FIt(AIt) {}
    T *operator*() const { return static_cast<T *>(*FIt); }
    TMvTypedIterator &operator++()
    {
        ++FIt;
        return *this;
    }
    TMvTypedIterator operator++(int)
    {
        TMvTypedIterator old = *this;
        ++FIt;
        return old;
    }
    bool operator==(const TMvTypedIterator &AOther) const { return FIt == AOther.FIt; }

private:
    Base FIt{};
};

#define MV_TYPED_RANGE(T)                                                                  \
    TMvTypedIterator<T> begin() const { return TMvTypedIterator<T>(TMvList::begin()); }   \
    TMvTypedIterator<T> end() const { return TMvTypedIterator<T>(TMvList::end()); }

class TWOTStationData;
class TWOTDistancesList;

// --- Functions ---------------------------------------------------------------------------

// One station function ("czynność"): a service a station offers.
class TWOTFunctionData : public TObject {
public:
    MV_CLASS_NAME(TWOTFunctionData)
    TWOTFunctionData() = default;
    TWOTFunctionData(int AId, QString ASymbol, QString AOpis);
    void Clear();

    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    const QString &Opis() const { return FOpis; }
    void SetOpis(const QString &AValue) { FOpis = AValue; }
    const QString &Symbol() const { return FSymbol; }
    void SetSymbol(const QString &AValue) { FSymbol = AValue; }

private:
    int FId = 0;
    QString FOpis;
    QString FSymbol;
};

// Every function of the database; owns its records, which outlive the stations that
// refer to them.
class TWOTFunctionsList : public TMvList {
public:
    MV_CLASS_NAME(TWOTFunctionsList)
    TWOTFunctionData *Items(int AIndex) const { return static_cast<TWOTFunctionData *>(TMvList::Items(AIndex)); }
    // The function with that identifier (the last one when repeated); null when absent.
    TWOTFunctionData *FindById(int AId) const;
    MV_TYPED_RANGE(TWOTFunctionData)
};

// The functions of one station: references into the TWOTFunctionsList, not owned.
class TWOTStationFunctionsList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TWOTFunctionData *Items(int AIndex) const;
    int Add(TWOTFunctionData *AItem);
    void Delete(int AIndex);
    int IndexOf(const TWOTFunctionData *AItem) const;
    void Clear() { FItems.clear(); }
    // Orders the references for display: symbols that start with a letter (and empty
    // ones) first, then those that start with a digit or other sign; within each class
    // by the Polish collation, case-insensitively. Not stable.
    void SortToString();

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<TWOTFunctionData *> FItems;
};

// --- Junction entries --------------------------------------------------------------------

// One junction entry of a station: the junction station through which it is reached and
// the kilometres to it.
class TWOTJunctionData : public TFilterData {
public:
    MV_CLASS_NAME(TWOTJunctionData)
    TWOTJunctionData() = default;
    TWOTJunctionData(TWOTStationData *AStacjaWezlowa, int AOdleglosc)
        : FOdleglosc(AOdleglosc), FStacjaWezlowa(AStacjaWezlowa) {}
    void Clear();

    int Odleglosc() const { return FOdleglosc; }
    void SetOdleglosc(int AValue) { FOdleglosc = AValue; }
    // The junction station; not owned.
    TWOTStationData *StacjaWezlowa() const { return FStacjaWezlowa; }
    void SetStacjaWezlowa(TWOTStationData *AValue) { FStacjaWezlowa = AValue; }

protected:
    // Copies distance and station only: the filter flags of a copy stay as they are.
    void AssignTo(TPersistent *ADest) const override;

private:
    int FOdleglosc = 0;
    TWOTStationData *FStacjaWezlowa = nullptr;
};

// The junction entries of one station, owned, in the order the database gave them.
class TWOTJunctionsList : public TFilterList {
public:
    MV_CLASS_NAME(TWOTJunctionsList)
    TWOTJunctionData *Items(int AIndex) const { return static_cast<TWOTJunctionData *>(TMvList::Items(AIndex)); }
    // Replaces the entries with new ones of the same distances that refer to the same
    // junction stations as the source's. One change notice.
    void Assign(const TWOTJunctionsList *ASource);
    using TMvList::IndexOf;
    // Index of the entry leading to the station AStationId, searching from the last
    // entry; -1 when absent.
    int IndexOf(int AStationId) const;
    MV_TYPED_RANGE(TWOTJunctionData)

protected:
    TPersistent *NewItem() const override { return new TWOTJunctionData; }
};

// --- Stations ----------------------------------------------------------------------------

enum TWOTStationType : quint8 {
    stNormal = 0, // standard gauge
    stNarrow = 1, // narrow gauge
    stWide = 2,   // the broad-gauge LHS line
};

// A set of station types; bit n stands for the type of ordinal n.
class TWOTStationTypeSet {
public:
    constexpr TWOTStationTypeSet() = default;
    constexpr TWOTStationTypeSet(std::initializer_list<TWOTStationType> ATypes)
    {
        for (TWOTStationType t : ATypes)
            Include(t);
    }
    static constexpr TWOTStationTypeSet FromBits(quint8 ABits)
    {
        TWOTStationTypeSet s;
        s.FBits = ABits;
        return s;
    }
    constexpr quint8 Bits() const { return FBits; }
    constexpr bool Contains(TWOTStationType AType) const { return (FBits >> AType) & 1u; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr void Include(TWOTStationType AType) { FBits = quint8(FBits | (1u << AType)); }
    constexpr void Exclude(TWOTStationType AType) { FBits = quint8(FBits & ~(1u << AType)); }
    constexpr bool operator==(const TWOTStationTypeSet &) const = default;

private:
    quint8 FBits = 0;
};

// One station valid on the calculation date.
class TWOTStationData : public TFilterData {
public:
    MV_CLASS_NAME(TWOTStationData)
    TWOTStationData();
    ~TWOTStationData() override;
    // Resets everything but WezlowaDoObliczen; the junction entries are destroyed, the
    // function records are only dropped from the station.
    void Clear();

    const QString &ZakresCzasu() const { return FZakresCzasu; }
    void SetZakresCzasu(const QString &AValue) { FZakresCzasu = AValue; }
    TWOTStationFunctionsList *Czynnosci() { return &FCzynnosci; }
    const TWOTStationFunctionsList *Czynnosci() const { return &FCzynnosci; }
    bool Graniczna() const { return FGraniczna; }
    void SetGraniczna(bool AValue) { FGraniczna = AValue; }
    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    const QString &Nazwa() const { return FNazwa; }
    void SetNazwa(const QString &AValue) { FNazwa = AValue; }
    int Numer() const { return FNumer; }
    void SetNumer(int AValue) { FNumer = AValue; }
    TWOTJunctionsList *StacjeWezlowe() { return &FStacjeWezlowe; }
    const TWOTJunctionsList *StacjeWezlowe() const { return &FStacjeWezlowe; }
    TWOTStationType Typ() const { return FTyp; }
    void SetTyp(TWOTStationType AValue) { FTyp = AValue; }
    // The database can give distances for this station directly, like a junction's.
    bool WezlowaDoObliczen() const { return FWezlowaDoObliczen; }
    void SetWezlowaDoObliczen(bool AValue) { FWezlowaDoObliczen = AValue; }

    // Six digits at least ("%.6d"). Writing parses a decimal integer; other text raises
    // EConvertError.
    QString NumerAsString() const { return WOTNumberText(FNumer); }
    void SetNumerAsString(const QString &AValue);
    QString TypAsString() const;
    // Symbols in display order, one space apart. Puts Czynnosci in that order, so it is
    // not const: the station's list is reordered for every later reader too.
    QString CzynnosciAsString();
    // "symbol - description" lines in display order. Puts Czynnosci in that order.
    QString CzynnosciOpisAsString();
    // A junction station is one without junction entries.
    bool Wezlowa() const { return FStacjeWezlowe.Count() == 0; }
    // Some junction entry leads to a station that is not a junction (a transition station).
    bool ZeStPrzejscia() const;
    // One of the junction entries leads to the station AId.
    bool IsWezlowa(int AId) const { return FStacjeWezlowe.IndexOf(AId) >= 0; }

    // 1 for a station without functions (closed for consignments), else 0.
    quint16 SelectType(int ACol, int ARow) const override;

protected:
    // Copies flags, fields and function references; the junction entries are copied
    // but still refer to the source's junction stations.
    void AssignTo(TPersistent *ADest) const override;

private:
    QString FZakresCzasu;
    // Display order is a cosmetic state, so the sorting text getters may reorder it.
    TWOTStationFunctionsList FCzynnosci;
    bool FGraniczna = false;
    int FId = 0;
    QString FNazwa;
    int FNumer = 0;
    TWOTJunctionsList FStacjeWezlowe;
    TWOTStationType FTyp = stNormal;
    bool FWezlowaDoObliczen = false;
};

// The keys a station list is ordered by; ssList: the list's own order.
enum TStationsSort : quint8 { ssId, ssNumber, ssName, ssIsJunction, ssList };

// The stations of one calculation date, with their searches and sort. Views filter and order
// it without changing it (WOTStationView.h).
class TWOTStationsList : public TFilterList {
public:
    MV_CLASS_NAME(TWOTStationsList)
    // AFreeOnDelete: the list owns (and destroys) its stations.
    explicit TWOTStationsList(bool AFreeOnDelete = true);
    ~TWOTStationsList() override;

    // The function records the stations refer to, kept alive as long as the list.
    void KeepFunctions(std::shared_ptr<const TWOTFunctionsList> AFunctions) { FFunctions = std::move(AFunctions); }

    TWOTStationData *Items(int AIndex) const { return static_cast<TWOTStationData *>(TMvList::Items(AIndex)); }
    // Replaces the stations with copies of ASource's (see TWOTStationData::AssignTo).
    // A null source raises EConvertError. One change notice.
    void Assign(const TWOTStationsList *ASource);

    TWOTStationData *FindById(int AId) const;
    // Raises EStationNotFound when absent.
    TWOTStationData *StationById(int AId) const;
    TWOTStationData *FindByNumber(int ANumber) const;
    // Exact (case-insensitive) name.
    TWOTStationData *FindByName(const QString &AName) const;
    // The station of this list with the number of station AOldId of AOldList (the list
    // before a re-read). A null AOldList raises Exception; an unknown AOldId raises
    // EStationNotFound.
    TWOTStationData *FindByOldId(const TWOTStationsList *AOldList, int AOldId) const;
    // The station of this list that stands for a station of another list (another edition,
    // another file) known by its number and name. Identifiers are a list's own: elsewhere
    // the same one may belong to another station, so they never carry a station over. The
    // record of that number and name (case-insensitive); failing that, the one the number
    // gives when typed (the last of that number); null when the number is not here.
    TWOTStationData *FindSameStation(int ANumber, const QString &ANazwa) const;

    // The id and number searches run from the last station to the first.
    int IndexOfId(int AId) const;
    using TMvList::IndexOf;
    int IndexOf(int ANumber) const;
    // APartial: the first station (from the start) whose name begins with AName,
    // case-sensitively. Otherwise: the last station whose whole name equals AName
    // case-insensitively by the Polish collation; failing that, the last one it matches
    // with plain letters standing for Polish ones (WOTNameMatch.h). The partial rule and
    // the name filter read plain letters so too.
    int IndexOf(const QString &AName, bool APartial) const;
    // The stations (list indexes, in list order) a whole name typed by the user stands for.
    // A text holding a Polish letter that equals station names by the Polish collation
    // (any letter case) stands for those alone. Otherwise every station whose name it
    // matches with plain letters standing for Polish ones ("POZNAN GLOWNY" stands for both
    // POZNAŃ GŁÓWNY and POZNAN GLOWNY): one is the answer; several are a choice only the
    // user can make, so a caller takes none of them and names them all.
    QList<int> StationsNamed(const QString &AName) const;
    // The refusal of a name that stands for the stations at AIndexes: each named with its
    // number (in the order of the numbers), so the user can choose.
    QString AmbiguousNameMessage(const QString &AName, const QList<int> &AIndexes) const;
    // The same two rules applied to the six-digit number text.
    int IndexOfNumber(const QString &ANumber, bool APartial) const;

    // One change notice; ssList leaves the list as it is. By name the order is stable (equal names
    // keep their order), by the other keys it is not.
    void Sort(TStationsSort ASortBy, bool AAscending);

    MV_TYPED_RANGE(TWOTStationData)

    // --- for the views of the list (WOTStationView.h) -------------------------------------
    // Built on first use and dropped by every change of the list, so a shared list that no
    // one changes computes each of them once.
    // The list indexes ordered by AKey in that direction, equal keys in the list's order
    // (names by the Polish collation).
    const std::vector<int> &OrderOf(TStationsSort AKey, bool AAscending) const;
    // The name of the station at AIndex with its Polish letters folded to plain ones.
    const QString &FoldedName(int AIndex) const;
    // The characters of FoldedName (WOTCharacterSet): a quick first test of a name filter.
    quint64 FoldedCharacters(int AIndex) const;
    // The six-digit number text of the station at AIndex.
    const QString &NumberText(int AIndex) const;

protected:
    TPersistent *NewItem() const override { return new TWOTStationData; }
    void Changed() override;

private:
    // Identifier -> index of its last station, built on first use and dropped by every change
    // of the list: the computations look stations up by identifier many times per relation.
    mutable QHash<int, int> FIdIndex;
    mutable bool FIdIndexValid = false;
    // The views' orders (key x direction, built on first use), folded names and number texts.
    mutable std::vector<int> FOrders[ssList][2];
    mutable QStringList FFoldedNames;
    mutable std::vector<quint64> FFoldedCharacters;
    mutable QStringList FNumberTexts;
    std::shared_ptr<const TWOTFunctionsList> FFunctions;
};

// An empty list, never changed: what a view holds before it is given one.
const TWOTStationsList &WOTNoStations();

// --- Distance source ---------------------------------------------------------------------

// What the computations need of the distance data module.
class IWOTDistanceSource {
public:
    virtual ~IWOTDistanceSource() = default;
    virtual const TWOTStationsList *Stations() const = 0;
    // kilometres between two junction stations on the calculation date, same for either order;
    // raises Exception "Nie znaleziono stacji węzłowych o identyfikatorach: A i B" when unknown
    virtual void ReadDistance(int AStation1Id, int AStation2Id, int &ADistance) = 0;
    // fills ADistances with every candidate (TDMWOT forwards to WOTComputeDistances)
    virtual void ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances) = 0;
};

// --- Minimal-distance candidates ---------------------------------------------------------

// One path by which a station reaches a junction: directly, or through a transition
// station. References only.
class TWOTObliczeniaStacja {
public:
    TWOTObliczeniaStacja(TWOTStationData *AStacja, TWOTJunctionData *AStacjaPosredna,
                         TWOTJunctionData *AStacjaWezlowa)
        : FStacja(AStacja), FStacjaPosredna(AStacjaPosredna), FStacjaWezlowa(AStacjaWezlowa) {}

    // The station expanded.
    TWOTStationData *Stacja() const { return FStacja; }
    // The station's own entry leading to its transition station; null on a direct path.
    TWOTJunctionData *StacjaPosredna() const { return FStacjaPosredna; }
    // The entry that ends the path at a junction; null when the station counts as one.
    TWOTJunctionData *StacjaWezlowa() const { return FStacjaWezlowa; }

private:
    TWOTStationData *FStacja;
    TWOTJunctionData *FStacjaPosredna;
    TWOTJunctionData *FStacjaWezlowa;
};

// The paths of one station, held by value: they live only inside one computation.
class TWOTObliczeniaStacjeLista {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TWOTObliczeniaStacja &Items(int AIndex) const;
    void Add(TWOTStationData *AStacja, TWOTJunctionData *AStacjaPosredna, TWOTJunctionData *AStacjaWezlowa)
    {
        FItems.emplace_back(AStacja, AStacjaPosredna, AStacjaWezlowa);
    }
    void Clear() { FItems.clear(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<TWOTObliczeniaStacja> FItems;
};

// One candidate of a minimal-distance computation: a path of station 1 paired with a
// path of station 2. All references point into the station list; none is owned.
class TWOTDistanceData : public TFilterData {
public:
    MV_CLASS_NAME(TWOTDistanceData)

    // Kilometres between the two junctions of the pair, as the database gives them.
    int OdlegloscWezl1i2() const { return FOdlegloscWezl1i2; }
    void SetOdlegloscWezl1i2(int AValue) { FOdlegloscWezl1i2 = AValue; }
    TWOTStationData *Stacja1() const { return FStacja1; }
    void SetStacja1(TWOTStationData *AValue) { FStacja1 = AValue; }
    TWOTStationData *Stacja2() const { return FStacja2; }
    void SetStacja2(TWOTStationData *AValue) { FStacja2 = AValue; }
    // Station 1's entry leading to its transition station, if any.
    TWOTJunctionData *StacjaStyczna1() const { return FStacjaStyczna1; }
    void SetStacjaStyczna1(TWOTJunctionData *AValue) { FStacjaStyczna1 = AValue; }
    TWOTJunctionData *StacjaStyczna2() const { return FStacjaStyczna2; }
    void SetStacjaStyczna2(TWOTJunctionData *AValue) { FStacjaStyczna2 = AValue; }
    // The entry that ends station 1's path at a junction, if any.
    TWOTJunctionData *StWezlowa1() const { return FStWezlowa1; }
    void SetStWezlowa1(TWOTJunctionData *AValue) { FStWezlowa1 = AValue; }
    TWOTJunctionData *StWezlowa2() const { return FStWezlowa2; }
    void SetStWezlowa2(TWOTJunctionData *AValue) { FStWezlowa2 = AValue; }
    // Every path of station 1 ends at a junction that station 2 also reaches.
    bool WspolnaLinia() const { return FWspolnaLinia; }
    void SetWspolnaLinia(bool AValue) { FWspolnaLinia = AValue; }

    int OdlegloscStyczna1() const { return FStacjaStyczna1 ? FStacjaStyczna1->Odleglosc() : 0; }
    int OdlegloscStyczna2() const { return FStacjaStyczna2 ? FStacjaStyczna2->Odleglosc() : 0; }
    int OdlegloscWezl1() const { return FStWezlowa1 ? FStWezlowa1->Odleglosc() : 0; }
    int OdlegloscWezl2() const { return FStWezlowa2 ? FStWezlowa2->Odleglosc() : 0; }
    // The junction shown for each side: the path's junction, else the transition
    // station, else the station itself.
    TWOTStationData *StWezlowa1Data() const;
    TWOTStationData *StWezlowa2Data() const;
    // The candidate's total in kilometres.
    int Odleglosc() const;

    // Columns 1-3 belong to station 1's side, 4-6 to station 2's.
    quint16 SelectType(int ACol, int ARow) const override;

private:
    int FOdlegloscWezl1i2 = 0;
    TWOTStationData *FStacja1 = nullptr;
    TWOTStationData *FStacja2 = nullptr;
    TWOTJunctionData *FStacjaStyczna1 = nullptr;
    TWOTJunctionData *FStacjaStyczna2 = nullptr;
    TWOTJunctionData *FStWezlowa1 = nullptr;
    TWOTJunctionData *FStWezlowa2 = nullptr;
    bool FWspolnaLinia = false;
};

// The candidates of one computation; owns them.
class TWOTDistancesList : public TFilterList {
public:
    MV_CLASS_NAME(TWOTDistancesList)
    TWOTDistanceData *Items(int AIndex) const { return static_cast<TWOTDistanceData *>(TMvList::Items(AIndex)); }
    // The candidate with the smallest total; among equal totals the highest index.
    // -1 for an empty list.
    int IndexOfBest() const;
    MV_TYPED_RANGE(TWOTDistanceData)

protected:
    TPersistent *NewItem() const override { return new TWOTDistanceData; }
};

// --- Carriage route ----------------------------------------------------------------------

enum TWOTSelectedStationGroup : quint8 { sgPoczatkowa, sgPosrednia, sgKoncowa };
enum TWOTSelectedStationKind : quint8 { skPoczatkowa, skPrzejscia, skWezlowa };

// One entry of the carriage route.
class TWOTSelectedStationData : public TFilterData {
public:
    MV_CLASS_NAME(TWOTSelectedStationData)

    // Kilometres from the previous entry of the route.
    int Distance() const { return FDistance; }
    void SetDistance(int AValue) { FDistance = AValue; }
    // Not owned. Setting a junction station makes the entry a junction entry.
    TWOTStationData *Station() const { return FStation; }
    void SetStation(TWOTStationData *AValue);
    TWOTSelectedStationGroup StationGroup() const { return FStationGroup; }
    void SetStationGroup(TWOTSelectedStationGroup AValue) { FStationGroup = AValue; }
    // The id of the station last set (0 for none); survives a re-read of the station list.
    int StationId() const { return FStationId; }
    // The number and name of the station last set (0 and empty for none); they survive a
    // re-read and find the station again in another list (the id may not).
    int StationNumer() const { return FStationNumer; }
    const QString &StationNazwa() const { return FStationNazwa; }
    TWOTSelectedStationKind StationKind() const { return FStationKind; }
    void SetStationKind(TWOTSelectedStationKind AValue) { FStationKind = AValue; }

    // The group's ordinal, for every column: the route grid colours rows by group.
    quint16 SelectType(int ACol, int ARow) const override { return FStationGroup; }

protected:
    void AssignTo(TPersistent *ADest) const override;

private:
    int FDistance = 0;
    TWOTStationData *FStation = nullptr;
    TWOTSelectedStationGroup FStationGroup = sgPosrednia;
    int FStationId = 0;
    int FStationNumer = 0;
    QString FStationNazwa;
    TWOTSelectedStationKind FStationKind = skWezlowa;
};

// The carriage route: the start group (station 1, its transition and junction station),
// the intermediate junctions, the end group (station 2's junction and transition
// station, station 2). Keeps itself consistent on every insertion; owns its entries.
class TWOTSelectedStationsList : public TFilterList {
public:
    MV_CLASS_NAME(TWOTSelectedStationsList)
    // ASource answers the legs' distances; it may be given later with SetDistanceSource.
    explicit TWOTSelectedStationsList(IWOTDistanceSource *ASource = nullptr);

    IWOTDistanceSource *DistanceSource() const { return FSource; }
    void SetDistanceSource(IWOTDistanceSource *ASource) { FSource = ASource; }

    TWOTSelectedStationData *Items(int AIndex) const
    {
        return static_cast<TWOTSelectedStationData *>(TMvList::Items(AIndex));
    }
    MV_TYPED_RANGE(TWOTSelectedStationData)

    int CountOf(TWOTSelectedStationGroup AGroup) const;
    using TMvList::Delete;
    // Deletes and frees every entry of the group.
    void Delete(TWOTSelectedStationGroup AGroup);
    // A kind alone would silently pass for an index.
    void Delete(TWOTSelectedStationKind) = delete;
    using TMvList::IndexOf;
    // First entry of the group; -1 if none.
    int IndexOf(TWOTSelectedStationGroup AGroup) const;
    // A kind alone would silently pass for a station id.
    int IndexOf(TWOTSelectedStationKind) const = delete;
    // Last entry of that kind and group; -1 if none.
    int IndexOf(TWOTSelectedStationKind AKind, TWOTSelectedStationGroup AGroup) const;
    // Last entry whose station has that id; -1 if none.
    int IndexOf(int AStationId) const;
    // Where a start- or end-group entry of that kind goes.
    int IndexFor(TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind) const;
    // The positions at which an entry of the group may be inserted.
    void RangeForInsert(TWOTSelectedStationGroup AGroup, int &AFrom, int &ATo) const;
    bool CanInsertAtPos(TWOTSelectedStationGroup AGroup, int AIndex) const;
    // Inserts AEntry (intermediate: at AIndex, negative = before the end group; start or
    // end group: at its own place, after deleting the group when AClearGroup), completes
    // and checks the route and recomputes the legs; returns the position used. The list
    // owns the entry afterwards; on failure the entry is taken out again and freed (what the
    // completion of the route added stays). One change notice.
    int Insert(int AIndex, std::unique_ptr<TWOTSelectedStationData> AEntry, bool AClearGroup);
    // Moves an entry and recomputes the legs (no check: for intermediate entries).
    void Move(int ACurIndex, int ANewIndex);
    // Whether the entry's station may be replaced through a selection list.
    bool StationCanChange(int AIndex) const;
    // Whether the route still lacks that station (as of the last StationsCheck).
    bool StationDataNeeded(TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind) const
    {
        return FStationsNeeds[AGroup][AKind];
    }
    // Completes both groups, takes intermediate junctions into them, and checks them.
    void StationsCheck();
    // Re-binds every entry to ANewStations by the number and name of its station
    // (FindSameStation) after a re-read or with another list; drops the entries whose
    // station is gone (whole groups for start/end), and an intermediate entry whose
    // station is no junction there, and sets AWithError. AGone, when given, gets the number
    // and name of every station dropped.
    void StationsConvert(const TWOTStationsList *ANewStations, bool &AWithError, QStringList *AGone = nullptr);
    // Recomputes the Distance of every entry but the first.
    void StationsMakeComputes();

protected:
    TPersistent *NewItem() const override { return new TWOTSelectedStationData; }

private:
    static constexpr int GroupCount = 3;
    static constexpr int KindCount = 3;

    void UpdateStationsData();
    // Insert of an entry the caller keeps owning until it returns: on failure the entry is
    // out of the list again and still the caller's (a takeover puts it back where it was).
    int InsertEntry(int AIndex, TWOTSelectedStationData *AEntry, bool AClearGroup);
    void ClearStationsNeeds();
    void CompleteGroup(TWOTSelectedStationGroup AGroup);
    void TakeOverIntermediate(TWOTSelectedStationGroup AGroup);
    bool MoveIntoGroup(TWOTSelectedStationData *AEntry, TWOTSelectedStationGroup AGroup,
                       const TWOTStationData *AOwner);
    void CheckGroup(TWOTSelectedStationGroup AGroup);
    // The other group's entry of that kind (a transition or a junction station) is also this
    // group's way to the network.
    bool SharesWay(TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind) const;

    IWOTDistanceSource *FSource = nullptr;
    // Last entry of every group and kind; rebuilt before each use.
    TWOTSelectedStationData *FStationsData[GroupCount][KindCount] = {};

    bool FStationsNeeds[GroupCount][KindCount] = {};
    // Nesting of InsertEntry (a takeover inserts again): only the outermost one switches the
    // change notices back on and notifies.
    int FInsertDepth = 0;
};

// A route named in one go (the command-line tool's options): station 1 and station 2, the
// transition and junction stations given for them (none where not given) and the junctions
// on the way, in route order.
struct TWOTRouteRequest {
    TWOTStationData *Station1 = nullptr;
    TWOTStationData *Station2 = nullptr;
    TWOTStationData *Transition1 = nullptr;
    TWOTStationData *Junction1 = nullptr;
    TWOTStationData *Transition2 = nullptr;
    TWOTStationData *Junction2 = nullptr;
    QList<TWOTStationData *> Via;
};

// Builds ARequest into the empty route ARoute as the route page would: station 1, station 2,
// then the stations given for their groups, then the junctions on the way before station 2's
// part. A station given for a place the route has already filled with that very station
// changes nothing; a station already elsewhere on the route, a station for a place filled
// with another one, a transition station for a station without any, and a via that is no
// junction station are refused with Exception; the route's own checks judge the rest.
// What the route still lacks afterwards is told by WOTRouteStatus (compute/RouteStatus.h).
void WOTBuildRoute(TWOTSelectedStationsList &ARoute, const TWOTRouteRequest &ARequest);
