// "Historia obliczeń": what the distance pages compute is kept, the window finds it with its
// filter, Enter or a double click computes it again on its page (a figure that changed is
// marked), clearing asks first, and the tool lists the same records.

#include "AppTestSupport.h"
#include "CliRunner.h"
#include "DysCsv.h"
#include "HistoryWindow.h"
#include "KilometreField.h"
#include "StationNumberEdit.h"
#include "history/CalculationHistory.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"
#include "uFrWynik.h"
#include "uMainForm.h"
#include "uWOTData.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The test day given to OpenSampleWindow; the first test expects it as the record's Day, while the
// record's Edition is a different date (2025-12-14).
const QDate Day(2026, 12, 12);

class HistoryWindowTest : public TSampleMainWindowTest {
protected:
    // Each test starts from a shown, active main window whose history file lies in the test's own
    // temporary folder, so no record passes from one test to the next.
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        OpenSampleWindow(Day);
        HistoryFile = FDir.filePath(QStringLiteral("dane/historia.json"));
        // The path is set on the form before any calculation, so every record the tests make lands
        // in the file that Kept and CalculationHistory::Read look at.
        Form->HistoryFile = HistoryFile;
        Form->show();
        QApplication::setActiveWindow(Form.get());
        // Key clicks and focus only reach an active window; if activation fails, the assert stops
        // SetUp before any typing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Minimal = Form->TSDistanceMin->findChild<TFrOdlegloscMinimalna *>();
        Real = Form->TSDistanceReal->findChild<TFrOdlegloscRzeczywista *>();
        // The tests drive fields of both distance frames directly, so both must be found as
        // children of their tab sheets.
        ASSERT_TRUE(Minimal && Real);
    }
    // Shows the sheet, then fills station 1 and then station 2: focus comes in with a tab reason
    // and all text is selected before the digits are typed, so the new number replaces any earlier
    // one rather than being appended.
    void Type(TFrOdleglosci *APage, QWidget *ASheet, const char *ANumber1, const char *ANumber2)
    {
        Form->PCPages->setCurrentWidget(ASheet);
        for (auto [frame, number] : {std::pair{APage->FrStacja1, ANumber1}, std::pair{APage->FrStacja2, ANumber2}}) {
            frame->NENumer->setFocus(Qt::TabFocusReason);
            frame->NENumer->selectAll();
            QTest::keyClicks(frame->NENumer, QString::fromLatin1(number));
        }
    }
    HistoryWindow *OpenHistory()
    {
        Form->AHistory->trigger();
        HistoryWindow *window = Form->History();
        // EXPECT rather than ASSERT because the helper returns a value, so each caller checks the
        // pointer again with ASSERT_TRUE.
        EXPECT_TRUE(window && window->isVisible());
        return window;
    }
    // The records kept; a result still waiting (see TFMainForm::KeepDelay) is kept as the
    // history window opens.
    QList<TCalculationRecord> Kept()
    {
        // Opening the window is what keeps a result that is still waiting, so reading the file
        // before this call could miss the last calculation.
        OpenHistory();
        return CalculationHistory::Read(HistoryFile);
    }
    // The field's text goes through DysCsv::PlainNumber before toInt, so it can be compared with
    // the integer Km of a record.
    int ShownKm(const KilometreField *AField) const { return DysCsv::PlainNumber(AField->text()).toInt(); }

    QString HistoryFile;
    TFrOdlegloscMinimalna *Minimal = nullptr;
    TFrOdlegloscRzeczywista *Real = nullptr;
};

TEST_F(HistoryWindowTest, AMinimalDistanceComputedIsKeptWithItsDayAndEdition)
{
    // Typing the two numbers is enough to produce and keep a result; no button is pressed.
    Type(Minimal, Form->TSDistanceMin, "010194", "030110");
    const QList<TCalculationRecord> records = Kept();
    ASSERT_EQ(records.size(), 1);
    const TCalculationRecord &r = records[0];
    EXPECT_EQ(r.Kind, TCalculationKind::Minimal);
    EXPECT_EQ(r.First().Number, 10194);
    EXPECT_EQ(r.Last().Number, 30110);
    EXPECT_EQ(r.Day, Day);
    EXPECT_EQ(r.Edition, QDate(2025, 12, 14));
    EXPECT_EQ(r.Km, ShownKm(Minimal->FrWynik->NEDistance));
    // The same relation again replaces the record, it does not pile up.
    Minimal->ComputeDistances();
    EXPECT_EQ(Kept().size(), 1);
    // The history action must also be reachable from the tools menu, which is found by its object
    // name.
    const QMenu *tools = Form->MainMenu->findChild<QMenu *>(QStringLiteral("MINarzedzia"));
    ASSERT_TRUE(tools);
    EXPECT_TRUE(tools->actions().contains(Form->AHistory));
}

