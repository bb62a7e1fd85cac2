/*
 * Pairs two players who ask for the same entry fee and has a game session started for them.
 * StartMatchmaking checks the request, stores a ticket and lets TryMatch look at once for a
 * waiting partner; without one the ticket stays SEARCHING until a later ticket finds it. A pair
 * goes to PLACING, and the callbacks given to GameSessions::Create end both tickets as COMPLETED
 * or FAILED. No timer runs here: the three requests each begin with Sweep, which applies timeouts
 * and forgets old tickets.
 */
#include "Matchmaker.h"

#include "AwsInput.h"
#include "Crypto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace Pellucor::Services {
namespace {

const QRegularExpression kTicketIdForm("^[a-zA-Z0-9.-]+$");
// Needs at least one word between the two-letter prefix and the number: us-east-1 and
// us-gov-west-1 pass, us-1 does not.
const QRegularExpression kRegionForm("^[a-z]{2}(-[a-z]+)+-[0-9]{1,2}$");
constexpr int kMaxAttributes = 10;
constexpr int kMaxTextLength = 100;
constexpr int kMaxListLength = 100;

bool IsText(const QJsonValue& v)
{
    return v.isString() && !v.toString().isEmpty() && v.toString().size() <= kMaxTextLength;
}

bool IsNumber(const QJsonValue& v)
{
    return v.isDouble() && std::isfinite(v.toDouble());
}

/// An attribute value holds exactly one of S, N, SL and SDM.
bool IsAttributeValue(const QJsonValue& value)
{
    // toObject gives an empty object for any other kind of value, so reading it before the type
    // check does no harm.
    const QJsonObject v = value.toObject();
    if (!value.isObject() || v.size() != 1)
        return false;
    const QString type = v.begin().key();
    const QJsonValue inner = v.begin().value();
    if (type == "S")
        return IsText(inner);
    if (type == "N")
        return IsNumber(inner);
    if (type == "SL") {
        const QJsonArray list = inner.toArray();
        // An empty list passes, but an empty string inside a list does not. An empty SDM map
        // passes too.
        return inner.isArray() && list.size() <= kMaxListLength &&
               std::all_of(list.begin(), list.end(), [](const QJsonValue& s) { return IsText(s); });
    }
    if (type == "SDM") {
        const QJsonObject map = inner.toObject();
        if (!inner.isObject() || map.size() > kMaxListLength)
            return false;
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it.key().isEmpty() || it.key().size() > kMaxTextLength || !IsNumber(it.value()))
                return false;
        }
        return true;
    }
    return false;
}

/// Checks one Player and gives its entry fee.
std::optional<double> CheckPlayer(const QJsonValue& value, AwsInput& input)
{
    if (!value.isObject()) {
        input.Fail("Players[0] must be an object.");
        return std::nullopt;
    }
    AwsInput player(value.toObject(), "Players[0]");
    player.Text("PlayerId", 1, 1024, true);
    player.Text("Team", 1, 500, false);
    const QJsonObject attributes = player.Object("PlayerAttributes", false);
    const QJsonObject latencies = player.Object("LatencyInMs", false);
    // From here on each check runs only while player is still Ok, so the first problem found is
    // the one reported.
    if (player.Ok() && attributes.size() > kMaxAttributes)
        player.Fail(
            QStringLiteral("Players[0].PlayerAttributes holds at most %1 attributes.").arg(kMaxAttributes));
    for (auto it = attributes.begin(); player.Ok() && it != attributes.end(); ++it) {
        if (it.key().isEmpty() || it.key().size() > kMaxTextLength || !IsAttributeValue(it.value()))
            player.Fail("Players[0].PlayerAttributes." + it.key() +
                        " must hold exactly one of S, N, SL, SDM.");
    }
    // Leaving LatencyInMs out is allowed; sending it empty is not.
    if (player.Ok() && player.Has("LatencyInMs") && latencies.isEmpty())
        player.Fail("Players[0].LatencyInMs must name at least one region.");
    for (auto it = latencies.begin(); player.Ok() && it != latencies.end(); ++it) {
        const double ms = it.value().toDouble();
        if (!kRegionForm.match(it.key()).hasMatch() || !it.value().isDouble() || ms != std::floor(ms) ||
            ms < 1 || ms > 1e6)
            player.Fail("Players[0].LatencyInMs." + it.key() +
                        " must be a whole number of milliseconds, 1 or more.");
    }
    // A missing typeFee, or one of another type such as {"S": "5"}, leaves this undefined, and
    // IsNumber then refuses it.
    const QJsonValue fee = attributes.value("typeFee").toObject().value("N");
    if (player.Ok() && !IsNumber(fee))
        player.Fail("Players[0].PlayerAttributes.typeFee must be a number attribute: this configuration "
                    "matches by it.");
    // The caller looks only at input, so the error collected on player has to be carried over.
    if (!player.Ok()) {
        input.Fail(player.Error()->message);
        return std::nullopt;
    }
    return fee.toDouble();
}

