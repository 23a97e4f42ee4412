#pragma once
// The program's main window: three pages (stations, minimal distance, real distance), the
// menu with the program's actions, and a status bar with the station count, the hint, the
// calculation date, the data source and the first day of the edition in force.

#include "MvClasses.h"
#include "uMainPages.h"
#include "ReportExport.h"
#include "uVersionInfo.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class BatchWindow;
class QAction;
class QMenuBar;
class QTabWidget;
class HistoryWindow;
class QTimer;
class EditionDiffWindow;
class TDMMain;
class TDMWOT;
class TMvStatusBar;

class TFMainForm : public QMainWindow, public TObject {
    Q_OBJECT
public:
    // The program's own pages and version block.
    TFMainForm(TDMWOT &ADMWOT, TDMMain &ADMMain, QWidget *AParent = nullptr);
    // Given pages and version block (tests).
    TFMainForm(TDMWOT &ADMWOT, TDMMain &ADMMain, TMainPages APages, const TVersionInfo &AVersion,
               QWidget *AParent = nullptr);
    ~TFMainForm() override;

    // Opens the database and reads the list valid today (hourglass until done). An engine
    // failure comes out as the Polish start-up message.
    void DBDataPrepare();
    // Hands the configured location to the distance data module, connects, reads the list
    // for ADate; true when the list was re-read.
    bool ReadDataForDate(const QDate &ADate);
    // Makes ADate the calculation date: re-reads the list when it is another date than the
    // one read, hands a re-read list to the pages and redraws the status bar. When the read
    // fails, the pages get the list of the previous date again before the error goes on.
    void ApplyDate(const QDate &ADate);
    // Raises EUserRefusal when no edition of the open list is in force on ADate; the message
    // names the days the editions cover.
    void CheckEditionInForce(const QDate &ADate);

    // The status bar panels.
    enum : int { spCount = 0, spHint = 1, spDate = 2, spSource = 3, spPeriod = 4 };
    // The label and the value a label-and-value panel shows.
    QPair<QString, QString> PanelContent(int AIndex);

    const TMainPages &Pages() const { return FPages; }

    QTabWidget *PCPages = nullptr;
    QWidget *TSStations = nullptr;
    QWidget *TSDistanceMin = nullptr;
    QWidget *TSDistanceReal = nullptr;
    TMvStatusBar *StatusBar = nullptr;
    QMenuBar *MainMenu = nullptr;
    QAction *AClose = nullptr;
    QAction *ASetDate = nullptr;
    QAction *AWybierzWOT = nullptr;
    QAction *AHelpIndex = nullptr;
    QAction *AAbout = nullptr;
    QAction *APrint = nullptr;
    QAction *ASavePdf = nullptr;
    QAction *AExportCsv = nullptr;
    QAction *AExportXlsx = nullptr;
    QAction *AImportWOT = nullptr;
    QAction *AOpenWOT = nullptr;
    QAction *ABatch = nullptr;
    QAction *ADistanceTable = nullptr;
    QAction *AHistory = nullptr;

    // The file the calculations of the distance pages are kept in ("Historia obliczeń");
    // empty (the default): none are kept. The program sets the user's own
    // (CalculationHistory::DefaultFile).
    QString HistoryFile;
    // How long a result stands before it is kept.
    static constexpr int KeepDelay = 1500; // ms
    // The history window while it is open.
    HistoryWindow *History() const;
    QAction *ACompareEditions = nullptr;

    // The result of the page shown as a sheet: the program, the list's edition and the
    // calculation date before the page's own facts. Without rows when the page has none.
    TDysReport CurrentReport();
    // Opens another list file (its seal checked), hands it to the pages and remembers it in
    // the user's settings (AUserFile; the user's own file when empty). When it cannot be
    // read, the list open before stays.
    void OpenList(const QString &AFileName, const QString &AUserFile = {});