TEST_F(HistoryWindowTest, ACompleteRouteIsKeptAndRecalledStationByStation)
{
    Type(Real, Form->TSDistanceReal, "010194", "030110");
    // An empty note means the route is complete, so the record about to be read holds the whole
    // route.
    ASSERT_TRUE(Real->ResultNote().isEmpty()) << Real->ResultNote().toStdString();
    const QList<TCalculationRecord> records = Kept();
    ASSERT_EQ(records.size(), 1);
    const TCalculationRecord route = records[0];
    EXPECT_EQ(route.Kind, TCalculationKind::Real);
    EXPECT_EQ(route.Km, ShownKm(Real->NEDistance));
    EXPECT_EQ(route.Stations.size(), Real->FrDrogaPrzewozu->StationsSelected()->Count());

    // Another relation on the page; the route comes back from the history with Enter.
    Type(Real, Form->TSDistanceReal, "010194", "030234");
    // The second station is now 30234, so finding 30110 after the recall proves the page was
    // refilled from the history.
    ASSERT_EQ(Real->FrStacja2->StationNumber(), 30234);
    HistoryWindow *window = OpenHistory();
    ASSERT_TRUE(window);
    window->EFilter->setFocus();
    // Both records start at Koluszki, so this filter matches at least one row.
    QTest::keyClicks(window->EFilter, QStringLiteral("010194 KOLUSZKI"));
    ASSERT_GE(window->shownCount(), 1);
    // From the filter the arrows walk the rows (newest first) down to the route kept.
    const QAbstractItemModel *shownRows = window->TVHistory->model();
    // The route's row is the one whose relation ends at Kutno; if several rows match, the loop
    // keeps the last.
    int routeRow = -1;
    for (int row = 0; row < shownRows->rowCount(); ++row)
        if (shownRows->index(row, HistoryModel::Relation).data().toString().endsWith(QStringLiteral("030110 KUTNO")))
            routeRow = row;
    ASSERT_GE(routeRow, 0);
    // Down keys go to the filter field but move the table's current row, so the focus stays in the
    // filter while the rows are walked.
    for (int row = window->TVHistory->currentIndex().row(); row < routeRow; ++row)
        QTest::keyClick(window->EFilter, Qt::Key_Down);
    ASSERT_EQ(window->TVHistory->currentIndex().row(), routeRow);
    QTest::keyClick(window->EFilter, Qt::Key_Return);
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSDistanceReal);
    EXPECT_EQ(Real->FrStacja1->StationNumber(), 10194);
    EXPECT_EQ(Real->FrStacja2->StationNumber(), 30110);
    EXPECT_EQ(ShownKm(Real->NEDistance), route.Km);
    const TWOTSelectedStationsList *shown = Real->FrDrogaPrzewozu->StationsSelected();
    ASSERT_EQ(shown->Count(), route.Stations.size());
    for (int i = 0; i < shown->Count(); ++i)
        EXPECT_EQ(shown->Items(i)->Station()->Numer(), route.Stations[i].Number) << i;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

