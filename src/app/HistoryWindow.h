#pragma once
// "Historia obliczeń": the calculations of the distance pages kept between sessions, newest
// first, narrowed by a filter. Enter or a double click recalls a calculation into its page,
// where it is computed afresh on the calculation date; the window then shows beside the
// kept figure the new one, marked when it differs. Clearing the history asks first.

#include "history/CalculationHistory.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// The records as rows, newest first, with the figure each one gave when recalled.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Made, Kind, Relation, Via, Day, Edition, Km, Recalled, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRecords(const QList<TCalculationRecord> &ARecords); // oldest first, as the file
    const TCalculationRecord &record(int ARow) const { return FRecords.at(ARow); }
    // The figure ARecord gave when recalled on ADay.
    void markRecalled(const TCalculationRecord &ARecord, const QDate &ADay, int AKm);
    // Whether the row's recalled figure differs from the kept one.
    bool changed(int ARow) const;

    int rowCount(const QModelIndex &AParent = {}) const override;
    int columnCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;

private:
    struct TRecall {
        QDate Day;
        int Km = 0;
    };
    static QString Key(const TCalculationRecord &ARecord);
    QList<TCalculationRecord> FRecords;
    QHash<QString, TRecall> FRecalled;
};

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    // AFile: the history file (CalculationHistory::DefaultFile in the program).
    explicit HistoryWindow(QString AFile, QWidget *AParent = nullptr);

    QLineEdit *EFilter = nullptr;
    QTableView *TVHistory = nullptr;
    QPushButton *BRecall = nullptr;
    QPushButton *BClear = nullptr;
    QPushButton *BClose = nullptr;

    // Reads the file again (a calculation was added); the filter and the marks stay.
    void reload();
    // The figure a recalled record gave on ADay (the window marks a change).
    void markRecalled(const TCalculationRecord &ARecord, const QDate &ADay, int AKm);
    HistoryModel *model() const { return FModel; }
    // The rows the filter lets through.
    int shownCount() const;

signals:
    // The user asked to compute ARecord's relation again on its page.
    void recallRequested(const TCalculationRecord &ARecord);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void recallCurrent();
    void clearHistory();
    void updateButtons();

    QString FFile;
    HistoryModel *FModel = nullptr;
    QSortFilterProxyModel *FFiltered = nullptr;
};