// Expects a value that IsAttributeValue has accepted: it reads the first entry without a check and
// takes any type other than S, N and SL for SDM. {"N": 5} becomes {"attributeType": "DOUBLE",
// "valueAttribute": 5}.
QJsonObject MatchmakerAttribute(const QJsonObject& value)
{
    const QString type = value.begin().key();
    const QJsonValue inner = value.begin().value();
    const char* name = type == "S"    ? "STRING"
                       : type == "N"  ? "DOUBLE"
                       : type == "SL" ? "STRING_LIST"
                                      : "STRING_DOUBLE_MAP";
    return QJsonObject{{"attributeType", QLatin1String(name)}, {"valueAttribute", inner}};
}

AwsError NotFound(const QString& what)
{
    return AwsError{"NotFoundException", what, 400};
}

} // namespace

Matchmaker::Matchmaker(GameSessions& sessions, Clock now, QString configurationName)
    : sessions_(sessions), now_(std::move(now)), configurationName_(std::move(configurationName))
{}

// Ends a ticket whatever its status, so callers check first that it is still open. Setting the end
// time also starts the period after which Sweep erases it.
void Matchmaker::Finish(Ticket& ticket, const QString& status, const QString& reason, const QString& message)
{
    ticket.status = status;
    ticket.statusReason = reason;
    ticket.statusMessage = message;
    ticket.end = now_();
}

void Matchmaker::Sweep()
{
    const QDateTime now = now_();
    for (auto it = tickets_.begin(); it != tickets_.end();) {
        Ticket& t = it->second;
        // PLACING tickets do not time out here; they wait for the session's callbacks. The end
        // time is that of this sweep, not the moment the limit was reached, so a ticket nobody
        // asked about for long can still be read as TIMED_OUT before it is erased.
        if ((t.status == "QUEUED" || t.status == "SEARCHING") && t.start.secsTo(now) >= kSearchSeconds)
            Finish(t, "TIMED_OUT", "TIMED_OUT",
                   QStringLiteral("No match was found in %1 seconds.").arg(kSearchSeconds));
        if (t.end.isValid() && t.end.secsTo(now) > kKeepEndedSeconds)
            it = tickets_.erase(it);
        else
            ++it;
    }
}

// Players are listed in the order of `tickets`, with their attributes turned from the request's
// form into the matchmaker data's form.
QString Matchmaker::MatchmakerData(const QString& configurationArn, const QList<const Ticket*>& tickets)
{
    QJsonArray players;
    for (const Ticket* t : tickets) {
        QJsonObject attributes;
        const QJsonObject sent = t->player.value("PlayerAttributes").toObject();
        for (auto it = sent.begin(); it != sent.end(); ++it)
            attributes[it.key()] = MatchmakerAttribute(it.value().toObject());
        players.append(QJsonObject{{"playerId", t->playerId}, {"attributes", attributes}});
    }
    // Both players are in the first team: the lobby reads its opponent there.
    const QJsonObject data{{"matchId", Crypto::RandomUuid()},
                           {"matchmakingConfigurationArn", configurationArn},
                           {"teams", QJsonArray{QJsonObject{{"name", "players"}, {"players", players}}}}};
    return QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
}

