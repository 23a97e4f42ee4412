#include "uWOTData.h"

#include "MvPlRes.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

const QCollator &WOTCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

QString WOTNumberText(int ANumber)
{
    if (ANumber >= 0)
        return QString::number(ANumber).rightJustified(6, u'0');
    // Keep the sign in front of the padding, as "%.6d" does.
    return u'-' + QString::number(-static_cast<qint64>(ANumber)).rightJustified(6, u'0');
}

// --- TWOTFunctionData / TWOTFunctionsList / TWOTStationFunctionsList ---------------------

TWOTFunctionData::TWOTFunctionData(int AId, QString ASymbol, QString AOpis)
    : FId(AId), FOpis(std::move(AOpis)), FSymbol(std::move(ASymbol))
{
}

void TWOTFunctionData::Clear()
{
    FId = 0;
    FOpis.clear();
    FSymbol.clear();
}

TWOTFunctionData *TWOTFunctionsList::FindById(int AId) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        TWOTFunctionData *f = Items(i);
        if (f && f->Id() == AId)
            return f;
    }
    return nullptr;
}

TWOTFunctionData *TWOTStationFunctionsList::Items(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(QString::fromUtf8(MvPlRes::SListIndexError), {AIndex});
    return FItems[static_cast<size_t>(AIndex)];
}

int TWOTStationFunctionsList::Add(TWOTFunctionData *AItem)
{
    FItems.push_back(AItem);
    return Count() - 1;
}

void TWOTStationFunctionsList::Delete(int AIndex)
{
    Items(AIndex); // range check
    FItems.erase(FItems.begin() + AIndex);
}

int TWOTStationFunctionsList::IndexOf(const TWOTFunctionData *AItem) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), AItem);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TWOTStationFunctionsList::SortToString()
{
    if (FItems.size() < 2)
        return;
    const QCollator &collator = WOTCollator();
    // Symbols starting with a digit or a sign go after the ones starting with a letter.
    const auto nonLetterFirst = [](const QString &s) { return !s.isEmpty() && !s.at(0).isLetter(); };
    std::sort(FItems.begin(), FItems.end(), [&](const TWOTFunctionData *a, const TWOTFunctionData *b) {
        const QString &sa = a ? a->Symbol() : QString();
        const QString &sb = b ? b->Symbol() : QString();
        const bool na = nonLetterFirst(sa);
        const bool nb = nonLetterFirst(sb);
        if (na != nb)
            return !na;
        return collator.compare(sa, sb) < 0;
    });
}

// --- TWOTJunctionData / TWOTJunctionsList ------------------------------------------------

void TWOTJunctionData::Clear()
{
    FOdleglosc = 0;
    FStacjaWezlowa = nullptr;
}

void TWOTJunctionData::AssignTo(TPersistent *ADest) const
{
    auto *dest = dynamic_cast<TWOTJunctionData *>(ADest);
    if (!dest)
        throw EInvalidCast(QString::fromUtf8(MvPlRes::SInvalidCast));
    dest->FOdleglosc = FOdleglosc;
    dest->FStacjaWezlowa = FStacjaWezlowa;
}

void TWOTJunctionsList::Assign(const TWOTJunctionsList *ASource)
{
    if (!ASource)
        throw EConvertError(QString::fromUtf8(MvPlRes::SAssignError), {QStringLiteral("nil"), ClassName()});
    if (ASource == this)
        return; // clearing first would lose the very entries to copy
    Bulk([&] {
        // Not Clear(): as a bulk operation of its own it would switch the notices back on.
        while (Count() > 0)
            Delete(Count() - 1);
        for (const TWOTJunctionData *j : *ASource)
            Add(new TWOTJunctionData(j->StacjaWezlowa(), j->Odleglosc()));
    });
}

int TWOTJunctionsList::IndexOf(int AStationId) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        const TWOTStationData *s = Items(i)->StacjaWezlowa();
        if (s && s->Id() == AStationId)
            return i;
    }
    return -1;
}

// --- TWOTStationData ---------------------------------------------------------------------

TWOTStationData::TWOTStationData()
{
    Clear();
}

TWOTStationData::~TWOTStationData() = default;

