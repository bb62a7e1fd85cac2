#include "GameServerPool.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

namespace Pellucor::Services {
namespace {

Q_LOGGING_CATEGORY(lcServers, "pellucor.services.cloud")

// The server's connection state machine logs its entry into the listening state once the
// transport is bound: that line is the announcement.
constexpr char kListeningMark[] = "to ServerListeningState";
// Output is only scanned for the mark; a longer line without an end is cut, never kept whole.
constexpr qsizetype kMaxLine = 16 * 1024;

quint16 FreeUdpPort()
{
    // The server binds every address, so the port is probed the same way.
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::AnyIPv4, 0))
        return 0;
    return probe.localPort();
}

} // namespace

struct GameServerPool::Server
{
    int id = 0;
    quint16 port = 0;
    bool listening = false;
    bool starting = true;        // inside QProcess::start, which may fail on the spot
    QString failedWhileStarting; // that failure, returned by Start instead of a callback
    QByteArray partialLine;
    OnListening onListening;
    OnEnded onEnded;
    std::unique_ptr<QProcess> process;
    std::unique_ptr<QTimer> deadline;
};

GameServerPool::GameServerPool(Options options) : options_(std::move(options))
{}

GameServerPool::~GameServerPool()
{
    // The owners of the callbacks may be gone already.
    for (auto& [id, server] : servers_) {
        server->onListening = nullptr;
        server->onEnded = nullptr;
    }
    Shutdown();
}

std::variant<int, QString> GameServerPool::Start(const QStringList& extraArguments, OnListening onListening,
                                                 OnEnded onEnded)
{
    retired_.clear();
    if (Running() >= options_.maxServers)
        return QStringLiteral("every game server slot is taken");
    if (options_.program.isEmpty())
        return QStringLiteral("no game server program is set");
    const quint16 port = FreeUdpPort();
    if (port == 0)
        return QStringLiteral("no free UDP port");

    auto server = std::make_unique<Server>();
    server->id = nextId_++;
    server->port = port;
    server->onListening = std::move(onListening);
    server->onEnded = std::move(onEnded);
    server->process = std::make_unique<QProcess>();
    server->deadline = std::make_unique<QTimer>();
    QProcess& process = *server->process;
    process.setProgram(options_.program);
    QStringList arguments{"--port", QString::number(port)};
    if (!options_.configPath.isEmpty())
        arguments << "--config" << options_.configPath;
    arguments << extraArguments;
    process.setArguments(arguments);
    if (!options_.workingDir.isEmpty())
        process.setWorkingDirectory(options_.workingDir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());

    const int id = server->id;
    Server* raw = server.get();
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [this, raw] { OnOutput(*raw); });
    QObject::connect(&process, &QProcess::finished, [this, id](int code, QProcess::ExitStatus status) {
        End(id, status == QProcess::CrashExit
                    ? QStringLiteral("the game server crashed")
                    : QStringLiteral("the game server exited with code %1").arg(code));
    });
    QObject::connect(&process, &QProcess::errorOccurred, [this, id](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            End(id, QStringLiteral("the game server program could not be started"));
    });
    server->deadline->setSingleShot(true);
    QObject::connect(server->deadline.get(), &QTimer::timeout, [this, id] {
        End(id, QStringLiteral("the game server did not start listening in time"));
    });
    servers_.emplace(id, std::move(server));
    raw->deadline->start(options_.listenTimeoutMs);
    qCInfo(lcServers, "game server %d starting on UDP %u", id, unsigned(port));
    process.start();
    raw->starting = false;
    if (!raw->failedWhileStarting.isEmpty()) {
        const QString why = raw->failedWhileStarting;
        raw->onEnded = nullptr;
        End(id, why);
        return why;
    }
    return id;
}

void GameServerPool::OnOutput(Server& server)
{
    // Every whole line goes on to this program's log under its server's number, so that what a
    // game server says (its result report above all) is not lost; the announcement is looked for
    // in the same lines. A line longer than the bound is passed on in pieces, never kept whole.
    server.partialLine += server.process->readAllStandardOutput();
    const qsizetype newline = server.partialLine.lastIndexOf('\n');
    if (newline < 0 && server.partialLine.size() <= kMaxLine)
        return;
    const qsizetype taken = newline >= 0 ? newline : server.partialLine.size();
    const QByteArray lines = server.partialLine.left(taken);
    server.partialLine.remove(0, newline >= 0 ? newline + 1 : taken);
    for (const QByteArray& line : lines.split('\n'))
        qCInfo(lcServers, "game server %d: %s", server.id, line.constData());
    if (server.listening || !lines.contains(kListeningMark))
        return;
    server.listening = true;
    server.deadline->stop();
    qCInfo(lcServers, "game server %d listens on UDP %u", server.id, unsigned(server.port));
    if (server.onListening)
        server.onListening(server.port);
}

void GameServerPool::End(int id, const QString& reason)
{
    const auto found = servers_.find(id);
    if (found == servers_.end())
        return;
    if (found->second->starting) {
        found->second->failedWhileStarting = reason;
        return;
    }
    std::unique_ptr<Server> server = std::move(found->second);
    servers_.erase(found);
    server->deadline->stop();
    QProcess& process = *server->process;
    process.disconnect();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(2000);
    }
    retired_.push_back(std::move(server->process));
    qCInfo(lcServers, "game server %d on UDP %u is gone: %s", id, unsigned(server->port),
           qUtf8Printable(reason));
    if (server->onEnded)
        server->onEnded(reason, server->listening);
}

void GameServerPool::Shutdown()
{
    for (auto& [id, server] : servers_)
        server->process->terminate();
    // SIGTERM lets a server tell its players the session ended; all of them share one bounded
    // moment, and End kills whatever is still running after it.
    const QDeadlineTimer deadline(3000);
    while (!servers_.empty()) {
        const int id = servers_.begin()->first;
        Server& server = *servers_.begin()->second;
        if (server.process->state() != QProcess::NotRunning)
            server.process->waitForFinished(static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
        End(id, QStringLiteral("the services shut down"));
    }
    retired_.clear();
}

} // namespace Pellucor::Services
