// The service's pool of database connections (ServeConnectionPool.h), with stand-in
// connections: never more made than its size, a failed connect or a forgotten connection
// frees its place, a borrower waits for a connection to come back.

#include "ServeConnectionPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace {

std::atomic<int> Alive{0};

struct FakeConnection {
    FakeConnection() { ++Alive; }
    ~FakeConnection() { --Alive; }
    bool Broken = false;
};

TEST(ServeConnectionPool, AFailedConnectOrAForgottenConnectionFreesItsPlace)
{
    bool fail = true;
    ServeConnectionPool<FakeConnection> pool([&] {
        if (fail)
            throw std::runtime_error("no database");
        return std::make_unique<FakeConnection>();
    }, 1);
    EXPECT_THROW(pool.Borrow(), std::runtime_error);
    EXPECT_EQ(pool.Made(), 0);

    fail = false;
    auto first = pool.Borrow();
    EXPECT_EQ(pool.Made(), 1);
    first.reset(); // the database failed under it
    pool.Forget();
    auto second = pool.Borrow(); // would wait for ever if the place were still taken
    EXPECT_EQ(pool.Made(), 1);
    pool.Return(std::move(second));
    EXPECT_EQ(pool.Made(), 1);
}

TEST(ServeConnectionPool, ABorrowerWaitsUntilAConnectionComesBack)
{
    ServeConnectionPool<FakeConnection> pool([] { return std::make_unique<FakeConnection>(); }, 1);
    auto lent = pool.Borrow();
    FakeConnection *const address = lent.get();
    std::atomic<bool> got{false};
    FakeConnection *gotAddress = nullptr;
    std::thread waiter([&] {
        auto connection = pool.Borrow();
        gotAddress = connection.get();
        got = true;
        pool.Return(std::move(connection));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(got);
    pool.Return(std::move(lent));
    waiter.join();
    EXPECT_TRUE(got);
    EXPECT_EQ(gotAddress, address); // the same connection, not a new one
}

// Many workers borrow, return, drop and fail at random (seeded): at no moment are more
// connections alive than the pool's size, and every one made is accounted for.
TEST(ServeConnectionPool, ManyWorkersNeverHoldMoreConnectionsThanItsSize)
{
    constexpr int Size = 3;
    std::atomic<int> connects{0};
    std::atomic<int> mostAlive{0};
    std::atomic<int> lentNow{0};
    std::atomic<int> mostLent{0};
    const auto note = [](std::atomic<int> &AMost, int AValue) {
        int most = AMost.load();
        while (AValue > most && !AMost.compare_exchange_weak(most, AValue)) {
        }
    };
    {
        ServeConnectionPool<FakeConnection> pool([&] {
            // Every fifth connect fails.
            if (++connects % 5 == 0)
                throw std::runtime_error("no database");
            auto connection = std::make_unique<FakeConnection>();
            note(mostAlive, Alive.load());
            return connection;
        }, Size);
        std::vector<std::thread> workers;
        for (int w = 0; w < 8; ++w)
            workers.emplace_back([&, w] {
                std::mt19937 random(1000 + w);
                for (int step = 0; step < 400; ++step) {
                    std::unique_ptr<FakeConnection> connection;
                    try {
                        connection = pool.Borrow();
                    } catch (const std::runtime_error &) {
                        continue;
                    }
                    note(mostLent, ++lentNow);
                    if (random() % 8 == 0)
                        std::this_thread::yield();
                    --lentNow;
                    if (random() % 10 == 0) {
                        connection.reset();
                        pool.Forget();
                    } else {
                        pool.Return(std::move(connection));
                    }
                }
            });
        for (auto &worker : workers)
            worker.join();
        EXPECT_LE(pool.Made(), Size);
        EXPECT_EQ(Alive.load(), pool.Made());
    }
    EXPECT_LE(mostAlive.load(), Size);
    EXPECT_LE(mostLent.load(), Size);
    EXPECT_EQ(Alive.load(), 0);
}

} // namespace
