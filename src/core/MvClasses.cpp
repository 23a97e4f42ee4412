/*
 * Carries out the copy protocol of TPersistent, the owning list TMvList and the lock counter
 * TMvLockCounter. A copy runs Dest.Assign, then Source.AssignTo, then Dest.AssignError unless a
 * class overrides AssignTo. Adds and deletes of non-null items reach Changed through Notify, which
 * first destroys a deleted item when the list owns it; reorderings and Clear go through Bulk,
 * which holds notices back and sends one at the end.
 */
#include "MvClasses.h"
#include "MvPlRes.h"

#include <algorithm>

// --- TPersistent -------------------------------------------------------------------------

void TPersistent::Assign(const TPersistent *ASource)
{
    // A null source is reported as "nil"; AssignError never returns, so AssignTo is not reached
    // with null.
    if (!ASource)
        AssignError(nullptr);
    ASource->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent *ADest) const
{
    // Reached when the source's class does not override AssignTo: the destination raises, naming
    // this object as the source class and itself as the target.
    ADest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent *ASource) const
{
    throw EAssignError(ASource ? ASource->ClassName() : QStringLiteral("nil"), ClassName());
}

// --- TMvList -----------------------------------------------------------------------------

TMvList::TMvList() = default;

TMvList::~TMvList()
{
    // Listeners hear of the destruction while the items are still in the list.
    if (OnDestroy)
        OnDestroy(this);
    // Called from the destructor, Clear and Changed run as TMvList's own versions, not a
    // subclass's overrides.
    try {
        Clear();
    } catch (...) {
        // A listener failing during destruction must not take the program down.
    }
}

void TMvList::CheckIndex(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(QString::fromUtf8(MvPlRes::SListIndexError).arg(AIndex));
}

TObject *TMvList::Items(int AIndex) const
{
    CheckIndex(AIndex);
    return FList[static_cast<size_t>(AIndex)];
}

void TMvList::SetItems(int AIndex, TObject *AItem)
{
    CheckIndex(AIndex);
    TObject *old = FList[static_cast<size_t>(AIndex)];
    // Storing the same pointer again does nothing; otherwise an owning list would destroy the item
    // it keeps.
    if (old == AItem)
        return;
    FList[static_cast<size_t>(AIndex)] = AItem;
    // The old item is freed, when owned, only after its slot already holds the new one.
    if (old)
        Notify(old, TListNotification::lnDeleted);
    if (AItem)
        Notify(AItem, TListNotification::lnAdded);
}

int TMvList::Add(TObject *AItem)
{
    FList.push_back(AItem);
    if (AItem)
        Notify(AItem, TListNotification::lnAdded);
    return Count() - 1;
}

void TMvList::Insert(int AIndex, TObject *AItem)
{
    // AIndex may equal Count, which appends.
    if (AIndex < 0 || AIndex > Count())
        throw EListError(QString::fromUtf8(MvPlRes::SListIndexError).arg(AIndex));
    FList.insert(FList.begin() + AIndex, AItem);
    if (AItem)
        Notify(AItem, TListNotification::lnAdded);
}

void TMvList::Delete(int AIndex)
{
    CheckIndex(AIndex);
    TObject *item = FList[static_cast<size_t>(AIndex)];
    // Erased before the notice, so the item is already out of the list when it is freed and
    // listeners are told.
    FList.erase(FList.begin() + AIndex);
    if (item)
        Notify(item, TListNotification::lnDeleted);
}

void TMvList::Delete(int AIndex, bool AWithFree)
{
    // The list's own ownership setting comes back whether the delete succeeds or throws.
    const bool saved = FFreeOnDelete;
    FFreeOnDelete = AWithFree;
    try {
        Delete(AIndex);
    } catch (...) {
        FFreeOnDelete = saved;
        throw;
    }
    FFreeOnDelete = saved;
}

TObject *TMvList::Extract(TObject *AItem)
{
    const int i = IndexOf(AItem);
    if (i < 0)
        return nullptr;
    FList.erase(FList.begin() + i);
    // lnExtracted never frees, so the caller now owns the item.
    Notify(AItem, TListNotification::lnExtracted);
    return AItem;
}

int TMvList::Remove(TObject *AItem)
{
    const int i = IndexOf(AItem);
    if (i >= 0)
        Delete(i);
    return i;
}

