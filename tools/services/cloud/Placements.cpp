/*
 * Answers placement calls by checking the request, asking the shared GameSessions for a session,
 * and keeping a record that callers poll. A start stores the record as PENDING, or as FAILED when
 * no session could be made; the two callbacks given to Create move a pending record to FULFILLED
 * or FAILED, and describe calls report what it then holds. Ended records are dropped at the next
 * start or describe of a placement, as no timer runs here. The callbacks capture this, so the
 * object must stay in place until they can no longer run.
 */
#include "Placements.h"

#include "AwsInput.h"

#include <QRegularExpression>

namespace Pellucor::Services {
namespace {

const QRegularExpression kPlacementIdForm("^[a-zA-Z0-9-]+$");
constexpr qint64 kKeepEndedSeconds = 600;
constexpr int kMaxUsedIds = 100000;

AwsError Invalid(const QString& message)
{
    return AwsError{"InvalidRequestException", message, 400};
}

/// Checks the optional lists of a placement request; they are kept as sent.
void CheckLists(AwsInput& input, const QJsonArray& properties, const QJsonArray& latencies)
{
    for (const QJsonValue& p : properties) {
        // Each item gets its own reader, and its failure is copied to the outer input, so the
        // caller needs just one Ok() test after this returns.
        AwsInput property(p.toObject(), "GameProperties[]");
        if (!p.isObject())
            input.Fail("GameProperties must hold objects.");
        property.Text("Key", 1, 32, true);
        property.Text("Value", 1, 96, true);
        if (!property.Ok())
            input.Fail(property.Error()->message);
    }
    for (const QJsonValue& l : latencies) {
        AwsInput latency(l.toObject(), "PlayerLatencies[]");
        if (!l.isObject())
            input.Fail("PlayerLatencies must hold objects.");
        latency.Text("PlayerId", 1, 1024, false);
        latency.Text("RegionIdentifier", 1, 64, false);
        // The latency may be left out, but when sent it must be a JSON number: 0 and 42.5 pass, -1
        // and the string "42" do not.
        const QJsonValue ms = l.toObject().value("LatencyInMilliseconds");
        if (!ms.isUndefined() && (!ms.isDouble() || ms.toDouble() < 0))
            latency.Fail("PlayerLatencies[].LatencyInMilliseconds must be a number, 0 or more.");
        if (!latency.Ok())
            input.Fail(latency.Error()->message);
    }
}

} // namespace

Placements::Placements(GameSessions& sessions, Clock now, QString queueName)
    : sessions_(sessions), now_(std::move(now)), queueName_(std::move(queueName))
{}

void Placements::Prune()
{
    const QDateTime now = now_();
    for (auto it = placements_.begin(); it != placements_.end();) {
        // Only an ended record has a valid end, so a pending one is never dropped. A record that
        // ended 600 seconds ago stays; at 601 it goes.
        if (it->second.end.isValid() && it->second.end.secsTo(now) > kKeepEndedSeconds)
            it = placements_.erase(it);
        else
            ++it;
    }
}

Placements::Reply Placements::StartGameSessionPlacement(const QJsonObject& request, const Caller& caller)
{
    Prune();
    AwsInput input(request);
    const QString id = input.Text("PlacementId", 1, 48, true, &kPlacementIdForm);
    const QString queue = input.Text("GameSessionQueueName", 1, 256, true);
    const std::optional<int> maxPlayers = input.Whole("MaximumPlayerSessionCount", 1, kMaxPlayers, true);
    const QString name = input.Text("GameSessionName", 1, 1024, false);
    const QString data = input.Text("GameSessionData", 1, 262144, false);
    const QJsonArray properties = input.Array("GameProperties", 0, 16, false);
    const QJsonArray latencies = input.Array("PlayerLatencies", 0, 100, false);
    const QJsonArray desired = input.Array("DesiredPlayerSessions", 0, kMaxPlayers, false);
    CheckLists(input, properties, latencies);
    QList<PlayerSession> players;
    for (const QJsonValue& d : desired) {
        AwsInput player(d.toObject(), "DesiredPlayerSessions[]");
        if (!d.isObject())
            input.Fail("DesiredPlayerSessions must hold objects.");
        const QString playerId = player.Text("PlayerId", 1, 1024, true);
        player.Text("PlayerData", 1, 2048, false);
        if (!player.Ok())
            input.Fail(player.Error()->message);
        if (std::any_of(players.begin(), players.end(),
                        [&](const PlayerSession& p) { return p.playerId == playerId; }))
            input.Fail("DesiredPlayerSessions names a player twice.");
        // The session ids are made here, before the list is copied, so the record and the game
        // session carry the same id for each player.
        players.append({playerId, GameSessions::NewPlayerSessionId()});
    }
    if (!input.Ok())
        return *input.Error();
    if (players.size() > *maxPlayers)
        return Invalid("DesiredPlayerSessions holds more players than MaximumPlayerSessionCount.");
    // For a queue named main, both main and an ARN ending in /main are accepted; the middle of the
    // ARN is not compared.
    if (queue != queueName_ && !(queue.startsWith("arn:") && queue.endsWith("/" + queueName_)))
        return AwsError{"NotFoundException", "No game session queue of that name.", 400};
    // The id is tested only once the request is well formed and is recorded further down, so a
    // refused request does not use it up, while a placement that starts as FAILED does.
    if (usedIds_.contains(id))
        return Invalid("That PlacementId has been used.");
    // Prune has already run, so expired records do not count towards the limit. usedIds_ only
    // grows, so at 100000 ids new placements are refused for the rest of this object's life.
    if (static_cast<int>(placements_.size()) >= kMaxPlacements || usedIds_.size() >= kMaxUsedIds)
        return AwsError{"ThrottlingException", "Too many placements; try again shortly.", 400};

    Placement p;
    p.id = id;
    p.owner = caller.owner;
    p.queueArn = QStringLiteral("arn:aws:gamelift:%1::gamesessionqueue/%2").arg(caller.region, queueName_);
    p.region = caller.region;
    p.maxPlayers = *maxPlayers;
    p.gameSessionName = name;
    p.gameSessionData = data;
    p.gameProperties = properties;
    p.playerLatencies = latencies;
    p.players = players;
    p.start = now_();

    GameSession draft;
    draft.name = name;
    draft.region = caller.region;
    draft.gameSessionData = data;
    draft.gameProperties = properties;
    draft.maxPlayers = *maxPlayers;
    draft.players = players;
    // One seat and one desired player named BOT_PLACEHOLDER make a bot match; the same player with
    // MaximumPlayerSessionCount 2 does not.
    draft.botMatch = *maxPlayers == 1 && players.size() == 1 && players.front().playerId == kBotPlaceholder;
    // DescribeGameSessions checks this list, so without the caller in it the placement's own maker
    // could not look the session up.
    draft.viewers = {caller.owner};
    QString error;
    const QString sessionId = sessions_.Create(
        std::move(draft),
        [this, id](const GameSession& session) {
            // The record is looked up by id, since it enters the map only after Create has
            // returned. The status test lets the first outcome stand: a later failure report
            // cannot overwrite FULFILLED.
            const auto found = placements_.find(id);
            if (found == placements_.end() || found->second.status != "PENDING")
                return;
            found->second.status = "FULFILLED";
            found->second.port = session.port;
            found->second.end = now_();
        },
        [this, id](const QString&) {
            const auto found = placements_.find(id);
            if (found == placements_.end() || found->second.status != "PENDING")
                return;
            found->second.status = "FAILED";
            found->second.end = now_();
        },
        &error);
    // An empty id means no session was made. The caller still gets a placement, already FAILED,
    // and setting end lets Prune drop it later.
    if (sessionId.isEmpty()) {
        p.status = "FAILED";
        p.end = now_();
    }
    p.gameSessionId = sessionId;
    usedIds_.insert(id);
    const auto& stored = placements_.emplace(id, std::move(p)).first->second;
    return QJsonObject{{"GameSessionPlacement", ToJson(stored)}};
}

Placements::Reply Placements::DescribeGameSessionPlacement(const QJsonObject& request, const Caller& caller)
{
    Prune();
    AwsInput input(request);
    const QString id = input.Text("PlacementId", 1, 48, true);
    if (!input.Ok())
        return *input.Error();
    const auto found = placements_.find(id);
    // Another owner's placement gets the same answer as an unknown id, so this reply does not tell
    // that it exists.
    if (found == placements_.end() || found->second.owner != caller.owner)
        return AwsError{"NotFoundException", "No placement of that id.", 400};
    return QJsonObject{{"GameSessionPlacement", ToJson(found->second)}};
}

Placements::Reply Placements::DescribeGameSessions(const QJsonObject& request, const Caller& caller)
{
    AwsInput input(request);
    const QString id = input.Text("GameSessionId", 1, 512, false);
    // These filters are checked for form, but their values play no part in the lookup.
    input.Text("FleetId", 1, 512, false);
    input.Text("AliasId", 1, 512, false);
    input.Text("Location", 1, 64, false);
    input.Text("StatusFilter", 1, 32, false);
    input.Whole("Limit", 1, 1000, false);
    input.Text("NextToken", 1, 1024, false);
    if (!input.Ok())
        return *input.Error();
    if (id.isEmpty())
        return Invalid("This fleet is looked up by GameSessionId only.");
    const GameSession* session = sessions_.Find(id);
    if (!session || !session->viewers.contains(caller.owner))
        return AwsError{"NotFoundException", "No game session of that id.", 400};
    return QJsonObject{{"GameSessions", QJsonArray{GameSessions::ToJson(*session)}}};
}

QJsonObject Placements::ToJson(const Placement& p) const
{
    QJsonObject json{{"PlacementId", p.id},
                     {"GameSessionQueueName", queueName_},
                     {"Status", p.status},
                     {"MaximumPlayerSessionCount", p.maxPlayers},
                     {"StartTime", EpochSeconds(p.start)}};
    if (!p.gameSessionName.isEmpty())
        json["GameSessionName"] = p.gameSessionName;
    if (!p.gameSessionData.isEmpty())
        json["GameSessionData"] = p.gameSessionData;
    if (!p.gameProperties.isEmpty())
        json["GameProperties"] = p.gameProperties;
    if (!p.playerLatencies.isEmpty())
        json["PlayerLatencies"] = p.playerLatencies;
    if (p.end.isValid())
        json["EndTime"] = EpochSeconds(p.end);
    // The session id is stored from the start but is held back, with the address and player
    // sessions, until the placement is fulfilled.
    if (p.status == "FULFILLED") {
        json["GameSessionId"] = p.gameSessionId;
        json["GameSessionArn"] = p.gameSessionId;
        json["GameSessionRegion"] = p.region;
        json["IpAddress"] = "127.0.0.1";
        json["Port"] = p.port;
        QJsonArray placed;
        for (const PlayerSession& s : p.players)
            placed.append(QJsonObject{{"PlayerId", s.playerId}, {"PlayerSessionId", s.playerSessionId}});
        json["PlacedPlayerSessions"] = placed;
    }
    return json;
}

} // namespace Pellucor::Services
