#pragma once
// The object base, the owning object list with change notification, and the nestable
// lock counter: the generic blocks every model list and grid frame rests on.

#include "MvExceptions.h"

#include <QString>
#include <functional>
#include <vector>

// Root of the model's class tree: a virtual destructor and the class name that some
// messages quote.
class TObject {
public:
    virtual ~TObject() = default;
    virtual QString ClassName() const { return QStringLiteral("TObject"); }
};

#define MV_CLASS_NAME(Name) \
    QString ClassName() const override { return QStringLiteral(#Name); }

// An object that can copy itself into another: Dest.Assign(Source) asks Source to
// AssignTo(Dest); a pair that cannot be copied raises EAssignError.
class TPersistent : public TObject {
public:
    MV_CLASS_NAME(TPersistent)
    virtual void Assign(const TPersistent *ASource);

protected:
    virtual void AssignTo(TPersistent *ADest) const;
    [[noreturn]] void AssignError(const TPersistent *ASource) const;
};

using TNotifyEvent = std::function<void(TObject *ASender)>;

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };

// A growable list of object pointers that (by default) owns its items, and tells its
// listeners once after every change of content or order. Compound operations switch the
// notices off and send a single one at the end.
class TMvList : public TObject {
public:
    MV_CLASS_NAME(TMvList)
    TMvList();
    ~TMvList() override;
    TMvList(const TMvList &) = delete;
    TMvList &operator=(const TMvList &) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    TObject *Items(int AIndex) const;
    void SetItems(int AIndex, TObject *AItem);
    TObject *First() const { return Items(0); }
    TObject *Last() const { return Items(Count() - 1); }

    int Add(TObject *AItem);
    void Insert(int AIndex, TObject *AItem);
    void Delete(int AIndex);
    // Deletes with the ownership rule of this one call: AWithFree false takes an item out
    // of an owning list without destroying it.
    void Delete(int AIndex, bool AWithFree);
    // Takes the item out without destroying it; null when it is not in the list.
    TObject *Extract(TObject *AItem);
    int Remove(TObject *AItem);
    int IndexOf(const TObject *AItem) const;
    virtual void Clear();

    void Exchange(int AIndex1, int AIndex2);
    void Move(int ACurIndex, int ANewIndex);
    void Pack();
    // Negative, zero or positive as a sorts before, with or after b. Not stable.
    using TListSortCompare = std::function<int(TObject *a, TObject *b)>;
    void Sort(const TListSortCompare &ACompare);
    // Puts the items in a new order: item AOrder[i] (a position in the old order) goes to i.
    // AOrder must name every position once.
    void Permute(const std::vector<int> &AOrder);

    bool FreeOnDelete() const { return FFreeOnDelete; }
    bool ExecuteOnChanged() const { return FExecuteOnChanged; }
    void SetExecuteOnChanged(bool AValue) { FExecuteOnChanged = AValue; }

    TNotifyEvent OnChanged;
    TNotifyEvent OnDestroy;

    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

protected:
    virtual void Notify(TObject *AItem, TListNotification AAction);
    // Every change of content or order passes here; sends a change notice when notices are on
    // and someone listens. Lists that cache something about their items override it.
    virtual void Changed();
    void CheckIndex(int AIndex) const;
    // Runs AOperation with the notices off, switches them back on (whatever they were) and
    // sends one notice, also when the operation fails.
    template <typename F> void Bulk(F &&AOperation);

    bool FFreeOnDelete = true;

private:
    bool FExecuteOnChanged = true;
    std::vector<TObject *> FList;
};

template <typename F> void TMvList::Bulk(F &&AOperation)
{
    FExecuteOnChanged = false;
    try {
        AOperation();
    } catch (...) {
        FExecuteOnChanged = true;
        Changed();
        throw;
    }
    FExecuteOnChanged = true;
    Changed();
}

// A nestable lock: Disable and Enable pair up, with events when the count leaves 0 and
// when it comes back to 0. OneStepOnly allows at most one outstanding lock.
class TMvLockCounter : public TObject {
public:
    MV_CLASS_NAME(TMvLockCounter)

    void Disable();
    void Enable();
    bool Disabled() const { return FCount > 0; }
    bool Enabled() const { return FCount == 0; }
    int Count() const { return FCount; }
    bool OneStepOnly() const { return FOneStepOnly; }
    void SetOneStepOnly(bool AValue);

    TNotifyEvent OnDisable;
    TNotifyEvent OnEnable;

private:
    int FCount = 0;
    bool FOneStepOnly = false;
};

// Holds a lock for the lifetime of a scope.
class TMvLockGuard {
public:
    explicit TMvLockGuard(TMvLockCounter &ACounter) : FCounter(ACounter) { FCounter.Disable(); }
    ~TMvLockGuard() { FCounter.Enable(); }
    TMvLockGuard(const TMvLockGuard &) = delete;
    TMvLockGuard &operator=(const TMvLockGuard &) = delete;

private:
    TMvLockCounter &FCounter;
};
