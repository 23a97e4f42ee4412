/*
 * Lets the user pick an ordered set of stations from the shared list of the calculation date, then
 * shows the distance table computed for them. The filter field drives ApplyFilter, which refills
 * the station grid and picks its current row. Additions, removals and moves work on LChosen, whose
 * items carry station ids in Qt::UserRole, and each change ends in UpdateButtons and
 * chosenChanged. Compute reads those ids and runs DistanceTable on a worker thread with its own
 * database connection while a timer feeds a progress dialog. It then hands the report and the
 * per-cell reasons to DistanceTableModel, and Save writes that report.
 */
#include "WindowSize.h"
#include "WOTNameMatch.h"
#include "DistanceTableWindow.h"

#include "BusyCursor.h"
#include "DistanceTableModel.h"
#include "MvActions.h"
#include "MvDialogs.h"
#include "MvExceptions.h"
#include "StationTableModel.h"
#include "TableCopy.h"
#include "WOTStationView.h"
#include "uDMWOT.h"
#include "uHelpContext.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>

namespace {

// A file of stations is a short list: a bigger one is not what the user meant to choose.
constexpr qint64 MaxStationFileBytes = 1024 * 1024;

// Every button has autoDefault off, so focusing one does not make it the dialog's default; Enter
// is handled by eventFilter instead.
QPushButton *MakeButton(const QString &AText, const char *AName, const QString &AAccessible, QWidget *AParent)
{
    auto *button = new QPushButton(AText, AParent);
    button->setObjectName(QString::fromLatin1(AName));
    button->setAccessibleName(AAccessible);
    button->setAutoDefault(false);
    return button;
}

QString StationLabel(const TWOTStationData &AStation)
{
    return AStation.NumerAsString() + QLatin1Char(' ') + AStation.Nazwa();
}

} // namespace

