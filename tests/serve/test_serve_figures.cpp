// The service gives the tool's figures: for random relations of the sample list (seeded, so a
// failure is repeated by the next run) on days of both editions, /v1/batch answers exactly as
// `batch --json`, /v1/min gives each relation the figure (or the refusal) of the batch, and for
// some of them every candidate `min --json` gives.

#include "CliRunner.h"
#include "ServeProcess.h"

#include <QJsonArray>
#include <gtest/gtest.h>

#include <random>

namespace {

struct TStationName {
    QString Number;
    QString Name;
};

QList<TStationName> StationsOn(const QString &ADay)
{
    const TCliResult r = RunCli({"--db", SampleDatabase(), "--date", ADay, "--json", "stations"});
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    QList<TStationName> stations;
    for (const QJsonValue &v : QJsonDocument::fromJson(r.Out.toUtf8()).array())
        stations << TStationName{v.toObject()["numer"].toString(), v.toObject()["nazwa"].toString()};
    return stations;
}

// How a station is asked for: its number, its name as listed, in lower case, or without its
// leading zeros.
QString AskedAs(const TStationName &AStation, std::mt19937 &ARandom)
{
    switch (ARandom() % 4) {
    case 0: return AStation.Number;
    case 1: return AStation.Name;
    case 2: return AStation.Name.toLower();
    default: return QString::number(AStation.Number.toInt());
    }
}

QByteArray Percent(const QString &AText)
{
    return AText.toUtf8().toPercentEncoding();
}

TEST(ServeFigures, RandomRelationsGiveTheToolsFiguresAndCandidates)
{
    TServeProcess service;
    ASSERT_TRUE(service.Started()) << service.Errors().toStdString();
    std::mt19937 random(20261214);
    constexpr int RelationsPerDay = 100;
    constexpr int CandidateChecksPerDay = 8;
    int figures = 0;
    for (const QString day : {"2026-03-01", "2026-12-20", "2027-06-01"}) {
        const QList<TStationName> stations = StationsOn(day);
        ASSERT_GT(stations.size(), 10);
        QList<QPair<QString, QString>> relations;
        QByteArray lines;
        QJsonArray asked;
        for (int i = 0; i < RelationsPerDay; ++i) {
            const QString from = AskedAs(stations.at(static_cast<qsizetype>(random() % stations.size())), random);
            const QString to = AskedAs(stations.at(static_cast<qsizetype>(random() % stations.size())), random);
            relations << qMakePair(from, to);
            lines += (from + u';' + to + u'\n').toUtf8();
            asked.append(QJsonArray{from, to});
        }

        // The batch, as the tool answers it.
        const TCliResult tool = RunCli({"--db", SampleDatabase(), "--date", day, "--json", "batch", "-"}, lines);
        const QJsonArray expected = QJsonDocument::fromJson(tool.Out.toUtf8()).array();
        ASSERT_EQ(expected.size(), RelationsPerDay) << tool.Err.toStdString();
        // One kept-alive connection for the day's requests; the tool is asked after them (an
        // idle connection is closed after two seconds).
        TServeConnection connection(service.Port());
        ASSERT_TRUE(connection.IsOpen());
        const QJsonObject body{{"date", day}, {"relations", asked}};
        ASSERT_TRUE(connection.Send(ServeRequestBytes("POST", "/v1/batch", QJsonDocument(body).toJson(), {}, true)));
        const TServeReply batch = connection.Read();
        ASSERT_EQ(batch.Status, 200) << batch.Body.toStdString();
        // The service answers each relation with the fields of the tool's answer it has (the
        // tool adds the line's number and the stations found).
        const QJsonArray batchAnswers = batch.Object()["wyniki"].toArray();
        ASSERT_EQ(batchAnswers.size(), expected.size()) << day.toStdString();
        for (qsizetype i = 0; i < batchAnswers.size(); ++i) {
            const QJsonObject answer = batchAnswers.at(i).toObject();
            QJsonObject shared;
            for (auto field = answer.begin(); field != answer.end(); ++field)
                shared.insert(field.key(), expected.at(i).toObject().value(field.key()));
            EXPECT_EQ(answer, shared) << day.toStdString() << " relation " << i + 1;
        }

        QList<QPair<int, QJsonObject>> served;
        for (int i = 0; i < RelationsPerDay; ++i) {
            const auto &[from, to] = relations.at(i);
            const std::string what = QStringLiteral("%1: %2 - %3 (relation %4)").arg(day, from, to).arg(i + 1).toStdString();
            ASSERT_TRUE(connection.Send(ServeRequestBytes(
                "GET", "/v1/min?from=" + Percent(from) + "&to=" + Percent(to) + "&date=" + day.toLatin1(), {}, {}, true)));
            const TServeReply min = connection.Read();
            const QJsonObject answer = expected.at(i).toObject();
            if (answer.contains("odleglosc")) {
                ASSERT_EQ(min.Status, 200) << what << min.Body.toStdString() << service.Errors().toStdString();
                EXPECT_EQ(min.Object()["odleglosc"], answer["odleglosc"]) << what;
                ++figures;
            } else {
                // The same refusal; min names the relation with a failure of the computation.
                EXPECT_GE(min.Status, 400) << what;
                EXPECT_TRUE(QString(min.ErrorMessage()).replace(u'\n', u' ').startsWith(answer["blad"].toString()))
                    << what << ": " << min.Body.toStdString() << " / " << answer["blad"].toString().toStdString();
            }
            if (served.size() < CandidateChecksPerDay && min.Status == 200)
                served << qMakePair(i, min.Object());
        }
        for (auto [i, answer] : served) {
            const auto &[from, to] = relations.at(i);
            const TCliResult candidates = RunCli({"--db", SampleDatabase(), "--date", day, "--json", "min", from, to});
            ASSERT_EQ(candidates.ExitCode, 0) << from.toStdString() << " - " << to.toStdString() << candidates.Err.toStdString();
            answer.remove("ostrzezenie");
            EXPECT_EQ(answer, QJsonDocument::fromJson(candidates.Out.toUtf8()).object())
                << day.toStdString() << ": " << from.toStdString() << " - " << to.toStdString();
        }
    }
    // The sample's relations mostly have a figure: the comparison is not of refusals only.
    EXPECT_GT(figures, 200);
}

} // namespace
