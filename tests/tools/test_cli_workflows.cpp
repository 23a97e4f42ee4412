// dystanser-cli min, batch and route answer as the data layer's workflows do: the cases of
// the shared table (DistanceCases.h) are put to the workflow in memory and to the tool over
// the same network imported, and the answers must be the same.

#include "CliRunner.h"
#include "DistanceCases.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The day every run is asked about through --date; it lies inside the edition span that Db gives
// each network's source.
const QString Day = QStringLiteral("2026-06-01");
// The LHS warning exactly as the tool writes it to standard error; the tests count it, expecting
// one copy when the workflow gave a warning and none otherwise.
const QString LhsWarning = QStringLiteral("Odległości między stacjami linii LHS oblicza się z pominięciem stacji przejścia.");

// Each test gets its own temporary directory. FDatabases maps a network factory to the database
// imported from it, so many cases on one network cause a single import.
class CliWorkflowTest : public ::testing::Test {
protected:
    // Every source folder and database path below lies in FDir, so a test without it stops at
    // once.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // The database of the network, imported on first use.
    QString Db(TNetworkFactory ANetwork)
    {
        // The factory pointer is the key: cases naming the same factory share one database.
        if (FDatabases.contains(ANetwork))
            return FDatabases[ANetwork];
        // Names follow the cache size (n0, then n1, …), so sources and .dat files of different
        // networks never collide in FDir.
        const QString name = QStringLiteral("n%1").arg(FDatabases.size());
        const QString source = FDir.filePath(name);
        QDir().mkpath(source);
        // A fresh network object gives its source, which gets an edition span covering Day before
        // it is written out as files.
        TWotSource wot = ANetwork()->WotSource();
        wot.Edition(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
        wot.Write(source);
        const QString db = FDir.filePath(name + QStringLiteral(".dat"));
        // A failed import is recorded as a test failure but not fatal. Its path is cached anyway,
        // so later runs on it fail with their own messages.
        const TCliResult r = RunCli({QStringLiteral("import"), source, db});
        EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
        FDatabases[ANetwork] = db;
        return db;
    }
    // Each command gets --db for the network and --date Day ahead of its own arguments. AInput
    // goes to standard input, empty by default.
    TCliResult Run(TNetworkFactory ANetwork, const QStringList &ACommand, const QByteArray &AInput = {})
    {
        return RunCli(QStringList{QStringLiteral("--db"), Db(ANetwork), QStringLiteral("--date"), Day} + ACommand, AInput);
    }

    QTemporaryDir FDir;
    QMap<TNetworkFactory, QString> FDatabases;
};

// A station as the tool names it in a refusal: number text, a space, the name. An unknown name
// gives an empty string.
QString StationText(TNetworkFactory ANetwork, const QString &AName)
{
    const std::unique_ptr<TTestNetwork> network = ANetwork();
    const TWOTStationData *station = network->Find(AName);
    return station ? station->NumerAsString() + QLatin1Char(' ') + station->Nazwa() : QString();
}

// A line of the tool's incomplete-route refusal in the table's words: "text: NAME km, ...",
// without the option that fills the place.
QString MissingInTableWords(const QString &ALine)
{
    // Group 1 is the place, matched lazily so a trailing " (--option)" is dropped. Group 2, when
    // present, is the list of choices after ", do wyboru: ".
    static const QRegularExpression line(QStringLiteral("^(.*?)(?: \\(--\\w+\\))?(?:, do wyboru: (.*))?$"));
    // A choice is six digits, a space, a name and "(N km)". Group 1 is the name and group 2 the
    // kilometres, so "012345 A (31 km)" becomes "A 31".
    static const QRegularExpression choice(QStringLiteral("^\\d{6} (.*) \\((\\d+) km\\)$"));
    const QRegularExpressionMatch m = line.match(ALine);
    // With no choice list the place alone is already in the table's wording.
    if (m.captured(2).isEmpty())
        return m.captured(1);
    QStringList choices;
    for (const QString &text : m.captured(2).split(QStringLiteral(", "))) {
        const QRegularExpressionMatch c = choice.match(text);
        // A choice not in that shape is kept as it is, so a mismatch shows the tool's own text.
        choices << (c.hasMatch() ? c.captured(1) + u' ' + c.captured(2) : text);
    }
    // For example "X, do wyboru: 012345 A (31 km), 054321 B (44 km)" gives "X: A 31, B 44".
    return m.captured(1) + QStringLiteral(": ") + choices.join(QStringLiteral(", "));
}

} // namespace

