/*
 * Runs SQL statements for TDbQuery through the Firebird client interface. The text is first
 * translated from named to positional parameters, then prepared once per connection generation.
 * Prepare builds an input layout of its own (64-bit integers, doubles, long varying texts), so
 * WriteParams has few conversions to make; output columns keep the engine's layout, and ReadRow
 * decodes them into QVariants. Run does the steps in order (prepare, write parameters, then
 * execute or open a cursor) and hands each fetched row to the callback given by Open, OpenFirst or
 * Execute. On a read-only connection the work runs under a DbWatchdog watch, and each fetched row
 * counts as progress.
 */
#include "DbAccess.h"
#include "DbFirebird.h"
#include "DbWatchdog.h"
#include <optional>
#include "DysStopSignals.h"
#include "DbSqlParams.h"

#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Firebird;
using namespace DbFb;

namespace {

// Days between the engine's day 0 (17 November 1858) and the Julian day numbering.
constexpr qint64 IscDateJulianOffset = 2400001;
// Engine time of day: units of 1/10000 second since midnight.
constexpr int IscTimeUnitsPerMs = 10;
// Texts are passed to the engine in variable-length buffers of the largest size it takes;
// the engine itself then refuses a value too long for its column.
constexpr unsigned MaxTextParam = 32765;
// OCTETS: bytes, no character set.
constexpr unsigned CharSetOctets = 1;

// One column of an input or output message: Type has the nullable bit cleared, and Offset and
// NullOffset locate the value and its null indicator within the message buffer.
struct TField {
    unsigned Type = 0;
    int SubType = 0;
    int Scale = 0;
    unsigned Length = 0;
    unsigned Offset = 0;
    unsigned NullOffset = 0;
    unsigned CharSet = 0;
};

std::vector<TField> DescribeFields(TStatus *AStatus, IMessageMetadata *AMeta)
{
    // Fields are read in index order, so fields[i] describes message column i, matching the "?"
    // order for input messages.
    std::vector<TField> fields(AMeta->getCount(AStatus));
    for (unsigned i = 0; i < fields.size(); ++i) {
        TField &f = fields[i];
        // The engine marks a nullable column by setting the lowest type bit (type + 1); clearing
        // it lets the switches match on the base type alone.
        f.Type = AMeta->getType(AStatus, i) & ~1u;
        f.SubType = AMeta->getSubType(AStatus, i);
        f.Scale = AMeta->getScale(AStatus, i);
        f.Length = AMeta->getLength(AStatus, i);
        f.Offset = AMeta->getOffset(AStatus, i);
        f.NullOffset = AMeta->getNullOffset(AStatus, i);
        f.CharSet = AMeta->getCharSet(AStatus, i);
    }
    return fields;
}

template <typename T>
T Load(const unsigned char *ABuffer, unsigned AOffset)
{
    T v;
    // Copying through memcpy reads a value from any offset without alignment or aliasing rules.
    std::memcpy(&v, ABuffer + AOffset, sizeof v);
    return v;
}

template <typename T>
void Store(unsigned char *ABuffer, unsigned AOffset, T AValue)
{
    std::memcpy(ABuffer + AOffset, &AValue, sizeof AValue);
}

QDate DecodeDate(ISC_DATE ADate)
{
    // ISC_DATE 0 is the engine's day 0, so 1 gives 18 November 1858.
    return QDate::fromJulianDay(static_cast<qint64>(ADate) + IscDateJulianOffset);
}

QTime DecodeTime(ISC_TIME ATime)
{
    // Integer division drops the tenth of a millisecond: 123457 units give 12345 ms.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ATime / IscTimeUnitsPerMs));
}

ISC_DATE EncodeDate(const QDate &ADate)
{
    return static_cast<ISC_DATE>(ADate.toJulianDay() - IscDateJulianOffset);
}

ISC_TIME EncodeTime(const QTime &ATime)
{
    // Noon is 43,200,000 ms, which is stored as 432,000,000 units.
    return static_cast<ISC_TIME>(ATime.msecsSinceStartOfDay()) * IscTimeUnitsPerMs;
}

QVariant ScaledNumber(qint64 AValue, int AScale)
{
    // Unscaled values stay exact as qint64; scaled ones become doubles, so 12345 with scale -2
    // gives 123.45.
    if (AScale == 0)
        return QVariant(AValue);
    return QVariant(static_cast<double>(AValue) * std::pow(10.0, AScale));
}

[[noreturn]] void BadParam(const QString &AName, const QVariant &AValue)
{
    throw EConvertError(QStringLiteral("Nieprawidłowa wartość parametru %1: %2").arg(AName, AValue.toString()));
}

qint64 ParamInteger(const QString &AName, const QVariant &AValue)
{
    // Integer-like types convert directly; the other cases reject a value that would not survive
    // as a qint64.
    switch (AValue.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return AValue.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong u = AValue.toULongLong();
        // A value above the signed 64-bit maximum cannot be stored and is refused rather than
        // wrapped to a negative.
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            BadParam(AName, AValue);
        return static_cast<qint64>(u);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = AValue.toDouble();
        // Only finite whole numbers are taken, below 9.2e18 in magnitude, which keeps the cast
        // under the qint64 maximum (about 9.22e18); 3.0 passes, while 3.5 and NaN are refused.
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.2e18)
            BadParam(AName, AValue);
        return static_cast<qint64>(d);
    }
    default: {
        bool ok = false;
        // Any other type goes through its text form, so " 42 " gives 42, while "4.2" and "" fail.
        const qint64 v = AValue.toString().trimmed().toLongLong(&ok);
        if (!ok)
            BadParam(AName, AValue);
        return v;
    }
    }
}

