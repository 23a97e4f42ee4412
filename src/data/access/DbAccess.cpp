#include "DbAccess.h"
#include "DbFirebird.h"
#include "DbWatchdog.h"
#include "setup/DysEngineRoot.h"

#include <QFile>
#include <ibase.h>
#include <QStringList>

#include <algorithm>
#include <optional>

using namespace Firebird;

// ---------------------------------------------------------------------------------------
// Engine errors

EDbEngineError::EDbEngineError(const QString &AMessage, QList<TDbEngineErrorItem> AErrors)
    : Exception(AMessage), FErrors(std::move(AErrors))
{
}

QString DbClientVersion()
{
    char text[256] = {};
    isc_get_client_version(text);
    return QString::fromLatin1(text).trimmed();
}

namespace DbFb {

IMaster *Master()
{
    // The engine reads its settings at its first use: the program's own root comes first.
    static IMaster *master = (DysEngineRoot::Prepare(), fb_get_master_interface());
    return master;
}

IUtil *Util()
{
    static IUtil *util = Master()->getUtilInterface();
    return util;
}

QByteArray EncodePath(const QString &APath)
{
    return QFile::encodeName(APath);
}

namespace {

// Slots an argument of the status vector takes: its tag and value, and a length for
// counted strings.
size_t ArgWidth(intptr_t ATag)
{
    return ATag == isc_arg_cstring ? 3 : 2;
}

} // namespace

EDbEngineError EngineError(IStatus *AStatus)
{
    const intptr_t *v = AStatus->getErrors();
    // Find where each isc_arg_gds entry starts; its arguments follow it up to the next one.
    std::vector<size_t> starts;
    size_t end = 0;
    while (v[end] != isc_arg_end) {
        if (v[end] == isc_arg_gds)
            starts.push_back(end);
        end += ArgWidth(v[end]);
    }

    QList<TDbEngineErrorItem> items;
    QStringList texts;
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t from = starts[k];
        const size_t to = k + 1 < starts.size() ? starts[k + 1] : end;
        // A vector of this entry alone (SQLSTATE left out: it is no message), so the
        // library formats exactly its text and the operating-system detail after it.
        std::vector<intptr_t> entry;
        for (size_t i = from; i < to; i += ArgWidth(v[i])) {
            if (v[i] == isc_arg_sql_state)
                continue;
            entry.insert(entry.end(), v + i, v + i + ArgWidth(v[i]));
        }
        entry.push_back(isc_arg_end);

        QStringList parts;
        const intptr_t *p = entry.data();
        char buffer[1024];
        while (*p != isc_arg_end) {
            const ISC_LONG len = fb_interpret(buffer, sizeof buffer, &p);
            if (len <= 0)
                break;
            parts << QString::fromUtf8(buffer, len);
        }
        TDbEngineErrorItem item;
        item.ErrorCode = static_cast<int>(v[from + 1]);
        item.Message = parts.join(QStringLiteral(": "));
        texts << item.Message;
        items << item;
    }
    return EDbEngineError(texts.join(u'\n'), std::move(items));
}

} // namespace DbFb

using namespace DbFb;

// ---------------------------------------------------------------------------------------
// Rows in memory

