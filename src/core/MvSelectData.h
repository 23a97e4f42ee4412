#pragma once
// List items that tell a grid how to colour their cells (TSelectData), items a filtered
// grid shows or leaves out (TFilterData), and their lists.

#include "MvClasses.h"

#include <QtGlobal>

// What a grid asks an item for: how a cell of the item's row is coloured (0 = ordinary).
class ISelectData {
public:
    virtual ~ISelectData() = default;
    virtual quint16 SelectType(int ACol, int ARow) const = 0;
};

class TSelectData : public TPersistent, public ISelectData {
public:
    MV_CLASS_NAME(TSelectData)
    quint16 SelectType(int ACol, int ARow) const override { return 0; }
};

// A list of persistent items that can copy another list item by item.
class TSelectList : public TMvList {
public:
    MV_CLASS_NAME(TSelectList)
    TPersistent *Items(int AIndex) const { return static_cast<TPersistent *>(TMvList::Items(AIndex)); }
    // Clears the list and appends a copy of every item of ASourceList; a null source raises
    // the conversion error. An item whose copy fails is destroyed before the error goes on.
    void Assign(const TSelectList *ASourceList);

protected:
    // A new, empty item of the class this list holds (the class Assign creates).
    virtual TPersistent *NewItem() const = 0;
};

class TFilterData : public TSelectData {
public:
    MV_CLASS_NAME(TFilterData)
    virtual bool Filtered() const { return FFiltered; }
    void SetFiltered(bool AValue) { FFiltered = AValue; }

protected:
    // Copies Filtered; the destination must be a TFilterData.
    void AssignTo(TPersistent *ADest) const override;

private:
    bool FFiltered = true;
};

class TFilterList : public TSelectList {
public:
    MV_CLASS_NAME(TFilterList)
    TFilterData *Items(int AIndex) const { return static_cast<TFilterData *>(TMvList::Items(AIndex)); }

    void FilterSet(bool AValue);
    int FilteredCount() const;
    // List index of the filtered item at position AFilteredIdx of the filtered view; -1
    // when there are not that many.
    int FilteredToIndex(int AFilteredIdx) const;
    // Position of the item at AIndex in the filtered view; 0 when it is not filtered.
    int IndexToFiltered(int AIndex) const;
    bool FilterFindFirst(int &AIndex);
    bool FilterFindNext(int &AIndex);

private:
    int FFilterCurrIndex = -1;
};
