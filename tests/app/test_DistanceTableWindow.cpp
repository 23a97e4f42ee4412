// The "Tabela odległości" window over the sample list, driven as a user drives it: typing a
// filter, adding stations with keys and the mouse, ordering them, computing, the 200 limit;
// its rows against the workflow and against the tool's "table" for the same stations; and
// the printed sheet of a wide table split into page-wide slices.

#include "AppTestSupport.h"
#include "PdfText.h"
#include "CliRunner.h"
#include "DistanceTableWindow.h"
#include "DysCsv.h"
#include "ReportExport.h"
#include "StationTableModel.h"
#include "TestNetwork.h"
#include "compute/DistanceTable.h"
#include "uReport.h"

#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTextDocument>

namespace {

const QDate Day(2026, 12, 12);
const int Kutno = 30110;
const int PoznanGlowny = 30234;
const int KrakowGlowny = 40304;
const int WarszawaCentralna = 50012;

class DistanceTableWindowTest : public TAppWindowTest {
protected:
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        Data = std::make_unique<TDMWOT>();
        Data->SetDBNazwaPliku(FbTestSampleDatabase());
        Data->PrepareDatabase();
        Data->ConnectWithDatabase();
        Data->ReadWOTData(Day);
        Window = std::make_unique<DistanceTableWindow>(*Data, QStringLiteral("Dystanser test"));
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    void TearDown() override
    {
        Window.reset();
        Data.reset();
        TAppWindowTest::TearDown();
    }

    int IdOf(int ANumber) const { return Data->Stations()->FindByNumber(ANumber)->Id(); }
    QList<int> IdsOf(const QList<int> &ANumbers) const
    {
        QList<int> ids;
        for (int number : ANumbers)
            ids << IdOf(number);
        return ids;
    }
    // The table of the workflow itself for the stations.
    TDysReport WorkflowReport(const QList<int> &AIds, DistanceTableShape AShape) const
    {
        DistanceTable table(*Data);
        EXPECT_TRUE(table.Compute(AIds, AShape));
        return table.Report({});
    }
    // What the view shows, row by row.
    QList<QStringList> ShownRows() const
    {
        const QAbstractItemModel *model = Window->GTable->model();
        QList<QStringList> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                row << model->index(r, c).data().toString();
            rows << row;
        }
        return rows;
    }

    std::unique_ptr<TDMWOT> Data;
    std::unique_ptr<DistanceTableWindow> Window;
};

