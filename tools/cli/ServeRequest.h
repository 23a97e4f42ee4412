#pragma once
// What the service (dystanser-cli serve) reads of a request: the query string and the JSON
// body taken apart into the question asked (a relation, a route, a batch, a station filter),
// every value checked as the tool checks its command line. Kept apart from the server so that
// the tests and the fuzz target (fuzz/fuzz_serve_request.cpp) check it with any bytes, without
// a database or a socket. A refusal is a TServeError: the HTTP status, a stable code for
// programs and the Polish message for people.

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct TServeError {
    int Status = 400;
    QString Code;
    QString Message;
    // More members of the answer's "error" object (suggestions, the places a route lacks).
    QJsonObject Details;
};

namespace ServeLimits {
// The request line's query part, in bytes; and the number of its parameters.
inline constexpr int MaxQuery = 2048;
inline constexpr int MaxParameters = 16;
// One value (a station's number or name, a filter), in characters: names have at most 100.
inline constexpr int MaxValue = 200;
// A request body, in bytes; the relations of one batch; the via stations of one route.
inline constexpr int MaxBody = 256 * 1024;
inline constexpr int MaxBatch = 1000;
inline constexpr int MaxVia = 50;
// The request's header block, in bytes.
inline constexpr int MaxHeaders = 16 * 1024;
} // namespace ServeLimits

// A query string (without the '?') taken apart: name=value pairs joined by '&', each
// percent-decoded ('+' a blank) and read as UTF-8. Refuses one over the limits, a name
// given twice (but type), a text that is not UTF-8 and a name not in AKnown.
using TServeQuery = QList<QPair<QString, QString>>;
TServeQuery ServeParseQuery(const QByteArray &AQuery, const QStringList &AKnown);

// The calculation day: YYYY-MM-DD as --date takes it; ADefault when not given.
QDate ServeDate(const QString &AText, const QDate &ADefault);

struct TServeStationsRequest {
    QDate Date;
    QString Filter;
    QStringList Types;
    bool Border = false;
    bool Junction = false;
};
TServeStationsRequest ServeParseStations(const QByteArray &AQuery, const QDate &AToday);

// GET /v1/stations/{number}: the number as the path gives it (digits only).
int ServeParseStationNumber(const QByteArray &ASegment);

struct TServeMinRequest {
    QDate Date;
    QString From, To;
};
TServeMinRequest ServeParseMin(const QByteArray &AQuery, const QDate &AToday);

struct TServeRouteRequest {
    QDate Date;
    QString From, To;
    QString Transition1, Junction1, Transition2, Junction2;
    QStringList Via;
};
TServeRouteRequest ServeParseRoute(const QByteArray &ABody, const QDate &AToday);

struct TServeBatchRequest {
    QDate Date;
    QList<QPair<QString, QString>> Relations;
};
TServeBatchRequest ServeParseBatch(const QByteArray &ABody, const QDate &AToday);
