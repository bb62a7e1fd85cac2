/*
 * Drives ranked searches and match placements as routines that start a request, poll its status
 * and report through callbacks. A search has two stages: SearchRoutine obtains the ticket, then
 * hands the callbacks to PollRoutine. Bot and room matches share PlacementRoutine and differ in
 * seats, log style and whether StopSearch ends them. StopSearch resets the search flags at once,
 * but ticketId_ stays until CancelRoutine has its answer, and FindMatch refuses a new search until
 * then.
 */
#include "online/cloud/FlexMatchManager.h"

#include "engine/device/ConfigResource.h"
#include "online/cloud/CloudSettings.h"
#include "online/cloud/CloudTask.h"
#include "online/cloud/GameLiftClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace Pellucor {

/// What tells a bot placement's console lines from a room placement's.
struct FlexMatchManager::PlacementStyle
{
    const char* pollPrefix;
    const char* readyPrefix;
    const char* failPrefix;
    bool logPlacementId;
};

namespace {

template <class T>
WaitUntil DoneOf(const CloudTaskPtr<T>& task)
{
    // The predicate holds its own shared pointer, so the task lives as long as the wait does.
    return WaitUntil{[task] { return task->Done(); }};
}

template <class T>
std::string CompletionOf(const CloudTask<T>& task)
{
    switch (task.State()) {
    case CloudTask<T>::Status::Completed:
        return "Completed";
    case CloudTask<T>::Status::Failed:
        return "Failed";
    case CloudTask<T>::Status::Cancelled:
        return "Cancelled";
    // Completing counts as pending too, since the value is not readable yet.
    default:
        return "Pending";
    }
}

std::string Address(const GameSessionConnectionInfo& record)
{
    return record.Host() + ":" + (record.Port ? std::to_string(*record.Port) : std::string("?"));
}
} // namespace

FlexMatchManager::FlexMatchManager() = default;
FlexMatchManager::~FlexMatchManager() = default;

void FlexMatchManager::Awake()
{
    // The search and placement methods use these pointers directly, so Awake has to run before any
    // of them.
    gamelift_T = std::make_unique<GameLiftClient>(GetApp(), ticketRegion);
    gamelift_S = std::make_unique<GameLiftClient>(GetApp(), placementRegion);
}

void FlexMatchManager::Start()
{
    if (const auto* config = GetApp().Service<ConfigResource>()) {
        // Has is asked first so that a name already set on the component stays when the
        // configuration has no such entry.
        if (config->Has(CloudSettings::kConfigFlexMatch.key))
            configurationName = config->Get(CloudSettings::kConfigFlexMatch);
        if (config->Has(CloudSettings::kGameSessionQueue.key))
            gameSessionQueueName = config->Get(CloudSettings::kGameSessionQueue);
    }
}

void FlexMatchManager::FindMatch(std::vector<MatchmakingPlayer> players,
                                 MatchSearchCompleted onMatchSearchCompleted,
                                 MatchmakerTicked onMatchmakerTicked)
{
    // A repeated call during a search is dropped: its callbacks never run and the first search
    // goes on.
    if (searching_)
        return;
    // Here no search is running but the old ticket is still known, typically because its
    // cancellation has not been answered yet.
    if (!ticketId_.empty()) {
        GetApp().Log().Error("Already matchmaking!");
        return;
    }
    searching_ = true;
    StopRoutine(searchRoutine_);
    searchRoutine_ = StartRoutine(
        SearchRoutine(std::move(players), std::move(onMatchSearchCompleted), std::move(onMatchmakerTicked)));
}

Routine FlexMatchManager::SearchRoutine(std::vector<MatchmakingPlayer> players, MatchSearchCompleted done,
                                        MatchmakerTicked ticked)
{
    CloudTaskGuard start(gamelift_T->StartMatchmaking(configurationName, players));
    co_await DoneOf(start.Ptr());
    if (!start->Succeeded()) {
        GetApp().Log().Error("StartMatchmakingAsync failed: " + start->Error());
        if (done)
            done(std::nullopt);
        co_return;
    }
    ticketId_ = start->Value().TicketId;
    GetApp().Log().Info("[FlexMatch] Ticket created: " + ticketId_);
    StopRoutine(pollRoutine_);
    // The callbacks move on to the poll routine, and this routine ends; from here the poll routine
    // alone reports the result.
    pollRoutine_ = StartRoutine(PollRoutine(std::move(done), std::move(ticked)));
}

