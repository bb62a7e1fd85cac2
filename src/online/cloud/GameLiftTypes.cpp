/*
 * Converts between the service's JSON objects and plain records. The `ToJson` methods write
 * requests, and the `FromJson` methods read replies through the helpers `Text`, `PortOf` and
 * `Sessions`, which turn a missing or wrongly typed member into an empty value instead of an
 * error. Each `FromJson` then decides which gaps it can accept, so a record that was read may
 * still be incomplete. Whether a client can connect with one is a separate question, answered by
 * `Usable`.
 */
#include "online/cloud/GameLiftTypes.h"

#include <QJsonArray>

#include <charconv>
#include <cmath>

namespace Pellucor {
namespace {

// A missing member, a null and a number such as 7 all come back as "", so callers cannot tell them
// from text that is really empty.
std::string Text(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isString() ? value.toString().toStdString() : std::string();
}

/// A port: a whole number from 1 to 65535; nothing for anything else.
std::optional<int> PortOf(const QJsonObject& json)
{
    // Qt reports JSON numbers as doubles, so 7777 passes while the string "7777" does not. The
    // range test is written in the negative so that a NaN fails it too, and it comes before the
    // cast, which therefore always fits an int. 7777.5 is caught by the `floor` comparison.
    const QJsonValue value = json.value(QStringLiteral("Port"));
    if (!value.isDouble())
        return std::nullopt;
    const double port = value.toDouble();
    if (!(port >= 1 && port <= 65535) || std::floor(port) != port)
        return std::nullopt;
    return static_cast<int>(port);
}

// Gives an empty list when the member is missing or is no array. A session without a `PlayerId` is
// kept.
std::vector<MatchedPlayerSession> Sessions(const QJsonObject& json, const char* key)
{
    std::vector<MatchedPlayerSession> sessions;
    for (const QJsonValue& element : json.value(QLatin1String(key)).toArray()) {
        const QJsonObject session = element.toObject();
        MatchedPlayerSession entry{Text(session, "PlayerId"), Text(session, "PlayerSessionId")};
        // A session without its id cannot be joined; it is left out.
        if (!entry.PlayerSessionId.empty())
            sessions.push_back(std::move(entry));
    }
    return sessions;
}

/// Cuts UTF-8 text to at most `characters` code points.
std::string CutUtf8(const std::string& text, std::size_t characters)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls just
    // before a lead byte and never splits a character. With a limit of 2, "aéb" (four bytes)
    // counts "a" and "é", skips the second byte of "é" and stops at "b", giving the three bytes of
    // "aé".
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == characters)
            return text.substr(0, i);
    return text;
}

// Wraps the value in an object whose single key names its type: 2.5 becomes {"N": 2.5}, and the
// text "gold" becomes {"S": "gold"}. The overload is picked by the alternative the variant holds,
// so a new alternative needs an overload of its own here.
QJsonValue AttributeJson(const AttributeValue& value)
{
    struct Visitor
    {
        QJsonObject operator()(const std::string& s) const { return {{"S", QString::fromStdString(s)}}; }
        QJsonObject operator()(double n) const { return {{"N", n}}; }
        QJsonObject operator()(const std::vector<std::string>& list) const
        {
            QJsonArray array;
            for (const auto& s : list)
                array.append(QString::fromStdString(s));
            return {{"SL", array}};
        }
        QJsonObject operator()(const std::map<std::string, double>& map) const
        {
            QJsonObject object;
            for (const auto& [key, n] : map)
                object.insert(QString::fromStdString(key), n);
            return {{"SDM", object}};
        }
    };
    return std::visit(Visitor{}, value);
}

} // namespace

// Empty maps are left out of the object altogether, not sent as empty objects.
QJsonObject MatchmakingPlayer::ToJson() const
{
    QJsonObject json{{"PlayerId", QString::fromStdString(PlayerId)}};
    if (!PlayerAttributes.empty()) {
        QJsonObject attributes;
        for (const auto& [name, value] : PlayerAttributes)
            attributes.insert(QString::fromStdString(name), AttributeJson(value));
        json.insert(QStringLiteral("PlayerAttributes"), attributes);
    }
    if (!LatencyInMs.empty()) {
        QJsonObject latencies;
        for (const auto& [region, ms] : LatencyInMs)
            latencies.insert(QString::fromStdString(region), ms);
        json.insert(QStringLiteral("LatencyInMs"), latencies);
    }
    return json;
}

