#pragma once
// The service (dystanser-cli serve) started for a test on 127.0.0.1 and a free port, asked
// over plain sockets (so a test can send any bytes, malformed ones too), stopped after.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

// One answer as the client reads it.
struct TServeReply {
    int Status = 0;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;

    QByteArray Header(const QByteArray &AName) const;
    QJsonDocument Json() const { return QJsonDocument::fromJson(Body); }
    QJsonObject Object() const { return Json().object(); }
    // The error answer's code and message ("" when the answer is no error).
    QString ErrorCode() const { return Object()["error"].toObject()["code"].toString(); }
    QString ErrorMessage() const { return Object()["error"].toObject()["message"].toString(); }
};

// A connection to the service; requests on it are kept alive until it is destroyed. As any
// client, it connects anew after an answer that closed the connection (the service closes a
// connection after 100 requests).
class TServeConnection {
public:
    explicit TServeConnection(int APort);
    ~TServeConnection();
    TServeConnection(const TServeConnection &) = delete;
    TServeConnection &operator=(const TServeConnection &) = delete;

    bool IsOpen() const { return FSocket >= 0; }
    // Sends bytes as they are.
    bool Send(const QByteArray &ABytes);
    // Reads the next answer (Status 0 when the service closed the connection before one).
    TServeReply Read();

private:
    void Connect();

    int FPort;
    int FSocket = -1;
    bool FClosed = false;
    QByteArray FPending;
};

class TServeProcess {
public:
    // Starts the service on the bundled sample database with AArgs after "serve".
    explicit TServeProcess(const QStringList &AArgs = {"--quiet"});
    ~TServeProcess();

    bool Started() const { return FPort > 0; }
    int Port() const { return FPort; }
    QProcess &Process() { return FProcess; }
    // What the service wrote to standard error so far.
    QString Errors();

    // One request on a connection of its own: METHOD PATH, the body (JSON) and more header lines.
    TServeReply Request(const QByteArray &AMethod, const QByteArray &APath, const QByteArray &ABody = {},
                        const QList<QByteArray> &AHeaders = {});
    TServeReply Get(const QByteArray &APath) { return Request("GET", APath); }
    TServeReply Post(const QByteArray &APath, const QByteArray &ABody) { return Request("POST", APath, ABody); }
    // Raw bytes on a connection of their own; the first answer.
    TServeReply Raw(const QByteArray &ABytes);

    // Sends ASignal and waits for the end; the exit code, or -1 when it did not end normally.
    int Stop(int ASignal);

private:
    QProcess FProcess;
    int FPort = 0;
    QByteArray FErrors;
};

// The request bytes of METHOD PATH with a body and header lines.
QByteArray ServeRequestBytes(const QByteArray &AMethod, const QByteArray &APath, const QByteArray &ABody = {},
                             const QList<QByteArray> &AHeaders = {}, bool AKeepAlive = false);

// The bundled sample database.
QString SampleDatabase();
