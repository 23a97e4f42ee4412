// Results leaving the main window (print, PDF, CSV, Excel), another list opened from the window and
// a new list imported from it, over the sample list.

#include "AppTestSupport.h"
#include "PdfText.h"
#include "setup/DysConfig.h"
#include "FbTestDatabase.h"
#include "DysCsv.h"
#include "import/WOTImporter.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"
#include "uFrStacje.h"
#include "uFrWynik.h"
#include "uFrWynikiGrid.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uImportWOT.h"
#include "uMainForm.h"
#include "uReport.h"
#include "KilometreField.h"
#include "StationNumberEdit.h"
#include "MvGridView.h"
#include "GridTableModel.h"
#include "MvStatusBar.h"
#include "XlsxReadBack.h"

#include <QAccessible>
#include <algorithm>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextDocument>
#include <QMenuBar>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Numbers of the two stations in the sample list used for the default relation.
const int Kutno = 30110;
const int Koluszki = 10194;
// The calculation date the sample window is opened on, and the date ListOf reads.
const QDate Day(2026, 12, 12);
// Directory with the sample list's CSV source, used by the import tests.
const QString SampleCsv = QStringLiteral(DYS_SOURCE_DIR "/db/sample/csv");

// Reads a CSV file as written by the program and parses it with DysCsv::Parse. A file that cannot
// be opened gives an empty list. When AHasBom is given, it is set to whether the bytes start with
// the UTF-8 byte order mark EF BB BF.
QList<QStringList> CsvFile(const QString &AFile, bool *AHasBom = nullptr)
{
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (AHasBom)
        *AHasBom = bytes.startsWith("\xEF\xBB\xBF");
    return DysCsv::Parse(QString::fromUtf8(bytes));
}

class MainFormExportTest : public TSampleMainWindowTest {
protected:
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        OpenSampleWindow(Day);
        // Save dialogs are replaced by a callback that returns SaveAs, so each test picks the
        // target by assigning it before a trigger.
        Form->AskSaveFileName = [this](const QString &, const QString &, const QString &) { return SaveAs; };
        // The print preview is replaced by collecting the report, so printing opens no window.
        Form->ShowPrintPreview = [this](const TDysReport &AReport) { Previewed << AReport; };
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        // The concrete page frames are found inside their sheets so the tests can reach their
        // fields and grids.
        Minimal = Form->TSDistanceMin->findChild<TFrOdlegloscMinimalna *>();
        Real = Form->TSDistanceReal->findChild<TFrOdlegloscRzeczywista *>();
        Stations = Form->TSStations->findChild<TFrStacje *>();
        ASSERT_TRUE(Minimal && Real && Stations);
    }
    // A relation (Koluszki - Kutno unless told) typed into the entry frames of a distance
    // page, shown.
    void Relation(TFrOdleglosci *APage, QWidget *ASheet, const char *ANumber1 = "010194",
                  const char *ANumber2 = "030110")
    {
        // The sheet is made current before typing. Each number is typed into the frame's number
        // edit after giving it focus as Tab would, e.g. "010194" is read back as station 10194,
        // Koluszki.
        Form->PCPages->setCurrentWidget(ASheet);
        for (auto [frame, number] : {std::pair{APage->FrStacja1, ANumber1}, std::pair{APage->FrStacja2, ANumber2}}) {
            frame->NENumer->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(frame->NENumer, QString::fromLatin1(number));
        }
        ASSERT_EQ(APage->FrStacja1->StationNumber(), QString::fromLatin1(ANumber1).toInt());
        ASSERT_EQ(APage->FrStacja2->StationNumber(), QString::fromLatin1(ANumber2).toInt());
    }
    // The grid's rows as the CSV must give them: numbers without group separators.
    static QList<QStringList> GridRows(const TMvGridView *AGrid)
    {
        // The header row first, then every grid row with PlainNumber applied to each cell, so
        // grouped figures compare equal to the CSV's plain ones.
        QList<QStringList> rows = {AGrid->HeaderTexts()};
        for (QStringList row : AGrid->RowTexts()) {
            for (QString &cell : row)
                cell = DysCsv::PlainNumber(cell);
            rows << row;
        }
        return rows;
    }

    // Target path returned by the save callback set in SetUp.
    QString SaveAs;
    // Reports the replaced print preview received, in order.
    QList<TDysReport> Previewed;
    TFrOdlegloscMinimalna *Minimal = nullptr;
    TFrOdlegloscRzeczywista *Real = nullptr;
    TFrStacje *Stations = nullptr;
};

