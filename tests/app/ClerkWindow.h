#pragma once
// The main window over the sample list as a clerk uses its real-distance page: keys and
// clicks into the entry frames and the route grid, the selection window and the message
// boxes answered for the clerk, and what the page shows read back (the fields, the route's
// rows, the figure) beside the answer of dystanser-cli for the same question.

#include "CliRunner.h"
#include "setup/DysConfig.h"
#include "FbTestDatabase.h"
#include "MvApplication.h"
#include "MvDialogs.h"
#include "MvGridView.h"
#include "KilometreField.h"
#include "StationNumberEdit.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"
#include "uMainForm.h"
#include "uStationPick.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A station as the clerk knows it: by number and name.
struct TClerkStation {
    int Numer = 0;
    QString Nazwa;
    bool operator==(const TClerkStation &) const = default;
    bool IsEmpty() const { return Numer == 0; }
    QString Text() const { return Numer ? WOTNumberText(Numer) + QLatin1Char(' ') + Nazwa : QStringLiteral("-"); }
    static TClerkStation Of(const TWOTStationData *AStation)
    {
        return AStation ? TClerkStation{AStation->Numer(), AStation->Nazwa()} : TClerkStation{};
    }
};

// The record of AList a station of another list stands for, as the clerk expects it: the
// one of the same number and name, else the one its number gives when typed (the last of
// that number).
inline const TWOTStationData *ClerkFind(const TWOTStationsList &AList, const TClerkStation &AStation)
{
    const TWOTStationData *byNumber = nullptr;
    for (const TWOTStationData *s : AList) {
        if (s->Numer() != AStation.Numer)
            continue;
        byNumber = s;
    }
    for (const TWOTStationData *s : AList)
        if (s->Numer() == AStation.Numer && s->Nazwa().compare(AStation.Nazwa, Qt::CaseInsensitive) == 0)
            return s;
    return byNumber;
}

