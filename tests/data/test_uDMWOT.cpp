// Reading the list for a date and asking for junction distances, on databases imported from
// small sources written by the tests.

#include "import/WOTImporter.h"
#include "WotSource.h"
#include "uDMWOT.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DMWOTTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // Imports ASource and opens a distance data module on it.
    std::unique_ptr<TDMWOT> Open(const TWotSource &ASource)
    {
        // FCount names both the source directory and the database file but is incremented only on
        // the next line, so the first Open in a test uses src0 and Dys0.dat, the second src1 and
        // Dys1.dat, and several databases can exist side by side in one test.
        const QString src = FDir.filePath(QStringLiteral("src%1").arg(FCount));
        const QString db = FDir.filePath(QStringLiteral("Dys%1.dat").arg(FCount++));
        QDir().mkpath(src);
        ASource.Write(src);
        WOTImport(src, db);
        auto module = std::make_unique<TDMWOT>();
        // The file name is set before ConnectWithDatabase because a different location is refused
        // while a connection is open (see LocationCannotChangeWhileConnected).
        module->SetDBNazwaPliku(db);
        module->PrepareDatabase();
        module->ConnectWithDatabase();
        return module;
    }

    // Two half-year editions, three stations, one function given to station 9, station 9 linked to
    // 3 at 120 km and to 7 at 45 km, and a stored 7-3 distance of 165 km that the distance tests
    // read.
    static TWotSource Network()
    {
        TWotSource s;
        s.Edition("2026-01-01", "2026-06-30");
        s.Edition("2026-07-01", "2026-12-31");
        s.Function(1, "WG", "Wagonowe");
        s.Station(3, 300, "Poznań Główny");
        s.Station(7, 700, "Kutno");
        s.Station(9, 900, "Koło");
        s.StationFunction(9, 1);
        s.Junction(9, 3, 120);
        s.Junction(9, 7, 45);
        s.Distance(7, 3, 165);
        return s;
    }

    QTemporaryDir FDir;
    int FCount = 0;
};

TEST_F(DMWOTTest, ReadsStationsFunctionsAndJunctionEntries)
{
    auto module = Open(Network());
    EXPECT_FALSE(module->CurrentDate().isValid()) << "no date before a list was read";
    EXPECT_FALSE(module->CurrentPeriodBegin().isValid());
    // 1 August 2026 falls in the second edition, so CurrentPeriodBegin becomes 1 July 2026.
    module->ReadWOTData(QDate(2026, 8, 1));
    EXPECT_TRUE(module->Changed());
    const TWOTStationsList *stations = module->Stations();
    ASSERT_EQ(stations->Count(), 3);
    // Names come back in capitals and sorted, so KOŁO is first, before KUTNO and POZNAŃ GŁÓWNY.
    EXPECT_EQ(stations->Items(0)->Nazwa(), QStringLiteral("KOŁO"));  // name order
    TWOTStationData *kolo = stations->Items(0);
    EXPECT_EQ(kolo->Numer(), 900);
    ASSERT_EQ(kolo->StacjeWezlowe()->Count(), 2);
    EXPECT_EQ(kolo->CzynnosciAsString(), QStringLiteral("WG"));
    EXPECT_TRUE(stations->FindById(3)->Wezlowa());
    EXPECT_EQ(module->CurrentPeriodBegin(), QDate(2026, 7, 1));
}

TEST_F(DMWOTTest, TheSameDateTwiceReadsNothing)
{
    auto module = Open(Network());
    module->ReadWOTData(QDate(2026, 8, 1));
    TWOTStationData *first = module->Stations()->Items(0);
    module->ReadWOTData(QDate(2026, 8, 1));
    EXPECT_FALSE(module->Changed());
    // The same pointer shows the list object from the first read was kept, not rebuilt.
    EXPECT_EQ(module->Stations()->Items(0), first);
}

TEST_F(DMWOTTest, ADateOutsideEveryEditionIsNoError)
{
    auto module = Open(Network());
    module->ReadWOTData(QDate(2030, 5, 5));
    EXPECT_TRUE(module->Changed());
    EXPECT_EQ(module->Stations()->Count(), 0);
    // With no matching edition the list is empty and the period begins on the asked date itself.
    EXPECT_EQ(module->CurrentPeriodBegin(), QDate(2030, 5, 5));
}

TEST_F(DMWOTTest, DistanceIsTheSameForEitherOrder)
{
    auto module = Open(Network());
    module->ReadWOTData(QDate(2026, 8, 1));
    int a = -1, b = -1;
    module->ReadDistance(7, 3, a);
    module->ReadDistance(3, 7, b);
    EXPECT_EQ(a, 165);
    EXPECT_EQ(b, 165);
    int self = -1;
    // A station paired with itself gives 0 without any stored pair.
    module->ReadDistance(3, 3, self);
    EXPECT_EQ(self, 0);
}

TEST_F(DMWOTTest, AnUnknownPairNamesTheOrderedIdentifiers)
{
    TWotSource s = Network();
    s.Station(11, 1100, "Gniezno");
    auto module = Open(s);
    module->ReadWOTData(QDate(2026, 8, 1));
    int km = 0;
    try {
        module->ReadDistance(11, 3, km);
        FAIL() << "no error";
    } catch (const Exception &e) {
        // The identifiers appear in ascending order whichever order they were asked in: (11, 3) is
        // reported as 3 and 11.
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: 3 i 11"));
    }
}

