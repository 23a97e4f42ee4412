// The station model: functions, junction entries, stations and the station list with its
// searches, filter and sort. The candidates of a minimal-distance computation are in
// uWOTDataCandidates.cpp, the carriage route in uWOTDataRoute.cpp.
#include "uWOTData.h"

#include "MvPlRes.h"
#include "WOTNameMatch.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <numeric>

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

QString WOTUpperName(const QString &AName)
{
    static const QLocale polish(QLocale::Polish, QLocale::Poland);
    return polish.toUpper(AName);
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
        throw EListError(QString::fromUtf8(MvPlRes::SListIndexError).arg(AIndex));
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
    const auto before = [&](const TWOTFunctionData *a, const TWOTFunctionData *b) {
        const QString &sa = a ? a->Symbol() : QString();
        const QString &sb = b ? b->Symbol() : QString();
        const bool na = nonLetterFirst(sa);
        const bool nb = nonLetterFirst(sb);
        if (na != nb)
            return !na;
        return collator.compare(sa, sb) < 0;
    };
    // A list in order already is only read: a station list shared by several threads (the
    // tool's service) is put in order once, before it is shared, and never written after.
    if (std::is_sorted(FItems.begin(), FItems.end(), before))
        return;
    std::sort(FItems.begin(), FItems.end(), before);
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
        throw EAssignError(QStringLiteral("nil"), ClassName());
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
        throw EConvertError(QString::fromUtf8(MvPlRes::SInvalidInteger).arg(AValue));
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

QString TWOTStationData::CzynnosciAsString()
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

QString TWOTStationData::CzynnosciOpisAsString()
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
}

TWOTStationsList::~TWOTStationsList()
{
    // The stations go before the function records they refer to.
    Clear();
}

void TWOTStationsList::Assign(const TWOTStationsList *ASource)
{
    if (!ASource)
        throw EAssignError(QStringLiteral("nil"), ClassName());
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

const TWOTStationsList &WOTNoStations()
{
    static const TWOTStationsList none;
    return none;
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
        throw EStationNotFound(QStringLiteral("Nie znaleziono stacji o identyfikatorze: %1").arg(AId));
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

TWOTStationData *TWOTStationsList::FindSameStation(int ANumber, const QString &ANazwa) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        TWOTStationData *s = Items(i);
        if (s->Numer() == ANumber && s->Nazwa().compare(ANazwa, Qt::CaseInsensitive) == 0)
            return s;
    }
    return FindByNumber(ANumber);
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
    for (auto &byKey : FOrders)
        for (std::vector<int> &order : byKey)
            order.clear();
    FFoldedNames.clear();
    FFoldedCharacters.clear();
    FNumberTexts.clear();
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
            if (WOTNameStartsWith(Items(i)->Nazwa(), AName))
                return i;
        return -1;
    }
    const QCollator &collator = WOTCollator();
    for (int i = Count() - 1; i >= 0; --i)
        if (collator.compare(Items(i)->Nazwa(), AName) == 0)
            return i;
    // Typed without Polish letters: the same name with its plain letters read as Polish
    // ones. Only when no name matched as typed, so a name that is written plain wins.
    const QString typed = WOTUpperName(AName);
    for (int i = Count() - 1; i >= 0; --i) {
        const QString &name = Items(i)->Nazwa();
        if (name.size() == typed.size() && WOTNameEquals(WOTUpperName(name), typed))
            return i;
    }
    return -1;
}

QList<int> TWOTStationsList::StationsNamed(const QString &AName) const
{
    const QString name = AName.trimmed().normalized(QString::NormalizationForm_C);
    const QString typed = WOTUpperName(name);
    if (typed.isEmpty())
        return {};
    const QCollator &collator = WOTCollator();
    QList<int> exact, plain;
    for (int i = 0; i < Count(); ++i) {
        const QString &stored = Items(i)->Nazwa();
        const bool equal = collator.compare(stored, name) == 0;
        if (equal)
            exact << i;
        if (equal || (stored.size() == typed.size() && WOTNameEquals(WOTUpperName(stored), typed)))
            plain << i;
    }
    // A typed Polish letter says which of the twins is meant.
    if (WOTFoldName(typed) != typed && !exact.isEmpty())
        return exact;
    return plain;
}