void TWOTStationData::Clear()
{
    FGraniczna = false;
    FId = 0;
    FNazwa.clear();
    FNumer = 0;
    FTyp = stNormal;
    FZakresCzasu.clear();
    FCzynnosci.Clear();
    FStacjeWezlowe.Clear();
}

void TWOTStationData::SetNumerAsString(const QString &AValue)
{
    bool ok = false;
    const int value = AValue.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QString::fromUtf8(MvPlRes::SInvalidInteger), {AValue});
    FNumer = value;
}

QString TWOTStationData::TypAsString() const
{
    switch (FTyp) {
    case stNormal:
        return QStringLiteral("N");
    case stNarrow:
        return QStringLiteral("W");
    case stWide:
        return QStringLiteral("LHS");
    }
    return QString();
}

QString TWOTStationData::CzynnosciAsString() const
{
    FCzynnosci.SortToString();
    QString result;
    bool first = true;
    for (const TWOTFunctionData *f : FCzynnosci) {
        if (!first)
            result += u' ';
        result += f->Symbol();
        first = false;
    }
    return result;
}

QString TWOTStationData::CzynnosciOpisAsString() const
{
    FCzynnosci.SortToString();
    QStringList lines;
    lines.reserve(FCzynnosci.Count());
    for (const TWOTFunctionData *f : FCzynnosci)
        lines << f->Symbol() + QStringLiteral(" - ") + f->Opis();
    return lines.join(QStringLiteral("\r\n"));
}

bool TWOTStationData::ZeStPrzejscia() const
{
    for (int i = FStacjeWezlowe.Count() - 1; i >= 0; --i) {
        const TWOTStationData *s = FStacjeWezlowe.Items(i)->StacjaWezlowa();
        if (s && !s->Wezlowa())
            return true;
    }
    return false;
}

quint16 TWOTStationData::SelectType(int ACol, int ARow) const
{
    return FCzynnosci.Count() == 0 ? 1 : 0;
}

void TWOTStationData::AssignTo(TPersistent *ADest) const
{
    auto *dest = dynamic_cast<TWOTStationData *>(ADest);
    if (!dest)
        throw EInvalidCast(QString::fromUtf8(MvPlRes::SInvalidCast));
    TFilterData::AssignTo(ADest);
    dest->FGraniczna = FGraniczna;
    dest->FId = FId;
    dest->FNazwa = FNazwa;
    dest->FNumer = FNumer;
    dest->FTyp = FTyp;
    dest->FWezlowaDoObliczen = FWezlowaDoObliczen;
    dest->FZakresCzasu = FZakresCzasu;
    dest->FCzynnosci = FCzynnosci;
    dest->FStacjeWezlowe.Assign(&FStacjeWezlowe);
}

// --- TWOTStationsList --------------------------------------------------------------------

TWOTStationsList::TWOTStationsList(bool AFreeOnDelete)
{
    FFreeOnDelete = AFreeOnDelete;
    ClearFilterValues();
}

void TWOTStationsList::Assign(const TWOTStationsList *ASource)
{
    if (!ASource)
        throw EConvertError(QString::fromUtf8(MvPlRes::SAssignError), {QStringLiteral("nil"), ClassName()});
    if (ASource == this)
        return; // clearing first would lose the very stations to copy
    Bulk([&] {
        // Not Clear(): as a bulk operation of its own it would switch the notices back on.
        while (Count() > 0)
            Delete(Count() - 1);
        for (const TWOTStationData *source : *ASource) {
            auto copy = std::make_unique<TWOTStationData>();
            copy->Assign(source); // a copy that fails is freed and the error goes on
            Add(copy.release());
        }
    });
}

TWOTStationData *TWOTStationsList::FindById(int AId) const
{
    const int i = IndexOfId(AId);
    return i >= 0 ? Items(i) : nullptr;
}

TWOTStationData *TWOTStationsList::StationById(int AId) const
{
    TWOTStationData *s = FindById(AId);
    if (!s)
        throw EStationNotFound(QStringLiteral("Nie znaleziono stacji o identyfikatorze: %d"), {AId});
    return s;
}

TWOTStationData *TWOTStationsList::FindByNumber(int ANumber) const
{
    const int i = IndexOf(ANumber);
    return i >= 0 ? Items(i) : nullptr;
}