    // How the window asks for names of files and folders; tests answer without a dialog.
    // An empty answer cancels.
    std::function<QString(const QString &ACaption, const QString &ASuggested, const QString &AFilter)> AskSaveFileName;
    std::function<QString(const QString &ACaption, const QString &AFilter)> AskOpenFileName;
    std::function<QString(const QString &ACaption)> AskFolderName;
    // The print preview (tests look at the document instead).
    std::function<void(const TDysReport &AReport)> ShowPrintPreview;
    // The program that tries another list in a process of its own before it is opened
    // (DysListProbe.h): this program itself; tests name the built one.
    QString ListProbeProgram;

protected:
    bool event(QEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    void CreateActions();
    void CreateMenu();
    void CreatePages();
    void CreateStatusBar();
    void FormCreate(const TVersionInfo &AVersion);
    void FormShow();
    void FormKeyDown(int AKey, Qt::KeyboardModifiers AShift);
    void FormKeyUp(int AKey, Qt::KeyboardModifiers AShift);

    // Gives the pages the data module's list when it is not the one they hold.
    void HandListToPages();
    // Points the data module at the configured database (server, file, password) and connects.
    void ConnectDataModule();
    void PageEntry();
    void StatusBarLayout();
    // ABaseWidth, or more when the panel's label and ALongestValue need it in the bar's font.
    int PanelWidthFor(int AIndex, int ABaseWidth, const QString &ALongestValue);
    void PCPagesChange();
    void UpdateDatePanel();
    // Puts the station count, the data source and the edition's first day into their panels.
    void InvalidateStatusBar();
    void SelectNextControl();
    void TakeOverStation();

    void ASetDateExecute();
    void AWybierzWOTExecute();
    void AAboutExecute();
    void APrintExecute();
    void ASaveReportExecute(TReportFormat AFormat);
    void AImportWOTExecute();
    void AOpenWOTExecute();
    // Opens another connection to the list open now, for a tool window's worker.
    std::function<std::unique_ptr<TDMWOT>()> ConnectionToList() const;
    void ABatchExecute();
    void ADistanceTableExecute();
    void AHistoryExecute();
    // A page's result is kept once it has stood for a moment (KeepDelay): typing a relation
    // shows a result at every station typed, and only the one the user stops at is kept.
    void NoteResultChanged(const TDistancePageSlot *APage);
    // Keeps the result waiting to be kept, now (the history is about to be shown, a result
    // of the other page came, the window closes).
    void KeepPendingCalculation();
    // Keeps the result APage shows in the history (nothing when it shows none).
    void RecordCalculation(const TDistancePageSlot &APage);
    // Shows ARecord's relation on its page, computed on the calculation date, and tells the
    // history window the figure it gave.
    void RecallCalculation(const TCalculationRecord &ARecord);
    void ACompareEditionsExecute();
    // The current page's sheet; an information box and false when it has no rows.
    bool ReportToExport(TDysReport &AReport);
    // "wykaz z pliku „…” (obowiązujący od …, liczba stacji: …)": the list open now.
    QString OpenListText();
    // The hint panel's text while no hint of a menu item or control shows.
    void SetStandingHint(const QString &AText);

    TDMWOT &FDMWOT;
    TDMMain &FDMMain;
    TMainPages FPages;
    QPointer<HistoryWindow> FHistoryWindow;
    QTimer *FKeepTimer = nullptr;
    const TDistancePageSlot *FPendingPage = nullptr;
    // The "Porównaj wydania" window while it is open (it deletes itself on closing).
    QPointer<EditionDiffWindow> FEditionDiff;
    // The list the pages hold: kept alive here until every page holds its successor.
    std::shared_ptr<const TWOTStationsList> FPagesList;
    QString FProgramName;
    // "Obliczenia seryjne", made when first asked for and kept (with its rows) while the
    // main window lives.
    BatchWindow *FBatchWindow = nullptr;
    QString FStandingHint;
    bool FKeyDownFormActive = false;
    // The digit of a Ctrl+1, Ctrl+2 or Ctrl+3 pressed and not yet released (else 0): the page
    // changes when the digit is let go, also when Ctrl was let go first.
    int FPageKeyDown = 0;
    bool FShown = false;
    bool FSwitchingPage = false;
    // The page control (PCPages, in the client area) with the pages on it: the last member,
    // so it goes first, before the objects that stand for the pages (FPages) and before the
    // window deletes its other children.
    std::unique_ptr<QTabWidget> FPageControl;
};
