// The calculation history file: what goes in comes out, what cannot be read is passed over
// without losing the rest, and a run of additions and clearings keeps exactly the records a
// plain list would keep.

#include "history/CalculationHistory.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a two-station record whose names come from the station numbers, filled into the same
// pattern. Day, edition, kilometres and creation time are all fixed, so two calls with the same
// arguments give records that compare equal.
TCalculationRecord Minimal(int ANumber1, int ANumber2, int AKm)
{
    TCalculationRecord r;
    r.Kind = TCalculationKind::Minimal;
    r.Stations = {{ANumber1, QStringLiteral("STACJA %1").arg(ANumber1)},
                  {ANumber2, QStringLiteral("STACJA %1").arg(ANumber2)}};
    r.Day = QDate(2026, 12, 14);
    r.Edition = QDate(2026, 12, 13);
    r.Km = AKm;
    // Made is given in UTC. The random test later shifts it by the step index with addSecs, so
    // records from different steps differ in this field.
    r.Made = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 5), Qt::UTC);
    return r;
}

// Starts from Minimal for day, edition, kilometres and time, then switches the kind to Real and
// replaces the stations with three entries carrying two further integers each. A Real record
// without these is among the cases the reader passes over.
TCalculationRecord Route()
{
    TCalculationRecord r = Minimal(30234, 70245, 602);
    r.Kind = TCalculationKind::Real;
    r.Stations = {{30234, QStringLiteral("POZNAŃ GŁÓWNY"), 0, 0},
                  {30110, QStringLiteral("GNIEZNO"), 1, 2},
                  {70245, QStringLiteral("ALEKSANDRÓW KUJAWSKI"), 2, 0}};
    return r;
}

TEST(CalculationHistory, RecordsComeBackAsTheyWent)
{
    // The round trip covers the edge values 1 and 999999 as station numbers and 0 kilometres.
    // Because equality covers the whole record, any field that ToJson leaves out or FromJson reads
    // wrongly fails here.
    const QList<TCalculationRecord> records = {Minimal(30234, 70245, 175), Route(), Minimal(1, 999999, 0)};
    EXPECT_EQ(CalculationHistory::FromJson(CalculationHistory::ToJson(records)), records);
    // ViaText holds only the stations between the first and the last. Numbers are zero-padded to
    // six digits, so 30110 becomes 030110.
    EXPECT_EQ(Route().ViaText(), QStringLiteral("030110 GNIEZNO"));
    EXPECT_EQ(Route().RelationText(), QStringLiteral("030234 POZNAŃ GŁÓWNY – 070245 ALEKSANDRÓW KUJAWSKI"));
}

