#pragma once
// "Tabela odległości": the minimal distances between every pair of chosen stations on the
// calculation date, as a triangle or a full matrix (compute/DistanceTable.h, the same rows
// as the tool's "table"), saved in every report format and copied from its view.
//
// The stations are picked from the list of the calculation date: a filter field over the
// matching stations (a name fragment, or digits of the number), added to the chosen list
// (button, Enter or a double click), removed, moved up and down, or read from a file (one
// station a line, or the first field of a CSV line). The table is computed on a worker
// thread with a database connection of its own, behind a progress dialog with "Anuluj".
//
// Modal: the list the window shows cannot be replaced while it is open.

#include "DysReport.h"
#include "ReportExport.h"
#include "compute/DistanceTable.h"

#include <QDialog>
#include <functional>
#include <memory>

class DistanceTableModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;
class StationTableModel;
class TDMWOT;

class DistanceTableWindow : public QDialog {
    Q_OBJECT
public:
    // AData: the module holding the list of the calculation date (its database is asked
    // again over a connection of the worker's own); AProgramName: "Dystanser 1.2.3", the
    // first fact of the sheet.
    DistanceTableWindow(TDMWOT &AData, const QString &AProgramName, QWidget *AParent = nullptr);
    ~DistanceTableWindow() override;

    // The chosen stations' identifiers, in order.
    QList<int> ChosenIds() const;
    // Adds stations to the chosen list (those already there are left where they are); more
    // than DistanceTable::MaxStations in all is refused (MvException) and nothing is added.
    void AddStations(const QList<int> &AIds);
    // Reads the stations of a file and adds them; a name or number the list does not hold is
    // refused with the line it is on, and nothing is added.
    void AddStationsFromFile(const QString &AFileName);
    // Computes the table of the chosen stations (the worker, the progress dialog); false
    // when the user stopped it.
    bool Compute();
    const TDysReport &Report() const;

    // The questions for file names (a test answers in place of the dialogs).
    std::function<QString(const QString &ACaption, const QString &AFilter)> AskOpenFileName;
    std::function<QString(const QString &ACaption, const QString &ASuggested, const QString &AFilter)> AskSaveFileName;

    QLineEdit *EFilter;
    QTableView *GStations;
    QListWidget *LChosen;
    QLabel *LChosenCount;
    QPushButton *BAdd;
    QPushButton *BRemove;
    QPushButton *BUp;
    QPushButton *BDown;
    QPushButton *BFromFile;
    QRadioButton *RBTriangle;
    QRadioButton *RBMatrix;
    QPushButton *BCompute;
    QTableView *GTable;
    QList<QPushButton *> BSave; // one per ReportFormats(), in their order
    QPushButton *BClose;

signals:
    // The chosen list changed (a station added, removed or moved).
    void chosenChanged();
    // A new table is shown.
    void tableComputed();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void ApplyFilter();
    void AddCurrentStation();
    void RemoveChosen();
    void MoveChosen(int AStep);
    void AskFile();
    void Save(TReportFormat AFormat);
    void UpdateButtons();

    TDMWOT &FData;
    QString FProgramName;
    std::shared_ptr<const TWOTStationsList> FStations;
    StationTableModel *FStationModel;
    DistanceTableModel *FTableModel;
};
