// serve: the list's distances as an HTTP JSON service, for programs (billing, transport
// systems) that must give the same figures as the window and the tool. Every answer is made
// by the tool's own code (CliAnswers.h): the same station rules, figures, candidates and
// Polish messages; ServeRequest.h reads the requests.
//
// Threads: cpp-httplib accepts on the main thread's listener and answers on a pool of
// workers. The list of a date is read once and then shared read-only by every worker; each
// worker asks the database for junction distances over a connection of its own, so no
// request waits for another's query.

#include "CliAnswers.h"
#include "CliContext.h"
#include "CliInput.h"
#include "DysStopSignals.h"
#include "ServeConnectionPool.h"
#include "ServeRequest.h"
#include "WOTDbErrors.h"
#include "WOTStationLookup.h"
#include "import/WOTSeal.h"
#include "access/DbAccess.h"
#include "uDMWOT.h"
#include "uWOTObliczenia.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <poll.h>
#include <shared_mutex>
#include <thread>
#include <unistd.h>

namespace {

// The service's defaults, said in --help and the README.
const char *const DefaultAddress = "127.0.0.1";
constexpr int DefaultPort = 8790;
// Every kept-alive connection holds a worker while it is open, so there are as many workers
// as the connections a balancer or a billing system keeps; the database connections are
// fewer (each holds the engine's own cache) and are lent to one request at a time.
constexpr int Workers = 64;
constexpr int DatabaseConnections = 8;
// Lists of different days held at once; the oldest read goes first.
constexpr size_t MaxLists = 32;
// A slow client: seconds to wait for the next bytes of a request or for the client to take
// the answer, and for the next request on a kept-alive connection. Together under the five
// seconds a stop signal leaves the process to end.
constexpr int ReadTimeout = 3;
constexpr int WriteTimeout = 3;
constexpr int KeepAliveTimeout = 2;
constexpr int KeepAliveRequests = 100;

const char *const DatabaseFailure = "Baza danych wykazu jest niedostępna; szczegóły w dzienniku usługi.";

// The list of one day, read once and shared read-only by every worker.
struct TServeList {
    QDate Date;
    std::shared_ptr<const TWOTStationsList> Stations;
    // The names of the stations, where "Czy chodziło o" looks.
    QStringList Names;
};

// A list computes its searches' indexes on first use (TWOTStationsList's mutable members).
// Built here, before the list is shared, no reader ever writes to it.
void PrepareForSharing(const TWOTStationsList &AStations)
{
    AStations.IndexOfId(0);
    for (const TStationsSort key : {ssId, ssNumber, ssName, ssIsJunction})
        for (const bool ascending : {true, false})
            AStations.OrderOf(key, ascending);
    // The functions of each station are put in order when first shown.
    for (TWOTStationData *station : AStations)
        station->CzynnosciAsString();
    if (AStations.Count() > 0) {
        AStations.FoldedName(0);
        AStations.FoldedCharacters(0);
        AStations.NumberText(0);
        AStations.StationsNamed(AStations.Items(0)->Nazwa());
    }
}

// The distance source of one request: the shared list of its day, the junction distances
// from the worker's own connection.
class TServeSource : public IWOTDistanceSource {
public:
    TServeSource(std::shared_ptr<const TServeList> AList, TDMWOT &AConnection)
        : FList(std::move(AList)), FConnection(AConnection) {}
    const TWOTStationsList *Stations() const override { return FList->Stations.get(); }
    void ReadDistance(int AStation1Id, int AStation2Id, int &ADistance) override
    {
        FConnection.ReadDistanceOn(FList->Date, AStation1Id, AStation2Id, ADistance);
    }
    void ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances) override
    {
        WOTComputeDistances(*this, AStation1Id, AStation2Id, ADistances);
    }
    const TServeList &List() const { return *FList; }

private:
    std::shared_ptr<const TServeList> FList;
    TDMWOT &FConnection;
};

// A failure of the database behind a request: said in the log, never to the client (the
// message names the database file).
struct TServeUnavailable {
    QString Message;
};

