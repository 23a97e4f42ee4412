#pragma once
// The table model of the minimal-distance candidates: one row per candidate of the
// computation, in the computation's order (never sorted), nine columns under a two-row
// header (station 1's junction and station 2's junction, each with its number, name and
// kilometres under the group's caption; the row's number, the kilometres between the
// junctions and the total). Station 1's columns are of side 1, station 2's of side 2; the
// best candidate's row is bold.

#include "GridTableModel.h"

#include <vector>

class TWOTDistanceData;
class TWOTDistancesList;

class CandidateTableModel : public GridTableModel {
    Q_OBJECT
public:
    explicit CandidateTableModel(QObject *AParent = nullptr);

    // Shows the candidates of a new computation (null: none); the caller keeps owning them
    // and calls this again whenever it changes them.
    void SetCandidates(const TWOTDistancesList *AList);
    const TWOTDistancesList *Candidates() const { return FList; }
    // The list position of the best candidate; -1 when none.
    int BestIndex() const { return FBestIndex; }

    int rowCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;

private:
    QString Text(const TWOTDistanceData &ACandidate, int ARow, int AColumn) const;

    const TWOTDistancesList *FList = nullptr;
    // The list positions shown, in the list's order.
    std::vector<int> FRows;
    int FBestIndex = -1;
};