// `ticket` must be the element stored in tickets_, not a copy: the search recognises it by its
// address, and its status is changed in place.
void Matchmaker::TryMatch(Ticket& ticket, const Caller& caller)
{
    Ticket* partner = nullptr;
    for (auto& [id, other] : tickets_) {
        if (&other == &ticket || other.status != "SEARCHING" || other.fee != ticket.fee ||
            other.playerId == ticket.playerId)
            continue;
        // The longest-waiting candidate wins. With fee 5 waiting since 10:00 and since 9:58, and
        // fee 10 since 9:50, a new ticket of fee 5 gets the one from 9:58.
        if (!partner || other.start < partner->start)
            partner = &other;
    }
    if (!partner) {
        ticket.status = "SEARCHING";
        return;
    }

    GameSession draft;
    // The session goes where the players measured their latency, as the queue would place it.
    const QJsonObject latencies = ticket.player.value("LatencyInMs").toObject();
    // Only the newer ticket's latencies are read, and of these the first region in key order.
    // Without any, the region of the caller is used.
    draft.region = latencies.isEmpty() ? caller.region : latencies.begin().key();
    draft.maxPlayers = 2;
    draft.matchmakerData = MatchmakerData(ticket.configurationArn, {partner, &ticket});
    draft.viewers = {partner->owner, ticket.owner};
    // The same fresh id goes into the ticket and the draft, so what a player is told matches what
    // the session holds. This must come before the draft is moved into Create.
    for (Ticket* t : {partner, &ticket}) {
        t->playerSessionId = GameSessions::NewPlayerSessionId();
        draft.players.append({t->playerId, t->playerSessionId});
    }
    // The callbacks run after this function has returned, so they take ids and look the tickets up
    // again instead of holding references.
    const QStringList ids{partner->id, ticket.id};
    QString error;
    const QString sessionId = sessions_.Create(
        std::move(draft),
        [this, ids](const GameSession& session) {
            for (const QString& id : ids) {
                const auto found = tickets_.find(id);
                // Create does not call back before it returns, so the loop at the end has set
                // PLACING by then. The check keeps a ticket in any other status from being
                // changed.
                if (found != tickets_.end() && found->second.status == "PLACING") {
                    // The port is known only once the server listens; it is stored before the
                    // ticket becomes COMPLETED, when ToJson starts to show it.
                    found->second.port = session.port;
                    Finish(found->second, "COMPLETED", {}, {});
                }
            }
        },
        [this, ids](const QString& reason) {
            for (const QString& id : ids) {
                const auto found = tickets_.find(id);
                if (found != tickets_.end() && found->second.status == "PLACING")
                    Finish(found->second, "FAILED", "UNEXPECTED_ERROR", reason);
            }
        },
        &error);
    for (Ticket* t : {partner, &ticket}) {
        // An empty id means that no server was started and no callback will come, so both tickets
        // must be ended here.
        if (sessionId.isEmpty()) {
            Finish(*t, "FAILED", "UNEXPECTED_ERROR", error);
        } else {
            t->status = "PLACING";
            t->gameSessionId = sessionId;
        }
    }
}

Matchmaker::Reply Matchmaker::StartMatchmaking(const QJsonObject& request, const Caller& caller)
{
    Sweep();
    AwsInput input(request);
    const QString configuration = input.Text("ConfigurationName", 1, 256, true);
    const QString ticketId = input.Text("TicketId", 1, 128, false, &kTicketIdForm);
    const QJsonArray players = input.Array("Players", 1, 1, true);
    std::optional<double> fee;
    if (input.Ok())
        fee = CheckPlayer(players.first(), input);
    // Also catches what CheckPlayer reported, so past this point fee holds a value.
    if (!input.Ok())
        return *input.Error();
    // Takes the bare name or an ARN ending in "/" and the name; the region and account inside the
    // ARN are not compared.
    if (configuration != configurationName_ &&
        !(configuration.startsWith("arn:") && configuration.endsWith("/" + configurationName_)))
        return AwsError{"InvalidRequestException", "No matchmaking configuration of that name.", 400};
    // Ended tickets count as well until Sweep erases them, both for the duplicate id here and for
    // the limit below.
    if (!ticketId.isEmpty() && tickets_.count(ticketId))
        return AwsError{"InvalidRequestException", "A ticket of that id exists already.", 400};
    if (static_cast<int>(tickets_.size()) >= kMaxTickets)
        return AwsError{"ThrottlingException", "Too many tickets; try again shortly.", 400};

    const QJsonObject player = players.first().toObject();
    const QString playerId = player.value("PlayerId").toString();
    // One search per player: a newer ticket of the same caller replaces its older one (a lobby
    // that was left does not cancel), and a player never searches from two identities at once.
    for (auto& [id, other] : tickets_) {
        // The loop comes after the checks above, so a request they refuse leaves the player's
        // running search alone. Tickets being placed or already ended are passed over.
        if (other.playerId != playerId || (other.status != "QUEUED" && other.status != "SEARCHING"))
            continue;
        if (other.owner != caller.owner)
            return AwsError{"InvalidRequestException", "This player is already searching elsewhere.", 400};
        Finish(other, "CANCELLED", "CANCELLED", "Replaced by a newer ticket of the same player.");
    }

    Ticket ticket;
    ticket.id = ticketId.isEmpty() ? Crypto::RandomUuid() : ticketId;
    ticket.owner = caller.owner;
    ticket.configurationArn = QStringLiteral("arn:aws:gamelift:%1::matchmakingconfiguration/%2")
                                  .arg(caller.region, configurationName_);
    ticket.start = now_();
    ticket.player = player;
    ticket.playerId = playerId;
    ticket.fee = *fee;
    // The map entry builds its key from ticket.id before the ticket is moved into its value.
    // TryMatch then works on the stored element, and the reply shows the status it left:
    // SEARCHING, PLACING or FAILED.
    Ticket& stored = tickets_.emplace(ticket.id, std::move(ticket)).first->second;
    TryMatch(stored, caller);
    return QJsonObject{{"MatchmakingTicket", ToJson(stored)}};
}

