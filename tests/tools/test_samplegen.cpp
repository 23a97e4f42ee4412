// The sample network generator, the check of import sources and the synthetic generator.

#include "DistanceProbe.h"
#include "ImportCheck.h"
#include "NetworkDescription.h"
#include "SourceBuilder.h"
#include "SyntheticNetwork.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace samplegen;

namespace {

// Only the tests here read the files in the csv subfolder beside the description (SampleDir +
// "/csv"); CommittedCsvIsWhatTheDescriptionGives keeps them equal to what the description
// generates.
const QString SampleDir = QStringLiteral(DYS_SOURCE_DIR "/db/sample");
// Today is the first day of the second edition in SmallNetwork's edycje.txt (2026-12-13 to
// 2027-12-11), and LastYear falls inside the first one (2025-12-14 to 2026-12-12), so each date
// picks exactly one edition there.
const QDate Today(2026, 12, 13);
const QDate LastYear(2026, 1, 10);

// A file that cannot be opened yields a fixed marker instead of an empty array, so a failed byte
// comparison prints something the reader can recognise.
QByteArray readAll(const QString &AFile)
{
    QFile file(AFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<brak pliku>");
}

// Parent folders are created first because descriptions place lines under linie/; WriteOnly
// truncates, so a second write to the same name replaces the whole text.
void writeText(const QString &AFile, const QString &AText)
{
    QDir().mkpath(QFileInfo(AFile).path());
    QFile file(AFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AText.toUtf8());
}

// A small description: two editions, a triangle of lines, a branch through a transition
// station, a narrow-gauge line behind a standard-gauge station.
class SmallNetwork : public ::testing::Test
{
protected:
    // Also called by FaultsNameTheirPlace before each case, so every case starts from this exact
    // set of files again.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        write("edycje.txt", "2025-12-14 2026-12-12\n2026-12-13 2027-12-11\n");
        write("czynnosci.txt", "1 | WW | Przesyłki wagonowe\n2 | KW | Kontenery\n");
        // Dzeta has two rows that differ only from 2026-12-13 on, gaining KW (function 2);
        // EditionsDifferOnlyWhereTheDescriptionSays expects that one change to become a single
        // function row starting on Today.
        write("stacje.txt",
              "000001 | N | Alfa        |              | WW    | Pn-Pt 7.00-15.00\n"
              "000002 | N | Beta        |              |\n"
              "000003 | N | Gamma       |              | WW\n"
              "000004 | N | Delta       |              |\n"
              "000005 | N | Epsilon     | do=2026-12-12 | WW\n"
              "000006 | N | Dzeta       | do=2026-12-12 | WW    |\n"
              "000006 | N | Dzeta       | od=2026-12-13 | WW KW |\n"
              "000007 | N | Eta         |              |\n"
              "000008 | W | Theta Wąsk. |              |\n");
        // A bracketed validity limits a km post to one edition: Delta sits 9.0 km from Gamma in
        // the first edition and 8.0 km in the second. Omega is named here before stacje.txt knows
        // it, which the next step repairs.
        write("linie/a.txt",
              "linia A\n  0.0 Alfa\n  12.5 Epsilon\n  20.0 Beta\n  31.4 Dzeta\n  50.0 Gamma\n"
              "linia B\n  0 Alfa\n  40 Gamma\n"
              "odgalezienie: Dzeta – Eta\n  0 Dzeta\n  3.6 Eta\n"
              "odgalezienie: Delta – Theta\n  0 Delta\n  7 Theta Wąsk.\n"
              "linia C\n  0 Gamma\n  9.0 Delta [do=2026-12-12]\n  8.0 Delta [od=2026-12-13]\n  20 Omega\n");
        // Reads the file written above and appends Omega, so this must run after the stacje.txt
        // write; stacje.txt is rewritten as a whole.
        write("stacje.txt", readAll(path("stacje.txt")) + "000009 | N | Omega |\n");
    }

    void write(const QString &AName, const QString &AText) { writeText(path(AName), AText); }
    QString path(const QString &AName) const { return QDir(FDir.path()).filePath(AName); }
    // Reads the folder anew on each call, so a file written after SetUp takes effect on the next
    // build.
    BuildResult build() const { return buildImportSource(readNetworkDescription(FDir.path())); }

    QTemporaryDir FDir;
};

// Keeps the order of S.JunctionEntries, which the tests rely on when they index the result.
QList<SourceJunctionEntry> entriesOf(const ImportSource &S, int AStation)
{
    QList<SourceJunctionEntry> found;
    for (const SourceJunctionEntry &e : S.JunctionEntries)
        if (e.Station == AStation)
            found << e;
    return found;
}

// The pair is matched in either order, and only a row whose validity contains ADay counts; the
// pointer refers into S, so it is valid only while S lives, and nullptr means no such row.
const SourceDistance *distance(const ImportSource &S, int A, int B, const QDate &ADay)
{
    for (const SourceDistance &d : S.Distances)
        if (((d.Junction1 == A && d.Junction2 == B) || (d.Junction1 == B && d.Junction2 == A)) && d.Valid.contains(ADay))
            return &d;
    return nullptr;
}

} // namespace