// Each damaged record is passed over; the good one before it stays.
TEST(CalculationHistory, RecordsThatCannotBeReadArePassedOver)
{
    // The good record carries km 12. Each case must read back exactly one record with 12
    // kilometres, so the damaged record is dropped and the one before it is kept.
    const QByteArray good = R"({"rodzaj":"minimalna","stacje":[{"numer":1,"nazwa":"A"},{"numer":2,"nazwa":"B"}],)"
                            R"("dzien":"2026-12-14","wydanie":"2026-12-13","km":12,"czas":"2026-12-14T10:00:00Z"})";
    const struct {
        const char *What;
        QByteArray Record;
    } cases[] = {
        {"unknown kind", R"({"rodzaj":"inna","stacje":[{"numer":1,"nazwa":"A"},{"numer":2,"nazwa":"B"}],"dzien":"2026-12-14","wydanie":"2026-12-13","km":12,"czas":"2026-12-14T10:00:00Z"})"},
        {"three stations for a minimal distance", R"({"rodzaj":"minimalna","stacje":[{"numer":1,"nazwa":"A"},{"numer":2,"nazwa":"B"},{"numer":3,"nazwa":"C"}],"dzien":"2026-12-14","wydanie":"2026-12-13","km":12,"czas":"2026-12-14T10:00:00Z"})"},
        {"a route entry without its place", R"({"rodzaj":"rzeczywista","stacje":[{"numer":1,"nazwa":"A"},{"numer":2,"nazwa":"B"}],"dzien":"2026-12-14","wydanie":"2026-12-13","km":12,"czas":"2026-12-14T10:00:00Z"})"},
        {"a place out of range", R"({"rodzaj":"rzeczywista","stacje":[{"numer":1,"nazwa":"A","grupa":3,"rodzaj":0},{"numer":2,"nazwa":"B","grupa":2,"rodzaj":0}],"dzien":"2026-12-14","wydanie":"2026-12-13","km":12,"czas":"2026-12-14T10:00:00Z"})"},
        {"station number 0", R"({"rodzaj":"minimalna","stacje":[{"numer":0,"nazwa":"A"},{"numer":2,"nazwa":"B"}],"dzien":"2026-12-14","wydanie":"2026-12-13","km":12,"czas":"2026-12-14T10:00:00Z"})"},
        {"a number given as text", R"({"rodzaj":"minimalna","stacje":[{"numer":"1","nazwa":"A"},{"numer":2,"nazwa":"B"}],"dzien":"2026-12-14","wydanie":"2026-12-13","km":12,"czas":"2026-12-14T10:00:00Z"})"},
        {"no name", R"({"rodzaj":"minimalna","stacje":[{"numer":1},{"numer":2,"nazwa":"B"}],"dzien":"2026-12-14","wydanie":"2026-12-13","km":12,"czas":"2026-12-14T10:00:00Z"})"},
        {"negative kilometres", R"({"rodzaj":"minimalna","stacje":[{"numer":1,"nazwa":"A"},{"numer":2,"nazwa":"B"}],"dzien":"2026-12-14","wydanie":"2026-12-13","km":-1,"czas":"2026-12-14T10:00:00Z"})"},
        {"kilometres with a fraction", R"({"rodzaj":"minimalna","stacje":[{"numer":1,"nazwa":"A"},{"numer":2,"nazwa":"B"}],"dzien":"2026-12-14","wydanie":"2026-12-13","km":1.5,"czas":"2026-12-14T10:00:00Z"})"},
        {"an impossible day", R"({"rodzaj":"minimalna","stacje":[{"numer":1,"nazwa":"A"},{"numer":2,"nazwa":"B"}],"dzien":"2026-02-30","wydanie":"2026-12-13","km":12,"czas":"2026-12-14T10:00:00Z"})"},
        {"no time", R"({"rodzaj":"minimalna","stacje":[{"numer":1,"nazwa":"A"},{"numer":2,"nazwa":"B"}],"dzien":"2026-12-14","wydanie":"2026-12-13","km":12})"},
        {"not an object", R"("tekst")"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const QList<TCalculationRecord> read =
            CalculationHistory::FromJson("{\"historia\":[" + good + "," + c.Record + "]}");
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read[0].Km, 12);
    }
    // Failures of the whole file give an empty list, not an exception. This covers empty bytes,
    // text that is not JSON, a top-level array, and an object whose list key holds an object
    // instead of an array.
    for (const QByteArray &file : {QByteArray(), QByteArray("nie JSON"), QByteArray("[1,2]"),
                                   QByteArray("{\"historia\":{}}")})
        EXPECT_TRUE(CalculationHistory::FromJson(file).isEmpty()) << file.constData();
}

TEST(CalculationHistory, AMissingFolderIsMadeAndTheFileIsTheUsersOwn)
{
    QTemporaryDir dir;
    // The file lies two folder levels below the temporary folder, and neither level exists yet.
    const QString file = dir.filePath(QStringLiteral("a/b/historia.json"));
    // A file that does not exist reads as an empty history.
    EXPECT_TRUE(CalculationHistory::Read(file).isEmpty());
    // Add must create the folders a and b itself before it writes.
    CalculationHistory::Add(file, Route());
    EXPECT_EQ(CalculationHistory::Read(file), QList<TCalculationRecord>{Route()});
    // Neither the group nor others may have read permission on the written file.
    EXPECT_EQ(QFile::permissions(file) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // No lock file is left behind.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("a/b"))).entryList(QDir::Files), QStringList{"historia.json"});
}

TEST(CalculationHistory, AFileTooLargeIsNotRead)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("historia.json"));
    CalculationHistory::Add(file, Route());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Appending MaxFileSize spaces keeps the content valid JSON, since trailing whitespace is
    // allowed. The empty read that follows therefore comes from the size bound, not from a parse
    // failure.
    f.write(QByteArray(CalculationHistory::MaxFileSize, ' '));
    f.close();
    EXPECT_TRUE(CalculationHistory::Read(file).isEmpty());
    // The next addition starts a new history instead of failing for ever.
    CalculationHistory::Add(file, Route());
    // One record, not two: the oversized file is replaced rather than added to.
    EXPECT_EQ(CalculationHistory::Read(file).size(), 1);
}