// The database connection lent to the request the worker is answering
// (TServeLists::ThreadConnection); it goes back when the request is answered (TRequestScope).
thread_local std::unique_ptr<TDMWOT> WorkerConnection;

// The lists of the days asked for, and the workers' connections.
class TServeLists {
public:
    explicit TServeLists(TCliContext &AContext)
        : FContext(AContext), FConnections([this] { return Connect(); }, DatabaseConnections)
    {
    }

    // Opens the database and reads today's list (and with it the editions). Raises the
    // tool's message when it cannot.
    void Open()
    {
        const std::lock_guard<std::mutex> lock(FLoadMutex);
        OpenLocked();
    }

    bool IsOpen() const { return FOpen.load(); }

    std::shared_ptr<const TServeList> ListOn(const QDate &ADate)
    {
        {
            const std::shared_lock<std::shared_mutex> lock(FListsMutex);
            const auto hit = FLists.find(ADate);
            if (hit != FLists.end())
                return hit->second;
        }
        // Another day: read once, by one worker, while the others go on with theirs.
        const std::lock_guard<std::mutex> lock(FLoadMutex);
        {
            const std::shared_lock<std::shared_mutex> read(FListsMutex);
            const auto hit = FLists.find(ADate);
            if (hit != FLists.end())
                return hit->second;
        }
        OpenLocked();
        TDMWOT &data = FContext.Connected();
        try {
            CliRequireEdition(data, ADate);
        } catch (const EDbEngineError &) {
            throw;
        } catch (const Exception &e) {
            throw TServeError{422, QStringLiteral("no_list_on_date"), e.Message(), {}};
        }
        try {
            Read(data, ADate);
        } catch (const EDbEngineError &) {
            throw;
        } catch (const Exception &e) {
            throw TServeUnavailable{WOTDbErrors::DisplayText(e.Message())};
        }
        auto list = std::make_shared<TServeList>();
        list->Date = ADate;
        list->Stations = data.SharedStations();
        PrepareForSharing(*list->Stations);
        for (const TWOTStationData *s : *list->Stations)
            list->Names << s->Nazwa();
        const std::unique_lock<std::shared_mutex> write(FListsMutex);
        if (FLists.size() >= MaxLists) {
            FLists.erase(FOrder.front());
            FOrder.erase(FOrder.begin());
        }
        FLists.emplace(ADate, list);
        FOrder.push_back(ADate);
        return list;
    }

    // The connection lent to the request being answered (borrowed on its first use).
    TDMWOT &ThreadConnection()
    {
        if (!WorkerConnection)
            WorkerConnection = FConnections.Borrow();
        return *WorkerConnection;
    }
    // After a database failure the lent connection is not given back: a new one is made.
    void DropThreadConnection()
    {
        if (WorkerConnection) {
            WorkerConnection.reset();
            FConnections.Forget();
        }
    }
    // The request is answered: its connection goes back to the pool.
    void ReturnThreadConnection()
    {
        if (WorkerConnection)
            FConnections.Return(std::move(WorkerConnection));
    }

    // The edition in force on ADate (od, do), empty when none is.
    QJsonValue EditionOn(const QDate &ADate) const
    {
        for (const auto &[from, to] : FEditionDays)
            if (from <= ADate && ADate <= to)
                return QJsonObject{{"od", from.toString(Qt::ISODate)}, {"do", to.toString(Qt::ISODate)}};
        return QJsonValue::Null;
    }
    QJsonArray Editions(const QDate &AToday)
    {
        QDate current;
        for (const auto &[from, to] : FEditionDays)
            if (from <= AToday && AToday <= to)
                current = from;
        const std::lock_guard<std::mutex> lock(FEditionsMutex);
        return CliEditionsJson(*FEditions, current);
    }
    const QString &Seal() const { return FSeal; }

private:
    std::unique_ptr<TDMWOT> Connect()
    {
        const std::lock_guard<std::mutex> lock(FLoadMutex);
        try {
            return FContext.NewConnection();
        } catch (const Exception &e) {
            throw TServeUnavailable{WOTDbErrors::DisplayText(e.Message())};
        }
    }

