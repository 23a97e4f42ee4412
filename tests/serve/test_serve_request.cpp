// What the service reads of a request (ServeRequest.h), without a server: the values taken,
// the refusals with their status and code.

#include "ServeRequest.h"

#include <gtest/gtest.h>

namespace {

// A fixed day passed to every parser; a request naming no date takes it, as the second check of
// MinTakesStationsAndTheDay shows.
const QDate Today(2026, 6, 1);

TEST(ServeRequest, MinTakesStationsAndTheDay)
{
    // The name's percent escapes are decoded as UTF-8 and + as a space; the number keeps its
    // leading zero as text.
    const TServeMinRequest r = ServeParseMin("from=050012&to=Krak%C3%B3w+G%C5%82%C3%B3wny&date=2026-12-20", Today);
    EXPECT_EQ(r.From, "050012");
    EXPECT_EQ(r.To, u"Kraków Główny");
    EXPECT_EQ(r.Date, QDate(2026, 12, 20));
    EXPECT_EQ(ServeParseMin("from=a&to=b", Today).Date, Today);
}

TEST(ServeRequest, RouteAndBatchBodiesAreRead)
{
    const TServeRouteRequest route = ServeParseRoute(
        R"({"from":"Warszawa Centralna","to":40304,"via":["Kutno",50012],"junction1":"Warszawa Wschodnia"})", Today);
    EXPECT_EQ(route.From, "Warszawa Centralna");
    EXPECT_EQ(route.To, "40304");
    EXPECT_EQ(route.Via, (QStringList{"Kutno", "50012"}));
    EXPECT_EQ(route.Junction1, "Warszawa Wschodnia");
    // A field absent from the body is left empty.
    EXPECT_TRUE(route.Transition1.isEmpty());

    const TServeBatchRequest batch = ServeParseBatch(R"({"date":"2027-01-10","relations":[["A","B"],[1,"C"]]})", Today);
    EXPECT_EQ(batch.Date, QDate(2027, 1, 10));
    ASSERT_EQ(batch.Relations.size(), 2);
    // A number as a relation's first station becomes text here too: 1 gives "1".
    EXPECT_EQ(batch.Relations[1].first, "1");
}

TEST(ServeRequest, StationsTakeTheFilterTypesAndSwitches)
{
    // type may appear more than once, each value added in order; border and junction take "true"
    // and "0" as switches, and the filter is kept as written.
    const TServeStationsRequest r = ServeParseStations("filter=krak&type=N&type=LHS&border=true&junction=0", Today);
    EXPECT_EQ(r.Filter, "krak");
    EXPECT_EQ(r.Types, (QStringList{"N", "LHS"}));
    EXPECT_TRUE(r.Border);
    EXPECT_FALSE(r.Junction);
}

struct TRefusalCase {
    const char *What;
    // Picks which parser the input is given to in the loop below.
    int Kind; // 0 min, 1 stations, 2 route, 3 batch, 4 station number
    QByteArray Input;
    int Status;
    const char *Code;
};

// Each case must throw TServeError with its status and code; a parser that returns is reported as
// taken. A throw of another type is not caught and fails the whole test.
TEST(ServeRequest, BadInputIsRefusedWithItsCode)
{
    const QList<TRefusalCase> cases = {
        {"no stations", 0, "", 400, "missing_station"},
        {"a blank station", 0, "from=+&to=a", 400, "missing_station"},
        {"bad UTF-8", 0, "from=%C3%28&to=a", 400, "bad_encoding"},
        {"bad UTF-8 in a name", 0, "%FF=1", 400, "bad_encoding"},
        {"unknown parameter", 0, "from=a&to=b&via=c", 400, "unknown_parameter"},
        {"repeated parameter", 0, "from=a&from=b&to=c", 400, "repeated_parameter"},
        {"too many parameters", 1, QByteArray("type=N&").repeated(17), 400, "too_many_parameters"},
        {"long query", 0, "from=" + QByteArray(ServeLimits::MaxQuery, 'a'), 414, "query_too_long"},
        {"long value", 0, "from=" + QByteArray(ServeLimits::MaxValue + 1, 'a') + "&to=b", 400, "value_too_long"},
        {"bad day", 0, "from=a&to=b&date=20261220", 400, "bad_date"},
        {"a switch that is no switch", 1, "border=maybe", 400, "bad_parameter"},
        {"bad JSON", 2, "{", 400, "bad_json"},
        {"JSON of another shape", 2, "\"Kutno\"", 400, "bad_json"},
        {"unknown field", 2, R"({"from":"a","to":"b","by":"c"})", 400, "unknown_field"},
        {"a station of another type", 2, R"({"from":true,"to":"b"})", 400, "bad_field"},
        {"a fractional number", 2, R"({"from":1.5,"to":"b"})", 400, "bad_field"},
        {"via not a list", 2, R"({"from":"a","to":"b","via":"c"})", 400, "bad_field"},
        {"too many via", 2, R"({"from":"a","to":"b","via":[)" + QByteArray("\"c\",").repeated(ServeLimits::MaxVia) + "\"c\"]}", 400, "too_many_via"},
        {"a day not text", 3, R"({"date":20261220,"relations":[]})", 400, "bad_field"},
        {"no relations", 3, R"({"date":"2026-12-20"})", 400, "missing_relations"},
        {"a relation of three", 3, R"({"relations":[["a","b","c"]]})", 400, "bad_relation"},
        {"a body too large", 3, QByteArray(ServeLimits::MaxBody + 1, ' '), 413, "body_too_large"},
        {"a number with a sign", 4, "+50012", 400, "bad_number"},
        {"a number with blanks", 4, " 50012", 400, "bad_number"},
        {"dots", 4, "..", 400, "bad_number"},
    };
    for (const TRefusalCase &c : cases) {
        try {
            switch (c.Kind) {
            case 0: ServeParseMin(c.Input, Today); break;
            case 1: ServeParseStations(c.Input, Today); break;
            case 2: ServeParseRoute(c.Input, Today); break;
            case 3: ServeParseBatch(c.Input, Today); break;
            default: ServeParseStationNumber(c.Input); break;
            }
            ADD_FAILURE() << c.What << ": taken";
        } catch (const TServeError &e) {
            EXPECT_EQ(e.Status, c.Status) << c.What;
            EXPECT_EQ(e.Code, QString::fromLatin1(c.Code)) << c.What << ": " << e.Message.toStdString();
            EXPECT_FALSE(e.Message.isEmpty()) << c.What;
        }
    }
}

TEST(ServeRequest, ABatchAtItsLimitIsTakenOneMoreIsNot)
{
    // Builds ACount relations: ACount-1 copies with a trailing comma, then a last one; ACount must
    // be at least 1.
    const auto batch = [](int ACount) {
        return "{\"relations\":[" + QByteArray("[\"a\",\"b\"],").repeated(ACount - 1) + "[\"a\",\"b\"]]}";
    };
    // Exactly MaxBatch relations are taken and all kept; one more must be refused with
    // batch_too_large.
    EXPECT_EQ(ServeParseBatch(batch(ServeLimits::MaxBatch), Today).Relations.size(), ServeLimits::MaxBatch);
    try {
        ServeParseBatch(batch(ServeLimits::MaxBatch + 1), Today);
        ADD_FAILURE() << "taken";
    } catch (const TServeError &e) {
        EXPECT_EQ(e.Code, "batch_too_large");
    }
}

} // namespace