TEST(CalculationHistory, TheOldestRecordsGoBeyondTheBound)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("historia.json"));
    QList<TCalculationRecord> full;
    // Fills the file to exactly MaxRecords. The records differ in second station and kilometres.
    for (int i = 0; i < CalculationHistory::MaxRecords; ++i)
        full << Minimal(1, 100 + i, i);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written with ToJson directly, not with Add, so the file starts exactly at the bound.
    f.write(CalculationHistory::ToJson(full));
    f.close();
    CalculationHistory::Add(file, Route());
    const QList<TCalculationRecord> read = CalculationHistory::Read(file);
    ASSERT_EQ(read.size(), CalculationHistory::MaxRecords);
    // One addition over the bound drops only the oldest record, so full[1] becomes the first.
    EXPECT_EQ(read.first(), full[1]);
    EXPECT_EQ(read.last(), Route());
    // A file with more (written by hand, say) gives its newest.
    full << full;
    // Doubling gives 2×MaxRecords entries. FromJson keeps the last MaxRecords, and the first of
    // those is the second copy's first, full[MaxRecords]. With a bound of 3, for example, entries
    // 0–5 keep 3–5.
    EXPECT_EQ(CalculationHistory::FromJson(CalculationHistory::ToJson(full)).first(), full[CalculationHistory::MaxRecords]);
}

// Random runs of additions (a few relations, so the same question comes again often) and
// clearings, checked after every step against a plain list that follows the rules: the same
// question as the last record replaces it, the oldest go beyond the bound (see above).
struct TStep {
    // When set, the step clears the file and Record is ignored.
    bool Clear = false;
    TCalculationRecord Record;
};

// Each run uses its own temporary folder, so every rerun during shrinking starts with no file. It
// returns an empty string when all steps match, otherwise a text naming the first step where the
// file and the model differ.
QString RunSteps(const QList<TStep> &ASteps)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("historia.json"));
    QList<TCalculationRecord> model;
    for (int i = 0; i < ASteps.size(); ++i) {
        const TStep &step = ASteps[i];
        if (step.Clear) {
            CalculationHistory::Clear(file);
            model.clear();
        } else {
            CalculationHistory::Add(file, step.Record);
            // Model rule: a record asking the same question as the last one replaces it. Then the
            // new record is appended and the oldest are dropped down to the bound.
            if (!model.isEmpty() && model.last().SameQuestion(step.Record))
                model.removeLast();
            model << step.Record;
            while (model.size() > CalculationHistory::MaxRecords)
                model.removeFirst();
        }
        // The file is read after every step, so a mismatch is reported at the step that caused it.
        const QList<TCalculationRecord> read = CalculationHistory::Read(file);
        if (read != model)
            return QStringLiteral("step %1: %2 records read, %3 expected").arg(i).arg(read.size()).arg(model.size());
    }
    return {};
}

TEST(CalculationHistory, RandomAdditionsAndClearingsKeepWhatAListWouldKeep)
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, and the ?:
    // then falls back to 2812.
    const quint32 seed = qEnvironmentVariableIntValue("DYS_HISTORY_SEED") ?: 2812;
    QRandomGenerator random(seed);
    QList<TStep> steps;
    for (int i = 0; i < 200; ++i) {
        TStep step;
        // About one step in a hundred is a clearing.
        step.Clear = random.bounded(100) == 0;
        // One record in four is the same Route, so repeats of one question are frequent. The
        // others have a first station from 1 to 3, a second station of 10+i and fewer than 900 km.
        step.Record = random.bounded(4) == 0 ? Route() : Minimal(1 + random.bounded(3), 10 + i, random.bounded(900));
        // In about a third of steps the second station is forced to 10, so relations repeat and
        // the same-question replacement is exercised.
        if (random.bounded(3) == 0)
            step.Record.Stations[1].Number = 10; // the same relation as some before
        step.Record.Made = step.Record.Made.addSecs(i);
        steps << step;
    }
    QString failure = RunSteps(steps);
    if (failure.isEmpty())
        return;
    // Shrunk: steps are dropped while the run still fails, so the report shows a short one.
    for (int i = steps.size() - 1; i >= 0; --i) {
        // Steps are tried for removal from last to first, and a removal is kept only if the run
        // still fails. Removing at i leaves the indices below i unchanged, so the loop stays valid
        // after a step is dropped.
        QList<TStep> shorter = steps;
        shorter.removeAt(i);
        if (const QString f = RunSteps(shorter); !f.isEmpty()) {
            steps = shorter;
            failure = f;
        }
    }
    // The seed is reported so the run can be repeated through DYS_HISTORY_SEED.
    FAIL() << "seed " << seed << ", " << steps.size() << " steps: " << failure.toStdString();
}

} // namespace