double ParamDouble(const QString &AName, const QVariant &AValue)
{
    bool ok = false;
    // Strings are trimmed before parsing, so " 1.5 " gives 1.5; other types rely on QVariant's own
    // conversion and its ok flag.
    const double d = AValue.typeId() == QMetaType::QString
                         ? AValue.toString().trimmed().toDouble(&ok)
                         : AValue.toDouble(&ok);
    if (!ok)
        BadParam(AName, AValue);
    return d;
}

// A date or a moment as day and time of day. Kept apart from QDateTime on purpose: a local
// QDateTime asks the system for its time zone, which costs more than the whole execution.
struct TDayTime {
    QDate Day;
    QTime Time{0, 0};
};

TDayTime ParamDayTime(const QString &AName, const QVariant &AValue)
{
    // A plain date gets 00:00 as its time through TDayTime's default, and so does a date-only ISO
    // string such as "2020-01-31".
    switch (AValue.typeId()) {
    case QMetaType::QDate:
        if (!AValue.toDate().isValid())
            BadParam(AName, AValue);
        return {AValue.toDate()};
    case QMetaType::QDateTime: {
        const QDateTime dt = AValue.toDateTime();
        if (!dt.isValid())
            BadParam(AName, AValue);
        return {dt.date(), dt.time()};
    }
    default: {
        const QString s = AValue.toString().trimmed();
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            return {d};
        // Text that is not a bare ISO date is tried as an ISO date-time with optional milliseconds
        // before it is refused.
        const QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            BadParam(AName, AValue);
        return {dt.date(), dt.time()};
    }
    }
}

} // namespace

// Holds the prepared statement and its message layouts for one TDbQuery; Generation records the
// connection generation the handle belongs to.
struct TDbQuery::TImpl {
    TDbQuery &Q;
    TLocalStatus Status;

    TDbSqlParams Params;
    QByteArray SqlUtf8;
    // Values is indexed like Params.Names, so a name used several times in the text has one value.
    std::vector<QVariant> Values; // per distinct name

    quint64 Generation = 0;
    IStatement *Statement = nullptr;
    unsigned StatementType = 0;
    IMessageMetadata *InMeta = nullptr;
    IMessageMetadata *OutMeta = nullptr;
    std::vector<TField> InFields, OutFields;
    std::vector<unsigned char> InBuffer, OutBuffer;
    // OpenFirst reuses one row's storage from call to call.
    std::vector<QVariant> SpareRow;

    explicit TImpl(TDbQuery &AQuery) : Q(AQuery) {}
    ~TImpl() { Unprepare(); }

