// "Obliczenia seryjne" driven as a user drives it: opened from the menu, a file chosen in the
// (answered) file dialog, the worker waited for, "Anuluj" pressed. Its rows are the tool's
// `batch --format csv` rows for the same file and day.

#include "AppTestSupport.h"
#include "BatchWindow.h"
#include "CliRunner.h"
#include "DysCsv.h"
#include "FbTestDatabase.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

namespace {

const QDate Day(2026, 12, 12);

class BatchWindowTest : public TSampleMainWindowTest {
protected:
    // The window as the menu opens it, its file dialog answering AFile.
    BatchWindow *OpenBatch(const QString &AFile)
    {
        OpenSampleWindow(Day);
        Form->ABatch->trigger();
        auto *window = Form->findChild<BatchWindow *>();
        if (window)
            window->AskOpenFileName = [AFile](const QString &, const QString &) { return AFile; };
        return window;
    }
    QString WriteFile(const QString &AName, const QByteArray &ABytes)
    {
        QFile file(FDir.filePath(AName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
        return file.fileName();
    }
    // Clicks "Otwórz plik..." and waits for the worker to end.
    static bool ComputeByClick(BatchWindow *AWindow)
    {
        QSignalSpy finished(AWindow, &BatchWindow::computationFinished);
        QTest::mouseClick(AWindow->findChild<QPushButton *>(QStringLiteral("BOpen")), Qt::LeftButton);
        return finished.count() > 0 || finished.wait(60000);
    }
    // The tool's rows for the same file and day: the CSV's columns after its first three.
    static QList<QStringList> ToolRows(const QString &AFile)
    {
        const TCliResult r = RunCli({"--db", FbTestSampleDatabase(), "--date", Day.toString(Qt::ISODate),
                                     "--format", "csv", "batch", AFile});
        EXPECT_TRUE(r.ExitCode == 0 || r.ExitCode == 1) << r.Err.toStdString();
        QList<QStringList> rows = DysCsv::Parse(r.Out);
        EXPECT_FALSE(rows.isEmpty());
        if (!rows.isEmpty())
            rows.removeFirst();
        for (QStringList &row : rows)
            row = row.mid(3);
        return rows;
    }
};

TEST_F(BatchWindowTest, TheRowsOfAFileAreTheToolsRows)
{
    // A header, numbers and names in any case, the three ways of writing a day, a day without
    // a list, stations to go through, an unknown name, a line that is no relation.
    const QString file = WriteFile("relacje.csv", "\xEF\xBB\xBF"
                                                  "Stacja 1;Stacja 2;Data;Przez\r\n"
                                                  "Kutno;Poznań Główny\r\n"
                                                  "030110;030234;13.12.2026\r\n"
                                                  "kutno;POZNAN GLOWNY;2026-12-01\r\n"
                                                  "Kutno;Poznań Główny;01-01-2030\r\n"
                                                  "Łowicz Główny;Poznań Główny;;Kutno|Konin\r\n"
                                                  "Kutno;Pozań Główny\r\n"
                                                  "\r\n"
                                                  "Kutno\r\n");
    BatchWindow *window = OpenBatch(file);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(ComputeByClick(window));
    const QList<QStringList> rows = window->Model()->Rows();
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows, ToolRows(file));
    // What the table shows is what it holds.
    const QTableView *view = window->View();
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            EXPECT_EQ(view->model()->index(row, column).data().toString(), rows[row][column]);
    // The first line has a figure, a misspelt name a suggestion, the day without a list the
    // program's message; the line that is no relation keeps its number.
    EXPECT_FALSE(rows[0][7].isEmpty());
    EXPECT_EQ(rows[0][1], QStringLiteral("030110"));
    EXPECT_TRUE(rows[5][8].contains(QStringLiteral("Czy chodziło o"))) << rows[5][8].toStdString();
    EXPECT_EQ(rows[3][8], QStringLiteral("Na dzień 01-01-2030 nie obowiązuje żaden wykaz WOT"));
    EXPECT_EQ(rows[6][0], QStringLiteral("9"));
    // The sheet it saves: the facts of the main window, the file, the same rows.
    const TDysReport report = window->Report();
    EXPECT_EQ(report.Rows, rows);
    EXPECT_EQ(report.Fact(QStringLiteral("Na dzień")), QStringLiteral("12-12-2026"));
    EXPECT_EQ(report.Fact(QStringLiteral("Plik relacji")), QStringLiteral("relacje.csv"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

// The same relations in windows-1250, separated by tabs, without a header.
TEST_F(BatchWindowTest, AWindows1250FileWithTabsGivesTheSameRows)
{
    const QString file = WriteFile("relacje.txt", QByteArray("\xA3\xF3\x64\x9F Kaliska\tKutno\n"
                                                             "Kutno\tPozna\xF1 G\xB3\xF3wny\t13.12.2026\n"));
    BatchWindow *window = OpenBatch(file);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ComputeByClick(window));
    const QList<QStringList> rows = window->Model()->Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows, ToolRows(file));
    EXPECT_EQ(rows[0][2], QStringLiteral("ŁÓDŹ KALISKA"));
    EXPECT_EQ(rows[1][4], QStringLiteral("POZNAŃ GŁÓWNY"));
}

// "Anuluj" stops the worker: the rows computed so far stay, and the window and its sheet
// say that the computation was cut short.
TEST_F(BatchWindowTest, CancelKeepsTheRowsComputedSoFar)
{
    QByteArray many;
    for (int i = 0; i < 20000; ++i)
        many += "Kutno;Poznań Główny\n";
    const QString file = WriteFile("duzo.csv", many);
    BatchWindow *window = OpenBatch(file);
    ASSERT_NE(window, nullptr);
    QSignalSpy added(window, &BatchWindow::answersAdded);
    QSignalSpy finished(window, &BatchWindow::computationFinished);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BOpen")), Qt::LeftButton);
    ASSERT_TRUE(window->IsRunning());
    EXPECT_FALSE(window->findChild<QPushButton *>(QStringLiteral("BOpen"))->isEnabled());
    ASSERT_TRUE(added.wait(30000));
    QProgressDialog *progress = window->Progress();
    ASSERT_NE(progress, nullptr);
    progress->show();
    auto *cancel = progress->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Anuluj"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));
    EXPECT_TRUE(finished.last().at(0).toBool());
    const int rows = window->Model()->rowCount();
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 20000);
    EXPECT_TRUE(window->findChild<QLabel *>(QStringLiteral("LStatus"))->text().contains(QStringLiteral("przerwano")));
    EXPECT_FALSE(window->Report().Fact(QStringLiteral("Uwaga")).isEmpty());
    // Every row kept is a whole answer, in file order.
    for (int i = 0; i < rows; ++i)
        EXPECT_EQ(window->Model()->Rows()[i][0], QString::number(i + 1));
    EXPECT_TRUE(window->findChild<QPushButton *>(QStringLiteral("BOpen"))->isEnabled());
}

// Every control has an object and an accessible name; F1 shows the window's topic.
TEST_F(BatchWindowTest, ControlsAreNamedAndF1ShowsTheTopic)
{
    BatchWindow *window = OpenBatch({});
    ASSERT_NE(window, nullptr);
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (qobject_cast<const QPushButton *>(control) || qobject_cast<const QTableView *>(control)
            || qobject_cast<const QLabel *>(control)) {
            EXPECT_FALSE(control->objectName().isEmpty()) << control->metaObject()->className();
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
        }
    }
    EXPECT_NE(window->findChild<QPushButton *>(QStringLiteral("BSavePdf")), nullptr);
    EXPECT_NE(window->findChild<QPushButton *>(QStringLiteral("BSaveCsv")), nullptr);
    QApplication::setActiveWindow(window);
    window->View()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), window->View());
    QTest::keyClick(window->View(), Qt::Key_F1);
    EXPECT_EQ(HelpTopics, QList<int>{206});
    // An empty answer of the file dialog computes nothing.
    QSignalSpy finished(window, &BatchWindow::computationFinished);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BOpen")), Qt::LeftButton);
    EXPECT_FALSE(window->IsRunning());
    EXPECT_EQ(window->Model()->rowCount(), 0);
}

} // namespace
