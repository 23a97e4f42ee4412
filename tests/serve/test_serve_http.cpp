// dystanser-cli serve over HTTP: what each resource answers on the sample list, every kind of
// malformed request refused with a 4xx JSON error (the service answering on after it),
// connections kept alive, and a stop signal that lets the requests under way finish.

#include "CliRunner.h"
#include "ServeProcess.h"
#include "ServeRequest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonParseError>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// The one day every request of the suite names, passed to the tool as --date as well, so the
// service and the tool answer from the same list.
const QByteArray Day = "2026-12-20";

// One service process is shared by every test of this fixture: SetUpTestSuite starts it before the
// first test and TearDownTestSuite deletes it after the last, so a test leaves no state it relies
// on later.
class ServeHttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FService = new TServeProcess;
        // A service that does not start fails here, with what the process reported as the message.
        ASSERT_TRUE(FService->Started()) << FService->Errors().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete FService;
        // Reset, so that Service() called after the suite dereferences null rather than a deleted
        // process; a repeated run allocates a fresh one in SetUpTestSuite.
        FService = nullptr;
    }
    // Valid only between the two suite hooks, when FService points at a started process.
    static TServeProcess &Service() { return *FService; }

    static TServeProcess *FService;
};

TServeProcess *ServeHttpTest::FService = nullptr;

// Every refusal must carry the expected status, a JSON content type, the expected error code and a
// non-empty message; EXPECT rather than ASSERT, so one reply reports each of its differences.
void ExpectJsonError(const TServeReply &AReply, int AStatus, const QString &ACode, const std::string &AWhat)
{
    EXPECT_EQ(AReply.Status, AStatus) << AWhat << ": " << AReply.Body.toStdString();
    EXPECT_TRUE(AReply.Header("Content-Type").startsWith("application/json")) << AWhat;
    EXPECT_EQ(AReply.ErrorCode(), ACode) << AWhat << ": " << AReply.Body.toStdString();
    EXPECT_FALSE(AReply.ErrorMessage().isEmpty()) << AWhat;
    // No machine path ever reaches a client.
    EXPECT_FALSE(AReply.Body.contains(SampleDatabase().toUtf8())) << AWhat;
    // Kept apart from the check of the full sample path, so the bare text Dys.dat is refused in a
    // body too.
    EXPECT_FALSE(AReply.Body.contains("Dys.dat")) << AWhat;
}

// /health answers 200 with status "ok" and a wykaz object that is otwarty, whose pieczec is
// "zgodna" and which has a wydanie member.
TEST_F(ServeHttpTest, HealthNamesTheOpenListItsEditionAndSeal)
{
    const TServeReply reply = Service().Get("/health");
    ASSERT_EQ(reply.Status, 200) << reply.Body.toStdString();
    const QJsonObject list = reply.Object()["wykaz"].toObject();
    EXPECT_EQ(reply.Object()["status"].toString(), "ok");
    EXPECT_TRUE(list["otwarty"].toBool());
    EXPECT_EQ(list["pieczec"].toString(), "zgodna");
    EXPECT_TRUE(list.contains("wydanie"));
    EXPECT_FALSE(reply.Body.contains("Dys.dat"));
}

// The lists are compared member by member and only by od and do, so the two must come in the same
// order, while other fields may differ.
TEST_F(ServeHttpTest, EditionsAreTheToolsEditions)
{
    const TServeReply reply = Service().Get("/v1/editions");
    ASSERT_EQ(reply.Status, 200);
    const TCliResult tool = RunCli({"--db", SampleDatabase(), "--json", "editions"});
    ASSERT_EQ(tool.ExitCode, 0) << tool.Err.toStdString();
    const QJsonArray service = reply.Json().array();
    const QJsonArray expected = QJsonDocument::fromJson(tool.Out.toUtf8()).array();
    ASSERT_EQ(service.size(), expected.size());
    for (qsizetype i = 0; i < service.size(); ++i) {
        EXPECT_EQ(service[i].toObject()["od"], expected[i].toObject()["od"]);
        EXPECT_EQ(service[i].toObject()["do"], expected[i].toObject()["do"]);
    }
}

