/*
 * Turns the service's raw query strings and JSON bodies into request structures for stations, min,
 * route and batch requests. Bad input is refused by throwing TServeError with an HTTP status, a
 * short code and a Polish message: most refusals are 400 through Refuse, an overlong query is 414,
 * and a body or batch that is too large is 413. Query parsing decodes each pair, checks its name
 * against the allowed list, refuses repeats other than "type" and caps each value's length. Body
 * parsing checks size, UTF-8, JSON shape and unknown fields before any field is read. A missing
 * date falls back to the caller's day.
 */
#include "ServeRequest.h"

#include "CliContext.h"
#include "CliInput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringDecoder>

namespace {

// Because Refuse is noreturn, value-returning helpers such as QuerySwitch and BodyStation can end
// on it.
[[noreturn]] void Refuse(const char *ACode, const QString &AMessage)
{
    throw TServeError{400, QString::fromLatin1(ACode), AMessage, {}};
}

// Bytes that must be UTF-8: the query's values, the body.
QString Utf8(const QByteArray &ABytes, const QString &AWhat)
{
    // The decoder is stateless, and hasError reports any invalid sequence in ABytes. BodyObject
    // discards the decoded text and uses this call only as a check.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(ABytes);
    if (decoder.hasError())
        Refuse("bad_encoding", QStringLiteral("%1 nie jest tekstem UTF-8.").arg(AWhat));
    return text;
}

// Length is counted in UTF-16 code units (QString::size) against MaxValue, and the message names
// the field.
QString Value(const QString &AName, const QString &AValue)
{
    if (AValue.size() > ServeLimits::MaxValue)
        Refuse("value_too_long", QStringLiteral("Wartość %1 jest dłuższa niż %2 znaków.")
                                     .arg(AName, QString::number(ServeLimits::MaxValue)));
    return AValue;
}

// Returns the first occurrence, or an empty string when the name is absent. Callers therefore
// cannot tell an absent parameter from "name" or "name=".
QString QueryValue(const TServeQuery &AQuery, const char *AName)
{
    for (const auto &[name, value] : AQuery)
        if (name == QLatin1String(AName))
            return value;
    return {};
}

// Case and surrounding spaces are ignored, so " TRUE " is true. Absent, empty, "0" and "false" are
// false, and anything else, such as "yes", is refused.
bool QuerySwitch(const TServeQuery &AQuery, const char *AName)
{
    const QString value = QueryValue(AQuery, AName).trimmed().toLower();
    if (value.isEmpty() || value == QLatin1String("0") || value == QLatin1String("false"))
        return false;
    if (value == QLatin1String("1") || value == QLatin1String("true"))
        return true;
    Refuse("bad_parameter", QStringLiteral("Parametr %1 przyjmuje wartości true albo false.").arg(QLatin1String(AName)));
}

QJsonObject BodyObject(const QByteArray &ABody, const QStringList &AKnown)
{
    // Size is checked first, as 413, before any decoding. Invalid bytes then get bad_encoding
    // rather than a JSON error, and a parse error reports its byte offset.
    if (ABody.size() > ServeLimits::MaxBody)
        throw TServeError{413, QStringLiteral("body_too_large"),
                          QStringLiteral("Treść żądania jest dłuższa niż %1 bajtów.").arg(ServeLimits::MaxBody), {}};
    Utf8(ABody, QStringLiteral("Treść żądania"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(ABody, &error);
    if (error.error != QJsonParseError::NoError)
        Refuse("bad_json", QStringLiteral("Treść żądania nie jest poprawnym JSON-em: %1 (bajt %2).")
                               .arg(error.errorString(), QString::number(error.offset)));
    if (!document.isObject())
        Refuse("bad_json", QStringLiteral("Treść żądania musi być obiektem JSON."));
    const QJsonObject object = document.object();
    // Each key must be in AKnown, and an unknown key is cut to MaxValue characters in the message.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!AKnown.contains(it.key()))
            Refuse("unknown_field", QStringLiteral("Nieznane pole: %1").arg(it.key().left(ServeLimits::MaxValue)));
    return object;
}

// An absent or null field gives empty text, so "date": null falls back to the default day just as
// a missing date does.
QString BodyText(const QJsonObject &AObject, const char *AName)
{
    const QJsonValue value = AObject.value(QLatin1String(AName));
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        Refuse("bad_field", QStringLiteral("Pole %1 musi być tekstem.").arg(QLatin1String(AName)));
    return Value(QLatin1String(AName), value.toString());
}

// A station: a text, or a number (JSON numbers are taken as the digits they are).
QString BodyStation(const QJsonValue &AValue, const QString &AName)
{
    if (AValue.isString())
        return Value(AName, AValue.toString());
    // Only whole numbers from 0 to 999999 are taken, so 12345 gives "12345" while 12.5 or -1 are
    // refused. The range test comes first, so the cast never sees an out-of-range value, and NaN
    // fails every comparison.
    if (AValue.isDouble()) {
        const double number = AValue.toDouble();
        if (number >= 0 && number <= 999999 && number == static_cast<int>(number))
            return QString::number(static_cast<int>(number));
    }
    Refuse("bad_field", QStringLiteral("Pole %1 musi być numerem albo nazwą stacji.").arg(AName));
}

} // namespace

TServeQuery ServeParseQuery(const QByteArray &AQuery, const QStringList &AKnown)
{
    if (AQuery.size() > ServeLimits::MaxQuery)
        throw TServeError{414, QStringLiteral("query_too_long"),
                          QStringLiteral("Zapytanie jest dłuższe niż %1 bajtów.").arg(ServeLimits::MaxQuery), {}};
    TServeQuery query;
    // Empty pieces from "&&" or a trailing "&" are skipped and do not count. The limit is checked
    // before each pair is added, so exactly MaxParameters pairs pass and one more is refused.
    const QList<QByteArray> pairs = AQuery.split('&');
    for (const QByteArray &pair : pairs) {
        if (pair.isEmpty())
            continue;
        if (query.size() == ServeLimits::MaxParameters)
            Refuse("too_many_parameters",
                   QStringLiteral("Zapytanie ma więcej niż %1 parametrów.").arg(ServeLimits::MaxParameters));
        const qsizetype equals = pair.indexOf('=');
        // '+' becomes a space before percent-decoding, so "a+b" gives "a b" while "%2B" stays '+'.
        // The lambda works on its own copy of the bytes.
        const auto decode = [](QByteArray ABytes) { return QByteArray::fromPercentEncoding(ABytes.replace('+', ' ')); };
        // A piece without '=' is a name with an empty value. The name and the value are each
        // checked as UTF-8 separately.
        const QString name = Utf8(decode(pair.left(equals < 0 ? pair.size() : equals)), QStringLiteral("Nazwa parametru"));
        const QString value = equals < 0 ? QString() : Utf8(decode(pair.mid(equals + 1)), QStringLiteral("Parametr"));
        if (!AKnown.contains(name))
            Refuse("unknown_parameter", QStringLiteral("Nieznany parametr: %1").arg(name.left(ServeLimits::MaxValue)));
        // The name is checked against the allowed list before repeats are looked for. Only "type"
        // may repeat, and each of its values is kept in order.
        if (name != QLatin1String("type"))
            for (const auto &given : std::as_const(query))
                if (given.first == name)
                    Refuse("repeated_parameter", QStringLiteral("Parametr %1 podano więcej niż raz.").arg(name));
        query << qMakePair(name, Value(name, value));
    }
    return query;
}

// Empty text gives ADefault. A usage error from CliParseDate is turned into bad_date with the same
// message.
QDate ServeDate(const QString &AText, const QDate &ADefault)
{
    if (AText.isEmpty())
        return ADefault;
    try {
        return CliParseDate(AText);
    } catch (const TUsageError &e) {
        Refuse("bad_date", e.Message);
    }
}

TServeStationsRequest ServeParseStations(const QByteArray &AQuery, const QDate &AToday)
{
    const TServeQuery query = ServeParseQuery(AQuery, {"filter", "date", "type", "border", "junction"});
    TServeStationsRequest request;
    request.Date = ServeDate(QueryValue(query, "date"), AToday);
    request.Filter = QueryValue(query, "filter");
    // Each "type" pair adds one entry, so ?type=N&type=W gives two entries.
    for (const auto &[name, value] : query)
        if (name == QLatin1String("type"))
            request.Types << value;
    request.Border = QuerySwitch(query, "border");
    request.Junction = QuerySwitch(query, "junction");
    return request;
}

// The segment must be UTF-8, at most 12 characters long, free of surrounding spaces, and accepted
// by CliStationNumber. The message quotes the text cut to MaxValue.
int ServeParseStationNumber(const QByteArray &ASegment)
{
    const QString text = Utf8(ASegment, QStringLiteral("Numer stacji"));
    int number = 0;
    if (text.size() > 12 || text.trimmed() != text || !CliStationNumber(text, number))
        Refuse("bad_number", QStringLiteral("Numer stacji składa się z samych cyfr: %1").arg(text.left(ServeLimits::MaxValue)));
    return number;
}

TServeMinRequest ServeParseMin(const QByteArray &AQuery, const QDate &AToday)
{
    const TServeQuery query = ServeParseQuery(AQuery, {"from", "to", "date"});
    TServeMinRequest request;
    request.Date = ServeDate(QueryValue(query, "date"), AToday);
    request.From = QueryValue(query, "from");
    request.To = QueryValue(query, "to");
    // Stations of only spaces count as missing, but the values are stored untrimmed.
    if (request.From.trimmed().isEmpty() || request.To.trimmed().isEmpty())
        Refuse("missing_station", QStringLiteral("Polecenie min wymaga dwóch stacji."));
    return request;
}

// from and to are required. The transition and junction fields are empty when absent or null. via
// must be an array of at most MaxVia stations, each a text or a whole number, and a null via
// counts as absent.
TServeRouteRequest ServeParseRoute(const QByteArray &ABody, const QDate &AToday)
{
    const QJsonObject body = BodyObject(ABody, {"date", "from", "to", "via", "transition1", "junction1", "transition2",
                                                "junction2"});
    TServeRouteRequest request;
    request.Date = ServeDate(BodyText(body, "date"), AToday);
    const auto station = [&body](const char *AName) {
        const QJsonValue value = body.value(QLatin1String(AName));
        return value.isUndefined() || value.isNull() ? QString() : BodyStation(value, QLatin1String(AName));
    };
    request.From = station("from");
    request.To = station("to");
    if (request.From.trimmed().isEmpty() || request.To.trimmed().isEmpty())
        Refuse("missing_station", QStringLiteral("Polecenie route wymaga dwóch stacji."));
    request.Transition1 = station("transition1");
    request.Junction1 = station("junction1");
    request.Transition2 = station("transition2");
    request.Junction2 = station("junction2");
    const QJsonValue via = body.value(QLatin1String("via"));
    if (!via.isUndefined() && !via.isNull()) {
        if (!via.isArray())
            Refuse("bad_field", QStringLiteral("Pole via musi być listą stacji."));
        const QJsonArray stations = via.toArray();
        if (stations.size() > ServeLimits::MaxVia)
            Refuse("too_many_via", QStringLiteral("Stacji pośrednich jest więcej niż %1.").arg(ServeLimits::MaxVia));
        for (const QJsonValue &v : stations)
            request.Via << BodyStation(v, QStringLiteral("via"));
    }
    return request;
}

// relations must be an array, and when absent it is refused as missing_relations. More than
// MaxBatch relations give 413, and each relation must hold exactly two stations.
TServeBatchRequest ServeParseBatch(const QByteArray &ABody, const QDate &AToday)
{
    const QJsonObject body = BodyObject(ABody, {"date", "relations"});
    TServeBatchRequest request;
    request.Date = ServeDate(BodyText(body, "date"), AToday);
    const QJsonValue relations = body.value(QLatin1String("relations"));
    if (!relations.isArray())
        Refuse("missing_relations", QStringLiteral("Pole relations musi być listą relacji [STACJA1, STACJA2]."));
    const QJsonArray list = relations.toArray();
    if (list.size() > ServeLimits::MaxBatch)
        throw TServeError{413, QStringLiteral("batch_too_large"),
                          QStringLiteral("Relacji jest więcej niż %1.").arg(ServeLimits::MaxBatch), {}};
    int n = 0;
    for (const QJsonValue &relation : list) {
        ++n;
        // The same refusal as a batch line without its two stations.
        const QJsonArray pair = relation.toArray();
        if (!relation.isArray() || pair.size() != 2)
            Refuse("bad_relation", QStringLiteral("Relacja %1: oczekiwano [STACJA1, STACJA2]").arg(n));
        request.Relations << qMakePair(BodyStation(pair.at(0), QStringLiteral("relations")),
                                       BodyStation(pair.at(1), QStringLiteral("relations")));
    }
    return request;
}