    TDbConnection::TImpl &Conn() const { return Q.FConnection.Impl(); }
    // A handle from an earlier connection generation counts as unprepared, so the next Prepare
    // discards it and prepares again.
    bool IsPrepared() const { return Statement && Generation == Conn().Generation; }

    void SetSql(const QString &ASql)
    {
        Unprepare();
        // The parameter values are reset to null for the new name list, because indexes from the
        // old text would point at other names.
        Params = DbTranslateParams(ASql);
        SqlUtf8 = Params.Sql.toUtf8();
        Values.assign(static_cast<size_t>(Params.Names.size()), QVariant());
    }

    void Unprepare()
    {
        // Both metadata objects are reference-counted and are released before the statement.
        if (OutMeta)
            OutMeta->release();
        if (InMeta)
            InMeta->release();
        OutMeta = InMeta = nullptr;
        if (Statement) {
            // A statement of a connection closed since is gone on the engine's side:
            // only our handle is left to let go.
            if (Generation == Conn().Generation && Conn().Attachment) {
                // Freeing a statement talks to the engine, so on a read-only connection it is
                // watched like any other read.
                std::optional<DbWatchdog::TWatch> watch;
                if (Conn().Access == TDbAccess::ReadOnly)
                    watch.emplace(Q.FConnection.Params.Database);
                try {
                    // A successful free also releases the handle, which is why Statement is
                    // cleared here; if free throws, the handle is still released below.
                    Statement->free(Status.Get());
                    Statement = nullptr;
                } catch (const FbException &) {
                }
            }
            if (Statement)
                Statement->release();
            Statement = nullptr;
        }
        InFields.clear();
        OutFields.clear();
    }

    void Prepare()
    {
        if (IsPrepared())
            return;
        Unprepare();
        // The transaction is obtained before the watch starts and before preparing, because
        // prepare needs it.
        ITransaction *tra = Conn().RequireTransaction();
        // Reading is watched (a damaged file can make the engine wait for ever); the
        // importer's writing is not: one statement of it may rightly work for long.
        std::optional<DbWatchdog::TWatch> watch;
        if (Conn().Access == TDbAccess::ReadOnly)
            watch.emplace(Q.FConnection.Params.Database);
        Guard([&] {
            TStatus *st = Status.Get();
            Statement = Conn().Attachment->prepare(st, tra, 0, SqlUtf8.constData(), SQL_DIALECT_V6,
                                                   IStatement::PREPARE_PREFETCH_METADATA);
            // The generation is recorded with the handle, so IsPrepared can tell later whether the
            // handle has outlived its connection.
            Generation = Conn().Generation;
            StatementType = Statement->getType(st);

            // Our own input layout: integers travel as 64-bit, texts as long varying texts,
            // scaled numbers as doubles; the engine converts (and range-checks) to its own.
            TRef<IMessageMetadata> serverIn(Statement->getInputMetadata(st));
            // The builder starts from the engine's input metadata and changes only the type,
            // length and scale of selected columns; other columns keep their layout.
            TRef<IMetadataBuilder> builder(serverIn->getBuilder(st));
            const unsigned count = serverIn->getCount(st);
            for (unsigned i = 0; i < count; ++i) {
                const unsigned type = serverIn->getType(st, i) & ~1u;
                const int scale = serverIn->getScale(st, i);
                switch (type) {
                case SQL_SHORT:
                case SQL_LONG:
                case SQL_INT64:
                    if (scale == 0) {
                        // Every type is set as type + 1, so every input column is nullable and
                        // WriteParams can always send a null indicator.
                        builder->setType(st, i, SQL_INT64 + 1);
                        builder->setLength(st, i, sizeof(ISC_INT64));
                    } else {
                        builder->setType(st, i, SQL_DOUBLE + 1);
                        builder->setScale(st, i, 0);
                        builder->setLength(st, i, sizeof(double));
                    }
                    break;
                case SQL_FLOAT:
                case SQL_D_FLOAT:
                    builder->setType(st, i, SQL_DOUBLE + 1);
                    builder->setLength(st, i, sizeof(double));
                    break;
                case SQL_TEXT:
                case SQL_VARYING:
                    builder->setType(st, i, SQL_VARYING + 1);
                    // Every text parameter gets the largest buffer, so the message length does not
                    // depend on the column's declared size.
                    builder->setLength(st, i, MaxTextParam);
                    break;
                default:
                    builder->setType(st, i, type + 1);
                    break;
                }
            }
            InMeta = builder->getMetadata(st);
            InFields = DescribeFields(st, InMeta);
            // The buffers are sized from the final metadata; the offsets in InFields and OutFields
            // index into them.
            InBuffer.assign(InMeta->getMessageLength(st), 0);

            OutMeta = Statement->getOutputMetadata(st);
            OutFields = DescribeFields(st, OutMeta);
            OutBuffer.assign(OutMeta->getMessageLength(st), 0);

            Q.FFieldNames.clear();
            for (unsigned i = 0; i < OutFields.size(); ++i) {
                const char *alias = OutMeta->getAlias(st, i);
                // An alias takes precedence over the field name, and a missing name becomes an
                // empty string, so FFieldNames always has one entry per output column.
                const char *name = alias && *alias ? alias : OutMeta->getField(st, i);
                Q.FFieldNames.push_back(QString::fromUtf8(name ? name : ""));
            }
        });
    }