// Each query is turned into the tool's arguments: border and junction become a bare --border or
// --junction whatever their value, any other pair becomes --name value; "border=1&type=LHS" gives
// --border --type LHS. The empty query splits into one empty part, which is skipped.
TEST_F(ServeHttpTest, StationsAreTheToolsStations)
{
    for (const QByteArray &query : {QByteArray("filter=KRAK"), QByteArray("filter=krak&type=N"), QByteArray(""),
                                    QByteArray("junction=true"), QByteArray("border=1&type=LHS")}) {
        const TServeReply reply = Service().Get("/v1/stations?date=" + Day + '&' + query);
        ASSERT_EQ(reply.Status, 200) << query.toStdString() << reply.Body.toStdString();
        QStringList args{"--db", SampleDatabase(), "--date", QString::fromLatin1(Day), "--json", "stations"};
        for (const QByteArray &part : query.split('&')) {
            if (part.isEmpty())
                continue;
            const QList<QByteArray> pair = part.split('=');
            if (pair[0] == "border" || pair[0] == "junction")
                args << "--" + QString::fromLatin1(pair[0]);
            else
                args << "--" + QString::fromLatin1(pair[0]) << QString::fromLatin1(pair[1]);
        }
        const TCliResult tool = RunCli(args);
        ASSERT_EQ(tool.ExitCode, 0) << tool.Err.toStdString();
        // The whole arrays are compared, so the service must list the same stations in the same
        // order as the tool.
        EXPECT_EQ(reply.Object()["stacje"].toArray(), QJsonDocument::fromJson(tool.Out.toUtf8()).array())
            << query.toStdString();
    }
}

// The number is taken from the first station the filter KUTNO finds, so the test does not depend
// on knowing that number.
TEST_F(ServeHttpTest, OneStationByNumber)
{
    const TServeReply stations = Service().Get("/v1/stations?date=" + Day + "&filter=KUTNO");
    ASSERT_EQ(stations.Status, 200);
    const QJsonObject kutno = stations.Object()["stacje"].toArray().first().toObject();
    const TServeReply reply = Service().Get("/v1/stations/" + kutno["numer"].toString().toUtf8() + "?date=" + Day);
    ASSERT_EQ(reply.Status, 200) << reply.Body.toStdString();
    EXPECT_EQ(reply.Object()["nazwa"], kutno["nazwa"]);

    // 999998 is taken to be a number no station of the sample has; the message must quote it as
    // asked.
    const TServeReply unknown = Service().Get("/v1/stations/999998?date=" + Day);
    ExpectJsonError(unknown, 404, "unknown_station", "unknown number");
    EXPECT_EQ(unknown.ErrorMessage(), "Nie znaleziono stacji o numerze: 999998");
}

// KUTNOO differs from a real name by one letter, so both the service and the tool refuse it with
// suggestions.
TEST_F(ServeHttpTest, UnknownNameIsRefusedWithTheToolsSuggestions)
{
    const TServeReply reply = Service().Get("/v1/min?from=KUTNOO&to=Kutno&date=" + Day);
    ExpectJsonError(reply, 404, "unknown_station", "unknown name");
    const TCliResult tool = RunCli({"--db", SampleDatabase(), "--date", QString::fromLatin1(Day), "min", "KUTNOO", "Kutno"});
    EXPECT_EQ(tool.ExitCode, 1);
    // The service's message is the tool's error output, trimmed of its surrounding whitespace.
    EXPECT_EQ(reply.ErrorMessage(), tool.Err.trimmed());
    const QJsonArray suggestions = reply.Object()["error"].toObject()["suggestions"].toArray();
    ASSERT_FALSE(suggestions.isEmpty());
    // Only the first suggestion is checked, and only that the tool's text names it.
    EXPECT_TRUE(tool.Err.contains(suggestions.first().toString()));
}

TEST_F(ServeHttpTest, ADayWithoutAListIsRefused)
{
    // 1990-01-01 falls before any edition of the sample; the message writes the day as
    // day-month-year.
    const TServeReply reply = Service().Get("/v1/min?from=Kutno&to=Kutno&date=1990-01-01");
    ExpectJsonError(reply, 422, "no_list_on_date", "no list");
    EXPECT_EQ(reply.ErrorMessage(), "Na dzień 01-01-1990 nie obowiązuje żaden wykaz WOT");
}