    void OpenLocked()
    {
        if (FOpen)
            return;
        TDMWOT &data = FContext.Connected();
        Read(data, QDate::currentDate());
        FEditions = data.ReadWOTList();
        const int colOd = FEditions->FieldIndex(QStringLiteral("OK_OD"));
        const int colDo = FEditions->FieldIndex(QStringLiteral("OK_DO"));
        for (int row = 0; row < FEditions->RecordCount(); ++row)
            FEditionDays.emplace_back(FEditions->AsDate(row, colOd), FEditions->AsDate(row, colDo));
        // The seal was checked when the file was opened (a file that differs is refused).
        if (!data.DBSerwer().trimmed().isEmpty())
            FSeal = QStringLiteral("nie dotyczy");
        else
            FSeal = WOTSeal::Check(data.DBNazwaPliku()).State == WOTSeal::TState::Valid ? QStringLiteral("zgodna")
                                                                                       : QStringLiteral("brak");
        FOpen = true;
    }
    static void Read(TDMWOT &AData, const QDate &ADate)
    {
        try {
            AData.ReadWOTData(ADate);
        } catch (const EDbEngineError &e) {
            throw WOTDbErrors::Translate(e, AData.DBSerwer(), AData.DBNazwaPliku());
        }
    }

    TCliContext &FContext;
    std::atomic<bool> FOpen{false};
    // Taken to read a list, to connect a worker, to open the database: never to answer from
    // a list already read.
    std::mutex FLoadMutex;
    std::shared_mutex FListsMutex;
    std::map<QDate, std::shared_ptr<const TServeList>> FLists;
    std::vector<QDate> FOrder;
    std::vector<std::pair<QDate, QDate>> FEditionDays;
    std::mutex FEditionsMutex;
    std::unique_ptr<TDbDataSet> FEditions;
    QString FSeal;
    ServeConnectionPool<TDMWOT> FConnections;
};

// --- answers ------------------------------------------------------------------------------

void SendJson(httplib::Response &ARes, int AStatus, const QJsonValue &AValue)
{
    ARes.status = AStatus;
    const QJsonDocument document = AValue.isArray() ? QJsonDocument(AValue.toArray()) : QJsonDocument(AValue.toObject());
    const QByteArray body = CliJson(document, QJsonDocument::Compact) + '\n';
    ARes.set_content(body.constData(), static_cast<size_t>(body.size()), "application/json; charset=utf-8");
}

void SendError(httplib::Response &ARes, const TServeError &AError)
{
    QJsonObject error = AError.Details;
    error.insert(QStringLiteral("code"), AError.Code);
    error.insert(QStringLiteral("message"), AError.Message);
    SendJson(ARes, AError.Status, QJsonObject{{"error", error}});
}

QString Now()
{
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}

void Log(const QString &AText)
{
    const QByteArray line = (QStringLiteral("[%1] ").arg(Now()) + AText + u'\n').toUtf8();
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.constData(), static_cast<size_t>(line.size()));
}

QByteArray QueryOf(const httplib::Request &AReq)
{
    const std::string &target = AReq.target;
    const size_t question = target.find('?');
    return question == std::string::npos ? QByteArray() : QByteArray::fromStdString(target.substr(question + 1));
}