    void WriteParams()
    {
        unsigned char *buf = InBuffer.data();
        for (size_t pos = 0; pos < InFields.size(); ++pos) {
            const TField &f = InFields[pos];
            // Params.Positions maps each "?" to its name; a column without a mapping is sent as
            // null.
            const int nameIndex = pos < Params.Positions.size() ? Params.Positions[pos] : -1;
            const QVariant &v = nameIndex >= 0 ? Values[static_cast<size_t>(nameIndex)] : QVariant();
            const QString name = nameIndex >= 0 ? Params.Names.at(nameIndex) : QString();
            if (v.isNull()) {
                // A null indicator of -1 tells the engine the column is null, and the value bytes
                // are then left as they are.
                Store<short>(buf, f.NullOffset, -1);
                continue;
            }
            Store<short>(buf, f.NullOffset, 0);
            switch (f.Type) {
            case SQL_INT64:
                Store<ISC_INT64>(buf, f.Offset, ParamInteger(name, v));
                break;
            case SQL_DOUBLE:
                Store<double>(buf, f.Offset, ParamDouble(name, v));
                break;
            case SQL_VARYING: {
                QByteArray bytes;
                if (v.typeId() == QMetaType::QByteArray)
                    bytes = v.toByteArray();
                else if (v.typeId() == QMetaType::QDate)
                    bytes = v.toDate().toString(Qt::ISODate).toUtf8();
                else
                    bytes = v.toString().toUtf8();
                // Refusing anything longer than the buffer keeps the memcpy below inside InBuffer;
                // the engine's own column length is checked later by the engine.
                if (static_cast<unsigned>(bytes.size()) > f.Length)
                    BadParam(name, v);
                // A varying text is a 2-byte length followed by the bytes: "abc" is stored as 3
                // and then a, b, c.
                Store<ISC_USHORT>(buf, f.Offset, static_cast<ISC_USHORT>(bytes.size()));
                std::memcpy(buf + f.Offset + sizeof(ISC_USHORT), bytes.constData(),
                            static_cast<size_t>(bytes.size()));
                break;
            }
            case SQL_TYPE_DATE:
                Store<ISC_DATE>(buf, f.Offset, EncodeDate(ParamDayTime(name, v).Day));
                break;
            case SQL_TIMESTAMP: {
                const TDayTime dt = ParamDayTime(name, v);
                ISC_TIMESTAMP ts;
                ts.timestamp_date = EncodeDate(dt.Day);
                ts.timestamp_time = EncodeTime(dt.Time);
                Store<ISC_TIMESTAMP>(buf, f.Offset, ts);
                break;
            }
            case SQL_TYPE_TIME: {
                // A date-time passes its time of day; any other value is tried as a QTime and then
                // as ISO text, so "12:30:05.250" is accepted.
                QTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
                if (!t.isValid())
                    t = QTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
                if (!t.isValid())
                    BadParam(name, v);
                Store<ISC_TIME>(buf, f.Offset, EncodeTime(t));
                break;
            }
            case SQL_BOOLEAN:
                Store<FB_BOOLEAN>(buf, f.Offset, v.toBool() ? FB_TRUE : FB_FALSE);
                break;
            case SQL_BLOB:
                // The blob is written first, and its id is what the input message carries.
                Store<ISC_QUAD>(buf, f.Offset, WriteBlob(v));
                break;
            case SQL_NULL:
                break;
            default:
                // This text is shown to the user and means "Unsupported parameter type %1".
                throw MvException(QStringLiteral("Nieobsługiwany typ parametru %1").arg(name));
            }
        }
    }