TEST_F(SmallNetwork, OrdinaryStationsReachTheNearestJunctionEachWay)
{
    // Worked figures: Epsilon lies 12.5 km from Alfa, which rounds to 13, and 50 − 12.5 = 37.5 km
    // from Gamma, which rounds to 38.
    const ImportSource S = build().Source;
    // Epsilon at 12.5 between Alfa (0) and Beta... Beta is no junction: the nearest junctions
    // along line A are Alfa and Gamma. 12.5 km rounds up to 13.
    const QList<SourceJunctionEntry> epsilon = entriesOf(S, 5);
    ASSERT_EQ(epsilon.size(), 2);
    EXPECT_EQ(epsilon[0].Junction, 1);
    EXPECT_EQ(epsilon[0].Km, 13);
    EXPECT_EQ(epsilon[1].Junction, 3);
    EXPECT_EQ(epsilon[1].Km, 38);
    // Omega ends line C, so it is a junction itself, and Delta lies between Gamma and Omega.
    EXPECT_TRUE(entriesOf(S, 9).isEmpty());
    // Delta is 9 km from Gamma and 20 − 9 = 11 km from Omega in the first edition, then 8 and 12
    // in the second, which gives four entries.
    EXPECT_EQ(entriesOf(S, 4).size(), 4); // two per edition: its km post moved
}

TEST_F(SmallNetwork, BranchesAndNarrowGaugeGoThroughTheirStation)
{
    const ImportSource S = build().Source;
    const QList<SourceJunctionEntry> eta = entriesOf(S, 7);
    ASSERT_EQ(eta.size(), 1);
    EXPECT_EQ(eta[0].Junction, 6); // Dzeta, its transition station
    // Eta lies 3.6 km from Dzeta, which rounds to 4.
    EXPECT_EQ(eta[0].Km, 4);
    // Delta is counted as a junction for the narrow-gauge Theta: paired with itself at 0 km
    // and measured to every junction.
    const SourceDistance *self = distance(S, 4, 4, Today);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->Km, 0);
    ASSERT_NE(distance(S, 4, 1, LastYear), nullptr);
    // Line B gives Alfa–Gamma 40 km; adding 9 gives 49 last year, and adding 8 gives 48 today.
    // Theta is 7 km behind Delta, so Theta to Alfa is 7 + 48 = 55.
    EXPECT_EQ(distance(S, 4, 1, LastYear)->Km, 49); // Alfa–Gamma by line B, then 9 km
    EXPECT_EQ(distance(S, 4, 1, Today)->Km, 48);
    EXPECT_EQ(minimalDistance(S, Today, "Theta Wąsk.", "Alfa").Km, 55);
}

TEST_F(SmallNetwork, EditionsDifferOnlyWhereTheDescriptionSays)
{
    const ImportSource S = build().Source;
    EXPECT_TRUE(checkImportSource(S).isEmpty()) << checkImportSource(S).join('\n').toStdString();
    ASSERT_EQ(S.Editions.size(), 2);
    int epsilonRows = 0, dzetaRows = 0;
    for (const SourceStation &s : S.Stations) {
        if (s.Id == 5) {
            ++epsilonRows;
            EXPECT_EQ(s.Valid.To, QDate(2026, 12, 12));
        }
        if (s.Id == 1)
            EXPECT_EQ(s.Valid, (Period{QDate(2025, 12, 14), QDate(2027, 12, 11)})); // one row for both editions
        dzetaRows += s.Id == 6;
    }
    EXPECT_EQ(epsilonRows, 1);
    EXPECT_EQ(dzetaRows, 1); // the same station facts in both editions: one row
    int containers = 0;
    for (const SourceStationFunction &sf : S.StationFunctions)
        if (sf.Station == 6 && sf.Function == 2) {
            ++containers;
            EXPECT_EQ(sf.Valid.From, Today);
        }
    EXPECT_EQ(containers, 1);
    // The two pointers are compared by address, so equality means one row serves both dates, not
    // merely two rows with the same km.
    EXPECT_EQ(distance(S, 1, 3, LastYear), distance(S, 1, 3, Today)); // Alfa–Gamma unchanged: one row
}