TWOTStationData *TWOTStationsList::FindByName(const QString &AName) const
{
    const int i = IndexOf(AName, false);
    return i >= 0 ? Items(i) : nullptr;
}

TWOTStationData *TWOTStationsList::FindByOldId(const TWOTStationsList *AOldList, int AOldId) const
{
    if (!AOldList)
        throw Exception(QStringLiteral("Brak danych w liście zapasowej."));
    return FindByNumber(AOldList->StationById(AOldId)->Numer());
}

int TWOTStationsList::IndexOfId(int AId) const
{
    if (!FIdIndexValid) {
        FIdIndex.clear();
        FIdIndex.reserve(Count());
        for (int i = 0; i < Count(); ++i)
            FIdIndex.insert(Items(i)->Id(), i);  // a later station with the same id wins
        FIdIndexValid = true;
    }
    const auto hit = FIdIndex.constFind(AId);
    if (hit != FIdIndex.constEnd() && Items(*hit)->Id() == AId)
        return *hit;
    // Not indexed (or a station's identifier was changed in place): look the slow way.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Id() == AId)
            return i;
    return -1;
}

void TWOTStationsList::Changed()
{
    FIdIndexValid = false;
    TFilterList::Changed();
}

int TWOTStationsList::IndexOf(int ANumber) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Numer() == ANumber)
            return i;
    return -1;
}

namespace {

// The partial rule of the name and number searches: a case-sensitive prefix; an empty
// fragment matches only an empty text.
bool BeginsWith(const QString &AText, const QString &AFragment)
{
    if (AFragment.isEmpty())
        return AText.isEmpty();
    return AText.startsWith(AFragment, Qt::CaseSensitive);
}

} // namespace

int TWOTStationsList::IndexOf(const QString &AName, bool APartial) const
{
    if (APartial) {
        for (int i = 0; i < Count(); ++i)
            if (BeginsWith(Items(i)->Nazwa(), AName))
                return i;
        return -1;
    }
    const QCollator &collator = WOTCollator();
    for (int i = Count() - 1; i >= 0; --i)
        if (collator.compare(Items(i)->Nazwa(), AName) == 0)
            return i;
    return -1;
}

int TWOTStationsList::IndexOfNumber(const QString &ANumber, bool APartial) const
{
    if (APartial) {
        for (int i = 0; i < Count(); ++i)
            if (BeginsWith(Items(i)->NumerAsString(), ANumber))
                return i;
        return -1;
    }
    // Digit texts: the case-insensitive collation equality is plain equality.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->NumerAsString() == ANumber)
            return i;
    return -1;
}

void TWOTStationsList::SetFilterName(const QString &AValue)
{
    FFilterName = AValue;
    FFilterNumber.clear();
}

void TWOTStationsList::SetFilterNumber(const QString &AValue)
{
    FFilterNumber = AValue;
    FFilterName.clear();
}

void TWOTStationsList::SetJunctionsOnly(bool AValue)
{
    if (AValue == FJunctionsOnly)
        return;
    FJunctionsOnly = AValue;
    FFilterJunction = true;
    RefreshFilter();
}

void TWOTStationsList::ClearFilterValues()
{
    FFilterName.clear();
    FFilterNumber.clear();
    FFilterType = TWOTStationTypeSet();
    FFilterBorder = false;
    if (!FJunctionsOnly)
        FFilterJunction = false;
}

void TWOTStationsList::ClearFilter()
{
    FilterSet(true);
    if (FJunctionsOnly)
        RefreshFilter();
}

template <typename Write> void TWOTStationsList::ApplyFilter(Write AWrite)
{
    const bool byName = !FFilterName.isEmpty();
    const bool byNumber = !FFilterNumber.isEmpty();
    const bool byType = !FFilterType.IsEmpty();
    const bool byBorder = FFilterBorder;
    const bool byJunction = FFilterJunction;
    for (int i = Count() - 1; i >= 0; --i) {
        TWOTStationData *s = Items(i);
        bool keep = true;
        if (byName)
            keep = s->Nazwa().contains(FFilterName, Qt::CaseSensitive);
        if (keep && byNumber)
            keep = s->NumerAsString().contains(FFilterNumber, Qt::CaseSensitive);
        if (keep && byType)
            keep = FFilterType.Contains(s->Typ());
        if (keep && byBorder)
            keep = s->Graniczna();
        if (keep && byJunction)
            keep = s->Wezlowa();
        AWrite(s, keep);
    }
}

