#include "online/cloud/GameLiftClient.h"

#include "engine/device/ConfigResource.h"
#include "online/cloud/AwsJsonCall.h"
#include "online/cloud/CloudSettings.h"
#include "online/cloud/CognitoCredentials.h"

#include <QJsonArray>

namespace Pellucor {
namespace {

/// Errors that say the credentials are no longer good: the next call fetches new ones.
bool RefusesCredentials(const std::string& error)
{
    for (const char* name : {"ExpiredTokenException", "UnrecognizedClientException",
                             "InvalidSignatureException", "AccessDeniedException"})
        if (error.rfind(name, 0) == 0)
            return true;
    return false;
}

/// A task of `T` made from the reply's object by `read`, which gives nothing for a bad reply.
template <class T, class Read>
CloudTaskPtr<T> Then(const CloudTaskPtr<QJsonObject>& reply, const char* operation, Read read)
{
    auto task = std::make_shared<CloudTask<T>>();
    std::weak_ptr<CloudTask<QJsonObject>> weakReply = reply;
    // The canceller also keeps the call alive until the task is done.
    task->SetCanceller([reply] { reply->RequestCancel(); });
    std::weak_ptr<CloudTask<T>> weak = task;
    reply->OnDone([weak, weakReply, operation, read] {
        auto task = weak.lock();
        auto reply = weakReply.lock();
        if (!task || !reply)
            return;
        if (!reply->Succeeded()) {
            task->Fail(reply->Error());
            return;
        }
        std::optional<T> value = read(reply->Value());
        if (value)
            task->Complete(std::move(*value));
        else
            task->Fail(std::string("the ") + operation + " reply lacks what is needed");
    });
    return task;
}

} // namespace

GameLiftClient::GameLiftClient(App& app, std::string region) : app_(app), region_(std::move(region))
{
    const auto* config = app.Service<ConfigResource>();
    url_ = CloudSettings::ForRegion(config ? config->Get(CloudSettings::kGameLiftUrl)
                                           : std::string(CloudSettings::kGameLiftUrl.defaultValue),
                                    region_);
}

CloudTaskPtr<QJsonObject> GameLiftClient::Call(const std::string& operation, QJsonObject body)
{
    auto task = std::make_shared<CloudTask<QJsonObject>>();
    App& app = app_;
    AwsJsonRequest call;
    call.url = url_;
    call.target = "GameLift." + operation;
    call.body = std::move(body);
    call.region = region_;
    auto credentials = CognitoCredentials::Of(app).Get();
    // The HTTP call once the credentials are there; a cancel stops whichever step runs.
    auto sent = std::make_shared<CloudTaskPtr<QJsonObject>>();
    task->SetCanceller([sent] {
        if (*sent)
            (*sent)->RequestCancel();
    });
    std::weak_ptr<CloudTask<QJsonObject>> weak = task;
    std::weak_ptr<CloudTask<AwsSigV4::Credentials>> weakCredentials = credentials;
    credentials->OnDone([&app, weak, weakCredentials, sent, call]() mutable {
        auto task = weak.lock();
        auto credentials = weakCredentials.lock();
        if (!task || task->Done() || !credentials)
            return;
        if (!credentials->Succeeded()) {
            task->Fail("no credentials: " + credentials->Error());
            return;
        }
        call.credentials = credentials->Value();
        *sent = AwsJsonCall::Send(app, call);
        std::weak_ptr<CloudTask<QJsonObject>> weakReply = *sent;
        (*sent)->OnDone([&app, weak, weakReply] {
            auto task = weak.lock();
            auto reply = weakReply.lock();
            if (!task || !reply)
                return;
            if (reply->Succeeded()) {
                task->Complete(reply->Value());
                return;
            }
            if (RefusesCredentials(reply->Error()))
                CognitoCredentials::Of(app).Invalidate();
            task->Fail(reply->Error());
        });
    });
    return task;
}

CloudTaskPtr<MatchmakingTicket>
GameLiftClient::StartMatchmaking(const std::string& configurationName,
                                 const std::vector<MatchmakingPlayer>& players)
{
    QJsonArray list;
    for (const auto& player : players)
        list.append(player.ToJson());
    auto reply = Call("StartMatchmaking",
                      {{"ConfigurationName", QString::fromStdString(configurationName)}, {"Players", list}});
    return Then<MatchmakingTicket>(reply, "StartMatchmaking", [](const QJsonObject& json) {
        return MatchmakingTicket::FromJson(json.value(QStringLiteral("MatchmakingTicket")).toObject());
    });
}

CloudTaskPtr<std::vector<MatchmakingTicket>>
GameLiftClient::DescribeMatchmaking(const std::vector<std::string>& ticketIds)
{
    QJsonArray ids;
    for (const auto& id : ticketIds)
        ids.append(QString::fromStdString(id));
    auto reply = Call("DescribeMatchmaking", {{"TicketIds", ids}});
    return Then<std::vector<MatchmakingTicket>>(
        reply, "DescribeMatchmaking",
        [](const QJsonObject& json) -> std::optional<std::vector<MatchmakingTicket>> {
            const QJsonValue list = json.value(QStringLiteral("TicketList"));
            if (!list.isArray() && !list.isUndefined())
                return std::nullopt;
            std::vector<MatchmakingTicket> tickets;
            for (const QJsonValue& element : list.toArray())
                if (auto ticket = MatchmakingTicket::FromJson(element.toObject()))
                    tickets.push_back(std::move(*ticket));
            return tickets;
        });
}

CloudTaskPtr<bool> GameLiftClient::StopMatchmaking(const std::string& ticketId)
{
    auto reply = Call("StopMatchmaking", {{"TicketId", QString::fromStdString(ticketId)}});
    return Then<bool>(reply, "StopMatchmaking", [](const QJsonObject&) { return std::optional<bool>(true); });
}

CloudTaskPtr<GameSessionPlacement> GameLiftClient::StartGameSessionPlacement(const PlacementRequest& request)
{
    auto reply = Call("StartGameSessionPlacement", request.ToJson());
    return Then<GameSessionPlacement>(reply, "StartGameSessionPlacement", [](const QJsonObject& json) {
        return GameSessionPlacement::FromJson(json.value(QStringLiteral("GameSessionPlacement")).toObject());
    });
}

CloudTaskPtr<GameSessionPlacement>
GameLiftClient::DescribeGameSessionPlacement(const std::string& placementId)
{
    auto reply = Call("DescribeGameSessionPlacement", {{"PlacementId", QString::fromStdString(placementId)}});
    return Then<GameSessionPlacement>(reply, "DescribeGameSessionPlacement", [](const QJsonObject& json) {
        return GameSessionPlacement::FromJson(json.value(QStringLiteral("GameSessionPlacement")).toObject());
    });
}

CloudTaskPtr<std::vector<GameSession>> GameLiftClient::DescribeGameSessions(const std::string& gameSessionId)
{
    auto reply = Call("DescribeGameSessions", {{"GameSessionId", QString::fromStdString(gameSessionId)}});
    return Then<std::vector<GameSession>>(
        reply, "DescribeGameSessions",
        [](const QJsonObject& json) -> std::optional<std::vector<GameSession>> {
            const QJsonValue list = json.value(QStringLiteral("GameSessions"));
            if (!list.isArray() && !list.isUndefined())
                return std::nullopt;
            std::vector<GameSession> sessions;
            for (const QJsonValue& element : list.toArray())
                if (element.isObject())
                    if (auto session = GameSession::FromJson(element.toObject()))
                        sessions.push_back(std::move(*session));
            return sessions;
        });
}

} // namespace Pellucor