std::optional<MatchmakingPlayer>
MatchmakingPlayerRecord(const std::string& uid, const std::string& gameId, const std::string& typeFee,
                        const std::string& username, const std::string& avatarEnv,
                        const std::string& rankedTier, const std::string& placementRegion, int roundTripMs)
{
    // `from_chars` ignores the locale and stops at the first character it cannot use, so the check
    // on `end` is what refuses "2.5x" and "2,5". It also reads "inf" and "nan", which `isfinite`
    // turns away.
    double fee = 0;
    const auto [end, error] = std::from_chars(typeFee.data(), typeFee.data() + typeFee.size(), fee);
    if (uid.empty() || error != std::errc() || end != typeFee.data() + typeFee.size() || !std::isfinite(fee))
        return std::nullopt;
    MatchmakingPlayer player;
    player.PlayerId = uid;
    // The fee as it is: a fee of 2.5 must not meet the players of a fee of 2.
    player.PlayerAttributes["typeFee"] = fee;
    // The limit counts characters, not bytes: a name of 150 two-byte letters keeps 100 letters,
    // which is 200 bytes.
    for (const auto& [name, value] : {std::pair<const char*, const std::string&>{"gameId", gameId},
                                      {"username", username},
                                      {"avatarEnv", avatarEnv},
                                      {"rankedTier", rankedTier}})
        if (!value.empty())
            player.PlayerAttributes[name] = CutUtf8(value, 100);
    player.LatencyInMs[placementRegion] = roundTripMs < 2 ? 1 : roundTripMs;
    return player;
}

// The marker has no host, port or sessions, so `Usable` is false for it; callers that handle bot
// matches must ask `IsBot` as well. The text "bot" has to stay the same here and in `IsBot`.
GameSessionConnectionInfo GameSessionConnectionInfo::Bot()
{
    GameSessionConnectionInfo bot;
    bot.GameSessionArn = "bot";
    return bot;
}

// All the other fields must be empty too, so a record that carries real connection data is not
// taken for the marker.
bool GameSessionConnectionInfo::IsBot() const
{
    return GameSessionArn == "bot" && IpAddress.empty() && DnsName.empty() && !Port &&
           MatchedPlayerSessions.empty();
}

bool GameSessionConnectionInfo::Usable() const
{
    return !Host().empty() && Port && !MatchedPlayerSessions.empty();
}

// Only the status is required. The ticket id may come back empty, and callers that need it check
// it themselves.
std::optional<MatchmakingTicket> MatchmakingTicket::FromJson(const QJsonObject& json)
{
    MatchmakingTicket ticket;
    ticket.TicketId = Text(json, "TicketId");
    ticket.Status = Text(json, "Status");
    if (ticket.Status.empty())
        return std::nullopt;
    ticket.StatusReason = Text(json, "StatusReason");
    ticket.StatusMessage = Text(json, "StatusMessage");
    const QJsonValue info = json.value(QStringLiteral("GameSessionConnectionInfo"));
    if (info.isObject()) {
        const QJsonObject object = info.toObject();
        // The type is qualified because the member of the same name hides it inside this struct.
        Pellucor::GameSessionConnectionInfo connection;
        connection.IpAddress = Text(object, "IpAddress");
        connection.DnsName = Text(object, "DnsName");
        connection.Port = PortOf(object);
        connection.GameSessionArn = Text(object, "GameSessionArn");
        connection.MatchedPlayerSessions = Sessions(object, "MatchedPlayerSessions");
        ticket.GameSessionConnectionInfo = std::move(connection);
    }
    return ticket;
}

// As with a ticket, only the status is required; the address, port and sessions may all still be
// empty.
std::optional<GameSessionPlacement> GameSessionPlacement::FromJson(const QJsonObject& json)
{
    GameSessionPlacement placement;
    placement.PlacementId = Text(json, "PlacementId");
    placement.Status = Text(json, "Status");
    if (placement.Status.empty())
        return std::nullopt;
    placement.GameSessionId = Text(json, "GameSessionId");
    placement.GameSessionArn = Text(json, "GameSessionArn");
    placement.IpAddress = Text(json, "IpAddress");
    placement.DnsName = Text(json, "DnsName");
    placement.Port = PortOf(json);
    placement.PlacedPlayerSessions = Sessions(json, "PlacedPlayerSessions");
    return placement;
}

// Filled by position, so it depends on the field order of `GameSessionConnectionInfo`. Swapping
// two of its text fields there would still compile but mix up the values here.
GameSessionConnectionInfo GameSessionPlacement::Connection() const
{
    return {IpAddress, DnsName, Port, GameSessionArn, PlacedPlayerSessions};
}

// Never gives nothing, even for an empty object; the optional only matches the shape of the other
// readers.
std::optional<GameSession> GameSession::FromJson(const QJsonObject& json)
{
    GameSession session;
    session.GameSessionId = Text(json, "GameSessionId");
    session.Status = Text(json, "Status");
    session.MatchmakerData = Text(json, "MatchmakerData");
    return session;
}

// An empty list of players is sent as an empty array, not left out.
QJsonObject PlacementRequest::ToJson() const
{
    QJsonArray desired;
    for (const auto& id : DesiredPlayerIds)
        desired.append(QJsonObject{{"PlayerId", QString::fromStdString(id)}});
    return {{"PlacementId", QString::fromStdString(PlacementId)},
            {"GameSessionQueueName", QString::fromStdString(GameSessionQueueName)},
            {"MaximumPlayerSessionCount", MaximumPlayerSessionCount},
            {"DesiredPlayerSessions", desired}};
}

} // namespace Pellucor