TEST_F(SmallNetwork, FaultsNameTheirPlace)
{
    struct Case
    {
        const char *File;
        const char *Text;
        const char *Expected;
    };
    const Case cases[] = {
        {"linie/z.txt", "linia Z\n  0 Alfa\n  5 Nieznana\n", "linie/z.txt:3: nieznana stacja \"Nieznana\""},
        {"linie/z.txt", "linia Z\n  0 Alfa\n  x5 Gamma\n", "linie/z.txt:3: niepoprawny kilometraż"},
        {"linie/z.txt", "odgalezienie Z\n  0 Gamma\n  5 Eta\n", "leży też na innej linii"},
        {"linie/z.txt", "linia Z\n  10 Alfa\n  5 Gamma\n", "kilometraż musi rosnąć"},
        {"edycje.txt", "2025-12-14 2026-13-12\n", "edycje.txt:1: niepoprawna data"},
    };
    for (const Case &c : cases) {
        SetUp();
        write(c.File, QString::fromUtf8(c.Text));
        try {
            // Success is itself the failure here: build must throw ToolError for every case.
            build();
            ADD_FAILURE() << "no error for " << c.Text;
        } catch (const ToolError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.Expected))) << e.message().toStdString();
        }
    }
}

TEST(SampleNetwork, CommittedCsvIsWhatTheDescriptionGives)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // Regenerates the csv from the description into a temporary folder; every file listed in
    // WOTImportFiles::All must match the committed one byte for byte.
    writeImportSource(buildImportSource(readNetworkDescription(SampleDir)).Source, out.path());
    for (const TWOTImportFile *file : WOTImportFiles::All) {
        const QString &name = file->Name;
        const QByteArray committed = readAll(SampleDir + "/csv/" + name);
        const QByteArray fresh = readAll(QDir(out.path()).filePath(name));
        EXPECT_TRUE(committed == fresh) << name.toStdString() << " differs: run dystanser-samplegen db/sample db/sample/csv";
    }
}

TEST(SampleNetwork, HasEveryKindOfStation)
{
    // The thresholds are lower bounds checked for every edition separately, so an edition lacking
    // any kind of station fails on its own.
    const BuildResult result = buildImportSource(readNetworkDescription(SampleDir));
    EXPECT_TRUE(checkImportSource(result.Source).isEmpty());
    EXPECT_GE(result.MainLines, 15);
    for (const EditionSummary &e : result.Editions) {
        EXPECT_GE(e.Stations, 600);
        EXPECT_GE(e.Junctions, 60);
        EXPECT_GT(e.Counted, 0);
        EXPECT_GT(e.TransitionStations, 0);
        EXPECT_GT(e.Narrow, 0);
        EXPECT_GT(e.Lhs, 0);
        EXPECT_GT(e.LhsWithTransition, 0);
        EXPECT_GT(e.Border, 5);
        EXPECT_GT(e.WithoutFunctions, 0);
        EXPECT_GT(e.WithOpeningTimes, 0);
    }
}

TEST(SampleNetwork, WellKnownDistancesAreCloseToTheRealOnes)
{
    QStringList problems;
    // Uses the committed csv rather than the description, so it measures what an import would
    // actually receive.
    const ImportSource S = readImportSource(SampleDir + "/csv", problems);
    ASSERT_TRUE(problems.isEmpty());
    struct Pair
    {
        const char *From;
        const char *To;
        int RealKm;
    };
    // Rail distances from the timetables; the sample may be off by 3 %.
    const Pair pairs[] = {{"Warszawa Centralna", "Kraków Główny", 293},
                          {"Warszawa Centralna", "Poznań Główny", 304},
                          {"Warszawa Centralna", "Gdańsk Główny", 324},
                          {"Kraków Główny", "Katowice", 78},
                          {"Poznań Główny", "Wrocław Główny", 165},
                          {"Kraków Główny", "Rzeszów Główny", 158},
                          {"Poznań Główny", "Szczecin Główny", 214},
                          {"Katowice", "Zebrzydowice", 70}};
    for (const Pair &p : pairs) {
        const int km = minimalDistance(S, Today, p.From, p.To).Km;
        // The tolerance is 3 % of the real figure, for example 293 × 0.03 = 8.79 km for
        // Warszawa–Kraków.
        EXPECT_NEAR(km, p.RealKm, p.RealKm * 0.03) << p.From << " – " << p.To;
    }
}

TEST(SampleNetwork, EditionsShowTheChanges)
{
    QStringList problems;
    const ImportSource S = readImportSource(SampleDir + "/csv", problems);
    EXPECT_EQ(minimalDistance(S, LastYear, "Poznań Główny", "Wrocław Główny").Km, 165);
    EXPECT_EQ(minimalDistance(S, Today, "Poznań Główny", "Wrocław Główny").Km, 164);
    // A station that exists in only one edition cannot be found on a date of the other, and
    // minimalDistance then throws ToolError.
    EXPECT_THROW(minimalDistance(S, Today, "Płyćwia", "Koluszki"), ToolError);
    EXPECT_NO_THROW(minimalDistance(S, LastYear, "Płyćwia", "Koluszki"));
    EXPECT_THROW(minimalDistance(S, LastYear, "Poznań Franowo", "Koluszki"), ToolError);
    EXPECT_NO_THROW(minimalDistance(S, Today, "Poznań Franowo", "Koluszki"));
    // An LHS record with its transition station is measured as the plain record.
    EXPECT_EQ(minimalDistance(S, Today, "Sławków Południowy LHS/Sławków", "Biłgoraj LHS").Km,
              minimalDistance(S, Today, "Sławków Południowy LHS", "Biłgoraj LHS").Km);
}

