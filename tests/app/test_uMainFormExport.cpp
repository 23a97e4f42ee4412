// Results leaving the main window (print, PDF, CSV), another list opened from the window and
// a new list imported from it, over the sample list.

#include "AppTestSupport.h"
#include "DysConfig.h"
#include "FbTestDatabase.h"
#include "DysCsv.h"
#include "WOTImporter.h"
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
#include "MvNmEd.h"
#include "MvGridView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const int Kutno = 30110;
const int Koluszki = 10194;
const QDate Day(2026, 12, 12);
const QString SampleCsv = QStringLiteral(DYS_SOURCE_DIR "/db/sample/csv");

// The text of a PDF file as pdftotext gives it (pages split by form feeds); empty when the
// program is missing.
QString PdfText(const QString &APdf)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        return {};
    QProcess p;
    p.start(program, {QStringLiteral("-layout"), APdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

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
        Form->AskSaveFileName = [this](const QString &, const QString &, const QString &) { return SaveAs; };
        Form->ShowPrintPreview = [this](const TDysReport &AReport) { Previewed << AReport; };
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Minimal = Form->TSDistanceMin->findChild<TFrOdlegloscMinimalna *>();
        Real = Form->TSDistanceReal->findChild<TFrOdlegloscRzeczywista *>();
        Stations = Form->TSStations->findChild<TFrStacje *>();
        ASSERT_TRUE(Minimal && Real && Stations);
    }
    // The relation Koluszki - Kutno typed into the entry frames of a distance page, shown.
    void Relation(TFrOdleglosci *APage, QWidget *ASheet)
    {
        Form->PCPages->setCurrentWidget(ASheet);
        for (auto [frame, number] : {std::pair{APage->FrStacja1, "010194"}, std::pair{APage->FrStacja2, "030110"}}) {
            frame->NENumer->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(frame->NENumer, QString::fromLatin1(number));
        }
        ASSERT_EQ(APage->FrStacja1->StationId(), Koluszki);
        ASSERT_EQ(APage->FrStacja2->StationId(), Kutno);
    }
    // The grid's rows as the CSV must give them: numbers without group separators.
    static QList<QStringList> GridRows(const TMvGridView *AGrid)
    {
        QList<QStringList> rows = {AGrid->HeaderTexts()};
        for (QStringList row : AGrid->RowTexts()) {
            for (QString &cell : row)
                cell = DysCsv::PlainNumber(cell);
            rows << row;
        }
        return rows;
    }

    QString SaveAs;
    QList<TDysReport> Previewed;
    TFrOdlegloscMinimalna *Minimal = nullptr;
    TFrOdlegloscRzeczywista *Real = nullptr;
    TFrStacje *Stations = nullptr;
};