TEST_F(DistanceTableWindowTest, ControlsAreNamedForScreenReadersAndHelpIsItsTopic)
{
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tabela odległości"));
    EXPECT_EQ(HelpContext(Window.get()), hcDistanceTable);
    QList<QWidget *> controls{Window->EFilter, Window->GStations, Window->LChosen,  Window->BAdd,
                              Window->BRemove, Window->BUp,       Window->BDown,    Window->BFromFile,
                              Window->RBTriangle, Window->RBMatrix, Window->BCompute, Window->GTable,
                              Window->BClose};
    for (QPushButton *save : Window->BSave)
        controls << save;
    for (const QWidget *control : controls) {
        EXPECT_FALSE(control->objectName().isEmpty()) << control->metaObject()->className();
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    ASSERT_EQ(Window->BSave.size(), ReportFormats().size());
    for (int i = 0; i < Window->BSave.size(); ++i)
        EXPECT_EQ(Window->BSave[i]->text(), ReportFormats()[i].Command);
}

// Typing narrows the stations; Enter in the filter adds the one found, a double click adds
// another, the buttons and Delete order and remove them; the table is computed by a click.
TEST_F(DistanceTableWindowTest, StationsAreChosenWithKeysAndMouseAndTheTableIsTheWorkflows)
{
    QSignalSpy chosen(Window.get(), &DistanceTableWindow::chosenChanged);
    QSignalSpy computed(Window.get(), &DistanceTableWindow::tableComputed);
    EXPECT_FALSE(Window->BCompute->isEnabled());

    QTest::keyClicks(Window->EFilter, QStringLiteral("krakow g"));
    ASSERT_EQ(Window->GStations->model()->rowCount(), 1);
    QTest::keyClick(Window->EFilter, Qt::Key_Return);
    EXPECT_EQ(Window->ChosenIds(), IdsOf({KrakowGlowny}));

    Window->EFilter->clear();
    QTest::keyClicks(Window->EFilter, QStringLiteral("050012"));
    ASSERT_EQ(Window->GStations->model()->rowCount(), 1);
    const QModelIndex found = Window->GStations->model()->index(0, StationTableModel::NameColumn);
    const QPoint at = Window->GStations->visualRect(found).center();
    QTest::mouseClick(Window->GStations->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(Window->GStations->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Window->ChosenIds(), IdsOf({KrakowGlowny, WarszawaCentralna}));

    Window->EFilter->clear();
    QTest::keyClicks(Window->EFilter, QStringLiteral("kutno"));
    QTest::mouseClick(Window->BAdd, Qt::LeftButton);
    // The same station again changes nothing.
    QTest::mouseClick(Window->BAdd, Qt::LeftButton);
    Window->EFilter->clear();
    QTest::keyClicks(Window->EFilter, QStringLiteral("poznan gl"));
    QTest::keyClick(Window->EFilter, Qt::Key_Enter);
    EXPECT_EQ(Window->ChosenIds(), IdsOf({KrakowGlowny, WarszawaCentralna, Kutno, PoznanGlowny}));
    EXPECT_EQ(chosen.count(), 4);

    // Poznań up before Kutno, then Warszawa removed by Delete.
    QTest::mouseClick(Window->BUp, Qt::LeftButton);
    EXPECT_EQ(Window->ChosenIds(), IdsOf({KrakowGlowny, WarszawaCentralna, PoznanGlowny, Kutno}));
    Window->LChosen->setCurrentRow(1);
    Window->LChosen->setFocus();
    QTest::keyClick(Window->LChosen, Qt::Key_Delete);
    EXPECT_EQ(Window->ChosenIds(), IdsOf({KrakowGlowny, PoznanGlowny, Kutno}));
    Window->LChosen->setCurrentRow(2);
    QTest::mouseClick(Window->BDown, Qt::LeftButton); // the last one stays last
    EXPECT_EQ(Window->ChosenIds(), IdsOf({KrakowGlowny, PoznanGlowny, Kutno}));

    for (const DistanceTableShape shape : {DistanceTableShape::Triangle, DistanceTableShape::Matrix}) {
        QTest::mouseClick(shape == DistanceTableShape::Matrix ? Window->RBMatrix : Window->RBTriangle, Qt::LeftButton);
        ASSERT_TRUE(Window->BCompute->isEnabled());
        QTest::mouseClick(Window->BCompute, Qt::LeftButton);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        const TDysReport expected = WorkflowReport(Window->ChosenIds(), shape);
        EXPECT_EQ(ShownRows(), expected.Rows);
        EXPECT_EQ(Window->Report().Header, expected.Header);
        EXPECT_EQ(Window->Report().Fact(QStringLiteral("Program")), QStringLiteral("Dystanser test"));
        EXPECT_EQ(Window->Report().Fact(QStringLiteral("Na dzień")), QStringLiteral("12-12-2026"));
        for (QPushButton *save : Window->BSave)
            EXPECT_TRUE(save->isEnabled());
    }
    EXPECT_EQ(computed.count(), 2);
    // The matrix: the rows' stations first, a cell per chosen station.
    EXPECT_EQ(ShownRows().value(0).mid(0, 2), (QStringList{QStringLiteral("040304"), QStringLiteral("KRAKÓW GŁÓWNY")}));
}

// The window's rows are the tool's: the same stations to "dystanser-cli table --format csv".
// The list shows every name the text is in; Enter takes the first that begins with it.
TEST_F(DistanceTableWindowTest, EnterTakesTheFirstNameThatBeginsWithTheText)
{
    const struct {
        const char *Typed;
        int Taken;
    } cases[] = {{"wroc", 80546}, {"lodz", 90254}, {"inowr", 70083}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        Window->EFilter->setFocus();
        Window->EFilter->selectAll();
        QTest::keyClicks(Window->EFilter, QString::fromLatin1(c.Typed));
        QTest::keyClick(Window->EFilter, Qt::Key_Return);
        ASSERT_FALSE(Window->ChosenIds().isEmpty());
        EXPECT_EQ(Window->ChosenIds().last(), IdOf(c.Taken));
        // The field is typed over by the next station.
        EXPECT_EQ(Window->EFilter->selectedText(), QString::fromLatin1(c.Typed));
    }
}

TEST_F(DistanceTableWindowTest, TheRowsAreTheToolsForTheSameStations)
{
    Window->AddStations(IdsOf({WarszawaCentralna, KrakowGlowny, Kutno, PoznanGlowny}));
    for (const bool matrix : {false, true}) {
        Window->RBMatrix->setChecked(matrix);
        Window->RBTriangle->setChecked(!matrix);
        ASSERT_TRUE(Window->Compute());
        QStringList args{"--db", FbTestSampleDatabase(), "--date", Day.toString(Qt::ISODate), "--format", "csv",
                         "table", "050012", "040304", "030110", "Poznań Główny"};
        if (matrix)
            args << "--matrix";
        const TCliResult cli = RunCli(args);
        ASSERT_EQ(cli.ExitCode, 0) << cli.Err.toStdString();
        QList<QStringList> lines;
        for (const QString &line : cli.Out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << line.split(u';');
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.takeFirst(), Window->Report().Header);
        EXPECT_EQ(lines, ShownRows());
    }
}

// A 201st station is refused with the limit named, in every way of adding; 200 are taken.
TEST_F(DistanceTableWindowTest, MoreThanTwoHundredStationsAreRefused)
{
    const TWOTStationsList &list = *Data->Stations();
    QList<int> ids;
    for (int i = 0; ids.size() < 201 && i < list.Count(); ++i)
        if (!ids.contains(list.Items(i)->Id()))
            ids << list.Items(i)->Id();
    ASSERT_EQ(ids.size(), 201);
    const QString refusal = QStringLiteral("Tabela odległości może objąć najwyżej 200 stacji (wybrano: 201).");
    EXPECT_EQ(ExceptionMessage([&] { Window->AddStations(ids); }), refusal);
    EXPECT_TRUE(Window->ChosenIds().isEmpty()) << "nothing of a refused selection is added";
    Window->AddStations(ids.mid(0, 200));
    EXPECT_EQ(Window->ChosenIds().size(), 200);
    EXPECT_EQ(Window->LChosenCount->text(), QStringLiteral("&Wybrane stacje (200 z 200):"));

    // The next one, typed and added with Enter, is refused in a message.
    const TWOTStationData *next = list.FindById(ids.last());
    QTest::keyClicks(Window->EFilter, next->NumerAsString());
    QTest::keyClick(Window->EFilter, Qt::Key_Return);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), refusal);
    EXPECT_EQ(Window->ChosenIds().size(), 200);
}

