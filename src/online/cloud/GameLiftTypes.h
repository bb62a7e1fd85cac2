#pragma once

#include <QJsonObject>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Pellucor {

/// A player attribute: exactly one of text (S), number (N), text list (SL) or text-to-number map (SDM).
using AttributeValue =
    std::variant<std::string, double, std::vector<std::string>, std::map<std::string, double>>;

/// A player of a matchmaking ticket.
struct MatchmakingPlayer
{
    std::string PlayerId;
    std::map<std::string, AttributeValue> PlayerAttributes;
    /// Whole milliseconds by region.
    std::map<std::string, int> LatencyInMs;

    QJsonObject ToJson() const;
};

/// The ranked search's player: the session's uid, its attributes, and the round trip to the
/// placement region as that region's latency (1 when it is below 2). An empty text attribute is left
/// out, since the service takes none, and a longer one is cut to the 100 characters it takes. Nothing
/// when the fee is not a number or the uid is empty.
std::optional<MatchmakingPlayer>
MatchmakingPlayerRecord(const std::string& uid, const std::string& gameId, const std::string& typeFee,
                        const std::string& username, const std::string& avatarEnv,
                        const std::string& rankedTier, const std::string& placementRegion, int roundTripMs);

struct MatchedPlayerSession
{
    std::string PlayerId;
    std::string PlayerSessionId;
};

/// Where a game session is and who may join it.
struct GameSessionConnectionInfo
{
    std::string IpAddress;
    /// The service may give a name in place of an address.
    std::string DnsName;
    std::optional<int> Port;
    std::string GameSessionArn;
    std::vector<MatchedPlayerSession> MatchedPlayerSessions;

    /// The marker record: the ticket timed out and a bot match is to be placed.
    static GameSessionConnectionInfo Bot();
    bool IsBot() const;
    /// Where a client connects: the address, or the name when there is no address.
    const std::string& Host() const { return IpAddress.empty() ? DnsName : IpAddress; }
    /// A host, a port and at least one player session: a record a client can connect with.
    bool Usable() const;
};

struct MatchmakingTicket
{
    /// The service may leave it out of a describe entry; the entry is still the ticket asked for.
    std::string TicketId;
    std::string Status;
    std::string StatusReason;
    std::string StatusMessage;
    std::optional<Pellucor::GameSessionConnectionInfo> GameSessionConnectionInfo;

    static std::optional<MatchmakingTicket> FromJson(const QJsonObject& json);
};

struct GameSessionPlacement
{
    std::string PlacementId;
    std::string Status;
    std::string GameSessionId;
    std::string GameSessionArn;
    std::string IpAddress;
    std::string DnsName;
    std::optional<int> Port;
    std::vector<MatchedPlayerSession> PlacedPlayerSessions;

    static std::optional<GameSessionPlacement> FromJson(const QJsonObject& json);
    /// The placement as a connection record.
    GameSessionConnectionInfo Connection() const;
};

struct GameSession
{
    std::string GameSessionId;
    std::string Status;
    std::string MatchmakerData;

    static std::optional<GameSession> FromJson(const QJsonObject& json);
};

/// A request to place a game session through a queue.
struct PlacementRequest
{
    std::string PlacementId;
    std::string GameSessionQueueName;
    int MaximumPlayerSessionCount = 1;
    /// The `PlayerId` of each desired player session, in order.
    std::vector<std::string> DesiredPlayerIds;

    QJsonObject ToJson() const;
};

} // namespace Pellucor