TEST_F(MainFormExportTest, TheActionsMenuOffersPrintPdfCsvOpenAndImport)
{
    const QMenu *menu = Form->MainMenu->findChild<QMenu *>(QStringLiteral("MIAkcje"));
    ASSERT_TRUE(menu);
    QStringList texts;
    for (const QAction *a : menu->actions())
        texts << QString(a->text()).remove(u'&');
    for (const char *text : {"Drukuj...", "Zapisz jako PDF...", "Eksportuj do CSV...", "Otwórz wykaz...",
                             "Importuj wykaz z plików CSV..."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(Form->APrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

TEST_F(MainFormExportTest, TheMinimalDistanceSheetInAPdfHoldsTheRelationTheDateAndTheFigure)
{
    Relation(Minimal, Form->TSDistanceMin);
    const QString figure = Minimal->FrWynik->NEDistance->text();
    ASSERT_FALSE(figure.isEmpty());
    const TDysReport report = Form->CurrentReport();
    EXPECT_EQ(report.Rows.size(), Minimal->Distances()->Count()) << "every candidate";
    EXPECT_TRUE(report.Fact(QStringLiteral("Wybrany wariant")).startsWith(
        QStringLiteral("Lp. %1").arg(Minimal->Distances()->IndexOfBest() + 1)));

    SaveAs = FDir.filePath("minimalna.pdf");
    Form->ASavePdf->trigger();
    ASSERT_TRUE(QFile::exists(SaveAs)) << Errors.join('\n').toStdString();
    const QString text = PdfText(SaveAs);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const QString &expected : {QStringLiteral("Odległość minimalna"), QStringLiteral("KOLUSZKI"),
                                    QStringLiteral("KUTNO"), QStringLiteral("12-12-2026"), figure,
                                    QStringLiteral("Dystanser"), QStringLiteral("Wykaz WOT obowiązujący od")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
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
    const QStringList pages = text.split(QChar(0x0C), Qt::SkipEmptyParts);
    ASSERT_GT(pages.size(), 2);
    for (int p = 0; p + 1 < pages.size(); ++p)
        EXPECT_TRUE(pages[p].contains(report.Header.value(2))) << "page " << p + 1;
    EXPECT_TRUE(text.contains(report.Rows.last().value(2))) << "the last station too";
}

TEST_F(MainFormExportTest, CsvFilesReadBackAsTheGridsRows)
{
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
        const QList<QStringList> rows = CsvFile(SaveAs, &bom);
        EXPECT_TRUE(bom) << n;
        EXPECT_GT(rows.size(), 1) << n;
        EXPECT_EQ(rows, GridRows(c.Grid)) << n;
        for (const QStringList &row : rows)
            for (const QString &cell : row)
                EXPECT_FALSE(cell.contains(QChar(0x00A0)) || cell.contains(QChar(0x202F))) << cell.toStdString();
    }
}

TEST_F(MainFormExportTest, PrintShowsThePreviewOfTheSheetAndAPageWithoutAResultSaysSo)
{
    Form->PCPages->setCurrentWidget(Form->TSDistanceReal);
    Form->APrint->trigger();
    EXPECT_TRUE(Previewed.isEmpty());
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes.first().contains(QStringLiteral("nie ma jeszcze wyniku")));

    Relation(Real, Form->TSDistanceReal);
    QTest::keyClick(Form.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(Previewed.size(), 1);
    const TDysReport &sheet = Previewed.first();
    EXPECT_EQ(sheet.Title, QStringLiteral("Odległość rzeczywista"));
    EXPECT_TRUE(sheet.Fact(QStringLiteral("Relacja")).contains(QStringLiteral("KOLUSZKI")));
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
    WOTImport(SampleCsv, other);
    const QString userIni = FDir.filePath("config/dystanser/DYS.ini");
    QDir().mkpath(FDir.filePath("config/dystanser"));
    {
        QFile ini(userIni);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Okno]\nMaksymalne=1\n[DB]\nDBComputerName=serwer\nDBPassword=tajne\n");
    }
    const int count = DMWOT->Stations()->Count();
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
    EXPECT_THROW(Form->OpenList(broken, userIni), Exception);
    EXPECT_EQ(DMWOT->DBNazwaPliku(), other) << "the list open before stays";
    EXPECT_EQ(DMWOT->Stations()->Count(), count);
    Relation(Minimal, Form->TSDistanceMin);
    EXPECT_GT(Minimal->Distances()->Count(), 0) << "and computes";
}

// A station list read back as the program reads it: numbers, names, junction entries.
QStringList ListOf(const QString &ADatabase)
{
    TDMWOT data;
    data.SetDBNazwaPliku(ADatabase);
    data.PrepareDatabase();
    data.ConnectWithDatabase();
    data.ReadWOTData(Day);
    QStringList lines;
    for (const TWOTStationData *s : *data.Stations()) {
        QString line = s->NumerAsString() + u' ' + s->Nazwa();
        for (const TWOTJunctionData *j : *s->StacjeWezlowe())
            line += QStringLiteral(" %1:%2").arg(j->StacjaWezlowa()->Numer()).arg(j->Odleglosc());
        lines << line;
    }
    int km = 0;
    data.ReadDistance(Koluszki, Kutno, km);
    lines << QString::number(km);
    return lines;
}

TEST_F(MainFormExportTest, ImportFromTheWindowBuildsTheSameListAsTheTool)
{
    const QString target = FDir.filePath("okno/Dys.dat");
    TImportRunner runner(Form.get(), SampleCsv, target);
    QList<int> percents;
    runner.OnProgress = [&percents](TImportRunner &, qint64, int APercent) { percents << APercent; };
    const TImportOutcome outcome = runner.Run();
    ASSERT_TRUE(outcome.Done) << outcome.Error.toStdString();
    EXPECT_FALSE(percents.isEmpty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    const QString byTool = FDir.filePath("narzedzie.fdb");
    const TWOTImportSummary summary = WOTImport(SampleCsv, byTool);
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
    EXPECT_TRUE(QDir(FDir.filePath("przerwany")).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(FDir.filePath("przerwany")).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();

    const QString broken = FDir.filePath("zle");
    QDir().mkpath(broken);
    for (const QString &name : QDir(SampleCsv).entryList(QDir::Files))
        QFile::copy(SampleCsv + u'/' + name, broken + u'/' + name);
    QFile stations(broken + "/stacje.csv");
    ASSERT_TRUE(stations.open(QIODevice::Append));
    stations.write("99999;12;ZLA;X;0;;2025-12-14;2027-12-11\n");
    stations.close();
    TImportRunner failing(Form.get(), broken, FDir.filePath("zle.fdb"));
    const TImportOutcome failed = failing.Run();
    EXPECT_FALSE(failed.Done);
    EXPECT_TRUE(failed.Error.contains(QStringLiteral("stacje.csv"))) << failed.Error.toStdString();
    EXPECT_TRUE(failed.Error.contains(QStringLiteral("wiersz"))) << failed.Error.toStdString();
    EXPECT_FALSE(QFile::exists(FDir.filePath("zle.fdb")));
}

} // namespace