// Runs one handler, turning every refusal into its JSON answer.
template <typename THandler>
void Answer(TServeLists &ALists, httplib::Response &ARes, THandler AHandler)
{
    // The connection the request borrowed goes back once it is answered, refusals included
    // (a database failure drops it in its handler below).
    struct TRequestScope {
        TServeLists &Lists;
        ~TRequestScope() { Lists.ReturnThreadConnection(); }
    } scope{ALists};
    try {
        if (!ALists.IsOpen())
            ALists.Open();
        AHandler();
        return;
    } catch (const TServeError &e) {
        SendError(ARes, e);
    } catch (const EWOTStationRefused &e) {
        QJsonObject details;
        details.insert(QStringLiteral("suggestions"), QJsonArray::fromStringList(e.Suggestions()));
        const char *code = e.Kind() == EWOTStationRefused::TKind::Ambiguous ? "ambiguous_station" : "unknown_station";
        SendError(ARes, TServeError{404, QLatin1String(code), e.Message(), details});
    } catch (const TUsageError &e) {
        SendError(ARes, TServeError{400, QStringLiteral("bad_parameter"), e.Message, {}});
    } catch (const EDbEngineError &e) {
        ALists.DropThreadConnection();
        Log(WOTDbErrors::DisplayText(WOTDbErrors::Translate(e).Message()));
        SendError(ARes, TServeError{503, QStringLiteral("database_unavailable"), QString::fromUtf8(DatabaseFailure), {}});
    } catch (const TServeUnavailable &e) {
        Log(e.Message);
        SendError(ARes, TServeError{503, QStringLiteral("no_list"), QString::fromUtf8(DatabaseFailure), {}});
    } catch (const Exception &e) {
        if (!ALists.IsOpen()) {
            // No list open: the reason names the file; the log says it, the client is told less.
            Log(WOTDbErrors::DisplayText(e.Message()));
            SendError(ARes, TServeError{503, QStringLiteral("no_list"),
                                        QStringLiteral("Żaden wykaz nie jest otwarty; szczegóły w dzienniku usługi."), {}});
        } else {
            SendError(ARes, TServeError{422, QStringLiteral("no_distance"), e.Message(), {}});
        }
    } catch (const std::exception &e) {
        Log(QString::fromLocal8Bit(e.what()));
        SendError(ARes, TServeError{500, QStringLiteral("internal"), QStringLiteral("Błąd wewnętrzny usługi."), {}});
    }
}

// The general refusals of the HTTP layer, for an answer that has no body of its own.
TServeError HttpError(int AStatus)
{
    switch (AStatus) {
    case 400: return {400, "bad_request", "Nieprawidłowe żądanie HTTP.", {}};
    case 404: return {404, "not_found", "Nie ma takiego zasobu.", {}};
    case 405: return {405, "method_not_allowed", "Ta metoda nie jest dozwolona dla tego zasobu.", {}};
    case 408: return {408, "timeout", "Żądanie nie nadeszło w całości na czas.", {}};
    case 413: return {413, "body_too_large",
                      QStringLiteral("Treść żądania jest dłuższa niż %1 bajtów.").arg(ServeLimits::MaxBody), {}};
    case 411: return {411, "length_required", "Treść żądania musi mieć podaną długość (Content-Length).", {}};
    case 414: return {414, "uri_too_long", "Adres żądania jest za długi.", {}};
    case 415: return {415, "unsupported_media_type", "Treść żądania musi być JSON-em (application/json).", {}};
    case 431: return {431, "headers_too_large",
                      QStringLiteral("Nagłówki żądania są dłuższe niż %1 bajtów.").arg(ServeLimits::MaxHeaders), {}};
    default: return {AStatus, AStatus >= 500 ? "internal" : "bad_request", "Nieprawidłowe żądanie.", {}};
    }
}

// The resources and the methods each takes; anything else is refused before a handler runs.
QString AllowedMethods(const std::string &APath)
{
    static const std::map<std::string, QString> fixed = {
        {"/health", "GET, HEAD"},          {"/v1/editions", "GET, HEAD"}, {"/v1/stations", "GET, HEAD"},
        {"/v1/min", "GET, HEAD"},          {"/v1/route", "POST"},         {"/v1/batch", "POST"},
        {"/v1/openapi.json", "GET, HEAD"},
    };
    const auto hit = fixed.find(APath);
    if (hit != fixed.end())
        return hit->second;
    if (APath.rfind("/v1/stations/", 0) == 0 && APath.find('/', 13) == std::string::npos)
        return QStringLiteral("GET, HEAD");
    return {};
}

thread_local std::chrono::steady_clock::time_point RequestStart{};