TEST_F(DMWOTTest, AJunctionStationNotValidOnTheDateIsRefusedAndReadAgainLater)
{
    TWotSource s;
    s.Edition("2026-01-01", "2026-12-31");
    // Station 3 is valid only until 30 June, so on 1 August the junction entry of station 9 points
    // to a station that is not in the list, and the read throws.
    s.Station(3, 300, "Poznań Główny", "N", false, {}, "2026-01-01", "2026-06-30");
    s.Station(9, 900, "Koło");
    s.Junction(9, 3, 120);
    auto module = Open(s);
    try {
        module->ReadWOTData(QDate(2026, 8, 1));
        FAIL() << "no error";
    } catch (const MvException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono stacji węzłowej o identyfikatorze: 3"));
    }
    EXPECT_FALSE(module->Changed());
    // A half-read list is not kept as the list of that date: asking again reads again.
    EXPECT_THROW(module->ReadWOTData(QDate(2026, 8, 1)), MvException);
}

TEST_F(DMWOTTest, AFailedReadLeavesTheListItsDateAndEditions)
{
    TWotSource s;
    s.Edition("2026-01-01", "2026-12-31");
    s.Station(3, 300, "Poznań Główny", "N", false, {}, "2026-01-01", "2026-06-30");
    s.Station(9, 900, "Koło");
    s.Junction(9, 3, 120);
    auto module = Open(s);
    // 1 March lies within station 3's validity, so this first read succeeds with both stations;
    // the failing read that follows must leave all of it as it was.
    module->ReadWOTData(QDate(2026, 3, 1));
    const std::shared_ptr<const TWOTStationsList> before = module->SharedStations();
    ASSERT_EQ(before->Count(), 2);

    EXPECT_THROW(module->ReadWOTData(QDate(2026, 8, 1)), MvException);
    EXPECT_FALSE(module->Changed());
    EXPECT_EQ(module->Stations(), before.get());
    EXPECT_EQ(module->Stations()->Count(), 2);
    EXPECT_EQ(module->CurrentDate(), QDate(2026, 3, 1));
    EXPECT_EQ(module->CurrentPeriodBegin(), QDate(2026, 1, 1));
    // The kept list's junction entry still points to station 3 of that same list.
    EXPECT_EQ(module->Stations()->FindById(9)->StacjeWezlowe()->Items(0)->StacjaWezlowa(),
              module->Stations()->FindById(3));
}

TEST_F(DMWOTTest, AReadSwapsInANewListAndAHolderKeepsTheOldOne)
{
    auto module = Open(Network());
    module->ReadWOTData(QDate(2026, 8, 1));
    // The shared pointer keeps the old list alive after the next read swaps in a new one.
    std::shared_ptr<const TWOTStationsList> held = module->SharedStations();
    module->ReadWOTData(QDate(2026, 8, 2));
    EXPECT_TRUE(module->Changed());
    EXPECT_NE(module->Stations(), held.get());
    // The stations of the old list and the functions they refer to are still there.
    EXPECT_EQ(held->FindById(9)->CzynnosciAsString(), QStringLiteral("WG"));
    EXPECT_EQ(module->Stations()->FindById(9)->CzynnosciAsString(), QStringLiteral("WG"));
}

TEST_F(DMWOTTest, AfterDisconnectTheSameDateIsReadAgainAndTheListStaysUntilThen)
{
    auto module = Open(Network());
    module->ReadWOTData(QDate(2026, 8, 1));
    const TWOTStationsList *before = module->Stations();
    // Disconnect keeps the list and its date but makes the module read the same date again after
    // reconnecting, as the Changed check below shows.
    module->Disconnect();
    EXPECT_EQ(module->Stations(), before);
    EXPECT_EQ(module->CurrentDate(), QDate(2026, 8, 1));
    module->ConnectWithDatabase();
    module->ReadWOTData(QDate(2026, 8, 1));
    EXPECT_TRUE(module->Changed());
    EXPECT_EQ(module->Stations()->Count(), 3);
}

TEST_F(DMWOTTest, LocationCannotChangeWhileConnected)
{
    auto module = Open(Network());
    // A path that differs only in letter case is accepted while connected; a different path is
    // refused.
    EXPECT_NO_THROW(module->SetDBNazwaPliku(module->DBNazwaPliku().toUpper()));
    try {
        module->SetDBNazwaPliku(QStringLiteral("/inny/plik.dat"));
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Istnieje aktywne połączenie z bazą danych."));
    }
}

TEST_F(DMWOTTest, EditionsListIsACopyWithItsOwnCursor)
{
    auto module = Open(Network());
    EXPECT_EQ(module->ReadWOTList()->RecordCount(), 0);
    module->ReadWOTData(QDate(2026, 8, 1));
    auto editions = module->ReadWOTList();
    ASSERT_EQ(editions->RecordCount(), 2);
    EXPECT_EQ(editions->AsDate(0, editions->FieldIndex("OK_OD")), QDate(2026, 1, 1));
    // Moving the copy's cursor affects neither the module's period begin nor the copy's own
    // position afterwards.
    editions->RecNo = 1;
    EXPECT_EQ(module->CurrentPeriodBegin(), QDate(2026, 7, 1));
    EXPECT_EQ(editions->RecNo, 1);
}

} // namespace