TEST_F(ServeHttpTest, AnIncompleteRouteSaysWhatIsMissing)
{
    // Warszawa Centralna reaches two junction stations: the route lacks the choice.
    const QByteArray body = R"({"from":"Warszawa Centralna","to":"Gdańsk Główny","date":")" + Day + R"("})";
    const TServeReply reply = Service().Post("/v1/route", body);
    ExpectJsonError(reply, 422, "route_incomplete", "incomplete route");
    const TCliResult tool = RunCli({"--db", SampleDatabase(), "--date", QString::fromLatin1(Day), "route",
                                    "Warszawa Centralna", "Gdańsk Główny"});
    EXPECT_EQ(tool.ExitCode, 1);
    // The same message, the options named as the request's fields.
    EXPECT_EQ(reply.ErrorMessage(), QString(tool.Err.trimmed()).replace("(--", "("));
    const QJsonArray missing = reply.Object()["error"].toObject()["missing"].toArray();
    ASSERT_FALSE(missing.isEmpty());
    const QJsonObject place = missing.first().toObject();
    EXPECT_FALSE(place["do_wyboru"].toArray().isEmpty());

    // Filled as the answer says, the route is the tool's.
    const QString field = place["pole"].toString();
    const QString choice = place["do_wyboru"].toArray().first().toObject()["numer"].toString();
    QJsonObject filled = QJsonDocument::fromJson(body).object();
    // The first number offered in do_wyboru is inserted as text into a copy of the original body.
    filled.insert(field, choice);
    const TServeReply complete = Service().Post("/v1/route", QJsonDocument(filled).toJson());
    ASSERT_EQ(complete.Status, 200) << complete.Body.toStdString();
    const TCliResult route = RunCli({"--db", SampleDatabase(), "--date", QString::fromLatin1(Day), "--json", "route",
                                     "Warszawa Centralna", "Gdańsk Główny", "--" + field, choice});
    ASSERT_EQ(route.ExitCode, 0) << route.Err.toStdString();
    // The whole answer object must equal the tool's JSON, not just chosen fields.
    EXPECT_EQ(complete.Object(), QJsonDocument::fromJson(route.Out.toUtf8()).object());
}

// AActual has every member AExpected has, of the same JSON type, all the way down (an array's
// members like its first expected one).
void ExpectShape(const QJsonValue &AExpected, const QJsonValue &AActual, const std::string &AWhere)
{
    // A fatal assertion here returns only from this call of ExpectShape, not from the test, so
    // other branches are still checked.
    ASSERT_EQ(AExpected.type(), AActual.type()) << AWhere;
    if (AExpected.isObject()) {
        const QJsonObject expected = AExpected.toObject();
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            ASSERT_TRUE(AActual.toObject().contains(it.key())) << AWhere << '.' << it.key().toStdString();
            // A null expected value asks only that the member be present; its type and content are
            // not checked.
            if (!it.value().isNull())
                ExpectShape(it.value(), AActual.toObject()[it.key()], AWhere + '.' + it.key().toStdString());
        }
    } else if (AExpected.isArray() && !AExpected.toArray().isEmpty()) {
        // Every actual member is compared with the first expected one; an empty actual array
        // passes, and an empty expected array accepts any array.
        for (const QJsonValue &member : AActual.toArray())
            ExpectShape(AExpected.toArray().first(), member, AWhere + "[]");
    }
}

