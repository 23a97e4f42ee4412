/*
 * Runs a Firebird server process of its own for tests, configured entirely inside the temporary
 * folder FRoot. Start picks a free loopback port, writes firebird.conf there and links the
 * installed plugin list, character sets and messages into it. If no security database exists yet,
 * Start makes one with isql, including the users CreateUser queued. It then launches the server
 * with an environment that points at FRoot and polls until the port accepts connections, trying up
 * to three ports. Stop terminates the process, then kills it if needed; the destructor calls Stop.
 */
#include "FbTestServer.h"

#include "setup/DysEngineRoot.h"

#include <firebird/Interface.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Bounds both the isql run that makes the security database and the wait for the server to listen
// (20 s).
constexpr int StartTimeoutMs = 20000;
// How long Stop waits after SIGTERM before it kills the server.
constexpr int StopTimeoutMs = 10000;

// Whether this file exists decides two things: whether Start makes the security database, and
// whether CreateUser may still queue a user.
QString SecurityDatabase(const QTemporaryDir &ARoot)
{
    return ARoot.filePath(QStringLiteral("security3.fdb"));
}

// A port nobody listens on right now (the kernel's choice for an ephemeral bind).
int FreePort()
{
    // Binding port 0 lets the kernel choose; the port is released again by close, so it is only
    // free at this moment. 0 means failure, which Start reports as "no free port".
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// A connect to the loopback port succeeds only once the server accepts connections, so
// WaitUntilListening uses it as the readiness test.
bool Listening(int APort)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(APort));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// Where the installed client keeps its configuration and messages; the private server takes
// its plugin list and message file from there.
QString InstalledDirectory(unsigned ACode)
{
    // This test process's engine runs on the program's own root, like every other process.
    DysEngineRoot::Prepare();
    // Empty when there is no config manager or it knows no directory for ACode.
    Firebird::IConfigManager *config = Firebird::fb_get_master_interface()->getConfigManager();
    const char *dir = config ? config->getDirectory(ACode) : nullptr;
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

QString IsqlProgram()
{
    // The Debian-style name is tried first, then the plain one.
    for (const char *name : {"isql-fb", "isql"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// Makes an SQL string literal by doubling inner quotes: O'Brien becomes 'O''Brien'.
QString Quote(const QString &AText)
{
    return u'\'' + QString(AText).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Makes a delimited identifier; callers upper-case the name first, so the quoted name matches the
// same name written unquoted.
QString QuoteName(const QString &AText)
{
    return u'"' + QString(AText).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Lets every step accept a null error pointer.
void SetError(QString *AError, const QString &AText)
{
    if (AError)
        *AError = AText;
}

} // namespace

TFbTestServer::TFbTestServer() = default;

TFbTestServer::~TFbTestServer()
{
    Stop();
}

QString TFbTestServer::ServerProgram()
{
    return QStringLiteral("/usr/sbin/firebird");
}

bool TFbTestServer::Available()
{
    return QFileInfo(ServerProgram()).isExecutable();
}

QString TFbTestServer::Server() const
{
    return QStringLiteral("127.0.0.1/%1").arg(FPort);
}

TDbConnectionParams TFbTestServer::Params(const QString &ADatabase, const QString &AUser,
                                          const QString &APassword, const QString &ARole) const
{
    TDbConnectionParams p;
    p.User_Name = AUser;
    p.Password = APassword;
    p.RoleName = ARole;
    p.CharacterSet = QStringLiteral("UNICODE_FSS");
    p.Protocol = QStringLiteral("TCPIP");
    p.Server = Server();
    p.Database = ADatabase;
    return p;
}

bool TFbTestServer::Running() const
{
    // False before the first Start, after Stop (which resets FProcess), and once the process has
    // ended by itself.
    return FProcess && FProcess->state() != QProcess::NotRunning;
}

bool TFbTestServer::WriteConfiguration(QString *AError)
{
    const QDir root(FRoot.path());
    // These are the folders PrivateEnvironment names in FIREBIRD_LOCK and FIREBIRD_TMP.
    root.mkpath(QStringLiteral("lock"));
    root.mkpath(QStringLiteral("tmp"));
    QFile conf(root.filePath(QStringLiteral("firebird.conf")));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        SetError(AError, QStringLiteral("cannot write %1").arg(conf.fileName()));
        return false;
    }
    // The port written here must be FPort, so Start rewrites the file on every attempt;
    // SecurityDatabase points at the file MakeSecurityDatabase creates.
    conf.write(QStringLiteral("RemoteServicePort = %1\n"
                              "RemoteBindAddress = 127.0.0.1\n"
                              "RemoteAuxPort = 0\n"
                              "SecurityDatabase = %2\n"
                              "ServerMode = Super\n"
                              "AuthServer = Srp\n"
                              "AuthClient = Srp\n"
                              "UserManager = Srp\n"
                              "WireCrypt = Enabled\n"
                              "DatabaseAccess = Full\n")
                   .arg(FPort)
                   .arg(SecurityDatabase(FRoot))
                   .toUtf8());
    conf.close();
    // An empty databases.conf, truncated each time, so databases are reached by their file paths.
    QFile(root.filePath(QStringLiteral("databases.conf"))).open(QIODevice::WriteOnly | QIODevice::Truncate);

    // Plugins are found where the package installed them; only their list is copied.
    const QDir installedConf(InstalledDirectory(Firebird::IConfigManager::DIR_CONF));
    // QFile::copy and QFile::link do not overwrite, so any earlier copy or link is removed first.
    QFile::remove(root.filePath(QStringLiteral("plugins.conf")));
    QFile::copy(installedConf.filePath(QStringLiteral("plugins.conf")), root.filePath(QStringLiteral("plugins.conf")));
    // Character sets other than the built-in ones come from the installed module.
    const QString installedIntl = InstalledDirectory(Firebird::IConfigManager::DIR_INTL);
    QFile::remove(root.filePath(QStringLiteral("intl")));
    QFile::link(installedIntl, root.filePath(QStringLiteral("intl")));
    const QDir installedMsg(InstalledDirectory(Firebird::IConfigManager::DIR_MSG));
    QFile::remove(root.filePath(QStringLiteral("firebird.msg")));
    QFile::link(installedMsg.filePath(QStringLiteral("firebird.msg")), root.filePath(QStringLiteral("firebird.msg")));
    return true;
}

namespace {

// The environment that makes a Firebird program use the private configuration.
QProcessEnvironment PrivateEnvironment(const QTemporaryDir &ARoot)
{
    // Starts from this process's environment. FIREBIRD makes the server read firebird.conf from
    // FRoot. The user and password variables are removed so credentials from the machine's shell
    // take no part.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), ARoot.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), ARoot.filePath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), ARoot.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("FIREBIRD_MSG"), ARoot.path());
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

} // namespace

bool TFbTestServer::MakeSecurityDatabase(QString *AError)
{
    const QString isql = IsqlProgram();
    if (isql.isEmpty()) {
        SetError(AError, QStringLiteral("isql-fb not found: it makes the server's security database"));
        return false;
    }
    // A leftover file would make "create database" fail.
    QFile::remove(SecurityDatabase(FRoot));
    // A fresh database is its own security database (the private configuration says so);
    // the embedded engine of isql creates the users in it.
    QString script = QStringLiteral("create database %1 user 'SYSDBA';\n").arg(Quote(SecurityDatabase(FRoot)));
    // SYSDBA gets the random password made in Start, which CreateUser later uses to connect.
    script += QStringLiteral("create user SYSDBA password %1 using plugin Srp;\n").arg(Quote(FSysdbaPassword));
    // The users CreateUser queued before the database existed.
    for (const auto &[name, password] : FPendingUsers)
        script += QStringLiteral("create user %1 password %2 using plugin Srp;\n")
                      .arg(QuoteName(name.toUpper()), Quote(password));
    script += QStringLiteral("commit;\nexit;\n");

    QProcess proc;
    proc.setProcessEnvironment(PrivateEnvironment(FRoot));
    proc.setWorkingDirectory(FRoot.path());
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(isql, {QStringLiteral("-q"), QStringLiteral("-b")});
    if (!proc.waitForStarted()) {
        SetError(AError, QStringLiteral("cannot run %1").arg(isql));
        return false;
    }
    proc.write(script.toUtf8());
    proc.closeWriteChannel();
    // The run fails on a timeout, on a nonzero exit code, or when the file was not made; a process
    // still running is killed first, and its merged output becomes the reason.
    if (!proc.waitForFinished(StartTimeoutMs) || proc.exitCode() != 0
        || !QFileInfo::exists(SecurityDatabase(FRoot))) {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished();
        }
        SetError(AError, QStringLiteral("making the security database failed: %1")
                             .arg(QString::fromLocal8Bit(proc.readAll())));
        return false;
    }
    // The queue is cleared only on success, so a failed Start keeps the users for the next try.
    FPendingUsers.clear();
    return true;
}

bool TFbTestServer::WaitUntilListening(QString *AError)
{
    QElapsedTimer timer;
    timer.start();
    // The loop stops early when the server process has already ended. waitForReadyRead(50) acts as
    // a 50 ms pause between probes that returns sooner when output arrives.
    while (timer.elapsed() < StartTimeoutMs) {
        if (FProcess->state() == QProcess::NotRunning) {
            SetError(AError, QStringLiteral("the server ended at once: %1")
                                 .arg(QString::fromLocal8Bit(FProcess->readAll())));
            return false;
        }
        if (Listening(FPort))
            return true;
        FProcess->waitForReadyRead(50);
    }
    SetError(AError, QStringLiteral("the server did not listen on port %1 within %2 s")
                         .arg(FPort)
                         .arg(StartTimeoutMs / 1000));
    return false;
}

bool TFbTestServer::Start(QString *AError)
{
    if (Running())
        return true;
    if (!Available()) {
        SetError(AError, QStringLiteral("%1 is not installed").arg(ServerProgram()));
        return false;
    }
    if (!FRoot.isValid()) {
        SetError(AError, QStringLiteral("no temporary folder"));
        return false;
    }
    if (FSysdbaPassword.isEmpty())
        FSysdbaPassword = QString::number(QRandomGenerator::system()->generate64(), 36);

    // A port free now may be taken before the server binds it: try a few.
    QString lastError;
    // Only a missing port leads to another try. A failure to write the configuration, make the
    // security database or run the program ends the loop, since a new port would not help.
    for (int attempt = 0; attempt < 3; ++attempt) {
        FPort = FreePort();
        if (FPort == 0) {
            lastError = QStringLiteral("no free port");
            continue;
        }
        if (!WriteConfiguration(&lastError))
            break;
        // The security database does not depend on the port, so later attempts and restarts reuse
        // it.
        if (!QFileInfo::exists(SecurityDatabase(FRoot)) && !MakeSecurityDatabase(&lastError))
            break;
        FProcess = std::make_unique<QProcess>();
        FProcess->setProcessEnvironment(PrivateEnvironment(FRoot));
        FProcess->setWorkingDirectory(FRoot.path());
        FProcess->setProcessChannelMode(QProcess::MergedChannels);
        FProcess->start(ServerProgram(), {});
        if (!FProcess->waitForStarted()) {
            lastError = QStringLiteral("cannot run %1").arg(ServerProgram());
            FProcess.reset();
            break;
        }
        if (WaitUntilListening(&lastError))
            return true;
        // Clears FProcess before the next port is tried.
        Stop();
    }
    SetError(AError, lastError);
    return false;
}

void TFbTestServer::Stop()
{
    if (!FProcess)
        return;
    if (FProcess->state() != QProcess::NotRunning) {
        FProcess->terminate(); // the server shuts down cleanly on SIGTERM
        if (!FProcess->waitForFinished(StopTimeoutMs)) {
            FProcess->kill();
            FProcess->waitForFinished();
        }
    }
    // Running is false from here on.
    FProcess.reset();
}

bool TFbTestServer::CreateUser(const QString &AName, const QString &APassword, QString *AError)
{
    // Before any Start the user is only queued. Once the security database exists, Start no longer
    // remakes it, so a queued user would never be created; hence the refusal.
    if (!Running()) {
        if (QFileInfo::exists(SecurityDatabase(FRoot))) {
            // Made already but not running: remake it at the next Start with every user.
            SetError(AError, QStringLiteral("start the server before adding users to it"));
            return false;
        }
        FPendingUsers.emplace_back(AName, APassword);
        return true;
    }
    // While the server runs, it connects through the server to the security database itself as
    // SYSDBA. A failure surfaces as a DbAccess Exception, whose message becomes the reason.
    try {
        TDbConnection conn;
        conn.Params = Params(SecurityDatabase(FRoot), QStringLiteral("SYSDBA"), FSysdbaPassword, QString());
        conn.Open(TDbAccess::ReadWrite);
        conn.ExecuteImmediate(QStringLiteral("create user %1 password %2 using plugin Srp")
                                  .arg(QuoteName(AName.toUpper()), Quote(APassword)));
        conn.Commit();
        return true;
    } catch (const Exception &e) {
        SetError(AError, e.Message());
        return false;
    }
}