void TWOTStationsList::RefreshFilter()
{
    ApplyFilter([](TWOTStationData *s, bool keep) { s->SetFiltered(keep); });
}

void TWOTStationsList::RefreshVisible()
{
    ApplyFilter([](TWOTStationData *s, bool keep) { s->Visible = keep; });
}

void TWOTStationsList::ClearVisible()
{
    VisibleSet(true);
}

namespace {

int Compare(int a, int b)
{
    return (a > b) - (a < b); // a plain subtraction could overflow
}

} // namespace

void TWOTStationsList::Sort(TStationsSort ASortBy, bool AAscending)
{
    const int sign = AAscending ? 1 : -1;
    const auto as = [](TObject *o) { return static_cast<const TWOTStationData *>(o); };
    switch (ASortBy) {
    case ssId:
        TMvList::Sort([&](TObject *a, TObject *b) { return sign * Compare(as(a)->Id(), as(b)->Id()); });
        break;
    case ssNumber:
        TMvList::Sort([&](TObject *a, TObject *b) { return sign * Compare(as(a)->Numer(), as(b)->Numer()); });
        break;
    case ssName: {
        const QCollator &collator = WOTCollator();
        TMvList::Sort([&](TObject *a, TObject *b) {
            return sign * collator.compare(as(a)->Nazwa(), as(b)->Nazwa());
        });
        break;
    }
    case ssIsJunction:
        TMvList::Sort([&](TObject *a, TObject *b) {
            return sign * Compare(as(a)->Wezlowa() ? 1 : 0, as(b)->Wezlowa() ? 1 : 0);
        });
        break;
    }
}

std::unique_ptr<TWOTStationsListEnumerator> TWOTStationsList::GetEnumerator() const
{
    return std::make_unique<TWOTStationsListEnumerator>(this);
}

// --- Minimal-distance candidates ---------------------------------------------------------

const TWOTObliczeniaStacja &TWOTObliczeniaStacjeLista::Items(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(QString::fromUtf8(MvPlRes::SListIndexError), {AIndex});
    return FItems[static_cast<size_t>(AIndex)];
}

namespace {

TWOTStationData *ShownJunction(TWOTJunctionData *AWezlowa, TWOTJunctionData *AStyczna, TWOTStationData *AStacja)
{
    if (AWezlowa)
        return AWezlowa->StacjaWezlowa();
    if (AStyczna)
        return AStyczna->StacjaWezlowa();
    return AStacja;
}

// The entry leads to the station AStation (by id).
bool LeadsTo(const TWOTJunctionData *AEntry, const TWOTStationData *AStation)
{
    return AEntry && AStation && AEntry->StacjaWezlowa() && AEntry->StacjaWezlowa()->Id() == AStation->Id();
}

} // namespace

TWOTStationData *TWOTDistanceData::StWezlowa1Data() const
{
    return ShownJunction(FStWezlowa1, FStacjaStyczna1, FStacja1);
}

TWOTStationData *TWOTDistanceData::StWezlowa2Data() const
{
    return ShownJunction(FStWezlowa2, FStacjaStyczna2, FStacja2);
}

int TWOTDistanceData::Odleglosc() const
{
    const int w1 = OdlegloscWezl1();
    const int w2 = OdlegloscWezl2();
    const int s1 = OdlegloscStyczna1();
    const int s2 = OdlegloscStyczna2();
    int result;
    if (FWspolnaLinia) {
        // Both stations measure to the same junction: their distance is the difference.
        result = std::abs(w1 - w2);
    } else if (LeadsTo(FStacjaStyczna2, FStacja1)) {
        return s2; // station 1 is station 2's transition station
    } else if (LeadsTo(FStacjaStyczna1, FStacja2)) {
        return s1; // station 2 is station 1's transition station
    } else {
        result = w1 + FOdlegloscWezl1i2 + w2;
    }
    // Two paths through the same transition station share the stretch beyond it.
    if (FStacjaStyczna1 && FStacjaStyczna2 && FStacjaStyczna2->StacjaWezlowa()
        && LeadsTo(FStacjaStyczna1, FStacjaStyczna2->StacjaWezlowa()))
        result += std::abs(s1 - s2);
    else
        result += s1 + s2;
    return result;
}