// Each example of each response of each method and path is replayed: x-request gives the path and
// an optional body, the method name is upper-cased, and the reply's status, as text, must equal
// the response's key, such as "200". An example marked x-exact must equal the reply in full, any
// other only match its shape.
TEST_F(ServeHttpTest, OpenApiExamplesAreTheServicesAnswers)
{
    const TServeReply reply = Service().Get("/v1/openapi.json");
    ASSERT_EQ(reply.Status, 200);
    const QJsonObject api = reply.Object();
    EXPECT_TRUE(api["openapi"].toString().startsWith("3."));
    int examples = 0;
    const QJsonObject paths = api["paths"].toObject();
    for (auto path = paths.begin(); path != paths.end(); ++path) {
        const QJsonObject methods = path.value().toObject();
        for (auto method = methods.begin(); method != methods.end(); ++method) {
            const QJsonObject responses = method.value().toObject()["responses"].toObject();
            int documented = 0;
            for (auto response = responses.begin(); response != responses.end(); ++response) {
                const QJsonObject shown =
                    response.value().toObject()["content"].toObject()["application/json"].toObject()["examples"].toObject();
                for (const QJsonValue &value : shown) {
                    const QJsonObject example = value.toObject();
                    const QJsonObject request = example["x-request"].toObject();
                    const std::string what = method.key().toStdString() + ' ' + request["path"].toString().toStdString();
                    // Only an object body is sent, written compactly; an example without body
                    // sends an empty one.
                    const QByteArray body = request.contains("body")
                                                ? QJsonDocument(request["body"].toObject()).toJson(QJsonDocument::Compact)
                                                : QByteArray();
                    const TServeReply answer =
                        Service().Request(method.key().toUpper().toLatin1(), request["path"].toString().toUtf8(), body);
                    EXPECT_EQ(QString::number(answer.Status), response.key()) << what;
                    if (example["x-exact"].toBool())
                        EXPECT_EQ(answer.Json().toVariant(), QJsonDocument::fromVariant(example["value"].toVariant()).toVariant())
                            << what << ": " << answer.Body.toStdString();
                    else
                        ExpectShape(example["value"], answer.Object().isEmpty() ? QJsonValue(answer.Json().array())
                                                                                : QJsonValue(answer.Object()), what);
                    ++examples;
                    ++documented;
                }
            }
            // Every method of every path must have at least one example of some response.
            EXPECT_GT(documented, 0) << path.key().toStdString() << ' ' << method.key().toStdString() << " has no example";
        }
    }
    // At least 15 examples over the whole document, so an OpenAPI file with few of them fails.
    EXPECT_GE(examples, 15);
}

// Each malformed request: its bytes, the status and code it is refused with.
struct TMalformedCase {
    // Used as the label of each failure message.
    const char *What;
    QByteArray Bytes;
    int Status;
    const char *Code;
};

