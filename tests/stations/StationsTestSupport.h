#pragma once
// What the station-browsing tests share: a small list with upper-case names imported once
// per test program and read into a distance data module, a shown window to put frames in,
// and a recorder of message boxes that answers questions as the test says.

#include "MvDialogs.h"
#include "import/WOTImporter.h"
#include "WotSource.h"
#include "uDMWOT.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace StationsTest {

// The stations, by id: number, name, type, border, functions, junction entries.
//  1  001200 KRAKÓW GŁÓWNY      N  junction                 WG ZP
//  2  001234 BOCHNIA KRAKOWSKA  N  -> 1 (40), 5 (25)        WG
//  3  100120 PRZYKRAKOWIE       N  -> 1 (12)                (none: grey, closed)
//  4  500100 KRAKÓW PŁASZÓW     N  -> 1 (5)                 WG
//  5  000512 TARNÓW             N  junction                 WG
//  6  005001 BIECZ WĄSKOTOROWY  W  -> 5 (30)                WG
//  7  000700 HRUBIESZÓW LHS     LHS border, junction        WG
//  8  090000 ZAKOPANE           N  -> 1 (147)               ZP
// The data module reads them in name order.
inline TWotSource Source()
{
    TWotSource s;
    s.Edition("2026-01-01", "2026-12-31");
    s.Function(1, "WG", "Wagonowe");
    s.Function(2, "ZP", "Zdawcze przesyłek");
    s.Station(1, 1200, "KRAKÓW GŁÓWNY", "N", false, "całodobowo");
    s.Station(2, 1234, "BOCHNIA KRAKOWSKA");
    s.Station(3, 100120, "PRZYKRAKOWIE");
    s.Station(4, 500100, "KRAKÓW PŁASZÓW");
    s.Station(5, 512, "TARNÓW");
    s.Station(6, 5001, "BIECZ WĄSKOTOROWY", "W");
    s.Station(7, 700, "HRUBIESZÓW LHS", "LHS", true);
    s.Station(8, 90000, "ZAKOPANE");
    for (int id : {1, 2, 4, 5, 6, 7})
        s.StationFunction(id, 1);
    s.StationFunction(1, 2);
    s.StationFunction(8, 2);
    s.Junction(2, 1, 40);
    s.Junction(2, 5, 25);
    s.Junction(3, 1, 12);
    s.Junction(4, 1, 5);
    s.Junction(6, 5, 30);
    s.Junction(8, 1, 147);
    s.Distance(1, 5, 80);
    s.Distance(1, 7, 300);
    s.Distance(5, 7, 250);
    return s;
}

// The database of Source(). It is imported once into the build folder (CTest runs every
// case in a process of its own) and each process opens a copy of its own, as the embedded
// engine opens a file for one process only. The file name carries a hash of the source, so
// a changed fixture is imported anew; the importer writes the file whole under another name
// first, so a parallel run never copies half a database.
inline QString Database()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString src = dir.filePath(QStringLiteral("src"));
        QDir().mkpath(src);
        Source().Write(src);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QFileInfo &file : QDir(src).entryInfoList(QDir::Files, QDir::Name)) {
            QFile f(file.filePath());
            if (f.open(QIODevice::ReadOnly))
                hash.addData(f.readAll());
        }
        const QString folder = QStringLiteral(DYS_BINARY_DIR "/tests/fixtures");
        QDir().mkpath(folder);
        const QString master =
            folder + QStringLiteral("/stations-%1.dat").arg(QString::fromLatin1(hash.result().toHex().left(12)));
        if (!QFileInfo::exists(master))
            WOTImport(src, master);
        const QString db = dir.filePath(QStringLiteral("Dys.dat"));
        QFile::copy(master, db);
        return db;
    }();
    return path;
}

// A data module holding the list of Database() for a day of 2026.
inline std::unique_ptr<TDMWOT> OpenModule()
{
    auto module = std::make_unique<TDMWOT>();
    module->SetDBNazwaPliku(Database());
    module->PrepareDatabase();
    module->ConnectWithDatabase();
    module->ReadWOTData(QDate(2026, 6, 1));
    return module;
}

// Answers every message box with the given button and remembers its text.
class TBoxRecorder {
public:
    explicit TBoxRecorder(QMessageBox::StandardButton AAnswer = QMessageBox::Ok) : Answer(AAnswer)
    {
        SetMessageBoxHook([this](QMessageBox &ABox) {
            Texts << ABox.text();
            return Answer;
        });
    }
    ~TBoxRecorder() { SetMessageBoxHook({}); }
    QMessageBox::StandardButton Answer;
    QStringList Texts;
};

// Shows a top-level widget, makes it active and gives AFocus the focus.
inline void ShowFocused(QWidget *AWindow, QWidget *AFocus)
{
    AWindow->show();
    QApplication::setActiveWindow(AWindow);
    (void)QTest::qWaitForWindowActive(AWindow);
    if (AFocus)
        AFocus->setFocus();
    QApplication::processEvents();
}

} // namespace StationsTest
