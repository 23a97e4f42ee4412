/*
 * Runs the CLI's serve command as a child process, learns its port from the address it prints on
 * standard error, and talks HTTP/1.1 to it over raw loopback TCP sockets. TServeConnection holds
 * one socket and a buffer, FPending, that keeps bytes read past one answer for the next Read. Send
 * reconnects first when the previous answer carried "Connection: close". TServeProcess::Request
 * and Raw each open a fresh connection, send once and read one answer, and Stop signals the
 * process and reports how it ended. Every wait is bounded by ReadWaitMs.
 */
#include "ServeProcess.h"

#include "CliRunner.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Long enough for any answer of the sample list on a loaded machine; a hung service fails
// the test instead of hanging it.
constexpr int ReadWaitMs = 60000;

} // namespace

QString SampleDatabase()
{
    // DYS_BINARY_DIR must be defined as a string literal at compile time; the path is joined to it
    // by literal concatenation.
    return QStringLiteral(DYS_BINARY_DIR "/bin/Dane/Dys.dat");
}

// Names are compared without case, as HTTP field names are. With duplicate headers the first one
// wins, and a missing header gives an empty array, which Read's toLongLong turns into 0.
QByteArray TServeReply::Header(const QByteArray &AName) const
{
    for (const auto &[name, value] : Headers)
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

TServeConnection::TServeConnection(int APort) : FPort(APort)
{
    Connect();
}

// Any earlier socket is closed and its unread bytes dropped, since they belong to the old
// connection. When connect fails, FSocket is left at -1, so IsOpen is false, Send returns false
// and Read returns Status 0.
void TServeConnection::Connect()
{
    if (FSocket >= 0)
        ::close(FSocket);
    FPending.clear();
    FClosed = false;
    // SOCK_CLOEXEC keeps the socket from being inherited by processes started later with exec.
    FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(FPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (FSocket >= 0 && ::connect(FSocket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(FSocket);
        FSocket = -1;
    }
}

TServeConnection::~TServeConnection()
{
    if (FSocket >= 0)
        ::close(FSocket);
}

// Partial sends are looped until every byte is out, and EINTR is retried. MSG_NOSIGNAL makes a
// write to a closed peer fail with an error instead of raising SIGPIPE in the test process. The
// result is true only when all bytes went out on an open socket.
bool TServeConnection::Send(const QByteArray &ABytes)
{
    if (FClosed)
        Connect();
    qsizetype sent = 0;
    while (FSocket >= 0 && sent < ABytes.size()) {
        const ssize_t n = ::send(FSocket, ABytes.constData() + sent, static_cast<size_t>(ABytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return FSocket >= 0;
}

TServeReply TServeConnection::Read()
{
    TServeReply reply;
    // Waits up to ReadWaitMs for data and appends at most 64 KiB per call to FPending. It returns
    // false on timeout, error, or end of stream (recv returning 0).
    const auto fill = [this] {
        pollfd p{FSocket, POLLIN, 0};
        if (FSocket < 0 || ::poll(&p, 1, ReadWaitMs) <= 0)
            return false;
        char buffer[65536];
        const ssize_t n = ::recv(FSocket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        FPending.append(buffer, n);
        return true;
    };
    qsizetype end = -1;
    // When the connection ends before the blank line that closes the headers, the reply comes back
    // with Status 0 and no headers.
    while ((end = FPending.indexOf("\r\n\r\n")) < 0)
        if (!fill())
            return reply;
    // Splitting on '\n' leaves a trailing '\r' on each line, which the trimmed() calls below
    // remove. The headers plus the 4 terminator bytes are then dropped from FPending.
    const QList<QByteArray> lines = FPending.left(end).split('\n');
    FPending.remove(0, end + 4);
    // "HTTP/1.1 200 OK" splits into "HTTP/1.1", "200" and "OK", giving 200. A status line with no
    // second field gives 0.
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    reply.Status = statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        // colon > 0 skips lines with no colon and lines with an empty name.
        if (colon > 0)
            reply.Headers << qMakePair(lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed());
    }
    // Only Content-Length framing is read. Without it the length is 0 and the body is empty.
    const qsizetype length = reply.Header("Content-Length").toLongLong();
    // If the connection ends early, the body is whatever arrived; left() with a length past the
    // end returns all of it.
    while (FPending.size() < length)
        if (!fill())
            break;
    reply.Body = FPending.left(length);
    // Bytes past this body stay in FPending for the next Read, so pipelined answers are kept.
    FPending.remove(0, length);
    // The next Send sees FClosed and reconnects.
    FClosed = reply.Header("Connection").compare("close", Qt::CaseInsensitive) == 0;
    return reply;
}

QByteArray ServeRequestBytes(const QByteArray &AMethod, const QByteArray &APath, const QByteArray &ABody,
                             const QList<QByteArray> &AHeaders, bool AKeepAlive)
{
    QByteArray bytes = AMethod + ' ' + APath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!AKeepAlive)
        bytes += "Connection: close\r\n";
    for (const QByteArray &header : AHeaders)
        bytes += header + "\r\n";
    if (!ABody.isEmpty() || AMethod == "POST")
        bytes += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(ABody.size()) + "\r\n";
    return bytes + "\r\n" + ABody;
}

TServeProcess::TServeProcess(const QStringList &AArgs)
{
    // Waiting for the address means waiting on standard error.
    FProcess.setReadChannel(QProcess::StandardError);
    // Port 0 leaves the choice of a free port to the service.
    FProcess.start(CliPath(), QStringList{"--db", SampleDatabase(), "serve", "--port", "0"} + AArgs);
    // If the process never starts, FPort stays 0 and Started() is false.
    if (!FProcess.waitForStarted())
        return;
    // The service says where it listens on standard error once it does.
    static const QRegularExpression listening(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/"));
    // Each pass matches the regular expression against all standard error read so far, so an
    // address split across reads is still found. If the process exits, or prints nothing within
    // ReadWaitMs, the loop ends with FPort 0.
    while (FProcess.state() == QProcess::Running || FProcess.bytesAvailable()) {
        FErrors += FProcess.readAllStandardError();
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(FErrors));
        if (match.hasMatch()) {
            FPort = match.captured(1).toInt();
            return;
        }
        if (!FProcess.waitForReadyRead(ReadWaitMs))
            return;
    }
}

TServeProcess::~TServeProcess()
{
    // Killing and then waiting keeps the service from outliving the test.
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished();
    }
}

QString TServeProcess::Errors()
{
    // Appends any newer output to what the constructor already read.
    FErrors += FProcess.readAllStandardError();
    return QString::fromUtf8(FErrors);
}

TServeReply TServeProcess::Request(const QByteArray &AMethod, const QByteArray &APath, const QByteArray &ABody,
                                   const QList<QByteArray> &AHeaders)
{
    return Raw(ServeRequestBytes(AMethod, APath, ABody, AHeaders));
}

TServeReply TServeProcess::Raw(const QByteArray &ABytes)
{
    // With FPort 0 the connect fails and the reply is Status 0. Send's result is not checked; Read
    // reports the outcome.
    TServeConnection connection(FPort);
    connection.Send(ABytes);
    return connection.Read();
}

int TServeProcess::Stop(int ASignal)
{
    ::kill(static_cast<pid_t>(FProcess.processId()), ASignal);
    if (!FProcess.waitForFinished(ReadWaitMs))
        return -1;
    // A process ended by a signal counts as a crash and gives -1, as does a timeout.
    return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
}