TEST_F(ServeHttpTest, MalformedRequestsAreRefusedWithJsonAndTheServiceAnswersOn)
{
    const auto get = [](const QByteArray &APath) { return ServeRequestBytes("GET", APath); };
    const auto post = [](const QByteArray &APath, const QByteArray &ABody) { return ServeRequestBytes("POST", APath, ABody); };
    // One byte over the body limit, put after a valid JSON object, so size alone is what is
    // refused.
    const QByteArray huge(ServeLimits::MaxBody + 1, ' ');
    // The batch case holds 1000 repeated relations plus a last one, 1001 in all. The garbage bytes
    // include zero bytes, so the length 15 is given explicitly; without it the array would end at
    // the first zero. The 3000-character query and 300-character value are expected to exceed the
    // query and value limits respectively.
    const QList<TMalformedCase> cases = {
        {"bad JSON", post("/v1/route", "{\"from\": \"Kutno\","), 400, "bad_json"},
        {"JSON not an object", post("/v1/batch", "[1,2]"), 400, "bad_json"},
        {"huge body", post("/v1/batch", "{\"relations\":[]}" + huge), 413, "body_too_large"},
        {"batch over its limit", post("/v1/batch", "{\"relations\":[" + QByteArray("[\"1\",\"2\"],").repeated(1000) + "[\"1\",\"2\"]]}"), 413, "batch_too_large"},
        {"odd method", ServeRequestBytes("BREW", "/health"), 400, "bad_request"},
        {"method the resource does not take", ServeRequestBytes("DELETE", "/v1/min"), 405, "method_not_allowed"},
        {"GET of a POST resource", get("/v1/route"), 405, "method_not_allowed"},
        {"bad UTF-8 in the query", get("/v1/min?from=%FF%FE&to=Kutno"), 400, "bad_encoding"},
        {"bad UTF-8 in the body", post("/v1/route", "{\"from\":\"\xC3\x28\",\"to\":\"Kutno\"}"), 400, "bad_encoding"},
        {"a URL with ..", get("/v1/../health"), 404, "not_found"},
        {"dots for a station number", get("/v1/stations/.."), 400, "bad_number"},
        {"an encoded path out", get("/v1/stations/%2e%2e%2f%2e%2e%2fetc"), 404, "not_found"},
        {"unknown resource", get("/v2/min"), 404, "not_found"},
        {"missing station", get("/v1/min?from=Kutno"), 400, "missing_station"},
        {"missing route stations", post("/v1/route", "{\"from\":\"Kutno\"}"), 400, "missing_station"},
        {"missing relations", post("/v1/batch", "{}"), 400, "missing_relations"},
        {"a relation of one station", post("/v1/batch", "{\"relations\":[[\"Kutno\"]]}"), 400, "bad_relation"},
        {"unknown field", post("/v1/route", "{\"from\":\"Kutno\",\"to\":\"Kutno\",\"speed\":1}"), 400, "unknown_field"},
        {"unknown parameter", get("/v1/min?from=Kutno&to=Kutno&x=1"), 400, "unknown_parameter"},
        {"a parameter twice", get("/v1/min?from=Kutno&from=Kutno&to=Kutno"), 400, "repeated_parameter"},
        {"a bad day", get("/v1/min?from=Kutno&to=Kutno&date=2026-02-30"), 400, "bad_date"},
        {"a day of another era", get("/v1/min?from=Kutno&to=Kutno&date=3026-01-01"), 400, "bad_date"},
        {"a bad type", get("/v1/stations?type=X"), 400, "bad_parameter"},
        {"unknown station", get("/v1/min?from=NIE+MA+TAKIEJ&to=Kutno&date=2026-12-20"), 404, "unknown_station"},
        {"a long query", get("/v1/min?from=" + QByteArray(3000, 'A') + "&to=Kutno"), 414, "query_too_long"},
        {"a long value", get("/v1/min?from=" + QByteArray(300, 'A') + "&to=Kutno"), 400, "value_too_long"},
        {"a body of another kind", ServeRequestBytes("POST", "/v1/batch", "a;b", {"Content-Type: text/plain"}), 415, "unsupported_media_type"},
        {"a header block too large", ServeRequestBytes("GET", "/health", {}, QList<QByteArray>(4, "X-Filler: " + QByteArray(5000, 'x'))), 431, "headers_too_large"},
        {"a chunked body", ServeRequestBytes("POST", "/v1/batch", {}, {"Transfer-Encoding: chunked"}) + "5\r\nhello\r\n0\r\n\r\n", 411, "length_required"},
        {"no request line", QByteArray("\r\n\r\n"), 400, "bad_request"},
        {"garbage", QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 15), 400, "bad_request"},
    };
    for (const TMalformedCase &c : cases) {
        // Raw sends the bytes exactly as listed, unlike Get and Post, which build a well-formed
        // request.
        ExpectJsonError(Service().Raw(c.Bytes), c.Status, QString::fromLatin1(c.Code), c.What);
        // Asked after every refusal, so a request that stopped the service fails at the case that
        // caused it.
        EXPECT_EQ(Service().Get("/health").Status, 200) << "after " << c.What;
    }
}

TEST_F(ServeHttpTest, ConnectionsAreKeptAlive)
{
    TServeConnection connection(Service().Port());
    ASSERT_TRUE(connection.IsOpen());
    // Three requests in turn on one socket; each answered means the service kept the connection
    // open after the one before.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(connection.Send(ServeRequestBytes("GET", "/health", {}, {}, true)));
        const TServeReply reply = connection.Read();
        EXPECT_EQ(reply.Status, 200) << "request " << i;
    }
}

