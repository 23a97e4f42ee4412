#pragma once
// Watches a grid's table model with QAbstractItemModelTester for as long as the model lives:
// any breach of Qt's model rules (rows that do not match the signals, indexes that do not
// follow their rows) aborts the test.
//
// The grids' first column is the ordinal ("Lp."), which numbers the rows: when rows above
// come or go it changes (the model says so with a dataChanged after the change). The tester
// expects column 0 of the rows that stay to read the same across such a change, so it looks
// at the model through an identity proxy that shows another, stable column there; every row
// signal passes through the proxy unchanged.

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>

class StableFirstColumnProxy : public QIdentityProxyModel {
public:
    StableFirstColumnProxy(QAbstractItemModel *AModel, int AStableColumn)
        : QIdentityProxyModel(AModel), FStableColumn(AStableColumn)
    {
        setSourceModel(AModel);
    }
    QVariant data(const QModelIndex &AIndex, int ARole) const override
    {
        if (AIndex.isValid() && AIndex.column() == 0)
            return QIdentityProxyModel::data(index(AIndex.row(), FStableColumn), ARole);
        return QIdentityProxyModel::data(AIndex, ARole);
    }

private:
    int FStableColumn;
};

inline void WatchModel(QAbstractItemModel *AModel, int AStableColumn = 1)
{
    auto *proxy = new StableFirstColumnProxy(AModel, AStableColumn);
    new QAbstractItemModelTester(proxy, QAbstractItemModelTester::FailureReportingMode::Fatal, proxy);
}
