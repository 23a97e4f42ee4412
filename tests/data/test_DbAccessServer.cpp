// The data-access layer over TCP/IP: a private Firebird server, the program's account on it,
// and a refused login carrying the engine's code and text.

#include "FbTestServer.h"
#include "MvWotCrypt.h"
#include "import/WOTImporter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int IscLogin = 335544472; // user name and password not defined

// One server serves the whole suite and is started once in SetUpTestSuite. When the server program
// is unavailable, the setup returns before creating anything, and each test's SetUp skips.
// Otherwise a failed start is reported per test through FError.
class DbAccessServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!TFbTestServer::Available())
            return;
        FServer = new TFbTestServer;
        // The account is created before Start. A later test shows accounts can also be added while
        // the server runs.
        FServer->CreateUser("DYS", FPassword);
        QString error;
        FStarted = FServer->Start(&error);
        FError = error;
        // The suite owns this folder, and TearDownTestSuite frees it.
        FSourceDir = new QTemporaryDir;
        // A file of its own: the server must not meet an attachment of this process.
        WOTImport(DYS_SOURCE_DIR "/db/mini", FSourceDir->filePath("mini.fdb"));
    }

    static void TearDownTestSuite()
    {
        // Both pointers are reset after deletion. When setup returned early they are still null,
        // and deleting null does nothing.
        delete FServer;
        FServer = nullptr;
        delete FSourceDir;
        FSourceDir = nullptr;
    }

    void SetUp() override
    {
        if (!TFbTestServer::Available())
            GTEST_SKIP() << TFbTestServer::ServerProgram().toStdString() << " is not installed";
        ASSERT_TRUE(FStarted) << FError.toStdString();
    }

    // FSourceDir exists only when the server program is available, and tests reach this call only
    // after SetUp has confirmed that.
    static QString Database() { return FSourceDir->filePath("mini.fdb"); }

    static inline TFbTestServer *FServer = nullptr;
    static inline QTemporaryDir *FSourceDir = nullptr;
    static inline bool FStarted = false;
    static inline QString FError;
    // The same password is used to create the account and to log in with it.
    static inline const QString FPassword = QStringLiteral("Dys-test-7");
};

TEST_F(DbAccessServerTest, TheProgramsAccountReadsThroughTheServer)
{
    TDbConnection conn;
    conn.Params = FServer->Params(Database(), "DYS", FPassword);
    conn.Open();
    ASSERT_TRUE(conn.Connected());

    TDbQuery stations(conn, "select st.*, od.od_id from T_STACJE st left outer join t_odleglosci od on "
                            "od.od_st_st_id1 = st.st_st_id and od.od_st_st_id1 = od.od_st_st_id2 and "
                            ":data between od.od_data_od and od.od_data_do "
                            "where :data between st.st_data_od and st.st_data_do and st.st_aktywna > 0");
    stations.SetParam("data", QDate(2026, 12, 13));
    stations.Open();
    EXPECT_GT(stations.RecordCount(), 30);
    bool foundPoznan = false;
    for (int r = 0; r < stations.RecordCount(); ++r)
        foundPoznan = foundPoznan
                      || MvWotCrypt::CryptText(stations.AsString(r, stations.FieldIndex("ST_NAZWA"))) == "POZNAŃ GŁÓWNY";
    EXPECT_TRUE(foundPoznan);

    TDbQuery distance(conn, "select * from SP_ODLEGLOSC_OBLICZ(:ID1, :ID2, :data)");
    distance.SetParam("ID1", 1); // Poznań Główny
    distance.SetParam("ID2", 2); // Kutno
    distance.SetParam("data", QDate(2026, 12, 13));
    distance.OpenFirst();
    ASSERT_EQ(distance.RecordCount(), 1);
    // The stored distance is passed through CryptNumber with a mask made from the two station ids
    // before it is compared with 177.
    EXPECT_EQ(MvWotCrypt::CryptNumber(static_cast<qint32>(distance.AsInteger(0, distance.FieldIndex("OD_ODLEGLOSC"))),
                                      MvWotCrypt::CryptMask(1, 2)),
              177);
}

TEST_F(DbAccessServerTest, AWrongPasswordIsRefusedWithTheEnginesCodeAndText)
{
    // An existing account with a wrong password and an unknown account must both give the login
    // code, and neither may leave the connection open.
    for (const QString &user : {QStringLiteral("DYS"), QStringLiteral("NOBODY")}) {
        TDbConnection conn;
        conn.Params = FServer->Params(Database(), user, "wrong-password");
        try {
            conn.Open();
            FAIL() << "connected as " << user.toStdString();
        } catch (const EDbEngineError &e) {
            ASSERT_FALSE(e.Errors().isEmpty());
            EXPECT_EQ(e.Errors().first().ErrorCode, IscLogin);
            EXPECT_TRUE(e.Errors().first().Message.contains("password")) << e.Message().toStdString();
        }
        EXPECT_FALSE(conn.Connected());
    }
}

TEST_F(DbAccessServerTest, UsersCanBeAddedWhileTheServerRuns)
{
    QString error;
    // The account is created while the suite's server is running, and the login that follows must
    // succeed at once.
    ASSERT_TRUE(FServer->CreateUser("DRUGI", "haslo-2", &error)) << error.toStdString();
    TDbConnection conn;
    conn.Params = FServer->Params(Database(), "DRUGI", "haslo-2", QString());
    conn.Open();
    EXPECT_TRUE(conn.Connected());
}

TEST(FbTestServer, StopsTheProcessItStartedAndOnlyThat)
{
    if (!TFbTestServer::Available())
        GTEST_SKIP() << TFbTestServer::ServerProgram().toStdString() << " is not installed";
    // Uses its own server rather than the suite's. After Stop, a connection to the port it used
    // must fail with an engine error.
    TFbTestServer server;
    QString error;
    ASSERT_TRUE(server.Start(&error)) << error.toStdString();
    EXPECT_TRUE(server.Running());
    const int port = server.Port();
    EXPECT_GT(port, 0);
    server.Stop();
    EXPECT_FALSE(server.Running());
    TDbConnection conn;
    conn.Params = server.Params("/nonexistent.fdb", "SYSDBA", server.SysdbaPassword(), QString());
    EXPECT_THROW(conn.Open(), EDbEngineError); // nobody listens there any more
}

} // namespace
