#pragma once
// "Obliczenia seryjne": a file of relations (batch/RelationFile.h) computed at once, on a
// worker thread with a database connection of its own behind a progress dialog, the answers
// shown as a table as they come. The rows are the batch workflow's
// (compute/RelationBatch.h), so the table, its export and `dystanser-cli batch` agree.

#include "DysReport.h"
#include "compute/RelationBatch.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QPair>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QProgressDialog;
class QPushButton;
class QTableView;
class QThread;
class TDMWOT;

// The answers of a batch, one row per answered line, the columns of the batch's sheet.
class RelationTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &AParent = {}) const override;
    int columnCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;

    void Clear();
    void Append(const QList<RelationAnswer> &AAnswers);
    const QList<RelationAnswer> &Answers() const { return FAnswers; }
    // The rows as the sheet holds them.
    const QList<QStringList> &Rows() const { return FRows; }

private:
    QList<RelationAnswer> FAnswers;
    QList<QStringList> FRows;
};

class BatchWindow : public QWidget {
    Q_OBJECT
public:
    // Makes a connection to the list the program reads (connected, no list read); called on
    // the worker thread, which owns it.
    using TConnectionFactory = std::function<std::unique_ptr<TDMWOT>()>;

    explicit BatchWindow(QWidget *AParent = nullptr);
    ~BatchWindow() override;

    // The list to compute on (a connection to it), the day of a line that names none, and
    // the facts the sheet opens with (program, edition, day); the main window sets them
    // each time it shows the window, a computation under way keeps those it began with.
    void SetCalculation(TConnectionFactory ANewConnection, const QDate &ADay,
                        const QList<QPair<QString, QString>> &AFacts);

    // "Otwórz plik...": asks for the file, reads it and computes it.
    void OpenFile();
    // Reads AFileName and starts computing it (a file that cannot be read raises MvException).
    void ComputeFile(const QString &AFileName);
    bool IsRunning() const;
    // Stops the computation as "Anuluj" does: the rows computed so far stay.
    void Cancel();

    TDysReport Report() const;
    RelationTableModel *Model() const { return FModel; }
    QTableView *View() const { return GResults; }
    QProgressDialog *Progress() const { return FProgress; }

    // The file dialogs, replaceable by a test.
    std::function<QString(const QString &ACaption, const QString &AFilter)> AskOpenFileName;
    std::function<QString(const QString &ACaption, const QString &ASuggested, const QString &AFilter)> AskSaveFileName;

    // The largest file read (a relation file of the most lines is far smaller).
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

signals:
    // Rows came from the worker (ACount in the table so far).
    void answersAdded(int ACount);
    // The computation ended: every line answered, or cancelled, or the database failed.
    void computationFinished(bool ACancelled);

private:
    void Save(int AFormatIndex);
    void TakeAnswers(const QList<RelationAnswer> &AAnswers);
    void Finish();
    void UpdateState();

    TConnectionFactory FNewConnection;
    QDate FDay;
    QList<QPair<QString, QString>> FFacts;
    QString FFileName;
    int FLineCount = 0;
    bool FCancelled = false;
    QString FFailure;
    std::shared_ptr<std::atomic_bool> FStop;
    QThread *FThread = nullptr;

    RelationTableModel *FModel;
    QPushButton *BOpen;
    QList<QPushButton *> FSaveButtons;
    QPushButton *BClose;
    QLabel *LStatus;
    QTableView *GResults;
    QProgressDialog *FProgress = nullptr;
};