// The README's curl commands, each run against the service (its port for the default one):
// every one is answered, with JSON and no refusal.
TEST_F(ServeHttpTest, ReadmeExamplesWork)
{
    // The test needs curl on the PATH; without it the test is skipped rather than failed.
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty())
        GTEST_SKIP() << "no curl";
    QFile readme(QStringLiteral(DYS_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    QStringList commands;
    QString command;
    for (const QString &line : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        const QString text = line.trimmed();
        // A command starts only at a line indented four spaces that begins with curl and has
        // ":8790/" on that same line; a command whose address sits on a continuation line is not
        // collected.
        if (command.isEmpty() && !(line.startsWith(QLatin1String("    curl ")) && text.contains(QLatin1String(":8790/"))))
            continue;
        // A trailing backslash joins the next line on, with one space in its place; the command
        // ends at the first line without one.
        command += text.endsWith(u'\\') ? text.chopped(1) + u' ' : text;
        if (!text.endsWith(u'\\')) {
            commands << command;
            command.clear();
        }
    }
    // At least 7 commands, so a README whose examples are lost or reformatted fails here instead
    // of passing with none.
    ASSERT_GE(commands.size(), 7);
    for (QString c : std::as_const(commands)) {
        // Every ":8790/" is replaced, so each address points at this test's port.
        c.replace(QLatin1String(":8790/"), QStringLiteral(":%1/").arg(Service().Port()));
        QProcess curl;
        // Run through sh so the README's own quoting is kept; curl's --fail-with-body makes an
        // HTTP error status a non-zero exit while still printing the body.
        curl.start(QStringLiteral("sh"), {QStringLiteral("-c"), c + QStringLiteral(" --fail-with-body")});
        // Up to 60 seconds per command.
        ASSERT_TRUE(curl.waitForFinished(60000)) << c.toStdString();
        const QByteArray out = curl.readAllStandardOutput();
        EXPECT_EQ(curl.exitCode(), 0) << c.toStdString() << ": " << out.toStdString();
        QJsonParseError error{};
        const QJsonDocument answer = QJsonDocument::fromJson(out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << c.toStdString();
        // A valid JSON answer with a top-level error member still counts as a refusal.
        EXPECT_FALSE(answer.object().contains("error")) << c.toStdString() << ": " << out.toStdString();
    }
}

TEST(ServeProcess, AStopSignalEndsTheServiceCleanly)
{
    TServeProcess service;
    ASSERT_TRUE(service.Started()) << service.Errors().toStdString();
    // An idle kept-alive connection and a request half sent must not hold the end back.
    TServeConnection idle(service.Port());
    ASSERT_TRUE(idle.Send(ServeRequestBytes("GET", "/health", {}, {}, true)));
    EXPECT_EQ(idle.Read().Status, 200);
    TServeConnection half(service.Port());
    // Headers without the closing blank line, so the request is never complete.
    ASSERT_TRUE(half.Send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    // SIGTERM must end the process with exit code 0 despite both open connections.
    EXPECT_EQ(service.Stop(SIGTERM), 0) << service.Errors().toStdString();
    EXPECT_TRUE(service.Errors().contains("Usługa zatrzymana.")) << service.Errors().toStdString();
}

TEST(ServeProcess, ListensOnTheLoopbackUnlessTold)
{
    const TCliResult help = RunCli({"--help"});
    EXPECT_TRUE(help.Out.contains("serve")) << help.Out.toStdString();
    // The help text must name the default address and port.
    EXPECT_TRUE(help.Out.contains("127.0.0.1, port 8790"));
    // 70000 lies above the largest TCP port, 65535, so the tool must refuse it with exit code 2
    // and name it.
    const TCliResult refused = RunCli({"--db", SampleDatabase(), "serve", "--port", "70000"});
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_TRUE(refused.Err.contains("Nieprawidłowy port: 70000")) << refused.Err.toStdString();
}

TEST(ServeProcess, WritesAnAccessLogUnlessQuiet)
{
    // Built with an empty list of extra arguments, and its standard output is read as the access
    // log after it stops.
    TServeProcess service(QStringList{});
    ASSERT_TRUE(service.Started()) << service.Errors().toStdString();
    // x is no parameter of /v1/min, so the request is refused with 400 and that status must appear
    // in the log line.
    EXPECT_EQ(service.Get("/v1/min?x").Status, 400);
    EXPECT_EQ(service.Stop(SIGTERM), 0);
    const QString log = QString::fromUtf8(service.Process().readAllStandardOutput());
    // host ident user [time] "request" status bytes milliseconds
    static const QRegularExpression line(QStringLiteral(
        R"(^127\.0\.0\.1 - - \[\d\d/\w{3}/\d{4}:\d\d:\d\d:\d\d \+0000\] "GET /v1/min\?x HTTP/1\.1" 400 \d+ [\d.]+$)"),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(line.match(log).hasMatch()) << log.toStdString();
}

} // namespace