TEST(ImportCheck, FindsWhatTheComputationWouldTripOver)
{
    const Period year{QDate(2026, 12, 13), QDate(2027, 12, 11)};
    // A minimal hand-built source: S hangs on J1 at 5 km and J2 at 7 km, and W hangs on S at 2 km,
    // so S also needs the 0 km pair with itself and rows to both junctions.
    ImportSource S;
    S.Editions << year;
    S.Stations << SourceStation{1, 1, "J1", "N", false, {}, year} << SourceStation{2, 2, "J2", "N", false, {}, year}
               << SourceStation{3, 3, "S", "N", false, {}, year} << SourceStation{4, 4, "W", "W", false, {}, year};
    S.JunctionEntries << SourceJunctionEntry{3, 1, 5, year} << SourceJunctionEntry{3, 2, 7, year}
                      << SourceJunctionEntry{4, 3, 2, year};
    S.Distances << SourceDistance{1, 2, 12, year} << SourceDistance{3, 3, 0, year} << SourceDistance{3, 1, 5, year}
                << SourceDistance{3, 2, 7, year};
    EXPECT_TRUE(checkImportSource(S).isEmpty()) << checkImportSource(S).join('\n').toStdString();

    ImportSource missingPair = S;
    // Removing index 0 drops the only J1–J2 row, the pair the check must report as missing.
    missingPair.Distances.removeAt(0);
    EXPECT_TRUE(checkImportSource(missingPair).join('\n').contains("brak odległości między stacjami 1 i 2"));

    ImportSource notCounted = S;
    // Removing index 1 drops S's 0 km self pair, which the message ties to the W station hanging
    // on S.
    notCounted.Distances.removeAt(1);
    EXPECT_TRUE(checkImportSource(notCounted).join('\n').contains("typ W"));

    ImportSource sameNumber = S;
    // Gives J2 the number J1 already has, so two stations share 000001.
    sameNumber.Stations[1].Number = 1;
    EXPECT_TRUE(checkImportSource(sameNumber).join('\n').contains("numer 000001 ma 2 stacje"));
}

TEST(SyntheticNetwork, IsSoundAndTheSameForTheSameSeed)
{
    // The third value is the only one changed for the c output, and that alone must change the
    // distances file.
    const SyntheticParameters parameters{3000, 150, 42};
    const ImportSource first = buildSyntheticSource(parameters);
    EXPECT_TRUE(checkImportSource(first).isEmpty()) << checkImportSource(first).join('\n').toStdString();
    EXPECT_EQ(first.Stations.size(), 3000);

    QTemporaryDir a, b, c;
    writeImportSource(first, a.path());
    writeImportSource(buildSyntheticSource(parameters), b.path());
    // Outputs a and b come from equal parameters and must match byte for byte, while c uses 43 and
    // must differ.
    writeImportSource(buildSyntheticSource({3000, 150, 43}), c.path());
    const QByteArray distancesA = readAll(QDir(a.path()).filePath(WOTImportFiles::Odleglosci.Name));
    EXPECT_TRUE(distancesA == readAll(QDir(b.path()).filePath(WOTImportFiles::Odleglosci.Name)));
    EXPECT_TRUE(readAll(QDir(a.path()).filePath(WOTImportFiles::Stacje.Name)) == readAll(QDir(b.path()).filePath(WOTImportFiles::Stacje.Name)));
    EXPECT_FALSE(distancesA == readAll(QDir(c.path()).filePath(WOTImportFiles::Odleglosci.Name)));

    QStringList problems;
    // Rereading what was written must produce no problems and the same number of distance rows, a
    // round trip through the csv format.
    const ImportSource reread = readImportSource(a.path(), problems);
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(reread.Distances.size(), first.Distances.size());
}

TEST(SyntheticNetwork, RefusesImpossibleSizes)
{
    // Each parameter set must throw ToolError instead of returning a source.
    EXPECT_THROW(buildSyntheticSource({10, 10, 1}), ToolError);
    EXPECT_THROW(buildSyntheticSource({10, 1, 1}), ToolError);
    EXPECT_THROW(buildSyntheticSource({900000, 100, 1}), ToolError);
}
