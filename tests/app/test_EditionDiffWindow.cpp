// "Porównaj wydania" driven as a user drives it, on the sample list: its rows are the tool's
// diff rows for the same days and relations, its filter, copy, save and help work, and the
// main window opens it from "Narzędzia".

#include "AppTestSupport.h"
#include "CliRunner.h"
#include "DysCsv.h"
#include "EditionDiffWindow.h"
#include "ReportExport.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Fixture that opens the diff window over two editions, with day 2027-03-01 inside the second, and
// a relations file of its own; the window gets a factory that opens a fresh connection to the
// sample database on each call and counts the calls in Connections.
class EditionDiffWindowTest : public TAppWindowTest {
protected:
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        InstallHelpKey();
        ASSERT_TRUE(Dir.isValid());
        // Three relations, given by name or by number; the summary check "porównanych relacji: 3"
        // depends on this count of lines.
        RelationsFile = Dir.filePath("relacje.txt");
        QFile file(RelationsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Poznań Główny;Wrocław Główny\n010018;010401\n010163;Koluszki\n");
        file.close();
        // Each edition is a pair of first and last day; the starting sides are the two editions'
        // first days, 2025-12-14 and 2026-12-13.
        const QList<EditionDiffWindow::TEdition> editions = {{QDate(2025, 12, 14), QDate(2026, 12, 12)},
                                                             {QDate(2026, 12, 13), QDate(2027, 12, 11)}};
        Window = std::make_unique<EditionDiffWindow>(editions, QDate(2027, 3, 1), QStringLiteral("Dystanser test"),
                                                     [this] {
                                                         ++Connections;
                                                         auto data = std::make_unique<TDMWOT>();
                                                         data->SetDBNazwaPliku(FbTestSampleDatabase());
                                                         data->PrepareDatabase();
                                                         data->ConnectWithDatabase();
                                                         return data;
                                                     });
        // Replaces the open dialog, so clicking BRelations picks the file written above without
        // blocking the test.
        Window->AskOpenFileName = [this](const QString &, const QString &) { return RelationsFile; };
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    void TearDown() override
    {
        // The window goes first, while the base fixture's setup it was built on is still in place.
        Window.reset();
        TAppWindowTest::TearDown();
    }

    // Display text of every cell in the changes view, in the same shape as parsed CSV rows, so it
    // can be compared with the tool's output directly.
    QList<QStringList> ShownRows() const
    {
        const QAbstractItemModel *model = Window->TVChanges->model();
        QList<QStringList> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                row << model->index(r, c).data().toString();
            rows << row;
        }
        return rows;
    }

    // The spy is made before the click so a synchronous emit is caught; exactly one compare is
    // required, and any messages collected in Errors are shown on failure.
    void CompareByMouse()
    {
        QSignalSpy compared(Window.get(), &EditionDiffWindow::compared);
        QTest::mouseClick(Window->BCompare, Qt::LeftButton);
        ASSERT_EQ(compared.count(), 1) << Errors.join(u'\n').toStdString();
    }

    QTemporaryDir Dir;
    QString RelationsFile;
    // Number of connections the factory has opened; one compare is expected to open exactly one.
    int Connections = 0;
    std::unique_ptr<EditionDiffWindow> Window;
};

