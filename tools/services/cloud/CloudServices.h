#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QHttpServer;

namespace Pellucor::Services {

struct CloudSettings
{
    QString dataDir;          // DIR
    quint16 httpPort = 0;     // the port the program listens on (127.0.0.1 only)
    QString serverProgram;    // path of pellucor-server
    QString serverConfigPath; // DIR/server.env (API_HOST and the game servers' own bearer key)
    /// UTC now; empty means the system clock. Tickets, credentials, codes and tokens age by it.
    std::function<QDateTime()> now;
    /// Game servers running at once; a match or placement beyond it fails rather than queues.
    int maxServers = 8;
    /// A game server that has not announced that it listens by then is stopped (ms, real time).
    int serverListenTimeoutMs = 30000;
};

/// What a Firebase-style ID token of this stand-in vouches for.
struct IdentityClaims
{
    QString userId;
    QString email;
    QString name;
};

/// The cloud half of the local services: Cognito guest credentials, GameLift matchmaking and
/// placement (each call signed with SigV4 and checked), the game servers those start, the UDP
/// ping echo, and the sign-in stand-ins for Google and Firebase. Keys are made at first start
/// and kept owner-only in the data folder.
class CloudServices : public QObject
{
public:
    /// Registers "POST /" and the sign-in routes on `http`, and starts the UDP ping echo.
    CloudServices(QHttpServer& http, CloudSettings settings, QObject* parent = nullptr);
    ~CloudServices() override;

    /// KEY=VALUE pairs for DIR/client.env.
    QList<QPair<QString, QString>> ClientSettings() const;
    /// The claims of a Firebase-style ID token this stand-in issued, once its signature, issuer,
    /// audience and expiry hold; nothing otherwise.
    std::optional<IdentityClaims> VerifyIdToken(const QString& idToken) const;
    /// Whether a game session was started here for these players: both users of a ranked or room
    /// match, or (with `botMatch`) a session placed as a bot match, whose one player is a placeholder.
    bool StartedMatchFor(const QStringList& playerIds, bool botMatch) const;
    /// Stops and reaps every game server started here. Also done on destruction.
    void Shutdown();

    /// The loopback UDP port of the ping echo.
    quint16 PingPort() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace Pellucor::Services
