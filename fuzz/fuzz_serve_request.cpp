// The service's requests (dystanser-cli serve): a query string or a JSON body of any bytes,
// the first byte choosing which request it is read as. Each is either taken, within the
// service's limits and with every value as the tool takes it, or refused with a 4xx status,
// a code and a Polish reason; never anything else.

#include "FuzzSupport.h"

#include "ServeRequest.h"

namespace {

// A fixed "today" is handed to every parser, so the same input always gives the same result
// however the parsers fill in a missing day.
const QDate Today(2026, 6, 1);

// A day that gets through must be valid and within the years 1900..2100. For example, a request
// taken with year 2101 fails here.
void CheckDay(const QDate &ADate)
{
    FuzzCheck(ADate.isValid() && ADate.year() >= 1900 && ADate.year() <= 2100,
              QStringLiteral("day %1 taken").arg(ADate.toString(Qt::ISODate)));
}

// AGiven marks a station the request requires, which must not be blank once trimmed; an optional
// one may be empty. Neither may be longer than ServeLimits::MaxValue characters.
void CheckStation(const QString &AText, bool AGiven)
{
    FuzzCheck(!AGiven || !AText.trimmed().isEmpty(), "a station taken empty");
    FuzzCheck(AText.size() <= ServeLimits::MaxValue, QStringLiteral("a value of %1 characters taken").arg(AText.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    // An empty input has no selector byte; without this return, ASize - 1 below would wrap around.
    if (ASize == 0)
        return 0;
    const QByteArray input = DysFuzz::Bytes(AData + 1, ASize - 1);
    try {
        // The first byte picks the parser modulo 5 and the rest is the request. For example, byte
        // 7 reads it as a route and byte 9 as a station number.
        switch (AData[0] % 5) {
        case 0: {
            const TServeMinRequest request = ServeParseMin(input, Today);
            CheckDay(request.Date);
            CheckStation(request.From, true);
            CheckStation(request.To, true);
            break;
        }
        case 1: {
            const TServeStationsRequest request = ServeParseStations(input, Today);
            CheckDay(request.Date);
            CheckStation(request.Filter, false);
            FuzzCheck(request.Types.size() <= ServeLimits::MaxParameters, "more types than parameters");
            break;
        }
        case 2: {
            const TServeRouteRequest request = ServeParseRoute(input, Today);
            CheckDay(request.Date);
            CheckStation(request.From, true);
            CheckStation(request.To, true);
            // Transitions and junctions are optional, so only their length limit applies.
            for (const QString &s : {request.Transition1, request.Junction1, request.Transition2, request.Junction2})
                CheckStation(s, false);
            FuzzCheck(request.Via.size() <= ServeLimits::MaxVia, "too many via stations taken");
            for (const QString &via : request.Via)
                CheckStation(via, false);
            break;
        }
        case 3: {
            const TServeBatchRequest request = ServeParseBatch(input, Today);
            CheckDay(request.Date);
            FuzzCheck(request.Relations.size() <= ServeLimits::MaxBatch, "too many relations taken");
            // The endpoints of a batch relation are checked as optional, so an empty one may be
            // taken.
            for (const auto &[from, to] : request.Relations) {
                CheckStation(from, false);
                CheckStation(to, false);
            }
            break;
        }
        default: {
            const int number = ServeParseStationNumber(input);
            FuzzCheck(number >= 0, "a negative station number");
            // An accepted number must come from digits alone. Input with a sign, a space or any
            // other character has to be refused by a throw.
            for (const char c : input)
                FuzzCheck(c >= '0' && c <= '9', "a number with something else than digits taken");
            break;
        }
        }
    } catch (const TServeError &e) {
        // Only TServeError is caught here. It must carry a 4xx status and a non-empty code and
        // reason, and any other exception type leaves the fuzz entry uncaught.
        FuzzCheck(e.Status >= 400 && e.Status < 500, QStringLiteral("status %1 for bad input").arg(e.Status));
        FuzzCheck(!e.Code.isEmpty() && !e.Message.trimmed().isEmpty(), "a refusal says what and why");
    }
    return 0;
}
