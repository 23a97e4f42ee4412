#pragma once
// The rows of a computed distance table as the window shows them: the sheet the export
// writes (TDysReport: number, name, a cell per chosen station), a tooltip on a cell without a
// figure giving its reason, and the relation a cell stands for.

#include "DysReport.h"

#include <QAbstractTableModel>
#include <QStringList>

class DistanceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DistanceTableModel(QObject *AParent = nullptr);

    // A new table (an empty report: none). AReasons: the reason of each cell without a
    // figure, row by row (ARows x ACells), empty elsewhere.
    void SetTable(const TDysReport &AReport, const QList<QStringList> &AReasons);
    const TDysReport &Report() const { return FReport; }

    int rowCount(const QModelIndex &AParent = {}) const override;
    int columnCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;

private:
    TDysReport FReport;
    QList<QStringList> FReasons;
};