    ISC_QUAD WriteBlob(const QVariant &AValue)
    {
        const QByteArray data =
            AValue.typeId() == QMetaType::QByteArray ? AValue.toByteArray() : AValue.toString().toUtf8();
        ITransaction *tra = Conn().RequireTransaction();
        ISC_QUAD id{};
        Guard([&] {
            TStatus *st = Status.Get();
            // The blob is created inside the current transaction, so it only becomes visible when
            // that transaction commits.
            TRef<IBlob> blob(Conn().Attachment->createBlob(st, tra, &id, 0, nullptr));
            constexpr qsizetype Chunk = 32768;
            for (qsizetype at = 0; at < data.size(); at += Chunk) {
                const qsizetype len = qMin(Chunk, data.size() - at);
                // The data goes in 32 KB segments; 70,000 bytes become segments of 32768, 32768
                // and 2464 bytes, and empty data writes none.
                blob->putSegment(st, static_cast<unsigned>(len), data.constData() + at);
            }
            blob->close(st);
            // A successful close releases the blob object itself, so the TRef must not release it
            // a second time.
            blob.Closed();
        });
        return id;
    }

    QVariant ReadBlob(ITransaction *ATransaction, const TField &AField, ISC_QUAD AId)
    {
        TStatus *st = Status.Get();
        // This runs within Run's Guard, so engine errors here leave as EDbEngineError.
        TRef<IBlob> blob(Conn().Attachment->openBlob(st, ATransaction, &AId, 0, nullptr));
        QByteArray data;
        char chunk[16384];
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(st, sizeof chunk, chunk, &got);
            // RESULT_SEGMENT means the segment was larger than the buffer and only part of it was
            // returned; both it and RESULT_OK append what arrived, and any other code ends the
            // loop.
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                data.append(chunk, static_cast<qsizetype>(got));
            else
                break;
        }
        blob->close(st);
        blob.Closed();
        // Only a text blob in a real character set becomes a QString; binary blobs and text in
        // OCTETS stay as bytes.
        if (AField.SubType == isc_blob_text && AField.CharSet != CharSetOctets)
            return QString::fromUtf8(data);
        return data;
    }

    void ReadRow(ITransaction *ATransaction, std::vector<QVariant> &ARow)
    {
        const unsigned char *buf = OutBuffer.data();
        // The row is resized rather than rebuilt, so a reused row (OpenFirst's SpareRow) keeps its
        // allocation.
        ARow.resize(OutFields.size());
        for (size_t c = 0; c < OutFields.size(); ++c) {
            const TField &f = OutFields[c];
            QVariant &out = ARow[c];
            // A non-zero null indicator means null whatever the value bytes hold.
            if (Load<short>(buf, f.NullOffset) != 0) {
                out = QVariant();
                continue;
            }
            switch (f.Type) {
            case SQL_SHORT:
                out = f.Scale == 0 ? QVariant(static_cast<int>(Load<ISC_SHORT>(buf, f.Offset)))
                                   : ScaledNumber(Load<ISC_SHORT>(buf, f.Offset), f.Scale);
                break;
            case SQL_LONG:
                out = f.Scale == 0 ? QVariant(static_cast<int>(Load<ISC_LONG>(buf, f.Offset)))
                                   : ScaledNumber(Load<ISC_LONG>(buf, f.Offset), f.Scale);
                break;
            case SQL_INT64:
                // BIGINT always goes through ScaledNumber, so unscaled values stay qint64 rather
                // than int.
                out = ScaledNumber(Load<ISC_INT64>(buf, f.Offset), f.Scale);
                break;
            case SQL_FLOAT:
                out = static_cast<double>(Load<float>(buf, f.Offset));
                break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                out = Load<double>(buf, f.Offset);
                break;
            case SQL_TEXT: {
                const char *p = reinterpret_cast<const char *>(buf + f.Offset);
                qsizetype len = f.Length;
                if (f.CharSet == CharSetOctets) {
                    // OCTETS texts keep their full fixed length, trailing blanks included, because
                    // those bytes are data.
                    out = QByteArray(p, len);
                } else {
                    // Fixed-length texts come padded with blanks; the blanks carry no meaning.
                    while (len > 0 && p[len - 1] == ' ')
                        --len;
                    // A CHAR(5) holding "ab" arrives as "ab   " and is returned as "ab".
                    out = QString::fromUtf8(p, len);
                }
                break;
            }
            case SQL_VARYING: {
                // Varying texts carry their own 2-byte length, so no trimming is needed.
                const auto len = Load<ISC_USHORT>(buf, f.Offset);
                const char *p = reinterpret_cast<const char *>(buf + f.Offset + sizeof(ISC_USHORT));
                if (f.CharSet == CharSetOctets)
                    out = QByteArray(p, len);
                else
                    out = QString::fromUtf8(p, len);
                break;
            }
            case SQL_TYPE_DATE:
                out = DecodeDate(Load<ISC_DATE>(buf, f.Offset));
                break;
            case SQL_TYPE_TIME:
                out = DecodeTime(Load<ISC_TIME>(buf, f.Offset));
                break;
            case SQL_TIMESTAMP: {
                const auto ts = Load<ISC_TIMESTAMP>(buf, f.Offset);
                out = QDateTime(DecodeDate(ts.timestamp_date), DecodeTime(ts.timestamp_time));
                break;
            }
            case SQL_BOOLEAN:
                // Any value other than FB_FALSE is read as true.
                out = Load<FB_BOOLEAN>(buf, f.Offset) != FB_FALSE;
                break;
            case SQL_BLOB:
                out = ReadBlob(ATransaction, f, Load<ISC_QUAD>(buf, f.Offset));
                break;
            default:
                // Unknown column types read as null rather than failing the whole row.
                out = QVariant();
                break;
            }
        }
    }

    bool ReturnsCursor() const
    {
        // Only SELECT and SELECT ... FOR UPDATE open a cursor; every other statement type is
        // executed once.
        return StatementType == isc_info_sql_stmt_select
               || StatementType == isc_info_sql_stmt_select_for_upd;
    }

    // All fetches every row, First stops after one, and None runs the statement without handing
    // over any row.
    enum class TFetch { All, First, None };

    // Runs the statement and hands the fetched rows to AOnRow.
    template <typename F>
    void Run(TFetch AFetch, F &&AOnRow)
    {
        // The order matters: WriteParams uses the layout that Prepare has just built, and a
        // re-prepare has to happen before any value is written.
        Prepare();
        WriteParams();
        ITransaction *tra = Conn().RequireTransaction();
        // Reading is watched (a damaged file can make the engine wait for ever); the
        // importer's writing is not: one statement of it may rightly work for long.
        std::optional<DbWatchdog::TWatch> watch;
        if (Conn().Access == TDbAccess::ReadOnly)
            watch.emplace(Q.FConnection.Params.Database);
        Guard([&] {
            TStatus *st = Status.Get();
            if (!ReturnsCursor()) {
                // A non-cursor statement with output columns returns at most one row straight into
                // OutBuffer.
                const bool withRow = !OutFields.empty();
                Statement->execute(st, tra, InMeta, InBuffer.data(), withRow ? OutMeta : nullptr,
                                   withRow ? OutBuffer.data() : nullptr);
                if (withRow && AFetch != TFetch::None)
                    AOnRow(tra);
                return;
            }
            TRef<IResultSet> rs(Statement->openCursor(st, tra, InMeta, InBuffer.data(), OutMeta, 0));
            if (AFetch != TFetch::None) {
                // Fetching stops at the first result other than RESULT_OK, the end of the data
                // included.
                while (rs->fetchNext(st, OutBuffer.data()) == IStatus::RESULT_OK) {
                    // Each fetched row resets the watchdog's clock, so a long result that keeps
                    // arriving is not counted as a stall.
                    DbWatchdog::Progress();
                    AOnRow(tra);
                    if (AFetch == TFetch::First)
                        break;
                }
            }
            rs->close(st);
            rs.Closed(); // closing released the cursor object
        });
    }
};

