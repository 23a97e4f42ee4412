#pragma once
// The service's database connections, lent to one request at a time: made on demand up to a
// fixed number, and a request that finds every one lent waits until one comes back. A
// connection the database failed under is not given back but forgotten, and a new one may
// be made in its place.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

template <typename TConnection>
class ServeConnectionPool {
public:
    using Connect = std::function<std::unique_ptr<TConnection>()>;
    ServeConnectionPool(Connect AConnect, int ASize) : FConnect(std::move(AConnect)), FSize(ASize) {}

    // An idle connection, or a new one while fewer than the size were made; else waits. A
    // failure to connect leaves the pool as it was and raises the connect's exception.
    std::unique_ptr<TConnection> Borrow()
    {
        std::unique_lock<std::mutex> lock(FMutex);
        FReturned.wait(lock, [this] { return !FIdle.empty() || FMade < FSize; });
        if (!FIdle.empty()) {
            std::unique_ptr<TConnection> connection = std::move(FIdle.back());
            FIdle.pop_back();
            return connection;
        }
        ++FMade;
        lock.unlock();
        try {
            return FConnect();
        } catch (...) {
            Forget();
            throw;
        }
    }

    void Return(std::unique_ptr<TConnection> AConnection)
    {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FIdle.push_back(std::move(AConnection));
        }
        FReturned.notify_one();
    }

    // A lent connection was dropped: another may be made in its place.
    void Forget()
    {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            --FMade;
        }
        FReturned.notify_one();
    }

    // Connections made and not forgotten (lent or idle).
    int Made() const
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        return FMade;
    }

private:
    Connect FConnect;
    const int FSize;
    mutable std::mutex FMutex;
    std::condition_variable FReturned;
    std::vector<std::unique_ptr<TConnection>> FIdle;
    int FMade = 0;
};