quint16 TWOTDistanceData::SelectType(int ACol, int ARow) const
{
    if (ACol >= 1 && ACol <= 3)
        return 1;
    if (ACol >= 4 && ACol <= 6)
        return 2;
    return TFilterData::SelectType(ACol, ARow);
}

int TWOTDistancesList::IndexOfBest() const
{
    int best = 2147483647;
    int index = -1;
    for (int i = Count() - 1; i >= 0; --i) {
        const int d = Items(i)->Odleglosc();
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index;
}

// --- TWOTSelectedStationData -------------------------------------------------------------

void TWOTSelectedStationData::SetStation(TWOTStationData *AValue)
{
    if (AValue == FStation)
        return;
    FStation = AValue;
    if (AValue && AValue->Wezlowa())
        FStationKind = skWezlowa;
    FStationId = AValue ? AValue->Id() : 0;
}

void TWOTSelectedStationData::AssignTo(TPersistent *ADest) const
{
    auto *dest = dynamic_cast<TWOTSelectedStationData *>(ADest);
    if (!dest)
        throw EInvalidCast(QString::fromUtf8(MvPlRes::SInvalidCast));
    TFilterData::AssignTo(ADest);
    dest->FDistance = FDistance;
    dest->FStation = FStation;
    dest->FStationGroup = FStationGroup;
    dest->FStationId = FStationId;
    dest->FStationKind = FStationKind;
}

// --- TWOTSelectedStationsList ------------------------------------------------------------

namespace {

bool ValidPlace(int AGroup, int AKind)
{
    return AGroup >= sgPoczatkowa && AGroup <= sgKoncowa && AKind >= skPoczatkowa && AKind <= skWezlowa;
}

} // namespace

TWOTSelectedStationsList::TWOTSelectedStationsList(IWOTDistanceSource *ASource)
    : FSource(ASource)
{
    StationsCheck();
}

int TWOTSelectedStationsList::CountOf(TWOTSelectedStationGroup AGroup) const
{
    int n = 0;
    for (const TWOTSelectedStationData *e : *this)
        n += e->StationGroup() == AGroup ? 1 : 0;
    return n;
}

void TWOTSelectedStationsList::Delete(TWOTSelectedStationGroup AGroup)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->StationGroup() == AGroup)
            TMvList::Delete(i);
}

int TWOTSelectedStationsList::IndexOf(TWOTSelectedStationGroup AGroup) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->StationGroup() == AGroup)
            return i;
    return -1;
}

int TWOTSelectedStationsList::IndexOf(TWOTSelectedStationKind AKind, TWOTSelectedStationGroup AGroup) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        const TWOTSelectedStationData *e = Items(i);
        if (e->StationKind() == AKind && e->StationGroup() == AGroup)
            return i;
    }
    return -1;
}

int TWOTSelectedStationsList::IndexOf(int AStationId) const
{
    // By the id kept in the entry: it stays valid while a station list is being replaced.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Station() && Items(i)->StationId() == AStationId)
            return i;
    return -1;
}

int TWOTSelectedStationsList::IndexFor(TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind) const
{
    const int same = IndexOf(AKind, AGroup);
    if (same >= 0)
        return same;
    // The start group reads outwards from station 1, the end group inwards to station 2:
    // a new entry goes after its nearest lower kind in the first, before it in the second.
    for (int k = AKind - 1; k >= skPoczatkowa; --k) {
        const int i = IndexOf(static_cast<TWOTSelectedStationKind>(k), AGroup);
        if (i >= 0)
            return AGroup == sgPoczatkowa ? i + 1 : i;
    }
    return AGroup == sgPoczatkowa ? 0 : Count();
}