// A file of stations: one a line, or the first field of a CSV line; a station the list does
// not hold is named with its line, and nothing is added.
TEST_F(DistanceTableWindowTest, StationsComeFromAFile)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("stacje.csv"));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF" "050012;Warszawa\r\n\r\nKraków Główny\n\"030110\";x\n");
    file.close();
    Window->AskOpenFileName = [&](const QString &, const QString &) { return good; };
    QTest::mouseClick(Window->BFromFile, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(Window->ChosenIds(), IdsOf({WarszawaCentralna, KrakowGlowny, Kutno}));

    const QString bad = dir.filePath(QStringLiteral("zle.txt"));
    QFile badFile(bad);
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    badFile.write("030234\nNie Ma Takiej\n");
    badFile.close();
    EXPECT_EQ(ExceptionMessage([&] { Window->AddStationsFromFile(bad); }),
              QStringLiteral("Wiersz 2 pliku %1: nie ma w wykazie stacji Nie Ma Takiej.").arg(bad));
    EXPECT_EQ(Window->ChosenIds().size(), 3);
}

// Saved in every format through the one table of formats; the CSV holds the shown rows.
TEST_F(DistanceTableWindowTest, SavesInEveryFormat)
{
    Window->AddStations(IdsOf({WarszawaCentralna, KrakowGlowny, Kutno}));
    ASSERT_TRUE(Window->Compute());
    QTemporaryDir dir;
    for (int i = 0; i < ReportFormats().size(); ++i) {
        const QString name = dir.filePath(QStringLiteral("tabela") + ReportFormats()[i].Suffix);
        Window->AskSaveFileName = [&](const QString &, const QString &ASuggested, const QString &) {
            EXPECT_TRUE(ASuggested.contains(QStringLiteral("2026-12-12")) || ASuggested.contains(QStringLiteral("12-12-2026")))
                << ASuggested.toStdString();
            return name;
        };
        QTest::mouseClick(Window->BSave[i], Qt::LeftButton);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        EXPECT_GT(QFileInfo(name).size(), 0) << name.toStdString();
    }
    QFile csv(dir.filePath(QStringLiteral("tabela.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(ShownRows().value(1).join(u';'))) << text.toStdString();
}

// A table wider than a page: landscape, the columns in page-wide slices, each slice on pages
// of its own that repeat the naming columns and the heading; a sheet of the other windows
// keeps its one table.
TEST_F(DistanceTableWindowTest, AWideTableIsPrintedInSlicesRepeatingTheHeading)
{
    const TWOTStationsList &list = *Data->Stations();
    QList<int> ids;
    for (int i = 0; ids.size() < 40 && i < list.Count(); i += 3)
        ids << list.Items(i)->Id();
    TDysReport report = WorkflowReport(ids, DistanceTableShape::Matrix);
    const QList<QList<int>> slices = ReportColumnSlices(report);
    ASSERT_EQ(slices.size(), 4); // 40 columns: 10 each
    for (const QList<int> &slice : slices) {
        EXPECT_EQ(slice.mid(0, 2), (QList<int>{0, 1}));
        EXPECT_LE(slice.size(), 2 + ReportSliceColumns);
    }
    EXPECT_EQ(slices[1].value(2), 2 + ReportSliceColumns);
    EXPECT_EQ(slices.last().last(), report.Header.size() - 1);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tabela.pdf"));
    SaveReport(report, TReportFormat::Pdf, pdf);
    const QStringList pages = PdfPages(pdf);
    if (pages.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_GE(pages.size(), slices.size());
    // Every page starts from the naming columns' heading; each slice's first column number is
    // on its pages, and the last station's row is on the last page of each slice.
    int slice = -1;
    for (int p = 0; p < pages.size(); ++p) {
        const QString &page = pages[p];
        if (page.contains(QStringLiteral("Kolumny ")))
            ++slice;
        ASSERT_GE(slice, 0) << "page " << p + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Numer")) && page.contains(QStringLiteral("Stacja"))) << "page " << p + 1;
        EXPECT_TRUE(page.contains(report.Header[slices[slice].value(2)])) << "page " << p + 1;
    }
    EXPECT_EQ(slice + 1, slices.size());
    for (const QString &heading : report.Header)
        EXPECT_TRUE(pages.join(u' ').contains(heading)) << heading.toStdString();

    // A sheet without naming columns is not split.
    report.RowHeadingColumns = 0;
    EXPECT_EQ(ReportColumnSlices(report).size(), 1);
    EXPECT_FALSE(ReportHtml(report).contains(QStringLiteral("Kolumny ")));
}

} // namespace