TEST_F(EditionDiffWindowTest, StartsAtThePreviousAndTheCurrentEditionWithNamedControls)
{
    EXPECT_EQ(Window->Day1(), QDate(2025, 12, 14));
    EXPECT_EQ(Window->Day2(), QDate(2026, 12, 13));
    EXPECT_FALSE(Window->BSave->isEnabled());
    for (QWidget *control : std::initializer_list<QWidget *>{Window->CBEdition1, Window->CBEdition2, Window->ERelations,
                                                             Window->BRelations, Window->BCompare, Window->CBKind,
                                                             Window->TVChanges, Window->BSave, Window->BClose}) {
        EXPECT_FALSE(control->objectName().isEmpty());
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    // F1 goes to the focused control only once the window is active, hence the activation and wait
    // before the key.
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Window->CBKind->setFocus();
    QTest::keyClick(Window->CBKind, Qt::Key_F1);
    EXPECT_EQ(HelpTopics, QList<int>({208}));
}

TEST_F(EditionDiffWindowTest, ShowsTheToolsRowsForTheSameDaysAndRelations)
{
    // The button goes through AskOpenFileName and writes the chosen path into ERelations.
    QTest::mouseClick(Window->BRelations, Qt::LeftButton);
    EXPECT_EQ(Window->ERelations->text(), RelationsFile);
    CompareByMouse();
    EXPECT_EQ(Connections, 1);
    EXPECT_TRUE(Window->BSave->isEnabled());

    // Same days and relations file as the window's starting sides, asked of the command-line tool
    // as CSV; its first line is the header and the rest must equal the shown rows.
    const TCliResult cli = RunCli({"--db", FbTestSampleDatabase(), "--format", "csv", "diff", "2025-12-14",
                                   "2026-12-13", "--relations", RelationsFile});
    ASSERT_EQ(cli.ExitCode, 0) << cli.Err.toStdString();
    QList<QStringList> toolRows = DysCsv::Parse(cli.Out);
    ASSERT_FALSE(toolRows.isEmpty());
    EXPECT_EQ(toolRows.takeFirst(), Window->Report().Header);
    EXPECT_EQ(toolRows, ShownRows());
    // More than ten rows keeps the match from passing on a nearly empty diff.
    EXPECT_GT(toolRows.size(), 10);
    EXPECT_TRUE(Window->LSummary->text().contains(QStringLiteral("porównanych relacji: 3")))
        << Window->LSummary->text().toStdString();
}

TEST_F(EditionDiffWindowTest, TheFilterShowsOneKindAndCopyAndSaveTakeWhatIsShown)
{
    CompareByMouse();
    const int all = Window->TVChanges->model()->rowCount();
    // The kind typed into the focused filter, as a user picks an item by its first letters.
    Window->CBKind->setFocus();
    // Typing into a focused combo box picks the first item starting with the typed text, here
    // "Zmiana nazwy".
    QTest::keyClicks(Window->CBKind, QStringLiteral("Zmiana n"));
    EXPECT_EQ(Window->CBKind->currentText(), QStringLiteral("Zmiana nazwy"));
    ASSERT_EQ(ShownRows().size(), 1);
    EXPECT_EQ(ShownRows()[0], QStringList({"Zmiana nazwy", "010201", "ROKICINY KOLONIA", "", "", "ROKICINY",
                                           "ROKICINY KOLONIA"}));
    // The summary gives both the total number of changes and the number the filter shows, here all
    // and 1.
    EXPECT_TRUE(Window->LSummary->text().contains(QStringLiteral("Zmian: %1, pokazanych: 1").arg(all)))
        << Window->LSummary->text().toStdString();

    Window->TVChanges->setFocus();
    // Ctrl+Home makes the first cell current so Ctrl+C copies the one shown row; the clipboard
    // holds cells separated by tabs.
    QTest::keyClick(Window->TVChanges, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Window->TVChanges, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("010201\tROKICINY KOLONIA"))) << copied.toStdString();

    const QString saved = Dir.filePath("zmiany.csv");
    QString suggested;
    // Records the name the window suggests, so its ".csv" suffix can be checked after saving.
    Window->AskSaveFileName = [&](const QString &, const QString &ASuggested, const QString &) {
        suggested = ASuggested;
        return saved;
    };
    auto *csv = Window->findChild<QAction *>(QStringLiteral("ASaveCSV"));
    ASSERT_NE(csv, nullptr);
    csv->trigger();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral(".csv"))) << suggested.toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("ROKICINY;ROKICINY KOLONIA"))) << text.toStdString();
    // A station from a row the filter hides must not appear in the file, so saving takes only what
    // is shown.
    EXPECT_FALSE(text.contains(QStringLiteral("GOMUNICE"))) << text.toStdString();
    // Every format the program saves in is offered.
    EXPECT_EQ(Window->BSave->menu()->actions().size(), ReportFormats().size());
}

TEST_F(EditionDiffWindowTest, OneEditionOnBothSidesAndAMissingFileAreSaid)
{
    Window->CBEdition1->setFocus();
    // One step down moves the first side to the second edition, so both sides are the same
    // edition; the diff is then empty and the summary says so.
    QTest::keyClick(Window->CBEdition1, Qt::Key_Down);
    ASSERT_EQ(Window->Day1(), QDate(2026, 12, 13));
    CompareByMouse();
    EXPECT_TRUE(ShownRows().isEmpty());
    EXPECT_TRUE(Window->LSummary->text().contains(QStringLiteral("tego samego wydania")))
        << Window->LSummary->text().toStdString();

    // A path in a temporary directory that was never written; the compare must stop with one
    // message and no compared signal.
    Window->SetRelationsFile(Dir.filePath("brak.txt"));
    QSignalSpy compared(Window.get(), &EditionDiffWindow::compared);
    QTest::mouseClick(Window->BCompare, Qt::LeftButton);
    EXPECT_EQ(compared.count(), 0);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith(QStringLiteral("Nie można otworzyć pliku"))) << Errors[0].toStdString();
}

class EditionDiffFromMainWindow : public TSampleMainWindowTest {};

TEST_F(EditionDiffFromMainWindow, TheToolsMenuOpensOneWindowAndLeavesThePagesList)
{
    // The main window is opened on 2026-12-20, yet the diff window starts at the same two editions
    // as the fixture above.
    OpenSampleWindow(QDate(2026, 12, 20));
    const TWOTStationsList *pagesList = DMWOT->Stations();
    Form->ACompareEditions->trigger();
    auto *window = Form->findChild<EditionDiffWindow *>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Day1(), QDate(2025, 12, 14));
    EXPECT_EQ(window->Day2(), QDate(2026, 12, 13));
    QSignalSpy compared(window, &EditionDiffWindow::compared);
    QTest::mouseClick(window->BCompare, Qt::LeftButton);
    ASSERT_EQ(compared.count(), 1) << Errors.join(u'\n').toStdString();
    // The comparison read its lists on a connection of its own.
    EXPECT_EQ(DMWOT->Stations(), pagesList);
    EXPECT_EQ(DMWOT->CurrentDate(), QDate(2026, 12, 20));
    // A second trigger brings back the existing window instead of making another, leaving one
    // child.
    Form->ACompareEditions->trigger();
    EXPECT_EQ(Form->findChildren<EditionDiffWindow *>().size(), 1);
}

} // namespace
