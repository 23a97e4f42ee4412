#pragma once
// The table model of one station's junction list: the junction stations through which it
// is reached, with the kilometres to each, in the list's order. It shows the station's own
// entry list (never a copy, never owned); another station's list is a new set of rows.

#include "GridTableModel.h"

#include <QLocale>
#include <vector>

class TWOTJunctionsList;

class JunctionTableModel : public GridTableModel {
    Q_OBJECT
public:
    explicit JunctionTableModel(QObject *AParent = nullptr);

    // Shows a station's junction list (null: none); the caller keeps it alive while shown.
    void SetJunctions(const TWOTJunctionsList *AList);
    const TWOTJunctionsList *Junctions() const { return FList; }
    // The junction station of a row; 0 for no such row or an entry without one.
    int StationIdAt(int ARow) const;

    int rowCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;

private:
    const TWOTJunctionsList *FList = nullptr;
    std::vector<int> FRows;
    QLocale FLocale;
};