DistanceTableWindow::DistanceTableWindow(TDMWOT &AData, const QString &AProgramName, QWidget *AParent)
    : QDialog(AParent), FData(AData), FProgramName(AProgramName), FStations(AData.SharedStations())
{
    setObjectName(QStringLiteral("DistanceTableWindow"));
    setWindowTitle(QStringLiteral("Tabela odległości"));
    SetHelpContext(this, hcDistanceTable);

    // The stations of the list, narrowed by the filter.
    auto *filterLabel = new QLabel(QStringLiteral("&Szukaj:"), this);
    filterLabel->setObjectName(QStringLiteral("LFilter"));
    EFilter = new QLineEdit(this);
    EFilter->setObjectName(QStringLiteral("EFilter"));
    EFilter->setAccessibleName(QStringLiteral("Szukaj stacji"));
    EFilter->setToolTip(QStringLiteral("Część nazwy albo cyfry numeru stacji"));
    filterLabel->setBuddy(EFilter);
    FStationModel = new StationTableModel(this);
    FStationModel->SetStations(FStations.get());
    GStations = new QTableView(this);
    GStations->setObjectName(QStringLiteral("GStations"));
    GStations->setAccessibleName(QStringLiteral("Stacje wykazu"));
    GStations->setModel(FStationModel);
    GStations->setSelectionBehavior(QAbstractItemView::SelectRows);
    GStations->setSelectionMode(QAbstractItemView::SingleSelection);
    GStations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GStations->verticalHeader()->hide();
    // Only the number and name columns of the station model stay visible; every other column is
    // hidden, however many the model has.
    for (int column = 0; column < FStationModel->columnCount(); ++column)
        GStations->setColumnHidden(column, column != StationTableModel::NumberColumn
                                               && column != StationTableModel::NameColumn);
    GStations->horizontalHeader()->setStretchLastSection(true);

    BAdd = MakeButton(QStringLiteral("&Dodaj >"), "BAdd", QStringLiteral("Dodaj stację"), this);
    BRemove = MakeButton(QStringLiteral("< &Usuń"), "BRemove", QStringLiteral("Usuń stację"), this);
    BUp = MakeButton(QStringLiteral("W &górę"), "BUp", QStringLiteral("Przesuń w górę"), this);
    BDown = MakeButton(QStringLiteral("W d&ół"), "BDown", QStringLiteral("Przesuń w dół"), this);
    BFromFile = MakeButton(QStringLiteral("Z &pliku..."), "BFromFile", QStringLiteral("Dodaj stacje z pliku"), this);

    LChosenCount = new QLabel(this);
    LChosenCount->setObjectName(QStringLiteral("LChosenCount"));
    LChosen = new QListWidget(this);
    LChosen->setObjectName(QStringLiteral("LChosen"));
    LChosen->setAccessibleName(QStringLiteral("Wybrane stacje"));
    LChosenCount->setBuddy(LChosen);

    auto *shapeBox = new QGroupBox(QStringLiteral("Postać tabeli"), this);
    shapeBox->setObjectName(QStringLiteral("GBShape"));
    RBTriangle = new QRadioButton(QStringLiteral("&Trójkąt"), shapeBox);
    RBTriangle->setObjectName(QStringLiteral("RBTriangle"));
    RBTriangle->setAccessibleName(QStringLiteral("Trójkąt"));
    RBTriangle->setToolTip(QStringLiteral("Jedna odległość dla każdej pary stacji"));
    RBTriangle->setChecked(true);
    RBMatrix = new QRadioButton(QStringLiteral("Pełna &macierz"), shapeBox);
    RBMatrix->setObjectName(QStringLiteral("RBMatrix"));
    RBMatrix->setAccessibleName(QStringLiteral("Pełna macierz"));
    RBMatrix->setToolTip(QStringLiteral("Odległości w obu kierunkach każdej pary stacji"));
    auto *shapeLayout = new QVBoxLayout(shapeBox);
    shapeLayout->addWidget(RBTriangle);
    shapeLayout->addWidget(RBMatrix);
    BCompute = MakeButton(QStringLiteral("&Oblicz"), "BCompute", QStringLiteral("Oblicz"), this);

    // The table: number and name name each row, the columns are headed by the numbers.
    FTableModel = new DistanceTableModel(this);
    GTable = new QTableView(this);
    GTable->setObjectName(QStringLiteral("GTable"));
    GTable->setAccessibleName(QStringLiteral("Tabela odległości"));
    GTable->setModel(FTableModel);
    GTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    GTable->verticalHeader()->hide();
    InstallTableCopyAction(GTable);

    for (const TReportFormatInfo &format : ReportFormats()) {
        QPushButton *button = MakeButton(format.Command, "", format.DialogCaption, this);
        // The object name comes from the format's suffix without its first character, upper-cased:
        // a suffix ".csv" gives BSaveCSV.
        button->setObjectName(QStringLiteral("BSave") + format.Suffix.mid(1).toUpper());
        // Saving stays disabled until a first table has been computed; Compute enables every save
        // button.
        button->setEnabled(false);
        // The format is captured by value, so each button keeps its own format after the loop has
        // moved on.
        connect(button, &QPushButton::clicked, this, [this, f = format.Format] { RunCommand([this, f] { Save(f); }); });
        BSave << button;
    }
    BClose = MakeButton(QStringLiteral("Zamknij"), "BClose", QStringLiteral("Zamknij"), this);

    // Layout: picking on top (the list's stations, the buttons, the chosen ones, the shape),
    // the table below; the splitter gives the table the room it needs.
    auto *top = new QWidget(this);
    auto *pickLayout = new QHBoxLayout(top);
    pickLayout->setContentsMargins(0, 0, 0, 0);
    auto *listColumn = new QVBoxLayout;
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(EFilter);
    listColumn->addLayout(filterRow);
    listColumn->addWidget(GStations);
    pickLayout->addLayout(listColumn, 3);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {BAdd, BRemove, BUp, BDown, BFromFile})
        buttons->addWidget(button);
    buttons->addStretch();
    pickLayout->addLayout(buttons);
    auto *chosenColumn = new QVBoxLayout;
    chosenColumn->addWidget(LChosenCount);
    chosenColumn->addWidget(LChosen);
    pickLayout->addLayout(chosenColumn, 2);
    auto *computeColumn = new QVBoxLayout;
    computeColumn->addWidget(shapeBox);
    computeColumn->addWidget(BCompute);
    computeColumn->addStretch();
    pickLayout->addLayout(computeColumn);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("SSplitter"));
    splitter->addWidget(top);
    splitter->addWidget(GTable);
    // The table (index 1) gets stretch 2 while the top keeps the default, so extra height goes to
    // the table.
    splitter->setStretchFactor(1, 2);
    auto *bottom = new QHBoxLayout;
    for (QPushButton *button : BSave)
        bottom->addWidget(button);
    bottom->addStretch();
    bottom->addWidget(BClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(bottom);

    connect(EFilter, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    connect(BAdd, &QPushButton::clicked, this, [this] { RunCommand([this] { AddCurrentStation(); }); });
    connect(GStations, &QTableView::doubleClicked, this, [this] { RunCommand([this] { AddCurrentStation(); }); });
    connect(BRemove, &QPushButton::clicked, this, [this] { RemoveChosen(); });
    connect(BUp, &QPushButton::clicked, this, [this] { MoveChosen(-1); });
    connect(BDown, &QPushButton::clicked, this, [this] { MoveChosen(1); });
    connect(BFromFile, &QPushButton::clicked, this, [this] { RunCommand([this] { AskFile(); }); });
    connect(BCompute, &QPushButton::clicked, this, [this] { RunCommand([this] { Compute(); }); });
    connect(BClose, &QPushButton::clicked, this, &QDialog::accept);
    // Every change of the current chosen row re-runs UpdateButtons, which keeps the up, down and
    // remove buttons in step.
    connect(LChosen, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    // Key presses in these three widgets pass through eventFilter below, which handles Enter, Down
    // and Delete.
    EFilter->installEventFilter(this);
    GStations->installEventFilter(this);
    LChosen->installEventFilter(this);

    AskOpenFileName = [this](const QString &ACaption, const QString &AFilter) {
        return QFileDialog::getOpenFileName(this, ACaption, QDir::homePath(), AFilter);
    };
    AskSaveFileName = [this](const QString &ACaption, const QString &ASuggested, const QString &AFilter) {
        return QFileDialog::getSaveFileName(this, ACaption, ASuggested, AFilter);
    };

    // The first filter pass fills the station grid before the buttons are evaluated, because BAdd
    // depends on the grid having rows.
    ApplyFilter();
    UpdateButtons();
    EFilter->setFocus();
    FitWindowToScreen(this, QSize(1100, 620));
}

DistanceTableWindow::~DistanceTableWindow() = default;

const TDysReport &DistanceTableWindow::Report() const
{
    return FTableModel->Report();
}

void DistanceTableWindow::ApplyFilter()
{
    // Digits look for the number, anything else for the name (the station grid's rule).
    const QString typed = EFilter->text().trimmed();
    TWOTStationFilter filter;
    // The text counts as a number only when it is non-empty and every character is a digit: "12a"
    // or an empty field goes to the name filter.
    const bool digits = !typed.isEmpty() && std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
    if (digits)
        filter.SetNumber(typed);
    else
        filter.SetName(WOTUpperName(typed));
    FStationModel->SetRows(WOTStationRows(*FStations, filter, TWOTStationOrder{ssName, true}));
    // The list shows every name the text is in, as the station grid does; Enter takes the
    // first name that begins with it ("wroc": WROCŁAW, not INOWROCŁAW above it).
    int current = 0;
    // The begins-with search runs only for a name; with digits or an empty field, the first row
    // (0) stays current.
    if (!digits && !typed.isEmpty())
        for (int row = 0; row < FStationModel->rowCount(); ++row)
            if (const TWOTStationData *station = FStationModel->StationAt(row);
                station && WOTNameStartsWith(station->Nazwa(), WOTUpperName(typed))) {
                current = row;
                break;
            }
    // On an empty grid no current index is set, and UpdateButtons then disables BAdd.
    if (FStationModel->rowCount() > 0)
        GStations->setCurrentIndex(FStationModel->index(current, StationTableModel::NameColumn));
    UpdateButtons();
}

QList<int> DistanceTableWindow::ChosenIds() const
{
    QList<int> ids;
    for (int row = 0; row < LChosen->count(); ++row)
        ids << LChosen->item(row)->data(Qt::UserRole).toInt();
    return ids;
}

void DistanceTableWindow::AddStations(const QList<int> &AIds)
{
    // Duplicates are dropped against both the current list and earlier ids of AIds: with 5 chosen
    // and AIds {5, 7, 7}, only 7 is added.
    QList<int> chosen = ChosenIds();
    QList<int> added;
    for (const int id : AIds)
        if (!chosen.contains(id) && !added.contains(id))
            added << id;
    // The count is checked before any item is made, so a refusal leaves the list as it was. Ids
    // the list does not hold are still counted here, although the loop below skips them.
    DistanceTable::CheckStationCount(static_cast<int>(chosen.size() + added.size()));
    for (const int id : added) {
        const TWOTStationData *station = FStations->FindById(id);
        if (!station)
            continue;
        auto *item = new QListWidgetItem(StationLabel(*station), LChosen);
        item->setData(Qt::UserRole, id);
    }
    if (!added.isEmpty()) {
        // The last added station becomes current, and chosenChanged fires once per call rather
        // than once per station; nothing is emitted when every id was already chosen.
        LChosen->setCurrentRow(LChosen->count() - 1);
        UpdateButtons();
        emit chosenChanged();
    }
}

void DistanceTableWindow::AddCurrentStation()
{
    // With no current row, the index row is -1; only a non-null station is added.
    const TWOTStationData *station = FStationModel->StationAt(GStations->currentIndex().row());
    if (station)
        AddStations({station->Id()});
    // The next station is typed over the last one's text: a clerk adds station after station
    // without clearing the field.
    EFilter->selectAll();
}

void DistanceTableWindow::RemoveChosen()
{
    const int row = LChosen->currentRow();
    if (row < 0)
        return;
    delete LChosen->takeItem(row);
    // The same row now holds the next station. After the last row is removed, the new last row
    // becomes current, and an empty list gets -1. UpdateButtons is called explicitly because the
    // current row number may not change.
    LChosen->setCurrentRow(std::min(row, LChosen->count() - 1));
    UpdateButtons();
    emit chosenChanged();
}

void DistanceTableWindow::MoveChosen(int AStep)
{
    const int row = LChosen->currentRow();
    const int to = row + AStep;
    // Moves past either end are ignored: row 0 with step -1 gives -1, and the last row with step 1
    // gives count.
    if (row < 0 || to < 0 || to >= LChosen->count())
        return;
    LChosen->insertItem(to, LChosen->takeItem(row));
    LChosen->setCurrentRow(to);
    emit chosenChanged();
}

void DistanceTableWindow::AskFile()
{
    const QString file = AskOpenFileName(QStringLiteral("Stacje z pliku"),
                                         QStringLiteral("Pliki tekstowe i CSV (*.txt *.csv);;Wszystkie pliki (*)"));
    if (!file.isEmpty())
        AddStationsFromFile(file);
}

void DistanceTableWindow::AddStationsFromFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw MvException(QStringLiteral("Nie można otworzyć pliku: %1").arg(AFileName));
    // The size check runs after opening, so a missing file is reported as unopenable and an
    // oversized one is refused before any line is read.
    if (file.size() > MaxStationFileBytes)
        throw MvException(QStringLiteral("Plik %1 jest za duży na listę stacji.").arg(AFileName));
    QList<int> ids;
    int n = 0;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        // n counts every line, blank ones too, so a refusal names the line's position in the file.
        ++n;
        // Three leading bytes are matched on the first line only and dropped, so they do not
        // become part of the first station's text.
        if (n == 1 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        // One station a line, or the first field of a CSV line.
        QString text = QString::fromUtf8(bytes).section(u';', 0, 0).trimmed();
        // A quoted field loses its outer quotes, and doubled quotes become single ones: the field
        // "A""B" gives A"B.
        if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
            text = text.mid(1, text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        if (text.isEmpty())
            continue;
        bool number = false;
        const int value = text.toInt(&number);
        const TWOTStationData *station = number ? FStations->FindByNumber(value) : FStations->FindByName(text.toUpper());
        // The first unknown station aborts the whole file before AddStations runs, so no station
        // from it is added.
        if (!station)
            throw MvException(QStringLiteral("Wiersz %1 pliku %2: nie ma w wykazie stacji %3.")
                              .arg(QString::number(n), AFileName, text));
        ids << station->Id();
    }
    // All ids go through AddStations, which drops duplicates and applies the station limit to the
    // file as a whole.
    AddStations(ids);
}

bool DistanceTableWindow::Compute()
{
    const QList<int> ids = ChosenIds();
    // Through BCompute this is reached only with two or more stations, since UpdateButtons enables
    // it only then; the check covers direct calls.
    if (ids.size() < 2) {
        ShowInformation(this, QStringLiteral("Wybierz co najmniej dwie stacje."));
        return false;
    }
    const DistanceTableShape shape = RBMatrix->isChecked() ? DistanceTableShape::Matrix : DistanceTableShape::Triangle;
    const int total = DistanceTable::PairCount(shape, static_cast<int>(ids.size()));
    // The date is read once on the GUI thread and copied into the worker, so the source and the
    // report's "Na dzień" line use the same day.
    const QDate day = FData.CurrentDate();

    // The worker computes over a connection of its own on the list the window holds; the
    // window's thread keeps drawing and answers "Anuluj".
    std::unique_ptr<TDMWOT> connection;
    std::unique_ptr<TWOTListSource> source;
    std::unique_ptr<DistanceTable> table;
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    bool finished = false;
    std::exception_ptr failure;
    // The list's id index (the one thing a reader of the list writes, on first use) is
    // built here, before two threads read the list.
    FStations->IndexOfId(0);
    // The worker captures these locals by reference. They outlive the thread because the function
    // waits for it (worker->wait) before reading or destroying any of them.
    QThread *worker = QThread::create([&] {
        try {
            connection = FData.NewConnection();
            source = std::make_unique<TWOTListSource>(FStations, day, *connection);
            table = std::make_unique<DistanceTable>(*source);
            // The callback only publishes the pair count through the atomic done, and returns
            // false once stop is set; this is how "Anuluj" reaches the computation. finished
            // records whether the computation ran to the end.
            finished = table->Compute(ids, shape, [&](int ADone, int) {
                done = ADone;
                return !stop;
            });
        } catch (...) {
            // An exception cannot cross the thread, so it is stored here and rethrown on the GUI
            // thread after the wait.
            failure = std::current_exception();
        }
        // The connection ends on the thread that used it.
        connection.reset();
    });
    QProgressDialog progress(QStringLiteral("Obliczanie odległości między %1 parami stacji...").arg(total),
                             QStringLiteral("Anuluj"), 0, total, this);
    progress.setObjectName(QStringLiteral("FProgress"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the work lasts over 300 ms. With autoReset and autoClose off, it
    // neither resets nor closes itself when the value reaches the maximum before the worker has
    // ended.
    progress.setMinimumDuration(300);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    QEventLoop loop;
    QTimer tick;
    // Polling every 50 ms keeps the GUI thread the only one touching the dialog; the worker writes
    // only the atomics.
    connect(&tick, &QTimer::timeout, &progress, [&] {
        progress.setValue(done);
        if (progress.wasCanceled())
            stop = true;
    });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    {
        TBusyCursor busy;
        tick.start(50);
        worker->start();
        // The local event loop keeps the window drawing and the cancel button live until the
        // thread's finished signal quits it. wait then ensures the thread body has returned before
        // its results are used.
        loop.exec();
        tick.stop();
        worker->wait();
    }
    // QThread::create gives a thread without a parent, so it is deleted here once it has stopped.
    delete worker;
    progress.close();
    if (failure)
        std::rethrow_exception(failure);
    // On cancel, the previous table, its model and the save buttons stay as they were.
    if (!finished)
        return false;

    const QString dayFormat = QStringLiteral("dd-MM-yyyy");
    const TDysReport report = table->Report({
        {QStringLiteral("Program"), FProgramName},
        {QStringLiteral("Wykaz WOT obowiązujący od"), FData.CurrentPeriodBegin().toString(dayFormat)},
        {QStringLiteral("Na dzień"), day.toString(dayFormat)},
    });
    QList<QStringList> reasons;
    // The reasons form a Count x Count grid in table order, which DistanceTableModel indexes by
    // row and by view column minus the heading columns.
    for (int row = 0; row < table->Count(); ++row) {
        QStringList line;
        for (int column = 0; column < table->Count(); ++column)
            line << table->Cell(row, column).ReasonText;
        reasons << line;
    }
    FTableModel->SetTable(report, reasons);
    // The cells are as wide as a station number; the name column as its longest name.
    const int cellWidth = GTable->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8;
    GTable->horizontalHeader()->setDefaultSectionSize(cellWidth);
    GTable->resizeColumnToContents(0);
    GTable->resizeColumnToContents(1);
    for (QPushButton *button : BSave)
        button->setEnabled(true);
    // A warning from the computation is shown only after the new table is already in view.
    if (!table->Warning().isEmpty())
        ShowInformation(this, table->Warning());
    emit tableComputed();
    return true;
}

void DistanceTableWindow::Save(TReportFormat AFormat)
{
    // The model holds its own assigned copy of the report, so saving writes what is displayed.
    const TDysReport &report = Report();
    if (report.IsEmpty())
        return;
    const TReportFormatInfo &format = ReportFormatInfo(AFormat);
    const QString file = AskSaveFileName(
        format.DialogCaption, SuggestedReportFileName(report, FData.CurrentDate(), QDir::homePath(), AFormat),
        format.Filter);
    // An empty name means the save dialog was cancelled.
    if (file.isEmpty())
        return;
    TBusyCursor busy;
    SaveReport(report, AFormat, file);
}

void DistanceTableWindow::UpdateButtons()
{
    const int row = LChosen->currentRow();
    BAdd->setEnabled(FStationModel->rowCount() > 0);
    BRemove->setEnabled(row >= 0);
    BUp->setEnabled(row > 0);
    BDown->setEnabled(row >= 0 && row + 1 < LChosen->count());
    BCompute->setEnabled(LChosen->count() >= 2);
    // The count reads "chosen of maximum", for example 3 of DistanceTable::MaxStations. Its &
    // gives the mnemonic that focuses LChosen through setBuddy.
    LChosenCount->setText(QStringLiteral("&Wybrane stacje (%1 z %2):")
                              .arg(LChosen->count())
                              .arg(DistanceTable::MaxStations));
}

bool DistanceTableWindow::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only key presses are intercepted; every other event takes the normal path.
    if (AEvent->type() != QEvent::KeyPress)
        return QDialog::eventFilter(AWatched, AEvent);
    const auto *key = static_cast<QKeyEvent *>(AEvent);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in the filter or the list of stations adds the current station; Down leaves the
    // filter for the list; Delete removes a chosen station.
    if ((AWatched == EFilter || AWatched == GStations) && enter) {
        RunCommand([this] { AddCurrentStation(); });
        // Returning true swallows the key, so neither the watched widget nor the dialog also
        // reacts to Enter.
        return true;
    }
    if (AWatched == EFilter && key->key() == Qt::Key_Down) {
        GStations->setFocus();
        return true;
    }
    if (AWatched == LChosen && key->key() == Qt::Key_Delete) {
        RemoveChosen();
        return true;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}
