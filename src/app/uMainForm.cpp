/*
 * Builds and runs the program's main window: three pages in a tab widget, a menu of commands and a
 * status bar of five panels. The window shares the distance data module TDMWOT with the pages and
 * takes the database location from TDMMain; a date change or an opened list re-reads the module
 * and then hands its shared stations list to every page. Keys reach FormKeyDown and FormKeyUp
 * through an application-wide event filter, for Ctrl+1..3 page switching and Enter moving the
 * focus. Results of the distance pages go into the calculation history after a delay, one record
 * per burst of changes.
 */
#include "uMainForm.h"

#include "BatchWindow.h"

#include "BusyCursor.h"
#include "DistanceTableWindow.h"
#include "MvActions.h"
#include "NumberText.h"
#include "MvDialogs.h"
#include "MvHelp.h"
#include "MvExceptions.h"
#include "MvRefusal.h"
#include "MvPlRes.h"
#include "MvStatusBar.h"
#include "WOTDbErrors.h"
#include "uAbout.h"
#include "setup/DysConfig.h"
#include "DysListProbe.h"
#include "MvDialogs.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "HistoryWindow.h"
#include "EditionDiffWindow.h"
#include "uHelpContext.h"
#include "uImportWOT.h"
#include "uLogo.h"
#include "uReport.h"
#include "uSetDate.h"
#include "uWOTWybierz.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The main Return key and the keypad's Enter count alike.
bool IsEnterKey(int AKey) { return AKey == Qt::Key_Return || AKey == Qt::Key_Enter; }

// The keypad flag is dropped, so keypad digits and Enter compare equal to the main keys.
Qt::KeyboardModifiers Modifiers(const QKeyEvent *AEvent)
{
    return AEvent->modifiers() & ~Qt::KeypadModifier;
}

QString DayText(const QDate &ADate) { return ADate.toString(QStringLiteral("dd-MM-yyyy")); }

// The refusal of a day no edition covers, with the days the editions of the open list do
// cover (editions that follow each other without a gap read as one period), so that the
// user knows what to type instead.
QString NoEditionText(const QDate &ADate, const TDbDataSet &AEditions)
{
    // Each row of the list is an edition with its first and last day, in these two columns.
    const int colFrom = AEditions.FieldIndex(QStringLiteral("OK_OD"));
    const int colTo = AEditions.FieldIndex(QStringLiteral("OK_DO"));
    QList<QPair<QDate, QDate>> periods;
    for (int row = 0; row < AEditions.RecordCount(); ++row) {
        const QDate from = AEditions.AsDate(row, colFrom);
        const QDate to = AEditions.AsDate(row, colTo);
        // Rows are taken in the data set's order, and a row joins only the last period, when it
        // starts no later than the day after that period's end. Editions of days 1 to 10 and 11 to
        // 20 read as 1 to 20; a next one from day 22 starts a new period. std::max keeps an end
        // already later than the joining row's.
        if (!periods.isEmpty() && periods.last().second.addDays(1) >= from)
            periods.last().second = std::max(periods.last().second, to);
        else
            periods << qMakePair(from, to);
    }
    QString text = QString::fromUtf8(MvPlRes::SNoEditionForDate).arg(DayText(ADate)) + u'.';
    // An open file without any edition gets its own sentence instead of a list of periods.
    if (periods.isEmpty())
        return text + QStringLiteral("\nOtwarty plik nie zawiera żadnego wykazu WOT.");
    QStringList spans;
    for (const auto &period : periods)
        spans << QStringLiteral("od %1 do %2").arg(DayText(period.first), DayText(period.second));
    // One period gets a shorter sentence; several are listed, separated by commas.
    return text + (periods.size() == 1 ? QStringLiteral("\nWykazy WOT otwartego pliku obowiązują ")
                                       : QStringLiteral("\nWykazy WOT otwartego pliku obowiązują w okresach: "))
         + spans.join(QStringLiteral(", ")) + u'.';
}

} // namespace

// The program's own pages and version; the other constructor takes both from the caller.
TFMainForm::TFMainForm(TDMWOT &ADMWOT, TDMMain &ADMMain, QWidget *AParent)
    : TFMainForm(ADMWOT, ADMMain, CreateProgramPages(ADMMain, ADMWOT), TVersionInfo::Program(), AParent)
{
}

TFMainForm::TFMainForm(TDMWOT &ADMWOT, TDMMain &ADMMain, TMainPages APages, const TVersionInfo &AVersion,
                       QWidget *AParent)
    : QMainWindow(AParent), FDMWOT(ADMWOT), FDMMain(ADMMain), FPages(std::move(APages))
{
    setObjectName(QStringLiteral("FMainForm"));
    setWindowIcon(DysLogoIcon());
    SetHelpContext(this, hcMainWindow);
    // The order matters: the menu adds the actions, CreateStatusBar adds panels to the bar
    // CreatePages made, and FormCreate connects the pages' signals.
    CreateActions();
    CreateMenu();
    CreatePages();
    CreateStatusBar();
    FormCreate(AVersion);
    // Maximised; the full work area also where no window manager maximises.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(Qt::WindowMaximized);
    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);
    // Only the first call in the application installs the F1 filter.
    InstallHelpKey();
}

TFMainForm::~TFMainForm()
{
    // A result still waiting to be kept is kept.
    KeepPendingCalculation();
    // Installed on qApp in the constructor; without removal qApp would go on calling a destroyed
    // window.
    qApp->removeEventFilter(this);
}