// One access log line in the common log format, and the time taken in milliseconds.
void AccessLog(const httplib::Request &AReq, const httplib::Response &ARes)
{
    using namespace std::chrono;
    const auto start = RequestStart;
    RequestStart = {};
    const QString took = start == steady_clock::time_point{}
                             ? QStringLiteral("-")
                             : QString::number(duration_cast<microseconds>(steady_clock::now() - start).count() / 1000.0,
                                               'f', 3);
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char when[64];
    std::strftime(when, sizeof when, "%d/%b/%Y:%H:%M:%S +0000", &utc);
    // The request line as sent, its control characters made printable.
    const QString request = CliPrintable(QString::fromUtf8(AReq.method + ' ' + AReq.target + ' ' + AReq.version));
    const QByteArray line = QStringLiteral("%1 - - [%2] \"%3\" %4 %5 %6\n")
                                .arg(QString::fromStdString(AReq.remote_addr), QLatin1String(when), request,
                                     QString::number(ARes.status), QString::number(ARes.body.size()), took)
                                .toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

// The OpenAPI 3 description of the service, with an example of each answer (the tests send
// each example's request and compare the answer with it).
const QByteArray &OpenApi()
{
    static const QByteArray text = [] {
        QFile file(QStringLiteral(":/serve/openapi.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return text;
}

} // namespace

int CmdServe(TCliContext &AContext)
{
    const TCliOptions &options = AContext.Options();
    if (!options.Args.isEmpty())
        throw TUsageError{QStringLiteral("Polecenie serve nie przyjmuje argumentów.")};
    const QString address = options.Listen.isEmpty() ? QString::fromLatin1(DefaultAddress) : options.Listen.trimmed();
    int port = DefaultPort;
    if (!options.Port.isEmpty()) {
        int number = 0;
        if (!CliStationNumber(options.Port, number) || options.Port.trimmed().size() > 5 || number > 65535)
            throw TUsageError{QStringLiteral("Nieprawidłowy port: %1 (oczekiwano liczby 0–65535).").arg(options.Port)};
        port = number;
    }

    TServeLists lists(AContext);
    try {
        lists.Open();
    } catch (const Exception &e) {
        // The service still starts: it answers 503 and tries again on the next request.
        AContext.Err() << WOTDbErrors::DisplayText(e.Message()) << Qt::endl;
    }

    httplib::Server server;
    server.new_task_queue = [] { return new httplib::ThreadPool(Workers); };
    server.set_payload_max_length(ServeLimits::MaxBody);
    server.set_read_timeout(ReadTimeout, 0);
    server.set_write_timeout(WriteTimeout, 0);
    server.set_keep_alive_timeout(KeepAliveTimeout);
    server.set_keep_alive_max_count(KeepAliveRequests);
    // An answer goes out in more than one write (head, body): with Nagle's algorithm the
    // second waits for the client's delayed acknowledgement, some 40 ms on every request.
    server.set_tcp_nodelay(true);

    // Refused before the body is read: the connection closes after the answer, so what the
    // client still sends is never taken for its next request.
    const auto refuse = [](httplib::Response &ARes, int AStatus) {
        ARes.set_header("Connection", "close");
        SendError(ARes, HttpError(AStatus));
        return httplib::Server::HandlerResponse::Handled;
    };
    server.set_pre_routing_handler([refuse](const httplib::Request &AReq, httplib::Response &ARes) {
        RequestStart = std::chrono::steady_clock::now();
        size_t headers = 0;
        for (const auto &[name, value] : AReq.headers)
            headers += name.size() + value.size() + 4;
        if (headers > static_cast<size_t>(ServeLimits::MaxHeaders))
            return refuse(ARes, 431);
        const QString allowed = AllowedMethods(AReq.path);
        if (allowed.isEmpty())
            return refuse(ARes, 404);
        if (!allowed.split(QStringLiteral(", ")).contains(QString::fromStdString(AReq.method))) {
            ARes.set_header("Allow", allowed.toStdString());
            return refuse(ARes, 405);
        }
        // A chunked body has no length to check before it is read.
        if (AReq.has_header("Transfer-Encoding"))
            return refuse(ARes, 411);
        if (AReq.method == "POST" && AReq.has_header("Content-Type")
            && AReq.get_header_value("Content-Type").rfind("application/json", 0) != 0)
            return refuse(ARes, 415);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request &, httplib::Response &ARes) {
            if (!ARes.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            SendError(ARes, HttpError(ARes.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    if (!options.Quiet)
        server.set_logger(AccessLog);

    server.Get("/health", [&lists](const httplib::Request &, httplib::Response &ARes) {
        Answer(lists, ARes, [&] {
            const QDate today = QDate::currentDate();
            SendJson(ARes, 200,
                     QJsonObject{{"status", "ok"},
                                 {"wykaz", QJsonObject{{"otwarty", true},
                                                       {"dzien", today.toString(Qt::ISODate)},
                                                       {"wydanie", lists.EditionOn(today)},
                                                       {"pieczec", lists.Seal()}}}});
        });
    });
    server.Get("/v1/editions", [&lists](const httplib::Request &, httplib::Response &ARes) {
        Answer(lists, ARes, [&] { SendJson(ARes, 200, lists.Editions(QDate::currentDate())); });
    });
    server.Get("/v1/openapi.json", [](const httplib::Request &, httplib::Response &ARes) {
        ARes.set_content(OpenApi().constData(), static_cast<size_t>(OpenApi().size()), "application/json; charset=utf-8");
    });
    server.Get("/v1/stations", [&lists](const httplib::Request &AReq, httplib::Response &ARes) {
        Answer(lists, ARes, [&] {
            const TServeStationsRequest request = ServeParseStations(QueryOf(AReq), QDate::currentDate());
            const TWOTStationTypeSet types = CliStationTypes(request.Types);
            const std::shared_ptr<const TServeList> list = lists.ListOn(request.Date);
            QJsonArray stations;
            for (const int i : CliStationRows(*list->Stations, request.Filter, types, request.Border, request.Junction))
                stations.append(CliStationRecordJson(list->Stations->Items(i)));
            SendJson(ARes, 200, QJsonObject{{"data", request.Date.toString(Qt::ISODate)}, {"stacje", stations}});
        });
    });
    server.Get(R"(/v1/stations/([^/]*))", [&lists](const httplib::Request &AReq, httplib::Response &ARes) {
        Answer(lists, ARes, [&] {
            const QByteArray number = QByteArray::fromStdString(AReq.matches[1].str());
            ServeParseStationNumber(number);
            const TServeQuery query = ServeParseQuery(QueryOf(AReq), {"date"});
            const QDate date = ServeDate(query.isEmpty() ? QString() : query.first().second, QDate::currentDate());
            const std::shared_ptr<const TServeList> list = lists.ListOn(date);
            TWOTStationData *station = WOTFindStation(*list->Stations, QString::fromLatin1(number), &list->Names);
            QJsonObject answer = CliStationRecordJson(station);
            answer.insert(QStringLiteral("data"), date.toString(Qt::ISODate));
            SendJson(ARes, 200, answer);
        });
    });
    server.Get("/v1/min", [&lists](const httplib::Request &AReq, httplib::Response &ARes) {
        Answer(lists, ARes, [&] {
            const TServeMinRequest request = ServeParseMin(QueryOf(AReq), QDate::currentDate());
            TServeSource source(lists.ListOn(request.Date), lists.ThreadConnection());
            const TWOTStationsList &stations = *source.Stations();
            const QStringList *names = &source.List().Names;
            const int id1 = WOTFindStation(stations, request.From, names)->Id();
            const int id2 = WOTFindStation(stations, request.To, names)->Id();
            TWOTDistancesList distances;
            QString warning;
            const MinimalDistanceResult minimal = CliComputeMinimal(source, id1, id2, distances,
                                                                    [&warning](const QString &AText) { warning = AText; });
            CliRaiseMinimalFailure(stations, minimal);
            QJsonObject answer = CliMinJson(stations, request.Date, minimal, distances);
            if (!warning.isEmpty())
                answer.insert(QStringLiteral("ostrzezenie"), warning);
            SendJson(ARes, 200, answer);
        });
    });
    server.Post("/v1/route", [&lists](const httplib::Request &AReq, httplib::Response &ARes) {
        Answer(lists, ARes, [&] {
            const TServeRouteRequest request = ServeParseRoute(QByteArray::fromStdString(AReq.body), QDate::currentDate());
            TServeSource source(lists.ListOn(request.Date), lists.ThreadConnection());
            TWOTSelectedStationsList route(&source);
            CliBuildRoute(route, *source.Stations(),
                          TCliRouteStations{request.From, request.To, request.Transition1, request.Junction1,
                                            request.Transition2, request.Junction2, request.Via},
                          &source.List().Names);
            const QList<TCliMissingPlace> missing = CliMissingPlaces(route);
            if (!missing.isEmpty()) {
                QJsonArray places;
                for (const TCliMissingPlace &place : missing) {
                    QJsonArray choices;
                    for (const TWOTJunctionData *entry : place.Place.Choices) {
                        QJsonObject choice = CliStationJson(entry->StacjaWezlowa()).toObject();
                        choice.insert(QStringLiteral("km"), entry->Odleglosc());
                        choices.append(choice);
                    }
                    places.append(QJsonObject{{"miejsce", place.Place.Text},
                                              {"pole", place.Option.isEmpty() ? QJsonValue() : QJsonValue(place.Option)},
                                              {"do_wyboru", choices}});
                }
                throw TServeError{422, QStringLiteral("route_incomplete"), CliIncompleteRouteText(missing, QString()),
                                  QJsonObject{{"missing", places}}};
            }
            SendJson(ARes, 200, CliRouteJson(request.Date, route));
        });
    });
    server.Post("/v1/batch", [&lists](const httplib::Request &AReq, httplib::Response &ARes) {
        Answer(lists, ARes, [&] {
            const TServeBatchRequest request = ServeParseBatch(QByteArray::fromStdString(AReq.body), QDate::currentDate());
            TServeSource source(lists.ListOn(request.Date), lists.ThreadConnection());
            QString warning;
            const TCliWarning warn = [&warning](const QString &AText) { warning = AText; };
            TWOTDistancesList distances;
            QJsonArray answers;
            for (const auto &[from, to] : request.Relations)
                answers.append(CliRelationJson(
                    from, to, CliAnswerRelation(source, from, to, distances, warn, &source.List().Names)));
            QJsonObject answer{{"data", request.Date.toString(Qt::ISODate)}, {"wyniki", answers}};
            if (!warning.isEmpty())
                answer.insert(QStringLiteral("ostrzezenie"), warning);
            SendJson(ARes, 200, answer);
        });
    });

    int bound = port;
    if (port == 0)
        bound = server.bind_to_any_port(address.toStdString());
    else if (!server.bind_to_port(address.toStdString(), port))
        bound = -1;
    if (bound <= 0)
        throw MvException(QStringLiteral("Nie można nasłuchiwać na adresie %1, port %2.").arg(address).arg(port));
    AContext.Err() << QStringLiteral("Usługa nasłuchuje na http://%1:%2/").arg(address).arg(bound) << Qt::endl;

    // The workers answer while the main thread waits for a stop signal; then the listener
    // closes, the requests under way are answered, and the workers end.
    std::atomic<bool> listening{true};
    std::thread listener([&server, &listening] {
        server.listen_after_bind();
        listening = false;
    });
    pollfd wake{DysStopSignals::WakeDescriptor(), POLLIN, 0};
    while (listening && !DysStopSignals::Received())
        ::poll(&wake, wake.fd >= 0 ? 1 : 0, 200);
    while (listening) {
        if (server.is_running())
            server.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    listener.join();
    if (DysStopSignals::Received())
        AContext.Err() << QStringLiteral("Usługa zatrzymana.") << Qt::endl;
    return 0;
}