TEST_F(HistoryWindowTest, ARecalledFigureThatDiffersIsMarked)
{
    // A record kept with another figure (an older edition, say).
    TCalculationRecord kept;
    kept.Kind = TCalculationKind::Minimal;
    kept.Stations = {{10194, QStringLiteral("KOLUSZKI")}, {30110, QStringLiteral("KUTNO")}};
    kept.Day = QDate(2020, 1, 1);
    kept.Edition = QDate(2019, 12, 15);
    kept.Km = 1;
    kept.Made = QDateTime::currentDateTimeUtc();
    CalculationHistory::Add(HistoryFile, kept);

    HistoryWindow *window = OpenHistory();
    ASSERT_TRUE(window);
    const QRect cell = window->TVHistory->visualRect(window->TVHistory->model()->index(0, HistoryModel::Relation));
    // The single click makes row 0 current; the double click then recalls that row.
    QTest::mouseClick(window->TVHistory->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(window->TVHistory->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Form->PCPages->currentWidget(), Form->TSDistanceMin);
    const int now = ShownKm(Minimal->FrWynik->NEDistance);
    ASSERT_GT(now, 1);
    // The kept record shows the new figure, marked; the new calculation is kept too.
    const HistoryModel *model = window->model();
    int keptRow = -1;
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->record(row) == kept)
            keptRow = row;
    ASSERT_GE(keptRow, 0);
    EXPECT_TRUE(model->changed(keptRow));
    EXPECT_TRUE(model->index(keptRow, HistoryModel::Recalled).data().toString().contains(QStringLiteral("zmiana")));
    // The new calculation is kept too, and the mark stays with the old one.
    Form->AHistory->trigger();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->record(0).Km, now);
    EXPECT_TRUE(model->changed(1));
}

TEST_F(HistoryWindowTest, ClearingAsksFirst)
{
    Type(Minimal, Form->TSDistanceMin, "010194", "030110");
    HistoryWindow *window = OpenHistory();
    ASSERT_TRUE(window);
    // Answer No first, then Yes: after No the one record stays in the file and in the window;
    // after Yes both are empty.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        SetMessageBoxHook([&](QMessageBox &ABox) {
            Boxes << ABox.text();
            return answer;
        });
        // The hook stores each box's text, so a non-empty Boxes proves a question was asked before
        // anything was cleared.
        QTest::mouseClick(window->BClear, Qt::LeftButton);
        ASSERT_FALSE(Boxes.isEmpty());
        EXPECT_EQ(CalculationHistory::Read(HistoryFile).size(), answer == QMessageBox::Yes ? 0 : 1);
        EXPECT_EQ(window->shownCount(), answer == QMessageBox::Yes ? 0 : 1);
    }
    EXPECT_FALSE(window->BClear->isEnabled());
}

TEST_F(HistoryWindowTest, TheToolListsTheSameRecords)
{
    Type(Minimal, Form->TSDistanceMin, "010194", "030110");
    // The reverse relation gives a second record; Kept then keeps the one still waiting.
    Type(Minimal, Form->TSDistanceMin, "030110", "010194");
    Kept();
    // The tool finds the history in the user's data folder, as the program does.
    QDir(FDir.path()).mkpath(QStringLiteral("xdg/Dystanser"));
    QFile::copy(HistoryFile, FDir.filePath(QStringLiteral("xdg/Dystanser/historia.json")));
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // The tool looks for XDG_DATA_HOME/Dystanser/historia.json, so the copy is put there and the
    // old value is restored after both runs.
    qputenv("XDG_DATA_HOME", FDir.filePath(QStringLiteral("xdg")).toUtf8());
    const TCliResult csv = RunCli({QStringLiteral("history"), QStringLiteral("--format"), QStringLiteral("csv")});
    const TCliResult filtered = RunCli({QStringLiteral("history"), QStringLiteral("--filter"), QStringLiteral("030110 KUTNO –")});
    qputenv("XDG_DATA_HOME", oldData);
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err.toStdString();
    const QList<QStringList> rows = DysCsv::Parse(csv.Out);
    HistoryWindow *window = OpenHistory();
    ASSERT_TRUE(window);
    // The CSV has one heading row plus one row per record, in the window's order; column 2 holds
    // the first station's text and column 7 the km.
    ASSERT_EQ(rows.size(), window->model()->rowCount() + 1);
    for (int row = 0; row < window->model()->rowCount(); ++row) {
        const TCalculationRecord &r = window->model()->record(row);
        EXPECT_EQ(rows[row + 1].value(2), r.First().Text());
        EXPECT_EQ(rows[row + 1].value(7).toInt(), r.Km);
    }
    EXPECT_EQ(filtered.ExitCode, 0);
    // Only the relation that starts at Kutno matches the filter, so the output is a heading and
    // one record, i.e. two newlines.
    EXPECT_EQ(filtered.Out.count(u'\n'), 2) << filtered.Out.toStdString(); // heading and one record
}

} // namespace
