/*
 * Implements the item-by-item copy of select lists and the filtered view of a filter list.
 * Positions in the filtered view count only items whose Filtered is true: for flags [true, false,
 * true], FilteredToIndex(1) is 2 and IndexToFiltered(2) is 1.
 */
#include "MvSelectData.h"
#include "MvPlRes.h"

#include <memory>

void TSelectList::Assign(const TSelectList *ASourceList)
{
    if (!ASourceList)
        throw EAssignError(QStringLiteral("nil"), ClassName());
    // Clear sends its own notice, so listeners see the emptied list before the copied one.
    Clear();
    // One notice for the whole copy, not one per item.
    Bulk([&] {
        for (int i = 0; i < ASourceList->Count(); ++i) {
            std::unique_ptr<TPersistent> item(NewItem());
            item->Assign(ASourceList->Items(i));
            Add(item.release());
        }
    });
}

void TFilterData::AssignTo(TPersistent *ADest) const
{
    auto *dest = dynamic_cast<TFilterData *>(ADest);
    // A destination of another class raises EInvalidCast, not EAssignError.
    if (!dest)
        throw EInvalidCast(QString::fromUtf8(MvPlRes::SInvalidCast));
    dest->SetFiltered(Filtered());
}

void TFilterList::FilterSet(bool AValue)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetFiltered(AValue);
}

int TFilterList::FilteredCount() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        n += Items(i)->Filtered() ? 1 : 0;
    return n;
}

int TFilterList::FilteredToIndex(int AFilteredIdx) const
{
    int seen = 0;
    for (int i = 0; i < Count(); ++i) {
        if (!Items(i)->Filtered())
            continue;
        if (seen == AFilteredIdx)
            return i;
        ++seen;
    }
    return -1;
}

int TFilterList::IndexToFiltered(int AIndex) const
{
    // Items checks AIndex and raises EListError outside the list.
    if (!Items(AIndex)->Filtered())
        return 0;
    int before = 0;
    for (int i = 0; i < AIndex; ++i)
        before += Items(i)->Filtered() ? 1 : 0;
    return before;
}

bool TFilterList::FilterFindFirst(int &AIndex)
{
    FFilterCurrIndex = -1;
    return FilterFindNext(AIndex);
}

bool TFilterList::FilterFindNext(int &AIndex)
{
    // The search resumes after the item found last; FilterFindFirst resets that position, and
    // AIndex stays unchanged when nothing more is found.
    for (int i = FFilterCurrIndex + 1; i < Count(); ++i) {
        if (Items(i)->Filtered()) {
            FFilterCurrIndex = i;
            AIndex = i;
            return true;
        }
    }
    return false;
}
