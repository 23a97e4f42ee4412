// The distance data module reaching the list through a Firebird server on 127.0.0.1, as a
// configured server name makes it do.

#include "FbTestDatabase.h"
#include "FbTestServer.h"
#include "WOTDbErrors.h"
#include "uDMWOT.h"

#include <gtest/gtest.h>

namespace {

class DMWOTServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!TFbTestServer::Available())
            return;
        Server = new TFbTestServer();
        Server->CreateUser("DYS", "haslo-DYS");
        QString error;
        if (!Server->Start(&error)) {
            StartError = error;
            delete Server;
            Server = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }
    void SetUp() override
    {
        if (!TFbTestServer::Available())
            GTEST_SKIP() << TFbTestServer::ServerProgram().toStdString() << " is not installed";
        ASSERT_NE(Server, nullptr) << StartError.toStdString();
    }

    // A module configured as the program configures it from DYS.ini: server and file.
    static std::unique_ptr<TDMWOT> Module(const QString &APassword)
    {
        auto module = std::make_unique<TDMWOT>();
        module->SetDBSerwer(Server->Server());
        module->SetDBNazwaPliku(FbTestMiniDatabase());
        module->SetDBPassword(APassword);
        module->PrepareDatabase();
        return module;
    }

    static TFbTestServer *Server;
    static QString StartError;
};

TFbTestServer *DMWOTServerTest::Server = nullptr;
QString DMWOTServerTest::StartError;

TEST_F(DMWOTServerTest, ReadsTheListAndDistancesThroughTheServer)
{
    auto module = Module("haslo-DYS");
    EXPECT_EQ(module->adcSesja.Params.Protocol, QStringLiteral("TCPIP"));
    module->ConnectWithDatabase();
    module->ReadWOTData(QDate(2026, 12, 20));
    const TWOTStationsList *stations = module->Stations();
    ASSERT_GT(stations->Count(), 10);
    // Any two junction stations have a distance through the stored procedure.
    std::vector<int> junctions;
    for (TWOTStationData *s : *stations)
        if (s->Wezlowa())
            junctions.push_back(s->Id());
    ASSERT_GE(junctions.size(), 2u);
    int km = -1;
    module->ReadDistance(junctions[0], junctions[1], km);
    EXPECT_GT(km, 0);
}

TEST_F(DMWOTServerTest, AWrongPasswordIsRefusedWithTheEnginesMessage)
{
    auto module = Module("zle-haslo");
    try {
        module->ConnectWithDatabase();
        FAIL() << "connected with a wrong password";
    } catch (const EDbEngineError &e) {
        ASSERT_FALSE(e.Errors().isEmpty());
        EXPECT_EQ(e.Errors().first().ErrorCode, 335544472);
        // What the user reads at start-up: the general database message with the engine's code and text.
        const QString shown = WOTDbErrors::Translate(e).Message();
        EXPECT_TRUE(shown.contains("Kod błędu: 335544472.")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(e.Errors().first().Message)) << shown.toStdString();
    }
}

} // namespace
