#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <variant>
#include <vector>

class QProcess;
class QTimer;

namespace Pellucor::Services {

/// The running `pellucor-server` processes, one per game session: started with an argument list
/// (never a shell) on a free UDP port, reported once they listen, reaped when they exit.
class GameServerPool
{
public:
    struct Options
    {
        QString program;
        QString configPath;
        QString workingDir;
        int maxServers = 8;
        /// A server that has not announced that it listens by then is stopped (ms, real time).
        int listenTimeoutMs = 30000;
    };
    /// The port, once the server listens.
    using OnListening = std::function<void(quint16 port)>;
    /// Why the server is gone: before it listened, or afterwards. Called once, last.
    using OnEnded = std::function<void(const QString& reason, bool hadListened)>;

    explicit GameServerPool(Options options);
    ~GameServerPool();

    /// Starts a server with `arguments` after its own; its id, or why none was started.
    std::variant<int, QString> Start(const QStringList& arguments, OnListening onListening, OnEnded onEnded);
    int Running() const { return static_cast<int>(servers_.size()); }
    /// Asks every server to stop, waits a bounded time for each and kills the rest.
    void Shutdown();

private:
    struct Server;
    void OnOutput(Server& server);
    void End(int id, const QString& reason);

    Options options_;
    int nextId_ = 1;
    std::map<int, std::unique_ptr<Server>> servers_;
    // Ended processes are freed at the next start or shutdown, never inside their own signals.
    std::vector<std::unique_ptr<QProcess>> retired_;
};

} // namespace Pellucor::Services