TDbQuery::TDbQuery(TDbConnection &AConnection, QString ASQL)
    : FConnection(AConnection), FImpl(std::make_unique<TImpl>(*this))
{
    // Setting the text through SetSQL keeps the translation and field-name reset in one place.
    SetSQL(ASQL);
}

TDbQuery::~TDbQuery() = default;

void TDbQuery::SetSQL(const QString &ASQL)
{
    // Setting the same non-null text again returns early, so the prepared statement and the
    // parameter values already set are kept.
    if (ASQL == FSQL && !FSQL.isNull())
        return;
    Close();
    FSQL = ASQL;
    // FFieldNames is emptied because it only becomes valid again after the next Prepare.
    FImpl->SetSql(ASQL);
    FFieldNames.clear();
}

void TDbQuery::SetParam(const QString &AName, const QVariant &AValue)
{
    const QStringList &names = FImpl->Params.Names;
    for (int i = 0; i < names.size(); ++i) {
        // Names are compared case-insensitively, as in DbTranslateParams; an unknown name throws
        // rather than being silently ignored.
        if (names.at(i).compare(AName, Qt::CaseInsensitive) == 0) {
            FImpl->Values[static_cast<size_t>(i)] = AValue;
            return;
        }
    }
    // This text is shown to the user and means "Parameter not found: %1".
    throw MvException(QStringLiteral("Nie znaleziono parametru: %1").arg(AName));
}