void TWOTSelectedStationsList::RangeForInsert(TWOTSelectedStationGroup AGroup, int &AFrom, int &ATo) const
{
    AFrom = Count();
    ATo = Count();
    for (int i = Count() - 1; i >= 0; --i) {
        const TWOTSelectedStationGroup g = Items(i)->StationGroup();
        if (g > AGroup) {
            ATo = i;
        } else if (g < AGroup) {
            AFrom = i + 1;
            break;
        }
    }
}

bool TWOTSelectedStationsList::CanInsertAtPos(TWOTSelectedStationGroup AGroup, int AIndex) const
{
    int from = 0;
    int to = 0;
    RangeForInsert(AGroup, from, to);
    return from <= AIndex && AIndex <= to;
}

int TWOTSelectedStationsList::Insert(int AIndex, TWOTSelectedStationData *AEntry, bool AClearGroup)
{
    if (!AEntry)
        throw Exception(QStringLiteral("Brak stacji do wpisania na listę."));
    // A takeover inserts again from inside; only the outermost call deals with notices.
    const bool outermost = FInsertDepth == 0;
    ++FInsertDepth;
    if (outermost)
        SetExecuteOnChanged(false);
    const auto finish = [&] {
        --FInsertDepth;
        if (outermost) {
            SetExecuteOnChanged(true);
            Changed();
        }
    };
    int position = 0;
    try {
        const TWOTSelectedStationGroup group = AEntry->StationGroup();
        if (group == sgPosrednia) {
            if (AIndex < 0) {
                position = IndexOf(sgKoncowa);
                if (position < 0)
                    position = Count();
            } else {
                if (!CanInsertAtPos(sgPosrednia, AIndex))
                    throw Exception(QStringLiteral("Stacji nie można wpisać na pozycji: %d"), {AIndex});
                position = AIndex;
            }
        } else {
            if (AClearGroup)
                Delete(group);
            position = IndexFor(group, AEntry->StationKind());
        }
        TMvList::Insert(position, AEntry);
        try {
            StationsCheck();
            StationsMakeComputes();
        } catch (...) {
            Extract(AEntry); // the caller owns it again; what the completion added stays
            UpdateStationsData();
            throw;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return position;
}

void TWOTSelectedStationsList::Move(int ACurIndex, int ANewIndex)
{
    SetExecuteOnChanged(false);
    try {
        TMvList::Move(ACurIndex, ANewIndex);
        StationsMakeComputes();
    } catch (...) {
        SetExecuteOnChanged(true);
        Changed();
        throw;
    }
    SetExecuteOnChanged(true);
    Changed();
}

bool TWOTSelectedStationsList::StationCanChange(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        return false;
    const TWOTSelectedStationData *e = Items(AIndex);
    if (e->StationGroup() == sgPosrednia)
        return true;
    if (e->StationKind() == skPoczatkowa)
        return false;
    // There is a choice when the station before it in its group has several junction entries.
    for (int k = e->StationKind() - 1; k >= skPoczatkowa; --k) {
        const int i = IndexOf(static_cast<TWOTSelectedStationKind>(k), e->StationGroup());
        if (i >= 0) {
            const TWOTStationData *s = Items(i)->Station();
            return s && s->StacjeWezlowe()->Count() > 1;
        }
    }
    return false;
}

void TWOTSelectedStationsList::UpdateStationsData()
{
    for (auto &row : FStationsData)
        for (auto &cell : row)
            cell = nullptr;
    for (TWOTSelectedStationData *e : *this)
        if (ValidPlace(e->StationGroup(), e->StationKind()))
            FStationsData[e->StationGroup()][e->StationKind()] = e;
}

void TWOTSelectedStationsList::ClearStationsNeeds()
{
    for (auto &row : FStationsNeeds)
        for (bool &cell : row)
            cell = false;
}

void TWOTSelectedStationsList::CompleteGroup(TWOTSelectedStationGroup AGroup)
{
    int offset = 0;
    if (AGroup == sgPoczatkowa)
        offset = 1; // the start group reads outwards: after the entry it follows
    else if (AGroup == sgKoncowa)
        offset = 0; // the end group reads inwards: before it
    else
        throw Exception(QStringLiteral("Nieprawidłowa wartość grupy: %d"), {static_cast<int>(AGroup)});

    UpdateStationsData();
    const bool hadTransition = FStationsData[AGroup][skPrzejscia] != nullptr;
    const bool hadJunction = FStationsData[AGroup][skWezlowa] != nullptr;
    const TWOTSelectedStationData *own = FStationsData[AGroup][skPoczatkowa];
    const TWOTStationData *station = own ? own->Station() : nullptr;
    if (station) {
        bool addedTransition = false;
        // A station with a single way to the network gets it filled in.
        if (!hadTransition && !hadJunction && station->StacjeWezlowe()->Count() == 1
            && station->StacjeWezlowe()->Items(0)->StacjaWezlowa()) {
            const int ownIndex = IndexOf(skPoczatkowa, AGroup);
            if (ownIndex < 0)
                throw Exception(QStringLiteral("Na liście nie znaleziono stacji: %s"), {station->Nazwa()});
            const TWOTSelectedStationKind kind = station->ZeStPrzejscia() ? skPrzejscia : skWezlowa;
            auto *entry = new TWOTSelectedStationData;
            entry->SetStation(station->StacjeWezlowe()->Items(0)->StacjaWezlowa());
            entry->SetStationKind(kind); // after the station: holds even for a junction
            entry->SetStationGroup(AGroup);
            TMvList::Insert(ownIndex + offset, entry);
            addedTransition = kind == skPrzejscia;
        }
        // A transition station filled in that way may itself have a single junction.
        if (!hadJunction && addedTransition) {
            const int transitionIndex = IndexOf(skPrzejscia, AGroup);
            const TWOTStationData *transition = transitionIndex >= 0 ? Items(transitionIndex)->Station() : nullptr;
            if (transition && transition->StacjeWezlowe()->Count() == 1
                && transition->StacjeWezlowe()->Items(0)->StacjaWezlowa()) {
                auto *entry = new TWOTSelectedStationData;
                entry->SetStation(transition->StacjeWezlowe()->Items(0)->StacjaWezlowa());
                entry->SetStationKind(skWezlowa);
                entry->SetStationGroup(AGroup);
                TMvList::Insert(transitionIndex + offset, entry);
            }
        }
    }
    TakeOverIntermediate(AGroup);
}

void TWOTSelectedStationsList::TakeOverIntermediate(TWOTSelectedStationGroup AGroup)
{
    // What the group held when the completion began decides on whose behalf entries move;
    // the stations themselves are read from the table as it stands at each attempt.
    const bool hadOwn = FStationsData[AGroup][skPoczatkowa] != nullptr;
    const bool hadTransition = FStationsData[AGroup][skPrzejscia] != nullptr;
    if (!hadOwn && !hadTransition)
        return;
    for (int i = Count() - 1; i >= 0; i = std::min(i - 1, Count() - 1)) {
        TWOTSelectedStationData *entry = Items(i);
        if (entry->StationGroup() != sgPosrednia)
            continue;
        bool moved = false;
        if (hadOwn) {
            const TWOTSelectedStationData *own = FStationsData[AGroup][skPoczatkowa];
            if (own && own->Station())
                moved = MoveIntoGroup(entry, AGroup, own->Station());
        }
        if (!moved && hadTransition) {
            const TWOTSelectedStationData *transition = FStationsData[AGroup][skPrzejscia];
            if (transition && transition->Station())
                MoveIntoGroup(entry, AGroup, transition->Station());
        }
    }
}

bool TWOTSelectedStationsList::MoveIntoGroup(TWOTSelectedStationData *AEntry, TWOTSelectedStationGroup AGroup,
                                             const TWOTStationData *AOwner)
{
    if (!AEntry->Station() || !AOwner->IsWezlowa(AEntry->Station()->Id()))
        return false;
    const TWOTSelectedStationKind kind = AOwner->ZeStPrzejscia() ? skPrzejscia : skWezlowa;

    // Remember where the entry stood, so that a failure further on can put it back.
    const int oldIndex = IndexOf(AEntry);
    const TObject *follower = oldIndex + 1 < Count() ? TMvList::Items(oldIndex + 1) : nullptr;
    const TWOTSelectedStationGroup oldGroup = AEntry->StationGroup();
    const TWOTSelectedStationKind oldKind = AEntry->StationKind();

    TMvList::Delete(oldIndex, false);
    const int replaced = IndexOf(kind, AGroup);
    if (replaced >= 0)
        TMvList::Delete(replaced);
    AEntry->SetStationGroup(AGroup);
    AEntry->SetStationKind(kind);
    try {
        Insert(0, AEntry, false);
    } catch (...) {
        // The failed Insert has handed the entry back; left out, the user's station would
        // vanish from the route and its memory with it. It goes back among the
        // intermediate entries where it was.
        AEntry->SetStationGroup(oldGroup);
        AEntry->SetStationKind(oldKind);
        int back = follower ? TMvList::IndexOf(follower) : -1;
        if (back < 0)
            back = IndexOf(sgKoncowa);
        if (back < 0)
            back = Count();
        TMvList::Insert(back, AEntry);
        UpdateStationsData();
        throw;
    }
    return true;
}

void TWOTSelectedStationsList::CheckGroup(TWOTSelectedStationGroup AGroup)
{
    const TWOTSelectedStationData *own = FStationsData[AGroup][skPoczatkowa];
    const TWOTSelectedStationData *transition = FStationsData[AGroup][skPrzejscia];
    const TWOTSelectedStationData *junction = FStationsData[AGroup][skWezlowa];
    bool *needs = FStationsNeeds[AGroup];

    if (!junction)
        needs[skWezlowa] = true;
    const TWOTStationData *station = own ? own->Station() : nullptr;
    if (!station) {
        needs[skPoczatkowa] = !junction;
        return;
    }
    if (station->ZeStPrzejscia()) {
        if (!transition)
            needs[skPrzejscia] = true;
        else if (!transition->Station() || !station->IsWezlowa(transition->Station()->Id()))
            throw Exception(QStringLiteral("Nieprawidłowa stacja przejścia dla stacji: %s"), {station->Nazwa()});
    } else if (transition) {
        throw Exception(QStringLiteral("Dla stacji: %s nie może być podana stacja przejścia."), {station->Nazwa()});
    }
    if (junction) {
        const TWOTStationData *reached = transition ? transition->Station() : station;
        if (!reached || !junction->Station() || !reached->IsWezlowa(junction->Station()->Id()))
            throw Exception(QStringLiteral("Nieprawidłowa stacja węzłowa dla stacji: %s"),
                            {reached ? reached->Nazwa() : QString()});
    }
}

void TWOTSelectedStationsList::StationsCheck()
{
    CompleteGroup(sgPoczatkowa);
    CompleteGroup(sgKoncowa);
    UpdateStationsData();
    ClearStationsNeeds();
    CheckGroup(sgPoczatkowa);
    CheckGroup(sgKoncowa);
}

void TWOTSelectedStationsList::StationsConvert(const TWOTStationsList *ANewStations, bool &AWithError)
{
    if (!ANewStations)
        throw EConvertError(QString::fromUtf8(MvPlRes::SAssignError), {QStringLiteral("nil"), ClassName()});
    for (int i = Count() - 1; i >= 0; i = std::min(i - 1, Count() - 1)) {
        TWOTSelectedStationData *entry = Items(i);
        if (TWOTStationData *station = ANewStations->FindById(entry->StationId())) {
            // The old record is gone, and a new one may sit at its very address: clear
            // first so the new record (and its junction status) is always taken.
            entry->SetStation(nullptr);
            entry->SetStation(station);
            continue;
        }
        if (entry->StationGroup() == sgPosrednia)
            TMvList::Delete(i);
        else
            Delete(entry->StationGroup());
        AWithError = true;
    }
}

void TWOTSelectedStationsList::StationsMakeComputes()
{
    if (Count() < 2)
        return;
    if (!FSource)
        throw Exception(QStringLiteral("Brak danych do obliczenia odległości drogi przewozu."));
    TWOTDistancesList candidates;
    for (int i = 1; i < Count(); ++i) {
        TWOTSelectedStationData *entry = Items(i);
        FSource->ComputeDistances(Items(i - 1)->StationId(), entry->StationId(), &candidates);
        const int best = candidates.IndexOfBest();
        entry->SetDistance(best >= 0 ? candidates.Items(best)->Odleglosc() : 0);
    }
}