QString TWOTStationsList::AmbiguousNameMessage(const QString &AName, const QList<int> &AIndexes) const
{
    // By number, whatever order the list is in: the same message for the same list.
    QList<int> byNumber = AIndexes;
    std::stable_sort(byNumber.begin(), byNumber.end(), [this](int a, int b) { return Items(a)->Numer() < Items(b)->Numer(); });
    QStringList stations;
    for (const int i : byNumber)
        stations << Items(i)->NumerAsString() + u' ' + Items(i)->Nazwa();
    return QStringLiteral("Nazwa „%1” pasuje do kilku stacji: %2. Podaj numer stacji albo nazwę "
                          "z polskimi literami.").arg(AName.trimmed(), stations.join(QStringLiteral(", ")));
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
        // The cached name order (one collation key per name) puts the list in order; in that
        // order the list is its own name order, which is kept for the views to come.
        const std::vector<int> order = OrderOf(ssName, AAscending);
        Permute(order);
        std::vector<int> &identity = FOrders[ssName][AAscending ? 0 : 1];
        identity.resize(order.size());
        std::iota(identity.begin(), identity.end(), 0);
        break;
    }
    case ssIsJunction:
        TMvList::Sort([&](TObject *a, TObject *b) {
            return sign * Compare(as(a)->Wezlowa() ? 1 : 0, as(b)->Wezlowa() ? 1 : 0);
        });
        break;
    case ssList:
        break;
    }
}

const std::vector<int> &TWOTStationsList::OrderOf(TStationsSort AKey, bool AAscending) const
{
    static const std::vector<int> none;
    if (AKey >= ssList)
        return none;
    std::vector<int> &order = FOrders[AKey][AAscending ? 0 : 1];
    if (static_cast<int>(order.size()) == Count())
        return order;
    order.resize(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        order[static_cast<size_t>(i)] = i;
    // Stable, so equal keys stay in the list's order in either direction.
    const auto sortBy = [&](auto AKeyOf) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return AAscending ? AKeyOf(a) < AKeyOf(b) : AKeyOf(b) < AKeyOf(a);
        });
    };
    switch (AKey) {
    case ssId:
        sortBy([this](int i) { return Items(i)->Id(); });
        break;
    case ssNumber:
        sortBy([this](int i) { return Items(i)->Numer(); });
        break;
    case ssName: {
        // One collation key per name, then byte comparisons: the collator runs once a name.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(static_cast<size_t>(Count()));
        for (const TWOTStationData *s : *this)
            keys.push_back(WOTCollator().sortKey(s->Nazwa()));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]);
            return AAscending ? c < 0 : c > 0;
        });
        break;
    }
    case ssIsJunction:
        sortBy([this](int i) { return Items(i)->Wezlowa() ? 1 : 0; });
        break;
    case ssList:
        break;
    }
    return order;
}

const QString &TWOTStationsList::FoldedName(int AIndex) const
{
    if (FFoldedNames.size() != Count()) {
        FFoldedNames.clear();
        FFoldedNames.reserve(Count());
        FFoldedCharacters.clear();
        FFoldedCharacters.reserve(static_cast<size_t>(Count()));
        for (const TWOTStationData *s : *this) {
            FFoldedNames << WOTFoldName(s->Nazwa());
            FFoldedCharacters.push_back(WOTCharacterSet(FFoldedNames.constLast()));
        }
    }
    return FFoldedNames.at(AIndex);
}

quint64 TWOTStationsList::FoldedCharacters(int AIndex) const
{
    (void)FoldedName(AIndex); // built with the folded names
    return FFoldedCharacters.at(static_cast<size_t>(AIndex));
}

const QString &TWOTStationsList::NumberText(int AIndex) const
{
    if (FNumberTexts.size() != Count()) {
        FNumberTexts.clear();
        FNumberTexts.reserve(Count());
        for (const TWOTStationData *s : *this)
            FNumberTexts << s->NumerAsString();
    }
    return FNumberTexts.at(AIndex);
}