void TFMainForm::CreateActions()
{
    // Action is a reference to the member pointer, so the loop below sets AClose, ASetDate and the
    // others in place.
    struct TActionDef {
        QAction *&Action;
        const char *Name;
        QString Caption;
        QString Category;
        QKeySequence Shortcut;
        THelpContext HelpContext;
        QString Hint;
    };
    const TActionDef defs[] = {
        {AClose, "AClose", QStringLiteral("&Zamknij"), QStringLiteral("Akcje"), QKeySequence(Qt::ALT | Qt::Key_F4),
         hcMainWindow, QStringLiteral("Zakończenie pracy z programem")},
        {ASetDate, "ASetDate", QStringLiteral("Zmień &datę obliczeń..."), QStringLiteral("Akcje"),
         QKeySequence(Qt::CTRL | Qt::Key_D), hcDateAndEdition,
         QStringLiteral("Ustawienie daty, dla której są wykonywane obliczenia")},
        {AWybierzWOT, "AWybierzWOT", QStringLiteral("&Wybierz WOT"), QStringLiteral("Akcje"),
         QKeySequence(Qt::CTRL | Qt::Key_W), hcNone,
         QStringLiteral("Wybór wykazu WOT, wg którego są wykonywane obliczenia w programie")},
        {APrint, "APrint", QStringLiteral("D&rukuj..."), QStringLiteral("Akcje"), QKeySequence(Qt::CTRL | Qt::Key_P),
         hcPrintAndExport,
         QStringLiteral("Wydruk wyniku pokazanego na stronie (z podglądem)")},
        {ASavePdf, "ASavePdf", QStringLiteral("Zapisz jako &PDF..."), QStringLiteral("Akcje"), QKeySequence(),
         hcPrintAndExport, QStringLiteral("Zapis wyniku pokazanego na stronie w pliku PDF")},
        {AExportCsv, "AExportCsv", QStringLiteral("&Eksportuj do CSV..."), QStringLiteral("Akcje"), QKeySequence(),
         hcPrintAndExport, QStringLiteral("Zapis tabeli pokazanej na stronie w pliku CSV dla arkusza kalkulacyjnego")},
        {AExportXlsx, "AExportXlsx", ReportFormatInfo(TReportFormat::Xlsx).Command, QStringLiteral("Akcje"),
         QKeySequence(), hcPrintAndExport,
         QStringLiteral("Zapis wyniku pokazanego na stronie w skoroszycie programu Excel")},
        {AOpenWOT, "AOpenWOT", QStringLiteral("&Otwórz wykaz..."), QStringLiteral("Akcje"), QKeySequence(),
         hcOpenAndImport, QStringLiteral("Otwarcie innego pliku wykazu WOT")},
        {AImportWOT, "AImportWOT", QStringLiteral("&Importuj wykaz z plików CSV..."), QStringLiteral("Akcje"),
         QKeySequence(), hcOpenAndImport, QStringLiteral("Budowa nowego pliku wykazu WOT z folderu plików CSV")},
        {ABatch, "ABatch", QStringLiteral("&Obliczenia seryjne..."), QStringLiteral("Narzędzia"), QKeySequence(),
         hcBatch, QStringLiteral("Odległości wielu relacji naraz, z pliku CSV")},
        {ADistanceTable, "ADistanceTable", QStringLiteral("&Tabela odległości..."), QStringLiteral("Narzędzia"),
         QKeySequence(), hcDistanceTable,
         QStringLiteral("Odległości minimalne między wszystkimi parami wybranych stacji")},
        {AHistory, "AHistory", QStringLiteral("&Historia obliczeń"), QStringLiteral("Narzędzia"),
         QKeySequence(Qt::CTRL | Qt::Key_H), hcHistory,
         QStringLiteral("Obliczenia wykonane na stronach odległości, do odszukania i przeliczenia")},
        {ACompareEditions, "ACompareEditions", QStringLiteral("&Porównaj wydania..."), QStringLiteral("Narzędzia"),
         QKeySequence(), hcEditionComparison,
         QStringLiteral("Zmiany między dwoma wydaniami wykazu WOT: stacje, stacje węzłowe, odległości")},
        {AHelpIndex, "AHelpIndex", QStringLiteral("&Indeks pomocy"), QStringLiteral("Pomoc"),
         QKeySequence(Qt::CTRL | Qt::Key_F1), hcNone, QStringLiteral("Wyświetlenie indeksu tematów pomocy")},
        {AAbout, "AAbout", QStringLiteral("&O programie..."), QStringLiteral("Pomoc"), QKeySequence(), hcAbout,
         QStringLiteral("Wyświetlenie informacji o programie")},
    };
    for (const TActionDef &def : defs) {
        def.Action = new QAction(def.Caption, this);
        def.Action->setObjectName(QString::fromLatin1(def.Name));
        // The window shortcut context together with addAction on the window makes each shortcut
        // work anywhere in this window.
        def.Action->setShortcut(def.Shortcut);
        def.Action->setShortcutContext(Qt::WindowShortcut);
        def.Action->setStatusTip(def.Hint);
        def.Action->setToolTip(def.Hint);
        // The category and help number go into dynamic properties of the action.
        def.Action->setProperty("category", def.Category);
        def.Action->setProperty("helpContext", int(def.HelpContext));
        addAction(def.Action);
    }
    // Closing needs no error handling; every other action goes through ConnectCommand.
    connect(AClose, &QAction::triggered, this, &QWidget::close);
    // Each is a command: an error of its handler is shown and the program goes on.
    ConnectCommand(ASetDate, this, [this] { ASetDateExecute(); });
    ConnectCommand(AWybierzWOT, this, [this] { AWybierzWOTExecute(); });
    ConnectCommand(AHelpIndex, this, [] { MvShowHelpIndex(); });
    ConnectCommand(AAbout, this, [this] { AAboutExecute(); });
    ConnectCommand(APrint, this, [this] { APrintExecute(); });
    ConnectCommand(ASavePdf, this, [this] { ASaveReportExecute(TReportFormat::Pdf); });
    ConnectCommand(AExportCsv, this, [this] { ASaveReportExecute(TReportFormat::Csv); });
    ConnectCommand(AExportXlsx, this, [this] { ASaveReportExecute(TReportFormat::Xlsx); });
    ConnectCommand(AImportWOT, this, [this] { AImportWOTExecute(); });
    ConnectCommand(AOpenWOT, this, [this] { AOpenWOTExecute(); });
    ConnectCommand(ABatch, this, [this] { ABatchExecute(); });
    ConnectCommand(ADistanceTable, this, [this] { ADistanceTableExecute(); });
    ConnectCommand(AHistory, this, [this] { AHistoryExecute(); });
    ConnectCommand(ACompareEditions, this, [this] { ACompareEditionsExecute(); });

    // The dialog hooks are plain std::function members, so a test can answer in place of each file
    // dialog.
    AskSaveFileName = [this](const QString &ACaption, const QString &ASuggested, const QString &AFilter) {
        return QFileDialog::getSaveFileName(this, ACaption, ASuggested, AFilter);
    };
    AskOpenFileName = [this](const QString &ACaption, const QString &AFilter) {
        // The open dialog starts in the folder of the list open now.
        return QFileDialog::getOpenFileName(this, ACaption, QFileInfo(FDMWOT.DBNazwaPliku()).absolutePath(), AFilter);
    };
    AskFolderName = [this](const QString &ACaption) { return QFileDialog::getExistingDirectory(this, ACaption); };
    // The program DysListProbe::Check runs to read a chosen file in another process before
    // OpenList opens it.
    ListProbeProgram = QCoreApplication::applicationFilePath();
    ShowPrintPreview = [this](const TDysReport &AReport) { PrintReportPreview(AReport, this); };
}