Matchmaker::Reply Matchmaker::DescribeMatchmaking(const QJsonObject& request, const Caller& caller)
{
    Sweep();
    AwsInput input(request);
    const QJsonArray ids = input.Array("TicketIds", 1, 10, true);
    // One malformed id refuses the whole request, before any ticket is looked up.
    for (const QJsonValue& id : ids) {
        if (!id.isString() || id.toString().isEmpty() || id.toString().size() > 128)
            input.Fail("TicketIds must hold ticket ids.");
    }
    if (!input.Ok())
        return *input.Error();
    QJsonArray list;
    // Tickets come back in the order asked for, and an id given twice is listed twice.
    for (const QJsonValue& id : ids) {
        const auto found = tickets_.find(id.toString());
        // Another identity's ticket is left out like an unknown one.
        if (found != tickets_.end() && found->second.owner == caller.owner)
            list.append(ToJson(found->second));
    }
    return QJsonObject{{"TicketList", list}};
}

Matchmaker::Reply Matchmaker::StopMatchmaking(const QJsonObject& request, const Caller& caller)
{
    Sweep();
    AwsInput input(request);
    const QString id = input.Text("TicketId", 1, 128, true);
    if (!input.Ok())
        return *input.Error();
    const auto found = tickets_.find(id);
    // Another identity's ticket gets the same answer as an unknown id, so the reply does not
    // reveal that it exists.
    if (found == tickets_.end() || found->second.owner != caller.owner)
        return NotFound("No ticket of that id.");
    Ticket& ticket = found->second;
    // The server is already starting for both players, and the session's callbacks will end the
    // ticket.
    if (ticket.status == "PLACING")
        return AwsError{"InvalidRequestException", "The ticket's game session is being placed.", 400};
    // A ticket that has already ended keeps its status and still gets the empty success reply, so
    // stopping twice does no harm.
    if (ticket.status == "QUEUED" || ticket.status == "SEARCHING")
        Finish(ticket, "CANCELLED", "CANCELLED", "Stopped by the player.");
    return QJsonObject{};
}

QJsonObject Matchmaker::ToJson(const Ticket& t) const
{
    QJsonObject json{{"TicketId", t.id},
                     {"ConfigurationName", configurationName_},
                     {"ConfigurationArn", t.configurationArn},
                     {"Status", t.status},
                     {"StartTime", EpochSeconds(t.start)},
                     {"Players", QJsonArray{t.player}}};
    if (!t.statusReason.isEmpty())
        json["StatusReason"] = t.statusReason;
    if (!t.statusMessage.isEmpty())
        json["StatusMessage"] = t.statusMessage;
    if (t.end.isValid())
        json["EndTime"] = EpochSeconds(t.end);
    // A PLACING ticket already has its session id and player session id, but they are held back
    // until there is a port to connect to.
    if (t.status == "COMPLETED") {
        // Each ticket lists its own player's session only.
        json["GameSessionConnectionInfo"] = QJsonObject{
            {"GameSessionArn", t.gameSessionId},
            {"IpAddress", "127.0.0.1"},
            {"Port", t.port},
            {"MatchedPlayerSessions",
             QJsonArray{QJsonObject{{"PlayerId", t.playerId}, {"PlayerSessionId", t.playerSessionId}}}}};
    }
    return json;
}

} // namespace Pellucor::Services