int TMvList::IndexOf(const TObject *AItem) const
{
    const auto it = std::find(FList.begin(), FList.end(), AItem);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void TMvList::Clear()
{
    Bulk([this] {
        // Deleting from the end shifts nothing; each Delete still frees its owned item through
        // Notify, but the notices wait for Bulk's single one.
        while (!FList.empty())
            Delete(Count() - 1);
        FList.shrink_to_fit();
    });
}

void TMvList::Exchange(int AIndex1, int AIndex2)
{
    CheckIndex(AIndex1);
    CheckIndex(AIndex2);
    Bulk([&] { std::swap(FList[static_cast<size_t>(AIndex1)], FList[static_cast<size_t>(AIndex2)]); });
}

void TMvList::Move(int ACurIndex, int ANewIndex)
{
    // Equal indices return before any check and send no notice, even for an index outside the
    // list.
    if (ACurIndex == ANewIndex)
        return;
    CheckIndex(ACurIndex);
    CheckIndex(ANewIndex);
    // Move(0, 2) on [A, B, C]: the erase gives [B, C], the insert at 2 gives [B, C, A].
    Bulk([&] {
        TObject *item = FList[static_cast<size_t>(ACurIndex)];
        FList.erase(FList.begin() + ACurIndex);
        FList.insert(FList.begin() + ANewIndex, item);
    });
}

void TMvList::Pack()
{
    Bulk([this] { std::erase(FList, nullptr); });
}

void TMvList::Sort(const TListSortCompare &ACompare)
{
    Bulk([&] {
        // The three-way result becomes a less-than test; equal items may end up in any order.
        std::sort(FList.begin(), FList.end(),
                  [&](TObject *a, TObject *b) { return ACompare(a, b) < 0; });
    });
}

void TMvList::Permute(const std::vector<int> &AOrder)
{
    if (AOrder.size() != FList.size())
        throw EListError(QString::fromUtf8(MvPlRes::SListIndexError).arg(static_cast<int>(AOrder.size())));
    // Every position is checked and duplicates refused before the list changes, so a bad order
    // leaves it untouched. AOrder {2, 0, 1} on [A, B, C] gives [C, A, B].
    std::vector<TObject *> reordered;
    reordered.reserve(FList.size());
    std::vector<bool> taken(FList.size());
    for (int from : AOrder) {
        CheckIndex(from);
        if (taken[static_cast<size_t>(from)])
            throw EListError(QString::fromUtf8(MvPlRes::SListIndexError).arg(from));
        taken[static_cast<size_t>(from)] = true;
        reordered.push_back(FList[static_cast<size_t>(from)]);
    }
    Bulk([&] { FList.swap(reordered); });
}

void TMvList::Notify(TObject *AItem, TListNotification AAction)
{
    // An owned item is destroyed before the notice, so a listener must not touch it.
    if (AAction == TListNotification::lnDeleted && FFreeOnDelete)
        delete AItem;
    Changed();
}

void TMvList::Changed()
{
    if (FExecuteOnChanged && OnChanged)
        OnChanged(this);
}

// --- TMvLockCounter ----------------------------------------------------------------------

void TMvLockCounter::Disable()
{
    if (Disabled() && FOneStepOnly)
        throw Exception(QStringLiteral("Blokada jest już założona."));
    // OnDisable fires only on the first lock, when the count goes from 0 to 1.
    if (FCount++ == 0 && OnDisable)
        OnDisable(this);
}

void TMvLockCounter::Enable()
{
    // An Enable without a matching Disable throws instead of letting the count go negative.
    if (FCount <= 0)
        throw Exception(QStringLiteral("Blokada %1 nie może zostać zdjęta, ponieważ nie została "
                                       "wcześniej założona").arg(ClassName()));
    if (--FCount == 0 && OnEnable)
        OnEnable(this);
}

void TMvLockCounter::SetOneStepOnly(bool AValue)
{
    if (AValue == FOneStepOnly)
        return;
    // One outstanding lock still fits OneStepOnly; only a count above 1 is refused.
    if (AValue && FCount > 1)
        throw Exception(QStringLiteral("Nie można ustawić własności OneStepOnly. Licznik blokad "
                                       "ma wartość: %1").arg(FCount));
    FOneStepOnly = AValue;
}
