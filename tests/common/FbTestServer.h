#pragma once
// A private Firebird server for tests: its own configuration, security database and lock
// files in a temporary folder, listening on 127.0.0.1 on a free port. Nothing of the
// machine's own Firebird service is used or changed; the process started is the only one
// stopped.
//
//     TFbTestServer server;
//     server.CreateUser("DYS", "secret");
//     QString error;
//     ASSERT_TRUE(server.Start(&error)) << error.toStdString();
//     TDbConnection conn;
//     conn.Params = server.Params(databaseFile, "DYS", "secret");
//     conn.Open();
//
// Databases are given by their file paths (the server runs on this machine).

#include "access/DbAccess.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

class QProcess;

class TFbTestServer {
public:
    TFbTestServer();
    ~TFbTestServer(); // stops the server
    TFbTestServer(const TFbTestServer &) = delete;
    TFbTestServer &operator=(const TFbTestServer &) = delete;

    // The server program; tests skip when it is not installed.
    static QString ServerProgram();
    static bool Available();

    // Creates a user in the server's security database: before Start it is created with the
    // database, while running it is created through the server as SYSDBA.
    bool CreateUser(const QString &AName, const QString &APassword, QString *AError = nullptr);

    // Makes the security database and starts the server; false with a reason when it could
    // not. Starting a running server does nothing.
    bool Start(QString *AError = nullptr);
    void Stop();
    bool Running() const;

    int Port() const { return FPort; }
    // "127.0.0.1/port": the Server of a TCPIP connection to this server.
    QString Server() const;
    // The server's own administrator password (random, made at Start).
    QString SysdbaPassword() const { return FSysdbaPassword; }

    // Connection parameters for ADatabase (a file path) through this server.
    TDbConnectionParams Params(const QString &ADatabase, const QString &AUser, const QString &APassword,
                               const QString &ARole = QStringLiteral("R_WOT")) const;

private:
    bool WriteConfiguration(QString *AError);
    bool MakeSecurityDatabase(QString *AError);
    bool WaitUntilListening(QString *AError);

    QTemporaryDir FRoot;
    std::unique_ptr<QProcess> FProcess;
    int FPort = 0;
    QString FSysdbaPassword;
    std::vector<std::pair<QString, QString>> FPendingUsers;
};