class TClerkWindow {
public:
    explicit TClerkWindow(const QDate &ADay)
    {
        QFile ini(FDir.filePath("DYS.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(("[DB]\nDBFileName=" + FbTestSampleDatabase() + "\n").toUtf8());
        ini.close();
        FListFile = FbTestSampleDatabase();
        DMWOT = std::make_unique<TDMWOT>(FDir.path());
        DMMain = std::make_unique<TDMMain>(*DMWOT, TDysConfig(FDir.path(), FDir.filePath("no-machine.ini"), FDir.filePath("user.ini")));
        Form = std::make_unique<TFMainForm>(*DMWOT, *DMMain);
        // Another list is tried by the window program in probe mode, not by this test.
        Form->ListProbeProgram = QStringLiteral(DYS_BINARY_DIR "/bin/dystanser");
        Form->ReadDataForDate(ADay);
        SetMessageBoxHook([this](QMessageBox &ABox) {
            Boxes << ABox.text();
            return (ABox.standardButtons() & QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
        SetStationPickHook([this](const TStationPickRequest &ARequest) { return AnswerPick(ARequest); });
        TMvApplication::ErrorPresenter = [this](const QString &AMessage) { Errors << AMessage; };
        Form->show();
        QApplication::setActiveWindow(Form.get());
        QTest::qWaitForWindowActive(Form.get());
        Form->PCPages->setCurrentWidget(Form->TSDistanceReal);
        Real = Form->TSDistanceReal->findChild<TFrOdlegloscRzeczywista *>();
        Minimal = Form->TSDistanceMin->findChild<TFrOdlegloscMinimalna *>();
        QApplication::processEvents();
    }

    ~TClerkWindow()
    {
        Form.reset();
        DMMain.reset();
        DMWOT.reset();
        SetMessageBoxHook({});
        SetStationPickHook({});
        TMvApplication::ErrorPresenter = {};
    }

    const TWOTStationsList &Stations() const { return *DMWOT->Stations(); }
    TFrStacja *Frame(int AField) const { return AField == 1 ? Real->FrStacja1 : Real->FrStacja2; }
    TWOTSelectedStationsList *Route() const { return Real->FrDrogaPrzewozu->StationsSelected(); }
    const QString &ListFile() const { return FListFile; }
    QDate Day() const { return DMWOT->CurrentDate(); }

    // --- the clerk's actions ----------------------------------------------------------------
    // A failure inside an event handler reaches the clerk as the error box.
    void Act(const std::function<void()> &AWork)
    {
        try {
            AWork();
        } catch (const Exception &e) {
            Errors << e.Message();
        }
        QApplication::processEvents();
        FPickWanted = {};
    }
    void TypeNumber(int AField, int ANumber)
    {
        StationNumberEdit *edit = Frame(AField)->NENumer;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, WOTNumberText(ANumber));
        QApplication::processEvents();
    }
    void TypeName(int AField, const TClerkStation &AStation)
    {
        QLineEdit *edit = Frame(AField)->ENazwa;
        // A name the list does not know opens the selection window: the clerk looks for the
        // station there.
        FPickWanted = AStation;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        // The keyboard of the test types plain letters; the name search reads them for
        // the Polish ones.
        QString plain = AStation.Nazwa.normalized(QString::NormalizationForm_D);
        plain.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
        plain.replace(QChar(0x141), u'L').replace(QChar(0x142), u'l');
        QTest::keyClicks(edit, plain);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    void Choose(int AField, const TClerkStation &AStation)
    {
        FPickWanted = AStation;
        QTest::mouseClick(Frame(AField)->bWybierz, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Three digits, then Esc, then Tab: an entry begun and given up.
    void BeginAndGiveUp(int AField, int ANumber)
    {
        StationNumberEdit *edit = Frame(AField)->NENumer;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, WOTNumberText(ANumber).left(3));
        QTest::keyClick(edit, Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The number pasted (Ctrl+V) into the number field reached with Tab from the name field
    // of the other station.
    void PasteNumber(int AField, int ANumber)
    {
        QApplication::clipboard()->setText(WOTNumberText(ANumber));
        Frame(AField)->NENumer->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Frame(AField)->NENumer, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(Frame(AField)->NENumer, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Ins with the first row of station 2's part current: the junction goes before it (or
    // the station the route lacks is asked for).
    void AddVia(const TClerkStation &AStation)
    {
        TFrDrogaPrzewozuGrid *grid = Real->FrDrogaPrzewozu;
        const int end = Route()->IndexOf(sgKoncowa);
        grid->SG->setFocus();
        if (end >= 0)
            grid->SG->setCurrentRow(end);
        FPickWanted = AStation;
        QTest::keyClick(grid->SG, Qt::Key_Insert);
        QApplication::processEvents();
    }
    // Del on the n-th intermediate row (n modulo their count).
    void RemoveVia(int AOrdinal)
    {
        const int first = Route()->IndexOf(sgPosrednia);
        const int count = Route()->CountOf(sgPosrednia);
        if (first < 0 || count == 0)
            return;
        TFrDrogaPrzewozuGrid *grid = Real->FrDrogaPrzewozu;
        grid->SG->setFocus();
        grid->SG->setCurrentRow(first + AOrdinal % count);
        QTest::keyClick(grid->SG, Qt::Key_Delete);
        QApplication::processEvents();
    }
    void ChangeDate(const QDate &ADay)
    {
        try {
            Form->ApplyDate(ADay);
        } catch (const Exception &e) {
            Errors << e.Message();
        }
        QApplication::processEvents();
    }
    void OpenList(const QString &AFile)
    {
        try {
            Form->OpenList(AFile, FDir.filePath("user.ini"));
            FListFile = AFile;
        } catch (const Exception &e) {
            Errors << e.Message();
        }
        QApplication::processEvents();
    }

    // --- what the page shows ----------------------------------------------------------------
    // The station a field shows (empty when none is chosen).
    TClerkStation FieldStation(int AField) const
    {
        const TFrStacja *frame = Frame(AField);
        if (frame->StationId() == 0)
            return {};
        return {frame->NENumer->value(), frame->ENazwa->text()};
    }
    // The station of a route row as the grid shows it.
    TClerkStation RowStation(int ARow) const
    {
        const TMvGridView *sg = Real->FrDrogaPrzewozu->SG;
        return {sg->CellText(1, ARow).toInt(), sg->CellText(2, ARow)};
    }
    // Station 1 (2) as the route starts (ends) with it.
    const TWOTSelectedStationData *RouteEnd(int AField) const
    {
        const TWOTSelectedStationGroup group = AField == 1 ? sgPoczatkowa : sgKoncowa;
        int i = Route()->IndexOf(skPoczatkowa, group);
        if (i < 0)
            i = Route()->IndexOf(skWezlowa, group);
        return i >= 0 ? Route()->Items(i) : nullptr;
    }
    bool FigureShown() const { return !Real->NEDistance->text().isEmpty(); }
    int Figure() const { return Real->NEDistance->kilometres().value_or(0); }
    bool MarkedIncomplete() const { return Real->LNiepelna->isVisibleTo(Real) && !Real->LNiepelna->text().isEmpty(); }

    // --- the tool's answer ------------------------------------------------------------------
    struct TToolAnswer {
        bool Incomplete = false;
        bool Failed = false;
        int Km = 0;
        QString Args;
        QString Message;
    };
    // How the tool is told a station: its number, or its name where the number means
    // another record.
    QString ToolName(const TWOTStationData *AStation) const
    {
        return Stations().FindByNumber(AStation->Numer()) == AStation ? AStation->NumerAsString() : AStation->Nazwa();
    }
    // dystanser-cli route for the stations the fields show, the route's own transition and
    // junction stations and its intermediate junctions, on the list and date of the window.
    TToolAnswer ToolRoute()
    {
        const QStringList head{"--db", FListFile, "--date", Day().toString(Qt::ISODate), "--json", "route"};
        const TWOTSelectedStationData *end1 = RouteEnd(1);
        const TWOTStationData *s1 = end1->Station();
        const TWOTSelectedStationData *end2 = RouteEnd(2);
        QStringList ends{ToolName(s1), ToolName(end2->Station())};
        // A junction station of station 1's or 2's part is told as that station's junction
        // (--junction1, --junction2); where the tool finds it not needed there (the route took
        // it over from the junctions passed), as a junction passed, which the route takes
        // over the same way.
        QStringList groups;
        QStringList groupJunctions;
        QStringList vias;
        // A station the route holds twice (a junction both ends reach, completed into both
        // parts) is told once: the tool takes the way both ends share once.
        QSet<int> told{s1->Id(), end2->Station()->Id()};
        for (const TWOTSelectedStationData *e : *Route()) {
            const QString name = ToolName(e->Station());
            if (e != end1 && e != end2 && told.contains(e->StationId()))
                continue;
            told.insert(e->StationId());
            if (e->StationGroup() == sgPosrednia) {
                vias << "--via" << name;
                continue;
            }
            if (e == end1 || e == end2)
                continue;
            const bool first = e->StationGroup() == sgPoczatkowa;
            if (e->StationKind() == skPrzejscia) {
                groups << (first ? "--transition1" : "--transition2") << name;
            } else {
                groups << (first ? "--junction1" : "--junction2") << name;
                groupJunctions << "--via" << name;
            }
        }
        const QStringList args = head + ends + groups + vias;
        const QString key = args.join(u'|');
        if (!FToolCache.contains(key)) {
            // The junction the route filled in (or took over) may be one the tool fills in
            // or takes over by itself: told as a junction passed, or not told at all.
            const auto refused = [](const TToolAnswer &AAnswer) {
                return AAnswer.Failed && (AAnswer.Message.contains(QStringLiteral("nie jest potrzebna"))
                                          || AAnswer.Message.contains(QStringLiteral("już na liście")));
            };
            TToolAnswer answer = RunTool(args);
            QStringList transitions;
            for (int i = 0; i + 1 < groups.size(); i += 2)
                if (groups[i].startsWith(QLatin1String("--transition")))
                    transitions << groups[i] << groups[i + 1];
            if (refused(answer))
                answer = RunTool(head + ends + transitions + groupJunctions + vias);
            if (answer.Failed && answer.Message.contains(QStringLiteral("już na liście")))
                answer = RunTool(head + ends + transitions + vias);
            FToolCache.insert(key, answer);
        }
        return FToolCache.value(key);
    }
    static TToolAnswer RunTool(const QStringList &AArgs)
    {
        const TCliResult run = RunCli(AArgs);
        TToolAnswer answer;
        answer.Args = AArgs.mid(4).join(u' ');
        if (run.ExitCode == 0)
            answer.Km = QJsonDocument::fromJson(run.Out.toUtf8()).object().value("odleglosc").toInt();
        else if (run.Err.contains(QStringLiteral("niepełna")))
            answer.Incomplete = true;
        else
            answer.Failed = true;
        answer.Message = run.Err.trimmed();
        return answer;
    }
    static void ClearToolCache() { FToolCache.clear(); }

    std::unique_ptr<TDMWOT> DMWOT;
    std::unique_ptr<TDMMain> DMMain;
    std::unique_ptr<TFMainForm> Form;
    TFrOdlegloscRzeczywista *Real = nullptr;
    TFrOdlegloscMinimalna *Minimal = nullptr;
    QStringList Boxes;
    QStringList Errors;

private:
    int AnswerPick(const TStationPickRequest &ARequest)
    {
        std::vector<const TWOTStationData *> offered;
        for (const TWOTStationData *s : *ARequest.Stations)
            if (!ARequest.JunctionsOnly || s->Wezlowa())
                offered.push_back(s);
        if (offered.empty() || FPickWanted.IsEmpty())
            return 0;
        for (const TWOTStationData *s : offered)
            if (TClerkStation::Of(s) == FPickWanted)
                return s->Id();
        // The route asks for a transition or junction station of its own station's: the
        // clerk takes one of those offered. Elsewhere the one wanted is not there: cancel.
        if (ARequest.JunctionsOnly || !ARequest.Caption.contains(QStringLiteral(" dla stacji")))
            return 0;
        return offered[static_cast<size_t>(FPickWanted.Numer) % offered.size()]->Id();
    }

    QTemporaryDir FDir;
    QString FListFile;
    TClerkStation FPickWanted;
    static inline QMap<QString, TToolAnswer> FToolCache;
};