void TDbQuery::Prepare()
{
    FImpl->Prepare();
}

bool TDbQuery::Prepared() const
{
    return FImpl->IsPrepared();
}

void TDbQuery::Open()
{
    // Each fetched row is appended and then decoded in place from OutBuffer.
    Fill(static_cast<int>(TImpl::TFetch::All), [&](ITransaction *ATra) {
        FRows.emplace_back();
        FImpl->ReadRow(ATra, FRows.back());
    });
}

void TDbQuery::OpenFirst()
{
    // The one row reuses the storage of the previous call's row.
    Fill(static_cast<int>(TImpl::TFetch::First), [&](ITransaction *ATra) {
        // The spare row is moved in empty-handed but keeps its capacity, and ReadRow then
        // overwrites every column.
        FRows.push_back(std::move(FImpl->SpareRow));
        FImpl->ReadRow(ATra, FRows.back());
    });
}

template <typename ReadRow> void TDbQuery::Fill(int AFetch, ReadRow &&ARead)
{
    // The previous result is dropped first, and its first row may become OpenFirst's spare
    // storage.
    Close();
    try {
        FImpl->Run(static_cast<TImpl::TFetch>(AFetch), ARead);
    } catch (...) {
        // On failure the partial rows are discarded and FActive stays false, so a failed open
        // never looks active.
        ResetRows();
        throw;
    }
    FActive = true;
    // With an index column set, the index is rebuilt over the new rows.
    if (IndexColumn() >= 0)
        IndexOn(IndexColumn());
}

void TDbQuery::Execute()
{
    // Statements without rows are the importer's thousands of inserts: a stop asked for by
    // Ctrl+C or SIGTERM ends it between two of them (its temporary file is then removed).
    DysStopSignals::Check();
    // Any open result is closed before the statement runs, so no stale rows outlive it.
    Close();
    FImpl->Run(TImpl::TFetch::None, [](ITransaction *) {});
}

void TDbQuery::Close()
{
    // The first row's vector is kept only when no spare is held, so repeated OpenFirst calls reuse
    // one allocation.
    if (!FRows.empty() && FImpl->SpareRow.capacity() == 0)
        FImpl->SpareRow = std::move(FRows.front());
    ResetRows();
    FActive = false;
}
