/*
 * Carries a ranked search from the chosen fee to the connected match. ShowPvPPanel starts a
 * countdown, FindMatchmaker asks for the bot status, and CheckEnemyBot goes on to a bot placement
 * or to a latency probe and a real search. Their session reaches OnMatchSearchCompleted, which
 * calls StartPvP; that waits until matchFound is set and then connects. search_ numbers the
 * searches: routines and callbacks carry the number they began with and test it with Live, so late
 * results of an earlier search are dropped. CloseMatchPvP is the shared way out for cancelling and
 * failing.
 */
#include "screens/lobby/RankedSearch.h"

#include "connection/ConnectionManager.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "online/backend/APIManager.h"
#include "online/cloud/FlexMatchManager.h"
#include "online/cloud/TransportLatency.h"
#include "screens/lobby/LobbyFormats.h"
#include "screens/lobby/UILobbyManager.h"

#include <QJsonObject>
#include <QVariantMap>

#include <utility>

namespace Pellucor {

RankedSearch::RankedSearch(UILobbyManager& owner) : owner_(owner)
{
    QList<QVariantMap> rows;
    // "type" keeps the fee's original text, since that text is what is sent, while label and prize
    // are formatted for display. The prize is twice the fee: 0.5 shows a prize of 1.
    for (const char* fee : kFees)
        rows.push_back({{"type", fee},
                        {"label", QString::fromStdString(Lobby::SearchAmount(std::stod(fee)))},
                        {"prize", QString::fromStdString(Lobby::SearchAmount(2 * std::stod(fee)))}});
    fees.SetRows(rows);
    fees.SetEmptyText(QStringLiteral("No fees are offered right now"));
    closeMatchBtn.SetText(QStringLiteral("Cancel"));
    leaveFoundMatch.SetText(QStringLiteral("Leave"));
    randAvatar.SetText(QStringLiteral("Idle"));
}

void RankedSearch::Wire()
{
    QObject::connect(&fees, &UiList::activated, [this](int index, const QString& action) {
        if (action == "play")
            ButtonPVPModeType(fees.Row(index).value("type").toString().toStdString());
    });
    QObject::connect(&closeMatchBtn, &UiButton::clicked, [this] { LeaveSearch(); });
    QObject::connect(&leaveFoundMatch, &UiButton::clicked, [this] { LeaveSearch(); });
}

void RankedSearch::WatchPlacing(FlexMatchManager& flex)
{
    // Dropping the old link first keeps a single listener, however many searches are started.
    placing_.Clear();
    placing_.Add(GuardOf(&flex), flex.ticketPlacing, [this] {
        // A ticket that is being placed can no longer be withdrawn.
        if (Live(search_))
            closeMatchBtn.Hide();
    });
}

void RankedSearch::Publish(UiRoot& root, std::vector<UiPublication>& into)
{
    const std::pair<const char*, QObject*> named[] = {
        {"fees", &fees},
        {"matchmakingPanel", &matchmakingPanel},
        {"countdownMatch", &countdownMatch},
        {"timerMatch", &timerMatch},
        {"nameEnemyMatch", &nameEnemyMatch},
        {"closeMatchBtn", &closeMatchBtn},
        {"randAvatar", &randAvatar},
        {"avatar1", &avatar1},
        {"username1", &username1},
        {"rank1", &rank1},
        {"rank1_name", &rank1_name},
        {"avatar2", &avatar2},
        {"avatar2Random", &avatar2Random},
        {"username2", &username2},
        {"rank2", &rank2},
        {"rank2_name", &rank2_name},
        {"matchFee1", &matchFee1},
        {"matchFee2", &matchFee2},
        {"totalReward", &totalReward},
        {"searchSpinner", &searchSpinner},
        {"leaveFoundMatch", &leaveFoundMatch},
    };
    for (const auto& [name, state] : named)
        into.push_back(root.Publish(std::string("lobby.") + name, *state));
}

void RankedSearch::ButtonPVPModeType(const std::string& type)
{
    APIManager* api = owner_.Api();
    // One search at a time: a second press while the panel is open starts nothing.
    if (!api || matchmakingPanel.Shown() || !Lobby::IsFeeText(type))
        return;
    // The panel is not opened here; the fee goes to the backend first, and the search begins when
    // ShowPvPPanel is called.
    api->CheckMatchmaking(type);
    owner_.PlayNew("ButtonGeneral");
}

void RankedSearch::FillOwnCard()
{
    const APIManager* api = owner_.Api();
    if (!api)
        return;
    avatar1.SetSource(Lobby::AvatarPicture(api->avatarEnv));
    username1.SetText(api->username);
    rank1.SetSource(Lobby::RankPicture(api->rankedTier));
    rank1_name.SetText(api->rankedTier);
}

void RankedSearch::ShowPvPPanel(double fee, double prize)
{
    // Raised before anything else, so whatever an earlier search left under way already holds an
    // outdated number when the new countdown takes this one.
    ++search_;
    matchmakingPanel.Show();
    cancelMatch = false;
    // A bot profile that came for an earlier search must not make this one a bot match.
    if (APIManager* api = owner_.Api())
        api->isBotPvp = false;
    if (FlexMatchManager* flex = owner_.FlexMatch())
        WatchPlacing(*flex);
    matchFound = false;
    connecting_ = false;
    clientStarted_ = false;
    // 0 means that no reply is awaited; each field is set to search_ when its request goes out.
    awaitingBotStatus_ = awaitingBotProfile_ = 0;
    owner_.StopRoutine(probe_);
    owner_.StopRoutine(startPvp_);
    owner_.StopRoutine(Countdown);
    Countdown = owner_.StartRoutine(CountdownTimerPvP(search_));

    FillOwnCard();
    avatar2Random.Show();
    avatar2.Clear();
    username2.SetText(QString());
    // The opponent is not known yet, so the player's own tier fills the badge until PvPMatchFound
    // replaces it.
    if (const APIManager* api = owner_.Api())
        rank2.SetSource(Lobby::RankPicture(api->rankedTier));
    matchFee1.SetText(Lobby::SearchAmount(fee));
    matchFee2.SetText(Lobby::SearchAmount(fee));
    totalReward.SetText(Lobby::SearchAmount(prize));
    closeMatchBtn.Show();
    leaveFoundMatch.Hide();
    searchSpinner.Hide();
    owner_.PlayOne("ButtonGeneral");
}

Routine RankedSearch::CountdownTimerPvP(int search)
{
    randAvatar.SetText(QStringLiteral("Idle"));
    countdownMatch.Show();
    timerMatch.Hide();
    nameEnemyMatch.Hide();
    // Shows 3, 2, 1 and 0 for a second each, so the search itself starts after four seconds.
    for (int count = 3; count >= 0; --count) {
        countdownMatch.SetText(Lobby::CountdownText(count));
        co_await Seconds(1);
    }
    countdownMatch.Hide();
    if (Live(search))
        FindMatchmaker();
}

// Stops the ticket, the routines and the awaited replies, but leaves the panel open; the callers
// here hide it themselves, as some also show a message or bring the cancel button back.
void RankedSearch::CloseMatchPvP()
{
    owner_.StopRoutine(Countdown);
    if (FlexMatchManager* flex = owner_.FlexMatch())
        flex->StopSearch();
    // search_ keeps its value on a cancel, so CheckEnemyBot and PvPMatchFound rely on this flag to
    // turn late replies away.
    cancelMatch = true;
    matchFound = false;
    if (APIManager* api = owner_.Api())
        api->isBotPvp = false;
    timerMatch.SetText(QString());
    // Whatever was still on its way belongs to a search that is over.
    owner_.StopRoutine(probe_);
    owner_.StopRoutine(startPvp_);
    awaitingBotStatus_ = awaitingBotProfile_ = 0;
    connecting_ = false;
    searchSpinner.Hide();
    leaveFoundMatch.Hide();
    // A connection already under way would still take the player into the match.
    if (std::exchange(clientStarted_, false))
        if (ConnectionManager* connection = owner_.Connection())
            connection->RequestShutdown();
}

void RankedSearch::LeaveSearch()
{
    if (!matchmakingPanel.Shown())
        return;
    CloseMatchPvP();
    matchmakingPanel.Hide();
    owner_.PlayOne("Close");
}

void RankedSearch::ConnectionFailed()
{
    // A failure counts only once this search has started a client; one reported while still
    // searching does not end the search.
    if (!matchmakingPanel.Shown() || !clientStarted_)
        return;
    // Cleared before CloseMatchPvP, which would otherwise request the shutdown of a connection
    // that has already failed.
    clientStarted_ = false;
    if (APIManager* api = owner_.Api())
        api->SetShowInformation("Couldn't connect to the match. Please try again.");
    CloseMatchPvP();
    matchmakingPanel.Hide();
    // A ticket being placed or a human opponent may have hidden the button, so it is put back.
    closeMatchBtn.Show();
}

void RankedSearch::FindMatchmaker()
{
    matchFound = false;
    timerMatch.Show();
    timerMatch.SetText(Lobby::SearchTimeText(0));
    searchSpinner.Show();
    randAvatar.SetText(QStringLiteral("RandEnemy"));
    // Noted before the request goes out, so the reply is recognised even if it comes within the
    // call.
    awaitingBotStatus_ = search_;
    if (APIManager* api = owner_.Api())
        api->GetBotStatus();
}

void RankedSearch::CheckEnemyBot(bool on)
{
    // Only the reply this search asked for counts: a late one, or one after a cancel, starts nothing.
    if (cancelMatch || awaitingBotStatus_ != search_ || search_ == 0)
        return;
    // Used up by the first reply, so a repeated one cannot start a second search.
    awaitingBotStatus_ = 0;
    FlexMatchManager* flex = owner_.FlexMatch();
    if (!flex)
        return;
    const int search = search_;
    // The callbacks may run after the lobby is gone, so they hold a guarded handle and look the
    // lobby up again instead of capturing this.
    auto lobby = GuardOf(&owner_);
    if (on) {
        // With bots on, no latency is measured and no opponent is sought. The first callback
        // brings the placed session and the second asks for a bot profile; the connection needs
        // both.
        flex->CreateBotMatch(
            [lobby, search](const std::optional<GameSessionConnectionInfo>& info) {
                if (auto* self = lobby.Get(); self && self->search.Live(search))
                    self->OnMatchSearchCompleted(info);
            },
            [lobby, search] {
                if (auto* self = lobby.Get(); self && self->search.Live(search))
                    self->GenerateBotPvP();
            });
        return;
    }
    owner_.StopRoutine(probe_);
    probe_ = owner_.StartRoutine(ProbeAndSearch(search));
}

void RankedSearch::BotStatusFailed()
{
    if (cancelMatch || awaitingBotStatus_ != search_ || search_ == 0 || !matchmakingPanel.Shown())
        return;
    awaitingBotStatus_ = 0;
    CloseMatchPvP();
    matchmakingPanel.Hide();
    closeMatchBtn.Show();
}

Routine RankedSearch::ProbeAndSearch(int search)
{
    App& app = owner_.GetApp();
    // Preset to the timeout, so a probe that writes no time counts as the slowest one.
    int rtt = kProbeTimeoutMs;
    co_await TransportLatency::StartPingAsync(app, kProbeTimeoutMs, rtt);
    app.Log().Info("Measured RTT: " + std::to_string(rtt) + " ms");
    // The probe takes up to 0.2 s: the player may have cancelled meanwhile.
    if (!Live(search))
        co_return;
    const APIManager* api = owner_.Api();
    FlexMatchManager* flex = owner_.FlexMatch();
    if (!api || !flex)
        co_return;
    auto player = MatchmakingPlayerRecord(api->uid, api->gameId, api->typeFee, api->username, api->avatarEnv,
                                          api->rankedTier, flex->placementRegion, rtt);
    // Without a record there is nothing to send; passing nullopt gives the player the same message
    // and clean-up as a failed search.
    if (!player) {
        OnMatchSearchCompleted(std::nullopt);
        co_return;
    }
    auto lobby = GuardOf(&owner_);
    flex->FindMatch(
        {*player},
        [lobby, search](const std::optional<GameSessionConnectionInfo>& info) {
            if (auto* self = lobby.Get(); self && self->search.Live(search))
                self->OnMatchSearchCompleted(info);
        },
        [lobby, search](int seconds) {
            if (auto* self = lobby.Get(); self && self->search.Live(search))
                self->UpdateTimer(seconds);
        });
}

void RankedSearch::UpdateTimer(int seconds)
{
    timerMatch.SetText(Lobby::SearchTimeText(seconds));
}

void RankedSearch::OnMatchSearchCompleted(const std::optional<GameSessionConnectionInfo>& info)
{
    APIManager* api = owner_.Api();
    // There are three outcomes: nothing usable closes the search with a message, a bot record asks
    // for a placement whose session comes back through this same method, and a usable session
    // connects. A bot record is exempt from Usable because it is not itself connected to.
    if (!info || (!info->IsBot() && !info->Usable())) {
        if (api)
            api->SetShowInformation("Couldn't find a match. Please try again.");
        CloseMatchPvP();
        matchmakingPanel.Hide();
        closeMatchBtn.Show();
        return;
    }
    FlexMatchManager* flex = owner_.FlexMatch();
    const int search = search_;
    auto lobby = GuardOf(&owner_);
    if (info->IsBot()) {
        if (flex)
            flex->CreateBotMatch(
                [lobby, search](const std::optional<GameSessionConnectionInfo>& placed) {
                    if (auto* self = lobby.Get(); self && self->search.Live(search))
                        self->OnMatchSearchCompleted(placed);
                },
                [lobby, search] {
                    if (auto* self = lobby.Get(); self && self->search.Live(search))
                        self->GenerateBotPvP();
                });
        return;
    }
    const std::string& first = info->MatchedPlayerSessions.front().PlayerId;
    // The placeholder id marks a bot placement, whose opponent comes through GenerateBotPvP. For a
    // human the session data is fetched now and reaches PvPMatchFound through OnGetDataPlayer.
    const bool human = first != FlexMatchManager::kBotPlaceholder;
    if (human && flex)
        flex->GetGameSessionData(*info, [lobby, search](const QJsonValue& team) {
            if (auto* self = lobby.Get(); self && self->search.Live(search))
                self->OnGetDataPlayer(team);
        });
    // Each player presents its own seat: with a shared id either could take the other's.
    const std::string sessionId = Lobby::PlayerSessionFor(*info, api ? api->uid : std::string());
    owner_.GetApp().Log().Info("Match found! Connecting to " + info->Host() + ":" +
                               std::to_string(info->Port.value_or(0)));
    // Another player was matched to this seat and waits for it: the match can only be left if it
    // never connects. A bot match can still be cancelled until the connection starts.
    if (human)
        closeMatchBtn.Hide();
    // The opponent's data may come before or after this call; the routine waits on matchFound, so
    // either order works.
    StartPvP(info->Host(), static_cast<std::uint16_t>(info->Port.value_or(0)), sessionId);
    nameEnemyMatch.Show();
}

void RankedSearch::GenerateBotPvP()
{
    awaitingBotProfile_ = search_;
    if (APIManager* api = owner_.Api())
        api->GetRandomBot();
}

void RankedSearch::OnGetDataPlayer(const QJsonValue& team)
{
    const APIManager* api = owner_.Api();
    const JsonNode players = JsonNode(team)["players"];
    App& app = owner_.GetApp();
    for (int i = 0; i < players.Size(); ++i) {
        const JsonNode player = players.At(i);
        const std::string playerId = player["playerId"].Text();
        app.Log().Info("playerId : " + playerId);
        // The player's own entry is in the same list and would otherwise fill the opponent's card.
        if (api && playerId == api->uid)
            continue;
        const JsonNode attributes = player["attributes"];
        // Rebuilt in the nested shape PvPMatchFound reads, so one method fills the card for humans
        // and bots.
        QJsonObject record{
            {"avatar",
             QJsonObject{{"env", QString::fromStdString(attributes["avatarEnv"]["valueAttribute"].Text())}}},
            {"username", QString::fromStdString(attributes["username"]["valueAttribute"].Text())},
            {"rank", QJsonObject{{"name", QString::fromStdString(
                                              attributes["rankedTier"]["valueAttribute"].Text())}}}};
        PvPMatchFound(JsonNode(QJsonValue(record)), false);
    }
}

void RankedSearch::PvPMatchFound(const JsonNode& opponent, bool isBot)
{
    // A bot profile counts only for the placement this search is waiting on.
    if (isBot && (awaitingBotProfile_ != search_ || cancelMatch))
        return;
    if (!matchmakingPanel.Shown() || cancelMatch)
        return;
    if (isBot)
        awaitingBotProfile_ = 0;
    // StartPvPRoutine waits for this flag, so setting it lets the connection go ahead.
    matchFound = true;
    AvatarEnemyPvP(opponent["avatar"]["env"].Text());
    avatar2Random.Hide();
    username2.SetText(opponent["username"].Text());
    const APIManager* api = owner_.Api();
    // A bot is shown with the player's own tier; a rank in its profile is not read.
    const std::string tier =
        isBot ? (api ? api->rankedTier : std::string()) : opponent["rank"]["name"].Text();
    rank2.SetSource(Lobby::RankPicture(tier));
    rank2_name.SetText(tier);
}

void RankedSearch::AvatarEnemyPvP(const std::string& env)
{
    avatar2.SetSource(Lobby::AvatarPicture(env));
}

void RankedSearch::StartRoomPvP(const std::string& address, std::uint16_t port,
                                const std::string& playerSessionId)
{
    // A room's match is no search: a ranked search cancelled earlier has no say in it.
    ++search_;
    cancelMatch = false;
    // Set at once because no opponent data is awaited here, so StartPvPRoutine goes straight on to
    // its connect delay.
    matchFound = true;
    StartPvP(address, port, playerSessionId);
}

void RankedSearch::StartPvP(const std::string& address, std::uint16_t port,
                            const std::string& playerSessionId)
{
    connecting_ = true;
    // Keeps one connect routine at a time: two left waiting on the same matchFound would both wake
    // when it is set.
    owner_.StopRoutine(startPvp_);
    startPvp_ = owner_.StartRoutine(StartPvPRoutine(search_, address, port, playerSessionId));
}

// The texts are taken by value because the routine outlives the call that starts it; references
// could dangle after the first wait.
Routine RankedSearch::StartPvPRoutine(int search, std::string address, std::uint16_t port,
                                      std::string playerSessionId)
{
    const Clock& clock = owner_.GetApp().Time();
    const double giveUpAt = clock.time + kNeverConnectsSeconds;
    co_await WaitUntil{[this, &clock, giveUpAt] { return matchFound || clock.time >= giveUpAt; }};
    if (!matchFound) {
        // The opponent's data never came: the player may leave, or go on waiting for it.
        leaveFoundMatch.Show();
        // This wait has no time limit; it ends when the data comes or when the routine is stopped,
        // as CloseMatchPvP does.
        co_await WaitUntil{[this] { return matchFound; }};
    }
    co_await Seconds(kConnectDelay);
    // The player may have cancelled during the wait; a cancelled search never connects.
    if (!Live(search) || !matchFound)
        co_return;
    ConnectionManager* connection = owner_.Connection();
    if (!connection)
        co_return;
    // Set before the call, so ConnectionFailed and CloseMatchPvP already know of the client if the
    // attempt fails at once.
    clientStarted_ = true;
    connection->StartClient(address, port, playerSessionId);
    // The scene changes when the server takes the client; until then the player may still leave.
    const double stuckAt = clock.time + kNeverConnectsSeconds;
    co_await WaitUntil{[&clock, stuckAt] { return clock.time >= stuckAt; }};
    leaveFoundMatch.Show();
}

} // namespace Pellucor
