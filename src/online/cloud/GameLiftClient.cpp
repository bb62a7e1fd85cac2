/*
 * Turns matchmaking, placement and session queries into signed JSON requests and reads the replies
 * back into typed results. A public method builds the request body and gives it to `Call`, which
 * starts the `Attempts` routine and hands back a task for the raw reply object; `Then` wraps that
 * task in one of the method's own result type. Ownership runs one way, from the caller's task to
 * the raw one, while the callbacks and the routine hold weak references, so letting go of the
 * outer task ends the work. The routine works on its own copies and touches none of the client's
 * members.
 */
#include "online/cloud/GameLiftClient.h"

#include "engine/device/ConfigResource.h"
#include "online/cloud/AwsJsonCall.h"
#include "online/cloud/CloudSettings.h"
#include "online/cloud/CognitoCredentials.h"

#include "engine/device/Device.h"

#include <QJsonArray>
#include <QUrl>

#include <algorithm>

namespace Pellucor {
namespace {

/// Errors that say the credentials are no longer good: the next call fetches new ones.
bool RefusesCredentials(const std::string& error)
{
    // `rfind` with position 0 can match only at the start, so this is a prefix test:
    // "AccessDeniedException: no" matches, while a message that merely mentions the name further
    // on does not.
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
    // Weak on both sides: `task` already owns `reply` through its canceller, so a strong capture
    // here would close a cycle, and a caller that dropped its task could no longer end the call.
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
    // Without a config service the setting's built-in default is used, and "{region}" is filled in
    // the same way for both.
    const auto* config = app.Service<ConfigResource>();
    url_ = CloudSettings::ForRegion(config ? config->Get(CloudSettings::kGameLiftUrl)
                                           : std::string(CloudSettings::kGameLiftUrl.defaultValue),
                                    region_);
    // Every call is signed for the path "/": an address with another path would be refused by the
    // service on every call, so it is refused here, once and plainly.
    const QUrl parsed(QString::fromStdString(url_));
    const QString path = parsed.path();
    if (!parsed.isValid() || parsed.host().isEmpty() || (!path.isEmpty() && path != QLatin1String("/")) ||
        parsed.hasQuery() || parsed.hasFragment()) {
        urlError_ = std::string(CloudSettings::kGameLiftUrl.key) +
                    " must be an address with no path, such as "
                    "https://gamelift.{region}.amazonaws.com/; \"" +
                    url_ + "\" is not one";
        app.Log().Error(urlError_);
    }
}

CloudTaskPtr<QJsonObject> GameLiftClient::Call(const std::string& operation, QJsonObject body)
{
    auto task = std::make_shared<CloudTask<QJsonObject>>();
    // The task handed back has already failed; no routine is started and no credentials are asked
    // for.
    if (!urlError_.empty()) {
        task->Fail(urlError_);
        return task;
    }
    AwsJsonRequest call;
    call.url = url_;
    call.target = "GameLift." + operation;
    call.body = std::move(body);
    call.region = region_;
    // The HTTP attempt that is out; a cancel aborts it.
    auto sent = std::make_shared<WebRequestMessageHandler::Task>();
    auto& bridge = app_.EnsureService<WebRequestMessageHandler>();
    task->SetCanceller([sent, &bridge] {
        if (*sent)
            bridge.Cancel(*sent);
    });
    app_.Routines().Start(Attempts(app_, task, std::move(call), sent), task.get());
    return task;
}

// A coroutine that outlives the call that started it, hence static and with its parameters taken
// by value: they live in its frame across each wait. Only `app` is a reference, so the App must
// outlast the routine. One round of the loop gets credentials, signs, sends and reads the reply;
// it then finishes the task or waits before the next round. After each wait `abandoned` is asked
// first, since the task may have ended or gone in the meantime.
Routine GameLiftClient::Attempts(App& app, std::weak_ptr<CloudTask<QJsonObject>> weak, AwsJsonRequest call,
                                 std::shared_ptr<WebRequestMessageHandler::Task> sent)
{
    // Nobody waits for the call any more: it was cancelled, or its caller went.
    const auto abandoned = [weak] {
        auto task = weak.lock();
        return !task || task->Done();
    };
    auto& bridge = app.EnsureService<WebRequestMessageHandler>();
    // Whatever ends the routine, an attempt still out goes with it.
    struct AbortOnExit
    {
        WebRequestMessageHandler& bridge;
        std::shared_ptr<WebRequestMessageHandler::Task> sent;
        // Runs on each `co_return` and also when the frame is destroyed in the middle of a wait.
        // An attempt that is done is left alone.
        ~AbortOnExit()
        {
            if (*sent && !(*sent)->Done())
                bridge.Cancel(*sent);
        }
    } abortOnExit{bridge, sent};

    for (int attempt = 1;; ++attempt) {
        // Asked for again in each round, so an attempt that follows an `Invalidate()` does not
        // reuse the refused credentials held by the earlier round.
        auto credentials = CognitoCredentials::Of(app).Get();
        co_await WaitUntil{[credentials, abandoned] { return credentials->Done() || abandoned(); }};
        if (abandoned())
            co_return;
        // A failure to get credentials ends the call at once, whatever the attempt number; the
        // retries below cover only the request itself.
        if (!credentials->Succeeded()) {
            weak.lock()->Fail("no credentials: " + credentials->Error());
            co_return;
        }
        call.credentials = credentials->Value();
        const auto* device = app.Service<Device>();
        // Each attempt is signed anew: its date is part of the signature.
        *sent = bridge.SendAsync(AwsJsonCall::Build(call, device ? device->Now().utcMilliseconds : 0));
        // Copying the handle lets the wait below hold this attempt by value, with no reference
        // into the shared slot.
        const WebRequestMessageHandler::Task http = *sent;
        co_await WaitUntil{[http, abandoned] { return http->Done() || abandoned(); }};
        if (abandoned())
            co_return;
        // Not null here: `abandoned()` has just returned false and nothing has been awaited since.
        auto task = weak.lock();
        if (!http->Succeeded()) { // aborted under us
            task->Cancel(http->Error());
            co_return;
        }
        AwsJsonCall::Outcome outcome = AwsJsonCall::Read(http->Value(), call);
        if (outcome.body) {
            task->Complete(std::move(*outcome.body));
            co_return;
        }
        // Done before the retry decision, so that it also happens when this call fails for good;
        // the next call then starts without the refused credentials.
        if (RefusesCredentials(outcome.failure))
            CognitoCredentials::Of(app).Invalidate();
        if (attempt >= kMaxAttempts || !AwsJsonCall::Retryable(http->Value(), outcome)) {
            task->Fail(std::move(outcome.failure));
            co_return;
        }
        // For example, after failed attempt 2 with a random number of 0.5 the ceiling is 2 s and
        // the delay 1 s, logged as attempt 3 of 3 in 1000 ms.
        const double delay = BackoffSeconds(attempt, app.Rng().NextDouble());
        app.Log().Warning(call.target + " failed (" + outcome.failure + "); attempt " +
                          std::to_string(attempt + 1) + " of " + std::to_string(kMaxAttempts) + " in " +
                          std::to_string(static_cast<int>(delay * 1000)) + " ms");
        // The strong reference must go before the wait. Kept in the frame, it would hold the task
        // alive, and `abandoned` could not notice that the caller had dropped it.
        task.reset();
        const double until = app.Time().realTime + delay;
        co_await WaitUntil{[&app, until, abandoned] { return app.Time().realTime >= until || abandoned(); }};
        if (abandoned())
            co_return;
    }
}

// The ceiling doubles once for each failure after the first and stops growing when it reaches the
// cap, so a large attempt number neither overflows nor loops for long. For attempt 6 it goes 1, 2,
// 4, 8, 16, 32 and is cut to 20; with `random01` at 0.25 the wait is 5 s.
double GameLiftClient::BackoffSeconds(int failedAttempt, double random01)
{
    double ceiling = 1;
    for (int i = 1; i < failedAttempt && ceiling < kMaxBackoffSeconds; ++i)
        ceiling *= 2;
    return random01 * std::min(ceiling, kMaxBackoffSeconds);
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
    return Then<MatchmakingTicket>(
        reply, "StartMatchmaking", [](const QJsonObject& json) -> std::optional<MatchmakingTicket> {
            // A missing or wrongly typed member becomes an empty object, which has no status, so
            // `FromJson` gives nothing and the task fails.
            auto ticket =
                MatchmakingTicket::FromJson(json.value(QStringLiteral("MatchmakingTicket")).toObject());
            // Only a describe entry may leave its id out: a new ticket without one cannot be polled.
            if (!ticket || ticket->TicketId.empty())
                return std::nullopt;
            return ticket;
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
            // A missing list counts as an empty one, while a list of another type fails the call.
            // Entries without a status are dropped, so the result may be shorter than the ids
            // asked for and must not be matched to them by position.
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

// The value is always true and carries no news: a refused stop arrives as a failed task, not as
// false.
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
            // The object test is needed because `GameSession::FromJson` accepts an empty object:
            // without it, a stray number in the list would become a session with all fields empty.
            for (const QJsonValue& element : list.toArray())
                if (element.isObject())
                    if (auto session = GameSession::FromJson(element.toObject()))
                        sessions.push_back(std::move(*session));
            return sessions;
        });
}

} // namespace Pellucor
