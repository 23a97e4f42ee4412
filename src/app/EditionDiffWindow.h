#pragma once
// "Porównaj wydania": what changed between two editions of the list (compute/EditionDiff.h),
// one row a change, with a filter by kind of change, "Kopiuj" and saving in every report
// format. The lists are read on a connection of the window's own, so the list the pages
// show stays as it is.

#include "ReportExport.h"
#include "compute/EditionDiff.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPair>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class TDMWOT;

// The changes of a comparison as a table: the sheet's columns (EditionChangeRow), the kind of
// each row under KindRole for a filter.
class EditionDiffModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int KindRole = Qt::UserRole + 1;

    explicit EditionDiffModel(QObject *AParent = nullptr);

    void SetChanges(const QList<EditionChange> &AChanges);
    const QList<EditionChange> &Changes() const { return FChanges; }

    int rowCount(const QModelIndex &AParent = {}) const override;
    int columnCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;

private:
    QList<EditionChange> FChanges;
    QList<QStringList> FRows;
    QStringList FHeader;
};

class EditionDiffWindow : public QDialog {
    Q_OBJECT
public:
    // An edition of the list: its first and last day.
    using TEdition = QPair<QDate, QDate>;
    // Opens a connection of its own to the list's database (connected, no list read).
    using TConnect = std::function<std::unique_ptr<TDMWOT>()>;

    // AEditions in order; the pickers start at the edition before ACurrent and at ACurrent
    // (the first day of the edition the pages show). AProgram names the program in a sheet.
    EditionDiffWindow(const QList<TEdition> &AEditions, const QDate &ACurrent, const QString &AProgram,
                      TConnect AConnect, QWidget *AParent = nullptr);

    // The days compared: the first days of the editions picked.
    QDate Day1() const;
    QDate Day2() const;
    void SetDays(const QDate &ADay1, const QDate &ADay2);
    void SetRelationsFile(const QString &AFileName);
    // Shows only the changes of one kind; all of them for none.
    void SetKindFilter(std::optional<EditionChangeKind> AKind);

    const EditionDiffResult &Result() const { return FResult; }
    // The comparison as a sheet, of the rows shown (the filter applied).
    TDysReport Report() const;

    // How the window asks for file names; tests answer without a dialog. Empty cancels.
    std::function<QString(const QString &ACaption, const QString &AFilter)> AskOpenFileName;
    std::function<QString(const QString &ACaption, const QString &ASuggested, const QString &AFilter)> AskSaveFileName;

    QComboBox *CBEdition1 = nullptr;
    QComboBox *CBEdition2 = nullptr;
    QLineEdit *ERelations = nullptr;
    QPushButton *BRelations = nullptr;
    QPushButton *BCompare = nullptr;
    QComboBox *CBKind = nullptr;
    QTableView *TVChanges = nullptr;
    QLabel *LSummary = nullptr;
    QPushButton *BSave = nullptr;
    QPushButton *BClose = nullptr;

signals:
    // A comparison finished and its rows are shown.
    void compared();

private:
    void Compare();
    void ChooseRelationsFile();
    void Save(TReportFormat AFormat);
    void KindChosen();
    void ShowSummary();

    QString FProgram;
    TConnect FConnect;
    EditionDiffResult FResult;
    EditionDiffModel *FModel = nullptr;
    QSortFilterProxyModel *FFilter = nullptr;
};
