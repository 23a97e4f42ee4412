#pragma once
// Internal to the data-access layer: the Firebird client objects behind TDbConnection and
// the translation of the engine's status vector into EDbEngineError. Not for other folders.

#include "DbAccess.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <memory>

namespace DbFb {

using TStatus = Firebird::ThrowStatusWrapper;

// The client library's master interface (process-wide, owned by the library).
Firebird::IMaster *Master();
Firebird::IUtil *Util();

// A status object of our own with the wrapper that throws on error.
class TLocalStatus {
public:
    TLocalStatus() : FStatus(Master()->getStatus()), FWrapper(FStatus) {}
    ~TLocalStatus() { FStatus->dispose(); }
    TLocalStatus(const TLocalStatus &) = delete;
    TLocalStatus &operator=(const TLocalStatus &) = delete;
    TStatus *Get() { return &FWrapper; }

private:
    Firebird::IStatus *FStatus;
    TStatus FWrapper;
};

// Turns an error vector into the program's exception: one item per isc_arg_gds entry, in
// order, each with the engine's formatted text (its arguments and any operating-system
// detail that follows it included).
EDbEngineError EngineError(Firebird::IStatus *AStatus);

// The path or connection string as the client library expects it (operating-system bytes).
QByteArray EncodePath(const QString &APath);

// Runs AWork; an engine failure inside it leaves as EDbEngineError.
template <typename F>
auto Guard(F &&AWork) -> decltype(AWork())
{
    try {
        return AWork();
    } catch (const Firebird::FbException &e) {
        throw EngineError(e.getStatus());
    }
}

// Releases a reference-counted client object when it goes out of scope.
template <typename T>
struct TRef {
    T *P = nullptr;
    TRef() = default;
    explicit TRef(T *AP) : P(AP) {}
    TRef(const TRef &) = delete;
    TRef &operator=(const TRef &) = delete;
    ~TRef() { reset(); }
    void reset(T *AP = nullptr)
    {
        if (P)
            P->release();
        P = AP;
    }
    // The object released itself (a successful close or detach): nothing is left to release.
    void Closed() { P = nullptr; }
    T *get() const { return P; }
    T *operator->() const { return P; }
    explicit operator bool() const { return P != nullptr; }
};

// Disposes a client object that is not reference-counted (a parameter block builder) when it
// goes out of scope.
struct TDisposer {
    template <typename T>
    void operator()(T *AP) const
    {
        AP->dispose();
    }
};
template <typename T>
using TDisposed = std::unique_ptr<T, TDisposer>;

} // namespace DbFb

struct TDbConnection::TImpl {
    Firebird::IAttachment *Attachment = nullptr;
    Firebird::ITransaction *Transaction = nullptr;
    TDbAccess Access = TDbAccess::ReadOnly;
    // Bumped on every Close, so statements prepared on an earlier attachment know to
    // prepare again instead of using a dead handle.
    quint64 Generation = 1;

    Firebird::ITransaction *RequireTransaction() const;
    // Takes a fresh attachment over and starts its transaction.
    void Adopt(DbFb::TStatus *AStatus, Firebird::IAttachment *AAttachment, TDbAccess AAccess);
};