int TDbDataSet::FindField(const QString &AName) const
{
    for (size_t i = 0; i < FFieldNames.size(); ++i) {
        if (FFieldNames[i].compare(AName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int TDbDataSet::FieldIndex(const QString &AName) const
{
    const int col = FindField(AName);
    if (col < 0)
        throw MvException(QStringLiteral("Nie znaleziono pola: %1").arg(AName));
    return col;
}

qint64 TDbDataSet::AsInteger(int ARow, int ACol) const
{
    const QVariant &v = Value(ARow, ACol);
    return v.isNull() ? 0 : v.toLongLong();
}

QString TDbDataSet::AsString(int ARow, int ACol) const
{
    const QVariant &v = Value(ARow, ACol);
    return v.isNull() ? QString() : v.toString();
}

QDate TDbDataSet::AsDate(int ARow, int ACol) const
{
    const QVariant &v = Value(ARow, ACol);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

void TDbDataSet::IndexOn(int ACol)
{
    FIndexCol = ACol;
    FIndexRows.clear();
    FIndexKeys.clear();
    if (ACol < 0)
        return;

    // Rows with a null key belong to no range.
    std::vector<std::pair<qint64, int>> keyed;
    keyed.reserve(FRows.size());
    for (int r = 0; r < RecordCount(); ++r) {
        if (ACol < FieldCount() && !IsNull(r, ACol))
            keyed.emplace_back(AsInteger(r, ACol), r);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    FIndexRows.reserve(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i) {
        if (i == 0 || keyed[i].first != keyed[i - 1].first)
            FIndexKeys.emplace_back(keyed[i].first, static_cast<int>(i));
        FIndexRows.push_back(keyed[i].second);
    }
}

std::span<const int> TDbDataSet::RowsWithKey(qint64 AKey) const
{
    auto it = std::lower_bound(FIndexKeys.begin(), FIndexKeys.end(), AKey,
                               [](const auto &e, qint64 k) { return e.first < k; });
    if (it == FIndexKeys.end() || it->first != AKey)
        return {};
    const size_t from = static_cast<size_t>(it->second);
    const size_t to = std::next(it) == FIndexKeys.end() ? FIndexRows.size()
                                                        : static_cast<size_t>(std::next(it)->second);
    return std::span<const int>(FIndexRows.data() + from, to - from);
}

void TDbDataSet::ResetRows()
{
    FRows.clear();
    FIndexRows.clear();
    FIndexKeys.clear();
    RecNo = 0;
}

// ---------------------------------------------------------------------------------------
// Connection

namespace {

bool IsLocal(const TDbConnectionParams &AParams)
{
    if (AParams.Protocol.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0)
        return true;
    if (AParams.Protocol.compare(QLatin1String("TCPIP"), Qt::CaseInsensitive) == 0)
        return false;
    if (AParams.Protocol.trimmed().isEmpty())
        return AParams.Server.trimmed().isEmpty();
    throw MvException(QStringLiteral("Nieobsługiwany protokół połączenia z bazą danych: %1").arg(AParams.Protocol));
}

// "local": the file path as it is, opened by the engine inside this process (never
// through a server, even one listening on this machine). "TCPIP": "server:path", the
// server part possibly holding a port ("host/3050").
QByteArray ConnectionString(const TDbConnectionParams &AParams)
{
    if (IsLocal(AParams))
        return EncodePath(AParams.Database);
    return EncodePath(AParams.Server + u':' + AParams.Database);
}

class TDpb {
public:
    TDpb(TStatus *AStatus, const TDbConnectionParams &AParams)
        : FStatus(AStatus), FXpb(Util()->getXpbBuilder(AStatus, IXpbBuilder::DPB, nullptr, 0))
    {
        String(isc_dpb_user_name, AParams.User_Name);
        String(isc_dpb_password, AParams.Password);
        String(isc_dpb_sql_role_name, AParams.RoleName);
        String(isc_dpb_lc_ctype, AParams.CharacterSet);
        if (IsLocal(AParams))
            FXpb->insertString(FStatus, isc_dpb_config, "Providers=Engine12");
    }

    void String(unsigned char ATag, const QString &AValue)
    {
        if (!AValue.isEmpty())
            FXpb->insertString(FStatus, ATag, AValue.toUtf8().constData());
    }
    void Int(unsigned char ATag, int AValue) { FXpb->insertInt(FStatus, ATag, AValue); }
    unsigned Length() { return FXpb->getBufferLength(FStatus); }
    const unsigned char *Buffer() { return FXpb->getBuffer(FStatus); }

private:
    TStatus *FStatus;
    TDisposed<IXpbBuilder> FXpb;
};

ITransaction *StartTransaction(TStatus *AStatus, IAttachment *AAttachment, TDbAccess AAccess)
{
    const TDisposed<IXpbBuilder> tpb(Util()->getXpbBuilder(AStatus, IXpbBuilder::TPB, nullptr, 0));
    if (AAccess == TDbAccess::ReadOnly) {
        // Read committed with record versions: a reader never waits for a writer and
        // always sees the latest committed list; read-only keeps it cheap for the engine.
        tpb->insertTag(AStatus, isc_tpb_read);
        tpb->insertTag(AStatus, isc_tpb_read_committed);
        tpb->insertTag(AStatus, isc_tpb_rec_version);
        tpb->insertTag(AStatus, isc_tpb_nowait);
    } else {
        tpb->insertTag(AStatus, isc_tpb_write);
        tpb->insertTag(AStatus, isc_tpb_concurrency);
        tpb->insertTag(AStatus, isc_tpb_wait);
    }
    return AAttachment->startTransaction(AStatus, tpb->getBufferLength(AStatus), tpb->getBuffer(AStatus));
}

} // namespace

void TDbConnection::TImpl::Adopt(TStatus *AStatus, IAttachment *AAttachment, TDbAccess AAccess)
{
    // A connection without its transaction is of no use: detach again when it cannot start.
    try {
        Transaction = StartTransaction(AStatus, AAttachment, AAccess);
    } catch (...) {
        try {
            AAttachment->detach(AStatus);
        } catch (const FbException &) {
            AAttachment->release();
        }
        throw;
    }
    Attachment = AAttachment;
    Access = AAccess;
}

ITransaction *TDbConnection::TImpl::RequireTransaction() const
{
    if (!Attachment || !Transaction)
        throw MvException(QStringLiteral("Brak połączenia z bazą danych."));
    return Transaction;
}

TDbConnection::TDbConnection() : FImpl(std::make_unique<TImpl>()) {}

TDbConnection::~TDbConnection()
{
    Close();
}

bool TDbConnection::Connected() const
{
    return FImpl->Attachment != nullptr;
}

void TDbConnection::Open(TDbAccess AAccess)
{
    if (Connected())
        return;
    const QByteArray target = ConnectionString(Params);
    // A damaged file can keep the engine waiting inside the attach for ever.
    const DbWatchdog::TWatch watch(Params.Database);
    Guard([&] {
        TLocalStatus status;
        TDpb dpb(status.Get(), Params);
        IProvider *provider = Master()->getDispatcher();
        TRef<IProvider> providerRef(provider);
        IAttachment *att = provider->attachDatabase(status.Get(), target.constData(), dpb.Length(),
                                                    dpb.Buffer());
        FImpl->Adopt(status.Get(), att, AAccess);
    });
}

void TDbConnection::CreateDatabase(int APageSize)
{
    if (Connected())
        throw MvException(QStringLiteral("Istnieje aktywne połączenie z bazą danych."));
    const QByteArray target = ConnectionString(Params);
    Guard([&] {
        TLocalStatus status;
        TDpb dpb(status.Get(), Params);
        dpb.Int(isc_dpb_page_size, APageSize);
        dpb.Int(isc_dpb_sql_dialect, 3);
        dpb.String(isc_dpb_set_db_charset, QStringLiteral("UTF8"));
        // The file is written once and then only read: no space kept free on the pages
        // for later versions, and no synchronous writes while loading (the importer
        // flushes the finished file itself).
        dpb.Int(isc_dpb_no_reserve, 1);
        dpb.Int(isc_dpb_force_write, 0);
        IProvider *provider = Master()->getDispatcher();
        TRef<IProvider> providerRef(provider);
        IAttachment *att = provider->createDatabase(status.Get(), target.constData(), dpb.Length(),
                                                    dpb.Buffer());
        FImpl->Adopt(status.Get(), att, TDbAccess::ReadWrite);
    });
}

void TDbConnection::Commit()
{
    ITransaction *tra = FImpl->RequireTransaction();
    Guard([&] {
        TLocalStatus status;
        tra->commit(status.Get()); // releases the transaction object
        FImpl->Transaction = nullptr;
        FImpl->Transaction = StartTransaction(status.Get(), FImpl->Attachment, FImpl->Access);
    });
}

void TDbConnection::ExecuteImmediate(const QString &ASQL)
{
    ITransaction *tra = FImpl->RequireTransaction();
    const QByteArray sql = ASQL.toUtf8();
    Guard([&] {
        TLocalStatus status;
        FImpl->Attachment->execute(status.Get(), tra, 0, sql.constData(), SQL_DIALECT_V6, nullptr,
                                   nullptr, nullptr, nullptr);
    });
}

void TDbConnection::Close()
{
    if (!Connected())
        return;
    // A damaged list can keep the engine waiting in the detach as well as in the attach, and
    // every exit passes here: the read is watched to its very end. (The importer's rollback
    // of a large failed load may rightly take long: writing is not watched.)
    std::optional<DbWatchdog::TWatch> watch;
    if (FImpl->Access == TDbAccess::ReadOnly)
        watch.emplace(Params.Database);
    TLocalStatus status;
    ++FImpl->Generation;
    // Closing never fails for the caller: whatever the engine says, the handles go.
    if (FImpl->Transaction) {
        try {
            if (FImpl->Access == TDbAccess::ReadOnly)
                FImpl->Transaction->commit(status.Get());
            else
                FImpl->Transaction->rollback(status.Get());
        } catch (const FbException &) {
            FImpl->Transaction->release();
        }
        FImpl->Transaction = nullptr;
    }
    try {
        FImpl->Attachment->detach(status.Get());
    } catch (const FbException &) {
        FImpl->Attachment->release();
    }
    FImpl->Attachment = nullptr;
}

void TDbConnection::SetDatabaseReadOnly()
{
    if (Connected())
        throw MvException(QStringLiteral("Istnieje aktywne połączenie z bazą danych."));
    const QByteArray target = ConnectionString(Params);
    Guard([&] {
        TLocalStatus status;
        TDpb dpb(status.Get(), Params);
        dpb.Int(isc_dpb_set_db_readonly, 1);
        IProvider *provider = Master()->getDispatcher();
        TRef<IProvider> providerRef(provider);
        TRef<IAttachment> att(provider->attachDatabase(status.Get(), target.constData(), dpb.Length(), dpb.Buffer()));
        att->detach(status.Get());
        att.Closed(); // detaching released the attachment
    });
}