TEST_F(CliWorkflowTest, MinAnswersAsTheWorkflow)
{
    for (const TMinimalDistanceCase &c : MinimalDistanceCases()) {
        if (!c.ToolToo)
            continue;
        const TMinimalDistanceAnswer expected = AnswerMinimalDistance(c);
        const TCliResult r = Run(c.Network, {QStringLiteral("--json"), QStringLiteral("min"), c.Station1, c.Station2});
        // The warning is checked before the outcome, so successes and refusals are both held to
        // it.
        EXPECT_EQ(r.Err.count(LhsWarning), expected.Warning.isEmpty() ? 0 : 1) << c.What << ": " << r.Err.toStdString();
        if (expected.Reason == MinimalDistanceReason::None) {
            // ASSERT ends the whole test at the first case that fails to run, since its output
            // holds no JSON to compare.
            ASSERT_EQ(r.ExitCode, 0) << c.What << ": " << r.Err.toStdString();
            const QJsonObject json = QJsonDocument::fromJson(r.Out.toUtf8()).object();
            EXPECT_EQ(json[QStringLiteral("stacja1")].toObject()[QStringLiteral("nazwa")].toString(), expected.Used1) << c.What;
            EXPECT_EQ(json[QStringLiteral("stacja2")].toObject()[QStringLiteral("nazwa")].toString(), expected.Used2) << c.What;
            // The candidate sums in the order the tool lists them; the list comparison is
            // positional, so order matters as much as the values.
            QList<int> sums;
            for (const QJsonValue &v : json[QStringLiteral("kandydaci")].toArray())
                sums << v.toObject()[QStringLiteral("suma")].toInt();
            EXPECT_EQ(sums, expected.Sums) << c.What;
            EXPECT_EQ(json[QStringLiteral("najlepsza")].toInt(), expected.Best) << c.What;
            EXPECT_EQ(json[QStringLiteral("odleglosc")].toInt(), expected.Km) << c.What;
        } else {
            // The reason, with the records the computation worked on.
            EXPECT_EQ(r.ExitCode, 1) << c.What;
            // The refusal must hold the workflow's reason followed by the two stations it actually
            // used, each rendered by StationText, as "reason (relacja: A - B)".
            const QString relation = QStringLiteral("%1 (relacja: %2 - %3)")
                                         .arg(expected.Text, StationText(c.Network, expected.Used1),
                                              StationText(c.Network, expected.Used2));
            EXPECT_TRUE(r.Err.contains(relation)) << c.What << ": " << r.Err.toStdString() << "\n  expected: "
                                                  << relation.toStdString();
            // A refusal writes nothing to standard output.
            EXPECT_TRUE(r.Out.isEmpty()) << c.What;
        }
    }
}

