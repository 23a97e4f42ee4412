#pragma once
// "Wybierz WOT": the editions of the list (each with its first and last day) in a read-only
// list; the answer is the first day of the chosen edition. The list is sortable by its date
// column; the record number stands in the row header.

#include "MvClasses.h"

#include <QDate>
#include <QDialog>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMWOT;

// One edition of the list: its first and last day.
struct TWOTPeriod {
    QDate From;
    QDate To;
};
using TWOTPeriods = std::vector<TWOTPeriod>;

class TFWOTWybierz : public QDialog, public TObject {
    Q_OBJECT
public:
    // With a data module: binds a fresh copy of its editions. Without one the window has no
    // list until BindPeriods.
    explicit TFWOTWybierz(const TDMWOT *ADMWOT, QWidget *AParent = nullptr);

    // The editions of the data module's list, in its order (by first day).
    static TWOTPeriods ReadPeriods(const TDMWOT &ADMWOT);
    // Shows APeriods; the first row becomes current.
    void BindPeriods(const TWOTPeriods &APeriods);
    bool Bound() const { return FBound; }

    // Makes the edition that contains ADate current; when none does, the current row stays.
    // Raises Exception when no list is bound.
    void SetData(const QDate &ADate);
    // The first day of the current row's edition (invalid when the list is empty). Raises
    // Exception when no list is bound.
    QDate GetData() const;

    // Opens the window on the edition containing ADate; true and the chosen edition's first
    // day in ADate when closed with OK.
    static bool Execute(QWidget *AParent, const TDMWOT &ADMWOT, QDate &ADate);

    QLabel *LWOTDostepne = nullptr;
    QTableView *DBGWOT = nullptr;
    QPushButton *BOK = nullptr;
    QPushButton *BAnuluj = nullptr;
    QAction *AOK = nullptr;
    QAction *AAnuluj = nullptr;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    // Home and End in the list go to the first and the last edition (the list has one
    // column, where a table would move along the row).
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CheckBound() const;
    // OK is possible exactly when the list holds a current row.
    void ActionListUpdate();
    // A click on the column title: ascending first, then toggling.
    void TitleClick(int ASection);
    void LayoutControls();

    QStandardItemModel *FModel = nullptr;
    bool FBound = false;
    std::optional<Qt::SortOrder> FSortOrder;
};