TEST_F(MainFormExportTest, TheActionsMenuOffersPrintPdfCsvExcelOpenAndImport)
{
    // The Akcje menu is found by its object name.
    const QMenu *menu = Form->MainMenu->findChild<QMenu *>(QStringLiteral("MIAkcje"));
    ASSERT_TRUE(menu);
    QStringList texts;
    for (const QAction *a : menu->actions())
        texts << QString(a->text()).remove(u'&');
    for (const char *text : {"Drukuj...", "Zapisz jako PDF...", "Eksportuj do CSV...", "Eksportuj do Excela...",
                             "Otwórz wykaz...",
                             "Importuj wykaz z plików CSV..."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(Form->APrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

TEST_F(MainFormExportTest, TheMinimalDistanceSheetInAPdfHoldsTheRelationTheDateAndTheFigure)
{
    Relation(Minimal, Form->TSDistanceMin);
    const QString figure = Minimal->FrWynik->NEDistance->text();
    ASSERT_FALSE(figure.isEmpty());
    // One report row per candidate. The chosen-variant fact starts with the 1-based row number of
    // the best one, e.g. IndexOfBest() 0 gives "Lp. 1".
    const TDysReport report = Form->CurrentReport();
    EXPECT_EQ(report.Rows.size(), Minimal->Distances()->Count()) << "every candidate";
    EXPECT_TRUE(report.Fact(QStringLiteral("Wybrany wariant")).startsWith(
        QStringLiteral("Lp. %1").arg(Minimal->Distances()->IndexOfBest() + 1)));

    SaveAs = FDir.filePath("minimalna.pdf");
    Form->ASavePdf->trigger();
    ASSERT_TRUE(QFile::exists(SaveAs)) << Errors.join('\n').toStdString();
    const QString text = PdfText(SaveAs);
    // PdfText gives an empty string when pdftotext is missing, and the content checks are then
    // skipped.
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const QString &expected : {QStringLiteral("Odległość minimalna"), QStringLiteral("KOLUSZKI"),
                                    QStringLiteral("KUTNO"), QStringLiteral("12-12-2026"), figure,
                                    QStringLiteral("Dystanser"), QStringLiteral("Wykaz WOT obowiązujący od")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// The sheet of 12-12-2026 is saved under that day's name, whatever day it is saved on, and
// its table is as wide as what it shows.
TEST_F(MainFormExportTest, TheSuggestedNameCarriesTheCalculationDateAndTheTableFitsItsContent)
{
    Relation(Real, Form->TSDistanceReal);
    QStringList suggested;
    // Records only the file-name part of each suggested path. The date in the name is the
    // calculation date in year-month-day form, 2026-12-12.
    Form->AskSaveFileName = [&suggested](const QString &, const QString &ASuggested, const QString &) {
        suggested << QFileInfo(ASuggested).fileName();
        return QString();
    };
    Form->ASavePdf->trigger();
    Form->AExportCsv->trigger();
    EXPECT_EQ(suggested, (QStringList{"Odległość_rzeczywista_2026-12-12.pdf", "Odległość_rzeczywista_2026-12-12.csv"}));

    const TDysReport sheet = Form->CurrentReport();
    const std::unique_ptr<QTextDocument> document = ReportDocument(sheet);
    // Laid out against a width of 1000; the table's ideal width must stay below 900.
    const qreal page = 1000;
    document->setTextWidth(page);
    EXPECT_LT(document->idealWidth(), page * 0.9) << "five short columns do not fill the page";
}

// The station list comes in name order; from the start the header marks that column, and
// no other, in bold.
TEST_F(MainFormExportTest, AtStartTheBoldHeaderIsTheNameColumnTheRowsAreOrderedBy)
{
    Form->PCPages->setCurrentWidget(Form->TSStations);
    const TMvGridView *grid = Stations->SG;
    const QStringList headers = grid->HeaderTexts();
    QStringList bold;
    // CellLook with row -1 gives the header's look for column c.
    for (int c = 0; c < headers.size(); ++c)
        if (grid->CellLook(c, -1).Font.bold())
            bold << headers[c];
    EXPECT_EQ(bold, QStringList{QStringLiteral("Nazwa")});
    const TWOTStationsList *list = DMWOT->Stations();
    // The first 20 rows of the name column must match the module's list in the same order.
    ASSERT_GT(grid->model()->rowCount(), 20);
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(grid->CellText(int(headers.indexOf(QStringLiteral("Nazwa"))), r), list->Items(r)->Nazwa()) << r;
}

TEST_F(MainFormExportTest, ALongTableRunsOverPagesWithItsHeadingOnEach)
{
    // The whole station list: several hundred rows.
    Form->PCPages->setCurrentWidget(Form->TSStations);
    const TDysReport report = Form->CurrentReport();
    ASSERT_GT(report.Rows.size(), 100);
    SaveAs = FDir.filePath("stacje.pdf");
    Form->ASavePdf->trigger();
    const QString text = PdfText(SaveAs);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // pdftotext separates pages with a form feed (U+000C); SkipEmptyParts drops the empty piece
    // after the last one.
    const QStringList pages = text.split(QChar(0x0C), Qt::SkipEmptyParts);
    ASSERT_GT(pages.size(), 2);
    // Each page before the last must repeat the third header text.
    for (int p = 0; p + 1 < pages.size(); ++p)
        EXPECT_TRUE(pages[p].contains(report.Header.value(2))) << "page " << p + 1;
    EXPECT_TRUE(text.contains(report.Rows.last().value(2))) << "the last station too";
}

TEST_F(MainFormExportTest, CsvFilesReadBackAsTheGridsRows)
{
    // For each sheet, the test gives its page frame (null for the station list, where no relation
    // is typed) and the grid whose rows the CSV must match.
    const struct {
        QWidget *Sheet;
        TFrOdleglosci *Page;
        const TMvGridView *Grid;
    } cases[] = {
        {Form->TSDistanceMin, Minimal, Minimal->FrWyniki->SG},
        {Form->TSDistanceReal, Real, Real->FrDrogaPrzewozu->SG},
        {Form->TSStations, nullptr, Stations->SG},
    };
    int n = 0;
    for (const auto &c : cases) {
        if (c.Page)
            Relation(c.Page, c.Sheet);
        else
            Form->PCPages->setCurrentWidget(c.Sheet);
        ASSERT_TRUE(c.Grid);
        SaveAs = FDir.filePath(QStringLiteral("wynik%1.csv").arg(++n));
        Form->AExportCsv->trigger();
        bool bom = false;
        const QList<QStringList> lines = CsvFile(SaveAs, &bom);
        EXPECT_TRUE(bom) << n;
        // The title and the facts of the sheet, an empty line, then the table.
        const qsizetype blank = lines.indexOf(QStringList{QString()});
        ASSERT_GT(blank, 0) << n;
        EXPECT_EQ(lines.first(), QStringList{Form->CurrentReport().Title}) << n;
        // Everything after the empty row is the table: header and grid rows.
        const QList<QStringList> rows = lines.mid(blank + 1);
        EXPECT_GT(rows.size(), 1) << n;
        EXPECT_EQ(rows, GridRows(c.Grid)) << n;
        for (const QStringList &row : rows)
            for (const QString &cell : row)
                EXPECT_FALSE(cell.contains(QChar(0x00A0)) || cell.contains(QChar(0x202F))) << cell.toStdString();
    }
}

// Each page's "Eksportuj do Excela" gives a workbook whose table is the grid's: the header,
// then every row with the texts the grid shows, kilometres and row numbers as number cells,
// station numbers (030110) as text.
TEST_F(MainFormExportTest, ExcelWorkbooksHoldTheGridsCellsTyped)
{
    // Reading the workbook back needs the Python reader; without it the test is skipped.
    if (XlsxReaderProgram().isEmpty())
        GTEST_SKIP() << "python3 with openpyxl (python3-openpyxl, installed by scripts/deps.sh) is needed to read the file back";
    const struct {
        QWidget *Sheet;
        TFrOdleglosci *Page;
        const TMvGridView *Grid;
        QStringList WholeNumbers; // the columns of number cells
    } cases[] = {
        {Form->TSDistanceMin, Minimal, Minimal->FrWyniki->SG,
         {"Lp.", "Stacja węzłowa stacji 1 Km", "Stacja węzłowa stacji 2 Km", "Km między stacjami węzłowymi", "Suma Km"}},
        {Form->TSDistanceReal, Real, Real->FrDrogaPrzewozu->SG, {"Lp.", "Odległość (km)", "Narastająco (km)"}},
        {Form->TSStations, nullptr, Stations->SG, {"Lp."}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        if (c.Page)
            Relation(c.Page, c.Sheet);
        else
            Form->PCPages->setCurrentWidget(c.Sheet);
        SaveAs = FDir.filePath(QStringLiteral("wynik%1.xlsx").arg(++n));
        Form->AExportXlsx->trigger();
        ASSERT_TRUE(QFile::exists(SaveAs)) << Errors.join('\n').toStdString();
        const TXlsxSheet sheet = ReadXlsx(SaveAs);
        ASSERT_TRUE(sheet.Error.isEmpty()) << sheet.Error.toStdString();
        const TDysReport report = Form->CurrentReport();
        EXPECT_EQ(sheet.Values(0).value(0), report.Title);
        EXPECT_EQ(sheet.Values(1).mid(0, 2), (QStringList{QStringLiteral("Program"), report.Fact(QStringLiteral("Program"))}));

        const QStringList header = c.Grid->HeaderTexts();
        // Rows are counted from 0: the title in row 0, then one row per fact, one empty row, then
        // the header. With 5 facts the header is row 7.
        const int headerRow = 1 + int(report.Facts.size()) + 1;
        EXPECT_EQ(sheet.Values(headerRow), header);
        // Spreadsheet rows are numbered from 1, so a header in row 7 (counted from 0) is row 8.
        // Panes freeze at A9, the first data row.
        EXPECT_EQ(sheet.FreezePanes, QStringLiteral("A%1").arg(headerRow + 2));
        const QList<QStringList> rows = c.Grid->RowTexts();
        // The sheet ends with the last grid row.
        ASSERT_EQ(sheet.Rows.size(), headerRow + 1 + rows.size());
        for (int r = 0; r < rows.size(); ++r) {
            for (int col = 0; col < header.size(); ++col) {
                const TXlsxCell &cell = sheet.Rows[headerRow + 1 + r].value(col);
                const QString shown = rows[r][col];
                // In number columns each non-empty cell must be a number equal to the shown text
                // with grouping removed. Every other non-empty cell must be text equal to what the
                // grid shows.
                if (c.WholeNumbers.contains(header[col]) && !shown.isEmpty()) {
                    EXPECT_TRUE(cell.IsNumber(DysCsv::PlainNumber(shown).toDouble()))
                        << header[col].toStdString() << " row " << r << ": " << shown.toStdString();
                } else if (!shown.isEmpty()) {
                    EXPECT_TRUE(cell.IsText(shown)) << header[col].toStdString() << " row " << r << ": " << shown.toStdString();
                }
            }
        }
    }
    // At least one station number in the list starts with 0, so the text check above really
    // covered leading zeros.
    const QList<QStringList> stations = Stations->SG->RowTexts();
    const qsizetype numberColumn = Stations->SG->HeaderTexts().indexOf(QStringLiteral("Numer"));
    EXPECT_TRUE(std::any_of(stations.begin(), stations.end(),
                            [numberColumn](const QStringList &ARow) { return ARow[numberColumn].startsWith(u'0'); }))
        << "the station list has numbers with a leading zero, kept as text above";
}

// Warszawa Włochy reaches two junctions: the route lacks station 1's junction, and its
// total is no distance yet. Whatever way the result leaves the program, it says so in the
// page's words, and the CSV file names what the printed sheet names.
TEST_F(MainFormExportTest, EveryWayOutOfAnIncompleteRouteCarriesThePagesNote)
{
    // The relation from station 010025 to Kutno gives a route marked incomplete, while a figure is
    // still shown.
    Relation(Real, Form->TSDistanceReal, "010025", "030110");
    const QString note = Real->LNiepelna->text();
    ASSERT_EQ(note, QStringLiteral("Droga przewozu jest niepełna. Brakuje: stacja węzłowa stacji 1"));
    ASSERT_FALSE(Real->NEDistance->text().isEmpty());
    // Found once, so the PDF way can be run but its check skipped when the tool is missing.
    const bool pdfReadable = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    const struct {
        const char *Way;
        std::function<QString()> Text;
    } ways[] = {
        {"Drukuj",
         [this] {
             Previewed.clear();
             Form->APrint->trigger();
             // The text of the document the preview would print, built from the first collected
             // report.
             return Previewed.isEmpty() ? QString() : ReportDocument(Previewed.first())->toPlainText();
         }},
        {"Zapisz jako PDF",
         [this, pdfReadable] {
             SaveAs = FDir.filePath("niepelna.pdf");
             Form->ASavePdf->trigger();
             // The save runs in every case; without pdftotext, placeholder text is returned and
             // the check below skips this way.
             return pdfReadable ? PdfText(SaveAs) : QString::fromUtf8("(pdftotext brak)");
         }},
        {"Eksportuj do Excela",
         [this] {
             SaveAs = FDir.filePath("niepelna.xlsx");
             Form->AExportXlsx->trigger();
             const TXlsxSheet sheet = ReadXlsx(SaveAs);
             QStringList lines;
             for (int r = 0; r < sheet.Rows.size(); ++r)
                 lines << sheet.Values(r).join(u';');
             // The workbook's rows are joined with ';' per row. Without the reader, placeholder
             // text is returned and the check below skips this way.
             return XlsxReaderProgram().isEmpty() ? QString::fromUtf8("(openpyxl brak)") : lines.join(u'\n');
         }},
        {"Eksportuj do CSV",
         [this] {
             SaveAs = FDir.filePath("niepelna.csv");
             Form->AExportCsv->trigger();
             QStringList lines;
             for (const QStringList &line : CsvFile(SaveAs))
                 lines << line.join(u';');
             return lines.join(u'\n');
         }},
        {"Kopiuj",
         [this] {
             // The clipboard is cleared first, so only the grid's copy can put text there.
             QApplication::clipboard()->clear();
             TMvGridView *grid = Real->FrDrogaPrzewozu->SG;
             grid->setFocus(Qt::TabFocusReason);
             // Ctrl+A then Ctrl+C on the route grid, as a user would copy it.
             QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
             return QApplication::clipboard()->text();
         }},
        {"czytnik ekranu",
         [this] {
             // What a screen reader gets from the note label is its accessible name.
             QAccessibleInterface *label = QAccessible::queryAccessibleInterface(Real->LNiepelna);
             return label ? label->text(QAccessible::Name) : QString();
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.Way);
        // Every way is run, even those skipped below, so each export still happens.
        const QString text = way.Text();
        if (QString::fromUtf8(way.Way) == QStringLiteral("Zapisz jako PDF") && !pdfReadable)
            continue;
        if (QString::fromUtf8(way.Way) == QStringLiteral("Eksportuj do Excela") && XlsxReaderProgram().isEmpty())
            continue;
        // A long line may be wrapped on paper.
        EXPECT_TRUE(text.simplified().contains(note)) << text.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();

    const QList<QStringList> csv = CsvFile(FDir.filePath("niepelna.csv"));
    const TDysReport sheet = Form->CurrentReport();
    // Each of these facts must be present on the sheet and appear in the CSV as a row of its label
    // and value, with the value's grouping removed.
    for (const char *label : {"Wykaz WOT obowiązujący od", "Na dzień", "Relacja", "Odległość rzeczywista (km)", "Uwaga"}) {
        const QString l = QString::fromUtf8(label);
        ASSERT_FALSE(sheet.Fact(l).isEmpty()) << label;
        EXPECT_TRUE(csv.contains(QStringList{l, DysCsv::PlainNumber(sheet.Fact(l))})) << label;
    }
}

TEST_F(MainFormExportTest, PrintShowsThePreviewOfTheSheetAndAPageWithoutAResultSaysSo)
{
    Form->PCPages->setCurrentWidget(Form->TSDistanceReal);
    // With no relation typed, printing shows one message box and no preview.
    Form->APrint->trigger();
    EXPECT_TRUE(Previewed.isEmpty());
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes.first().contains(QStringLiteral("nie ma jeszcze wyniku")));

    Relation(Real, Form->TSDistanceReal);
    // Ctrl+P sent to the window triggers the same print path as the menu item.
    QTest::keyClick(Form.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(Previewed.size(), 1);
    const TDysReport &sheet = Previewed.first();
    EXPECT_EQ(sheet.Title, QStringLiteral("Odległość rzeczywista"));
    EXPECT_TRUE(sheet.Fact(QStringLiteral("Relacja")).contains(QStringLiteral("KOLUSZKI")));
    // The distance fact is exactly the text the page's distance field shows.
    EXPECT_EQ(sheet.Fact(QStringLiteral("Odległość rzeczywista (km)")), Real->NEDistance->text());
    EXPECT_FALSE(sheet.Fact(QStringLiteral("Na dzień")).isEmpty());
    // The document the preview prints repeats its heading row on every page.
    const std::unique_ptr<QTextDocument> document = ReportDocument(sheet);
    EXPECT_TRUE(ReportHtml(sheet).contains(QStringLiteral("<thead>")));
    EXPECT_TRUE(document->toPlainText().contains(QStringLiteral("Narastająco")));
}

TEST_F(MainFormExportTest, AnotherListIsOpenedAndRememberedAndABadOneLeavesTheOldList)
{
    const QString other = FDir.filePath("inny.fdb");
    // A second database built from the same sample source, so its station count equals the open
    // one's.
    WOTImport(SampleCsv, other);
    const QString userIni = FDir.filePath("config/dystanser/DYS.ini");
    QDir().mkpath(FDir.filePath("config/dystanser"));
    {
        QFile ini(userIni);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Settings unrelated to the file name must survive the save below. DBComputerName must be
        // emptied, because the file opened is local.
        ini.write("[Okno]\nMaksymalne=1\n[DB]\nDBComputerName=serwer\nDBPassword=tajne\n");
    }
    const int count = DMWOT->Stations()->Count();
    // The settings path is passed in, so only the test's file is rewritten.
    Form->OpenList(other, userIni);
    EXPECT_EQ(DMWOT->DBNazwaPliku(), other);
    EXPECT_EQ(DMWOT->Stations()->Count(), count);
    QFile ini(userIni);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(saved.contains("DBFileName=" + other)) << saved.toStdString();
    EXPECT_TRUE(saved.contains("[Okno]\nMaksymalne=1\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("DBPassword=tajne")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("DBComputerName=\n")) << "the file opened is a local one";

    const QString broken = FDir.filePath("zepsuty.fdb");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("to nie jest baza danych");
    }
    // A file of plain text makes OpenList throw. The list opened before stays open and still
    // computes a relation.
    EXPECT_THROW(Form->OpenList(broken, userIni), Exception);
    EXPECT_EQ(DMWOT->DBNazwaPliku(), other) << "the list open before stays";
    EXPECT_EQ(DMWOT->Stations()->Count(), count);
    Relation(Minimal, Form->TSDistanceMin);
    EXPECT_GT(Minimal->Distances()->Count(), 0) << "and computes";
}

// A file that is no list is named with what it is, the list open before stays and says so;
// nothing speaks of the program closing, for it does not. A list that opens is named in the
// status bar.
TEST_F(MainFormExportTest, OpeningAFileThatIsNoListSaysWhatItIsAndWhichListStays)
{
    const QString sample = DMWOT->DBNazwaPliku();
    // The edition start is formatted day-month-year, as the messages show it.
    const QString edition = DMWOT->CurrentPeriodBegin().toString(QStringLiteral("dd-MM-yyyy"));
    const int count = DMWOT->Stations()->Count();
    const QString text = FDir.filePath("stacje.csv");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A text file with a .csv name and one for a folder named like a database: each is refused
        // with its own reason.
        file.write("numer;nazwa\n030110;KUTNO\n");
    }
    const QString folder = FDir.filePath("folder.fdb");
    QDir().mkpath(folder);
    const struct {
        QString File;
        const char *What;
    } cases[] = {
        {text, "plik nie jest bazą danych Firebird"},
        {folder, "to jest folder, a nie plik"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Boxes.clear();
        BoxIcons.clear();
        // The open dialog is replaced by a callback returning the current case's path.
        Form->AskOpenFileName = [&c](const QString &, const QString &) { return c.File; };
        Form->AOpenWOT->trigger();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
        ASSERT_EQ(Boxes.size(), 1);
        EXPECT_EQ(BoxIcons, QList<QMessageBox::Icon>{QMessageBox::Warning});
        const QString box = Boxes.first();
        // The message starts by naming the path in the platform's separators inside „ ” quotes. It
        // ends by naming the list that stays, with its edition start and station count.
        EXPECT_TRUE(box.startsWith(QStringLiteral("Nie otwarto pliku „%1”").arg(QDir::toNativeSeparators(c.File))))
            << box.toStdString();
        EXPECT_TRUE(box.contains(QString::fromUtf8(c.What))) << box.toStdString();
        EXPECT_TRUE(box.endsWith(QStringLiteral("Otwarty pozostaje wykaz z pliku „%1” (obowiązujący od %2, liczba stacji: %3).")
                                     .arg(QDir::toNativeSeparators(sample), edition)
                                     .arg(count)))
            << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("zamknięty"))) << box.toStdString();
        EXPECT_EQ(DMWOT->DBNazwaPliku(), sample);
    }

    // Opened with a settings file of the test's own: the user's own is never written.
    const QString other = FDir.filePath("inny.fdb");
    WOTImport(SampleCsv, other);
    // Opened with a settings file inside FDir.
    Form->OpenList(other, FDir.filePath("uzytkownik.ini"));
    EXPECT_EQ(DMWOT->DBNazwaPliku(), other);
    // Built from the same source, the new list has the same edition start and count as the sample.
    const QString opened = QStringLiteral("Otwarto wykaz z pliku „%1” (obowiązujący od %2, liczba stacji: %3).")
                               .arg(QDir::toNativeSeparators(other), edition)
                               .arg(count);
    EXPECT_EQ(Form->StatusBar->PanelText(TFMainForm::spHint), opened);
    // A menu item's hint shows over it for a while; then the message is back.
    QStatusTipEvent hint(QStringLiteral("Podpowiedź"));
    QApplication::sendEvent(Form.get(), &hint);
    EXPECT_EQ(Form->StatusBar->PanelText(TFMainForm::spHint), QStringLiteral("Podpowiedź"));
    // An empty status tip ends the hint, and the opened-list message comes back in the hint panel.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(Form.get(), &none);
    EXPECT_EQ(Form->StatusBar->PanelText(TFMainForm::spHint), opened);
}

// A station list read back as the program reads it: numbers, names, junction entries.
QStringList ListOf(const QString &ADatabase)
{
    // A fresh data module, used apart from the window. The calls run in this order: set the file
    // name, prepare, connect, then read the list in force on Day.
    TDMWOT data;
    data.SetDBNazwaPliku(ADatabase);
    data.PrepareDatabase();
    data.ConnectWithDatabase();
    data.ReadWOTData(Day);
    QStringList lines;
    for (const TWOTStationData *s : *data.Stations()) {
        // One line per station: its number and name, then number:distance for each junction entry.
        QString line = s->NumerAsString() + u' ' + s->Nazwa();
        for (const TWOTJunctionData *j : *s->StacjeWezlowe())
            line += QStringLiteral(" %1:%2").arg(j->StacjaWezlowa()->Numer()).arg(j->Odleglosc());
        lines << line;
    }
    int km = 0;
    data.ReadDistance(Koluszki, Kutno, km);
    // The last line is the Koluszki–Kutno distance, so the lists must also answer the same.
    lines << QString::number(km);
    return lines;
}

TEST_F(MainFormExportTest, ImportFromTheWindowBuildsTheSameListAsTheTool)
{
    const QString target = FDir.filePath("okno/Dys.dat");
    // Runs the import into okno/Dys.dat with the window as parent.
    TImportRunner runner(Form.get(), SampleCsv, target);
    QList<int> percents;
    // Each progress report's percentage is recorded; together they must be non-empty and never
    // decreasing.
    runner.OnProgress = [&percents](TImportRunner &, qint64, int APercent) { percents << APercent; };
    const TImportOutcome outcome = runner.Run();
    ASSERT_TRUE(outcome.Done) << outcome.Error.toStdString();
    EXPECT_FALSE(percents.isEmpty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    const QString byTool = FDir.filePath("narzedzie.fdb");
    const TWOTImportSummary summary = WOTImport(SampleCsv, byTool);
    // The window's import and the command-line WOTImport must agree on the counts and on the list
    // read back.
    EXPECT_EQ(outcome.Summary.Odleglosci, summary.Odleglosci);
    EXPECT_EQ(outcome.Summary.StacjeWiersze, summary.StacjeWiersze);
    EXPECT_EQ(ListOf(target), ListOf(byTool));
}

TEST_F(MainFormExportTest, ACancelledImportLeavesNoFileAndABrokenSourceNamesFileAndLine)
{
    const QString target = FDir.filePath("przerwany/Dys.dat");
    TImportRunner runner(Form.get(), SampleCsv, target);
    // "Anuluj" pressed at the first report.
    runner.OnProgress = [](TImportRunner &ARunner, qint64, int) {
        if (QPushButton *cancel = ARunner.Dialog->findChild<QPushButton *>())
            QTest::mouseClick(cancel, Qt::LeftButton);
    };
    const TImportOutcome outcome = runner.Run();
    EXPECT_TRUE(outcome.Cancelled);
    EXPECT_FALSE(outcome.Done);
    EXPECT_TRUE(outcome.Error.isEmpty()) << outcome.Error.toStdString();
    // No file is left in the target's directory, hidden ones included.
    EXPECT_TRUE(QDir(FDir.filePath("przerwany")).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(FDir.filePath("przerwany")).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();

    const QString broken = FDir.filePath("zle");
    QDir().mkpath(broken);
    // A copy of the sample source with one more row appended to stacje.csv. The import must refuse
    // that row.
    for (const QString &name : QDir(SampleCsv).entryList(QDir::Files))
        QFile::copy(SampleCsv + u'/' + name, broken + u'/' + name);
    QFile stations(broken + "/stacje.csv");
    ASSERT_TRUE(stations.open(QIODevice::Append));
    stations.write("99999;12;ZLA;X;0;;2025-12-14;2027-12-11\n");
    stations.close();
    TImportRunner failing(Form.get(), broken, FDir.filePath("zle.fdb"));
    const TImportOutcome failed = failing.Run();
    EXPECT_FALSE(failed.Done);
    // The error names the file and the word "wiersz", and no database file is left behind.
    EXPECT_TRUE(failed.Error.contains(QStringLiteral("stacje.csv"))) << failed.Error.toStdString();
    EXPECT_TRUE(failed.Error.contains(QStringLiteral("wiersz"))) << failed.Error.toStdString();
    EXPECT_FALSE(QFile::exists(FDir.filePath("zle.fdb")));
}

} // namespace