void TFMainForm::CreateMenu()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu *actions = MainMenu->addMenu(QStringLiteral("&Akcje"));
    actions->setObjectName(QStringLiteral("MIAkcje"));
    actions->addAction(ASetDate);
    actions->addAction(AWybierzWOT);
    actions->addSeparator();
    actions->addAction(APrint);
    actions->addAction(ASavePdf);
    actions->addAction(AExportCsv);
    actions->addAction(AExportXlsx);
    actions->addSeparator();
    actions->addAction(AOpenWOT);
    actions->addAction(AImportWOT);
    actions->addSeparator();
    actions->addAction(AClose);
    QMenu *tools = MainMenu->addMenu(QStringLiteral("&Narzędzia"));
    tools->setObjectName(QStringLiteral("MINarzedzia"));
    tools->addAction(ABatch);
    tools->addAction(ADistanceTable);
    tools->addAction(ACompareEditions);
    tools->addAction(AHistory);
    QMenu *help = MainMenu->addMenu(QStringLiteral("&Pomoc"));
    help->setObjectName(QStringLiteral("MIPomoc"));
    help->addAction(AHelpIndex);
    help->addSeparator();
    help->addAction(AAbout);
    setMenuBar(MainMenu);
}

void TFMainForm::CreatePages()
{
    // The tab widget and the status bar share one client widget; the tab widget takes all spare
    // height.
    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PCPages = new QTabWidget(client);
    FPageControl.reset(PCPages);
    PCPages->setObjectName(QStringLiteral("PCPages"));
    PCPages->setDocumentMode(false);
    struct TPageDef {
        QWidget *&Sheet;
        const char *Name;
        QString Caption;
        QWidget *Page;
        THelpContext HelpContext;
    };
    // Each page's widget sits in a sheet of its own that carries the page's help number; PageEntry
    // and CurrentReport compare the current tab with these sheets.
    const TPageDef defs[] = {
        {TSStations, "TSStations", QStringLiteral("1 - Stacje WOT"), FPages.Stations->Widget(), hcStationsPage},
        {TSDistanceMin, "TSDistanceMin", QStringLiteral("2 - Odległość minimalna"), FPages.Minimal->Widget(),
         hcMinimalDistancePage},
        {TSDistanceReal, "TSDistanceReal", QStringLiteral("3 - Odległość rzeczywista"), FPages.Real->Widget(),
         hcRealDistancePage},
    };
    for (const TPageDef &def : defs) {
        def.Sheet = new QWidget;
        def.Sheet->setObjectName(QString::fromLatin1(def.Name));
        SetHelpContext(def.Sheet, def.HelpContext);
        auto *sheetLayout = new QVBoxLayout(def.Sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        sheetLayout->addWidget(def.Page);
        PCPages->addTab(def.Sheet, def.Caption);
    }
    connect(PCPages, &QTabWidget::currentChanged, this, [this] {
        // FSwitchingPage is set where the code changes the page itself, so only a change made
        // through the tab bar runs PageEntry and the layout here.
        if (!FSwitchingPage)
            PCPagesChange();
    });
    layout->addWidget(PCPages, 1);

    StatusBar = new TMvStatusBar(client);
    layout->addWidget(StatusBar);
    setCentralWidget(client);
}

void TFMainForm::CreateStatusBar()
{
    // Starting widths only: StatusBarLayout sets them again whenever the bar is resized or the
    // user changes the page.
    StatusBar->AddPanel(120); // station count
    StatusBar->AddPanel(0);   // hint
    StatusBar->AddPanel(130); // calculation date
    StatusBar->AddPanel(80);  // data source
    StatusBar->AddPanel(170); // first day of the edition
    connect(StatusBar, &TMvStatusBar::resized, this, [this] { StatusBarLayout(); });
}

void TFMainForm::FormCreate(const TVersionInfo &AVersion)
{
    for (TDistancePageSlot *page : {FPages.Minimal.get(), FPages.Real.get()}) {
        connect(page, &TDistancePageSlot::selectNextRequested, this, [this] { SelectNextControl(); });
        // Each lambda captures its page, so NoteResultChanged knows which page changed.
        connect(page, &TDistancePageSlot::resultChanged, this, [this, page] { NoteResultChanged(page); });
    }
    connect(FPages.Stations.get(), &TStationsPageSlot::dataChanged, this, [this] { InvalidateStatusBar(); });
    connect(FPages.Stations.get(), &TStationsPageSlot::takeOverRequested, this, [this] { TakeOverStation(); });
    setWindowTitle(QStringLiteral("Dystanser %1").arg(AVersion.FileVersion()));
    // trimmed drops the trailing blank an empty version would leave: "Dystanser " becomes
    // "Dystanser".
    FProgramName = QStringLiteral("Dystanser %1").arg(AVersion.FileVersion()).trimmed();
    FKeyDownFormActive = false;
}

void TFMainForm::DBDataPrepare()
{
    TBusyCursor busy;
    try {
        // The first read is for today; engine errors are rethrown as what WOTDbErrors::Translate
        // makes of them with the server and the file.
        ReadDataForDate(QDate::currentDate());
    } catch (const EDbEngineError &e) {
        throw WOTDbErrors::Translate(e, FDMWOT.DBSerwer(), FDMWOT.DBNazwaPliku());
    }
}

void TFMainForm::ConnectDataModule()
{
    // The location goes from TDMMain to the distance module before it prepares and connects.
    FDMWOT.SetDBSerwer(FDMMain.DBServer());
    FDMWOT.SetDBNazwaPliku(FDMMain.DBFileName());
    FDMWOT.SetDBPassword(FDMMain.DBPassword());
    FDMWOT.PrepareDatabase();
    FDMWOT.ConnectWithDatabase();
}

bool TFMainForm::ReadDataForDate(const QDate &ADate)
{
    ConnectDataModule();
    FDMWOT.ReadWOTData(ADate);
    // Whether the read changed the module's list; ApplyDate hands the list to the pages only then.
    return FDMWOT.Changed();
}

void TFMainForm::ApplyDate(const QDate &ADate)
{
    TBusyCursor busy;
    // A day without a list in force would leave no stations at all: it is refused, and the
    // date, the list and the pages stay as they were.
    CheckEditionInForce(ADate);
    // A list that cannot be read leaves the module's list, date and editions as they were,
    // and so the pages.
    const bool reread = ReadDataForDate(ADate);
    if (reread)
        HandListToPages();
    // The date panel and the counts are refreshed even when the list stays the same.
    UpdateDatePanel();
    InvalidateStatusBar();
}

void TFMainForm::CheckEditionInForce(const QDate &ADate)
{
    // ReadWOTList gives the open file's editions, which the refusal text lists.
    if (!FDMWOT.EditionInForce(ADate))
        throw EUserRefusal(NoEditionText(ADate, *FDMWOT.ReadWOTList()));
}

void TFMainForm::showEvent(QShowEvent *AEvent)
{
    QMainWindow::showEvent(AEvent);
    // Only the first show prepares the pages; later show events do nothing here.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TFMainForm::FormShow()
{
    TBusyCursor busy;
    HandListToPages();
    // The flag keeps the switch to the stations tab from running PageEntry through the signal; it
    // runs once, below.
    FSwitchingPage = true;
    PCPages->setCurrentWidget(TSStations);
    FSwitchingPage = false;
    PageEntry();
    StatusBarLayout();
    UpdateDatePanel();
    InvalidateStatusBar();
}

void TFMainForm::HandListToPages()
{
    // Every page holds the new list before a warning about lost stations opens its box (and
    // with it the event loop): no page may be looked at while it still points at the stations
    // that the re-read freed.
    std::shared_ptr<const TWOTStationsList> stations = FDMWOT.SharedStations();
    // The pages already hold this list: nothing to hand over, and no warnings.
    if (stations == FPagesList)
        return;
    {
        // The block ends only after FPagesList holds the new list, so warnings is destroyed after
        // that assignment.
        TDeferredWarnings warnings;
        FPages.Stations->SetStationsList(stations.get());
        FPages.Minimal->SetStationsList(stations.get());
        FPages.Real->SetStationsList(stations.get());
        // The old list goes only now, after every page let go of it, and before a warning's
        // box runs the event loop.
        FPagesList = std::move(stations);
    }
}

void TFMainForm::PageEntry()
{
    // Each page takes the focus its own way: the stations grid, or the distance page's FrameEnter.
    QWidget *current = PCPages->currentWidget();
    if (current == TSStations)
        FPages.Stations->FocusGrid();
    else if (current == TSDistanceMin)
        FPages.Minimal->FrameEnter();
    else if (current == TSDistanceReal)
        FPages.Real->FrameEnter();
    // The page control answers F1 with the topic of the page it shows.
    if (current)
        SetHelpContext(PCPages, HelpContext(current));
}

int TFMainForm::PanelWidthFor(int AIndex, int ABaseWidth, const QString &ALongestValue)
{
    // The widths suit a small dialog font; a larger system font gets the room its texts need.
    QFont bold = StatusBar->font();
    bold.setBold(true);
    const QString label = PanelContent(AIndex).first;
    // Plain label width plus bold value width plus 8 pixels of margin; a 60-pixel label and a
    // 40-pixel value need 108, so a base of 120 stays.
    const int needed = StatusBar->fontMetrics().horizontalAdvance(label) +
                       QFontMetrics(bold).horizontalAdvance(ALongestValue) + 8;
    return std::max(ABaseWidth, needed);
}

void TFMainForm::StatusBarLayout()
{
    const QString longestDate = DayText(QDate(2000, 12, 28));
    // The station count panel has width only on the stations page; on the distance pages it
    // shrinks to 0.
    StatusBar->SetPanelWidth(spCount, PCPages->currentWidget() == TSStations
                                          ? PanelWidthFor(spCount, 120, QStringLiteral("00\u00a0000"))
                                          : 0);
    // Measured on the label with a day in dd-MM-yyyy form, and never narrower than 130.
    StatusBar->SetPanelWidth(spDate, std::max(130, StatusBar->fontMetrics().horizontalAdvance(
                                                       QStringLiteral("Data: 28-12-2000")) + 8));
    StatusBar->SetPanelWidth(spSource, PanelWidthFor(spSource, 80, QStringLiteral("WOT")));
    StatusBar->SetPanelWidth(spPeriod, PanelWidthFor(spPeriod, 170, longestDate));
    // The hint panel gets what is left: a bar 1000 pixels wide with 500 in the other panels gives
    // it 500, and never less than 0.
    int others = 0;
    for (int i = 0; i < StatusBar->PanelCount(); ++i) {
        if (i != spHint)
            others += StatusBar->PanelWidth(i);
    }
    StatusBar->SetPanelWidth(spHint, std::max(0, StatusBar->width() - others));
}

void TFMainForm::PCPagesChange()
{
    // PageEntry and the layout run on every page change made through the tab bar.
    PageEntry();
    StatusBarLayout();
}

void TFMainForm::UpdateDatePanel()
{
    // Until the bar has its panels there is no date panel to write.
    if (StatusBar->PanelCount() > 1)
        StatusBar->SetPanelText(spDate, QStringLiteral("Data: ") + DayText(FDMWOT.CurrentDate()));
}

QPair<QString, QString> TFMainForm::PanelContent(int AIndex)
{
    // Each panel is a label and a value; a panel not listed keeps its present text as the label,
    // with no value.
    switch (AIndex) {
    case spCount:
        return {QStringLiteral(" Liczba stacji: "),
                groupedNumber(FPages.Stations->FilteredCount())};
    case spSource:
        return {QStringLiteral("Dane: "), QStringLiteral("WOT")};
    case spPeriod:
        return {QStringLiteral("Obowiązuje od: "),
                DayText(FDMWOT.CurrentPeriodBegin())};
    default:
        return {StatusBar->PanelText(AIndex), {}};
    }
}

void TFMainForm::InvalidateStatusBar()
{
    // The label plain and the value in bold; the panel reads both to a screen reader.
    for (int index : {int(spCount), int(spSource), int(spPeriod)}) {
        const auto [label, value] = PanelContent(index);
        StatusBar->SetPanelValue(index, label, value);
    }
}

bool TFMainForm::event(QEvent *AEvent)
{
    // Hints of actions and menus arrive as StatusTip events; the hint panel shows them, and the
    // event is consumed, so QMainWindow does not handle it too.
    if (AEvent->type() == QEvent::StatusTip) {
        // A hint shows while the mouse is over its item; then the standing message is back.
        const QString tip = static_cast<QStatusTipEvent *>(AEvent)->tip();
        if (StatusBar && StatusBar->PanelCount() > 1)
            StatusBar->SetPanelText(spHint, tip.isEmpty() ? FStandingHint : tip);
        return true;
    }
    return QMainWindow::event(AEvent);
}

bool TFMainForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const QEvent::Type type = AEvent->type();
    // Installed on qApp, so it sees the keys of every window; only presses and releases matter.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // A key event travels from the focused widget up its parents; it is looked at once,
    // where it starts.
    auto *widget = qobject_cast<QWidget *>(AWatched);
    QWidget *focus = QApplication::focusWidget();
    if (!widget || widget != (focus ? focus : QApplication::activeWindow()))
        return false;
    auto *key = static_cast<QKeyEvent *>(AEvent);
    // Keys of other windows, such as open dialogs, are left alone.
    if (widget->window() != this)
        return false;
    if (type == QEvent::KeyPress)
        FormKeyDown(key->key(), Modifiers(key));
    else if (!key->isAutoRepeat())
        FormKeyUp(key->key(), Modifiers(key));
    // The key always goes on to its control; the window only watches.
    return false;
}

void TFMainForm::FormKeyDown(int AKey, Qt::KeyboardModifiers AShift)
{
    // Remembers that Enter was pressed in this window: a release whose press went elsewhere, such
    // as to a dialog just closed by Enter, then moves nothing.
    FKeyDownFormActive = IsEnterKey(AKey);
    if (AKey != Qt::Key_Control)
        FPageKeyDown = AShift == Qt::ControlModifier && AKey >= Qt::Key_1 && AKey <= Qt::Key_3 ? AKey : 0;
}

void TFMainForm::FormKeyUp(int AKey, Qt::KeyboardModifiers AShift)
{
    // Ctrl is often let go a moment before the digit: the digit's release then comes without
    // it, and the page still changes.
    const bool pageKey = AKey == FPageKeyDown;
    if (pageKey)
        FPageKeyDown = 0;
    // With Ctrl still held, a release of 1, 2 or 3 switches even without a remembered press.
    if (AShift == Qt::ControlModifier || pageKey) {
        QWidget *page = AKey == Qt::Key_1 ? TSStations
                      : AKey == Qt::Key_2 ? TSDistanceMin
                      : AKey == Qt::Key_3 ? TSDistanceReal
                                          : nullptr;
        if (page) {
            // Only the page changes: no page entry, no status bar layout.
            FSwitchingPage = true;
            PCPages->setCurrentWidget(page);
            FSwitchingPage = false;
        }
    } else if (AShift == Qt::NoModifier && IsEnterKey(AKey) && FKeyDownFormActive) {
        SelectNextControl();
    }
    // Cleared on every release, so one press serves one release.
    FKeyDownFormActive = false;
}

void TFMainForm::SelectNextControl()
{
    // Enter moves on as Tab does, and like Tab it shows where the focus went: the styles
    // draw a button's focus frame only after a change of focus by the keyboard.
    setAttribute(Qt::WA_KeyboardFocusChange);
    focusNextPrevChild(true);
}

void TFMainForm::TakeOverStation()
{
    const int id = FPages.Stations->SelectedId();
    // 0 means no station is selected on the stations page.
    if (id == 0)
        return;
    TDistancePageSlot &page = *FPages.Minimal;
    // The station fills the first empty end of the minimal distance page; with both filled it
    // replaces the first. Ends 5 and 0 with station 7 give 5 and 7; ends 5 and 8 give 7 and 8.
    if (page.StationId(1) == 0)
        page.SetStationId(1, id);
    else if (page.StationId(2) == 0)
        page.SetStationId(2, id);
    else
        page.SetStationId(1, id);
    page.ComputeDistances();
    FSwitchingPage = true;
    PCPages->setCurrentWidget(TSDistanceMin);
    FSwitchingPage = false;
    // Unlike a Ctrl+digit switch, this one runs PageEntry and the layout.
    PCPagesChange();
    // The Enter that took the station over has done its job: its release moves nothing.
    FKeyDownFormActive = false;
}

void TFMainForm::ASetDateExecute()
{
    QDate date = FDMWOT.CurrentDate();
    // A day without a list is refused while the window is still open, so the user can
    // type another one at once.
    const bool ok = TFSetDate::Execute(this, date, [this](const QDate &ADate) { CheckEditionInForce(ADate); });
    // Cleared after the dialog, so a key release that follows it does not move the focus.
    FKeyDownFormActive = false;
    if (ok)
        ApplyDate(date);
}

void TFMainForm::AWybierzWOTExecute()
{
    QDate date = FDMWOT.CurrentDate();
    const bool ok = TFWOTWybierz::Execute(this, FDMWOT, date);
    FKeyDownFormActive = false;
    // The dialog may return without a valid date; then the module keeps its date.
    if (ok && date.isValid())
        ApplyDate(date);
}

void TFMainForm::AAboutExecute()
{
    TFAbout about(this);
    about.exec();
    FKeyDownFormActive = false;
}

// --- results leaving the program -----------------------------------------------------------

void TFMainForm::ADistanceTableExecute()
{
    DistanceTableWindow window(FDMWOT, FProgramName, this);
    window.exec();
    FKeyDownFormActive = false;
}

TDysReport TFMainForm::CurrentReport()
{
    QWidget *current = PCPages->currentWidget();
    // A tab other than the three gives an empty report.
    TDysReport report;
    if (current == TSStations)
        report = FPages.Stations->Report();
    else if (current == TSDistanceMin)
        report = FPages.Minimal->Report();
    else if (current == TSDistanceReal)
        report = FPages.Real->Report();
    const QString dayFormat = QStringLiteral("dd-MM-yyyy");
    // The window's facts go before the page's own: program name and edition first, then the
    // calculation date unless the page named its day.
    QList<QPair<QString, QString>> facts = {
        {QStringLiteral("Program"), FProgramName},
        {QStringLiteral("Wykaz WOT obowiązujący od"), FDMWOT.CurrentPeriodBegin().toString(dayFormat)},
    };
    // The distance pages name the day their result was computed for; the stations page
    // shows the list of the calculation date.
    if (report.Fact(QStringLiteral("Na dzień")).isEmpty())
        facts << qMakePair(QStringLiteral("Na dzień"), FDMWOT.CurrentDate().toString(dayFormat));
    report.Facts = facts + report.Facts;
    return report;
}

bool TFMainForm::ReportToExport(TDysReport &AReport)
{
    AReport = CurrentReport();
    // An empty report stops print and save with a notice instead of an empty sheet or file.
    if (!AReport.IsEmpty())
        return true;
    ShowInformation(this, QStringLiteral("Na tej stronie nie ma jeszcze wyniku do wydrukowania ani zapisania."));
    return false;
}

void TFMainForm::APrintExecute()
{
    TDysReport report;
    // ShowPrintPreview may be empty, and then nothing is shown.
    if (ReportToExport(report) && ShowPrintPreview)
        ShowPrintPreview(report);
    FKeyDownFormActive = false;
}

void TFMainForm::ASaveReportExecute(TReportFormat AFormat)
{
    TDysReport report;
    if (!ReportToExport(report))
        return;
    const TReportFormatInfo &format = ReportFormatInfo(AFormat);
    // The day the result is for, not the day it was saved: two sheets of different days
    // do not take one name.
    const QString file = AskSaveFileName(format.DialogCaption,
                                         SuggestedReportFileName(report, FDMWOT.CurrentDate(), QDir::homePath(), AFormat),
                                         format.Filter);
    FKeyDownFormActive = false;
    // An empty name means the dialog was cancelled; an error of SaveReport reaches the command's
    // error handling.
    if (file.isEmpty())
        return;
    TBusyCursor busy;
    SaveReport(report, AFormat, file);
}

std::function<std::unique_ptr<TDMWOT>()> TFMainForm::ConnectionToList() const
{
    // The location is taken now; the connection is made when asked, on the worker's thread.
    return [server = FDMMain.DBServer(), file = FDMMain.DBFileName(), password = FDMMain.DBPassword()] {
        auto data = std::make_unique<TDMWOT>();
        data->SetDBSerwer(server);
        data->SetDBNazwaPliku(file);
        data->SetDBPassword(password);
        data->PrepareDatabase();
        data->ConnectWithDatabase();
        return data;
    };
}

void TFMainForm::ABatchExecute()
{
    // Created once and kept; each command hands it the current connection, day and facts, so a
    // later date change reaches it only on the next command.
    if (!FBatchWindow)
        FBatchWindow = new BatchWindow(this);
    // The list, day and edition of the window now; a file opened later in the batch window
    // is computed on them, over the worker's own connection.
    const QString dayFormat = QStringLiteral("dd-MM-yyyy");
    FBatchWindow->SetCalculation(
        ConnectionToList(), FDMWOT.CurrentDate(),
                                 {{QStringLiteral("Program"), FProgramName},
                                  {QStringLiteral("Wykaz WOT obowiązujący od"),
                                   FDMWOT.CurrentPeriodBegin().toString(dayFormat)},
                                  {QStringLiteral("Na dzień"), FDMWOT.CurrentDate().toString(dayFormat)}});
    FBatchWindow->show();
    FBatchWindow->raise();
    FBatchWindow->activateWindow();
}

void TFMainForm::ACompareEditionsExecute()
{
    // One window at a time: the command brings it forward.
    if (FEditionDiff) {
        FEditionDiff->raise();
        FEditionDiff->activateWindow();
        return;
    }
    QList<EditionDiffWindow::TEdition> editions;
    // Every edition of the open file, first and last day, in the data set's order.
    const std::unique_ptr<TDbDataSet> rows = FDMWOT.ReadWOTList();
    const int colOd = rows->FieldIndex(QStringLiteral("OK_OD"));
    const int colDo = rows->FieldIndex(QStringLiteral("OK_DO"));
    for (int row = 0; row < rows->RecordCount(); ++row)
        editions << EditionDiffWindow::TEdition{rows->AsDate(row, colOd), rows->AsDate(row, colDo)};
    // The window reads both lists on a connection of its own: the pages keep theirs.
    const auto connect = ConnectionToList();
    auto *window = new EditionDiffWindow(editions, FDMWOT.CurrentPeriodBegin(), FProgramName, connect, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The hooks forward to the main window's own at call time, so a hook set on the main window
    // later still answers for this window.
    window->AskOpenFileName = [this](const QString &ACaption, const QString &AFilter) {
        return AskOpenFileName(ACaption, AFilter);
    };
    window->AskSaveFileName = [this](const QString &ACaption, const QString &ASuggested, const QString &AFilter) {
        return AskSaveFileName(ACaption, ASuggested, AFilter);
    };
    // Remembered, so the next command brings this window forward instead of making another.
    FEditionDiff = window;
    window->show();
}

void TFMainForm::OpenList(const QString &AFileName, const QString &AUserFile)
{
    TBusyCursor busy;
    const QString file = QFileInfo(AFileName).absoluteFilePath();
    const QString oldServer = FDMMain.DBServer();
    const QString oldFile = FDMMain.DBFileName();
    // Without a valid calculation date the new list is read for today.
    const QDate date = FDMWOT.CurrentDate().isValid() ? FDMWOT.CurrentDate() : QDate::currentDate();
    // The user chose a file that is not a list (or not one that can be read): a warning
    // that says what the file is and which list stays open; the program goes on with it.
    const auto notOpened = [&](const QString &AWhy) {
        return EUserRefusal(QStringLiteral("Nie otwarto pliku „%1”%2\nOtwarty pozostaje %3.")
                                .arg(QDir::toNativeSeparators(file), AWhy, OpenListText()));
    };
    // The engine may crash or stall on a damaged file: another process reads it first, and a
    // refusal leaves the list open now untouched.
    switch (const DysListProbe::TRefusal refusal = DysListProbe::Check(ListProbeProgram, file, date); refusal.Kind) {
    case DysListProbe::TRefusal::None:
        break;
    case DysListProbe::TRefusal::NotAList:
        throw notOpened(QStringLiteral(": ") + refusal.Text + u'.');
    case DysListProbe::TRefusal::ReadRefused:
        throw notOpened(QStringLiteral(".\n") + refusal.Text);
    case DysListProbe::TRefusal::Failed:
        // A probe that failed itself is an error, not a refusal, but still names the list that
        // stays open.
        throw MvException(refusal.Text + QStringLiteral("\nOtwarty pozostaje %1.").arg(OpenListText()));
    }
    FDMMain.SetDBLocation(QString(), file);
    // Disconnected, so the next read connects to the new file.
    FDMWOT.Disconnect();
    // A file that cannot be read leaves the module's list, date and editions as they were:
    // back to the list open before, which the pages still show, for the next read too.
    const auto restore = [&] {
        FDMMain.SetDBLocation(oldServer, oldFile);
        FDMWOT.Disconnect();
        try {
            // restore reconnects to the old file; a failure there is swallowed, so the new file's
            // message is the one the user sees.
            ConnectDataModule();
        } catch (...) {
            // Connected again when the next date is read; the message is the new file's.
        }
    };
    try {
        ReadDataForDate(date);
    } catch (const EDbEngineError &e) {
        restore();
        throw notOpened(QStringLiteral(": ") + WOTDbErrors::NotAListCause(e, file) + u'.');
    } catch (const Exception &e) {
        restore();
        throw notOpened(QStringLiteral(".\n") + WOTDbErrors::DisplayText(e.Message()));
    } catch (...) {
        restore();
        // Any other exception also restores the old location and is rethrown as it is.
        throw;
    }
    // Only a successful read reaches here: the pages, panels, user configuration and hint follow
    // the new list.
    HandListToPages();
    UpdateDatePanel();
    InvalidateStatusBar();
    // An empty AUserFile means the default user configuration file.
    TDysConfig::SaveUserDBFileName(file, AUserFile.isEmpty() ? TDysConfig::DefaultUserFile() : AUserFile);
    SetStandingHint(QStringLiteral("Otwarto %1.").arg(OpenListText()));
}

QString TFMainForm::OpenListText()
{
    // Names the file, the edition's first day and the station count, for the hint and the refusals
    // of OpenList.
    return QStringLiteral("wykaz z pliku „%1” (obowiązujący od %2, liczba stacji: %3)")
        .arg(QDir::toNativeSeparators(FDMWOT.DBNazwaPliku()), DayText(FDMWOT.CurrentPeriodBegin()),
             groupedNumber(FDMWOT.Stations()->Count()));
}

void TFMainForm::NoteResultChanged(const TDistancePageSlot *APage)
{
    // An empty HistoryFile turns the history off.
    if (HistoryFile.isEmpty())
        return;
    // A change on the other page first keeps the result waiting on this one, so results of two
    // pages never fall into one record.
    if (FPendingPage && FPendingPage != APage)
        KeepPendingCalculation();
    // The single-shot timer is made on first use; each change restarts it, so three changes within
    // KeepDelay give one record, of the last result.
    if (!FKeepTimer) {
        FKeepTimer = new QTimer(this);
        FKeepTimer->setSingleShot(true);
        FKeepTimer->setInterval(KeepDelay);
        connect(FKeepTimer, &QTimer::timeout, this, [this] { KeepPendingCalculation(); });
    }
    FPendingPage = APage;
    FKeepTimer->start();
}

void TFMainForm::KeepPendingCalculation()
{
    if (FKeepTimer)
        FKeepTimer->stop();
    // The pending page is cleared before recording, so a second call, from the timer or the
    // destructor, records nothing again.
    const TDistancePageSlot *page = std::exchange(FPendingPage, nullptr);
    if (page)
        RecordCalculation(*page);
}

void TFMainForm::RecordCalculation(const TDistancePageSlot &APage)
{
    TCalculationRecord record;
    // The page answers false when it has no result to keep.
    if (HistoryFile.isEmpty() || !APage.Calculation(record))
        return;
    // The day, edition and time come from the window, set here; Made is in UTC.
    record.Day = FDMWOT.CurrentDate();
    record.Edition = FDMWOT.CurrentPeriodBegin();
    record.Made = QDateTime::currentDateTimeUtc();
    try {
        CalculationHistory::Add(HistoryFile, record);
    } catch (const Exception &e) {
        // The calculation itself stands; the user learns that it was not kept, once per
        // failure, without a box in the way of the work.
        SetStandingHint(e.Message());
        return;
    }
    // An open history window re-reads the file to show the new row.
    if (FHistoryWindow)
        FHistoryWindow->reload();
}

void TFMainForm::RecallCalculation(const TCalculationRecord &ARecord)
{
    const bool minimal = ARecord.Kind == TCalculationKind::Minimal;
    TDistancePageSlot &page = minimal ? *FPages.Minimal : *FPages.Real;
    FSwitchingPage = true;
    // The recalled kind picks the page; the full page change runs and the main window comes
    // forward over the history window.
    PCPages->setCurrentWidget(minimal ? TSDistanceMin : TSDistanceReal);
    FSwitchingPage = false;
    PCPagesChange();
    activateWindow();
    raise();
    // A result still waiting is kept now, before the recall replaces the page's result.
    KeepPendingCalculation();
    page.Recall(ARecord);
    TCalculationRecord now;
    // Nothing to mark when the page gives no result or no history window is open.
    if (!page.Calculation(now) || !FHistoryWindow)
        return;
    FHistoryWindow->markRecalled(ARecord, FDMWOT.CurrentDate(), now.Km);
    const QString dayFormat = QStringLiteral("dd-MM-yyyy");
    // A different figure is also told in the hint: kept 120 km, now 118 km, each with its day.
    if (now.Km != ARecord.Km)
        SetStandingHint(QStringLiteral("Na dzień %1 odległość wynosi %2 km; w historii zapisano %3 km na dzień %4.")
                            .arg(FDMWOT.CurrentDate().toString(dayFormat), QLocale().toString(now.Km),
                                 QLocale().toString(ARecord.Km), ARecord.Day.toString(dayFormat)));
}

HistoryWindow *TFMainForm::History() const
{
    return FHistoryWindow;
}

void TFMainForm::AHistoryExecute()
{
    // Without a history file the command is refused.
    if (HistoryFile.isEmpty())
        throw EUserRefusal(QStringLiteral("Historia obliczeń nie jest prowadzona."));
    // Keeping the waiting result first lets the window show it.
    KeepPendingCalculation();
    if (!FHistoryWindow) {
        FHistoryWindow = new HistoryWindow(HistoryFile, this);
        // WA_DeleteOnClose deletes the window when it is closed.
        FHistoryWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(FHistoryWindow, &HistoryWindow::recallRequested, this,
                [this](const TCalculationRecord &ARecord) { RunCommand([&] { RecallCalculation(ARecord); }); });
    }
    FHistoryWindow->show();
    FHistoryWindow->raise();
    FHistoryWindow->activateWindow();
}

void TFMainForm::SetStandingHint(const QString &AText)
{
    // Remembered so that event can bring it back after a hover hint; written at once only when the
    // panels exist.
    FStandingHint = AText;
    if (StatusBar->PanelCount() > 1)
        StatusBar->SetPanelText(spHint, AText);
}

void TFMainForm::AOpenWOTExecute()
{
    const QString file = AskOpenFileName(QStringLiteral("Otwórz wykaz"),
                                         QStringLiteral("Wykaz WOT (*.dat *.fdb);;Wszystkie pliki (*)"));
    FKeyDownFormActive = false;
    if (!file.isEmpty())
        OpenList(file);
}

void TFMainForm::AImportWOTExecute()
{
    const QString folder = AskFolderName(QStringLiteral("Folder z plikami CSV wykazu"));
    FKeyDownFormActive = false;
    if (folder.isEmpty())
        return;
    // The new list's file is suggested as Dys.dat inside the CSV folder.
    const QString target = AskSaveFileName(QStringLiteral("Plik nowego wykazu"), QDir(folder).filePath(QStringLiteral("Dys.dat")),
                                           QStringLiteral("Wykaz WOT (*.dat);;Wszystkie pliki (*)"));
    if (target.isEmpty())
        return;
    TImportRunner runner(this, folder, target);
    // Run returns only after the import thread has ended.
    const TImportOutcome outcome = runner.Run();
    // A cancel is reported first, even when an error was also recorded.
    if (outcome.Cancelled) {
        ShowInformation(this, QStringLiteral("Import wykazu przerwano. Plik %1 nie został zapisany.")
                                  .arg(QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath())));
        return;
    }
    if (!outcome.Error.isEmpty()) {
        ShowError(this, outcome.Error);
        return;
    }
    const QString warnings = WOTImportWarningsText(outcome.Summary);
    // The warnings follow the summary after a blank line when there are any.
    const QString summary = WOTImportSummaryText(outcome.Summary)
                            + (warnings.isEmpty() ? QString() : QStringLiteral("\n\n") + warnings);
    // Only on Yes is the written file opened, through the same checks as a file the user chose.
    if (ConfirmYesNo(this, summary + QStringLiteral("\n\nOtworzyć nowy wykaz?")))
        OpenList(outcome.Summary.OutFile);
}