Routine FlexMatchManager::PollRoutine(MatchSearchCompleted done, MatchmakerTicked ticked)
{
    LogSink& log = GetApp().Log();
    // Every way out but a kept ticket reports nothing and ends the search; the lobby may stop it
    // again from inside `done`, which is harmless.
    auto fail = [this, &done] {
        if (done)
            done(std::nullopt);
        StopSearch();
    };
    double elapsed = 0;
    for (;;) {
        co_await Seconds(pollingInterval);
        // Counts only the pauses, not the time the requests take. With an interval of 0.5, ticked
        // gets 0, 1, 1, 2 for the first four polls.
        elapsed += pollingInterval;
        if (ticked)
            ticked(static_cast<int>(elapsed));

        CloudTaskGuard describe(gamelift_T->DescribeMatchmaking({ticketId_}));
        co_await DoneOf(describe.Ptr());
        if (!describe->Succeeded()) {
            log.Error("DescribeMatchmakingAsync failed: " + describe->Error());
            fail();
            co_return;
        }
        if (describe->Value().empty()) {
            log.Error("DescribeMatchmakingAsync failed: the service knows no such ticket");
            fail();
            co_return;
        }
        const MatchmakingTicket ticket = describe->Value().front();
        log.Info("[FlexMatch] Ticket status: " + ticket.Status);
        if (ticket.Status == "COMPLETED") {
            // A completed ticket is worth nothing to the lobby without an address to join, so it
            // counts as a failure.
            if (!ticket.GameSessionConnectionInfo || !ticket.GameSessionConnectionInfo->Usable()) {
                log.Warning("[FlexMatch] Ticket COMPLETED: the reply holds no usable game session");
                fail();
                co_return;
            }
            log.Info("[FlexMatch] Match found at " + Address(*ticket.GameSessionConnectionInfo));
            if (done)
                done(ticket.GameSessionConnectionInfo);
            // The ticket is kept: ticketId_ and searching_ stay set until StopSearch is called.
            co_return;
        }
        if (ticket.Status == "TIMED_OUT") {
            // A timeout is not reported as a failure: the bot record tells the lobby to place a
            // bot match, and the ticket is kept here as well.
            if (done)
                done(GameSessionConnectionInfo::Bot());
            co_return;
        }
        if (ticket.Status == "FAILED" || ticket.Status == "CANCELLED") {
            log.Warning("[FlexMatch] Ticket " + ticket.Status + ": " + ticket.StatusReason);
            fail();
            co_return;
        }
        // isPlacing_ lets only the first PLACING poll raise the signal; StopSearch resets it for
        // the next search. Statuses not handled above simply lead to another poll.
        if (ticket.Status == "PLACING" && !isPlacing_) {
            isPlacing_ = true;
            ticketPlacing();
        }
    }
}

void FlexMatchManager::StopSearch()
{
    // Both stages are stopped first, so neither can report a result for a search that has ended.
    StopRoutine(pollRoutine_);
    StopRoutine(searchRoutine_);
    // cancelling_ names the ticket whose stop request is under way, so a second StopSearch before
    // the reply sends no second request.
    if (!ticketId_.empty() && cancelling_ != ticketId_) {
        cancelling_ = ticketId_;
        StartRoutine(CancelRoutine(ticketId_));
    }
    searching_ = false;
    isPlacing_ = false;
    StopRoutine(botPlacementRoutine_);
}

// The id is taken by value, so the routine keeps its own copy while the member changes or is
// cleared.
Routine FlexMatchManager::CancelRoutine(std::string ticketId)
{
    CloudTaskGuard stop(gamelift_T->StopMatchmaking(ticketId));
    co_await DoneOf(stop.Ptr());
    if (!stop->Succeeded())
        GetApp().Log().Error("CancelMatchmakingAsync failed: " + stop->Error());
    else
        GetApp().Log().Info("[FlexMatch] Ticket " + ticketId + " canceled.");
    // Cleared after a failed request too, so that a refused cancellation does not block later
    // searches. The comparison leaves the id of any other ticket alone.
    if (ticketId_ == ticketId)
        ticketId_.clear();
    if (cancelling_ == ticketId)
        cancelling_.clear();
}

std::string FlexMatchManager::NewPlacementId()
{
    Random& random = GetApp().Rng();
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 8) {
        // Two 64-bit draws fill the 16 bytes, each lowest byte first.
        const std::uint64_t value = random.NextU64();
        for (int j = 0; j < 8; ++j)
            bytes[i + j] = static_cast<unsigned char>(value >> (8 * j));
    }
    // The upper four bits become 4 and the rest stay random: 0xAB turns into 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4: random
    // The top two bits become binary 10: 0xFF turns into 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // the standard variant
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

void FlexMatchManager::CreateBotMatch(MatchSearchCompleted onMatchSearchCompleted, GenerateBot isGenerateBot)
{
    // Static because PlacementRoutine holds the style by reference across its waits, long after
    // this method has returned.
    static const PlacementStyle kBot{"[BotPlacement] Status: ", "[BotPlacement] Siap di ",
                                     "[BotPlacement] Gagal: ", true};
    // A new bot request replaces the one still running, whose callbacks then no longer run.
    StopRoutine(botPlacementRoutine_);
    PlacementRequest request{NewPlacementId(), gameSessionQueueName, 1, {kBotPlaceholder}};
    botPlacementRoutine_ = StartRoutine(PlacementRoutine(
        std::move(request), kBot, std::move(onMatchSearchCompleted), std::move(isGenerateBot)));
}

