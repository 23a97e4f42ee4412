#pragma once
// The program's main window.

#include <QDate>
#include <QMainWindow>

class TDMWOT;
class TDMMain;

class TFMainForm : public QMainWindow {
    Q_OBJECT
public:
    TFMainForm(TDMWOT &ADMWOT, TDMMain &ADMMain, QWidget *AParent = nullptr);

    // Opens the database and reads the list valid today (hourglass until done). An engine
    // failure comes out as the Polish start-up message.
    void DBDataPrepare();
    // Hands the configured location to the distance data module, connects, reads the list
    // for ADate; true when the list was re-read.
    bool ReadDataForDate(const QDate &ADate);

private:
    TDMWOT &FDMWOT;
    TDMMain &FDMMain;
};