TEST_F(CliWorkflowTest, BatchAnswersAsTheWorkflow)
{
    // The cases of each network as the lines of one batch; the warning comes once a batch.
    QMap<TNetworkFactory, QList<const TMinimalDistanceCase *>> byNetwork;
    // Cases are grouped by network so that each database gets one batch run. Within a network they
    // keep the table's order, which the expected lines follow.
    for (const TMinimalDistanceCase &c : MinimalDistanceCases())
        if (c.ToolToo)
            byNetwork[c.Network] << &c;
    for (auto it = byNetwork.cbegin(); it != byNetwork.cend(); ++it) {
        QByteArray input;
        QStringList expected;
        bool failed = false;
        bool warned = false;
        for (const TMinimalDistanceCase *c : it.value()) {
            const TMinimalDistanceAnswer answer = AnswerMinimalDistance(*c);
            // An input line is "station1;station2". Its expected output repeats both and adds the
            // kilometres, or the workflow's reason text when nothing was computed.
            input += (c->Station1 + u';' + c->Station2 + u'\n').toUtf8();
            const bool computed = answer.Reason == MinimalDistanceReason::None;
            expected << c->Station1 + u';' + c->Station2 + u';' + (computed ? QString::number(answer.Km) : answer.Text);
            // One refused line is enough to make the whole batch exit with 1.
            failed = failed || !computed;
            warned = warned || !answer.Warning.isEmpty();
        }
        // "-" as the file makes the batch read the lines given as input.
        const TCliResult r = Run(it.key(), {QStringLiteral("batch"), QStringLiteral("-")}, input);
        EXPECT_EQ(r.ExitCode, failed ? 1 : 0) << r.Err.toStdString();
        // Empty parts are skipped, so the final newline adds no empty entry.
        EXPECT_EQ(r.Out.split(u'\n', Qt::SkipEmptyParts), expected) << r.Out.toStdString();
        EXPECT_EQ(r.Err.count(LhsWarning), warned ? 1 : 0) << r.Err.toStdString();
    }
}

TEST_F(CliWorkflowTest, RouteAnswersAsTheWorkflow)
{
    for (const TRouteStatusCase &c : RouteStatusCases()) {
        if (!c.ToolToo)
            continue;
        const TRouteStatusAnswer expected = AnswerRouteStatus(c);
        QStringList args{QStringLiteral("--json"), QStringLiteral("route"), c.Station1, c.Station2};
        // Each option is paired with a reference to the case's field. An empty field leaves that
        // option off the command line.
        const struct {
            const char *Option;
            const QString &Value;
        } options[] = {{"--transition1", c.Transition1}, {"--junction1", c.Junction1},
                       {"--transition2", c.Transition2}, {"--junction2", c.Junction2}};
        for (const auto &option : options)
            if (!option.Value.isEmpty())
                args << QString::fromLatin1(option.Option) << option.Value;
        // All via stations go into one --via, comma-separated.
        if (!c.Via.isEmpty())
            args << QStringLiteral("--via") << c.Via.join(u',');
        const TCliResult r = Run(c.Network, args);
        // An empty Missing list means the workflow found a complete route.
        if (expected.Missing.isEmpty()) {
            ASSERT_EQ(r.ExitCode, 0) << c.What << ": " << r.Err.toStdString();
            const QJsonObject json = QJsonDocument::fromJson(r.Out.toUtf8()).object();
            QStringList route;
            // Each route step is rendered "name km" to match the form of expected.Route.
            for (const QJsonValue &v : json[QStringLiteral("droga")].toArray())
                route << QStringLiteral("%1 %2").arg(v.toObject()[QStringLiteral("nazwa")].toString())
                             .arg(v.toObject()[QStringLiteral("km")].toInt());
            EXPECT_EQ(route, expected.Route) << c.What;
            EXPECT_EQ(json[QStringLiteral("odleglosc")].toInt(), expected.Km) << c.What;
        } else {
            EXPECT_EQ(r.ExitCode, 1) << c.What;
            // The head includes the first item's two-space indent, so mid() starts on the first
            // item. trimmed() then drops the final newline before splitting on newline plus
            // indent.
            const QString head = QStringLiteral("Droga przewozu jest niepełna. Brakuje:\n  ");
            ASSERT_TRUE(r.Err.startsWith(head)) << c.What << ": " << r.Err.toStdString();
            QStringList missing;
            for (const QString &line : r.Err.mid(head.size()).trimmed().split(QStringLiteral("\n  ")))
                missing << MissingInTableWords(line);
            EXPECT_EQ(missing, expected.Missing) << c.What << ": " << r.Err.toStdString();
            EXPECT_TRUE(r.Out.isEmpty()) << c.What;
        }
    }
}