void FlexMatchManager::CreateRoomMatch(std::vector<std::string> playerIdsToInvite,
                                       MatchSearchCompleted onMatchSearchCompleted)
{
    static const PlacementStyle kRoom{"[RoomPlacement] Status: ", "[Room] Siap di ", "[Room] Gagal: ", false};
    // One invited id still gives 2 seats, and four give 4. The size is read here because the next
    // statement moves the list away.
    const int seats = std::max<int>(2, static_cast<int>(playerIdsToInvite.size()));
    PlacementRequest request{NewPlacementId(), gameSessionQueueName, seats, std::move(playerIdsToInvite)};
    // Independent of every other placement: nothing but the component's end stops it.
    StartRoutine(PlacementRoutine(std::move(request), kRoom, std::move(onMatchSearchCompleted), {}));
}

// Starts the placement, then polls it under the id chosen by the caller until it reaches a final
// status. Each of those endings calls done once, with a record or with nothing; stopping the
// routine from outside skips the call.
Routine FlexMatchManager::PlacementRoutine(PlacementRequest request, const PlacementStyle& style,
                                           MatchSearchCompleted done, GenerateBot generateBot)
{
    LogSink& log = GetApp().Log();
    CloudTaskGuard start(gamelift_S->StartGameSessionPlacement(request));
    co_await DoneOf(start.Ptr());
    // Logs how the start request itself ended; the placement's own status follows in the loop.
    log.Info(style.pollPrefix + CompletionOf(*start));
    if (!start->Succeeded()) {
        log.Error("StartGameSessionPlacementAsync gagal: " + start->Error());
        if (done)
            done(std::nullopt);
        co_return;
    }
    for (;;) {
        co_await Seconds(pollingInterval);
        CloudTaskGuard describe(gamelift_S->DescribeGameSessionPlacement(request.PlacementId));
        co_await DoneOf(describe.Ptr());
        if (!describe->Succeeded()) {
            log.Error("DescribeGameSessionPlacementAsync gagal: " + describe->Error());
            if (done)
                done(std::nullopt);
            co_return;
        }
        const GameSessionPlacement placement = describe->Value();
        log.Info(style.pollPrefix + placement.Status);
        if (style.logPlacementId)
            log.Info("[BotPlacement] PlacementId: " + placement.PlacementId);
        if (placement.Status == "FULFILLED") {
            const GameSessionConnectionInfo record = placement.Connection();
            // FULFILLED alone is not enough: without a usable connection the placement is reported
            // as failed, and no bot is generated.
            if (!record.Usable()) {
                log.Error(std::string(style.failPrefix) + "FULFILLED without a usable game session");
                if (done)
                    done(std::nullopt);
                co_return;
            }
            log.Info(style.readyPrefix + Address(record));
            // Room matches pass an empty function here, so this step is theirs to skip.
            if (generateBot)
                generateBot();
            if (done)
                done(record);
            co_return;
        }
        if (placement.Status == "FAILED" || placement.Status == "CANCELLED" ||
            placement.Status == "TIMED_OUT") {
            log.Error(style.failPrefix + placement.Status);
            if (done)
                done(std::nullopt);
            co_return;
        }
        // PENDING, or a state this client does not know: ask again.
    }
}

void FlexMatchManager::GetGameSessionData(const GameSessionConnectionInfo& record, SessionData callbackData)
{
    // The routine gets its own copy of the session id, so the caller's record need not outlive the
    // request. Its routine id is not kept, so StopSearch does not end it.
    StartRoutine(SessionDataRoutine(record.GameSessionArn, std::move(callbackData)));
}

Routine FlexMatchManager::SessionDataRoutine(std::string gameSessionId, SessionData callback)
{
    LogSink& log = GetApp().Log();
    CloudTaskGuard describe(gamelift_S->DescribeGameSessions(gameSessionId));
    co_await DoneOf(describe.Ptr());
    if (!describe->Succeeded()) {
        log.Error("DescribeGameSessionsAsync failed: " + describe->Error());
        co_return;
    }
    if (describe->Value().empty()) {
        log.Error("DescribeGameSessionsAsync failed: the service knows no such game session");
        co_return;
    }
    const std::string data = describe->Value().front().MatchmakerData;
    log.Info("[FlexMatch] team : " + data);
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(data));
    // Qt yields an empty or undefined value at each step that finds nothing, so malformed JSON, a
    // missing "teams" and an empty array all end at the one isObject check below. From
    // {"teams":[{"name":"a"}]} the result is {"name":"a"}.
    const QJsonValue team = document.object().value(QStringLiteral("teams")).toArray().at(0);
    if (!team.isObject()) {
        log.Error("DescribeGameSessionsAsync failed: the matchmaker data holds no team");
        co_return;
    }
    if (callback)
        callback(team);
}

} // namespace Pellucor
